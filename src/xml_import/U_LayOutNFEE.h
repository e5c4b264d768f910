#pragma once

#include "U_LayOutNfeBase.h"

// The table of NF-e group E: element dest, enderDest.
class TLayOutNFEE : public TLayOutNfeBase {
    Q_OBJECT
  public:
    using TLayOutNfeBase::TLayOutNfeBase;

  protected:
    void DefinirCampos() override;
};
