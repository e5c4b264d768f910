#pragma once

#include "U_LayOutNfeBase.h"

// The table of NF-e group N (ICMS41): element ICMS40 with CST 41.
class TLayOutNFENICMS41 : public TLayOutNfeBase {
    Q_OBJECT
  public:
    using TLayOutNfeBase::TLayOutNfeBase;

  protected:
    void DefinirCampos() override;
};
