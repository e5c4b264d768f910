/*
 * Replaces a file in one move through a temporary copy. Gravar writes, syncs and restricts the
 * copy before renaming it, so unfinished content never stands under the final name. A failure on
 * the way throws, and the destructor of the temporary file then deletes the copy.
 */
#include "U_ArquivoPrivado.h"

#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "U_VorstalException.h"

namespace ArquivoPrivado {

void Gravar(const QString& arquivo, const QByteArray& conteudo, const QString& mensagemErro) {
    // The copy goes in the target's own folder because rename() cannot cross file systems.
    const QFileInfo info(arquivo);
    // QTemporaryFile creates its file with mode 0600.
    QTemporaryFile temporario(info.absolutePath() + QStringLiteral("/.") + info.fileName() +
                              QStringLiteral(".XXXXXX"));
    if (!temporario.open())
        throw EVorstalError(mensagemErro, temporario.errorString());
    if (temporario.write(conteudo) != conteudo.size() || !temporario.flush())
        throw EVorstalError(mensagemErro, temporario.errorString());
    // Synced before the rename, or a crash could leave the final name on data not yet on disk.
    if (::fsync(temporario.handle()) != 0)
        throw EVorstalError(mensagemErro, QString::fromLocal8Bit(std::strerror(errno)));
    temporario.close();
    if (!temporario.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        throw EVorstalError(mensagemErro, temporario.errorString());
    // rename() replaces the target in one step.
    if (std::rename(QFile::encodeName(temporario.fileName()).constData(),
                    QFile::encodeName(info.absoluteFilePath()).constData()) != 0)
        throw EVorstalError(mensagemErro, QString::fromLocal8Bit(std::strerror(errno)));
    temporario.setAutoRemove(false);
}

}  // namespace ArquivoPrivado
