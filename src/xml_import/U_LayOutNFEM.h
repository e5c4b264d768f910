#pragma once

#include "U_LayOutNfeBase.h"

// The table of NF-e group M: element imposto.
class TLayOutNFEM : public TLayOutNfeBase {
    Q_OBJECT
  public:
    using TLayOutNfeBase::TLayOutNfeBase;

  protected:
    void DefinirCampos() override;
};
