#include "U_ConexaoBlocoTextos.h"

#include <algorithm>
#include <cstring>

namespace {

// Well-formed UTF-8 into UTF-16 at `fim`, which ends past the last unit written; false, with
// `fim` anywhere, at the first ill-formed sequence (overlong forms, surrogates, past U+10FFFF,
// a truncated sequence).
bool Decodificar(const uchar* b, qsizetype n, char16_t*& fim) {
    const uchar* const final = b + n;
    // Plain ASCII, the usual text, eight bytes at a time.
    while (final - b >= 8) {
        quint64 oito;
        std::memcpy(&oito, b, 8);
        if (oito & 0x8080808080808080ULL)
            break;
        for (int i = 0; i < 8; ++i)
            fim[i] = char16_t(b[i]);
        fim += 8;
        b += 8;
    }
    while (b < final) {
        const uint c = *b;
        if (c < 0x80) {
            *fim++ = char16_t(c);
            ++b;
            continue;
        }
        auto continuacao = [&](qsizetype i) { return b + i < final && (b[i] & 0xc0) == 0x80; };
        if (c >= 0xc2 && c <= 0xdf) {
            if (!continuacao(1))
                return false;
            *fim++ = char16_t(((c & 0x1f) << 6) | (b[1] & 0x3f));
            b += 2;
        } else if (c >= 0xe0 && c <= 0xef) {
            if (!continuacao(1) || !continuacao(2))
                return false;
            const uint u = ((c & 0x0f) << 12) | (uint(b[1] & 0x3f) << 6) | (b[2] & 0x3f);
            if (u < 0x800 || (u >= 0xd800 && u <= 0xdfff))
                return false;
            *fim++ = char16_t(u);
            b += 3;
        } else if (c >= 0xf0 && c <= 0xf4) {
            if (!continuacao(1) || !continuacao(2) || !continuacao(3))
                return false;
            const uint u = ((c & 0x07) << 18) | (uint(b[1] & 0x3f) << 12) |
                           (uint(b[2] & 0x3f) << 6) | (b[3] & 0x3f);
            if (u < 0x10000 || u > 0x10ffff)
                return false;
            *fim++ = char16_t(0xd800 + ((u - 0x10000) >> 10));
            *fim++ = char16_t(0xdc00 + ((u - 0x10000) & 0x3ff));
            b += 4;
        } else {
            return false;
        }
    }
    return true;
}

}  // namespace

QString TBlocoTextos::Texto(const char* t, qsizetype n, qsizetype limite) {
    // UTF-8 never takes fewer bytes than the UTF-16 units it decodes to; one more for the
    // terminator.
    const qsizetype espaco = n + 1;
    if (!bloco_.d_ptr() || bloco_.constAllocatedCapacity() - usados_ < espaco) {
        bloco_ = QString::DataPointer(
            QTypedArrayData<char16_t>::allocate(std::max(kCaracteres, espaco)));
        usados_ = 0;
    }
    // A byte order mark opening the text is left out, as QString::fromUtf8 leaves it out.
    if (n >= 3 && t[0] == '\xEF' && t[1] == '\xBB' && t[2] == '\xBF') {
        t += 3;
        n -= 3;
    }
    char16_t* inicio = bloco_.data() + usados_;
    char16_t* fim = inicio;
    if (!Decodificar(reinterpret_cast<const uchar*>(t), n, fim)) {
        // Invalid UTF-8: decoded as QString::fromUtf8 decodes it, as a text of its own.
        const QString s = QString::fromUtf8(t, n);
        return limite > 0 && s.size() > limite ? s.left(limite) : s;
    }
    qsizetype tamanho = fim - inicio;
    if (limite > 0 && tamanho > limite)
        tamanho = limite;
    inicio[tamanho] = u'\0';
    usados_ += tamanho + 1;
    bloco_.d_ptr()->ref();
    return QString(QString::DataPointer(bloco_.d_ptr(), inicio, tamanho));
}
