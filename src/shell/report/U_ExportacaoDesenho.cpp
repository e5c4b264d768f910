// The formats that draw the pages: PDF and pictures.
#include <QIODevice>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include "U_ExportacaoFormatos.h"
#include "U_RelatorioPreparado.h"
#include "U_VorstalException.h"

namespace {

// QPageLayout swaps the sides itself for Landscape, so the size is always given upright: 297 x 210
// mm becomes 210 x 297 plus Landscape. Equal sides count as portrait.
QPageLayout LayoutPagina(const TPaginaRelatorio& p) {
    const bool paisagem = p.Largura > p.Altura;
    const QSizeF retrato(std::min(p.Largura, p.Altura), std::max(p.Largura, p.Altura));
    return QPageLayout(QPageSize(retrato, QPageSize::Millimeter),
                       paisagem ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

}  // namespace

namespace ExportacaoFormatos {

void PDF(const TRelatorioPreparado& relatorio, QIODevice& destino) {
    QPdfWriter pdf(&destino);
    pdf.setCreator(QStringLiteral("Ledravon"));
    pdf.setTitle(relatorio.Titulo);
    pdf.setResolution(1200);
    // Set before begin(), which opens the first page with the layout in force; front() needs a
    // report with at least one page.
    pdf.setPageLayout(LayoutPagina(relatorio.Paginas.front()));
    QPainter painter;
    if (!painter.begin(&pdf))
        throw EVorstalError(QStringLiteral("Não foi possível iniciar o arquivo PDF."),
                            destino.errorString());
    painter.setRenderHint(QPainter::LosslessImageRendering);
    const double k = TRelatorioPreparado::PixelsPorMm(pdf);
    for (int i = 0; i < relatorio.NumeroPaginas(); ++i) {
        if (i > 0) {
            // The layout applies from the next newPage(), so it is set first; page 0 was already
            // opened by begin().
            pdf.setPageLayout(LayoutPagina(relatorio.Paginas[std::size_t(i)]));
            pdf.newPage();
        }
        relatorio.DesenharPagina(painter, i, k);
    }
    // end() completes the document, so a failure can still surface here.
    if (!painter.end())
        throw EVorstalError(QStringLiteral("Não foi possível concluir o arquivo PDF."),
                            destino.errorString());
}

// The page index is not checked. Sides are millimetres times k: at 96 dpi, 210 mm gives 793.7,
// rounded to 794 pixels.
QImage Imagem(const TRelatorioPreparado& relatorio, int pagina, int dpi) {
    const TPaginaRelatorio& p = relatorio.Paginas[std::size_t(pagina)];
    const double k = dpi / 25.4;
    QImage imagem(qRound(p.Largura * k), qRound(p.Altura * k), QImage::Format_RGB32);
    const int dpm = qRound(dpi / 0.0254);
    imagem.setDotsPerMeterX(dpm);
    imagem.setDotsPerMeterY(dpm);
    // A new QImage has undefined pixels, so the background must be painted before the page.
    imagem.fill(Qt::white);
    QPainter painter(&imagem);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    relatorio.DesenharPagina(painter, pagina, k);
    painter.end();
    return imagem;
}

}  // namespace ExportacaoFormatos
