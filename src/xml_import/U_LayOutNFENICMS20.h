#pragma once

#include "U_LayOutNfeBase.h"

// The table of NF-e group N (ICMS20): element ICMS20.
class TLayOutNFENICMS20 : public TLayOutNfeBase {
    Q_OBJECT
  public:
    using TLayOutNfeBase::TLayOutNfeBase;

  protected:
    void DefinirCampos() override;
};
