// The builders of block D over the other documents: the establishments of EFD Contribuições,
// the transport documents (kind 6) with their PIS/COFINS, ICMS totals, observations and
// adjustments, and the telecommunication documents (kind 2) with their PIS/COFINS and ICMS
// totals.

#include <QStringList>

#include "U_BlocoSPED.h"
#include "U_SQLSPED.h"
#include "U_SQLSPEDBlocoC.h"

namespace {

const QString kDDocto = QStringLiteral("dxc");
const QString kDFrete = QStringLiteral("'6'");
const QString kDTelecom = QStringLiteral("'2'");
// A document's source system and bookkeeping key on its row (not written): with its
// participant and number, the key its children's batch rows carry.
const QString kDOrigem =
    QStringLiteral(", dxc.cod_fsistema::text AS SIS_DOC, dxc.chv_escrita::text AS CHV_DOC");

// Equality of the whole other-document key between a child (Filho) and its document.
QString DChaveDocto(const QString& Filho) {
    QStringList partes;
    for (const char* col : {"cod_fcontribuinte", "cod_festabelecimento", "cod_fsistema",
                            "cod_fparticipante", "flg_docto_ex", "chv_escrita", "cod_fdocto_ex"})
        partes << QStringLiteral("%1.%3 = %2.%3").arg(Filho, kDDocto, QLatin1String(col));
    return partes.join(QStringLiteral(" and "));
}

// Rows of the child table joined to their document dxc, for the taxpayer and establishment.
QString DFilhoDocto(const QString& Tabela, const QString& Alias, const QString& CodContribuinte,
                    const QString& CodEstabelecimento) {
    return QStringLiteral(" from %1 %2 join tab_fdocto_ex dxc on ").arg(Tabela, Alias) +
           DChaveDocto(Alias) + QStringLiteral(" where 1 = 1") +
           SQLSPEDC::Estab(kDDocto, CodContribuinte, CodEstabelecimento) + SQLSPED::Licenca(Alias);
}

// The parent document: its participant and internal number (a number), and its source system
// and bookkeeping key (a number) when given.
QString DDoctoPai(const QString& CodParticipante, const QString& cod_fdocto_ex,
                  const QString& CodSistema = QString(), const QString& ChvEscrita = QString()) {
    QString sql = QStringLiteral(" and dxc.cod_fparticipante = ") +
                  SQLSPED::Texto(CodParticipante) + QStringLiteral(" and dxc.cod_fdocto_ex = ") +
                  SQLSPED::Numero(cod_fdocto_ex, QStringLiteral("cod_fdocto_ex"));
    if (!CodSistema.isEmpty())
        sql += QStringLiteral(" and dxc.cod_fsistema = ") + SQLSPED::Texto(CodSistema);
    if (!ChvEscrita.isEmpty())
        sql += QStringLiteral(" and dxc.chv_escrita = ") +
               SQLSPED::Numero(ChvEscrita, QStringLiteral("chv_escrita"));
    return sql;
}

// The parent documents of child rows: one D100 or D500 row, or a batch of them read at once,
// whose rows carry their parent's whole key (participant, number, source system and
// bookkeeping key: documents alike in participant and number may come from other systems or
// bookkeeping keys) and come a parent's together.
struct TDPai {
    QString Condicao;
    bool Lote = false;
    // The batch's participants and numbers, parenthesised.
    QString Participantes;
    QString Numeros;

    // The same keys on the child rows (Alias), which lets the server find them by key.
    QString Filho(const QString& Alias) const {
        if (!Lote)
            return QString();
        return QStringLiteral(" and %1.cod_fparticipante in ").arg(Alias) + Participantes +
               QStringLiteral(" and %1.cod_fdocto_ex in ").arg(Alias) + Numeros;
    }
    // The parent's key as the D100 or D500 row carries it (a batch only).
    QString Colunas() const {
        if (!Lote)
            return QString();
        return QStringLiteral(
            ", dxc.cod_fparticipante::text collate \"C\" AS PAI_PART, "
            "dxc.cod_fdocto_ex::text collate \"C\" AS PAI_DOC, dxc.cod_fsistema::text collate "
            "\"C\" AS PAI_SIS, dxc.chv_escrita::text collate \"C\" AS PAI_CHV");
    }
    // The system and bookkeeping key before a grouping (a batch only).
    QString GrupoOrigem() const {
        return Lote ? QStringLiteral("dxc.cod_fsistema, dxc.chv_escrita, ") : QString();
    }
    // The key's columns before a grouping.
    QString Grupo() const {
        return Lote ? QStringLiteral("dxc.cod_fparticipante, dxc.cod_fdocto_ex, ") + GrupoOrigem()
                    : QString();
    }
    // A batch by parent, then in the order of the one-document query.
    QString Ordem() const {
        return Lote ? QStringLiteral("dxc.cod_fparticipante collate \"C\", dxc.cod_fdocto_ex, ") +
                          GrupoOrigem()
                    : QString();
    }
};

TDPai DPaiUnico(const QString& CodParticipante, const QString& cod_fdocto_ex) {
    return {DDoctoPai(CodParticipante, cod_fdocto_ex), false, QString(), QString()};
}

TDPai DPaiLote(const QStringList& Participantes, const QStringList& Documentos) {
    const QString participantes =
        SQLSPED::ListaIn(QSet<QString>(Participantes.begin(), Participantes.end()));
    const QString numeros = SQLSPED::ListaNumeros(Documentos, QStringLiteral("cod_fdocto_ex"));
    return {QStringLiteral(" and dxc.cod_fparticipante in ") + participantes +
                QStringLiteral(" and dxc.cod_fdocto_ex in ") + numeros,
            true, participantes, numeros};
}

// The credit-base nature of an item, two digits, null when empty or 00.
QString DNatBcCred() {
    return QStringLiteral(
        "nullif(coalesce(lpad(dxi.cod_fnat_bc_cred::text, 2, '0'), '00'), '00') AS NAT_BC_CRED");
}

// The PIS or COFINS of one document by CST, credit nature, rate and account: D101/D105 (Frete)
// also by freight nature and over the items with a value only; D501/D505 over every item.
QString DContribuicao(const QString& CodContribuinte, const QString& CodEstabelecimento,
                      const TDPai& Pai, const QDate& DataInicial, const QDate& DataFinal,
                      TTipoBD TipoBD, const QString& Tributo, bool Frete) {
    const QString s = Tributo.toUpper();
    const QString cst = QStringLiteral("dxi.cod_fcst_%1 AS CST_%2").arg(Tributo, s);
    const QString valor = QStringLiteral("sum(dxi.vlr_item) AS VL_ITEM");
    QString sql = Frete ? QStringLiteral("select dxi.flg_nat_frete AS IND_NAT_FRT, ") + valor +
                              QStringLiteral(", ") + cst
                        : QStringLiteral("select ") + cst + QStringLiteral(", ") + valor;
    sql += QStringLiteral(", ") + DNatBcCred() +
           QStringLiteral(
               ", sum(dxi.vlr_base_calc_%1) AS VL_BC_%2, dxi.alq_%1 AS ALIQ_%2, sum(dxi.vlr_%1) "
               "AS VL_%2, dxi.cod_fccontabil AS COD_CTA")
               .arg(Tributo, s) +
           Pai.Colunas() +
           DFilhoDocto(QStringLiteral("tab_fdocto_ex_item"), QStringLiteral("dxi"), CodContribuinte,
                       CodEstabelecimento) +
           Pai.Condicao + Pai.Filho(QStringLiteral("dxi")) +
           QStringLiteral(" and dxc.dta_ent_sai_aquis_serv") +
           SQLSPEDC::Entre(DataInicial, DataFinal, TipoBD);
    // A cancelled, denied or voided document carries no contribution.
    if (Frete)
        sql +=
            QStringLiteral(" and dxi.vlr_%1 > 0").arg(Tributo) + SQLSPED::SituacoesValidas(kDDocto);
    else
        sql += QStringLiteral(
            " and coalesce(dxc.cod_fsituacao, '00') not in ('02', '03', '04', '05')");
    // Ordered by the grouping itself, so that one sort serves both.
    QString grupo =
        QStringLiteral("dxi.cod_fcst_%1, dxi.cod_fnat_bc_cred, dxi.alq_%1, dxi.cod_fccontabil")
            .arg(Tributo);
    if (Frete)
        grupo += QStringLiteral(", dxi.flg_nat_frete");
    return sql + QStringLiteral(" group by ") + Pai.Grupo() + grupo + QStringLiteral(" order by ") +
           Pai.Ordem() + grupo;
}

// The issuer's condition: own documents by their issue date, others' by their entry date.
// The transport documents whose ICMS totals D190 holds: those D100 writes (CT-e kind, by their
// acquisition or service date, the DT_A_P of D100), of the issuer given (both when none), in
// the situations that count; a cancelled or denied document has no totals.
QString DEmitente(const TTipoIndicadorEmitente* Emitente, const QDate& DataInicial,
                  const QDate& DataFinal, TTipoBD TipoBD) {
    QString sql = QStringLiteral(" and dxc.flg_docto_ex = ") + kDFrete;
    if (Emitente != nullptr)
        sql += QStringLiteral(" and dxc.flg_emitente = ") +
               SQLSPED::Texto(TiposFiscais::TipoIndicadorEmitenteToString(*Emitente));
    return sql + SQLSPED::SituacoesValidas(kDDocto) +
           QStringLiteral(" and dxc.dta_ent_sai_aquis_serv") +
           SQLSPEDC::Entre(DataInicial, DataFinal, TipoBD);
}

// Transport documents of the taxpayer and establishment in the counting situations, of the
// parent documents Pai (a condition on dxc; empty: every document): the common filter of D195
// and D197 over the adjustments aji. A document's adjustments belong to the month whose D100
// carries it, the month of its acquisition or service date (DT_A_P), as its D190 totals do: a
// CT-e issued in one month and entered in the next counts in the second only.
QString DAjustesFrete(const QString& CodContribuinte, const QString& CodEstabelecimento,
                      const QString& Pai, const QDate& DataInicial, const QDate& DataFinal,
                      TTipoBD TipoBD) {
    return DFilhoDocto(QStringLiteral("tab_fdocto_ex_aj_icms"), QStringLiteral("aji"),
                       CodContribuinte, CodEstabelecimento) +
           QStringLiteral(" and dxc.flg_docto_ex = ") + kDFrete +
           SQLSPED::SituacoesValidas(kDDocto) + QStringLiteral(" and dxc.dta_ent_sai_aquis_serv") +
           SQLSPEDC::Entre(DataInicial, DataFinal, TipoBD) + Pai;
}

// The parent of D195 and D197 as a condition: one document with tsnNao, none with tsnSim.
QString DPaiApuracao(const QString& CodParticipante, const QString& cod_fdocto_ex,
                     TTipoSimNao FlgApuracao, const QString& CodSistema = QString(),
                     const QString& ChvEscrita = QString()) {
    return FlgApuracao == tsnNao ? DDoctoPai(CodParticipante, cod_fdocto_ex, CodSistema, ChvEscrita)
                                 : QString();
}

// D190: the analytical ICMS totals of the transport models of the issuer given, by the parent
// documents of Pai, or of the whole establishment without it.
QString DTotaisIcms(const QString& CodContribuinte, const QString& CodEstabelecimento,
                    const TDPai* Pai, const QDate& DataInicial, const QDate& DataFinal,
                    const TTipoIndicadorEmitente* Emitente, TTipoBD TipoBD) {
    const QString docto = Pai != nullptr ? QStringLiteral("dxc.cod_fdocto_ex, ") : QString();
    QString sql = QStringLiteral("select dxc.cod_fcontribuinte, dxc.cod_festabelecimento, ") +
                  docto +
                  QStringLiteral(
                      "'D190'::text AS REG, dxi.cod_fcst_icms AS CST_ICMS, dxi.cod_fcfop AS CFOP, "
                      "dxi.alq_icms AS ALIQ_ICMS, sum(dxi.vlr_item) AS VL_OPR, "
                      "sum(dxi.vlr_base_calc_icms) AS VL_BC_ICMS, sum(dxi.vlr_icms) AS VL_ICMS, "
                      "0.00::numeric AS VL_RED_BC, null::text AS COD_OBS");
    QString grupo = docto;
    QString ordem;
    if (Pai != nullptr) {
        sql += Pai->Colunas();
        if (Pai->Lote)
            grupo += QStringLiteral("dxc.cod_fparticipante, ") + Pai->GrupoOrigem();
        ordem = Pai->Ordem();
    }
    sql += DFilhoDocto(QStringLiteral("tab_fdocto_ex_item"), QStringLiteral("dxi"), CodContribuinte,
                       CodEstabelecimento);
    if (Pai != nullptr)
        sql += Pai->Condicao + Pai->Filho(QStringLiteral("dxi"));
    return sql + DEmitente(Emitente, DataInicial, DataFinal, TipoBD) +
           QStringLiteral(
               " and dxc.cod_fmodelo in ('07', '08', '8B', '09', '10', '11', '26', '27', '57') "
               "group by dxc.cod_fcontribuinte, dxc.cod_festabelecimento, ") +
           grupo + QStringLiteral("dxi.cod_fcfop, dxi.cod_fcst_icms, dxi.alq_icms order by ") +
           ordem + QStringLiteral("CST_ICMS, CFOP, ALIQ_ICMS");
}

}  // namespace

QString TBlocoSPED::SQLRegistroD010(const QString& CodContribuinte, const QDate& DataInicial,
                                    const QDate& DataFinal, const QString& /*Versao*/,
                                    TTipoBD TipoBD, TTipoProcessamentoSPED /*TipoProcSPED*/) {
    const QString entre = SQLSPEDC::Entre(DataInicial, DataFinal, TipoBD);
    // The establishment is read under its taxpayer: a code registered under another taxpayer
    // is listed once.
    return QStringLiteral(
               "select e.cod_festabelecimento AS cnpj from tab_festabelecimento e where 1 = 1") +
           SQLSPED::Contribuinte(QStringLiteral("e"), CodContribuinte) +
           QStringLiteral(
               " and e.cod_festabelecimento in (select dxc.cod_festabelecimento from "
               "tab_fdocto_ex dxc where dxc.flg_docto_ex in (") +
           kDTelecom + QStringLiteral(", ") + kDFrete +
           QStringLiteral(") and ((dxc.flg_emitente = '1' and dxc.dta_ent_sai_aquis_serv") + entre +
           QStringLiteral(") or (dxc.flg_emitente = '0' and dxc.dta_docto_ex") + entre +
           QStringLiteral("))") + SQLSPED::Contribuinte(kDDocto, CodContribuinte) +
           QStringLiteral(") order by e.cod_festabelecimento");
}

QString TBlocoSPED::SQLRegistroD100(const QString& CodContribuinte,
                                    const QString& CodEstabelecimento, const QDate& DataInicial,
                                    const QDate& DataFinal, const QString& /*Versao*/,
                                    TTipoBD TipoBD, TTipoProcessamentoSPED /*TipoProcSPED*/) {
    // A cancelled or denied document, or a voided number, names itself alone: its participant,
    // dates and values are left empty, as its analytical records are left out.
    const auto proprio = [](const char* Expressao, const char* Nome) {
        return QStringLiteral(
                   "case when dxc.cod_fsituacao in ('02', '03', '04', '05') then null "
                   "else %1 end AS %2")
            .arg(QLatin1String(Expressao), QLatin1String(Nome));
    };
    return QStringLiteral("select dxc.flg_ind_oper AS ind_oper, dxc.flg_emitente AS ind_emit, ") +
           proprio("dxc.cod_fparticipante", "cod_part") +
           QStringLiteral(
               ", dxc.cod_fmodelo AS cod_mod, dxc.cod_fsituacao AS cod_sit, "
               "dxc.num_serie AS ser, dxc.num_sub_serie AS sub, dxc.num_docto_ex AS "
               "num_doc, dxc.chv_nfe AS chv_cte, ") +
           proprio("to_char(dxc.dta_docto_ex, 'ddmmyyyy')", "dt_doc") + QStringLiteral(", ") +
           proprio("to_char(dxc.dta_ent_sai_aquis_serv, 'ddmmyyyy')", "dt_a_p") +
           QStringLiteral(", ") + proprio("dxc.flg_tp_cte", "tp_ct_e") + QStringLiteral(", ") +
           proprio("dxc.chv_cte_ref", "chv_cte_ref") + QStringLiteral(", ") +
           proprio("dxc.vlr_docto_ex", "vl_doc") + QStringLiteral(", ") +
           proprio("dxc.vlr_desconto_ex", "vl_desc") + QStringLiteral(", ") +
           proprio("dxc.flg_ind_fret", "ind_frt") + QStringLiteral(", ") +
           proprio("dxc.vlr_servico", "vl_serv") + QStringLiteral(", ") +
           proprio("dxc.vlr_base_calc_icms", "vl_bc_icms") + QStringLiteral(", ") +
           proprio("dxc.vlr_icms", "vl_icms") + QStringLiteral(", ") +
           proprio("dxc.vlr_servico_nt", "vl_nt") + QStringLiteral(", ") +
           proprio("nullif(dxc.cod_informacao_fiscal, 0)::text", "COD_INF") + QStringLiteral(", ") +
           proprio("dxc.cod_fccontabil", "cod_cta") + QStringLiteral(", ") +
           proprio("dxc.cod_fmunicipio_orig::text", "COD_MUN_ORIG") + QStringLiteral(", ") +
           proprio("dxc.cod_fmunicipio_dest::text", "COD_MUN_DEST") +
           QStringLiteral(", dxc.cod_fdocto_ex AS COD_DOC, dxc.flg_docto_ex AS FLG_OPER") +
           kDOrigem + QStringLiteral(" from tab_fdocto_ex dxc where dxc.flg_docto_ex = ") +
           kDFrete + SQLSPEDC::Estab(kDDocto, CodContribuinte, CodEstabelecimento) +
           QStringLiteral(" and dxc.dta_ent_sai_aquis_serv") +
           SQLSPEDC::Entre(DataInicial, DataFinal, TipoBD) +
           QStringLiteral(" order by dxc.dta_ent_sai_aquis_serv, dxc.cod_fdocto_ex");
}

QString TBlocoSPED::SQLRegistroD101(const QString& CodContribuinte,
                                    const QString& CodEstabelecimento,
                                    const QString& CodParticipante, const QString& cod_fdocto_ex,
                                    const QString& /*flg_docto_ex*/, const QDate& DataInicial,
                                    const QDate& DataFinal, const QString& /*Versao*/,
                                    TTipoBD TipoBD, TTipoProcessamentoSPED /*TipoProcSPED*/) {
    return DContribuicao(CodContribuinte, CodEstabelecimento,
                         DPaiUnico(CodParticipante, cod_fdocto_ex), DataInicial, DataFinal, TipoBD,
                         QStringLiteral("pis"), true);
}

QString TBlocoSPED::SQLRegistroD105(const QString& CodContribuinte,
                                    const QString& CodEstabelecimento,
                                    const QString& CodParticipante, const QString& cod_fdocto_ex,
                                    const QString& /*flg_docto_ex*/, const QDate& DataInicial,
                                    const QDate& DataFinal, const QString& /*Versao*/,
                                    TTipoBD TipoBD, TTipoProcessamentoSPED /*TipoProcSPED*/) {
    return DContribuicao(CodContribuinte, CodEstabelecimento,
                         DPaiUnico(CodParticipante, cod_fdocto_ex), DataInicial, DataFinal, TipoBD,
                         QStringLiteral("cofins"), true);
}

QString TBlocoSPED::SQLRegistroD190(const QString& CodContribuinte,
                                    const QString& CodEstabelecimento,
                                    const QString& CodParticipante, const QString& cod_fdocto_ex,
                                    const QString& /*flg_docto_ex*/, const QDate& DataInicial,
                                    const QDate& DataFinal, TTipoIndicadorEmitente Emitente,
                                    const QString& /*Versao*/, TTipoBD TipoBD,
                                    TTipoProcessamentoSPED /*TipoProcSPED*/,
                                    TTipoSimNao FlgApuracao) {
    if (FlgApuracao != tsnNao)
        return DTotaisIcms(CodContribuinte, CodEstabelecimento, nullptr, DataInicial, DataFinal,
                           &Emitente, TipoBD);
    const TDPai pai = DPaiUnico(CodParticipante, cod_fdocto_ex);
    return DTotaisIcms(CodContribuinte, CodEstabelecimento, &pai, DataInicial, DataFinal, &Emitente,
                       TipoBD);
}

QString TBlocoSPED::SQLRegistroD190Apuracao(const QString& CodContribuinte,
                                            const QString& CodEstabelecimento,
                                            const QDate& DataInicial, const QDate& DataFinal,
                                            TTipoIndicadorEmitente Emitente, TTipoBD TipoBD,
                                            bool Tardios) {
    TDPai situacao;
    situacao.Condicao = QStringLiteral(" and dxc.cod_fsituacao %1 ('01', '07')")
                            .arg(Tardios ? QStringLiteral("in") : QStringLiteral("not in"));
    return DTotaisIcms(CodContribuinte, CodEstabelecimento, &situacao, DataInicial, DataFinal,
                       &Emitente, TipoBD);
}

QString TBlocoSPED::SQLRegistroD195(const QString& CodContribuinte,
                                    const QString& CodEstabelecimento,
                                    const QString& CodParticipante, const QString& cod_fdocto_ex,
                                    const TTipoIndOperSet& /*flg_docto_fiscal*/,
                                    const QDate& DataInicial, const QDate& DataFinal,
                                    const QString& /*Versao*/, TTipoBD TipoBD,
                                    TTipoProcessamentoSPED /*TipoProcSPED*/,
                                    TTipoSimNao FlgApuracao) {
    // One row per observation: its latest text; the observation the program provides for the
    // adjustments without a registered one last.
    const QString usadas = QStringLiteral("select ") +
                           SQLSPED::ObservacaoAjuste(QStringLiteral("aji")) +
                           DAjustesFrete(CodContribuinte, CodEstabelecimento,
                                         DPaiApuracao(CodParticipante, cod_fdocto_ex, FlgApuracao),
                                         DataInicial, DataFinal, TipoBD);
    return SQLSPED::ObservacoesDeAjustes(QStringLiteral("D195"), CodContribuinte, usadas);
}

QString TBlocoSPED::SQLRegistroD197(
    const QString& CodContribuinte, const QString& CodEstabelecimento,
    const QString& CodParticipante, const QString& cod_fdocto_ex, const QString& CodObs,
    const TTipoIndOperSet& /*flg_docto_fiscal*/, const QDate& DataInicial, const QDate& DataFinal,
    const QString& /*Versao*/, TTipoBD TipoBD, TTipoProcessamentoSPED /*TipoProcSPED*/,
    TTipoSimNao FlgApuracao, const QString& CodSistema, const QString& ChvEscrita) {
    // The observation code is a number, or the one the program provides; the adjustment keeps
    // it as text, as D195 matches it.
    const QString obs = CodObs == QLatin1String(SQLSPED::kObservacaoAjustes)
                            ? CodObs
                            : SQLSPED::Numero(CodObs, QStringLiteral("CodObs"));
    return QStringLiteral(
               "select 'D197'::text AS REG, aji.cod_ajuste_icms AS COD_AJ, aji.des_complemento "
               "AS DESCR_COMPL_AJ, ") +
           SQLSPED::CodItem(QStringLiteral("aji")) +
           QStringLiteral(
               " AS COD_ITEM, aji.vlr_base_calc_icms AS VL_BC_ICMS, aji.alq_icms AS ALIQ_ICMS, "
               "aji.vlr_icms AS VL_ICMS, aji.vlr_outros AS VL_OUTROS") +
           DAjustesFrete(
               CodContribuinte, CodEstabelecimento,
               DPaiApuracao(CodParticipante, cod_fdocto_ex, FlgApuracao, CodSistema, ChvEscrita),
               DataInicial, DataFinal, TipoBD) +
           QStringLiteral(" and ") + SQLSPED::ObservacaoAjuste(QStringLiteral("aji")) +
           QStringLiteral(" = ") + SQLSPED::Texto(obs) +
           QStringLiteral(" order by dxc.cod_fdocto_ex, aji.cod_ajuste_icms, COD_ITEM");
}

QString TBlocoSPED::SQLRegistroD197Apuracao(const QString& CodContribuinte,
                                            const QString& CodEstabelecimento,
                                            const QDate& DataInicial, const QDate& DataFinal,
                                            TTipoBD TipoBD) {
    return QStringLiteral(
               "select 'D197'::text AS REG, aji.cod_ajuste_icms AS COD_AJ, aji.vlr_icms AS "
               "VL_ICMS, dxc.cod_fsituacao AS COD_SIT") +
           DAjustesFrete(CodContribuinte, CodEstabelecimento, QString(), DataInicial, DataFinal,
                         TipoBD);
}

QString TBlocoSPED::SQLRegistroD500(const QString& CodContribuinte,
                                    const QString& CodEstabelecimento, const QDate& DataInicial,
                                    const QDate& DataFinal, const QString& /*Versao*/,
                                    TTipoBD TipoBD, TTipoProcessamentoSPED TipoProcSPED) {
    // The service value is required in both files: the stored one or the items'. The EFD
    // ICMS/IPI file requires the untaxed services, the third parties' and the other expenses
    // of a service rendered too: a note with values that keeps none has them as zero.
    // A cancelled, denied or voided note is written with its identification alone.
    const auto valor = [](const QString& Expr) {
        return QStringLiteral(
                   "(case when coalesce(dxc.cod_fsituacao, '00') in ('02', '03', '04', '05') "
                   "then null else %1 end)")
            .arg(Expr);
    };
    const auto parcela = [TipoProcSPED, &valor](const char* coluna) -> QString {
        const QString c = QLatin1String(coluna);
        if (TipoProcSPED == tpsPisCofins)
            return valor(kDDocto + QLatin1Char('.') + c);
        return valor(SQLSPEDC::ParcelaDoctoEx(kDDocto, c));
    };
    QString sql =
        QStringLiteral(
            "select dxc.flg_ind_oper AS IND_OPER, dxc.flg_emitente AS IND_EMIT, "
            "dxc.cod_fparticipante AS COD_PART, dxc.cod_fmodelo AS COD_MOD, dxc.cod_fsituacao AS "
            "COD_SIT, dxc.num_serie AS SER, dxc.num_sub_serie AS SUB, dxc.num_docto_ex AS "
            "NUM_DOC, to_char(dxc.dta_docto_ex, 'ddmmyyyy') AS DT_DOC, "
            "to_char(dxc.dta_ent_sai_aquis_serv, 'ddmmyyyy') AS DT_A_P, ") +
        valor(QStringLiteral("dxc.vlr_docto_ex")) + QStringLiteral(" AS VL_DOC, ") +
        valor(QStringLiteral("dxc.vlr_desconto_ex")) + QStringLiteral(" AS VL_DESC, ") +
        valor(SQLSPEDC::ServicoDoctoEx(kDDocto)) + QStringLiteral(" AS VL_SERV, ") +
        parcela("vlr_servico_nt") + QStringLiteral(" AS VL_SERV_NT, ") +
        parcela("vlr_terceiros_ex") + QStringLiteral(" AS VL_TERC, ") +
        parcela("vlr_outras_despesas") + QStringLiteral(" AS VL_DA, ") +
        valor(QStringLiteral("dxc.vlr_base_calc_icms")) + QStringLiteral(" AS VL_BC_ICMS, ") +
        valor(QStringLiteral("dxc.vlr_icms")) +
        QStringLiteral(
            " AS VL_ICMS, (case when dxc.cod_informacao_fiscal = 0 then null else "
            "dxc.cod_informacao_fiscal::text end) AS COD_INF, ") +
        valor(QStringLiteral("dxc.vlr_pis")) + QStringLiteral(" AS VL_PIS, ") +
        valor(QStringLiteral("dxc.vlr_cofins")) + QStringLiteral(" AS VL_COFINS");
    if (TipoProcSPED == tpsPisCofins)
        sql += QStringLiteral(", dxc.cod_fdocto_ex AS COD_DOC, dxc.flg_docto_ex AS FLG_DOC") +
               kDOrigem;
    else if (TipoProcSPED == tpsIcmsIpi || TipoProcSPED == tpsContimatic)
        sql +=
            QStringLiteral(
                ", null::text AS COD_CTA, (case when coalesce(dxc.cod_fsituacao, '00') in ('02', "
                "'03', '04', '05') then null else '1' end)::text AS TP_ASSINANTE, "
                "dxc.cod_fdocto_ex "
                "AS COD_DOC, "
                "dxc.flg_docto_ex AS FLG_DOC") +
            kDOrigem;
    return sql + QStringLiteral(" from tab_fdocto_ex dxc where dxc.flg_docto_ex = ") + kDTelecom +
           SQLSPEDC::Estab(kDDocto, CodContribuinte, CodEstabelecimento) +
           QStringLiteral(" and dxc.dta_ent_sai_aquis_serv") +
           SQLSPEDC::Entre(DataInicial, DataFinal, TipoBD) +
           QStringLiteral(" order by dxc.dta_ent_sai_aquis_serv, dxc.cod_fdocto_ex");
}

QString TBlocoSPED::SQLRegistroD501(const QString& CodContribuinte,
                                    const QString& CodEstabelecimento,
                                    const QString& CodParticipante, const QString& cod_fdocto_ex,
                                    const QString& /*flg_docto_ex*/, const QDate& DataInicial,
                                    const QDate& DataFinal, const QString& /*Versao*/,
                                    TTipoBD TipoBD, TTipoProcessamentoSPED /*TipoProcSPED*/) {
    return DContribuicao(CodContribuinte, CodEstabelecimento,
                         DPaiUnico(CodParticipante, cod_fdocto_ex), DataInicial, DataFinal, TipoBD,
                         QStringLiteral("pis"), false);
}

QString TBlocoSPED::SQLRegistroD505(const QString& CodContribuinte,
                                    const QString& CodEstabelecimento,
                                    const QString& CodParticipante, const QString& cod_fdocto_ex,
                                    const QString& /*flg_docto_ex*/, const QDate& DataInicial,
                                    const QDate& DataFinal, const QString& /*Versao*/,
                                    TTipoBD TipoBD, TTipoProcessamentoSPED /*TipoProcSPED*/) {
    return DContribuicao(CodContribuinte, CodEstabelecimento,
                         DPaiUnico(CodParticipante, cod_fdocto_ex), DataInicial, DataFinal, TipoBD,
                         QStringLiteral("cofins"), false);
}

namespace {

// The D590 columns over the analytical totals x: with FlgApuracao tsnNao the ICMS-ST of CST
// 020, 070 and 090 as VL_BC_ICMS_UF and VL_ICMS_UF.
QString D590Colunas(TTipoSimNao FlgApuracao) {
    const QString st =
        FlgApuracao == tsnNao
            ? QStringLiteral(
                  "(case when x.CST_ICMS in ('020', '070', '090') then x.VL_BC_ICMS_ST else 0 "
                  "end) AS VL_BC_ICMS_UF, (case when x.CST_ICMS in ('020', '070', '090') then "
                  "x.VL_ICMS_ST else 0 end) AS VL_ICMS_UF")
            : QStringLiteral("x.VL_BC_ICMS_ST, x.VL_ICMS_ST");
    return QStringLiteral(
               "SELECT x.CST_ICMS, x.CFOP, x.ALIQ_ICMS, x.VL_OPR, x.VL_BC_ICMS, x.VL_ICMS, ") +
           st + QStringLiteral(", x.VL_RED_BC, x.COD_OBS");
}

const QString kD590Ordem = QStringLiteral("x.CST_ICMS, x.CFOP, x.ALIQ_ICMS, x.COD_OBS");

}  // namespace

QString TBlocoSPED::SQLRegistroD590(const QString& CodContribuinte,
                                    const QString& CodEstabelecimento,
                                    const QString& CodParticipante, const QString& cod_fdocto_ex,
                                    const QString& /*flg_docto_ex*/, const QDate& DataInicial,
                                    const QDate& DataFinal, TTipoIndicadorEmitente Emitente,
                                    const QString& Versao, TTipoBD TipoBD,
                                    TTipoProcessamentoSPED TipoProcSPED, TTipoSimNao FlgApuracao) {
    return D590Colunas(FlgApuracao) + QStringLiteral(" from (") +
           SQLRegistroCX90(CodContribuinte, CodEstabelecimento, CodParticipante, cod_fdocto_ex,
                           DataInicial, DataFinal, Versao, TTipoIndicadorDOCSet{tidNFTelecom},
                           Emitente, TipoBD, TipoProcSPED, FlgApuracao) +
           QStringLiteral(") x order by ") + kD590Ordem;
}

QString TBlocoSPED::SQLRegistroD590Lote(const QString& CodContribuinte,
                                        const QString& CodEstabelecimento, const QDate& DataInicial,
                                        const QDate& DataFinal, TTipoIndicadorEmitente Emitente,
                                        TTipoBD TipoBD) {
    return D590Colunas(tsnNao) +
           QStringLiteral(", x.PAI_PART, x.PAI_DOC, x.PAI_SIS, x.PAI_CHV from (") +
           SQLRegistroCX90Lote(CodContribuinte, CodEstabelecimento, DataInicial, DataFinal,
                               TTipoIndicadorDOCSet{tidNFTelecom}, Emitente, TipoBD) +
           QStringLiteral(") x order by x.PAI_PART, x.PAI_DOC, x.PAI_SIS, x.PAI_CHV, ") +
           kD590Ordem;
}

QString TBlocoSPED::SQLRegistroD600(const QString& /*CodContribuinte*/,
                                    const QString& /*CodEstabelecimento*/,
                                    const QDate& /*DataInicial*/, const QDate& /*DataFinal*/,
                                    const QString& /*Versao*/, TTipoBD /*TipoBD*/,
                                    TTipoProcessamentoSPED /*TipoProcSPED*/) {
    return SQLRegistroSemMovimento();
}

QString TBlocoSPED::SQLRegistroD601(const QString& /*CodContribuinte*/,
                                    const QString& /*CodEstabelecimento*/,
                                    const QString& /*CodParticipante*/,
                                    const QString& /*cod_fdocto_ex*/,
                                    const QString& /*flg_docto_ex*/, const QDate& /*DataInicial*/,
                                    const QDate& /*DataFinal*/, const QString& /*Versao*/,
                                    TTipoBD /*TipoBD*/, TTipoProcessamentoSPED /*TipoProcSPED*/) {
    return SQLRegistroSemMovimento();
}

QString TBlocoSPED::SQLRegistroD605(const QString& /*CodContribuinte*/,
                                    const QString& /*CodEstabelecimento*/,
                                    const QString& /*CodParticipante*/,
                                    const QString& /*cod_fdocto_ex*/,
                                    const QString& /*flg_docto_ex*/, const QDate& /*DataInicial*/,
                                    const QDate& /*DataFinal*/, const QString& /*Versao*/,
                                    TTipoBD /*TipoBD*/, TTipoProcessamentoSPED /*TipoProcSPED*/) {
    return SQLRegistroSemMovimento();
}

QString TBlocoSPED::SQLRegistroDContribuicaoLote(const QString& CodContribuinte,
                                                 const QString& CodEstabelecimento,
                                                 const QStringList& Participantes,
                                                 const QStringList& Documentos,
                                                 const QDate& DataInicial, const QDate& DataFinal,
                                                 TTipoBD TipoBD, bool Cofins, bool Frete) {
    return DContribuicao(CodContribuinte, CodEstabelecimento, DPaiLote(Participantes, Documentos),
                         DataInicial, DataFinal, TipoBD,
                         Cofins ? QStringLiteral("cofins") : QStringLiteral("pis"), Frete);
}

QString TBlocoSPED::SQLRegistroD190Lote(const QString& CodContribuinte,
                                        const QString& CodEstabelecimento,
                                        const QStringList& Participantes,
                                        const QStringList& Documentos, const QDate& DataInicial,
                                        const QDate& DataFinal, TTipoBD TipoBD) {
    // Both issuers: each parent's rows are those of its own document.
    const TDPai pai = DPaiLote(Participantes, Documentos);
    return DTotaisIcms(CodContribuinte, CodEstabelecimento, &pai, DataInicial, DataFinal, nullptr,
                       TipoBD);
}

QString TBlocoSPED::SQLRegistroD195Lote(const QString& CodContribuinte,
                                        const QString& CodEstabelecimento,
                                        const QStringList& Participantes,
                                        const QStringList& Documentos, const QDate& DataInicial,
                                        const QDate& DataFinal, TTipoBD TipoBD) {
    const TDPai pai = DPaiLote(Participantes, Documentos);
    // Per document and observation its latest text; the observation the program provides for
    // the adjustments without a registered one last.
    return QStringLiteral(
               "select w.REG, w.cod_obs, w.txt_compl, w.PAI_PART, w.PAI_DOC, w.PAI_SIS, "
               "w.PAI_CHV from (select distinct on (a.PAI_PART, a.PAI_DOC, a.PAI_SIS, "
               "a.PAI_CHV, a.obs) 'D195'::text AS REG, a.obs AS "
               "cod_obs, coalesce(o.des_observacao, ") +
           SQLSPED::Texto(QString::fromUtf8(SQLSPED::kTextoObservacaoAjustes)) +
           QStringLiteral(
               ") AS txt_compl, a.PAI_PART, a.PAI_DOC, a.PAI_SIS, a.PAI_CHV, "
               "o.cod_observacao_fiscal AS ordem from "
               "(select distinct ") +
           SQLSPED::ObservacaoAjuste(QStringLiteral("aji")) + QStringLiteral(" AS obs") +
           pai.Colunas() +
           DAjustesFrete(CodContribuinte, CodEstabelecimento,
                         pai.Condicao + pai.Filho(QStringLiteral("aji")), DataInicial, DataFinal,
                         TipoBD) +
           QStringLiteral(
               ") a left join tab_observacao_fiscal o on o.cod_observacao_fiscal::text = a.obs") +
           SQLSPED::Contribuinte(QStringLiteral("o"), CodContribuinte) +
           QStringLiteral(
               " order by a.PAI_PART, a.PAI_DOC, a.PAI_SIS, a.PAI_CHV, a.obs, "
               "o.dta_vigencia_observacao desc) w order by w.PAI_PART, w.PAI_DOC, w.PAI_SIS, "
               "w.PAI_CHV, w.ordem nulls last");
}
