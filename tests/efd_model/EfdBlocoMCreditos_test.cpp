// The credit side of block M for one taxpayer in March 2024: the stored PIS credits of two
// types (none stored for February) and their detail of several origins and rates, credit
// adjustments of both contributions and of two natures, and the documents the direct credits
// read: a service taken and a goods entry with a credit CST, and a goods exit that never
// counts.

#include <gtest/gtest.h>

#include <QStringList>

#include "TesteBlocoEfd.h"
#include "U_BlocoSPED.h"

namespace {

// Compares the credit registers of block M with inserted rows, along two separate paths. M100A,
// M500A, M105A and M505A return credits already stored for the period, whereas M100, M500 and M505
// work from document items, and the first two of these also apply the adjustments. M110, M510 and
// MXAJ list the same adjustment rows, so a change to one of them can alter both the lists and the
// credit available. Rows are compared as text in the order the query gives them.
const QString kMCContrib = QStringLiteral("61300000000161");
const QString kMCPart = QStringLiteral("61400000000161");
const QDate kMCIni(2024, 3, 1);
const QDate kMCFim(2024, 3, 31);
const QString kMCV = QStringLiteral("006");

// Two PIS detail rows match origin 01, type 101 and rate 1.65; three others each miss one of these
// and have bases of 9, 8 and 7. The documents have bases of 100, 200 and 999, so the base in a
// result tells which of them were read. Their items fill only the PIS CST and base, with no rate
// and no COFINS column.
QString MCFixture() {
    return QStringLiteral(
               "INSERT INTO tab_fcontribuinte (cod_fcontribuinte, nom_contribuinte, cnpj_licenca) "
               "VALUES ('%1', 'Contribuinte M', '%1');"
               "INSERT INTO tab_festabelecimento (cod_fcontribuinte, cod_festabelecimento, "
               "cnpj_licenca) VALUES ('%1', '%1', '%1');"
               "INSERT INTO tab_fparticipante (cod_fcontribuinte, cod_fparticipante, "
               "nom_participante, cnpj_licenca) VALUES ('%1', '%2', 'Fornecedor', '%1');"
               "INSERT INTO tab_funidade (cod_fcontribuinte, cod_funidade, des_unidade, "
               "cnpj_licenca) VALUES ('%1', 'UN', 'Unidade', '%1');"
               "INSERT INTO tab_fproduto (cod_fcontribuinte, cod_fproduto, des_produto, "
               "und_produto, cod_ftipo_ativ_item, cnpj_licenca) VALUES ('%1', 'P', 'Produto', "
               "'UN', 0, '%1');"
               // The stored credits of March, type 201 written first.
               "INSERT INTO tab_fccredito_apur (cod_fcontribuinte, dta_ini_escrita, "
               "dta_fim_escrita, flg_tipo_contrib, flg_ind_origem_reg, cod_ftipo_credito, "
               "flg_ind_cred_ori, vlr_bc_cred, alq_contrib, qtd_bc_contrib, vlr_cred, "
               "vlr_cred_disp, cnpj_licenca) VALUES "
               "('%1', '2024-03-01', '2024-03-31', '1', 'A', 201, '01', 50, 1.65, 0, 0.83, 0.83, "
               "'%1'), ('%1', '2024-03-01', '2024-03-31', '1', 'A', 101, '01', 1000, 1.65, 0, "
               "16.5, 16.5, '%1'), ('%1', '2024-03-01', '2024-03-31', '2', 'A', 101, '01', 1000, "
               "7.6, 0, 76, 76, '%1');"
               "INSERT INTO tab_fccredito_apur_det (cod_fcontribuinte, dta_ini_escrita, "
               "dta_fim_escrita, flg_tipo_contrib, flg_ind_origem_reg, cod_fnat_bc_cred, "
               "cod_fcst_contrib, vlr_bc_contrib_tot, vlr_bc_contrib, flg_ind_cred_ori, "
               "cod_ftipo_credito, alq_contrib, cnpj_licenca) VALUES "
               "('%1', '2024-03-01', '2024-03-31', '1', 'A', 2, 50, 600, 600, '01', 101, 1.65, "
               "'%1'), ('%1', '2024-03-01', '2024-03-31', '1', 'A', 1, 50, 400, 400, '01', 101, "
               "1.65, '%1'), ('%1', '2024-03-01', '2024-03-31', '1', 'A', 1, 50, 9, 9, '01', "
               "101, 0.65, '%1'), ('%1', '2024-03-01', '2024-03-31', '1', 'A', 1, 50, 8, 8, '02', "
               "101, 1.65, '%1'), ('%1', '2024-03-01', '2024-03-31', '1', 'A', 1, 50, 7, 7, '01', "
               "201, 1.65, '%1');"
               // Credit adjustments: COFINS only; a reduction of both; nature 2; outside March.
               "INSERT INTO tab_fcontrib_cred_aj_apur (cod_fcontribuinte, "
               "num_fcontrib_cred_aj_apur, flg_tipo_aj, flg_ind_aj, dta_aj, "
               "cod_fcontrib_cred_aj, des_aj, vlr_bc_pis_aj, vlr_pis_aj, vlr_bc_cofins_aj, "
               "vlr_cofins_aj, cod_fnat_bc_cred, cnpj_licenca) VALUES "
               "('%1', 1, '1', '1', '2024-03-10', '01', 'So COFINS', 0, 0, 100, 10, 1, '%1'), "
               "('%1', 2, '1', '0', '2024-03-11', '02', 'Reducao', 50, 5, 50, 20, 1, '%1'), "
               "('%1', 3, '1', '1', '2024-03-12', '03', 'Natureza 2', 30, 3, 30, 4, 2, '%1'), "
               "('%1', 4, '1', '1', '2024-04-01', '04', 'Abril', 10, 1, 10, 1, 1, '%1');"
               // A service taken, a goods entry and a goods exit, all with CST 50.
               "INSERT INTO tab_fdocto_fiscal (cod_fcontribuinte, cod_festabelecimento, "
               "cod_fdocto_fiscal, flg_docto_fiscal, cod_fparticipante, cod_fsistema, "
               "chv_escrita, flg_emitente, cod_fmodelo, cod_fsituacao, num_docto_fiscal, "
               "dta_docto_fiscal, dta_ent_sai_exec_serv, vlr_docto_fiscal, "
               "flg_docto_extemporaneo, cnpj_licenca) VALUES "
               "('%1', '%1', 1, '0', '%2', 'LEDRAVON01', 202403, '1', '01', '00', 1, "
               "'2024-03-02', '2024-03-02', 100, 'N', '%1'),"
               "('%1', '%1', 2, '2', '%2', 'LEDRAVON01', 202403, '1', '55', '00', 2, "
               "'2024-03-03', '2024-03-03', 200, 'N', '%1'),"
               "('%1', '%1', 3, '3', '%2', 'LEDRAVON01', 202403, '0', '55', '00', 3, "
               "'2024-03-04', '2024-03-04', 999, 'N', '%1');"
               "INSERT INTO tab_fdocto_fiscal_item (cod_fcontribuinte, cod_festabelecimento, "
               "cod_fdocto_fiscal, flg_docto_fiscal, cod_fparticipante, cod_fsistema, "
               "chv_escrita, cod_fdocto_fiscal_item, cod_fproduto, cod_ftipo_ativ_item, "
               "cod_fcfop, vlr_item, cod_fcst_pis, vlr_base_calc_pis, cnpj_licenca) VALUES "
               "('%1', '%1', 1, '0', '%2', 'LEDRAVON01', 202403, 1, 'P', 0, 1933, 100, 50, 100, "
               "'%1'), ('%1', '%1', 2, '2', '%2', 'LEDRAVON01', 202403, 1, 'P', 0, 1102, 200, 50, "
               "200, '%1'), ('%1', '%1', 3, '3', '%2', 'LEDRAVON01', 202403, 1, 'P', 0, 5102, "
               "999, 50, 999, '%1');")
        .arg(kMCContrib, kMCPart);
}

class EfdBlocoMCreditos : public TesteBlocoEfd {
  protected:
    static void SetUpTestSuite() { Preparar(MCFixture()); }

    void SetUp() override { Entrar(kMCContrib, kMCContrib); }

    // A column missing from the result prints as <ausente>, an empty value as nothing. The
    // adjustment test needs this difference to tell whether a query returns cod_fnat.
    std::string Linhas(const QString& sql, const QStringList& colunas) {
        return Texto(LinhasDaConsulta(sql, colunas, QStringLiteral("<ausente>")));
    }
};

// The order of these names is the order of the values in the expected strings. cod_fnat is asked
// of every adjustment query, but M110 and M510 do not return it; MXAJ called with nature 0 does.
const QStringList kMCAjuste = {QStringLiteral("REG"),      QStringLiteral("IND_AJ"),
                               QStringLiteral("VL_BC_AJ"), QStringLiteral("VL_AJ"),
                               QStringLiteral("COD_AJ"),   QStringLiteral("DESCR_AJ"),
                               QStringLiteral("DT_REF"),   QStringLiteral("cod_fnat")};

}  // namespace

// February must give no row, which shows that the period filters the stored credits. In March type
// 101 comes before 201, although 201 was inserted first, so the order comes from the query.
TEST_F(EfdBlocoMCreditos, CreditosGravadosDoPeriodoPorTipo) {
    const QStringList cols = {QStringLiteral("REG"),          QStringLiteral("COD_CRED"),
                              QStringLiteral("IND_CRED_ORI"), QStringLiteral("VL_BC_PIS"),
                              QStringLiteral("ALIQ_PIS"),     QStringLiteral("QUANT_BC_PIS"),
                              QStringLiteral("VL_CRED")};
    EXPECT_EQ(Linhas(TBlocoSPED::SQLRegistroM100A(kMCContrib, QDate(2024, 2, 1), QDate(2024, 2, 29),
                                                  kMCV, bdPostgreSQL, tpsPisCofins),
                     cols),
              "");
    // A stored quantity of 0 comes empty.
    EXPECT_EQ(Linhas(TBlocoSPED::SQLRegistroM100A(kMCContrib, kMCIni, kMCFim, kMCV, bdPostgreSQL,
                                                  tpsPisCofins),
                     cols),
              Texto({QStringLiteral("M100|101|01|1000|1,65||16,5"),
                     QStringLiteral("M100|201|01|50|1,65||0,83")}));
    // Only the credit with flg_tipo_contrib '2' counts here. VL_CRED_DIFER is a column of the
    // result, but the fixture stores nothing for it, so the line ends in an empty value.
    EXPECT_EQ(Linhas(TBlocoSPED::SQLRegistroM500A(kMCContrib, kMCIni, kMCFim, kMCV, bdPostgreSQL,
                                                  tpsPisCofins),
                     {QStringLiteral("REG"), QStringLiteral("VL_BC_COFINS"),
                      QStringLiteral("ALIQ_COFINS"), QStringLiteral("VL_CRED_DIFER")}),
              "M500|1000|7,6|");
}

// Origin, type and rate must all match. Nature 1 keeps its 400 and loses the 9 at rate 0.65, the 8
// of origin 02 and the 7 of type 201; nature 2 has 600. Together they make 1000, the base of the
// stored credit of type 101.
TEST_F(EfdBlocoMCreditos, DetalheSoDaOrigemTipoEAliquota) {
    // The rate 1.65 written with four decimals matches the stored one.
    EXPECT_EQ(
        Linhas(TBlocoSPED::SQLRegistroM105A(kMCContrib, kMCIni, kMCFim, QStringLiteral("01"), 101,
                                            1.65, kMCV, bdPostgreSQL, tpsPisCofins),
               {QStringLiteral("REG"), QStringLiteral("NAT_BC_CRED"), QStringLiteral("CST_PIS"),
                QStringLiteral("VL_BC_PIS_TOT"), QStringLiteral("ALIQ_PIS")}),
        Texto({QStringLiteral("M105|1|50|400|1,65"), QStringLiteral("M105|2|50|600|1,65")}));
    // The same arguments find nothing for COFINS, since every detail row is stored with
    // flg_tipo_contrib '1'.
    EXPECT_EQ(Linhas(TBlocoSPED::SQLRegistroM505A(kMCContrib, kMCIni, kMCFim, QStringLiteral("01"),
                                                  101, 1.65, kMCV, bdPostgreSQL, tpsPisCofins),
                     {QStringLiteral("REG")}),
              "");
}

// A register skips an adjustment whose amount for its own contribution is 0, as number 1 has for
// PIS. M110 and M510 also skip number 3, which is of nature 2, and number 4 falls on 1 April, a
// day after the period. IND_AJ 0 marks a reduction, while the amount itself stays positive.
TEST_F(EfdBlocoMCreditos, AjustesDeCadaContribuicao) {
    // The COFINS-only adjustment is in M510 only; the reduction is in both, as a reduction.
    EXPECT_EQ(Linhas(TBlocoSPED::SQLRegistroM110(kMCContrib, kMCIni, kMCFim, kMCV, bdPostgreSQL,
                                                 tpsPisCofins),
                     kMCAjuste),
              "M110|0|50|5|02|Reducao|11032024|<ausente>");
    // Adjustment 2 shows 20 here and 5 in M110, because each register reads the amount of its own
    // contribution.
    EXPECT_EQ(Linhas(TBlocoSPED::SQLRegistroM510(kMCContrib, kMCIni, kMCFim, kMCV, bdPostgreSQL,
                                                 tpsPisCofins),
                     kMCAjuste),
              Texto({QStringLiteral("M510|1|100|10|01|So COFINS|10032024|<ausente>"),
                     QStringLiteral("M510|0|50|20|02|Reducao|11032024|<ausente>")}));
    // Nature 0 takes every nature and names it.
    EXPECT_EQ(Linhas(TBlocoSPED::SQLRegistroMXAJ(kMCContrib, kMCIni, kMCFim, tifPis, ttacCredito, 0,
                                                 kMCV, bdPostgreSQL, tpsPisCofins),
                     kMCAjuste),
              Texto({QStringLiteral("M110|0|50|5|02|Reducao|11032024|1"),
                     QStringLiteral("M110|1|30|3|03|Natureza 2|12032024|2")}));
    // All four adjustments have flg_tipo_aj '1', the credit kind, so asking for contribution
    // adjustments gives no row even with every nature allowed.
    EXPECT_EQ(
        Linhas(TBlocoSPED::SQLRegistroMXAJ(kMCContrib, kMCIni, kMCFim, tifPis, ttacContribuicoes, 0,
                                           kMCV, bdPostgreSQL, tpsPisCofins),
               kMCAjuste),
        "");
}

// The credit available is base times rate, plus additions, less reductions: 300 x 7.6% = 22.8,
// then 22.8 + 10 - 20 = 12.8. The COFINS addition of 4 under nature 2 is not applied; with it the
// result would be 16.8. Reading the exit as well would raise the base to 1299.
TEST_F(EfdBlocoMCreditos, CreditosDiretosDosDocumentos) {
    // The service taken and the goods entry (300.00) at 7.60; the exit never. COFINS
    // adjustments: 10.00 added, 20.00 reduced.
    EXPECT_EQ(Linhas(TBlocoSPED::SQLRegistroM500(kMCContrib, kMCIni, kMCFim, kMCV, bdPostgreSQL,
                                                 tpsPisCofins),
                     {QStringLiteral("reg"), QStringLiteral("cod_cred"),
                      QStringLiteral("vl_bc_cofins"), QStringLiteral("aliq_cofins"),
                      QStringLiteral("vl_cred"), QStringLiteral("vl_ajus_acres"),
                      QStringLiteral("vl_ajus_reduc"), QStringLiteral("vl_cred_disp")}),
              "M500|101|300|7,6|22,8|10|20|12,8");
    // 300 x 1.65% = 4.95, and the reduction of 5 leaves -0.05, so the available credit is not held
    // at zero. Adjustment 1 adds nothing because its PIS amount is 0, and the 3 of nature 2 stays
    // out here too.
    EXPECT_EQ(Linhas(TBlocoSPED::SQLRegistroM100(kMCContrib, kMCIni, kMCFim, kMCV, bdPostgreSQL,
                                                 tpsPisCofins),
                     {QStringLiteral("vl_bc_pis"), QStringLiteral("aliq_pis"),
                      QStringLiteral("vl_cred"), QStringLiteral("vl_cred_disp")}),
              "300|1,65|4,95|-0,05");
    // The service, with CFOP 1933, and the goods entry, with CFOP 1102, share one nature and one
    // CST, so they come as a single row of 100 + 200 = 300. The nature has two digits here, 01,
    // while M105A gives 1.
    EXPECT_EQ(
        Linhas(TBlocoSPED::SQLRegistroM505(kMCContrib, kMCIni, kMCFim, kMCV, bdPostgreSQL,
                                           tpsPisCofins),
               {QStringLiteral("reg"), QStringLiteral("nat_bc_cred"), QStringLiteral("cst_cofins"),
                QStringLiteral("vl_bc_cofins_tot"), QStringLiteral("vl_bc_cofins")}),
        "M505|01|50|300|300");
}
