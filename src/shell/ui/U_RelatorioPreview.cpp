/*
 * Shows a prepared report in a modal window and lets the user page through, zoom, print and export
 * it. Callers enter through Apresentar, which gives the report to a replaceable presenter or, when
 * none is set, to MostrarJanela. The window draws nothing itself: QPrintPreviewWidget asks for the
 * pages, PintarPaginas has ImpressaoRelatorio paint them, and the page label is then refreshed
 * from the widget. Printing and exporting work on the window's own copy of the report, and their
 * EVorstalException failures end in a message box.
 */
#include "U_RelatorioPreview.h"

#include <QAbstractScrollArea>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QScreen>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "U_MensagemPadrao.h"
#include "U_RelView.h"
#include "U_RelatorioImpressao.h"
#include "U_VorstalException.h"

namespace {

// Holds the replaceable presenter for the whole process; it starts empty, which stands for the
// real window.
TApresentadorRelatorio& ApresentadorAtual() {
    static TApresentadorRelatorio apresentador;
    return apresentador;
}

}  // namespace

// The report and its data are copied into members, so the window does not depend on the caller's
// objects afterwards. The printer is made in the initialiser list because the preview widget built
// further down works on it.
TF_RelatorioPreview::TF_RelatorioPreview(const TRelatorioPreparado& relatorio,
                                         const TDadosPreview& dados, QWidget* parent)
    : QDialog(parent),
      relatorio_(relatorio),
      dados_(dados),
      impressora_(std::make_unique<QPrinter>(QPrinter::HighResolution)) {
    setObjectName(QStringLiteral("TF_RelatorioPreview"));
    setWindowTitle(dados.Titulo.isEmpty() ? QStringLiteral("Visualização do relatório")
                                          : dados.Titulo);
    setModal(true);
    // As large as a common screen allows, never larger than this one.
    const QScreen* tela = screen() != nullptr ? screen() : QGuiApplication::primaryScreen();
    resize(tela != nullptr ? QSize(1000, 760).boundedTo(tela->availableGeometry().size())
                           : QSize(1000, 760));

    auto* barra = new QToolBar(this);
    // Buttons land on the bar in the order of these calls, so moving a call moves its button.
    auto botao = [this, barra](const QString& texto, const QString& dica) {
        auto* b = new QToolButton(this);
        b->setText(texto);
        b->setToolTip(dica);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        barra->addWidget(b);
        return b;
    };
    bbImprimir_ = botao(QStringLiteral("&Imprimir"), QStringLiteral("Imprimir o relatório"));
    bbExportar_ = botao(QStringLiteral("&Exportar"), QStringLiteral("Exportar o relatório"));
    auto* menu = new QMenu(bbExportar_);
    for (TFormatoExportacao f : dados.Exportacoes)
        menu->addAction(ExportacaoRelatorio::NomeFormato(f),
                        [this, f] { EscolherArquivoExportacao(f); });
    bbExportar_->setMenu(menu);
    bbExportar_->setPopupMode(QToolButton::InstantPopup);
    // With no export format the menu would open empty, so the button is disabled instead.
    bbExportar_->setEnabled(!dados.Exportacoes.isEmpty());
    barra->addSeparator();
    QToolButton* primeira = botao(QStringLiteral("|<"), QStringLiteral("Primeira página"));
    QToolButton* anterior = botao(QStringLiteral("<"), QStringLiteral("Página anterior"));
    lPagina_ = new QLabel(this);
    barra->addWidget(lPagina_);
    QToolButton* proxima = botao(QStringLiteral(">"), QStringLiteral("Próxima página"));
    QToolButton* ultima = botao(QStringLiteral(">|"), QStringLiteral("Última página"));
    barra->addSeparator();
    QToolButton* ampliar = botao(QStringLiteral("+"), QStringLiteral("Ampliar"));
    QToolButton* reduzir = botao(QStringLiteral("-"), QStringLiteral("Reduzir"));
    QToolButton* largura = botao(QStringLiteral("Largura"), QStringLiteral("Ajustar à largura"));
    QToolButton* inteira =
        botao(QStringLiteral("Página inteira"), QStringLiteral("Mostrar a página inteira"));
    barra->addSeparator();
    QToolButton* fechar = botao(QStringLiteral("&Fechar"), QStringLiteral("Fechar"));

    preview_ = new QPrintPreviewWidget(impressora_.get(), this);
    // The page fitted to the width must not change the width it fits: a vertical scroll bar that
    // came and went with each new zoom would resize the view for ever. It is always there.
    for (QAbstractScrollArea* vista : preview_->findChildren<QAbstractScrollArea*>())
        vista->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Connected before updatePreview at the end of the constructor, which asks for the first
    // painting; connected later, that request would be lost and the preview would start blank.
    connect(preview_, &QPrintPreviewWidget::paintRequested, this,
            [this](QPrinter* p) { PintarPaginas(p); });
    connect(preview_, &QPrintPreviewWidget::previewChanged, this, [this] { AtualizarPagina(); });

    // The exception is handled here because Qt does not support exceptions leaving a slot. A
    // cancelled print dialog returns false, which needs no reaction.
    connect(bbImprimir_, &QToolButton::clicked, this, [this] {
        try {
            ImpressaoRelatorio::ImprimirComDialogo(relatorio_, this);
        } catch (const EVorstalException& e) {
            TMensagemPadrao::mensagem(e.Message, e.Message2, tmpErro);
        }
    });
    connect(primeira, &QToolButton::clicked, this, [this] { preview_->setCurrentPage(1); });
    connect(anterior, &QToolButton::clicked, this,
            [this] { preview_->setCurrentPage(preview_->currentPage() - 1); });
    connect(proxima, &QToolButton::clicked, this,
            [this] { preview_->setCurrentPage(preview_->currentPage() + 1); });
    connect(ultima, &QToolButton::clicked, this,
            [this] { preview_->setCurrentPage(preview_->pageCount()); });
    connect(ampliar, &QToolButton::clicked, preview_, [this] { preview_->zoomIn(); });
    connect(reduzir, &QToolButton::clicked, preview_, [this] { preview_->zoomOut(); });
    connect(largura, &QToolButton::clicked, preview_, &QPrintPreviewWidget::fitToWidth);
    connect(inteira, &QToolButton::clicked, preview_, &QPrintPreviewWidget::fitInView);
    connect(fechar, &QToolButton::clicked, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(barra);
    layout->addWidget(preview_, 1);
    // The zoom mode is chosen first, then the pages are requested.
    preview_->fitToWidth();
    preview_->updatePreview();
}

// Defined here, where QPrinter is a complete type; the header only declares it, and the unique_ptr
// needs the full type to delete it.
TF_RelatorioPreview::~TF_RelatorioPreview() = default;

// Paints the whole report, as no range is passed to Imprimir. It uses the same drawing path as
// real printing, so what is seen and what is printed come from one routine. The printer is the one
// the signal supplies.
void TF_RelatorioPreview::PintarPaginas(QPrinter* impressora) {
    try {
        ImpressaoRelatorio::Imprimir(relatorio_, *impressora);
    } catch (const EVorstalException& e) {
        TMensagemPadrao::mensagem(e.Message, e.Message2, tmpErro);
    }
}

// Both numbers are read back from the widget instead of being counted here, so the label also
// follows page changes that did not come from the bar's buttons.
void TF_RelatorioPreview::AtualizarPagina() {
    lPagina_->setText(QStringLiteral(" Página %1 de %2 ")
                          .arg(preview_->currentPage())
                          .arg(preview_->pageCount()));
}

bool TF_RelatorioPreview::Exportar(TFormatoExportacao formato, const QString& arquivo) {
    try {
        // The menu offers just the listed formats, but this method is public and can be called
        // with another one. The refusal is thrown inside the try, so it is shown and answered with
        // false like a failed write.
        if (!dados_.Exportacoes.contains(formato))
            throw EVorstalError(QStringLiteral("Este relatório não oferece exportação em %1.")
                                    .arg(ExportacaoRelatorio::NomeFormato(formato)));
        ExportacaoRelatorio::Exportar(relatorio_, formato, arquivo);
        return true;
    } catch (const EVorstalException& e) {
        TMensagemPadrao::mensagem(e.Message, e.Message2, tmpErro);
        return false;
    }
}

void TF_RelatorioPreview::EscolherArquivoExportacao(TFormatoExportacao formato) {
    // Suggests a file in the user's home folder named after the report: the title Apuracao gives
    // Apuracao plus a dot and the format's extension, and an empty title gives relatorio.
    const QString sugerido = QDir::home().filePath(
        (relatorio_.Titulo.isEmpty() ? QStringLiteral("relatorio") : relatorio_.Titulo) +
        QLatin1Char('.') + ExportacaoRelatorio::Extensao(formato));
    const QString arquivo =
        QFileDialog::getSaveFileName(this, QStringLiteral("Exportar relatório"), sugerido,
                                     ExportacaoRelatorio::FiltroArquivo(formato));
    // An empty name means the user cancelled the file dialog.
    if (!arquivo.isEmpty())
        Exportar(formato, arquivo);
}

void TF_RelatorioPreview::MostrarJanela(const TRelatorioPreparado& relatorio,
                                        const TDadosPreview& dados) {
    // The window lives on the stack and exec blocks until it is closed, so the report has to stay
    // valid only for this call.
    TF_RelatorioPreview janela(relatorio, dados);
    janela.exec();
}

void TF_RelatorioPreview::Apresentar(const TRelatorioPreparado& relatorio,
                                     const TDadosPreview& dados) {
    const TApresentadorRelatorio& apresentador = ApresentadorAtual();
    if (apresentador)
        apresentador(relatorio, dados);
    else
        MostrarJanela(relatorio, dados);
}

// Builds the window data from the view, the report's own title winning over the view's name, and
// goes on through the other overload, so a replaced presenter receives list reports too.
void TF_RelatorioPreview::Apresentar(const TF_RelView& view, const TRelatorioPreparado& relatorio) {
    TDadosPreview dados;
    dados.Titulo = relatorio.Titulo.isEmpty() ? view.NomeRelatorio() : relatorio.Titulo;
    dados.Exportacoes = view.Exportacoes();
    Apresentar(relatorio, dados);
}

// The previous presenter is handed back so that the caller can put it back later by passing it to
// this same method.
TApresentadorRelatorio TF_RelatorioPreview::DefinirApresentador(
    TApresentadorRelatorio apresentador) {
    TApresentadorRelatorio anterior = std::move(ApresentadorAtual());
    ApresentadorAtual() = std::move(apresentador);
    return anterior;
}
