#pragma once

#include <QByteArray>
#include <QString>

// Files that hold secrets (the INI with its scrambled passwords, the saved
// login entries): written owner-only and replaced whole.
namespace ArquivoPrivado {

// Writes `conteudo` to a temporary file beside `arquivo`, readable and
// writable by its owner only, flushes it to disk and renames it over
// `arquivo`, so the old file is either kept or replaced whole. A failure
// raises EVorstalError with `mensagemErro` and the system's reason; the old
// file is then untouched.
void Gravar(const QString& arquivo, const QByteArray& conteudo, const QString& mensagemErro);

}  // namespace ArquivoPrivado
