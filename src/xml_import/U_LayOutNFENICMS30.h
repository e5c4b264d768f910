#pragma once

#include "U_LayOutNfeBase.h"

// The table of NF-e group N (ICMS30): element ICMS30.
class TLayOutNFENICMS30 : public TLayOutNfeBase {
    Q_OBJECT
  public:
    using TLayOutNfeBase::TLayOutNfeBase;

  protected:
    void DefinirCampos() override;
};
