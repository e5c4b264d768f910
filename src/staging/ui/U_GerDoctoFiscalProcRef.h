#pragma once

#include "U_CadastroFilhoPadrao.h"

class TLookupComboVorstal;

// The editor of one referenced process of a staged document; "&Confirmar" waits for the
// process.
class TF_GerDoctoFiscalProcRef : public TF_CadastroFilhoPadrao {
    Q_OBJECT
  public:
    Q_INVOKABLE TF_GerDoctoFiscalProcRef(QWidget* owner, TConexaoServidor* ConexaoServidor,
                                         TClasseNegocio* ObjetoPai);
    ~TF_GerDoctoFiscalProcRef() override;

    void ConfigurarFormulario() override;
    void AcertarChaveObjetoFilho(TClasseNegocio* ObjetoPai, TClientDataSet* DataSet) override;
    void BB_ConfirmarClick() override;
    // des_ProcRef := the list's text.
    void LC_ProcessoReferenciadoCloseUp();

    TLookupComboVorstal* LC_ProcessoReferenciado = nullptr;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void AtualizarConfirmar();
};
