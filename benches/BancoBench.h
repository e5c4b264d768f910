#pragma once

// What the benches share: a throwaway server of their own (a private cluster in
// the temporary folder, removed when the object goes), a scratch application
// folder for the INI and the log, and a few helpers to run and compare.

#include <libpq-fe.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

#include "U_ArquivoIni.h"
#include "U_BancoPrivado.h"
#include "U_ConexaoServidor.h"
#include "U_VorstalException.h"

class TBancoBench {
  public:
    // Creates and starts the cluster with db/ applied; raises EVorstalDBError.
    TBancoBench()
        : cluster_(QDir::tempPath() +
                   QStringLiteral("/ledravon-bench-%1").arg(QCoreApplication::applicationPid())) {
        qputenv("LEDRAVON_APP_DIR", appDir_.path().toLocal8Bit());
        config_.PastaCluster = cluster_;
        config_.Banco = QStringLiteral("bench");
        config_.Papel = BancoPrivado::PapelPadrao();
        config_.PastaMigracoes = BancoPrivado::PastaMigracoesPadrao(appDir_.path());
        config_.ParaTestes = true;
        try {
            BancoPrivado::Preparar(config_);
        } catch (...) {
            BancoPrivado::Remover(cluster_);
            throw;
        }
    }
    ~TBancoBench() { BancoPrivado::Remover(cluster_); }
    TBancoBench(const TBancoBench&) = delete;
    TBancoBench& operator=(const TBancoBench&) = delete;

    QString Socket() const { return cluster_ + QStringLiteral("/socket"); }
    QString Banco() const { return config_.Banco; }
    QString Papel() const { return config_.Papel; }

    // Points a connection of any access path at the bench database and opens it.
    void Conectar(TConexaoServidor& con) const {
        TParamBD p = con.ParamBD();
        p.TipoLogonDataBase = QStringLiteral("ldbStringConnection");
        p.TipoBanco = QStringLiteral("bdPostgreSQL");
        p.IPBanco = Socket();
        p.NomeBanco = Banco();
        p.Usuario = Papel();
        con.SetParamBD(p);
        con.TipoLogonDataBase = ldbStringConnection;
        con.AbrirConexao();
    }

    // A bare libpq session on the bench database, for the baselines.
    PGconn* SessaoPq() const {
        PGconn* pq =
            PQconnectdb(BancoPrivado::ConnInfo(Socket(), Banco(), Papel()).toUtf8().constData());
        if (PQstatus(pq) != CONNECTION_OK) {
            const QString erro = QString::fromUtf8(PQerrorMessage(pq));
            PQfinish(pq);
            throw EVorstalDBError(erro);
        }
        return pq;
    }

  private:
    QTemporaryDir appDir_;
    QString cluster_;
    BancoPrivado::TConfig config_;
};

namespace Bench {

// Runs SQL on a bare session; any failure ends the bench (exit code 2).
inline void Exigir(PGconn* c, const char* sql) {
    PGresult* r = PQexec(c, sql);
    const auto st = PQresultStatus(r);
    if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK) {
        std::fprintf(stderr, "%s: %s\n", sql, PQresultErrorMessage(r));
        std::exit(2);
    }
    PQclear(r);
}

// The rows a "COPY ... TO STDOUT" statement writes, in COPY's text format.
inline QByteArray LerCopia(PGconn* c, const char* sql) {
    PGresult* r = PQexec(c, sql);
    if (PQresultStatus(r) != PGRES_COPY_OUT) {
        std::fprintf(stderr, "COPY TO: %s\n", PQresultErrorMessage(r));
        std::exit(2);
    }
    PQclear(r);
    QByteArray dados;
    char* linha = nullptr;
    int n = 0;
    while ((n = PQgetCopyData(c, &linha, 0)) > 0) {
        dados.append(linha, n);
        PQfreemem(linha);
    }
    while ((r = PQgetResult(c)) != nullptr)
        PQclear(r);
    return dados;
}

// Sends the rows through a "COPY ... FROM STDIN" statement.
inline void EnviarCopia(PGconn* c, const char* sql, const QByteArray& dados) {
    PGresult* r = PQexec(c, sql);
    if (PQresultStatus(r) != PGRES_COPY_IN) {
        std::fprintf(stderr, "COPY FROM: %s\n", PQresultErrorMessage(r));
        std::exit(2);
    }
    PQclear(r);
    if (PQputCopyData(c, dados.constData(), int(dados.size())) != 1 ||
        PQputCopyEnd(c, nullptr) != 1) {
        std::fprintf(stderr, "COPY FROM: %s\n", PQerrorMessage(c));
        std::exit(2);
    }
    while ((r = PQgetResult(c)) != nullptr) {
        if (PQresultStatus(r) != PGRES_COMMAND_OK) {
            std::fprintf(stderr, "COPY FROM: %s\n", PQresultErrorMessage(r));
            std::exit(2);
        }
        PQclear(r);
    }
}

// One table's rows chosen by a filter, for CopiaDeVolta.
struct TLinhasCopia {
    const char* Tabela;
    QString Filtro;
};

// The yardstick of a job that stores rows: the time COPY takes to store the same rows. Each
// table's chosen rows are read out and deleted (the last table of Tabelas first), untimed, then
// copied back in the order given, in one committed transaction: timed. The tables end as they
// were.
inline double CopiaDeVolta(PGconn* c, const std::vector<TLinhasCopia>& Tabelas) {
    std::vector<QByteArray> dados;
    for (const TLinhasCopia& t : Tabelas)
        dados.push_back(LerCopia(c, QStringLiteral("COPY (select * from %1 where %2) TO STDOUT")
                                        .arg(QLatin1String(t.Tabela), t.Filtro)
                                        .toUtf8()
                                        .constData()));
    for (auto t = Tabelas.rbegin(); t != Tabelas.rend(); ++t)
        Exigir(c, QStringLiteral("delete from %1 where %2")
                      .arg(QLatin1String(t->Tabela), t->Filtro)
                      .toUtf8()
                      .constData());
    QElapsedTimer relogio;
    relogio.start();
    Exigir(c, "BEGIN");
    for (size_t i = 0; i < Tabelas.size(); ++i)
        EnviarCopia(c, (QByteArray("COPY ") + Tabelas[i].Tabela + " FROM STDIN").constData(),
                    dados[i]);
    Exigir(c, "COMMIT");
    return double(relogio.nsecsElapsed()) / 1e6;
}

inline double Razao(qint64 a, qint64 b) {
    return b > 0 ? double(a) / double(b) : 0.0;
}

// A measured comparison: the work against its yardstick (the physical limit
// of the same job), after one warm-up run of each, in rounds that run both in
// turn, so a burst of load on the machine hits both alike.
struct TComparacao {
    double Base = 0;    // median of the yardstick's rounds, ms
    double Nosso = 0;   // median of the work's rounds, ms
    double Razao = 0;   // median of the rounds' ratios
    double Minima = 0;  // the lowest and highest round ratio
    double Maxima = 0;
    int Rodadas = 0;
};

inline double Mediana(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : (v[v.size() / 2] + v[(v.size() - 1) / 2]) / 2.0;
}

inline double Cronometrar(const std::function<void()>& f) {
    QElapsedTimer t;
    t.start();
    f();
    return double(t.nsecsElapsed()) / 1e6;
}

// `preparar`, when given, runs untimed before each run of the work (the warm-up's too): it
// sets the work's starting point again, outside what is measured.
inline TComparacao Comparar(int rodadas, const std::function<void()>& base,
                            const std::function<void()>& nosso,
                            const std::function<void()>& preparar = {}) {
    base();
    if (preparar)
        preparar();
    nosso();
    std::vector<double> b, n, r;
    for (int i = 0; i < rodadas; ++i) {
        b.push_back(Cronometrar(base));
        if (preparar)
            preparar();
        n.push_back(Cronometrar(nosso));
        r.push_back(b.back() > 0 ? n.back() / b.back() : 0.0);
    }
    TComparacao c;
    c.Base = Mediana(b);
    c.Nosso = Mediana(n);
    c.Razao = Mediana(r);
    c.Minima = *std::min_element(r.begin(), r.end());
    c.Maxima = *std::max_element(r.begin(), r.end());
    c.Rodadas = rodadas;
    return c;
}

// "<what>: <yardstick> X ms, <work> Y ms, ratio R (min-max over N rounds, limit L)";
// true within the limit.
inline bool Relatar(const char* oque, const char* base, const char* nosso, const TComparacao& c,
                    double limite) {
    std::printf("%s: %s %.1f ms, %s %.1f ms, ratio %.2f (%.2f-%.2f over %d rounds, limit %.1f)\n",
                oque, base, c.Base, nosso, c.Nosso, c.Razao, c.Minima, c.Maxima, c.Rodadas, limite);
    std::fflush(stdout);
    return c.Razao <= limite;
}

// The reading bench's table: 200,000 rows of 10 columns of the usual kinds.
inline void CriarTabelaLeitura(PGconn* c) {
    Exigir(c,
           "create table bench_sel as select g::int8 as id, 'codigo ' || g as codigo, "
           "'nome do registro número ' || g as nome, (g * 1.25)::numeric(15,2) as valor, "
           "(g * 0.0001)::numeric(15,4) as quantidade, date '2024-01-01' + (g % 365) as data, "
           "timestamp '2024-01-01 08:00:00' + g * interval '1 minute' as momento, "
           "case when g % 2 = 0 then 'S' else 'N' end::varchar(1) as flag, (g % 1000)::int4 "
           "as inteiro, 'observação ' || g as texto from generate_series(1, 200000) g");
}

}  // namespace Bench
