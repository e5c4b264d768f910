#pragma once

#include "U_CadastroFilhoPadrao.h"

class TDBEditVorstal;
class TLookupComboVorstal;

// The IPI credit of an opening balance, to carry into the first bookkeeping month.
class TF_CadFiscalSaldoAberturaIPI : public TF_CadastroFilhoPadrao {
    Q_OBJECT
  public:
    Q_INVOKABLE TF_CadFiscalSaldoAberturaIPI(QWidget* owner, TConexaoServidor* ConexaoServidor,
                                             TClasseNegocio* ObjetoPai);

    void ConfigurarFormulario() override;
    void AcertarChaveObjetoFilho(TClasseNegocio* ObjetoPai, TClientDataSet* DataSet) override;

    TDBEditVorstal* E_VLR_SC_IPI = nullptr;

  protected:
    void showEvent(QShowEvent* event) override;
};
