// Speed of the report engine: the CFOP list report over 20,000 rows, laid out and exported to
// PDF, against a hand-written loop that draws the same texts at the same positions on
// QPdfWriter pages (limit: 2x). Each figure is the best of a few runs after a warm-up run, the
// two sides run in turns.
// The template is read from Relatorios/Brisena beside the executable, or from the path given as
// the first argument. Exit status 1 when the limit is exceeded.

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <memory>

#include "U_Aplicacao.h"
#include "U_ClientDataSet.h"
#include "U_ExportacaoRelatorio.h"
#include "U_Formatacao.h"
#include "U_RelView.h"

namespace {

// Times two producers of the same PDF from one in-memory dataset: the report engine, driven
// through its view, and a loop of direct QPainter calls. Both read the same rows, and the loop
// repeats as literals the header texts that the engine takes from a second, one-row dataset. A
// change to the data, the header or the template therefore needs the same change in the loop, or
// the ratio compares different pages. No database is involved.
constexpr int kLinhas = 20000;
constexpr int kRepeticoes = 5;  // the first is the warm-up

// The order of the fields is a contract, since the manual loop reads them by index 0 to 3. Values
// repeat: row 9000 has code 1000 again, and row 365 starts again at 2020-01-01.
void Preencher(TClientDataSet& ds) {
    ds.FieldDefs().Add(QStringLiteral("COD_FCFOP"), ftLargeint);
    ds.FieldDefs().Add(QStringLiteral("DES_CFOP"), ftString);
    ds.FieldDefs().Add(QStringLiteral("DTA_INI"), ftDate);
    ds.FieldDefs().Add(QStringLiteral("DTA_FIN"), ftDate);
    ds.CreateDataSet();
    for (int i = 0; i < kLinhas; ++i) {
        ds.Append();
        ds.Fields(0)->SetAsInteger(1000 + i % 9000);
        ds.Fields(1)->SetAsString(
            QStringLiteral("Operação de venda de mercadoria número %1").arg(i));
        ds.Fields(2)->SetAsDate(QDate(2020, 1, 1).addDays(i % 365));
        ds.Fields(3)->SetAsDate(QDate(2030, 12, 31));
        ds.Post();
    }
    // Appending leaves the cursor on the last row, so the dataset is rewound before it is handed
    // over.
    ds.First();
}

// The CNPJ goes in as bare digits. main calls AplicarMascaraCabecalho after this, while the manual
// loop writes the punctuated form directly.
void PreencherCabecalho(TClientDataSet& cab) {
    for (const char* c : {"COD_FCONTRIBUINTE", "COD_FESTABELECIMENTO", "NOM_ESTABELECIMENTO",
                          "NUM_IE_ESTABELECIMENTO", "NOM_CONTRIBUINTE"})
        cab.FieldDefs().Add(QString::fromLatin1(c), ftString);
    cab.CreateDataSet();
    cab.Append();
    cab.Fields(0)->SetAsString(QStringLiteral("12345678000190"));
    cab.Fields(1)->SetAsString(QStringLiteral("12345678000190"));
    cab.Fields(2)->SetAsString(QStringLiteral("Matriz"));
    cab.Fields(3)->SetAsString(QStringLiteral("123456789"));
    cab.Fields(4)->SetAsString(QStringLiteral("Contribuinte Exemplar Ltda"));
    cab.Post();
}

QFont Fonte(double pontos, bool negrito) {
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPointSizeF(pontos);
    f.setBold(negrito);
    // Without hinting, glyph widths are not rounded to a pixel grid, so text keeps its proportions
    // at the writer's resolution.
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

// The same page as Rel_CFOP.fr3 draws it, written by hand: A4 portrait, 10 mm margins, a 25 mm
// page header, a 6 mm column header, 4.5 mm rows and a 7 mm footer.
void LacoManual(const TClientDataSet& ds, const QString& arquivo) {
    QPdfWriter pdf(arquivo);
    // Has to precede the painter and the reading of logicalDpiX, because the millimetre scale k
    // comes from it: 1200 / 25.4 is about 47.24 units per mm.
    pdf.setResolution(1200);
    // Zero margins put the origin at the corner of the paper; the 10 mm left margin is added by
    // the helper r instead.
    pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                  QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
    QPainter p(&pdf);
    const double k = pdf.logicalDpiX() / 25.4;
    // Takes millimetres, with x counted from the left margin but y from the top of the paper. The
    // drawLine calls bypass it and so spell out 10 and 200 themselves.
    auto r = [k](double x, double y, double w, double h) {
        return QRectF((10 + x) * k, y * k, w * k, h * k);
    };
    const QFont titulo = Fonte(12, true), nome = Fonte(11, true), coluna = Fonte(8, true),
                corpo = Fonte(8, false), rodape = Fonte(7, false);
    // What remains for rows is 239 mm, and 239 / 4.5 = 53.1 gives 53 whole rows. They end at 41 +
    // 53 * 4.5 = 279.5 mm, above the footer line at 281.
    const int porPagina = int((297.0 - 10 - 7 - 10 - 25 - 6) / 4.5);
    // Rounds up: (20000 + 52) / 53 = 378 pages, the last one holding 19 rows. It is known before
    // drawing starts because every footer prints the total.
    const int paginas = (kLinhas + porPagina - 1) / porPagina;
    const QString hoje = DateToStr(QDate::currentDate());
    for (int pg = 0; pg < paginas; ++pg) {
        // The writer already has its first page when painting begins, so a call here for page 0
        // would leave a blank one in front.
        if (pg > 0)
            pdf.newPage();
        p.setFont(nome);
        p.drawText(r(0, 10, 190, 5.5), Qt::AlignLeft | Qt::AlignTop,
                   QStringLiteral("Contribuinte Exemplar Ltda"));
        p.setFont(corpo);
        p.drawText(r(0, 16, 190, 4.5), Qt::AlignLeft | Qt::AlignTop,
                   QStringLiteral("Estabelecimento: Matriz"));
        p.drawText(r(0, 20.5, 95, 4.5), Qt::AlignLeft | Qt::AlignTop,
                   QStringLiteral("CNPJ: 12.345.678/0001-90"));
        p.drawText(r(95, 20.5, 95, 4.5), Qt::AlignLeft | Qt::AlignTop,
                   QStringLiteral("Inscrição Estadual: 123456789"));
        p.setFont(titulo);
        p.drawText(r(0, 26.5, 190, 6), Qt::AlignHCenter | Qt::AlignTop,
                   QStringLiteral("Relação de Códigos Fiscais de Operações e Prestações (CFOP)"));
        p.drawLine(QLineF(10 * k, 34 * k, 200 * k, 34 * k));
        p.setFont(coluna);
        p.drawText(r(0, 35.5, 16, 4.5), Qt::AlignLeft | Qt::AlignTop, QStringLiteral("Código"));
        p.drawText(r(18, 35.5, 118, 4.5), Qt::AlignLeft | Qt::AlignTop,
                   QStringLiteral("Descrição"));
        p.drawText(r(138, 35.5, 24, 4.5), Qt::AlignHCenter | Qt::AlignTop,
                   QStringLiteral("Início Vigência"));
        p.drawText(r(164, 35.5, 24, 4.5), Qt::AlignHCenter | Qt::AlignTop,
                   QStringLiteral("Final Vigência"));
        p.drawLine(QLineF(10 * k, 40.5 * k, 200 * k, 40.5 * k));
        p.setFont(corpo);
        // First row position: 10 mm margin, 25 mm page header and 6 mm column header.
        double y = 41;
        // The upper bound is cut at kLinhas for the last page, which runs from row 19981 to 19999.
        for (int i = pg * porPagina; i < std::min(kLinhas, (pg + 1) * porPagina); ++i) {
            // Rows are fetched by index from a const dataset, so the loop does not depend on where
            // the engine's run left the cursor.
            p.drawText(r(0, y + 0.5, 16, 4), Qt::AlignLeft | Qt::AlignTop,
                       ds.ValorVisao(i, 0).toString());
            p.drawText(r(18, y + 0.5, 118, 4), Qt::AlignLeft | Qt::AlignTop,
                       ds.ValorVisao(i, 1).toString());
            p.drawText(r(138, y + 0.5, 24, 4), Qt::AlignHCenter | Qt::AlignTop,
                       DateToStr(ds.ValorVisao(i, 2).toDate()));
            p.drawText(r(164, y + 0.5, 24, 4), Qt::AlignHCenter | Qt::AlignTop,
                       DateToStr(ds.ValorVisao(i, 3).toDate()));
            y += 4.5;
        }
        p.drawLine(QLineF(10 * k, 281 * k, 200 * k, 281 * k));
        p.setFont(rodape);
        p.drawText(r(0, 282, 140, 4), Qt::AlignLeft | Qt::AlignTop,
                   QStringLiteral("Impresso por MARIA em %1 às 12:00:00").arg(hoje));
        p.drawText(r(140, 282, 50, 4), Qt::AlignRight | Qt::AlignTop,
                   QStringLiteral("Página %1 de %2").arg(pg + 1).arg(paginas));
    }
    // Ends the document here, so that finishing the PDF counts in this side's time.
    p.end();
}

// The best time of each side, the two run in turns so that a busy machine weighs on both alike.
template <class A, class B>
std::pair<double, double> MelhoresAlternados(A a, B b) {
    // A start value above any real time, so the first counted run replaces it. That takes a
    // kRepeticoes of at least 2, since run 0 is not counted.
    double melhorA = 1e300;
    double melhorB = 1e300;
    for (int i = 0; i < kRepeticoes; ++i) {
        QElapsedTimer t;
        t.start();
        a();
        const double msA = double(t.nsecsElapsed()) / 1e6;
        t.restart();
        b();
        const double msB = double(t.nsecsElapsed()) / 1e6;
        if (i > 0) {
            melhorA = std::min(melhorA, msA);
            melhorB = std::min(melhorB, msB);
        }
    }
    return {melhorA, melhorB};
}

}  // namespace

int main(int argc, char** argv) {
    // A platform chosen by the caller is kept; offscreen is only the default, and it must be set
    // before the application object exists.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QString modelo =
        argc > 1 ? QString::fromLocal8Bit(argv[1])
                 : Aplicacao::Pasta() + QStringLiteral("Relatorios/Brisena/Rel_CFOP.fr3");
    if (!QFile::exists(modelo)) {
        std::fprintf(stderr, "modelo não encontrado: %s\n", modelo.toLocal8Bit().constData());
        return 2;
    }
    QTemporaryDir pasta;
    // Declared before the view, which is given its address, so it is destroyed after the view.
    TClientDataSet dados;
    Preencher(dados);
    std::unique_ptr<TF_RelView> view = TF_RelView::Criar(QStringLiteral("CFOP"), nullptr);
    PreencherCabecalho(view->CDS_DadosContribuinte());
    // The header row has to be in place before the mask is applied to it.
    view->AplicarMascaraCabecalho();
    view->VincularDados(&dados);
    view->NomeUsuario = QStringLiteral("MARIA");
    view->RPT().LoadFromFile(modelo);

    int paginas = 0;
    // Best layout time alone, for the printed breakdown. Unlike the totals it also counts the
    // warm-up run, and it may come from a different run than the best total.
    double preparo = 1e300;
    const auto [motor, manual] = MelhoresAlternados(
        [&] {
            // This inner timer covers Preparar only; the outer one in MelhoresAlternados covers
            // layout and export together.
            QElapsedTimer t;
            t.start();
            const TRelatorioPreparado r = view->Preparar();
            preparo = std::min(preparo, double(t.nsecsElapsed()) / 1e6);
            paginas = r.NumeroPaginas();
            view->Exportar(r, fexPDF, pasta.filePath(QStringLiteral("motor.pdf")));
        },
        [&] { LacoManual(dados, pasta.filePath(QStringLiteral("manual.pdf"))); });
    // Engine over manual loop, so 1.5 means the engine took half as long again; exactly 2.0 still
    // passes.
    const double razao = motor / manual;
    std::printf("report_pdf: %d linhas, %d páginas\n", kLinhas, paginas);
    std::printf("  motor (diagramação + PDF): %9.1f ms (diagramação %.1f ms)\n", motor, preparo);
    std::printf("  laço manual no QPdfWriter: %9.1f ms\n", manual);
    std::printf("  razão: %.2fx (limite 2x) %s\n", razao, razao <= 2.0 ? "ok" : "EXCEDIDO");
    return razao <= 2.0 ? 0 : 1;
}
