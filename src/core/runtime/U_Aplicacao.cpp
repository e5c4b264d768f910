/*
 * Derives the program's folder and name from the path of the running executable; the environment
 * variable replaces the folder only, never the name.
 */
#include "U_Aplicacao.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include "LedravonVersion.h"

namespace Aplicacao {

namespace {
QString CaminhoExecutavel() {
    // Qt gives the path only once the application object exists; before that, the link Linux keeps
    // for the running process is resolved.
    if (QCoreApplication::instance() != nullptr)
        return QCoreApplication::applicationFilePath();
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
}
}  // namespace

QString Pasta() {
    QString pasta = qEnvironmentVariable("LEDRAVON_APP_DIR");
    if (pasta.isEmpty())
        pasta = QFileInfo(CaminhoExecutavel()).absolutePath();
    // cleanPath drops a trailing slash except at the root, hence the test below.
    pasta = QDir::cleanPath(pasta);
    if (!pasta.endsWith(QLatin1Char('/')))
        pasta += QLatin1Char('/');
    return pasta;
}

QString NomeExecutavel() {
    return QFileInfo(CaminhoExecutavel()).fileName();
}

QString NomeBase() {
    QString nome = NomeExecutavel();
    if (nome.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive))
        nome.chop(4);
    return nome;
}

QString Versao() {
    return QStringLiteral(LEDRAVON_VERSAO);
}

}  // namespace Aplicacao
