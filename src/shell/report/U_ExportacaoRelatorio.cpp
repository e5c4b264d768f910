/*
 * Takes an export request, checks it and hands it to the filter of the chosen format. One table
 * describes the formats and feeds the names, extensions and dialog filters. Output goes through a
 * single TGravacaoArquivos, whether a filter returns finished bytes, writes to a device or
 * produces one picture per page. The files are concluded only after the last one is written, so an
 * exception on the way skips that step.
 */
#include "U_ExportacaoRelatorio.h"

#include <QDir>
#include <QFileInfo>
#include <QImageWriter>

#include "U_ExportacaoFormatos.h"
#include "U_GravacaoArquivos.h"
#include "U_RelatorioPreparado.h"
#include "U_VorstalException.h"

namespace {

// The strings are UTF-8, as "Página" shows, so they are read with fromUtf8.
struct TDescricaoFormato {
    TFormatoExportacao Formato;
    const char* Nome;
    const char* Extensao;
    const char* Descricao;
};

const TDescricaoFormato kFormatos[] = {
    {fexPDF, "PDF", "pdf", "Arquivo PDF"},
    {fexHTML, "HTML", "html", "Página HTML"},
    {fexRTF, "RTF", "rtf", "Documento RTF"},
    {fexCSV, "CSV", "csv", "Arquivo CSV"},
    {fexTexto, "Texto", "txt", "Arquivo texto"},
    {fexJPEG, "JPEG", "jpg", "Imagem JPEG"},
    {fexPNG, "PNG", "png", "Imagem PNG"},
    {fexBMP, "BMP", "bmp", "Imagem BMP"},
    {fexTIFF, "TIFF", "tif", "Imagem TIFF"},
    {fexGIF, "GIF", "png", "Imagem GIF (gravada como PNG)"},
};

// Returns the first entry for a value that is not in the table, so callers always get a valid
// reference.
const TDescricaoFormato& Descricao(TFormatoExportacao f) {
    for (const TDescricaoFormato& d : kFormatos)
        if (d.Formato == f)
            return d;
    return kFormatos[0];
}

// The name of page n (from 1) of a picture export.
QString NomePagina(const QString& arquivo, int pagina) {
    if (pagina == 1)
        return arquivo;
    const QFileInfo info(arquivo);
    // completeBaseName cuts only the last suffix: page 2 of "vendas.2a.png" is "vendas.2a_2.png".
    // Without a suffix, "vendas" gives "vendas_2".
    QString nome = info.completeBaseName() + QStringLiteral("_") + QString::number(pagina);
    if (!info.suffix().isEmpty())
        nome += QLatin1Char('.') + info.suffix();
    return info.dir().filePath(nome);
}

// Draws and writes the pages one by one. The files are only registered in `gravacao`; concluding
// them is left to Exportar, so that all pages appear together.
void ExportarImagens(const TRelatorioPreparado& relatorio, TFormatoExportacao formato,
                     const QString& arquivo, const TOpcoesExportacao& opcoes,
                     TGravacaoArquivos& gravacao) {
    QByteArray tipo;
    switch (formato) {
        case fexJPEG:
            tipo = "jpeg";
            break;
        case fexBMP:
            tipo = "bmp";
            break;
        case fexTIFF:
            tipo = "tiff";
            break;
        // PNG and GIF both end here.
        default:
            tipo = "png";
            break;
    }
    // Which formats Qt can write depends on its installed plugins. Asking before the loop means
    // that no file has been started when the format is missing.
    if (!QImageWriter::supportedImageFormats().contains(tipo))
        throw EVorstalError(QStringLiteral("A exportação em %1 não está disponível nesta "
                                           "instalação.")
                                .arg(Descricao(formato).Nome));
    QString destino = arquivo;
    if (formato == fexGIF) {
        const QFileInfo info(arquivo);
        // Changed before the page names are formed, so every page gets the new extension:
        // "rel.gif" becomes "rel.png", "rel_2.png" and so on.
        destino = info.dir().filePath(info.completeBaseName() + QStringLiteral(".png"));
    }
    for (int i = 0; i < relatorio.NumeroPaginas(); ++i) {
        const QString nome = NomePagina(destino, i + 1);
        const QImage imagem = ExportacaoFormatos::Imagem(relatorio, i, opcoes.Resolucao);
        // The type is passed explicitly, so the content follows the chosen format and not the
        // extension the user typed.
        QImageWriter escritor(&gravacao.Novo(nome), tipo);
        // Left unset for the other types, since Qt's PNG writer takes the same number as a
        // compression setting.
        if (formato == fexJPEG)
            escritor.setQuality(opcoes.QualidadeJPEG);
        if (!escritor.write(imagem))
            throw EVorstalError(QStringLiteral("Não foi possível gravar o arquivo %1.").arg(nome),
                                escritor.errorString());
    }
}

}  // namespace

namespace ExportacaoRelatorio {

QList<TFormatoExportacao> Todos() {
    QList<TFormatoExportacao> todos;
    for (const TDescricaoFormato& d : kFormatos)
        todos << d.Formato;
    return todos;
}

QString NomeFormato(TFormatoExportacao formato) {
    return QString::fromUtf8(Descricao(formato).Nome);
}

QString Extensao(TFormatoExportacao formato) {
    return QString::fromUtf8(Descricao(formato).Extensao);
}

QString FiltroArquivo(TFormatoExportacao formato) {
    const TDescricaoFormato& d = Descricao(formato);
    return QStringLiteral("%1 (*.%2)")
        .arg(QString::fromUtf8(d.Descricao),
             formato == fexGIF ? QStringLiteral("png") : QString::fromUtf8(d.Extensao));
}

// Trims, lowers the case and drops one leading dot, so " .JPG" gives fexJPEG. `formato` is left
// untouched when the result is false. The extension of a GIF export, "png", leads back to fexPNG
// and not to fexGIF.
bool FormatoPorNome(const QString& nome, TFormatoExportacao& formato) {
    QString n = nome.trimmed().toLower();
    if (n.startsWith(QLatin1Char('.')))
        n.remove(0, 1);
    static const struct {
        const char* nome;
        TFormatoExportacao formato;
    } kNomes[] = {{"pdf", fexPDF},   {"html", fexHTML}, {"htm", fexHTML},    {"rtf", fexRTF},
                  {"csv", fexCSV},   {"txt", fexTexto}, {"texto", fexTexto}, {"text", fexTexto},
                  {"jpeg", fexJPEG}, {"jpg", fexJPEG},  {"png", fexPNG},     {"bmp", fexBMP},
                  {"tiff", fexTIFF}, {"tif", fexTIFF},  {"gif", fexGIF}};
    for (const auto& k : kNomes) {
        if (n == QLatin1String(k.nome)) {
            formato = k.formato;
            return true;
        }
    }
    return false;
}

QStringList Exportar(const TRelatorioPreparado& relatorio, TFormatoExportacao formato,
                     const QString& arquivo, const TOpcoesExportacao& opcoes) {
    // Both checks come before TGravacaoArquivos exists, so a refused request touches no file.
    if (relatorio.Vazio())
        throw EVorstalError(
            QStringLiteral("O relatório não foi preparado: não há o que exportar."));
    if (arquivo.trimmed().isEmpty())
        throw EVorstalError(QStringLiteral("Informe o arquivo de destino da exportação."));
    TGravacaoArquivos gravacao;
    switch (formato) {
        case fexPDF:
            // PDF writes straight to the device; the other document filters return the whole
            // content as bytes.
            ExportacaoFormatos::PDF(relatorio, gravacao.Novo(arquivo));
            break;
        case fexHTML:
            gravacao.Gravar(arquivo, ExportacaoFormatos::HTML(relatorio));
            break;
        case fexRTF:
            gravacao.Gravar(arquivo, ExportacaoFormatos::RTF(relatorio));
            break;
        case fexCSV:
            gravacao.Gravar(arquivo, ExportacaoFormatos::CSV(relatorio));
            break;
        case fexTexto:
            gravacao.Gravar(arquivo, ExportacaoFormatos::Texto(relatorio));
            break;
        case fexJPEG:
        case fexPNG:
        case fexBMP:
        case fexTIFF:
        case fexGIF:
            ExportarImagens(relatorio, formato, arquivo, opcoes, gravacao);
            break;
    }
    // Must follow the last write. An exception thrown above leaves the function without reaching
    // it.
    gravacao.Concluir();
    return gravacao.Arquivos();
}

}  // namespace ExportacaoRelatorio
