#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class TRelatorioPreparado;

// The export filters of the reports.
enum TFormatoExportacao {
    fexPDF,
    fexHTML,
    fexRTF,
    fexCSV,
    fexTexto,
    fexJPEG,
    fexPNG,
    fexBMP,
    fexTIFF,
    fexGIF  // written as PNG: no GIF writer is at hand
};

struct TOpcoesExportacao {
    // Picture exports: dots per inch of the page pictures and JPEG quality.
    int Resolucao = 96;
    int QualidadeJPEG = 95;
};

namespace ExportacaoRelatorio {

// Every format, in the order the preview offers them.
QList<TFormatoExportacao> Todos();
// "PDF", "HTML", "RTF", "CSV", "Texto", "JPEG", "PNG", "BMP", "TIFF", "GIF".
QString NomeFormato(TFormatoExportacao formato);
// The file extension written, without the dot ("png" for GIF).
QString Extensao(TFormatoExportacao formato);
// The format of a name or extension ("pdf", "txt", "texto", "jpg", "tif" ...), case-insensitive.
bool FormatoPorNome(const QString& nome, TFormatoExportacao& formato);
// A file-dialog filter for the format ("Arquivo PDF (*.pdf)").
QString FiltroArquivo(TFormatoExportacao formato);

// Writes the prepared report to `arquivo` and returns the files written. Picture formats write
// one file per page: the first page to `arquivo`, page n to "<name>_<n>.<ext>"; a GIF request is
// written as PNG under the same name with the extension "png". Every file is written to a
// temporary name beside its target and renamed only when all are complete, so a failure (a
// missing folder, a full disk) leaves no file behind; it raises EVorstalError.
QStringList Exportar(const TRelatorioPreparado& relatorio, TFormatoExportacao formato,
                     const QString& arquivo, const TOpcoesExportacao& opcoes = TOpcoesExportacao());

}  // namespace ExportacaoRelatorio
