/*
 * Turns rows of variants into PostgreSQL's COPY text and back, and ties errors to the row that
 * caused them. Writing goes from row to value: each value first tries a direct encoder for its
 * type, and what that declines goes through the same text conversion as bound parameters, then is
 * escaped. The direct encoders must leave the buffer as they found it when they decline, because
 * the general path appends to the same buffer. Refused names and row lengths, and the server's own
 * line numbers, share one form of message built by NaLinha.
 */
#include "U_ConexaoCopia.h"

#include <QDate>
#include <QRegularExpression>
#include <bit>
#include <charconv>
#include <cstring>
#include <utility>

#include "U_ConexaoResultadoPq.h"
#include "U_TiposBasicos.h"

namespace Copia {

namespace {

[[noreturn]] void Recusar(const QString& mensagem, int linha = 0) {
    TErroServidor erro;
    erro.Mensagem = mensagem;
    throw EErroServidorBD(NaLinha(erro, linha));
}

}  // namespace

// Joins the names unquoted, so the server folds them to lower case. For example, "geral.conta"
// with columns "id" and "nome" gives "geral.conta (id, nome)". The table may carry one schema
// qualifier, a column none.
QString Alvo(const QString& tabela, const QStringList& colunas) {
    static const QRegularExpression nomeTabela(
        QStringLiteral("^[A-Za-z_][A-Za-z0-9_$]*(\\.[A-Za-z_][A-Za-z0-9_$]*)?$"));
    static const QRegularExpression nomeColuna(QStringLiteral("^[A-Za-z_][A-Za-z0-9_$]*$"));
    if (!nomeTabela.match(tabela).hasMatch())
        Recusar(QStringLiteral("nome de tabela inválido: \"%1\"").arg(tabela));
    if (colunas.isEmpty())
        Recusar(QStringLiteral("nenhuma coluna informada para a tabela %1").arg(tabela));
    for (const QString& c : colunas)
        if (!nomeColuna.match(c).hasMatch())
            Recusar(QStringLiteral("nome de coluna inválido: \"%1\"").arg(c));
    return tabela + QStringLiteral(" (") + colunas.join(QStringLiteral(", ")) + QLatin1Char(')');
}

namespace {

// A text of the Basic Multilingual Plane straight into the COPY line, encoded as UTF-8 and
// escaped as it goes; false, with nothing written, for a text with a surrogate (left to the
// general path).
bool AcrescentarTexto(QByteArray& destino, const QString& s) {
    const qsizetype antes = destino.size();
    // Three bytes per UTF-16 unit is the worst case here, an escape taking two, so the loop writes
    // without checking bounds. The pointer is taken after the resize, which may move the buffer;
    // the excess is trimmed at the end.
    destino.resize(antes + 3 * s.size());
    char* o = destino.data() + antes;
    const char16_t* p = reinterpret_cast<const char16_t*>(s.constData());
    const char16_t* const fim = p + s.size();
    while (p < fim) {
        // The shifts below take the first character from the lowest 16 bits, which is where it
        // lies only on a little-endian machine. Elsewhere the loop goes one character at a time.
        if constexpr (std::endian::native == std::endian::little) {
            // Four characters at a time while they are plain ASCII: none past ASCII, below a
            // blank (where the escaped ones are) or a backslash. Each test sets the top bit of
            // a 16-bit lane when some lane matches.
            if (fim - p >= 4) {
                constexpr quint64 kLanes = 0x0001000100010001ULL;
                quint64 v;
                std::memcpy(&v, p, sizeof v);
                const quint64 barra = v ^ (kLanes * u'\\');
                const quint64 alto = kLanes * 0x8000;
                // Subtracting 0x20 borrows into a lane's top bit when the lane is smaller: a tab
                // gives 0x09 - 0x20 = 0xFFE9, so the block is refused. The XOR turns a backslash
                // into zero, which subtracting 1 exposes in the same way. A borrow can also mark
                // the lane above, but only when a lower lane has already refused the block.
                if ((v & (kLanes * 0xff80)) == 0 && ((v - kLanes * 0x20) & ~v & alto) == 0 &&
                    ((barra - kLanes) & ~barra & alto) == 0) {
                    o[0] = char(v);
                    o[1] = char(v >> 16);
                    o[2] = char(v >> 32);
                    o[3] = char(v >> 48);
                    o += 4;
                    p += 4;
                    continue;
                }
            }
        }
        // A refused block advances by this one character only, and the block test is then tried
        // again from the next position.
        const char16_t c = *p++;
        if (c < 0x80) {
            switch (c) {
                case u'\\':
                    *o++ = '\\';
                    *o++ = '\\';
                    break;
                case u'\t':
                    *o++ = '\\';
                    *o++ = 't';
                    break;
                case u'\n':
                    *o++ = '\\';
                    *o++ = 'n';
                    break;
                case u'\r':
                    *o++ = '\\';
                    *o++ = 'r';
                    break;
                default:
                    *o++ = char(c);
                    break;
            }
        } else if (c < 0x800) {
            *o++ = char(0xc0 | (c >> 6));
            *o++ = char(0x80 | (c & 0x3f));
        } else if (c >= 0xd800 && c <= 0xdfff) {
            // Drops what was already written, so that the caller can encode the whole text again
            // from a clean end.
            destino.resize(antes);
            return false;
        } else {
            *o++ = char(0xe0 | (c >> 12));
            *o++ = char(0x80 | ((c >> 6) & 0x3f));
            *o++ = char(0x80 | (c & 0x3f));
        }
    }
    destino.resize(o - destino.constData());
    return true;
}

// Whole numbers, currency and dates written by hand into the COPY line, with the same text the
// general path gives: these are most of a bulk import's values, and the general path builds a
// temporary text for each. False, with nothing written, for a value it leaves to that path.
template <typename Inteiro>
void AcrescentarInteiro(QByteArray& destino, Inteiro v) {
    // The longest 64-bit value takes 20 characters, sign included, so the conversion always fits.
    char t[24];
    const auto r = std::to_chars(t, t + sizeof t, v);
    destino.append(t, r.ptr - t);
}

void AcrescentarMoeda(QByteArray& destino, const Currency& c) {
    // The four places always written, as the statements' bound values carry them.
    const qint64 raw = c.Raw();
    // Negated as unsigned, because the smallest qint64 has no positive counterpart in its own
    // type.
    const quint64 a = raw < 0 ? quint64(0) - quint64(raw) : quint64(raw);
    char t[32];
    char* o = t;
    if (raw < 0)
        *o++ = '-';
    // The sign is written apart since the whole part may be zero: raw -5000 gives "-", "0" and
    // ".5000", that is -0.5000.
    o = std::to_chars(o, t + sizeof t, a / 10000).ptr;
    const auto casas = unsigned(a % 10000);
    *o++ = '.';
    *o++ = char('0' + casas / 1000);
    *o++ = char('0' + casas / 100 % 10);
    *o++ = char('0' + casas / 10 % 10);
    *o++ = char('0' + casas % 10);
    destino.append(t, o - t);
}

// Writes year-month-day with fixed widths, so 7 March 2024 becomes 2024-03-07. The range check
// comes before the append because the year has exactly four digits here.
bool AcrescentarData(QByteArray& destino, const QDate& d) {
    int ano = 0, mes = 0, dia = 0;
    d.getDate(&ano, &mes, &dia);
    if (!d.isValid() || ano < 1 || ano > 9999)
        return false;
    const char t[10] = {char('0' + ano / 1000),
                        char('0' + ano / 100 % 10),
                        char('0' + ano / 10 % 10),
                        char('0' + ano % 10),
                        '-',
                        char('0' + mes / 10),
                        char('0' + mes % 10),
                        '-',
                        char('0' + dia / 10),
                        char('0' + dia % 10)};
    destino.append(t, 10);
    return true;
}

// The caller must have ruled out null: a null variant of type int still has storage holding zero,
// and would be written as 0 instead of \N. Each cast relies on the type id tested just before it.
bool AcrescentarDireto(QByteArray& destino, const QVariant& valor) {
    const void* dado = valor.constData();
    switch (valor.typeId()) {
        case QMetaType::Int:
            AcrescentarInteiro(destino, *static_cast<const int*>(dado));
            return true;
        case QMetaType::UInt:
            AcrescentarInteiro(destino, *static_cast<const uint*>(dado));
            return true;
        case QMetaType::LongLong:
            AcrescentarInteiro(destino, *static_cast<const qlonglong*>(dado));
            return true;
        case QMetaType::ULongLong:
            AcrescentarInteiro(destino, *static_cast<const qulonglong*>(dado));
            return true;
        case QMetaType::QDate:
            return AcrescentarData(destino, *static_cast<const QDate*>(dado));
        default:
            break;
    }
    // The id of Currency is assigned at run time, so it cannot be a case label in the switch
    // above.
    if (valor.typeId() == qMetaTypeId<Currency>()) {
        AcrescentarMoeda(destino, *static_cast<const Currency*>(dado));
        return true;
    }
    return false;
}

}  // namespace

// Tries the direct encoders first and falls through to the general conversion for nulls, other
// types, and texts or dates they decline.
void AcrescentarValor(QByteArray& destino, const QVariant& valor) {
    if (valor.typeId() == QMetaType::QString) {
        const QString& s = *static_cast<const QString*>(valor.constData());
        // Tested before the text encoder, which would append nothing for an empty text, and COPY
        // reads an empty field as an empty string rather than null.
        if (s.isEmpty()) {
            destino += "\\N";
            return;
        }
        if (AcrescentarTexto(destino, s))
            return;
    } else if (!valor.isNull() && AcrescentarDireto(destino, valor)) {
        return;
    }
    const std::optional<QByteArray> texto = ResultadoPq::ParametroTexto(valor);
    if (!texto) {
        destino += "\\N";
        return;
    }
    // The runs of plain bytes go in one piece each; the four that COPY's text reads as
    // control characters go escaped.
    const char* p = texto->constData();
    const char* const fim = p + texto->size();
    // Start of the run not yet copied. For a, tab, b the loop appends "a" and then the escape, and
    // the append after the loop adds "b".
    const char* trecho = p;
    for (; p < fim; ++p) {
        const char* escape;
        switch (*p) {
            case '\\':
                escape = "\\\\";
                break;
            case '\t':
                escape = "\\t";
                break;
            case '\n':
                escape = "\\n";
                break;
            case '\r':
                escape = "\\r";
                break;
            default:
                continue;
        }
        destino.append(trecho, p - trecho);
        destino.append(escape, 2);
        trecho = p + 1;
    }
    destino.append(trecho, fim - trecho);
}

void AcrescentarLinha(QByteArray& destino, const QVariantList& linha) {
    for (int i = 0; i < linha.size(); ++i) {
        if (i > 0)
            destino += '\t';
        AcrescentarValor(destino, linha[i]);
    }
    destino += '\n';
}

// Undoes the escapes in a single pass. A bare tab or line feed can only be a separator, since
// those inside values were written escaped. The row "5", tab, "\N", line feed comes back as the
// text "5" and a null; numbers and dates stay texts.
QList<QVariantList> LerLinhas(const QByteArray& texto) {
    QList<QVariantList> linhas;
    QVariantList linha;
    QByteArray valor;
    bool nulo = false;
    const auto fecharValor = [&] {
        linha.append(nulo ? QVariant() : QVariant(QString::fromUtf8(valor)));
        valor.clear();
        nulo = false;
    };
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const char c = texto.at(i);
        // The character after the backslash is consumed here, so an escaped backslash followed by
        // "t" is not mistaken for a tab.
        if (c == '\\' && i + 1 < texto.size()) {
            const char e = texto.at(++i);
            switch (e) {
                case 't':
                    valor += '\t';
                    break;
                case 'n':
                    valor += '\n';
                    break;
                case 'r':
                    valor += '\r';
                    break;
                case 'N':
                    // Only a flag, kept apart from the text, so that null differs from an empty
                    // value; it is cleared when the value closes.
                    nulo = true;
                    break;
                default:
                    valor += e;
                    break;
            }
        } else if (c == '\t') {
            fecharValor();
        } else if (c == '\n') {
            fecharValor();
            // A row is added only at its line feed, which AcrescentarLinha writes after every row.
            // The exchange leaves the row empty for the next one.
            linhas.append(std::exchange(linha, QVariantList()));
        } else {
            valor += c;
        }
    }
    return linhas;
}

// Rows are numbered from 1 in the error, as the server numbers them in a COPY context. An empty
// list passes.
void ConferirLinhas(const QList<QVariantList>& linhas, int colunas) {
    for (int i = 0; i < linhas.size(); ++i)
        if (linhas[i].size() != colunas)
            Recusar(QStringLiteral("a linha tem %1 valores para %2 colunas")
                        .arg(linhas[i].size())
                        .arg(colunas),
                    i + 1);
}

int LinhaDoContexto(const QString& contexto) {
    // "COPY tabela, line 3[, column c: ...]", whatever the server's language.
    static const QRegularExpression linha(QStringLiteral("^COPY [^,]+, \\S+ (\\d+)"),
                                          QRegularExpression::MultilineOption);
    // The multiline option lets the pattern match at the start of any line of the context, not
    // just the first. The word before the number may be any run of non-blanks, which is what
    // admits translated messages.
    const QRegularExpressionMatch m = linha.match(contexto);
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

// Sets the field even for 0 but adds the prefix only for a positive line. Calling it twice with
// one would prefix the message twice.
TErroServidor NaLinha(TErroServidor erro, int linha) {
    erro.Linha = linha;
    if (linha > 0)
        erro.Mensagem = QStringLiteral("Linha %1: ").arg(linha) + erro.Mensagem;
    return erro;
}

}  // namespace Copia
