#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "U_ErroServidor.h"

// What both access paths share to write many rows at once: the target's text,
// the values in the bulk-copy text format, and the line an error belongs to.
namespace Copia {

// "tabela (coluna1, coluna2)" for a plain [schema.]name and plain column
// names; anything else (or no column) raises EErroServidorBD, since the names
// enter the statement as they stand.
QString Alvo(const QString& tabela, const QStringList& colunas);

// Appends one value in the text format of COPY: null and an empty text as
// \N (an empty text is null, as on every write of the connection), the rest
// as the statements' bound values write it, with backslash, tab, line feed
// and carriage return escaped.
void AcrescentarValor(QByteArray& destino, const QVariant& valor);

// Appends a row: its values separated by tabs, ended by a line feed.
void AcrescentarLinha(QByteArray& destino, const QVariantList& linha);

// The rows of a COPY text as AcrescentarLinha writes them, each value a text (its escapes
// undone) or null for \N.
QList<QVariantList> LerLinhas(const QByteArray& texto);

// Raises EErroServidorBD naming the first row whose number of values is not
// the number of columns.
void ConferirLinhas(const QList<QVariantList>& linhas, int colunas);

// The data line (1-based) named by the context of a bulk-copy error
// ("COPY tabela, line 3, column x: ..."); 0 when it names none.
int LinhaDoContexto(const QString& contexto);

// The error with the line it happened on, in its field and before its message.
TErroServidor NaLinha(TErroServidor erro, int linha);

}  // namespace Copia
