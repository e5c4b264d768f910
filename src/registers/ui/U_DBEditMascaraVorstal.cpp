/*
 * Turns a masked-edit mask into a Qt input mask once, at construction, and from then on moves
 * digits between editor and field. Going out, the field's text is handed over as stored and the
 * mask adds the punctuation; coming back, the text is cut to its digits before it is stored.
 */
#include "U_DBEditMascaraVorstal.h"

#include <QStringList>

#include "U_Field.h"

namespace {

// "123.456.789-01" gives "12345678901"; a mask with nothing typed gives an empty string.
QString Digitos(const QString& texto) {
    QString r;
    for (const QChar c : texto)
        if (c.isDigit())
            r += c;
    return r;
}

}  // namespace

TDBEditMascaraVorstal::TDBEditMascaraVorstal(const QString& MascaraEdicao, QWidget* parent)
    : TDBEditVorstal(parent) {
    setInputMask(MascaraEntrada(MascaraEdicao));
}

// "999.999.999-99;0;_" becomes "000.000.000-00;_". The swap works character by character into a
// new string, so a swapped "0" is not swapped back.
QString TDBEditMascaraVorstal::MascaraEntrada(const QString& MascaraEdicao) {
    const QStringList partes = MascaraEdicao.split(QLatin1Char(';'));
    QString mascara;
    for (const QChar c : partes.value(0)) {
        if (c == QLatin1Char('9'))
            mascara += QLatin1Char('0');
        else if (c == QLatin1Char('0'))
            mascara += QLatin1Char('9');
        else
            mascara += c;
    }
    // The blank character is taken only when there are three parts; in "99999;0" the last part is
    // not one.
    const QString branco = partes.size() > 2 ? partes.last() : QString();
    return branco.isEmpty() ? mascara : mascara + QLatin1Char(';') + branco.at(0);
}

QString TDBEditMascaraVorstal::TextoDoCampo(const TField& campo, bool) const {
    // The input mask lays the digits out itself.
    return campo.AsString();
}

void TDBEditMascaraVorstal::GravarTexto(TField& campo, const QString& texto) {
    campo.SetAsString(Digitos(texto));
}

void TDBEditMascaraVorstal::focusInEvent(QFocusEvent* event) {
    TDBEditVorstal::focusInEvent(event);
    // With an input mask, text() still returns the literals when nothing is typed, so emptiness is
    // judged by the digits. The base handler runs first so that this cursor position is the last
    // one set.
    if (Digitos(text()).isEmpty())
        setCursorPosition(0);
}
