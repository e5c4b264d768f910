#pragma once

#include "U_LayOutIntegracaoFiscal.h"

// The ERP integration file record ZQ04: products and services, stored through TProduto. The bar
// code is filled on the left with zeros to 14 characters and the NCM keeps its digits only; the
// last field is a row column the line never fills.
class TLayOutZQ04 : public TLayOutIntegracaoFiscal {
    Q_OBJECT
  public:
    explicit TLayOutZQ04(QObject* parent = nullptr);

  protected:
    void DefinirCampos() override;
    void FormatarCampoImportacao(const QString& NomeCampo, QString& Valor,
                                 TTipoCampoLayout Tipo) override;
};
