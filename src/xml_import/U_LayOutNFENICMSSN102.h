#pragma once

#include "U_LayOutNfeBase.h"

// The table of NF-e group N (ICMSSN102): element ICMSSN102.
class TLayOutNFENICMS102 : public TLayOutNfeBase {
    Q_OBJECT
    Q_CLASSINFO("Unidade", "U_LayOutNFENICMSSN102")
  public:
    using TLayOutNfeBase::TLayOutNfeBase;

  protected:
    void DefinirCampos() override;
};
