/*
 * Builds and opens the PIS and COFINS summaries: by CFOP, CST and rate, by CFOP and CST, by CFOP,
 * and by NCM, CST and rate. A macro generates a pair of methods for each, one returning the SQL
 * and one opening it into a dataset. The SQL starts from the analytic base, which Resumo filters
 * by operation and document status and groups at the rate level, where the tax is computed. The
 * coarser summaries only wrap the finer statement as a subquery and add it up, so their taxes are
 * sums of amounts already rounded per rate.
 */
#include "U_ClientDataSet.h"
#include "U_ResumoImpostos.h"
#include "U_ResumoImpostosResumo.h"
#include "U_ResumoImpostosSQL.h"

using namespace ResumoImpostosSQL;

namespace {

// VLR_ITEM_REAL decided per group: the fiscal documents' items' accounting values, and for
// the other items the ICMS-side sums of the group.
QString ItemRealPorGrupo() {
    // Sums a column over just the items without an accounting value; the others give NULL, which
    // Soma reads as 0, so no item counts on both sides of the addition.
    const auto outros = [](const char* Coluna) {
        return Soma(QStringLiteral("case when aux.vlr_contabil is null then aux.%1 end")
                        .arg(QLatin1String(Coluna)));
    };
    // The CFOP is tested outside any aggregate, so the statement must group by aux.cod_fcfop. A
    // CFOP starting with 0, or a missing one, takes the item value. Under CFOP 5102, one item with
    // accounting value 100 and one without it, having ICMS base 80, exempt 20 and IPI 5, give 100
    // + 105 = 205.
    return Soma(QStringLiteral("aux.vlr_contabil")) +
           QStringLiteral(" + case when %1 = '0' then %2 else %3 + %4 + %5 + %6 + %7 + %8 end")
               .arg(PrimeiroCfop(QStringLiteral("aux.cod_fcfop")), outros("vlr_item"),
                    outros("vlr_base_calc_icms"), outros("vlr_icms_outros"),
                    outros("vlr_icms_isentos"), outros("vlr_icms_st"), outros("vlr_fcpst"),
                    outros("vlr_ipi"));
}

// The rate-level columns of one contribution (`Tributo` PIS or COFINS): the tax is computed
// from the summed base and the rate, never read from the items.
QString ColunasAliquota(const QString& Tributo, bool RealPorGrupo) {
    // The rate is used outside the sum, so aux.alq_ must be in the grouping. Rounding comes after
    // summing: two bases of 10.10 at 1.65 give 20.20 * 0.0165 = 0.3333, so 0.33, while rounding
    // each item would give 0.17 + 0.17 = 0.34. A null rate makes the tax null at this level; the
    // CFOP summaries then read it as 0.
    return (RealPorGrupo ? ItemRealPorGrupo() : ResumoImpostosResumo::ItemReal()) +
           QStringLiteral(" as VLR_ITEM_REAL, ") + Soma(QStringLiteral("aux.vlr_item")) +
           QStringLiteral(
               " as VLR_ITEM, %1 as VLR_BASE_CALC_%2, round((sum(coalesce("
               "aux.VLR_BASE_CALC_%2, 0.00)) * (aux.alq_%2 / 100)), 2) as VLR_%2, ")
               .arg(Soma(QStringLiteral("aux.VLR_BASE_CALC_") + Tributo), Tributo) +
           Soma(QStringLiteral("aux.vlr_icms_st")) + QStringLiteral(" as VLR_ICMS_ST, ") +
           Soma(QStringLiteral("aux.vlr_ipi")) + QStringLiteral(" as VLR_IPI");
}

// The one-row-per-rate statement that the CFOP and CST summaries are built on. A single key serves
// as leading columns, grouping and order, and it holds the CFOP that the per-group real value of
// PIS depends on.
QString PorCfopCstAliq(const QString& Base, TTipoIndOper TipoOperacao, const QString& Tributo) {
    const QString chave =
        QStringLiteral("aux.cod_fcfop, aux.cod_fcst_%1, aux.alq_%1").arg(Tributo.toLower());
    return ResumoImpostosResumo::Resumo(
        Base, TipoOperacao,
        chave + QStringLiteral(", ") + ColunasAliquota(Tributo, Tributo == QLatin1String("PIS")),
        chave, chave);
}

// The finer summary `Fina` added up per CFOP and CST, taxes as computed at the rate level.
QString PorCfopCst(const QString& Fina, const QString& Tributo) {
    // The three texts go in through one arg call, which does not scan inserted text again, so a
    // percent sign inside the nested statement stays as it is. The order inside the subquery does
    // not bind the outer result, hence the order by of its own.
    return QStringLiteral(
               "select f.cod_fcfop, f.cod_fcst_%1, sum(coalesce(f.VLR_ITEM, 0)) as VLR_ITEM, "
               "sum(coalesce(f.VLR_ITEM_REAL, 0)) as VLR_ITEM_REAL, "
               "sum(coalesce(f.VLR_BASE_CALC_%2, 0)) as VLR_BASE_CALC_%2, "
               "sum(coalesce(f.VLR_%2, 0)) as VLR_%2, sum(coalesce(f.VLR_ICMS_ST, 0)) as "
               "VLR_ICMS_ST, sum(coalesce(f.VLR_IPI, 0)) as VLR_IPI from (%3) f group by "
               "f.cod_fcfop, f.cod_fcst_%1 order by f.cod_fcfop, f.cod_fcst_%1")
        .arg(Tributo.toLower(), Tributo, Fina);
}

// Needs a finer statement that exposes the CFOP and the VLR_ columns under the same names. Taxes
// of 0.33 and 0.76 under one CFOP give 1.09, with no new rounding, so the totals agree with the
// finer summaries.
QString PorCfop(const QString& Fina, const QString& Tributo) {
    const QString item = QStringLiteral("sum(coalesce(f.VLR_ITEM, 0)) as VLR_ITEM");
    const QString real = QStringLiteral("sum(coalesce(f.VLR_ITEM_REAL, 0)) as VLR_ITEM_REAL");
    const bool pis = Tributo == QLatin1String("PIS");
    // The two item columns change places: PIS lists VLR_ITEM_REAL first, COFINS lists VLR_ITEM
    // first. Code reading these columns by position must take that into account; reading by name
    // is unaffected.
    return QStringLiteral(
               "select f.cod_fcfop, %1, %2, sum(coalesce(f.VLR_BASE_CALC_%3, 0)) as "
               "VLR_BASE_CALC_%3, sum(coalesce(f.VLR_%3, 0)) as VLR_%3, "
               "sum(coalesce(f.VLR_ICMS_ST, 0)) as VLR_ICMS_ST, sum(coalesce(f.VLR_IPI, 0)) as "
               "VLR_IPI from (%4) f group by f.cod_fcfop order by f.cod_fcfop")
        .arg(pis ? real : item, pis ? item : real, Tributo, Fina);
}

// By NCM, CST and rate. The PIS summary decides VLR_ITEM_REAL per group, and therefore also
// groups by CFOP (one NCM, CST and rate may take several rows); COFINS decides it per item.
QString PorNcm(const QString& Base, TTipoIndOper TipoOperacao, const QString& Tributo) {
    const bool pis = Tributo == QLatin1String("PIS");
    const QString chave =
        QStringLiteral("aux.cod_fncm, aux.cod_fcst_%1, aux.alq_%1").arg(Tributo.toLower());
    // The CFOP is grouped for PIS but neither selected nor ordered by. An NCM at one CST and rate
    // under CFOPs 5102 and 6102 gives two PIS rows, with nothing to tell them apart and no fixed
    // order between them, and one COFINS row. The PIS tax is also rounded once per CFOP.
    return ResumoImpostosResumo::Resumo(
        Base, TipoOperacao, chave + QStringLiteral(", ") + ColunasAliquota(Tributo, pis),
        pis ? chave + QStringLiteral(", aux.cod_fcfop") : chave, chave);
}

}  // namespace

// Expressao is expanded inside the SQL method, so it can use the local `base` and the parameter
// TipoOperacao by exactly those names. The loader calls the SQL method with the same arguments, so
// the text inspected and the text opened are built alike. Each Nome needs both methods declared in
// TResumoImpostos.
#define LEDRAVON_RESUMO_CONTRIB(Nome, Expressao)                                                   \
    QString TResumoImpostos::SQL##Nome(const QString& CodContribuinte,                             \
                                       const QString& CodEstabelecimento, const QDate& DtaInicial, \
                                       const QDate& DtaFinal, TTipoIndOper TipoOperacao,           \
                                       bool FlgListarServicos) const {                             \
        const QString base = SQLBaseAnaliticaResumo(CodContribuinte, CodEstabelecimento,           \
                                                    DtaInicial, DtaFinal, FlgListarServicos);      \
        return Expressao;                                                                          \
    }                                                                                              \
    void TResumoImpostos::Carregar##Nome(TClientDataSet* DataSet, const QString& CodContribuinte,  \
                                         const QString& CodEstabelecimento,                        \
                                         const QDate& DtaInicial, const QDate& DtaFinal,           \
                                         TTipoIndOper TipoOperacao, bool FlgListarServicos) {      \
        Abrir(SQL##Nome(CodContribuinte, CodEstabelecimento, DtaInicial, DtaFinal, TipoOperacao,   \
                        FlgListarServicos),                                                        \
              DataSet);                                                                            \
    }

LEDRAVON_RESUMO_CONTRIB(PISXCfopXCSTXAliq,
                        PorCfopCstAliq(base, TipoOperacao, QStringLiteral("PIS")))
LEDRAVON_RESUMO_CONTRIB(PISXCfopXCST,
                        PorCfopCst(PorCfopCstAliq(base, TipoOperacao, QStringLiteral("PIS")),
                                   QStringLiteral("PIS")))
LEDRAVON_RESUMO_CONTRIB(PISXCfop, PorCfop(PorCfopCst(PorCfopCstAliq(base, TipoOperacao,
                                                                    QStringLiteral("PIS")),
                                                     QStringLiteral("PIS")),
                                          QStringLiteral("PIS")))
LEDRAVON_RESUMO_CONTRIB(PISXNCMXCSTXAliq, PorNcm(base, TipoOperacao, QStringLiteral("PIS")))
LEDRAVON_RESUMO_CONTRIB(COFINSXCfopXCSTXAliq,
                        PorCfopCstAliq(base, TipoOperacao, QStringLiteral("COFINS")))
LEDRAVON_RESUMO_CONTRIB(COFINSXCfopXCST,
                        PorCfopCst(PorCfopCstAliq(base, TipoOperacao, QStringLiteral("COFINS")),
                                   QStringLiteral("COFINS")))
LEDRAVON_RESUMO_CONTRIB(COFINSXCfop, PorCfop(PorCfopCst(PorCfopCstAliq(base, TipoOperacao,
                                                                       QStringLiteral("COFINS")),
                                                        QStringLiteral("COFINS")),
                                             QStringLiteral("COFINS")))
LEDRAVON_RESUMO_CONTRIB(COFINSXNCMXCSTXAliq, PorNcm(base, TipoOperacao, QStringLiteral("COFINS")))
