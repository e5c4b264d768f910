#pragma once

#include <QString>
#include <memory>

#include "U_ProcessamentoPadrao.h"

class QLabel;
class TPainelStatus;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTimer;
class TComboBoxVorstal;
class TExportaContaContabil;

// "Exportação do Plano de Contas": writes the chart of one accounting year of the taxpayer that
// owns the chosen establishment to PlanoContaContabil_<year>_<taxpayer>.csv in a folder.
class TF_ExportContaContabil : public TF_ProcessamentoPadrao {
    Q_OBJECT
  public:
    explicit TF_ExportContaContabil(QWidget* parent = nullptr);
    ~TF_ExportContaContabil() override;

    void ConfigurarFormulario() override;
    void FormCreate();

    QString PontoProc;
    QString PercProc;
    // The driver of the last run.
    std::unique_ptr<TExportaContaContabil> ExportaContaContabil;

    TComboBoxVorstal* CB_Estabelecimento = nullptr;
    TComboBoxVorstal* CB_Exercicio = nullptr;
    QLineEdit* E_Caminho = nullptr;
    QPushButton* BtnDiretorio = nullptr;
    QLineEdit* edtArquivo = nullptr;
    QPushButton* btbCargaTexto = nullptr;
    QPushButton* btbSair = nullptr;
    QPushButton* BB_Ajuad = nullptr;
    QLabel* L_Processamento = nullptr;
    QLabel* L_PontoProc = nullptr;
    QProgressBar* PS_Processamento = nullptr;
    QTimer* TM_Processamento = nullptr;

    void btbCargaTextoClick();
    void btbSairClick();
    void BB_AjuadClick();
    void BtnDiretorioClick();
    void CB_EstabelecimentoCloseUp();
    void CB_ExercicioCloseUp();
    void E_CaminhoExit();
    void TM_ProcessamentoTimer();

  private:
    void Montar();
    void AtribuirNomeDoArquivo();
    void CorBarra(const QColor& Cor);
    // The folder field with its final separator.
    void AcertarPasta();
    QString Contribuinte() const;

    TPainelStatus* FPainelStatus = nullptr;
};
