/*
 * Turns a failure reported by libpq into a TErroServidor, and that into the text the user reads.
 * DoResultado or DaConexao copies the fields out of the result or the connection, Tipo sorts the
 * error by SQLSTATE and, for a foreign key, by the statement that was sent, and
 * MensagemErroServidor chooses the text from that kind. The EErroServidorBD constructor that takes
 * a form runs the last two steps while the exception is being built, then keeps the error and the
 * statement so that the kind can be asked again later.
 */
#include "U_ErroServidor.h"

#include <libpq-fe.h>

#include "U_ConexaoTextoSQL.h"
#include "U_TraducaoErroFK.h"

namespace {

const QString kChaveDuplicada =
    QStringLiteral("Já existe um registro com o código chave especificado.");
const QString kRegistroReferenciado =
    QStringLiteral("Já existe(m) registro(s) relacionado(s) ao código chave especificado.");
// Has no final punctuation because MensagemErroServidor either closes it with "." or goes on with
// ": " and the statement.
const QString kErroInstrucao =
    QStringLiteral("Ocorreu um erro na tentativa de execução da instrução SQL");

// libpq gives null for a field the report lacks; it becomes an empty string, which the code below
// tests with isEmpty().
QString Campo(const PGresult* r, int campo) {
    const char* v = PQresultErrorField(r, campo);
    return v != nullptr ? QString::fromUtf8(v) : QString();
}

// libpq's own texts end with a line break.
QString SemQuebraFinal(const char* texto) {
    QString t = QString::fromUtf8(texto != nullptr ? texto : "");
    while (t.endsWith(QLatin1Char('\n')))
        t.chop(1);
    return t;
}

// A table name as the server reports it: the last part of a qualified name, unquoted as
// written, folded to lower case when not quoted.
QString NomeComoServidor(const QString& escrito) {
    // Example: vendas."Itens" drops vendas at the dot and gives Itens, while VENDAS.Itens gives
    // itens. A dot inside quotes belongs to the name, and a doubled quote there stands for one
    // quote character.
    QString ultimo;
    bool entreAspas = false;
    bool citado = false;
    for (qsizetype i = 0; i < escrito.size(); ++i) {
        const QChar c = escrito[i];
        if (c == QLatin1Char('"')) {
            if (entreAspas && i + 1 < escrito.size() && escrito[i + 1] == QLatin1Char('"')) {
                ultimo += c;
                ++i;
            } else {
                entreAspas = !entreAspas;
                citado = true;
            }
        } else if (c == QLatin1Char('.') && !entreAspas) {
            ultimo.clear();
            citado = false;
        } else {
            ultimo += entreAspas ? c : c.toLower();
        }
    }
    return citado ? ultimo : ultimo.toLower();
}

// The text of a known foreign key, empty for any other.
QString TextoRestricao(TTipoTraducao tipo, const QString& restricao, const QString& tabela) {
    if (restricao.isEmpty())
        return QString();
    // A result equal to the constraint's own name is taken as "no text known", so the caller can
    // fall back to a general message.
    const QString t = TTraducaoErroFK::Traduzir(tipo, restricao, tabela);
    return t == restricao ? QString() : t;
}

}  // namespace

// A duplicate key (23505) is settled before the statement is looked at, which is why
// ChaveDuplicada() can ask with no statement at all.
TTipoErroServidor TErroServidor::Tipo(const QString& instrucao) const {
    if (SQLState == QLatin1String("23505"))
        return TTipoErroServidor::ChaveDuplicada;
    if (SQLState != QLatin1String("23503"))
        return TTipoErroServidor::Outro;
    // The server names the table that holds the foreign key. A delete breaks one only by
    // removing a row still referenced; a write to another table than that one changes a row
    // still referenced.
    const TextoSQL::TEscrita escrita = TextoSQL::Escrita(instrucao);
    if (escrita.Comando == QLatin1String("DELETE"))
        return TTipoErroServidor::RegistroReferenciado;
    // Example: an update of FPRODUTO refused with fitem as the reported table means a row still
    // referenced; with fproduto reported it means a missing reference. If either name is empty the
    // tables can't be compared, and the error counts as a missing reference.
    if (!escrita.Tabela.isEmpty() && !Tabela.isEmpty() &&
        NomeComoServidor(escrita.Tabela) != Tabela)
        return TTipoErroServidor::RegistroReferenciado;
    return TTipoErroServidor::ReferenciaAusente;
}

QString MensagemErroServidor(const TErroServidor& erro, const QString& instrucao,
                             bool mostrarInstrucao) {
    switch (erro.Tipo(instrucao)) {
        case TTipoErroServidor::ChaveDuplicada:
            return kChaveDuplicada;
        case TTipoErroServidor::RegistroReferenciado: {
            const QString t = TextoRestricao(trExclusao, erro.Restricao, QString());
            return t.isEmpty() ? kRegistroReferenciado : t;
        }
        case TTipoErroServidor::ReferenciaAusente: {
            const QString t = TextoRestricao(trInclusao, erro.Restricao, erro.Tabela);
            if (!t.isEmpty())
                return t;
            // An unknown constraint gets the general statement text here, unlike a referenced row,
            // which has a fixed text of its own.
            break;
        }
        case TTipoErroServidor::Outro:
            break;
    }
    if (!mostrarInstrucao)
        return kErroInstrucao + QLatin1Char('.');
    return kErroInstrucao + QStringLiteral(": ") + instrucao + QStringLiteral("Erro: ") +
           erro.Texto();
}

namespace {

QString MensagemDaForma(const TErroServidor& erro, const QString& instrucao,
                        TFormaErroServidor forma) {
    if (forma == TFormaErroServidor::Consulta)
        return erro.Texto();
    return MensagemErroServidor(erro, instrucao, forma == TFormaErroServidor::Instrucao);
}

// Under Consulta the detail repeats the message, since both are erro.Texto().
QString DetalheDaForma(const TErroServidor& erro, const QString& instrucao,
                       TFormaErroServidor forma) {
    if (forma == TFormaErroServidor::Objeto &&
        erro.Tipo(instrucao) == TTipoErroServidor::ChaveDuplicada)
        return QString();
    return erro.Texto();
}

}  // namespace

// The base class is initialized before the members, so both functions read erro and instrucao
// while they are still whole; the moves come afterwards.
EErroServidorBD::EErroServidorBD(TErroServidor erro, QString instrucao, TFormaErroServidor forma)
    : EVorstalDBAlert(MensagemDaForma(erro, instrucao, forma),
                      DetalheDaForma(erro, instrucao, forma)),
      erro_(std::move(erro)),
      instrucao_(std::move(instrucao)),
      forma_(forma) {}

EErroServidorBD::EErroServidorBD(TErroServidor erro, QString instrucao, const QString& mensagem)
    : EVorstalDBAlert(mensagem, erro.Texto()),
      erro_(std::move(erro)),
      instrucao_(std::move(instrucao)) {}

// Copies the fields and leaves the result uncleared, so freeing it remains with the caller. Linha
// stays 0.
TErroServidor TErroServidor::DoResultado(const pg_result* resultado, pg_conn* conexao) {
    TErroServidor e;
    if (resultado == nullptr)
        return DaConexao(conexao);
    e.SQLState = Campo(resultado, PG_DIAG_SQLSTATE);
    e.Mensagem = Campo(resultado, PG_DIAG_MESSAGE_PRIMARY);
    // Falls back from the primary message to the result's full text, and then to the connection's
    // last error.
    if (e.Mensagem.isEmpty())
        e.Mensagem = SemQuebraFinal(PQresultErrorMessage(resultado));
    if (e.Mensagem.isEmpty() && conexao != nullptr)
        e.Mensagem = SemQuebraFinal(PQerrorMessage(conexao));
    e.Detalhe = Campo(resultado, PG_DIAG_MESSAGE_DETAIL);
    e.Restricao = Campo(resultado, PG_DIAG_CONSTRAINT_NAME);
    e.Tabela = Campo(resultado, PG_DIAG_TABLE_NAME);
    e.Esquema = Campo(resultado, PG_DIAG_SCHEMA_NAME);
    e.Coluna = Campo(resultado, PG_DIAG_COLUMN_NAME);
    e.ConexaoPerdida = conexao == nullptr || PQstatus(conexao) != CONNECTION_OK;
    return e;
}

// SQLState stays empty, so Tipo answers Outro and Texto writes the message with no code before it.
TErroServidor TErroServidor::DaConexao(pg_conn* conexao) {
    TErroServidor e;
    e.Mensagem = conexao != nullptr ? SemQuebraFinal(PQerrorMessage(conexao))
                                    : QStringLiteral("sem conexão com o servidor");
    if (e.Mensagem.isEmpty())
        e.Mensagem = QStringLiteral("falha na comunicação com o servidor");
    e.ConexaoPerdida = conexao == nullptr || PQstatus(conexao) != CONNECTION_OK;
    return e;
}

QString TErroServidor::Texto() const {
    // Example: 23503 with message "m" and detail "d" gives "23503: m. d".
    QString t = SQLState.isEmpty() ? Mensagem : SQLState + QStringLiteral(": ") + Mensagem;
    if (!Detalhe.isEmpty())
        t += QStringLiteral(". ") + Detalhe;
    return t;
}

QString MensagemExcecao(const std::exception& e) {
    if (const auto* v = dynamic_cast<const EVorstalException*>(&e))
        return v->Message;
    return QString::fromUtf8(e.what());
}
