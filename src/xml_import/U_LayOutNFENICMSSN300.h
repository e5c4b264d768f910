#pragma once

#include "U_LayOutNfeBase.h"

// The table of NF-e group N (ICMSSN300): element ICMSSN102 with CSOSN 300.
class TLayOutNFENICMS300 : public TLayOutNfeBase {
    Q_OBJECT
    Q_CLASSINFO("Unidade", "U_LayOutNFENICMSSN300")
  public:
    using TLayOutNfeBase::TLayOutNfeBase;

  protected:
    void DefinirCampos() override;
};
