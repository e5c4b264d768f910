#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Reading the text of an INI file as people and other programs leave it.
namespace TextoIni {

// The text of the file's bytes: UTF-8, UTF-16 or UTF-32 when the bytes start
// with that encoding's byte order mark (the mark itself is dropped), else
// Windows-1252. Bytes that are not valid in the marked encoding raise
// EVorstalError naming `arquivo`.
QString Decodificar(const QByteArray& bytes, const QString& arquivo);

// The lines of the text; CR LF, LF and a CR alone each end a line. A last
// line end adds no empty line; an empty text has no lines.
QStringList Linhas(const QString& texto);

// Decodificar and Linhas of the file's bytes.
QStringList LinhasDoArquivo(const QByteArray& bytes, const QString& arquivo);

}  // namespace TextoIni
