#pragma once

#include <QString>

// Keys of the program's INI file that its records do not map: the first-start
// administrator and the support launchers. The file is written Windows-1252
// with CR LF line ends, owner-only; it is read as TArquivoIni reads it (byte
// order marks, any line end). Section and key names are compared without
// regard to case.
namespace ChavesIni {

// The value of the key, trimmed; empty when the file, the section or the key
// is missing.
QString Ler(const QString& arquivo, const QString& secao, const QString& chave);

// Removes every line of the key from its section, keeping the rest of the file
// as it is (written to a temporary name and renamed). True when something was
// removed; a file that cannot be written raises EVorstalError.
bool Remover(const QString& arquivo, const QString& secao, const QString& chave);

// A password key: a scrambled value (the INI's scrambling key) is returned
// unscrambled; a value typed in clear is returned as it is and rewritten
// scrambled in its place. Empty when missing. A scrambled value without its
// scrambling key, or a file that cannot be written, raises EVorstalError.
QString LerSenha(const QString& arquivo, const QString& secao, const QString& chave);

}  // namespace ChavesIni
