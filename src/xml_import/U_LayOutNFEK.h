#pragma once

#include "U_LayOutNfeBase.h"

// The table of NF-e group K: element med.
class TLayOutNFEK : public TLayOutNfeBase {
    Q_OBJECT
  public:
    using TLayOutNfeBase::TLayOutNfeBase;

  protected:
    void DefinirCampos() override;
};
