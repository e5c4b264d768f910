#pragma once

#include "U_CadTabelaCodigo.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTimer;
class TDBCheckBoxVorstal;
class TDBDateTimeEditVorstal;
class TDBEditVorstal;
class TDBMemoVorstal;
class TTIPI;

// The register window of the NCM/TIPI table (tab_ftipi), with the page "Integração CSV" that
// imports and exports the table as a CSV file.
//
// Besides the standard operation the window keeps a mode of its own (ModoIntegracao): include,
// alter and delete set theirs, "Integração CSV" sets toImportar1 (the integration page, with
// the other operations disabled), "&Voltar" sets toBrowser and a save toImportar2; ConfigurarTela
// applies it after the standard screen set-up.
class TF_CadTIPI : public TF_CadTabelaCodigo {
    Q_OBJECT
  public:
    explicit TF_CadTIPI(QWidget* parent = nullptr);

    void ConfigurarFormulario() override;
    void ConfigurarTela() override;
    void BB_IncluirClick() override;
    void BB_AlterarClick() override;
    void BB_ExcluirClick() override;
    void BB_GravarClick() override;

    // --- The integration page ---
    void BB_IntegracaoClick();
    void BB_AbrirArquivoClick();
    void BB_ImportarClick();
    void BB_ExportarClick();
    void BB_VoltarClick();
    // The timer's tick: the progress of the running import.
    void TM_ProcessamentoTimer();

    TTipoOperacao ModoIntegracao() const { return FModoIntegracao; }
    TTIPI* TIPI() const;

    // Record page.
    TDBEditVorstal* E_NCM = nullptr;
    TDBEditVorstal* E_EX = nullptr;
    TDBMemoVorstal* M_Descricao = nullptr;
    TDBEditVorstal* E_Unidade = nullptr;
    TDBEditVorstal* E_IPI = nullptr;
    TDBDateTimeEditVorstal* DTE_Vigencia = nullptr;
    TDBDateTimeEditVorstal* DTE_Validade = nullptr;
    TDBCheckBoxVorstal* CB_Ativo = nullptr;
    // Operations group.
    QPushButton* BB_Integracao = nullptr;
    // Integration page.
    QWidget* TS_Integracao = nullptr;
    TDBDateTimeEditVorstal* DTE_DataIntegracao = nullptr;
    QLineEdit* E_Caminho = nullptr;
    QPushButton* BB_AbrirArquivo = nullptr;
    QCheckBox* CB_DesativarNCM = nullptr;
    QPushButton* BB_Importar = nullptr;
    QPushButton* BB_Exportar = nullptr;
    QPushButton* BB_Voltar = nullptr;
    QLabel* L_Processamento = nullptr;
    QProgressBar* PB_Status = nullptr;
    QTimer* TM_Processamento = nullptr;

    // The progress fields the import writes: the line being processed and the total.
    int ProcAtual = 0;
    int ProcTotal = 0;

  protected:
    // While an import runs, closing asks to cancel it: the window then closes once the import
    // has stopped and written its rejects file.
    void closeEvent(QCloseEvent* event) override;

  private:
    void MontarRegistro();
    QWidget* MontarIntegracao();
    void AplicarModoIntegracao();

    TTipoOperacao FModoIntegracao = toBrowser;
    bool FImportando = false;
    bool FFecharAposImportacao = false;
};
