#pragma once

#include "U_CadTabelaCodigo.h"

class QCheckBox;
class QLineEdit;
class TDBCheckBoxVorstal;
class TDBComboBoxVorstal;
class TDBEditMascaraVorstal;
class TDBEditVorstal;
class TF_FrameBase;
class TContribuinte;
class TLookupComboVorstal;

// The register window of the tenant's taxpayers, with their PIS/COFINS rates and their history
// rows. Reachable before a taxpayer is chosen at login: saving the first taxpayer of an
// installation creates its head-office establishment, tells the user to restart and ends the
// program through the main window's exit.
class TF_CadContribuinte : public TF_CadTabelaCodigo {
    Q_OBJECT
  public:
    explicit TF_CadContribuinte(QWidget* parent = nullptr);

    void ConfigurarFormulario() override;
    // The rate list and the history list of the row.
    void ParametrizarListaObjetosFilhos() override;
    void BB_IncluirClick() override;
    void BB_AlterarClick() override;
    void BB_GravarClick() override;
    void BB_FecharClick() override;

    // The incidence decides which of the credit method and the cumulative criterion apply.
    void RegraIncidencia();

    TDBEditMascaraVorstal* E_COD_FCONTRIBUINTE = nullptr;
    TDBEditVorstal* E_NOM_CONTRIBUINTE = nullptr;
    TDBEditVorstal* E_NUM_SUFRAMA_CONTRIBUINTE = nullptr;
    TDBComboBoxVorstal* DBC_FLG_NAT_PJ = nullptr;
    TDBComboBoxVorstal* DBC_FLG_IND_ATIV = nullptr;
    TDBComboBoxVorstal* DBC_FLG_INC_TRIB = nullptr;
    TDBComboBoxVorstal* DBC_FLG_APRO_CRED = nullptr;
    TDBComboBoxVorstal* DBC_FLG_TIPO_CONT = nullptr;
    TDBComboBoxVorstal* DBC_FLG_REG_CUM = nullptr;
    TLookupComboVorstal* LC_COD_FMUNICIPIO = nullptr;
    TLookupComboVorstal* LC_COD_FSISTEMA = nullptr;
    TLookupComboVorstal* LC_COD_CNAE = nullptr;
    QWidget* TS_Contribuicoes = nullptr;
    TF_FrameBase* FM_Contribuicoes = nullptr;
    QWidget* TS_Historico = nullptr;
    QLineEdit* E_CodigoHistorico = nullptr;
    TF_FrameBase* FM_Historico = nullptr;
    QWidget* TS_Parametrizacao = nullptr;
    TDBCheckBoxVorstal* DBCB_ValidaGTIN = nullptr;
    TLookupComboVorstal* LC_COD_AJUSTE_ICMS = nullptr;

  private:
    // The head office of the taxpayer just included (its row as it was saved); a failure is
    // logged and shown with its reason.
    void IncluirMatriz(TContribuinte& Contribuinte);
    // The end after the first taxpayer of an installation: the restart message and the main
    // window's exit.
    void EncerrarAposPrimeiroContribuinte();
};
