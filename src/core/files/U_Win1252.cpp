#include "U_Win1252.h"

#include <QHash>
#include <QSet>
#include <QStringDecoder>
#include <QStringEncoder>
#include <array>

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

// The byte of each character the code page holds, read through the encoder itself once.
class TTabelaBytes {
  public:
    TTabelaBytes() {
        baixos_.fill(-1);
        QStringEncoder codificador(kCodificacao);
        if (!codificador.isValid())
            throw EVorstalError(
                QStringLiteral("A codificação windows-1252 não está disponível neste sistema."));
        for (const char16_t c : CaracteresMapeaveis()) {
            const QByteArray b = codificador.encode(QString(QChar(c)));
            if (b.size() != 1)
                continue;
            if (c < baixos_.size())
                baixos_[c] = qint16(quint8(b[0]));
            else
                altos_.insert(c, b[0]);
        }
    }
    char Byte(char16_t c) const {
        if (c < baixos_.size())
            return baixos_[c] < 0 ? '?' : char(baixos_[c]);
        return altos_.value(c, '?');
    }

  private:
    std::array<qint16, 256> baixos_;
    QHash<char16_t, char> altos_;
};

const TTabelaBytes& Tabela() {
    static const TTabelaBytes tabela;
    return tabela;
}

}  // namespace

namespace Win1252 {

QByteArray Codificar(const QString& texto) {
    // One byte per character, from the table of the code page's own bytes; a character it
    // cannot hold becomes '?', one for each character (a surrogate pair is one character).
    const TTabelaBytes& tabela = Tabela();
    QByteArray bytes(texto.size(), Qt::Uninitialized);
    char* o = bytes.data();
    const char16_t* p = reinterpret_cast<const char16_t*>(texto.constData());
    const char16_t* const fim = p + texto.size();
    for (; p < fim; ++p) {
        const char16_t c = *p;
        if (c < 0x80) {
            *o++ = char(c);
        } else if (QChar::isHighSurrogate(c) && p + 1 < fim && QChar::isLowSurrogate(p[1])) {
            *o++ = '?';
            ++p;
        } else {
            *o++ = tabela.Byte(c);
        }
    }
    bytes.truncate(o - bytes.constData());
    return bytes;
}

QByteArray CodificarLatin1(const QString& texto) {
    // Most texts hold ISO-8859-1 characters only, outside 0x80-0x9F: each is its own byte in
    // both code pages. Whole files of lines go through here, so that case goes straight.
    {
        const qsizetype n = texto.size();
        QByteArray bytes(n, Qt::Uninitialized);
        char* o = bytes.data();
        const char16_t* p = reinterpret_cast<const char16_t*>(texto.constData());
        qsizetype i = 0;
        for (; i < n; ++i) {
            const char16_t c = p[i];
            if (c > 0xFF || (c >= 0x80 && c < 0xA0))
                break;
            o[i] = char(c);
        }
        if (i == n)
            return bytes;
    }
    // The look-alike of each character Windows-1252 keeps in 0x80-0x9F.
    static const QHash<char16_t, char> parecidos = {
        {u'\u2018', '\''}, {u'\u2019', '\''}, {u'\u201A', '\''}, {u'\u201C', '"'}, {u'\u201D', '"'},
        {u'\u201E', '"'},  {u'\u2013', '-'},  {u'\u2014', '-'},  {u'\u2026', '.'}, {u'\u2022', '*'},
        {u'\u20AC', 'E'},  {u'\u2122', 'T'},  {u'\u2020', '+'},  {u'\u2021', '+'}, {u'\u2030', '%'},
        {u'\u02C6', '^'},  {u'\u02DC', '~'},  {u'\u2039', '<'},  {u'\u203A', '>'}, {u'\u0160', 'S'},
        {u'\u0161', 's'},  {u'\u017D', 'Z'},  {u'\u017E', 'z'},  {u'\u0178', 'Y'}, {u'\u0152', 'O'},
        {u'\u0153', 'o'},  {u'\u0192', 'f'},
    };
    QByteArray bytes = Codificar(texto);
    // Codificar writes one byte per character (a surrogate pair is one '?'): walk both.
    qsizetype b = 0;
    const qsizetype n = texto.size();
    for (qsizetype i = 0; i < n && b < bytes.size(); ++i, ++b) {
        const char16_t c = texto[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < n && texto[i + 1].isLowSurrogate()) {
            ++i;
            continue;
        }
        const uchar u = uchar(bytes[b]);
        if (u < 0x80 || u > 0x9F)
            continue;
        bytes[b] = parecidos.value(c, '?');
    }
    return bytes;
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
