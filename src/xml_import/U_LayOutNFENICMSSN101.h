#pragma once

#include "U_LayOutNfeBase.h"

// The table of NF-e group N (ICMSSN101): element ICMSSN101.
class TLayOutNFENICMS101 : public TLayOutNfeBase {
    Q_OBJECT
    Q_CLASSINFO("Unidade", "U_LayOutNFENICMSSN101")
  public:
    using TLayOutNfeBase::TLayOutNfeBase;

  protected:
    void DefinirCampos() override;
};
