// The ICMS, ICMS-ST, DIFAL/FCP and IPI ledgers of February 2024 computed from the fixture's
// documents, adjustments and January balances, to the cent; computing again, a part of the
// month and an empty month.

#include <QScopeGuard>

#include "TesteApuracaoIcms.h"

using namespace TesteApuracaoIcms;

class ApuracaoIcmsIpi : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { CarregarFixture(); }
    void SetUp() override { c_ = BancoEsquemaTeste::NovaConexao(); }
    std::unique_ptr<TConexaoServidor> c_;
};

TEST_F(ApuracaoIcmsIpi, FevereiroAoCentavoIgualAoRecalcular) {
    QString ponto;
    int perc = 0;
    Apurar(*c_, kApFevIni, kApFevFim, &ponto, &perc);
    // Debits 361.20 + 10.00 against credits 129.60 + 5.55 + 100.00; RJ's ST credits pass its
    // withholding; MG's 0.10 + 0.20 meet its 0.30 exactly; BA and PR carry their credits.
    EXPECT_EQ(Ledgers(*c_, kApFevIni, kApFevFim), LedgersFevereiro())
        << Texto(Ledgers(*c_, kApFevIni, kApFevFim));
    // The run ends at its last step and leaves the progress to the window.
    EXPECT_EQ(ponto, QStringLiteral("Apurando IPI..."));
    EXPECT_EQ(perc, 100);

    Apurar(*c_, kApFevIni, kApFevFim);
    EXPECT_EQ(Ledgers(*c_, kApFevIni, kApFevFim), LedgersFevereiro())
        << Texto(Ledgers(*c_, kApFevIni, kApFevFim));
}

TEST_F(ApuracaoIcmsIpi, PeriodosSemSaldoAnterior) {
    // The second half of February: January's rows are no previous period of it.
    const QDate meio(2024, 2, 16);
    Apurar(*c_, meio, kApFevFim);
    const QStringList metade = Ledgers(*c_, meio, kApFevFim);
    EXPECT_TRUE(metade.first().startsWith(QStringLiteral("ICMS|0.00|0.00|9.60|5.55|0.00|")))
        << Texto(metade);
    EXPECT_TRUE(metade.last().startsWith(QStringLiteral("IPI|0.00|"))) << Texto(metade);
    EXPECT_FALSE(metade.join(QLatin1Char('\n')).contains(QStringLiteral("ST|PR"))) << Texto(metade);

    // May, with nothing in it nor in April: one ICMS and one IPI row of zeros.
    const QDate maio(2024, 5, 1), fimMaio(2024, 5, 31);
    Apurar(*c_, maio, fimMaio);
    EXPECT_EQ(Ledgers(*c_, maio, fimMaio),
              QStringList({QStringLiteral("ICMS|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00"),
                           QStringLiteral("IPI|0.00|0.00|0.00|0.00|0.00|0.00|0.00")}))
        << Texto(Ledgers(*c_, maio, fimMaio));
}

TEST_F(ApuracaoIcmsIpi, AjustesContamUmaVezNoLedgerCerto) {
    // April: a late exit to MG (situation 01) of two items, CFOP 6108 at 12% (DIFAL 20.00, FCP
    // 4.00) and 6102 at 7% (DIFAL 10.00, FCP 2.00), whose DIFAL and FCP are special debits; an
    // exit to MG cancelled late (situation 03, DIFAL 50.00, FCP 5.00), which counts nowhere; and
    // an exit to MG whose item carries DIFAL 100.00, FCP 10.00 (a debit once, though its
    // product's adjustments are debits) and two DIFAL document adjustments
    // of its product (fourth character 2, debits by the third), and an own-operation credit
    // (MG20000003, fourth character 0), which is no DIFAL, and the adjustment the document
    // window builds for the item's own DIFAL (MG209999, 100.00), already counted from the item;
    // the ICMS debit code gains a second validity row; manual DIFAL entries: a deduction of SP,
    // another debit of MG (2.00) and another credit of RJ (5.00), a state without documents,
    // neither with a code row, and an entry of MG (1.00) whose code gives no use, a credit by
    // its row.
    // April is left as the fixture has it (empty) for the suite's other periods.
    const auto limpar = qScopeGuard([] {
        ExecutarSQL(QStringLiteral(
            "DELETE FROM tab_fdocto_fiscal_aj_icms WHERE chv_escrita = 202404;"
            "DELETE FROM tab_fdocto_fiscal_item WHERE chv_escrita = 202404;"
            "DELETE FROM tab_fdocto_fiscal WHERE chv_escrita = 202404;"
            "DELETE FROM tab_mov_ajuste_icms WHERE dta_ajuste BETWEEN '2024-04-01' AND "
            "'2024-04-30';"
            "DELETE FROM tab_ajuste_icms WHERE (cod_ajuste_icms = 'SP000001' AND dta_vigencia = "
            "'2024-01-01') OR (cod_ajuste_icms IN ('SP240001', 'MG290001') AND dta_vigencia = "
            "'2020-01-01');"
            "DELETE FROM tab_ficms_apur WHERE dta_ini_escrita = '2024-04-01';"
            "DELETE FROM tab_ficms_st_apur WHERE dta_ini_escrita = '2024-04-01';"
            "DELETE FROM tab_ficms_difal_apur WHERE dta_ini_escrita = '2024-04-01';"
            "DELETE FROM tab_fipi_apur WHERE dta_ini_escrita = '2024-04-01'"));
    });
    ExecutarSQL(QStringLiteral(
        "INSERT INTO tab_ajuste_icms (cod_fcontribuinte, cod_ajuste_icms, dta_vigencia, "
        "flg_tipo_ajuste, flg_icms_st, cnpj_licenca) VALUES ('11222333000181', 'SP000001', "
        "'2024-01-01', 'D', 'N', '11222333000181'), ('11222333000181', 'SP240001', "
        "'2020-01-01', 'D', 'N', '11222333000181'), ('11222333000181', 'MG290001', "
        "'2020-01-01', 'C', 'N', '11222333000181');"
        "INSERT INTO tab_mov_ajuste_icms (cod_fcontribuinte, cod_festabelecimento, dta_ajuste, "
        "cod_ajuste_icms, vlr_ajuste, cnpj_licenca) VALUES ('11222333000181', "
        "'11222333000181', '2024-04-05', 'SP000001', 10.00, '11222333000181'), "
        "('11222333000181', '11222333000181', '2024-04-05', 'SP240001', 3.00, "
        "'11222333000181'), ('11222333000181', '11222333000181', '2024-04-06', 'MG200001', 2.00, "
        "'11222333000181'), ('11222333000181', '11222333000181', '2024-04-07', 'RJ220001', 5.00, "
        "'11222333000181'), ('11222333000181', '11222333000181', '2024-04-08', 'MG290001', 1.00, "
        "'11222333000181');"
        "INSERT INTO tab_fdocto_fiscal (cod_fcontribuinte, cod_festabelecimento, "
        "cod_fdocto_fiscal, flg_docto_fiscal, cod_fparticipante, cod_fsistema, chv_escrita, "
        "flg_emitente, cod_fmodelo, cod_fsituacao, num_docto_fiscal, dta_docto_fiscal, "
        "dta_ent_sai_exec_serv, flg_docto_extemporaneo, cod_fmunicipio_est, "
        "cod_fmunicipio_part, cnpj_licenca) VALUES ('11222333000181', '11222333000181', 40, "
        "'3', 'PMG', 'LEDRAVON01', 202404, '0', '55', '00', 40, '2024-04-10', '2024-04-10', "
        "'N', 3550308, 3106200, '11222333000181'), ('11222333000181', '11222333000181', 41, "
        "'3', 'PMG', 'LEDRAVON01', 202404, '0', '55', '01', 41, '2024-04-11', '2024-04-11', "
        "'N', 3550308, 3106200, '11222333000181'), ('11222333000181', '11222333000181', 42, "
        "'3', 'PMG', 'LEDRAVON01', 202404, '0', '55', '03', 42, '2024-04-12', '2024-04-12', "
        "'N', 3550308, 3106200, '11222333000181');"
        "INSERT INTO tab_fdocto_fiscal_item (cod_fcontribuinte, cod_festabelecimento, "
        "cod_fdocto_fiscal, flg_docto_fiscal, cod_fparticipante, cod_fsistema, chv_escrita, "
        "cod_fdocto_fiscal_item, cod_fproduto, cod_ftipo_ativ_item, und_item, cod_fcfop, "
        "vlr_item, alq_icms, vlr_difal_dest, vlr_fundo_pobreza, cnpj_licenca) "
        "SELECT '11222333000181', '11222333000181', d, '3', 'PMG', 'LEDRAVON01', 202404, n, "
        "'1001', 0, 'UN', cfop, valor, alq, difal, fcp, '11222333000181' FROM (VALUES "
        "(40, 1, 6108, 1000, 12, 100, 10), (41, 1, 6108, 200, 12, 20, 4), "
        "(41, 2, 6102, 100, 7, 10, 2), (42, 1, 6108, 500, 12, 50, 5)) "
        "v(d, n, cfop, valor, alq, difal, fcp);"
        "INSERT INTO tab_fdocto_fiscal_aj_icms (cod_fcontribuinte, cod_festabelecimento, "
        "cod_fdocto_fiscal, flg_docto_fiscal, cod_fparticipante, cod_fsistema, chv_escrita, "
        "cod_fproduto, cod_ftipo_ativ_item, cod_ajuste_icms, alq_icms, vlr_icms, cnpj_licenca) "
        "VALUES ('11222333000181', '11222333000181', 40, '3', 'PMG', 'LEDRAVON01', 202404, "
        "'1001', 0, 'MG32000001', 0, 4.00, '11222333000181'), ('11222333000181', "
        "'11222333000181', 40, '3', 'PMG', 'LEDRAVON01', 202404, '1001', 0, 'MG52000002', 0, "
        "6.00, '11222333000181'), ('11222333000181', '11222333000181', 40, '3', 'PMG', "
        "'LEDRAVON01', 202404, '1001', 0, 'MG20000003', 0, 4.00, '11222333000181'), "
        "('11222333000181', '11222333000181', 40, '3', 'PMG', 'LEDRAVON01', 202404, '1001', 0, "
        "'MG209999', 0, 100.00, '11222333000181')"));
    const QDate abril(2024, 4, 1), fimAbril(2024, 4, 30);
    Apurar(*c_, abril, fimAbril);
    const QStringList ledgers = Ledgers(*c_, abril, fimAbril);
    // The debit entry once; the DIFAL entries not in the ICMS ledger; the own credit of 4,00
    // (MG20000003), stored without an observation code, counts as the file writes it.
    EXPECT_TRUE(ledgers.first().startsWith(QStringLiteral("ICMS|0.00|10.00|0.00|0.00|0.00|6.00|")))
        << Texto(ledgers);
    EXPECT_EQ(BancoEsquemaTeste::Valor(
                  *c_, QStringLiteral("select string_agg(concat_ws('|', cod_fuf, "
                                      "vlr_tot_debitos_difal, vlr_out_deb_difal, "
                                      "vlr_out_cred_difal, vlr_deducoes_difal, vlr_recol, "
                                      "vlr_sld_cred_transportar, vlr_deb_esp_difal, "
                                      "vlr_tot_deb_fcp, vlr_out_deb_fcp, vlr_deb_esp_fcp, "
                                      "vlr_recol_fcp), ' ' order by cod_fuf) from "
                                      "tab_ficms_difal_apur where dta_ini_escrita = '2024-04-01'")),
              QStringLiteral("MG|100.00|12.00|1.00|0.00|111.00|0.00|30.00|10.00|0.00|6.00|10.00 "
                             "RJ|0.00|0.00|5.00|0.00|0.00|5.00|0.00|0.00|0.00|0.00|0.00 "
                             "SP|0.00|0.00|0.00|3.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00"));
}

TEST_F(ApuracaoIcmsIpi, AjusteDifalSemItemContaNaUfDoDocumento) {
    // April: an exit from SP to MG whose item carries DIFAL 100.00, with DIFAL/FCP adjustments
    // of the whole document (no item, as a C197 without COD_ITEM is kept): a debit of MG (4.00),
    // a credit of MG (2.00), a deduction of SP (1.50) and a debit of RJ (9.00), a state that is
    // neither the establishment's nor the participant's, which counts nowhere; and a late exit
    // to MG (situation 01) with a debit of the whole document (5.00), a special debit.
    const auto limpar = qScopeGuard([] {
        ExecutarSQL(
            QStringLiteral("DELETE FROM tab_fdocto_fiscal_aj_icms WHERE chv_escrita = 202404;"
                           "DELETE FROM tab_fdocto_fiscal_item WHERE chv_escrita = 202404;"
                           "DELETE FROM tab_fdocto_fiscal WHERE chv_escrita = 202404;"
                           "DELETE FROM tab_ficms_apur WHERE dta_ini_escrita = '2024-04-01';"
                           "DELETE FROM tab_ficms_st_apur WHERE dta_ini_escrita = '2024-04-01';"
                           "DELETE FROM tab_ficms_difal_apur WHERE dta_ini_escrita = '2024-04-01';"
                           "DELETE FROM tab_fipi_apur WHERE dta_ini_escrita = '2024-04-01'"));
    });
    ExecutarSQL(QStringLiteral(
        "INSERT INTO tab_fdocto_fiscal (cod_fcontribuinte, cod_festabelecimento, "
        "cod_fdocto_fiscal, flg_docto_fiscal, cod_fparticipante, cod_fsistema, chv_escrita, "
        "flg_emitente, cod_fmodelo, cod_fsituacao, num_docto_fiscal, dta_docto_fiscal, "
        "dta_ent_sai_exec_serv, flg_docto_extemporaneo, cod_fmunicipio_est, "
        "cod_fmunicipio_part, cnpj_licenca) SELECT '11222333000181', '11222333000181', d, '3', "
        "'PMG', 'LEDRAVON01', 202404, '0', '55', s, d, '2024-04-10', '2024-04-10', 'N', "
        "3550308, 3106200, '11222333000181' FROM (VALUES (43, '00'), (44, '01')) v(d, s);"
        "INSERT INTO tab_fdocto_fiscal_item (cod_fcontribuinte, cod_festabelecimento, "
        "cod_fdocto_fiscal, flg_docto_fiscal, cod_fparticipante, cod_fsistema, chv_escrita, "
        "cod_fdocto_fiscal_item, cod_fproduto, cod_ftipo_ativ_item, und_item, cod_fcfop, "
        "vlr_item, alq_icms, vlr_difal_dest, vlr_fundo_pobreza, cnpj_licenca) VALUES "
        "('11222333000181', '11222333000181', 43, '3', 'PMG', 'LEDRAVON01', 202404, 1, '1001', "
        "0, 'UN', 6108, 1000, 12, 100, 0, '11222333000181');"
        "INSERT INTO tab_fdocto_fiscal_aj_icms (cod_fcontribuinte, cod_festabelecimento, "
        "cod_fdocto_fiscal, flg_docto_fiscal, cod_fparticipante, cod_fsistema, chv_escrita, "
        "cod_fproduto, cod_ftipo_ativ_item, cod_ajuste_icms, alq_icms, vlr_icms, cnpj_licenca) "
        "SELECT '11222333000181', '11222333000181', d, '3', 'PMG', 'LEDRAVON01', 202404, NULL, "
        "0, cod, 0, valor, '11222333000181' FROM (VALUES (43, 'MG32000011', 4.00), "
        "(43, 'MG02000012', 2.00), (43, 'SP62000013', 1.50), (43, 'RJ32000014', 9.00), "
        "(44, 'MG32000015', 5.00)) v(d, cod, valor)"));
    const QDate abril(2024, 4, 1), fimAbril(2024, 4, 30);
    Apurar(*c_, abril, fimAbril);
    EXPECT_EQ(BancoEsquemaTeste::Valor(
                  *c_, QStringLiteral("select string_agg(concat_ws('|', cod_fuf, "
                                      "vlr_tot_debitos_difal, vlr_out_deb_difal, "
                                      "vlr_out_cred_difal, vlr_deducoes_difal, vlr_recol, "
                                      "vlr_deb_esp_difal), ' ' order by cod_fuf) from "
                                      "tab_ficms_difal_apur where dta_ini_escrita = '2024-04-01'")),
              QStringLiteral("MG|100.00|4.00|2.00|0.00|102.00|5.00 "
                             "SP|0.00|0.00|0.00|1.50|0.00|0.00"));
}
