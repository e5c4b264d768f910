// The product's and GTIN's checks on the way into the tables, the bulk-import inserts with their
// NCM resolution and item type, the list and the lookups.

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "BancoEsquemaTeste.h"
#include "TesteRegistros.h"
#include "TesteTabelas.h"
#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_GTIN.h"
#include "U_ListaFilhos.h"
#include "U_Produto.h"
#include "U_VorstalException.h"

using namespace TesteRegistros;

namespace {

// Saves products with their GTINs, imports them in bulk and reads them back through the list and
// the lookups. Novo gives a valid product; NovoGTIN adds rows to its ListaEAN, which the same
// Incluir writes along with it. Import takes another path: LinhaProduto opens an all-text row,
// MontarSQLInclusaoIntegracao turns it into an insert, and Importar returns the refusal, if any.
// SetUp creates the units UN and CX before any product uses them, and Limpar empties the item,
// GTIN and product tables around each test.
class Produto : public ::testing::Test {
  protected:
    void SetUp() override {
        c_ = BancoEsquemaTeste::NovaConexao();
        Limpar();
        // Limpar leaves the units in place, so from the second test on they already exist; ON
        // CONFLICT DO NOTHING lets the insert pass over them.
        BancoEsquemaTeste::Executar(
            *c_, SQLContribuintes() +
                     QStringLiteral(";INSERT INTO tab_funidade (cod_fcontribuinte, cod_funidade, "
                                    "des_unidade, cnpj_licenca) VALUES ('%1', 'UN', 'Unidade', "
                                    "'%2'), ('%1', 'CX', 'Caixa', '%2') ON CONFLICT DO NOTHING")
                         .arg(kContribuinte, kLicenca));
    }
    void TearDown() override { Limpar(); }
    // Document items and GTINs carry a product code, so they are deleted before the products they
    // refer to.
    void Limpar() {
        BancoEsquemaTeste::Executar(*c_, QStringLiteral("DELETE FROM tab_edocto_fiscal_item;"
                                                        "DELETE FROM tab_fgtin;"
                                                        "DELETE FROM tab_fproduto"));
    }
    // A goods product of the taxpayer that passes every check.
    TNegocioPtr<TProduto> Novo(const QString& Codigo) {
        auto o = TClasseNegocio::Novo<TProduto>(c_.get());
        o->cod_fcontribuinte = kContribuinte;
        o->Setcnpj_licenca(kLicenca);
        o->cod_fproduto = Codigo;
        o->des_produto = QStringLiteral("Produto ") + Codigo;
        o->cod_ftipo_ativ_item = 0;
        o->cod_fncm = QStringLiteral("01012100");
        o->cod_fgenero = 1;
        o->und_produto = QStringLiteral("UN");
        // 1 is the smallest packing accepted; a case below shows 0.5 refused.
        o->emb_produto = 1;
        o->cod_fsistema = QStringLiteral("LEDRAVON01");
        o->Setflg_status_reg(1);
        return o;
    }
    // Adds a GTIN row to the product's list, as the window's child editor does.
    static void NovoGTIN(TProduto& p, const QString& Codigo, double Embalagem,
                         const QString& Unidade) {
        TClientDataSet* ds = p.ListaEAN()->DataSetControle();
        // Opens the new row that the following lines fill. Setting fields before it would touch
        // whichever row was current.
        p.ListaEAN()->IncluirFilho();
        ds->FieldByName(QStringLiteral("COD_GTIN"))->SetAsString(Codigo);
        ds->FieldByName(QStringLiteral("EMB_GTIN"))->SetAsFloat(Embalagem);
        ds->FieldByName(QStringLiteral("UND_GTIN"))->SetAsString(Unidade);
        ds->FieldByName(QStringLiteral("COD_FSISTEMA"))->SetAsString(QStringLiteral("LEDRAVON01"));
        // Completes the row in the list's dataset. The GTIN table is written later, when the
        // product itself is saved.
        ds->Post();
    }
    QString Valor(const QString& sql) { return BancoEsquemaTeste::Valor(*c_, sql); }
    // Only the service type is expected to be null, so only it gets a marker. A null in another
    // column would be skipped by concat_ws and the result would come out one part shorter.
    QString Gravado(const QString& Codigo) {
        return Valor(QStringLiteral("select concat_ws('|', cod_fncm, cod_ftipi, cod_fgenero, "
                                    "cod_barras, coalesce(cod_ftp_servico::text, '<nulo>')) from "
                                    "tab_fproduto where cod_fproduto = '%1'")
                         .arg(Codigo));
    }
    // The import file's row of a product, as the layout's dataset holds it.
    std::unique_ptr<TClientDataSet> LinhaProduto(const QString& Codigo, const QString& NCM,
                                                 const QString& EX, const QString& Tipo,
                                                 const QString& Servico) {
        auto ds = std::make_unique<TClientDataSet>();
        // The values follow the placeholders and not the parameter order: Tipo fills %3 and NCM
        // fills %4. Texto quotes them, so a case may pass a quote or a semicolon and it still
        // reaches the dataset as data.
        c_->AbrirSQL(
            QStringLiteral("select %1::text as cod_fcontribuinte, %2::text as cod_fproduto, "
                           "'Importado'::text as des_produto, ''::text as cod_barras, "
                           "''::text as cod_anterior, %3::text as cod_ftipo_ativ_item, "
                           "%4::text as cod_fncm, %5::text as cod_ftipi, %6::text as "
                           "cod_ftp_servico, '18'::text as alq_icms, '0'::text as alq_ipi, "
                           "'0'::text as alq_rb_icms, '0'::text as vlr_bc_icms_st, "
                           "'TARQUELO01'::text as cod_fsistema, 'UN'::text as und_produto, "
                           "'1'::text as emb_produto, ''::text as cod_tipo_anexo_sn")
                .arg(TConexaoServidor::Texto(kContribuinte), TConexaoServidor::Texto(Codigo),
                     TConexaoServidor::Texto(Tipo), TConexaoServidor::Texto(NCM),
                     TConexaoServidor::Texto(EX), TConexaoServidor::Texto(Servico)),
            *ds);
        ds->First();
        return ds;
    }
    // The import's write of one row: the message it was rejected with, or empty.
    QString Importar(TClasseNegocio& Objeto, TClientDataSet& Linha) {
        try {
            // Building and running the statement are both inside the try, so a value refused while
            // the SQL is made and one refused by the database are reported alike.
            c_->ExecutarSQL(Objeto.MontarSQLInclusaoIntegracao(&Linha));
        } catch (const EVorstalException& e) {
            // An empty result means success, so an exception without a message is returned as "?"
            // to keep it from passing as a stored row.
            return e.Message.isEmpty() ? QStringLiteral("?") : e.Message;
        }
        return QString();
    }
    std::unique_ptr<TConexaoServidor> c_;
};

TEST_F(Produto, ChecksAndNormalisationOfEachRow) {
    using TAjuste = std::function<void(TProduto&)>;
    const QString vazio;
    // A missing NCM is stored as 77000000 with EX 0, and the genre follows the first two digits:
    // 77 there, 01 for 01012100. A missing bar code becomes fourteen zeros, while a valid one
    // keeps its thirteen digits. For 789100031550 the weighted sum is 73, so the check digit is 80
    // - 73 = 7; that is why the code ending in 8 is refused.
    const struct {
        const char* Caso;
        TAjuste Ajuste;
        QString Mensagem;  // empty: stored
        QString Gravado;   // ncm|ex|genre|bar code|service type
    } casos[] = {
        {"no NCM", [](TProduto& o) { o.cod_fncm.clear(); }, vazio,
         QStringLiteral("77000000|0|77|00000000000000|<nulo>")},
        {"NCM -1 and a valid bar code",
         [](TProduto& o) {
             // -1 counts as not filled, exactly like an empty NCM, and gives the same stored
             // values as the case before.
             o.cod_fncm = QStringLiteral("-1");
             o.cod_barras = QStringLiteral("7891000315507");
         },
         vazio, QStringLiteral("77000000|0|77|7891000315507|<nulo>")},
        {"an NCM of the TIPI", [](TProduto&) {}, vazio,
         QStringLiteral("01012100|0|01|00000000000000|<nulo>")},
        {"packing 0.5", [](TProduto& o) { o.emb_produto = 0.5; },
         QStringLiteral("A embalagem do produto deve ser preenchida (Quantidade Mínima é 1)!"),
         vazio},
        {"bar code with a wrong check digit",
         [](TProduto& o) { o.cod_barras = QStringLiteral("7891000315508"); },
         QStringLiteral("O GTIN informado é inválido!"), vazio},
        {"no unit", [](TProduto& o) { o.und_produto = QStringLiteral("-1"); },
         QStringLiteral("A unidade do produto deve ser preenchida!"), vazio},
        {"no description", [](TProduto& o) { o.des_produto = QStringLiteral(" "); },
         QStringLiteral("A descrição do produto é obrigatória!"), vazio},
        {"a service without service type",
         [](TProduto& o) {
             // Item type 9 makes the service type compulsory, and -1 means none was chosen. The
             // goods cases leave it unset and are stored with null.
             o.cod_ftipo_ativ_item = 9;
             o.cod_fncm = QStringLiteral("01012100");
             o.cod_fgenero = 0;
             o.cod_ftp_servico = -1;
         },
         QStringLiteral("O Tipo do Serviço deve ser preenchido!"), vazio},
        {"negative item type", [](TProduto& o) { o.cod_ftipo_ativ_item = -1; },
         QStringLiteral("O tipo de atividade do produto deve ser preenchido!"), vazio},
    };
    int n = 0;
    for (const auto& caso : casos) {
        // The code comes from the position in the table, and refused cases use up a number too.
        // The three stored cases come first, hence P1, P2 and P3 in the list below; moving a case
        // changes that expectation. P9 stays free for the direct insert because the ninth case is
        // refused.
        auto o = Novo(QStringLiteral("P%1").arg(++n));
        caso.Ajuste(*o);
        EXPECT_EQ(Incluir(*o), caso.Mensagem) << caso.Caso;
        if (caso.Mensagem.isEmpty()) {
            EXPECT_EQ(Gravado(o->cod_fproduto), caso.Gravado) << caso.Caso;
        }
    }
    // The product without NCM is listed (the TIPI has the NCM "77000000").
    auto lista = Novo(QString());
    QStringList listados =
        TesteTabelas::Coluna(*c_, lista->SQLListaCadastro(), QStringLiteral("COD_FPRODUTO"));
    // Compared without sorting, so the order of the rows counts here as well.
    EXPECT_EQ(listados,
              (QStringList{QStringLiteral("P1"), QStringLiteral("P2"), QStringLiteral("P3")}));
    // A product stored with no NCM (an integer zero is written as null) is listed too.
    BancoEsquemaTeste::Executar(
        *c_, QStringLiteral("INSERT INTO tab_fproduto (cod_fcontribuinte, cod_fproduto, "
                            "cod_ftipo_ativ_item, des_produto, und_produto, cnpj_licenca) "
                            "VALUES ('%1', 'P9', 0, 'Sem NCM', 'UN', '%2')")
                 .arg(kContribuinte, kLicenca));
    // A null NCM equals nothing in a join, so the list query has to keep products that have no
    // matching TIPI row.
    EXPECT_TRUE(TesteTabelas::Coluna(*c_, lista->SQLListaCadastro(), QStringLiteral("COD_FPRODUTO"))
                    .contains(QStringLiteral("P9")));
}

TEST_F(Produto, GtinRowsAreCheckedAndWrittenWithTheProduct) {
    auto p = Novo(QStringLiteral("P1"));
    // The packing 0 is accepted and stored as 1, as the expected text below shows. For a product's
    // own packing, a value below 1 is refused instead.
    NovoGTIN(*p, QStringLiteral("7891000315507"), 0, QStringLiteral("UN"));
    NovoGTIN(*p, QStringLiteral("17891000315504"), 12, QStringLiteral("CX"));
    ASSERT_EQ(Incluir(*p), QString());
    // The codes sort as text, so 17891000315504 comes before 7891000315507 although it is the
    // larger number. The cast to float8 drops the trailing zeros of the packing. The final 0 is
    // the product's item type, which NovoGTIN doesn't set.
    EXPECT_EQ(Valor(QStringLiteral("select string_agg(concat_ws('|', cod_gtin, emb_gtin::float8, "
                                   "und_gtin, cod_ftipo_ativ_item), ',' order by cod_gtin) from "
                                   "tab_fgtin")),
              QStringLiteral("17891000315504|12|CX|0,7891000315507|1|UN|0"));

    const struct {
        const char* Caso;
        QString Codigo;
        QString Unidade;
        // Switches on the check digit test. The missing unit and the code of thirteen zeros and a
        // 1 are refused even with it off.
        bool Validar;
        QString Mensagem;
    } casos[] = {
        {"unit 0", QStringLiteral("7891000315507"), QStringLiteral("0"), false,
         QStringLiteral("A unidade do GTIN (Código de Barras) deve ser informado!")},
        {"thirteen zeros", QStringLiteral("00000000000001"), QStringLiteral("UN"), false,
         QStringLiteral("O código de GTIN do produto não pode ser \"0000000000000\" !")},
        {"wrong digit, checked", QStringLiteral("7891000315508"), QStringLiteral("UN"), true,
         QStringLiteral("O código de GTIN informado é inválido!")},
    };
    for (const auto& caso : casos) {
        // The product is passed as the parent, and the case gives no product code of its own.
        auto g = TGTIN::Create(c_.get(), p.get());
        g->flg_validar_gtin = caso.Validar;
        g->cod_gtin = caso.Codigo;
        g->und_gtin = caso.Unidade;
        g->cod_ftipo_ativ_item = 0;
        EXPECT_EQ(Incluir(*g), caso.Mensagem) << caso.Caso;
    }
    // The product's row read again lists its GTINs.
    auto lido = Novo(QStringLiteral("P1"));
    lido->ListaEAN()->LerFilhos();
    // Two rows, the ones saved with the product: none of the refused GTINs was stored.
    EXPECT_EQ(lido->ListaEAN()->DataSetControle()->RecordCount(), 2);
}

TEST_F(Produto, BulkImportResolvesTheNcmAndRefusesFreeTextInNumbers) {
    // One record serves all the rows. It supplies the tenant, while code, description and the rest
    // come from the dataset.
    auto p = Novo(QString());
    // NCM and EX are looked up as a pair: 01012100 with EX 7 isn't in the TIPI, so the whole NCM
    // falls back to 77000000 and not just the EX. An NCM with a quote finds no match and falls
    // back the same way. Item type and service type are numbers, so free text there refuses the
    // row. The service type 107 is kept with item type 1 and dropped with item type 0.
    const struct {
        const char* Caso;
        QString Codigo, NCM, EX, Tipo, Servico;
        bool Rejeitado;
        QString Gravado;
    } casos[] = {
        {"EX not in the TIPI", QStringLiteral("I1"), QStringLiteral("01012100"),
         QStringLiteral("7"), QStringLiteral("0"), QString(), false,
         QStringLiteral("77000000|0|77|<nulo>")},
        {"NCM and EX of the TIPI", QStringLiteral("I2"), QStringLiteral("01012100"),
         QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("107"), false,
         QStringLiteral("01012100|0|01|107")},
        {"item type 0 with a service type", QStringLiteral("I3"), QString(), QString(),
         QStringLiteral("0"), QStringLiteral("107"), false, QStringLiteral("77000000|0|77|<nulo>")},
        {"NCM with a quote", QStringLiteral("I4"), QStringLiteral("0101'; --"), QStringLiteral("0"),
         QStringLiteral("0"), QString(), false, QStringLiteral("77000000|0|77|<nulo>")},
        {"item type with SQL", QStringLiteral("I5"), QString(), QString(),
         QStringLiteral("1); delete from tab_fproduto; --"), QString(), true, QString()},
        {"service type with SQL", QStringLiteral("I6"), QString(), QString(), QStringLiteral("9"),
         QStringLiteral("107); delete from tab_fproduto; --"), true, QString()},
    };
    for (const auto& caso : casos) {
        auto linha = LinhaProduto(caso.Codigo, caso.NCM, caso.EX, caso.Tipo, caso.Servico);
        // Compares only whether the row was refused; the wording of the message isn't checked
        // here.
        EXPECT_EQ(Importar(*p, *linha).isEmpty(), !caso.Rejeitado) << caso.Caso;
        if (!caso.Rejeitado) {
            EXPECT_EQ(Valor(QStringLiteral("select concat_ws('|', cod_fncm, cod_ftipi, "
                                           "cod_fgenero, coalesce(cod_ftp_servico::text, "
                                           "'<nulo>')) from tab_fproduto where cod_fproduto = "
                                           "'%1'")
                                .arg(caso.Codigo)),
                      caso.Gravado)
                << caso.Caso;
        }
    }
    // Nothing was deleted, the imported rows carry the tenant and the status 0.
    EXPECT_EQ(Valor(QStringLiteral("select concat_ws('|', count(*), min(cnpj_licenca), "
                                   "max(flg_status_reg)) from tab_fproduto")),
              QStringLiteral("4|%1|0").arg(kLicenca));
}

TEST_F(Produto, LookupsListOneRowPerGtinAndImportedGtinsTakeTheItemType) {
    auto p = Novo(QStringLiteral("P1"));
    p->des_produto = QStringLiteral("Parafuso");
    NovoGTIN(*p, QStringLiteral("7891000315507"), 1, QStringLiteral("UN"));
    NovoGTIN(*p, QStringLiteral("17891000315504"), 12, QStringLiteral("CX"));
    ASSERT_EQ(Incluir(*p), QString());
    auto q = Novo(QStringLiteral("P2"));
    q->des_produto = QStringLiteral("Porca");
    // P2 differs from P1 in item type, so the filter by type can tell them apart and the imported
    // GTIN below can show whose type it took.
    q->cod_ftipo_ativ_item = 1;
    ASSERT_EQ(Incluir(*q), QString());
    // Both items of document 5 are P1, so the document lookup must return the product once and not
    // once per item. P2 is in no item.
    BancoEsquemaTeste::Executar(
        *c_, QStringLiteral("INSERT INTO tab_edocto_fiscal_item (cod_fcontribuinte, "
                            "cod_festabelecimento, cod_edocto_fiscal, flg_docto_fiscal, "
                            "cod_edocto_fiscal_item, cod_fproduto) VALUES "
                            "('%1', '%1', 5, '2', 1, 'P1'), ('%1', '%1', 5, '2', 2, 'P1')")
                 .arg(kContribuinte));

    // The text matches part of the description without regard to case. The product has two GTINs,
    // so it comes back twice, once with each code.
    EXPECT_EQ(
        TesteTabelas::Coluna(*c_, TProduto::SQLComboProduto(QStringLiteral("paraf"), kContribuinte),
                             QStringLiteral("COD_GTIN")),
        (QStringList{QStringLiteral("17891000315504"), QStringLiteral("7891000315507")}));
    // "P" fits both products; P2 is left out because the document has no item of it.
    EXPECT_EQ(TesteTabelas::Coluna(*c_, TProduto::SQLComboProdutoNota(
                                            QStringLiteral("P"), kContribuinte, kContribuinte, 5)),
              QStringList{QStringLiteral("P1")});
    // Item type as text, the code as a number, a quote in the text.
    EXPECT_EQ(
        TesteTabelas::Coluna(*c_, TProduto::SQLComboProduto(QStringLiteral("%"),
                                                            QStringLiteral("1"), kContribuinte)),
        QStringList{QStringLiteral("P2")});
    // The number 2 finds nothing, although P2 ends in it.
    EXPECT_TRUE(TesteTabelas::Coluna(*c_, TProduto::SQLComboProduto(2, kContribuinte)).isEmpty());
    EXPECT_TRUE(TesteTabelas::Coluna(
                    *c_, TProduto::SQLComboProduto(QStringLiteral("x' or 'a'='a"), kContribuinte))
                    .isEmpty());

    // An imported GTIN takes its product's item type and shows in the lookup; one of an unknown
    // product is refused, naming the product, and nothing is stored.
    auto g = TGTIN::Create(c_.get(), nullptr);
    // The row has no item type and an empty packing. The import has to fill both: the type from
    // the product, the packing with 1.
    const auto linha = [this](const QString& Produto, const QString& Codigo) {
        auto ds = std::make_unique<TClientDataSet>();
        c_->AbrirSQL(QStringLiteral("select %1::text as cod_fcontribuinte, %2::text as "
                                    "cod_fproduto, %3::text as cod_gtin, 'UN'::text as und_gtin, "
                                    "''::text as emb_gtin, 'TARQUELO01'::text as cod_fsistema")
                         .arg(TConexaoServidor::Texto(kContribuinte),
                              TConexaoServidor::Texto(Produto), TConexaoServidor::Texto(Codigo)),
                     *ds);
        ds->First();
        return ds;
    };
    EXPECT_EQ(Importar(*g, *linha(QStringLiteral("P2"), QStringLiteral("7896543210987"))),
              QString());
    // 1 is the item type of P2, the next 1 replaces the empty packing, and the status of an
    // imported GTIN is the letter A, whereas an imported product gets 0.
    EXPECT_EQ(Valor(QStringLiteral("select concat_ws('|', cod_ftipo_ativ_item, emb_gtin::float8, "
                                   "flg_status_reg) from tab_fgtin where cod_gtin = "
                                   "'7896543210987'")),
              QStringLiteral("1|1|A"));
    // P2 was saved without a GTIN, so this code can only come from the import.
    EXPECT_EQ(
        TesteTabelas::Coluna(*c_, TProduto::SQLComboProduto(QStringLiteral("porca"), kContribuinte),
                             QStringLiteral("COD_GTIN")),
        QStringList{QStringLiteral("7896543210987")});
    // The message is searched for the word without regard to case, so its exact wording may change
    // as long as it still names the product.
    const QString recusa = Importar(*g, *linha(QStringLiteral("NADA"), QStringLiteral("78900")));
    EXPECT_TRUE(recusa.contains(QStringLiteral("PRODUTO"), Qt::CaseInsensitive))
        << recusa.toStdString();
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from tab_fgtin where cod_gtin = '78900'")),
              QStringLiteral("0"));
    // The GTIN found by its code gives its product.
    g->localizarProduto(kContribuinte, QStringLiteral("7896543210987"));
    // The result is read from the same record that did the search. The last row it handled was the
    // refused one of product NADA, so P2 comes from the table.
    EXPECT_EQ(g->cod_fproduto, QStringLiteral("P2"));
}

}  // namespace
