#pragma once

#include <QString>
#include <QStringList>
#include <functional>

// Reading PostgreSQL statement texts the way the server does: quotes, quoted
// names, dollar quotes and comments are skipped, so a ";" or ":" inside them
// means nothing.
namespace TextoSQL {

// How the connection treats a statement.
enum TTipoInstrucao {
    tiComum,     // runs inside the transaction, under a savepoint
    tiControle,  // BEGIN, COMMIT, ROLLBACK, SAVEPOINT...: sent as it stands
    tiDDL        // commits what is pending before and after, as Oracle does
};

// The statements of a script, split at the ";" that end them; blank ones are dropped.
QStringList Dividir(const QString& sql);

// The kind of one statement, by its first word.
TTipoInstrucao Classificar(const QString& instrucao);

// The kind of a script: control when any statement is, else DDL when any is.
TTipoInstrucao ClassificarScript(const QString& script);

// The text without the blanks and ";" that end it.
QString SemTerminador(const QString& sql);

// Named parameters (":nome") become positional ($1, $2...), the same name the
// same number; `nomes` receives the names in order, upper-cased.
QString ParametrosPosicionais(const QString& sql, QStringList& nomes);

// Named parameters (":nome") replaced by what `substituto` gives for each
// name, upper-cased (a literal written by the quoting functions).
QString SubstituirParametros(const QString& sql,
                             const std::function<QString(const QString& nome)>& substituto);

// What a data-changing statement writes: its command (INSERT, UPDATE, DELETE or
// MERGE, upper-case) and its target table as written ("tab_x", "esquema.tab_x",
// "\"Tab\""). Both empty for any other statement.
struct TEscrita {
    QString Comando;
    QString Tabela;
};
TEscrita Escrita(const QString& instrucao);

}  // namespace TextoSQL
