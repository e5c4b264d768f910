/*
 * Writes a set of files in two stages, so that targets are touched only at the end. Novo, or
 * Gravar for content already in memory, fills temporary files, and Concluir flushes and checks
 * them all before it renames the first one. temporarios_ and destinos_ run in parallel: the same
 * index holds a temporary file and its target. Without a call to Concluir, the temporary files
 * delete themselves with the object.
 */
#include "U_GravacaoArquivos.h"

#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "U_VorstalException.h"

TGravacaoArquivos::TGravacaoArquivos() = default;

TGravacaoArquivos::~TGravacaoArquivos() = default;

QIODevice& TGravacaoArquivos::Novo(const QString& destino) {
    const QFileInfo info(destino);
    if (!info.absoluteDir().exists())
        throw EVorstalError(
            QStringLiteral("Não foi possível gravar o arquivo %1: a pasta %2 não existe.")
                .arg(destino, info.absolutePath()));
    // The temporary file sits in the target's own folder because rename() cannot move a file
    // across file systems. Qt replaces the XXXXXX with characters that make the name unique.
    auto temporario = std::make_unique<QTemporaryFile>(info.absoluteDir().filePath(
        QStringLiteral(".") + info.fileName() + QStringLiteral(".XXXXXX")));
    if (!temporario->open())
        throw EVorstalError(QStringLiteral("Não foi possível gravar o arquivo %1.").arg(destino),
                            temporario->errorString());
    temporarios_.push_back(std::move(temporario));
    destinos_ << info.absoluteFilePath();
    // The reference survives later calls to Novo: when the vector grows it moves the pointers, not
    // the files they own.
    return *temporarios_.back();
}

void TGravacaoArquivos::Gravar(const QString& destino, const QByteArray& conteudo) {
    QIODevice& d = Novo(destino);
    // The write is buffered, so a full disk may show up only at the flush in Concluir.
    if (d.write(conteudo) != conteudo.size())
        throw EVorstalError(QStringLiteral("Não foi possível gravar o arquivo %1.").arg(destino),
                            d.errorString());
}

void TGravacaoArquivos::Concluir() {
    for (std::size_t i = 0; i < temporarios_.size(); ++i) {
        QTemporaryFile& t = *temporarios_[i];
        const QString& destino = destinos_[int(i)];
        if (!t.flush())
            throw EVorstalError(
                QStringLiteral("Não foi possível gravar o arquivo %1.").arg(destino),
                t.errorString());
        // flush only hands the bytes to the system; fsync waits until they are on disk. It needs
        // the open handle, so it comes before close.
        if (::fsync(t.handle()) != 0)
            throw EVorstalError(
                QStringLiteral("Não foi possível gravar o arquivo %1.").arg(destino),
                QString::fromLocal8Bit(std::strerror(errno)));
        t.close();
        // QTemporaryFile creates its files readable by the owner alone, and the rename would carry
        // that over to the target.
        t.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                         QFileDevice::ReadOther);
        // Whatever stands in the way is found before any file is renamed.
        const QFileInfo alvo(destino);
        // rename() asks for write permission on the folder, not on the file, so without this test
        // it would replace a read-only target.
        if (alvo.exists() && (alvo.isDir() || !alvo.isWritable()))
            throw EVorstalError(
                QStringLiteral("Não foi possível substituir o arquivo %1.").arg(destino));
    }
    std::size_t renomeados = 0;
    try {
        for (; renomeados < temporarios_.size(); ++renomeados) {
            QTemporaryFile& t = *temporarios_[renomeados];
            const QString& destino = destinos_[int(renomeados)];
            // rename() puts the new file in the old one's place in one step: the old file
            // stays whole until then.
            if (std::rename(QFile::encodeName(t.fileName()).constData(),
                            QFile::encodeName(destino).constData()) != 0)
                throw EVorstalError(
                    QStringLiteral("Não foi possível gravar o arquivo %1.").arg(destino),
                    QString::fromLocal8Bit(std::strerror(errno)));
            t.setAutoRemove(false);
        }
    } catch (...) {
        // A set is written whole or not at all.
        for (std::size_t i = 0; i < renomeados; ++i)
            QFile::remove(destinos_[int(i)]);
        throw;
    }
}
