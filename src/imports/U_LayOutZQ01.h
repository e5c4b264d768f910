#pragma once

#include "U_LayoutBase.h"

// The ERP integration file record ZQ01: units of measure, stored through TUndMedida.
class TLayOutZQ01 : public TLayoutBase {
    Q_OBJECT
  public:
    explicit TLayOutZQ01(QObject* parent = nullptr);

  protected:
    void DefinirCampos() override;
};
