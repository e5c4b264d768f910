#pragma once

#include "U_LayOutNfeBase.h"

// The table of NF-e group T: element COFINSST.
class TLayOutNFET : public TLayOutNfeBase {
    Q_OBJECT
  public:
    using TLayOutNfeBase::TLayOutNfeBase;

  protected:
    void DefinirCampos() override;
};
