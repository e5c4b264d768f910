#pragma once

#include <QString>
#include <QStringList>

class TSessaoPq;

// The schema as ordered SQL files: db/<area>/NNN_name.sql, areas in the order
// they depend on each other. Each file is applied once, in its own
// transaction, and recorded in schema_version with its MD5; a file changed
// after it was applied is refused.
namespace Migracoes {

// Area folders under db/, in the order they are applied.
QStringList Areas();

// Applies what is new; returns the files applied ("core/001_base.sql").
// A failing file is rolled back whole and raises EVorstalDBError naming it,
// with the server's message as detail.
QStringList Aplicar(TSessaoPq& sessao, const QString& pastaMigracoes);

}  // namespace Migracoes
