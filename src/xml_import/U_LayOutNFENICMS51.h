#pragma once

#include "U_LayOutNfeBase.h"

// The table of NF-e group N (ICMS51): element ICMS51.
class TLayOutNFENICMS51 : public TLayOutNfeBase {
    Q_OBJECT
  public:
    using TLayOutNfeBase::TLayOutNfeBase;

  protected:
    void DefinirCampos() override;
};
