#pragma once

#include "U_LayOutIntegracaoFiscal.h"

// The ERP integration file record ZQ08: ECF coupon item movements, stored through TMovtoECF. Dates
// are rewritten from ddmmyyyy without any test, so a bad one fails the line.
class TLayOutZQ08 : public TLayOutIntegracaoFiscal {
    Q_OBJECT
  public:
    explicit TLayOutZQ08(QObject* parent = nullptr);

  protected:
    void DefinirCampos() override;
    void FormatarCampoImportacao(const QString& NomeCampo, QString& Valor,
                                 TTipoCampoLayout Tipo) override;
};
