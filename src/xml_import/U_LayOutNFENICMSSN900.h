#pragma once

#include "U_LayOutNfeBase.h"

// The table of NF-e group N (ICMSSN900): element ICMSSN900.
class TLayOutNFENICMS900 : public TLayOutNfeBase {
    Q_OBJECT
    Q_CLASSINFO("Unidade", "U_LayOutNFENICMSSN900")
  public:
    using TLayOutNfeBase::TLayOutNfeBase;

  protected:
    void DefinirCampos() override;
};
