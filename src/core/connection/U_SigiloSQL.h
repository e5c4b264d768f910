#pragma once

#include <QString>

// Secret column values (password digests) kept out of every text that is
// logged or shown: the statement of a failed write travels into the daily log
// and into error messages, and must not carry them.
namespace SigiloSQL {

// Marks a column whose values are secret, for every statement of the process.
// snh_usuario (the users' password digest) is always marked; a business class
// marks its own secret columns through this.
void MarcarColuna(const QString& coluna);

// The text with the value of every marked column replaced by "***", where a
// statement in the text gives it: "coluna = valor" (also with <> or !=, and
// with a table alias before the column) and the column's place in
// "insert into tabela (colunas) values (valores)", for every row of the
// values. Each value so found is also replaced wherever else it occurs in the
// text, as in the server's message quoting the failing row. A text that names
// no marked column comes back unchanged.
QString Mascarar(const QString& texto);

}  // namespace SigiloSQL
