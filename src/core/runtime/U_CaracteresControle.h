#pragma once

#include <QString>
#include <QStringView>

// Control characters in text that comes from outside (a typed field, a line of a file, an XML).
// The server cannot store the null character in any text column; the other control characters
// (except tab, line feed and carriage return), DEL and the C1 range included, never belong to a
// field and show that the text is not of the expected kind. A Windows-1252 file's bytes that
// have no character (0x81, 0x8D, 0x8F, 0x90, 0x9D) are read as the C1 characters of their
// codes, so they are refused the same way.
namespace CaracteresControle {

// Position of the first null character; -1 when there is none.
qsizetype PrimeiroNulo(QStringView Texto);
// Position of the first control character other than tab, line feed and carriage return
// (0x00 to 0x1F, 0x7F and 0x80 to 0x9F); -1 when there is none.
qsizetype PrimeiroControle(QStringView Texto);
// "0x00": the code of the character, as the messages name it.
QString Codigo(QChar Caractere);
// The refusal of a field whose text holds the character: "O campo 'X' contém o caractere de
// controle 0x00, que não pode ser gravado."
QString MensagemCampo(const QString& Campo, QChar Caractere);

}  // namespace CaracteresControle
