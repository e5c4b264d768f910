#pragma once

#include "U_LayOutNfeBase.h"

// The table of NF-e group N (ICMSSN201): element ICMSSN201.
class TLayOutNFENICMS201 : public TLayOutNfeBase {
    Q_OBJECT
    Q_CLASSINFO("Unidade", "U_LayOutNFENICMSSN201")
  public:
    using TLayOutNfeBase::TLayOutNfeBase;

  protected:
    void DefinirCampos() override;
};
