/*
 * Builds the program's error record from what libpq reports and turns errors into text.
 * DoResultado reads a failed result field by field and hands over to DaConexao when there is none;
 * both also record whether the session survived.
 */
#include "U_ErroServidor.h"

#include <libpq-fe.h>

#include "U_VorstalException.h"

namespace {

QString Campo(const PGresult* r, int campo) {
    // libpq returns null for a field the server did not send, which becomes an empty string.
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

}  // namespace

TErroServidor TErroServidor::DoResultado(const pg_result* resultado, pg_conn* conexao) {
    TErroServidor e;
    if (resultado == nullptr)
        return DaConexao(conexao);
    e.SQLState = Campo(resultado, PG_DIAG_SQLSTATE);
    e.Mensagem = Campo(resultado, PG_DIAG_MESSAGE_PRIMARY);
    // The message is sought from the most to the least specific source: primary field, whole
    // result text, then the connection's last error.
    if (e.Mensagem.isEmpty())
        e.Mensagem = SemQuebraFinal(PQresultErrorMessage(resultado));
    if (e.Mensagem.isEmpty() && conexao != nullptr)
        e.Mensagem = SemQuebraFinal(PQerrorMessage(conexao));
    e.Detalhe = Campo(resultado, PG_DIAG_MESSAGE_DETAIL);
    e.Restricao = Campo(resultado, PG_DIAG_CONSTRAINT_NAME);
    e.Tabela = Campo(resultado, PG_DIAG_TABLE_NAME);
    e.Esquema = Campo(resultado, PG_DIAG_SCHEMA_NAME);
    e.Coluna = Campo(resultado, PG_DIAG_COLUMN_NAME);
    // Without a connection to ask, the session counts as lost.
    e.ConexaoPerdida = conexao == nullptr || PQstatus(conexao) != CONNECTION_OK;
    return e;
}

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
    // State 23505, message "m" and detail "d" give "23505: m. d"; client failures have no state
    // and start with the message.
    QString t = SQLState.isEmpty() ? Mensagem : SQLState + QStringLiteral(": ") + Mensagem;
    if (!Detalhe.isEmpty())
        t += QStringLiteral(". ") + Detalhe;
    return t;
}

QString MensagemExcecao(const std::exception& e) {
    // The two classes are unrelated, so each needs its own test.
    if (const auto* v = dynamic_cast<const EVorstalException*>(&e))
        return v->Message;
    if (const auto* s = dynamic_cast<const EErroServidorBD*>(&e))
        return s->Message();
    return QString::fromUtf8(e.what());
}
