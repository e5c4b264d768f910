#pragma once

#include "U_CadTabelaCodigo.h"
#include "U_ClientDataSet.h"

class TDBComboBoxVorstal;
class TDBDateTimeEditVorstal;
class TDBEditVorstal;
class TDBSpinEditVorstal;

// The register window of the logged taxpayer's accounting years. A new year starts with the
// complete-chart criterion and reduced numbers of 5 digits; saving sets the year code to the
// year of the validity date. The mask editors take only "9" and ".". A year with accounts or
// cost centres is only viewed: "&Alterar" and "&Excluir" leave it in the view mode.
class TF_CadExercicioContabil : public TF_CadTabelaCodigo {
    Q_OBJECT
  public:
    explicit TF_CadExercicioContabil(QWidget* parent = nullptr);

    void ConfigurarFormulario() override;
    void BB_IncluirClick() override;
    void BB_AlterarClick() override;
    void BB_ExcluirClick() override;
    void BB_GravarClick() override;

    TDBEditVorstal* E_DES_EXERCICIO_CONTABIL = nullptr;
    TDBEditVorstal* E_MSK_GRUPO_ATIVO = nullptr;
    TDBEditVorstal* E_MSK_CONTA_CONTABIL = nullptr;
    TDBEditVorstal* E_MSK_CENTRO_CUSTO = nullptr;
    TDBDateTimeEditVorstal* E_DTA_VIGENCIA = nullptr;
    TDBComboBoxVorstal* DBC_FLG_TIPO_CAD_PLANO = nullptr;
    TDBSpinEditVorstal* S_FLG_TAMANHO_NUMERO_REDUZIDO = nullptr;
    // The two criteria the combo offers.
    TClientDataSet CDS_Combo;

  private:
    TDBEditVorstal* NovoEditMascaraConta(const QString& Nome, const QString& Campo,
                                         const QString& Rotulo);
    // The selected year is in use: says so and returns the window to the view mode.
    bool BloquearExercicioEmUso();
};
