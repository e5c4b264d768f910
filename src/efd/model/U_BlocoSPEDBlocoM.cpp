// The builders of block M of EFD Contribuições, credit side: the adjustment entries shared by
// M110, M510, M220 and M620, the stored credit totals and detail (M100/M500 and M105/M505 read
// back from the apuration) and the credits computed directly from the documents.

#include <QStringList>

#include "U_BlocoSPED.h"
#include "U_DialetoSQL.h"
#include "U_SQLSPED.h"
#include "U_SQLSPEDBlocoC.h"

namespace {

// The stored-code value of a contribution: "1" PIS, "2" COFINS.
QString MContrib(TTipoIndicadorCredFiscal flgTipoContrib) {
    // The code goes into the SQL as a quoted text literal, because flg_tipo_contrib is compared as
    // text in MApuracao.
    return SQLSPED::Texto(TiposFiscais::TipoIndicadorCredFiscalToString(flgTipoContrib));
}

// The column suffix of a contribution in the file's field names.
QString MSufixo(TTipoIndicadorCredFiscal flgTipoContrib) {
    // Anything other than tifPis comes out as COFINS. The stored queries use the suffix as it
    // stands (VL_BC_PIS), the direct ones lower it first (vl_bc_pis); unquoted SQL names ignore
    // case, so both forms name the same field.
    return flgTipoContrib == tifPis ? QStringLiteral("PIS") : QStringLiteral("COFINS");
}

// A stored apuration row of exactly this period and contribution.
QString MApuracao(const QString& Alias, const QString& CodContribuinte, const QDate& DataInicial,
                  const QDate& DataFinal, TTipoIndicadorCredFiscal flgTipoContrib, TTipoBD TipoBD) {
    // The text continues an existing where, which is why the queries that use it end theirs in 1 =
    // 1. Both period dates are tested by equality, not as a range: asked for 1 to 31 January, a
    // row stored for 1 to 15 January is not returned. Alias has to be the one the caller gave the
    // table in its from.
    return SQLSPED::Contribuinte(Alias, CodContribuinte) +
           QStringLiteral(" and %1.dta_ini_escrita = ").arg(Alias) +
           SQLSPED::Data(TipoBD, DataInicial) +
           QStringLiteral(" and %1.dta_fim_escrita = ").arg(Alias) +
           SQLSPED::Data(TipoBD, DataFinal) +
           QStringLiteral(" and %1.flg_tipo_contrib = ").arg(Alias) + MContrib(flgTipoContrib);
}

// Adjustment sums of an adjustment query (M110, M510, M220 or M620) per indicator, one row per
// record code: reductions (IND_AJ 0) and increases (1), values and bases.
QString MSomaAjustes(const QString& Ajustes) {
    // Reads the adjustment query only by the names reg, ind_aj, vl_aj and vl_bc_aj, so a column
    // renamed in SQLRegistroMXAJ breaks this sum. Entries of 10 and 5 with IND_AJ 1 and one of 3
    // with IND_AJ 0 give vl_ajus_acres 15 and vl_ajus_reduc 3. Without adjustments the group by
    // gives no row at all, so the caller has to outer-join the result and turn the nulls into 0.
    return QStringLiteral(
               "(select aj.reg, sum(case when aj.ind_aj = '0' then aj.vl_aj else 0 end) AS "
               "vl_ajus_reduc, sum(case when aj.ind_aj = '1' then aj.vl_aj else 0 end) AS "
               "vl_ajus_acres, sum(case when aj.ind_aj = '0' then aj.vl_bc_aj else 0 end) AS "
               "vl_bc_ajus_reduc, sum(case when aj.ind_aj = '1' then aj.vl_bc_aj else 0 end) AS "
               "vl_bc_ajus_acres from (") +
           Ajustes + QStringLiteral(") aj group by aj.reg)");
}

// Credit computed directly (M100, M500): the bases of MX05 at the basic rate, with the
// adjustments of M110 (M510).
QString MCreditoDireto(TTipoIndicadorCredFiscal flgTipoContrib, const QString& Bases,
                       const QString& Ajustes) {
    const bool pis = flgTipoContrib == tifPis;
    const QString s = MSufixo(flgTipoContrib).toLower();
    // Rates in percent, kept as text with a decimal point so that the same digits go into the rate
    // column and into the product.
    const QString aliq = pis ? QStringLiteral("1.65") : QStringLiteral("7.60");
    // Built once because it is used twice, for vl_cred and inside vl_cred_disp, and both must
    // round alike. A base of 1234.56 gives 20.37024 for PIS, rounded to 20.37, and 93.82656 for
    // COFINS, rounded to 93.83.
    const QString credito = QStringLiteral("round(b.vl_bc * %1 / 100, 2)").arg(aliq);
    // The base is an aggregate without group by, so there is exactly one row even when the period
    // has no document; base and credit are then 0. The left join keeps that row when there is no
    // adjustment, and finds at most one sum because MSomaAjustes gives one row per record code.
    // With a credit of 20.37, increases of 5 and reductions of 2, vl_cred_disp is 23.37.
    return QStringLiteral("select ") +
           SQLSPED::Texto(pis ? QStringLiteral("M100") : QStringLiteral("M500")) +
           QStringLiteral(
               "::text AS reg, '101'::text AS cod_cred, '0'::text AS ind_cred_ori, b.vl_bc AS "
               "vl_bc_%1, %2 AS aliq_%1, null::numeric AS quant_bc_%1, null::numeric AS "
               "aliq_%1_quant, ")
               .arg(s, aliq) +
           credito +
           QStringLiteral(
               " AS vl_cred, coalesce(aj.vl_ajus_acres, 0) AS vl_ajus_acres, "
               "coalesce(aj.vl_ajus_reduc, 0) AS vl_ajus_reduc, 0 AS %1, ")
               .arg(pis ? QStringLiteral("vl_cred_dif") : QStringLiteral("vl_cred_difer")) +
           credito +
           QStringLiteral(
               " + coalesce(aj.vl_ajus_acres, 0) - coalesce(aj.vl_ajus_reduc, 0) AS "
               "vl_cred_disp, null::text AS ind_desc_cred, 0 AS vl_cred_desc, 0 AS sld_cred "
               "from (select coalesce(sum(nra.vlr_base_calc_contrib), 0) AS vl_bc from (") +
           Bases + QStringLiteral(") nra) b left join ") + MSomaAjustes(Ajustes) +
           QStringLiteral(" aj on aj.reg = ") +
           SQLSPED::Texto(pis ? QStringLiteral("M110") : QStringLiteral("M510"));
}

// Credit detail computed directly (M105, M505), by the PIS CST of MX05.
QString MDetalheDireto(TTipoIndicadorCredFiscal flgTipoContrib, const QString& Bases) {
    const QString s = MSufixo(flgTipoContrib).toLower();
    // Select, group by and order by need the same expression; if the copies differed, the database
    // would refuse the column as not grouped.
    const QString cst = QStringLiteral("lpad(nra.cod_fcst_contrib::text, 2, '0')");
    // The whole base is reported as non-cumulative: a CST 50 base of 500 appears as 500 in the
    // total, in the nc part and in the final base, and the cumulative part is null. With no base
    // there is no row, whereas MCreditoDireto still gives one row of zeros.
    return QStringLiteral("select ") +
           SQLSPED::Texto(flgTipoContrib == tifPis ? QStringLiteral("M105")
                                                   : QStringLiteral("M505")) +
           QStringLiteral("::text AS reg, '01'::text AS nat_bc_cred, ") + cst +
           QStringLiteral(
               " AS cst_%1, sum(nra.vlr_base_calc_contrib) AS vl_bc_%1_tot, null::numeric AS "
               "vl_bc_%1_cum, sum(nra.vlr_base_calc_contrib) AS vl_bc_%1_nc, "
               "sum(nra.vlr_base_calc_contrib) AS vl_bc_%1, null::numeric AS quant_bc_%1_tot, 0 "
               "AS quant_bc_%1, null::text AS desc_cred from (")
               .arg(s) +
           Bases + QStringLiteral(") nra group by ") + cst + QStringLiteral(" order by ") + cst;
}

}  // namespace

// Serves four records from one table. codNat has two modes: 0 takes every nature and adds it as a
// last column, cod_fnat; any other value filters on that nature and leaves the column out, so a
// reader must know which mode was asked for.
QString TBlocoSPED::SQLRegistroMXAJ(const QString& CodContribuinte, const QDate& DataInicial,
                                    const QDate& DataFinal, TTipoIndicadorCredFiscal flgTipoContrib,
                                    TTipoAjusteContrib FlgTipoAjuste, int codNat,
                                    const QString& /*Versao*/, TTipoBD TipoBD,
                                    TTipoProcessamentoSPED /*TipoProcSPED*/) {
    const bool pis = flgTipoContrib == tifPis;
    const bool credito = FlgTipoAjuste == ttacCredito;
    // The record code is more than a label: MCreditoDireto joins the adjustment sums on M110 or
    // M510, so a change here has to be made there too.
    const QString registro = credito ? (pis ? QStringLiteral("M110") : QStringLiteral("M510"))
                                     : (pis ? QStringLiteral("M220") : QStringLiteral("M620"));
    // Picks the pair of value columns of one contribution. An entry with amounts above 0 in both
    // pairs is returned for PIS and again for COFINS, each time with its own amounts.
    const QString c = pis ? QStringLiteral("pis") : QStringLiteral("cofins");
    // The nature the entry is filed under: of the contribution for contribution adjustments,
    // of the credit base for credit adjustments.
    const QString natureza = QStringLiteral(
        "(case when ccaa.flg_tipo_aj = '0' then ccaa.cod_fnat_cont_rec else "
        "ccaa.cod_fnat_bc_cred end)");
    // The arg call binds to the literal before it, so only that literal's %1 is filled. The
    // process is reached by a left join: an entry without one stays, with NUM_DOC null. When the
    // entry has no description, that of the process is used. DT_REF has no separators, so 5 March
    // starts with 0503, followed by the year.
    QString sql = QStringLiteral("select ") + SQLSPED::Texto(registro) +
                  QStringLiteral(
                      "::text AS REG, ccaa.flg_ind_aj AS IND_AJ, ccaa.vlr_bc_%1_aj AS VL_BC_AJ, "
                      "ccaa.vlr_%1_aj AS VL_AJ, ccaa.cod_fcontrib_cred_aj AS COD_AJ, "
                      "pref.num_processo_ref AS NUM_DOC, coalesce(ccaa.des_aj, "
                      "pref.des_processo_ref) AS DESCR_AJ, to_char(ccaa.dta_aj, 'DDMMYYYY') AS "
                      "DT_REF")
                      .arg(c);
    // Must come before the from text is appended. It lets a caller that asked for every nature at
    // once tell the entries apart.
    if (codNat == 0)
        sql += QStringLiteral(", ") + natureza + QStringLiteral(" AS cod_fnat");
    // Each contribution's records take the entries with a value of their own contribution.
    sql += QStringLiteral(
               " from tab_fcontrib_cred_aj_apur ccaa left join tab_fprocesso_ref pref on "
               "pref.cod_fcontribuinte = ccaa.cod_fcontribuinte and pref.idt_processo_ref = "
               "ccaa.idt_processo_ref where ccaa.vlr_%1_aj > 0")
               .arg(c) +
           SQLSPED::Contribuinte(QStringLiteral("ccaa"), CodContribuinte) +
           QStringLiteral(" and ccaa.flg_tipo_aj = ") +
           SQLSPED::Texto(TiposFiscais::TipoAjusteContribToString(FlgTipoAjuste)) +
           QStringLiteral(" and ccaa.dta_aj") + SQLSPEDC::Entre(DataInicial, DataFinal, TipoBD);
    // Compares the whole case expression, since an entry keeps its nature in one of two columns
    // according to flg_tipo_aj. For a credit adjustment with codNat 1 the test comes down to
    // cod_fnat_bc_cred = 1.
    if (codNat != 0)
        sql += QStringLiteral(" and ") + natureza + QStringLiteral(" = ") + QString::number(codNat);
    return sql + QStringLiteral(" order by ccaa.num_fcontrib_cred_aj_apur");
}

// Takes only credit adjustments of nature 1. The same text is the adjustment source of
// SQLRegistroM100, so changing this filter also changes the available credit of M100.
QString TBlocoSPED::SQLRegistroM110(const QString& CodContribuinte, const QDate& DataInicial,
                                    const QDate& DataFinal, const QString& Versao, TTipoBD TipoBD,
                                    TTipoProcessamentoSPED TipoProcSPED) {
    return SQLRegistroMXAJ(CodContribuinte, DataInicial, DataFinal, tifPis, ttacCredito, 1, Versao,
                           TipoBD, TipoProcSPED);
}

// Feeds SQLRegistroM500 as SQLRegistroM110 feeds SQLRegistroM100. An entry with a PIS value only
// is not returned, because the test is on vlr_cofins_aj.
QString TBlocoSPED::SQLRegistroM510(const QString& CodContribuinte, const QDate& DataInicial,
                                    const QDate& DataFinal, const QString& Versao, TTipoBD TipoBD,
                                    TTipoProcessamentoSPED TipoProcSPED) {
    return SQLRegistroMXAJ(CodContribuinte, DataInicial, DataFinal, tifCofins, ttacCredito, 1,
                           Versao, TipoBD, TipoProcSPED);
}

// Reads back totals already stored and recalculates nothing. A period without a stored apuration
// gives no row, unlike SQLRegistroM100, which gives one row in any case.
QString TBlocoSPED::SQLRegistroMX00Base(const QString& CodContribuinte, const QDate& DataInicial,
                                        const QDate& DataFinal,
                                        TTipoIndicadorCredFiscal flgTipoContrib,
                                        const QString& /*Versao*/, TTipoBD TipoBD,
                                        TTipoProcessamentoSPED /*TipoProcSPED*/) {
    const bool pis = flgTipoContrib == tifPis;
    // %2 is needed because the deferred credit field has another name in each record: VL_CRED_DIF
    // in M100, VL_CRED_DIFER in M500. Quantities and unit rates of 0 become null, so they do not
    // show as a credit by quantity. The sort keys, credit type, origin and rate, are the three
    // values SQLRegistroMX05Base takes to find the detail.
    return QStringLiteral("select ") +
           SQLSPED::Texto(pis ? QStringLiteral("M100") : QStringLiteral("M500")) +
           QStringLiteral(
               "::text AS REG, cca.cod_ftipo_credito AS COD_CRED, cca.flg_ind_cred_ori AS "
               "IND_CRED_ORI, cca.vlr_bc_cred AS VL_BC_%1, cca.alq_contrib AS ALIQ_%1, "
               "nullif(cca.qtd_bc_contrib, 0) AS QUANT_BC_%1, nullif(cca.alq_contrib_quant, 0) "
               "AS ALIQ_%1_QUANT, cca.vlr_cred AS VL_CRED, cca.vlr_ajus_acres AS VL_AJUS_ACRES, "
               "cca.vlr_ajus_reduc AS VL_AJUS_REDUC, cca.vlr_cred_dif AS %2, cca.vlr_cred_disp "
               "AS VL_CRED_DISP, cca.flg_ind_desc_cred AS IND_DESC_CRED, cca.vlr_cred_desc AS "
               "VL_CRED_DESC, cca.vlr_sld_cred AS SLD_CRED from tab_fccredito_apur cca where 1 "
               "= 1")
               .arg(MSufixo(flgTipoContrib),
                    pis ? QStringLiteral("VL_CRED_DIF") : QStringLiteral("VL_CRED_DIFER")) +
           MApuracao(QStringLiteral("cca"), CodContribuinte, DataInicial, DataFinal, flgTipoContrib,
                     TipoBD) +
           QStringLiteral(" order by cca.cod_ftipo_credito, cca.flg_ind_cred_ori, cca.alq_contrib");
}

QString TBlocoSPED::SQLRegistroM100A(const QString& CodContribuinte, const QDate& DataInicial,
                                     const QDate& DataFinal, const QString& Versao, TTipoBD TipoBD,
                                     TTipoProcessamentoSPED TipoProcSPED) {
    return SQLRegistroMX00Base(CodContribuinte, DataInicial, DataFinal, tifPis, Versao, TipoBD,
                               TipoProcSPED);
}

QString TBlocoSPED::SQLRegistroM500A(const QString& CodContribuinte, const QDate& DataInicial,
                                     const QDate& DataFinal, const QString& Versao, TTipoBD TipoBD,
                                     TTipoProcessamentoSPED TipoProcSPED) {
    return SQLRegistroMX00Base(CodContribuinte, DataInicial, DataFinal, tifCofins, Versao, TipoBD,
                               TipoProcSPED);
}

// Gives the detail under one stored total. The caller passes the origin, credit type and rate of a
// row of SQLRegistroMX00Base, and only detail rows equal in all three come back. The rate is also
// tested by equality, so it must be the stored one.
QString TBlocoSPED::SQLRegistroMX05Base(const QString& CodContribuinte, const QDate& DataInicial,
                                        const QDate& DataFinal,
                                        TTipoIndicadorCredFiscal flgTipoContrib,
                                        const QString& sFlgOrigem, int iCodCredito,
                                        double fAlqContrib, const QString& /*Versao*/,
                                        TTipoBD TipoBD, TTipoProcessamentoSPED /*TipoProcSPED*/) {
    // COD_CRED, IND_CRED_ORI and the rate repeat the filter values on each row, which ties a
    // detail row to its total.
    return QStringLiteral("select ") +
           SQLSPED::Texto(flgTipoContrib == tifPis ? QStringLiteral("M105")
                                                   : QStringLiteral("M505")) +
           QStringLiteral(
               "::text AS REG, cad.cod_fnat_bc_cred AS NAT_BC_CRED, cad.cod_fcst_contrib AS "
               "CST_%1, cad.vlr_bc_contrib_tot AS VL_BC_%1_TOT, cad.vlr_bc_contrib_cum AS "
               "VL_BC_%1_CUM, cad.vlr_bc_contrib_nc AS VL_BC_%1_NC, cad.vlr_bc_contrib AS "
               "VL_BC_%1, nullif(cad.qtd_bc_contrib_tot, 0) AS QUANT_BC_%1_TOT, "
               "cad.qtd_bc_contrib AS QUANT_BC_%1, cad.des_cred AS DESC_CRED, "
               "cad.cod_ftipo_credito AS COD_CRED, cad.flg_ind_cred_ori AS IND_CRED_ORI, "
               "cad.alq_contrib AS ALIQ_%1 from tab_fccredito_apur_det cad where 1 = 1")
               .arg(MSufixo(flgTipoContrib)) +
           MApuracao(QStringLiteral("cad"), CodContribuinte, DataInicial, DataFinal, flgTipoContrib,
                     TipoBD) +
           QStringLiteral(" and cad.flg_ind_cred_ori = ") + SQLSPED::Texto(sFlgOrigem) +
           QStringLiteral(" and cad.cod_ftipo_credito = ") + QString::number(iCodCredito) +
           QStringLiteral(" and cad.alq_contrib = ") + TDialetoSQL::FloatToSQL(fAlqContrib, 4) +
           QStringLiteral(" order by cad.cod_fnat_bc_cred, cad.cod_fcst_contrib");
}

// The keys must come from a PIS total (SQLRegistroM100A): the contribution is fixed here, so keys
// taken from an M500 row would be looked up among the PIS rows.
QString TBlocoSPED::SQLRegistroM105A(const QString& CodContribuinte, const QDate& DataInicial,
                                     const QDate& DataFinal, const QString& sFlgOrigem,
                                     int iCodCredito, double fAlqContrib, const QString& Versao,
                                     TTipoBD TipoBD, TTipoProcessamentoSPED TipoProcSPED) {
    return SQLRegistroMX05Base(CodContribuinte, DataInicial, DataFinal, tifPis, sFlgOrigem,
                               iCodCredito, fAlqContrib, Versao, TipoBD, TipoProcSPED);
}

QString TBlocoSPED::SQLRegistroM505A(const QString& CodContribuinte, const QDate& DataInicial,
                                     const QDate& DataFinal, const QString& sFlgOrigem,
                                     int iCodCredito, double fAlqContrib, const QString& Versao,
                                     TTipoBD TipoBD, TTipoProcessamentoSPED TipoProcSPED) {
    return SQLRegistroMX05Base(CodContribuinte, DataInicial, DataFinal, tifCofins, sFlgOrigem,
                               iCodCredito, fAlqContrib, Versao, TipoBD, TipoProcSPED);
}

// Common source of the direct M100, M105, M500 and M505, with one row per taxpayer and PIS CST.
// The callers wrap it as a derived table and read cod_fcst_contrib and vlr_base_calc_contrib by
// name, so those aliases must stay.
QString TBlocoSPED::SQLRegistroMX05(const QString& CodContribuinte, const QDate& DataInicial,
                                    const QDate& DataFinal, const QString& /*Versao*/,
                                    TTipoBD TipoBD, TTipoProcessamentoSPED /*TipoProcSPED*/) {
    // Services taken and goods entries with a credit CST, regular, executed in the period.
    return QStringLiteral(
               "select dfi.cod_fcontribuinte, 'DFS'::text AS origem, dfi.cod_fcst_pis AS "
               "cod_fcst_contrib, sum(dfi.vlr_base_calc_pis) AS vlr_base_calc_contrib from "
               "tab_fdocto_fiscal_item dfi join tab_fdocto_fiscal dfc on ") +
           SQLSPEDC::ChaveDocto(QStringLiteral("dfi"), QStringLiteral("dfc")) +
           QStringLiteral(
               " where dfi.flg_docto_fiscal in ('0', '2') and dfi.cod_fcst_pis in (50, 51, 52, "
               "60, 61, 62) and dfc.cod_fsituacao = '00' and dfc.dta_ent_sai_exec_serv") +
           SQLSPEDC::Entre(DataInicial, DataFinal, TipoBD) +
           SQLSPED::Contribuinte(QStringLiteral("dfc"), CodContribuinte) +
           SQLSPED::Licenca(QStringLiteral("dfi")) +
           QStringLiteral(" group by dfi.cod_fcontribuinte, dfi.cod_fcst_pis");
}

// Nests two complete queries as text. Both get the same taxpayer and period; otherwise the credit
// of one period would take the adjustments of another.
QString TBlocoSPED::SQLRegistroM100(const QString& CodContribuinte, const QDate& DataInicial,
                                    const QDate& DataFinal, const QString& Versao, TTipoBD TipoBD,
                                    TTipoProcessamentoSPED TipoProcSPED) {
    return MCreditoDireto(
        tifPis,
        SQLRegistroMX05(CodContribuinte, DataInicial, DataFinal, Versao, TipoBD, TipoProcSPED),
        SQLRegistroM110(CodContribuinte, DataInicial, DataFinal, Versao, TipoBD, TipoProcSPED));
}

// Uses the same bases as SQLRegistroM100, so its rows add up to the M100 base: CST 50 with 1000
// and CST 60 with 234.56 give 1234.56.
QString TBlocoSPED::SQLRegistroM105(const QString& CodContribuinte, const QDate& DataInicial,
                                    const QDate& DataFinal, const QString& Versao, TTipoBD TipoBD,
                                    TTipoProcessamentoSPED TipoProcSPED) {
    return MDetalheDireto(tifPis, SQLRegistroMX05(CodContribuinte, DataInicial, DataFinal, Versao,
                                                  TipoBD, TipoProcSPED));
}

QString TBlocoSPED::SQLRegistroM500(const QString& CodContribuinte, const QDate& DataInicial,
                                    const QDate& DataFinal, const QString& Versao, TTipoBD TipoBD,
                                    TTipoProcessamentoSPED TipoProcSPED) {
    // The COFINS credit is taken on the same PIS bases and CSTs.
    return MCreditoDireto(
        tifCofins,
        SQLRegistroMX05(CodContribuinte, DataInicial, DataFinal, Versao, TipoBD, TipoProcSPED),
        SQLRegistroM510(CodContribuinte, DataInicial, DataFinal, Versao, TipoBD, TipoProcSPED));
}

// The cst_cofins column carries the PIS CST, the only one SQLRegistroMX05 reads. The rows add up
// to the M500 base.
QString TBlocoSPED::SQLRegistroM505(const QString& CodContribuinte, const QDate& DataInicial,
                                    const QDate& DataFinal, const QString& Versao, TTipoBD TipoBD,
                                    TTipoProcessamentoSPED TipoProcSPED) {
    return MDetalheDireto(tifCofins, SQLRegistroMX05(CodContribuinte, DataInicial, DataFinal,
                                                     Versao, TipoBD, TipoProcSPED));
}
