// The builders of block F over the establishments with movement, the other operations and
// the contribution registers: assets, opening stock, withholdings, deductions and succession
// events.

#include <QStringList>

#include "U_BlocoSPED.h"
#include "U_SQLSPED.h"
#include "U_SQLSPEDBlocoC.h"
#include "U_SituacaoDocumentoSQL.h"

namespace {

// The credit-base nature of a numeric column, two digits, null when empty or 00.
QString F1NatBcCred(const QString& Alias) {
    // Code 5 comes out as '05'. A null code and code 0 both become '00', which the outer nullif
    // turns back into null, so the two cannot be told apart in the result. lpad also cuts to two
    // characters: a three-digit code would keep its first two. The fragment carries no comma at
    // either end, so the caller supplies them.
    return QStringLiteral(
               "nullif(coalesce(lpad(%1.cod_fnat_bc_cred::text, 2, '0'), '00'), '00') AS "
               "NAT_BC_CRED")
        .arg(Alias);
}

// Rows of one establishment's register whose date column lies in the period.
QString F1Registro(const QString& Tabela, const QString& Alias, const QString& Data,
                   const QString& CodContribuinte, const QString& CodEstabelecimento,
                   const QDate& DataInicial, const QDate& DataFinal, TTipoBD TipoBD) {
    // The date column ends the literal because Entre supplies the operator and the bounds right
    // after it. The result opens with " from", so it must follow a complete select list, and it
    // ends inside the where clause, so the caller may append only further conditions or an order
    // by. Table, alias and column go in as raw SQL and must be names fixed in the code.
    return QStringLiteral(" from %1 %2 where %2.%3").arg(Tabela, Alias, Data) +
           SQLSPEDC::Entre(DataInicial, DataFinal, TipoBD) +
           SQLSPEDC::Estab(Alias, CodContribuinte, CodEstabelecimento);
}

// The PIS and COFINS columns shared by F120 and F130.
QString F1Contribuicoes(const QString& Alias) {
    // Both tables read through this fragment must have these columns under the same names; one
    // that exists in only one of them belongs in its own builder. There is no comma at either end,
    // so the text before it has to finish with one.
    return QStringLiteral(
               "%1.cod_fcst_pis AS CST_PIS, %1.vlr_bc_pis AS VL_BC_PIS, %1.alq_pis AS ALIQ_PIS, "
               "%1.vlr_pis AS VL_PIS, %1.cod_fcst_cofins AS CST_COFINS, %1.vlr_bc_cofins AS "
               "VL_BC_COFINS, %1.alq_cofins AS ALIQ_COFINS, %1.vlr_cofins AS VL_COFINS, "
               "%1.cod_fccontabil AS COD_CTA, %1.cod_fccusto AS COD_CCUS, %1.des_bem_imob AS "
               "DESC_BEM_IMOB")
        .arg(Alias);
}

}  // namespace

// Movement is tested with an "in" subquery, not a join, so an establishment with a thousand
// documents still gives one row and one with none gives no row. Documents of tab_fdocto_ex and
// tab_fdocto_fiscal are always looked at, while the ECF movement counts only when ComCupons is
// set.
QString TBlocoSPED::SQLRegistroF010(const QString& CodContribuinte, const QDate& DataInicial,
                                    const QDate& DataFinal, const QString& /*Versao*/,
                                    TTipoBD TipoBD, TTipoProcessamentoSPED /*TipoProcSPED*/,
                                    bool ComCupons) {
    // Holds the operator and bounds without a column, which is why the same text can follow three
    // different date columns; each literal it is added to must end with the bare column name.
    const QString entre = SQLSPEDC::Entre(DataInicial, DataFinal, TipoBD);
    // A third branch for the subquery below, or nothing, in which case the subquery closes after
    // the fiscal documents. "union all" is enough here: repeated codes do not change the outcome
    // of an "in" test.
    const QString cupons =
        ComCupons ? QStringLiteral(
                        " union all select m.cod_festabelecimento from tab_fmovto_ecf m where "
                        "m.dta_movto_ecf") +
                        entre + SQLSPED::Contribuinte(QStringLiteral("m"), CodContribuinte)
                  : QString();
    // The establishment is read under its taxpayer: a code that another taxpayer registers too
    // is listed once.
    return QStringLiteral(
               "select e.cod_festabelecimento AS CNPJ from tab_festabelecimento e where 1 = 1") +
           SQLSPED::Contribuinte(QStringLiteral("e"), CodContribuinte) +
           QStringLiteral(
               " and e.cod_festabelecimento in (select dfc.cod_festabelecimento from "
               "tab_fdocto_ex dfc where dfc.flg_docto_ex in ('0') and dfc.dta_docto_ex") +
           entre + SQLSPED::Contribuinte(QStringLiteral("dfc"), CodContribuinte) +
           QStringLiteral(
               " union all select d.cod_festabelecimento from tab_fdocto_fiscal d where "
               "d.flg_docto_fiscal in ('0', '1', '2', '3') and d.dta_docto_fiscal") +
           entre + SQLSPED::Contribuinte(QStringLiteral("d"), CodContribuinte) + cupons +
           QStringLiteral(") order by e.cod_festabelecimento");
}

// Gives one row for each item, with the date, participant and description repeated from its
// document. Only the operation value is computed; bases, rates and contributions come out as
// stored on the item. The value is built from three nested pieces of SQL (net item, remainder of
// the document, running share) that rely on the windows named at the end of the query.
QString TBlocoSPED::SQLRegistroF100(const QString& CodContribuinte,
                                    const QString& CodEstabelecimento, const QDate& DataInicial,
                                    const QDate& DataFinal, const QString& /*Versao*/,
                                    TTipoBD TipoBD, TTipoProcessamentoSPED /*TipoProcSPED*/) {
    // Two lists from the same columns: chave joins items to their document and documento
    // partitions the windows. They must stay in step, since a column missing from the partition
    // could merge several documents into one total and spread their remainders over each other's
    // items.
    QStringList chave, documento;
    for (const char* col : {"cod_fcontribuinte", "cod_festabelecimento", "cod_fsistema",
                            "cod_fparticipante", "flg_docto_ex", "chv_escrita", "cod_fdocto_ex"}) {
        chave << QStringLiteral("dxi.%1 = dxc.%1").arg(QLatin1String(col));
        documento << QStringLiteral("dxi.") + QLatin1String(col);
    }
    // Each row's own operation value: its item net of its discount, plus its share (by that
    // value, in item order, the last row taking the rounding) of what the document's value holds
    // beyond its items'; the rows of a document add up to its value.
    const QString liquido =
        QStringLiteral("(coalesce(dxi.vlr_item, 0) - coalesce(dxi.vlr_desconto, 0))");
    // The part of the document's value that its items do not explain. A document without a value
    // falls back to the sum of its items, which makes the remainder 0. It is negative when the
    // items add up to more than the document, and the shares then reduce the rows.
    const QString resto =
        QStringLiteral("(coalesce(dxc.vlr_docto_ex, sum(%1) over doc) - sum(%1) over doc)")
            .arg(liquido);
    // A row's share is the rounded cumulative share up to it minus the rounded cumulative share
    // before it, so the differences add up to the remainder with no cent lost. Three items of
    // 10.00 in a document of 30.10 leave 0.10: the cumulative shares round to 0.03, 0.07 and 0.10,
    // so the rows get 0.03, 0.04 and 0.03. When the net items sum to 0, nullif avoids the division
    // by zero and coalesce makes the share 0.
    const QString operacao =
        liquido + QStringLiteral(
                      " + coalesce(round(%1 * sum(%2) over ate / nullif(sum(%2) over doc, 0), 2) - "
                      "round(%1 * (sum(%2) over ate - %2) / nullif(sum(%2) over doc, 0), 2), 0)")
                      .arg(resto, liquido);
    // The where clause is applied before the windows are computed, so a new condition on dxi would
    // also remove items from the totals and push their value onto the rows that remain. The window
    // clause has to stand between where and order by. There ate extends doc with the item order
    // and a row-by-row frame, which makes its sum a running one, while doc keeps the sum of the
    // whole document.
    return QStringLiteral(
               "select dxc.flg_ind_oper AS IND_OPER, dxc.cod_fparticipante AS COD_PART, "
               "to_char(dxc.dta_docto_ex, 'ddmmyyyy') AS DT_OPER, ") +
           operacao +
           QStringLiteral(
               " AS VL_OPER, "
               "dxi.cod_fcst_pis AS CST_PIS, dxi.vlr_base_calc_pis AS VL_BC_PIS, dxi.alq_pis AS "
               "ALIQ_PIS, dxi.vlr_pis AS VL_PIS, dxi.cod_fcst_cofins AS CST_COFINS, "
               "dxi.vlr_base_calc_cofins AS VL_BC_COFINS, dxi.alq_cofins AS ALIQ_COFINS, "
               "dxi.vlr_cofins AS VL_COFINS, ") +
           F1NatBcCred(QStringLiteral("dxi")) +
           QStringLiteral(
               ", dxi.flg_orig_cred AS IND_ORIG_CRED, dxi.cod_fccontabil::text AS COD_CTA, "
               "dxi.cod_fcentro_custo AS COD_CCUS, dxc.des_docto_ex AS DESC_DOC_OPER from "
               "tab_fdocto_ex dxc join tab_fdocto_ex_item dxi on ") +
           chave.join(QStringLiteral(" and ")) +
           QStringLiteral(
               " where dxc.flg_docto_ex = '0' and dxc.flg_docto_extemporaneo = 'N' and "
               "dxc.dta_docto_ex") +
           SQLSPEDC::Entre(DataInicial, DataFinal, TipoBD) +
           SQLSPEDC::Estab(QStringLiteral("dxc"), CodContribuinte, CodEstabelecimento) +
           SituacaoDocumentoSQL::Conta(QStringLiteral("dxc")) +
           SQLSPED::Licenca(QStringLiteral("dxi")) +
           QStringLiteral(
               " window doc as (partition by %1), ate as (doc order by dxi.cod_fdocto_ex_item "
               "rows between unbounded preceding and current row) order by dxc.dta_docto_ex, "
               "dxc.cod_fdocto_ex, dxi.cod_fdocto_ex_item")
               .arg(documento.join(QStringLiteral(", ")));
}

// The period is tested on dta_competencia; dta_bem_amort_deprec only orders the rows of an asset.
// An asset with several entries in the period gives several rows, as nothing is summed.
QString TBlocoSPED::SQLRegistroF120(const QString& CodContribuinte,
                                    const QString& CodEstabelecimento, const QDate& DataInicial,
                                    const QDate& DataFinal, const QString& /*Versao*/,
                                    TTipoBD TipoBD, TTipoProcessamentoSPED /*TipoProcSPED*/) {
    // The pieces are joined by the commas in the middle literal, at its start and at its end,
    // because the two helper fragments bring none.
    return QStringLiteral("select ") + F1NatBcCred(QStringLiteral("bad")) +
           QStringLiteral(
               ", bad.flg_bem_imob AS IDENT_BEM_IMOB, bad.flg_orig_cred AS IND_ORIG_CRED, "
               "bad.flg_util_bem_imob AS IND_UTIL_BEM_IMOB, bad.vlr_oper_dep AS VL_OPER_DEP, "
               "bad.vlr_par_oper_nao_bc_cred AS PARC_OPER_NAO_BC_CRED, ") +
           F1Contribuicoes(QStringLiteral("bad")) +
           F1Registro(QStringLiteral("tab_fbem_amort_deprec"), QStringLiteral("bad"),
                      QStringLiteral("dta_competencia"), CodContribuinte, CodEstabelecimento,
                      DataInicial, DataFinal, TipoBD) +
           QStringLiteral(" order by bad.cod_fbem, bad.dta_bem_amort_deprec");
}

// Selects by dta_competencia, not by the acquisition date, so MES_OPER_AQUIS may name a month
// outside the period. An acquisition in March 2024 is written '032024'.
QString TBlocoSPED::SQLRegistroF130(const QString& CodContribuinte,
                                    const QString& CodEstabelecimento, const QDate& DataInicial,
                                    const QDate& DataFinal, const QString& /*Versao*/,
                                    TTipoBD TipoBD, TTipoProcessamentoSPED /*TipoProcSPED*/) {
    return QStringLiteral("select ") + F1NatBcCred(QStringLiteral("bem")) +
           QStringLiteral(
               ", bem.flg_bem_imob AS IDENT_BEM_IMOB, bem.flg_orig_cred AS IND_ORIG_CRED, "
               "bem.flg_util_bem_imob AS IND_UTIL_BEM_IMOB, "
               "to_char(bem.dta_bem_oper_aquis, 'MMYYYY') AS MES_OPER_AQUIS, "
               "bem.vlr_oper_aquis AS VL_OPER_AQUIS, bem.vlr_par_oper_nao_bc_cred AS "
               "PARC_OPER_NAO_BC_CRED, bem.vlr_bc_cred AS VL_BC_CRED, bem.flg_nr_parc AS "
               "IND_NR_PARC, ") +
           F1Contribuicoes(QStringLiteral("bem")) +
           F1Registro(QStringLiteral("tab_fbem"), QStringLiteral("bem"),
                      QStringLiteral("dta_competencia"), CodContribuinte, CodEstabelecimento,
                      DataInicial, DataFinal, TipoBD) +
           QStringLiteral(" order by bem.cod_fbem");
}

// Only the year of DataInicial matters: any start date in 2024 returns the same opening stock
// rows, those dated in 2024, whatever their month. DataFinal is ignored for that reason.
QString TBlocoSPED::SQLRegistroF150(const QString& CodContribuinte,
                                    const QString& CodEstabelecimento, const QDate& DataInicial,
                                    const QDate& /*DataFinal*/, const QString& /*Versao*/,
                                    TTipoBD TipoBD, TTipoProcessamentoSPED /*TipoProcSPED*/) {
    // F1Registro does not fit here, since the condition compares years instead of placing a date
    // column in a range; the establishment filter is therefore added by hand. A row without an
    // opening date never matches.
    return QStringLiteral("select ") + F1NatBcCred(QStringLiteral("eab")) +
           QStringLiteral(
               ", eab.vlr_total_estoque AS VL_TOT_EST, eab.vlr_estoque_importado AS EST_IMP, "
               "eab.vlr_bc_estoque AS VL_BC_EST, eab.vlr_bc_mensal_estoque AS VL_BC_MEN_EST, "
               "eab.cod_fcst_pis AS CST_PIS, eab.alq_pis AS ALIQ_PIS, eab.vlr_cred_pis AS "
               "VL_CRED_PIS, eab.cod_fcst_cofins AS CST_COFINS, eab.alq_cofins AS ALIQ_COFINS, "
               "eab.vlr_cred_cofins AS VL_CRED_COFINS, eab.des_estoque_abertura AS DESC_EST, "
               "eab.cod_fconta_contabil AS COD_CTA from tab_festoque_abertura eab where "
               "extract(year from eab.dta_abertura_estoque) = extract(year from ") +
           SQLSPED::Data(TipoBD, DataInicial) + QStringLiteral(")") +
           SQLSPEDC::Estab(QStringLiteral("eab"), CodContribuinte, CodEstabelecimento) +
           QStringLiteral(" order by eab.dta_abertura_estoque, eab.cod_fnat_bc_cred");
}

// Rows are chosen by dta_competencia while DT_RET shows dta_ret, so the printed date can fall
// outside the period.
QString TBlocoSPED::SQLRegistroF600(const QString& CodContribuinte,
                                    const QString& CodEstabelecimento, const QDate& DataInicial,
                                    const QDate& DataFinal, const QString& /*Versao*/,
                                    TTipoBD TipoBD, TTipoProcessamentoSPED /*TipoProcSPED*/) {
    // A withholding without its own date takes the last day of the period: with DataFinal at 31
    // March 2024 it is written '31032024'. The coalesce sits inside to_char so both cases get the
    // same format.
    return QStringLiteral("select crf.flg_nat_ret AS IND_NAT_RET, to_char(coalesce(crf.dta_ret, ") +
           SQLSPED::Data(TipoBD, DataFinal) +
           QStringLiteral(
               "), 'ddmmyyyy') AS DT_RET, crf.vlr_bc_ret AS VL_BC_RET, crf.vlr_ret AS VL_RET, "
               "crf.cod_receita AS COD_REC, crf.flg_nat_rec AS IND_NAT_REC, "
               "crf.cod_fparticipante AS CNPJ, crf.vl_ret_pis AS VL_RET_PIS, crf.vl_ret_cofins "
               "AS VL_RET_COFINS, crf.flg_ind_dec AS IND_DEC") +
           F1Registro(QStringLiteral("tab_fretencao_fonte"), QStringLiteral("crf"),
                      QStringLiteral("dta_competencia"), CodContribuinte, CodEstabelecimento,
                      DataInicial, DataFinal, TipoBD) +
           QStringLiteral(" order by crf.num_fretencao_fonte");
}

// The complementary text is cut to its first 90 characters, so a text of 120 loses the last 30; a
// null text stays null. Amounts come out row by row, without grouping deductions of the same
// nature.
QString TBlocoSPED::SQLRegistroF700(const QString& CodContribuinte,
                                    const QString& CodEstabelecimento, const QDate& DataInicial,
                                    const QDate& DataFinal, const QString& /*Versao*/,
                                    TTipoBD TipoBD, TTipoProcessamentoSPED /*TipoProcSPED*/) {
    // Rows keyed in and rows the PIS/COFINS computation wrote alike.
    return QStringLiteral(
               "select ddv.flg_ori_ded AS IND_ORI_DED, ddv.flg_nat_ded AS IND_NAT_DED, "
               "ddv.vlr_ded_pis AS VL_DED_PIS, ddv.vlr_ded_cofins AS VL_DED_COFINS, "
               "ddv.vlr_bc_oper AS VL_BC_OPER, ddv.cod_fparticipante AS CNPJ, "
               "substr(ddv.des_inf_comp, 1, 90) AS INF_COMP") +
           F1Registro(QStringLiteral("tab_fdeducao_diversa"), QStringLiteral("ddv"),
                      QStringLiteral("dta_competencia"), CodContribuinte, CodEstabelecimento,
                      DataInicial, DataFinal, TipoBD) +
           QStringLiteral(" order by ddv.num_fdeducao_diversa");
}

// Unlike F120, F130, F600 and F700, the period here is tested on the date of the event itself,
// dta_evento, so DT_EVEN always lies within it.
QString TBlocoSPED::SQLRegistroF800(const QString& CodContribuinte,
                                    const QString& CodEstabelecimento, const QDate& DataInicial,
                                    const QDate& DataFinal, const QString& /*Versao*/,
                                    TTipoBD TipoBD, TTipoProcessamentoSPED /*TipoProcSPED*/) {
    // PA_CONT_CRED comes from dta_apuracao, which is not filtered and may belong to an earlier
    // month than the event; only its month and year are written.
    return QStringLiteral(
               "select evs.flg_nat_evento AS IND_NAT_EVEN, to_char(evs.dta_evento, 'DDMMYYYY') "
               "AS DT_EVEN, evs.cod_fparticipante AS CNPJ_SUCED, to_char(evs.dta_apuracao, "
               "'MMYYYY') AS PA_CONT_CRED, evs.cod_ftipo_credito AS COD_CRED, evs.vlr_cred_pis "
               "AS VL_CRED_PIS, evs.vlr_cred_cofins AS VL_CRED_COFINS, evs.per_cred_cis AS "
               "PER_CRED_CIS") +
           F1Registro(QStringLiteral("tab_fevento_sucessao"), QStringLiteral("evs"),
                      QStringLiteral("dta_evento"), CodContribuinte, CodEstabelecimento,
                      DataInicial, DataFinal, TipoBD) +
           QStringLiteral(" order by evs.num_fevento_sucessao");
}
