#pragma once

#include "U_LayOutNfeBase.h"

// The table of NF-e group Q: element PIS.
class TLayOutNFEQ : public TLayOutNfeBase {
    Q_OBJECT
  public:
    using TLayOutNfeBase::TLayOutNfeBase;

  protected:
    void DefinirCampos() override;
};
