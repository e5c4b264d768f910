// The builders of block C over the fiscal documents: the establishments with movement, the
// documents (regular, cancelled NF-e and, in the ICMS/IPI files, the NFC-e gathered from coupon
// items) and their children.

#include "U_BlocoSPED.h"
#include "U_SQLSPED.h"
#include "U_SQLSPEDBlocoC.h"
#include "U_SituacaoCupomSQL.h"

namespace {

const QString kC1Docto = QStringLiteral("d");

// The document's own period rule with its taxpayer, tenant and establishment.
QString C1DoctoPeriodo(const QString& CodContribuinte, const QString& CodEstabelecimento,
                       const QDate& DataInicial, const QDate& DataFinal, TTipoBD TipoBD,
                       bool SomenteEntradaMercadoria) {
    return SQLSPED::PeriodoDoctoFiscal(kC1Docto, DataInicial, DataFinal, TipoBD,
                                       SomenteEntradaMercadoria) +
           SQLSPEDC::Estab(kC1Docto, CodContribuinte, CodEstabelecimento);
}

// From a child table joined to its document d.
QString C1FilhoDocto(const QString& Tabela, const QString& Alias) {
    return QStringLiteral(" from %1 %2 join tab_fdocto_fiscal d on ").arg(Tabela, Alias) +
           SQLSPEDC::ChaveDocto(Alias, kC1Docto) + QStringLiteral(" where ");
}

// Exits by their date and, unless flgRCD, goods entries by their entry date.
QString C1PeriodoC100(const QDate& DataInicial, const QDate& DataFinal, TTipoBD TipoBD,
                      bool flgRCD) {
    const QString entre = SQLSPEDC::Entre(DataInicial, DataFinal, TipoBD);
    QString sql = QStringLiteral("((d.flg_docto_fiscal = '3' and d.dta_docto_fiscal") + entre +
                  QStringLiteral(")");
    if (!flgRCD)
        sql += QStringLiteral(" or (d.flg_docto_fiscal = '2' and d.dta_ent_sai_exec_serv") + entre +
               QStringLiteral(")");
    return sql + QStringLiteral(")");
}

// NFC-e equipment in use at the movement date of coupon rows m.
QString C1Nfce(const QString& CodContribuinte, const QString& CodEstabelecimento) {
    return SQLSPEDC::Estab(QStringLiteral("m"), CodContribuinte, CodEstabelecimento) +
           SQLSPEDC::EcfEmUso(QStringLiteral("m"), QStringLiteral("m.dta_movto_ecf"),
                              QStringLiteral("= '65'"), SQLSPEDC::fuAntes);
}

// The parent document of C190, C195 and C197 when a writer calls.
QString C1PaiApuracao(const QString& CodParticipante, const QString& cod_fdocto_fiscal,
                      TTipoSimNao FlgApuracao) {
    if (FlgApuracao != tsnNao)
        return QString();
    QString sql;
    if (!CodParticipante.isEmpty())
        sql += QStringLiteral(" and d.cod_fparticipante = ") + SQLSPED::Texto(CodParticipante);
    return sql + QStringLiteral(" and d.cod_fdocto_fiscal = ") +
           SQLSPED::Numero(cod_fdocto_fiscal, QStringLiteral("cod_fdocto_fiscal"));
}

// Establishment documents of the operations given, in the counting situations, not late, exits
// or goods entries of the period.
QString C1DoctoApuracao(const QString& CodContribuinte, const QString& CodEstabelecimento,
                        const QString& CodParticipante, const QString& cod_fdocto_fiscal,
                        const TTipoIndOperSet& Operacoes, const QDate& DataInicial,
                        const QDate& DataFinal, TTipoBD TipoBD, TTipoSimNao FlgApuracao) {
    return C1DoctoPeriodo(CodContribuinte, CodEstabelecimento, DataInicial, DataFinal, TipoBD,
                          true) +
           SQLSPED::SituacoesValidas(kC1Docto) + SQLSPEDC::NaoExtemporaneo(kC1Docto) +
           QStringLiteral(" and ") + SQLSPEDC::IndOper(kC1Docto) + QStringLiteral(" in ") +
           SQLSPEDC::ListaIndOper(Operacoes) +
           C1PaiApuracao(CodParticipante, cod_fdocto_fiscal, FlgApuracao);
}

// The invoice keys of C140 and C141.
QString C1Fatura(const QString& Alias, const QString& CodContribuinte,
                 const QString& CodEstabelecimento, const QString& CodParticipante,
                 const QString& CodFatura, const QString& CodSistema, int ChvEscrita) {
    return SQLSPEDC::Estab(Alias, CodContribuinte, CodEstabelecimento) +
           QStringLiteral(" and %1.cod_fparticipante = ").arg(Alias) +
           SQLSPED::Texto(CodParticipante) + QStringLiteral(" and %1.cod_fatura_nf = ").arg(Alias) +
           SQLSPED::Texto(CodFatura) + QStringLiteral(" and %1.cod_fsistema = ").arg(Alias) +
           SQLSPED::Texto(CodSistema) +
           QStringLiteral(" and %1.chv_escrita = %2").arg(Alias).arg(ChvEscrita);
}

// The parent documents of child rows: one C100 row, or a batch of them read at once, whose rows
// carry their parent's key and come a parent's together.
struct TC1Pai {
    QString Condicao;
    bool Lote = false;
    // The batch's document numbers, parenthesised.
    QString Numeros;

    // The same numbers on the child rows (Alias), which lets the server find them by number.
    QString Filho(const QString& Alias) const {
        if (!Lote)
            return QString();
        return QStringLiteral(" and %1.cod_fdocto_fiscal in ").arg(Alias) + Numeros;
    }

    // The rows of the child table Tabela (Alias) of the documents d that Documentos selects
    // (after "where"), and the parent's conditions; further conditions follow with " and".
    // A batch reads its documents first, in the order of their keys as the children's rows carry
    // them, so that the server meets each document's children already in their parent's order
    // and orders only within a document, instead of sorting all the rows of the batch. Each
    // document also gets its place in that order (lote_ord, one sort for both): the children's
    // rows are ordered and partitioned by that one number instead of the five key columns,
    // which the server would read again from the end of every wide row at each comparison.
    QString De(const QString& Tabela, const QString& Alias, const QString& Documentos) const {
        if (!Lote)
            return C1FilhoDocto(Tabela, Alias) + Documentos + Condicao;
        return QStringLiteral(" from (") + DocumentosDoLote(Documentos) + QStringLiteral(") d") +
               Junta(Tabela, Alias);
    }

    // For a batch statement that joins its documents more than once (a batch only): the
    // documents as De reads them, read once ahead of the select under the name lote, which
    // DeLote then joins.
    QString Com(const QString& Documentos) const {
        return QStringLiteral("with lote as materialized (") + DocumentosDoLote(Documentos) +
               QStringLiteral(") ");
    }
    QString DeLote(const QString& Tabela, const QString& Alias) const {
        return QStringLiteral(" from lote d") + Junta(Tabela, Alias);
    }

    // The parent's key as the C100 row carries it (a batch only): participant, number and
    // operation, and the source system and bookkeeping key, which tell apart documents alike in
    // the first three (one invoice keyed by hand and brought by an ERP file).
    QString Colunas() const {
        if (!Lote)
            return QString();
        return QStringLiteral(
            ", d.lote_part AS PAI_PART, d.lote_doc AS PAI_DOC, d.lote_oper AS "
            "PAI_OPER, d.lote_sis AS PAI_SIS, d.chv_escrita::text AS PAI_CHV");
    }
    // A document of the batch, by its place in the order of De (its taxpayer and establishment
    // are the batch's, so the place tells its whole key apart).
    static QString Documento() { return QStringLiteral("d.lote_ord"); }
    // The window of one document's children.
    QString Particao() const {
        return Lote ? QStringLiteral("partition by ") + Documento()
                    : QStringLiteral(
                          "partition by d.cod_fcontribuinte, d.cod_festabelecimento, "
                          "d.cod_fparticipante, d.flg_docto_fiscal, d.chv_escrita, "
                          "d.cod_fsistema, d.cod_fdocto_fiscal");
    }
    // A batch in its parents' order, then in the order Filho gives within a document.
    QString Ordem(const QString& Filho) const {
        if (!Lote)
            return QString();
        return QStringLiteral(" order by ") + Documento() + QStringLiteral(", ") + Filho;
    }

  private:
    // The batch's documents in the order of their keys, each with its place (lote_ord), given
    // in the order of their places: the server then knows the rows it joins to them come a
    // document's together, in the documents' order, and sorts each document's rows alone.
    QString DocumentosDoLote(const QString& Documentos) const {
        const QString doc = QStringLiteral("d.cod_fdocto_fiscal::text collate \"C\"");
        const QString part = QStringLiteral("d.cod_fparticipante::text collate \"C\"");
        const QString oper = SQLSPEDC::IndOper(kC1Docto) + QStringLiteral("::text collate \"C\"");
        const QString sis = QStringLiteral("d.cod_fsistema collate \"C\"");
        return QStringLiteral(
                   "select d.*, %1 AS lote_doc, %2 AS lote_part, %3 AS lote_oper, %4 AS lote_sis, "
                   "row_number() over (order by %1, %2, %3, d.chv_escrita, %4) AS lote_ord from "
                   "tab_fdocto_fiscal d where ")
                   .arg(doc, part, oper, sis) +
               Documentos + Condicao + QStringLiteral(" order by lote_ord");
    }
    // The child table Tabela (Alias) joined to the batch's documents d.
    QString Junta(const QString& Tabela, const QString& Alias) const {
        return QStringLiteral(" join %1 %2 on ").arg(Tabela, Alias) +
               SQLSPEDC::ChaveDocto(Alias, kC1Docto) + QStringLiteral(" where 1 = 1") +
               Filho(Alias);
    }
};

TC1Pai C1PaiUnico(const QString& CodParticipante, const QString& cod_fdocto_fiscal,
                  const QString& flg_docto_fiscal) {
    return {SQLSPEDC::DoctoPai(kC1Docto, CodParticipante, cod_fdocto_fiscal, flg_docto_fiscal),
            false, QString()};
}

TC1Pai C1PaiLote(const QStringList& Documentos) {
    // No document: a list no number is in.
    const QString lista = SQLSPED::ListaNumeros(Documentos, QStringLiteral("cod_fdocto_fiscal"));
    return {QStringLiteral(" and d.cod_fdocto_fiscal in ") + lista, true, lista};
}

QString C1C110(const QString& CodContribuinte, const QString& CodEstabelecimento,
               const QDate& DataInicial, const QDate& DataFinal, TTipoBD TipoBD,
               const TC1Pai& Pai) {
    return QStringLiteral(
               "select 'C110'::text AS REG, c.cod_informacao_fiscal AS COD_INF, "
               "c.des_complementar_if AS TXT_COMPL") +
           Pai.Colunas() +
           Pai.De(QStringLiteral("tab_fdocto_fiscal_inf_compl"), QStringLiteral("c"),
                  C1DoctoPeriodo(CodContribuinte, CodEstabelecimento, DataInicial, DataFinal,
                                 TipoBD, false)) +
           SQLSPED::Licenca(QStringLiteral("c")) +
           Pai.Ordem(QStringLiteral("c.cod_informacao_fiscal, c.dta_vigencia_if"));
}

QString C1C120(const QString& CodContribuinte, const QString& CodEstabelecimento,
               const QDate& DataInicial, const QDate& DataFinal, TTipoBD TipoBD,
               const TC1Pai& Pai) {
    return QStringLiteral(
               "select 'C120'::text AS REG, im.flg_doc_imp AS COD_DOC_IMP, im.num_doc_imp AS "
               "NUM_DOC_IMP, im.vlr_pis_imp AS VL_PIS_IMP, im.vlr_cofins_imp AS VL_COFINS_IMP, "
               "im.num_acdraw AS NUM_ACDRAW") +
           Pai.Colunas() +
           Pai.De(QStringLiteral("tab_fdocto_fiscal_imp"), QStringLiteral("im"),
                  C1DoctoPeriodo(CodContribuinte, CodEstabelecimento, DataInicial, DataFinal,
                                 TipoBD, false) +
                      SQLSPEDC::NaoExtemporaneo(kC1Docto)) +
           SQLSPED::Licenca(QStringLiteral("im")) +
           Pai.Ordem(QStringLiteral("im.flg_doc_imp, im.num_doc_imp"));
}

}  // namespace

QString TBlocoSPED::SQLRegistroC010(const QString& CodContribuinte, const QDate& DataInicial,
                                    const QDate& DataFinal, const QString& /*Versao*/,
                                    TTipoBD TipoBD, TTipoProcessamentoSPED /*TipoProcSPED*/) {
    const QString entre = SQLSPEDC::Entre(DataInicial, DataFinal, TipoBD);
    // The establishment is read under its taxpayer: a code registered under another taxpayer
    // is neither listed nor read.
    return QStringLiteral(
               "select e.cod_festabelecimento AS CNPJ, e.flg_ind_escri AS IND_ESCRI from "
               "tab_festabelecimento e where 1 = 1") +
           SQLSPED::Contribuinte(QStringLiteral("e"), CodContribuinte) +
           QStringLiteral(
               " and e.cod_festabelecimento in (select d.cod_festabelecimento from "
               "tab_fdocto_fiscal d where ") +
           SQLSPED::PeriodoDoctoFiscal(kC1Docto, DataInicial, DataFinal, TipoBD) +
           SQLSPED::Contribuinte(kC1Docto, CodContribuinte) +
           QStringLiteral(
               " union select x.cod_festabelecimento from tab_fdocto_ex x where "
               "x.flg_docto_ex in ('2', '3', '4', '5') and ((x.flg_emitente = '1' and "
               "x.dta_ent_sai_aquis_serv") +
           entre + QStringLiteral(") or (x.flg_emitente = '0' and x.dta_docto_ex") + entre +
           QStringLiteral("))") + SQLSPED::Contribuinte(QStringLiteral("x"), CodContribuinte) +
           // An establishment whose month holds coupons, CF-e or NFC-e alone: its C400 and C860
           // trees hang under its C010, and block M counts them.
           QStringLiteral(
               " union select m.cod_festabelecimento from tab_fmovto_ecf m where "
               "m.dta_movto_ecf") +
           entre + SQLSPED::Contribuinte(QStringLiteral("m"), CodContribuinte) +
           QStringLiteral(") order by e.cod_festabelecimento");
}

QString TBlocoSPED::SQLRegistroC100(const QString& CodContribuinte,
                                    const QString& CodEstabelecimento, const QDate& DataInicial,
                                    const QDate& DataFinal, const QString& /*Versao*/,
                                    TTipoBD TipoBD, TTipoProcessamentoSPED TipoProcSPED,
                                    bool flgRCD) {
    const QString estab = SQLSPEDC::Estab(kC1Docto, CodContribuinte, CodEstabelecimento);
    const QString periodo = C1PeriodoC100(DataInicial, DataFinal, TipoBD, flgRCD);
    const QString aplicacao =
        TipoProcSPED == tpsPisCofins ? QStringLiteral("'1'") : QStringLiteral("'2'");
    const QString qtdObsAj =
        TipoProcSPED == tpsPisCofins
            ? QStringLiteral("0::bigint")
            : QStringLiteral("(select count(*) from tab_fdocto_fiscal_aj_icms a where ") +
                  SQLSPEDC::ChaveDocto(QStringLiteral("a"), kC1Docto) + QStringLiteral(")");
    const QString dataRef = QStringLiteral(
        "(case when d.flg_docto_fiscal = '2' then d.dta_ent_sai_exec_serv else "
        "d.dta_docto_fiscal end)");
    // The ICMS/IPI file's ICMS and ICMS-ST with the FCP and FCP-ST of the items, as its C190
    // rows sum them (so the header agrees with them whichever items the fund goes with); EFD
    // Contribuições keeps the tax alone.
    const bool contribuicoes = TipoProcSPED == tpsPisCofins;
    const auto comFundo = [](const QString& Imposto, const QString& Fundo) {
        return QStringLiteral(
                   "(d.%1 + coalesce((select sum(%2) from tab_fdocto_fiscal_item fi "
                   "where %3%4), 0))")
            .arg(Imposto, Fundo, SQLSPEDC::ChaveDocto(QStringLiteral("fi"), kC1Docto),
                 SQLSPED::Licenca(QStringLiteral("fi")));
    };
    const QString icms = contribuicoes ? QStringLiteral("d.vlr_icms")
                                       : comFundo(QStringLiteral("vlr_icms"),
                                                  SQLSPEDC::FcpDoIcms(QStringLiteral("fi")));
    const QString icmsSt = contribuicoes ? QStringLiteral("d.vlr_icms_st")
                                         : comFundo(QStringLiteral("vlr_icms_st"),
                                                    SQLSPEDC::FcpDoIcmsSt(QStringLiteral("fi")));

    const QString regulares =
        QStringLiteral("select ") + SQLSPEDC::IndOper(kC1Docto) +
        QStringLiteral(
            "::text AS IND_OPER, d.flg_emitente::text AS IND_EMIT, d.cod_fparticipante::text "
            "AS COD_PART, d.cod_fmodelo::text AS COD_MOD, d.cod_fsituacao::text AS COD_SIT, "
            "d.num_serie::text AS SER, d.num_sub_serie::text AS SUB, "
            "d.num_docto_fiscal::numeric AS NUM_DOC, d.chv_nfe::text AS CHV_NFE, "
            "to_char(d.dta_docto_fiscal, 'ddmmyyyy') AS DT_DOC, "
            "to_char(d.dta_ent_sai_exec_serv, 'ddmmyyyy') AS DT_E_S, "
            "d.vlr_docto_fiscal::numeric AS VL_DOC, (case when d.flg_pagto = '2' and ") +
        dataRef + QStringLiteral(" < date '2012-07-01' then '9' when d.flg_pagto = '9' and ") +
        dataRef +
        QStringLiteral(
            " >= date '2012-07-01' then '2' else d.flg_pagto end)::text AS IND_PGTO, "
            "d.vlr_desconto::numeric AS VL_DESC, d.vlr_abatimento::numeric AS VL_ABAT_NT, "
            "d.vlr_merc_serv::numeric AS VL_MERC, d.flg_frete::text AS IND_FRT, "
            "d.vlr_frete::numeric AS VL_FRT, d.vlr_seguro::numeric AS VL_SEG, "
            "d.vlr_outras_despesas::numeric AS VL_OUT_DA, "
            "d.vlr_base_calc_icms::numeric AS VL_BC_ICMS, ") +
        icms +
        QStringLiteral(
            "::numeric AS VL_ICMS, d.vlr_base_calc_icms_st::numeric AS VL_BC_ICMS_ST, ") +
        icmsSt +
        QStringLiteral(
            "::numeric AS VL_ICMS_ST, d.vlr_ipi::numeric AS VL_IPI, "
            "d.vlr_pis::numeric AS VL_PIS, d.vlr_cofins::numeric AS VL_COFINS, "
            "d.vlr_pis_st_ret::numeric AS VL_PIS_ST, "
            "d.vlr_cofins_st_ret::numeric AS VL_COFINS_ST, "
            "d.cod_fdocto_fiscal::text AS COD_DOC, (select count(*) from "
            "tab_fdocto_fiscal_proc_ref pr join tab_fprocesso_ref p on p.cod_fcontribuinte = "
            "pr.cod_fcontribuinte and p.idt_processo_ref = pr.idt_processo_ref where ") +
        SQLSPEDC::ChaveDocto(QStringLiteral("pr"), kC1Docto) +
        QStringLiteral(" and p.flg_ind_aplic_efd in ('3', ") + aplicacao +
        QStringLiteral(")) AS QTD_PROC_REF, ") + qtdObsAj +
        QStringLiteral(
            " AS QTD_OBS_AJ, d.cod_fatura_nf::text AS COD_FATURA_NF, "
            "d.cod_sistema_fatura::text AS COD_SISTEMA, d.chv_escrita_fatura::numeric AS "
            "CHV_ESCRITA, d.cod_fsistema::text AS SIS_DOC, d.chv_escrita::text AS CHV_DOC from "
            "tab_fdocto_fiscal d where ") +
        periodo + estab +
        QStringLiteral(" and coalesce(d.cod_fsituacao, '') not in ('02', '03', '04', '05')") +
        SQLSPEDC::NaoExtemporaneo(kC1Docto);

    const QString canceladas =
        QStringLiteral("select distinct ") + SQLSPEDC::IndOper(kC1Docto) +
        QStringLiteral(
            "::text, d.flg_emitente::text, null::text, d.cod_fmodelo::text, "
            "d.cod_fsituacao::text, d.num_serie::text, null::text, "
            "d.num_docto_fiscal::numeric, d.chv_nfe::text, null::text, null::text, "
            "null::numeric, null::text, null::numeric, null::numeric, null::numeric, "
            "null::text, null::numeric, null::numeric, null::numeric, null::numeric, "
            "null::numeric, null::numeric, null::numeric, null::numeric, null::numeric, "
            "null::numeric, null::numeric, null::numeric, d.cod_fdocto_fiscal::text, "
            "0::bigint, 0::bigint, null::text, null::text, null::numeric, null::text, "
            "null::text from tab_fdocto_fiscal d where ") +
        periodo + estab +
        QStringLiteral(
            " and d.cod_fsituacao in ('02', '03', '04', '05') and "
            "length(trim(d.chv_nfe)) = 44") +
        SQLSPEDC::NaoExtemporaneo(kC1Docto);

    const QString liquido =
        QStringLiteral("sum(coalesce(m.vlr_item, 0) - coalesce(m.vlr_cancelado, 0))");
    const QString nfce =
        QStringLiteral(
            "select '1'::text, '0'::text, null::text, '65'::text, (case when "
            "sum(coalesce(m.vlr_cancelado, 0)) > 0 then '02' else '00' end)::text, "
            "trim(substr(m.chv_cfe, 23, 3))::text, null::text, "
            "nullif(trim(substr(m.chv_cfe, 26, 9)), '')::numeric, m.chv_cfe::text, "
            "to_char(m.dta_movto_ecf, 'ddmmyyyy'), to_char(m.dta_movto_ecf, 'ddmmyyyy'), ") +
        liquido + QStringLiteral(", '0'::text, sum(m.vlr_desconto)::numeric, 0.00::numeric, ") +
        liquido + QStringLiteral(", '9'::text, 0.00::numeric, 0.00::numeric, 0.00::numeric, ") +
        liquido +
        QStringLiteral(
            ", sum(m.vlr_icms)::numeric, 0.00::numeric, 0.00::numeric, 0.00::numeric, "
            "sum(m.vlr_pis)::numeric, sum(m.vlr_cofins)::numeric, 0.00::numeric, "
            "0.00::numeric, m.nr_seq_oper::text, 0::bigint, 0::bigint, null::text, "
            "null::text, null::numeric, null::text, null::text from tab_fmovto_ecf m where "
            "m.dta_movto_ecf") +
        SQLSPEDC::Entre(DataInicial, DataFinal, TipoBD) +
        C1Nfce(CodContribuinte, CodEstabelecimento) +
        QStringLiteral(
            " group by lpad(m.num_ecf::text, 3, '0'), coalesce(m.vlr_cancelado, 0) > 0, "
            "m.nr_seq_oper, m.chv_cfe, m.dta_movto_ecf, m.cod_fsistema having ") +
        liquido + QStringLiteral(" > 0");

    // EFD Contribuições writes those NFC-e, which name no buyer, in their consolidation (C180)
    // instead: its C100 asks for the buyer as participant.
    if (contribuicoes)
        return regulares + QStringLiteral(" union all ") + canceladas;
    return regulares + QStringLiteral(" union all ") + canceladas + QStringLiteral(" union all ") +
           nfce;
}

QString TBlocoSPED::SQLRegistroC110(const QString& CodContribuinte,
                                    const QString& CodEstabelecimento,
                                    const QString& CodParticipante,
                                    const QString& cod_fdocto_fiscal,
                                    const QString& flg_docto_fiscal, const QDate& DataInicial,
                                    const QDate& DataFinal, const QString& /*Versao*/,
                                    TTipoBD TipoBD, TTipoProcessamentoSPED /*TipoProcSPED*/) {
    return C1C110(CodContribuinte, CodEstabelecimento, DataInicial, DataFinal, TipoBD,
                  C1PaiUnico(CodParticipante, cod_fdocto_fiscal, flg_docto_fiscal));
}

QString TBlocoSPED::SQLRegistroC110Lote(const QString& CodContribuinte,
                                        const QString& CodEstabelecimento,
                                        const QStringList& Documentos, const QDate& DataInicial,
                                        const QDate& DataFinal, TTipoBD TipoBD,
                                        TTipoProcessamentoSPED /*TipoProcSPED*/) {
    return C1C110(CodContribuinte, CodEstabelecimento, DataInicial, DataFinal, TipoBD,
                  C1PaiLote(Documentos));
}

QString TBlocoSPED::SQLRegistroC111(const QString& CodContribuinte,
                                    const QString& CodEstabelecimento,
                                    const QString& CodParticipante,
                                    const QString& cod_fdocto_fiscal,
                                    const QString& flg_docto_fiscal, const QDate& DataInicial,
                                    const QDate& DataFinal, const QString& /*Versao*/,
                                    TTipoBD TipoBD, TTipoProcessamentoSPED /*TipoProcSPED*/) {
    return QStringLiteral(
               "select 'C111'::text AS REG, p.num_processo_ref AS NUM_PROC, "
               "p.flg_ind_orig_proc AS IND_PROC from tab_fdocto_fiscal_proc_ref pr join "
               "tab_fprocesso_ref p on p.cod_fcontribuinte = pr.cod_fcontribuinte and "
               "p.idt_processo_ref = pr.idt_processo_ref join tab_fdocto_fiscal d on ") +
           SQLSPEDC::ChaveDocto(QStringLiteral("pr"), kC1Docto) + QStringLiteral(" where ") +
           C1DoctoPeriodo(CodContribuinte, CodEstabelecimento, DataInicial, DataFinal, TipoBD,
                          true) +
           SQLSPEDC::NaoExtemporaneo(kC1Docto) +
           SQLSPEDC::DoctoPai(kC1Docto, CodParticipante, cod_fdocto_fiscal, flg_docto_fiscal) +
           SQLSPED::Licenca(QStringLiteral("p")) + QStringLiteral(" order by p.num_processo_ref");
}

QString TBlocoSPED::SQLRegistroC120(const QString& CodContribuinte,
                                    const QString& CodEstabelecimento,
                                    const QString& CodParticipante,
                                    const QString& cod_fdocto_fiscal,
                                    const QString& flg_docto_fiscal, const QDate& DataInicial,
                                    const QDate& DataFinal, const QString& /*Versao*/,
                                    TTipoBD TipoBD, TTipoProcessamentoSPED /*TipoProcSPED*/) {
    return C1C120(CodContribuinte, CodEstabelecimento, DataInicial, DataFinal, TipoBD,
                  C1PaiUnico(CodParticipante, cod_fdocto_fiscal, flg_docto_fiscal));
}

QString TBlocoSPED::SQLRegistroC120Lote(const QString& CodContribuinte,
                                        const QString& CodEstabelecimento,
                                        const QStringList& Documentos, const QDate& DataInicial,
                                        const QDate& DataFinal, TTipoBD TipoBD,
                                        TTipoProcessamentoSPED /*TipoProcSPED*/) {
    return C1C120(CodContribuinte, CodEstabelecimento, DataInicial, DataFinal, TipoBD,
                  C1PaiLote(Documentos));
}

QString TBlocoSPED::SQLRegistroC140(const QString& CodContribuinte,
                                    const QString& CodEstabelecimento,
                                    const QString& CodParticipante, const QString& CodFatura,
                                    const QString& CodSistema, const QString& /*Versao*/,
                                    int ChvEscrita, TTipoBD /*TipoBD*/,
                                    TTipoProcessamentoSPED /*TipoProcSPED*/) {
    return QStringLiteral(
               "select 'C140'::text AS REG, f.flg_ind_emitente AS IND_EMIT, f.flg_ind_titulo "
               "AS IND_TIT, f.des_fatura_nf AS DESC_TIT, f.cod_fatura_nf AS NUM_TIT, "
               "f.num_parcelas AS QTD_PARC, f.vlr_total_parcelas AS VL_TIT from tab_fatura_nf "
               "f where 1 = 1") +
           C1Fatura(QStringLiteral("f"), CodContribuinte, CodEstabelecimento, CodParticipante,
                    CodFatura, CodSistema, ChvEscrita);
}

QString TBlocoSPED::SQLRegistroC141(const QString& CodContribuinte,
                                    const QString& CodEstabelecimento,
                                    const QString& CodParticipante, const QString& CodFatura,
                                    const QString& CodSistema, const QString& /*Versao*/,
                                    int ChvEscrita, TTipoBD /*TipoBD*/,
                                    TTipoProcessamentoSPED /*TipoProcSPED*/) {
    return QStringLiteral(
               "select 'C141'::text AS REG, pa.num_parcela AS NUM_PARC, "
               "to_char(pa.dta_vencimento, 'ddmmyyyy') AS DT_VCTO, pa.vlr_parcela AS VL_PARC "
               "from tab_fatura_nf_parcela pa where 1 = 1") +
           C1Fatura(QStringLiteral("pa"), CodContribuinte, CodEstabelecimento, CodParticipante,
                    CodFatura, CodSistema, ChvEscrita) +
           QStringLiteral(" order by pa.num_parcela");
}

namespace {

QString C1C170(const QString& CodContribuinte, const QString& CodEstabelecimento,
               const QDate& DataInicial, const QDate& DataFinal, TTipoBD TipoBD,
               TTipoProcessamentoSPED TipoProcSPED, const TC1Pai& Pai) {
    // The ICMS/IPI file's item ICMS and ICMS-ST carry their FCP and FCP-ST, as its C190 does
    // (which is the sum of its items'), C191 splitting the funds out; EFD Contribuições keeps
    // the tax alone.
    const bool fundos = TipoProcSPED != tpsPisCofins;
    const QString icms =
        fundos ? SQLSPEDC::IcmsComFcp(QStringLiteral("i")) : QStringLiteral("i.vlr_icms");
    const QString icmsSt =
        fundos ? SQLSPEDC::IcmsStComFcp(QStringLiteral("i")) : QStringLiteral("i.vlr_icms_st");
    // VL_DESC: the item's own discount; a document none of whose items carries one (the discount
    // keyed or received on the header alone) shares the header's among its items by their value
    // in item order, as C190 does, so that the items' discounts add up to the document's.
    const QString acumulado =
        QStringLiteral(
            "sum(coalesce(i.vlr_item, 0)) over (%1 order by i.cod_fdocto_fiscal_item "
            "rows between unbounded preceding and current row)")
            .arg(Pai.Particao());
    const QString total =
        QStringLiteral("nullif(sum(coalesce(i.vlr_item, 0)) over (%1), 0)").arg(Pai.Particao());
    const QString desconto =
        QStringLiteral(
            "case when coalesce(d.vlr_desconto, 0) = 0 or sum(coalesce(i.vlr_desconto, "
            "0)) over (%1) <> 0 then i.vlr_desconto else coalesce(round(d.vlr_desconto "
            "* %2 / %3, 2) - round(d.vlr_desconto * (%2 - coalesce(i.vlr_item, 0)) / "
            "%3, 2), 0) end")
            .arg(Pai.Particao(), acumulado, total);
    QString sql =
        QStringLiteral("select i.cod_fdocto_fiscal_item AS NUM_ITEM, ") +
        SQLSPED::CodItem(QStringLiteral("i")) +
        QStringLiteral(
            " AS COD_ITEM, trim(i.des_complementar) AS DESCR_COMPL, i.qtd_item AS QTD, "
            "i.und_item AS UNID, i.vlr_item AS VL_ITEM, %3 AS VL_DESC, "
            "i.flg_movto AS IND_MOV, coalesce(i.cod_fcst_icms, substr(i.cod_fcsosn, 2, 3)) AS "
            "CST_ICMS, i.cod_fcfop AS CFOP, "
            "i.cod_fnatureza_operacao AS COD_NAT, i.vlr_base_calc_icms AS VL_BC_ICMS, "
            "i.alq_icms AS ALIQ_ICMS, %1 AS VL_ICMS, i.vlr_base_calc_icms_st AS "
            "VL_BC_ICMS_ST, i.alq_icms_st AS ALIQ_ST, %2 AS VL_ICMS_ST, "
            "i.flg_apur_ipi AS IND_APUR, i.cod_fcst_ipi AS CST_IPI, i.cod_fenquadramento AS "
            "COD_ENQ, "
            "i.vlr_base_calc_ipi AS VL_BC_IPI, i.alq_ipi AS ALIQ_IPI, i.vlr_ipi AS VL_IPI, "
            "i.cod_fcst_pis AS CST_PIS, i.vlr_base_calc_pis AS VL_BC_PIS, i.alq_pis AS "
            "ALIQ_PIS, nullif(i.qtd_base_calc_pis, 0) AS QUANT_BC_PIS, nullif(i.alq_pis_qtd, "
            "0) AS ALIQ_PIS_QUANT, i.vlr_pis AS VL_PIS, i.cod_fcst_cofins AS CST_COFINS, "
            "i.vlr_base_calc_cofins AS VL_BC_COFINS, i.alq_cofins AS ALIQ_COFINS, "
            "nullif(i.qtd_base_calc_cofins, 0) AS QUANT_BC_COFINS, nullif(i.alq_cofins_qtd, "
            "0) AS ALIQ_COFINS_QUANT, i.vlr_cofins AS VL_COFINS, i.cod_fplano_contas AS "
            "COD_CTA, nullif(i.vlr_abatimento, 0) AS VL_ABAT_NT")
            .arg(icms, icmsSt, desconto) +
        Pai.Colunas() +
        Pai.De(QStringLiteral("tab_fdocto_fiscal_item"), QStringLiteral("i"),
               C1DoctoPeriodo(CodContribuinte, CodEstabelecimento, DataInicial, DataFinal, TipoBD,
                              false) +
                   SQLSPEDC::NaoExtemporaneo(kC1Docto)) +
        SQLSPED::Licenca(QStringLiteral("i"));
    if (TipoProcSPED == tpsIcmsIpi)
        sql += QStringLiteral(
            " and (i.cod_fcfop in (1603, 2603, 5603, 6603) or not "
            "(coalesce(d.cod_fmodelo, '') = '55' and coalesce(d.flg_emitente, '') = '0'))");
    return sql + Pai.Ordem(QStringLiteral("i.cod_fdocto_fiscal_item"));
}

}  // namespace

QString TBlocoSPED::SQLRegistroC170(const QString& CodContribuinte,
                                    const QString& CodEstabelecimento,
                                    const QString& CodParticipante,
                                    const QString& cod_fdocto_fiscal,
                                    const QString& flg_docto_fiscal, const QDate& DataInicial,
                                    const QDate& DataFinal, const QString& /*Versao*/,
                                    TTipoBD TipoBD, TTipoProcessamentoSPED TipoProcSPED) {
    return C1C170(CodContribuinte, CodEstabelecimento, DataInicial, DataFinal, TipoBD, TipoProcSPED,
                  C1PaiUnico(CodParticipante, cod_fdocto_fiscal, flg_docto_fiscal));
}

QString TBlocoSPED::SQLRegistroC170Lote(const QString& CodContribuinte,
                                        const QString& CodEstabelecimento,
                                        const QStringList& Documentos, const QDate& DataInicial,
                                        const QDate& DataFinal, TTipoBD TipoBD,
                                        TTipoProcessamentoSPED TipoProcSPED) {
    return C1C170(CodContribuinte, CodEstabelecimento, DataInicial, DataFinal, TipoBD, TipoProcSPED,
                  C1PaiLote(Documentos));
}

namespace {

// C175: the items of the NFC-e that Filtro selects (after "where") that count by the coupons'
// cancellation rule and in the contributions, with their bases net of their cancelled part (as
// the contribution ledger takes them), by CFOP, CSTs and rates;
// Lote: each row with its NFC-e's day, number and key (PAI_DIA as yyyymmdd, PAI_DOC, PAI_CHV), an
// NFC-e's rows together.
QString C1ItensNfce(const QString& CodContribuinte, const QString& CodEstabelecimento,
                    const QString& Filtro, bool Lote) {
    const QString grupos =
        QStringLiteral("m.cod_fcfop, m.cod_fcst_pis, m.cod_fcst_cofins, m.alq_pis, m.alq_cofins");
    const QString nfce = QStringLiteral("m.dta_movto_ecf, m.nr_seq_oper, m.chv_cfe, ");
    const QString m = QStringLiteral("m");
    return QStringLiteral(
               "select m.cod_fcfop AS CFOP, sum(m.vlr_item) AS VL_OPR, sum(m.vlr_desconto) AS "
               "VL_DESC, m.cod_fcst_pis AS CST_PIS, sum(%1) AS VL_BC_PIS, m.alq_pis "
               "AS ALIQ_PIS, nullif(sum(m.qtd_base_calc_pis), 0) AS QUANT_BC_PIS, "
               "nullif(sum(m.alq_pis_qtd), 0) AS ALIQ_PIS_QUANT, sum(m.vlr_pis) AS VL_PIS, "
               "m.cod_fcst_cofins AS CST_COFINS, sum(%2) AS VL_BC_COFINS, "
               "m.alq_cofins AS ALIQ_COFINS, nullif(sum(m.qtd_base_calc_cofins), 0) AS "
               "QUANT_BC_COFINS, nullif(sum(m.alq_cofins_qtd), 0) AS ALIQ_COFINS_QUANT, "
               "sum(m.vlr_cofins) AS VL_COFINS, ''::text AS COD_CTA, ''::text AS INFO_COMPL")
               .arg(SituacaoCupomSQL::BaseContribuicao(m, QStringLiteral("pis")),
                    SituacaoCupomSQL::BaseContribuicao(m, QStringLiteral("cofins"))) +
           (Lote ? QStringLiteral(
                       ", to_char(m.dta_movto_ecf, 'yyyymmdd') AS PAI_DIA, m.nr_seq_oper::text "
                       "AS PAI_DOC, m.chv_cfe::text AS PAI_CHV")
                 : QString()) +
           QStringLiteral(" from tab_fmovto_ecf m where ") + Filtro +
           C1Nfce(CodContribuinte, CodEstabelecimento) + SituacaoCupomSQL::Conta(m) +
           SituacaoCupomSQL::ContaContribuicoes(m) + QStringLiteral(" group by ") +
           (Lote ? nfce : QString()) + grupos + QStringLiteral(" order by ") +
           (Lote ? nfce : QString()) + grupos;
}

}  // namespace

QString TBlocoSPED::SQLRegistroC175(const QString& CodContribuinte,
                                    const QString& CodEstabelecimento,
                                    const QString& Cod_FDocto_Fiscal, const QString& /*Versao*/,
                                    const QString& CHV_NFCE, const QDate& Dta_Movto_ECF,
                                    TTipoBD TipoBD, TTipoProcessamentoSPED /*TipoProcSPED*/) {
    return C1ItensNfce(CodContribuinte, CodEstabelecimento,
                       QStringLiteral("m.dta_movto_ecf = ") + SQLSPED::Data(TipoBD, Dta_Movto_ECF) +
                           QStringLiteral(" and m.nr_seq_oper = ") +
                           SQLSPED::Texto(Cod_FDocto_Fiscal) + QStringLiteral(" and m.chv_cfe = ") +
                           SQLSPED::Texto(CHV_NFCE),
                       false);
}

namespace {

// C190 of the NFC-e gathered from coupon items that Filtro selects (after "where"), by CST,
// CFOP and rate, of the items C100 counts in them (those without a cancelled value, whose sum
// is the NFC-e's VL_DOC and VL_ICMS); Lote: each row with its NFC-e's day (yyyymmdd), number and
// key under the parent columns of the documents' C190 (PAI_PART, PAI_DOC, PAI_OPER), which the
// writer reads under the same layout.
QString C1C190Nfce(const QString& CodContribuinte, const QString& CodEstabelecimento,
                   const QString& Filtro, bool Lote) {
    const QString grupos = QStringLiteral("lpad(m.cod_fcst_icms, 3, '0'), m.cod_fcfop, m.alq_icms");
    const QString nfce = QStringLiteral("m.dta_movto_ecf, m.nr_seq_oper, m.chv_cfe, ");
    return QStringLiteral(
               "select lpad(m.cod_fcst_icms, 3, '0') AS CST_ICMS, m.cod_fcfop AS CFOP, m.alq_icms "
               "AS ALIQ_ICMS, sum(coalesce(m.vlr_item, 0) - coalesce(m.vlr_cancelado, 0)) AS "
               "VL_OPR, sum(coalesce(m.vlr_bc_icms, 0)) AS VL_BC_ICMS, sum(coalesce(m.vlr_icms, "
               "0)) AS VL_ICMS, 0.00::numeric AS VL_BC_ICMS_ST, 0.00::numeric AS VL_ICMS_ST, "
               "0.00::numeric AS VL_RED_BC, 0.00::numeric AS VL_IPI, null::text AS COD_OBS, "
               "0.00::numeric AS VL_FCP_OP, 0.00::numeric AS VL_FCP_ST, 0.00::numeric AS "
               "VL_FCP_RET") +
           (Lote ? QStringLiteral(
                       ", to_char(m.dta_movto_ecf, 'yyyymmdd') AS PAI_PART, m.nr_seq_oper::text "
                       "AS PAI_DOC, m.chv_cfe::text AS PAI_OPER, null::text AS PAI_SIS, "
                       "null::text AS PAI_CHV")
                 : QString()) +
           QStringLiteral(" from tab_fmovto_ecf m where ") + Filtro +
           QStringLiteral(" and not coalesce(m.vlr_cancelado, 0) > 0") +
           C1Nfce(CodContribuinte, CodEstabelecimento) + QStringLiteral(" group by ") +
           (Lote ? nfce : QString()) + grupos + QStringLiteral(" order by ") +
           (Lote ? nfce : QString()) + QStringLiteral("1, 2, 3");
}

// The NFC-e of the list, as the condition of the coupon rows m ("false" for none).
QString C1ListaNfce(const QList<TBlocoSPED::TNfceC175>& Nfces, TTipoBD TipoBD) {
    QStringList chaves;
    chaves.reserve(Nfces.size());
    for (const TBlocoSPED::TNfceC175& n : Nfces)
        chaves << QStringLiteral("(") + SQLSPED::Data(TipoBD, n.Dia) + QStringLiteral(", ") +
                      SQLSPED::Texto(n.Numero) + QStringLiteral(", ") + SQLSPED::Texto(n.Chave) +
                      QStringLiteral(")");
    return chaves.isEmpty() ? QStringLiteral("false")
                            : QStringLiteral("(m.dta_movto_ecf, m.nr_seq_oper, m.chv_cfe) in (") +
                                  chaves.join(QStringLiteral(", ")) + QStringLiteral(")");
}

}  // namespace

QString TBlocoSPED::SQLRegistroC190NfceLote(const QString& CodContribuinte,
                                            const QString& CodEstabelecimento,
                                            const QList<TNfceC175>& Nfces, TTipoBD TipoBD) {
    return C1C190Nfce(CodContribuinte, CodEstabelecimento, C1ListaNfce(Nfces, TipoBD), true);
}

QString TBlocoSPED::SQLRegistroC190NfceApuracao(const QString& CodContribuinte,
                                                const QString& CodEstabelecimento,
                                                const QDate& DataInicial, const QDate& DataFinal,
                                                TTipoBD TipoBD) {
    // The NFC-e C100 writes: those with some value not cancelled.
    const QString nfce =
        QStringLiteral(
            "(m.dta_movto_ecf, m.nr_seq_oper, m.chv_cfe) in (select m.dta_movto_ecf, "
            "m.nr_seq_oper, m.chv_cfe from tab_fmovto_ecf m where m.dta_movto_ecf") +
        SQLSPEDC::Entre(DataInicial, DataFinal, TipoBD) +
        C1Nfce(CodContribuinte, CodEstabelecimento) +
        QStringLiteral(
            " and not coalesce(m.vlr_cancelado, 0) > 0 group by "
            "m.dta_movto_ecf, m.nr_seq_oper, m.chv_cfe having "
            "sum(coalesce(m.vlr_item, 0) - coalesce(m.vlr_cancelado, 0)) > 0)");
    return C1C190Nfce(CodContribuinte, CodEstabelecimento,
                      QStringLiteral("m.dta_movto_ecf") +
                          SQLSPEDC::Entre(DataInicial, DataFinal, TipoBD) +
                          QStringLiteral(" and ") + nfce,
                      false);
}

QString TBlocoSPED::SQLRegistroC175Lote(const QString& CodContribuinte,
                                        const QString& CodEstabelecimento,
                                        const QList<TNfceC175>& Nfces, TTipoBD TipoBD) {
    return C1ItensNfce(CodContribuinte, CodEstabelecimento, C1ListaNfce(Nfces, TipoBD), true);
}

namespace {

// The header amounts a document may share among its items (C190), each with its column on the
// items.
constexpr const char* kC1Rateados[] = {"vlr_frete", "vlr_seguro",   "vlr_outras_despesas",
                                       "vlr_fcpst", "vlr_desconto", "vlr_abatimento"};

// Whether the document d has none of the header amounts to share among its items.
QString C1SemRateio() {
    QStringList zeros;
    for (const char* c : kC1Rateados)
        zeros << QStringLiteral("coalesce(d.%1, 0) = 0").arg(QLatin1String(c));
    return QStringLiteral("(") + zeros.join(QStringLiteral(" and ")) + QStringLiteral(")");
}

// C190 of the documents the condition Documentos selects (after "where").
QString C1C190(const QString& Documentos, const TC1Pai& Pai) {
    const QString chaveExterna =
        Pai.Lote ? QStringLiteral(", x.PAI_PART, x.PAI_DOC, x.PAI_OPER, x.PAI_SIS, x.PAI_CHV")
                 : QString();
    const QString cst = QStringLiteral(
        "lpad(coalesce(i.cod_fcst_icms, substr(i.cod_fcsosn, 2, 3)), 3, '0') collate \"C\"");
    // The import duty (each item's own), ICMS ST and IPI of an item: the ST and IPI are those the
    // document charged: an entry taxed by the taxpayer's own rule may credit none of them (its
    // own columns zero), while the NF-e's amounts stay in the "_dif" ones.
    const auto acrescimos = [](const QString& Item) {
        return QStringLiteral(
                   "coalesce(%1.vlr_ii, 0) + coalesce(nullif(%1.vlr_icms_st_dif, 0), "
                   "%1.vlr_icms_st, 0) + coalesce(nullif(%1.vlr_ipi_dif, 0), %1.vlr_ipi, 0)")
            .arg(Item);
    };
    // VL_OPR: the goods plus freight, insurance and other expenses, the import duty, ICMS ST,
    // FCP ST and IPI, less the discounts and the abatement (VL_ABAT_NT: the relieved ICMS taken
    // off an NF-e's total), so that the rows of a document add up to its value.
    // Freight, insurance, other expenses, FCP ST, discounts and abatements are each item's own. A
    // document none of whose items carries one of them (stored before the items kept it, or keyed
    // with the amount in the header only) shares the header's amount among its items by their value
    // in item order, each share the difference of the rounded running totals: the last item takes
    // the rounding and the shares add up to the document's amount.
    const QString documento = Pai.Particao();
    const auto parte = [](const QString& Documento, const QString& Item) {
        // A document without the amount shares nothing: no division for each of its items.
        const QString rateio =
            QStringLiteral(
                "case when coalesce(%1, 0) = 0 then 0 else coalesce(round(coalesce(%1, 0) * "
                "x.acum / nullif(x.total, 0), 2) - round(coalesce(%1, 0) * (x.acum - x.vi) / "
                "nullif(x.total, 0), 2), 0) end")
                .arg(Documento);
        return QStringLiteral("case when x.%1_itens <> 0 then coalesce(x.%1, 0) else %2 end")
            .arg(Item, rateio);
    };
    QString itens;
    for (const char* c : kC1Rateados)
        itens += QStringLiteral(", i.%1, sum(coalesce(i.%1, 0)) over (%2) AS %1_itens")
                     .arg(QLatin1String(c), documento);
    // VL_RED_BC: what a base reduction (CST x20, x70) left out of the ICMS base of the items;
    // nothing for an item taxed in full, not taxed or without a CST. From the reduction percent
    // the item states, the part of the full base it takes out of it (the base is what is left);
    // without a percent, the item's value for the tax (goods, freight, insurance and other
    // expenses, less the discount) beyond its base.
    const QString reducao = QStringLiteral(
        "case when coalesce(right(lpad(coalesce(i.cod_fcst_icms, substr(i.cod_fcsosn, 2, 3)), 3, "
        "'0'), 2), '') not in ('20', '70') then 0 when i.alq_red_icms > 0 and i.alq_red_icms "
        "< 100 and coalesce(i.vlr_base_calc_icms, 0) > 0 then round(i.vlr_base_calc_icms * "
        "i.alq_red_icms / (100 - i.alq_red_icms), 2) else greatest(coalesce(i.vlr_item, 0) + "
        "coalesce(i.vlr_frete, 0) + coalesce(i.vlr_seguro, 0) + "
        "coalesce(i.vlr_outras_despesas, 0) - coalesce(i.vlr_desconto, 0) - "
        "coalesce(i.vlr_base_calc_icms, 0), 0) end");
    // The amounts of each item (or of each group of items) that the rows sum.
    const auto valores = [](const QString& Bc, const QString& Icms, const QString& BcSt,
                            const QString& St, const QString& Reducao, const QString& Ipi,
                            const QString& FcpOp, const QString& FcpSt, const QString& FcpRet) {
        return QStringLiteral(
                   " AS opr, %1 AS bc, %2 AS icms, %3 AS bc_st, %4 AS st, %5 AS red, %6 AS ipi, "
                   "%7 AS fcp_op, %8 AS fcp_st, %9 AS fcp_ret")
            .arg(Bc, Icms, BcSt, St, Reducao, Ipi, FcpOp, FcpSt, FcpRet);
    };
    // A batch's items, its documents read once for the two ways below.
    const QString doLote =
        Pai.Lote ? Pai.DeLote(QStringLiteral("tab_fdocto_fiscal_item"), QStringLiteral("i")) +
                       SQLSPED::Licenca(QStringLiteral("i"))
                 : QString();
    // Each item Origem reads (the from clause on) with its shares of the header amounts, which
    // need the document's running totals in item order.
    const auto porItem = [&](const QString& Origem) {
        return QStringLiteral("select x.CST_ICMS, x.CFOP, x.ALIQ_ICMS, x.vi + ") +
               acrescimos(QStringLiteral("x")) + QStringLiteral(" + ") +
               parte(QStringLiteral("x.doc_frete"), QStringLiteral("vlr_frete")) +
               QStringLiteral(" + ") +
               parte(QStringLiteral("x.doc_seguro"), QStringLiteral("vlr_seguro")) +
               QStringLiteral(" + ") +
               parte(QStringLiteral("x.doc_outras"), QStringLiteral("vlr_outras_despesas")) +
               QStringLiteral(" + ") +
               parte(QStringLiteral("x.doc_fcpst"), QStringLiteral("vlr_fcpst")) +
               QStringLiteral(" - ") +
               parte(QStringLiteral("x.doc_desconto"), QStringLiteral("vlr_desconto")) +
               QStringLiteral(" - ") +
               parte(QStringLiteral("x.doc_abatimento"), QStringLiteral("vlr_abatimento")) +
               valores(QStringLiteral("x.vlr_base_calc_icms"), QStringLiteral("x.icms_fcp"),
                       QStringLiteral("x.vlr_base_calc_icms_st"), QStringLiteral("x.st_fcp"),
                       QStringLiteral("x.red_bc"), QStringLiteral("x.vlr_ipi"),
                       QStringLiteral("x.fcp_op"), QStringLiteral("x.fcp_st"),
                       QStringLiteral("coalesce(x.vlr_fcpstret, 0)")) +
               chaveExterna + QStringLiteral(" from (select ") + cst +
               QStringLiteral(
                   " AS CST_ICMS, i.cod_fcfop AS CFOP, i.alq_icms AS ALIQ_ICMS, "
                   "coalesce(i.vlr_item, 0) AS vi, i.vlr_icms_st, i.vlr_ipi, i.vlr_icms_st_dif, "
                   "i.vlr_ipi_dif, i.vlr_ii, i.vlr_base_calc_icms, i.vlr_icms, "
                   "i.vlr_base_calc_icms_st, i.vlr_fcpstret, ") +
               SQLSPEDC::IcmsComFcp(QStringLiteral("i")) + QStringLiteral(" AS icms_fcp, ") +
               SQLSPEDC::IcmsStComFcp(QStringLiteral("i")) + QStringLiteral(" AS st_fcp, ") +
               SQLSPEDC::FcpDoIcms(QStringLiteral("i")) + QStringLiteral(" AS fcp_op, ") +
               SQLSPEDC::FcpDoIcmsSt(QStringLiteral("i")) + QStringLiteral(" AS fcp_st, ") +
               reducao +
               QStringLiteral(
                   " AS red_bc, d.vlr_frete AS doc_frete, d.vlr_seguro AS doc_seguro, "
                   "d.vlr_outras_despesas AS doc_outras, d.vlr_fcpst AS doc_fcpst, "
                   "d.vlr_desconto AS doc_desconto, d.vlr_abatimento AS doc_abatimento, "
                   "sum(coalesce(i.vlr_item, 0)) over (") +
               documento +
               QStringLiteral(
                   " order by i.cod_fdocto_fiscal_item rows between unbounded preceding and "
                   "current row) AS acum, sum(coalesce(i.vlr_item, 0)) over (") +
               documento + QStringLiteral(") AS total") + itens + Pai.Colunas() + Origem +
               QStringLiteral(") x");
    };
    // The items of a batch's documents with no header amount to share, summed per document, CST,
    // CFOP and rate at once: their shares are nothing, and each item's own amount counts where
    // some item of its document carries one (as above, whose sum this is).
    const auto semRateio = [&]() {
        QString proprios;
        for (const char* c : kC1Rateados) {
            const QString coluna = QLatin1String(c);
            const bool abate = coluna == QLatin1String("vlr_desconto") ||
                               coluna == QLatin1String("vlr_abatimento");
            proprios += QStringLiteral(
                            " %1 case when sum(sum(coalesce(i.%2, 0))) over (partition by "
                            "d.lote_ord) <> 0 then sum(coalesce(i.%2, 0)) else 0 end")
                            .arg(abate ? QStringLiteral("-") : QStringLiteral("+"), coluna);
        }
        return QStringLiteral("select ") + cst +
               QStringLiteral(
                   " AS CST_ICMS, i.cod_fcfop AS CFOP, i.alq_icms AS ALIQ_ICMS, "
                   "sum(coalesce(i.vlr_item, 0) + ") +
               acrescimos(QStringLiteral("i")) + QStringLiteral(")") + proprios +
               valores(QStringLiteral("sum(i.vlr_base_calc_icms)"),
                       QStringLiteral("sum(") + SQLSPEDC::IcmsComFcp(QStringLiteral("i")) +
                           QStringLiteral(")"),
                       QStringLiteral("sum(i.vlr_base_calc_icms_st)"),
                       QStringLiteral("sum(") + SQLSPEDC::IcmsStComFcp(QStringLiteral("i")) +
                           QStringLiteral(")"),
                       QStringLiteral("sum(") + reducao + QStringLiteral(")"),
                       QStringLiteral("sum(i.vlr_ipi)"),
                       QStringLiteral("sum(") + SQLSPEDC::FcpDoIcms(QStringLiteral("i")) +
                           QStringLiteral(")"),
                       QStringLiteral("sum(") + SQLSPEDC::FcpDoIcmsSt(QStringLiteral("i")) +
                           QStringLiteral(")"),
                       QStringLiteral("sum(coalesce(i.vlr_fcpstret, 0))")) +
               Pai.Colunas() + doLote + QStringLiteral(" and ") + C1SemRateio() +
               // The document's place first, then the CST, CFOP and rate: the items are sorted
               // for the grouping by the keys that tell them apart, the document's other key
               // columns (one value per place) compared only between items of one group.
               QStringLiteral(
                   " group by d.lote_ord, 1, 2, 3, d.lote_part, d.lote_doc, d.lote_oper, "
                   "d.lote_sis, d.chv_escrita");
    };
    const QString linhas = Pai.Lote
                               ? porItem(doLote + QStringLiteral(" and not ") + C1SemRateio()) +
                                     QStringLiteral(" union all ") + semRateio()
                               : porItem(Pai.De(QStringLiteral("tab_fdocto_fiscal_item"),
                                                QStringLiteral("i"), Documentos) +
                                         SQLSPED::Licenca(QStringLiteral("i")));
    // The CST (three digits) is grouped and ordered byte by byte: digits order alike under any
    // collation, and the database's linguistic one costs many times as much per comparison,
    // once for every item of the period.
    return (Pai.Lote ? Pai.Com(Documentos) : QString()) +
           QStringLiteral(
               "select x.CST_ICMS, x.CFOP, x.ALIQ_ICMS, sum(x.opr) AS VL_OPR, sum(x.bc) AS "
               "VL_BC_ICMS, sum(x.icms) AS VL_ICMS, sum(x.bc_st) AS VL_BC_ICMS_ST, sum(x.st) AS "
               "VL_ICMS_ST, sum(x.red) AS VL_RED_BC, sum(x.ipi) AS VL_IPI, null::text AS COD_OBS, "
               "sum(x.fcp_op) AS VL_FCP_OP, sum(x.fcp_st) AS VL_FCP_ST, sum(x.fcp_ret) AS "
               "VL_FCP_RET") +
           chaveExterna + QStringLiteral(" from (") + linhas +
           QStringLiteral(") x group by x.CST_ICMS, x.CFOP, x.ALIQ_ICMS") + chaveExterna +
           QStringLiteral(" order by ") +
           (Pai.Lote ? QStringLiteral("x.PAI_DOC, x.PAI_PART, x.PAI_OPER, x.PAI_CHV, x.PAI_SIS, ")
                     : QString()) +
           QStringLiteral("1, 2, 3");
}

}  // namespace

QString TBlocoSPED::SQLRegistroC190(const QString& CodContribuinte,
                                    const QString& CodEstabelecimento,
                                    const QString& CodParticipante,
                                    const QString& cod_fdocto_fiscal,
                                    const TTipoIndOperSet& flg_docto_fiscal,
                                    const QDate& DataInicial, const QDate& DataFinal,
                                    const QString& /*Versao*/, TTipoBD TipoBD,
                                    TTipoProcessamentoSPED TipoProcSPED, TTipoSimNao FlgApuracao) {
    if (TipoProcSPED == tpsPisCofins)
        return SQLRegistroSemMovimento();
    if (TipoProcSPED != tpsIcmsIpi && TipoProcSPED != tpsContimatic)
        return QString();
    return C1C190(
        C1DoctoApuracao(CodContribuinte, CodEstabelecimento, CodParticipante, cod_fdocto_fiscal,
                        flg_docto_fiscal, DataInicial, DataFinal, TipoBD, FlgApuracao),
        TC1Pai());
}

QString TBlocoSPED::SQLRegistroC190Lote(const QString& CodContribuinte,
                                        const QString& CodEstabelecimento,
                                        const QStringList& Documentos, const QDate& DataInicial,
                                        const QDate& DataFinal, TTipoBD TipoBD,
                                        TTipoProcessamentoSPED TipoProcSPED) {
    if (TipoProcSPED != tpsIcmsIpi && TipoProcSPED != tpsContimatic)
        return SQLRegistroSemMovimento();
    // Both operations: each parent's rows are those of its own operation through its key.
    const TC1Pai pai = C1PaiLote(Documentos);
    return C1C190(C1DoctoApuracao(CodContribuinte, CodEstabelecimento, QString(), QString(),
                                  TTipoIndOperSet{tdfNFEntrada, tdfNFSaida}, DataInicial, DataFinal,
                                  TipoBD, tsnSim),
                  pai);
}

QString TBlocoSPED::SQLRegistroC190Apuracao(const QString& CodContribuinte,
                                            const QString& CodEstabelecimento,
                                            const QDate& DataInicial, const QDate& DataFinal,
                                            TTipoBD TipoBD, bool Tardios) {
    return C1C190(C1DoctoApuracao(CodContribuinte, CodEstabelecimento, QString(), QString(),
                                  TTipoIndOperSet{tdfNFEntrada, tdfNFSaida}, DataInicial, DataFinal,
                                  TipoBD, tsnSim) +
                      QStringLiteral(" and %1.cod_fsituacao %2 ('01', '07')")
                          .arg(kC1Docto, Tardios ? QStringLiteral("in") : QStringLiteral("not in")),
                  TC1Pai());
}

QString TBlocoSPED::SQLRegistroC195(const QString& CodContribuinte,
                                    const QString& CodEstabelecimento,
                                    const QString& CodParticipante,
                                    const QString& cod_fdocto_fiscal,
                                    const TTipoIndOperSet& flg_docto_fiscal,
                                    const QDate& DataInicial, const QDate& DataFinal,
                                    const QString& /*Versao*/, TTipoBD TipoBD,
                                    TTipoProcessamentoSPED TipoProcSPED, TTipoSimNao FlgApuracao) {
    if (TipoProcSPED == tpsPisCofins)
        return SQLRegistroSemMovimento();
    // One row per observation: its latest text; the observation the program provides for the
    // adjustments without a registered one last.
    const QString usadas =
        QStringLiteral("select ") + SQLSPED::ObservacaoAjuste(QStringLiteral("a")) +
        C1FilhoDocto(QStringLiteral("tab_fdocto_fiscal_aj_icms"), QStringLiteral("a")) +
        C1DoctoApuracao(CodContribuinte, CodEstabelecimento, CodParticipante, cod_fdocto_fiscal,
                        flg_docto_fiscal, DataInicial, DataFinal, TipoBD, FlgApuracao) +
        SQLSPED::Licenca(QStringLiteral("a"));
    return SQLSPED::ObservacoesDeAjustes(QStringLiteral("C195"), CodContribuinte, usadas);
}

QString TBlocoSPED::SQLRegistroC197Apuracao(const QString& CodContribuinte,
                                            const QString& CodEstabelecimento,
                                            const QDate& DataInicial, const QDate& DataFinal,
                                            TTipoBD TipoBD) {
    return QStringLiteral(
               "select 'C197'::text AS REG, a.cod_ajuste_icms AS COD_AJ, a.vlr_icms AS VL_ICMS, "
               "d.cod_fsituacao AS COD_SIT") +
           C1FilhoDocto(QStringLiteral("tab_fdocto_fiscal_aj_icms"), QStringLiteral("a")) +
           C1DoctoApuracao(CodContribuinte, CodEstabelecimento, QString(), QString(),
                           TTipoIndOperSet{tdfNFEntrada, tdfNFSaida}, DataInicial, DataFinal,
                           TipoBD, tsnSim) +
           SQLSPED::Licenca(QStringLiteral("a"));
}

QString TBlocoSPED::SQLRegistroC197(
    const QString& CodContribuinte, const QString& CodEstabelecimento,
    const QString& CodParticipante, const QString& cod_fdocto_fiscal, const QString& CodObs,
    const TTipoIndOperSet& flg_docto_fiscal, const QDate& DataInicial, const QDate& DataFinal,
    const QString& /*Versao*/, TTipoBD TipoBD, TTipoProcessamentoSPED /*TipoProcSPED*/,
    TTipoSimNao FlgApuracao) {
    return QStringLiteral(
               "select 'C197'::text AS REG, a.cod_ajuste_icms AS COD_AJ, a.des_complemento AS "
               "DESCR_COMPL_AJ, case when a.cod_fproduto = '' then null else ") +
           SQLSPED::CodItem(QStringLiteral("a")) +
           QStringLiteral(
               " end AS COD_ITEM, a.vlr_base_calc_icms AS VL_BC_ICMS, a.alq_icms AS ALIQ_ICMS, "
               "a.vlr_icms AS VL_ICMS, a.vlr_outros AS VL_OUTROS") +
           C1FilhoDocto(QStringLiteral("tab_fdocto_fiscal_aj_icms"), QStringLiteral("a")) +
           C1DoctoApuracao(CodContribuinte, CodEstabelecimento, CodParticipante, cod_fdocto_fiscal,
                           flg_docto_fiscal, DataInicial, DataFinal, TipoBD, FlgApuracao) +
           QStringLiteral(" and ") + SQLSPED::ObservacaoAjuste(QStringLiteral("a")) +
           QStringLiteral(" = ") + SQLSPED::Texto(CodObs) + SQLSPED::Licenca(QStringLiteral("a"));
}
