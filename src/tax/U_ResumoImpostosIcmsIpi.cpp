/*
 * Builds the ICMS and IPI summaries, each totalling the items of the analytic base by some mix of
 * CFOP, CST, rate, state and NCM. A builder takes the item-level statement from
 * SQLBaseAnaliticaResumo and hands it to ResumoImpostosResumo::Resumo with its own select list,
 * grouping and order; the matching loader opens the resulting text through Abrir. The select lists
 * are grouping columns followed by one of two shared sets of totals, all read under the alias aux.
 * The builders keep no state and only return text.
 */
#include "U_ClientDataSet.h"
#include "U_ResumoImpostos.h"
#include "U_ResumoImpostosResumo.h"
#include "U_ResumoImpostosSQL.h"

using namespace ResumoImpostosSQL;

namespace {

// The ICMS value columns; the by-state summary counts no exempt value for the CSTs of
// substitution and takes the ECF base as "outros". Every summary shows an item's own ICMS,
// under substitution too.
QString ColunasIcms(bool PorUF) {
    // Every piece but the last ends in a comma and a space, so a caller can put grouping columns
    // in front of this list but nothing directly after it.
    QString s = ResumoImpostosResumo::ItemReal() + QStringLiteral(" as VLR_ITEM_REAL, ") +
                Soma(QStringLiteral("aux.vlr_item")) + QStringLiteral(" as VLR_ITEM, ") +
                Soma(QStringLiteral("aux.vlr_base_calc_icms")) +
                QStringLiteral(" as VLR_BASE_CALC_ICMS, ");
    // Both branches must yield the same three aliases in the same order, so that the by-state
    // summary has the same value fields as the others.
    if (PorUF) {
        // The codes are compared as three-digit text. An item with a null code fails the test and
        // keeps its exempt value.
        const QString st = QStringLiteral("aux.cod_fcst_icms in ('010', '030', '060', '070')");
        // A coupon item with a base of 100 adds 100 here to VLR_ICMS_OUTROS as well as to
        // VLR_BASE_CALC_ICMS, whatever its own "outros" holds. An exempt value of 50 adds 0 under
        // CST '060' and 50 under '040'.
        s += QStringLiteral(
                 "sum(coalesce(aux.vlr_icms, 0)) as VLR_ICMS, sum(case when aux.origem = "
                 "'ECF/PDV' then "
                 "coalesce(aux.vlr_base_calc_icms, 0) else "
                 "coalesce(aux.vlr_icms_outros, 0) end) as VLR_ICMS_OUTROS, sum(case "
                 "when %1 then 0.00 else coalesce(aux.vlr_icms_isentos, 0) end) as "
                 "VLR_ICMS_ISENTOS, ")
                 .arg(st);
    } else {
        // The three amounts are summed as the base gives them, so totals can differ from the
        // by-state ones: a coupon item with base 100 and "outros" 0 adds 0 here and 100 there.
        s += Soma(QStringLiteral("aux.vlr_icms")) + QStringLiteral(" as VLR_ICMS, ") +
             Soma(QStringLiteral("aux.vlr_icms_outros")) + QStringLiteral(" as VLR_ICMS_OUTROS, ") +
             Soma(QStringLiteral("aux.vlr_icms_isentos")) +
             QStringLiteral(" as VLR_ICMS_ISENTOS, ");
    }
    // The last alias has no comma after it, because this text closes the select list.
    return s + Soma(QStringLiteral("aux.vlr_icms_st")) + QStringLiteral(" as VLR_ICMS_ST, ") +
           Soma(QStringLiteral("aux.vlr_ipi")) + QStringLiteral(" as VLR_IPI, ") +
           Soma(QStringLiteral("aux.vlr_fcp")) + QStringLiteral(" as VLR_FCP, ") +
           Soma(QStringLiteral("aux.vlr_fcpst")) + QStringLiteral(" as VLR_FCPST, ") +
           Soma(QStringLiteral("aux.vlr_fcpstret")) + QStringLiteral(" as VLR_FCPSTRET");
}

// The IPI counterpart of ColunasIcms, with the same two item totals first. It too must come last
// in a select list, as it ends without a comma.
QString ColunasIpi() {
    return ResumoImpostosResumo::ItemReal() + QStringLiteral(" as VLR_ITEM_REAL, ") +
           Soma(QStringLiteral("aux.vlr_item")) + QStringLiteral(" as VLR_ITEM, ") +
           Soma(QStringLiteral("aux.vlr_base_calc_ipi")) +
           QStringLiteral(" as VLR_BASE_CALC_IPI, ") + Soma(QStringLiteral("aux.vlr_ipi")) +
           QStringLiteral(" as VLR_IPI");
}

// The IPI CST as a number, so '50' and '050' meet and sort numerically.
const QString kCstIpi = QStringLiteral("cast(aux.cod_fcst_ipi as integer)");

}  // namespace

// Each use defines a builder and its loader, whose declarations must exist in the class under the
// same names. TipoOperacao goes to Resumo alone and FlgListarServicos to the base alone. The dates
// without an accounting year pick the overload that also covers ECF items. A plain column in
// Selecao must also stand in Agrupamento, or the database rejects the statement.
#define LEDRAVON_RESUMO(Nome, Selecao, Agrupamento, Ordem)                                         \
    QString TResumoImpostos::SQL##Nome(const QString& CodContribuinte,                             \
                                       const QString& CodEstabelecimento, const QDate& DtaInicial, \
                                       const QDate& DtaFinal, TTipoIndOper TipoOperacao,           \
                                       bool FlgListarServicos) const {                             \
        return ResumoImpostosResumo::Resumo(                                                       \
            SQLBaseAnaliticaResumo(CodContribuinte, CodEstabelecimento, DtaInicial, DtaFinal,      \
                                   FlgListarServicos),                                             \
            TipoOperacao, Selecao, Agrupamento, Ordem);                                            \
    }                                                                                              \
    void TResumoImpostos::Carregar##Nome(TClientDataSet* DataSet, const QString& CodContribuinte,  \
                                         const QString& CodEstabelecimento,                        \
                                         const QDate& DtaInicial, const QDate& DtaFinal,           \
                                         TTipoIndOper TipoOperacao, bool FlgListarServicos) {      \
        Abrir(SQL##Nome(CodContribuinte, CodEstabelecimento, DtaInicial, DtaFinal, TipoOperacao,   \
                        FlgListarServicos),                                                        \
              DataSet);                                                                            \
    }

// The column lists decide the grouping, not the names: IcmsXCfopXAliq groups by rate alone, across
// all CFOPs. Only IcmsXCfopXUF passes true and gets the by-state rules. IcmsXUFXNCMXCSTXAliquota
// groups and sorts in different column orders, which leaves the totals alone; its rows come by
// NCM, CST, state and rate. The IPI summaries repeat the cast in selection, grouping and order,
// since grouping by the raw text would split '50' and '050' into two rows.
LEDRAVON_RESUMO(IcmsXCfop, QStringLiteral("aux.cod_fcfop, ") + ColunasIcms(false),
                QStringLiteral("aux.cod_fcfop"), QStringLiteral("aux.cod_fcfop"))
LEDRAVON_RESUMO(IcmsXCfopXCST,
                QStringLiteral("aux.cod_fcfop, aux.cod_fcst_icms, ") + ColunasIcms(false),
                QStringLiteral("aux.cod_fcfop, aux.cod_fcst_icms"),
                QStringLiteral("aux.cod_fcfop, aux.cod_fcst_icms"))
LEDRAVON_RESUMO(IcmsXCfopXCSTXAliq,
                QStringLiteral("aux.cod_fcfop, aux.COD_FCST_ICMS, aux.alq_icms, ") +
                    ColunasIcms(false),
                QStringLiteral("aux.cod_fcfop, aux.COD_FCST_ICMS, aux.alq_icms"),
                QStringLiteral("aux.cod_fcfop, aux.COD_FCST_ICMS, aux.alq_icms"))
LEDRAVON_RESUMO(IcmsXCfopXAliq, QStringLiteral("aux.alq_icms, ") + ColunasIcms(false),
                QStringLiteral("aux.alq_icms"), QStringLiteral("aux.alq_icms"))
LEDRAVON_RESUMO(IcmsXCfopXUF, QStringLiteral("aux.cod_fcfop, aux.cod_fuf, ") + ColunasIcms(true),
                QStringLiteral("aux.cod_fcfop, aux.cod_fuf"),
                QStringLiteral("aux.cod_fcfop, aux.cod_fuf"))
LEDRAVON_RESUMO(IcmsXUFXNCMXCSTXAliquota,
                QStringLiteral("aux.cod_fncm, aux.COD_FCST_ICMS, aux.cod_fuf, aux.alq_icms, ") +
                    ColunasIcms(false),
                QStringLiteral("aux.cod_fuf, aux.cod_fncm, aux.COD_FCST_ICMS, aux.alq_icms"),
                QStringLiteral("aux.cod_fncm, aux.COD_FCST_ICMS, aux.cod_fuf, aux.alq_icms"))
LEDRAVON_RESUMO(IPIXCfop, QStringLiteral("aux.cod_fcfop, ") + ColunasIpi(),
                QStringLiteral("aux.cod_fcfop"), QStringLiteral("aux.cod_fcfop"))
LEDRAVON_RESUMO(IPIXCfopXCST,
                QStringLiteral("aux.cod_fcfop, ") + kCstIpi + QStringLiteral(" as cod_fcst_ipi, ") +
                    ColunasIpi(),
                QStringLiteral("aux.cod_fcfop, ") + kCstIpi,
                QStringLiteral("aux.cod_fcfop, ") + kCstIpi)
LEDRAVON_RESUMO(IPIXCfopXCSTXAliq,
                QStringLiteral("aux.cod_fcfop, ") + kCstIpi +
                    QStringLiteral(" as cod_fcst_ipi, aux.alq_IPI, ") + ColunasIpi(),
                QStringLiteral("aux.cod_fcfop, ") + kCstIpi + QStringLiteral(", aux.alq_IPI"),
                QStringLiteral("aux.cod_fcfop, ") + kCstIpi + QStringLiteral(", aux.alq_IPI"))
LEDRAVON_RESUMO(IPIXNCMXCSTXAliq,
                QStringLiteral("aux.cod_fncm, ") + kCstIpi +
                    QStringLiteral(" as cod_fcst_ipi, aux.alq_IPI, ") + ColunasIpi(),
                QStringLiteral("aux.cod_fncm, ") + kCstIpi + QStringLiteral(", aux.alq_IPI"),
                QStringLiteral("aux.cod_fncm, ") + kCstIpi + QStringLiteral(", aux.alq_IPI"))
