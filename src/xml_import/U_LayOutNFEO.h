#pragma once

#include "U_LayOutNfeBase.h"

// The table of NF-e group O: element IPI.
class TLayOutNFEO : public TLayOutNfeBase {
    Q_OBJECT
  public:
    using TLayOutNfeBase::TLayOutNfeBase;

  protected:
    void DefinirCampos() override;
};
