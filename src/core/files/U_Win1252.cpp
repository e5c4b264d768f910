#include "U_Win1252.h"

#include <QSet>
#include <QStringDecoder>
#include <QStringEncoder>

#include "U_VorstalException.h"

namespace {

constexpr const char* kCodificacao = "windows-1252";

// The characters Windows-1252 can hold: the 256 bytes read through the decoder itself.
const QSet<char16_t>& CaracteresMapeaveis() {
    static const QSet<char16_t> mapeaveis = [] {
        QStringDecoder decodificador(kCodificacao);
        if (!decodificador.isValid())
            throw EVorstalError(
                QStringLiteral("A codificação windows-1252 não está disponível neste sistema."));
        QByteArray todos(256, '\0');
        for (int i = 0; i < 256; ++i)
            todos[i] = char(i);
        const QString texto = decodificador.decode(todos);
        QSet<char16_t> conjunto;
        for (const QChar c : texto)
            if (c != QChar::ReplacementCharacter)
                conjunto.insert(c.unicode());
        return conjunto;
    }();
    return mapeaveis;
}

}  // namespace

namespace Win1252 {

QByteArray Codificar(const QString& texto) {
    QStringEncoder codificador(kCodificacao);
    if (!codificador.isValid())
        throw EVorstalError(
            QStringLiteral("A codificação windows-1252 não está disponível neste sistema."));
    // The encoder writes the control character SUB for what it cannot map; the files of the
    // system expect '?', one for each character (a surrogate pair is one character).
    const QSet<char16_t>& mapeaveis = CaracteresMapeaveis();
    QString limpo;
    limpo.reserve(texto.size());
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto[i];
        if (c.isHighSurrogate() && i + 1 < texto.size() && texto[i + 1].isLowSurrogate()) {
            limpo += u'?';
            ++i;
        } else if (mapeaveis.contains(c.unicode())) {
            limpo += c;
        } else {
            limpo += u'?';
        }
    }
    return codificador.encode(limpo);
}

bool Representavel(const QString& texto) {
    const QSet<char16_t>& mapeaveis = CaracteresMapeaveis();
    for (const QChar c : texto)
        if (!mapeaveis.contains(c.unicode()))
            return false;
    return true;
}

QString Decodificar(const QByteArray& bytes) {
    QStringDecoder decodificador(kCodificacao);
    if (!decodificador.isValid())
        throw EVorstalError(
            QStringLiteral("A codificação windows-1252 não está disponível neste sistema."));
    return decodificador.decode(bytes);
}

}  // namespace Win1252
