#pragma once

#include <QByteArray>
#include <QString>
#include <exception>

#include "U_VorstalException.h"

struct pg_conn;
struct pg_result;

// What kind of refusal a server error is.
enum class TTipoErroServidor {
    ChaveDuplicada,        // a unique or primary key already holds the value
    RegistroReferenciado,  // the written or deleted row is still referenced by another
    ReferenciaAusente,     // the written row refers to a row that does not exist
    Outro
};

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

    // What the server refused, told by SQLSTATE (and, for a foreign key, by the table the
    // statement writes against the table the server names).
    TTipoErroServidor Tipo(const QString& instrucao = QString()) const;
    bool ChaveDuplicada() const { return Tipo() == TTipoErroServidor::ChaveDuplicada; }
    // "SQLSTATE: message. detail", the text logs and exception details carry.
    QString Texto() const;
};

// The system's text for a server error of a statement, the one rule both access paths and the
// persistence base follow:
// - a duplicate key: "Já existe um registro com o código chave especificado.";
// - a foreign key the written row breaks, or a row still referenced: the text of a known
//   constraint (TTraducaoErroFK), else "Já existe(m) registro(s) relacionado(s) ao código chave
//   especificado." for a referenced row;
// - anything else: "Ocorreu um erro na tentativa de execução da instrução SQL: " + the statement
//   + "Erro: " + the server's text (without the statement when `mostrarInstrucao` is false).
QString MensagemErroServidor(const TErroServidor& erro, const QString& instrucao,
                             bool mostrarInstrucao = true);

// How the exception of a refused statement is written.
enum class TFormaErroServidor {
    Instrucao,  // a statement run as text: the system's text, the statement shown
    Objeto,     // the statement object: the system's text without the statement, and no detail
                // for a duplicate key
    Consulta    // a query: the server's own text
};

// A statement or query the server refused: an alert of the system's family (the user can
// correct what was sent) with the server's fields. The message is the system's text
// (MensagemErroServidor) or the caller's; the detail is the server's text.
class EErroServidorBD : public EVorstalDBAlert {
  public:
    EErroServidorBD(TErroServidor erro, QString instrucao,
                    TFormaErroServidor forma = TFormaErroServidor::Instrucao);
    EErroServidorBD(TErroServidor erro, QString instrucao, const QString& mensagem);
    // An error with no statement of the caller's to show (a lost session, a bulk copy's line):
    // the server's own text.
    explicit EErroServidorBD(TErroServidor erro)
        : EErroServidorBD(std::move(erro), QString(), TFormaErroServidor::Consulta) {}

    const TErroServidor& Erro() const { return erro_; }
    TTipoErroServidor Tipo() const { return erro_.Tipo(instrucao_); }
    const QString& SQLState() const { return erro_.SQLState; }
    const QString& Tabela() const { return erro_.Tabela; }
    const QString& Restricao() const { return erro_.Restricao; }
    const QString& Instrucao() const { return instrucao_; }
    TFormaErroServidor Forma() const { return forma_; }

  private:
    TErroServidor erro_;
    QString instrucao_;
    TFormaErroServidor forma_ = TFormaErroServidor::Instrucao;
};

// The text of any exception: Message of ours, what() of others.
QString MensagemExcecao(const std::exception& e);
