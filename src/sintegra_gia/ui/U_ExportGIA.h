#pragma once

#include <QString>
#include <QStringList>
#include <memory>

#include "U_ProcessamentoPadrao.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTimer;
class TComboValores;
class TExportaGIA;
class TPainelStatus;

// ".:Módulo de Geração GIA:.": writes the GIA file of one establishment of the logged taxpayer
// for one month into the chosen folder. A month whose fiscal bookkeeping may still be edited is
// refused: the period check runs when the window is shown, when the month, the year or the
// establishment changes, and again at export. Month names come from the program's own table.
class TF_ExportGIA : public TF_ProcessamentoPadrao {
    Q_OBJECT
  public:
    explicit TF_ExportGIA(QWidget* parent = nullptr);
    ~TF_ExportGIA() override;

    void ConfigurarFormulario() override;
    // The base's creation, then the combos, the folder, the period and the file name.
    void FormCreate();

    // --- Handlers ---
    void btbCargaTextoClick();
    void btbSairClick();
    void BB_AjudaClick();
    void BtnDiretorioClick();
    void TM_ProcessamentoTimer();
    // Runs CarregaEscrita for the chosen month and establishment and shows GB_Alerta while the
    // period may still be edited.
    void VerificarPeriodoEscrita();
    // "GIA" + MM + YYYY + "-" + establishment (or taxpayer) + ".PRF".
    void MontarNomeArquivo();

    // The exporter of the last run (null before the first).
    TExportaGIA* ExportaGIA() const { return FExportaGIA.get(); }
    // Whether the chosen period may still be edited (the last check's answer).
    bool PeriodoAberto() const { return FPeriodoAberto; }

    // --- Components ---
    QPushButton* btbCargaTexto = nullptr;
    QPushButton* btbSair = nullptr;
    QPushButton* BB_Ajuda = nullptr;
    QLabel* L_Processamento = nullptr;
    QLabel* L_PontoProc = nullptr;
    QProgressBar* PS_Processamento = nullptr;
    TComboValores* CB_Estabelecimento = nullptr;
    TComboValores* CB_MesApuracao = nullptr;
    QSpinBox* SE_AnoApuracao = nullptr;
    TComboValores* CB_TipoApuracao = nullptr;
    TComboValores* CB_TipoGIA = nullptr;
    TComboValores* CB_Transmitida = nullptr;
    QLineEdit* E_Versao = nullptr;
    QLineEdit* E_Caminho = nullptr;
    QLineEdit* edtArquivoGIA = nullptr;
    QPushButton* BtnDiretorio = nullptr;
    QGroupBox* GB_Alerta = nullptr;
    QTimer* TM_Processamento = nullptr;

  protected:
    void showEvent(QShowEvent* event) override;
    // A run in progress keeps the window open.
    void closeEvent(QCloseEvent* event) override;

  private:
    TExportaGIA* Verificador() const;
    void CorBarra(const QColor& Cor);
    void Exportar();

    QStringList stlMeses;
    QString PontoProc;
    QString PercProc;
    std::unique_ptr<TExportaGIA> FExportaGIA;
    TPainelStatus* FPainelStatus = nullptr;
    bool FPeriodoAberto = true;
    bool FExecutando = false;
    bool FPronto = false;
};
