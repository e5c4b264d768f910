#pragma once

#include "U_LayOutNfeBase.h"

// The table of NF-e group N (ICMS60): element ICMS60.
class TLayOutNFENICMS60 : public TLayOutNfeBase {
    Q_OBJECT
  public:
    using TLayOutNfeBase::TLayOutNfeBase;

  protected:
    void DefinirCampos() override;
};
