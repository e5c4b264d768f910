#pragma once

#include "U_LayOutIntegracaoFiscal.h"

// The ERP integration file record 0401: GTIN bar codes of products, stored through TGTIN.
class TLayOut0401 : public TLayOutIntegracaoFiscal {
    Q_OBJECT
  public:
    explicit TLayOut0401(QObject* parent = nullptr);

  protected:
    void DefinirCampos() override;
};
