#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

// The insert statements of many lines sent to the server as one script. Consecutive statements
// of the single-row form "insert into <table> (<columns>) values (<values>)" with the same
// table and columns become one insert of many rows, which the server runs in one pass; any
// other statement goes as it stands, in its place.
namespace LayoutLoteSQL {

// Splits a single-row insert into its head (up to and including "values") and its row (the
// parenthesised list, without what ends the statement). False for anything else: another
// statement, a row followed by more text, quoting forms this reading does not follow.
bool PartirInsercao(QStringView Sql, QStringView& Cabeca, QStringView& Linha);

// The statements as one script, in their order, runs of single-row inserts into the same
// table and columns joined into one.
QString Juntar(const QStringList& Instrucoes);

}  // namespace LayoutLoteSQL
