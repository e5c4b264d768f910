#pragma once

// What the month bench measures of each stage: wall time, this program's processor time, the
// server's (the client backends of the bench database, from /proc), the program's memory, and
// how it prints them.

#include <libpq-fe.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QFile>
#include <QString>
#include <QStringList>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <vector>

#include "BancoBench.h"
#include "U_VorstalException.h"

namespace MedidaEtapa {

inline double SegundosProcessadorMes() {
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    return double(r.ru_utime.tv_sec + r.ru_stime.tv_sec) +
           double(r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1e6;
}

inline long PicoKb() {
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    return r.ru_maxrss;
}

inline long VmRssKb() {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& l : f.readAll().split('\n'))
        if (l.startsWith("VmRSS:"))
            return l.mid(6).trimmed().split(' ').value(0).toLong();
    return 0;
}

// A process's processor time (utime + stime) in seconds; 0 when it is gone.
inline double SegundosProcesso(qint64 pid) {
    QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray s = f.readAll();
    // The fields after the command name (which may hold spaces) start after its ')'.
    const QList<QByteArray> campos = s.mid(s.lastIndexOf(')') + 2).split(' ');
    if (campos.size() < 13)
        return 0;
    return double(campos[11].toLongLong() + campos[12].toLongLong()) / double(sysconf(_SC_CLK_TCK));
}

inline QString CargaMes() {
    QFile f(QStringLiteral("/proc/loadavg"));
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("?");
    return QString::fromLatin1(f.readAll()).section(QLatin1Char(' '), 0, 2);
}

// A failed statement raises, so that the bench's cluster is removed on the way out.
inline void Falha(PGresult* r, const QString& sql) {
    const QString erro = QString::fromUtf8(PQresultErrorMessage(r));
    PQclear(r);
    throw EVorstalDBError(sql.left(300) + QStringLiteral(": ") + erro);
}

// The rows of the query, as text; a failure raises.
inline std::vector<QStringList> Linhas(PGconn* pq, const QString& sql) {
    PGresult* r = PQexec(pq, sql.toUtf8().constData());
    if (PQresultStatus(r) != PGRES_TUPLES_OK)
        Falha(r, sql);
    std::vector<QStringList> v;
    for (int i = 0; i < PQntuples(r); ++i) {
        QStringList l;
        for (int j = 0; j < PQnfields(r); ++j)
            l << QString::fromUtf8(PQgetvalue(r, i, j));
        v.push_back(l);
    }
    PQclear(r);
    return v;
}

// Runs the statements; a failure raises.
inline void ExigirMes(PGconn* pq, const QString& sql) {
    PGresult* r = PQexec(pq, sql.toUtf8().constData());
    const auto st = PQresultStatus(r);
    if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK)
        Falha(r, sql);
    PQclear(r);
}

// The processor time of the client backends of the bench database, per process.
inline std::map<qint64, double> TemposServidor(PGconn* pq) {
    std::map<qint64, double> m;
    for (const QStringList& l : Linhas(pq, QStringLiteral("select pid from pg_stat_activity where "
                                                          "backend_type = 'client backend' and "
                                                          "datname = current_database()")))
        m[l[0].toLongLong()] = SegundosProcesso(l[0].toLongLong());
    return m;
}

// What a stage measured.
struct TEtapa {
    QString Nome;
    double Parede = 0;
    double CpuPrograma = 0;
    double CpuServidor = 0;
    long Pico = 0;
    long Residente = 0;
    qint64 Quantidade = 0;
    QString Unidade;
    double Base = 0;
    QString NomeBase;
};

// Times the work, with the program's and the server's processor time and the memory after it.
class TCronometro {
  public:
    TCronometro(PGconn* pq, const QString& Nome) : pq_(pq) {
        e_.Nome = Nome;
        servidor_ = TemposServidor(pq_);
        cpu_ = SegundosProcessadorMes();
        t_.start();
    }
    TEtapa Parar(qint64 Quantidade, const QString& Unidade) {
        e_.Parede = double(t_.nsecsElapsed()) / 1e9;
        e_.CpuPrograma = SegundosProcessadorMes() - cpu_;
        e_.Pico = PicoKb();
        e_.Residente = VmRssKb();
        for (const auto& [pid, s] : TemposServidor(pq_)) {
            const auto antes = servidor_.find(pid);
            e_.CpuServidor += s - (antes == servidor_.end() ? 0.0 : antes->second);
        }
        e_.Quantidade = Quantidade;
        e_.Unidade = Unidade;
        return e_;
    }

  private:
    PGconn* pq_;
    TEtapa e_;
    std::map<qint64, double> servidor_;
    double cpu_ = 0;
    QElapsedTimer t_;
};

inline void Anunciar(const QString& texto) {
    std::printf("%s\n", texto.toUtf8().constData());
    std::fflush(stdout);
}

inline void Relatar(const QString& passo, const TEtapa& e) {
    std::printf(
        "[%s] %s: %.2f s wall, program CPU %.2f s, server CPU %.2f s, peak %ld MB (VmRSS %ld "
        "MB), %lld %s (%.0f/s); %s %.2f s; ratio %.2f; load %s\n",
        passo.toUtf8().constData(), e.Nome.toUtf8().constData(), e.Parede, e.CpuPrograma,
        e.CpuServidor, e.Pico / 1024, e.Residente / 1024, static_cast<long long>(e.Quantidade),
        e.Unidade.toUtf8().constData(), e.Parede > 0 ? double(e.Quantidade) / e.Parede : 0.0,
        e.NomeBase.toUtf8().constData(), e.Base, e.Base > 0 ? e.Parede / e.Base : 0.0,
        CargaMes().toUtf8().constData());
    std::fflush(stdout);
}

}  // namespace MedidaEtapa
