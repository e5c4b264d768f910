#pragma once

#include "U_CadastroFilhoPadrao.h"

class TDBEditVorstal;
class TLookupComboVorstal;

// The ICMS credit of an opening balance, to carry into the first bookkeeping month.
class TF_CadFiscalSaldoAberturaICMS : public TF_CadastroFilhoPadrao {
    Q_OBJECT
  public:
    Q_INVOKABLE TF_CadFiscalSaldoAberturaICMS(QWidget* owner, TConexaoServidor* ConexaoServidor,
                                              TClasseNegocio* ObjetoPai);

    void ConfigurarFormulario() override;
    void AcertarChaveObjetoFilho(TClasseNegocio* ObjetoPai, TClientDataSet* DataSet) override;

    TDBEditVorstal* E_VLR_SLD_CREDOR_TRANSPORTAR = nullptr;

  protected:
    void showEvent(QShowEvent* event) override;
};
