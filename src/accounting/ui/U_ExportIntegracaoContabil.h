#pragma once

#include <QString>
#include <memory>

#include "U_ProcessamentoPadrao.h"

class QCheckBox;
class QLabel;
class TPainelStatus;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTimer;
class TComboBoxVorstal;
class TDBDateTimeEditVorstal;
class TExportaIntegracaoContabil;

// "Módulo de Geração da Integração Contábil": exports the accounting entries of one
// establishment and one month of the logged taxpayer, with the accounting parameters of the
// chosen year, to "<folder>/IntegracaoContabil_<year>_<taxpayer>.txt". The checks and the entry
// query run before the file is touched; a refused or failed run leaves an earlier file as it
// was. The export button stays disabled while a run goes on.
class TF_ExportIntegracaoContabil : public TF_ProcessamentoPadrao {
    Q_OBJECT
  public:
    explicit TF_ExportIntegracaoContabil(QWidget* parent = nullptr);
    ~TF_ExportIntegracaoContabil() override;

    void ConfigurarFormulario() override;
    void FormCreate();

    // The current step and percentage of a run.
    QString PontoProc;
    int PercProc = 0;
    // The driver of the last run.
    std::unique_ptr<TExportaIntegracaoContabil> ExportaIntegracaoContabil;

    TComboBoxVorstal* CB_Estabelecimento = nullptr;
    TComboBoxVorstal* CB_Exercicio = nullptr;
    TDBDateTimeEditVorstal* E_DataInicial = nullptr;
    TDBDateTimeEditVorstal* E_DataFinal = nullptr;
    QCheckBox* CK_PDV = nullptr;
    QCheckBox* CK_Analitico = nullptr;
    QLineEdit* E_Caminho = nullptr;
    QPushButton* BB_Diretorio = nullptr;
    QLineEdit* E_Arquivo = nullptr;
    QPushButton* BB_CargaTexto = nullptr;
    QPushButton* btbSair = nullptr;
    QPushButton* BB_Ajuda = nullptr;
    QLabel* L_Processamento = nullptr;
    QLabel* L_PontoProc = nullptr;
    QProgressBar* PS_Processamento = nullptr;
    QTimer* TM_Processamento = nullptr;

    void BB_CargaTextoClick();
    void BB_DiretorioClick();
    // "IntegracaoContabil_<year>_<taxpayer>.txt" once an establishment and a year are chosen.
    void AtribuirNomeDoArquivo();
    // The folder as typed, ending in "/".
    void E_CaminhoExit();
    void TM_ProcessamentoTimer();
    void btbSairClick();

  private:
    void Exportar();
    void CarregarCombos();
    QString Contribuinte() const;

    bool FExecutando = false;
    TPainelStatus* FPainelStatus = nullptr;
};
