#pragma once

// The program's resident memory as Linux shows it in /proc: its present size and its peak,
// which can be started again from the present size. Nothing here needs the database, so a
// bench that only reads files measures with it too.

#include <sys/resource.h>

#include <QByteArray>
#include <QFile>
#include <QString>

namespace MemoriaProcesso {

// A field of /proc/self/status in kB ("VmRSS", "VmHWM"); 0 when absent.
inline long StatusKb(const char* campo) {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray prefixo = QByteArray(campo) + ':';
    for (const QByteArray& l : f.readAll().split('\n'))
        if (l.startsWith(prefixo))
            return l.mid(prefixo.size()).trimmed().split(' ').value(0).toLong();
    return 0;
}

inline long VmRssKb() {
    return StatusKb("VmRSS");
}

// Starts the program's peak resident set (VmHWM) again from its present size, so that the peak
// read later is what came after. False where the kernel refuses: the peak is then the
// process's since its start (ru_maxrss).
inline bool ZerarPico() {
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    return f.open(QIODevice::WriteOnly) && f.write("5") == 1;
}

// The peak in kB: since ZerarPico when Zerado (what it returned), else since the start.
inline long PicoKb(bool Zerado) {
    if (Zerado)
        return StatusKb("VmHWM");
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    return r.ru_maxrss;
}

}  // namespace MemoriaProcesso
