#pragma once

#include "U_LayOutNfeBase.h"

// The table of NF-e group N (ICMS00): element ICMS00.
class TLayOutNFENICMS00 : public TLayOutNfeBase {
    Q_OBJECT
  public:
    using TLayOutNfeBase::TLayOutNfeBase;

  protected:
    void DefinirCampos() override;
};
