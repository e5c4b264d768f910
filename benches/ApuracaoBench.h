#pragma once

// What the two ledger benches (ICMS/IPI and PIS/COFINS) share: the month size from the command
// line, the machine's load, the time of each statement of the yardstick, and the server's log of
// slow statements when asked for (APURACAO_LOG_MS=<ms>: every statement slower than that is
// logged by the bench's cluster, and the log is copied to /tmp before the cluster goes), and a
// pause to look at the data (APURACAO_PAUSA).

#include <libpq-fe.h>
#include <unistd.h>

#include <QFile>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <utility>
#include <vector>

#include "BancoBench.h"

namespace ApuracaoBench {

// The items of the month measured: the first argument, else the default; even, at least 20.
inline int ItensDoMes(int argc, char** argv, int Padrao) {
    int itens = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : Padrao;
    if (itens < 20)
        itens = Padrao;
    return itens - itens % 20;
}

inline QString Carga() {
    QFile f(QStringLiteral("/proc/loadavg"));
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("?");
    return QString::fromLatin1(f.readAll()).section(QLatin1Char(' '), 0, 2);
}

// Runs each text once on the bare session and prints the slowest ones with their time.
inline void ConsultasMaisLentas(PGconn* pq, const QStringList& Textos, int Quantas) {
    std::vector<std::pair<double, int>> tempos;
    for (int i = 0; i < Textos.size(); ++i) {
        const QByteArray t = Textos.at(i).toUtf8();
        tempos.emplace_back(Bench::Cronometrar([&] { Bench::Exigir(pq, t.constData()); }), i);
    }
    std::sort(tempos.begin(), tempos.end(),
              [](const auto& a, const auto& b) { return a.first > b.first; });
    for (int i = 0; i < Quantas && i < static_cast<int>(tempos.size()); ++i)
        std::printf("  %8.1f ms  %s\n", tempos[i].first,
                    Textos.at(tempos[i].second).left(150).toUtf8().constData());
    std::fflush(stdout);
}

inline int LogLentoMs() {
    return qEnvironmentVariableIntValue("APURACAO_LOG_MS");
}

inline void LigarLogLento(const TBancoBench& Banco) {
    if (LogLentoMs() <= 0)
        return;
    PGconn* su = Banco.SessaoSuperusuario(Banco.Banco());
    Bench::Exigir(su, QStringLiteral("alter system set log_min_duration_statement = %1")
                          .arg(LogLentoMs())
                          .toUtf8()
                          .constData());
    Bench::Exigir(su, "select pg_reload_conf()");
    PQfinish(su);
}

inline void CopiarLogServidor(const TBancoBench& Banco, const char* Nome) {
    if (LogLentoMs() <= 0)
        return;
    QString cluster = Banco.Socket();
    cluster.chop(QStringLiteral("/socket").size());
    const QString destino = QStringLiteral("/tmp/%1.log").arg(QLatin1String(Nome));
    QFile::remove(destino);
    QFile::copy(cluster + QStringLiteral("/servidor.log"), destino);
    std::printf("log do servidor: %s\n", destino.toUtf8().constData());
}

// One measurement of the computation against its statements run bare.
struct TMedida {
    Bench::TComparacao c;
    QString Carga;
};

constexpr int kRodadas = 3;

inline TMedida Medir(const QString& Rotulo, const QStringList& Textos, PGconn* pq,
                     const std::function<void()>& Apurar) {
    const auto consultas = [&] {
        for (const QString& t : Textos)
            Bench::Exigir(pq, t.toUtf8().constData());
    };
    TMedida m{Bench::Comparar(kRodadas, consultas, Apurar), Carga()};
    std::printf(
        "%s: consultas libpq %.1f ms, apuração %.1f ms, razão %.2f (%.2f-%.2f, limite "
        "1.5), carga %s\n",
        Rotulo.toUtf8().constData(), m.c.Base, m.c.Nosso, m.c.Razao, m.c.Minima, m.c.Maxima,
        m.Carga.toUtf8().constData());
    std::fflush(stdout);
    return m;
}

// Prints how the computation grew with the history (a month of a tenth alone, then with eleven
// such months stored) and with the month (a tenth, then the full size, the same history
// stored); true when every ratio is within its limit.
inline bool Concluir(const TMedida& Decimo, const TMedida& Doze, const TMedida& Cheio) {
    const double crescimento = Doze.c.Nosso > 0 ? Cheio.c.Nosso / Doze.c.Nosso : 0;
    const double crescimentoBase = Doze.c.Base > 0 ? Cheio.c.Base / Doze.c.Base : 0;
    const double historico = Decimo.c.Nosso > 0 ? Doze.c.Nosso / Decimo.c.Nosso : 0;
    std::printf("dez vezes os itens: apuração %.2fx o tempo, consultas %.2fx (limite 11)\n",
                crescimento, crescimentoBase);
    std::printf("12 meses contra 1: razão %.2f (limite 1.5)\n", historico);
    return Decimo.c.Razao <= 1.5 && Cheio.c.Razao <= 1.5 && Doze.c.Razao <= 1.5 &&
           crescimento <= 11 && historico <= 1.5;
}

// APURACAO_PAUSA=<file>: prints the cluster's socket and waits while the file exists, so that the
// month can be looked at with psql before it is measured.
inline void Pausar(const TBancoBench& Banco) {
    const QString arquivo = qEnvironmentVariable("APURACAO_PAUSA");
    if (arquivo.isEmpty())
        return;
    std::printf("pausa: psql \"host=%s dbname=%s user=%s\"; apague %s para seguir\n",
                Banco.Socket().toUtf8().constData(), Banco.Banco().toUtf8().constData(),
                TBancoBench::Superusuario().toUtf8().constData(), arquivo.toUtf8().constData());
    std::fflush(stdout);
    while (QFile::exists(arquivo))
        sleep(1);
}

// The three measurements of a computation: March at a tenth of the size alone, then with eleven
// more months of that size stored, then March grown to the full size (the history still
// stored). Popular(mes, primeiro, quantos) stores a month's documents of two items each.
struct TCrescimento {
    TMedida Decimo;
    TMedida Doze;
    TMedida Cheio;
};

inline TCrescimento MedirCrescimento(int Itens, const TBancoBench& Banco,
                                     const std::function<void(int, int, int)>& Popular,
                                     const std::function<TMedida(const QString&)>& MedirMes) {
    TCrescimento m;
    const int doctosDecimo = Itens / 20;
    Popular(2, 0, doctosDecimo);
    m.Decimo = MedirMes(QStringLiteral("março, %1 itens").arg(Itens / 10));
    for (int mes = 0; mes < 12; ++mes)
        if (mes != 2)
            Popular(mes, 0, doctosDecimo);
    m.Doze = MedirMes(QStringLiteral("março, %1 itens, com 12 meses guardados").arg(Itens / 10));
    Popular(2, doctosDecimo, Itens / 2 - doctosDecimo);
    Pausar(Banco);
    m.Cheio = MedirMes(QStringLiteral("março, %1 itens, com 12 meses guardados").arg(Itens));
    return m;
}

}  // namespace ApuracaoBench
