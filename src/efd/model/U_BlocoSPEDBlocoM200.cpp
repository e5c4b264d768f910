// The builders of block M of EFD Contribuições, contribution side: the stored contribution
// totals and detail (M200/M600, M210/M610), the amounts collected (M205/M605), the contribution
// adjustments (M220/M620), the contributions computed directly, and the revenue without
// contribution by CST and nature (M400/M800, M410/M810).

#include <QStringList>

#include "U_BlocoSPED.h"
#include "U_SQLSPED.h"
#include "U_SQLSPEDBlocoC.h"
#include "U_SituacaoCupomSQL.h"
#include "U_SituacaoDocumentoSQL.h"
#include "U_ValorContabilItem.h"

namespace {

QString MYContrib(TTipoIndicadorCredFiscal flgTipoContrib) {
    // Quoted as text because MYApuracao compares it with the text column flg_tipo_contrib.
    return SQLSPED::Texto(TiposFiscais::TipoIndicadorCredFiscalToString(flgTipoContrib));
}

// Matches a stored apuration by its exact start and end dates, so rows stored for another span of
// days are left out even when they overlap the period. The text continues an existing where:
// SQLRegistroMY00Base and SQLRegistroMY10Base open theirs with 1 = 1 for that purpose.
QString MYApuracao(const QString& Alias, const QString& CodContribuinte, const QDate& DataInicial,
                   const QDate& DataFinal, TTipoIndicadorCredFiscal flgTipoContrib,
                   TTipoBD TipoBD) {
    return SQLSPED::Contribuinte(Alias, CodContribuinte) +
           QStringLiteral(" and %1.dta_ini_escrita = ").arg(Alias) +
           SQLSPED::Data(TipoBD, DataInicial) +
           QStringLiteral(" and %1.dta_fim_escrita = ").arg(Alias) +
           SQLSPED::Data(TipoBD, DataFinal) +
           QStringLiteral(" and %1.flg_tipo_contrib = ").arg(Alias) + MYContrib(flgTipoContrib);
}

// The coupon sales of the taxpayer in the period (net of their cancelled value) by CST (and
// nature when ComNatureza), whose rows satisfy Condicao (on alias ecf): those of an ECF on days
// with a Z reduction of that ECF, and every CF-e (model 59) and NFC-e (model 65), which no
// reduction closes. The rows are summed per ECF and day before the reductions are looked up, so
// the day test costs one probe per ECF day instead of one per coupon row.
QString MYCuponsComReducao(const QString& CodContribuinte, const QDate& DataInicial,
                           const QDate& DataFinal, TTipoBD TipoBD, const QString& Condicao,
                           bool ComNatureza, const QString& AliasValor) {
    // Goes into both the outer select list and the outer group by, so the two stay in step.
    // Without it the outer query adds the natures of a CST together, although the inner query
    // still groups by nature.
    const QString natureza = ComNatureza ? QStringLiteral(", c.cod_fnat_rec") : QString();
    // The 7 in the inner group by is the position of sem_reducao in the select list; a column
    // inserted before it shifts the number. The coalesce keeps sem_reducao from being null, which
    // would fail both the join and the where and lose the row. The licence test belongs to the
    // join: in the where it would meet the null rdz columns of CF-e and NFC-e rows. Coupons of 10,
    // 20 and 5 of one ECF, day, CST and nature become one row of 35 before the join, which counts
    // on one reduction per ECF and day.
    return QStringLiteral(
               "select c.cod_fcontribuinte, 'ECF'::text AS origem, c.cod_fcst_pis AS "
               "cod_fcst_contrib") +
           natureza + QStringLiteral(", sum(c.vlr_item) AS ") + AliasValor +
           QStringLiteral(
               " from (select ecf.cod_fcontribuinte, ecf.cod_festabelecimento, ecf.num_ecf, "
               "ecf.dta_movto_ecf, ecf.cod_fcst_pis, ecf.cod_fnat_rec, coalesce(ecf.cod_fmodelo, "
               "'') in ('59', '65') AS sem_reducao, sum") +
           SituacaoCupomSQL::ValorLiquido(QStringLiteral("ecf")) +
           QStringLiteral(" AS vlr_item from tab_fmovto_ecf ecf where ecf.dta_movto_ecf") +
           SQLSPEDC::Entre(DataInicial, DataFinal, TipoBD) +
           SQLSPED::Contribuinte(QStringLiteral("ecf"), CodContribuinte) + Condicao +
           QStringLiteral(
               " group by ecf.cod_fcontribuinte, ecf.cod_festabelecimento, ecf.num_ecf, "
               "ecf.dta_movto_ecf, ecf.cod_fcst_pis, ecf.cod_fnat_rec, 7) c left join "
               "tab_freducaoz rdz on rdz.cod_fcontribuinte = c.cod_fcontribuinte and "
               "rdz.cod_festabelecimento = c.cod_festabelecimento and rdz.num_ecf = c.num_ecf and "
               "rdz.dta_reducaoz = c.dta_movto_ecf and not c.sem_reducao") +
           SQLSPED::Licenca(QStringLiteral("rdz")) +
           QStringLiteral(
               " where c.sem_reducao or rdz.num_ecf is not null group by "
               "c.cod_fcontribuinte, c.cod_fcst_pis") +
           natureza;
}

// The PIS CST condition of the revenue without contribution on the alias given: the CST given
// at any rate, or without one the CSTs without contribution (5 only at rate 0). CSTs 02 and 03
// (differentiated rates, rate by unit) have their contribution computed in M210/M610: their
// revenue is there, not here.
QString MXCondicaoCst(const QString& Alias, const QString& CSTContrib) {
    // A null or blank CST counts as not given. A given one carries no rate test: asked for CST 5,
    // the query also returns items with a rate above 0.
    if (!CSTContrib.trimmed().isEmpty())
        return QStringLiteral(" and %1.cod_fcst_pis = ").arg(Alias) +
               SQLSPED::Numero(CSTContrib, QStringLiteral("CSTContrib"));
    // The outer parentheses keep the or inside this condition. Without them the period and
    // taxpayer tests before it would no longer apply to the CST 5 alternative. CST 5 passes with
    // alq_pis 0 and fails with 0.65 or with a null rate. The single arg call fills every %1 of the
    // text.
    return QStringLiteral(
               " and (%1.cod_fcst_pis in (4, 6, 7, 8, 9) or (%1.cod_fcst_pis = 5 and "
               "%1.alq_pis = 0))")
        .arg(Alias);
}

// Sales without contribution by CST and nature: documents (of any kind, or only goods exits)
// that count, by their items' revenue (net of every unconditional discount, with the freight,
// insurance and other expenses charged: these CSTs carry no base to read it from), and coupon
// items of days with a Z reduction that count by the coupons' cancellation rule, of an equipment
// in use on their day.
QString MXVendasSemContribuicao(const QString& CodContribuinte, const QDate& DataInicial,
                                const QDate& DataFinal, const QString& CSTContrib, TTipoBD TipoBD,
                                bool SomenteSaidas) {
    // The alias dfp handed to Receita exists only through the join that JuncaoPartes adds, so that
    // join must come before the where and use the same alias. The header is joined on seven
    // columns, so that an item meets its own document and its value is not counted under another
    // one. The period is tested on dta_docto_fiscal, the document's date.
    QString doctos =
        QStringLiteral(
            "select dfi.cod_fcontribuinte, 'DFS'::text AS origem, dfi.cod_fcst_pis AS "
            "cod_fcst_contrib, dfi.cod_fnat_rec_pis AS cod_fnat_rec, sum(") +
        ValorContabilItem::Receita(QStringLiteral("dfi"), QStringLiteral("dfc"),
                                   QStringLiteral("dfp")) +
        QStringLiteral(
            ") AS vlr_base_calc_contrib from tab_fdocto_fiscal_item dfi join tab_fdocto_fiscal "
            "dfc on dfc.cod_fcontribuinte = dfi.cod_fcontribuinte and dfc.cod_festabelecimento "
            "= dfi.cod_festabelecimento and dfc.cod_fparticipante = dfi.cod_fparticipante and "
            "dfc.cod_fdocto_fiscal = dfi.cod_fdocto_fiscal and dfc.flg_docto_fiscal = "
            "dfi.flg_docto_fiscal and dfc.cod_fsistema = dfi.cod_fsistema and dfc.chv_escrita = "
            "dfi.chv_escrita") +
        ValorContabilItem::JuncaoPartes(QStringLiteral("dfi"), QStringLiteral("dfp")) +
        QStringLiteral(" where dfc.dta_docto_fiscal") +
        SQLSPEDC::Entre(DataInicial, DataFinal, TipoBD) +
        SituacaoDocumentoSQL::Conta(QStringLiteral("dfc")) +
        SQLSPED::Contribuinte(QStringLiteral("dfc"), CodContribuinte) +
        SQLSPED::Licenca(QStringLiteral("dfi")) + MXCondicaoCst(QStringLiteral("dfi"), CSTContrib);
    // Flag 3 alone stands for the goods exits; otherwise flag 1 is taken as well. The choice
    // touches only the documents: the coupons below come in either way.
    doctos += SomenteSaidas ? QStringLiteral(" and dfi.flg_docto_fiscal = '3'")
                            : QStringLiteral(" and dfi.flg_docto_fiscal in ('1', '3')");
    // Appended last because the condition on the kind of document still belongs to the where.
    // Grouping by nature as well as by CST is what lets MXPorNatureza split a CST; MXPorCst adds
    // the natures up again.
    doctos +=
        QStringLiteral(" group by dfi.cod_fcontribuinte, dfi.cod_fcst_pis, dfi.cod_fnat_rec_pis");
    // The tests travel as Condicao, so they apply to single coupon rows before the sum per day,
    // and they must use the alias ecf, which exists only in that inner select. ComNatureza is true
    // so that the coupons give the same five columns, in the same order, as the documents' query.
    const QString cupons =
        MYCuponsComReducao(CodContribuinte, DataInicial, DataFinal, TipoBD,
                           MXCondicaoCst(QStringLiteral("ecf"), CSTContrib) +
                               SituacaoCupomSQL::Conta(QStringLiteral("ecf")) +
                               SituacaoCupomSQL::ContaContribuicoes(QStringLiteral("ecf")) +
                               SituacaoCupomSQL::EquipamentoEmUso(QStringLiteral("ecf"), false),
                           true, QStringLiteral("vlr_base_calc_contrib"));
    // A union takes its column names from the first select, so the names MXPorCst and
    // MXPorNatureza read are those of the documents' query. Rows of the same CST and nature on
    // both sides stay apart by origem and are added outside: 1000 in documents and 250 in coupons
    // give a revenue of 1250.
    return doctos + QStringLiteral(" union all ") + cupons;
}

// M400 (M800): the revenue without contribution by PIS CST.
QString MXPorCst(TTipoIndicadorCredFiscal flgTipoContrib, const QString& Vendas) {
    const bool pis = flgTipoContrib == tifPis;
    // Pads the code to two digits, so 4 becomes 04. One string serves select, group by and order
    // by, which have to agree for the grouped select to be valid.
    const QString cst = QStringLiteral("lpad(nra.cod_fcst_contrib::text, 2, '0')");
    // Gives one row per CST with natures and origins added together; a CST without sales has no
    // row. The account and the complement go out as typed nulls, so that a reader by field name
    // still finds them.
    return QStringLiteral("select ") +
           SQLSPED::Texto(pis ? QStringLiteral("M400") : QStringLiteral("M800")) +
           QStringLiteral("::text AS REG, ") + cst +
           (pis ? QStringLiteral(" AS CST_PIS") : QStringLiteral(" AS CST_COFINS")) +
           QStringLiteral(
               ", sum(nra.vlr_base_calc_contrib) AS VL_TOT_REC, null::text AS COD_CTA, "
               "null::text AS DESC_COMPL from (") +
           Vendas + QStringLiteral(") nra group by ") + cst + QStringLiteral(" order by ") + cst;
}

// M410 (M810): the revenue of one CST by nature; nature 0 is no nature (empty).
QString MXPorNatureza(TTipoIndicadorCredFiscal flgTipoContrib, const QString& Vendas) {
    // The pattern ^0*$ matches a code made of nothing but zeros, however many: 0 and 000 become
    // null, while 101 stays. A null nature also comes out null. The case reads only the grouped
    // column, so it needs no entry of its own in the group by. The CST is not in the result, so
    // Vendas has to be limited to one CST by the caller.
    return QStringLiteral("select ") +
           SQLSPED::Texto(flgTipoContrib == tifPis ? QStringLiteral("M410")
                                                   : QStringLiteral("M810")) +
           QStringLiteral(
               "::text AS REG, case when coalesce(nra.cod_fnat_rec, '') ~ '^0*$' then "
               "null::text else nra.cod_fnat_rec end AS NAT_REC, sum(nra.vlr_base_calc_contrib) "
               "AS VL_REC, null::text AS COD_CTA, null::text AS DESC_COMPL from (") +
           Vendas + QStringLiteral(") nra group by nra.cod_fnat_rec order by nra.cod_fnat_rec");
}

// M220 (M620) of an incidence whose adjustments are not filed: the columns the apuration sums
// by name, and no row.
QString MYAjustesVazios(TTipoIndicadorCredFiscal flgTipoContrib) {
    // Column names, order and types follow SQLRegistroMXAJ when it is given a nature, so a column
    // added there is needed here too. The casts are what give the nulls a type, and where 1 = 2
    // holds for no row.
    return QStringLiteral("select ") +
           SQLSPED::Texto(flgTipoContrib == tifPis ? QStringLiteral("M220")
                                                   : QStringLiteral("M620")) +
           QStringLiteral(
               "::text AS REG, null::text AS IND_AJ, null::numeric AS VL_BC_AJ, null::numeric "
               "AS VL_AJ, null::text AS COD_AJ, null::text AS NUM_DOC, null::text AS DESCR_AJ, "
               "null::text AS DT_REF where 1 = 2");
}

// Calls SQLRegistroMXAJ through the class name, without an object, so that method must stay
// static. Both outcomes are queries with the same columns, and the caller needs no special case
// for the regime.
QString MYAjustes(const QString& CodContribuinte, const QDate& DataInicial, const QDate& DataFinal,
                  TTipoIndicadorCredFiscal flgTipoContrib, TTipoIncidenciaTributaria Incidencia,
                  const QString& Versao, TTipoBD TipoBD, TTipoProcessamentoSPED TipoProcSPED) {
    // Only titNaoCumulativo reaches the stored entries; a value added to the enum would get the
    // empty query until it is tested here. The nature is fixed at 1, so contribution adjustments
    // filed under another cod_fnat_cont_rec are not returned.
    if (Incidencia == titNaoCumulativo)
        return TBlocoSPED::SQLRegistroMXAJ(CodContribuinte, DataInicial, DataFinal, flgTipoContrib,
                                           ttacContribuicoes, 1, Versao, TipoBD, TipoProcSPED);
    // Cumulative, both regimes and Simples Nacional alike: a typed empty query, which the
    // apuration's sums by column name can read.
    return MYAjustesVazios(flgTipoContrib);
}

}  // namespace

// Takes the period totals of one contribution as they were stored, without working out the amount
// to collect again; a period that was not stored gives no row. The field names carry no
// contribution suffix, so M200 and M600 differ only in the record code and in the contribution
// filter.
QString TBlocoSPED::SQLRegistroMY00Base(const QString& CodContribuinte, const QDate& DataInicial,
                                        const QDate& DataFinal,
                                        TTipoIndicadorCredFiscal flgTipoContrib,
                                        const QString& /*Versao*/, TTipoBD TipoBD,
                                        TTipoProcessamentoSPED /*TipoProcSPED*/) {
    // Ends without a comma, because each column added below brings its own comma in front.
    QString sql =
        QStringLiteral("select ") +
        SQLSPED::Texto(flgTipoContrib == tifPis ? QStringLiteral("M200") : QStringLiteral("M600")) +
        QStringLiteral("::text AS REG");
    // One list drives both names, the table column and the file field: tot_cont_nc_per gives
    // ccoa.vlr_tot_cont_nc_per AS VL_TOT_CONT_NC_PER. The order of the list is the order of the
    // columns in the result, so a new total has to go in at its place in the record.
    for (const char* col :
         {"tot_cont_nc_per", "tot_cred_desc", "tot_cred_desc_ant", "tot_cont_nc_dev", "ret_nc",
          "out_ded_nc", "cont_nc_rec", "tot_cont_cum_per", "ret_cum", "out_ded_cum", "cont_cum_rec",
          "tot_cont_rec"})
        sql += QStringLiteral(", ccoa.vlr_%1 AS VL_%2")
                   .arg(QLatin1String(col), QString::fromLatin1(col).toUpper());
    return sql + QStringLiteral(" from tab_fccontrib_apur ccoa where 1 = 1") +
           MYApuracao(QStringLiteral("ccoa"), CodContribuinte, DataInicial, DataFinal,
                      flgTipoContrib, TipoBD);
}

// The regime has no effect here: the nc and cum totals are columns of the same stored row and come
// back together.
QString TBlocoSPED::SQLRegistroM200A(const QString& CodContribuinte, const QDate& DataInicial,
                                     const QDate& DataFinal,
                                     TTipoIncidenciaTributaria /*IndIncidenciaTributaria*/,
                                     const QString& Versao, TTipoBD TipoBD,
                                     TTipoProcessamentoSPED TipoProcSPED) {
    return SQLRegistroMY00Base(CodContribuinte, DataInicial, DataFinal, tifPis, Versao, TipoBD,
                               TipoProcSPED);
}

QString TBlocoSPED::SQLRegistroM600A(const QString& CodContribuinte, const QDate& DataInicial,
                                     const QDate& DataFinal,
                                     TTipoIncidenciaTributaria /*IndIncidenciaTributaria*/,
                                     const QString& Versao, TTipoBD TipoBD,
                                     TTipoProcessamentoSPED TipoProcSPED) {
    return SQLRegistroMY00Base(CodContribuinte, DataInicial, DataFinal, tifCofins, Versao, TipoBD,
                               TipoProcSPED);
}

// Reads the stored detail behind the totals of SQLRegistroMY00Base, under the same taxpayer,
// period and contribution conditions.
QString TBlocoSPED::SQLRegistroMY10Base(const QString& CodContribuinte, const QDate& DataInicial,
                                        const QDate& DataFinal,
                                        TTipoIndicadorCredFiscal flgTipoContrib,
                                        const QString& /*Versao*/, TTipoBD TipoBD,
                                        TTipoProcessamentoSPED /*TipoProcSPED*/) {
    const bool pis = flgTipoContrib == tifPis;
    // VL_BC_CONT_AJUS is the one amount worked out here: a base of 1000 with increases of 50 and
    // reductions of 20 gives 1030. Each term has its own coalesce, since a single null would make
    // the whole sum null. VL_BC_CONT goes out as stored, so a null base stays null there while the
    // adjusted base counts it as 0. The contribution code is padded to two digits, 1 becoming 01,
    // and the sort keeps the rates of one code together.
    return QStringLiteral("select ") +
           SQLSPED::Texto(pis ? QStringLiteral("M210") : QStringLiteral("M610")) +
           QStringLiteral(
               "::text AS REG, lpad(ccod.cod_fnat_cont_rec::text, 2, '0') AS COD_CONT, "
               "ccod.vlr_rec_brt AS VL_REC_BRT, ccod.vlr_bc_cont AS VL_BC_CONT, "
               "coalesce(ccod.vlr_ajus_acres_bc, 0) AS VL_AJUS_ACRES_BC_%1, "
               "coalesce(ccod.vlr_ajus_reduc_bc, 0) AS VL_AJUS_REDUC_BC_%1, "
               "coalesce(ccod.vlr_bc_cont, 0) + coalesce(ccod.vlr_ajus_acres_bc, 0) - "
               "coalesce(ccod.vlr_ajus_reduc_bc, 0) AS VL_BC_CONT_AJUS, "
               "ccod.alq_contrib AS ALIQ_%1, ccod.qtd_bc_contrib AS QUANT_BC_%1, "
               "ccod.alq_contrib_quant AS ALIQ_%1_QUANT, ccod.vlr_cont_apur AS VL_CONT_APUR, "
               "ccod.vlr_ajus_acres AS VL_AJUS_ACRES, ccod.vlr_ajus_reduc AS VL_AJUS_REDUC, "
               "ccod.vlr_cont_difer AS VL_CONT_DIFER, ccod.vlr_cont_difer_ant AS "
               "VL_CONT_DIFER_ANT, ccod.vlr_cont_per AS VL_CONT_PER from tab_fccontrib_apur_det "
               "ccod where 1 = 1")
               .arg(pis ? QStringLiteral("PIS") : QStringLiteral("COFINS")) +
           MYApuracao(QStringLiteral("ccod"), CodContribuinte, DataInicial, DataFinal,
                      flgTipoContrib, TipoBD) +
           QStringLiteral(" order by ccod.cod_fnat_cont_rec, ccod.alq_contrib");
}

// The regime is not used as a filter: the rows stored for the period come back whatever regime is
// passed.
QString TBlocoSPED::SQLRegistroM210A(const QString& CodContribuinte, const QDate& DataInicial,
                                     const QDate& DataFinal,
                                     TTipoIncidenciaTributaria /*IndIncidenciaTributaria*/,
                                     const QString& Versao, TTipoBD TipoBD,
                                     TTipoProcessamentoSPED TipoProcSPED) {
    return SQLRegistroMY10Base(CodContribuinte, DataInicial, DataFinal, tifPis, Versao, TipoBD,
                               TipoProcSPED);
}

QString TBlocoSPED::SQLRegistroM610A(const QString& CodContribuinte, const QDate& DataInicial,
                                     const QDate& DataFinal,
                                     TTipoIncidenciaTributaria /*IndIncidenciaTributaria*/,
                                     const QString& Versao, TTipoBD TipoBD,
                                     TTipoProcessamentoSPED TipoProcSPED) {
    return SQLRegistroMY10Base(CodContribuinte, DataInicial, DataFinal, tifCofins, Versao, TipoBD,
                               TipoProcSPED);
}

namespace {

// Serves M205 and M605, which differ only in the record code and the type letter. Nothing is
// summed: two collections with the same field and revenue code give two rows.
QString MRecolhimentos(const QString& Registro, const QString& Tipo, const QString& CodContribuinte,
                       const QDate& DataInicial, const QDate& DataFinal, TTipoBD TipoBD) {
    // Selects by dta_competencia within the period, not by the exact dates of an apuration as
    // MYApuracao does. That date is not in the select list but is the last sort key, so rows of
    // the same field and revenue code come in date order.
    return QStringLiteral("select ") + SQLSPED::Texto(Registro) +
           QStringLiteral(
               "::text AS REG, cr.cod_campo_bloco_m AS NUM_CAMPO, cr.cod_receita AS COD_REC, "
               "cr.vlr_recolhimento AS VL_DEBITO from tab_fcontribuicoes_recto cr where "
               "cr.dta_competencia") +
           SQLSPEDC::Entre(DataInicial, DataFinal, TipoBD) +
           SQLSPED::Contribuinte(QStringLiteral("cr"), CodContribuinte) +
           QStringLiteral(" and cr.flg_tipo_recolhimento = ") + SQLSPED::Texto(Tipo) +
           QStringLiteral(" order by cr.cod_campo_bloco_m, cr.cod_receita, cr.dta_competencia");
}

}  // namespace

// The letter P selects the PIS collections and must go with the record code M205. The regime is
// not needed, as cod_campo_bloco_m on each row tells which field the amount belongs to.
QString TBlocoSPED::SQLRegistroM205(const QString& CodContribuinte, const QDate& DataInicial,
                                    const QDate& DataFinal,
                                    TTipoIncidenciaTributaria /*IndIncidenciaTributaria*/,
                                    const QString& /*Versao*/, TTipoBD TipoBD,
                                    TTipoProcessamentoSPED /*TipoProcSPED*/) {
    return MRecolhimentos(QStringLiteral("M205"), QStringLiteral("P"), CodContribuinte, DataInicial,
                          DataFinal, TipoBD);
}

// The type is the letter C, not the contribution code that MYContrib gives; flg_tipo_recolhimento
// has a coding of its own, and the two must not be mixed.
QString TBlocoSPED::SQLRegistroM605(const QString& CodContribuinte, const QDate& DataInicial,
                                    const QDate& DataFinal,
                                    TTipoIncidenciaTributaria /*IndIncidenciaTributaria*/,
                                    const QString& /*Versao*/, TTipoBD TipoBD,
                                    TTipoProcessamentoSPED /*TipoProcSPED*/) {
    return MRecolhimentos(QStringLiteral("M605"), QStringLiteral("C"), CodContribuinte, DataInicial,
                          DataFinal, TipoBD);
}

// Here the regime does matter, unlike in SQLRegistroM200A, SQLRegistroM210A and SQLRegistroM205:
// outside titNaoCumulativo the query has its columns but no row.
QString TBlocoSPED::SQLRegistroM220(const QString& CodContribuinte, const QDate& DataInicial,
                                    const QDate& DataFinal,
                                    TTipoIncidenciaTributaria IndIncidenciaTributaria,
                                    const QString& Versao, TTipoBD TipoBD,
                                    TTipoProcessamentoSPED TipoProcSPED) {
    return MYAjustes(CodContribuinte, DataInicial, DataFinal, tifPis, IndIncidenciaTributaria,
                     Versao, TipoBD, TipoProcSPED);
}

// Even in the non-cumulative regime an entry with a PIS value only is left out, because
// SQLRegistroMXAJ requires vlr_cofins_aj above 0.
QString TBlocoSPED::SQLRegistroM620(const QString& CodContribuinte, const QDate& DataInicial,
                                    const QDate& DataFinal,
                                    TTipoIncidenciaTributaria IndIncidenciaTributaria,
                                    const QString& Versao, TTipoBD TipoBD,
                                    TTipoProcessamentoSPED TipoProcSPED) {
    return MYAjustes(CodContribuinte, DataInicial, DataFinal, tifCofins, IndIncidenciaTributaria,
                     Versao, TipoBD, TipoProcSPED);
}

// The sales source of M400, M410, M800 and M810, which wrap its text as a derived table. A blank
// CSTContrib asks for the whole set of CSTs without contribution, a filled one for that CST alone.
QString TBlocoSPED::SQLRegistroMX10(const QString& CodContribuinte, const QDate& DataInicial,
                                    const QDate& DataFinal, const QString& CSTContrib,
                                    const QString& /*Versao*/, TTipoBD TipoBD,
                                    TTipoProcessamentoSPED /*TipoProcSPED*/) {
    return MXVendasSemContribuicao(CodContribuinte, DataInicial, DataFinal, CSTContrib, TipoBD,
                                   false);
}

// Differs from SQLRegistroMX10 only in the last argument: the documents are limited to flag 3,
// while the coupons are the same.
QString TBlocoSPED::SQLRegistroMW10(const QString& CodContribuinte, const QDate& DataInicial,
                                    const QDate& DataFinal, const QString& CSTContrib,
                                    const QString& /*Versao*/, TTipoBD TipoBD,
                                    TTipoProcessamentoSPED /*TipoProcSPED*/) {
    return MXVendasSemContribuicao(CodContribuinte, DataInicial, DataFinal, CSTContrib, TipoBD,
                                   true);
}

// The null CST makes MXCondicaoCst use its default set, so CST 5 enters only with items at rate 0.
QString TBlocoSPED::SQLRegistroM400(const QString& CodContribuinte, const QDate& DataInicial,
                                    const QDate& DataFinal, const QString& Versao, TTipoBD TipoBD,
                                    TTipoProcessamentoSPED TipoProcSPED) {
    return MXPorCst(tifPis, SQLRegistroMX10(CodContribuinte, DataInicial, DataFinal, QString(),
                                            Versao, TipoBD, TipoProcSPED));
}

// Built on the same sales as SQLRegistroM400, so for one period both give the same amount for each
// CST.
QString TBlocoSPED::SQLRegistroM800(const QString& CodContribuinte, const QDate& DataInicial,
                                    const QDate& DataFinal, const QString& Versao, TTipoBD TipoBD,
                                    TTipoProcessamentoSPED TipoProcSPED) {
    // The COFINS record reads the PIS CSTs.
    return MXPorCst(tifCofins, SQLRegistroMX10(CodContribuinte, DataInicial, DataFinal, QString(),
                                               Versao, TipoBD, TipoProcSPED));
}

// The caller has to name the CST. A blank one would add up the natures of several CSTs, and the
// result has no CST column to tell them apart.
QString TBlocoSPED::SQLRegistroM410(const QString& CodContribuinte, const QDate& DataInicial,
                                    const QDate& DataFinal, const QString& CSTContrib,
                                    const QString& Versao, TTipoBD TipoBD,
                                    TTipoProcessamentoSPED TipoProcSPED) {
    return MXPorNatureza(tifPis, SQLRegistroMX10(CodContribuinte, DataInicial, DataFinal,
                                                 CSTContrib, Versao, TipoBD, TipoProcSPED));
}

// For the same CST and period the amounts equal those of SQLRegistroM410; only the record code
// differs.
QString TBlocoSPED::SQLRegistroM810(const QString& CodContribuinte, const QDate& DataInicial,
                                    const QDate& DataFinal, const QString& CSTContrib,
                                    const QString& Versao, TTipoBD TipoBD,
                                    TTipoProcessamentoSPED TipoProcSPED) {
    return MXPorNatureza(tifCofins, SQLRegistroMX10(CodContribuinte, DataInicial, DataFinal,
                                                    CSTContrib, Versao, TipoBD, TipoProcSPED));
}
