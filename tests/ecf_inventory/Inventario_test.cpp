// Inventory positions on their way into the tables: the period guard, the checks, the exact
// quantities, the complements deleted with their position, and the lookups of stored
// inventories.

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "BancoEsquemaTeste.h"
#include "PeriodoEscritaTeste.h"
#include "TesteInventario.h"
#include "TesteRegistros.h"
#include "TesteTabelas.h"
#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_Field.h"
#include "U_Inventario.h"
#include "U_InventarioComplemento.h"
#include "U_ListaFilhos.h"
#include "U_VorstalException.h"

using namespace TesteInventario;

namespace {

// Takes TInventario positions through insert, update and delete, then reads the tables back with
// plain SQL to see what was really written. Posicao builds a complete position, each test alters
// what it is about, and Mensagem turns a refusal into text that can be compared. Complements
// travel in a list owned by their position and reach the database with it. The later tests store
// positions first and then query them through the combo statements and the search for the last
// date. Counts cover the whole table, so they rely on the cleaning done around each test.
class Inventario : public ::testing::Test {
  protected:
    void SetUp() override {
        c_ = BancoEsquemaTeste::NovaConexao();
        BancoEsquemaTeste::Executar(*c_, SQLLimpar() + QLatin1Char(';') + SQLCadastros());
    }
    void TearDown() override { BancoEsquemaTeste::Executar(*c_, SQLLimpar()); }

    QString Valor(const QString& sql) { return BancoEsquemaTeste::Valor(*c_, sql); }
    // Counts the whole table with no filter, so a row left over from elsewhere would show up here.
    int Posicoes() { return Valor(QStringLiteral("select count(*) from tab_finventario")).toInt(); }
    // The message a write is refused with; empty when it passed.
    static QString Mensagem(const std::function<void()>& escrita) {
        // Only EVorstalException is turned into text; an exception of an unrelated type leaves
        // this function and fails the test. When there is a second message, the two are joined
        // with a bar, so the specific reason may stand after a general one. That is why several
        // tests look for a part of the text and not for the whole.
        try {
            escrita();
        } catch (const EVorstalException& e) {
            return e.Message2.isEmpty() ? e.Message : e.Message + QLatin1Char('|') + e.Message2;
        }
        return QString();
    }
    void Complemento(TInventario& o, const QString& origem, const QString& cst) {
        TClientDataSet* ds = o.ListaComplemento()->DataSetControle();
        // The child record has to be opened before its fields are set, and Post closes it. Nothing
        // reaches the database here: the record waits in the list's dataset until the position is
        // written.
        o.ListaComplemento()->IncluirFilho();
        ds->FieldByName(QStringLiteral("FLG_ORIG_CRED"))->SetAsString(origem);
        ds->FieldByName(QStringLiteral("COD_FCST_ICMS"))->SetAsString(cst);
        ds->FieldByName(QStringLiteral("VAL_BC_ICMS"))->SetAsFloat(100);
        ds->FieldByName(QStringLiteral("VAL_ICMS"))->SetAsFloat(18);
        ds->Post();
    }

    std::unique_ptr<TConexaoServidor> c_;
};

// The first position is stored while the month is still open, because the update and the delete
// need an existing row to be refused on. The period row is dated the 1st of December, yet it
// refuses a position of the 31st, so the month decides and not the day.
TEST_F(Inventario, ClosedFiscalPeriodRefusesInsertUpdateAndDelete) {
    const QDate data(2015, 12, 31);
    auto o = Posicao(c_.get(), data);
    o->Incluir();
    PeriodoEscritaTeste::InserirLinha(*c_, kLicenca, kContribuinte, kEstabelecimento,
                                      QStringLiteral("F"), QDate(2015, 12, 1), QStringLiteral("F"));
    const QString fechado = QStringLiteral("período fechado");
    auto outra = Posicao(c_.get(), data, QStringLiteral("P2"));
    EXPECT_TRUE(Mensagem([&] { outra->Incluir(); }).contains(fechado));
    // The new quantity exists only in the object. The 4 read back below shows that the refused
    // update did not reach the row.
    o->qtd_inv = 8;
    EXPECT_TRUE(Mensagem([&] { o->Alterar(); }).contains(fechado));
    EXPECT_TRUE(Mensagem([&] { o->Excluir(); }).contains(fechado));
    EXPECT_EQ(Posicoes(), 1);
    EXPECT_EQ(Valor(QStringLiteral("select qtd_inv from tab_finventario")), QStringLiteral("4"));
    // The next month is open.
    auto seguinte = Posicao(c_.get(), QDate(2016, 1, 31));
    EXPECT_EQ(Mensagem([&] { seguinte->Incluir(); }), QString());
}

TEST_F(Inventario, ChecksRefuseIncompletePositions) {
    // Each case changes one aspect of a position that is otherwise complete, so the refusal can be
    // traced to that change. The expected texts match the messages letter by letter, double spaces
    // included.
    struct Caso {
        const char* nome;
        std::function<void(TInventario&)> alterar;
        const char* mensagem;  // empty: stored
    };
    const Caso casos[] = {
        {"sem produto", [](TInventario& o) { o.cod_fproduto.clear(); },
         "O Código do Produto é de preenchimento Obrigatório."},
        {"sem data", [](TInventario& o) { o.dt_inv = QDate(); },
         "A data do Inventário é de  preenchimento Obrigatório."},
        {"sem motivo", [](TInventario& o) { o.mot_inv.clear(); },
         "O Motivo do Inventário é de preenchimento Obrigatório."},
        {"embalagem 0", [](TInventario& o) { o.qtd_und_inv = 0; },
         "A quantidade por embalagem deve ser maior que 0(zero)."},
        {"terceiro sem participante", [](TInventario& o) { o.ind_prop = QStringLiteral("1"); },
         "O Código do Participante é de preenchimento Obrigatório quando o estoque é de "
         "propriedade ou em propriedade de terceiro."},
        {"terceiro com participante",
         [](TInventario& o) {
             // Ownership 1 without a participant is refused above; ownership 2 with one is stored.
             // Ownership left as Posicao sets it needs none, as the next case shows.
             o.ind_prop = QStringLiteral("2");
             o.cod_fparticipante = QStringLiteral("PART1");
         },
         ""},
        {"próprio sem participante", [](TInventario&) {}, ""},
        {"sem sistema", [](TInventario& o) { o.cod_fsistema.clear(); },
         "O Código do Sistema é de preenchimento Obrigatório."},
    };
    for (const Caso& caso : casos) {
        // The cases share one key and the count covers the whole table. Two accepted cases follow
        // each other, so without this cleaning the second would find the first one's row.
        BancoEsquemaTeste::Executar(*c_, SQLLimpar());
        auto o = Posicao(c_.get(), QDate(2015, 12, 31));
        caso.alterar(*o);
        const QString m = Mensagem([&] { o->Incluir(); });
        EXPECT_TRUE(m.contains(QString::fromUtf8(caso.mensagem)))
            << caso.nome << ": " << m.toStdString();
        // contains is true for an empty text whatever the message says, so the check above proves
        // nothing for the accepted cases. This one does: the message must be empty exactly when no
        // refusal is expected.
        EXPECT_EQ(m.isEmpty(), *caso.mensagem == '\0') << caso.nome << ": " << m.toStdString();
        EXPECT_EQ(Posicoes(), *caso.mensagem == '\0' ? 1 : 0) << caso.nome;
    }
}

// Two separate paths write a position, the object's own insert and the statement built from an
// imported row, and each has to keep the six decimals. The item's value has two decimals on both.
TEST_F(Inventario, QuantitiesAndUnitValueKeepSixDecimals) {
    // Through the register's write.
    auto o = Posicao(c_.get(), QDate(2015, 12, 31));
    o->qtd_inv = 1.234567;
    o->qtd_und_inv = 2.5;
    o->vl_und = 0.123456;
    o->vl_item = 0.15;
    o->Incluir();
    EXPECT_EQ(Valor(QStringLiteral("select concat_ws('|', qtd_inv, qtd_und_inv, vl_und, vl_item, "
                                   "cnpj_licenca) from tab_finventario")),
              QStringLiteral("1.234567|2.500000|0.123456|0.15|") + kLicenca);

    // Through the integration insert, from the import layout's row.
    TClientDataSet ds;
    // The casts give the dataset's fields the types of an imported row, with quantities as
    // floating point, so the statement builder has to print them without losing the sixth decimal.
    // The apostrophe in txt_compl checks the quoting: the text ends up inside a statement, where a
    // bare apostrophe would end it early. The nulls stand for columns the import leaves out.
    c_->AbrirSQL(
        QStringLiteral("select '%1'::varchar as cod_fcontribuinte, '%2'::varchar as "
                       "cod_festabelecimento, 'P2'::varchar as cod_fproduto, 0 as "
                       "cod_ftipo_ativ_item, date '2015-12-31' as dt_inv, 'UN'::varchar as "
                       "und_inv, 1.000001::float8 as qtd_und_inv, 1.234567::float8 as qtd_inv, "
                       "0.123456::float8 as vl_und, 0.15::float8 as vl_item, '0'::varchar as "
                       "ind_prop, null::varchar as cod_fparticipante, null::varchar as "
                       "num_ie_participante, 'it''s'::varchar as txt_compl, null::varchar as "
                       "cod_cta, 'TARQUELO01'::varchar as cod_fsistema, 0 as flg_status_reg, "
                       "'01'::varchar as mot_inv")
            .arg(kContribuinte, kEstabelecimento),
        ds);
    ds.First();
    // This object supplies the licence, which the imported row has no column for, and builds the
    // statement from the dataset's current row, hence the First before it. The caller runs the
    // statement and commits it.
    auto imp = TClasseNegocio::Novo<TInventario>(c_.get());
    imp->Setcnpj_licenca(kLicenca);
    c_->ExecutarSQL(imp->MontarSQLInclusaoIntegracao(&ds));
    c_->CommitTransaction();
    EXPECT_EQ(Valor(QStringLiteral("select concat_ws('|', qtd_und_inv, qtd_inv, vl_und, vl_item, "
                                   "txt_compl, flg_status_reg, cnpj_licenca) from "
                                   "tab_finventario where cod_fproduto = 'P2'")),
              QStringLiteral("1.000001|1.234567|0.123456|0.15|it's|0|") + kLicenca);
}

// A position that fails the minimum number of complements must leave nothing behind, not even its
// own row. The same object is then completed and inserted, so a refusal does not spoil it.
TEST_F(Inventario, ComplementsAreWrittenWithTheirPositionAndDeletedBeforeIt) {
    auto o = Posicao(c_.get(), QDate(2015, 12, 31));
    o->mot_inv = QStringLiteral("03");
    o->ListaComplemento()->SetNumMinItens(1);
    EXPECT_EQ(Mensagem([&] { o->Incluir(); }),
              QStringLiteral("Ocorreu um erro na Validação dos dados.|O Número Mínimo de Itens é "
                             "(1)!"));
    EXPECT_EQ(Posicoes(), 0);

    Complemento(*o, QStringLiteral("0"), QStringLiteral("000"));
    Complemento(*o, QStringLiteral("1"), QStringLiteral("010"));
    o->Incluir();
    // The complements were given neither a reason nor a licence. Both come from the position:
    // reason 03 with CST 000 reads as 03000, and with CST 010 as 03010.
    EXPECT_EQ(Valor(QStringLiteral("select string_agg(concat(mot_inv, cod_fcst_icms, '/', "
                                   "cnpj_licenca), ',' order by cod_fcst_icms) from "
                                   "tab_finventario_complemento")),
              QStringLiteral("03000/%1,03010/%1").arg(kLicenca));

    // A second object with the same key stands for a later session. The reason has to be set
    // before LerFilhos, since the children are found through the position's key and Posicao sets
    // reason 01.
    auto lido = Posicao(c_.get(), QDate(2015, 12, 31));
    lido->mot_inv = QStringLiteral("03");
    lido->ListaComplemento()->LerFilhos();
    EXPECT_EQ(lido->ListaComplemento()->DataSetControle()->RecordCount(), 2);
    lido->Excluir();
    EXPECT_EQ(Posicoes(), 0);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from tab_finventario_complemento")),
              QStringLiteral("0"));
}

// For the period 30/06/2016 the window runs from 31/12/2014 to 30/06/2016 with both ends included.
TEST_F(Inventario, LookupsListTheStoredInventoriesOfTheirWindow) {
    // One date on each end of the window and one a day outside it: 30/12/2014 and 01/07/2016 must
    // stay out of the lists below.
    const QDate datas[] = {QDate(2014, 12, 30), QDate(2014, 12, 31), QDate(2016, 6, 30),
                           QDate(2016, 7, 1)};
    for (const QDate& d : datas)
        Posicao(c_.get(), d)->Incluir();
    for (const char* motivo : {"02", "04", "07"}) {
        auto o = Posicao(c_.get(), QDate(2016, 6, 15));
        o->mot_inv = QString::fromLatin1(motivo);
        o->Incluir();
    }
    // Gives 15/06/2016 its inventory with reason 01, the loop above having stored only 02, 04 and
    // 07 on that day.
    Posicao(c_.get(), QDate(2016, 6, 15), QStringLiteral("P2"))->Incluir();
    const QDate periodo(2016, 6, 30);
    using TesteTabelas::Coluna;
    // The newest date comes first, and within a date the reasons go upwards. All reasons are
    // listed here; the two statements that follow narrow the same window to 01, and to 02 with 04.
    EXPECT_EQ(Coluna(*c_, TInventario::SQLComboInventario(kContribuinte, kEstabelecimento, periodo,
                                                          QStringLiteral("x"), c_.get())),
              (QStringList{"30/06/2016 >> 01", "15/06/2016 >> 01", "15/06/2016 >> 02",
                           "15/06/2016 >> 04", "15/06/2016 >> 07", "31/12/2014 >> 01"}));
    EXPECT_EQ(Coluna(*c_, TInventario::SQLComboInventario01(kContribuinte, kEstabelecimento,
                                                            periodo, QString(), c_.get())),
              (QStringList{"30/06/2016 >> 01", "15/06/2016 >> 01", "31/12/2014 >> 01"}));
    EXPECT_EQ(Coluna(*c_, TInventario::SQLComboInventario0204(kContribuinte, kEstabelecimento,
                                                              periodo, QString(), c_.get())),
              (QStringList{"15/06/2016 >> 02", "15/06/2016 >> 04"}));
    const QStringList descricoes =
        Coluna(*c_,
               TInventario::SQLComboInventario2(kContribuinte, kEstabelecimento, periodo, QString(),
                                                QString(), c_.get()),
               QStringLiteral("DESC_COMBO"));
    // The count is of the positions behind each entry. Reason 07 has no description, and its entry
    // still appears with the code and the count alone, so a missing description must not drop the
    // inventory from the list.
    EXPECT_EQ(descricoes,
              (QStringList{"30/06/2016 >> 01 - Final do período = (1 Itens) <<",
                           "15/06/2016 >> 01 - Final do período = (1 Itens) <<",
                           "15/06/2016 >> 02 - Mudança  de Tributação de ICMS = (1 Itens) <<",
                           "15/06/2016 >> 04 - Alteração de regime de pagamento - condição do "
                           "contribuinte = (1 Itens) <<",
                           "15/06/2016 >> 07 = (1 Itens) <<"}));
    // The reason's digits, as the book's window passes them, or its code; text stays text.
    for (const char* motivo : {"2", "02"})
        EXPECT_EQ(Coluna(*c_, TInventario::SQLComboInventario2(
                                  kContribuinte, kEstabelecimento, periodo, QString(),
                                  QString::fromLatin1(motivo), c_.get())),
                  QStringList{"15/06/2016 >> 02"})
            << motivo;
    // Taken as part of the condition, this text would hold for each row and list all the
    // inventories. Compared as a value it equals no reason, so the list is empty.
    EXPECT_TRUE(Coluna(*c_, TInventario::SQLComboInventario2(kContribuinte, kEstabelecimento,
                                                             periodo, QString(),
                                                             QStringLiteral("1 or 1=1"), c_.get()))
                    .isEmpty());
}

// The other taxpayer's inventory is the later one, 2019 against 2015, so a search that forgot the
// taxpayer would return the wrong date and not pass by chance.
TEST_F(Inventario, LastInventoryDateIsTheTaxpayersOwn) {
    Posicao(c_.get(), QDate(2015, 12, 31))->Incluir();
    // Written with plain SQL because Posicao builds positions of the test's own taxpayer. The
    // establishment, the unit and the product go in before the inventory row that refers to them.
    BancoEsquemaTeste::Executar(
        *c_, QStringLiteral("INSERT INTO tab_festabelecimento (cod_fcontribuinte, "
                            "cod_festabelecimento) VALUES ('%1', '%1') ON CONFLICT DO NOTHING;"
                            "INSERT INTO tab_funidade (cod_fcontribuinte, cod_funidade) VALUES "
                            "('%1', 'UN') ON CONFLICT DO NOTHING;"
                            "INSERT INTO tab_fproduto (cod_fcontribuinte, cod_fproduto, "
                            "cod_ftipo_ativ_item) VALUES ('%1', 'P1', 0) ON CONFLICT DO NOTHING;"
                            "INSERT INTO tab_finventario (cod_fcontribuinte, "
                            "cod_festabelecimento, cod_fproduto, cod_ftipo_ativ_item, dt_inv, "
                            "ind_prop, mot_inv, cnpj_licenca) VALUES ('%1', '%1', 'P1', 0, "
                            "date '2019-12-31', '0', '01', '%2')")
                 .arg(TesteRegistros::kContribuinteOutro, TesteRegistros::kOutraLicenca));
    // The object has no date of its own, so the date found can only come from the stored rows. For
    // a taxpayer without inventories the answer is the database server's date, not an empty one.
    auto o = Posicao(c_.get(), QDate());
    EXPECT_EQ(o->PegarDatadoUltimoInventario(), QDate(2015, 12, 31));
    o->cod_fcontribuinte = TesteRegistros::kContribuinte2;
    EXPECT_EQ(o->PegarDatadoUltimoInventario(), c_->PegarDataServidorBD());
}

}  // namespace
