#pragma once

#include "U_LayOutNFP.h"

// Record E15 of the ECF day file: one item of a coupon, stored through TMovtoECF; money carries two
// implied decimals and quantities three, texts are upper-cased.
class TLayOutNFPE15 : public TLayOutNFP {
    Q_OBJECT
  public:
    explicit TLayOutNFPE15(QObject* parent = nullptr);

  protected:
    void DefinirCampos() override;
    void FormatarCampoImportacao(const QString& NomeCampo, QString& Valor,
                                 TTipoCampoLayout Tipo) override;
};
