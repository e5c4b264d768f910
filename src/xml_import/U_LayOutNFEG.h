#pragma once

#include "U_LayOutNfeBase.h"

// The table of NF-e group G: element entrega.
class TLayOutNFEG : public TLayOutNfeBase {
    Q_OBJECT
  public:
    using TLayOutNfeBase::TLayOutNfeBase;

  protected:
    void DefinirCampos() override;
};
