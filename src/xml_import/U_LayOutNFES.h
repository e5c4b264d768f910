#pragma once

#include "U_LayOutNfeBase.h"

// The table of NF-e group S: element COFINS.
class TLayOutNFES : public TLayOutNfeBase {
    Q_OBJECT
  public:
    using TLayOutNfeBase::TLayOutNfeBase;

  protected:
    void DefinirCampos() override;
};
