#pragma once

#include "U_LayOutNfeBase.h"

// The table of NF-e group N (ICMSST): element ICMSST.
class TLayOutNFENICMSST : public TLayOutNfeBase {
    Q_OBJECT
  public:
    using TLayOutNfeBase::TLayOutNfeBase;

  protected:
    void DefinirCampos() override;
};
