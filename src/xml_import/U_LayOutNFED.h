#pragma once

#include "U_LayOutNfeBase.h"

// The table of NF-e group D: element avulsa.
class TLayOutNFED : public TLayOutNfeBase {
    Q_OBJECT
  public:
    using TLayOutNfeBase::TLayOutNfeBase;

  protected:
    void DefinirCampos() override;
};
