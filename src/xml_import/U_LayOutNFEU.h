#pragma once

#include "U_LayOutNfeBase.h"

// The table of NF-e group U: element ISSQN.
class TLayOutNFEU : public TLayOutNfeBase {
    Q_OBJECT
  public:
    using TLayOutNfeBase::TLayOutNfeBase;

  protected:
    void DefinirCampos() override;
};
