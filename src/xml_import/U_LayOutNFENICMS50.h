#pragma once

#include "U_LayOutNfeBase.h"

// The table of NF-e group N (ICMS50): element ICMS40 with CST 50.
class TLayOutNFENICMS50 : public TLayOutNfeBase {
    Q_OBJECT
  public:
    using TLayOutNfeBase::TLayOutNfeBase;

  protected:
    void DefinirCampos() override;
};
