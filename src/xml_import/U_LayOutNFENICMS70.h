#pragma once

#include "U_LayOutNfeBase.h"

// The table of NF-e group N (ICMS70): element ICMS70.
class TLayOutNFENICMS70 : public TLayOutNfeBase {
    Q_OBJECT
  public:
    using TLayOutNfeBase::TLayOutNfeBase;

  protected:
    void DefinirCampos() override;
};
