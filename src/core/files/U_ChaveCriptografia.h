#pragma once

#include <QString>
#include <QtGlobal>

// The 16-bit key that scrambles the INI's passwords. It is a setting: the
// environment variable LEDRAVON_CHAVE_INI when set, else a key file beside the
// INI (the INI's name with ".chave" in place of its extension), readable by
// its owner only. When neither exists the key file is created with a random
// value; passwords scrambled under another key cannot be read back.
namespace ChaveCriptografia {

// Name of the environment variable that overrides the key file.
QString VariavelAmbiente();

// The key file that belongs to the INI file arquivoIni (full name).
QString ArquivoChave(const QString& arquivoIni);

// The key, from the environment variable or the key file; false when neither
// exists. A value that is not a number from 0 to 65535 raises EVorstalError.
bool Obter(const QString& arquivoIni, quint16& chave);

// Obter; when neither exists, creates the key file (owner-only) with a random
// value and returns it. When two programs create it at once, both end with the
// same key.
quint16 ObterOuCriar(const QString& arquivoIni);

}  // namespace ChaveCriptografia
