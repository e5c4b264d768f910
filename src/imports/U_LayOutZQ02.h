#pragma once

#include "U_LayOutIntegracaoFiscal.h"

// The ERP integration file record ZQ02: establishments, stored through TEstabelecimento.
class TLayOutZQ02 : public TLayOutIntegracaoFiscal {
    Q_OBJECT
  public:
    explicit TLayOutZQ02(QObject* parent = nullptr);

  protected:
    void DefinirCampos() override;
};
