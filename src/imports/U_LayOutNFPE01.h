#pragma once

#include "U_LayOutNFP.h"

// Record E01 of the ECF day file: the ECF unit, stored through TECF.
class TLayOutNFPE01 : public TLayOutNFP {
    Q_OBJECT
  public:
    explicit TLayOutNFPE01(QObject* parent = nullptr);

  protected:
    void DefinirCampos() override;
};
