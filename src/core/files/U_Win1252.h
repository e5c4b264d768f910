#pragma once

#include <QByteArray>
#include <QString>

namespace Win1252 {
// Text to Windows-1252 bytes; a character with no Windows-1252 byte becomes '?'.
QByteArray Codificar(const QString& texto);
// As Codificar, but ISO-8859-1 bytes only: each Windows-1252 character of 0x80-0x9F (curly
// quotes, dashes, euro, ellipsis...) first becomes one ASCII look-alike, one for one, so sizes
// and widths hold; no byte of 0x80-0x9F is ever written.
QByteArray CodificarLatin1(const QString& texto);
// True when every character of the text has a Windows-1252 byte.
bool Representavel(const QString& texto);
// Windows-1252 bytes to text.
QString Decodificar(const QByteArray& bytes);
}  // namespace Win1252
