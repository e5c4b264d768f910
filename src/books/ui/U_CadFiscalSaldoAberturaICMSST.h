#pragma once

#include "U_CadastroFilhoPadrao.h"

class TDBEditVorstal;
class TLookupComboVorstal;

// The ICMS-ST credit of an opening balance for one state.
class TF_CadFiscalSaldoAberturaICMSST : public TF_CadastroFilhoPadrao {
    Q_OBJECT
  public:
    Q_INVOKABLE TF_CadFiscalSaldoAberturaICMSST(QWidget* owner, TConexaoServidor* ConexaoServidor,
                                                TClasseNegocio* ObjetoPai);

    void ConfigurarFormulario() override;
    void AcertarChaveObjetoFilho(TClasseNegocio* ObjetoPai, TClientDataSet* DataSet) override;

    TLookupComboVorstal* C_UF = nullptr;
    TDBEditVorstal* E_VLR_SLD_CRED_ST_TRANSPORTAR = nullptr;

  protected:
    void showEvent(QShowEvent* event) override;
};
