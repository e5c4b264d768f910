#pragma once

// A window of the books whose print is caught before the preview shows it: the prepared report
// is exported to PDF and read back as text (pdftotext -layout).

#include <QProcess>
#include <functional>
#include <optional>

#include "PastaTemporaria.h"
#include "TesteLivros.h"
#include "U_ExportacaoRelatorio.h"
#include "U_RelatorioPreview.h"

template <class J>
class TesteLivrosImpressos : public TesteJanelaLivros<J> {
  protected:
    void SetUp() override {
        TesteJanelaLivros<J>::SetUp();
        anterior_ = TF_RelatorioPreview::DefinirApresentador(
            [this](const TRelatorioPreparado& r, const TDadosPreview&) { preparado_ = r; });
    }
    void TearDown() override {
        TF_RelatorioPreview::DefinirApresentador(anterior_);
        TesteJanelaLivros<J>::TearDown();
    }
    // The book that Imprimir prints for the grid's month, as text; empty when nothing was shown.
    QString Impresso(int mes, const std::function<void()>& Imprimir) {
        preparado_.reset();
        this->Linha(mes);
        Imprimir();
        if (!preparado_)
            return QString();
        PastaTemporaria pasta;
        const QString pdf = pasta.Caminho() + QStringLiteral("livro.pdf");
        ExportacaoRelatorio::Exportar(*preparado_, fexPDF, pdf);
        QProcess texto;
        texto.start(QStringLiteral("pdftotext"),
                    {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        EXPECT_TRUE(texto.waitForFinished(30000));
        return QString::fromUtf8(texto.readAllStandardOutput());
    }

    std::optional<TRelatorioPreparado> preparado_;
    TApresentadorRelatorio anterior_;
};
