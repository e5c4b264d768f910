#pragma once

#include "U_LayOutNFP.h"

// Record E12 of the ECF day file: one Z reduction, stored through TReducaoZ; its date becomes
// dd/mm/yyyy and its gross value a text with two decimals.
class TLayOutNFPE12 : public TLayOutNFP {
    Q_OBJECT
  public:
    explicit TLayOutNFPE12(QObject* parent = nullptr);

  protected:
    void DefinirCampos() override;
    void FormatarCampoImportacao(const QString& NomeCampo, QString& Valor,
                                 TTipoCampoLayout Tipo) override;
};
