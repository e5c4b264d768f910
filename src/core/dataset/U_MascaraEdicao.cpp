/*
 * Shows a stored value through an edit mask. SepararMascara cuts the mask into its body, the
 * literals flag and the placeholder; FormatMaskText then walks the body, taking one character of
 * the value at each input position and copying the literals in between. Nothing is kept between
 * calls. For example, the mask "000.000;0;_" turns "12345" into "123.45_".
 */
#include "U_MascaraEdicao.h"

#include <QStringList>

namespace {

bool EhPosicaoEntrada(QChar c) {
    switch (c.unicode()) {
        case '0':
        case '9':
        case '#':
        case 'L':
        case 'l':
        case 'A':
        case 'a':
        case 'C':
        case 'c':
            return true;
        default:
            return false;
    }
}

// Splits "mask;save;blank" into its parts; a ";" after "\" belongs to the mask.
void SepararMascara(const QString& mascara, QString& corpo, bool& salvaLiterais, QChar& branco) {
    QStringList partes;
    QString atual;
    for (qsizetype i = 0; i < mascara.size(); ++i) {
        const QChar c = mascara.at(i);
        // The backslash stays in the text because FormatMaskText needs it later to tell an escaped
        // character from a mask character.
        if (c == u'\\' && i + 1 < mascara.size()) {
            atual += c;
            atual += mascara.at(++i);
        } else if (c == u';') {
            partes << atual;
            atual.clear();
        } else {
            atual += c;
        }
    }
    partes << atual;
    salvaLiterais = true;
    branco = u'_';
    // Only the last two parts can be the flags; earlier ";" belong to the mask.
    if (partes.size() >= 3) {
        // An empty last part keeps "_": "000;0;" gives the body "000", the flag "0" and the
        // default placeholder.
        const QString b = partes.takeLast();
        if (!b.isEmpty())
            branco = b.at(0);
    }
    if (partes.size() >= 2)
        salvaLiterais = partes.takeLast().trimmed() != QLatin1String("0");
    corpo = partes.join(u';');
}

}  // namespace

QString FormatMaskText(const QString& mascara, const QString& valor) {
    if (valor.isEmpty() || mascara.isEmpty())
        return valor;
    QString corpo;
    bool salvaLiterais = true;
    QChar branco;
    SepararMascara(mascara, corpo, salvaLiterais, branco);
    // Any flag but "0", or no flag at all, means the value already carries its literals.
    if (salvaLiterais)
        return valor;

    enum { Nenhuma, Maiusculas, Minusculas } caixa = Nenhuma;
    QString r;
    qsizetype j = 0;
    for (qsizetype i = 0; i < corpo.size(); ++i) {
        const QChar c = corpo.at(i);
        if (c == u'\\') {
            if (i + 1 < corpo.size())
                r += corpo.at(++i);
        } else if (c == u'>') {
            if (i + 1 < corpo.size() && corpo.at(i + 1) == u'<') {
                caixa = Nenhuma;
                ++i;
            } else {
                caixa = Maiusculas;
            }
        } else if (c == u'<') {
            caixa = Minusculas;
        } else if (c == u'!') {
            // leading-blank handling of the editor; nothing to show
        } else if (EhPosicaoEntrada(c)) {
            // j advances only at input positions, so literals use up nothing of the value;
            // characters beyond the last input position are not shown.
            if (j < valor.size()) {
                QChar v = valor.at(j++);
                if (caixa == Maiusculas)
                    v = v.toUpper();
                else if (caixa == Minusculas)
                    v = v.toLower();
                r += v;
            } else {
                r += branco;
            }
        } else {
            r += c;
        }
    }
    return r;
}
