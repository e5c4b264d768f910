#pragma once

#include "U_LayOutNfeBase.h"

// The table of NF-e group N (ICMS40): element ICMS40.
class TLayOutNFENICMS40 : public TLayOutNfeBase {
    Q_OBJECT
  public:
    using TLayOutNfeBase::TLayOutNfeBase;

  protected:
    void DefinirCampos() override;
};
