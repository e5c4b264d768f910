#pragma once

#include "U_LayOutNFP.h"

// Record E14 of the ECF day file: one fiscal coupon (its number, date and buyer); its date becomes
// dd/mm/yyyy.
class TLayOutNFPE14 : public TLayOutNFP {
    Q_OBJECT
  public:
    explicit TLayOutNFPE14(QObject* parent = nullptr);

  protected:
    void DefinirCampos() override;
    void FormatarCampoImportacao(const QString& NomeCampo, QString& Valor,
                                 TTipoCampoLayout Tipo) override;
};
