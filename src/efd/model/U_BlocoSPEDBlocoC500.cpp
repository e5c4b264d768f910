// The builders of block C over the other documents: consumer sales invoices with items,
// energy, water and gas bills, and the analytical ICMS totals of such documents.

#include <QStringList>

#include "U_BlocoSPED.h"
#include "U_SQLSPED.h"
#include "U_SQLSPEDBlocoC.h"

namespace {

const QString kC5Docto = QStringLiteral("d");
const QString kC5Contas = QStringLiteral("('3', '4', '5')");
// The bills the EFD Contribuições file's C500 and its PIS and COFINS (C501, C505) hold: the
// entries, received from a third party. A bill the taxpayer issues is an exit, whose place in
// that file is the daily consolidation of issued bills, never C500. A bill kept without the
// indicators is taken as the entry it nearly always is.
const QString kC5ContasEntrada = QStringLiteral(
    "('3', '4', '5') and coalesce(d.flg_ind_oper, '0') = '0' and "
    "coalesce(d.flg_emitente, '1') <> '0'");
// The bill models of the EFD ICMS/IPI file's C500 and of their analytical totals (C590).
const QString kC5ModelosFiscal = QStringLiteral(" and d.cod_fmodelo in ('06', '28', '29')");

// The amount Expr of the bill d, none when the bill is cancelled, denied or voided: such a bill
// is written with its identification alone, as a cancelled C100 is.
QString C5Valor(const QString& Expr) {
    return QStringLiteral(
               "(case when coalesce(d.cod_fsituacao, '00') in ('02', '03', '04', '05') then null "
               "else %1 end)")
        .arg(Expr);
}

// The bills whose PIS and COFINS C501 and C505 give: those received that count.
const QString kC5ContasEntradaQueContam =
    kC5ContasEntrada +
    QStringLiteral(" and coalesce(d.cod_fsituacao, '00') not in ('02', '03', '04', '05')");

// The date that puts a bill in the EFD ICMS/IPI file's period: its issue for an own bill, its
// entry for a bill of others (its issue when the entry is not kept).
QString C5DataFiscal() {
    return QStringLiteral(
        "(case when d.flg_emitente = '0' then d.dta_docto_ex else "
        "coalesce(d.dta_ent_sai_aquis_serv, d.dta_docto_ex) end)");
}

// The items (alias Item) of the document d: the condition on the whole key.
QString C5ChaveItem(const QString& Item) {
    QStringList partes;
    for (const char* col : {"cod_fcontribuinte", "cod_festabelecimento", "cod_fsistema",
                            "cod_fparticipante", "flg_docto_ex", "chv_escrita", "cod_fdocto_ex"})
        partes << QStringLiteral("%1.%2 = d.%2").arg(Item, QLatin1String(col));
    return partes.join(QStringLiteral(" and "));
}

// Items x joined to their document d by the whole key, and to what Juncoes joins to d.
QString C5ItensDocto(const QString& Juncoes = QString()) {
    return QStringLiteral(" from tab_fdocto_ex_item x join tab_fdocto_ex d on ") +
           C5ChaveItem(QStringLiteral("x")) + Juncoes + QStringLiteral(" where 1 = 1") +
           SQLSPED::Licenca(QStringLiteral("x"));
}

QString C5ListaTipos(const TTipoIndicadorDOCSet& Tipos) {
    QStringList codigos;
    for (TTipoIndicadorDOC t : {tidOutrosDocto, tidNFVendaCons, tidNFTelecom, tidNFEnergia,
                                tidNFAgua, tidNFGas, tidNFFrete})
        if (Tipos.contains(t))
            codigos << SQLSPED::Texto(TiposFiscais::TipoIndicadorDOCToString(t));
    return QStringLiteral("(") + codigos.join(QStringLiteral(", ")) + QStringLiteral(")");
}

// The credit-base nature of an item, two digits, null when empty or 00.
QString C5NatBcCred() {
    return QStringLiteral(
        "nullif(coalesce(lpad(x.cod_fnat_bc_cred::text, 2, '0'), '00'), '00') AS NAT_BC_CRED");
}

// The items of one parent document of the kinds given, dated in the period.
QString C5ItensPai(const QString& CodContribuinte, const QString& CodEstabelecimento,
                   const QString& CodParticipante, const QString& cod_fdocto_ex,
                   const QString& Tipos, const QDate& DataInicial, const QDate& DataFinal,
                   TTipoBD TipoBD) {
    return C5ItensDocto() + SQLSPEDC::Estab(kC5Docto, CodContribuinte, CodEstabelecimento) +
           QStringLiteral(" and d.cod_fparticipante = ") + SQLSPED::Texto(CodParticipante) +
           QStringLiteral(" and d.cod_fdocto_ex = ") +
           SQLSPED::Numero(cod_fdocto_ex, QStringLiteral("cod_fdocto_ex")) +
           QStringLiteral(" and d.flg_docto_ex in ") + Tipos +
           QStringLiteral(" and d.dta_docto_ex") + SQLSPEDC::Entre(DataInicial, DataFinal, TipoBD);
}

// The items of every parent document of the kinds given, dated in the period.
QString C5ItensLote(const QString& CodContribuinte, const QString& CodEstabelecimento,
                    const QString& Tipos, const QDate& DataInicial, const QDate& DataFinal,
                    TTipoBD TipoBD) {
    return C5ItensDocto() + SQLSPEDC::Estab(kC5Docto, CodContribuinte, CodEstabelecimento) +
           QStringLiteral(" and d.cod_fparticipante is not null and d.flg_docto_ex in ") + Tipos +
           QStringLiteral(" and d.dta_docto_ex") + SQLSPEDC::Entre(DataInicial, DataFinal, TipoBD);
}

// The parent's whole key columns of a batch form: participant, number, kind, source system
// and bookkeeping key. Documents alike in participant and number may be of another kind or
// come from other systems or bookkeeping keys (one keyed by hand, one brought by a file).
const QString kC5Pai = QStringLiteral(
    ", d.cod_fparticipante::text AS PAI_PART, d.cod_fdocto_ex::text AS PAI_DOC, "
    "d.flg_docto_ex::text AS PAI_OPER, d.cod_fsistema::text AS PAI_SIS, d.chv_escrita::text AS "
    "PAI_CHV");
// A batch grouped by its parents and in their order.
const QString kC5OrdemPai = QStringLiteral(
    "d.cod_fparticipante, d.cod_fdocto_ex, d.flg_docto_ex, d.cod_fsistema, d.chv_escrita, ");
// The document's own kind, source system and bookkeeping key on its row (not written).
const QString kC5Origem = QStringLiteral(
    ", d.flg_docto_ex AS FLG_DOC, d.cod_fsistema::text AS SIS_DOC, d.chv_escrita::text AS "
    "CHV_DOC");

// C501 and C505: the PIS or COFINS of one bill by CST, credit nature, rate and account; or
// (Lote) of every bill of the period, a bill's rows together, ties of
// the one-bill order by the account.
QString C5Contribuicao(const QString& CodContribuinte, const QString& CodEstabelecimento,
                       const QString& CodParticipante, const QString& cod_fdocto_ex, bool Lote,
                       const QDate& DataInicial, const QDate& DataFinal, TTipoBD TipoBD,
                       const QString& Tributo) {
    const QString s = Tributo.toUpper();
    return QStringLiteral("select x.cod_fcst_%1 AS CST_%2, sum(x.vlr_item) AS VL_ITEM, ")
               .arg(Tributo, s) +
           C5NatBcCred() +
           QStringLiteral(
               ", sum(x.vlr_base_calc_%1) AS VL_BC_%2, x.alq_%1 AS ALIQ_%2, sum(x.vlr_%1) AS "
               "VL_%2, x.cod_fccontabil AS COD_CTA")
               .arg(Tributo, s) +
           (Lote
                ? kC5Pai +
                      C5ItensLote(CodContribuinte, CodEstabelecimento, kC5ContasEntradaQueContam,
                                  DataInicial, DataFinal, TipoBD) +
                      QStringLiteral(" group by ") + kC5OrdemPai +
                      QStringLiteral(
                          "x.cod_fcst_%1, x.cod_fnat_bc_cred, x.alq_%1, x.cod_fccontabil order by ")
                          .arg(Tributo) +
                      kC5OrdemPai + QStringLiteral("1, 3, 5, x.cod_fccontabil")
                : C5ItensPai(CodContribuinte, CodEstabelecimento, CodParticipante, cod_fdocto_ex,
                             kC5ContasEntradaQueContam, DataInicial, DataFinal, TipoBD) +
                      QStringLiteral(" group by x.cod_fcst_%1, x.cod_fnat_bc_cred, x.alq_%1, "
                                     "x.cod_fccontabil order by 1, 3, 5")
                          .arg(Tributo));
}

}  // namespace

namespace {

// The analytical totals of CX90: of the period (FlgApuracao tsnSim), of one document
// (tsnNao), or (Lote) of every document of the period, each with its whole key (kC5Pai), a
// document's rows together and in the one-document order.
QString C5Analitico(const QString& CodContribuinte, const QString& CodEstabelecimento,
                    const QString& CodParticipante, const QString& cod_docto,
                    const QDate& DataInicial, const QDate& DataFinal,
                    const TTipoIndicadorDOCSet& TipoDoctoEx, TTipoIndicadorEmitente Emitente,
                    TTipoBD TipoBD, TTipoSimNao FlgApuracao, bool Lote, bool Contas = false,
                    const QString& Condicao = QString()) {
    // The utility bills' totals (Contas) follow their C500 rows, the telecommunication notes'
    // their D500 rows (by the acquisition or service date, of either issuer): the same models,
    // dates and situations; a cancelled document has no totals.
    const bool telecom = TipoDoctoEx.contains(tidNFTelecom);
    const QString data = Contas ? C5DataFiscal()
                         : telecom || Emitente != tieEmissaoPropria
                             ? QStringLiteral("d.dta_ent_sai_aquis_serv")
                             : QStringLiteral("d.dta_docto_ex");
    // Every amount of the totals is a required field of C590 and D590 on an exit (C390 keeps
    // them too): a document without a base, ICMS or ST has them as zero, never empty.
    QString sql =
        QStringLiteral(
            "select lpad(trim(x.cod_fcst_icms), 3, '0') AS CST_ICMS, x.cod_fcfop AS CFOP, "
            "x.alq_icms AS ALIQ_ICMS, coalesce(sum(x.vlr_item), 0) AS VL_OPR, "
            "coalesce(sum(x.vlr_base_calc_icms), 0) AS VL_BC_ICMS, coalesce(sum(x.vlr_icms), 0) "
            "AS VL_ICMS, coalesce(sum(x.vlr_base_calc_icms_st), 0) AS VL_BC_ICMS_ST, "
            "coalesce(sum(x.vlr_icms_st), 0) AS VL_ICMS_ST, coalesce(sum(x.vlr_red_bc_icms), 0) "
            "AS VL_RED_BC, x.cod_fobs AS COD_OBS") +
        (Lote ? kC5Pai : QString()) + C5ItensDocto() +
        SQLSPEDC::Estab(kC5Docto, CodContribuinte, CodEstabelecimento) +
        QStringLiteral(" and d.flg_docto_ex in ") + C5ListaTipos(TipoDoctoEx) +
        QStringLiteral(" and d.flg_emitente = ") +
        SQLSPED::Texto(TiposFiscais::TipoIndicadorEmitenteToString(Emitente)) +
        (Contas ? kC5ModelosFiscal : QString()) +
        (Contas || telecom ? SQLSPED::SituacoesValidas(kC5Docto) : QString()) +
        QStringLiteral(" and ") + data + SQLSPEDC::Entre(DataInicial, DataFinal, TipoBD) + Condicao;
    if (Lote)
        return sql + QStringLiteral(" and d.cod_fparticipante is not null group by ") +
               kC5OrdemPai +
               QStringLiteral("x.cod_fcst_icms, x.cod_fcfop, x.alq_icms, x.cod_fobs order by ") +
               kC5OrdemPai + QStringLiteral("1, 2, 3, 10, x.cod_fcst_icms");
    if (FlgApuracao == tsnNao)
        sql += QStringLiteral(" and d.cod_fdocto_ex = ") + SQLSPED::Texto(cod_docto) +
               QStringLiteral(" and d.cod_fparticipante = ") + SQLSPED::Texto(CodParticipante);
    return sql + QStringLiteral(
                     " group by x.cod_fcst_icms, x.cod_fcfop, x.alq_icms, x.cod_fobs order by 1, "
                     "2, 3, 10");
}

}  // namespace

QString TBlocoSPED::SQLRegistroCX90(
    const QString& CodContribuinte, const QString& CodEstabelecimento,
    const QString& CodParticipante, const QString& cod_docto, const QDate& DataInicial,
    const QDate& DataFinal, const QString& /*Versao*/, const TTipoIndicadorDOCSet& TipoDoctoEx,
    TTipoIndicadorEmitente Emitente, TTipoBD TipoBD, TTipoProcessamentoSPED /*TipoProcSPED*/,
    TTipoSimNao FlgApuracao) {
    return C5Analitico(CodContribuinte, CodEstabelecimento, CodParticipante, cod_docto, DataInicial,
                       DataFinal, TipoDoctoEx, Emitente, TipoBD, FlgApuracao, false);
}

QString TBlocoSPED::SQLRegistroCX90Lote(const QString& CodContribuinte,
                                        const QString& CodEstabelecimento, const QDate& DataInicial,
                                        const QDate& DataFinal,
                                        const TTipoIndicadorDOCSet& TipoDoctoEx,
                                        TTipoIndicadorEmitente Emitente, TTipoBD TipoBD) {
    return C5Analitico(CodContribuinte, CodEstabelecimento, QString(), QString(), DataInicial,
                       DataFinal, TipoDoctoEx, Emitente, TipoBD, tsnNao, true);
}

QString TBlocoSPED::SQLRegistroC390(const QString& CodContribuinte,
                                    const QString& CodEstabelecimento, const QDate& DataInicial,
                                    const QDate& DataFinal, const QString& Versao, TTipoBD TipoBD,
                                    TTipoProcessamentoSPED TipoProcSPED, TTipoSimNao FlgApuracao) {
    return SQLRegistroCX90(CodContribuinte, CodEstabelecimento, QString(), QString(), DataInicial,
                           DataFinal, Versao, TTipoIndicadorDOCSet{tidNFVendaCons},
                           tieEmissaoPropria, TipoBD, TipoProcSPED, FlgApuracao);
}

QString TBlocoSPED::SQLRegistroC590(const QString& CodContribuinte,
                                    const QString& CodEstabelecimento,
                                    const QString& CodParticipante, const QString& cod_docto,
                                    const QString& /*flg_docto*/, const QDate& DataInicial,
                                    const QDate& DataFinal, TTipoIndicadorEmitente Emitente,
                                    const QString& /*Versao*/, TTipoBD TipoBD,
                                    TTipoProcessamentoSPED /*TipoProcSPED*/,
                                    TTipoSimNao FlgApuracao) {
    return C5Analitico(CodContribuinte, CodEstabelecimento, CodParticipante, cod_docto, DataInicial,
                       DataFinal, TTipoIndicadorDOCSet{tidNFEnergia, tidNFAgua, tidNFGas}, Emitente,
                       TipoBD, FlgApuracao, false, true);
}

QString TBlocoSPED::SQLRegistroC590Lote(const QString& CodContribuinte,
                                        const QString& CodEstabelecimento, const QDate& DataInicial,
                                        const QDate& DataFinal, TTipoIndicadorEmitente Emitente,
                                        TTipoBD TipoBD) {
    return C5Analitico(CodContribuinte, CodEstabelecimento, QString(), QString(), DataInicial,
                       DataFinal, TTipoIndicadorDOCSet{tidNFEnergia, tidNFAgua, tidNFGas}, Emitente,
                       TipoBD, tsnNao, true, true);
}

QString TBlocoSPED::SQLRegistroCX90Apuracao(const QString& CodContribuinte,
                                            const QString& CodEstabelecimento,
                                            const QDate& DataInicial, const QDate& DataFinal,
                                            TTipoIndicadorEmitente Emitente, bool Telecom,
                                            TTipoBD TipoBD, bool Tardios) {
    const QString situacao =
        QStringLiteral(" and %1.cod_fsituacao %2 ('01', '07')")
            .arg(kC5Docto, Tardios ? QStringLiteral("in") : QStringLiteral("not in"));
    if (Telecom)
        return C5Analitico(CodContribuinte, CodEstabelecimento, QString(), QString(), DataInicial,
                           DataFinal, TTipoIndicadorDOCSet{tidNFTelecom}, Emitente, TipoBD, tsnSim,
                           false, false, situacao);
    return C5Analitico(CodContribuinte, CodEstabelecimento, QString(), QString(), DataInicial,
                       DataFinal, TTipoIndicadorDOCSet{tidNFEnergia, tidNFAgua, tidNFGas}, Emitente,
                       TipoBD, tsnNao, true, true, situacao);
}

QString TBlocoSPED::SQLRegistroC395(const QString& CodContribuinte,
                                    const QString& CodEstabelecimento, const QDate& DataInicial,
                                    const QDate& DataFinal, const QString& /*Versao*/,
                                    TTipoBD TipoBD, TTipoProcessamentoSPED /*TipoProcSPED*/) {
    return QStringLiteral(
               "select d.cod_fmodelo AS COD_MOD, d.cod_fparticipante AS COD_PART, d.num_serie AS "
               "SER, d.num_sub_serie AS SUB_SER, d.num_docto_ex AS NUM_DOC, "
               "to_char(d.dta_docto_ex, 'ddmmyyyy') AS DT_DOC, d.vlr_docto_ex AS VL_DOC, "
               "d.cod_fdocto_ex AS COD_DOC") +
           kC5Origem +
           QStringLiteral(" from tab_fdocto_ex d where d.flg_docto_ex = '1' and d.dta_docto_ex") +
           SQLSPEDC::Entre(DataInicial, DataFinal, TipoBD) +
           SQLSPEDC::Estab(kC5Docto, CodContribuinte, CodEstabelecimento) +
           QStringLiteral(" order by d.dta_docto_ex, d.cod_fdocto_ex");
}

namespace {

// C396: the items of one consumer sale, or (Lote) of every one of the period with their parent's
// key, a document's items together and in item order.
QString C5ItensVenda(const QString& CodContribuinte, const QString& CodEstabelecimento,
                     const QString& CodParticipante, const QString& cod_fdocto_ex, bool Lote,
                     const QDate& DataInicial, const QDate& DataFinal, TTipoBD TipoBD) {
    const QString venda = QStringLiteral("('1')");
    return QStringLiteral("select ") + SQLSPED::CodItem(QStringLiteral("x")) +
           QStringLiteral(" AS COD_ITEM, x.vlr_item AS VL_ITEM, x.vlr_desconto AS VL_DESC, ") +
           C5NatBcCred() +
           QStringLiteral(
               ", x.cod_fcst_pis AS CST_PIS, x.vlr_base_calc_pis AS VL_BC_PIS, x.alq_pis AS "
               "ALIQ_PIS, x.vlr_pis AS VL_PIS, x.cod_fcst_cofins AS CST_COFINS, "
               "x.vlr_base_calc_cofins AS VL_BC_COFINS, x.alq_cofins AS ALIQ_COFINS, "
               "x.vlr_cofins AS VL_COFINS, x.cod_fccontabil AS COD_CTA") +
           (Lote ? kC5Pai +
                       C5ItensLote(CodContribuinte, CodEstabelecimento, venda, DataInicial,
                                   DataFinal, TipoBD) +
                       QStringLiteral(" order by ") + kC5OrdemPai +
                       QStringLiteral(
                           "x.cod_fdocto_ex_item, x.flg_docto_ex, x.cod_fsistema, x.chv_escrita")
                 : C5ItensPai(CodContribuinte, CodEstabelecimento, CodParticipante, cod_fdocto_ex,
                              venda, DataInicial, DataFinal, TipoBD) +
                       QStringLiteral(" order by x.cod_fdocto_ex_item"));
}

}  // namespace

QString TBlocoSPED::SQLRegistroC396(const QString& CodContribuinte,
                                    const QString& CodEstabelecimento,
                                    const QString& CodParticipante, const QString& cod_fdocto_ex,
                                    const QString& /*flg_docto_ex*/, const QDate& DataInicial,
                                    const QDate& DataFinal, const QString& /*Versao*/,
                                    TTipoBD TipoBD, TTipoProcessamentoSPED /*TipoProcSPED*/) {
    return C5ItensVenda(CodContribuinte, CodEstabelecimento, CodParticipante, cod_fdocto_ex, false,
                        DataInicial, DataFinal, TipoBD);
}

QString TBlocoSPED::SQLRegistroC396Lote(const QString& CodContribuinte,
                                        const QString& CodEstabelecimento, const QDate& DataInicial,
                                        const QDate& DataFinal, TTipoBD TipoBD) {
    return C5ItensVenda(CodContribuinte, CodEstabelecimento, QString(), QString(), true,
                        DataInicial, DataFinal, TipoBD);
}

QString TBlocoSPED::SQLRegistroC500(const QString& CodContribuinte,
                                    const QString& CodEstabelecimento, const QDate& DataInicial,
                                    const QDate& DataFinal, const QString& /*Versao*/,
                                    TTipoBD TipoBD, TTipoProcessamentoSPED TipoProcSPED) {
    const QString estab = SQLSPEDC::Estab(kC5Docto, CodContribuinte, CodEstabelecimento);
    const QString ordem = QStringLiteral(" order by d.dta_docto_ex, d.cod_fdocto_ex");
    if (TipoProcSPED == tpsPisCofins)
        return QStringLiteral(
                   "select d.cod_fparticipante AS COD_PART, d.cod_fmodelo AS COD_MOD, "
                   "d.cod_fsituacao AS COD_SIT, d.num_serie AS SER, d.num_sub_serie AS SUB, "
                   "d.num_docto_ex AS NUM_DOC, to_char(d.dta_docto_ex, 'ddmmyyyy') AS DT_DOC, "
                   "to_char(d.dta_ent_sai_aquis_serv, 'ddmmyyyy') AS DT_ENT, ") +
               C5Valor(QStringLiteral("d.vlr_docto_ex")) + QStringLiteral(" AS VL_DOC, ") +
               C5Valor(QStringLiteral("d.vlr_icms")) +
               QStringLiteral(
                   " AS VL_ICMS, nullif(d.cod_informacao_fiscal, 0)::text AS COD_INF, ") +
               C5Valor(QStringLiteral("d.vlr_pis")) + QStringLiteral(" AS VL_PIS, ") +
               C5Valor(QStringLiteral("d.vlr_cofins")) +
               QStringLiteral(
                   " AS VL_COFINS, d.cod_fdocto_ex AS COD_DOC, d.flg_docto_ex AS IND_OPER") +
               kC5Origem + QStringLiteral(" from tab_fdocto_ex d where d.flg_docto_ex in ") +
               kC5ContasEntrada + QStringLiteral(" and d.dta_docto_ex") +
               SQLSPEDC::Entre(DataInicial, DataFinal, TipoBD) + estab + ordem;
    // EFD ICMS/IPI: a bill in the period of its issue (own) or entry (others), as its
    // analytical totals (C590) and the ledger take it. An exit names its receiver: whether a
    // taxpayer of the ICMS (state registration), exempt from it ("ISENTO") or neither, and the
    // municipality where the supply is received: the receiver's, or, for a receiver kept
    // without one, the issuing establishment's, where a utility supplies. The value supplied
    // is the stored one or, when a path stored none, its items' as the window stores it.
    const QString saida = QStringLiteral("case when d.flg_ind_oper = '1' then %1 end");
    const QString indDest = saida.arg(QStringLiteral(
        "case when upper(trim(p.num_ie_participante)) = 'ISENTO' then '2' when "
        "nullif(trim(p.num_ie_participante), '') is not null then '1' else '9' end"));
    return QStringLiteral(
               "select 'C500'::text AS REG, d.flg_ind_oper AS IND_OPER, d.flg_emitente AS "
               "IND_EMIT, d.cod_fparticipante AS COD_PART, d.cod_fmodelo AS COD_MOD, "
               "d.cod_fsituacao AS COD_SIT, d.num_serie AS SER, d.num_sub_serie AS SUB, "
               "d.flg_tipo_consumo AS COD_CONS, d.num_docto_ex AS NUM_DOC, "
               "to_char(d.dta_docto_ex, 'ddmmyyyy') AS DT_DOC, "
               "to_char(d.dta_ent_sai_aquis_serv, 'ddmmyyyy') AS DT_E_S, ") +
           C5Valor(QStringLiteral("d.vlr_docto_ex")) + QStringLiteral(" AS VL_DOC, ") +
           C5Valor(QStringLiteral("d.vlr_desconto_ex")) + QStringLiteral(" AS VL_DESC, ") +
           C5Valor(SQLSPEDC::ServicoDoctoEx(kC5Docto)) + QStringLiteral(" AS VL_FORN, ") +
           C5Valor(QStringLiteral("d.vlr_servico_nt")) + QStringLiteral(" AS VL_SERV_NT, ") +
           C5Valor(QStringLiteral("d.vlr_terceiros_ex")) + QStringLiteral(" AS VL_TERC, ") +
           C5Valor(QStringLiteral("d.vlr_outras_despesas")) + QStringLiteral(" AS VL_DA, ") +
           C5Valor(QStringLiteral("d.vlr_base_calc_icms")) + QStringLiteral(" AS VL_BC_ICMS, ") +
           C5Valor(QStringLiteral("d.vlr_icms")) + QStringLiteral(" AS VL_ICMS, ") +
           C5Valor(QStringLiteral("d.vlr_base_calc_icms_st")) +
           QStringLiteral(" AS VL_BC_ICMS_ST, ") + C5Valor(QStringLiteral("d.vlr_icms_st")) +
           QStringLiteral(" AS VL_ICMS_ST, ") + C5Valor(QStringLiteral("d.vlr_pis")) +
           QStringLiteral(" AS VL_PIS, ") + C5Valor(QStringLiteral("d.vlr_cofins")) +
           QStringLiteral(
               " AS VL_COFINS, nullif(d.cod_informacao_fiscal, 0) AS COD_INF, "
               "d.flg_tipo_ligacao AS TP_LIGACAO, d.flg_grupo_tensao AS COD_GRUPO_TENSAO, ") +
           indDest + QStringLiteral(" AS IND_DEST, ") +
           saida.arg(QStringLiteral("coalesce(p.cod_fmunicipio, e.cod_fmunicipio)::text")) +
           QStringLiteral(" AS COD_MUN_DEST, d.cod_fdocto_ex AS COD_DOC") + kC5Origem +
           QStringLiteral(
               " from tab_fdocto_ex d left join "
               "tab_fparticipante p on p.cod_fcontribuinte = d.cod_fcontribuinte and "
               "p.cod_fparticipante = d.cod_fparticipante left join tab_festabelecimento e on "
               "e.cod_fcontribuinte = d.cod_fcontribuinte and e.cod_festabelecimento = "
               "d.cod_festabelecimento where d.flg_docto_ex in ") +
           kC5Contas + kC5ModelosFiscal + QStringLiteral(" and ") + C5DataFiscal() +
           SQLSPEDC::Entre(DataInicial, DataFinal, TipoBD) + estab + ordem;
}

QString TBlocoSPED::SQLRegistroC501(const QString& CodContribuinte,
                                    const QString& CodEstabelecimento,
                                    const QString& CodParticipante, const QString& cod_fdocto_ex,
                                    const QString& /*flg_docto_ex*/, const QDate& DataInicial,
                                    const QDate& DataFinal, const QString& /*Versao*/,
                                    TTipoBD TipoBD, TTipoProcessamentoSPED /*TipoProcSPED*/) {
    return C5Contribuicao(CodContribuinte, CodEstabelecimento, CodParticipante, cod_fdocto_ex,
                          false, DataInicial, DataFinal, TipoBD, QStringLiteral("pis"));
}

QString TBlocoSPED::SQLRegistroC501Lote(const QString& CodContribuinte,
                                        const QString& CodEstabelecimento, const QDate& DataInicial,
                                        const QDate& DataFinal, TTipoBD TipoBD) {
    return C5Contribuicao(CodContribuinte, CodEstabelecimento, QString(), QString(), true,
                          DataInicial, DataFinal, TipoBD, QStringLiteral("pis"));
}

QString TBlocoSPED::SQLRegistroC505(const QString& CodContribuinte,
                                    const QString& CodEstabelecimento,
                                    const QString& CodParticipante, const QString& cod_fdocto_ex,
                                    const QString& /*flg_docto_ex*/, const QDate& DataInicial,
                                    const QDate& DataFinal, const QString& /*Versao*/,
                                    TTipoBD TipoBD, TTipoProcessamentoSPED /*TipoProcSPED*/) {
    return C5Contribuicao(CodContribuinte, CodEstabelecimento, CodParticipante, cod_fdocto_ex,
                          false, DataInicial, DataFinal, TipoBD, QStringLiteral("cofins"));
}

QString TBlocoSPED::SQLRegistroC505Lote(const QString& CodContribuinte,
                                        const QString& CodEstabelecimento, const QDate& DataInicial,
                                        const QDate& DataFinal, TTipoBD TipoBD) {
    return C5Contribuicao(CodContribuinte, CodEstabelecimento, QString(), QString(), true,
                          DataInicial, DataFinal, TipoBD, QStringLiteral("cofins"));
}

namespace {

// The bills the taxpayer issued, the place of every bill C500 of EFD Contribuições does not
// take: an exit, or one issued by the taxpayer, of the bill models.
const QString kC6ContasSaida =
    QStringLiteral(
        "('3', '4', '5') and not (coalesce(d.flg_ind_oper, '0') = '0' and "
        "coalesce(d.flg_emitente, '1') <> '0')") +
    kC5ModelosFiscal;

// The participant p and the establishment e of the document d.
const QString kC6Juncoes = QStringLiteral(
    " left join tab_fparticipante p on p.cod_fcontribuinte = d.cod_fcontribuinte and "
    "p.cod_fparticipante = d.cod_fparticipante left join tab_festabelecimento e on "
    "e.cod_fcontribuinte = d.cod_fcontribuinte and e.cod_festabelecimento = "
    "d.cod_festabelecimento");

// The municipality of the points of consumption: the receiver's, or, for a receiver kept
// without one, the issuing establishment's, where the utility supplies.
const QString kC6Municipio = QStringLiteral("coalesce(p.cod_fmunicipio, e.cod_fmunicipio)::text");

// The key of the consolidation group of the document d: model, municipality, series,
// subseries, consumption class and date.
QString C6Grupo() {
    return QStringLiteral("concat_ws('|', d.cod_fmodelo, coalesce(") + kC6Municipio +
           QStringLiteral(
               ", ''), coalesce(d.num_serie, ''), coalesce(d.num_sub_serie, ''), "
               "coalesce(d.flg_tipo_consumo, ''), to_char(d.dta_docto_ex, 'yyyymmdd'))");
}

// The bills issued in the period by the establishment, of the situations consolidated: the
// valid ones and the cancelled.
QString C6Contas(const QString& CodContribuinte, const QString& CodEstabelecimento,
                 const QDate& DataInicial, const QDate& DataFinal, TTipoBD TipoBD) {
    return SQLSPEDC::Estab(kC5Docto, CodContribuinte, CodEstabelecimento) +
           QStringLiteral(" and d.flg_docto_ex in ") + kC6ContasSaida +
           QStringLiteral(
               " and d.cod_fsituacao in ('00', '01', '02', '03', '06', '07', '08') and "
               "d.dta_docto_ex") +
           SQLSPEDC::Entre(DataInicial, DataFinal, TipoBD);
}

const QString kC6Cancelado = QStringLiteral("d.cod_fsituacao in ('02', '03')");

// The sum of the amount Expr over the group's valid bills; with Zero, a bill without it counts
// as zero and the sum is never empty.
QString C6Soma(const QString& Expr, bool Zero = false) {
    return QStringLiteral("sum(case when not %1 then %2 end)")
        .arg(kC6Cancelado, Zero ? QStringLiteral("coalesce(%1, 0)").arg(Expr) : Expr);
}

// A bill's PIS or COFINS: as stored on it, or its items' when a path stored none.
QString C6Tributo(const QString& Tributo) {
    return QStringLiteral(
               "coalesce(d.vlr_%1, (select sum(i.vlr_%1) from tab_fdocto_ex_item i "
               "where ")
               .arg(Tributo) +
           C5ChaveItem(QStringLiteral("i")) + QStringLiteral("))");
}

// C601 and C605: the PIS or COFINS of the valid bills of every group, per situation, rate and
// account, a group's rows together.
QString C6Contribuicao(const QString& CodContribuinte, const QString& CodEstabelecimento,
                       const QDate& DataInicial, const QDate& DataFinal, TTipoBD TipoBD,
                       const QString& Tributo) {
    const QString s = Tributo.toUpper();
    return QStringLiteral(
               "select x.cod_fcst_%1 AS CST_%2, coalesce(sum(x.vlr_item), 0) AS VL_ITEM, "
               "coalesce(sum(x.vlr_base_calc_%1), 0) AS VL_BC_%2, x.alq_%1 AS ALIQ_%2, "
               "coalesce(sum(x.vlr_%1), 0) AS VL_%2, x.cod_fccontabil AS COD_CTA, ")
               .arg(Tributo, s) +
           C6Grupo() + QStringLiteral(" AS PAI_GRUPO") + C5ItensDocto(kC6Juncoes) +
           C6Contas(CodContribuinte, CodEstabelecimento, DataInicial, DataFinal, TipoBD) +
           QStringLiteral(" and not ") + kC6Cancelado +
           QStringLiteral(
               " group by 7, x.cod_fcst_%1, x.alq_%1, x.cod_fccontabil order by 7, 1, "
               "4, x.cod_fccontabil")
               .arg(Tributo);
}

}  // namespace

QString TBlocoSPED::SQLRegistroC600(const QString& CodContribuinte,
                                    const QString& CodEstabelecimento, const QDate& DataInicial,
                                    const QDate& DataFinal, TTipoBD TipoBD) {
    // The bills of a group read with their group's columns, so the sums read them as d.
    const QString contas =
        QStringLiteral("(select d.*, ") + kC6Municipio + QStringLiteral(" AS cod_mun_cons, ") +
        C6Grupo() + QStringLiteral(" AS grupo from tab_fdocto_ex d") + kC6Juncoes +
        QStringLiteral(" where 1 = 1") +
        C6Contas(CodContribuinte, CodEstabelecimento, DataInicial, DataFinal, TipoBD) +
        QStringLiteral(") d");
    return QStringLiteral(
               "select d.cod_fmodelo AS COD_MOD, d.cod_mun_cons AS COD_MUN, d.num_serie AS SER, "
               "d.num_sub_serie AS SUB, d.flg_tipo_consumo AS COD_CONS, count(*) AS QTD_CONS, "
               "count(*) filter (where ") +
           kC6Cancelado +
           QStringLiteral(") AS QTD_CANC, to_char(d.dta_docto_ex, 'ddmmyyyy') AS DT_DOC, ") +
           C6Soma(QStringLiteral("d.vlr_docto_ex"), true) + QStringLiteral(" AS VL_DOC, ") +
           C6Soma(QStringLiteral("d.vlr_desconto_ex")) + QStringLiteral(" AS VL_DESC, ") +
           C6Soma(SQLSPEDC::ServicoDoctoEx(kC5Docto)) + QStringLiteral(" AS VL_FORN, ") +
           C6Soma(QStringLiteral("d.vlr_servico_nt")) + QStringLiteral(" AS VL_SERV_NT, ") +
           C6Soma(QStringLiteral("d.vlr_terceiros_ex")) + QStringLiteral(" AS VL_TERC, ") +
           C6Soma(QStringLiteral("d.vlr_outras_despesas")) + QStringLiteral(" AS VL_DA, ") +
           C6Soma(QStringLiteral("d.vlr_base_calc_icms")) + QStringLiteral(" AS VL_BC_ICMS, ") +
           C6Soma(QStringLiteral("d.vlr_icms")) + QStringLiteral(" AS VL_ICMS, ") +
           C6Soma(QStringLiteral("d.vlr_base_calc_icms_st")) +
           QStringLiteral(" AS VL_BC_ICMS_ST, ") + C6Soma(QStringLiteral("d.vlr_icms_st")) +
           QStringLiteral(" AS VL_ICMS_ST, ") + C6Soma(C6Tributo(QStringLiteral("pis")), true) +
           QStringLiteral(" AS VL_PIS, ") + C6Soma(C6Tributo(QStringLiteral("cofins")), true) +
           QStringLiteral(" AS VL_COFINS, d.grupo AS PAI_GRUPO from ") + contas +
           QStringLiteral(
               " group by d.grupo, d.cod_fmodelo, d.cod_mun_cons, d.num_serie, "
               "d.num_sub_serie, d.flg_tipo_consumo, d.dta_docto_ex order by d.dta_docto_ex, 1, "
               "2, 3, 4, 5");
}

QString TBlocoSPED::SQLRegistroC601Lote(const QString& CodContribuinte,
                                        const QString& CodEstabelecimento, const QDate& DataInicial,
                                        const QDate& DataFinal, TTipoBD TipoBD) {
    return C6Contribuicao(CodContribuinte, CodEstabelecimento, DataInicial, DataFinal, TipoBD,
                          QStringLiteral("pis"));
}

QString TBlocoSPED::SQLRegistroC605Lote(const QString& CodContribuinte,
                                        const QString& CodEstabelecimento, const QDate& DataInicial,
                                        const QDate& DataFinal, TTipoBD TipoBD) {
    return C6Contribuicao(CodContribuinte, CodEstabelecimento, DataInicial, DataFinal, TipoBD,
                          QStringLiteral("cofins"));
}
