#pragma once

#include "U_LayOutNfeBase.h"

// The table of NF-e group L1: element comb, CIDE.
class TLayOutNFEL1 : public TLayOutNfeBase {
    Q_OBJECT
  public:
    using TLayOutNfeBase::TLayOutNfeBase;

  protected:
    void DefinirCampos() override;
};
