#include "U_TextoXml.h"

namespace TextoXml {

namespace {

bool Branco(QChar c) {
    return c.unicode() <= 32;
}

}  // namespace

QString Maiusculas(const QString& Texto) {
    QString r = Texto;
    for (QChar& c : r)
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - (u'a' - u'A'));
    return r;
}

QString Aparar(const QString& Texto) {
    qsizetype inicio = 0;
    qsizetype fim = Texto.size();
    while (inicio < fim && Branco(Texto[inicio]))
        ++inicio;
    while (fim > inicio && Branco(Texto[fim - 1]))
        --fim;
    return Texto.mid(inicio, fim - inicio);
}

QString ApararDireita(const QString& Texto) {
    qsizetype fim = Texto.size();
    while (fim > 0 && Branco(Texto[fim - 1]))
        --fim;
    return Texto.left(fim);
}

QString SomenteDigitos(const QString& Texto) {
    QString r;
    r.reserve(Texto.size());
    for (QChar c : Texto)
        if (c >= u'0' && c <= u'9')
            r += c;
    return r;
}

}  // namespace TextoXml
