#pragma once

// What the benches share: a throwaway server of their own (a private cluster in
// the temporary folder, removed when the object goes), a scratch application
// folder for the INI and the log, and a few helpers to run and compare.

#include <libpq-fe.h>

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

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

inline double Razao(qint64 a, qint64 b) {
    return b > 0 ? double(a) / double(b) : 0.0;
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
