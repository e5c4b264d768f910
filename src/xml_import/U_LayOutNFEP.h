#pragma once

#include "U_LayOutNfeBase.h"

// The table of NF-e group P: element II.
class TLayOutNFEP : public TLayOutNfeBase {
    Q_OBJECT
  public:
    using TLayOutNfeBase::TLayOutNfeBase;

  protected:
    void DefinirCampos() override;
};
