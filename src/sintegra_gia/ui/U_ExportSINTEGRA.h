#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include "U_ProcessamentoPadrao.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class TPainelStatus;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTimer;
class TComboValores;
class TExportaSintegra;

// "Módulo de Exportação do SINTEGRA": writes the SINTEGRA file of one establishment of the
// logged taxpayer for whole months, one file for the period or one per month, into the chosen
// folder. Month names come from the program's own table, never from the machine's locale.
class TF_ExportSINTEGRA : public TF_ProcessamentoPadrao {
    Q_OBJECT
  public:
    explicit TF_ExportSINTEGRA(QWidget* parent = nullptr);
    ~TF_ExportSINTEGRA() override;

    void ConfigurarFormulario() override;
    // The base's creation, then the combos, the folder and the period.
    void FormCreate();

    // --- Handlers ---
    void btbCargaTextoClick();
    void btbLimpaGridClick();
    void BB_AjudaClick();
    // Picks the folder of the file into E_Caminho.
    void RzBitBtn1Click();
    void TM_ProcessamentoTimer();

    // The files written by the last export, in order (whole paths).
    const QStringList& ArquivosGerados() const { return FArquivosGerados; }
    // The period chosen: the first day of the start month, the last day of the end month.
    QDate PeriodoInicial() const;
    QDate PeriodoFinal() const;

    // --- Components ---
    QPushButton* btbCargaTexto = nullptr;
    QPushButton* btbLimpaGrid = nullptr;
    QPushButton* BB_Ajuda = nullptr;
    QLabel* L_Processamento = nullptr;
    QLabel* L_PontoProc = nullptr;
    QProgressBar* PS_Processamento = nullptr;
    QLabel* L_Descricao = nullptr;
    QLineEdit* E_Caminho = nullptr;
    // The "..." button beside E_Caminho.
    QPushButton* RzBitBtn1 = nullptr;
    TComboValores* cbxTipoEstrutura = nullptr;
    TComboValores* cbxTipoNaturezaOperacao = nullptr;
    TComboValores* cbxTipoFinalidade = nullptr;
    TComboValores* CB_ESTABELECIMENTO = nullptr;
    QGroupBox* G_Periodo = nullptr;
    TComboValores* cbxMesIni = nullptr;
    QSpinBox* speAnoIni = nullptr;
    TComboValores* cbxMesFim = nullptr;
    QSpinBox* speAnoFim = nullptr;
    QCheckBox* chbInventario = nullptr;
    QCheckBox* CB_MovtoECF = nullptr;
    QCheckBox* CB_GeararArquivoMes = nullptr;
    QTimer* TM_Processamento = nullptr;

  protected:
    // A run in progress keeps the window open: it is freed on closing.
    void closeEvent(QCloseEvent* event) override;

  private:
    TExportaSintegra* Exporta() const;
    // Writes the file of the period [Inicio, Fim]; PorMes names it by its month.
    void GerarArquivo(const QDate& Inicio, const QDate& Fim, bool PorMes);
    void CorBarra(const QColor& Cor);

    QStringList FMeses;
    QString FPontoProc;
    QString FPercProc;
    TPainelStatus* FPainelStatus = nullptr;
    bool FExecutando = false;
    QStringList FArquivosGerados;
};
