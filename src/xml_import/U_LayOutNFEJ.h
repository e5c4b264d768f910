#pragma once

#include "U_LayOutNfeBase.h"

// The table of NF-e group J: element veicProd.
class TLayOutNFEJ : public TLayOutNfeBase {
    Q_OBJECT
  public:
    using TLayOutNfeBase::TLayOutNfeBase;

  protected:
    void DefinirCampos() override;
};
