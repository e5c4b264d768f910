// The builders of block F over the revenue of presumed-profit taxpayers: the cash regime by
// CST (F500) and by item (F525), and the accrual regime by CST (F550), which block M reads for
// the whole taxpayer. F500 and F550 carry the coupons besides the documents.

#include <QStringList>

#include "U_BlocoSPED.h"
#include "U_SQLSPED.h"
#include "U_SQLSPEDBlocoC.h"
#include "U_SituacaoCupomSQL.h"
#include "U_SituacaoDocumentoSQL.h"
#include "U_ValorContabilItem.h"

namespace {

// The revenue of an item dfi of the document dfc, by the rule of the accounting value: its
// goods net of every unconditional discount, the header's share included, with its freight,
// insurance and other expenses.
QString F5Receita() {
    return ValorContabilItem::Receita(QStringLiteral("dfi"), QStringLiteral("dfc"),
                                      QStringLiteral("dfp"));
}

// The items dfi of the taxpayer's goods exits and services rendered issued in the period that
// count (no cancelled, denied or voided document); one establishment unless it is empty. A
// service is dated by its issue, as its A100 and block M date it.
QString F5ItensReceita(const QString& CodContribuinte, const QString& CodEstabelecimento,
                       const QDate& DataInicial, const QDate& DataFinal, TTipoBD TipoBD) {
    const QString entre = SQLSPEDC::Entre(DataInicial, DataFinal, TipoBD);
    QString sql =
        QStringLiteral(" from tab_fdocto_fiscal_item dfi join tab_fdocto_fiscal dfc on ") +
        SQLSPEDC::ChaveDocto(QStringLiteral("dfi"), QStringLiteral("dfc")) +
        ValorContabilItem::JuncaoPartes(QStringLiteral("dfi"), QStringLiteral("dfp")) +
        QStringLiteral(" where dfc.flg_docto_fiscal in ('1', '3') and dfc.dta_docto_fiscal") +
        entre + SQLSPED::Contribuinte(QStringLiteral("dfc"), CodContribuinte) +
        SituacaoDocumentoSQL::Conta(QStringLiteral("dfc")) +
        SQLSPED::Licenca(QStringLiteral("dfi"));
    if (!CodEstabelecimento.trimmed().isEmpty())
        sql +=
            QStringLiteral(" and dfc.cod_festabelecimento = ") + SQLSPED::Texto(CodEstabelecimento);
    return sql;
}

// The contribution base of an item as its document's records carry it, so the block adds up to
// the contribution ledger.
QString F5Base(const QString& Tributo) {
    return ValorContabilItem::BaseContribuicao(QStringLiteral("dfi"), QStringLiteral("dfc"),
                                               Tributo == QLatin1String("pis"),
                                               QStringLiteral("dfp"));
}

// The revenue columns of one contribution over the items: discount (the revenue outside the
// base, never below 0), base, rate and value.
QString F5Contribuicao(const QString& Tributo) {
    const QString s = Tributo.toUpper();
    const QString desconto = QStringLiteral("sum(%1) - sum(%2)").arg(F5Receita(), F5Base(Tributo));
    return QStringLiteral("lpad(dfi.cod_fcst_%1::text, 2, '0') AS CST_%2, ").arg(Tributo, s) +
           QStringLiteral("greatest(%1, 0)").arg(desconto) +
           QStringLiteral(" AS VL_DESC_%1, sum(").arg(s) + F5Base(Tributo) +
           QStringLiteral(
               ") AS VL_BC_%2, dfi.alq_%1 AS ALIQ_%2, sum(coalesce(dfi.vlr_%1, 0.00)) AS VL_%2")
               .arg(Tributo, s);
}

// The coupon items of the period, their unit's model, summed by establishment, model, CFOP,
// CSTs and rates. A unit registered more than once counts its coupons once, under the model
// of its latest registration. Rows that count by the coupons' cancellation rule and in the
// contributions, of a unit in use on their day, only, each by its value and bases net of its
// cancelled part.
QString F5CuponsAgrupados(const QString& CodContribuinte, const QString& CodEstabelecimento,
                          const QDate& DataInicial, const QDate& DataFinal, TTipoBD TipoBD) {
    QString sql =
        QStringLiteral(
            "(select m.cod_fcontribuinte, m.cod_festabelecimento, e.cod_fmodelo, m.cod_fcfop, "
            "m.cod_fcst_pis, m.alq_pis, m.cod_fcst_cofins, m.alq_cofins, sum(%1) AS vlr_bc_pis, "
            "sum(m.vlr_pis) AS vlr_pis, sum(%2) AS vlr_bc_cofins, sum(m.vlr_cofins) AS "
            "vlr_cofins, sum(%3) AS vlr_item from tab_fmovto_ecf m join (select distinct on "
            "(u.cod_fcontribuinte, u.cod_festabelecimento, u.cod_fecf) "
            "u.cod_fcontribuinte, u.cod_festabelecimento, u.cod_fecf, u.cod_fmodelo from "
            "tab_fecf u where 1 = 1")
            .arg(SituacaoCupomSQL::BaseContribuicao(QStringLiteral("m"), QStringLiteral("pis")),
                 SituacaoCupomSQL::BaseContribuicao(QStringLiteral("m"), QStringLiteral("cofins")),
                 SituacaoCupomSQL::ValorLiquido(QStringLiteral("m"))) +
        SQLSPED::Contribuinte(QStringLiteral("u"), CodContribuinte) +
        QStringLiteral(
            " order by u.cod_fcontribuinte, u.cod_festabelecimento, u.cod_fecf, u.dta_registro "
            "desc) e on e.cod_fcontribuinte = m.cod_fcontribuinte and e.cod_festabelecimento = "
            "m.cod_festabelecimento and e.cod_fecf = m.num_ecf where m.dta_movto_ecf") +
        SQLSPEDC::Entre(DataInicial, DataFinal, TipoBD) +
        SQLSPED::Contribuinte(QStringLiteral("m"), CodContribuinte) +
        SituacaoCupomSQL::Conta(QStringLiteral("m")) +
        SituacaoCupomSQL::ContaContribuicoes(QStringLiteral("m")) +
        SituacaoCupomSQL::EquipamentoEmUso(QStringLiteral("m"), false);
    if (!CodEstabelecimento.trimmed().isEmpty())
        sql +=
            QStringLiteral(" and m.cod_festabelecimento = ") + SQLSPED::Texto(CodEstabelecimento);
    return sql + QStringLiteral(
                     " group by m.cod_fcontribuinte, m.cod_festabelecimento, e.cod_fmodelo, "
                     "m.cod_fcfop, m.cod_fcst_pis, m.alq_pis, m.cod_fcst_cofins, m.alq_cofins) "
                     "aux");
}

// The coupons of the period by establishment's model, CFOP, CSTs and rates, in the columns of
// F500 and F550 (Receita names the revenue column): a coupon's revenue is its value sold, the
// day of the sale being the day it was received. The CSTs in two digits, as the documents give
// them.
QString F5Cupons(const QString& Receita, const QString& CodContribuinte,
                 const QString& CodEstabelecimento, const QDate& DataInicial,
                 const QDate& DataFinal, TTipoBD TipoBD) {
    return QStringLiteral(
               "select sum(aux.vlr_item) AS %1, lpad(aux.cod_fcst_pis::text, 2, '0') AS "
               "CST_PIS, greatest(sum(aux.vlr_item) - sum(aux.vlr_bc_pis), 0) AS VL_DESC_PIS, "
               "sum(aux.vlr_bc_pis) AS VL_BC_PIS, aux.alq_pis AS ALIQ_PIS, sum(aux.vlr_pis) AS "
               "VL_PIS, lpad(aux.cod_fcst_cofins::text, 2, '0') AS CST_COFINS, "
               "greatest(sum(aux.vlr_item) - sum(aux.vlr_bc_cofins), 0) AS VL_DESC_COFINS, "
               "sum(aux.vlr_bc_cofins) AS VL_BC_COFINS, aux.alq_cofins AS ALIQ_COFINS, "
               "sum(aux.vlr_cofins) AS VL_COFINS, aux.cod_fmodelo::text AS COD_MOD, "
               "aux.cod_fcfop AS CFOP, null::text AS COD_CTA, null::text AS INFO_COMPL from ")
               .arg(Receita) +
           F5CuponsAgrupados(CodContribuinte, CodEstabelecimento, DataInicial, DataFinal, TipoBD) +
           QStringLiteral(
               " group by aux.cod_fmodelo, aux.cod_fcst_pis, aux.alq_pis, aux.cod_fcst_cofins, "
               "aux.alq_cofins, aux.cod_fcfop");
}

}  // namespace

QString TBlocoSPED::SQLRegistroF500(const QString& CodContribuinte,
                                    const QString& CodEstabelecimento, const QDate& DataInicial,
                                    const QDate& DataFinal, const QString& /*Versao*/,
                                    TTipoBD TipoBD, TTipoProcessamentoSPED /*TipoProcSPED*/) {
    // The coupons are received at the sale: the cash regime takes them as the accrual one does.
    const QString doctos =
        QStringLiteral("select sum(%1) AS VL_REC_CAIXA, ").arg(F5Receita()) +
        F5Contribuicao(QStringLiteral("pis")) + QStringLiteral(", ") +
        F5Contribuicao(QStringLiteral("cofins")) +
        QStringLiteral(
            ", dfc.cod_fmodelo::text AS COD_MOD, dfi.cod_fcfop AS CFOP, null::text AS COD_CTA, "
            "null::text AS INFO_COMPL") +
        F5ItensReceita(CodContribuinte, CodEstabelecimento, DataInicial, DataFinal, TipoBD) +
        QStringLiteral(
            " group by dfi.cod_fcst_pis, dfi.alq_pis, dfi.cod_fcst_cofins, dfi.alq_cofins, "
            "dfc.cod_fmodelo, dfi.cod_fcfop");
    return doctos + QStringLiteral(" union all ") +
           F5Cupons(QStringLiteral("VL_REC_CAIXA"), CodContribuinte, CodEstabelecimento,
                    DataInicial, DataFinal, TipoBD) +
           QStringLiteral(" order by cod_mod, cfop, cst_pis, aliq_pis, cst_cofins, aliq_cofins");
}

QString TBlocoSPED::SQLRegistroF525(const QString& CodContribuinte,
                                    const QString& CodEstabelecimento, const QDate& DataInicial,
                                    const QDate& DataFinal, const QString& /*Versao*/,
                                    TTipoBD TipoBD, TTipoProcessamentoSPED /*TipoProcSPED*/) {
    // The revenue of a group is the sum of its item values: a document with several items
    // counts each value once, in the group of its own item.
    return QStringLiteral(
               "select sum(%1) AS VL_REC, '05'::text AS IND_REC, null::text AS "
               "CNPJ_CPF, null::text AS NUM_DOC, ")
               .arg(F5Receita()) +
           SQLSPED::CodItem(QStringLiteral("dfi")) +
           QStringLiteral(
               " AS COD_ITEM, sum(%1) AS VL_REC_DET, lpad(dfi.cod_fcst_pis::text, 2, "
               "'0') AS CST_PIS, lpad(dfi.cod_fcst_cofins::text, 2, '0') AS CST_COFINS, "
               "null::text AS INFO_COMPL, null::text AS COD_CTA")
               .arg(F5Receita()) +
           F5ItensReceita(CodContribuinte, CodEstabelecimento, DataInicial, DataFinal, TipoBD) +
           QStringLiteral(
               " group by dfi.cod_ftipo_ativ_item, dfi.cod_fproduto, dfi.cod_fcst_pis, "
               "dfi.cod_fcst_cofins order by dfi.cod_ftipo_ativ_item, dfi.cod_fproduto, "
               "dfi.cod_fcst_pis, dfi.cod_fcst_cofins");
}

QString TBlocoSPED::SQLRegistroF550(const QString& CodContribuinte,
                                    const QString& CodEstabelecimento, const QDate& DataInicial,
                                    const QDate& DataFinal, const QString& /*Versao*/,
                                    TTipoBD TipoBD, TTipoProcessamentoSPED /*TipoProcSPED*/) {
    // Services rendered come under model 98 and CFOP 5933.
    const QString modelo =
        QStringLiteral("(case when dfc.flg_docto_fiscal = '3' then dfc.cod_fmodelo else '98' end)");
    const QString cfop =
        QStringLiteral("(case when dfc.flg_docto_fiscal = '3' then dfi.cod_fcfop else 5933 end)");
    const QString doctos =
        QStringLiteral("select sum(%1) AS VL_REC_COMP, ").arg(F5Receita()) +
        F5Contribuicao(QStringLiteral("pis")) + QStringLiteral(", ") +
        F5Contribuicao(QStringLiteral("cofins")) + QStringLiteral(", ") + modelo +
        QStringLiteral("::text AS COD_MOD, ") + cfop +
        QStringLiteral(" AS CFOP, null::text AS COD_CTA, null::text AS INFO_COMPL") +
        F5ItensReceita(CodContribuinte, CodEstabelecimento, DataInicial, DataFinal, TipoBD) +
        QStringLiteral(
            " group by dfi.cod_fcst_pis, dfi.alq_pis, dfi.cod_fcst_cofins, dfi.alq_cofins, ") +
        modelo + QStringLiteral(", ") + cfop;
    const QString cupons = F5Cupons(QStringLiteral("VL_REC_COMP"), CodContribuinte,
                                    CodEstabelecimento, DataInicial, DataFinal, TipoBD);
    return doctos + QStringLiteral(" union all ") + cupons +
           QStringLiteral(" order by cod_mod, cfop, cst_pis, aliq_pis, cst_cofins, aliq_cofins");
}
