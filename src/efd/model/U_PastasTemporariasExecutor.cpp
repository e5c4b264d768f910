#include "U_PastasTemporariasExecutor.h"

#include <signal.h>

#include <QCoreApplication>
#include <QDir>
#include <QRegularExpression>
#include <cerrno>

namespace {

QString ProgramaDasPastas(const QString& programa) {
    return programa.isEmpty() ? QCoreApplication::applicationName() : programa;
}

// A process lives while the system knows its number (one of another user's answers EPERM).
bool ProcessoDaPastaVivo(qint64 pid) {
    if (pid <= 0 || pid > 0x7fffffff)
        return false;
    return ::kill(pid_t(pid), 0) == 0 || errno == EPERM;
}

}  // namespace

namespace PastasTemporariasExecutor {

QString Modelo() {
    return QDir(QDir::tempPath())
        .filePath(ProgramaDasPastas(QString()) + QLatin1Char('-') +
                  QString::number(QCoreApplication::applicationPid()) + QStringLiteral("-XXXXXX"));
}

int RemoverOrfas(const QString& Pasta, const QString& Programa) {
    const QDir base(Pasta.isEmpty() ? QDir::tempPath() : Pasta);
    const QRegularExpression nome(QLatin1Char('^') +
                                  QRegularExpression::escape(ProgramaDasPastas(Programa)) +
                                  QStringLiteral("-([0-9]{1,10})-[^/]+$"));
    int removidas = 0;
    const QStringList pastas =
        base.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::NoSymLinks);
    for (const QString& p : pastas) {
        const QRegularExpressionMatch m = nome.match(p);
        if (!m.hasMatch() || ProcessoDaPastaVivo(m.captured(1).toLongLong()))
            continue;
        if (QDir(base.filePath(p)).removeRecursively())
            ++removidas;
    }
    return removidas;
}

}  // namespace PastasTemporariasExecutor
