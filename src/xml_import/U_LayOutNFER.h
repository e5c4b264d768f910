#pragma once

#include "U_LayOutNfeBase.h"

// The table of NF-e group R: element PISST.
class TLayOutNFER : public TLayOutNfeBase {
    Q_OBJECT
  public:
    using TLayOutNfeBase::TLayOutNfeBase;

  protected:
    void DefinirCampos() override;
};
