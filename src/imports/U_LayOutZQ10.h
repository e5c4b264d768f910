#pragma once

#include "U_LayOutIntegracaoFiscal.h"

// The ERP integration file record ZQ10: other fiscal documents, stored through TDoctoEx. Dates
// that are not real dates reach the row empty (an empty one takes the default "0", no date
// either); the situation is filled to two digits; a document of another bookkeeping period is
// refused.
class TLayOutZQ10 : public TLayOutIntegracaoFiscal {
    Q_OBJECT
  public:
    explicit TLayOutZQ10(QObject* parent = nullptr);

  protected:
    void DefinirCampos() override;
    void FormatarCampoImportacao(const QString& NomeCampo, QString& Valor,
                                 TTipoCampoLayout Tipo) override;
    bool ValidarRegistro(TClientDataSet* DataSet) override;
};
