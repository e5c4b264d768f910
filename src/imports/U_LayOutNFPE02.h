#pragma once

#include "U_LayOutNFP.h"

// Record E02 of the ECF day file: the establishment using the unit, stored through
// TEstabelecimento; its date becomes dd/mm/yyyy and its grand total a text with two decimals.
class TLayOutNFPE02 : public TLayOutNFP {
    Q_OBJECT
  public:
    explicit TLayOutNFPE02(QObject* parent = nullptr);

  protected:
    void DefinirCampos() override;
    void FormatarCampoImportacao(const QString& NomeCampo, QString& Valor,
                                 TTipoCampoLayout Tipo) override;
};
