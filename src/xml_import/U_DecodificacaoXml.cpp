#include "U_DecodificacaoXml.h"

#include <QRegularExpression>
#include <QStringDecoder>
#include <optional>

#include "U_DocumentoXml.h"

namespace DecodificacaoXml {

namespace {

bool ComecaCom(const QByteArray& Bytes, const char* Marca) {
    return Bytes.startsWith(QByteArray(Marca));
}

bool Utf16PorMarca(const QByteArray& Bytes) {
    return ComecaCom(Bytes, "\xFF\xFE") || ComecaCom(Bytes, "\xFE\xFF");
}

// The name as the decoders know it: case and the usual spellings aside.
QString Normalizada(const QString& Nome) {
    QString n = Nome.trimmed().toUpper();
    n.remove(QLatin1Char('_'));
    n.remove(QLatin1Char('-'));
    return n;
}

bool Latin1(const QString& Normal) {
    return Normal == QLatin1String("ISO88591") || Normal == QLatin1String("LATIN1") ||
           Normal == QLatin1String("ISOLATIN1") || Normal == QLatin1String("L1");
}

bool Ascii(const QString& Normal) {
    return Normal == QLatin1String("USASCII") || Normal == QLatin1String("ASCII");
}

// A decoder for the encoding; none when the encoding is none this system decodes. In the
// Stateless mode a sequence cut at the end of the bytes is refused too.
std::optional<QStringDecoder> Decodificador(const QString& Normal, const QString& Nome,
                                            QStringConverter::Flags Modo) {
    if (Normal.isEmpty() || Normal == QLatin1String("UTF8"))
        return QStringDecoder(QStringConverter::Utf8, Modo);
    if (Latin1(Normal))
        return QStringDecoder(QStringConverter::Latin1, Modo);
    if (Normal == QLatin1String("UTF16"))
        return QStringDecoder(QStringConverter::Utf16, Modo);
    if (Normal == QLatin1String("UTF16LE"))
        return QStringDecoder(QStringConverter::Utf16LE, Modo);
    if (Normal == QLatin1String("UTF16BE"))
        return QStringDecoder(QStringConverter::Utf16BE, Modo);
    QStringDecoder outro(Nome.trimmed().toLatin1().constData(), Modo);
    if (outro.isValid())
        return outro;
    return std::nullopt;
}

// Whether the first Tamanho bytes hold a sequence the encoding refuses (a sequence cut at the
// end is not refused: the bytes after it may complete it).
bool ErroAte(const QString& Normal, const QString& Nome, const QByteArray& Bytes,
             qsizetype Tamanho) {
    const QByteArrayView trecho(Bytes.constData(), Tamanho);
    if (Ascii(Normal)) {
        for (const char c : trecho)
            if (static_cast<unsigned char>(c) > 0x7F)
                return true;
        return false;
    }
    std::optional<QStringDecoder> d = Decodificador(Normal, Nome, QStringConverter::Flag::Default);
    // The decoding runs when its result is taken as text.
    [[maybe_unused]] const QString texto = d->decode(trecho);
    return d->hasError();
}

[[noreturn]] void RecusarByte(const QString& Normal, const QString& Nome, const QByteArray& Bytes) {
    // The shortest start of the file the encoding refuses ends at the first bad byte.
    qsizetype aceito = 1;
    qsizetype ruim = Bytes.size();
    while (aceito < ruim) {
        const qsizetype meio = aceito + (ruim - aceito) / 2;
        if (ErroAte(Normal, Nome, Bytes, meio))
            ruim = meio;
        else
            aceito = meio + 1;
    }
    const qsizetype posicao = ruim - 1;
    const QByteArray antes = Bytes.left(posicao);
    const qsizetype inicioLinha = antes.lastIndexOf('\n') + 1;
    qsizetype coluna = 0;
    if (Ascii(Normal)) {
        coluna = posicao - inicioLinha;
    } else {
        std::optional<QStringDecoder> d =
            Decodificador(Normal, Nome, QStringConverter::Flag::Default);
        const QString linha =
            d->decode(QByteArrayView(Bytes.constData() + inicioLinha, posicao - inicioLinha));
        coluna = linha.size();
    }
    throw EEstruturaXml(QStringLiteral("XML com erro na estrutura"),
                        QStringLiteral("Byte inválido para a codificação %1 (linha %2, coluna %3)")
                            .arg(Nome.isEmpty() ? QStringLiteral("UTF-8") : Nome)
                            .arg(antes.count('\n') + 1)
                            .arg(coluna + 1));
}

}  // namespace

QString CodificacaoDeclarada(const QByteArray& Bytes) {
    static const QRegularExpression declaracao(
        QStringLiteral("^\\s*<\\?xml\\s[^>]*?\\bencoding\\s*=\\s*[\"']([A-Za-z0-9._:-]*)[\"']"));
    QByteArray inicio = Bytes.left(512);
    if (inicio.startsWith("\xEF\xBB\xBF"))
        inicio.remove(0, 3);
    const QRegularExpressionMatch m = declaracao.match(QString::fromLatin1(inicio));
    return m.hasMatch() ? m.captured(1) : QString();
}

QString Decodificar(const QByteArray& Bytes) {
    const QString nome =
        Utf16PorMarca(Bytes) ? QStringLiteral("UTF-16") : CodificacaoDeclarada(Bytes);
    const QString normal = Normalizada(nome);
    if (Ascii(normal)) {
        if (ErroAte(normal, nome, Bytes, Bytes.size()))
            RecusarByte(normal, nome, Bytes);
        return QString::fromLatin1(Bytes);
    }
    std::optional<QStringDecoder> d =
        Decodificador(normal, nome, QStringConverter::Flag::Stateless);
    if (!d)
        throw EEstruturaXml(QStringLiteral("XML com erro na estrutura"),
                            QStringLiteral("Codificação declarada não suportada: %1").arg(nome));
    QString texto = d->decode(Bytes);
    // A sequence cut at the end of the file is as bad as a wrong one: the byte added after the
    // end makes the search stop there.
    if (d->hasError())
        RecusarByte(normal, nome, Bytes + QByteArray(1, '\xFF'));
    return texto;
}

}  // namespace DecodificacaoXml
