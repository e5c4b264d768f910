/*
 * Finds out whether a runner is at work by looking for its application name among the database's
 * sessions, and launches the executable when there is none. The check depends on the runner
 * connecting under the same name that is used here for its file. Problems met on the way are
 * logged on the connection and answered with false, so callers need not handle them as exceptions.
 */
#include "U_ExecutorAgendamentoInicio.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>

#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_ErroServidor.h"

namespace ExecutorAgendamento {

QString NomeExecutor() {
    return QStringLiteral("ledravond");
}

QString NomeIniPrograma() {
    return QStringLiteral("ledravon.ini");
}

// A runner connected to another database of the same server does not count, because datname is
// compared too. The aggregate returns one row even with no match, so the first field can be read
// without testing for an empty result.
bool ExecutorConectado(TConexaoServidor* Conexao) {
    TClientDataSet ds;
    Conexao->AbrirSQL(QStringLiteral("SELECT count(*) AS qtd FROM pg_stat_activity "
                                     "WHERE datname = current_database() AND application_name = ") +
                          TConexaoServidor::Texto(NomeExecutor()),
                      ds);
    ds.First();
    return ds.Fields(0)->AsInteger() > 0;
}

// False covers a null connection, a runner already present and a failed start alike; the log tells
// the last case apart.
bool IniciarSeAusente(TConexaoServidor* Conexao, const QString& Executavel, qint64* Pid) {
    if (Conexao == nullptr)
        return false;
    try {
        if (ExecutorConectado(Conexao))
            return false;
        const QString programa = Executavel.isEmpty() ? QCoreApplication::applicationDirPath() +
                                                            QLatin1Char('/') + NomeExecutor()
                                                      : Executavel;
        if (!QFileInfo(programa).isExecutable()) {
            Conexao->GravarLog(tlAlerta,
                               QStringLiteral("[Agendamento] O executor de agendamentos não foi "
                                              "encontrado: ") +
                                   programa,
                               true);
            return false;
        }
        qint64 pid = 0;
        // The working directory is the executable's own folder, not the caller's.
        if (!QProcess::startDetached(programa, {}, QFileInfo(programa).absolutePath(), &pid)) {
            Conexao->GravarLog(tlErro,
                               QStringLiteral("[Agendamento] Não foi possível iniciar o executor "
                                              "de agendamentos: ") +
                                   programa,
                               true);
            return false;
        }
        // Written just after a successful launch; on the other paths the caller's value stays as
        // it was.
        if (Pid != nullptr)
            *Pid = pid;
        Conexao->GravarLog(
            tlMensagem,
            QStringLiteral("[Agendamento] Executor de agendamentos iniciado (%1).").arg(pid), true);
        // True means the process was launched, not that it has connected yet.
        return true;
    } catch (const std::exception& e) {
        Conexao->GravarLog(tlErro,
                           QStringLiteral("[Agendamento] Falha ao verificar o executor de "
                                          "agendamentos: ") +
                               MensagemExcecao(e),
                           true);
        return false;
    }
}

}  // namespace ExecutorAgendamento
