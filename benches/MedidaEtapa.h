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
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <vector>

#include "BancoBench.h"
#include "MemoriaProcesso.h"
#include "U_VorstalException.h"

namespace MedidaEtapa {

inline double SegundosProcessadorMes() {
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    return double(r.ru_utime.tv_sec + r.ru_stime.tv_sec) +
           double(r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1e6;
}

using MemoriaProcesso::PicoKb;
using MemoriaProcesso::StatusKb;
using MemoriaProcesso::VmRssKb;
using MemoriaProcesso::ZerarPico;

// The fields of a process's /proc stat after its command name (which may hold spaces): the
// state first; empty when the process is gone.
inline QList<QByteArray> CamposProcesso(qint64 pid) {
    QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray s = f.readAll();
    return s.mid(s.lastIndexOf(')') + 2).split(' ');
}

// A process's processor time (utime + stime) in seconds; 0 when it is gone.
inline double SegundosProcesso(qint64 pid) {
    const QList<QByteArray> campos = CamposProcesso(pid);
    if (campos.size() < 13)
        return 0;
    return double(campos[11].toLongLong() + campos[12].toLongLong()) / double(sysconf(_SC_CLK_TCK));
}

// The processor time of a process's children that ended and were waited for (cutime + cstime)
// in seconds: for the postmaster, that of the backends gone; 0 when it is gone.
inline double SegundosFilhosEncerrados(qint64 pid) {
    const QList<QByteArray> campos = CamposProcesso(pid);
    if (campos.size() < 15)
        return 0;
    return double(campos[13].toLongLong() + campos[14].toLongLong()) / double(sysconf(_SC_CLK_TCK));
}

// The parent of a process (the postmaster of a backend); 0 when it is gone.
inline qint64 ProcessoPai(qint64 pid) {
    const QList<QByteArray> campos = CamposProcesso(pid);
    return campos.size() < 2 ? 0 : campos[1].toLongLong();
}

inline QString CargaMes() {
    QFile f(QStringLiteral("/proc/loadavg"));
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("?");
    return QString::fromLatin1(f.readAll()).section(QLatin1Char(' '), 0, 2);
}

// The rows of the query, as text; a failure raises.
inline std::vector<QStringList> Linhas(PGconn* pq, const QString& sql) {
    PGresult* r = PQexec(pq, sql.toUtf8().constData());
    if (PQresultStatus(r) != PGRES_TUPLES_OK)
        Bench::Falha(r, sql);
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
    long Pico = 0;            // kB
    bool PicoDaEtapa = true;  // false: the process's peak since its start
    long Residente = 0;
    qint64 Quantidade = 0;
    QString Unidade;
    double Base = 0;
    QString NomeBase;
    // The imports' stricter yardstick: COPY of the same rows into bare copies of their tables.
    double BaseNua = 0;
};

// Times the work, with the program's and the server's processor time and the memory after it.
class TCronometro {
  public:
    TCronometro(PGconn* pq, const QString& Nome) : pq_(pq) {
        e_.Nome = Nome;
        e_.PicoDaEtapa = ZerarPico();
        servidor_ = TemposServidor(pq_);
        // Backends that open and close within the stage (an import's own connections) are
        // counted by the postmaster once they end.
        postmaster_ = ProcessoPai(PQbackendPID(pq_));
        encerrados_ = SegundosFilhosEncerrados(postmaster_);
        cpu_ = SegundosProcessadorMes();
        t_.start();
    }
    TEtapa Parar(qint64 Quantidade, const QString& Unidade) {
        e_.Parede = double(t_.nsecsElapsed()) / 1e9;
        e_.CpuPrograma = SegundosProcessadorMes() - cpu_;
        e_.Pico = PicoKb(e_.PicoDaEtapa);
        e_.Residente = VmRssKb();
        for (const auto& [pid, s] : TemposServidor(pq_)) {
            const auto antes = servidor_.find(pid);
            e_.CpuServidor += s - (antes == servidor_.end() ? 0.0 : antes->second);
        }
        e_.CpuServidor += SegundosFilhosEncerrados(postmaster_) - encerrados_;
        e_.Quantidade = Quantidade;
        e_.Unidade = Unidade;
        return e_;
    }

  private:
    PGconn* pq_;
    TEtapa e_;
    std::map<qint64, double> servidor_;
    qint64 postmaster_ = 0;
    double encerrados_ = 0;
    double cpu_ = 0;
    QElapsedTimer t_;
};

inline void Anunciar(const QString& texto) {
    std::printf("%s\n", texto.toUtf8().constData());
    std::fflush(stdout);
}

inline void Relatar(const QString& passo, const TEtapa& e) {
    std::printf(
        "[%s] %s: %.2f s wall, program CPU %.2f s, server CPU %.2f s, peak %ld MB%s (VmRSS %ld "
        "MB), %lld %s (%.0f/s); %s %.2f s; ratio %.2f",
        passo.toUtf8().constData(), e.Nome.toUtf8().constData(), e.Parede, e.CpuPrograma,
        e.CpuServidor, e.Pico / 1024, e.PicoDaEtapa ? "" : " (since the start)", e.Residente / 1024,
        static_cast<long long>(e.Quantidade), e.Unidade.toUtf8().constData(),
        Bench::Razao(double(e.Quantidade), e.Parede), e.NomeBase.toUtf8().constData(), e.Base,
        Bench::Razao(e.Parede, e.Base));
    if (e.BaseNua > 0)
        std::printf("; bare copy %.2f s, ratio %.2f", e.BaseNua, e.Parede / e.BaseNua);
    std::printf("; load %s\n", CargaMes().toUtf8().constData());
    std::fflush(stdout);
}

// "median (min-max)" of the values, or the value alone when there is one.
inline QString MedianaFaixa(const std::vector<double>& v, int casas) {
    if (v.empty())
        return QStringLiteral("-");
    const QString m = QString::number(Bench::Mediana(v), 'f', casas);
    if (v.size() == 1)
        return m;
    const auto [menor, maior] = std::minmax_element(v.begin(), v.end());
    return QStringLiteral("%1 (%2-%3)")
        .arg(m, QString::number(*menor, 'f', casas), QString::number(*maior, 'f', casas));
}

// The stages of every run, per stage: the median of the runs, with their lowest and highest;
// with the runs at a tenth of the size (as many, or none), the growth of each run over the
// tenth of the same repetition.
inline void Resumir(const std::vector<std::vector<TEtapa>>& Cheio,
                    const std::vector<std::vector<TEtapa>>& Decimo) {
    if (Cheio.empty())
        return;
    for (std::size_t i = 0; i < Cheio.front().size(); ++i) {
        std::vector<double> parede, razao, nua, porSegundo, pico, crescimento;
        for (std::size_t r = 0; r < Cheio.size(); ++r) {
            const TEtapa& e = Cheio[r][i];
            parede.push_back(e.Parede);
            razao.push_back(Bench::Razao(e.Parede, e.Base));
            if (e.BaseNua > 0)
                nua.push_back(e.Parede / e.BaseNua);
            porSegundo.push_back(Bench::Razao(double(e.Quantidade), e.Parede));
            pico.push_back(double(e.Pico) / 1024.0);
            if (r < Decimo.size() && Decimo[r][i].Parede > 0)
                crescimento.push_back(e.Parede / Decimo[r][i].Parede);
        }
        const TEtapa& e = Cheio.front()[i];
        QString texto =
            QStringLiteral("  %1\n    wall %2 s; ratio %3 to its yardstick (%4)")
                .arg(e.Nome, MedianaFaixa(parede, 2), MedianaFaixa(razao, 2), e.NomeBase);
        if (!nua.empty())
            texto += QStringLiteral("; ratio %1 to the bare copy").arg(MedianaFaixa(nua, 2));
        texto += QStringLiteral("\n    %1 %2/s; peak %3 MB%4")
                     .arg(MedianaFaixa(porSegundo, 0), e.Unidade, MedianaFaixa(pico, 0),
                          e.PicoDaEtapa ? QString() : QStringLiteral(" (since the start)"));
        if (!crescimento.empty())
            texto +=
                QStringLiteral("; growth %1x over the tenth").arg(MedianaFaixa(crescimento, 2));
        Anunciar(texto);
    }
}

}  // namespace MedidaEtapa
