#pragma once

#include "U_LayOutNfeBase.h"

// The table of NF-e group B: element ide.
class TLayOutNFEB : public TLayOutNfeBase {
    Q_OBJECT
  public:
    using TLayOutNfeBase::TLayOutNfeBase;

  protected:
    void DefinirCampos() override;
};
