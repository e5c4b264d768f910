#pragma once

#include "U_LayOutNfeBase.h"

// The table of NF-e group Y: element cobr (fat, dup).
class TLayOutNFEY : public TLayOutNfeBase {
    Q_OBJECT
  public:
    using TLayOutNfeBase::TLayOutNfeBase;

  protected:
    void DefinirCampos() override;
};
