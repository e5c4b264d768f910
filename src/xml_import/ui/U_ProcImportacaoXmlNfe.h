#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <memory>

#include "U_ProcessamentoPadrao.h"

class QButtonGroup;
class QFileSystemModel;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListView;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QTimer;
class QTreeView;
class TFM_FrameLOG;
class TImportaXmlNfe;

// "Processa importação de Xml NFe/CTe": imports a folder of NF-e, CT-e and CF-e XML files, or
// the files selected in it, with a default entry date, and shows the integration logs that XML
// imports left. The folder and the date are kept in the INI file (section IMPORTACAOXML).
//
// A run executes on the user-interface thread and lets the event loop run between files: while
// it runs the window refuses to close, its buttons are disabled and a second start is refused.
class TF_ImportaXmlNfe : public TF_ProcessamentoPadrao {
    Q_OBJECT
  public:
    explicit TF_ImportaXmlNfe(QWidget* parent = nullptr);
    ~TF_ImportaXmlNfe() override;

    void ConfigurarFormulario() override;

    // The importer of the current or last run; null before the first.
    TImportaXmlNfe* ImportarXmlNfe() const { return FImportarXmlNfe.get(); }
    bool Processando() const { return FProcessando; }
    // The folder shown, with its trailing separator.
    QString Pasta() const;
    void SetPasta(const QString& Pasta);
    // The names of the listed files, in list order.
    QStringList Arquivos() const;
    // Selects the listed files of those names (the others are deselected).
    void SelecionarArquivos(const QStringList& Nomes);

    // --- Components ---
    QGroupBox* rzgrp1 = nullptr;
    QGroupBox* RG_TipoImportacao = nullptr;
    QGroupBox* G_Operacoes = nullptr;
    QTreeView* tvPastas = nullptr;
    QLabel* RzLabel1 = nullptr;
    QLineEdit* DT_PadraoXML = nullptr;
    QPushButton* btnProcessar = nullptr;
    QPushButton* btnCancelarProcesso = nullptr;
    QPushButton* btbSair = nullptr;
    QPushButton* BB_Ajuda = nullptr;
    QGroupBox* G_Status = nullptr;
    QLabel* L_PontoProc = nullptr;
    QProgressBar* PS_Processamento = nullptr;
    QStackedWidget* PC_XMLNFE = nullptr;
    QWidget* TS_LOG = nullptr;
    QWidget* TS_Diretorio = nullptr;
    TFM_FrameLOG* FM_FrameLOGIntegracao = nullptr;
    QListView* flbArquivos = nullptr;
    QTimer* Timer1 = nullptr;

    // The item of "Tipo de Integração": 0 the logs, 1 the XML import.
    int TipoImportacao() const;
    void SetTipoImportacao(int Indice);

    // --- Event handlers ---
    void FormShow();
    void ConfigurarTipoImportacao(int Indice);
    void flbArquivosChange();
    void btnProcessarClick();
    void btnCancelarProcessoClick();
    void Timer1Timer();

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void Montar();
    QWidget* MontarOperacoes();
    // The run's last step, also after a failure: the window's state, the INI and the logs.
    void Finalizar(const QString& Pasta);
    void ConfigurarFrameLog();

    std::unique_ptr<TImportaXmlNfe> FImportarXmlNfe;
    bool FProcessando = false;
    bool FMostrada = false;
    QFileSystemModel* modeloPastas_ = nullptr;
    QFileSystemModel* modeloArquivos_ = nullptr;
    QButtonGroup* grupoTipo_ = nullptr;
};
