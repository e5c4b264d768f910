#pragma once

// The cluster folder of one test run. The fixture that starts a run's cluster
// (ledravon-dbtool test-start) puts it under the build tree's base folder, in a
// folder named after the process that started the tool (ctest, or the shell of a
// developer): its pid and its start time, so a recycled pid is never taken for the
// run. Two runs of one build tree never share a cluster, a run's tests find their
// own by walking up their parent processes, and a folder whose process is gone is
// stale and removed by the next start. Header only: the tool includes it too.

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>

#include <unistd.h>

namespace ExecucaoTestes {

// The fields of /proc/<pid>/stat after the command name (the state first); empty when the
// process is gone.
inline QStringList CamposProcesso(qint64 pid) {
    QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray linha = f.readAll();
    // The command name is in parentheses and may hold spaces and parentheses itself.
    const qsizetype fim = linha.lastIndexOf(')');
    if (fim < 0)
        return {};
    return QString::fromLatin1(linha.mid(fim + 1)).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// Start time of a live process (clock ticks after boot); 0 when it is gone.
inline qint64 InicioProcesso(qint64 pid) {
    const QStringList campos = CamposProcesso(pid);
    return campos.size() > 19 ? campos[19].toLongLong() : 0;
}

// Parent of a live process; 0 when it is gone.
inline qint64 PaiProcesso(qint64 pid) {
    const QStringList campos = CamposProcesso(pid);
    return campos.size() > 1 ? campos[1].toLongLong() : 0;
}

// The run folder owned by a live process, under `base`; empty when the process is gone.
inline QString PastaDaExecucao(const QString& base, qint64 pid) {
    const qint64 inicio = InicioProcesso(pid);
    if (inicio == 0)
        return {};
    return QStringLiteral("%1/execucao-%2-%3").arg(base).arg(pid).arg(inicio);
}

// File under `base` naming the folder of the latest run started, for a test executable
// run by hand from another shell.
inline QString ArquivoUltima(const QString& base) {
    return base + QStringLiteral("/ultima");
}

// The run folder of this process: the first of its ancestors that owns one under `base`,
// else the latest run started; empty when there is none.
inline QString PastaDestaExecucao(const QString& base) {
    qint64 pid = getppid();
    for (int i = 0; i < 64 && pid > 1; ++i, pid = PaiProcesso(pid)) {
        const QString pasta = PastaDaExecucao(base, pid);
        if (!pasta.isEmpty() && QFileInfo::exists(pasta))
            return pasta;
    }
    QFile f(ArquivoUltima(base));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QString ultima = QString::fromUtf8(f.readAll()).trimmed();
    return QFileInfo::exists(ultima) ? ultima : QString();
}

// Run folders under `base` whose process is gone.
inline QStringList PastasAbandonadas(const QString& base) {
    static const QRegularExpression nome(QStringLiteral("^execucao-(\\d+)-(\\d+)$"));
    QStringList abandonadas;
    for (const QString& p : QDir(base).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const auto m = nome.match(p);
        if (m.hasMatch() &&
            InicioProcesso(m.captured(1).toLongLong()) != m.captured(2).toLongLong())
            abandonadas << base + QLatin1Char('/') + p;
    }
    return abandonadas;
}

}  // namespace ExecucaoTestes
