#pragma once

#include <QString>

class TRelatorio;
class TClasseBasica;

// Where the books' templates live and how they are read.
namespace ModeloLivro {

// The executable's folder + "Relatorios/Ledravon/" + the template's name.
QString Caminho(const QString& NomeModelo);

// Reads the template anew into the report. A missing file shows nothing: it writes one forced
// alert line naming the path in the day log (through Quem) and returns false. A malformed file
// raises EVorstalError.
bool Carregar(TRelatorio& Relatorio, const QString& NomeModelo, TClasseBasica& Quem);

}  // namespace ModeloLivro
