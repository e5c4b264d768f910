#pragma once

#include "U_LayOutNfeBase.h"

// The table of NF-e group L: element arma.
class TLayOutNFEL : public TLayOutNfeBase {
    Q_OBJECT
  public:
    using TLayOutNfeBase::TLayOutNfeBase;

  protected:
    void DefinirCampos() override;
};
