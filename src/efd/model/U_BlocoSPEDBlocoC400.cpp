// The builders of the ECF part of block C: equipment, Z reductions, partial totalizers,
// coupons and their items, the per-day PIS/COFINS groupings and the analytical ICMS totals.

#include "U_BlocoSPED.h"
#include "U_SQLSPED.h"
#include "U_SQLSPEDBlocoC.h"
#include "U_SituacaoCupomSQL.h"

namespace {

// Builds, as text, the PostgreSQL selects for these records and runs none of them. Small helpers
// give the shared fragments (ECF number, days covered, equipment conditions, cancellation rules),
// larger ones join them into a statement, and the TBlocoSPED methods choose the form. Most records
// have a single form, for one parent row, and a Lote form, which reads many parents at once and
// returns their keys in PAI_ columns. C410, C420 and C425 all read the totalizer rows of
// SQLRegistroC4XXTotaliz. Fragments open with a space and their own keyword, so the order in which
// they are joined is part of the SQL.
const QString kC4Movto = QStringLiteral("m");
// The operator is part of the text because it is spliced straight after a column, as in
// "f.cod_fmodelo in ('2D', '02')", or handed to the equipment conditions as it stands. A caller
// can therefore pass another comparison, as C4Contribuicao does with "<> '59'".
const QString kC4Impressoras = QStringLiteral("in ('2D', '02')");
// Used by C4Analitico alone, so coupons of model '60' enter the C490 totals while the reductions
// and the totalizers keep to the two printer models.
const QString kC4ImpressorasC490 = QStringLiteral("in ('2D', '02', '60')");
// The columns of C420 and C425 over the totalizer base b.
const QString kC4ColunasC420 = QStringLiteral(
    "select b.COD_TOT_PAR, sum(b.VL_ITEM) AS VLR_ACUM_TOT, b.NR_TOT, b.DESCR_NR_TOT");
// UND is selected unsummed, so the statement has to group by it. An item sold in two units comes
// out as two rows, and their quantities are not added together.
const QString kC4ColunasC425 = QStringLiteral(
    "select b.COD_ITEM, sum(b.QTD) AS QTD, b.UND AS UNID, sum(b.VL_ITEM) AS VL_ITEM, "
    "sum(b.VL_PIS) AS VL_PIS, sum(b.VL_COFINS) AS VL_COFINS");

// The result is used both as a number inside the SQL and, in C4Base, as an int. Going through here
// keeps the ECF number written the same way in each condition of a statement.
QString C4Ecf(const QString& NumECF) {
    return SQLSPED::Numero(NumECF, QStringLiteral("NumECF"));
}

// Net value of a coupon row.
QString C4Liquido(const QString& Alias = kC4Movto) {
    // Callers write "sum" directly before this text, so it has to come back in its own
    // parentheses. It is also selected unsummed, for one row, by the totalizer base and the coupon
    // items.
    return SituacaoCupomSQL::ValorLiquido(Alias);
}

// The days a query of one ECF covers: one day, or every day of the period at once (the
// children of all the ECF's reductions, each row with its day as PAI_DIA, yyyymmdd, a day's
// rows together).
struct TC4Dias {
    // Holds the operator and begins with a space, so it goes right after a date column:
    // "m.dta_movto_ecf" + Filtro.
    QString Filtro;   // " = <date>" or " between <ini> and <fim>"
    // Handed to the equipment conditions as the date to test. In the period form it names alias m,
    // so it can only be used where m is in scope; outside the derived table x of C4Cupons it
    // cannot.
    QString DataSQL;  // the day of a coupon row m: the literal, or the row's own
    // Adds the day to the select list, the grouping and the front of the ordering. A statement
    // that adds PAI_DIA without sorting by day first would no longer keep a day's rows together.
    bool Lote = false;
};

// The literal serves twice, in the filter and as the date for the equipment check, so both look at
// the same day. TipoBD affects only how dates are written; the rest of the SQL is PostgreSQL
// whatever its value.
TC4Dias C4UmDia(const QDate& Dia, TTipoBD TipoBD) {
    const QString data = SQLSPED::Data(TipoBD, Dia);
    return {QStringLiteral(" = ") + data, data, false};
}

// No single literal fits a whole period, so the equipment check receives the row's own date
// column. Each coupon is then matched to the equipment in use on its own day, not on the first or
// last day of the period.
TC4Dias C4Periodo(const QDate& DataInicial, const QDate& DataFinal, TTipoBD TipoBD) {
    return {SQLSPEDC::Entre(DataInicial, DataFinal, TipoBD),
            kC4Movto + QStringLiteral(".dta_movto_ecf"), true};
}

// A row's day as the batch forms carry it.
QString C4PaiDia(const QString& Dia) {
    // Year first makes the text sort like the date: 5 March 2024 gives 20240305. The ddmmyyyy text
    // of DT_DOC would give 05032024 and sort by day of the month, which is why the statements
    // order by the date column and not by that text.
    return QStringLiteral("to_char(%1, 'yyyymmdd') AS PAI_DIA").arg(Dia);
}

// Coupon rows of the establishment of one ECF on the days given.
QString C4EcfDia(const QString& CodContribuinte, const QString& CodEstabelecimento,
                 const QString& NumECF, const TC4Dias& Dias) {
    // Supplies both "from" and "where", so whatever is added after it has to start with " and",
    // and the select list has to be complete before it.
    return QStringLiteral(" from tab_fmovto_ecf m where m.num_ecf = ") + C4Ecf(NumECF) +
           QStringLiteral(" and m.dta_movto_ecf") + Dias.Filtro +
           SQLSPEDC::Estab(kC4Movto, CodContribuinte, CodEstabelecimento);
}

// The coupon rows of one ECF on the days given, as the cancellation rules compare them (each
// row with the rows of its own day).
SQLSPEDC::TCuponsRegra C4CuponsDia(const QString& CodContribuinte,
                                   const QString& CodEstabelecimento, const QString& NumECF,
                                   const TC4Dias& Dias) {
    // Takes the same ECF and day filter as the select it goes with. If the two differed,
    // cancellations would be looked for among other rows than those being listed.
    return {CodContribuinte, CodEstabelecimento, C4Ecf(NumECF), Dias.Filtro, true};
}

// "with" the common table of the cancelled operations of Cupons, before a statement.
QString C4ComCancelados(const SQLSPEDC::TCuponsRegra& Cupons) {
    // A "with" has to open its statement, so this goes in front of the finished select and once
    // only. The conditions built from the same Cupons belong in that same statement. PostgreSQL
    // also accepts the whole text in parentheses as a derived table, which C4Base and C490 rely
    // on.
    return QStringLiteral("with ") + SQLSPEDC::CuponsCancelados(Cupons) + QLatin1Char(' ');
}

// The reductions' equipment in use at the reduction date (the form of the coupon printers).
QString C4ReducaoEquip(const QString& Modelo) {
    // Needs f (equipment) and z (reduction) already joined, and continues an "on" clause that has
    // at least one condition. Inactive equipment counts from its registration to its inactivation
    // date, both included; active equipment counts from its registration on. With flg_ativo 'N'
    // and no inactivation date the comparison is null and the pair is dropped.
    return QStringLiteral(
               " and f.cod_fcontribuinte = z.cod_fcontribuinte and f.cod_festabelecimento = "
               "z.cod_festabelecimento and f.cod_fecf = z.num_ecf and f.cod_fmodelo ") +
           Modelo +
           QStringLiteral(
               " and ((f.flg_ativo = 'N' and z.dta_reducaoz between f.dta_registro and "
               "f.dta_inativacao) or (f.flg_ativo = 'S' and z.dta_reducaoz >= "
               "f.dta_registro))") +
           SQLSPED::Licenca(QStringLiteral("f")) + SQLSPED::Licenca(QStringLiteral("z"));
}

// The base of C410, C420 and C425 of one ECF: the period's rows (Dia null) or one day's.
QString C4Base(const QString& CodContribuinte, const QString& CodEstabelecimento,
               const QString& NumECF, const QDate& DtaMovtoIni, const QDate& DtaMovtofin,
               TTipoBD TipoBD) {
    // The ECF is also passed as a number so that the base reads only its rows. If the text does
    // not convert, toInt gives 0, which the base takes as every ECF; the callers' own condition on
    // b.NUM_ECF still narrows the result.
    return QStringLiteral("(") +
           TBlocoSPED::SQLRegistroC4XXTotaliz(CodContribuinte, CodEstabelecimento, DtaMovtoIni,
                                              DtaMovtofin, QString(), TipoBD,
                                              C4Ecf(NumECF).toInt()) +
           QStringLiteral(") b");
}

QString C4BaseDia(const QString& CodContribuinte, const QString& CodEstabelecimento,
                  const QString& NumECF, const QDate& DtaMovtoIni, const QDate& DtaMovtofin,
                  const QDate& DtaMovtoECF, TTipoBD TipoBD) {
    // The base covers the whole period even when one day is wanted, and the day is selected
    // outside it. The text ends inside the "where", so callers may add " and" conditions before
    // their "group by".
    QString sql =
        QStringLiteral(" from ") +
        C4Base(CodContribuinte, CodEstabelecimento, NumECF, DtaMovtoIni, DtaMovtofin, TipoBD) +
        QStringLiteral(" where b.NUM_ECF = ") + C4Ecf(NumECF);
    // An invalid date means no day condition. The Lote callers pass QDate() for this and group by
    // b.DT_DOC instead.
    if (DtaMovtoECF.isValid())
        sql += QStringLiteral(" and b.DT_DOC = ") + SQLSPED::Data(TipoBD, DtaMovtoECF);
    return sql;
}

// C481 and C485: the PIS or COFINS rows of one ECF on the days given, the rows and bases the
// contributions ledger takes (PIS and COFINS of the same rows).
QString C4Contribuicao(const QString& CodContribuinte, const QString& CodEstabelecimento,
                       const QString& NumECF, const TC4Dias& Dias, const QString& Tributo) {
    // Tributo is the lower-case tax name as the columns spell it: "pis" gives m.cod_fcst_pis,
    // m.alq_pis and m.vlr_pis, and in upper case the aliases CST_PIS and VL_PIS. A CST stored as 1
    // becomes '01'. The same expression is repeated in the grouping, where PostgreSQL needs it to
    // match the selected one.
    const QString cst = QStringLiteral("lpad(m.cod_fcst_%1::text, 2, '0')").arg(Tributo);
    const QString sufixo = Tributo.toUpper();
    const QString dia = Dias.Lote ? QStringLiteral("m.dta_movto_ecf, ") : QString();
    // Each arg call binds to the literal just before it, not to the joined text, so the markers of
    // one piece cannot be filled by the values of another. The equipment condition leaves out
    // model '59' and takes the date from Dias, a literal or the row's own day.
    const QString sql =
        QStringLiteral("select ") + cst + QStringLiteral(" AS CST_") + sufixo +
        QStringLiteral(", sum") + C4Liquido() + QStringLiteral(" AS VL_ITEM, sum") +
        SituacaoCupomSQL::BaseContribuicao(kC4Movto, Tributo) +
        QStringLiteral(
            " AS VL_BC_%2, m.alq_%1 AS ALIQ_%2, null::numeric AS QUANT_BC_%2, null::numeric AS "
            "ALIQ_%2_QUANT, sum(m.vlr_%1) AS VL_%2, ")
            .arg(Tributo, sufixo) +
        SQLSPED::CodItem(kC4Movto) + QStringLiteral(" AS COD_ITEM, m.cod_fcontabil AS COD_CTA") +
        (Dias.Lote ? QStringLiteral(", ") + C4PaiDia(QStringLiteral("m.dta_movto_ecf"))
                   : QString()) +
        C4EcfDia(CodContribuinte, CodEstabelecimento, NumECF, Dias) +
        SQLSPEDC::EcfFixoEmUso(CodContribuinte, CodEstabelecimento, C4Ecf(NumECF), Dias.DataSQL,
                               QStringLiteral("<> '59'"), SQLSPEDC::fuAntes) +
        SituacaoCupomSQL::ContaContribuicoes(kC4Movto);
    // The cancellation conditions must come after the "where" and before the "group by", hence the
    // assembly in this order. In the grouping %3 is the day prefix: empty for one day,
    // "m.dta_movto_ecf, " for a period. COD_ITEM is not a grouping key itself, so the columns
    // behind it have to be. The "having" tests the sum of vlr_item, not the VL_ITEM selected.
    const auto cupons = C4CuponsDia(CodContribuinte, CodEstabelecimento, NumECF, Dias);
    return C4ComCancelados(cupons) + sql + SituacaoCupomSQL::ContaLinha(kC4Movto) +
           SQLSPEDC::SemMarcadorCancelamento(kC4Movto, cupons) +
           SQLSPEDC::SemProximaCancelada(kC4Movto, true, cupons) +
           QStringLiteral(
               " group by %3%1, m.alq_%2, m.cod_ftipo_ativ_item, m.cod_fproduto, m.cod_fcontabil "
               "having sum(m.vlr_item) > 0 order by %3%1, m.alq_%2, m.cod_ftipo_ativ_item, "
               "m.cod_fproduto, m.cod_fcontabil")
               .arg(cst, Tributo, dia);
}

// The model of the equipment a coupon row m was issued by, among those whose coupons the
// consolidation of the cumulative regime (C490) carries: printers and SAT units. An NFC-e
// issuer's rows go to C180 and a CF-e-ECF printer's count in no contribution.
const QString kC4ModeloConsolidado = QStringLiteral(
    "(select min(e.cod_fmodelo) from tab_fecf e where e.cod_fcontribuinte = m.cod_fcontribuinte "
    "and e.cod_festabelecimento = m.cod_festabelecimento and e.cod_fecf = m.num_ecf and "
    "e.cod_fmodelo in ('2D', '02', '59'))");

// The coupon rows of the period that the contributions ledger of the cumulative regime counts
// (whatever a Z reduction says: the coupons count by their own day), with the "with" of the
// cancelled operations before the select; Colunas after "select", Resto after the conditions.
QString C4LinhasPeriodo(const QString& CodContribuinte, const QString& CodEstabelecimento,
                        const QDate& DataInicial, const QDate& DataFinal, TTipoBD TipoBD,
                        const QString& Colunas, const QString& Resto) {
    // The ECF is left empty because the select below has no condition on it; the rule and the
    // select cover the same establishment and period.
    const SQLSPEDC::TCuponsRegra cupons = {CodContribuinte, CodEstabelecimento, QString(),
                                           SQLSPEDC::Entre(DataInicial, DataFinal, TipoBD), true};
    // The model test ends the "where", so a coupon whose issuer has none of the listed models is
    // dropped. When several registrations share the ECF number, min picks one model: '02' and '59'
    // give '02', and the coupon is counted once. Resto must open with a space and may hold only
    // what can follow a "where".
    return C4ComCancelados(cupons) + QStringLiteral("select ") + Colunas +
           QStringLiteral(" from tab_fmovto_ecf m where m.dta_movto_ecf") +
           SQLSPEDC::Entre(DataInicial, DataFinal, TipoBD) +
           SQLSPEDC::Estab(kC4Movto, CodContribuinte, CodEstabelecimento) +
           SituacaoCupomSQL::ContaContribuicoes(kC4Movto) + SituacaoCupomSQL::ContaLinha(kC4Movto) +
           SQLSPEDC::SemMarcadorCancelamento(kC4Movto, cupons) +
           SQLSPEDC::SemProximaCancelada(kC4Movto, true, cupons) +
           SituacaoCupomSQL::EquipamentoEmUso(kC4Movto, false) + QStringLiteral(" and ") +
           kC4ModeloConsolidado + QStringLiteral(" is not null") + Resto;
}

// C491 and C495: the PIS or COFINS rows of the period, every revenue whatever its rate; Lote
// keys each row by the model of its consolidation (PAI_MOD, a model's rows together).
QString C4ContribuicaoPeriodo(const QString& CodContribuinte, const QString& CodEstabelecimento,
                              const QDate& DataInicial, const QDate& DataFinal, TTipoBD TipoBD,
                              const QString& Tributo, bool Lote) {
    // As in C4Contribuicao, Tributo builds both column names and aliases, so it has to be given in
    // lower case.
    const QString cst = QStringLiteral("lpad(m.cod_fcst_%1::text, 2, '0')").arg(Tributo);
    const QString sufixo = Tributo.toUpper();
    // The subquery text is used unchanged in the select list, the grouping and the ordering.
    // PostgreSQL accepts the selected model only because it is the same expression as the grouped
    // one, so the three have to change together.
    const QString modelo = Lote ? kC4ModeloConsolidado + QStringLiteral(", ") : QString();
    const QString colunas =
        SQLSPED::CodItem(kC4Movto) + QStringLiteral(" AS COD_ITEM, ") + cst +
        QStringLiteral(" AS CST_") + sufixo + QStringLiteral(", 5102 AS CFOP, sum") + C4Liquido() +
        QStringLiteral(" AS VL_ITEM, sum") + SituacaoCupomSQL::BaseContribuicao(kC4Movto, Tributo) +
        QStringLiteral(
            " AS VL_BC_%2, m.alq_%1 AS ALIQ_%2, null::numeric AS QUANT_BC_%2, null::numeric AS "
            "ALIQ_%2_QUANT, sum(m.vlr_%1) AS VL_%2, null::text AS COD_CTA")
            .arg(Tributo, sufixo) +
        (Lote ? QStringLiteral(", ") + kC4ModeloConsolidado + QStringLiteral(" AS PAI_MOD")
              : QString());
    // The condition >= 0 keeps groups without tax: a zero-rated item with vlr_pis 0 sums to 0 and
    // stays, and so does one whose tax is null, thanks to the coalesce. Without it the comparison
    // would be null and that revenue would be lost. Groups with a negative sum are dropped.
    return C4LinhasPeriodo(
        CodContribuinte, CodEstabelecimento, DataInicial, DataFinal, TipoBD, colunas,
        QStringLiteral(
            " group by %3%1, m.alq_%2, m.cod_ftipo_ativ_item, m.cod_fproduto having "
            "sum(coalesce(m.vlr_%2, 0)) >= 0 order by %3%1, m.alq_%2, m.cod_ftipo_ativ_item, "
            "m.cod_fproduto")
            .arg(cst, Tributo, modelo));
}

// C490 of II and IF: the analytical totals of the coupon rows of the establishment that Filtro
// selects (within the ECF and days of Cupons) that count by the coupons' one cancellation rule;
// PorDia sums each day's operations apart, Lote gives a row per day (PAI_DIA, a day's rows
// together) instead of the totals of all the days.
QString C4Analitico(const QString& CodContribuinte, const QString& CodEstabelecimento,
                    const QString& Filtro, bool PorDia, bool Lote,
                    const SQLSPEDC::TCuponsRegra& Cupons) {
    // An empty or blank operation number becomes null, and one such as '000' becomes 0; neither is
    // greater than 0, so those rows are left out. The cast fails on text that is not a number.
    // Filtro goes in the middle of the chain, so it has to begin with " and".
    const QString filtro = SQLSPEDC::Estab(kC4Movto, CodContribuinte, CodEstabelecimento) +
                           QStringLiteral(" and nullif(trim(m.nr_seq_oper), '')::numeric > 0") +
                           SQLSPEDC::EcfEmUso(kC4Movto, QStringLiteral("m.dta_movto_ecf"),
                                              kC4ImpressorasC490, SQLSPEDC::fuAntes) +
                           Filtro + SituacaoCupomSQL::ContaLinha(kC4Movto) +
                           SQLSPEDC::SemMarcadorCancelamento(kC4Movto, Cupons) +
                           SQLSPEDC::SemProximaCancelada(kC4Movto, true, Cupons);
    // Lote requires PorDia: the batch form selects m.dta_movto_ecf in the inner query, and
    // PostgreSQL rejects a selected column that is not grouped. SQLRegistroC490Lote passes both as
    // true.
    const QString dia = PorDia ? QStringLiteral(", m.dta_movto_ecf") : QString();
    // An empty CST of the substitution (F) or exempt (I) totalizer counts as 060 or 040.
    const QString cst = QStringLiteral(
        "(case when coalesce(nullif(trim(m.cod_fcst_icms), ''), '999') = '999' and "
        "m.flg_ind_trib = 'F' then '060' when coalesce(nullif(trim(m.cod_fcst_icms), ''), "
        "'999') = '999' and m.flg_ind_trib = 'I' then '040' else "
        "lpad(coalesce(nullif(trim(m.cod_fcst_icms), ''), '999'), 3, '0') end)");
    // Rows without a CFOP are gathered under 9999, and below a missing rate counts as 0. A null
    // rate would otherwise form a group apart from the zero rate and leave its VL_ICMS null.
    const QString cfop = QStringLiteral("coalesce(m.cod_fcfop, 9999)");
    const QString aliq = QStringLiteral("coalesce(m.alq_icms, 0)");
    const QString grupos = QStringLiteral("m.nr_seq_oper, m.und_mvto_ecf, ") + cst +
                           QStringLiteral(", ") + cfop + QStringLiteral(", ") + aliq +
                           QStringLiteral(
                               ", m.cod_ftipo_ativ_item, m.cod_fproduto, "
                               "m.flg_ind_trib") +
                           dia;
    // The "where 1 = 1" is there so that the conditions, which all begin with " and", can follow
    // directly. Sold and cancelled values stay in separate columns until the outer query subtracts
    // them.
    const QString op =
        QStringLiteral("select ") + cst + QStringLiteral(" AS cst, ") + cfop +
        QStringLiteral(" AS cfop, ") + aliq +
        QStringLiteral(
            " AS aliq, sum(coalesce(m.vlr_item, 0)) AS vi, sum(coalesce(m.vlr_cancelado, 0)) AS "
            "vc") +
        (Lote ? QStringLiteral(", m.dta_movto_ecf AS dia") : QString()) +
        QStringLiteral(" from tab_fmovto_ecf m where 1 = 1") + filtro +
        QStringLiteral(" group by ") + grupos;
    // Rate is a grouping key, so avg(o.aliq) is simply that rate. With 150.00 sold, 50.00
    // cancelled and a rate of 18, VL_OPR and VL_BC_ICMS are 100.00 and VL_ICMS is 18.00. A group
    // cancelled in full comes to 0.00 and is dropped. PAI_DIA is added as the last column so that
    // "order by 1, 2, 3" still means CST, CFOP and rate.
    return C4ComCancelados(Cupons) +
           QStringLiteral(
               "select o.cst AS CST_ICMS, o.cfop AS CFOP, o.aliq AS ALIQ_ICMS, sum(o.vi) - "
               "sum(o.vc) AS VL_OPR, sum(o.vi) - sum(o.vc) AS VL_BC_ICMS, round((sum(o.vi) - "
               "sum(o.vc)) * avg(o.aliq) / 100, 2) AS VL_ICMS, null::text AS COD_OBS") +
           (Lote ? QStringLiteral(", ") + C4PaiDia(QStringLiteral("o.dia")) : QString()) +
           QStringLiteral(" from (") + op + QStringLiteral(") o group by ") +
           (Lote ? QStringLiteral("o.dia, ") : QString()) +
           QStringLiteral("o.cst, o.cfop, o.aliq having sum(o.vi) - sum(o.vc) > 0.00 order by ") +
           (Lote ? QStringLiteral("o.dia, ") : QString()) + QStringLiteral("1, 2, 3");
}
}  // namespace

// The join gives one row per reduction, and "distinct" brings them back to one per equipment. An
// ECF with no reduction in the period does not appear at all. With "distinct", PostgreSQL lets the
// query order only by selected expressions, so f.cod_fecf has to stay in the list.
QString TBlocoSPED::SQLRegistroC400(const QString& CodContribuinte,
                                    const QString& CodEstabelecimento, const QDate& DataInicial,
                                    const QDate& DataFinal, const QString& /*Versao*/,
                                    TTipoBD TipoBD) {
    return QStringLiteral(
               "select distinct f.cod_fmodelo AS COD_MOD, f.modelo_ecf AS ECF_MOD, "
               "f.num_fab_ecf AS ECF_FAB, f.cod_fecf AS ECF_CX from tab_fecf f join "
               "tab_freducaoz z on z.num_cro > 0 and z.dta_reducaoz") +
           SQLSPEDC::Entre(DataInicial, DataFinal, TipoBD) + C4ReducaoEquip(kC4Impressoras) +
           QStringLiteral(" where 1 = 1") +
           SQLSPEDC::Estab(QStringLiteral("f"), CodContribuinte, CodEstabelecimento) +
           QStringLiteral(" order by f.cod_fecf");
}

namespace {

// The reductions of one ECF (NumECF) or of every ECF, each row with its ECF as PAI_ECF.
QString C4Reducoes(const QString& CodContribuinte, const QString& CodEstabelecimento,
                   const QString& NumECF, const QDate& DataInicial, const QDate& DataFinal,
                   TTipoBD TipoBD, bool Lote) {
    // GT_FIN falls back to the gross value when the final grand total is null or 0: a vlr_gt_fin
    // of 0 with a vlr_bruto of 350.00 gives 350.00. The "on 1 = 1" gives C4ReducaoEquip a
    // condition to continue. C4Ecf is called only in the single form, so the batch form may leave
    // NumECF empty. Its ordering starts with the ECF, which keeps the rows of each PAI_ECF
    // together.
    return QStringLiteral(
               "select to_char(z.dta_reducaoz, 'ddmmyyyy') AS DT_DOC, z.num_cro AS CRO, "
               "z.num_crz AS CRZ, z.num_coo_fin AS NUM_COO_FIN, case when "
               "coalesce(z.vlr_gt_fin, 0) = 0 then z.vlr_bruto else z.vlr_gt_fin end AS GT_FIN, "
               "z.vlr_bruto AS VL_BRT, f.num_fab_ecf") +
           (Lote ? QStringLiteral(", z.num_ecf::text AS PAI_ECF") : QString()) +
           QStringLiteral(" from tab_freducaoz z join tab_fecf f on 1 = 1") +
           C4ReducaoEquip(kC4Impressoras) +
           (Lote ? QStringLiteral(" where z.num_ecf is not null")
                 : QStringLiteral(" where z.num_ecf = ") + C4Ecf(NumECF)) +
           QStringLiteral(" and z.num_cro > 0 and z.dta_reducaoz") +
           SQLSPEDC::Entre(DataInicial, DataFinal, TipoBD) +
           SQLSPEDC::Estab(QStringLiteral("z"), CodContribuinte, CodEstabelecimento) +
           (Lote ? QStringLiteral(
                       " order by z.num_ecf, z.dta_reducaoz, z.num_crz, z.num_cro, f.num_fab_ecf")
                 : QStringLiteral(" order by z.dta_reducaoz"));
}

}  // namespace

QString TBlocoSPED::SQLRegistroC405(const QString& CodContribuinte,
                                    const QString& CodEstabelecimento, const QString& NumECF,
                                    const QDate& DataInicial, const QDate& DataFinal,
                                    const QString& /*Versao*/, TTipoBD TipoBD) {
    // One ECF's reductions by date, without the PAI_ECF column, since the caller already knows the
    // parent.
    return C4Reducoes(CodContribuinte, CodEstabelecimento, NumECF, DataInicial, DataFinal, TipoBD,
                      false);
}

QString TBlocoSPED::SQLRegistroC405Lote(const QString& CodContribuinte,
                                        const QString& CodEstabelecimento, const QDate& DataInicial,
                                        const QDate& DataFinal, TTipoBD TipoBD) {
    // The same reductions for the whole establishment in one read, to be matched to their C400 row
    // by PAI_ECF.
    return C4Reducoes(CodContribuinte, CodEstabelecimento, QString(), DataInicial, DataFinal,
                      TipoBD, true);
}

// Gives one row per coupon item, with its partial totalizer code worked out, and leaves the
// summing to C410, C420 and C425. Items split into two selects, taxed (T) and the others, because
// code and description are formed differently. The text opens with "with", so it needs parentheses
// when used as a table.
QString TBlocoSPED::SQLRegistroC4XXTotaliz(const QString& CodContribuinte,
                                           const QString& CodEstabelecimento,
                                           const QDate& DtaMovtoIni, const QDate& DtaMovtofin,
                                           const QString& /*Versao*/, TTipoBD TipoBD, int NumPDV) {
    // Shared by the row filter and the cancellation rule, so both cover the same days.
    const QString periodo = SQLSPEDC::Entre(DtaMovtoIni, DtaMovtofin, TipoBD);
    QString filtro = QStringLiteral(" from tab_fmovto_ecf m where m.dta_movto_ecf") + periodo +
                     SQLSPEDC::Estab(kC4Movto, CodContribuinte, CodEstabelecimento) +
                     SQLSPEDC::EcfEmUso(kC4Movto, QStringLiteral("m.dta_movto_ecf"), kC4Impressoras,
                                        SQLSPEDC::fuEntre);
    // A NumPDV of 0 or less means every ECF. The text then stays empty, and the cancellation rule
    // is left without an ECF just as the row filter is.
    const QString pdv = NumPDV > 0 ? QString::number(NumPDV) : QString();
    if (NumPDV > 0)
        filtro += QStringLiteral(" and m.num_ecf = ") + pdv;
    const SQLSPEDC::TCuponsRegra cupons = {CodContribuinte, CodEstabelecimento, pdv, periodo, true};
    // A cancelled coupon counts in no partial totalizer, as in C490, by the coupons' one rule.
    filtro += SituacaoCupomSQL::ContaLinha(kC4Movto) +
              SQLSPEDC::SemMarcadorCancelamento(kC4Movto, cupons) +
              SQLSPEDC::SemProximaCancelada(kC4Movto, true, cupons);
    // The column list both selects share, with %1 for the totalizer code, %2 for its number and %3
    // for its description. "union all" matches columns by position, so a column added here reaches
    // both sides alike. The fragments joined in must contain no %1 to %3 of their own, because arg
    // is applied to the whole text afterwards.
    const QString comuns =
        QStringLiteral(
            "select m.cod_fcontribuinte AS COD_FCONTRIBUINTE, m.cod_festabelecimento AS "
            "COD_FESTABELECIMENTO, m.num_ecf AS NUM_ECF, m.dta_movto_ecf AS DT_DOC, %1 AS "
            "COD_TOT_PAR, 'O'::text AS TP_TOT, %2 AS NR_TOT, %3 AS DESCR_NR_TOT, ") +
        SQLSPED::CodItem(kC4Movto) +
        QStringLiteral(" AS COD_ITEM, m.qtd_item AS QTD, m.und_mvto_ecf AS UND, ") + C4Liquido() +
        QStringLiteral(" AS VL_ITEM, m.vlr_pis AS VL_PIS, m.vlr_cofins AS VL_COFINS, ") +
        SQLSPEDC::EcfColuna(kC4Movto, QStringLiteral("m.dta_movto_ecf"), kC4Impressoras,
                            SQLSPEDC::fuEntre, QStringLiteral("num_fab_ecf")) +
        QStringLiteral(" AS num_fab_ecf, m.vlr_cancelado AS VL_CANCELADO");
    // A row without the printer's totalizer (the ERP file's coupon items) goes to the first
    // totalizer of the kind its ICMS situation gives: taxed at its rate (T), substitution (F),
    // exempt (I) or not taxed (N); a situation of none of them has no totalizer.
    const QString cst = QStringLiteral("right(trim(m.cod_fcst_icms), 2)");
    // Only the last two characters of the CST matter: '060' is read as '60' and gives F. '000'
    // with a rate of 18 gives T, while '000' with no rate gives null. A row that already has an
    // indicator also gives null here, so what the printer recorded is not overridden.
    const QString pelaSituacao =
        QStringLiteral(
            "case when nullif(trim(m.flg_ind_trib), '') is not null then null when %1 in ('00', "
            "'20') and coalesce(m.alq_icms, 0) > 0 then 'T' when %1 in ('10', '30', '60', '70') "
            "then 'F' when %1 = '40' then 'I' when %1 in ('41', '50', '51') then 'N' end")
            .arg(cst);
    // The indicator on the row comes first, then the one its situation gives. It is null when
    // neither exists, and the conditions below have to allow for that.
    const QString ind =
        QStringLiteral("coalesce(nullif(trim(m.flg_ind_trib), ''), %1)").arg(pelaSituacao);
    // The number '1' is supplied only when the indicator came from the ICMS situation. A row that
    // has its own indicator but no totalizer number keeps a null number.
    const QString num = QStringLiteral(
                            "coalesce(m.num_tot_ecf::text, case when (%1) is not null "
                            "then '1' end)")
                            .arg(pelaSituacao);
    // The code is indicator plus number: an item with no indicator, no number and CST '060' gets
    // 'F1', and one with nothing to go by gets ''. The coalesce before <> 'T' matters: a null
    // indicator would make the comparison null and the row would fall into neither select. The
    // nulls are cast to text so that their types agree with the other side.
    const QString naoTributados =
        comuns.arg(QStringLiteral("(coalesce(%1, '') || coalesce(%2, ''))").arg(ind, num),
                   QStringLiteral("null::text"), QStringLiteral("null::text")) +
        filtro + QStringLiteral(" and coalesce(%1, '') <> 'T' and m.vlr_item > 0").arg(ind);
    // Two digits, so 1 becomes '01'. A null number stays null and makes the whole code of a taxed
    // row null.
    const QString nr = QStringLiteral("lpad(%1, 2, '0')").arg(num);
    // The code is number, T and the rate in hundredths on four digits: totalizer 1 at 18% gives
    // '01T1800', and at 8.5% '01T0850'. That makes it seven characters, the length by which C410
    // tells taxed items apart. The description drops trailing zeros of the rate, so 18.00 reads
    // "Carga tributaria de 18%".
    const QString tributados =
        comuns.arg(
            nr + QStringLiteral(" || %1 || lpad(trunc(m.alq_icms * 100)::text, 4, '0')").arg(ind),
            nr,
            QStringLiteral("'Carga tributaria de ' || trim_scale(m.alq_icms)::text || "
                           "'%'")) +
        filtro + QStringLiteral(" and %1 = 'T'").arg(ind);
    // One "with" in front of the first select serves both sides of the union.
    return C4ComCancelados(cupons) + naoTributados + QStringLiteral(" union all ") + tributados;
}

QString TBlocoSPED::SQLRegistroC410(const QString& CodContribuinte,
                                    const QString& CodEstabelecimento, const QString& NumECF,
                                    const QDate& DtaMovtoIni, const QDate& DtaMovtofin,
                                    const QDate& DtaMovtoECF, const QString& /*Versao*/,
                                    TTipoBD TipoBD) {
    // The length test leaves out the taxed totalizers, whose codes have seven characters
    // ('01T1800'), and keeps short ones such as 'F1'. A null code fails the test as well. With no
    // "group by" the query returns exactly one row, and its sums are null when nothing matches.
    return QStringLiteral("select sum(b.VL_PIS) AS VL_PIS, sum(b.VL_COFINS) AS VL_COFINS") +
           C4BaseDia(CodContribuinte, CodEstabelecimento, NumECF, DtaMovtoIni, DtaMovtofin,
                     DtaMovtoECF, TipoBD) +
           QStringLiteral(" and length(b.COD_TOT_PAR) < 7");
}

QString TBlocoSPED::SQLRegistroC420(const QString& CodContribuinte,
                                    const QString& CodEstabelecimento, const QString& NumECF,
                                    const QDate& DtaMovtoIni, const QDate& DtaMovtofin,
                                    const QDate& DtaMovtoECF, const QString& /*Versao*/,
                                    TTipoBD TipoBD) {
    // TP_TOT is grouped without being selected; it is the constant 'O' in the base, so it does not
    // split a totalizer into several rows.
    return kC4ColunasC420 +
           C4BaseDia(CodContribuinte, CodEstabelecimento, NumECF, DtaMovtoIni, DtaMovtofin,
                     DtaMovtoECF, TipoBD) +
           QStringLiteral(
               " group by b.COD_TOT_PAR, b.TP_TOT, b.NR_TOT, b.DESCR_NR_TOT order by "
               "b.COD_TOT_PAR");
}

QString TBlocoSPED::SQLRegistroC425(const QString& CodContribuinte,
                                    const QString& CodEstabelecimento, const QString& NumECF,
                                    const QString& TipoTotaliz, const QString& CodTotaliz,
                                    const QDate& DtaMovtoIni, const QDate& DtaMovtofin,
                                    const QDate& DtaMovtoECF, const QString& /*Versao*/,
                                    TTipoBD TipoBD) {
    // TipoTotaliz and CodTotaliz pick the items of one C420 row. The code has to be the one C420
    // returned, since it is compared as text: '01T1800' does not match '1T1800'.
    return kC4ColunasC425 +
           C4BaseDia(CodContribuinte, CodEstabelecimento, NumECF, DtaMovtoIni, DtaMovtofin,
                     DtaMovtoECF, TipoBD) +
           QStringLiteral(" and b.TP_TOT = ") + SQLSPED::Texto(TipoTotaliz) +
           QStringLiteral(" and b.COD_TOT_PAR = ") + SQLSPED::Texto(CodTotaliz) +
           QStringLiteral(" group by b.COD_ITEM, b.UND order by b.COD_ITEM");
}

// The day series is the left side of the join, and the conditions on b stand in the "on" clause.
// In a "where" they would remove the days without coupons. A period of three days with sales on
// two of them still gives three rows, one with null sums.
QString TBlocoSPED::SQLRegistroC410Lote(const QString& CodContribuinte,
                                        const QString& CodEstabelecimento, const QString& NumECF,
                                        const QDate& DataInicial, const QDate& DataFinal,
                                        TTipoBD TipoBD) {
    // A day's totals are one row, null when the day has no coupon row: every day of the period.
    return QStringLiteral("select sum(b.VL_PIS) AS VL_PIS, sum(b.VL_COFINS) AS VL_COFINS, ") +
           C4PaiDia(QStringLiteral("g.dia")) + QStringLiteral(" from generate_series(") +
           SQLSPED::Data(TipoBD, DataInicial) + QStringLiteral("::date, ") +
           SQLSPED::Data(TipoBD, DataFinal) +
           QStringLiteral("::date, interval '1 day') g(dia) left join ") +
           C4Base(CodContribuinte, CodEstabelecimento, NumECF, DataInicial, DataFinal, TipoBD) +
           QStringLiteral(" on b.NUM_ECF = ") + C4Ecf(NumECF) +
           QStringLiteral(
               " and b.DT_DOC = g.dia and length(b.COD_TOT_PAR) < 7 group by g.dia order by "
               "g.dia");
}

QString TBlocoSPED::SQLRegistroC420Lote(const QString& CodContribuinte,
                                        const QString& CodEstabelecimento, const QString& NumECF,
                                        const QDate& DataInicial, const QDate& DataFinal,
                                        TTipoBD TipoBD) {
    // C420 for the whole period: with no day condition, b.DT_DOC goes into the grouping so that
    // equal totalizers of different days are not added together. It also leads the ordering, which
    // keeps a day's totalizers adjacent.
    return kC4ColunasC420 + QStringLiteral(", ") + C4PaiDia(QStringLiteral("b.DT_DOC")) +
           C4BaseDia(CodContribuinte, CodEstabelecimento, NumECF, DataInicial, DataFinal, QDate(),
                     TipoBD) +
           QStringLiteral(
               " group by b.DT_DOC, b.COD_TOT_PAR, b.TP_TOT, b.NR_TOT, b.DESCR_NR_TOT order by "
               "b.DT_DOC, b.COD_TOT_PAR, b.NR_TOT, b.DESCR_NR_TOT");
}

// Items of every totalizer of the period in one read, so there is no CodTotaliz; PAI_DIA and
// PAI_TOT together identify the C420 row an item belongs to. Both lead the ordering, day first, so
// the items of one parent are contiguous.
QString TBlocoSPED::SQLRegistroC425Lote(const QString& CodContribuinte,
                                        const QString& CodEstabelecimento, const QString& NumECF,
                                        const QString& TipoTotaliz, const QDate& DataInicial,
                                        const QDate& DataFinal, TTipoBD TipoBD) {
    // A totalizer without code finds no item under a C420 row.
    return kC4ColunasC425 + QStringLiteral(", ") + C4PaiDia(QStringLiteral("b.DT_DOC")) +
           QStringLiteral(", b.COD_TOT_PAR::text AS PAI_TOT") +
           C4BaseDia(CodContribuinte, CodEstabelecimento, NumECF, DataInicial, DataFinal, QDate(),
                     TipoBD) +
           QStringLiteral(" and b.TP_TOT = ") + SQLSPED::Texto(TipoTotaliz) +
           QStringLiteral(
               " and b.COD_TOT_PAR is not null group by b.DT_DOC, b.COD_TOT_PAR, b.COD_ITEM, "
               "b.UND order by b.DT_DOC, b.COD_TOT_PAR, b.COD_ITEM, b.UND");
}

namespace {

// C460: the coupons of one ECF on the days given, a day's coupons together in the batch form.
// The equipment is read once per day and the struck operations once; the coupons are summed in
// the order of the coupon index and the cancellation rules applied to each coupon (not to each
// row); the number of the coupon in that order spares sorting the coupon numbers again as text.
QString C4Cupons(const QString& CodContribuinte, const QString& CodEstabelecimento,
                 const QString& NumECF, const TC4Dias& Dias) {
    // The ECF text goes both to the equipment lookup for the model and to the equipment condition
    // inside the query, so the two refer to the same machine.
    const QString ecf = C4Ecf(NumECF);
    const auto cupons = C4CuponsDia(CodContribuinte, CodEstabelecimento, NumECF, Dias);
    // This column belongs to the outer select, where only x is visible. The batch form therefore
    // names x.dta_movto_ecf and cannot use Dias.DataSQL, which refers to m.
    const QString modelo =
        SQLSPEDC::EcfFixoColuna(CodContribuinte, CodEstabelecimento, ecf,
                                Dias.Lote ? QStringLiteral("x.dta_movto_ecf") : Dias.DataSQL,
                                kC4Impressoras, SQLSPEDC::fuEntre, QStringLiteral("cod_fmodelo"));
    // In the inner query "group by ... 1" means the first selected column, so COD_SIT has to stay
    // first. "having true" lets the cancellation conditions, which begin with " and", act on whole
    // coupons. Window functions run after "having", so ordem numbers only the coupons kept:
    // '000101' and '000103' get 1 and 2 when '000102' is cancelled. The batch form restarts ordem
    // each day and sorts by day first, then as the single form does.
    return C4ComCancelados(cupons) + QStringLiteral("select ") + modelo +
           QStringLiteral(
               " AS COD_MOD, x.COD_SIT, x.NUM_DOC, to_char(x.dta_movto_ecf, 'ddmmyyyy') AS "
               "DT_DOC, x.VL_DOC, x.VL_PIS, x.VL_COFINS, null::text AS CPF_CNPJ, null::text AS "
               "NOM_ADQ") +
           (Dias.Lote ? QStringLiteral(", ") + C4PaiDia(QStringLiteral("x.dta_movto_ecf"))
                      : QString()) +
           QStringLiteral(
               " from (select coalesce(m.cod_fsituacao, '00') AS COD_SIT, m.nr_seq_oper AS "
               "NUM_DOC, m.dta_movto_ecf, sum") +
           C4Liquido() +
           QStringLiteral(
               " AS VL_DOC, sum(m.vlr_pis) AS VL_PIS, sum(m.vlr_cofins) AS VL_COFINS, "
               "row_number() over (") +
           (Dias.Lote ? QStringLiteral("partition by m.dta_movto_ecf ") : QString()) +
           QStringLiteral("order by m.nr_seq_oper) AS ordem") +
           C4EcfDia(CodContribuinte, CodEstabelecimento, NumECF, Dias) +
           SQLSPEDC::EcfFixoEmUso(CodContribuinte, CodEstabelecimento, ecf, Dias.DataSQL,
                                  kC4Impressoras, SQLSPEDC::fuEntre) +
           SituacaoCupomSQL::ContaLinha(kC4Movto) +
           QStringLiteral(
               " and m.vlr_item > 0 group by m.nr_seq_oper, 1, m.dta_movto_ecf, m.num_ecf "
               "having true") +
           SQLSPEDC::SemMarcadorCancelamento(kC4Movto, cupons) +
           SQLSPEDC::SemProximaCancelada(kC4Movto, true, cupons) +
           (Dias.Lote ? QStringLiteral(") x order by x.dta_movto_ecf, x.COD_SIT, x.ordem")
                      : QStringLiteral(") x order by x.COD_SIT, x.dta_movto_ecf, x.ordem"));
}

// C470: the items of one coupon (NumCupom) of one ECF on one day, or (Lote) of every coupon of
// the day, each with its day and coupon as PAI_DIA and PAI_CUPOM and a coupon's items together.
QString C4ItensCupom(const QString& CodContribuinte, const QString& CodEstabelecimento,
                     const QString& NumECF, const QString& NumCupom, bool Lote,
                     const QDate& DtaMovtoECF, TTipoBD TipoBD, TTipoProcessamentoSPED TipoProcSPED,
                     bool Integracao) {
    // Other kinds of processing get a null string, so the caller has to check for an empty
    // statement before running it.
    if (TipoProcSPED != tpsIcmsIpi && TipoProcSPED != tpsContimatic)
        return QString();
    QString sql = QStringLiteral("select ") + SQLSPED::CodItem(kC4Movto) +
                  QStringLiteral(
                      " AS COD_ITEM, m.qtd_item AS QTD, m.qtd_cancelado AS QTD_CANC, "
                      "m.und_mvto_ecf AS UNID, ") +
                  C4Liquido() +
                  QStringLiteral(
                      " AS VL_ITEM, m.cod_fcst_icms AS CST_ICMS, m.cod_fcfop AS CFOP, "
                      "m.alq_icms AS ALIQ_ICMS, m.vlr_pis AS VL_PIS, m.vlr_cofins AS VL_COFINS");
    if (TipoProcSPED == tpsContimatic) {
        // The column is read only under Integracao; otherwise a null takes its place, so the
        // result has the same columns either way. One value serves both NAT_REC_PIS and
        // NAT_REC_COFINS.
        const QString natRec =
            Integracao ? QStringLiteral("m.cod_fnat_rec") : QStringLiteral("null::text");
        sql += QStringLiteral(", lpad(m.cod_fcst_pis::text, 2, '0') AS CST_PIS, ") +
               SituacaoCupomSQL::BaseContribuicao(kC4Movto, QStringLiteral("pis")) +
               QStringLiteral(
                   " AS VL_BC_PIS, m.alq_pis AS ALIQ_PIS, lpad(m.cod_fcst_cofins::text, 2, '0') "
                   "AS CST_COFINS, ") +
               SituacaoCupomSQL::BaseContribuicao(kC4Movto, QStringLiteral("cofins")) +
               QStringLiteral(
                   " AS VL_BC_COFINS, m.alq_cofins AS ALIQ_COFINS, null::numeric AS "
                   "QUANT_BC_PIS, null::numeric AS ALIQ_PIS_QUANT, null::numeric AS "
                   "QUANT_BC_COFINS, null::numeric AS ALIQ_COFINS_QUANT, null::text AS COD_CTA, "
                   "'1'::text AS IND_MOV, ") +
               natRec + QStringLiteral(" AS NAT_REC_PIS, ") + natRec +
               QStringLiteral(" AS NAT_REC_COFINS");
    }
    // Even the batch form covers a single day. Its parents are the coupons of that day, so
    // dia.Lote stays false and the day column is added by hand below.
    const TC4Dias dia = C4UmDia(DtaMovtoECF, TipoBD);
    // Rows without a coupon number are left out here because the single form cannot return them
    // either: a comparison with null is not true. NumCupom is read only in the other branch, so
    // the batch caller passes it empty.
    if (Lote)
        sql += QStringLiteral(", ") + C4PaiDia(QStringLiteral("m.dta_movto_ecf")) +
               QStringLiteral(", m.nr_seq_oper::text AS PAI_CUPOM") +
               C4EcfDia(CodContribuinte, CodEstabelecimento, NumECF, dia) +
               QStringLiteral(" and m.nr_seq_oper is not null");
    else
        sql += C4EcfDia(CodContribuinte, CodEstabelecimento, NumECF, dia) +
               QStringLiteral(" and m.nr_seq_oper = ") + SQLSPED::Texto(NumCupom);
    // The "with" goes in front only now that the select has its "from" and "where"; from here on,
    // conditions can still be added until the ordering closes the statement. The marker rule
    // applies to each kind of processing.
    const auto cupons = C4CuponsDia(CodContribuinte, CodEstabelecimento, NumECF, dia);
    sql = C4ComCancelados(cupons) + sql + SQLSPEDC::SemMarcadorCancelamento(kC4Movto, cupons);
    // tpsIcmsIpi also applies the line rule and the next-operation cancellation rule. For
    // tpsContimatic without Integracao the item's product has to exist in tab_fproduto, matched by
    // taxpayer, item type and code. With Integracao no further condition is added.
    if (TipoProcSPED == tpsIcmsIpi)
        sql += SituacaoCupomSQL::ContaLinha(kC4Movto) +
               SQLSPEDC::SemProximaCancelada(kC4Movto, true, cupons);
    else if (!Integracao)
        sql += QStringLiteral(
                   " and exists (select 1 from tab_fproduto p where p.cod_fcontribuinte = "
                   "m.cod_fcontribuinte and p.cod_ftipo_ativ_item = m.cod_ftipo_ativ_item and "
                   "p.cod_fproduto = m.cod_fproduto") +
               SQLSPED::Licenca(QStringLiteral("p")) + QStringLiteral(")");
    // A coupon's items by product, those of one product in the order they were stored.
    return sql + (Lote ? QStringLiteral(" order by m.nr_seq_oper, m.cod_fproduto, m.num_fmovto_ecf")
                       : QStringLiteral(" order by m.cod_fproduto"));
}

}  // namespace

QString TBlocoSPED::SQLRegistroC460(const QString& CodContribuinte,
                                    const QString& CodEstabelecimento, const QString& NumECF,
                                    const QDate& DtaMovtoECF, const QString& /*Versao*/,
                                    TTipoBD TipoBD) {
    // One day's coupons, ordered by situation and then by coupon number.
    return C4Cupons(CodContribuinte, CodEstabelecimento, NumECF, C4UmDia(DtaMovtoECF, TipoBD));
}

QString TBlocoSPED::SQLRegistroC460Lote(const QString& CodContribuinte,
                                        const QString& CodEstabelecimento, const QString& NumECF,
                                        const QDate& DataInicial, const QDate& DataFinal,
                                        TTipoBD TipoBD) {
    // The same statement for the period. C4Periodo sets Lote, which adds PAI_DIA and puts the day
    // first in the ordering.
    return C4Cupons(CodContribuinte, CodEstabelecimento, NumECF,
                    C4Periodo(DataInicial, DataFinal, TipoBD));
}

QString TBlocoSPED::SQLRegistroC470(const QString& CodContribuinte,
                                    const QString& CodEstabelecimento, const QString& NumECF,
                                    const QString& NumCupom, const QDate& DtaMovtoECF,
                                    const QString& /*Versao*/, TTipoBD TipoBD,
                                    TTipoProcessamentoSPED TipoProcSPED, bool Integracao) {
    // The items of one coupon, without the PAI_ columns.
    return C4ItensCupom(CodContribuinte, CodEstabelecimento, NumECF, NumCupom, false, DtaMovtoECF,
                        TipoBD, TipoProcSPED, Integracao);
}

QString TBlocoSPED::SQLRegistroC470Lote(const QString& CodContribuinte,
                                        const QString& CodEstabelecimento, const QString& NumECF,
                                        const QDate& DtaMovtoECF, TTipoBD TipoBD,
                                        TTipoProcessamentoSPED TipoProcSPED, bool Integracao) {
    // The items of the day's coupons together, to be matched by PAI_CUPOM; no coupon number is
    // needed.
    return C4ItensCupom(CodContribuinte, CodEstabelecimento, NumECF, QString(), true, DtaMovtoECF,
                        TipoBD, TipoProcSPED, Integracao);
}

QString TBlocoSPED::SQLRegistroC481(const QString& CodContribuinte,
                                    const QString& CodEstabelecimento, const QString& NumECF,
                                    const QDate& DtaMovtoECF, const QString& /*Versao*/,
                                    TTipoBD TipoBD) {
    // C481 and C485 are the same statement with the tax name changed, so a change to the rows
    // counted belongs in C4Contribuicao, where it reaches both.
    return C4Contribuicao(CodContribuinte, CodEstabelecimento, NumECF, C4UmDia(DtaMovtoECF, TipoBD),
                          QStringLiteral("pis"));
}

QString TBlocoSPED::SQLRegistroC481Lote(const QString& CodContribuinte,
                                        const QString& CodEstabelecimento, const QString& NumECF,
                                        const QDate& DataInicial, const QDate& DataFinal,
                                        TTipoBD TipoBD) {
    // The PIS rows of all the ECF's days in one read, grouped by day first. Equal items of two
    // days stay two rows, each with its PAI_DIA.
    return C4Contribuicao(CodContribuinte, CodEstabelecimento, NumECF,
                          C4Periodo(DataInicial, DataFinal, TipoBD), QStringLiteral("pis"));
}

QString TBlocoSPED::SQLRegistroC485(const QString& CodContribuinte,
                                    const QString& CodEstabelecimento, const QString& NumECF,
                                    const QDate& DtaMovtoECF, const QString& /*Versao*/,
                                    TTipoBD TipoBD) {
    // The word also forms the aliases, so this result has CST_COFINS, VL_BC_COFINS and ALIQ_COFINS
    // where C481 has the PIS names.
    return C4Contribuicao(CodContribuinte, CodEstabelecimento, NumECF, C4UmDia(DtaMovtoECF, TipoBD),
                          QStringLiteral("cofins"));
}

QString TBlocoSPED::SQLRegistroC485Lote(const QString& CodContribuinte,
                                        const QString& CodEstabelecimento, const QString& NumECF,
                                        const QDate& DataInicial, const QDate& DataFinal,
                                        TTipoBD TipoBD) {
    // The period form of the COFINS rows, keyed by PAI_DIA as in C481.
    return C4Contribuicao(CodContribuinte, CodEstabelecimento, NumECF,
                          C4Periodo(DataInicial, DataFinal, TipoBD), QStringLiteral("cofins"));
}

// Three results under one name. For tpsPisCofins it lists the equipment models with counted
// coupons in the period; for tpsIcmsIpi and tpsContimatic it gives analytical totals, of one ECF
// on one day or of the whole establishment, as FlgApuracao says. Column sets differ between the
// first and the others, so the caller has to read the result by the kind it asked for.
QString TBlocoSPED::SQLRegistroC490(const QString& CodContribuinte,
                                    const QString& CodEstabelecimento, const QString& NumECF,
                                    const QDate& DataInicial, const QDate& DataFinal,
                                    const QDate& DtaMovtoECF, const QString& /*Versao*/,
                                    TTipoBD TipoBD, TTipoProcessamentoSPED TipoProcSPED,
                                    TTipoSimNao FlgApuracao) {
    const QString periodo = SQLSPEDC::Entre(DataInicial, DataFinal, TipoBD);
    // One row per model found, each with the same first and last day of the period. "distinct"
    // travels in the column list and so lands right after "select". A period without counted
    // coupons gives no row. The "order by 3" refers to COD_MOD, the third column.
    if (TipoProcSPED == tpsPisCofins)
        return QStringLiteral("select to_char(") + SQLSPED::Data(TipoBD, DataInicial) +
               QStringLiteral(", 'ddmmyyyy') AS DT_DOC_INI, to_char(") +
               SQLSPED::Data(TipoBD, DataFinal) +
               QStringLiteral(", 'ddmmyyyy') AS DT_DOC_FIN, x.COD_MOD from (") +
               C4LinhasPeriodo(CodContribuinte, CodEstabelecimento, DataInicial, DataFinal, TipoBD,
                               QStringLiteral("distinct ") + kC4ModeloConsolidado +
                                   QStringLiteral(" AS COD_MOD"),
                               QString()) +
               QStringLiteral(") x order by 3");
    if (TipoProcSPED != tpsIcmsIpi && TipoProcSPED != tpsContimatic)
        return QString();
    // Totals of one ECF on one day. An empty NumECF becomes 0, which matches the coupon rows whose
    // num_ecf is null or 0, because the condition reads a null as 0. NumECF and DtaMovtoECF are
    // used in this branch only.
    if (FlgApuracao == tsnNao) {
        const QString ecf = NumECF.trimmed().isEmpty() ? QStringLiteral("0") : C4Ecf(NumECF);
        const TC4Dias dia = C4UmDia(DtaMovtoECF, TipoBD);
        return C4Analitico(CodContribuinte, CodEstabelecimento,
                           QStringLiteral(" and coalesce(m.num_ecf, 0) = ") + ecf +
                               QStringLiteral(" and m.dta_movto_ecf") + dia.Filtro,
                           false, false,
                           C4CuponsDia(CodContribuinte, CodEstabelecimento, ecf, dia));
    }
    // Totals of the establishment over the period, with no ECF condition in the filter or in the
    // cancellation rule. PorDia keeps the same operation number on two days apart in the inner
    // query.
    return C4Analitico(CodContribuinte, CodEstabelecimento,
                       QStringLiteral(" and m.dta_movto_ecf") + periodo, true, false,
                       {CodContribuinte, CodEstabelecimento, QString(), periodo, true});
}

QString TBlocoSPED::SQLRegistroC490Lote(const QString& CodContribuinte,
                                        const QString& CodEstabelecimento, const QString& NumECF,
                                        const QDate& DataInicial, const QDate& DataFinal,
                                        TTipoBD TipoBD, TTipoProcessamentoSPED TipoProcSPED) {
    // The PIS/COFINS form of C490 is a list of models for the period and has no reduction as
    // parent, so it has no batch form here.
    if (TipoProcSPED != tpsIcmsIpi && TipoProcSPED != tpsContimatic)
        return QString();
    const TC4Dias dias = C4Periodo(DataInicial, DataFinal, TipoBD);
    // One read gives the totals of every day of the ECF. PorDia and Lote are both true: the day
    // has to be grouped inside before it can be returned as PAI_DIA.
    return C4Analitico(CodContribuinte, CodEstabelecimento,
                       QStringLiteral(" and coalesce(m.num_ecf, 0) = ") + C4Ecf(NumECF) +
                           QStringLiteral(" and m.dta_movto_ecf") + dias.Filtro,
                       true, true, C4CuponsDia(CodContribuinte, CodEstabelecimento, NumECF, dias));
}

QString TBlocoSPED::SQLRegistroC491(const QString& CodContribuinte,
                                    const QString& CodEstabelecimento, const QDate& DataInicial,
                                    const QDate& DataFinal, const QString& /*Versao*/,
                                    TTipoBD TipoBD) {
    // Without Lote the model is not a grouping key. Sales of one item at the same CST and rate,
    // 100.00 on a '2D' printer and 50.00 on a '59' unit, come out as one row of 150.00.
    return C4ContribuicaoPeriodo(CodContribuinte, CodEstabelecimento, DataInicial, DataFinal,
                                 TipoBD, QStringLiteral("pis"), false);
}

QString TBlocoSPED::SQLRegistroC495(const QString& CodContribuinte,
                                    const QString& CodEstabelecimento, const QDate& DataInicial,
                                    const QDate& DataFinal, const QString& /*Versao*/,
                                    TTipoBD TipoBD) {
    // Selects the same coupon rows as C491, since the conditions are all in C4LinhasPeriodo; only
    // the tax columns and the grouping by CST and rate change.
    return C4ContribuicaoPeriodo(CodContribuinte, CodEstabelecimento, DataInicial, DataFinal,
                                 TipoBD, QStringLiteral("cofins"), false);
}

QString TBlocoSPED::SQLRegistroC491Lote(const QString& CodContribuinte,
                                        const QString& CodEstabelecimento, const QDate& DataInicial,
                                        const QDate& DataFinal, TTipoBD TipoBD) {
    // Here the model is a key, so the two sales of 100.00 and 50.00 on models '2D' and '59' stay
    // two rows, and PAI_MOD ties each to the C490 row with that COD_MOD.
    return C4ContribuicaoPeriodo(CodContribuinte, CodEstabelecimento, DataInicial, DataFinal,
                                 TipoBD, QStringLiteral("pis"), true);
}

QString TBlocoSPED::SQLRegistroC495Lote(const QString& CodContribuinte,
                                        const QString& CodEstabelecimento, const QDate& DataInicial,
                                        const QDate& DataFinal, TTipoBD TipoBD) {
    // COFINS rows split by model, matched to C490 through PAI_MOD as in C491.
    return C4ContribuicaoPeriodo(CodContribuinte, CodEstabelecimento, DataInicial, DataFinal,
                                 TipoBD, QStringLiteral("cofins"), true);
}
