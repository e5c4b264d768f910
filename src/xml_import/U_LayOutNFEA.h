#pragma once

#include "U_LayOutNfeBase.h"

// The table of NF-e group A: element infNFe.
class TLayOutNFEA : public TLayOutNfeBase {
    Q_OBJECT
  public:
    using TLayOutNfeBase::TLayOutNfeBase;

  protected:
    void DefinirCampos() override;
};
