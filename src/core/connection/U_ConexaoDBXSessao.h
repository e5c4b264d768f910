#pragma once

#include <QSqlDatabase>
#include <QString>

#include "U_ErroServidor.h"

class QSqlQuery;
struct pg_conn;
struct pg_result;

// The Qt SQL connection of one driver-path connection: a QSqlDatabase over
// the QPSQL driver under a name of its own, closed and removed when this
// object goes. It runs statement texts, hands out forward-only queries and
// reads the server's errors by their fields.
class TSessaoDBX {
  public:
    // Registers the named Qt connection (a missing QPSQL driver is reported
    // when opening).
    TSessaoDBX();
    ~TSessaoDBX();
    TSessaoDBX(const TSessaoDBX&) = delete;
    TSessaoDBX& operator=(const TSessaoDBX&) = delete;

    QString Nome() const { return nome_; }
    QSqlDatabase& Banco() { return banco_; }

    // Connects with the settings given to Banco(); raises EVorstalDBError with
    // the driver's message. The driver's own session settings are undone, so
    // the session keeps those of the connection options.
    void Abrir();
    void Fechar();
    bool Aberta() const;
    // The driver's libpq session; null when closed.
    pg_conn* Conexao() const;

    // Runs a text of one or more statements. True when all ran; `linhas`
    // receives the rows processed by the statement at `indice` (0 = the
    // first) and `valor`, when given, the first column of its first row.
    // False with the first error.
    bool Executar(const QString& texto, int indice, qint64& linhas, TErroServidor& erro,
                  QVariant* valor = nullptr);
    bool Executar(const QString& texto, TErroServidor& erro);

    // The error a query reports, with the server's fields when the driver
    // kept the failed result (SQLSTATE, constraint, table...).
    TErroServidor Erro(const QSqlQuery& consulta) const;
    // The result the query is on (for forward-only queries, the current row's).
    static const pg_result* Resultado(const QSqlQuery& consulta);

  private:
    QString nome_;
    QSqlDatabase banco_;
};
