#pragma once

#include "U_LayOutNfeBase.h"

// The table of NF-e group ZA: element exporta.
class TLayOutNFEZA : public TLayOutNfeBase {
    Q_OBJECT
  public:
    using TLayOutNfeBase::TLayOutNfeBase;

  protected:
    void DefinirCampos() override;
};
