#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

struct pg_conn;

// A bare libpq session for setting up databases (cluster, roles, migrations),
// before and apart from the program's own connection. Failures raise
// EVorstalDBError with the server's message as detail.
class TSessaoPq {
  public:
    explicit TSessaoPq(const QString& connInfo);
    ~TSessaoPq();
    TSessaoPq(const TSessaoPq&) = delete;
    TSessaoPq& operator=(const TSessaoPq&) = delete;

    // Runs SQL (several statements allowed) with no parameters.
    void Executar(const QString& sql);
    // Runs one statement with text parameters ($1, $2...); no rows expected.
    void Executar(const QString& sql, const QStringList& parametros);
    // The same with one more parameter after them, sent as bytes (binary format): a bytea
    // without the double size of its text form.
    void Executar(const QString& sql, const QStringList& parametros, const QByteArray& Bytes);
    // First column of the first row of a query, "" when there is none.
    QString Valor(const QString& sql, const QStringList& parametros = {});
    // All rows of a one- or two-column query, columns joined by a tab.
    QStringList Linhas(const QString& sql, const QStringList& parametros = {});
    // An identifier quoted for a statement.
    QString Identificador(const QString& nome) const;
    // The server's message of the last failure.
    QString UltimoErro() const { return ultimoErro_; }

  private:
    QStringList Consultar(const QString& sql, const QStringList& parametros, bool linhas,
                          const QByteArray* Bytes = nullptr);

    pg_conn* conn_ = nullptr;
    QString ultimoErro_;
};
