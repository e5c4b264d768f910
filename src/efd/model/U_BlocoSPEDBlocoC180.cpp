// The builders of the consolidation of the NFC-e gathered from coupon items in EFD
// Contribuições (C180, with C181 and C185): an NFC-e sold to an unidentified consumer has no
// participant to give a C100, and is written per item of the period instead.

#include "U_BlocoSPED.h"
#include "U_SQLSPED.h"
#include "U_SQLSPEDBlocoC.h"
#include "U_SituacaoCupomSQL.h"

namespace {

// The coupon rows m of the establishment's NFC-e equipment in the period that count by the one
// cancellation rule and in the contributions (after "where").
QString C18Linhas(const QString& CodContribuinte, const QString& CodEstabelecimento,
                  const QDate& DataInicial, const QDate& DataFinal, TTipoBD TipoBD) {
    return QStringLiteral("m.dta_movto_ecf") + SQLSPEDC::Entre(DataInicial, DataFinal, TipoBD) +
           SQLSPEDC::Estab(QStringLiteral("m"), CodContribuinte, CodEstabelecimento) +
           SQLSPEDC::EcfEmUso(QStringLiteral("m"), QStringLiteral("m.dta_movto_ecf"),
                              QStringLiteral("= '65'"), SQLSPEDC::fuAntes) +
           SituacaoCupomSQL::Conta(QStringLiteral("m")) +
           SituacaoCupomSQL::ContaContribuicoes(QStringLiteral("m"));
}

// What a row sells: its value less its cancelled part, as the contribution ledger reads it.
const QString kC18Liquido = SituacaoCupomSQL::ValorLiquido(QStringLiteral("m"));

// C181 (Tributo "pis") or C185 ("cofins"): per item, CST, CFOP and rate, the value, discount,
// base and contribution of the rows, as the ledger's M210/M610 sum them.
QString C18Contribuicao(const QString& CodContribuinte, const QString& CodEstabelecimento,
                        const QDate& DataInicial, const QDate& DataFinal, TTipoBD TipoBD,
                        const QString& Tributo) {
    const QString sufixo = Tributo.toUpper();
    const QString item = SQLSPED::CodItem(QStringLiteral("m"));
    return QStringLiteral(
               "select m.cod_fcst_%1 AS CST_%2, m.cod_fcfop AS CFOP, sum(%3) AS VL_ITEM, "
               "sum(m.vlr_desconto) AS VL_DESC, sum(%5) AS VL_BC_%2, m.alq_%1 AS "
               "ALIQ_%2, nullif(sum(coalesce(m.qtd_base_calc_%1, 0)), 0) AS QUANT_BC_%2, "
               "nullif(m.alq_%1_qtd, 0) AS ALIQ_%2_QUANT, sum(m.vlr_%1) AS VL_%2, null::text AS "
               "COD_CTA, %4 AS PAI_ITEM from tab_fmovto_ecf m where ")
               .arg(Tributo, sufixo, kC18Liquido, item,
                    SituacaoCupomSQL::BaseContribuicao(QStringLiteral("m"), Tributo)) +
           C18Linhas(CodContribuinte, CodEstabelecimento, DataInicial, DataFinal, TipoBD) +
           QStringLiteral(
               " group by %2, m.cod_fcst_%1, m.cod_fcfop, m.alq_%1, m.alq_%1_qtd order by %2, "
               "m.cod_fcst_%1, m.cod_fcfop, m.alq_%1, m.alq_%1_qtd")
               .arg(Tributo, item);
}

}  // namespace

QString TBlocoSPED::SQLRegistroC180Nfce(const QString& CodContribuinte,
                                        const QString& CodEstabelecimento, const QDate& DataInicial,
                                        const QDate& DataFinal, TTipoBD TipoBD) {
    // The rows summed per item first, then each item's NCM and EX code looked up once, as 0200
    // writes them.
    return QStringLiteral(
               "select '65'::text AS COD_MOD, to_char(n.ini, 'ddmmyyyy') AS DT_DOC_INI, "
               "to_char(n.fin, 'ddmmyyyy') AS DT_DOC_FIN, n.cod_item AS COD_ITEM, pr.cod_fncm AS "
               "COD_NCM, nullif(pr.cod_ftipi, 0) AS EX_IPI, n.valor AS VL_TOT_ITEM, n.cod_item AS "
               "PAI_ITEM from (select m.cod_ftipo_ativ_item, m.cod_fproduto, ") +
           SQLSPED::CodItem(QStringLiteral("m")) +
           QStringLiteral(
               " AS cod_item, min(m.dta_movto_ecf) AS ini, max(m.dta_movto_ecf) AS fin, sum(") +
           kC18Liquido + QStringLiteral(") AS valor from tab_fmovto_ecf m where ") +
           C18Linhas(CodContribuinte, CodEstabelecimento, DataInicial, DataFinal, TipoBD) +
           QStringLiteral(
               " group by m.cod_ftipo_ativ_item, m.cod_fproduto) n left join lateral (select "
               "p.cod_fncm, p.cod_ftipi from tab_fproduto p where p.cod_ftipo_ativ_item = "
               "n.cod_ftipo_ativ_item and p.cod_fproduto = n.cod_fproduto") +
           SQLSPED::Contribuinte(QStringLiteral("p"), CodContribuinte) +
           QStringLiteral(" limit 1) pr on true order by n.cod_item");
}

QString TBlocoSPED::SQLRegistroC181NfceLote(const QString& CodContribuinte,
                                            const QString& CodEstabelecimento,
                                            const QDate& DataInicial, const QDate& DataFinal,
                                            TTipoBD TipoBD) {
    return C18Contribuicao(CodContribuinte, CodEstabelecimento, DataInicial, DataFinal, TipoBD,
                           QStringLiteral("pis"));
}

QString TBlocoSPED::SQLRegistroC185NfceLote(const QString& CodContribuinte,
                                            const QString& CodEstabelecimento,
                                            const QDate& DataInicial, const QDate& DataFinal,
                                            TTipoBD TipoBD) {
    return C18Contribuicao(CodContribuinte, CodEstabelecimento, DataInicial, DataFinal, TipoBD,
                           QStringLiteral("cofins"));
}

QString TBlocoSPED::SQLProdutosNfce(const QString& CodContribuinte,
                                    const QString& CodEstabelecimento, const QDate& DataInicial,
                                    const QDate& DataFinal, TTipoBD TipoBD) {
    return QStringLiteral(
               "select m.cod_ftipo_ativ_item, m.cod_fproduto from tab_fmovto_ecf m where ") +
           C18Linhas(CodContribuinte, CodEstabelecimento, DataInicial, DataFinal, TipoBD) +
           QStringLiteral(" group by m.cod_ftipo_ativ_item, m.cod_fproduto");
}
