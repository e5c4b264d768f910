#pragma once

#include "U_CadastroFilhoPadrao.h"

class TDBDateTimeEditVorstal;
class TDBEditVorstal;

// The editor of one instalment of an invoice: number, due date and value. A new instalment
// takes the invoice's key from the invoice object.
class TF_CadFaturaNFParcela : public TF_CadastroFilhoPadrao {
    Q_OBJECT
  public:
    Q_INVOKABLE TF_CadFaturaNFParcela(QWidget* owner, TConexaoServidor* ConexaoServidor,
                                      TClasseNegocio* ObjetoPai);
    ~TF_CadFaturaNFParcela() override;

    void ConfigurarFormulario() override;
    // On include, the invoice's six key values; nothing on change.
    void AcertarChaveObjetoFilho(TClasseNegocio* ObjetoPai, TClientDataSet* DataSet) override;
    // FLG_STATUS_REG := 1, then the standard confirmation.
    void BB_ConfirmarClick() override;

    TDBEditVorstal* E_NumParcela = nullptr;
    TDBDateTimeEditVorstal* E_DataVencimento = nullptr;
    TDBEditVorstal* E_ValorParcela = nullptr;

  protected:
    // The focus on the instalment number.
    void showEvent(QShowEvent* event) override;
};
