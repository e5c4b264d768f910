#pragma once

#include "U_LayOutNfeBase.h"

// The table of NF-e group Z: element infAdic (obsCont, procRef).
class TLayOutNFEZ : public TLayOutNfeBase {
    Q_OBJECT
  public:
    using TLayOutNfeBase::TLayOutNfeBase;

  protected:
    void DefinirCampos() override;
};
