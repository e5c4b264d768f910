#pragma once

#include <QByteArray>
#include <QImage>

#include "U_ExportacaoRelatorio.h"

class QIODevice;
class TRelatorioPreparado;

// The writers behind ExportacaoRelatorio::Exportar, one per format; each raises EVorstalError.
namespace ExportacaoFormatos {

// Pages drawn on QPdfWriter; pictures are kept without loss.
void PDF(const TRelatorioPreparado& relatorio, QIODevice& destino);
// One HTML page (UTF-8) with every page positioned in millimetres; pictures as PNG data.
QByteArray HTML(const TRelatorioPreparado& relatorio);
// RTF: each band a table row of its texts and pictures (PNG), lines and rectangles as shapes.
QByteArray RTF(const TRelatorioPreparado& relatorio);
// Each band one line of its texts from left to right, separated by ";"; Windows-1252, CR LF.
QByteArray CSV(const TRelatorioPreparado& relatorio);
// Plain text: texts placed on a character grid, pages separated by a form feed; Windows-1252.
QByteArray Texto(const TRelatorioPreparado& relatorio);
// A page drawn on a white picture at `dpi` dots per inch.
QImage Imagem(const TRelatorioPreparado& relatorio, int pagina, int dpi);

}  // namespace ExportacaoFormatos
