#pragma once

#include "U_LayOutNFP.h"

// Record E13 of the ECF day file: one partial totalizer of a Z reduction; its value becomes a text
// with two decimals.
class TLayOutNFPE13 : public TLayOutNFP {
    Q_OBJECT
  public:
    explicit TLayOutNFPE13(QObject* parent = nullptr);

  protected:
    void DefinirCampos() override;
    void FormatarCampoImportacao(const QString& NomeCampo, QString& Valor,
                                 TTipoCampoLayout Tipo) override;
};
