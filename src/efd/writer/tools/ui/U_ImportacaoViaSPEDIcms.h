#pragma once

#include <QString>
#include <array>

#include "U_ProcessamentoPadrao.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTimer;
class TImportarDadosSPEDIcms;

// "Integração via arquivo de SPED ICMS": the user picks an EFD ICMS/IPI file and the layout
// version and runs the import into the registers and movements. The import runs inside the
// button's handler and lets the event loop run between lines and rows; a 500 ms timer on the
// window's own thread shows its progress, times and the step markers meanwhile.
class TF_ImportacaoViaSPEDIcms : public TF_ProcessamentoPadrao {
    Q_OBJECT
  public:
    explicit TF_ImportacaoViaSPEDIcms(QWidget* parent = nullptr);
    ~TF_ImportacaoViaSPEDIcms() override;

    void ConfigurarFormulario() override;
    // The base's creation, then the version list.
    void FormCreate();

    // The progress the running import writes.
    QString PontoProc;
    QString PercProc;

    TImportarDadosSPEDIcms* Importador() const;

    // --- Components ---
    QLabel* L_Descricao = nullptr;
    QLineEdit* E_Caminho = nullptr;
    QPushButton* BtnDiretorio = nullptr;
    QLabel* RzLabel1 = nullptr;
    QComboBox* CB_VersaoArquivoFiscal = nullptr;
    QCheckBox* CB_ValidarDigitoGTIN = nullptr;
    QGroupBox* G_Operacoes = nullptr;
    QPushButton* btbImportar = nullptr;
    QPushButton* btbSair = nullptr;
    QPushButton* BB_Ajuda = nullptr;
    QGroupBox* G_Status = nullptr;
    QLabel* L_Processamento = nullptr;
    QLabel* L_PontoProc = nullptr;
    QProgressBar* PS_Processamento = nullptr;
    QLabel* L_Inicio_proc = nullptr;
    QLabel* L_Tempo = nullptr;
    QLabel* L_FimProc = nullptr;
    QGroupBox* GB_Alerta = nullptr;
    std::array<QLabel*, 5> I_Processo{};
    QTimer* T_Principal = nullptr;

    // --- Event handlers ---
    void BtnDiretorioClick();
    void btbImportarClick();
    void btbSairClick();
    void BB_AjudaClick();
    // One refresh of the status group and the step markers.
    void T_PrincipalRun();

  private:
    void Montar();
    void CarregarVersoes();

    bool FPiscar = false;
};
