#pragma once

#include "U_LayOutNfeBase.h"

// The table of NF-e group C: element emit, enderEmit.
class TLayOutNFEC : public TLayOutNfeBase {
    Q_OBJECT
  public:
    using TLayOutNfeBase::TLayOutNfeBase;

  protected:
    void DefinirCampos() override;
};
