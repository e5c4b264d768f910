#pragma once

#include "U_LayOutNfeBase.h"

// The table of NF-e group W: element total (ICMSTot, ISSQNtot, retTrib).
class TLayOutNFEW : public TLayOutNfeBase {
    Q_OBJECT
  public:
    using TLayOutNfeBase::TLayOutNfeBase;

  protected:
    void DefinirCampos() override;
};
