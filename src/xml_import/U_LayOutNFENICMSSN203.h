#pragma once

#include "U_LayOutNfeBase.h"

// The table of NF-e group N (ICMSSN203): element ICMSSN202 with CSOSN 203.
class TLayOutNFENICMS203 : public TLayOutNfeBase {
    Q_OBJECT
    Q_CLASSINFO("Unidade", "U_LayOutNFENICMSSN203")
  public:
    using TLayOutNfeBase::TLayOutNfeBase;

  protected:
    void DefinirCampos() override;
};
