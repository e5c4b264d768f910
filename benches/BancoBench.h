#pragma once

// What the benches share: a throwaway server of their own (a private cluster in
// the temporary folder, removed when the object goes), a scratch application
// folder for the INI and the log, and a few helpers to run and compare.

#include <libpq-fe.h>
#include <pwd.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStringList>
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
            AcrescentarConfiguracao();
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
    PGconn* SessaoPq() const { return Sessao(Banco(), Papel()); }

    // The cluster's superuser carries the server's user name: "postgres" when the bench runs as
    // root (the server refuses root), the bench's user otherwise.
    static QString Superusuario() {
        const passwd* pw = getpwuid(geteuid());
        return geteuid() == 0 || pw == nullptr ? QStringLiteral("postgres")
                                               : QString::fromLocal8Bit(pw->pw_name);
    }

    // A bare libpq session of the cluster's superuser on one of its databases.
    PGconn* SessaoSuperusuario(const QString& banco) const { return Sessao(banco, Superusuario()); }

  private:
    PGconn* Sessao(const QString& banco, const QString& papel) const {
        PGconn* pq =
            PQconnectdb(BancoPrivado::ConnInfo(Socket(), banco, papel).toUtf8().constData());
        if (PQstatus(pq) != CONNECTION_OK) {
            const QString erro = QString::fromUtf8(PQerrorMessage(pq));
            PQfinish(pq);
            throw EVorstalDBError(erro);
        }
        return pq;
    }

    // LEDRAVON_BENCH_PG_CONF: settings of the server's configuration file ("name = value" lines,
    // or separated by ';'), added to the cluster's and taken in by a restart, for looking into a
    // run (auto_explain, pg_stat_statements) without changing what is measured otherwise.
    void AcrescentarConfiguracao() {
        const QString extra = qEnvironmentVariable("LEDRAVON_BENCH_PG_CONF");
        if (extra.trimmed().isEmpty())
            return;
        QFile conf(cluster_ + QStringLiteral("/data/postgresql.conf"));
        if (!conf.open(QIODevice::Append | QIODevice::Text))
            throw EVorstalError(QStringLiteral("Não foi possível gravar ") + conf.fileName());
        conf.write(QStringLiteral("\n%1\n").arg(QString(extra).replace(u';', u'\n')).toUtf8());
        conf.close();
        BancoPrivado::Parar(cluster_, false);
        BancoPrivado::Iniciar(cluster_);
    }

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

// The time the work takes, ms.
inline double Cronometrar(const std::function<void()>& f) {
    QElapsedTimer t;
    t.start();
    f();
    return double(t.nsecsElapsed()) / 1e6;
}

// A failed statement raises, so that the bench's cluster is removed on the way out.
inline void Falha(PGresult* r, const QString& sql) {
    const QString erro = QString::fromUtf8(PQresultErrorMessage(r));
    PQclear(r);
    throw EVorstalDBError(sql.left(300) + QStringLiteral(": ") + erro);
}

// Runs the statements; a failure raises.
inline void Executar(PGconn* c, const QString& sql) {
    PGresult* r = PQexec(c, sql.toUtf8().constData());
    const auto st = PQresultStatus(r);
    if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK)
        Falha(r, sql);
    PQclear(r);
}

// COPY TO of the query's rows, in COPY's text format, into the file when given; the bytes
// read. A failure raises.
inline qint64 CopiarPara(PGconn* c, const QString& consulta, QIODevice* destino) {
    const QString sql = QStringLiteral("copy (%1) to stdout").arg(consulta);
    PGresult* r = PQexec(c, sql.toUtf8().constData());
    if (PQresultStatus(r) != PGRES_COPY_OUT)
        Falha(r, sql);
    PQclear(r);
    qint64 bytes = 0;
    char* buf = nullptr;
    int n = 0;
    while ((n = PQgetCopyData(c, &buf, 0)) > 0) {
        bytes += n;
        if (destino != nullptr)
            destino->write(buf, n);
        PQfreemem(buf);
    }
    while ((r = PQgetResult(c)) != nullptr) {
        if (PQresultStatus(r) != PGRES_COMMAND_OK)
            Falha(r, sql);
        PQclear(r);
    }
    return bytes;
}

// COPY FROM of the file's rows (COPY's text format) into the table, a megabyte at a time. A
// failure raises.
inline void CopiarDe(PGconn* c, const QString& tabela, const QString& arquivo) {
    const QString sql = QStringLiteral("copy %1 from stdin").arg(tabela);
    PGresult* r = PQexec(c, sql.toUtf8().constData());
    if (PQresultStatus(r) != PGRES_COPY_IN)
        Falha(r, sql);
    PQclear(r);
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        throw EVorstalError(QStringLiteral("Não foi possível ler ") + arquivo);
    bool enviado = true;
    while (enviado && !f.atEnd()) {
        const QByteArray bloco = f.read(1 << 20);
        enviado = PQputCopyData(c, bloco.constData(), int(bloco.size())) == 1;
    }
    PQputCopyEnd(c, enviado ? nullptr : "leitura interrompida");
    while ((r = PQgetResult(c)) != nullptr) {
        if (PQresultStatus(r) != PGRES_COMMAND_OK)
            Falha(r, sql);
        PQclear(r);
    }
}

// One table's rows chosen by a filter, for CopiaDeVolta.
struct TLinhasCopia {
    QString Tabela;
    QString Filtro;
};

struct TOpcoesCopia {
    // The deletes run with session_replication_role = replica (the role must be allowed to set
    // it): the foreign keys of rows of other tables that reference the chosen ones neither stop
    // the deletes nor follow them. The copies back check their own foreign keys as usual.
    bool ApagarSemChaves = false;
    // Also times COPY of the same rows into empty copies of their tables (`like ... including
    // all`: defaults, checks and indexes; no foreign keys or triggers), in one committed
    // transaction: a stricter yardstick, for storing into nothing but the rows' own indexes.
    bool TambemNua = false;
};

// What CopiaDeVolta measured, in ms.
struct TTemposCopia {
    double Tabelas = 0;  // COPY back into the tables
    double Nua = 0;      // COPY into bare copies (TOpcoesCopia::TambemNua)
};

// The yardstick of a job that stores rows: the time COPY takes to store the same rows into
// the same tables. Each table's chosen rows are read out into files of the temporary folder
// (untimed, before anything is deleted, so each filter chooses its rows as the job left them).
// Then, in one transaction: the rows are deleted, the last table of Tabelas first (untimed);
// COPY stores them back in the order given (parents first), with the tables' foreign keys,
// indexes and checks, timed up to the checks of any deferred constraint; and the transaction is
// rolled back, so the tables end exactly as they were.
inline TTemposCopia CopiaDeVolta(PGconn* c, const std::vector<TLinhasCopia>& Tabelas,
                                 const TOpcoesCopia& Opcoes = {}) {
    QTemporaryDir pasta;
    std::vector<QString> arquivos;
    for (std::size_t i = 0; i < Tabelas.size(); ++i) {
        QFile f(pasta.filePath(QStringLiteral("copia_%1").arg(i)));
        if (!f.open(QIODevice::WriteOnly))
            throw EVorstalError(QStringLiteral("Não foi possível gravar ") + f.fileName());
        CopiarPara(
            c,
            QStringLiteral("select * from %1 where %2").arg(Tabelas[i].Tabela, Tabelas[i].Filtro),
            &f);
        arquivos.push_back(f.fileName());
    }
    TTemposCopia t;
    if (Opcoes.TambemNua) {
        const auto nua = [&](std::size_t i) {
            return QStringLiteral("bench_copia_%1").arg(Tabelas[i].Tabela);
        };
        for (std::size_t i = 0; i < Tabelas.size(); ++i)
            Executar(c, QStringLiteral("create table %1 (like %2 including all)")
                            .arg(nua(i), Tabelas[i].Tabela));
        t.Nua = Cronometrar([&] {
            Executar(c, QStringLiteral("begin"));
            for (std::size_t i = 0; i < Tabelas.size(); ++i)
                CopiarDe(c, nua(i), arquivos[i]);
            Executar(c, QStringLiteral("commit"));
        });
        for (std::size_t i = 0; i < Tabelas.size(); ++i)
            Executar(c, QStringLiteral("drop table %1").arg(nua(i)));
    }
    Executar(c, QStringLiteral("begin"));
    try {
        if (Opcoes.ApagarSemChaves)
            Executar(c, QStringLiteral("set local session_replication_role = replica"));
        for (auto i = Tabelas.rbegin(); i != Tabelas.rend(); ++i)
            Executar(c, QStringLiteral("delete from %1 where %2").arg(i->Tabela, i->Filtro));
        if (Opcoes.ApagarSemChaves)
            Executar(c, QStringLiteral("set local session_replication_role = origin"));
        t.Tabelas = Cronometrar([&] {
            for (std::size_t i = 0; i < Tabelas.size(); ++i)
                CopiarDe(c, Tabelas[i].Tabela, arquivos[i]);
            Executar(c, QStringLiteral("set constraints all immediate"));
        });
    } catch (...) {
        PQclear(PQexec(c, "rollback"));
        throw;
    }
    Executar(c, QStringLiteral("rollback"));
    return t;
}

// The tables in an order where each comes after the tables its foreign keys reference (self
// references aside); tables caught in a cycle keep their given order, after the others.
inline std::vector<QString> PaisPrimeiro(PGconn* c, const std::vector<QString>& tabelas) {
    QStringList literais;
    for (const QString& t : tabelas)
        literais << QStringLiteral("'%1'").arg(t);
    const QString sql =
        QStringLiteral(
            "select distinct f.relname, p.relname from pg_constraint k join pg_class f on f.oid "
            "= k.conrelid join pg_class p on p.oid = k.confrelid where k.contype = 'f' and "
            "k.conrelid <> k.confrelid and f.relname in (%1) and p.relname in (%1)")
            .arg(literais.join(QLatin1Char(',')));
    PGresult* r = PQexec(c, sql.toUtf8().constData());
    if (PQresultStatus(r) != PGRES_TUPLES_OK)
        Falha(r, sql);
    std::vector<std::pair<QString, QString>> filhoPai;
    for (int i = 0; i < PQntuples(r); ++i)
        filhoPai.emplace_back(QString::fromUtf8(PQgetvalue(r, i, 0)),
                              QString::fromUtf8(PQgetvalue(r, i, 1)));
    PQclear(r);
    std::vector<QString> ordem;
    std::vector<QString> resto = tabelas;
    for (bool andou = true; andou && !resto.empty();) {
        andou = false;
        for (auto t = resto.begin(); t != resto.end(); ++t) {
            const bool livre = std::none_of(filhoPai.begin(), filhoPai.end(), [&](const auto& fp) {
                return fp.first == *t &&
                       std::find(resto.begin(), resto.end(), fp.second) != resto.end();
            });
            if (livre) {
                ordem.push_back(*t);
                resto.erase(t);
                andou = true;
                break;
            }
        }
    }
    ordem.insert(ordem.end(), resto.begin(), resto.end());
    return ordem;
}

// a / b; 0 when b is not positive.
inline double Razao(double a, double b) {
    return b > 0 ? a / b : 0.0;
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
