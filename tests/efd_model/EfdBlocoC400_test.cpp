// The ECF records of one coupon printer on one day: a coupon struck by the cancellation of the
// next operation, one holding a cancellation marker, a normal one on an untaxed totalizer,
// the taxed totalizer at 18 %, and the reductions (one with a zero grand total, one of a unit
// whose CRO is 0).

#include <gtest/gtest.h>

#include <QStringList>

#include "TesteBanco.h"
#include "TesteBlocoEfd.h"
#include "U_BlocoSPED.h"
#include "U_SituacaoCupomSQL.h"
#include "U_VorstalException.h"

namespace {

const QString kC4Contrib = QStringLiteral("41111111000191");
const QDate kC4Ini(2024, 3, 1);
const QDate kC4Fim(2024, 3, 31);
const QDate kC4Dia(2024, 3, 5);
// A second establishment of the taxpayer, whose coupons number their operations in several
// widths.
const QString kC4Estab2 = QStringLiteral("41111111000272");
// A third, whose coupon items come without the printer's totalizer, only with their ICMS.
const QString kC4Estab3 = QStringLiteral("41111111000353");

QString C4Fixture() {
    return QStringLiteral(
               "INSERT INTO tab_fcontribuinte (cod_fcontribuinte, nom_contribuinte, cnpj_licenca) "
               "VALUES ('%1', 'Contribuinte', '%1');"
               "INSERT INTO tab_festabelecimento (cod_fcontribuinte, cod_festabelecimento, "
               "cnpj_licenca) VALUES ('%1', '%1', '%1');"
               "INSERT INTO tab_funidade (cod_fcontribuinte, cod_funidade, des_unidade, "
               "cnpj_licenca) VALUES ('%1', 'UN', 'Unidade', '%1');"
               "INSERT INTO tab_fproduto (cod_fcontribuinte, cod_fproduto, des_produto, "
               "und_produto, cod_ftipo_ativ_item, cnpj_licenca) VALUES ('%1', '1001', 'Parafuso', "
               "'UN', 0, '%1');"
               "INSERT INTO tab_fecf (cod_fcontribuinte, cod_festabelecimento, cod_fecf, "
               "dta_registro, cod_fmodelo, modelo_ecf, num_fab_ecf, flg_ativo, cnpj_licenca) "
               "VALUES ('%1', '%1', 1, '2024-01-01', '2D', 'IMPR-X', 'FAB0001', 'S', '%1'), "
               "('%1', '%1', 2, '2024-01-01', '2D', 'IMPR-Y', 'FAB0002', 'S', '%1');"
               "INSERT INTO tab_freducaoz_old (cod_fcontribuinte, cod_festabelecimento, num_ecf, "
               "dta_reducaoz, num_cro, num_crz, num_coo_fin, vlr_gt_fin, vlr_bruto, "
               "cnpj_licenca) VALUES ('%1', '%1', 1, '2024-03-05', 3, 40, 300, 0, 60, '%1'), "
               "('%1', '%1', 2, '2024-03-05', 0, 1, 10, 5, 5, '%1');"
               // 100 is struck by 101 (fully cancelled); 300 holds a marker row.
               "INSERT INTO tab_fmovto_ecf (cod_fcontribuinte, cod_festabelecimento, num_ecf, "
               "dta_movto_ecf, num_fmovto_ecf, nr_seq_oper, cod_fproduto, cod_ftipo_ativ_item, "
               "und_mvto_ecf, qtd_item, vlr_item, vlr_cancelado, flg_ind_trib, num_tot_ecf, "
               "alq_icms, cod_fcst_icms, cod_fcfop, cod_fcst_pis, vlr_bc_pis, alq_pis, vlr_pis, "
               "cod_fcst_cofins, vlr_bc_cofins, alq_cofins, vlr_cofins, cnpj_licenca) VALUES "
               "('%1', '%1', 1, '2024-03-05', 1, '100', '1001', 0, 'UN', 1, 10, 0, 'T', 1, 18, "
               "'000', 5102, 1, 10, 1.65, 0.17, 1, 10, 7.6, 0.76, '%1'),"
               "('%1', '%1', 1, '2024-03-05', 2, '101', '1001', 0, 'UN', 1, 10, 10, 'T', 1, 18, "
               "'000', 5102, 1, 10, 1.65, 0.17, 1, 10, 7.6, 0.76, '%1'),"
               "('%1', '%1', 1, '2024-03-05', 3, '200', '1001', 0, 'UN', 2, 20, 0, 'F', 1, 0, "
               "'060', 5405, 1, 20, 1.65, 0.33, 1, 20, 7.6, 1.52, '%1'),"
               "('%1', '%1', 1, '2024-03-05', 4, '300', '1001', 0, 'UN', 3, 30, 0, 'T', 1, 18, "
               "'000', 5102, 1, 30, 1.65, 0.50, 1, 30, 7.6, 2.28, '%1'),"
               "('%1', '%1', 1, '2024-03-05', 5, '300', '1001', 0, 'UN', 1, 0, 5, 'T', 1, 18, "
               "'000', 5102, 1, 0, 1.65, 0, 1, 0, 7.6, 0, '%1');"
               "INSERT INTO tab_festabelecimento (cod_fcontribuinte, cod_festabelecimento, "
               "cnpj_licenca) VALUES ('%1', '%2', '%1');"
               "INSERT INTO tab_fecf (cod_fcontribuinte, cod_festabelecimento, cod_fecf, "
               "dta_registro, cod_fmodelo, modelo_ecf, num_fab_ecf, flg_ativo, cnpj_licenca) "
               "VALUES ('%1', '%2', 1, '2024-01-01', '2D', 'IMPR-Z', 'FAB0003', 'S', '%1');"
               // 0400 is struck by 0401 (the next number padded to its width), 0500 by 501
               // (the bare next number); 701 cancels 700 but holds a marker itself; 999 and
               // 1000 are plain sales.
               "INSERT INTO tab_fmovto_ecf (cod_fcontribuinte, cod_festabelecimento, num_ecf, "
               "dta_movto_ecf, num_fmovto_ecf, nr_seq_oper, cod_fproduto, cod_ftipo_ativ_item, "
               "und_mvto_ecf, qtd_item, vlr_item, vlr_cancelado, cod_fcst_pis, alq_pis, vlr_pis, "
               "cnpj_licenca) SELECT '%1', '%2', 1, '2024-03-05', n, op, '1001', 0, 'UN', 1, "
               "v, c, 1, 1.65, 0, '%1' FROM (VALUES (1, '0400', 10, 0), (2, '0401', 10, 10), "
               "(3, '0500', 10, 0), (4, '501', 10, 10), (5, '700', 10, 0), (6, '701', 10, 10), "
               "(7, '701', 0, 5), (8, '999', 10, 0), (9, '1000', 5, 0)) t(n, op, v, c);"
               "INSERT INTO tab_festabelecimento (cod_fcontribuinte, cod_festabelecimento, "
               "cnpj_licenca) VALUES ('%1', '%3', '%1');"
               "INSERT INTO tab_fecf (cod_fcontribuinte, cod_festabelecimento, cod_fecf, "
               "dta_registro, cod_fmodelo, modelo_ecf, num_fab_ecf, flg_ativo, cnpj_licenca) "
               "VALUES ('%1', '%3', 1, '2024-01-01', '2D', 'IMPR-W', 'FAB0004', 'S', '%1');"
               "INSERT INTO tab_fmovto_ecf (cod_fcontribuinte, cod_festabelecimento, num_ecf, "
               "dta_movto_ecf, num_fmovto_ecf, nr_seq_oper, cod_fproduto, cod_ftipo_ativ_item, "
               "und_mvto_ecf, qtd_item, vlr_item, cod_fcst_icms, alq_icms, cod_fcfop, "
               "cod_fcst_pis, alq_pis, vlr_pis, cnpj_licenca) SELECT '%1', '%3', 1, "
               "'2024-03-05', n, n::text, '1001', 0, 'UN', 1, v, cst, alq, 5102, 1, 1.65, 0, "
               "'%1' FROM (VALUES (1, 1, '000', 18), (2, 2, '020', 7), (3, 4, '060', 0), "
               "(4, 8, '040', 0), (5, 16, '041', 0), (6, 32, '190', 0), (7, 64, '000', 0)) "
               "t(n, v, cst, alq);")
        .arg(kC4Contrib, kC4Estab2, kC4Estab3);
}

class EfdBlocoC400 : public TesteBlocoEfd {
  protected:
    static void SetUpTestSuite() { TesteBanco::Executar(C4Fixture()); }

    void SetUp() override { Entrar(kC4Contrib, kC4Contrib); }

    std::string Linhas(const QString& sql, const QStringList& colunas) {
        return Texto(LinhasDaConsulta(sql, colunas));
    }

    std::string Cupom(const QString& cupom) {
        return Linhas(
            TBlocoSPED::SQLRegistroC470(kC4Contrib, kC4Contrib, QStringLiteral("1"), cupom, kC4Dia,
                                        QString(), bdPostgreSQL, tpsIcmsIpi, false),
            {QStringLiteral("COD_ITEM"), QStringLiteral("VL_ITEM")});
    }
};

}  // namespace

TEST_F(EfdBlocoC400, RegrasDeCancelamento) {
    EXPECT_EQ(
        Linhas(TBlocoSPED::SQLRegistroC460(kC4Contrib, kC4Contrib, QStringLiteral("1"), kC4Dia,
                                           QString(), bdPostgreSQL),
               {QStringLiteral("COD_MOD"), QStringLiteral("COD_SIT"), QStringLiteral("NUM_DOC"),
                QStringLiteral("DT_DOC"), QStringLiteral("VL_DOC")}),
        "2D|00|200|05032024|20");
    EXPECT_EQ(Cupom(QStringLiteral("100")), "");
    EXPECT_EQ(Cupom(QStringLiteral("300")), "");
    EXPECT_EQ(Cupom(QStringLiteral("200")), "001001|20");
    const QStringList pis = {QStringLiteral("CST_PIS"), QStringLiteral("VL_ITEM"),
                             QStringLiteral("VL_BC_PIS"), QStringLiteral("VL_PIS"),
                             QStringLiteral("COD_ITEM")};
    EXPECT_EQ(Linhas(TBlocoSPED::SQLRegistroC481(kC4Contrib, kC4Contrib, QStringLiteral("1"),
                                                 kC4Dia, QString(), bdPostgreSQL),
                     pis),
              "01|20|20|0,33|001001");
    EXPECT_EQ(Linhas(TBlocoSPED::SQLRegistroC485(kC4Contrib, kC4Contrib, QStringLiteral("1"),
                                                 kC4Dia, QString(), bdPostgreSQL),
                     {QStringLiteral("CST_COFINS"), QStringLiteral("VL_ITEM"),
                      QStringLiteral("VL_COFINS")}),
              "01|20|1,52");
    // The period consolidation takes the same rule: 100 (cancelled by 101) and 300 count not.
    EXPECT_EQ(Linhas(TBlocoSPED::SQLRegistroC491(kC4Contrib, kC4Contrib, kC4Ini, kC4Fim, QString(),
                                                 bdPostgreSQL),
                     {QStringLiteral("COD_ITEM"), QStringLiteral("CST_PIS"), QStringLiteral("CFOP"),
                      QStringLiteral("VL_ITEM"), QStringLiteral("VL_PIS")}),
              "001001|01|5102|20|0,33");
    EXPECT_EQ(Linhas(TBlocoSPED::SQLRegistroC495(kC4Contrib, kC4Contrib, kC4Ini, kC4Fim, QString(),
                                                 bdPostgreSQL),
                     {QStringLiteral("VL_ITEM"), QStringLiteral("VL_COFINS")}),
              "20|1,52");
    // The totalizer base leaves out the struck coupon and the one its marker strikes, as the
    // coupons (C460) and the analytical totals (C490) do.
    EXPECT_EQ(Linhas(TBlocoSPED::SQLRegistroC4XXTotaliz(kC4Contrib, kC4Contrib, kC4Ini, kC4Fim,
                                                        QString(), bdPostgreSQL, 0) +
                         QStringLiteral(" order by COD_TOT_PAR"),
                     {QStringLiteral("COD_TOT_PAR"), QStringLiteral("VL_ITEM"),
                      QStringLiteral("NUM_FAB_ECF")}),
              "F1|20|FAB0001");
}

TEST_F(EfdBlocoC400, TotalizadoresParciais) {
    EXPECT_EQ(Linhas(TBlocoSPED::SQLRegistroC420(kC4Contrib, kC4Contrib, QStringLiteral("1"),
                                                 kC4Ini, kC4Fim, kC4Dia, QString(), bdPostgreSQL),
                     {QStringLiteral("COD_TOT_PAR"), QStringLiteral("VLR_ACUM_TOT"),
                      QStringLiteral("NR_TOT"), QStringLiteral("DESCR_NR_TOT")}),
              "F1|20||");
    // Only the untaxed totalizers feed the PIS/COFINS totals.
    EXPECT_EQ(Linhas(TBlocoSPED::SQLRegistroC410(kC4Contrib, kC4Contrib, QStringLiteral("1"),
                                                 kC4Ini, kC4Fim, kC4Dia, QString(), bdPostgreSQL),
                     {QStringLiteral("VL_PIS"), QStringLiteral("VL_COFINS")}),
              "0,33|1,52");
    EXPECT_EQ(Linhas(TBlocoSPED::SQLRegistroC425(kC4Contrib, kC4Contrib, QStringLiteral("1"),
                                                 QStringLiteral("O"), QStringLiteral("F1"), kC4Ini,
                                                 kC4Fim, kC4Dia, QString(), bdPostgreSQL),
                     {QStringLiteral("COD_ITEM"), QStringLiteral("QTD"), QStringLiteral("UNID"),
                      QStringLiteral("VL_ITEM")}),
              "001001|2|UN|20");
}

// Items without the printer's totalizer take the first totalizer of the kind their ICMS
// situation gives; a situation of no ECF totalizer, or a taxed one without its rate, has none.
TEST_F(EfdBlocoC400, TotalizadorPelaSituacaoDoIcms) {
    // The rows left with no code are those of the printer's own way (not this case's).
    EXPECT_EQ(
        Linhas(QStringLiteral("select * from (") +
                   TBlocoSPED::SQLRegistroC420(kC4Contrib, kC4Estab3, QStringLiteral("1"), kC4Ini,
                                               kC4Fim, kC4Dia, QString(), bdPostgreSQL) +
                   QStringLiteral(") t where COD_TOT_PAR <> ''"),
               {QStringLiteral("COD_TOT_PAR"), QStringLiteral("VLR_ACUM_TOT"),
                QStringLiteral("NR_TOT")}),
        "01T0700|2|01\n01T1800|1|01\nF1|4|\nI1|8|\nN1|16|");
}

TEST_F(EfdBlocoC400, EquipamentosEReducoes) {
    EXPECT_EQ(Linhas(TBlocoSPED::SQLRegistroC400(kC4Contrib, kC4Contrib, kC4Ini, kC4Fim, QString(),
                                                 bdPostgreSQL),
                     {QStringLiteral("COD_MOD"), QStringLiteral("ECF_MOD"),
                      QStringLiteral("ECF_FAB"), QStringLiteral("ECF_CX")}),
              "2D|IMPR-X|FAB0001|1");
    const QStringList cols = {QStringLiteral("DT_DOC"), QStringLiteral("CRO"),
                              QStringLiteral("GT_FIN"), QStringLiteral("VL_BRT")};
    EXPECT_EQ(Linhas(TBlocoSPED::SQLRegistroC405(kC4Contrib, kC4Contrib, QStringLiteral("1"),
                                                 kC4Ini, kC4Fim, QString(), bdPostgreSQL),
                     cols),
              "05032024|3|60|60");
    EXPECT_EQ(Linhas(TBlocoSPED::SQLRegistroC405(kC4Contrib, kC4Contrib, QStringLiteral("2"),
                                                 kC4Ini, kC4Fim, QString(), bdPostgreSQL),
                     cols),
              "");
    // The ECF number is checked before any text is built.
    const QString ruim = QStringLiteral("1 or 1=1");
    EXPECT_THROW(TBlocoSPED::SQLRegistroC405(kC4Contrib, kC4Contrib, ruim, kC4Ini, kC4Fim,
                                             QString(), bdPostgreSQL),
                 EVorstalAlert);
    EXPECT_THROW(TBlocoSPED::SQLRegistroC420(kC4Contrib, kC4Contrib, ruim, kC4Ini, kC4Fim, kC4Dia,
                                             QString(), bdPostgreSQL),
                 EVorstalAlert);
}

// The next operation is looked up both as the bare next number and padded to the width of the
// current one; one that is itself marked is a coupon cancelled while open and strikes nothing
// (C460, C470 and C481 alike).
TEST_F(EfdBlocoC400, ProximaOperacaoEmLargurasDiferentes) {
    EXPECT_EQ(Linhas(TBlocoSPED::SQLRegistroC460(kC4Contrib, kC4Estab2, QStringLiteral("1"), kC4Dia,
                                                 QString(), bdPostgreSQL),
                     {QStringLiteral("NUM_DOC"), QStringLiteral("VL_DOC")}),
              "1000|5\n700|10\n999|10");
    for (const char* cupom : {"0400", "0500", "700"})
        EXPECT_EQ(Linhas(TBlocoSPED::SQLRegistroC470(kC4Contrib, kC4Estab2, QStringLiteral("1"),
                                                     QLatin1String(cupom), kC4Dia, QString(),
                                                     bdPostgreSQL, tpsIcmsIpi, false),
                         {QStringLiteral("VL_ITEM")}),
                  QLatin1String(cupom) == QLatin1String("700") ? "10" : "")
            << cupom;
    EXPECT_EQ(Linhas(TBlocoSPED::SQLRegistroC481(kC4Contrib, kC4Estab2, QStringLiteral("1"), kC4Dia,
                                                 QString(), bdPostgreSQL),
                     {QStringLiteral("VL_ITEM")}),
              "25");
}

// Every record of the printer's coupons and the ledgers' one coupon rule (by which block M, block
// F, the books and the summaries select the rows) keep the same coupons: a coupon cancelled by
// the next operation, by its marker or in its own row counts in none of them.
TEST_F(EfdBlocoC400, UmaRegraEmTodosOsRegistros) {
    const auto soma = [this](const QString& sql, const char* coluna) {
        return Linhas(QStringLiteral("select coalesce(sum(x.%1), 0) AS T from (").arg(coluna) +
                          sql + QStringLiteral(") x"),
                      {QStringLiteral("T")});
    };
    for (const QString& estab : {kC4Contrib, kC4Estab2}) {
        const std::string regra =
            soma(QStringLiteral("select m.vlr_item - coalesce(m.vlr_cancelado, 0) AS V from "
                                "tab_fmovto_ecf m where m.cod_fcontribuinte = '%1' and "
                                "m.cod_festabelecimento = '%2'")
                         .arg(kC4Contrib, estab) +
                     SituacaoCupomSQL::Conta(QStringLiteral("m")),
                 "V");
        EXPECT_EQ(regra, estab == kC4Contrib ? "20" : "25") << estab.toStdString();
        const QString ecf = QStringLiteral("1");
        EXPECT_EQ(soma(TBlocoSPED::SQLRegistroC460(kC4Contrib, estab, ecf, kC4Dia, QString(),
                                                   bdPostgreSQL),
                       "VL_DOC"),
                  regra)
            << "C460 " << estab.toStdString();
        EXPECT_EQ(soma(TBlocoSPED::SQLRegistroC481(kC4Contrib, estab, ecf, kC4Dia, QString(),
                                                   bdPostgreSQL),
                       "VL_ITEM"),
                  regra)
            << "C481 " << estab.toStdString();
        EXPECT_EQ(soma(TBlocoSPED::SQLRegistroC420(kC4Contrib, estab, ecf, kC4Ini, kC4Fim, kC4Dia,
                                                   QString(), bdPostgreSQL),
                       "VLR_ACUM_TOT"),
                  regra)
            << "C420 " << estab.toStdString();
        EXPECT_EQ(soma(TBlocoSPED::SQLRegistroC490Lote(kC4Contrib, estab, ecf, kC4Ini, kC4Fim,
                                                       bdPostgreSQL, tpsIcmsIpi),
                       "VL_OPR"),
                  regra)
            << "C490 " << estab.toStdString();
        // The ledger's C490: every printer of the establishment over the period.
        EXPECT_EQ(
            soma(TBlocoSPED::SQLRegistroC490(kC4Contrib, estab, QString(), kC4Ini, kC4Fim, kC4Ini,
                                             QString(), bdPostgreSQL, tpsIcmsIpi, tsnSim),
                 "VL_OPR"),
            regra)
            << "C490 da apuração " << estab.toStdString();
    }
}
