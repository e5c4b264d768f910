#pragma once

#include <QString>

// Where the program lives and what it is called. The application folder is
// the executable's, unless the environment variable LEDRAVON_APP_DIR names
// another (tests and the job runner use it).
namespace Aplicacao {

// The application folder, with a trailing "/".
QString Pasta();
// The executable's file name as it stands ("ledravon", "ledravon.exe").
QString NomeExecutavel();
// The executable's name minus a trailing ".exe" only: the INI is this + ".ini".
QString NomeBase();
// The program's version text, set once in the build.
QString Versao();

}  // namespace Aplicacao
