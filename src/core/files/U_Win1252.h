#pragma once

#include <QByteArray>
#include <QString>

namespace Win1252 {
// Text to Windows-1252 bytes; a character with no Windows-1252 byte becomes '?'.
QByteArray Codificar(const QString& texto);
// True when every character of the text has a Windows-1252 byte.
bool Representavel(const QString& texto);
// Windows-1252 bytes to text.
QString Decodificar(const QByteArray& bytes);
}  // namespace Win1252
