// Block 1 of one taxpayer with two establishments in March 2024: judicial and administrative
// processes active or inactivated around the first day, the credit usage the apuration stored
// and the credit control, extemporaneous documents, an extemporaneous COFINS contribution,
// withholdings of both establishments (one declared by the taxpayer as responsible, one
// without a retention date), a goods exit with two items of one CFOP, a cancelled and a denied
// exit, services rendered issued in March and in February and a coupon sale.

#include <gtest/gtest.h>

#include <QStringList>

#include "TesteBlocoEfd.h"
#include "U_BlocoSPED.h"

namespace {

const QString k1Contrib = QStringLiteral("61700000000161");
const QString k1Estab2 = QStringLiteral("61700000000242");
const QString k1Part = QStringLiteral("61800000000161");
const QDate k1Ini(2024, 3, 1);
const QDate k1Fim(2024, 3, 31);
const QString k1V = QStringLiteral("006");

QString B1Fixture() {
    return QStringLiteral(
               "INSERT INTO tab_fcontribuinte (cod_fcontribuinte, nom_contribuinte, cnpj_licenca) "
               "VALUES ('%1', 'Contribuinte 1', '%1');"
               "INSERT INTO tab_festabelecimento (cod_fcontribuinte, cod_festabelecimento, "
               "cnpj_licenca) VALUES ('%1', '%1', '%1'), ('%1', '%2', '%1');"
               "INSERT INTO tab_fparticipante (cod_fcontribuinte, cod_fparticipante, "
               "nom_participante, cnpj_licenca) VALUES ('%1', '%3', 'Parceiro', '%1');"
               "INSERT INTO tab_funidade (cod_fcontribuinte, cod_funidade, des_unidade, "
               "cnpj_licenca) VALUES ('%1', 'UN', 'Unidade', '%1');"
               "INSERT INTO tab_fproduto (cod_fcontribuinte, cod_fproduto, des_produto, "
               "und_produto, cod_ftipo_ativ_item, cnpj_licenca) VALUES ('%1', 'P', 'Produto', "
               "'UN', 0, '%1');"
               "INSERT INTO tab_fprocesso_ref (idt_processo_ref, cod_fcontribuinte, "
               "flg_tipo_processo_ref, num_processo_ref, flg_ind_nat_acao, dta_sent_jud, "
               "flg_ativo, dta_inativacao, cnpj_licenca) VALUES "
               "(6111, '%1', '1', 'J-ATIVO', '01', '2023-05-02', 'S', null, '%1'),"
               "(6112, '%1', '1', 'J-DEPOIS', '02', null, 'N', '2024-03-10', '%1'),"
               "(6113, '%1', '1', 'J-NO-DIA', '01', null, 'N', '2024-03-01', '%1'),"
               "(6114, '%1', '1', 'J-ANTES', '01', null, 'N', '2024-02-01', '%1'),"
               "(6115, '%1', '2', 'ADM', '99', '2023-06-01', 'S', null, '%1');"
               // Credit usage stored for March: two rows of one credit of January, one of
               // February.
               "INSERT INTO tab_fcredito_utilizado (cod_fcontribuinte, num_credito_utilizado, "
               "dta_ini_escrita, dta_fim_escrita, flg_tipo_contrib, cod_ftipo_credito, "
               "flg_ind_cred_ori, vlr_cred_apu, vlr_cred_desc_efd, vlr_sld_cred_fim, "
               "dta_ini_escrita_ref, dta_fim_escrita_ref, cnpj_licenca) VALUES "
               "('%1', 1, '2024-03-01', '2024-03-31', '1', 101, '01', 10, 4, 6, '2024-01-01', "
               "'2024-01-31', '%1'), ('%1', 2, '2024-03-01', '2024-03-31', '1', 101, '01', 20, "
               "5, 15, '2024-01-01', '2024-01-31', '%1'), ('%1', 3, '2024-03-01', '2024-03-31', "
               "'1', 101, '01', 7, 7, 0, '2024-02-01', '2024-02-29', '%1'), ('%1', 4, "
               "'2024-03-01', '2024-03-31', '2', 101, '01', 99, 99, 0, '2024-02-01', "
               "'2024-02-29', '%1');"
               "INSERT INTO tab_fccredito_controle (cod_fcontribuinte, num_ccredito_controle, "
               "dta_ini_escrita, dta_fim_escrita, flg_tipo_contrib, flg_ind_origem_reg, "
               "cod_ftipo_credito, flg_ind_cred_ori, vlr_cred_apu, vlr_sld_cred_fim, "
               "cnpj_licenca) VALUES ('%1', 1, '2024-03-01', '2024-03-31', '1', 'A', 101, '01', "
               "50, 50, '%1'), ('%1', 2, '2024-03-01', '2024-03-31', '2', 'A', 101, '01', 230, "
               "230, '%1');"
               // Extemporaneous entries of January: one with a credit CST 50 and an apportioned
               // CST 53 of value 0, one with an apportioned CST 53; an exit of March with two
               // items of one CFOP.
               "INSERT INTO tab_fdocto_fiscal (cod_fcontribuinte, cod_festabelecimento, "
               "cod_fdocto_fiscal, flg_docto_fiscal, cod_fparticipante, cod_fsistema, "
               "chv_escrita, flg_emitente, cod_fmodelo, cod_fsituacao, num_docto_fiscal, "
               "dta_docto_fiscal, dta_ent_sai_exec_serv, vlr_docto_fiscal, vlr_merc_serv, "
               "flg_docto_extemporaneo, dta_docto_extemporaneo, cnpj_licenca) VALUES "
               "('%1', '%1', 1, '2', '%3', 'LEDRAVON01', 202403, '1', '55', '00', 11, "
               "'2024-03-05', '2024-03-05', 120, 120, 'S', '2024-01-15', '%1'),"
               "('%1', '%2', 2, '2', '%3', 'LEDRAVON01', 202403, '1', '55', '00', 12, "
               "'2024-03-06', '2024-03-06', 200, 200, 'S', '2024-01-20', '%1'),"
               "('%1', '%1', 3, '3', '%3', 'LEDRAVON01', 202403, '0', '55', '00', 13, "
               "'2024-03-10', '2024-03-10', 300, 300, 'N', null, '%1'),"
               // A cancelled exit and a denied one; a service rendered issued in March and
               // executed in April, one issued in February and executed in March.
               "('%1', '%1', 4, '3', '%3', 'LEDRAVON01', 202403, '0', '55', '02', 14, "
               "'2024-03-12', '2024-03-12', 80, 80, 'N', null, '%1'),"
               "('%1', '%1', 5, '3', '%3', 'LEDRAVON01', 202403, '0', '55', '04', 15, "
               "'2024-03-13', '2024-03-13', 90, 90, 'N', null, '%1'),"
               "('%1', '%1', 6, '1', '%3', 'LEDRAVON01', 202403, '0', '01', '00', 16, "
               "'2024-03-28', '2024-04-02', 50, 50, 'N', null, '%1'),"
               "('%1', '%1', 7, '1', '%3', 'LEDRAVON01', 202402, '0', '01', '00', 17, "
               "'2024-02-27', '2024-03-01', 40, 40, 'N', null, '%1');"
               "INSERT INTO tab_fdocto_fiscal_item (cod_fcontribuinte, cod_festabelecimento, "
               "cod_fdocto_fiscal, flg_docto_fiscal, cod_fparticipante, cod_fsistema, "
               "chv_escrita, cod_fdocto_fiscal_item, cod_fproduto, cod_ftipo_ativ_item, "
               "cod_fcfop, vlr_item, cod_fcst_pis, vlr_base_calc_pis, alq_pis, vlr_pis, "
               "cod_fcst_cofins, vlr_cofins, cod_ftipo_credito, cnpj_licenca) VALUES "
               "('%1', '%1', 1, '2', '%3', 'LEDRAVON01', 202403, 1, 'P', 0, 1102, 100, 50, 100, "
               "2, 2, 50, 9, 101, '%1'),"
               "('%1', '%1', 1, '2', '%3', 'LEDRAVON01', 202403, 2, 'P', 0, 1102, 20, 53, 0, 0, "
               "0, 53, 0, 201, '%1'),"
               "('%1', '%2', 2, '2', '%3', 'LEDRAVON01', 202403, 1, 'P', 0, 1102, 200, 53, 200, "
               "1.5, 3, 53, 14, 101, '%1'),"
               "('%1', '%1', 3, '3', '%3', 'LEDRAVON01', 202403, 1, 'P', 0, 5102, 100, 1, 100, "
               "1.65, 1.65, 1, 7.6, null, '%1'),"
               "('%1', '%1', 3, '3', '%3', 'LEDRAVON01', 202403, 2, 'P', 0, 5102, 200, 1, 200, "
               "1.65, 3.3, 1, 15.2, null, '%1'),"
               "('%1', '%1', 4, '3', '%3', 'LEDRAVON01', 202403, 1, 'P', 0, 5102, 80, 1, 80, "
               "1.65, 1.32, 1, 6.08, null, '%1'),"
               "('%1', '%1', 5, '3', '%3', 'LEDRAVON01', 202403, 1, 'P', 0, 5102, 90, 1, 90, "
               "1.65, 1.49, 1, 6.84, null, '%1'),"
               "('%1', '%1', 6, '1', '%3', 'LEDRAVON01', 202403, 1, 'P', 0, 5933, 50, 1, 50, "
               "1.65, 0.83, 1, 3.8, null, '%1'),"
               "('%1', '%1', 7, '1', '%3', 'LEDRAVON01', 202402, 1, 'P', 0, 5933, 40, 1, 40, "
               "1.65, 0.66, 1, 3.04, null, '%1');"
               "INSERT INTO tab_fcontrib_social_extemp (cod_fcontribuinte, cod_festabelecimento, "
               "num_fcontrib_social_extemp, flg_tipo_contrib, dta_competencia, "
               "cod_fnat_cont_rec, vlr_cont_apur, vlr_cred_pis_desc, vlr_cont_ext, "
               "dta_contrib_extemporaneo, cnpj_licenca) VALUES ('%1', '%2', 1, '2', "
               "'2024-03-31', '01', 100, 12.34, 87.66, '2023-11-30', '%1');"
               // Withholdings: one in each establishment, one the taxpayer declares as
               // responsible, one without a retention date.
               "INSERT INTO tab_fretencao_fonte (cod_fcontribuinte, cod_festabelecimento, "
               "num_fretencao_fonte, dta_competencia, flg_nat_ret, dta_ret, vl_ret_pis, "
               "vl_ret_cofins, flg_ind_dec, cnpj_licenca) VALUES "
               "('%1', '%1', 1, '2024-03-31', '01', '2024-03-05', 1, 5, '0', '%1'),"
               "('%1', '%2', 2, '2024-03-31', '01', '2024-03-20', 2, 6, '0', '%1'),"
               "('%1', '%1', 3, '2024-03-31', '01', '2024-03-21', 100, 100, '1', '%1'),"
               "('%1', '%2', 4, '2024-03-31', '03', null, 4, 8, '0', '%1');"
               // A coupon sale of the first establishment's unit.
               "INSERT INTO tab_fecf (cod_fcontribuinte, cod_festabelecimento, cod_fecf, "
               "dta_registro, cod_fmodelo, flg_ativo, cnpj_licenca) VALUES ('%1', '%1', 1, "
               "'2023-01-01', '2D', 'S', '%1');"
               "INSERT INTO tab_fmovto_ecf (cod_fcontribuinte, cod_festabelecimento, num_ecf, "
               "dta_movto_ecf, num_fmovto_ecf, nr_seq_oper, cod_fproduto, cod_ftipo_ativ_item, "
               "qtd_item, vlr_item, vlr_cancelado, cod_fcfop, cod_fcst_pis, cod_fcst_cofins, "
               "cnpj_licenca) VALUES ('%1', '%1', 1, '2024-03-05', 1, '1', 'P', 0, 1, 10, 0, "
               "5102, 1, 1, '%1');")
        .arg(k1Contrib, k1Estab2, k1Part);
}

class EfdBloco1 : public TesteBlocoEfd {
  protected:
    static void SetUpTestSuite() { Preparar(B1Fixture()); }

    void SetUp() override { Entrar(k1Contrib, k1Contrib); }

    std::string Linhas(const QString& sql, const QStringList& colunas) {
        return Texto(LinhasDaConsulta(sql, colunas, QStringLiteral("<ausente>")));
    }
};

}  // namespace

TEST_F(EfdBloco1, Processos) {
    EXPECT_EQ(
        Linhas(TBlocoSPED::SQLRegistro1010(k1Contrib, k1Ini, k1V, bdPostgreSQL, tpsIcmsIpi),
               {QStringLiteral("REG"), QStringLiteral("IND_COMB"), QStringLiteral("IND_AER"),
                QStringLiteral("IND_EXP"), QStringLiteral("IND_CCR"), QStringLiteral("IND_USINA"),
                QStringLiteral("IND_VA"), QStringLiteral("IND_EE"), QStringLiteral("IND_CART"),
                QStringLiteral("IND_FORM")}),
        "1010|N|N|N|N|N|N|N|N|N");
    // Active, or inactivated after the first day.
    EXPECT_EQ(Linhas(TBlocoSPED::SQLRegistro1010(k1Contrib, k1Ini, k1V, bdPostgreSQL, tpsPisCofins),
                     {QStringLiteral("num_proc"), QStringLiteral("ind_nat_acao"),
                      QStringLiteral("dt_sent_jud")}),
              Texto({QStringLiteral("J-ATIVO|01|02052023"), QStringLiteral("J-DEPOIS|02|")}));
    EXPECT_EQ(Linhas(TBlocoSPED::SQLRegistro1020(k1Contrib, k1Ini, k1V, bdPostgreSQL, tpsPisCofins),
                     {QStringLiteral("num_proc"), QStringLiteral("ind_nat_acao"),
                      QStringLiteral("DT_DEC_ADM")}),
              "ADM|99|01062023");
}

TEST_F(EfdBloco1, ControleDeCreditos) {
    const QStringList cols = {QStringLiteral("REG"),          QStringLiteral("PER_APU_CRED"),
                              QStringLiteral("ORIG_CRED"),    QStringLiteral("COD_CRED"),
                              QStringLiteral("VL_CRED_APU"),  QStringLiteral("VL_CRED_EXT_APU"),
                              QStringLiteral("SLD_CRED_FIM"), QStringLiteral("VL_CRED_DESC_EFD")};
    // The newest period of origin first; January's two rows summed.
    EXPECT_EQ(Linhas(TBlocoSPED::SQLRegistro1100A(k1Contrib, k1Contrib, k1Ini, k1Fim, k1V,
                                                  bdPostgreSQL, tpsPisCofins),
                     cols),
              Texto({QStringLiteral("1100|022024|01|101|7||0|7"),
                     QStringLiteral("1100|012024|01|101|30||21|9")}));
    // Computed directly: the credit control of the period and the extemporaneous credits.
    EXPECT_EQ(Linhas(TBlocoSPED::SQLRegistro1100(k1Contrib, QString(), k1Ini, k1Fim, k1V,
                                                 bdPostgreSQL, tpsPisCofins),
                     cols),
              Texto({QStringLiteral("1100|012024|01|101|0|5|0|0"),
                     QStringLiteral("1100|012024|01|201|0|0|0|0"),
                     QStringLiteral("1100|032024|01|101|50||50|")}));
    EXPECT_EQ(Linhas(TBlocoSPED::SQLRegistro1500(k1Contrib, QString(), k1Ini, k1Fim, k1V,
                                                 bdPostgreSQL, tpsPisCofins),
                     {QStringLiteral("PER_APU_CRED"), QStringLiteral("COD_CRED"),
                      QStringLiteral("VL_CRED_APU"), QStringLiteral("VL_CRED_EXT_APU")}),
              Texto({QStringLiteral("012024|101|0|23"), QStringLiteral("012024|201|0|0"),
                     QStringLiteral("032024|101|230|")}));
}

TEST_F(EfdBloco1, CreditosEContribuicoesExtemporaneos) {
    EXPECT_EQ(
        Linhas(TBlocoSPED::SQLRegistro1101(k1Contrib, k1Contrib, k1Ini, k1Fim, k1V, bdPostgreSQL,
                                           tpsPisCofins),
               {QStringLiteral("NUM_DOC"), QStringLiteral("COD_ITEM"), QStringLiteral("CST_PIS"),
                QStringLiteral("VL_PIS"), QStringLiteral("PER_ESCRIT"), QStringLiteral("CNPJ"),
                QStringLiteral("COD_DOC"), QStringLiteral("FLG_DOC")}),
        Texto({QStringLiteral("11|00P|50|2|012024|%1|1|2").arg(k1Contrib),
               QStringLiteral("11|00P|53|0|012024|%1|1|2").arg(k1Contrib),
               QStringLiteral("12|00P|53|3|012024|%1|2|2").arg(k1Estab2)}));
    const QStringList rateio = {QStringLiteral("VL_CRED_PIS_TRIB_MI"),
                                QStringLiteral("VL_CRED_PIS_NT_MI"),
                                QStringLiteral("VL_CRED_PIS_EXP")};
    // The first document's apportioned credit is 0: no row.
    EXPECT_EQ(Linhas(TBlocoSPED::SQLRegistro1102(k1Contrib, k1Contrib, k1Part, QStringLiteral("1"),
                                                 QStringLiteral("2"), k1Ini, k1Fim, k1V,
                                                 bdPostgreSQL, tpsPisCofins),
                     rateio),
              "");
    EXPECT_EQ(Linhas(TBlocoSPED::SQLRegistro1102(k1Contrib, k1Estab2, k1Part, QStringLiteral("2"),
                                                 QStringLiteral("2"), k1Ini, k1Fim, k1V,
                                                 bdPostgreSQL, tpsPisCofins),
                     rateio),
              "3|0|0");
    EXPECT_EQ(Linhas(TBlocoSPED::SQLRegistro1600(k1Contrib, k1Contrib, k1Ini, k1Fim, k1V,
                                                 bdPostgreSQL, tpsPisCofins),
                     {QStringLiteral("PER_APUR_ANT"), QStringLiteral("NAT_CONT_REC"),
                      QStringLiteral("VL_CRED_COFINS_DESC"), QStringLiteral("VL_CONT_EXT")}),
              "112023|01|12,34|87,66");
    EXPECT_EQ(Linhas(TBlocoSPED::SQLRegistro1200(k1Contrib, k1Contrib, k1Ini, k1Fim, k1V,
                                                 bdPostgreSQL, tpsPisCofins),
                     {QStringLiteral("PER_APUR_ANT")}),
              "");
}

TEST_F(EfdBloco1, RetencoesDoContribuinteInteiro) {
    const QStringList cols = {QStringLiteral("IND_NAT_RET"), QStringLiteral("PR_REC_RET"),
                              QStringLiteral("VL_RET_APU"), QStringLiteral("VL_RET_DED"),
                              QStringLiteral("SLD_RET")};
    // Both establishments whatever the one given; the responsible's declaration never; the
    // withholding without a date in the period's month.
    for (const QString& estab : {QString(), k1Contrib, k1Estab2}) {
        EXPECT_EQ(Linhas(TBlocoSPED::SQLRegistro1300(k1Contrib, estab, k1Ini, k1Fim, k1V,
                                                     bdPostgreSQL, tpsPisCofins),
                         cols),
                  Texto({QStringLiteral("01|032024|3|0|3"), QStringLiteral("03|032024|4|0|4")}))
            << estab.toStdString();
        EXPECT_EQ(Linhas(TBlocoSPED::SQLRegistro1700(k1Contrib, estab, k1Ini, k1Fim, k1V,
                                                     bdPostgreSQL, tpsPisCofins),
                         cols),
                  Texto({QStringLiteral("01|032024|11|0|11"), QStringLiteral("03|032024|8|0|8")}))
            << estab.toStdString();
    }
}

TEST_F(EfdBloco1, ReceitasDocumentoUmaVezPorGrupo) {
    EXPECT_EQ(Linhas(TBlocoSPED::SQLRegistro1900(k1Contrib, k1Contrib, k1Ini, k1Fim, k1V,
                                                 bdPostgreSQL, tpsPisCofins),
                     {QStringLiteral("CNPJ"), QStringLiteral("COD_MOD"), QStringLiteral("SER"),
                      QStringLiteral("COD_SIT"), QStringLiteral("VL_TOT_REC"),
                      QStringLiteral("CFOP"), QStringLiteral("CST_PIS"),
                      QStringLiteral("CST_COFINS"), QStringLiteral("QUANT_DOC")}),
              // The documents' group counts its document once and takes its items' CSTs; the
              // cancelled exit is listed under 02 without revenue, the denied number not at all;
              // a service is in the month of its issue.
              Texto({QStringLiteral("%1|2D||00|10|5102|01|01|").arg(k1Contrib),
                     QStringLiteral("%1|55||00|300|5102|01|01|1").arg(k1Contrib),
                     QStringLiteral("%1|55||02|0|5102|01|01|1").arg(k1Contrib),
                     QStringLiteral("%1|98||00|50|5933|01|01|1").arg(k1Contrib)}));
}
