#pragma once

#include <QByteArray>
#include <QString>

// A zip archive of one deflated entry, built in memory on zlib. Entries of 4 GB and over are
// refused (no zip64).
namespace ZipArquivo {

// The archive holding `Conteudo` under the entry name `NomeEntrada`, compressed at `Nivel`
// (zlib's 0 to 9). Raises EVorstalError on failure.
QByteArray ZiparUmArquivo(const QByteArray& Conteudo, const QString& NomeEntrada, int Nivel = 6);

}  // namespace ZipArquivo
