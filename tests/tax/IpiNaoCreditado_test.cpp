// The IPI ledger credits an entry's IPI only under code 00 ("entrada com recuperação de
// crédito"): the IPI of entries under 49 (other entries), 02 (exempt) and 03 (not taxed) is part
// of what they cost and gives no credit, while every exit's IPI is a debit.

#include <QScopeGuard>

#include "TesteApuracaoIcms.h"

using namespace TesteApuracaoIcms;

TEST(IpiNaoCreditado, SoCst00DaCreditoNoLedger) {
    auto c = BancoEsquemaTeste::NovaConexao();
    CarregarFixture();
    const auto limpar = qScopeGuard([] {
        ExecutarSQL(
            QStringLiteral("DELETE FROM tab_fdocto_fiscal_item WHERE chv_escrita = 202405;"
                           "DELETE FROM tab_fdocto_fiscal WHERE chv_escrita = 202405;"
                           "DELETE FROM tab_ficms_apur WHERE dta_ini_escrita = '2024-05-01';"
                           "DELETE FROM tab_ficms_st_apur WHERE dta_ini_escrita = '2024-05-01';"
                           "DELETE FROM tab_ficms_difal_apur WHERE dta_ini_escrita = '2024-05-01';"
                           "DELETE FROM tab_fipi_apur WHERE dta_ini_escrita = '2024-05-01'"));
    });
    // Four entries of May from MG, one item each: IPI 10.00 under 00, 7.00 under 49, 3.00
    // under 02, 4.00 under 03; one exit to MG with IPI 30.00 under 50.
    ExecutarSQL(QStringLiteral(
        "INSERT INTO tab_fdocto_fiscal (cod_fcontribuinte, cod_festabelecimento, "
        "cod_fdocto_fiscal, flg_docto_fiscal, cod_fparticipante, cod_fsistema, chv_escrita, "
        "flg_emitente, cod_fmodelo, cod_fsituacao, num_docto_fiscal, dta_docto_fiscal, "
        "dta_ent_sai_exec_serv, flg_docto_extemporaneo, cod_fmunicipio_est, "
        "cod_fmunicipio_part, cnpj_licenca) SELECT '11222333000181', '11222333000181', d, tipo, "
        "'PMG', 'LEDRAVON01', 202405, emitente, '55', '00', d, date '2024-05-10', "
        "date '2024-05-10', 'N', 3550308, 3106200, '11222333000181' FROM (VALUES (50, '2', '1'), "
        "(51, '2', '1'), (52, '2', '1'), (53, '2', '1'), (54, '3', '0')) v(d, tipo, emitente);"
        "INSERT INTO tab_fdocto_fiscal_item (cod_fcontribuinte, cod_festabelecimento, "
        "cod_fdocto_fiscal, flg_docto_fiscal, cod_fparticipante, cod_fsistema, chv_escrita, "
        "cod_fdocto_fiscal_item, cod_fproduto, cod_ftipo_ativ_item, und_item, cod_fcfop, "
        "vlr_item, cod_fcst_ipi, vlr_base_calc_ipi, alq_ipi, vlr_ipi, cnpj_licenca) SELECT "
        "'11222333000181', '11222333000181', d, tipo, 'PMG', 'LEDRAVON01', 202405, 1, '1001', 0, "
        "'UN', cfop, 100, cst, 100, ipi, ipi, '11222333000181' FROM (VALUES (50, '2', 2102, '00', "
        "10), (51, '2', 2102, '49', 7), (52, '2', 2102, '02', 3), (53, '2', 2102, '03', 4), (54, "
        "'3', 6102, '50', 30)) v(d, tipo, cfop, cst, ipi)"));
    const QDate maio(2024, 5, 1), fimMaio(2024, 5, 31);
    Apurar(*c, maio, fimMaio);
    // Debit 30.00, credit 10.00 (not 24.00), 20.00 to pay.
    EXPECT_EQ(Ledgers(*c, maio, fimMaio).last(),
              QStringLiteral("IPI|0.00|30.00|10.00|0.00|0.00|0.00|20.00"))
        << Texto(Ledgers(*c, maio, fimMaio));
}
