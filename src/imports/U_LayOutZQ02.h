#pragma once

#include "U_LayoutBase.h"

// The ERP integration file record ZQ02: establishments, stored through TEstabelecimento.
class TLayOutZQ02 : public TLayoutBase {
    Q_OBJECT
  public:
    explicit TLayOutZQ02(QObject* parent = nullptr);

  protected:
    void DefinirCampos() override;
};
