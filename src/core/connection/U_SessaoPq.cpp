/*
 * Wraps one libpq connection, opened by the constructor and closed by the destructor. Plain SQL
 * goes through PQexec; the calls with parameters, Valor and Linhas share Consultar, which uses
 * PQexecParams and returns rows as tab-joined text. A statement that fails leaves the server's
 * message in ultimoErro_ and raises EVorstalDBError, with the connection still held for further
 * calls.
 */
#include "U_SessaoPq.h"

#include <libpq-fe.h>

#include <memory>
#include <vector>

#include "U_VorstalException.h"

namespace {
// Frees the result on each way out, including the exceptions thrown after a failed statement.
struct LiberaResultado {
    void operator()(PGresult* r) const { PQclear(r); }
};
using Resultado = std::unique_ptr<PGresult, LiberaResultado>;
}  // namespace

TSessaoPq::TSessaoPq(const QString& connInfo) {
    conn_ = PQconnectdb(connInfo.toUtf8().constData());
    // libpq returns a connection object even when connecting fails, and it must be finished. That
    // is done here because the destructor does not run when a constructor throws; the message is
    // copied first, as it belongs to the connection.
    if (PQstatus(conn_) != CONNECTION_OK) {
        const QString erro = QString::fromUtf8(PQerrorMessage(conn_)).trimmed();
        PQfinish(conn_);
        conn_ = nullptr;
        throw EVorstalDBError(QStringLiteral("Não foi possível conectar ao banco de dados."), erro);
    }
    // The strings of this class are converted to and from UTF-8, so the client encoding has to
    // match.
    PQsetClientEncoding(conn_, "UTF8");
    // Set-up statements are idempotent ("already exists, skipping"): their
    // notices say nothing the caller needs.
    PQsetNoticeProcessor(
        conn_, [](void*, const char*) {}, nullptr);
}

TSessaoPq::~TSessaoPq() {
    if (conn_ != nullptr)
        PQfinish(conn_);
}

void TSessaoPq::Executar(const QString& sql) {
    // Several statements in one call run as a single transaction unless the text has its own BEGIN
    // or COMMIT. The result is that of the last one run, and a failure stops the rest.
    Resultado r(PQexec(conn_, sql.toUtf8().constData()));
    // A null result reads as a fatal error, so it needs no test of its own.
    const auto st = PQresultStatus(r.get());
    if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK) {
        ultimoErro_ = QString::fromUtf8(PQresultErrorMessage(r.get())).trimmed();
        throw EVorstalDBError(QStringLiteral("Falha ao executar comando no banco de dados."),
                              ultimoErro_);
    }
}

void TSessaoPq::Executar(const QString& sql, const QStringList& parametros) {
    Consultar(sql, parametros, false);
}

void TSessaoPq::Executar(const QString& sql, const QStringList& parametros,
                         const QByteArray& Bytes) {
    Consultar(sql, parametros, false, &Bytes);
}

QString TSessaoPq::Valor(const QString& sql, const QStringList& parametros) {
    const QStringList l = Consultar(sql, parametros, false);
    return l.isEmpty() ? QString() : l.first();
}

QStringList TSessaoPq::Linhas(const QString& sql, const QStringList& parametros) {
    return Consultar(sql, parametros, true);
}

QStringList TSessaoPq::Consultar(const QString& sql, const QStringList& parametros, bool linhas,
                                 const QByteArray* Bytes) {
    // Owns the bytes that ponteiros refers to, so it must stay alive and unchanged until
    // PQexecParams returns.
    std::vector<QByteArray> valores;
    std::vector<const char*> ponteiros;
    valores.reserve(parametros.size());
    for (const QString& p : parametros)
        valores.push_back(p.toUtf8());
    for (const QByteArray& v : valores)
        ponteiros.push_back(v.constData());
    // Text parameters carry no length or format; the bytes go last, in binary format.
    std::vector<int> tamanhos(ponteiros.size(), 0);
    std::vector<int> formatos(ponteiros.size(), 0);
    if (Bytes != nullptr) {
        ponteiros.push_back(Bytes->constData());
        tamanhos.push_back(static_cast<int>(Bytes->size()));
        formatos.push_back(1);
    }
    // No types are given, so the server deduces them; the final 0 asks for results as text.
    // PQexecParams accepts a single statement.
    Resultado r(PQexecParams(conn_, sql.toUtf8().constData(), static_cast<int>(ponteiros.size()),
                             nullptr, ponteiros.data(), tamanhos.data(), formatos.data(), 0));
    const auto st = PQresultStatus(r.get());
    if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK) {
        ultimoErro_ = QString::fromUtf8(PQresultErrorMessage(r.get())).trimmed();
        throw EVorstalDBError(QStringLiteral("Falha ao executar comando no banco de dados."),
                              ultimoErro_);
    }
    QStringList saida;
    // A command that returns no rows counts zero here and yields an empty list.
    const int nLinhas = linhas ? PQntuples(r.get()) : qMin(PQntuples(r.get()), 1);
    for (int i = 0; i < nLinhas; ++i) {
        QStringList colunas;
        // A null column comes back as an empty string, the same as an empty text.
        for (int c = 0; c < PQnfields(r.get()); ++c)
            colunas << QString::fromUtf8(PQgetvalue(r.get(), i, c));
        saida << colunas.join(QLatin1Char('\t'));
    }
    return saida;
}

QString TSessaoPq::Identificador(const QString& nome) const {
    const QByteArray n = nome.toUtf8();
    // Adds the double quotes and doubles those inside: a"b becomes "a""b". libpq allocates the
    // copy, which is released with PQfreemem once converted.
    char* q = PQescapeIdentifier(conn_, n.constData(), static_cast<size_t>(n.size()));
    if (q == nullptr)
        throw EVorstalDBError(QStringLiteral("Nome inválido: %1").arg(nome));
    const QString s = QString::fromUtf8(q);
    PQfreemem(q);
    return s;
}
