#pragma once

#include <QString>

// Text helpers of the tag reader. They keep the length of the text, so a position found in the
// changed text points at the same character of the original.
namespace TextoXml {

// The letters a to z turned into A to Z; every other character unchanged.
QString Maiusculas(const QString& Texto);
// Leading and trailing characters with codes up to 32 removed (a no-break space stays).
QString Aparar(const QString& Texto);
// Trailing characters with codes up to 32 removed.
QString ApararDireita(const QString& Texto);
// Only the digits 0 to 9, in order.
QString SomenteDigitos(const QString& Texto);

}  // namespace TextoXml
