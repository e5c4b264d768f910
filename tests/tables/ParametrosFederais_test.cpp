// The five federal tax parameter families: their names as the system spells them, and a header
// row written and deleted with its three code lists in one transaction.

#include <gtest/gtest.h>

#include <QDate>
#include <QStringList>
#include <memory>

#include "BancoEsquemaTeste.h"
#include "U_ConexaoServidor.h"
#include "U_Field.h"
#include "U_ListaFilhos.h"
#include "U_ParamCSLL.h"
#include "U_ParamCofins.h"
#include "U_ParamINSS.h"
#include "U_ParamIRPJ.h"
#include "U_ParamPis.h"
#include "U_VorstalException.h"

namespace {

// Runs the same checks over five tax families described by one table of names, so a family is
// covered by its entry in kFamilias alone. Objects are created by class name and reached through
// named attributes and list properties, never through their concrete types. One test compares
// names, captions and required-field messages. The other writes a header with its three lists,
// reads them back, provokes a failure and deletes, counting rows with SQL after the writes. The
// tables are emptied before and after each test and between families, because several counts take
// in whole tables.
const QString kContribuinte = QStringLiteral("11222333000181");
const QString kLicenca = QStringLiteral("11222333000181");

// One family as the register names it: header class and table, rate and base columns with their
// captions, and for the return, sale and service lists the class, table, code column and the
// header's list property.
struct Familia {
    // A function pointer, so the descriptor is fetched when a test calls it and not while the
    // static objects are being initialised.
    const TFamiliaParamFederal& (*Descritor)();
    const char* Classe;
    const char* Tabela;
    const char* Aliquota;
    const char* Base;
    const char* DescAliquota;
    const char* DescBase;
    // First index: 0 return, 1 sale, 2 service. Second index: 0 class, 1 table, 2 code column, 3
    // list property. The tests use these numbers directly, so a new entry must keep both orders.
    const char* Listas[3][4];
};

// Class and table names are compared with their exact case, so the mixed spellings matter:
// TParamCOFINSServico beside TParamCofinsVenda, and tab_param_CSLL with capitals. In the SQL of
// the tests the table names go unquoted, and PostgreSQL folds them to lower case.
const Familia kFamilias[] = {
    {&FamiliaParamPis,
     "TParamPis",
     "tab_param_pis",
     "alq_pis",
     "percentual_base_pis",
     "Aliquota PIS",
     "Base PIS",
     {{"TParamPisDevolucao", "tab_param_pis_devolucao", "cod_cfop_pis_devolucao",
       "ListaParamPisDevolucao"},
      {"TParamPisVenda", "tab_param_pis_venda", "cod_cfop_pis_venda", "ListaParamPisVenda"},
      {"TParamPisServico", "tab_param_pis_servico", "cod_cfop_pis_servico",
       "ListaParamPisServico"}}},
    {&FamiliaParamCofins,
     "TParamCofins",
     "tab_param_cofins",
     "alq_cofins",
     "percentual_base_cofins",
     "Aliquota Cofins",
     "Base Cofins",
     {{"TParamCofinsDevolucao", "tab_param_cofins_devolucao", "cod_cfop_cofins_devolucao",
       "ListaParamCofinsDevolucao"},
      {"TParamCofinsVenda", "tab_param_cofins_venda", "cod_cfop_cofins_venda",
       "ListaParamCofinsVenda"},
      {"TParamCOFINSServico", "tab_param_cofins_servico", "cod_cfop_cofins_servico",
       "ListaParamCofinsServico"}}},
    {&FamiliaParamIRPJ,
     "TParamIRPJ",
     "tab_param_irpj",
     "alq_irpj",
     "percentual_base_irpj",
     "Aliquota IRPJ",
     "Base IRPJ",
     {{"TParamIRPJDevolucao", "tab_param_irpj_devolucao", "cod_cfop_irpj_devolucao",
       "ListaParamIRPJDevolucao"},
      {"TParamIRPJVenda", "tab_param_irpj_venda", "cod_cfop_irpj_venda", "ListaParamIRPJVenda"},
      {"TParamIRPJServico", "tab_param_irpj_servico", "cod_cfop_irpj_servico",
       "ListaParamIRPJServico"}}},
    {&FamiliaParamCSLL,
     "TParamCSLL",
     "tab_param_CSLL",
     "alq_CSLL",
     "percentual_base_CSLL",
     "Aliquota CSLL",
     "Base CSLL",
     {{"TParamCSLLDevolucao", "tab_param_CSLL_devolucao", "cod_cfop_CSLL_devolucao",
       "ListaParamCSLLDevolucao"},
      {"TParamCSLLVenda", "tab_param_CSLL_venda", "cod_cfop_CSLL_venda", "ListaParamCSLLVenda"},
      {"TParamCSLLServico", "tab_param_CSLL_servico", "cod_cfop_CSLL_servico",
       "ListaParamCSLLServico"}}},
    {&FamiliaParamINSS,
     "TParamINSS",
     "tab_param_inss",
     "alq_inss",
     "percentual_base_inss",
     "Aliquota INSS",
     "Base INSS",
     {{"TParamINSSDevolucao", "tab_param_inss_devolucao", "cod_cfop_inss_devolucao",
       "ListaParamINSSDevolucao"},
      {"TParamINSSVenda", "tab_param_inss_venda", "cod_cfop_inss_venda", "ListaParamINSSVenda"},
      {"TParamINSSServico", "tab_param_inss_servico", "cod_cfop_inss_servico",
       "ListaParamINSSServico"}}},
};

QString L(const char* s) {
    return QString::fromUtf8(s);
}

class ParametrosFederais : public ::testing::Test {
  protected:
    void SetUp() override {
        c_ = BancoEsquemaTeste::NovaConexao();
        // Clearing here as well as in TearDown removes rows left by a run that was cut short.
        Limpar();
    }
    void TearDown() override { Limpar(); }

    void Limpar() {
        QString sql;
        // Lists are emptied before their header, the order a foreign key from list to header would
        // need. Whole tables are deleted, not just the rows under the test's taxpayer.
        for (const Familia& f : kFamilias) {
            for (const auto& l : f.Listas)
                sql += QStringLiteral("DELETE FROM %1;").arg(L(l[1]));
            sql += QStringLiteral("DELETE FROM %1;").arg(L(f.Tabela));
        }
        BancoEsquemaTeste::Executar(*c_, sql);
    }
    // The condition goes into the SQL as it stands, so the caller does the quoting; an empty one
    // counts the whole table.
    int Linhas(const QString& tabela, const QString& condicao = QString()) {
        return BancoEsquemaTeste::Valor(
                   *c_, QStringLiteral("select count(*) from ") + tabela +
                            (condicao.isEmpty() ? QString() : QStringLiteral(" where ") + condicao))
            .toInt();
    }
    // A header of the family, not yet stored, with its lists read (empty).
    TNegocioPtr<TClasseNegocio> Cabecalho(const Familia& f, const QDate& vigencia) {
        // The class name comes from the family's descriptor, not from the Classe column, so the
        // name test compares two independent sources.
        auto o = TClasseNegocio::CriarPtr(f.Descritor().Classe, c_.get());
        // Leaves the transaction to the object: the tests never open one, and the repeated-code
        // step counts on header and lists being undone together.
        o->SetFlgControlaTransacao(true);
        o->Setcnpj_licenca(kLicenca);
        o->SetarValorAtributo(QStringLiteral("COD_FCONTRIBUINTE"), kContribuinte);
        o->SetarValorAtributo(QStringLiteral("DTA_VIGENCIA"), vigencia);
        o->SetarValorAtributo(L(f.Aliquota), 1.65);
        o->SetarValorAtributo(L(f.Base), 100.0);
        return o;
    }
    // The property is looked up by name at run time. An unknown name or another type gives a null
    // pointer instead of a compile error, which is why the name test asserts on the result before
    // using it.
    static TListaFilhos* Lista(TClasseNegocio* o, const Familia& f, int i) {
        return o->property(f.Listas[i][3]).value<TListaFilhos*>();
    }
    // A new list row with the code, under the given taxpayer and date.
    static void Incluir(TListaFilhos* lista, const QString& campo, const QVariant& codigo,
                        const QString& contribuinte, const QDate& vigencia) {
        // The new row must exist before its fields can be set, and Post ends the edit. Nothing
        // reaches the database here: the rows wait in the list's data set until the header is
        // stored.
        lista->IncluirFilho();
        TClientDataSet* ds = lista->DataSetControle();
        ds->FieldByName(QStringLiteral("COD_FCONTRIBUINTE"))->SetAsString(contribuinte);
        ds->FieldByName(QStringLiteral("DTA_VIGENCIA"))->SetAsDate(vigencia);
        // A QVariant lets the same helper take the text codes of the return and sale lists and the
        // integer code of the service list.
        ds->FieldByName(campo)->SetValue(codigo);
        ds->Post();
    }
    // Returns the text of the alert, or an empty string when validation passes. Any other kind of
    // exception goes through to the test.
    static QString Mensagem(TClasseNegocio* o) {
        try {
            o->EfetuarPreValidacao();
        } catch (const EVorstalAlert& e) {
            return e.Message;
        }
        return QString();
    }

    std::unique_ptr<TConexaoServidor> c_;
};

// Checks each family against its entry: class, table, attributes, captions, then the three lists
// and the messages for missing key values.
TEST_F(ParametrosFederais, EachFamilyHasTheNamesOfTheRegister) {
    for (const Familia& f : kFamilias) {
        // Adds the family to each failure message, since the same lines run five times.
        SCOPED_TRACE(f.Classe);
        auto o = TClasseNegocio::CriarPtr(f.Descritor().Classe, c_.get());
        ASSERT_NE(o, nullptr);
        EXPECT_STREQ(o->metaObject()->className(), f.Classe);
        EXPECT_EQ(o->PegarNomeTabelaSQL(), L(f.Tabela));
        EXPECT_TRUE(o->AtributoExiste(L(f.Aliquota)));
        EXPECT_TRUE(o->AtributoExiste(L(f.Base)));
        EXPECT_EQ(o->RetornarDescCampo(QStringLiteral("COD_FCONTRIBUINTE")),
                  QStringLiteral("Contribuinte"));
        EXPECT_EQ(o->RetornarDescCampo(QStringLiteral("DTA_VIGENCIA")), QStringLiteral("Vigência"));
        // Asked for in upper case here and as written in the line below, so the caption must be
        // found whatever the case of the name.
        EXPECT_EQ(o->RetornarDescCampo(L(f.Aliquota).toUpper()), L(f.DescAliquota));
        EXPECT_EQ(o->RetornarDescCampo(L(f.Base)), L(f.DescBase));
        // A column without a caption gives an empty string, not its own name.
        EXPECT_EQ(o->RetornarDescCampo(QStringLiteral("CNPJ_LICENCA")), QString());
        for (int i = 0; i < 3; ++i) {
            TListaFilhos* lista = Lista(o.get(), f, i);
            // Fatal on purpose: the next lines use the pointer.
            ASSERT_NE(lista, nullptr) << f.Listas[i][3];
            TClasseNegocioFilho* filho = lista->ObjetoFilho();
            EXPECT_STREQ(filho->metaObject()->className(), f.Listas[i][0]);
            EXPECT_EQ(filho->PegarNomeTabelaSQL(), L(f.Listas[i][1]));
            EXPECT_TRUE(filho->AtributoExiste(L(f.Listas[i][2])));
            EXPECT_EQ(filho->RetornarDescCampo(L(f.Listas[i][2])),
                      QStringLiteral("Código da CFOP"));
            // The lists caption the date "Data de Vigência", while the header says just
            // "Vigência".
            EXPECT_EQ(filho->RetornarDescCampo(QStringLiteral("dta_vigencia")),
                      QStringLiteral("Data de Vigência"));
        }
        // Taxpayer first, then date.
        o->SetarValorAtributo(QStringLiteral("COD_FCONTRIBUINTE"), QStringLiteral("   "));
        // Three blanks count as no taxpayer. The date is missing too at this point, so the message
        // also shows which check comes first.
        EXPECT_EQ(Mensagem(o.get()), QStringLiteral("O Contribunte é obrigatório!"));
        o->SetarValorAtributo(QStringLiteral("COD_FCONTRIBUINTE"), kContribuinte);
        EXPECT_EQ(Mensagem(o.get()), QStringLiteral("A Data de Vigência é obrigatória!"));
    }
}

// Takes each family through its whole life: store, read back, fail, delete. The steps build on
// each other's rows, so their order matters.
TEST_F(ParametrosFederais, AHeaderIsWrittenAndDeletedWithItsListsAndOnlyItsOwnTables) {
    // 05/03/2021 read month-first would be 3 May: the lists' date text must be read day-first.
    const QDate vigencia(2021, 3, 5);
    // The same date with day and month exchanged: 5 March against 3 May.
    const QDate trocada(2021, 5, 3);
    for (const Familia& f : kFamilias) {
        SCOPED_TRACE(f.Classe);
        // The date is written in ISO form, which PostgreSQL reads alike under any date style, so
        // these counts cannot suffer from the mix-up being tested.
        const QString chave = QStringLiteral(
                                  "cod_fcontribuinte = '%1' and dta_vigencia = DATE "
                                  "'2021-03-05'")
                                  .arg(kContribuinte);
        auto o = Cabecalho(f, vigencia);
        // One return code edited under another taxpayer and date: stored under the header's.
        Incluir(Lista(o.get(), f, 0), L(f.Listas[0][2]), QStringLiteral("1201"),
                QStringLiteral("99999999000191"), QDate(2020, 1, 1));
        Incluir(Lista(o.get(), f, 0), L(f.Listas[0][2]), QStringLiteral("1202"), kContribuinte,
                vigencia);
        Incluir(Lista(o.get(), f, 1), L(f.Listas[1][2]), QStringLiteral("5102"), kContribuinte,
                vigencia);
        // The service list takes an integer code, where the other two take CFOP text.
        Incluir(Lista(o.get(), f, 2), L(f.Listas[2][2]), qint64(101), kContribuinte, vigencia);
        o->Incluir();
        EXPECT_EQ(Linhas(L(f.Tabela), chave), 1);
        // Both return rows are found under the header's key, including the one entered with
        // another taxpayer and the year 2020.
        EXPECT_EQ(Linhas(L(f.Listas[0][1]), chave), 2);
        EXPECT_EQ(Linhas(L(f.Listas[1][1]), chave), 1);
        EXPECT_EQ(Linhas(L(f.Listas[2][1]), chave), 1);
        // The helper never sets the licence on a list row, so it must have come from the header.
        EXPECT_EQ(Linhas(L(f.Listas[0][1]), QStringLiteral("cnpj_licenca = '%1'").arg(kLicenca)),
                  2);

        // Another validity row, on the swapped date, has a list of its own.
        auto outra = Cabecalho(f, trocada);
        Incluir(Lista(outra.get(), f, 0), L(f.Listas[0][2]), QStringLiteral("2201"), kContribuinte,
                trocada);
        outra->Incluir();
        // A new object given only the key and the rates, not loaded from the database; the lists
        // find their rows through its taxpayer and date.
        auto lido = Cabecalho(f, vigencia);
        const int esperados[] = {2, 1, 1};
        for (int i = 0; i < 3; ++i) {
            // Read first, then count: TotalItens is asked only after both calls.
            Lista(lido.get(), f, i)->LerFilhos();
            Lista(lido.get(), f, i)->ContarItens();
            EXPECT_EQ(Lista(lido.get(), f, i)->TotalItens(), esperados[i]) << f.Listas[i][1];
        }

        // A repeated code fails in the database and leaves nothing written.
        auto repetido = Cabecalho(f, QDate(2022, 1, 1));
        for (int n = 0; n < 2; ++n)
            Incluir(Lista(repetido.get(), f, 1), L(f.Listas[1][2]), QStringLiteral("5102"),
                    kContribuinte, QDate(2022, 1, 1));
        // The header by itself is valid and the first sale row too; the second, identical one is
        // what fails. The two counts below show that neither the header nor the first row stayed.
        EXPECT_THROW(repetido->Incluir(), EVorstalException);
        EXPECT_EQ(Linhas(L(f.Tabela), QStringLiteral("dta_vigencia = DATE '2022-01-01'")), 0);
        EXPECT_EQ(Linhas(L(f.Listas[1][1]), QStringLiteral("dta_vigencia = DATE '2022-01-01'")), 0);

        // The other families' tables are untouched.
        for (const Familia& g : kFamilias) {
            // Both references point into kFamilias, so comparing addresses is enough to skip the
            // family under test.
            if (&g == &f)
                continue;
            // Whole-table counts, which can be zero only because the pass before cleared its own
            // tables at its end.
            EXPECT_EQ(Linhas(L(g.Tabela)), 0) << g.Tabela;
            for (const auto& l : g.Listas)
                EXPECT_EQ(Linhas(L(l[1])), 0) << l[1];
        }

        // Deleting empties the four tables for the key, and only for it.
        auto excluir = Cabecalho(f, vigencia);
        // Only the key matters here: the lists were never read into this object, yet their rows
        // must go as well.
        excluir->Excluir();
        EXPECT_EQ(Linhas(L(f.Tabela), chave), 0);
        for (const auto& l : f.Listas)
            EXPECT_EQ(Linhas(L(l[1]), chave), 0) << l[1];
        // The one row left is code 2201 of 3 May, so the deletion was bound to the date and not
        // just to the taxpayer.
        EXPECT_EQ(Linhas(L(f.Listas[0][1])), 1);
        // The 3 May header and its list row are still stored; left there, they would break the
        // next family's zero counts.
        Limpar();
    }
}

}  // namespace
