/*
 * Scans text for characters a field may not hold and words the refusal, which gives the character
 * by its hexadecimal code.
 */
#include "U_CaracteresControle.h"

namespace CaracteresControle {

qsizetype PrimeiroNulo(QStringView Texto) {
    return Texto.indexOf(QChar(0));
}

qsizetype PrimeiroControle(QStringView Texto) {
    const QChar* const inicio = Texto.data();
    const QChar* const fim = inicio + Texto.size();
    for (const QChar* p = inicio; p < fim; ++p) {
        const char16_t c = p->unicode();
        if ((c < 0x20 && c != u'\t' && c != u'\n' && c != u'\r') || (c >= 0x7f && c <= 0x9f))
            return p - inicio;
    }
    return -1;
}

QString Codigo(QChar Caractere) {
    // Only the digits become upper case, since the prefix is joined afterwards: 0x9f gives "0x9F"
    // and the null character "0x00".
    return QStringLiteral("0x") +
           QString::number(Caractere.unicode(), 16).rightJustified(2, QLatin1Char('0')).toUpper();
}

QString MensagemCampo(const QString& Campo, QChar Caractere) {
    return QStringLiteral(
               "O campo '%1' contém o caractere de controle %2, que não pode ser "
               "gravado.")
        .arg(Campo, Codigo(Caractere));
}

}  // namespace CaracteresControle
