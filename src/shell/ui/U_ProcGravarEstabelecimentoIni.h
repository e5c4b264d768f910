#pragma once

#include "U_ProcessamentoPadrao.h"

class QCheckBox;
class QPushButton;
class TComboBoxVorstal;

// The window in which the user chooses the workstation's default establishment among the
// logged taxpayer's establishments (or, with "Aceitar Estabelecimento em Branco", none).
class TF_ProcGravarEstabelecimentoIni : public TF_ProcessamentoPadrao {
    Q_OBJECT
  public:
    explicit TF_ProcGravarEstabelecimentoIni(QWidget* parent = nullptr);
    ~TF_ProcGravarEstabelecimentoIni() override;

    void ConfigurarFormulario() override;
    // The establishments listed, nothing selected, then the stored default selected when it is
    // one of them. Runs the first time the window is shown.
    void FormShow();
    void CarregarEstabelecimentos();
    void BB_GravarClick();
    void BB_CancelarClick();
    void BB_AjudaClick();
    void CK_EstabelecimentoEmBrancoClick();

    QPushButton* BB_Gravar = nullptr;
    QPushButton* BB_Cancelar = nullptr;
    QPushButton* BB_Ajuda = nullptr;
    TComboBoxVorstal* CB_Estabelecimento = nullptr;
    QCheckBox* CK_EstabelecimentoEmBranco = nullptr;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void Montar();

    bool mostrado_ = false;
};
