#pragma once

#include "U_LayOutNfeBase.h"

// The table of NF-e group I: element prod, DI, adi.
class TLayOutNFEI : public TLayOutNfeBase {
    Q_OBJECT
  public:
    using TLayOutNfeBase::TLayOutNfeBase;

  protected:
    void DefinirCampos() override;
};
