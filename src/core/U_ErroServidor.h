#pragma once

#include <QByteArray>
#include <QString>
#include <exception>

struct pg_conn;
struct pg_result;

// A failure of the database server or of its client library, with the fields
// the server reports. Constraint and table names survive any server language,
// so errors are told apart by SQLSTATE and constraint, never by message text.
struct TErroServidor {
    QString SQLState;   // five characters; empty for a failure of the client side
    QString Mensagem;   // the server's (or the client library's) primary message
    QString Detalhe;    // the server's DETAIL line
    QString Restricao;  // constraint name, as the server folded it ("pk_fproduto")
    QString Tabela;
    QString Esquema;
    QString Coluna;
    bool ConexaoPerdida = false;  // the session is gone
    int Linha = 0;                // the row of a bulk write that failed (1-based); 0 when none

    // The error of a failed result; `conexao` tells whether the session survived.
    static TErroServidor DoResultado(const pg_result* resultado, pg_conn* conexao);
    // A failure with no result (send or connect failed).
    static TErroServidor DaConexao(pg_conn* conexao);

    // 23505: a unique or primary key already holds the value.
    bool ChaveDuplicada() const { return SQLState == QLatin1String("23505"); }
    // 23503: a foreign key refused the write.
    bool ChaveEstrangeira() const { return SQLState == QLatin1String("23503"); }
    // "SQLSTATE: message. detail", the text logs and exception details carry.
    QString Texto() const;
};

// The exception of the access path's driver: what a failed query raises. It is
// not an EVorstalException, so callers' "any other exception" branches take it.
class EErroServidorBD : public std::exception {
  public:
    explicit EErroServidorBD(TErroServidor erro)
        : erro_(std::move(erro)), utf8_(erro_.Texto().toUtf8()) {}

    const char* what() const noexcept override { return utf8_.constData(); }
    const TErroServidor& Erro() const { return erro_; }
    QString SQLState() const { return erro_.SQLState; }
    // The server's message (with its detail), as logs show it.
    QString Message() const { return erro_.Texto(); }

  private:
    TErroServidor erro_;
    QByteArray utf8_;
};

// The text of any exception: Message of ours, what() of others.
QString MensagemExcecao(const std::exception& e);
