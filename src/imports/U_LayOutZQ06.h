#pragma once

#include "U_LayOutIntegracaoFiscal.h"

// The ERP integration file record ZQ06: fiscal document items, stored through TDoctoFiscalItem, or
// TDoctoFiscalItemServico when the activity type is 9 (service). The ICMS CST is filled to three
// digits; an item of another bookkeeping period is refused.
class TLayOutZQ06 : public TLayOutIntegracaoFiscal {
    Q_OBJECT
  public:
    explicit TLayOutZQ06(QObject* parent = nullptr);

  protected:
    void DefinirCampos() override;
    void FormatarCampoImportacao(const QString& NomeCampo, QString& Valor,
                                 TTipoCampoLayout Tipo) override;
    bool ValidarRegistro(TClientDataSet* DataSet) override;
    void PrepararObjetoNegocio() override;
};
