#pragma once

#include "U_LayOutIntegracaoFiscal.h"

// The ERP integration file record ZQ01: units of measure, stored through TUndMedida.
class TLayOutZQ01 : public TLayOutIntegracaoFiscal {
    Q_OBJECT
  public:
    explicit TLayOutZQ01(QObject* parent = nullptr);

  protected:
    void DefinirCampos() override;
};
