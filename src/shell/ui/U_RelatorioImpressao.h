#pragma once

class QPrinter;
class QWidget;
class TRelatorioPreparado;

// Printing of prepared reports through Qt's printer.
namespace ImpressaoRelatorio {

// Draws pages `de` to `ate` (from 1; 0 for the first or the last) on the printer, each page in its
// own size and orientation, full page (the report keeps its own margins).
void Imprimir(const TRelatorioPreparado& relatorio, QPrinter& impressora, int de = 0, int ate = 0);
// Shows the print dialog for the report and prints it; false when the user cancels.
bool ImprimirComDialogo(const TRelatorioPreparado& relatorio, QWidget* parent);

}  // namespace ImpressaoRelatorio
