#pragma once

#include "U_LayOutNfeBase.h"

// The table of NF-e group N (ICMS10): element ICMS10.
class TLayOutNFENICMS10 : public TLayOutNfeBase {
    Q_OBJECT
  public:
    using TLayOutNfeBase::TLayOutNfeBase;

  protected:
    void DefinirCampos() override;
};
