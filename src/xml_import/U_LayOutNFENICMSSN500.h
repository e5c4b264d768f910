#pragma once

#include "U_LayOutNfeBase.h"

// The table of NF-e group N (ICMSSN500): element ICMSSN500.
class TLayOutNFENICMS500 : public TLayOutNfeBase {
    Q_OBJECT
    Q_CLASSINFO("Unidade", "U_LayOutNFENICMSSN500")
  public:
    using TLayOutNfeBase::TLayOutNfeBase;

  protected:
    void DefinirCampos() override;
};
