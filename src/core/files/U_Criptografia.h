#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// The reversible scrambler of the passwords kept in the INI file. It works
// character by character under a 16-bit key: each character becomes its
// Windows-1252 byte, the bytes are scrambled, and the result is written as
// three decimal digits per byte, so a password of n characters gives 3n
// digits.
namespace Criptografia {

// The scrambled form of Valor under chave (decimal digits only).
QString Criptografar(const QString& Valor, quint16 chave);
// The inverse of Criptografar with the same key. A text that is not made of
// three-digit groups of byte values (000 to 255) raises EVorstalError.
QString Descriptografar(const QString& Valor, quint16 chave);

// True when Valor is a non-empty sequence of three-digit groups of byte values,
// that is, when Descriptografar accepts it.
bool FormaCriptografada(const QString& Valor);

// Each byte's value in decimal, left-padded with "0" to three digits.
QString CryptToChar(const QByteArray& Valor);
// The inverse of CryptToChar; a text that is not made of three-digit groups of
// byte values raises EVorstalError.
QByteArray CharToCrypt(const QString& Valor);

}  // namespace Criptografia
