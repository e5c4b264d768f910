#pragma once

#include "U_CadAjusteICMSBase.h"

class TDBEditVorstal;

// The editor of one ICMS adjustment of a staged document: code, product of this document's
// items, observation, values and complement. Choosing the product recomputes the document's
// DIFAL of that product into the row; "&Confirmar" waits for code, observation and product.
class TF_GerDoctoFiscalAjICMS : public TF_CadAjusteICMSBase {
    Q_OBJECT
  public:
    Q_INVOKABLE TF_GerDoctoFiscalAjICMS(QWidget* owner, TConexaoServidor* ConexaoServidor,
                                        TClasseNegocio* ObjetoPai);
    ~TF_GerDoctoFiscalAjICMS() override;

    void ConfigurarFormulario() override;
    void AcertarChaveObjetoFilho(TClasseNegocio* ObjetoPai, TClientDataSet* DataSet) override;
    void BB_ConfirmarClick() override;
    // The DIFAL base, rate and amount of the row's product in this staged document.
    void RecalcularDiferencial();

    TDBEditVorstal* E_VLR_BASE_CALC_ICMS = nullptr;
    TDBEditVorstal* E_ALQ_ICMS = nullptr;
    TDBEditVorstal* E_VLR_ICMS = nullptr;
    TDBEditVorstal* E_VLR_OUTROS = nullptr;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void AtualizarConfirmar();
};
