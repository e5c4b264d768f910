#pragma once

#include <QString>

// Searches that ignore accents and case: "SAO PAULO" finds "São Paulo". The server compares
// translate(upper(...)) with a pattern the program writes the same way, so no extension is
// needed.
namespace PesquisaSemAcento {

// The text upper-cased with its accented Latin letters plain ("São Paulo" -> "SAO PAULO").
QString Texto(const QString& Valor);

// The SQL expression of the same over Expressao.
QString Expressao(const QString& Expressao);

// Expressao LIKE the quoted pattern, both sides without accents and upper-cased; "%" and "_"
// of the pattern are wildcards and nothing is an escape character.
QString CondicaoLike(const QString& Expressao, const QString& Padrao);

}  // namespace PesquisaSemAcento
