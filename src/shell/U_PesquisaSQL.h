#pragma once

#include <QString>

#include "U_PesquisaTipos.h"

class TConexaoDialeto;

// One column a saved filter may compare: its name as the window's search query returns it, its
// type code (STR, FLOAT, INT, DATE, DTIME, MEMO, IMG) and its caption.
struct TCampoPesquisa {
    QString Nome;
    QString Tipo;
    QString Descricao;
};

// The SQL of one criterion of a saved filter. Every typed value enters the statement as a
// literal of its column's kind, written here or by the connection's quoting:
// - text and memo: one quoted literal, compared in upper case (UPPER on both sides);
// - numbers: validated, written with "." as decimal point (decimals typed the Brazilian way,
//   thousands points removed), compared by value;
// - dates and date-times: read as dd/mm/yyyy [hh:mm[:ss]] and written as the connection's
//   date or date-time literal, compared by value;
// - "comece com", "termine com", "contenha": a quoted LIKE pattern with no escape character,
//   over the column's text (numbers as text with decimal comma, dates as dd/mm/yyyy);
// - pictures: only the two null comparisons.
// A value of the wrong form raises EVorstalAlert "Valor inválido para o campo <caption>.".
namespace PesquisaSQL {

// The condition, e.g. "UPPER(DES_X) = UPPER('ABC')" or "VLR_X between 1.5 and 2".
QString Condicao(const TConexaoDialeto& Dialeto, const TCampoPesquisa& Campo,
                 TOperadorRelacional Operador, const QString& Valor1, const QString& Valor2);

// The comparison that follows the compared expression, given values that are already SQL
// expressions: " = v1", " between v1 and v2 ", " like v1 escape '' ", " IS NULL"...; " = " for a
// member outside the table.
QString OperadorRelacionalToSQL(TOperadorRelacional Operador, const QString& Valor1,
                                const QString& Valor2);

// The text the column is compared through: UPPER(col) for text, col for the others (IS NULL,
// values), or its text form for the LIKE comparisons.
QString ExpressaoColuna(const TCampoPesquisa& Campo, TOperadorRelacional Operador);

}  // namespace PesquisaSQL
