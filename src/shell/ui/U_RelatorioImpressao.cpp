/*
 * Prints a prepared report by painting its pages one after another onto a QPrinter. Imprimir draws
 * on whatever printer it is given, after turning the page range into valid bounds;
 * ImprimirComDialogo makes a printer, lets the user set it up and hands it on with the chosen
 * range. The first page's layout is set before the painter begins, a later page's before newPage
 * starts it.
 */
#include "U_RelatorioImpressao.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

#include "U_RelatorioPreparado.h"
#include "U_VorstalException.h"

namespace {

QPageLayout LayoutPagina(const TPaginaRelatorio& p) {
    const bool paisagem = p.Largura > p.Altura;
    // The size is given in its portrait form and the orientation turns it: a 297 x 210 page
    // becomes 210 x 297 with Landscape.
    const QSizeF retrato(std::min(p.Largura, p.Altura), std::max(p.Largura, p.Altura));
    return QPageLayout(QPageSize(retrato, QPageSize::Millimeter),
                       paisagem ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

}  // namespace

namespace ImpressaoRelatorio {

void Imprimir(const TRelatorioPreparado& relatorio, QPrinter& impressora, int de, int ate) {
    if (relatorio.Vazio())
        return;
    const int n = relatorio.NumeroPaginas();
    // Zero or less means the first or the last page, and the end cannot fall below the start: 5 to
    // 3 of 10 pages prints page 5 alone.
    const int primeira = std::clamp(de <= 0 ? 1 : de, 1, n);
    const int ultima = std::clamp(ate <= 0 ? n : ate, primeira, n);
    impressora.setFullPage(true);
    impressora.setPageLayout(LayoutPagina(relatorio.Paginas[std::size_t(primeira - 1)]));
    if (impressora.docName().isEmpty())
        impressora.setDocName(relatorio.Titulo);
    QPainter painter;
    if (!painter.begin(&impressora))
        throw EVorstalError(QStringLiteral("Não foi possível iniciar a impressão do relatório."));
    for (int i = primeira - 1; i < ultima; ++i) {
        if (i > primeira - 1) {
            // A printer keeps the layout it began with; a page of another size or orientation
            // is asked for only when it differs.
            const QPageLayout layout = LayoutPagina(relatorio.Paginas[std::size_t(i)]);
            if (!layout.isEquivalentTo(impressora.pageLayout()))
                impressora.setPageLayout(layout);
            impressora.newPage();
        }
        relatorio.DesenharPagina(painter, i, TRelatorioPreparado::PixelsPorMm(impressora));
    }
    painter.end();
}

bool ImprimirComDialogo(const TRelatorioPreparado& relatorio, QWidget* parent) {
    QPrinter impressora(QPrinter::HighResolution);
    QPrintDialog dialogo(&impressora, parent);
    dialogo.setWindowTitle(QStringLiteral("Imprimir"));
    dialogo.setMinMax(1, std::max(1, relatorio.NumeroPaginas()));
    if (dialogo.exec() != QDialog::Accepted)
        return false;
    int de = 0;
    int ate = 0;
    // With another choice in the dialog both stay 0, which Imprimir reads as the whole report.
    if (impressora.printRange() == QPrinter::PageRange) {
        de = impressora.fromPage();
        ate = impressora.toPage();
    }
    Imprimir(relatorio, impressora, de, ate);
    return true;
}

}  // namespace ImpressaoRelatorio
