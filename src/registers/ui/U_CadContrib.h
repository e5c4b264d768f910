#pragma once

#include "U_CadastroFilhoPadrao.h"

class TDBComboBoxVorstal;
class TDBDateTimeEditVorstal;
class TDBEditVorstal;

// The editor of one PIS/COFINS rate row of a taxpayer. The incidence is chosen only for a
// taxpayer of both regimes ("3"), and only when the row is new; any other taxpayer's rows carry
// its own incidence.
class TF_CadContrib : public TF_CadastroFilhoPadrao {
    Q_OBJECT
  public:
    Q_INVOKABLE TF_CadContrib(QWidget* owner, TConexaoServidor* ConexaoServidor,
                              TClasseNegocio* ObjetoPai);

    void ConfigurarFormulario() override;
    // On include, the taxpayer's code and (unless it is "3") its incidence.
    void AcertarChaveObjetoFilho(TClasseNegocio* ObjetoPai, TClientDataSet* DataSet) override;

    TDBComboBoxVorstal* DBC_COD_FINC_TRIB = nullptr;
    TDBEditVorstal* E_ALQ_PIS_ENTRADA = nullptr;
    TDBEditVorstal* E_ALQ_COFINS_ENTRADA = nullptr;
    TDBEditVorstal* E_ALQ_PIS_SAIDA = nullptr;
    TDBEditVorstal* E_ALQ_COFINS_SAIDA = nullptr;
    TDBDateTimeEditVorstal* E_DTA_VIGENCIA = nullptr;

  private:
    // DES_INC_TRIB := the chosen incidence's description without its code.
    void CopiarDescricao();
};
