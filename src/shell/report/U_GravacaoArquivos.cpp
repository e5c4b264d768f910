#include "U_GravacaoArquivos.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include "U_VorstalException.h"

TGravacaoArquivos::TGravacaoArquivos() = default;

TGravacaoArquivos::~TGravacaoArquivos() = default;

QIODevice& TGravacaoArquivos::Novo(const QString& destino) {
    const QFileInfo info(destino);
    if (!info.absoluteDir().exists())
        throw EVorstalError(
            QStringLiteral("Não foi possível gravar o arquivo %1: a pasta %2 não existe.")
                .arg(destino, info.absolutePath()));
    auto temporario = std::make_unique<QTemporaryFile>(info.absoluteDir().filePath(
        QStringLiteral(".") + info.fileName() + QStringLiteral(".XXXXXX")));
    if (!temporario->open())
        throw EVorstalError(QStringLiteral("Não foi possível gravar o arquivo %1.").arg(destino),
                            temporario->errorString());
    temporarios_.push_back(std::move(temporario));
    destinos_ << info.absoluteFilePath();
    return *temporarios_.back();
}

void TGravacaoArquivos::Gravar(const QString& destino, const QByteArray& conteudo) {
    QIODevice& d = Novo(destino);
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
        t.close();
        t.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                         QFileDevice::ReadOther);
        // Whatever stands in the way is found before any file is renamed.
        const QFileInfo alvo(destino);
        if (alvo.exists() && (alvo.isDir() || !alvo.isWritable()))
            throw EVorstalError(
                QStringLiteral("Não foi possível substituir o arquivo %1.").arg(destino));
    }
    std::size_t renomeados = 0;
    try {
        for (; renomeados < temporarios_.size(); ++renomeados) {
            QTemporaryFile& t = *temporarios_[renomeados];
            const QString& destino = destinos_[int(renomeados)];
            if (QFile::exists(destino) && !QFile::remove(destino))
                throw EVorstalError(
                    QStringLiteral("Não foi possível substituir o arquivo %1.").arg(destino));
            if (!t.rename(destino))
                throw EVorstalError(
                    QStringLiteral("Não foi possível gravar o arquivo %1.").arg(destino),
                    t.errorString());
            t.setAutoRemove(false);
        }
    } catch (...) {
        // A set is written whole or not at all.
        for (std::size_t i = 0; i < renomeados; ++i)
            QFile::remove(destinos_[int(i)]);
        throw;
    }
}
