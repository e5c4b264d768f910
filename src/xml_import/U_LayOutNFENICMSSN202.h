#pragma once

#include "U_LayOutNfeBase.h"

// The table of NF-e group N (ICMSSN202): element ICMSSN202.
class TLayOutNFENICMS202 : public TLayOutNfeBase {
    Q_OBJECT
    Q_CLASSINFO("Unidade", "U_LayOutNFENICMSSN202")
  public:
    using TLayOutNfeBase::TLayOutNfeBase;

  protected:
    void DefinirCampos() override;
};
