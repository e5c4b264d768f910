#pragma once

#include <libpq-fe.h>

#include <QString>

// The text of the only cell of the query's answer on the connection, or "erro: " and the
// server's message when it fails or does not answer one row.
inline QString ValorConsulta(PGconn* Conexao, const QString& Sql) {
    PGresult* r = PQexec(Conexao, Sql.toUtf8().constData());
    const QString v = PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) == 1
                          ? QString::fromUtf8(PQgetvalue(r, 0, 0))
                          : QStringLiteral("erro: ") + QString::fromUtf8(PQresultErrorMessage(r));
    PQclear(r);
    return v;
}
