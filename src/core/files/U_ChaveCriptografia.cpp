/*
 * Finds the key for an INI file, or makes one. Obter looks at the environment first and the key
 * file second; ObterOuCriar adds a random key when both are missing. Missing is reported as false,
 * while an unreadable or invalid key throws, so a damaged key file is never taken for a missing
 * one and replaced. Programs creating the file together are settled by link(): the loser reads the
 * winner's key.
 */
#include "U_ChaveCriptografia.h"

#include <fcntl.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "U_VorstalException.h"

namespace ChaveCriptografia {

namespace {

// Trimming lets the CR LF that CriarArquivo writes pass, so "1234" with its line end gives 1234.
// Empty text, a negative number or 65536 gives false and leaves chave as it was.
bool Converter(const QString& texto, quint16& chave) {
    bool ok = false;
    const uint valor = texto.trimmed().toUInt(&ok, 10);
    if (!ok || valor > 0xFFFF)
        return false;
    chave = static_cast<quint16>(valor);
    return true;
}

QString ErroSistema(int erro) {
    return QString::fromLocal8Bit(std::strerror(erro));
}

bool LerArquivo(const QString& caminho, quint16& chave) {
    QFile arquivo(caminho);
    if (!arquivo.exists())
        return false;
    if (!arquivo.open(QIODevice::ReadOnly))
        throw EVorstalError(
            QStringLiteral("Não foi possível ler o arquivo de chave de criptografia %1.")
                .arg(caminho),
            arquivo.errorString());
    if (!Converter(QString::fromLatin1(arquivo.readAll()), chave))
        throw EVorstalError(QStringLiteral("O arquivo de chave de criptografia %1 não contém "
                                           "uma chave válida (um número de 0 a 65535).")
                                .arg(caminho));
    return true;
}

// Writes the key to a private temporary file and links it under the final
// name, which fails when another program created the key file first.
bool CriarArquivo(const QString& caminho, quint16 chave) {
    const QByteArray destino = QFile::encodeName(caminho);
    // mkstemp replaces the six X in this buffer with the name it chose, so the later link and
    // unlink use the real name.
    QByteArray temporario = destino + ".tmp-XXXXXX";
    const int fd = ::mkstemp(temporario.data());  // created with mode 0600
    if (fd < 0) {
        throw EVorstalError(
            QStringLiteral("Não foi possível criar o arquivo de chave de criptografia %1.")
                .arg(caminho),
            ErroSistema(errno));
    }
    const QByteArray conteudo = QByteArray::number(chave) + "\r\n";
    const bool gravou =
        ::write(fd, conteudo.constData(), conteudo.size()) == conteudo.size() && ::fsync(fd) == 0;
    // Kept at once, because close and unlink may change errno.
    const int erroGravacao = errno;
    ::close(fd);
    if (!gravou) {
        ::unlink(temporario.constData());
        throw EVorstalError(
            QStringLiteral("Não foi possível gravar o arquivo de chave de criptografia %1.")
                .arg(caminho),
            ErroSistema(erroGravacao));
    }
    // Unlike rename(), link() does not replace an existing file, so a key already in use survives.
    // EEXIST returns false, and the caller then reads that file.
    const int rc = ::link(temporario.constData(), destino.constData());
    const int erroLink = errno;
    ::unlink(temporario.constData());
    if (rc == 0)
        return true;
    if (erroLink == EEXIST)
        return false;
    throw EVorstalError(
        QStringLiteral("Não foi possível criar o arquivo de chave de criptografia %1.")
            .arg(caminho),
        ErroSistema(erroLink));
}

}  // namespace

QString VariavelAmbiente() {
    return QStringLiteral("LEDRAVON_CHAVE_INI");
}

// Only the last extension is dropped: "ledravon.ini" gives "ledravon.chave" and "a.b.ini" gives
// "a.b.chave".
QString ArquivoChave(const QString& arquivoIni) {
    const QFileInfo info(arquivoIni);
    return info.path() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral(".chave");
}

bool Obter(const QString& arquivoIni, quint16& chave) {
    const QString ambiente = qEnvironmentVariable("LEDRAVON_CHAVE_INI");
    // A variable set to empty text counts as not set. An invalid one throws and does not fall back
    // to the key file.
    if (!ambiente.isEmpty()) {
        if (!Converter(ambiente, chave))
            throw EVorstalError(QStringLiteral("A variável de ambiente %1 não contém uma chave "
                                               "válida (um número de 0 a 65535).")
                                    .arg(VariavelAmbiente()));
        return true;
    }
    return LerArquivo(ArquivoChave(arquivoIni), chave);
}

quint16 ObterOuCriar(const QString& arquivoIni) {
    quint16 chave = 0;
    if (Obter(arquivoIni, chave))
        return chave;
    const QString caminho = ArquivoChave(arquivoIni);
    // The upper bound is exclusive, so the draw runs from 1 to 65535.
    chave = static_cast<quint16>(QRandomGenerator::system()->bounded(1u, 0x10000u));
    if (CriarArquivo(caminho, chave))
        return chave;
    if (!LerArquivo(caminho, chave))
        throw EVorstalError(
            QStringLiteral("Não foi possível ler o arquivo de chave de criptografia %1.")
                .arg(caminho));
    return chave;
}

}  // namespace ChaveCriptografia
