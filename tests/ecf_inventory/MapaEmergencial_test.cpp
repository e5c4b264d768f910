// Emergency summary maps generated from the CF-e SAT coupon items: the chained grand totals and
// counters, the rate lines, the cancelled-coupon counter, the deletion confined to the unit
// regenerated, a failing day kept as it was, and the search parameters.

#include <gtest/gtest.h>

#include <memory>

#include "BancoEsquemaTeste.h"
#include "TesteMapaEmergencial.h"
#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_ErroServidor.h"
#include "U_MapaResumo.h"
#include "U_VorstalException.h"

using namespace TesteMapaEmergencial;

namespace {

// Generates daily summary maps from seeded coupon items through TMapaResumo and reads the tables
// back as compact strings. The fixture gives each test a fresh connection and scenario, and the
// generator works on that same connection, so a transaction it left open would be visible to the
// test. Generation, regeneration, deletion and the search query are exercised on the days 01/03
// and 02/03 of 2024. The parameter check stands apart from the fixture, because it needs no
// database.
class MapaEmergencial : public ::testing::Test {
  protected:
    void SetUp() override {
        c_ = BancoEsquemaTeste::NovaConexao();
        BancoEsquemaTeste::Executar(*c_, SQLLimparMapas() + QLatin1Char(';') + SQLCenario());
        // The generator is given the raw pointer of c_. Since g_ is declared after c_, it is
        // destroyed first and does not outlive the connection.
        g_ = std::make_unique<TMapaResumo>(c_.get());
        g_->Licenca = kLicenca;
    }
    void TearDown() override { BancoEsquemaTeste::Executar(*c_, SQLLimparMapas()); }
    QString Valor(const QString& sql) { return BancoEsquemaTeste::Valor(*c_, sql); }

    std::unique_ptr<TConexaoServidor> c_;
    std::unique_ptr<TMapaResumo> g_;
};

TEST_F(MapaEmergencial, TwoDaysOfOneUnitChainTheirTotalsAndCounters) {
    EXPECT_TRUE(g_->GravarMapaResumoNovo(kContribuinte, kEstabelecimento, kDia1, kDia2, 1));
    // The second day starts at 210.00, the grand total where the first ended, and 290.00 - 210.00
    // is its liquid value of 80.00. On the first day the liquid value is 175.00, the sum of the
    // bases 30.00 at 7% and 145.00 at 18%, whose taxes are 2.10 and 26.10.
    EXPECT_EQ(Valor(SQLResumoMapas()),
              QStringLiteral("01/03 1: 0.00-210.00 1/1 1 2 10-11 175.00, "
                             "02/03 1: 210.00-290.00 2/1 2 0 12-12 80.00"));
    // The rate lines of each map sum to its liquid value, one per rate.
    EXPECT_EQ(Valor(QStringLiteral(
                  "select string_agg(to_char(c.dta_movimento, 'DD/MM') || ' ' || "
                  "d.alq_tributacao::numeric(5, 2) || ':' || d.vlr_base_calc || ':' || "
                  "d.vlr_tributacao, ', ' order by c.dta_movimento, d.alq_tributacao) from "
                  "tab_mr_det d join tab_mr_cab c using (cod_fcontribuinte, "
                  "cod_festabelecimento, num_id) where d.flg_tp_imposto = 'ICMS' and "
                  "d.flg_tp_tributacao = 'T' and d.num_seq_operacao = c.num_seq_operacao")),
              QStringLiteral("01/03 7.00:30.00:2.10, 01/03 18.00:145.00:26.10, "
                             "02/03 18.00:80.00:14.40"));
    // Stored under the tenant, with the source system of the coupons, as an ECF, reduction
    // counter 1.
    EXPECT_EQ(Valor(QStringLiteral("select string_agg(distinct cnpj_licenca || ':' || "
                                   "trim(cod_fsistema) || ':' || flg_ind_equipamento || ':' || "
                                   "num_cont_reducao || ':' || num_fab_equipamento, ',') from "
                                   "tab_mr_cab")),
              kLicenca + QStringLiteral(":VOLMERIK:2:1:SAT001"));
}

TEST_F(MapaEmergencial, RegeneratingOneUnitsDayKeepsTheOtherUnitsMap) {
    ASSERT_TRUE(g_->GravarMapaResumoNovo(kContribuinte, kEstabelecimento, kDia1, kDia1, 1));
    ASSERT_TRUE(g_->GravarMapaResumoNovo(kContribuinte, kEstabelecimento, kDia1, kDia1, 2));
    // Identifier and value are taken together: a map deleted and generated again with the same
    // total would still show a different identifier.
    const QString unidade2 =
        Valor(QStringLiteral("select num_id || ':' || vlr_tot_liq from tab_mr_cab where "
                             "num_ecf = 2"));
    const QString antigo = Valor(QStringLiteral("select num_id from tab_mr_cab where num_ecf = 1"));
    ASSERT_TRUE(g_->RegerarMapaResumo(kContribuinte, kEstabelecimento, kDia1, kDia1, 1));
    EXPECT_EQ(Valor(QStringLiteral("select num_id || ':' || vlr_tot_liq from tab_mr_cab where "
                                   "num_ecf = 2")),
              unidade2);
    // One map for unit 1 under a new identifier means that the old one was replaced, neither kept
    // nor duplicated.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) || ':' || bool_and(num_id <> %1) from "
                                   "tab_mr_cab where num_ecf = 1")
                        .arg(antigo)),
              QStringLiteral("1:true"));
    // The rate lines are a table of their own, so unit 2's single line is checked apart from its
    // header.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from tab_mr_det where num_ecf = 2")),
              QStringLiteral("1"));

    // A pasted list of establishments: each code quoted, the unit's maps alone go.
    g_->ApagarMapa(kContribuinte, QStringLiteral(" %1 , 99' or '1'='1").arg(kEstabelecimento),
                   kDia1, kDia1, 1);
    // Unit 1 would appear in the list if its map had stayed, and the result would be null if unit
    // 2's had gone as well.
    EXPECT_EQ(Valor(QStringLiteral("select string_agg(num_ecf::text, ',') from tab_mr_cab")),
              QStringLiteral("2"));
    // The same must hold for the rate lines, which would otherwise be left without a header.
    EXPECT_EQ(Valor(QStringLiteral("select string_agg(distinct num_ecf::text, ',') from "
                                   "tab_mr_det")),
              QStringLiteral("2"));
}

TEST_F(MapaEmergencial, ADayThatFailsKeepsItsOldMapsAndTheDaysBefore) {
    // Only 02/03 gets a map beforehand, so a map on 01/03 at the end can come from nothing but the
    // regeneration that fails on the following day.
    ASSERT_TRUE(g_->GravarMapaResumoNovo(kContribuinte, kEstabelecimento, kDia2, kDia2, 1));
    // The identifier is part of the text, so the later comparison fails even if the day was
    // regenerated with equal values.
    const QString antes = Valor(
        QStringLiteral("select string_agg(num_id || ':' || vlr_tot_liq, ',') from tab_mr_cab where "
                       "dta_movimento = date '2024-03-02'"));
    // An exempt item on 02/03: its "I" map gets the day's taxed rate lines and fails.
    BancoEsquemaTeste::Executar(
        *c_, SQLItemSat(7, 1, kDia2, QStringLiteral("12"), 9.00, 0, 0, QStringLiteral("I")));
    // Stays empty if nothing is thrown, and the three checks of its text then fail.
    QString erro;
    try {
        g_->RegerarMapaResumo(kContribuinte, kEstabelecimento, kDia1, kDia2, 1);
    } catch (const std::exception& e) {
        erro = MensagemExcecao(e);
    }
    // The message has to name the failing day and the quoted type of map, and carry the reason
    // given by the liquid value check.
    EXPECT_TRUE(erro.contains(QStringLiteral("02/03/2024"))) << erro.toStdString();
    EXPECT_TRUE(erro.contains(QStringLiteral("\"I\""))) << erro.toStdString();
    EXPECT_TRUE(erro.contains(QStringLiteral("Atenção! O Valor Liquido"))) << erro.toStdString();
    // The failed day's transaction must have been closed by the generator, or the queries below
    // would still run inside it.
    EXPECT_FALSE(c_->InTransaction());
    // 02/03 as it was (its "T" map not kept either); 01/03 generated.
    EXPECT_EQ(Valor(QStringLiteral("select string_agg(num_id || ':' || vlr_tot_liq, ',') from "
                                   "tab_mr_cab where dta_movimento = date '2024-03-02'")),
              antes);
    // The day before is kept although the call ended in an exception, so one failing day does not
    // undo those already generated.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from tab_mr_cab where dta_movimento = "
                                   "date '2024-03-01'")),
              QStringLiteral("1"));
}

TEST_F(MapaEmergencial, SearchListsTheDaysAgainstTheirMaps) {
    // With a map for 02/03 alone, the search has one day without a map and one with it to list.
    ASSERT_TRUE(g_->GravarMapaResumoNovo(kContribuinte, kEstabelecimento, kDia2, kDia2, 1));
    TClientDataSet ds;
    c_->AbrirSQL(g_->RetornaSQLMapaEmergencial(kContribuinte, kEstabelecimento, kDia1,
                                               QDate(2024, 3, 31), 1),
                 ds);
    QStringList linhas;
    // Each row becomes day:items:map. 01/03 has items of 210 and no map, which shows as 0; 02/03
    // has 80 on both sides. The search runs to 31/03, yet days without coupons give no row.
    for (ds.First(); !ds.Eof(); ds.Next())
        linhas << ds.FieldByName(QStringLiteral("DATA"))
                          ->AsDateTime()
                          .date()
                          .toString(QStringLiteral("dd")) +
                      QLatin1Char(':') + ds.FieldByName(QStringLiteral("VLR_TOT_LIQ"))->AsString() +
                      QLatin1Char(':') + ds.FieldByName(QStringLiteral("VLR_TOT_MAPA"))->AsString();
    // The item values before cancellations against the maps' liquid values.
    EXPECT_EQ(linhas.join(QLatin1Char(' ')), QStringLiteral("01:210:0 02:80:80"));
    EXPECT_EQ(g_->RetornaEstabelecimentos(kContribuinte, kDia1, kDia2), kEstabelecimento);
}

// Several rows leave more than one field blank, and the message expected tells which check comes
// first: the month before the days and the ECF, and both days before the ECF. A single space
// counts as not filled in, as does month 0. The last row is complete and must raise nothing.
TEST(MapaEmergencialPesquisa, ParametersAreCheckedInOrder) {
    struct Caso {
        const char *estab, *ecf, *diaIni, *diaFim, *mes, *ano, *mensagem;
    };
    const Caso casos[] = {
        {" ", "1", "01", "31", "3", "2024", "Estabelecimento não informado!"},
        {"E", "", "", "", "0", "2024", "Mês não informado!"},
        {"E", "1", "01", "31", "3", " ", "Ano não informado!"},
        {"E", "", "", "31", "3", "2024", "Dia Inicial não informado!"},
        {"E", "", "01", "", "3", "2024", "Dia Final não informado!"},
        {"E", "", "01", "31", "3", "2024", "ECF não informado!"},
        {"E", "1", "01", "31", "3", "2024", ""},
    };
    // The check looks at its arguments alone, so a generator without a connection is enough.
    TMapaResumo g(nullptr);
    for (const Caso& k : casos) {
        // Declared inside the loop, so a message from the previous case cannot pass for this one.
        // Exceptions of other types are not caught and fail the test.
        QString mensagem;
        try {
            g.EfetuarValidacaoPesquisa(QString::fromUtf8(k.estab), QString::fromUtf8(k.ecf),
                                       QString::fromUtf8(k.diaIni), QString::fromUtf8(k.diaFim),
                                       QString::fromUtf8(k.mes), QString::fromUtf8(k.ano));
        } catch (const EVorstalDBAlert& e) {
            mensagem = e.Message;
        }
        EXPECT_EQ(mensagem, QString::fromUtf8(k.mensagem)) << k.mensagem;
    }
}

}  // namespace
