#pragma once

#include <QString>

class TConexaoServidor;

// The program and its job runner: the runner (an executable beside the program) connects under
// its own application name, so the program can tell whether one is working on its database.
namespace ExecutorAgendamento {

// The runner's executable and application name: "ledravond".
QString NomeExecutor();
// The program whose INI file the runner reads: "ledravon.ini".
QString NomeIniPrograma();

// True when a runner is connected to the connection's database.
bool ExecutorConectado(TConexaoServidor* Conexao);

// Starts the runner, detached, when none is connected to the connection's database: the
// executable given, else the one beside the program. True when one was started. A runner that
// cannot be started is logged on the connection and the program goes on (schedules wait).
bool IniciarSeAusente(TConexaoServidor* Conexao, const QString& Executavel = QString(),
                      qint64* Pid = nullptr);

}  // namespace ExecutorAgendamento
