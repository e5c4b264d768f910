// The builders of block 1: processes (1010, 1020), the PIS/COFINS credit control (1100/1500
// read back from the apuration, or computed from the credit control), extemporaneous credits
// and contributions, withholdings at source (1300/1700) and the receipts of presumed-profit
// taxpayers (1900).

#include <QStringList>

#include "U_BlocoSPED.h"
#include "U_SQLSPED.h"
#include "U_SQLSPEDBlocoC.h"
#include "U_SituacaoCupomSQL.h"
#include "U_ValorContabilItem.h"

namespace {

// The credit CSTs of extemporaneous credits, and the apportioned ones.
const QString k1CstExtemporaneo =
    QStringLiteral("(50, 51, 52, 60, 61, 62, 53, 54, 55, 56, 63, 64, 65, 66)");
// The parentheses belong to the constant, since both lists are appended straight after "in ". The
// codes are written as numbers, without quotes. Each code here is also in the wider list above, so
// a code added for apportioned credits normally has to go into both.
const QString k1CstRateado = QStringLiteral("(53, 54, 55, 56, 63, 64, 65, 66)");

// The value columns of the credit control, with the file's field names.
const char* const k1ValoresCredito[][2] = {
    {"vlr_cred_apu", "VL_CRED_APU"},
    {"vlr_cred_ext_apu", "VL_CRED_EXT_APU"},
    {"vlr_tot_cred_apu", "VL_TOT_CRED_APU"},
    {"vlr_cred_desc_pa_ant", "VL_CRED_DESC_PA_ANT"},
    {"vlr_cred_per_pa_ant", "VL_CRED_PER_PA_ANT"},
    {"vlr_cred_dcomp_pa_ant", "VL_CRED_DCOMP_PA_ANT"},
    {"vlr_sd_cred_disp_efd", "SD_CRED_DISP_EFD"},
    {"vlr_cred_desc_efd", "VL_CRED_DESC_EFD"},
    {"vlr_cred_per_efd", "VL_CRED_PER_EFD"},
    {"vlr_cred_dcomp_efd", "VL_CRED_DCOMP_EFD"},
    {"vlr_cred_trans", "VL_CRED_TRANS"},
    {"vlr_cred_out", "VL_CRED_OUT"},
    {"vlr_sld_cred_fim", "SLD_CRED_FIM"},
};

// Gives the contribution as an SQL text value for comparison with a flg_tipo_contrib column. The
// tables filtered this way keep PIS and COFINS rows together, so a query that omitted the
// condition would add the two contributions up.
QString k1Contrib(TTipoIndicadorCredFiscal flgTipoContrib) {
    return SQLSPED::Texto(TiposFiscais::TipoIndicadorCredFiscalToString(flgTipoContrib));
}

// The value columns of a part of the direct credit control: each column given in Colunas
// (column -> expression) under its field name, 0 for the others.
QString k1Valores(const QList<QPair<QString, QString>>& Colunas) {
    // The list is built in the order of k1ValoresCredito, whatever the order of Colunas. The parts
    // of k1CreditoDireto are joined by union all, which matches columns by position, so each part
    // must give the same columns in the same order.
    QStringList v;
    for (const auto& par : k1ValoresCredito) {
        QString expr = QStringLiteral("0");
        // A name in Colunas that is not in the table matches nothing and is dropped without an
        // error, and of two entries for one column the last wins. With vlr_cred_trans ->
        // evs.vlr_cred_pis as the sole entry, the list starts "0 AS vl_cred_apu", carries
        // "evs.vlr_cred_pis AS vl_cred_trans" in its place and has 0 everywhere else.
        for (const auto& c : Colunas)
            if (c.first == QLatin1String(par[0]))
                expr = c.second;
        // The alias is in lower case because the outer query of k1CreditoDireto builds the same
        // lower-case names when it sums them.
        v << expr + QStringLiteral(" AS ") + QString::fromLatin1(par[1]).toLower();
    }
    return v.join(QStringLiteral(", "));
}

// The processes of one kind ('1' judicial, '2' administrative) active in the period: active,
// or inactivated after its first day.
QString k1Processos(const QString& Colunas, const QString& Tipo, const QString& CodContribuinte,
                    const QDate& DataInicial, TTipoBD TipoBD) {
    // The inner parentheses around the "or" keep the kind and taxpayer conditions in force for
    // inactivated processes too; without them the date test alone would let in processes of other
    // taxpayers. A process that is not active and has no inactivation date is left out. Colunas
    // must use the alias prf.
    return QStringLiteral("select ") + Colunas +
           QStringLiteral(" from tab_fprocesso_ref prf where prf.flg_tipo_processo_ref = ") +
           SQLSPED::Texto(Tipo) + SQLSPED::Contribuinte(QStringLiteral("prf"), CodContribuinte) +
           QStringLiteral(
               " and (prf.flg_ativo = 'S' or (prf.dta_inativacao is not null and "
               "prf.dta_inativacao > ") +
           SQLSPED::Data(TipoBD, DataInicial) + QStringLiteral(")) order by prf.num_processo_ref");
}

// The items dfi of the taxpayer's extemporaneous documents dfc executed in the period.
QString k1ItensExtemporaneos(const QString& CodContribuinte, const QDate& DataInicial,
                             const QDate& DataFinal, TTipoBD TipoBD) {
    // Returns the statement from "from" to the end of the conditions: the caller puts its select
    // list in front and may append " and ...", a group by or an order by. The period is tested on
    // the execution date, while the callers report the month of dta_docto_extemporaneo. A document
    // executed on 10/03/2023 with an extemporaneous date of 15/11/2022 is therefore found in March
    // 2023 and reported under 112022.
    return QStringLiteral(" from tab_fdocto_fiscal_item dfi join tab_fdocto_fiscal dfc on ") +
           SQLSPEDC::ChaveDocto(QStringLiteral("dfi"), QStringLiteral("dfc")) +
           QStringLiteral(" where dfc.flg_docto_extemporaneo = 'S' and dfc.dta_ent_sai_exec_serv") +
           SQLSPEDC::Entre(DataInicial, DataFinal, TipoBD) +
           SQLSPED::Contribuinte(QStringLiteral("dfc"), CodContribuinte) +
           SQLSPED::Licenca(QStringLiteral("dfi"));
}

// Computes the credit register in one statement: three sources are brought to the same columns,
// stacked by union all and summed again by period of origin, origin, successor and credit type. A
// credit present in several sources under the same key thus comes out as one row, and null
// successors fall into one group, as group by treats nulls as equal.
QString k1CreditoDireto(const QString& CodContribuinte, const QDate& DataInicial,
                        const QDate& DataFinal, TTipoIndicadorCredFiscal flgTipoContrib,
                        TTipoBD TipoBD) {
    const bool pis = flgTipoContrib == tifPis;
    const QString c = pis ? QStringLiteral("pis") : QStringLiteral("cofins");
    // This range serves the first two parts, each on its own date column: the start of the
    // bookkeeping period for the control and the competence date for succession events. The third
    // part gets its range from k1ItensExtemporaneos.
    const QString entre = SQLSPEDC::Entre(DataInicial, DataFinal, TipoBD);
    // 1. The credit control: the credits whose period of origin lies in the dates.
    QList<QPair<QString, QString>> controle;
    // Every column of the table is supplied here, so k1Valores has no zero to fill in for this
    // part. Each is wrapped in a sum because the part is grouped, and a bare column would be
    // rejected by the database.
    for (const auto& par : k1ValoresCredito)
        controle << qMakePair(QString::fromLatin1(par[0]),
                              QStringLiteral("sum(ccr.%1)").arg(QLatin1String(par[0])));
    // This part must stay first in the union: SQL takes the column names of a union from its first
    // select, and the outer query reads per_apu_cred, orig_cred, cnpj_suc and cod_cred by name.
    // The later parts give no names to these four columns and rely on their position.
    const QString parteControle =
        QStringLiteral(
            "select to_char(ccr.dta_ini_escrita, 'MMYYYY') AS per_apu_cred, "
            "ccr.flg_ind_cred_ori AS orig_cred, ccr.cod_fparticipante AS cnpj_suc, "
            "ccr.cod_ftipo_credito AS cod_cred, ") +
        k1Valores(controle) +
        QStringLiteral(" from tab_fccredito_controle ccr where ccr.dta_ini_escrita") + entre +
        SQLSPED::Contribuinte(QStringLiteral("ccr"), CodContribuinte) +
        QStringLiteral(" and ccr.flg_tipo_contrib = ") + k1Contrib(flgTipoContrib) +
        QStringLiteral(
            " group by to_char(ccr.dta_ini_escrita, 'MMYYYY'), ccr.flg_ind_cred_ori, "
            "ccr.cod_fparticipante, ccr.cod_ftipo_credito");
    // 2. Credits transferred by succession events.
    const QString parteSucessao =
        QStringLiteral(
            "select to_char(coalesce(evs.dta_evento, evs.dta_competencia), 'MMYYYY'), "
            "'02'::text, evs.cod_fparticipante::text, evs.cod_ftipo_credito, ") +
        k1Valores({qMakePair(QStringLiteral("vlr_cred_trans"),
                             QStringLiteral("evs.vlr_cred_%1").arg(c))}) +
        QStringLiteral(" from tab_fevento_sucessao evs where evs.dta_competencia") + entre +
        SQLSPED::Contribuinte(QStringLiteral("evs"), CodContribuinte);
    // 3. Credits of extemporaneous documents, by their period and credit type.
    const QString parteExtemporanea =
        QStringLiteral(
            "select to_char(dfc.dta_docto_extemporaneo, 'MMYYYY'), '01'::text, null::text, "
            "dfi.cod_ftipo_credito, ") +
        k1Valores({qMakePair(QStringLiteral("vlr_cred_ext_apu"),
                             QStringLiteral("sum(dfi.vlr_%1)").arg(c))}) +
        k1ItensExtemporaneos(CodContribuinte, DataInicial, DataFinal, TipoBD) +
        QStringLiteral(" and dfi.cod_fcst_%1 in ").arg(c) + k1CstExtemporaneo +
        QStringLiteral(
            " group by to_char(dfc.dta_docto_extemporaneo, 'MMYYYY'), dfi.cod_ftipo_credito");
    // The outer sum is needed even though two of the parts are already grouped: the succession
    // part gives one row per event, and a key may occur in more than one part. For one key, 100.00
    // of calculated credit from the control and 30.00 of extemporaneous credit from the documents
    // arrive as two rows and leave as one, each amount in its own column.
    QStringList somas;
    for (const auto& par : k1ValoresCredito) {
        // Must be derived exactly as in k1Valores, or the outer query would ask for a column that
        // the inner parts do not have.
        const QString nome = QString::fromLatin1(par[1]).toLower();
        somas << QStringLiteral("sum(u.%1) AS %1").arg(nome);
    }
    // The register code is the one thing besides the column suffix and the contribution filter
    // that differs between PIS and COFINS. It is cast to text so that the literal has a definite
    // type in the result.
    return QStringLiteral("select ") +
           SQLSPED::Texto(pis ? QStringLiteral("1100") : QStringLiteral("1500")) +
           QStringLiteral("::text AS reg, u.per_apu_cred, u.orig_cred, u.cnpj_suc, u.cod_cred, ") +
           somas.join(QStringLiteral(", ")) + QStringLiteral(" from (") + parteControle +
           QStringLiteral(" union all ") + parteSucessao + QStringLiteral(" union all ") +
           parteExtemporanea +
           QStringLiteral(
               ") u group by u.per_apu_cred, u.orig_cred, u.cnpj_suc, u.cod_cred order by "
               "u.per_apu_cred, u.orig_cred, u.cnpj_suc, u.cod_cred");
}

// Lists the extemporaneous credits with one row per item, so the data of a document is repeated on
// each of its items. CNPJ, COD_PART, COD_DOC and FLG_DOC expose the same four document columns
// that k1CreditosRateados filters on, which lets a row of this query lead to the apportioned
// amounts of its document.
QString k1CreditosExtemporaneos(const QString& CodContribuinte, const QDate& DataInicial,
                                const QDate& DataFinal, TTipoIndicadorCredFiscal flgTipoContrib,
                                TTipoBD TipoBD) {
    const QString c = flgTipoContrib == tifPis ? QStringLiteral("pis") : QStringLiteral("cofins");
    // The arg call binds to the last literal alone, not to the whole sum of strings, so a %1 or %2
    // placed in an earlier literal would reach the database unreplaced. %1 is the column suffix
    // and %2 its upper-case form: for PIS, "dfi.vlr_%1 AS VL_%2" becomes "dfi.vlr_pis AS VL_PIS".
    return QStringLiteral("select dfc.cod_fparticipante AS COD_PART, ") +
           SQLSPED::CodItem(QStringLiteral("dfi")) +
           QStringLiteral(
               " AS COD_ITEM, dfc.cod_fmodelo AS COD_MOD, dfc.num_serie AS SER, "
               "dfc.num_sub_serie AS SUB_SER, dfc.num_docto_fiscal AS NUM_DOC, "
               "to_char(dfc.dta_ent_sai_exec_serv, 'DDMMYYYY') AS DT_OPER, dfc.chv_nfe AS "
               "CHV_NFE, dfc.vlr_docto_fiscal AS VL_OPER, dfi.cod_fcfop AS CFOP, ") +
           SQLSPED::NatBcCred(QStringLiteral("dfi")) +
           QStringLiteral(
               " AS NAT_BC_CRED, dfi.flg_orig_cred AS IND_ORIG_CRED, dfi.cod_fcst_%1 AS CST_%2, "
               "dfi.vlr_base_calc_%1 AS VL_BC_%2, dfi.alq_%1 AS ALIQ_%2, dfi.vlr_%1 AS VL_%2, "
               "dfi.cod_fplano_contas AS COD_CTA, dfi.cod_fcentro_custo AS COD_CCUS, "
               "dfi.des_complementar AS DESC_COMPL, to_char(dfc.dta_docto_extemporaneo, "
               "'MMYYYY') AS PER_ESCRIT, dfc.cod_festabelecimento AS CNPJ, "
               "dfc.cod_fdocto_fiscal AS COD_DOC, dfc.flg_docto_fiscal AS FLG_DOC")
               .arg(c, c.toUpper()) +
           k1ItensExtemporaneos(CodContribuinte, DataInicial, DataFinal, TipoBD) +
           QStringLiteral(
               " order by to_char(dfc.dta_docto_extemporaneo, 'MMYYYY'), dfc.cod_fparticipante, "
               "dfc.num_docto_fiscal, dfi.cod_ftipo_ativ_item, dfi.cod_fproduto");
}

// Splits the apportioned credit of one document into three amounts by the first digit of the
// credit type. Items of types 101, 201 and 301 with 10.00, 5.00 and 2.00 give 10.00 in TRIB_MI,
// 5.00 in NT_MI and 2.00 in EXP. A type starting with another digit enters none of them. The
// result is one row, or no row when the three amounts do not add up to more than zero.
QString k1CreditosRateados(const QString& CodContribuinte, const QString& CodEstabelecimento,
                           const QString& CodParticipante, const QString& cod_fdocto_fiscal,
                           const QString& flg_docto_fiscal, const QDate& DataInicial,
                           const QDate& DataFinal, TTipoIndicadorCredFiscal flgTipoContrib,
                           TTipoBD TipoBD) {
    const QString c = flgTipoContrib == tifPis ? QStringLiteral("pis") : QStringLiteral("cofins");
    const QString C = c.toUpper();
    // Builds one of the three amounts. The coalesce matters beyond the display: a sum in which no
    // item has the digit is null, a null in the outer addition makes the whole test null, and the
    // row would vanish although the other two amounts were positive.
    const auto parte = [&](const QString& tipo) {
        return QStringLiteral(
                   "coalesce(sum(case when left(dfi.cod_ftipo_credito::text, 1) = '%1' then "
                   "dfi.vlr_%2 end), 0)")
            .arg(tipo, c);
    };
    // An aggregate without group by gives one row even when no item matches, and the outer select
    // exists to remove that empty row. The test cannot move to the inner where, which sees neither
    // the sums nor their aliases. The aliases are written in upper case and read in lower case,
    // which works because they are not quoted.
    return QStringLiteral("select r.* from (select ") + parte(QStringLiteral("1")) +
           QStringLiteral(" AS VL_CRED_%1_TRIB_MI, ").arg(C) + parte(QStringLiteral("2")) +
           QStringLiteral(" AS VL_CRED_%1_NT_MI, ").arg(C) + parte(QStringLiteral("3")) +
           QStringLiteral(" AS VL_CRED_%1_EXP").arg(C) +
           k1ItensExtemporaneos(CodContribuinte, DataInicial, DataFinal, TipoBD) +
           QStringLiteral(" and dfc.cod_festabelecimento = ") + SQLSPED::Texto(CodEstabelecimento) +
           QStringLiteral(" and dfc.cod_fparticipante = ") + SQLSPED::Texto(CodParticipante) +
           QStringLiteral(" and dfc.cod_fdocto_fiscal = ") + SQLSPED::Texto(cod_fdocto_fiscal) +
           QStringLiteral(" and dfc.flg_docto_fiscal = ") + SQLSPED::Texto(flg_docto_fiscal) +
           QStringLiteral(" and dfi.cod_fcst_%1 in ").arg(c) + k1CstRateado +
           QStringLiteral(
               ") r where r.vl_cred_%1_trib_mi + r.vl_cred_%1_nt_mi + r.vl_cred_%1_exp > 0")
               .arg(c);
}

// Rows are chosen by competence date but reported under the month of the extemporaneous date, when
// there is one. A row of competence 03/2023 dated 15/11/2022 shows 112022, and without that date
// it shows 032023. The source columns are the same for both contributions; the filter on
// flg_tipo_contrib separates them, and just the alias of the deducted credit changes.
QString k1ContribuicoesExtemporaneas(const QString& CodContribuinte, const QDate& DataInicial,
                                     const QDate& DataFinal,
                                     TTipoIndicadorCredFiscal flgTipoContrib, TTipoBD TipoBD) {
    return QStringLiteral(
               "select to_char(coalesce(cse.dta_contrib_extemporaneo, cse.dta_competencia), "
               "'MMYYYY') AS per_apur_ant, cse.cod_fnat_cont_rec AS nat_cont_rec, "
               "cse.vlr_cont_apur AS vl_cont_apur, cse.vlr_cred_pis_desc AS %1, "
               "cse.vlr_cont_dev AS vl_cont_dev, cse.vlr_out_ded AS vl_out_ded, cse.vlr_cont_ext "
               "AS vl_cont_ext, cse.vlr_multa AS vl_mul, cse.vlr_juros AS vl_jur, "
               "cse.dta_recolhimento AS dt_recol from tab_fcontrib_social_extemp cse where "
               "cse.dta_competencia")
               .arg(flgTipoContrib == tifPis ? QStringLiteral("vl_cred_pis_desc")
                                             : QStringLiteral("vl_cred_cofins_desc")) +
           SQLSPEDC::Entre(DataInicial, DataFinal, TipoBD) +
           SQLSPED::Contribuinte(QStringLiteral("cse"), CodContribuinte) +
           QStringLiteral(" and cse.flg_tipo_contrib = ") + k1Contrib(flgTipoContrib) +
           QStringLiteral(" order by cse.cod_festabelecimento, cse.num_fcontrib_social_extemp");
}

// Withholdings suffered by the taxpayer, of every establishment: block 1 of EFD Contribuições
// belongs to the taxpayer. A withholding without a retention date counts in the period's
// last month.
QString k1Retencoes(const QString& CodContribuinte, const QDate& DataInicial,
                    const QDate& DataFinal, TTipoIndicadorCredFiscal flgTipoContrib,
                    TTipoBD TipoBD) {
    // The suffix chooses the amount column, vl_ret_pis or vl_ret_cofins, of the same withholding
    // rows. Unlike the credit control, this table is not filtered by contribution, so one
    // withholding can feed both registers.
    const QString c = flgTipoContrib == tifPis ? QStringLiteral("pis") : QStringLiteral("cofins");
    // The inner select works out the month and the outer one groups by it and by the nature of the
    // withholding. Deduction, refund and compensation are constant zeros, so the balance equals
    // the amount withheld: two withholdings of 100.00 and 50.00 of the same nature and month give
    // one row with 150.00 in vl_ret_apu and in sld_ret. The arg call covers just the literal it
    // follows.
    return QStringLiteral(
               "select r.ind_nat_ret, r.pr_rec_ret, sum(r.vl_ret_apu) AS vl_ret_apu, "
               "sum(r.vl_ret_ded) AS vl_ret_ded, sum(r.vl_ret_per) AS vl_ret_per, "
               "sum(r.vl_ret_dcomp) AS vl_ret_dcomp, sum(r.sld_ret) AS sld_ret from (select "
               "rtf.flg_nat_ret AS ind_nat_ret, to_char(coalesce(rtf.dta_ret, ") +
           SQLSPED::Data(TipoBD, DataFinal) +
           QStringLiteral(
               "), 'MMYYYY') AS pr_rec_ret, rtf.vl_ret_%1 AS vl_ret_apu, 0 AS vl_ret_ded, 0 AS "
               "vl_ret_per, 0 AS vl_ret_dcomp, rtf.vl_ret_%1 AS sld_ret from tab_fretencao_fonte "
               "rtf where rtf.flg_ind_dec = '0' and rtf.dta_competencia")
               .arg(c) +
           SQLSPEDC::Entre(DataInicial, DataFinal, TipoBD) +
           SQLSPED::Contribuinte(QStringLiteral("rtf"), CodContribuinte) +
           QStringLiteral(
               ") r group by r.ind_nat_ret, r.pr_rec_ret order by r.ind_nat_ret, r.pr_rec_ret");
}

}  // namespace

// The shape of the result depends on TipoProcSPED: the judicial processes, from none to many rows,
// for PIS/COFINS, and otherwise a single row of indicators. A caller must know which file it is
// building before it reads the columns.
QString TBlocoSPED::SQLRegistro1010(const QString& CodContribuinte, const QDate& DataInicial,
                                    const QString& /*Versao*/, TTipoBD TipoBD,
                                    TTipoProcessamentoSPED TipoProcSPED) {
    // This row has the same column names as SQLRegistro1010Indicadores but with every indicator
    // fixed at 'N', as no establishment is passed here to look them up. The two queries list the
    // indicators in a different order, so they have to be read by name and not by position.
    if (TipoProcSPED != tpsPisCofins)
        return QStringLiteral(
            "select '1010'::text AS REG, 'N'::text AS IND_COMB, 'N'::text AS IND_AER, "
            "'N'::text AS IND_EXP, 'N'::text AS IND_CCR, 'N'::text AS IND_USINA, 'N'::text AS "
            "IND_VA, 'N'::text AS IND_EE, 'N'::text AS IND_CART, 'N'::text AS IND_FORM from "
            "dual");
    return k1Processos(
        QStringLiteral("prf.num_processo_ref AS num_proc, prf.num_ident_sec_jud AS id_sec_jud, "
                       "prf.num_ident_vara AS id_vara, prf.flg_ind_nat_acao AS ind_nat_acao, "
                       "prf.des_dec_jud AS desc_dec_jud, to_char(prf.dta_sent_jud, 'ddmmyyyy') AS "
                       "dt_sent_jud"),
        QStringLiteral("1"), CodContribuinte, DataInicial, TipoBD);
}

// Gives exactly one row, whether or not the establishment has a registration: the final select has
// no from clause, and each indicator is a separate subquery on e. With no registration up to
// DataFinal, e is empty, each subquery yields null and each indicator comes out as 'N'.
QString TBlocoSPED::SQLRegistro1010Indicadores(const QString& CodContribuinte,
                                               const QString& CodEstabelecimento,
                                               const QDate& DataFinal, TTipoBD TipoBD) {
    QString colunas;
    // Each entry is the suffix of a flg_ind_ column of tab_festabelecimento_escrita and, in upper
    // case, of the IND_ column returned. A new indicator needs such a column in the table, or the
    // whole query fails.
    for (const char* c : {"exp", "ccrf", "comb", "usina", "va", "ee", "cart", "form", "aer"}) {
        const QString campo = QLatin1String(c);
        // The register's IND_CCR is the table's flg_ind_ccrf.
        const QString nome = campo == QLatin1String("ccrf") ? QStringLiteral("ccr") : campo;
        // Two defaults are at work. The case turns a null or any value other than 's' or 'S' into
        // 'N' when the registration exists, and the coalesce covers the case where it does not.
        colunas += QStringLiteral(
                       ", coalesce((select case when upper(e.flg_ind_%1) = 'S' then 'S' else 'N' "
                       "end from e), 'N')::text AS IND_%2")
                       .arg(campo, nome.toUpper());
    }
    // Takes the latest registration in force at the end of the period. Comparing with the day
    // after DataFinal keeps the whole last day: for 31/03, an entry of 31/03 at 15:00 counts and
    // one of 01/04 at 00:00 does not. The limit of 1 is required, since a scalar subquery on e
    // fails when it finds two rows. "1 = 1" gives the condition added by Estab something to
    // follow.
    return QStringLiteral("with e as (select * from tab_festabelecimento_escrita x where 1 = 1") +
           SQLSPEDC::Estab(QStringLiteral("x"), CodContribuinte, CodEstabelecimento) +
           QStringLiteral(" and x.dta_linhadotempo < ") + SQLSPED::Data(TipoBD, DataFinal) +
           QStringLiteral(
               " + 1 order by x.dta_linhadotempo desc limit 1) select '1010'::text AS REG") +
           colunas;
}

// Shares the selection of k1Processos with the judicial processes of SQLRegistro1010, so a change
// to the rule of what is active affects both. The decision date of an administrative process is
// read from the same column as the judicial sentence, dta_sent_jud.
QString TBlocoSPED::SQLRegistro1020(const QString& CodContribuinte, const QDate& DataInicial,
                                    const QString& /*Versao*/, TTipoBD TipoBD,
                                    TTipoProcessamentoSPED /*TipoProcSPED*/) {
    return k1Processos(QStringLiteral("prf.num_processo_ref AS num_proc, prf.flg_ind_nat_acao "
                                      "AS ind_nat_acao, to_char(prf.dta_sent_jud, 'ddmmyyyy') "
                                      "AS DT_DEC_ADM"),
                       QStringLiteral("2"), CodContribuinte, DataInicial, TipoBD);
}

// Reads the amounts already stored for the period instead of computing them. Both dates must equal
// the stored ones: amounts stored for 01/03 to 31/03 are not found by a request for 01/03 to
// 15/03, which returns no rows. The rows are then split by period of origin, the most recent
// first.
QString TBlocoSPED::SQLRegistro1X00Base(const QString& CodContribuinte, const QDate& DataInicial,
                                        const QDate& DataFinal,
                                        TTipoIndicadorCredFiscal flgTipoContrib,
                                        const QString& /*Versao*/, TTipoBD TipoBD,
                                        TTipoProcessamentoSPED /*TipoProcSPED*/) {
    // The pairs of k1ValoresCredito are used here against tab_fcredito_utilizado and in
    // k1CreditoDireto against tab_fccredito_controle, so a column added to the list has to exist
    // in both tables.
    QStringList somas;
    for (const auto& par : k1ValoresCredito)
        somas << QStringLiteral("sum(fcru.%1) AS %2")
                     .arg(QLatin1String(par[0]), QLatin1String(par[1]));
    return QStringLiteral("select ") +
           SQLSPED::Texto(flgTipoContrib == tifPis ? QStringLiteral("1100")
                                                   : QStringLiteral("1500")) +
           QStringLiteral(
               "::text AS REG, to_char(fcru.dta_ini_escrita_ref, 'MMYYYY') AS PER_APU_CRED, "
               "fcru.flg_ind_cred_ori AS ORIG_CRED, fcru.cod_fparticipante AS CNPJ_SUC, "
               "fcru.cod_ftipo_credito AS COD_CRED, ") +
           somas.join(QStringLiteral(", ")) +
           QStringLiteral(" from tab_fcredito_utilizado fcru where fcru.dta_ini_escrita = ") +
           SQLSPED::Data(TipoBD, DataInicial) + QStringLiteral(" and fcru.dta_fim_escrita = ") +
           SQLSPED::Data(TipoBD, DataFinal) +
           SQLSPED::Contribuinte(QStringLiteral("fcru"), CodContribuinte) +
           QStringLiteral(" and fcru.flg_tipo_contrib = ") + k1Contrib(flgTipoContrib) +
           QStringLiteral(
               " group by fcru.dta_ini_escrita_ref, fcru.flg_ind_cred_ori, fcru.cod_fparticipante, "
               "fcru.cod_ftipo_credito order by fcru.dta_ini_escrita_ref desc, "
               "fcru.flg_ind_cred_ori, fcru.cod_fparticipante, fcru.cod_ftipo_credito");
}

// Returns the same columns in the same order as SQLRegistro1100, so the two are interchangeable
// for a reader of the result. The amounts come from the stored use of credits here and from the
// sources themselves there.
QString TBlocoSPED::SQLRegistro1100A(const QString& CodContribuinte,
                                     const QString& /*CodEstabelecimento*/,
                                     const QDate& DataInicial, const QDate& DataFinal,
                                     const QString& Versao, TTipoBD TipoBD,
                                     TTipoProcessamentoSPED TipoProcSPED) {
    return SQLRegistro1X00Base(CodContribuinte, DataInicial, DataFinal, tifPis, Versao, TipoBD,
                               TipoProcSPED);
}

// The COFINS counterpart of SQLRegistro1100A: tifCofins changes both the register code in REG and
// the rows selected.
QString TBlocoSPED::SQLRegistro1500A(const QString& CodContribuinte,
                                     const QString& /*CodEstabelecimento*/,
                                     const QDate& DataInicial, const QDate& DataFinal,
                                     const QString& Versao, TTipoBD TipoBD,
                                     TTipoProcessamentoSPED TipoProcSPED) {
    return SQLRegistro1X00Base(CodContribuinte, DataInicial, DataFinal, tifCofins, Versao, TipoBD,
                               TipoProcSPED);
}

// CodEstabelecimento is ignored because the credits are summed for the whole taxpayer; calling
// this once per establishment would repeat the same rows.
QString TBlocoSPED::SQLRegistro1100(const QString& CodContribuinte,
                                    const QString& /*CodEstabelecimento*/, const QDate& DataInicial,
                                    const QDate& DataFinal, const QString& /*Versao*/,
                                    TTipoBD TipoBD, TTipoProcessamentoSPED /*TipoProcSPED*/) {
    return k1CreditoDireto(CodContribuinte, DataInicial, DataFinal, tifPis, TipoBD);
}

QString TBlocoSPED::SQLRegistro1500(const QString& CodContribuinte,
                                    const QString& /*CodEstabelecimento*/, const QDate& DataInicial,
                                    const QDate& DataFinal, const QString& /*Versao*/,
                                    TTipoBD TipoBD, TTipoProcessamentoSPED /*TipoProcSPED*/) {
    return k1CreditoDireto(CodContribuinte, DataInicial, DataFinal, tifCofins, TipoBD);
}

// Rows come ordered by month of the extemporaneous date, participant and document number, so the
// items of a document normally follow one another.
QString TBlocoSPED::SQLRegistro1101(const QString& CodContribuinte,
                                    const QString& /*CodEstabelecimento*/, const QDate& DataInicial,
                                    const QDate& DataFinal, const QString& /*Versao*/,
                                    TTipoBD TipoBD, TTipoProcessamentoSPED /*TipoProcSPED*/) {
    return k1CreditosExtemporaneos(CodContribuinte, DataInicial, DataFinal, tifPis, TipoBD);
}

QString TBlocoSPED::SQLRegistro1501(const QString& CodContribuinte,
                                    const QString& /*CodEstabelecimento*/, const QDate& DataInicial,
                                    const QDate& DataFinal, const QString& /*Versao*/,
                                    TTipoBD TipoBD, TTipoProcessamentoSPED /*TipoProcSPED*/) {
    return k1CreditosExtemporaneos(CodContribuinte, DataInicial, DataFinal, tifCofins, TipoBD);
}

// The four document keys are the values that SQLRegistro1101 returns as CNPJ, COD_PART, COD_DOC
// and FLG_DOC. The dates must be those of that query as well, since the period filter is applied
// again and a document outside it gives no row.
QString TBlocoSPED::SQLRegistro1102(const QString& CodContribuinte,
                                    const QString& CodEstabelecimento,
                                    const QString& CodParticipante,
                                    const QString& cod_fdocto_fiscal,
                                    const QString& flg_docto_fiscal, const QDate& DataInicial,
                                    const QDate& DataFinal, const QString& /*Versao*/,
                                    TTipoBD TipoBD, TTipoProcessamentoSPED /*TipoProcSPED*/) {
    return k1CreditosRateados(CodContribuinte, CodEstabelecimento, CodParticipante,
                              cod_fdocto_fiscal, flg_docto_fiscal, DataInicial, DataFinal, tifPis,
                              TipoBD);
}

// Tests the COFINS CST and amount of the items, not the PIS ones, so a document can have a row
// here and none in SQLRegistro1102, or the reverse.
QString TBlocoSPED::SQLRegistro1502(const QString& CodContribuinte,
                                    const QString& CodEstabelecimento,
                                    const QString& CodParticipante,
                                    const QString& cod_fdocto_fiscal,
                                    const QString& flg_docto_fiscal, const QDate& DataInicial,
                                    const QDate& DataFinal, const QString& /*Versao*/,
                                    TTipoBD TipoBD, TTipoProcessamentoSPED /*TipoProcSPED*/) {
    return k1CreditosRateados(CodContribuinte, CodEstabelecimento, CodParticipante,
                              cod_fdocto_fiscal, flg_docto_fiscal, DataInicial, DataFinal,
                              tifCofins, TipoBD);
}

// The deducted credit is returned as vl_cred_pis_desc here and as vl_cred_cofins_desc by
// SQLRegistro1600; the other columns have the same names in both. No REG column is returned.
QString TBlocoSPED::SQLRegistro1200(const QString& CodContribuinte,
                                    const QString& /*CodEstabelecimento*/, const QDate& DataInicial,
                                    const QDate& DataFinal, const QString& /*Versao*/,
                                    TTipoBD TipoBD, TTipoProcessamentoSPED /*TipoProcSPED*/) {
    return k1ContribuicoesExtemporaneas(CodContribuinte, DataInicial, DataFinal, tifPis, TipoBD);
}

QString TBlocoSPED::SQLRegistro1600(const QString& CodContribuinte,
                                    const QString& /*CodEstabelecimento*/, const QDate& DataInicial,
                                    const QDate& DataFinal, const QString& /*Versao*/,
                                    TTipoBD TipoBD, TTipoProcessamentoSPED /*TipoProcSPED*/) {
    return k1ContribuicoesExtemporaneas(CodContribuinte, DataInicial, DataFinal, tifCofins, TipoBD);
}

// Defines a complete method for a register, its name formed by pasting the number after
// SQLRegistro. The class must declare each such method with exactly these parameters, or the
// definition does not compile. The parameter names are commented out because the body uses none of
// them. A register that gains a data source should leave this list and get a definition of its
// own.
#define LEDRAVON_REGISTRO_SEM_DADOS(Registro)                                      \
    QString TBlocoSPED::SQLRegistro##Registro(                                     \
        const QString& /*CodContribuinte*/, const QString& /*CodEstabelecimento*/, \
        const QString& /*CodParticipante*/, const QString& /*cod_fdocto_fiscal*/,  \
        const QString& /*flg_docto_fiscal*/, const QDate& /*DataInicial*/,         \
        const QDate& /*DataFinal*/, const QString& /*Versao*/, TTipoBD /*TipoBD*/, \
        TTipoProcessamentoSPED /*TipoProcSPED*/) {                                 \
        return SQLRegistroSemMovimento();                                          \
    }

// The details of the extemporaneous contributions have no source in the system.
LEDRAVON_REGISTRO_SEM_DADOS(1210)
LEDRAVON_REGISTRO_SEM_DADOS(1220)
LEDRAVON_REGISTRO_SEM_DADOS(1610)
LEDRAVON_REGISTRO_SEM_DADOS(1620)

#undef LEDRAVON_REGISTRO_SEM_DADOS

QString TBlocoSPED::SQLRegistro1300(const QString& CodContribuinte,
                                    const QString& /*CodEstabelecimento*/, const QDate& DataInicial,
                                    const QDate& DataFinal, const QString& /*Versao*/,
                                    TTipoBD TipoBD, TTipoProcessamentoSPED /*TipoProcSPED*/) {
    return k1Retencoes(CodContribuinte, DataInicial, DataFinal, tifPis, TipoBD);
}

// Groups the withholdings exactly as SQLRegistro1300 does, with the amounts of vl_ret_cofins. Both
// give one row per nature and month for the whole taxpayer.
QString TBlocoSPED::SQLRegistro1700(const QString& CodContribuinte,
                                    const QString& /*CodEstabelecimento*/, const QDate& DataInicial,
                                    const QDate& DataFinal, const QString& /*Versao*/,
                                    TTipoBD TipoBD, TTipoProcessamentoSPED /*TipoProcSPED*/) {
    return k1Retencoes(CodContribuinte, DataInicial, DataFinal, tifCofins, TipoBD);
}

// Joins two sources of revenue, fiscal documents and coupon sales, into one list by establishment,
// model, series, situation, CFOP and CSTs. The coupons are always in situation 00 and carry no
// series and no document count.
QString TBlocoSPED::SQLRegistro1900(const QString& CodContribuinte,
                                    const QString& /*CodEstabelecimento*/, const QDate& DataInicial,
                                    const QDate& DataFinal, const QString& /*Versao*/,
                                    TTipoBD TipoBD, TTipoProcessamentoSPED /*TipoProcSPED*/) {
    // Applied to the issue date of the documents and to the movement date of the coupons, so both
    // halves cover the same days.
    const QString entre = SQLSPEDC::Entre(DataInicial, DataFinal, TipoBD);
    // Each group takes the revenue of the items under it (by the rule of the accounting value:
    // their goods net of every unconditional discount, the header's share included, with the
    // freight, insurance and other expenses, without IPI or ST), so a document of two CFOPs
    // shares its revenue between them;
    // the group counts its documents, each once, and its CSTs are those of the items. The
    // register knows two situations: a document that counts is regular (00) with its revenue;
    // a cancelled one (in time or late) is listed under 02 with no revenue, as it was issued in
    // the period and earned nothing; a denied or voided number is no document issued and is
    // left out. A service rendered is dated by its issue, as its A100 and block M date it.
    const QString fora = QStringLiteral("coalesce(dfc.cod_fsituacao, '00') in ('02', '03')");
    // Works in two levels so that count(*) counts documents and not items. The inner select makes
    // one row per document, CFOP and CST pair: items of 30.00, 20.00 and 50.00 with the same codes
    // become one row of 100.00, counted once. A document with items under 5102 and 5405 is counted
    // once in each group. The inner group by goes by position and skips 12, the revenue, so a
    // column inserted there shifts the numbers. Documents other than '3' get model 98 and CFOP
    // 5933.
    const QString doctos =
        QStringLiteral(
            "select d.cnpj, d.cod_mod, d.ser, d.sub_ser, d.cod_sit, sum(d.vl_tot_rec) AS "
            "vl_tot_rec, count(*) AS quant_doc, d.cst_pis, d.cst_cofins, d.cfop, null::text AS "
            "info_compl, null::text AS cod_cta from (select dfc.cod_fcontribuinte, "
            "dfc.cod_fdocto_fiscal, dfc.flg_docto_fiscal, "
            "dfc.cod_fparticipante, dfc.cod_fsistema, dfc.chv_escrita, dfc.cod_festabelecimento "
            "AS cnpj, (case when dfc.flg_docto_fiscal = '3' then dfc.cod_fmodelo else '98' "
            "end)::text AS cod_mod, dfc.num_serie::text AS ser, dfc.num_sub_serie::text AS "
            "sub_ser, (case when ") +
        fora + QStringLiteral(" then '02' else '00' end)::text AS cod_sit, sum(case when ") + fora +
        QStringLiteral(" then 0 else coalesce(") +
        ValorContabilItem::Receita(QStringLiteral("dfi"), QStringLiteral("dfc"),
                                   QStringLiteral("dfp")) +
        QStringLiteral(
            ", 0) end) AS vl_tot_rec, (case when dfc.flg_docto_fiscal = "
            "'3' then dfi.cod_fcfop else 5933 end) AS cfop, "
            "lpad(dfi.cod_fcst_pis::text, 2, '0') AS cst_pis, lpad(dfi.cod_fcst_cofins::text, 2, "
            "'0') AS cst_cofins from "
            "tab_fdocto_fiscal_item dfi join tab_fdocto_fiscal dfc on ") +
        SQLSPEDC::ChaveDocto(QStringLiteral("dfi"), QStringLiteral("dfc")) +
        ValorContabilItem::JuncaoPartes(QStringLiteral("dfi"), QStringLiteral("dfp")) +
        QStringLiteral(" where dfc.flg_docto_fiscal in ('1', '3') and dfc.dta_docto_fiscal") +
        entre + QStringLiteral(" and coalesce(dfc.cod_fsituacao, '00') not in ('04', '05')") +
        SQLSPED::Contribuinte(QStringLiteral("dfc"), CodContribuinte) +
        SQLSPED::Licenca(QStringLiteral("dfi")) +
        QStringLiteral(
            " group by 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 14, 15) d group by d.cnpj, "
            "d.cod_mod, d.ser, d.sub_ser, d.cod_sit, d.cfop, d.cst_pis, d.cst_cofins");
    // Coupon sales under the model of the unit's latest registration, the CSTs in two digits,
    // each row by its value net of its cancelled part.
    const QString cupons =
        QStringLiteral(
            "select aux.cod_festabelecimento, u.cod_fmodelo::text, null::text, null::text, "
            "'00'::text, sum(%1), null::numeric, lpad(aux.cod_fcst_pis::text, 2, "
            "'0'), lpad(aux.cod_fcst_cofins::text, 2, '0'), aux.cod_fcfop, null::text, "
            "null::text from tab_fmovto_ecf aux join (select distinct on (e.cod_fcontribuinte, "
            "e.cod_festabelecimento, e.cod_fecf) e.cod_fcontribuinte, e.cod_festabelecimento, "
            "e.cod_fecf, e.cod_fmodelo from tab_fecf e where 1 = 1")
            .arg(SituacaoCupomSQL::ValorLiquido(QStringLiteral("aux"))) +
        SQLSPED::Contribuinte(QStringLiteral("e"), CodContribuinte) +
        QStringLiteral(
            " order by e.cod_fcontribuinte, e.cod_festabelecimento, e.cod_fecf, e.dta_registro "
            "desc) u on u.cod_fcontribuinte = aux.cod_fcontribuinte and u.cod_festabelecimento = "
            "aux.cod_festabelecimento and u.cod_fecf = aux.num_ecf where aux.dta_movto_ecf") +
        entre + SQLSPED::Contribuinte(QStringLiteral("aux"), CodContribuinte) +
        SituacaoCupomSQL::Conta(QStringLiteral("aux")) +
        SituacaoCupomSQL::ContaContribuicoes(QStringLiteral("aux")) +
        SituacaoCupomSQL::EquipamentoEmUso(QStringLiteral("aux"), false) +
        QStringLiteral(
            " group by aux.cod_festabelecimento, u.cod_fmodelo, aux.cod_fcfop, "
            "aux.cod_fcst_pis, aux.cod_fcst_cofins");
    // Both halves must keep the same twelve columns in the same order; the names come from the
    // documents, which is why the coupon half has none. The order by also goes by position:
    // establishment, model, CFOP, the two CSTs and the situation. In the coupon half, the distinct
    // on leaves one registration per unit before the join; with two, a movement of 200.00 would be
    // summed as 400.00.
    return doctos + QStringLiteral(" union all ") + cupons +
           QStringLiteral(" order by 1, 2, 10, 8, 9, 5");
}
