#pragma once

#include <QDialog>
#include <QList>
#include <QString>
#include <functional>
#include <memory>

#include "U_ExportacaoRelatorio.h"
#include "U_RelatorioPreparado.h"

class QLabel;
class QPrinter;
class QPrintPreviewWidget;
class QToolButton;
class TF_RelView;

// What the preview shows besides the pages: the window title and the export filters offered.
struct TDadosPreview {
    QString Titulo;
    QList<TFormatoExportacao> Exportacoes;
};

// Shows a prepared report: the real modal preview by default; tests put a receiver in its place
// and get the prepared report instead of a blocking window.
using TApresentadorRelatorio =
    std::function<void(const TRelatorioPreparado& relatorio, const TDadosPreview& dados)>;

// The report preview: a modal window around QPrintPreviewWidget with page navigation, zoom,
// printing and the export filters of the report's view.
class TF_RelatorioPreview : public QDialog {
    Q_OBJECT
  public:
    TF_RelatorioPreview(const TRelatorioPreparado& relatorio, const TDadosPreview& dados,
                        QWidget* parent = nullptr);
    ~TF_RelatorioPreview() override;

    // Hands the report to the presenter in force.
    static void Apresentar(const TRelatorioPreparado& relatorio, const TDadosPreview& dados);
    // The same for a list report's view: its title and its export filters.
    static void Apresentar(const TF_RelView& view, const TRelatorioPreparado& relatorio);
    // Shows the real window modally.
    static void MostrarJanela(const TRelatorioPreparado& relatorio, const TDadosPreview& dados);
    // Replaces the presenter (an empty one restores the real window); returns the previous one.
    static TApresentadorRelatorio DefinirApresentador(TApresentadorRelatorio apresentador);

    const TRelatorioPreparado& Relatorio() const { return relatorio_; }
    QPrintPreviewWidget* Preview() const { return preview_; }
    QToolButton* BB_Imprimir() const { return bbImprimir_; }
    QToolButton* BB_Exportar() const { return bbExportar_; }

    // Exports to a file; a failure is shown in the standard message box. True when written.
    bool Exportar(TFormatoExportacao formato, const QString& arquivo);

  private:
    void PintarPaginas(QPrinter* impressora);
    void EscolherArquivoExportacao(TFormatoExportacao formato);
    void AtualizarPagina();

    TRelatorioPreparado relatorio_;
    TDadosPreview dados_;
    std::unique_ptr<QPrinter> impressora_;
    QPrintPreviewWidget* preview_ = nullptr;
    QToolButton* bbImprimir_ = nullptr;
    QToolButton* bbExportar_ = nullptr;
    QLabel* lPagina_ = nullptr;
};
