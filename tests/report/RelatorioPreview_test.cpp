/*
 * Covers what happens to a prepared report after the engine is done: handing it to a presenter,
 * showing and exporting it in the preview window, and printing it. The fixture builds one two-page
 * landscape report through a view, and each test takes that same result down a different route.
 * The presenter and the message responder are set through static calls, so they outlast the
 * objects of a test and have to be cleared. Printing goes to a PDF, which external tools then
 * read.
 */
#include <gtest/gtest.h>

#include <QPrintPreviewWidget>
#include <QPrinter>

#include "PastaTemporaria.h"
#include "TesteRelatorio.h"
#include "U_MensagemPadrao.h"
#include "U_RelatorioImpressao.h"
#include "U_RelatorioPreview.h"

using namespace TesteRelatorio;

namespace {

// The NCM list (a landscape page) over enough rows for two pages.
class RelatorioPreview : public ::testing::Test {
  protected:
    // Data and template must both be in the view before Preparar, which comes last.
    void SetUp() override {
        view_ = TF_RelView::Criar(QStringLiteral("TIPI"), nullptr);
        PreencherCabecalho(*view_, QStringLiteral("Contribuinte"),
                           QStringLiteral("12345678000190"));
        DefinirColunas(dados_,
                       {"COD_FNCM", "COD_FTIPI:I", "DES_NCM", "COD_UNIDADE", "ALQ_IPI:F",
                        "DTA_VIGENCIA:D", "DTA_VALIDADE:D", "DTA_INTEGRACAO:D", "FLG_ATIVO"});
        // Codes run from 84710000 to 84710059. Finding the last one in an output shows that it
        // reached the end of the list, not just the first page.
        for (int i = 0; i < 60; ++i)
            Adicionar(dados_, {QString::number(84710000 + i), QStringLiteral("0"),
                               QStringLiteral("Mercadoria %1").arg(i), QStringLiteral("UN"),
                               QStringLiteral("5"), QStringLiteral("01/01/2022"), QString(),
                               QString(), QStringLiteral("S")});
        view_->VincularDados(&dados_);
        view_->RPT().LoadFromFile(PastaModelos() + QStringLiteral("Rel_TIPI.fr3"));
        relatorio_ = view_->Preparar();
    }
    // The presenter installed by a test captures its local variables by reference. Clearing it
    // here, which happens even after a failed assertion, keeps it from being called once they are
    // gone.
    void TearDown() override { TF_RelatorioPreview::DefinirApresentador(nullptr); }

    std::unique_ptr<TF_RelView> view_;
    TClientDataSet dados_;
    TRelatorioPreparado relatorio_;
    PastaTemporaria pasta_;
};

}  // namespace

TEST_F(RelatorioPreview, ReplacedPresenterReceivesThePreparedReportAndTheViewsFilters) {
    ASSERT_EQ(relatorio_.NumeroPaginas(), 2);
    int chamadas = 0;
    TDadosPreview recebidos;
    QString texto;
    // The text is taken inside the callback, so nothing depends on the report reference after the
    // call returns.
    TF_RelatorioPreview::DefinirApresentador(
        [&](const TRelatorioPreparado& r, const TDadosPreview& d) {
            ++chamadas;
            recebidos = d;
            texto = Texto(r);
        });
    TF_RelatorioPreview::Apresentar(*view_, relatorio_);
    EXPECT_EQ(chamadas, 1);
    EXPECT_EQ(recebidos.Titulo, relatorio_.Titulo);
    EXPECT_EQ(recebidos.Exportacoes, view_->Exportacoes());
    EXPECT_TRUE(texto.contains(QStringLiteral("84710059")));
}

TEST_F(RelatorioPreview, WindowPreviewsEveryPageAndExportsThroughItsFilters) {
    QStringList mensagens;
    // Answers each message at once, so no dialog waits for a user, and records the main text for
    // the checks below.
    TMensagemPadrao::DefinirRespondente([&](const QString& m1, const QString&, TTipoMsgPadrao) {
        mensagens << m1;
        return trmOk;
    });
    {
        // Only PDF and CSV are offered. The inner block destroys the window while the responder is
        // still installed.
        TF_RelatorioPreview janela(relatorio_, {QStringLiteral("NCM"), {fexPDF, fexCSV}});
        EXPECT_EQ(janela.Preview()->pageCount(), 2);
        EXPECT_EQ(janela.Preview()->orientation(), QPageLayout::Landscape);
        EXPECT_TRUE(janela.Exportar(fexCSV, pasta_.Caminho() + QStringLiteral("ncm.csv")));
        EXPECT_TRUE(Ler(pasta_.Caminho() + QStringLiteral("ncm.csv")).contains("84710059"));
        // HTML is not among the offered formats, so it is refused with the first message. PDF is
        // allowed, but the folder x does not exist, so writing fails with the second.
        EXPECT_FALSE(janela.Exportar(fexHTML, pasta_.Caminho() + QStringLiteral("ncm.html")));
        EXPECT_FALSE(janela.Exportar(fexPDF, pasta_.Caminho() + QStringLiteral("x/ncm.pdf")));
    }
    // Cleared ahead of the assertions, because a fatal one would leave the function with the
    // responder still pointing at the local list.
    TMensagemPadrao::DefinirRespondente(nullptr);
    ASSERT_EQ(mensagens.size(), 2);
    EXPECT_EQ(mensagens[0], QStringLiteral("Este relatório não oferece exportação em HTML."));
    EXPECT_TRUE(mensagens[1].startsWith(QStringLiteral("Não foi possível gravar o arquivo")));
    // Only the CSV may remain; neither refused export leaves a file.
    EXPECT_EQ(ArquivosEm(pasta_.Caminho()).size(), 1);
}

TEST_F(RelatorioPreview, PrintingDrawsEveryPageInItsOrientation) {
    QPrinter impressora(QPrinter::HighResolution);
    impressora.setOutputFormat(QPrinter::PdfFormat);
    const QString pdf = pasta_.Caminho() + QStringLiteral("impresso.pdf");
    impressora.setOutputFileName(pdf);
    ImpressaoRelatorio::Imprimir(relatorio_, impressora);
    EXPECT_EQ(PaginasPdf(pdf), 2);
    const QString info = Rodar(QStringLiteral("pdfinfo"), {pdf}).Saida;
    // This is A4 on its side in points: 297 mm / 25.4 * 72 is about 842 and 210 mm gives about
    // 595.
    EXPECT_TRUE(info.contains(QStringLiteral("842 x 595 pts"))) << info.toStdString();
    const QString texto = TextoPdf(pdf);
    EXPECT_TRUE(texto.contains(QStringLiteral("84710000")));
    EXPECT_TRUE(texto.contains(QStringLiteral("84710059")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Página 2 de 2")));

    // A page range prints only those pages.
    const QString segunda = pasta_.Caminho() + QStringLiteral("segunda.pdf");
    impressora.setOutputFileName(segunda);
    // The range counts from 1 and includes both ends, so 2 to 2 is one page. Its footer still
    // reads 2 of 2, since numbering belongs to the prepared report and not to the print job.
    ImpressaoRelatorio::Imprimir(relatorio_, impressora, 2, 2);
    EXPECT_EQ(PaginasPdf(segunda), 1);
    EXPECT_TRUE(TextoPdf(segunda).contains(QStringLiteral("Página 2 de 2")));
}
