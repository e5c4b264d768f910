#pragma once

#include "U_LayOutNfeBase.h"

// The table of NF-e group N (ICMSUFDest): element ICMSUFDest.
class TLayOutNFENICMSInterConsFinal : public TLayOutNfeBase {
    Q_OBJECT
  public:
    using TLayOutNfeBase::TLayOutNfeBase;

  protected:
    void DefinirCampos() override;
};
