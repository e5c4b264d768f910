// The credit types: the seeded official table, the lookups by text and by key with and without a
// reference date, the validity check of the mapping, the register window and the history list
// of the logged tenant.

#include <gtest/gtest.h>

#include "TesteAjustes.h"
#include "TesteBanco.h"
#include "TesteTabelas.h"
#include "U_CadTipoCredito.h"
#include "U_ProcTipoCredito.h"
#include "U_TipoCredito.h"
#include "U_VorstalException.h"

using namespace TesteAjustes;

namespace {

// Fixture for the credit types. SetUp adds types with end dates chosen around 1 March 2024 to the
// seeded table, and the tests compare which of them the lookups offer and the validity check
// accepts. A further test covers the register window, the integration insert and the history list.
// The test types use code 0 and codes from 900 up, which keeps them apart from the seeded 101 to
// 399 in both the queries and the cleanup.
class CodigosCreditoTipo : public TesteJanelaTabela {
  protected:
    void SetUp() override {
        // 951 ends on the last day of February, 952 on 1 March, and 953 stays open. Rows that
        // already exist are skipped instead of stopping the setup.
        TesteBanco::Executar(
            TesteAjustes::SQLCadastros() +
            QStringLiteral(
                ";INSERT INTO tab_ftipo_credito (cod_ftipo_credito, des_tipo_credito, dta_ini, "
                "dta_fin) VALUES (0, 'Nenhum credito', '2010-01-01', NULL), "
                "(951, 'Encerrado em fevereiro', '2010-01-01', '2024-02-29'), "
                "(952, 'Encerrado no primeiro dia', '2010-01-01', '2024-03-01'), "
                "(953, 'Sem termino', '2010-01-01', NULL) ON CONFLICT DO NOTHING"));
        TesteJanelaTabela::SetUp();
    }
    void TearDown() override {
        TesteJanelaTabela::TearDown();
        // The bound of 900 also takes in 954, which a test inserts itself. The history is emptied
        // completely, while the seeded types stay.
        TesteBanco::Executar(
            QStringLiteral("DELETE FROM tab_fhist_tipo_credito; DELETE FROM tab_ftipo_credito "
                           "WHERE cod_ftipo_credito = 0 OR cod_ftipo_credito >= 900"));
    }
    // The codes a lookup lists among 0 and the test's own (900 and above), in order.
    QString Codigos(const QString& sql) {
        // The lookup runs as a subquery, so its SQL must be a single select without a closing
        // semicolon. string_agg over no rows gives null, which is why the tests expect "<nulo>"
        // for an empty lookup and not an empty text.
        return Valor(Conexao(), QStringLiteral("select string_agg(cast(chave_combo as text), ',' "
                                               "order by chave_combo) from (") +
                                    sql +
                                    QStringLiteral(") l where chave_combo = 0 or chave_combo >= "
                                                   "900"));
    }
};

}  // namespace

TEST_F(CodigosCreditoTipo, SeededTableAndLookups) {
    // The range leaves out the types added by SetUp, so the count covers seeded rows only.
    EXPECT_EQ(Valor(Conexao(), QStringLiteral("select count(*) from tab_ftipo_credito where "
                                              "cod_ftipo_credito between 101 and 399")),
              QStringLiteral("28"));
    EXPECT_EQ(Valor(Conexao(), QStringLiteral("select des_tipo_credito from tab_ftipo_credito "
                                              "where cod_ftipo_credito = 101")),
              QStringLiteral(
                  "Crédito vinculado à receita tributada no mercado interno – Alíquota Básica"));
    EXPECT_EQ(Valor(Conexao(), QStringLiteral("select des_tipo_credito from tab_ftipo_credito "
                                              "where cod_ftipo_credito = 201")),
              QStringLiteral("Crédito vinculado à receita não tributada no mercado interno – "
                             "Alíquota Básica"));

    // A reference date keeps the types ending after it (or never); code 0 is never offered.
    const struct {
        // Dates are given as text, day first. With 01/03/2024 type 952, which ends that same day,
        // is dropped and 953 remains; with 29/02/2024 only 951 is dropped. Code 0 exists in the
        // table as "Nenhum credito", so "<nulo>" for "nenhum" and for key 0 proves that it is
        // excluded and not simply absent.
        QString sql;
        const char* esperado;
    } casos[] = {
        {TTipoCredito::SQLComboTipoCredito(QString(), QString()), "951,952,953"},
        {TTipoCredito::SQLComboTipoCredito(QString(), QStringLiteral("01/03/2024")), "953"},
        {TTipoCredito::SQLComboTipoCredito(QString(), QStringLiteral("29/02/2024")), "952,953"},
        {TTipoCredito::SQLComboTipoCredito(QStringLiteral("encerrado"), QString()), "951,952"},
        {TTipoCredito::SQLComboTipoCredito(QStringLiteral("nenhum"), QString()), "<nulo>"},
        {TTipoCredito::SQLComboTipoCredito(951, QString()), "951"},
        {TTipoCredito::SQLComboTipoCredito(951, QStringLiteral("01/03/2024")), "<nulo>"},
        {TTipoCredito::SQLComboTipoCredito(953, QStringLiteral("01/03/2024")), "953"},
        {TTipoCredito::SQLComboTipoCredito(0, QString()), "<nulo>"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.sql.toStdString());
        EXPECT_EQ(Codigos(c.sql), QString::fromLatin1(c.esperado));
    }
    // The seeded types stay on offer for any month.
    EXPECT_EQ(
        Valor(Conexao(), TTipoCredito::SQLComboTipoCredito(101, QStringLiteral("01/03/2024"))),
        QStringLiteral("101"));
    // A date written year first must raise the alert. Ignoring it would return the undated list
    // and offer types that have ended.
    EXPECT_THROW(TTipoCredito::SQLComboTipoCredito(QString(), QStringLiteral("2024-03-01")),
                 EVorstalAlert);

    // The mapping's validity check: a type that ended before the date is refused; a type
    // unknown or without a code passes.
    TProcTipoCredito p(&Conexao());
    // Here the last day still counts: 951 is valid on 29 February and 952 on 1 March, although the
    // lookup given 1 March no longer offers 952. Type 999 has no row, and it passes just as the
    // empty code does.
    const struct {
        const char* tipo;
        QDate data;
        bool valido;
    } validades[] = {{"951", QDate(2024, 2, 29), true}, {"951", QDate(2024, 3, 31), false},
                     {"952", QDate(2024, 3, 1), true},  {"953", QDate(2099, 12, 31), true},
                     {"999", QDate(2024, 3, 31), true}, {"", QDate(2024, 3, 31), true}};
    for (const auto& v : validades) {
        SCOPED_TRACE(v.tipo);
        EXPECT_EQ(p.VerificaTipoCredValido(QString::fromLatin1(v.tipo), v.data), v.valido);
    }
}

TEST_F(CodigosCreditoTipo, RegisterWindowInsertAndTenantHistory) {
    auto* f = Abrir<TF_CadTipoCredito>();
    QStringList codigos;
    TClientDataSet* ds = f->CDS_Dados();
    // The dataset is read through its cursor, so the walk starts with First() and must call Next()
    // to reach the end.
    for (ds->First(); !ds->Eof(); ds->Next())
        codigos << ds->FieldByName(QStringLiteral("COD_FTIPO_CREDITO"))->AsString();
    EXPECT_TRUE(codigos.contains(QStringLiteral("101")));
    EXPECT_TRUE(codigos.contains(QStringLiteral("399")));
    // The comparison covers the order of the columns as well as their names.
    EXPECT_EQ(f->ColunasLista(),
              (QStringList{QStringLiteral("COD_FTIPO_CREDITO"), QStringLiteral("DES_TIPO_CREDITO"),
                           QStringLiteral("DTA_INI"), QStringLiteral("DTA_FIN")}));

    // The integration insert writes the code and the quoted description only.
    TTipoCredito t(&Conexao());
    // The code is above 900 so that TearDown removes the row. The apostrophe in the description
    // would end the SQL literal early if it were not quoted.
    t.cod_ftipo_credito = 954;
    t.des_tipo_credito = QStringLiteral("Crédito d'água");
    // Set only to show that it is not written: the stored end date stays null, so coalesce turns
    // it into "aberto".
    t.dta_fin = QDate(2020, 1, 1);
    BancoEsquemaTeste::Executar(Conexao(), t.MontarSQLInclusaoIntegracao(nullptr));
    EXPECT_EQ(Valor(Conexao(), QStringLiteral("select concat(des_tipo_credito, '|', "
                                              "coalesce(dta_fin::text, 'aberto')) from "
                                              "tab_ftipo_credito where cod_ftipo_credito = 954")),
              QStringLiteral("Crédito d'água|aberto"));

    // The history list shows the logged tenant's rows only.
    TesteBanco::Executar(
        QStringLiteral("INSERT INTO tab_fhist_tipo_credito (cod_fcontribuinte, cod_fcst_contrib, "
                       "cod_fcfop, cod_ftipo_credito, cnpj_licenca) VALUES ('%1', 50, 1102, 101, "
                       "'%2'), ('%3', 50, 1102, 201, '%4')")
            .arg(kContribuinte, kLicenca, TesteRegistros::kContribuinteOutro,
                 TesteRegistros::kOutraLicenca));
    // The two history rows differ in both taxpayer and licence. Only the licence is given to the
    // object, and it must be set before the list SQL is built; without the filter string_agg would
    // return both taxpayers.
    TProcTipoCredito h(&Conexao());
    h.Setcnpj_licenca(kLicenca);
    EXPECT_EQ(Valor(Conexao(), QStringLiteral("select string_agg(cod_fcontribuinte, ',') from (") +
                                   h.SQLListaCadastro() + QStringLiteral(") l")),
              kContribuinte);
}
