#pragma once

#include <QString>
#include <QStringList>
#include <functional>

// Starting the program again: the same executable with the same arguments, detached, so that
// the new process reads the same settings and opens on the same login screen. The caller
// ends the current process afterwards.
namespace Reinicio {

// What starts the new process; by default QProcess::startDetached. True when it started.
using TIniciador = std::function<bool(const QString& Programa, const QStringList& Argumentos)>;

// Replaces the starter (tests start nothing); an empty one restores the default.
void DefinirIniciador(TIniciador Iniciador);

// Starts the program again; false when the new process could not be started.
bool IniciarNovamente();

}  // namespace Reinicio
