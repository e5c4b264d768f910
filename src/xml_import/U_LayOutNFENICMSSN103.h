#pragma once

#include "U_LayOutNfeBase.h"

// The table of NF-e group N (ICMSSN103): element ICMSSN102 with CSOSN 103.
class TLayOutNFENICMS103 : public TLayOutNfeBase {
    Q_OBJECT
    Q_CLASSINFO("Unidade", "U_LayOutNFENICMSSN103")
  public:
    using TLayOutNfeBase::TLayOutNfeBase;

  protected:
    void DefinirCampos() override;
};
