/*
 * Scrambles text byte by byte with a running 16-bit state and writes the bytes as decimal digits.
 * Criptografar and Descriptografar start the state from the key and feed it the scrambled byte in
 * both directions, which keeps them in step. CharToCrypt checks the digit form before converting a
 * group.
 */
#include "U_Criptografia.h"

#include "U_VorstalException.h"
#include "U_Win1252.h"

namespace Criptografia {

namespace {

// The key stream: each scrambled byte feeds the state, so a change in one
// character changes every character after it.
quint16 ProximoEstado(quint16 estado, quint8 cifrado) {
    // The arithmetic is unsigned and the cast keeps the low 16 bits, so overflow simply wraps.
    return static_cast<quint16>((cifrado + estado) * 40503u + 21911u);
}

// Reads three characters from inicio, so the caller must have checked the length. "255" passes and
// "256" does not.
bool GrupoValido(const QString& Valor, qsizetype inicio) {
    int codigo = 0;
    for (qsizetype i = inicio; i < inicio + 3; ++i) {
        const QChar c = Valor.at(i);
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
        codigo = codigo * 10 + (c.unicode() - '0');
    }
    return codigo <= 255;
}

}  // namespace

bool FormaCriptografada(const QString& Valor) {
    if (Valor.isEmpty() || Valor.size() % 3 != 0)
        return false;
    for (qsizetype i = 0; i < Valor.size(); i += 3) {
        if (!GrupoValido(Valor, i))
            return false;
    }
    return true;
}

QString CryptToChar(const QByteArray& Valor) {
    QString texto;
    texto.reserve(Valor.size() * 3);
    // The cast to quint8 keeps bytes above 127 from printing as negative numbers where char is
    // signed.
    for (const char c : Valor)
        texto += QStringLiteral("%1").arg(static_cast<quint8>(c), 3, 10, QLatin1Char('0'));
    return texto;
}

QByteArray CharToCrypt(const QString& Valor) {
    if (!Valor.isEmpty() && !FormaCriptografada(Valor))
        throw EVorstalError(
            QStringLiteral("O texto informado não é uma sequência de códigos "
                           "de três dígitos."));
    QByteArray bytes;
    bytes.reserve(Valor.size() / 3);
    for (qsizetype i = 0; i < Valor.size(); i += 3)
        bytes += static_cast<char>(Valor.mid(i, 3).toInt());
    return bytes;
}

// Under key 258, "AB" gives "064020": 65 xor 1 is 64, the state becomes 22213, whose high byte is
// 86, and 66 xor 86 is 20.
QString Criptografar(const QString& Valor, quint16 chave) {
    QByteArray bytes = Win1252::Codificar(Valor);
    quint16 estado = chave;
    for (char& c : bytes) {
        const quint8 cifrado = static_cast<quint8>(c) ^ static_cast<quint8>(estado >> 8);
        c = static_cast<char>(cifrado);
        estado = ProximoEstado(estado, cifrado);
    }
    return CryptToChar(bytes);
}

QString Descriptografar(const QString& Valor, quint16 chave) {
    QByteArray bytes = CharToCrypt(Valor);
    quint16 estado = chave;
    for (char& c : bytes) {
        // The scrambled byte is saved before c is overwritten, since the next state needs it and
        // not the clear one.
        const quint8 cifrado = static_cast<quint8>(c);
        c = static_cast<char>(cifrado ^ static_cast<quint8>(estado >> 8));
        estado = ProximoEstado(estado, cifrado);
    }
    return Win1252::Decodificar(bytes);
}

}  // namespace Criptografia
