// The contribution side of block M for one taxpayer in March 2024: stored PIS contributions of
// two codes, a contribution adjustment, amounts collected of both contributions, and sales: a
// goods exit with items of CST 1 at two rates, CST 5 at rates 0 and 1.65 and CST 6, and coupon
// items of a day with a Z reduction and of a day without one.

#include <gtest/gtest.h>

#include <QStringList>

#include "TesteBlocoEfd.h"
#include "U_BlocoSPED.h"

namespace {

// Compares the contribution registers of block M with rows inserted for one taxpayer, along two
// paths. M200A, M210A, M605, M220 and M620 read amounts stored for the period, while MX10, M400,
// M410 and M810 work from the items of documents and coupons. The tests run each builder's SQL as
// it stands or inside an outer select, and compare the rows as text, except for one null check
// made on a data set.
const QString kMYContrib = QStringLiteral("61500000000161");
const QString kMYPart = QStringLiteral("61600000000161");
const QDate kMYIni(2024, 3, 1);
// The last day belongs to the period: the amount that M605 has to find is dated 31 March itself.
const QDate kMYFim(2024, 3, 31);
const QString kMYV = QStringLiteral("006");

// One arg call fills %1 and %2 in a single pass. Contribution code 12 is written before code 1,
// and the period total of 8.5 differs on purpose from nothing else stored: its details add up to
// 0.65 + 8.25 = 8.90. The items carry a nature of revenue for PIS only, in cod_fnat_rec_pis.
QString MYFixture() {
    return QStringLiteral(
               "INSERT INTO tab_fcontribuinte (cod_fcontribuinte, nom_contribuinte, cnpj_licenca) "
               "VALUES ('%1', 'Contribuinte M2', '%1');"
               "INSERT INTO tab_festabelecimento (cod_fcontribuinte, cod_festabelecimento, "
               "cnpj_licenca) VALUES ('%1', '%1', '%1');"
               "INSERT INTO tab_fparticipante (cod_fcontribuinte, cod_fparticipante, "
               "nom_participante, cnpj_licenca) VALUES ('%1', '%2', 'Cliente', '%1');"
               "INSERT INTO tab_funidade (cod_fcontribuinte, cod_funidade, des_unidade, "
               "cnpj_licenca) VALUES ('%1', 'UN', 'Unidade', '%1');"
               "INSERT INTO tab_fproduto (cod_fcontribuinte, cod_fproduto, des_produto, "
               "und_produto, cod_ftipo_ativ_item, cnpj_licenca) VALUES ('%1', 'P', 'Produto', "
               "'UN', 0, '%1');"
               "INSERT INTO tab_fccontrib_apur (cod_fcontribuinte, dta_ini_escrita, "
               "dta_fim_escrita, flg_tipo_contrib, vlr_tot_cont_nc_per, vlr_tot_cont_rec, "
               "cnpj_licenca) VALUES ('%1', '2024-03-01', '2024-03-31', '1', 8.5, 8.5, '%1');"
               "INSERT INTO tab_fccontrib_apur_det (cod_fcontribuinte, dta_ini_escrita, "
               "dta_fim_escrita, flg_tipo_contrib, cod_fnat_cont_rec, vlr_rec_brt, vlr_bc_cont, "
               "alq_contrib, vlr_cont_apur, vlr_cont_per, cnpj_licenca) VALUES "
               "('%1', '2024-03-01', '2024-03-31', '1', 12, 100, 100, 0.65, 0.65, 0.65, '%1'), "
               "('%1', '2024-03-01', '2024-03-31', '1', 1, 500, 500, 1.65, 8.25, 8.25, '%1'), "
               "('%1', '2024-03-01', '2024-03-31', '2', 1, 500, 500, 7.6, 38, 38, '%1');"
               "INSERT INTO tab_fcontrib_cred_aj_apur (cod_fcontribuinte, "
               "num_fcontrib_cred_aj_apur, flg_tipo_aj, flg_ind_aj, dta_aj, "
               "cod_fcontrib_cred_aj, des_aj, vlr_bc_pis_aj, vlr_pis_aj, vlr_bc_cofins_aj, "
               "vlr_cofins_aj, cod_fnat_cont_rec, cnpj_licenca) VALUES ('%1', 1, '0', '1', "
               "'2024-03-15', '06', 'Acrescimo', 70, 7, 90, 9, 1, '%1');"
               "INSERT INTO tab_fcontribuicoes_recto (cod_fcontribuinte, flg_tipo_recolhimento, "
               "cod_campo_bloco_m, cod_receita, dta_competencia, vlr_recolhimento, cnpj_licenca) "
               "VALUES ('%1', 'C', '08', '5856', '2024-03-31', 38, '%1'), ('%1', 'P', '08', "
               "'6912', '2024-03-31', 8.25, '%1'), ('%1', 'C', '08', '5856', '2024-04-30', 99, "
               "'%1');"
               "INSERT INTO tab_fdocto_fiscal (cod_fcontribuinte, cod_festabelecimento, "
               "cod_fdocto_fiscal, flg_docto_fiscal, cod_fparticipante, cod_fsistema, "
               "chv_escrita, flg_emitente, cod_fmodelo, cod_fsituacao, num_docto_fiscal, "
               "dta_docto_fiscal, dta_ent_sai_exec_serv, vlr_docto_fiscal, "
               "flg_docto_extemporaneo, cnpj_licenca) VALUES ('%1', '%1', 1, '3', '%2', "
               "'LEDRAVON01', 202403, '0', '55', '00', 1, '2024-03-10', '2024-03-10', 420, 'N', "
               "'%1');"
               "INSERT INTO tab_fdocto_fiscal_item (cod_fcontribuinte, cod_festabelecimento, "
               "cod_fdocto_fiscal, flg_docto_fiscal, cod_fparticipante, cod_fsistema, "
               "chv_escrita, cod_fdocto_fiscal_item, cod_fproduto, cod_ftipo_ativ_item, "
               "cod_fcfop, vlr_item, cod_fcst_pis, vlr_base_calc_pis, alq_pis, vlr_pis, "
               "cod_fnat_rec_pis, cod_fcst_cofins, vlr_base_calc_cofins, alq_cofins, vlr_cofins, "
               "cnpj_licenca) VALUES "
               "('%1', '%1', 1, '3', '%2', 'LEDRAVON01', 202403, 1, 'P', 0, 5102, 100, 1, 100, "
               "1.65, 1.65, null, 1, 100, 7.6, 7.6, '%1'),"
               "('%1', '%1', 1, '3', '%2', 'LEDRAVON01', 202403, 2, 'P', 0, 5102, 200, 1, 200, "
               "0.65, 1.30, null, 1, 200, 3, 6, '%1'),"
               "('%1', '%1', 1, '3', '%2', 'LEDRAVON01', 202403, 3, 'P', 0, 5102, 50, 5, 50, 0, "
               "0, '0', 5, 50, 0, 0, '%1'),"
               "('%1', '%1', 1, '3', '%2', 'LEDRAVON01', 202403, 4, 'P', 0, 5102, 30, 5, 30, "
               "1.65, 0.50, '101', 5, 30, 7.6, 2.28, '%1'),"
               "('%1', '%1', 1, '3', '%2', 'LEDRAVON01', 202403, 5, 'P', 0, 5102, 40, 6, 40, 0, "
               "0, '102', 6, 40, 0, 0, '%1');"
               // The ECF, registered, closed the 5th only.
               "INSERT INTO tab_fecf (cod_fcontribuinte, cod_festabelecimento, cod_fecf, "
               "dta_registro, cod_fmodelo, flg_ativo, cnpj_licenca) VALUES ('%1', '%1', 1, "
               "'2024-01-01', '2D', 'S', '%1');"
               "INSERT INTO tab_freducaoz_old (cod_fcontribuinte, cod_festabelecimento, num_ecf, "
               "dta_reducaoz, num_cro, cnpj_licenca) VALUES ('%1', '%1', 1, '2024-03-05', 1, "
               "'%1');"
               "INSERT INTO tab_fmovto_ecf (cod_fcontribuinte, cod_festabelecimento, num_ecf, "
               "dta_movto_ecf, num_fmovto_ecf, nr_seq_oper, cod_fproduto, cod_ftipo_ativ_item, "
               "qtd_item, vlr_item, qtd_cancelado, flg_cupom_cancelado, cod_fcfop, "
               "cod_fcst_pis, alq_pis, cod_fnat_rec, cnpj_licenca) VALUES "
               "('%1', '%1', 1, '2024-03-05', 1, '1', 'P', 0, 1, 10, 0, 'N', 5102, 1, 1.65, null, "
               "'%1'), ('%1', '%1', 1, '2024-03-05', 2, '2', 'P', 0, 1, 15, 0, 'N', 5102, 6, 0, "
               "'102', '%1'), ('%1', '%1', 1, '2024-03-06', 3, '3', 'P', 0, 1, 20, 0, 'N', 5102, "
               "1, 1.65, null, '%1'), ('%1', '%1', 1, '2024-03-06', 4, '4', 'P', 0, 1, 25, 0, "
               "'N', 5102, 6, 0, '102', '%1');")
        .arg(kMYContrib, kMYPart);
}

// The rows are inserted once for the suite, and SetUp calls Entrar before each test. A test that
// changed the rows would therefore affect the ones that run after it.
class EfdBlocoMContribuicoes : public TesteBlocoEfd {
  protected:
    static void SetUpTestSuite() { Preparar(MYFixture()); }

    void SetUp() override { Entrar(kMYContrib, kMYContrib); }

    // The third argument is printed for a requested column that the query does not return, so a
    // missing column cannot pass for an empty value, which prints as nothing between the bars.
    std::string Linhas(const QString& sql, const QStringList& colunas) {
        return Texto(LinhasDaConsulta(sql, colunas, QStringLiteral("<ausente>")));
    }
};

}  // namespace

// The PIS details come by code, 01 before 12, although 12 was inserted first. flg_tipo_contrib is
// '1' for PIS and '2' for COFINS, which keeps the COFINS detail of 38, also under code 1, out of
// M210.
TEST_F(EfdBlocoMContribuicoes, ContribuicoesGravadasPorCodigo) {
    EXPECT_EQ(
        Linhas(TBlocoSPED::SQLRegistroM210A(kMYContrib, kMYIni, kMYFim, titNaoCumulativo, kMYV,
                                            bdPostgreSQL, tpsPisCofins),
               {QStringLiteral("REG"), QStringLiteral("COD_CONT"), QStringLiteral("VL_REC_BRT"),
                QStringLiteral("ALIQ_PIS"), QStringLiteral("VL_CONT_PER")}),
        Texto({QStringLiteral("M210|01|500|1,65|8,25"), QStringLiteral("M210|12|100|0,65|0,65")}));
    // These are the stored totals; adding up the details would give 8,9.
    EXPECT_EQ(Linhas(TBlocoSPED::SQLRegistroM200A(kMYContrib, kMYIni, kMYFim, titNaoCumulativo,
                                                  kMYV, bdPostgreSQL, tpsPisCofins),
                     {QStringLiteral("REG"), QStringLiteral("VL_TOT_CONT_NC_PER"),
                      QStringLiteral("VL_TOT_CONT_REC")}),
              "M200|8,5|8,5");
    // Only the COFINS amounts of March.
    EXPECT_EQ(Linhas(TBlocoSPED::SQLRegistroM605(kMYContrib, kMYIni, kMYFim, titNaoCumulativo, kMYV,
                                                 bdPostgreSQL, tpsPisCofins),
                     {QStringLiteral("REG"), QStringLiteral("NUM_CAMPO"), QStringLiteral("COD_REC"),
                      QStringLiteral("VL_DEBITO")}),
              "M605|08|5856|38");
}

// Only titNaoCumulativo returns the adjustment, with PIS 7 on a base of 70; the other three,
// titAmbos included, give no row. Their SQL must still have REG, IND_AJ, VL_AJ and VL_BC_AJ as
// columns, because the outer select names them and would otherwise fail.
TEST_F(EfdBlocoMContribuicoes, AjustesPorIncidenciaLidosPorNome) {
    const struct {
        TTipoIncidenciaTributaria incidencia;
        QString soma;
    } casos[] = {{titNaoCumulativo, QStringLiteral("1|7|70")},
                 {titCumulativo, QStringLiteral("0|0|0")},
                 {titAmbos, QStringLiteral("0|0|0")},
                 {titSimplesNacional, QStringLiteral("0|0|0")}};
    for (const auto& caso : casos) {
        // The apuration sums the adjustments by column name, whatever the incidence.
        const QString sql =
            QStringLiteral(
                "select count(*) AS n, coalesce(sum(VL_AJ), 0) AS vl_aj, coalesce(sum(VL_BC_AJ), "
                "0) AS vl_bc_aj from (") +
            TBlocoSPED::SQLRegistroM220(kMYContrib, kMYIni, kMYFim, caso.incidencia, kMYV,
                                        bdPostgreSQL, tpsPisCofins) +
            QStringLiteral(") x where IND_AJ in ('0', '1') or REG is null");
        // A sum over no rows is null, and coalesce makes it the 0 of the expected text. The test
        // for a null REG also lets a filler row of nulls through, so a count of 0 means that no
        // such row came back.
        EXPECT_EQ(
            Linhas(sql, {QStringLiteral("n"), QStringLiteral("vl_aj"), QStringLiteral("vl_bc_aj")}),
            caso.soma.toStdString())
            << static_cast<int>(caso.incidencia);
    }
    // The same adjustment seen from COFINS: 9 from vlr_cofins_aj, where M220 takes 7 from
    // vlr_pis_aj.
    EXPECT_EQ(Linhas(TBlocoSPED::SQLRegistroM620(kMYContrib, kMYIni, kMYFim, titNaoCumulativo, kMYV,
                                                 bdPostgreSQL, tpsPisCofins),
                     {QStringLiteral("REG"), QStringLiteral("IND_AJ"), QStringLiteral("VL_AJ")}),
              "M620|1|9");
}

// M400 totals by CST, while M810 splits one CST by nature of revenue, and the two need not agree.
// For CST 05, M400 gives 50 and leaves out the item of 30 at rate 1.65, which M810 lists under
// nature 101.
TEST_F(EfdBlocoMContribuicoes, ReceitasSemContribuicao) {
    // The builder's text becomes a subquery, so it must not end in a semicolon and must expose the
    // columns used for sorting. The outer sort fixes the order for the comparison, with documents
    // (DFS) before coupons (ECF).
    const auto mx10 = [&](const QString& cst) {
        return Linhas(QStringLiteral("select * from (") +
                          TBlocoSPED::SQLRegistroMX10(kMYContrib, kMYIni, kMYFim, cst, kMYV,
                                                      bdPostgreSQL, tpsPisCofins) +
                          QStringLiteral(") x order by origem, cod_fcst_contrib, cod_fnat_rec"),
                      {QStringLiteral("origem"), QStringLiteral("cod_fcst_contrib"),
                       QStringLiteral("cod_fnat_rec"), QStringLiteral("vlr_base_calc_contrib")});
    };
    // CST 5 given: every rate; no CST: CST 5 only at rate 0, and the coupon of the day with a
    // Z reduction only.
    EXPECT_EQ(mx10(QStringLiteral("5")),
              Texto({QStringLiteral("DFS|5|0|50"), QStringLiteral("DFS|5|101|30")}));
    // A null QString stands for no CST. The documents give 50 of CST 5 and 40 of CST 6, without
    // the 30 taxed at 1.65. The coupons give the 15 of 5 March; the 25 of the 6th stays out, as
    // that day has no row in tab_freducaoz_old. Items of CST 1 appear in neither origin.
    EXPECT_EQ(mx10(QString()), Texto({QStringLiteral("DFS|5|0|50"), QStringLiteral("DFS|6|102|40"),
                                      QStringLiteral("ECF|6|102|15")}));
    // Documents and coupons are added per CST: 40 + 15 = 55 for CST 06.
    EXPECT_EQ(
        Linhas(TBlocoSPED::SQLRegistroM400(kMYContrib, kMYIni, kMYFim, kMYV, bdPostgreSQL,
                                           tpsPisCofins),
               {QStringLiteral("REG"), QStringLiteral("CST_PIS"), QStringLiteral("VL_TOT_REC")}),
        Texto({QStringLiteral("M400|05|50"), QStringLiteral("M400|06|55")}));
    // The CST as M400 gives it; nature 0 comes empty.
    EXPECT_EQ(Linhas(TBlocoSPED::SQLRegistroM810(kMYContrib, kMYIni, kMYFim, QStringLiteral("05"),
                                                 kMYV, bdPostgreSQL, tpsPisCofins),
                     {QStringLiteral("REG"), QStringLiteral("NAT_REC"), QStringLiteral("VL_REC")}),
              Texto({QStringLiteral("M810||50"), QStringLiteral("M810|101|30")}));
    // The nature is read from the data set because a null and an empty string would look alike in
    // the text of Linhas. The check looks at the first row only, so the item of nature 0 has to
    // come before that of nature 101.
    const QString sql = TBlocoSPED::SQLRegistroM410(kMYContrib, kMYIni, kMYFim, QStringLiteral("5"),
                                                    kMYV, bdPostgreSQL, tpsPisCofins);
    TClientDataSet ds;
    c_->AbrirSQL(sql, ds);
    ds.First();
    EXPECT_TRUE(ds.FieldByName(QStringLiteral("NAT_REC"))->IsNull());
}
