// Streams, pictures, Base64 and MD5 of FuncoesBasicas.
#include <QBuffer>
#include <QCryptographicHash>
#include <QFile>
#include <QFileDevice>
#include <QIODevice>
#include <QSaveFile>

#include "U_Criptografia.h"
#include "U_FuncoesBasicas.h"
#include "U_VorstalException.h"
#include "U_Win1252.h"

namespace {

// Text as 7-bit ASCII bytes: any other character becomes '?'.
QByteArray Ascii7(const QString& texto) {
    QByteArray bytes;
    bytes.reserve(texto.size());
    for (QChar c : texto)
        bytes += c.unicode() < 0x80 ? static_cast<char>(c.unicode()) : '?';
    return bytes;
}

// 7-bit ASCII bytes as text: any other byte becomes '?'.
QString DeAscii7(const QByteArray& bytes) {
    QString texto;
    texto.reserve(bytes.size());
    // The range test goes through unsigned char because plain char may be signed, and a byte such
    // as 0xE7 would then be negative and pass as below 0x80.
    for (char b : bytes)
        texto +=
            static_cast<unsigned char>(b) < 0x80 ? QChar(static_cast<ushort>(b)) : QLatin1Char('?');
    return texto;
}

// Decodes Base64 text (line breaks and blanks ignored); anything else raises EVorstalError.
QByteArray DecodificarBase64(const QString& texto) {
    // A non-ASCII character turns into '?', which is outside the Base64 alphabet, so the strict
    // decoding below rejects the text instead of skipping the character.
    QByteArray bytes = Ascii7(texto);
    // Blanks must go before decoding, since AbortOnBase64DecodingErrors treats them as errors like
    // any other foreign character.
    bytes.replace(' ', QByteArray()).replace('\r', QByteArray()).replace('\n', QByteArray());
    bytes.replace('\t', QByteArray());
    const auto resultado =
        QByteArray::fromBase64Encoding(bytes, QByteArray::AbortOnBase64DecodingErrors);
    // The result tests true by its decoding status, not by its size.
    if (!resultado)
        throw EVorstalError(QStringLiteral("O texto não está em Base64 válido."));
    return *resultado;
}

// Precondition shared by the stream operations. A closed device is opened for reading and writing,
// even when the caller only reads, and stays open afterwards; one already open keeps its current
// mode.
void ExigirStream(QIODevice* stream) {
    if (!stream)
        throw EVorstalError(QStringLiteral("Nenhum fluxo de dados foi informado."));
    if (!stream->isOpen() && !stream->open(QIODevice::ReadWrite))
        throw EVorstalError(QStringLiteral("Não foi possível abrir o fluxo de dados: %1")
                                .arg(stream->errorString()));
}

// Two upper-case hexadecimal digits per byte, so a 16-byte MD5 digest gives 32 characters.
QString Hexa(const QByteArray& digest) {
    return QString::fromLatin1(digest.toHex().toUpper());
}

}  // namespace

// ---- Streams -----------------------------------------------------------------------------------

void FuncoesBasicas::StreamToByteArray(QIODevice* Stream, QByteArray& A) {
    ExigirStream(Stream);
    // Rewinding makes the result the whole content, wherever the caller left the position.
    // Sequential devices such as sockets cannot seek and raise here, before A is changed.
    if (!Stream->seek(0))
        throw EVorstalError(QStringLiteral("Não foi possível ler o fluxo de dados do início."));
    A = Stream->readAll();
}

void FuncoesBasicas::ByteArrayToStream(const QByteArray& A, QIODevice* Stream) {
    ExigirStream(Stream);
    // Writing only overwrites from the start, so old content has to be dropped first: 4 bytes
    // written over 10 would leave the last 6 in place. Buffers and files are emptied here; other
    // kinds of device are not shortened.
    if (auto* buffer = qobject_cast<QBuffer*>(Stream)) {
        buffer->buffer().clear();
    } else if (auto* arquivo = qobject_cast<QFileDevice*>(Stream)) {
        if (!arquivo->resize(0))
            throw EVorstalError(QStringLiteral("Não foi possível esvaziar o arquivo: %1")
                                    .arg(arquivo->errorString()));
    }
    // The rewind must follow the emptying, because the position may still point past the new end.
    // A partial write counts as a failure, and on success the position is left after the last
    // byte.
    if (!Stream->seek(0) || Stream->write(A) != A.size())
        throw EVorstalError(QStringLiteral("Não foi possível gravar o fluxo de dados: %1")
                                .arg(Stream->errorString()));
}

void FuncoesBasicas::StreamToVariant(QIODevice* Stream, QVariant& V) {
    QByteArray bytes;
    StreamToByteArray(Stream, bytes);
    V = QVariant(bytes);
}

void FuncoesBasicas::VariantToStream(const QVariant& V, QIODevice* Stream) {
    // Demands the exact type: a text variant is refused although toByteArray could convert it, and
    // the stream is still untouched at that point.
    if (V.typeId() != QMetaType::QByteArray)
        throw EVorstalError(QStringLiteral("O valor informado não é uma sequência de bytes."));
    ByteArrayToStream(V.toByteArray(), Stream);
}

// ---- Pictures ----------------------------------------------------------------------------------

QString FuncoesBasicas::ImageToString(const QVariant& pPicture) {
    // No picture maps to an empty text, and StringToImage maps an empty text back to an invalid
    // variant; neither case needs the conversion hooks.
    if (!pPicture.isValid() || pPicture.isNull())
        return QString();
    if (!Ganchos().ImagemParaBytes)
        throw EVorstalError(QStringLiteral(
            "Não é possível converter a imagem: a interface do programa não está carregada."));
    return QString::fromLatin1(Ganchos().ImagemParaBytes(pPicture).toBase64());
}

QVariant FuncoesBasicas::StringToImage(const QString& pDataString, TbasFormatImage pFormatImage) {
    if (pDataString.isEmpty())
        return QVariant();
    if (!Ganchos().BytesParaImagem)
        throw EVorstalError(QStringLiteral(
            "Não é possível converter a imagem: a interface do programa não está carregada."));
    // Decoding runs before the hook is called, so invalid Base64 raises without reaching the
    // picture conversion.
    return Ganchos().BytesParaImagem(DecodificarBase64(pDataString), pFormatImage);
}

// Returns the raw bytes of the file as a byte array, without decoding them or checking that they
// form a picture.
QVariant FuncoesBasicas::ConverteImagemStream(const QString& PathImagem) {
    QFile arquivo(PathImagem);
    if (!arquivo.open(QIODevice::ReadOnly))
        throw EVorstalError(QStringLiteral("Não foi possível abrir a imagem \"%1\": %2")
                                .arg(PathImagem, arquivo.errorString()));
    return QVariant(arquivo.readAll());
}

// ---- Base64 ------------------------------------------------------------------------------------

QString FuncoesBasicas::BinToString(const QString& PathBin) {
    // Despite its name, PathBin is the Base64 text itself; no file is opened.
    return Win1252::Decodificar(DecodificarBase64(PathBin));
}

void FuncoesBasicas::StringToBin(const QString& strBin, const QString& PathBinDestino) {
    // Decoded before the destination is opened, so invalid text leaves an existing file as it was.
    const QByteArray bytes = DecodificarBase64(strBin);
    // QSaveFile writes to a temporary file and replaces the destination only on commit; if
    // opening, writing or committing fails, the previous content remains.
    QSaveFile arquivo(PathBinDestino);
    if (!arquivo.open(QIODevice::WriteOnly) || arquivo.write(bytes) != bytes.size() ||
        !arquivo.commit())
        throw EVorstalError(QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2")
                                .arg(PathBinDestino, arquivo.errorString()));
}

QString FuncoesBasicas::Base64Encode(const QString& Text) {
    // Lossy for accents: "é" is encoded as "?", giving "Pw==". Base64EncodeWin1252 is the variant
    // that does not reduce the text to ASCII.
    return QString::fromLatin1(Ascii7(Text).toBase64());
}

QString FuncoesBasicas::Base64Decode(const QString& Text) {
    return DeAscii7(DecodificarBase64(Text));
}

QString FuncoesBasicas::Base64EncodeWin1252(const QString& Text) {
    return QString::fromLatin1(Win1252::Codificar(Text).toBase64());
}

QString FuncoesBasicas::Base64DecodeWin1252(const QString& Text) {
    return Win1252::Decodificar(DecodificarBase64(Text));
}

// ---- MD5 ---------------------------------------------------------------------------------------

QString FuncoesBasicas::MD5(const QString& Texto) {
    // Hashes the ASCII form, so "é" and "?" have the same digest; changing the encoding would
    // change the digests of accented texts.
    return Hexa(QCryptographicHash::hash(Ascii7(Texto), QCryptographicHash::Md5));
}

QString FuncoesBasicas::MD5File(const QString& FileName) {
    QFile arquivo(FileName);
    if (!arquivo.open(QIODevice::ReadOnly))
        throw EVorstalError(QStringLiteral("Não foi possível abrir o arquivo \"%1\": %2")
                                .arg(FileName, arquivo.errorString()));
    QCryptographicHash hash(QCryptographicHash::Md5);
    // Feeding the hash in 64 KiB blocks gives the same digest as hashing everything at once,
    // without holding the file in memory.
    while (!arquivo.atEnd()) {
        const QByteArray bloco = arquivo.read(64 * 1024);
        // An empty read before the end is either an error, which raises, or simply no more data;
        // leaving the loop then avoids spinning forever.
        if (bloco.isEmpty()) {
            if (arquivo.error() != QFileDevice::NoError)
                throw EVorstalError(QStringLiteral("Não foi possível ler o arquivo \"%1\": %2")
                                        .arg(FileName, arquivo.errorString()));
            break;
        }
        hash.addData(bloco);
    }
    return Hexa(hash.result());
}

// ---- Password scrambler ------------------------------------------------------------------------

QString FuncoesBasicas::Criptografar(const QString& Valor, quint16 chave) {
    return Criptografia::Criptografar(Valor, chave);
}

QString FuncoesBasicas::Descriptografar(const QString& Valor, quint16 chave) {
    return Criptografia::Descriptografar(Valor, chave);
}

QString FuncoesBasicas::CryptToChar(const QString& Valor) {
    // Text becomes bytes before scrambling; CharToCrypt applies the opposite steps in reverse
    // order, so both must keep the same code page.
    return Criptografia::CryptToChar(Win1252::Codificar(Valor));
}

QString FuncoesBasicas::CharToCrypt(const QString& Valor) {
    return Win1252::Decodificar(Criptografia::CharToCrypt(Valor));
}
