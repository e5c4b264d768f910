// The job runner: works the schedule (tab_fagendamento) and the EFD file requests
// (tab_agendamento_sped) of the program's database, the way the
// program's INI file (in the application folder) reaches it, private cluster included.
//   ledravond [--once] [--intervalo <segundos>] [--esquema <nome>]
// --once works the queue once and exits; otherwise the queue is polled every interval. What the
// runner does goes to its daily log (Log/YYYYMMDD/ledravond.log).
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>
#include <QThread>
#include <memory>

#include "U_Aplicacao.h"
#include "U_CargaERP.h"
#include "U_ClientDataSet.h"
#include "U_ErroServidor.h"
#include "U_ExecutorAgendamento.h"
#include "U_ExecutorAgendamentoConexao.h"
#include "U_ExecutorAgendamentoInicio.h"
#include "U_FilaArquivoSped.h"
#include "U_GeradorArquivoSpedEscrita.h"
#include "U_LimpaMovimentoFiscalTarefa.h"
#include "U_Log.h"
#include "U_PastasTemporariasExecutor.h"

namespace {

// Both queues also use this as their OnLog. Each message gets its own TLog, and one that cannot be
// logged goes to stderr, so a std::exception from the log does not stop the queue.
void GravarLog(TTipoLog tipo, const QString& mensagem) {
    try {
        TLog log{QString(), QString()};
        log.Versao = Aplicacao::Versao();
        log.GravarLog(tipo, mensagem, true, true);
    } catch (const std::exception&) {
        QTextStream(stderr) << mensagem << Qt::endl;
    }
}

// Members are destroyed in reverse order, so the two queue workers, which were given a raw pointer
// to conexao, go before it. Keep conexao first.
struct TRunner {
    std::unique_ptr<TConexaoExecutor> conexao;
    std::unique_ptr<TExecutorAgendamento> executor;
    std::unique_ptr<TFilaArquivoSped> filaSped;
};

// Builds the three members together. The old workers are dropped before the connection is
// replaced, so neither is left pointing at a destroyed one.
void Conectar(TRunner& r, const QString& esquema) {
    r.filaSped.reset();
    r.executor.reset();
    r.conexao = TConexaoExecutor::Criar(ExecutorAgendamento::NomeIniPrograma(), esquema);
    TClientDataSet ds;
    // The false makes the setting last for the whole session instead of only the current
    // transaction.
    r.conexao->AbrirSQL(QStringLiteral("SELECT set_config('application_name', %1, false) AS nome")
                            .arg(TConexaoServidor::Texto(ExecutorAgendamento::NomeExecutor())),
                        ds);
    r.executor = std::make_unique<TExecutorAgendamento>(
        r.conexao.get(), r.conexao->ConnInfo(ExecutorAgendamento::NomeExecutor()));
    r.executor->OnLog = GravarLog;
    // Tasks belong to this executor instance, so each reconnection has to register them again
    // under the same keys.
    r.executor->RegistrarTarefa(QStringLiteral("0"), std::make_unique<TTarefaLimpezaMovimento>());
    r.executor->RegistrarTarefa(
        QStringLiteral("1"),
        std::make_unique<TTarefaCargaERP>(std::make_unique<TOrigemDadosERPAusente>()));
    // The EFD file requests, on the same connection, written by the EFD file driver.
    r.filaSped = std::make_unique<TFilaArquivoSped>(
        r.conexao.get(), r.conexao->ConnInfo(ExecutorAgendamento::NomeExecutor()));
    r.filaSped->OnLog = GravarLog;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(ExecutorAgendamento::NomeExecutor());
    QCommandLineParser opcoes;
    opcoes.setApplicationDescription(QStringLiteral("Executor de agendamentos do Ledravon"));
    opcoes.addHelpOption();
    const QCommandLineOption umaVez(QStringLiteral("once"),
                                    QStringLiteral("Processa a fila uma vez e termina."));
    const QCommandLineOption intervalo(QStringLiteral("intervalo"),
                                       QStringLiteral("Segundos entre as consultas à fila."),
                                       QStringLiteral("segundos"), QStringLiteral("3"));
    const QCommandLineOption esquema(QStringLiteral("esquema"),
                                     QStringLiteral("Esquema posto antes dos demais na busca."),
                                     QStringLiteral("nome"));
    opcoes.addOptions({umaVez, intervalo, esquema});
    // Ends the process by itself on --help or an unknown option, before anything is logged or
    // connected.
    opcoes.process(app);
    const bool once = opcoes.isSet(umaVez);
    // Text that is not a number converts to 0, so "abc", "0" and "-5" all give a one-second
    // interval.
    const int segundos = qMax(1, opcoes.value(intervalo).toInt());

    // Done once per process, outside Conectar, so reconnecting does not repeat it.
    TGeradorArquivoSpedEscrita::Registrar();
    GravarLog(tlMensagem, QStringLiteral("Executor de agendamentos iniciado."));
    // What runners killed before they could clean up left in the temporary folder.
    const int orfas = PastasTemporariasExecutor::RemoverOrfas();
    if (orfas > 0)
        GravarLog(tlMensagem,
                  QStringLiteral("%1 pasta(s) temporária(s) de executores encerrados removida(s).")
                      .arg(orfas));
    TRunner runner;
    for (;;) {
        try {
            // A null executor means the first round or the one after a failure; otherwise the open
            // connection is reused.
            if (!runner.executor)
                Conectar(runner, opcoes.value(esquema));
            const int n = runner.executor->TrabalharFila();
            if (n > 0)
                GravarLog(tlMensagem, QStringLiteral("%1 agendamento(s) processado(s).").arg(n));
            // Runs after the schedule on the same connection; an exception there skips this step
            // for the round.
            const int arquivos = runner.filaSped->TrabalharFila();
            if (arquivos > 0)
                GravarLog(tlMensagem,
                          QStringLiteral("%1 arquivo(s) SPED processado(s).").arg(arquivos));
        } catch (const std::exception& e) {
            GravarLog(tlErro,
                      QStringLiteral("Falha no executor de agendamentos: ") + MensagemExcecao(e));
            // With --once there is no retry: exit code 1 tells the calling script that the round
            // failed.
            if (once) {
                QTextStream(stderr) << MensagemExcecao(e) << Qt::endl;
                return 1;
            }
            // Dropping everything, workers before connection, makes the next round reconnect after
            // the usual wait. This also clears a Conectar that failed halfway.
            runner.filaSped.reset();
            runner.executor.reset();
            runner.conexao.reset();
        }
        if (once)
            break;
        // The wait starts when the round ends: 10 seconds of work with the default of 3 puts 13
        // seconds between starts.
        QThread::sleep(static_cast<unsigned long>(segundos));
    }
    GravarLog(tlMensagem, QStringLiteral("Executor de agendamentos encerrado."));
    return 0;
}
