// Block F of one taxpayer with two establishments in March 2024: a goods exit of 200.00 with
// items of P (40.00, 60.00) and Q (100.00), a goods entry and a service taken that never
// count, a service rendered issued in February and executed in March at the second
// establishment, coupon items of a unit registered twice (coupon 10 cancelled by the next
// operation 11, which the printer stores wholly cancelled, one of a cancelled coupon, one
// without a cancelled value), another taxpayer that registers the first establishment's code
// too, and one row of each contribution register.

#include <gtest/gtest.h>

#include <QStringList>

#include "TesteBanco.h"
#include "TesteBlocoEfd.h"
#include "U_BlocoSPED.h"

namespace {

// This value is the taxpayer's code, the code of its first establishment and its cnpj_licenca all
// at once. A query that mixes up the taxpayer and establishment columns can therefore still pass
// for this establishment; the cases on kFEstab2 and kFEstab3 are the ones that tell the columns
// apart.
const QString kFContrib = QStringLiteral("51111111000191");
// Its establishment row carries kFContrib as its code, and its 999.00 exit repeats the number,
// kind, participant, chv_escrita and dates of the first taxpayer's document 1. Only
// cod_fcontribuinte and cnpj_licenca separate the two, so a join that leaves out the taxpayer
// would show up as 999 in the sums or as a doubled row.
const QString kFOutro = QStringLiteral("52222222000191");
// Holds only the service issued on 28 February and an exit of 1 April, so its March revenue is
// expected to be empty although both documents lie close to the month's limits.
const QString kFEstab2 = QStringLiteral("51111111000272");
// Holds a single other operation of 80.00 and no documents or coupons. It must appear in F010 and
// F100 but give no F550 row.
const QString kFEstab3 = QStringLiteral("51111111000353");
// Registered as a participant under both taxpayers. The expected CNPJ columns of F600 and F800
// hold this same code.
const QString kFPart = QStringLiteral("53333333000191");
// Default start of the period in Registro. The service's execution date falls exactly on this day,
// so a filter on execution instead of issue would bring it into March.
const QDate kFIni(2024, 3, 1);
// The last day belongs to the period: the March rows of the contribution registers have a
// dta_competencia of 2024-03-31 and would be lost with an exclusive end. Rows dated 1 April sit
// one day beyond it. F600 also writes this date when a withholding has none of its own.
const QDate kFFim(2024, 3, 31);

QString FFixture() {
    // The five values are filled in by one arg call: %1 the taxpayer, %2 the other taxpayer, %3
    // the second establishment, %4 the third and %5 the participant. Qt reads up to two digits
    // after the percent sign, so a digit placed right after a marker would turn it into another
    // marker.
    return QStringLiteral(
               "INSERT INTO tab_fcontribuinte (cod_fcontribuinte, nom_contribuinte, cnpj_licenca) "
               "VALUES ('%1', 'Contribuinte', '%1'), ('%2', 'Outro', '%2');"
               "INSERT INTO tab_festabelecimento (cod_fcontribuinte, cod_festabelecimento, "
               "cnpj_licenca) VALUES ('%1', '%1', '%1'), ('%1', '%3', '%1'), ('%1', '%4', '%1'), "
               "('%2', '%1', '%2');"
               "INSERT INTO tab_fparticipante (cod_fcontribuinte, cod_fparticipante, "
               "nom_participante, cnpj_licenca) VALUES ('%1', '%5', 'Cliente', '%1'), ('%2', "
               "'%5', 'Cliente', '%2');"
               "INSERT INTO tab_funidade (cod_fcontribuinte, cod_funidade, des_unidade, "
               "cnpj_licenca) VALUES ('%1', 'UN', 'Unidade', '%1'), ('%2', 'UN', 'Unidade', "
               "'%2');"
               "INSERT INTO tab_fproduto (cod_fcontribuinte, cod_fproduto, des_produto, "
               "und_produto, cod_ftipo_ativ_item, cnpj_licenca) VALUES ('%1', 'P', 'Produto P', "
               "'UN', 0, '%1'), ('%1', 'Q', 'Produto Q', 'UN', 0, '%1'), ('%1', 'S', 'Servico', "
               "'UN', 9, '%1'), ('%2', 'P', 'Produto P', 'UN', 0, '%2');"
               // 1 exit of 200.00; 2 goods entry; 3 service taken; 4 service rendered issued in
               // February, executed in March; 5 exit of April; the other taxpayer's exit.
               "INSERT INTO tab_fdocto_fiscal (cod_fcontribuinte, cod_festabelecimento, "
               "cod_fdocto_fiscal, flg_docto_fiscal, cod_fparticipante, cod_fsistema, "
               "chv_escrita, flg_emitente, cod_fmodelo, cod_fsituacao, num_docto_fiscal, "
               "dta_docto_fiscal, dta_ent_sai_exec_serv, vlr_docto_fiscal, vlr_merc_serv, "
               "flg_docto_extemporaneo, cnpj_licenca) VALUES "
               "('%1', '%1', 1, '3', '%5', 'LEDRAVON01', 202403, '0', '55', '00', 1, "
               "'2024-03-10', '2024-03-10', 200, 200, 'N', '%1'),"
               "('%1', '%1', 2, '2', '%5', 'LEDRAVON01', 202403, '1', '55', '00', 2, "
               "'2024-03-11', '2024-03-11', 500, 500, 'N', '%1'),"
               "('%1', '%1', 3, '0', '%5', 'LEDRAVON01', 202403, '1', '01', '00', 3, "
               "'2024-03-12', '2024-03-12', 300, 300, 'N', '%1'),"
               "('%1', '%3', 4, '1', '%5', 'LEDRAVON01', 202403, '0', '01', '00', 4, "
               "'2024-02-28', '2024-03-01', 50, 50, 'N', '%1'),"
               "('%1', '%3', 5, '3', '%5', 'LEDRAVON01', 202404, '0', '55', '00', 5, "
               "'2024-04-01', '2024-04-01', 70, 70, 'N', '%1'),"
               "('%2', '%1', 1, '3', '%5', 'LEDRAVON01', 202403, '0', '55', '00', 1, "
               "'2024-03-10', '2024-03-10', 999, 999, 'N', '%2');"
               "INSERT INTO tab_fdocto_fiscal_item (cod_fcontribuinte, cod_festabelecimento, "
               "cod_fdocto_fiscal, flg_docto_fiscal, cod_fparticipante, cod_fsistema, "
               "chv_escrita, cod_fdocto_fiscal_item, cod_fproduto, cod_ftipo_ativ_item, und_item, "
               "cod_fcfop, qtd_item, vlr_item, cod_fcst_pis, vlr_base_calc_pis, alq_pis, vlr_pis, "
               "cod_fcst_cofins, vlr_base_calc_cofins, alq_cofins, vlr_cofins, cnpj_licenca) "
               "VALUES "
               "('%1', '%1', 1, '3', '%5', 'LEDRAVON01', 202403, 1, 'P', 0, 'UN', 5102, 1, 40, 1, "
               "40, 1.65, 0.66, 1, 40, 7.6, 3.04, '%1'),"
               "('%1', '%1', 1, '3', '%5', 'LEDRAVON01', 202403, 2, 'P', 0, 'UN', 5102, 1, 60, 1, "
               "60, 1.65, 0.99, 1, 60, 7.6, 4.56, '%1'),"
               "('%1', '%1', 1, '3', '%5', 'LEDRAVON01', 202403, 3, 'Q', 0, 'UN', 5102, 1, 100, "
               "1, 100, 1.65, 1.65, 1, 100, 7.6, 7.60, '%1'),"
               "('%1', '%1', 2, '2', '%5', 'LEDRAVON01', 202403, 1, 'P', 0, 'UN', 1102, 1, 500, "
               "50, 500, 1.65, 8.25, 50, 500, 7.6, 38, '%1'),"
               "('%1', '%1', 3, '0', '%5', 'LEDRAVON01', 202403, 1, 'S', 9, 'UN', 1933, 1, 300, "
               "50, 300, 1.65, 4.95, 50, 300, 7.6, 22.8, '%1'),"
               // The service's bases are 0: its value is the base.
               "('%1', '%3', 4, '1', '%5', 'LEDRAVON01', 202403, 1, 'S', 9, 'UN', 5949, 1, 50, "
               "1, 0, 1.65, 0.83, 1, 0, 7.6, 3.80, '%1'),"
               "('%1', '%3', 5, '3', '%5', 'LEDRAVON01', 202404, 1, 'P', 0, 'UN', 5102, 1, 70, 1, "
               "70, 1.65, 1.16, 1, 70, 7.6, 5.32, '%1'),"
               "('%2', '%1', 1, '3', '%5', 'LEDRAVON01', 202403, 1, 'P', 0, 'UN', 5102, 1, 999, "
               "1, 999, 1.65, 16.48, 1, 999, 7.6, 75.92, '%2');"
               "INSERT INTO tab_fecf (cod_fcontribuinte, cod_festabelecimento, cod_fecf, "
               "dta_registro, cod_fmodelo, flg_ativo, cnpj_licenca) VALUES "
               "('%1', '%1', 1, '2020-01-01', '2D', 'N', '%1'), ('%1', '%1', 1, '2023-01-01', "
               "'2D', 'S', '%1');"
               "INSERT INTO tab_fmovto_ecf (cod_fcontribuinte, cod_festabelecimento, num_ecf, "
               "dta_movto_ecf, num_fmovto_ecf, nr_seq_oper, cod_fproduto, cod_ftipo_ativ_item, "
               "und_mvto_ecf, qtd_item, vlr_item, vlr_cancelado, flg_cupom_cancelado, cod_fcfop, "
               "cod_fcst_pis, vlr_bc_pis, alq_pis, vlr_pis, cod_fcst_cofins, vlr_bc_cofins, "
               "alq_cofins, vlr_cofins, cnpj_licenca) VALUES "
               "('%1', '%1', 1, '2024-03-05', 1, '10', 'P', 0, 'UN', 1, 10, 0, 'N', 5102, 1, 10, "
               "1.65, 0.17, 1, 10, 7.6, 0.76, '%1'),"
               "('%1', '%1', 1, '2024-03-05', 2, '11', 'P', 0, 'UN', 1, 10, 10, 'N', 5102, 1, 10, "
               "1.65, 0.17, 1, 10, 7.6, 0.76, '%1'),"
               "('%1', '%1', 1, '2024-03-05', 3, '12', 'P', 0, 'UN', 1, 5, 0, 'S', 5102, 1, 5, "
               "1.65, 0.08, 1, 5, 7.6, 0.38, '%1'),"
               "('%1', '%1', 1, '2024-03-06', 4, '13', 'Q', 0, 'UN', 1, 7, null, null, 5102, 1, 7, "
               "1.65, 0.12, 1, 7, 7.6, 0.53, '%1'),"
               "('%1', '%1', 1, '2024-04-01', 5, '14', 'Q', 0, 'UN', 1, 9, 0, 'N', 5102, 1, 9, "
               "1.65, 0.15, 1, 9, 7.6, 0.68, '%1');"
               // An other operation of kind 0 (F100).
               "INSERT INTO tab_fdocto_ex (cod_fcontribuinte, cod_festabelecimento, "
               "cod_fdocto_ex, flg_docto_ex, cod_fparticipante, cod_fsistema, chv_escrita, "
               "flg_ind_oper, dta_docto_ex, vlr_docto_ex, des_docto_ex, flg_docto_extemporaneo, "
               "cnpj_licenca) VALUES ('%1', '%4', 1, '0', '%5', 'LEDRAVON01', 202403, '0', "
               "'2024-03-15', 80, 'Aluguel', 'N', '%1');"
               "INSERT INTO tab_fdocto_ex_item (cod_fcontribuinte, cod_festabelecimento, "
               "cod_fdocto_ex, flg_docto_ex, cod_fparticipante, cod_fsistema, chv_escrita, "
               "cod_fdocto_ex_item, vlr_item, cod_fcst_pis, vlr_base_calc_pis, alq_pis, vlr_pis, "
               "cod_fcst_cofins, vlr_base_calc_cofins, alq_cofins, vlr_cofins, cod_fnat_bc_cred, "
               "flg_orig_cred, cod_fccontabil, cod_fcentro_custo, cnpj_licenca) VALUES ('%1', "
               "'%4', 1, '0', '%5', 'LEDRAVON01', 202403, 1, 80, 50, 80, 1.65, 1.32, 50, 80, 7.6, "
               "6.08, 6, '0', 3101, 'CC1', '%1');")
        .arg(kFContrib, kFOutro, kFEstab2, kFEstab3, kFPart);
}

// One row of each register, plus rows outside the period.
QString FFixtureRegistros() {
    // Here %2 is the participant, not the other taxpayer as in FFixture, so rows can't be moved
    // between the two strings unchanged. The asset MAQ-1 appears twice with the same acquisition
    // date and differs only in its competence, March and April, which shows whether a query
    // filters by competence. The deduction's text is 100 characters long, more than F700 is
    // expected to write.
    return QStringLiteral(
               "INSERT INTO tab_festoque_abertura (cod_fcontribuinte, cod_festabelecimento, "
               "dta_abertura_estoque, cod_fnat_bc_cred, vlr_total_estoque, "
               "vlr_estoque_importado, vlr_bc_estoque, vlr_bc_mensal_estoque, cod_fcst_pis, "
               "alq_pis, vlr_cred_pis, cod_fcst_cofins, alq_cofins, vlr_cred_cofins, "
               "des_estoque_abertura, cod_fconta_contabil, cnpj_licenca) VALUES ('%1', '%1', "
               "'2024-01-15', 0, 1200, 0, 1200, 100, 50, 0.65, 0.65, 50, 3, 3, 'Abertura', "
               "'1.1.4', '%1');"
               "INSERT INTO tab_fbem (cod_fcontribuinte, cod_festabelecimento, cod_fbem, "
               "dta_competencia, dta_bem_oper_aquis, cod_fnat_bc_cred, flg_bem_imob, "
               "flg_orig_cred, flg_util_bem_imob, vlr_oper_aquis, vlr_par_oper_nao_bc_cred, "
               "vlr_bc_cred, flg_nr_parc, cod_fcst_pis, vlr_bc_pis, alq_pis, vlr_pis, "
               "cod_fcst_cofins, vlr_bc_cofins, alq_cofins, vlr_cofins, cod_fccontabil, "
               "cod_fccusto, des_bem_imob, cnpj_licenca) VALUES ('%1', '%1', 'MAQ-1', "
               "'2024-03-31', '2024-03-05', 9, '03', '0', '1', 4800, 0, 4800, '3', 50, 200, "
               "1.65, 3.30, 50, 200, 7.6, 15.20, '1.2.1', 'CC1', 'Torno', '%1'),"
               "('%1', '%1', 'MAQ-1', '2024-04-30', '2024-03-05', 9, '03', '0', '1', 4800, 0, "
               "4800, '3', 50, 200, 1.65, 3.30, 50, 200, 7.6, 15.20, '1.2.1', 'CC1', 'Torno', "
               "'%1');"
               "INSERT INTO tab_fbem_amort_deprec (cod_fcontribuinte, cod_festabelecimento, "
               "cod_fbem, dta_competencia, dta_bem_amort_deprec, cod_fnat_bc_cred, "
               "flg_bem_imob, flg_orig_cred, flg_util_bem_imob, vlr_oper_dep, "
               "vlr_par_oper_nao_bc_cred, cod_fcst_pis, vlr_bc_pis, alq_pis, vlr_pis, "
               "cod_fcst_cofins, vlr_bc_cofins, alq_cofins, vlr_cofins, cod_fccontabil, "
               "cod_fccusto, des_bem_imob, cnpj_licenca) VALUES ('%1', '%1', 'VEI-1', "
               "'2024-03-31', '2024-03-31', 0, '05', '0', '9', 900, 100, 50, 800, 1.65, 13.20, "
               "50, 800, 7.6, 60.80, '1.2.2', 'CC2', 'Caminhao', '%1');"
               // The first withholding has no retention date.
               "INSERT INTO tab_fretencao_fonte (cod_fcontribuinte, cod_festabelecimento, "
               "num_fretencao_fonte, dta_competencia, flg_nat_ret, dta_ret, vlr_bc_ret, "
               "vlr_ret, cod_receita, flg_nat_rec, cod_fparticipante, vl_ret_pis, "
               "vl_ret_cofins, flg_ind_dec, cnpj_licenca) VALUES "
               "('%1', '%1', 1, '2024-03-31', '03', null, 1000, 46.5, '5952', '0', '%2', 6.5, "
               "30, '0', '%1'),"
               "('%1', '%1', 2, '2024-03-31', '01', '2024-03-05', 500, 23.25, '6190', '1', "
               "'%2', 3.25, 15, '0', '%1'),"
               "('%1', '%1', 3, '2024-04-30', '01', '2024-04-05', 500, 23.25, '6190', '1', "
               "'%2', 3.25, 15, '0', '%1');"
               "INSERT INTO tab_fdeducao_diversa (cod_fcontribuinte, cod_festabelecimento, "
               "num_fdeducao_diversa, dta_competencia, flg_ori_ded, flg_nat_ded, vlr_ded_pis, "
               "vlr_ded_cofins, vlr_bc_oper, cod_fparticipante, des_inf_comp, "
               "flg_tipo_lancamento, cnpj_licenca) VALUES ('%1', '%1', 1, '2024-03-31', '99', "
               "'0', 12.5, 57.7, 760, '%2', repeat('x', 100), 'M', '%1');"
               "INSERT INTO tab_fevento_sucessao (cod_fcontribuinte, cod_festabelecimento, "
               "num_fevento_sucessao, dta_competencia, flg_nat_evento, dta_evento, "
               "dta_apuracao, cod_fparticipante, cod_ftipo_credito, vlr_cred_pis, "
               "vlr_cred_cofins, per_cred_cis, cnpj_licenca) VALUES ('%1', '%1', 1, "
               "'2024-03-31', '01', '2024-03-20', '2024-02-29', '%2', 101, 150, 690, 0, '%1');")
        .arg(kFContrib, kFPart);
}

// The tests share one set of rows and only read from it. A test that inserted or changed rows
// would alter what the others find, depending on the order in which they run.
class EfdBlocoF : public TesteBlocoEfd {
  protected:
    // GoogleTest calls this once, before the first test of the suite. FFixture goes first because
    // the register rows name the taxpayer, establishment and participant that it inserts.
    static void SetUpTestSuite() {
        TesteBanco::Executar(FFixture());
        TesteBanco::Executar(FFixtureRegistros());
    }

    // Runs before each test, and so after SetUpTestSuite has inserted the rows.
    void SetUp() override { Entrar(kFContrib, kFContrib); }

    // Runs a query and turns the chosen columns into text that can be compared with an expected
    // string. The order of colunas sets the order of the fields between the bars. Amounts are
    // expected with a decimal comma and no trailing zeros, so a stored 3.30 is compared as 3,3. A
    // query without rows gives an empty string.
    std::string Linhas(const QString& sql, const QStringList& colunas) {
        return Texto(LinhasDaConsulta(sql, colunas));
    }

    using Construtor = QString (*)(const QString&, const QString&, const QDate&, const QDate&,
                                   const QString&, TTipoBD, TTipoProcessamentoSPED);

    // Takes the query builder as a function pointer, so one helper serves the registers whose
    // builders share the Construtor signature. SQLRegistroF010 takes no establishment and does not
    // fit it, which is why its test calls Linhas directly. Without dates the period is March 2024.
    std::string Registro(Construtor f, const QString& estab, const QStringList& colunas,
                         const QDate& ini = kFIni, const QDate& fim = kFFim) {
        // The taxpayer is always kFContrib; only the establishment and the period vary between
        // calls. The two dates are both QDate, so swapping them would still compile.
        return Linhas(
            f(kFContrib, estab, ini, fim, QStringLiteral("006"), bdPostgreSQL, tpsPisCofins),
            colunas);
    }
};

}  // namespace

// The first establishment has documents, coupons and several register rows in March, yet must be
// listed once. The third is listed for its 80.00 operation alone.
TEST_F(EfdBlocoF, EstabelecimentosComMovimentoUmaVez) {
    // The third establishment has only an other operation; the second's service, issued in
    // February, is in February's block (executed in March or not); the other taxpayer's
    // establishment under the first code neither doubles nor adds a row.
    EXPECT_EQ(Linhas(TBlocoSPED::SQLRegistroF010(kFContrib, kFIni, kFFim, QStringLiteral("006"),
                                                 bdPostgreSQL, tpsPisCofins),
                     {QStringLiteral("CNPJ")}),
              Texto({kFContrib, kFEstab3}));
    // No document, coupon or competence in the fixture falls in May. The opening stock, whose
    // credit the F150 test expects from January to December 2024, is not enough by itself to list
    // an establishment here.
    EXPECT_EQ(Linhas(TBlocoSPED::SQLRegistroF010(kFContrib, QDate(2024, 5, 1), QDate(2024, 5, 31),
                                                 QStringLiteral("006"), bdPostgreSQL, tpsPisCofins),
                     {QStringLiteral("CNPJ")}),
              "");
}

// F550 is expected to group revenue by model, CFOP and CST, so the three items of document 1
// become one row of 200. The goods entry of 500.00 and the service taken of 300.00 must stay out
// of it.
TEST_F(EfdBlocoF, ReceitaPorCompetenciaDeCadaEstabelecimento) {
    // The expected strings below follow this order field by field, so a column added here needs a
    // value at the same place in each of them.
    const QStringList cols = {QStringLiteral("COD_MOD"),     QStringLiteral("CFOP"),
                              QStringLiteral("VL_REC_COMP"), QStringLiteral("CST_PIS"),
                              QStringLiteral("VL_DESC_PIS"), QStringLiteral("VL_BC_PIS"),
                              QStringLiteral("ALIQ_PIS"),    QStringLiteral("VL_PIS"),
                              QStringLiteral("CST_COFINS"),  QStringLiteral("VL_BC_COFINS"),
                              QStringLiteral("VL_COFINS")};
    // The exit under its model and CFOP; the coupons of the unit registered twice once, without
    // the coupon its next operation cancels, that operation and the cancelled coupon, their CSTs
    // in two digits.
    const QString saida = QStringLiteral("55|5102|200|01|0|200|1,65|3,3|01|200|15,2");
    // Of the March coupon items of 10, 10, 5 and 7, only the last remains. Its cancelled value and
    // cancelled flag are null, and in SQL a plain comparison such as flag <> 'S' gives null and
    // would drop it, so nulls have to count as not cancelled. Joining both registrations of the
    // unit would double the 7 to 14.
    const QString cupons = QStringLiteral("2D|5102|7|01|0|7|1,65|0,12|01|7|0,53");
    // The service rendered under model 98 and CFOP 5933, its value as the base, in the month of
    // its issue (as its A100 and block M place it), not in that of its execution.
    const QString servico = QStringLiteral("98|5933|50|01|0|50|1,65|0,83|01|50|3,8");
    // The service is issued on 28 February, but its execution date and its chv_escrita of 202403
    // both point to March. Selecting by either of those would move the row out of this month.
    const QDate fev(2024, 2, 1);
    // 2024 is a leap year, so February ends on the 29th.
    const QDate fimFev(2024, 2, 29);
    // The same service is checked from both sides: absent in March and present in February. The
    // case with an empty establishment expects the same rows as the first one, since the other two
    // have no revenue in March.
    const struct {
        QString estab;
        QDate ini, fim;
        QStringList linhas;
    } casos[] = {
        {kFContrib, kFIni, kFFim, {cupons, saida}},
        {kFEstab2, kFIni, kFFim, {}},
        {QString(), kFIni, kFFim, {cupons, saida}},
        {kFEstab2, fev, fimFev, {servico}},
    };
    // EXPECT_EQ does not stop the loop, so the remaining cases still run after a failure. The
    // establishment and month in the message tell which case it was.
    for (const auto& caso : casos)
        EXPECT_EQ(Registro(&TBlocoSPED::SQLRegistroF550, caso.estab, cols, caso.ini, caso.fim),
                  Texto(caso.linhas))
            << caso.estab.toStdString() << " " << caso.ini.month();
    // The 80.00 operation of this establishment belongs to F100 and must not be taken for revenue.
    EXPECT_EQ(Registro(&TBlocoSPED::SQLRegistroF550, kFEstab3, cols), "");
}

// P adds up to 40 + 60 = 100 and Q to 100. If the document's total were summed once per item
// instead, P would give 400 and Q 200. The coupon item of Q, 7.00, is not part of the F525 rows
// expected here, while F500 has it in its own 2D row.
TEST_F(EfdBlocoF, ReceitaDeCaixaPorCstEPorItem) {
    // Each product's revenue is the sum of its own item values: the document's 200.00 once.
    EXPECT_EQ(
        Registro(
            &TBlocoSPED::SQLRegistroF525, kFContrib,
            {QStringLiteral("COD_ITEM"), QStringLiteral("VL_REC"), QStringLiteral("VL_REC_DET"),
             QStringLiteral("IND_REC"), QStringLiteral("CST_PIS"), QStringLiteral("CST_COFINS")}),
        Texto({QStringLiteral("00P|100|100|05|01|01"), QStringLiteral("00Q|100|100|05|01|01")}));
    // Fewer columns than in the F550 test, but the same amounts: 200 with PIS 3,3 for the
    // documents and 7 with PIS 0,12 for the coupons.
    const QStringList cols = {QStringLiteral("COD_MOD"),      QStringLiteral("CFOP"),
                              QStringLiteral("VL_REC_CAIXA"), QStringLiteral("CST_PIS"),
                              QStringLiteral("VL_DESC_PIS"),  QStringLiteral("VL_BC_PIS"),
                              QStringLiteral("VL_PIS")};
    // The coupons, received at the sale, beside the documents, as in F550.
    EXPECT_EQ(Registro(&TBlocoSPED::SQLRegistroF500, kFContrib, cols),
              Texto({QStringLiteral("2D|5102|7|01|0|7|0,12"),
                     QStringLiteral("55|5102|200|01|0|200|3,3")}));
    // F500 keeps the service's own model 01 and CFOP 5949, where F550 expects 98 and 5933 for the
    // same document. As there, the stored base of 0 gives way to the item value of 50, and the PIS
    // is the stored 0.83.
    EXPECT_EQ(Registro(&TBlocoSPED::SQLRegistroF500, kFEstab2, cols, QDate(2024, 2, 1),
                       QDate(2024, 2, 29)),
              "01|5949|50|01|0|50|0,83");
}

// Each register is read for the establishment that holds its row. F130 must give one row, though
// both rows of MAQ-1 have an acquisition date in March. In F120 the part outside the credit is
// written in its own column: 900 less 100 leaves the base of 800, and 7.6% of that is the 60,8 of
// COFINS.
TEST_F(EfdBlocoF, OperacoesEBens) {
    // Dates are written as day, month and year without separators, so 2024-03-15 becomes 15032024.
    // The nature of the credit, stored as 6, is padded to 06.
    EXPECT_EQ(
        Registro(&TBlocoSPED::SQLRegistroF100, kFEstab3,
                 {QStringLiteral("IND_OPER"), QStringLiteral("COD_PART"), QStringLiteral("DT_OPER"),
                  QStringLiteral("VL_OPER"), QStringLiteral("CST_PIS"), QStringLiteral("VL_PIS"),
                  QStringLiteral("NAT_BC_CRED"), QStringLiteral("COD_CTA"),
                  QStringLiteral("COD_CCUS"), QStringLiteral("DESC_DOC_OPER")}),
        QStringLiteral("0|%1|15032024|80|50|1,32|06|3101|CC1|Aluguel").arg(kFPart).toStdString());
    // The month of acquisition month first; the April competence stays out.
    EXPECT_EQ(Registro(&TBlocoSPED::SQLRegistroF130, kFContrib,
                       {QStringLiteral("NAT_BC_CRED"), QStringLiteral("MES_OPER_AQUIS"),
                        QStringLiteral("VL_OPER_AQUIS"), QStringLiteral("IND_NR_PARC"),
                        QStringLiteral("VL_PIS"), QStringLiteral("DESC_BEM_IMOB")}),
              "09|032024|4800|3|3,3|Torno");
    // A nature 00 is written empty.
    EXPECT_EQ(Registro(&TBlocoSPED::SQLRegistroF120, kFContrib,
                       {QStringLiteral("NAT_BC_CRED"), QStringLiteral("IDENT_BEM_IMOB"),
                        QStringLiteral("VL_OPER_DEP"), QStringLiteral("PARC_OPER_NAO_BC_CRED"),
                        QStringLiteral("VL_COFINS"), QStringLiteral("COD_CCUS")}),
              "|05|900|100|60,8|CC2");
}

// The stock opened on 15 January 2024 has a total of 1200 and a monthly base of 100, one twelfth
// of it. The same row is due in each month of that year, so the query can't simply look for an
// opening date inside the period.
TEST_F(EfdBlocoF, EstoqueDeAberturaEmTodoOAno) {
    const QStringList cols = {QStringLiteral("NAT_BC_CRED"),   QStringLiteral("VL_TOT_EST"),
                              QStringLiteral("VL_BC_MEN_EST"), QStringLiteral("VL_CRED_COFINS"),
                              QStringLiteral("DESC_EST"),      QStringLiteral("COD_CTA")};
    // Begins with a bar because the stored nature of 0 is written as an empty first field, as in
    // F120. The COFINS credit is 3% of the monthly base of 100.
    const std::string linha = "|1200|100|3|Abertura|1.1.4";
    // January and December 2024 are the first and last months that give the credit, and January
    // counts in full although the opening is on the 15th. The months just before and just after
    // the year must give nothing.
    const struct {
        QDate ini, fim;
        std::string esperado;
    } casos[] = {
        {QDate(2024, 1, 1), QDate(2024, 1, 31), linha},
        {kFIni, kFFim, linha},
        {QDate(2024, 12, 1), QDate(2024, 12, 31), linha},
        {QDate(2023, 12, 1), QDate(2023, 12, 31), ""},
        {QDate(2025, 1, 1), QDate(2025, 1, 31), ""},
    };
    // The start date in the message identifies the failing period, since three of the cases expect
    // the same line.
    for (const auto& caso : casos)
        EXPECT_EQ(Registro(&TBlocoSPED::SQLRegistroF150, kFContrib, cols, caso.ini, caso.fim),
                  caso.esperado)
            << caso.ini.toString(Qt::ISODate).toStdString();
}

// Two withholdings have a March competence and one has an April one, which must stay out. The one
// without a date gets 31032024, the end of the period passed to the query, so its expected text
// changes with kFFim.
TEST_F(EfdBlocoF, RetencoesDeducoesESucessao) {
    // Without a retention date the period's last day is written.
    EXPECT_EQ(Registro(&TBlocoSPED::SQLRegistroF600, kFContrib,
                       {QStringLiteral("IND_NAT_RET"), QStringLiteral("DT_RET"),
                        QStringLiteral("VL_RET"), QStringLiteral("COD_REC"), QStringLiteral("CNPJ"),
                        QStringLiteral("VL_RET_PIS"), QStringLiteral("IND_DEC")}),
              Texto({QStringLiteral("03|31032024|46,5|5952|%1|6,5|0").arg(kFPart),
                     QStringLiteral("01|05032024|23,25|6190|%1|3,25|0").arg(kFPart)}));
    // The stored text has 100 characters and the expected one 90, so the complement must be cut to
    // 90 before it is written.
    EXPECT_EQ(Registro(&TBlocoSPED::SQLRegistroF700, kFContrib,
                       {QStringLiteral("IND_ORI_DED"), QStringLiteral("VL_DED_COFINS"),
                        QStringLiteral("INF_COMP")}),
              QStringLiteral("99|57,7|%1").arg(QString(90, QLatin1Char('x'))).toStdString());
    // Three dates of the row play different parts. The competence of 2024-03-31 places it in the
    // period, the event date is written in full as 20032024, and the assessment date of 2024-02-29
    // is written as month and year only, 022024.
    EXPECT_EQ(Registro(&TBlocoSPED::SQLRegistroF800, kFContrib,
                       {QStringLiteral("IND_NAT_EVEN"), QStringLiteral("DT_EVEN"),
                        QStringLiteral("CNPJ_SUCED"), QStringLiteral("PA_CONT_CRED"),
                        QStringLiteral("COD_CRED"), QStringLiteral("VL_CRED_COFINS")}),
              QStringLiteral("01|20032024|%1|022024|101|690").arg(kFPart).toStdString());
    // Another establishment has none of them.
    EXPECT_EQ(Registro(&TBlocoSPED::SQLRegistroF600, kFEstab2, {QStringLiteral("DT_RET")}), "");
}
