#pragma once

#include "U_LayOutNfeBase.h"

// The table of NF-e group N (ICMS90): element ICMS90.
class TLayOutNFENICMS90 : public TLayOutNfeBase {
    Q_OBJECT
  public:
    using TLayOutNfeBase::TLayOutNfeBase;

  protected:
    void DefinirCampos() override;
};
