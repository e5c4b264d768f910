#pragma once

#include "U_LayOutNfeBase.h"

// The table of NF-e group N (ICMSPart): element ICMSPart.
class TLayOutNFENICMSPart : public TLayOutNfeBase {
    Q_OBJECT
  public:
    using TLayOutNfeBase::TLayOutNfeBase;

  protected:
    void DefinirCampos() override;
};
