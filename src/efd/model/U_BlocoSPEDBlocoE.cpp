// The builders of block E of the EFD ICMS/IPI file: the ledgers the apuration stored for the
// period (E110, E200, E210, E520), the adjustment entries and their documents, the obligations
// to collect and the IPI by CFOP and CST of the period's goods documents (E510).

#include <QStringList>

#include "U_AjusteApuracaoSQL.h"
#include "U_BlocoSPED.h"
#include "U_DataLivroSQL.h"
#include "U_SQLSPED.h"
#include "U_SQLSPEDBlocoC.h"
#include "U_ValorContabilItem.h"

namespace {

// The ledger row of exactly this period: a ledger computed for another span is not found.
QString EPeriodoExato(const QString& Alias, const QDate& DataInicial, const QDate& DataFinal,
                      TTipoBD TipoBD) {
    return QStringLiteral(" and %1.dta_ini_escrita = ").arg(Alias) +
           SQLSPED::Data(TipoBD, DataInicial) +
           QStringLiteral(" and %1.dta_fim_escrita = ").arg(Alias) +
           SQLSPED::Data(TipoBD, DataFinal);
}

// The code row of each entry (alias aji, joined through the entry of alias Entrada), when the
// code still has one: an entry counts once, under the code row of its validity, and counts
// without a row too.
QString ECodigoAjuste(const QString& Entrada) {
    return AjusteApuracaoSQL::LinhaAjusteICMS(Entrada, QStringLiteral("aji"), true);
}

// The entries (alias Entrada) of own operations or of the ICMS-ST of one state, by the tax
// their code's third character gives.
QString ETributoAjuste(const QString& Entrada, bool ST, const QString& CodUF) {
    return AjusteApuracaoSQL::TributoAjusteICMS(Entrada + QStringLiteral(".cod_ajuste_icms"), ST,
                                                CodUF);
}

// E111 (own operations) and E220 (ST, one state): the period's entries summed per code, with
// the description of the latest validity among them.
QString ETotaisAjuste(const QString& CodContribuinte, const QString& CodEstabelecimento, bool ST,
                      const QString& CodUF, const QDate& DataInicial, const QDate& DataFinal,
                      TTipoBD TipoBD) {
    return QStringLiteral("select m.cod_fcontribuinte, m.cod_festabelecimento, ") +
           SQLSPED::Data(TipoBD, DataInicial) + QStringLiteral(" AS dta_ini, ") +
           SQLSPED::Data(TipoBD, DataFinal) +
           QStringLiteral(
               " AS dta_fin, m.cod_ajuste_icms AS cod_aj_apur, (array_agg(aji.des_ajuste_icms "
               "order by aji.dta_vigencia desc nulls last))[1] AS descr_compl_aj, "
               "sum(m.vlr_ajuste) AS "
               "vl_aj_apur from tab_mov_ajuste_icms m") +
           ECodigoAjuste(QStringLiteral("m")) + QStringLiteral(" where m.dta_ajuste") +
           SQLSPEDC::Entre(DataInicial, DataFinal, TipoBD) +
           SQLSPEDC::Estab(QStringLiteral("m"), CodContribuinte, CodEstabelecimento) +
           ETributoAjuste(QStringLiteral("m"), ST, CodUF) +
           QStringLiteral(
               " group by m.cod_fcontribuinte, m.cod_festabelecimento, m.cod_ajuste_icms order "
               "by m.cod_ajuste_icms");
}

// E112 and E230: the entries of one code that have a referenced process.
QString EDetalheAjuste(const QString& CodContribuinte, const QString& CodEstabelecimento, bool ST,
                       const QString& CodUF, const QString& CodAjuste, const QDate& DataInicial,
                       const QDate& DataFinal, TTipoBD TipoBD) {
    return QStringLiteral(
               "select null::text AS num_da, prf.num_processo_ref AS num_proc, "
               "prf.flg_ind_orig_proc AS ind_proc, prf.des_processo_ref AS proc, "
               "m.des_complemento AS txt_compl from tab_mov_ajuste_icms m") +
           QStringLiteral(
               " join tab_fprocesso_ref prf on prf.cod_fcontribuinte = m.cod_fcontribuinte and "
               "prf.idt_processo_ref = m.idt_processo_ref where m.dta_ajuste") +
           SQLSPEDC::Entre(DataInicial, DataFinal, TipoBD) +
           SQLSPEDC::Estab(QStringLiteral("m"), CodContribuinte, CodEstabelecimento) +
           ETributoAjuste(QStringLiteral("m"), ST, CodUF) +
           QStringLiteral(" and m.cod_ajuste_icms = ") + SQLSPED::Texto(CodAjuste) +
           QStringLiteral(" order by m.dta_ajuste");
}

// The key of the electronic document (NF-e 55, NFC-e 65, CT-e 57, CT-e OS 67, CF-e 59) a
// complement of alias Alias names, read from the document the program stores: the goods
// documents, the other documents or the coupons, found by establishment, participant (when the
// coupon names one), model, number and issue date, and series where the model has one; numbers
// and series compare without their leading zeros. Null for another model or a document the
// program does not hold.
QString EChaveDocumentoEletronico(const QString& Alias) {
    const QString a = Alias + QLatin1Char('.');
    const QString numero = QStringLiteral("ltrim(btrim(%1num_docto_fiscal), '0')").arg(a);
    const QString serie = QStringLiteral("coalesce(ltrim(btrim(%1num_serie), '0'), '')").arg(a);
    const auto mesmo = [&](const QString& d, const QString& numDoc, const QString& data) {
        return QStringLiteral(
                   " where %1.cod_fcontribuinte = %2cod_fcontribuinte and "
                   "%1.cod_festabelecimento = %2cod_festabelecimento and %1.cod_fmodelo = "
                   "%2cod_fmodelo and %1.%4 = %2dta_docto_fiscal and ltrim(btrim(%1.%3::text), "
                   "'0') = ")
                   .arg(d, a, numDoc, data) +
               numero;
    };
    return QStringLiteral(
               "case when %1cod_fmodelo in ('55', '65') then (select d.chv_nfe from "
               "tab_fdocto_fiscal d")
               .arg(a) +
           mesmo(QStringLiteral("d"), QStringLiteral("num_docto_fiscal"),
                 QStringLiteral("dta_docto_fiscal")) +
           QStringLiteral(
               " and d.cod_fparticipante = %1cod_fparticipante and "
               "coalesce(ltrim(btrim(d.num_serie), '0'), '') = ")
               .arg(a) +
           serie +
           QStringLiteral(
               " and d.chv_nfe is not null order by d.cod_fdocto_fiscal limit 1) when "
               "%1cod_fmodelo in ('57', '67') then (select x.chv_nfe from tab_fdocto_ex x")
               .arg(a) +
           mesmo(QStringLiteral("x"), QStringLiteral("num_docto_ex"),
                 QStringLiteral("dta_docto_ex")) +
           QStringLiteral(
               " and x.cod_fparticipante = %1cod_fparticipante and "
               "coalesce(ltrim(btrim(x.num_serie), '0'), '') = ")
               .arg(a) +
           serie +
           QStringLiteral(
               " and x.chv_nfe is not null order by x.cod_fdocto_ex limit 1) when %1cod_fmodelo "
               "= '59' then (select e.chv_cfe from tab_fmovto_ecf e")
               .arg(a) +
           mesmo(QStringLiteral("e"), QStringLiteral("num_cupom"),
                 QStringLiteral("dta_movto_ecf")) +
           QStringLiteral(
               " and (e.cod_fparticipante is null or e.cod_fparticipante = "
               "%1cod_fparticipante) and e.chv_cfe is not null order by "
               "e.num_fmovto_ecf limit 1) end")
               .arg(a);
}

// E113 and E240: the documents behind the entries of one code, through their entry.
QString EDocumentosAjuste(const QString& CodContribuinte, const QString& CodEstabelecimento,
                          bool ST, const QString& CodUF, const QString& CodAjuste,
                          const QDate& DataInicial, const QDate& DataFinal, TTipoBD TipoBD) {
    return QStringLiteral(
               "select cai.cod_fparticipante AS cod_part, cai.cod_fmodelo AS cod_mod, "
               "cai.num_serie AS ser, cai.num_sub_serie AS sub, cai.num_docto_fiscal AS "
               "num_doc, to_char(cai.dta_docto_fiscal, 'DDMMYYYY') AS dt_doc, ") +
           SQLSPED::CodItem(QStringLiteral("cai")) +
           QStringLiteral(" AS cod_item, cai.vlr_ajuste AS vl_aj_item, ") +
           EChaveDocumentoEletronico(QStringLiteral("cai")) +
           QStringLiteral(
               " AS chv_doce from tab_complemento_ajuste_icms "
               "cai join tab_mov_ajuste_icms m on m.cod_fcontribuinte = cai.cod_fcontribuinte "
               "and m.cod_festabelecimento = cai.cod_festabelecimento and m.cod_ajuste_icms = "
               "cai.cod_ajuste_icms and m.dta_ajuste = cai.dta_ajuste") +
           QStringLiteral(" where cai.dta_ajuste") +
           SQLSPEDC::Entre(DataInicial, DataFinal, TipoBD) +
           SQLSPEDC::Estab(QStringLiteral("cai"), CodContribuinte, CodEstabelecimento) +
           ETributoAjuste(QStringLiteral("m"), ST, CodUF) +
           QStringLiteral(" and cai.cod_ajuste_icms = ") + SQLSPED::Texto(CodAjuste) +
           QStringLiteral(" order by cai.dta_ajuste, cai.cod_fparticipante, cai.num_docto_fiscal");
}

// E116 ('0') and E250 ('1', one state): the obligations whose competence lies in the period,
// with their process when they have one.
QString EObrigacoes(const QString& Registro, const QString& CodContribuinte,
                    const QString& CodEstabelecimento, bool ST, const QString& CodUF,
                    const QDate& DataInicial, const QDate& DataFinal, TTipoBD TipoBD) {
    QString sql =
        QStringLiteral("select ") + SQLSPED::Texto(Registro) +
        QStringLiteral(
            "::text AS REG, rec.cod_ficms_obrig_rec AS COD_OR, rec.vlr_icms_recolhimento AS "
            "VL_OR, to_char(rec.dta_vencto, 'DDMMYYYY') AS DT_VCTO, rec.cod_receita AS COD_REC, "
            "prf.num_processo_ref AS NUM_PROC, prf.flg_ind_orig_proc AS IND_PROC, "
            "prf.des_processo_ref AS PROC, rec.des_compl_rec AS TXT_COMPL, "
            "to_char(rec.dta_competencia, 'MMYYYY') AS MES_REF from tab_ficms_recolhimento rec "
            "left join tab_fprocesso_ref prf on prf.cod_fcontribuinte = rec.cod_fcontribuinte "
            "and prf.idt_processo_ref = rec.idt_processo_ref where rec.dta_competencia") +
        SQLSPEDC::Entre(DataInicial, DataFinal, TipoBD) +
        SQLSPEDC::Estab(QStringLiteral("rec"), CodContribuinte, CodEstabelecimento);
    if (!ST)
        sql += QStringLiteral(" and rec.flg_ind_oper = '0'");
    else
        sql += QStringLiteral(" and rec.flg_ind_oper = '1' and rec.cod_fuf = ") +
               SQLSPED::Texto(CodUF);
    return sql + QStringLiteral(" order by rec.num_icms_recolhimento");
}

}  // namespace

QString TBlocoSPED::SQLRegistroE110(const QString& CodContribuinte,
                                    const QString& CodEstabelecimento, const QDate& DataInicial,
                                    const QDate& DataFinal, const QString& /*Versao*/,
                                    TTipoBD TipoBD) {
    return QStringLiteral(
               "select ia.vlr_tot_debitos AS VL_TOT_DEBITOS, ia.vlr_aj_debitos AS "
               "VL_AJ_DEBITOS, ia.vlr_tot_aj_debitos AS VL_TOT_AJ_DEBITOS, ia.vlr_estornos_cred "
               "AS VL_ESTORNOS_CRED, ia.vlr_tot_creditos AS VL_TOT_CREDITOS, ia.vlr_aj_creditos "
               "AS VL_AJ_CREDITOS, ia.vlr_tot_aj_creditos AS VL_TOT_AJ_CREDITOS, "
               "ia.vlr_estornos_deb AS VL_ESTORNOS_DEB, ia.vlr_sld_credor_ant AS "
               "VL_SLD_CREDOR_ANT, ia.vlr_sld_apurado AS VL_SLD_APURADO, ia.vlr_tot_ded AS "
               "VL_TOT_DED, ia.vlr_icms_recolher AS VL_ICMS_RECOLHER, "
               "ia.vlr_sld_credor_transportar AS VL_SLD_CREDOR_TRANSPORTAR, ia.vlr_deb_esp AS "
               "DEB_ESP from tab_ficms_apur ia where 1 = 1") +
           SQLSPEDC::Estab(QStringLiteral("ia"), CodContribuinte, CodEstabelecimento) +
           EPeriodoExato(QStringLiteral("ia"), DataInicial, DataFinal, TipoBD);
}

QString TBlocoSPED::SQLRegistroE111(const QString& CodContribuinte,
                                    const QString& CodEstabelecimento, const QDate& DataInicial,
                                    const QDate& DataFinal, const QString& /*Versao*/,
                                    TTipoBD TipoBD) {
    return ETotaisAjuste(CodContribuinte, CodEstabelecimento, false, QString(), DataInicial,
                         DataFinal, TipoBD);
}

QString TBlocoSPED::SQLAjustesApuracaoForaDoArquivo(const QString& CodContribuinte,
                                                    const QString& CodEstabelecimento,
                                                    const QDate& DataInicial,
                                                    const QDate& DataFinal, TTipoBD TipoBD) {
    return QStringLiteral(
               "select a.cod_aj AS COD_AJ, replace(to_char(a.vl_aj, 'FM999999999990.00'), '.', "
               "',') AS VL_AJ, case when substr(a.cod_aj, 3, 1) = '2' then 'DIFAL/FCP, cujo "
               "registro E300 o sistema não gera' when substr(a.cod_aj, 3, 1) = '1' then "
               "concat('ICMS ST de UF não cadastrada (', substr(a.cod_aj, 1, 2), ')') else "
               "concat('o 3º caractere do código (\"', substr(a.cod_aj, 3, 1), '\") não é de "
               "ICMS nem de ICMS ST') end AS MOTIVO from (select m.cod_ajuste_icms AS cod_aj, "
               "sum(m.vlr_ajuste) AS vl_aj from tab_mov_ajuste_icms m where m.dta_ajuste") +
           SQLSPEDC::Entre(DataInicial, DataFinal, TipoBD) +
           SQLSPEDC::Estab(QStringLiteral("m"), CodContribuinte, CodEstabelecimento) +
           QStringLiteral(
               " and (coalesce(substr(m.cod_ajuste_icms, 3, 1), ' ') not in ('0', '1') or "
               "(substr(m.cod_ajuste_icms, 3, 1) = '1' and not exists (select 1 from tab_fuf f "
               "where f.cod_fuf = substr(m.cod_ajuste_icms, 1, 2)))) group by "
               "m.cod_ajuste_icms) a order by a.cod_aj");
}

QString TBlocoSPED::SQLRegistroE112(const QString& CodContribuinte,
                                    const QString& CodEstabelecimento, const QString& CodAjuste,
                                    const QDate& DataInicial, const QDate& DataFinal,
                                    const QString& /*Versao*/, TTipoBD TipoBD) {
    return EDetalheAjuste(CodContribuinte, CodEstabelecimento, false, QString(), CodAjuste,
                          DataInicial, DataFinal, TipoBD);
}

QString TBlocoSPED::SQLRegistroE113(const QString& CodContribuinte,
                                    const QString& CodEstabelecimento, const QString& CodAjuste,
                                    const QDate& DataInicial, const QDate& DataFinal,
                                    const QString& /*Versao*/, TTipoBD TipoBD) {
    return EDocumentosAjuste(CodContribuinte, CodEstabelecimento, false, QString(), CodAjuste,
                             DataInicial, DataFinal, TipoBD);
}

QString TBlocoSPED::SQLRegistroE116(const QString& CodContribuinte,
                                    const QString& CodEstabelecimento, const QDate& DataInicial,
                                    const QDate& DataFinal, const QString& /*Versao*/,
                                    TTipoBD TipoBD) {
    return EObrigacoes(QStringLiteral("E116"), CodContribuinte, CodEstabelecimento, false,
                       QString(), DataInicial, DataFinal, TipoBD);
}

QString TBlocoSPED::SQLRegistroE200(const QString& CodContribuinte,
                                    const QString& CodEstabelecimento, const QDate& DataInicial,
                                    const QDate& DataFinal, const QString& /*Versao*/,
                                    TTipoBD TipoBD) {
    // The states of the stored ST ledgers and every state of the establishment's 0015, whose
    // ledger the guide requires even without movement (E210 then without movement).
    const QString ini = QStringLiteral("'") + DataInicial.toString(QStringLiteral("ddMMyyyy")) +
                        QStringLiteral("'::text");
    const QString fim = QStringLiteral("'") + DataFinal.toString(QStringLiteral("ddMMyyyy")) +
                        QStringLiteral("'::text");
    return QStringLiteral(
               "select u.UF, u.DT_INI, u.DT_FIN from (select sa.cod_fuf::text AS UF, "
               "to_char(sa.dta_ini_escrita, 'DDMMYYYY') AS DT_INI, to_char(sa.dta_fim_escrita, "
               "'DDMMYYYY') AS DT_FIN from tab_ficms_st_apur sa where 1 = 1") +
           SQLSPEDC::Estab(QStringLiteral("sa"), CodContribuinte, CodEstabelecimento) +
           EPeriodoExato(QStringLiteral("sa"), DataInicial, DataFinal, TipoBD) +
           QStringLiteral(
               " union select ie.cod_fuf::text, %1, %2 from tab_festabelecimento_ie_st "
               "ie where ie.flg_ativo = 'S'")
               .arg(ini, fim) +
           SQLSPEDC::Estab(QStringLiteral("ie"), CodContribuinte, CodEstabelecimento) +
           QStringLiteral(") u order by u.UF");
}

QString TBlocoSPED::SQLRegistroE210(const QString& CodContribuinte,
                                    const QString& CodEstabelecimento, const QString& CodUF,
                                    const QDate& DataInicial, const QDate& DataFinal,
                                    const QString& /*Versao*/, TTipoBD TipoBD) {
    // Two aliases keep the accented spelling of the layout's fields they fill.
    return QStringLiteral(
               "select sa.flg_ind_mov_st AS ind_mov_st, sa.vlr_sld_cred_ant_st AS "
               "vl_sld_cred_ant_st, sa.vlr_devol_st AS vl_devol_st, sa.vlr_ressarc_st AS "
               "vl_ressarc_st, sa.vlr_out_cred_st AS vl_out_cred_st, sa.vlr_aj_creditos_st AS "
               "vl_aj_creditos_st, sa.vlr_retencao_st AS \"vl_retençao_st\", sa.vlr_out_deb_st "
               "AS vl_out_deb_st, sa.vlr_aj_debitos_st AS vl_aj_debitos_st, "
               "sa.vlr_sld_dev_ant_st AS vl_sld_dev_ant_st, sa.vlr_deducoes_st AS "
               "\"vl_deduções_st\", sa.vlr_icms_recol_st AS vl_icms_recol_st, "
               "sa.vlr_sld_cred_st_transportar AS vl_sld_cred_st_transportar, "
               "sa.vlr_deb_esp_st AS deb_esp_st from tab_ficms_st_apur sa where 1 = 1") +
           SQLSPEDC::Estab(QStringLiteral("sa"), CodContribuinte, CodEstabelecimento) +
           EPeriodoExato(QStringLiteral("sa"), DataInicial, DataFinal, TipoBD) +
           QStringLiteral(" and sa.cod_fuf = ") + SQLSPED::Texto(CodUF) +
           // A state of the 0015 without a stored ledger: a ledger without movement.
           QStringLiteral(
               " union all select '0', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 where not exists "
               "(select 1 from tab_ficms_st_apur sa where 1 = 1") +
           SQLSPEDC::Estab(QStringLiteral("sa"), CodContribuinte, CodEstabelecimento) +
           EPeriodoExato(QStringLiteral("sa"), DataInicial, DataFinal, TipoBD) +
           QStringLiteral(" and sa.cod_fuf = ") + SQLSPED::Texto(CodUF) +
           QStringLiteral(
               ") and exists (select 1 from tab_festabelecimento_ie_st ie where ie.flg_ativo = "
               "'S' and ie.cod_fuf = ") +
           SQLSPED::Texto(CodUF) +
           SQLSPEDC::Estab(QStringLiteral("ie"), CodContribuinte, CodEstabelecimento) +
           QStringLiteral(")");
}

QString TBlocoSPED::SQLRegistroE220(const QString& CodContribuinte,
                                    const QString& CodEstabelecimento, const QString& CodUF,
                                    const QDate& DataInicial, const QDate& DataFinal,
                                    const QString& /*Versao*/, TTipoBD TipoBD) {
    return ETotaisAjuste(CodContribuinte, CodEstabelecimento, true, CodUF, DataInicial, DataFinal,
                         TipoBD);
}

QString TBlocoSPED::SQLRegistroE230(const QString& CodContribuinte,
                                    const QString& CodEstabelecimento, const QString& CodUF,
                                    const QString& CodAjuste, const QDate& DataInicial,
                                    const QDate& DataFinal, const QString& /*Versao*/,
                                    TTipoBD TipoBD) {
    return EDetalheAjuste(CodContribuinte, CodEstabelecimento, true, CodUF, CodAjuste, DataInicial,
                          DataFinal, TipoBD);
}

QString TBlocoSPED::SQLRegistroE240(const QString& CodContribuinte,
                                    const QString& CodEstabelecimento, const QString& CodUF,
                                    const QString& CodAjuste, const QDate& DataInicial,
                                    const QDate& DataFinal, const QString& /*Versao*/,
                                    TTipoBD TipoBD) {
    return EDocumentosAjuste(CodContribuinte, CodEstabelecimento, true, CodUF, CodAjuste,
                             DataInicial, DataFinal, TipoBD);
}

QString TBlocoSPED::SQLRegistroE250(const QString& CodContribuinte,
                                    const QString& CodEstabelecimento, const QString& CodUF,
                                    const QDate& DataInicial, const QDate& DataFinal,
                                    const QString& /*Versao*/, TTipoBD TipoBD) {
    return EObrigacoes(QStringLiteral("E250"), CodContribuinte, CodEstabelecimento, true, CodUF,
                       DataInicial, DataFinal, TipoBD);
}

namespace {

// The period's goods documents E510 reads, under the alias dfc: an exit by its issue date, as
// C100 and the IPI ledger (E520) place it, an entry by its entry date (else its issue date).
QString E5Documentos(const QString& CodContribuinte, const QString& CodEstabelecimento,
                     const QDate& DataInicial, const QDate& DataFinal, TTipoBD TipoBD) {
    return QStringLiteral("dfc.flg_docto_fiscal in ('2', '3')") +
           SQLSPEDC::Estab(QStringLiteral("dfc"), CodContribuinte, CodEstabelecimento) +
           SQLSPED::SituacoesValidas(QStringLiteral("dfc")) + QStringLiteral(" and ") +
           DataLivroSQL::Documento(QStringLiteral("dfc")) +
           SQLSPEDC::Entre(DataInicial, DataFinal, TipoBD) +
           SQLSPEDC::NaoExtemporaneo(QStringLiteral("dfc"));
}

// The item's IPI CST in two digits; null when it has none.
const char* const kE5Cst = "lpad(nullif(trim(dfi.cod_fcst_ipi::text), ''), 2, '0')";

}  // namespace

QString TBlocoSPED::SQLRegistroE510(const QString& CodContribuinte,
                                    const QString& CodEstabelecimento, const QDate& DataInicial,
                                    const QDate& DataFinal, const QString& /*Versao*/,
                                    TTipoBD TipoBD) {
    // An item without an IPI code is grouped under none (written empty), not under one made up.
    const QString cst = QLatin1String(kE5Cst);
    const QString documentos =
        E5Documentos(CodContribuinte, CodEstabelecimento, DataInicial, DataFinal, TipoBD);
    // VL_CONT_IPI: the items' accounting value, as C190 VL_OPR adds it up. VL_BC_IPI and VL_IPI
    // are those of taxed operations, with debit or credit: an entry's only under code 00 (or
    // none, an item stored before the code was asked); the IPI of an entry under 49 or an
    // exempt, untaxed, immune or suspended code gives no credit and stays in its value alone.
    const QString tributada = QStringLiteral(
                                  "case when substr(cast(dfi.cod_fcfop as varchar), 1, 1) in "
                                  "('1', '2', '3') and coalesce(") +
                              cst + QStringLiteral(", '00') <> '00' then 0 else %1 end");
    return QStringLiteral("select dfi.cod_fcfop AS cfop, ") + cst +
           QStringLiteral(" AS cst_ipi, sum(coalesce(vc.vlr_contabil, 0)) AS vl_cont_ipi, sum(") +
           tributada.arg(QStringLiteral("dfi.vlr_base_calc_ipi")) +
           QStringLiteral(") AS vl_bc_ipi, sum(") + tributada.arg(QStringLiteral("dfi.vlr_ipi")) +
           QStringLiteral(
               ") AS vl_ipi from tab_fdocto_fiscal_item dfi join tab_fdocto_fiscal dfc on ") +
           SQLSPEDC::ChaveDocto(QStringLiteral("dfi"), QStringLiteral("dfc")) +
           ValorContabilItem::Juncao(documentos, QStringLiteral("dfc"), QStringLiteral("dfi"),
                                     QStringLiteral("vc")) +
           QStringLiteral(" where dfi.flg_docto_fiscal in ('2', '3') and ") + documentos +
           SQLSPED::Licenca(QStringLiteral("dfi")) + QStringLiteral(" group by dfi.cod_fcfop, ") +
           cst + QStringLiteral(" order by dfi.cod_fcfop, ") + cst;
}

QString TBlocoSPED::SQLDocumentosSemCstIpi(const QString& CodContribuinte,
                                           const QString& CodEstabelecimento,
                                           const QDate& DataInicial, const QDate& DataFinal,
                                           TTipoBD TipoBD) {
    return QStringLiteral(
               "select distinct dfc.num_docto_fiscal AS NUM_DOC, dfc.cod_fparticipante AS "
               "COD_PART from tab_fdocto_fiscal_item dfi join tab_fdocto_fiscal dfc on ") +
           SQLSPEDC::ChaveDocto(QStringLiteral("dfi"), QStringLiteral("dfc")) +
           QStringLiteral(" where dfi.flg_docto_fiscal in ('2', '3') and ") +
           E5Documentos(CodContribuinte, CodEstabelecimento, DataInicial, DataFinal, TipoBD) +
           SQLSPED::Licenca(QStringLiteral("dfi")) + QStringLiteral(" and ") +
           QLatin1String(kE5Cst) + QStringLiteral(" is null order by 1, 2");
}

QString TBlocoSPED::SQLRegistroE520(const QString& CodContribuinte,
                                    const QString& CodEstabelecimento, const QDate& DataInicial,
                                    const QDate& DataFinal, const QString& /*Versao*/,
                                    TTipoBD TipoBD) {
    return QStringLiteral(
               "select ipa.vlr_sd_ant_ipi AS VL_SD_ANT_IPI, ipa.vlr_deb_ipi AS VL_DEB_IPI, "
               "ipa.vlr_cred_ipi AS VL_CRED_IPI, ipa.vlr_od_ipi AS VL_OD_IPI, ipa.vlr_oc_ipi AS "
               "VL_OC_IPI, ipa.vlr_sc_ipi AS VL_SC_IPI, ipa.vlr_sd_ipi AS VL_SD_IPI from "
               "tab_fipi_apur ipa where ipa.flg_ind_apur = '0'") +
           SQLSPEDC::Estab(QStringLiteral("ipa"), CodContribuinte, CodEstabelecimento) +
           EPeriodoExato(QStringLiteral("ipa"), DataInicial, DataFinal, TipoBD);
}

QString TBlocoSPED::SQLRegistroE530(const QString& CodContribuinte,
                                    const QString& CodEstabelecimento, const QDate& DataInicial,
                                    const QDate& DataFinal, const QString& /*Versao*/,
                                    TTipoBD TipoBD) {
    // The debit or credit kind of the code row the entry's date falls in, as the EFD writes
    // it (debit "0", credit "1"; the codes keep "D" and "C"); the process type as the EFD's
    // document origin: judicial ("1") 0, administrative ("2") 1, any other entry (none
    // referenced) 9, the field being required.
    return QStringLiteral(
               "select case aip.flg_tipo_ajuste when 'D' then '0' when 'C' then '1' else "
               "aip.flg_tipo_ajuste end AS ind_aj, mai.vlr_ajuste AS vl_aj, "
               "mai.cod_ajuste_ipi AS cod_aj, case prf.flg_tipo_processo_ref when '1' then '0' "
               "when '2' then '1' else '9' end AS ind_doc, prf.num_processo_ref AS num_doc, "
               "mai.des_complemento AS descr_aj from tab_mov_ajuste_ipi mai") +
           AjusteApuracaoSQL::LinhaAjusteIPI(QStringLiteral("mai"), QStringLiteral("aip")) +
           QStringLiteral(
               " left join tab_fprocesso_ref prf on prf.cod_fcontribuinte = "
               "mai.cod_fcontribuinte and prf.idt_processo_ref = mai.idt_processo_ref where "
               "mai.dta_ajuste") +
           SQLSPEDC::Entre(DataInicial, DataFinal, TipoBD) +
           SQLSPEDC::Estab(QStringLiteral("mai"), CodContribuinte, CodEstabelecimento) +
           QStringLiteral(" order by mai.dta_ajuste, mai.cod_ajuste_ipi");
}
