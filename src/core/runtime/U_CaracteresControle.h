#pragma once

#include <QString>
#include <QStringView>

// Control characters in text that comes from outside (a typed field, a line of a file). The
// server cannot store the null character in any text column; the other control characters
// (except tab, line feed and carriage return) never belong to a field of a text file and show
// that the file is not text of the expected kind.
namespace CaracteresControle {

// Position of the first null character; -1 when there is none.
qsizetype PrimeiroNulo(QStringView Texto);
// Position of the first control character other than tab, line feed and carriage return
// (0x00 to 0x1F and 0x7F); -1 when there is none.
qsizetype PrimeiroControle(QStringView Texto);
// "0x00": the code of the character, as the messages name it.
QString Codigo(QChar Caractere);
// The refusal of a field whose text holds the character: "O campo 'X' contém o caractere de
// controle 0x00, que não pode ser gravado."
QString MensagemCampo(const QString& Campo, QChar Caractere);

}  // namespace CaracteresControle
