#pragma once

#include "U_LayOutIntegracaoFiscal.h"

// The ERP integration file record ZQ11: items of other fiscal documents, stored through
// TDoctoExItem. The ICMS CST is filled to three digits as the fiscal document items have it; the
// trailing columns for the values of the XML document are never filled from the line; an item of
// another bookkeeping period is refused.
class TLayOutZQ11 : public TLayOutIntegracaoFiscal {
    Q_OBJECT
  public:
    explicit TLayOutZQ11(QObject* parent = nullptr);

  protected:
    void DefinirCampos() override;
    void FormatarCampoImportacao(const QString& NomeCampo, QString& Valor,
                                 TTipoCampoLayout Tipo) override;
    bool ValidarRegistro(TClientDataSet* DataSet) override;
};
