/*
 * Gives the EFD block writers their shared base: the reset of the line count, the progress reports
 * and a few query texts. A progress call stores its value through a pointer the owner set, then
 * lets Qt handle pending events, so a long write leaves the window responsive. The SQL builders
 * are static and only join text; IndicaMovimento alone opens a query, on the connection it is
 * given.
 */
#include "U_BlocoSPED.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_Field.h"
#include "U_SQLSPED.h"

TBlocoSPED::TBlocoSPED(TConexaoServidor* ConexaoServidor, QObject* parent)
    : TClasseBasicaConexao(ConexaoServidor, parent) {}

void TBlocoSPED::Processar() {
    NumLinhasProcessadas = 0;
}

void TBlocoSPED::AtualizarPontoProcessamento(const QString& PontoProc) {
    // The target is optional: without one the step text is dropped, but pending events still get
    // their turn.
    if (PontoProcessamento != nullptr)
        *PontoProcessamento = PontoProc;
    ProcessMessages();
}

void TBlocoSPED::AtualizarPercentualProcessamento(int PercentualProc) {
    if (PercProcessamento != nullptr)
        *PercProcessamento = PercentualProc;
    ProcessMessages();
}

// Handlers may run inside this call, so the block's state can change before it returns. The timer
// is shared by all blocks on the same thread, and the first call on a thread goes straight to the
// events.
void TBlocoSPED::ProcessMessages() {
    // The steps come per document: the loop runs at most every 20 ms, often enough for the
    // window to repaint and see a cancel, and the steps of a large file cost nothing measurable.
    thread_local QElapsedTimer ultimaVez;
    if (ultimaVez.isValid() && ultimaVez.elapsed() < kMilissegundosEntreEventos)
        return;
    // Restarting before the events run makes a handler that re-enters within 20 ms return at once
    // instead of nesting another pass.
    ultimaVez.start();
    QCoreApplication::processEvents();
}

QString TBlocoSPED::SQLRegistroVersaoLayout(const QDate& DataInicial, const QDate& /*DataFinal*/,
                                            TTipoBD TipoBD, TTipoProcessamentoSPED TipoProcSPED) {
    const QString arquivo =
        TipoProcSPED == tpsPisCofins ? QStringLiteral("PC") : QStringLiteral("II");
    // Versions without an end stay valid; where several cover the date (an older one whose end
    // the official table leaves open), the newest comes first.
    const QString data = SQLSPED::Data(TipoBD, DataInicial);
    // Both bounds are inclusive and only the period's start is tested: for a period from 1 March,
    // a version ending on 1 March still counts and one beginning on 15 March does not. Several
    // rows may come back, so the caller wants the first.
    return QStringLiteral("select v.cod_fversao from tab_fversao v where v.cod_farquivo = ") +
           SQLSPED::Texto(arquivo) + QStringLiteral(" and v.dta_ini <= ") + data +
           QStringLiteral(" and (v.dta_fim is null or v.dta_fim >= ") + data +
           QStringLiteral(") order by v.num_versao desc");
}

QString TBlocoSPED::SQLRegistroIncTribContrib(const QString& CodContribuinte,
                                              const QDate& /*DataInicial*/,
                                              const QDate& /*DataFinal*/,
                                              TTipoIncidenciaTributaria IndIncidenciaTributaria,
                                              TTipoBD /*TipoBD*/,
                                              TTipoProcessamentoSPED /*TipoProcSPED*/) {
    return QStringLiteral(
               "select itc.alq_pis_entrada, itc.alq_cofins_entrada, "
               "itc.alq_pis_saida, itc.alq_cofins_saida "
               "from tab_finc_trib_contrib itc where 1 = 1") +
           SQLSPED::Contribuinte(QStringLiteral("itc"), CodContribuinte) +
           QStringLiteral(" and itc.cod_finc_trib = ") +
           SQLSPED::Texto(TiposFiscais::TipoIncidenciaTributariaToString(IndIncidenciaTributaria)) +
           QStringLiteral(" order by itc.dta_vigencia desc");
}

QString TBlocoSPED::IndicaMovimento(TConexaoServidor* ConexaoBanco, const QString& sSQL) {
    TClientDataSet ds;
    // The text given becomes a subquery, so it must be one select without a closing semicolon. The
    // outer select yields exactly one row even when the inner one is empty, which is why the field
    // is read without a check.
    ConexaoBanco->AbrirSQL(QStringLiteral("SELECT CASE WHEN EXISTS (") + sSQL +
                               QStringLiteral(") THEN '0' ELSE '1' END AS IND_MOV"),
                           ds);
    ds.First();
    return ds.FieldByName(QStringLiteral("IND_MOV"))->AsString();
}

QString TBlocoSPED::SQLCount(const QString& sSQL) {
    return QStringLiteral("SELECT COUNT(*) AS RowCount FROM (") + sSQL + QStringLiteral(") x");
}

QString TBlocoSPED::SQLRegistroSemMovimento() {
    return SQLSPED::SemMovimento();
}

QString TBlocoSPED::SQLRegistroProcessoReferenciado(const QString& CodContribuinte,
                                                    const QString& IdProcessoRef,
                                                    const QString& Registro, TTipoBD /*TipoBD*/) {
    // The id goes into the text unquoted, so it passes through Numero before anything is joined.
    const QString id = SQLSPED::Numero(IdProcessoRef, QStringLiteral("IdProcessoRef"));
    // The cast gives the literal REG column a definite text type in PostgreSQL.
    return QStringLiteral("SELECT ") + SQLSPED::Texto(Registro) +
           QStringLiteral(
               "::text AS REG, prf.num_processo_ref AS num_proc, "
               "prf.flg_ind_orig_proc AS ind_proc from tab_fprocesso_ref prf "
               "where 1 = 1") +
           SQLSPED::Contribuinte(QStringLiteral("prf"), CodContribuinte) +
           QStringLiteral(" and prf.idt_processo_ref = ") + id;
}

QString TBlocoSPED::SQLRegistroProcRef(const QString& /*CodContribuinte*/,
                                       const QString& /*CodEstabelecimento*/,
                                       const QString& /*TipoBloco*/,
                                       TTipoProcessamentoSPED /*TipoProcessamentoSPED*/,
                                       const QDate& /*DataInicial*/, const QDate& /*DataFinal*/,
                                       const QString& /*Versao*/, TTipoBD /*TipoBD*/) {
    return SQLRegistroSemMovimento();
}
