#pragma once

#include "U_CadastroFilhoPadrao.h"

class TDBEditVorstal;
class TLookupComboVorstal;

// The editor of one GTIN bar code of a product: the code (digits only), its unit among the
// logged taxpayer's units and the quantity of the product's unit in that packing. Taxpayer and
// product come from the product.
class TF_CadGTIN : public TF_CadastroFilhoPadrao {
    Q_OBJECT
  public:
    Q_INVOKABLE TF_CadGTIN(QWidget* owner, TConexaoServidor* ConexaoServidor,
                           TClasseNegocio* ObjetoPai);
    ~TF_CadGTIN() override;

    void ConfigurarFormulario() override;
    // On include, the product's taxpayer and code.
    void AcertarChaveObjetoFilho(TClasseNegocio* ObjetoPai, TClientDataSet* DataSet) override;

    TDBEditVorstal* E_COD_GTIN = nullptr;
    TLookupComboVorstal* LC_UND_GTIN = nullptr;
    TDBEditVorstal* E_EMB_GTIN = nullptr;

  protected:
    // Altering: the focus on the packing; including: on the bar code.
    void showEvent(QShowEvent* event) override;
};
