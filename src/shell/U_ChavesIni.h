#pragma once

#include <QString>

// Keys of the program's INI file that its records do not map: the first-start
// administrator and the support launchers. The file is Windows-1252 with CR LF
// line ends; section and key names are compared without regard to case.
namespace ChavesIni {

// The value of the key, trimmed; empty when the file, the section or the key
// is missing.
QString Ler(const QString& arquivo, const QString& secao, const QString& chave);

// Removes every line of the key from its section, keeping the rest of the file
// as it is (written to a temporary name and renamed). True when something was
// removed; a file that cannot be written raises EVorstalError.
bool Remover(const QString& arquivo, const QString& secao, const QString& chave);

}  // namespace ChavesIni
