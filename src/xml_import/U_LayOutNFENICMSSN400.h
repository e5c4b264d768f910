#pragma once

#include "U_LayOutNfeBase.h"

// The table of NF-e group N (ICMSSN400): element ICMSSN102 with CSOSN 400.
class TLayOutNFENICMS400 : public TLayOutNfeBase {
    Q_OBJECT
    Q_CLASSINFO("Unidade", "U_LayOutNFENICMSSN400")
  public:
    using TLayOutNfeBase::TLayOutNfeBase;

  protected:
    void DefinirCampos() override;
};
