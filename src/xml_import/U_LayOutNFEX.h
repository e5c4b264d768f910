#pragma once

#include "U_LayOutNfeBase.h"

// The table of NF-e group X: element transp (transporta, retTransp, veicTransp, reboque, vol,
// lacres).
class TLayOutNFEX : public TLayOutNfeBase {
    Q_OBJECT
  public:
    using TLayOutNfeBase::TLayOutNfeBase;

  protected:
    void DefinirCampos() override;
};
