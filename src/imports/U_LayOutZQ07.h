#pragma once

#include "U_LayOutIntegracaoFiscal.h"

// The ERP integration file record ZQ07: ECF Z reductions, stored through TReducaoZ. Dates are
// rewritten from ddmmyyyy without any test, so a bad one fails the line.
class TLayOutZQ07 : public TLayOutIntegracaoFiscal {
    Q_OBJECT
  public:
    explicit TLayOutZQ07(QObject* parent = nullptr);

  protected:
    void DefinirCampos() override;
    void FormatarCampoImportacao(const QString& NomeCampo, QString& Valor,
                                 TTipoCampoLayout Tipo) override;
};
