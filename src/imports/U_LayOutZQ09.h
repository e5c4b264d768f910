#pragma once

#include "U_LayOutIntegracaoFiscal.h"

// The ERP integration file record ZQ09: import declarations of fiscal documents, stored through
// TDoctoFiscalImp. The bookkeeping key is read, not compared.
class TLayOutZQ09 : public TLayOutIntegracaoFiscal {
    Q_OBJECT
  public:
    explicit TLayOutZQ09(QObject* parent = nullptr);

  protected:
    void DefinirCampos() override;
};
