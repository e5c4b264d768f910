// The lookups of the tax-situation code tables, on the seeded codes, and their mandatory fields.

#include <gtest/gtest.h>

#include <QMap>
#include <functional>

#include "BancoEsquemaTeste.h"
#include "TesteTabelas.h"
#include "U_CST_COFINS.h"
#include "U_CST_ICMS.h"
#include "U_CST_IPI.h"
#include "U_CST_PIS.h"
#include "U_TIPI.h"
#include "U_VorstalException.h"

namespace {

using TesteTabelas::Coluna;

// The PIS/COFINS codes, as numbers.
QStringList Codigos(std::initializer_list<int> faixas) {
    // The numbers are read in pairs, first and last code of a range, both included. A single code
    // is written twice: 1, 9, 49, 49 gives 1 to 9 and then 49. The list needs an even length,
    // because the loop moves two places at a time and stops only on the exact end.
    QStringList c;
    const int* p = faixas.begin();
    for (; p != faixas.end(); p += 2)
        for (int i = p[0]; i <= p[1]; ++i)
            c << QString::number(i);
    return c;
}

// The full set of PIS/COFINS codes: 9 + 1 + 7 + 8 + 6 + 2 = 33, the number of rows seeded in each
// of the two tables.
const QStringList kTodos = Codigos({1, 9, 49, 49, 50, 56, 60, 67, 70, 75, 98, 99});

// The rate column by code.
QMap<QString, double> Aliquotas(TConexaoServidor& c, const QString& sql) {
    TClientDataSet ds;
    c.AbrirSQL(sql, ds);
    QMap<QString, double> m;
    // The key is the code as text without leading zeros, so callers look up 1 and not 01.
    for (ds.First(); !ds.Eof(); ds.Next())
        m[ds.FieldByName(QStringLiteral("CHAVE_COMBO"))->AsString()] =
            ds.FieldByName(QStringLiteral("ALIQUOTA"))->AsFloat();
    return m;
}

// Gives each test its own connection over the seeded tables, plus two taxpayers that the rate
// lookups need.
class CstLookups : public ::testing::Test {
  protected:
    // Runs once before the first test, when no fixture object and no con_ exist yet, so it cannot
    // use the fixture's connection. The upsert lets the suite run again on the same database and
    // puts the regimes back if they were changed.
    static void SetUpTestSuite() {
        // Two taxpayers: non-cumulative (1) and cumulative (2) regimes.
        TesteBanco::Executar(QStringLiteral(
            "insert into tab_fcontribuinte (cod_fcontribuinte, flg_inc_trib) values "
            "('90000000000001', '1'), ('90000000000002', '2') on conflict (cod_fcontribuinte) "
            "do update set flg_inc_trib = excluded.flg_inc_trib"));
    }
    void SetUp() override { con_ = BancoEsquemaTeste::NovaConexao(); }
    QStringList Lista(const QString& sql) { return Coluna(*con_, sql); }

    std::unique_ptr<TConexaoServidor> con_;
};

using TPorDocto =
    std::function<QString(const QString&, const QString&, const QString&, const QString&)>;

// Runs one table of expectations against the PIS and the COFINS lookup, which must list the same
// codes for the same document kind and issuer.
TEST_F(CstLookups, PisAndCofinsFollowTheDocumentKindAndIssuer) {
    struct Caso {
        const char* tipo;
        const char* emitente;
        QStringList codigos;
    };
    // Entries by a third party list only 50 and above; own entries add 1 to 9 and 49. Exits list 1
    // to 9, 49 and 99. The kind 2x gives the same list as 2, although the rate test below shows
    // that it gets no rate.
    const Caso casos[] = {
        {"2", "1", Codigos({50, 56, 60, 67, 70, 75, 98, 98})},  // entry by a third party
        {"2", "0", Codigos({1, 9, 49, 49, 50, 56, 60, 67, 70, 75, 98, 98})},  // own entry
        {"3", "1", Codigos({1, 9, 49, 49, 99, 99})},                          // exit
        {"0", "1", kTodos},                                                   // service
        {"2x", "1", Codigos({50, 56, 60, 67, 70, 75, 98, 98})},
    };
    // Both functions share one signature, which lets a single loop call them.
    const TPorDocto funcoes[] = {&TCST_PIS::SQLComboCSTPisPorTipoDoctoFiscal,
                                 &TCST_COFINS::SQLComboCSTcofinsPorTipoDoctoFiscal};
    for (const TPorDocto& f : funcoes)
        for (const Caso& c : casos)
            EXPECT_EQ(Lista(f(QLatin1String(c.tipo), QLatin1String(c.emitente), QString(),
                              QStringLiteral("90000000000001"))),
                      c.codigos)
                << c.tipo << "/" << c.emitente;
}

// The rate depends on three things: the document kind, the taxpayer's regime and whether the code
// is one of the basic rate. Entries take the entry rate of the regime and exits take the exit
// rate.
TEST_F(CstLookups, RateIsTheRegimeRateOfBasicRateCodesForEntryAndExit) {
    const QString regime1 = QStringLiteral("90000000000001");
    const QString regime2 = QStringLiteral("90000000000002");
    auto entrada =
        Aliquotas(*con_, TCST_PIS::SQLComboCSTPisPorTipoDoctoFiscal(
                             QStringLiteral("2"), QStringLiteral("1"), QString(), regime1));
    // Regime 1 has 1.65 on entry, and codes 50 and 56 receive it. Code 70 is not of the basic rate
    // and gets 0. value() also returns 0.0 for a code that is not in the map.
    EXPECT_DOUBLE_EQ(entrada.value(QStringLiteral("50")), 1.65);
    EXPECT_DOUBLE_EQ(entrada.value(QStringLiteral("56")), 1.65);
    EXPECT_DOUBLE_EQ(entrada.value(QStringLiteral("70")), 0.0);
    auto saida =
        Aliquotas(*con_, TCST_PIS::SQLComboCSTPisPorTipoDoctoFiscal(
                             QStringLiteral("3"), QStringLiteral("0"), QString(), regime2));
    // Regime 2 has 0.65 on exit for code 1. Code 2 has a differentiated rate, so the regime's rate
    // is not offered for it.
    EXPECT_DOUBLE_EQ(saida.value(QStringLiteral("1")), 0.65);
    EXPECT_DOUBLE_EQ(saida.value(QStringLiteral("2")), 0.0);
    auto cofins =
        Aliquotas(*con_, TCST_COFINS::SQLComboCSTcofinsPorTipoDoctoFiscal(
                             QStringLiteral("3"), QStringLiteral("0"), QString(), regime2));
    EXPECT_DOUBLE_EQ(cofins.value(QStringLiteral("1")), 3.0);

    // A kind that is not a number (text in it never reaches the statement), another kind, or
    // a taxpayer that does not exist: no rate.
    for (const auto& [tipo, contribuinte] :
         {std::pair{QStringLiteral("2x"), regime1}, std::pair{QStringLiteral("0"), regime1},
          std::pair{QStringLiteral("2 when 2 then 1/0 else"), regime1},
          std::pair{QStringLiteral("2"), QStringLiteral("9' or '1'='1")}}) {
        // Placed raw into the statement, the third kind would force a division by zero and raise
        // an error, and the last taxpayer would match any row and bring a rate. The codes must
        // still be listed, each with rate 0.
        const auto m = Aliquotas(*con_, TCST_PIS::SQLComboCSTPisPorTipoDoctoFiscal(
                                            tipo, QStringLiteral("1"), QString(), contribuinte));
        // An empty map would let the loop below pass without comparing a rate.
        ASSERT_FALSE(m.isEmpty()) << tipo.toStdString();
        for (double a : m)
            EXPECT_DOUBLE_EQ(a, 0.0) << tipo.toStdString();
    }
    // The attributes the item windows read.
    TClientDataSet ds;
    // The third argument is the search text. 0% keeps the codes whose two-digit form starts with
    // 0, which are 1 to 9.
    con_->AbrirSQL(TCST_PIS::SQLComboCSTPisPorTipoDoctoFiscal(
                       QStringLiteral("3"), QStringLiteral("0"), QStringLiteral("0%"), regime1),
                   ds);
    QStringList atributos;
    // Packs each row into seven characters: two of the code, two of the contribution type, then
    // the flags for nature of revenue, differentiated rate and unit quantity. 04MOSNN is code 04,
    // type MO, with only the first flag set.
    for (ds.First(); !ds.Eof(); ds.Next())
        atributos << ds.FieldByName(QStringLiteral("DESC_COMBO"))->AsString().left(2) +
                         ds.FieldByName(QStringLiteral("COD_FTIPO_TRIB"))->AsString() +
                         ds.FieldByName(QStringLiteral("FLG_NAT_REC"))->AsString() +
                         ds.FieldByName(QStringLiteral("FLG_ALQ_DIF"))->AsString() +
                         ds.FieldByName(QStringLiteral("FLG_UND_QTD"))->AsString();
    EXPECT_EQ(atributos, QStringList({"01NONNN", "02ADNSN", "03UNNNS", "04MOSNN", "05STSNN",
                                      "06AZSNN", "07ISSNN", "08SISNN", "09SUSNN"}));
}

TEST_F(CstLookups, F100OtherDocumentsAndTypedSearch) {
    // Kind 1 lists the codes 1, 2, 3 and 5, kind 0 those of credits, and kind 2 the remaining
    // revenue codes with 49 and 99. Kind 9 is none of these, so nothing is filtered out.
    EXPECT_EQ(Lista(TCST_PIS::SQLComboCSTPISF100(QStringLiteral("1"), QString())),
              QStringList({"1", "2", "3", "5"}));
    // The range ends at 66, so code 67 is left out here although the document lookups include it.
    EXPECT_EQ(Lista(TCST_COFINS::SQLComboCSTCOFINSF100(QStringLiteral("0"), QString())),
              Codigos({50, 56, 60, 66}));
    EXPECT_EQ(Lista(TCST_PIS::SQLComboCSTPISF100(QStringLiteral("2"), QString())),
              QStringList({"4", "6", "7", "8", "9", "49", "99"}));
    EXPECT_EQ(Lista(TCST_PIS::SQLComboCSTPISF100(QStringLiteral("9"), QString())), kTodos);

    // For these other documents the issuer decides as well: with 1 the list starts at 50 and
    // includes 99, while kind 6 with issuer 0 adds 1 to 9 and 49 and drops 99. Kind 7 is not
    // restricted.
    EXPECT_EQ(Lista(TCST_PIS::SQLComboCSTPisPorTipoDoctoEx(QStringLiteral("4"), QStringLiteral("1"),
                                                           QString())),
              Codigos({50, 56, 60, 67, 70, 75, 98, 99}));
    EXPECT_EQ(Lista(TCST_COFINS::SQLComboCSTCofinsPorTipoDoctoEx(QStringLiteral("6"),
                                                                 QStringLiteral("0"), QString())),
              Codigos({1, 9, 49, 49, 50, 56, 60, 67, 70, 75, 98, 98}));
    EXPECT_EQ(Lista(TCST_PIS::SQLComboCSTPisPorTipoDoctoEx(QStringLiteral("7"), QStringLiteral("1"),
                                                           QString())),
              kTodos);

    // "5%" is kept: codes beginning with 5; a word is wrapped and matches anywhere, any case.
    EXPECT_EQ(Lista(TCST_PIS::SQLCombocst_pis(QStringLiteral("5%"))), Codigos({50, 56}));
    EXPECT_EQ(Lista(TCST_COFINS::SQLCombocst_cofins(QStringLiteral("presumido"))),
              Codigos({60, 67}));
    // The cast selects the overload that takes a number and matches the code exactly, so 5 does
    // not bring 50 to 56 as the text 5% does.
    EXPECT_EQ(Lista(TCST_PIS::SQLCombocst_pis(qint64(5))), QStringList({"5"}));
    // The key is the bare number, but the displayed text shows the code with two digits.
    EXPECT_EQ(Coluna(*con_, TCST_PIS::SQLCombocst_pis(qint64(5)), QStringLiteral("DESC_COMBO")),
              QStringList({"05 - Operação Tributável por Substituição Tributária"}));
}

TEST_F(CstLookups, IcmsAndIpiLookupsQuoteWhatTheyAreGiven) {
    const QStringList origem1 = Lista(TCST_ICMS::SQLCombocst_icms(QString(), QStringLiteral("1")));
    // One origin has 15 codes, a ninth of the 135 rows in the table.
    EXPECT_EQ(origem1.size(), 15);
    for (const QString& c : origem1)
        EXPECT_TRUE(c.startsWith(QLatin1Char('1'))) << c.toStdString();
    // The quote in the origin must stay part of the value; if it closed the literal, the condition
    // would hold for every row and the list would not be empty.
    EXPECT_EQ(Lista(TCST_ICMS::SQLCombocst_icms(QString(), QStringLiteral("1') or ('1'='1"))),
              QStringList());
    // The edit lookup finds one row by its exact code and shows the description in capitals.
    EXPECT_EQ(Coluna(*con_, TCST_ICMS::SQLCombocst_icms_edit(QStringLiteral("000")),
                     QStringLiteral("DESC_COMBO")),
              QStringList({"000 - TRIBUTADA INTEGRALMENTE"}));
    EXPECT_EQ(Lista(TCST_ICMS::SQLCombocst_icms_edit(QStringLiteral("0' or '1'='1"))),
              QStringList());
    // A text that already has percent signs is used as the pattern: starts with 8, then monof,
    // then cobrada, in that order. Only 861 fits.
    EXPECT_EQ(Lista(TCST_ICMS::SQLCombocst_icms(QStringLiteral("8%monof%cobrada%"))),
              QStringList({"861"}));

    // Blanks around the typed code are ignored. IPI codes are text, so 04 below keeps its zero,
    // unlike the numeric PIS and COFINS codes.
    EXPECT_EQ(Lista(TCST_IPI::SQLCombocst_ipichave(QStringLiteral(" 50 "))), QStringList({"50"}));
    EXPECT_EQ(Lista(TCST_IPI::SQLCombocst_ipi(QStringLiteral("imune"))), QStringList({"04", "54"}));
}

// The objects live through the whole test and each step builds on the ones before it, so the order
// of the cases matters. The ICMS object goes from a blank code to 000, then gets a description,
// and each step moves the alert on to the next missing field.
TEST_F(CstLookups, MandatoryFieldsRaiseAlerts) {
    TCST_PIS pis(con_.get());
    TCST_COFINS cofins(con_.get());
    TCST_ICMS icms(con_.get());
    TCST_IPI ipi(con_.get());
    TTIPI tipi(con_.get());
    // The check is called through the common base class, so one loop serves all five kinds of
    // object. The objects are local to the test and outlive the table that points to them.
    struct Caso {
        std::function<void()> preparar;
        TClasseNegocio* objeto;
        const char* mensagem;
    };
    const Caso casos[] = {
        {[&] { pis.des_cst_pis = QStringLiteral("X"); }, &pis,
         "O código de situação tributária do pis é obrigatório!"},
        {[&] {
             // The earlier case gave a description but no code and got the code alert. Now the
             // code is there and the description is only blanks, which counts as missing.
             pis.cod_fcst_pis = 1;
             pis.des_cst_pis = QStringLiteral("  ");
         },
         &pis, "A descrição da situação tributária do pis é obrigatória!"},
        {[&] {}, &cofins, "O código de situação tributária do cofins é obrigatório!"},
        {[&] { cofins.cod_fcst_cofins = 1; }, &cofins,
         "A descrição da situação tributária do cofins é obrigatória!"},
        {[&] { icms.cod_fcst_icms = QStringLiteral(" "); }, &icms,
         "O código de situação tributária do icms é obrigatório!"},
        {[&] { icms.cod_fcst_icms = QStringLiteral("000"); }, &icms,
         "A descrição da situação tributária do icms é obrigatória!"},
        {[&] { icms.des_cst_icms = QStringLiteral("X"); }, &icms,
         "A origem da situação tributária do icms é obrigatória!"},
        {[&] {}, &ipi, "O código de situação tributária do IPI é obrigatório!"},
        {[&] { ipi.cod_fcst_ipi = QStringLiteral("50"); }, &ipi,
         "A descrição da situação tributária do IPI é obrigatória!"},
        {[&] {
             tipi.cod_fNCM = QStringLiteral("01012100");
             // 0 is a real value for this field, the EX-0 row, so a negative number marks it as
             // missing. With the NCM already filled, -1 alone raises the code alert; the next case
             // sets 0 and the check moves on to the description.
             tipi.cod_fTIPI = -1;
         },
         &tipi, "O código do NCM é obrigatório!"},
        {[&] { tipi.cod_fTIPI = 0; }, &tipi, "A Descrição do NCM é obrigatória!"},
    };
    for (const Caso& c : casos) {
        c.preparar();
        try {
            c.objeto->EfetuarPreValidacao();
            // Reached when the check passes by mistake. The failure does not end the loop, so the
            // later cases still run.
            ADD_FAILURE() << "no alert: " << c.mensagem;
        } catch (const EVorstalAlert& e) {
            EXPECT_EQ(e.Message, QString::fromUtf8(c.mensagem));
        }
    }
    // The origin was the last field missing after the ICMS cases, so setting it completes the
    // object and the check must now pass.
    icms.org_cst_icms = QStringLiteral("0");
    EXPECT_NO_THROW(icms.EfetuarPreValidacao());
}

}  // namespace
