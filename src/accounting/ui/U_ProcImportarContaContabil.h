#pragma once

#include <QString>
#include <memory>

#include "U_ProcessamentoPadrao.h"

class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QStackedWidget;
class QTimer;
class TFM_FrameLOG;
class TImportarContaContabil;

// ".:. Módulo de Importação de Plano de Contas .:. ": loads a chart-of-accounts file into one
// accounting year of the logged taxpayer that has an account mask and no accounts yet; between
// runs it shows the integration-log frame with the refused lines.
class TF_ProcImportarContaContabil : public TF_ProcessamentoPadrao {
    Q_OBJECT
  public:
    explicit TF_ProcImportarContaContabil(QWidget* parent = nullptr);
    ~TF_ProcImportarContaContabil() override;

    void ConfigurarFormulario() override;
    // The base's creation, then the configuration once more (frame and first page).
    void FormCreate();

    // The progress the running import writes.
    QString PontoProc;
    QString PercProc;
    // The importer of the running import.
    std::unique_ptr<TImportarContaContabil> ImportarContaContabil;
    // The pauses handed to every importer (milliseconds per line, and of the closing step).
    int PausaLinha = 100;
    int PausaGravacao = 1000;

    QGroupBox* RG_TipoImportacao = nullptr;
    QPushButton* BB_Processar = nullptr;
    QPushButton* BB_Sair = nullptr;
    QPushButton* BB_Ajuda = nullptr;
    QGroupBox* GR_Status = nullptr;
    QLabel* L_PontoProc = nullptr;
    QProgressBar* PS_Processamento = nullptr;
    QStackedWidget* PC_Principal = nullptr;
    QWidget* TS_Log = nullptr;
    QWidget* TS_Diretorio = nullptr;
    TFM_FrameLOG* FM_FrameLogImportacao = nullptr;
    QLineEdit* E_Caminho = nullptr;
    QPushButton* BB_Diretorio = nullptr;
    QSpinBox* E_Exercicio = nullptr;
    QTimer* tmrimportacao = nullptr;

    // The selected item of RG_TipoImportacao (0 the logs, 1 the file).
    int TipoImportacao() const;

    void FormShow();
    void RG_TipoImportacaoClick(int Indice);
    void BB_ProcessarClick();
    void BB_DiretorioClick();
    void BB_SairClick();
    void BB_AjudaClick();
    void tmrimportacaoTimer();

  protected:
    void showEvent(QShowEvent* e) override;

  private:
    void Montar();
    void SelecionarPagina(int Indice);
    // The end of a run that read the file: logs shown, end message, window released.
    void FinalizarExecucao(bool Cancelado);
    void Liberar();
    QString Contribuinte() const;

    QButtonGroup* grupoTipo_ = nullptr;
    bool FCursorEspera = false;
    bool FMostrada = false;
};
