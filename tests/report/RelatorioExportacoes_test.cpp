/*
 * Takes one prepared report through the export formats and checks the files written. The suite
 * binds 120 generated CFOP rows to a view and prepares the report once; the fixture's cases then
 * export from that shared result into a temporary folder of their own and read the files back by
 * encoding, signature, name and content. The view, rows and prepared report live in static
 * members, so a case must not change them. The last test stands outside the fixture and builds a
 * small drawing model, so that pictures, lines and rectangles can be checked at known positions.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImage>

#include "PastaTemporaria.h"
#include "TesteRelatorio.h"
#include "U_ExportacaoRelatorio.h"
#include "U_Relatorio.h"
#include "U_VorstalException.h"

using namespace TesteRelatorio;

namespace {

// Holds just the columns that differ between rows; the two dates are the same in every row, so an
// expected CSV line can be rebuilt from these.
struct TLinhaCfop {
    QString Codigo;
    QString Descricao;
};

// The CFOP list report over 120 rows, prepared once for every case.
class RelatorioExportacoes : public ::testing::Test {
  protected:
    // Data, user name and template must all be in place before Preparar, because the exports work
    // from its result and not from the dataset.
    static void SetUpTestSuite() {
        // The unique_ptr gives up ownership here, so TearDownTestSuite has to delete the view.
        view_ = TF_RelView::Criar(QStringLiteral("CFOP"), nullptr).release();
        PreencherCabecalho(*view_, QStringLiteral("Contribuinte Exemplar"),
                           QStringLiteral("12345678000190"));
        dados_ = new TClientDataSet;
        DefinirColunas(*dados_, {QStringLiteral("COD_FCFOP:I"), QStringLiteral("DES_CFOP"),
                                 QStringLiteral("DTA_INI:D"), QStringLiteral("DTA_FIN:D")});
        linhas_ = new std::vector<TLinhaCfop>;
        for (int i = 0; i < 120; ++i) {
            // Codes run from 7949 (i = 0) down to 3070 (i = 119, 7949 - 4879), so they are
            // distinct and have four digits, which the CSV case uses to pick out data lines. The
            // semicolon in the description forces quoting, and its accents tell the encodings
            // apart.
            TLinhaCfop l{QString::number(7949 - i * 41),
                         QStringLiteral("Operação tributada número %1; à vista").arg(i)};
            Adicionar(*dados_, {l.Codigo, l.Descricao, QStringLiteral("01/02/2020"),
                                QStringLiteral("31/12/2030")});
            linhas_->push_back(l);
        }
        view_->VincularDados(dados_);
        view_->NomeUsuario = QStringLiteral("MARIA");
        view_->RPT().LoadFromFile(PastaModelos() + QStringLiteral("Rel_CFOP.fr3"));
        relatorio_ = new TRelatorioPreparado(view_->Preparar());
    }
    static void TearDownTestSuite() {
        // The view is deleted before the dataset bound to it, so it never outlives its data.
        delete relatorio_;
        delete view_;
        delete dados_;
        delete linhas_;
    }

    // Goes through the view rather than straight to ExportacaoRelatorio, so the view's own list of
    // offered formats applies too. The result lists the files written.
    static QStringList Exportar(TFormatoExportacao f, const QString& arquivo) {
        return view_->Exportar(*relatorio_, f, arquivo);
    }

    static inline TF_RelView* view_ = nullptr;
    static inline TClientDataSet* dados_ = nullptr;
    static inline TRelatorioPreparado* relatorio_ = nullptr;
    static inline std::vector<TLinhaCfop>* linhas_ = nullptr;
    // Not static: GoogleTest builds a new fixture object for each case, which gives each one a
    // fresh folder and lets file names repeat.
    PastaTemporaria pasta_;
};

}  // namespace

TEST_F(RelatorioExportacoes, CsvDataLinesAreTheRowsSeparatedBySemicolonInWindows1252) {
    // With a single page, a row lost or repeated at a page break could not show up.
    ASSERT_GT(relatorio_->NumeroPaginas(), 1);
    const QString arquivo = pasta_.Caminho() + QStringLiteral("lista.csv");
    EXPECT_EQ(Exportar(fexCSV, arquivo), QStringList{arquivo});
    const QByteArray bytes = Ler(arquivo);
    EXPECT_TRUE(bytes.contains("Opera\xe7\xe3o")) << "ç and ã in Windows-1252";
    EXPECT_FALSE(bytes.contains("\xc3\xa7")) << "no UTF-8";
    EXPECT_TRUE(bytes.contains("\r\n"));

    QStringList dadosLidos;
    for (const QString& linha : Win1252::Decodificar(bytes).split(QStringLiteral("\r\n"))) {
        const QString primeiro = linha.section(QLatin1Char(';'), 0, 0);
        // Keeps a line only if its first field has four characters and is a positive number. toInt
        // gives 0 for text, so a four-letter heading is dropped.
        if (primeiro.size() == 4 && primeiro.toInt() > 0)
            dadosLidos << linha;
    }
    QStringList esperados;
    for (const TLinhaCfop& l : *linhas_)
        esperados << l.Codigo + QStringLiteral(";\"") + l.Descricao +
                         QStringLiteral("\";01/02/2020;31/12/2030");
    // Comparing whole lists checks order and count as well: a row printed twice, skipped or moved
    // fails. The first line expected is 7949;"Operação tributada número 0; à
    // vista";01/02/2020;31/12/2030.
    EXPECT_EQ(dadosLidos, esperados) << "a value holding \";\" is quoted";
}

TEST_F(RelatorioExportacoes, EveryFormatWritesWhatItsReaderRecognises) {
    const int paginas = relatorio_->NumeroPaginas();
    // Text formats: every code is there.
    const struct {
        TFormatoExportacao formato;
        const char* nome;
        QByteArray inicio;
        // Chooses the decoder for reading the file back: HTML is read as UTF-8, plain text and RTF
        // as Windows-1252.
        bool win1252;
    } textos[] = {
        {fexTexto, "lista.txt", QByteArray(), true},
        {fexHTML, "lista.html", "<!DOCTYPE html>", false},
        {fexRTF, "lista.rtf", "{\\rtf1", true},
    };
    for (const auto& caso : textos) {
        SCOPED_TRACE(caso.nome);
        const QString arquivo = pasta_.Caminho() + QString::fromLatin1(caso.nome);
        EXPECT_EQ(Exportar(caso.formato, arquivo), QStringList{arquivo});
        const QByteArray bytes = Ler(arquivo);
        EXPECT_TRUE(bytes.startsWith(caso.inicio));
        const QString texto = caso.win1252 ? Win1252::Decodificar(bytes) : QString::fromUtf8(bytes);
        // ASSERT leaves the test at the first missing code instead of reporting up to 120
        // failures, so the later formats are not run then.
        for (const TLinhaCfop& l : *linhas_)
            ASSERT_TRUE(texto.contains(l.Codigo)) << l.Codigo.toStdString();
        EXPECT_TRUE(texto.contains(QStringLiteral("MARIA")));
    }

    // Picture formats: one file per page; a GIF request writes PNG.
    const struct {
        TFormatoExportacao formato;
        const char* nome;
        const char* tipo;
        // The extension the written file must have, which for the GIF request differs from the one
        // asked for.
        const char* extensao;
    } imagens[] = {
        {fexPNG, "pagina.png", "PNG image data", "png"},
        {fexJPEG, "pagina.jpg", "JPEG image data", "jpg"},
        {fexBMP, "pagina.bmp", "PC bitmap", "bmp"},
        {fexTIFF, "pagina.tif", "TIFF image data", "tif"},
        {fexGIF, "quadro.gif", "PNG image data", "png"},
    };
    for (const auto& caso : imagens) {
        SCOPED_TRACE(caso.nome);
        const QStringList arquivos =
            Exportar(caso.formato, pasta_.Caminho() + QString::fromLatin1(caso.nome));
        // Must come before the loop, which would pass without checking anything on an empty list.
        ASSERT_EQ(arquivos.size(), paginas);
        for (const QString& a : arquivos) {
            // Name and content are checked apart, because a file can carry the right extension
            // over the wrong kind of data.
            EXPECT_EQ(QFileInfo(a).suffix(), QString::fromLatin1(caso.extensao));
            EXPECT_TRUE(TipoArquivo(a).startsWith(QString::fromLatin1(caso.tipo)))
                << TipoArquivo(a).toStdString();
        }
    }
    EXPECT_FALSE(QFileInfo::exists(pasta_.Caminho() + QStringLiteral("quadro.gif")));

    const QString pdf = pasta_.Caminho() + QStringLiteral("lista.pdf");
    Exportar(fexPDF, pdf);
    // A PDF holds the whole report in one file, so pages are counted inside it rather than by
    // files.
    EXPECT_EQ(PaginasPdf(pdf), paginas);
    EXPECT_TRUE(TipoArquivo(pdf).startsWith(QStringLiteral("PDF document")));
}

TEST_F(RelatorioExportacoes, FailedExportLeavesNoFile) {
    // The folder nao_existe is never created, so no format can open its target file.
    const QString ausente = pasta_.Caminho() + QStringLiteral("nao_existe/lista");
    for (TFormatoExportacao f : ExportacaoRelatorio::Todos()) {
        SCOPED_TRACE(ExportacaoRelatorio::NomeFormato(f).toStdString());
        EXPECT_THROW(Exportar(f, ausente + QLatin1Char('.') + ExportacaoRelatorio::Extensao(f)),
                     EVorstalError);
    }
    // A page that cannot take its place stops the whole set: no page stays.
    QDir(pasta_.Caminho()).mkdir(QStringLiteral("pagina_2.png"));
    // The folder just made occupies the name the second page needs. Page one can be written before
    // the failure, so it has to be taken away again.
    EXPECT_THROW(Exportar(fexPNG, pasta_.Caminho() + QStringLiteral("pagina.png")), EVorstalError);
    EXPECT_EQ(ArquivosEm(pasta_.Caminho()), QStringList());

    // A file replaced by a failed export keeps its old content.
    const QString existente = pasta_.Caminho() + QStringLiteral("antigo.png");
    {
        // The block closes the file, and so flushes it, before the export tries to replace it.
        QFile f(existente);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("antigo");
    }
    QDir(pasta_.Caminho()).mkdir(QStringLiteral("antigo_2.png"));
    // The old file is page one's target while a folder blocks page two, so its bytes must survive
    // a failure that comes from a later page.
    EXPECT_THROW(Exportar(fexPNG, existente), EVorstalError);
    EXPECT_EQ(Ler(existente), QByteArray("antigo"));
}

TEST_F(RelatorioExportacoes, StatesListOffersNoTextExport) {
    std::unique_ptr<TF_RelView> uf = TF_RelView::Criar(QStringLiteral("TF_RelViewUF"), nullptr);
    EXPECT_FALSE(uf->OfereceExportacao(fexTexto));
    EXPECT_TRUE(uf->OfereceExportacao(fexPDF));
    // Together with the refusal of text above, a list shorter by exactly one leaves no room for
    // another missing format.
    EXPECT_EQ(uf->Exportacoes().size(), ExportacaoRelatorio::Todos().size() - 1);
    const QString arquivo = pasta_.Caminho() + QStringLiteral("uf.txt");
    try {
        // The prepared report comes from the CFOP view, which does not matter here: the refusal
        // depends on the view asked to export. A try block is used because the message is compared
        // too.
        uf->Exportar(*relatorio_, fexTexto, arquivo);
        ADD_FAILURE() << "exported";
    } catch (const EVorstalError& e) {
        EXPECT_EQ(e.Message, QStringLiteral("O relatório UF não oferece exportação em Texto."));
    }
    EXPECT_FALSE(QFileInfo::exists(arquivo));
    for (const QString& nome : TF_RelView::Relatorios()) {
        const bool oferece = TF_RelView::Criar(nome, nullptr)->OfereceExportacao(fexTexto);
        EXPECT_EQ(oferece, nome != QLatin1String("UF")) << nome.toStdString();
    }
}

TEST(RelatorioExportacoesDesenhos, PicturesLinesAndRectanglesReachEveryDrawingExport) {
    PastaTemporaria pasta;
    QImage logo(40, 20, QImage::Format_RGB32);
    logo.fill(QColor(0, 0, 255));
    QByteArray png;
    {
        QBuffer b(&png);
        b.open(QIODevice::WriteOnly);
        logo.save(&b, "PNG");
    }
    // Positions are in millimetres. The logo goes in as base64 PNG, and each shape has its own
    // pure colour, so one pixel is enough to tell which was drawn.
    const QByteArray xml =
        "<Relatorio titulo=\"Desenhos\"><Pagina largura=\"100\" altura=\"60\"/>"
        "<Banda tipo=\"TituloRelatorio\" altura=\"40\">"
        "<Imagem nome=\"Logo\" x=\"0\" y=\"0\" largura=\"20\" altura=\"10\">" +
        png.toBase64() +
        "</Imagem>"
        "<Retangulo x=\"30\" y=\"0\" largura=\"20\" altura=\"10\" espessura=\"0\" "
        "preenchimento=\"#ff0000\"/>"
        "<Linha x1=\"0\" y1=\"20\" x2=\"80\" y2=\"20\" espessura=\"1\" cor=\"#00ff00\"/>"
        "<Texto x=\"0\" y=\"25\" largura=\"80\" altura=\"5\">Legenda</Texto>"
        "</Banda></Relatorio>";
    TRelatorio rpt;
    rpt.DefinirModelo(TModeloRelatorio::CarregarXml(xml, QStringLiteral("desenhos"), QString()));
    const TRelatorioPreparado r = rpt.Preparar();

    // Page at 254 dpi: 10 pixels per millimetre, the page's top left at the 10 mm margins.
    const QString png1 = pasta.Caminho() + QStringLiteral("d.png");
    TOpcoesExportacao opcoes;
    opcoes.Resolucao = 254;
    ExportacaoRelatorio::Exportar(r, fexPNG, png1, opcoes);
    const QImage pagina(png1);
    ASSERT_EQ(pagina.size(), QSize(1000, 600));
    // The picture spans 0 to 20 mm by 0 to 10 mm; with the 10 mm margins that is pixels 100 to 300
    // by 100 to 200, and this is its centre.
    EXPECT_EQ(pagina.pixelColor(200, 150), QColor(0, 0, 255)) << "the picture";
    EXPECT_EQ(pagina.pixelColor(500, 150), QColor(255, 0, 0)) << "the filled rectangle";
    // The line lies at 20 mm, so at pixel row 300, and is 1 mm or 10 pixels thick; its middle is
    // clear of blended edges.
    EXPECT_EQ(pagina.pixelColor(500, 300), QColor(0, 255, 0)) << "the line";
    // Lies inside the bottom right margin, so it must stay background.
    EXPECT_EQ(pagina.pixelColor(950, 550), QColor(255, 255, 255));

    const QString html = pasta.Caminho() + QStringLiteral("d.html");
    ExportacaoRelatorio::Exportar(r, fexHTML, html);
    const QByteArray h = Ler(html);
    EXPECT_TRUE(h.contains("data:image/png;base64,"));
    EXPECT_TRUE(h.contains("<rect ") && h.contains("fill=\"#ff0000\""));
    EXPECT_TRUE(h.contains("<line ") && h.contains("stroke=\"#00ff00\""));

    const QString rtf = pasta.Caminho() + QStringLiteral("d.rtf");
    ExportacaoRelatorio::Exportar(r, fexRTF, rtf);
    const QByteArray t = Ler(rtf);
    EXPECT_TRUE(t.contains("\\pngblip"));
    EXPECT_TRUE(t.contains("{\\sv 20}")) << "the line as a shape";
    // RTF groups nest by braces, so an unequal count means a group left open or closed twice. The
    // caption has no braces to disturb the count.
    EXPECT_EQ(t.count('{'), t.count('}'));

    // The PDF keeps the picture without loss.
    const QString pdf = pasta.Caminho() + QStringLiteral("d.pdf");
    ExportacaoRelatorio::Exportar(r, fexPDF, pdf);
    const QString imagens =
        Rodar(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf}).Saida;
    // One rgb entry means that only the logo is stored as an image, once; the line and rectangle
    // must not become bitmaps.
    EXPECT_EQ(imagens.count(QStringLiteral(" rgb ")), 1) << imagens.toStdString();
    EXPECT_FALSE(imagens.contains(QStringLiteral("jpeg"))) << imagens.toStdString();
}
