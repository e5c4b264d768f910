#pragma once

#include "U_LayOutNfeBase.h"

// The table of NF-e group H: element det.
class TLayOutNFEH : public TLayOutNfeBase {
    Q_OBJECT
  public:
    using TLayOutNfeBase::TLayOutNfeBase;

  protected:
    void DefinirCampos() override;
};
