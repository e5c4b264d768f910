/*
 * Starts a second copy of the running program through a replaceable starter, falling back to
 * QProcess when none is set.
 */
#include "U_Reinicio.h"

#include <QCoreApplication>
#include <QProcess>

namespace Reinicio {

namespace {

TIniciador& Iniciador() {
    static TIniciador iniciador;
    return iniciador;
}

}  // namespace

void DefinirIniciador(TIniciador Novo) {
    Iniciador() = std::move(Novo);
}

bool IniciarNovamente() {
    const QString programa = QCoreApplication::applicationFilePath();
    // Argument 0 is the program's own name, which the starter gets separately.
    const QStringList argumentos = QCoreApplication::arguments().mid(1);
    if (Iniciador())
        return Iniciador()(programa, argumentos);
    return QProcess::startDetached(programa, argumentos);
}

}  // namespace Reinicio
