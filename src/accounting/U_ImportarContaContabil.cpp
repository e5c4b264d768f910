/*
 * Imports a chart of accounts line by line through TLayOutContaContabil01, which parses and stores
 * each line. ImportarArquivo runs the inherited reading, with ProcessarLinha handling a line and
 * FinalizarImportacao closing the layout's work, and then marks the log rows whatever the outcome.
 * Gravar only moves the progress display inside a transaction of its own, as the lines are already
 * stored. VerificaImportacao counts what the server holds. The statements issued here go through
 * ConexaoGravacao.
 */
#include "U_ImportarContaContabil.h"

#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_ContaContabil.h"
#include "U_DM_Dados.h"
#include "U_ErroServidor.h"
#include "U_Espera.h"
#include "U_TiposBasicos.h"

TImportarContaContabil::TImportarContaContabil(TConexaoServidor* ConexaoServidor, QObject* parent)
    : TImportaExportaBase(ConexaoServidor, parent),
      FLayOut(TLayoutBase::Criar<TLayOutContaContabil01>()),
      FDsAux(std::make_unique<TClientDataSet>()) {
    FLayOut->SetClasseObjeto(&TContaContabil::staticMetaObject);
    FLayOut->SetTipoSeparadorCampos(QStringLiteral(";"));
    // Each line is committed as soon as it is stored: a parent must be on the server before
    // the accounts under it look for its nature.
    FLayOut->SetLinhasPorTransacao(1);
}

TImportarContaContabil::~TImportarContaContabil() = default;

// The layout receives the same connector, so its writes and the statements issued here use one
// connection.
void TImportarContaContabil::SetZQConector(TZQConector* Valor) {
    FZQConector = Valor;
    FLayOut->SetZQConector(Valor);
}

// Chosen anew at each call: the connector's connection when there is one, otherwise the object's
// own. A connector set after construction therefore takes effect at once.
TConexaoServidor* TImportarContaContabil::ConexaoGravacao() const {
    if (FZQConector != nullptr && FZQConector->ConexaoServidor() != nullptr)
        return FZQConector->ConexaoServidor();
    return FConexaoServidor;
}

void TImportarContaContabil::Ponto(const QString& Texto) {
    if (PontoProcessamento != nullptr)
        *PontoProcessamento = Texto;
}

void TImportarContaContabil::Percentual(int Valor) {
    if (PercProcessamento != nullptr)
        *PercProcessamento = QString::number(Valor);
}

void TImportarContaContabil::ProcessarLinha(const QString& Linha, qint64 NumLinha) {
    const QString ponto = QStringLiteral("CC01 - Conta Contábil - ") + QStringLiteral(" Linha (") +
                          QString::number(NumLinha) + QLatin1Char(')');
    Percentual(0);
    Ponto(ponto);
    // The context is handed over again for every line, before ImportarLinha, because the layout
    // needs the taxpayer, year, licence and closing date to store the account.
    TLayOutContaContabil01& l = *FLayOut;
    l.SetDataFimMesCompetencia(TDateTime::FromQDate(datafimmescompetencia.date()));
    l.cod_fcontribuinte = cod_fcontribuinte;
    l.cod_exercicio_contabil = cod_exercicio_contabil;
    l.Setcnpj_licenca(fcnpj_licenca);
    l.ImportarLinha(Linha, int(NumLinha));
    // Reached only when ImportarLinha returns, so a line that raises is not registered in the
    // statistics.
    FEstatisticasCarga.RegistrarLinha(ConexaoGravacao());
    Ponto(ponto);
    if (PausaLinha > 0)
        Espera::Pausar(PausaLinha);
}

void TImportarContaContabil::ImportarArquivo() {
    try {
        TImportaExportaBase::ImportarArquivo();
    } catch (...) {
        // Lines stored before the failure are already committed, so their logs need the mark as
        // well. The bare throw then passes the original exception on.
        MarcarLogsDoArquivo();
        throw;
    }
    MarcarLogsDoArquivo();
}

void TImportarContaContabil::MarcarLogsDoArquivo() {
    try {
        TConexaoServidor* c = ConexaoGravacao();
        if (!c->TabelaExiste(QStringLiteral("tlg_conta_contabil")))
            return;
        // Only rows still without a system code are touched, so a mark set earlier is kept and
        // repeating the step is harmless.
        c->ExecutarSQL(QStringLiteral("UPDATE tlg_conta_contabil SET cod_fsistema = 'LEDRAVON01' "
                                      "WHERE (cod_fcontribuinte = ") +
                       TConexaoServidor::Texto(cod_fcontribuinte) +
                       QStringLiteral(") AND (cod_exercicio_contabil = ") +
                       QString::number(cod_exercicio_contabil) +
                       QStringLiteral(") AND (cod_fsistema IS NULL)"));
        c->CommitTransaction();
    } catch (const std::exception& e) {
        // The failure is logged and not raised: ImportarArquivo also calls this while handling an
        // import error, which a new exception would replace.
        GravarLog(tlErro,
                  QStringLiteral("Falha ao marcar os logs da importação do plano de contas: ") +
                      MensagemExcecao(e),
                  true);
    }
}

void TImportarContaContabil::FinalizarImportacao() {
    TImportaExportaBase::FinalizarImportacao();
    FLayOut->ConfirmarGravacao();
    Percentual(100);
}

void TImportarContaContabil::Gravar() {
    TConexaoServidor* c = ConexaoGravacao();
    try {
        c->StartTransaction();
        Ponto(QStringLiteral("Gravação"));
        if (PausaGravacao > 0)
            Espera::Pausar(PausaGravacao);
        Percentual(20);
        if (PausaGravacao > 0)
            Espera::Pausar(PausaGravacao);
        c->CommitTransaction();
    } catch (const std::exception&) {
        try {
            c->RollBackTransaction();
        } catch (const std::exception&) {
            // Nothing is left to undo: every line was committed as it was read.
        }
    }
    // Runs after success and after a swallowed failure alike, so the window returns to its idle
    // text and 0 percent.
    Ponto(QStringLiteral("()"));
    Percentual(0);
}

int TImportarContaContabil::VerificaImportacao() {
    // Counts every account of the taxpayer and year, including those that were there before the
    // import. The query uses the writing connection, and its rows stay in FDsAux until the next
    // call.
    ConexaoGravacao()->AbrirSQL(
        QStringLiteral("SELECT * FROM TAB_CONTA_CONTABIL A WHERE (A.COD_FCONTRIBUINTE = ") +
            TConexaoServidor::Texto(cod_fcontribuinte) +
            QStringLiteral(") and       (A.COD_EXERCICIO_CONTABIL = ") +
            QString::number(cod_exercicio_contabil) + QStringLiteral(") "),
        *FDsAux);
    return FDsAux->RecordCount();
}
