#pragma once

#include "U_LayOutNfeBase.h"

// The table of NF-e group F: element retirada.
class TLayOutNFEF : public TLayOutNfeBase {
    Q_OBJECT
  public:
    using TLayOutNfeBase::TLayOutNfeBase;

  protected:
    void DefinirCampos() override;
};
