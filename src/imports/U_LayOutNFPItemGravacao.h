#pragma once

#include "U_LayOutNFP.h"

// The row of one coupon item of the ECF day file as it is stored: the item of record E15 with the
// coupon's date and buyer (E14), the unit's establishment and number (E01) and the product found
// by bar code. Rows are filled by the importer, never parsed from a line, and stored through
// TMovtoECF in the engine's grouped mode.
class TLayOutNFPItemGravacao : public TLayOutNFP {
    Q_OBJECT
  public:
    explicit TLayOutNFPItemGravacao(QObject* parent = nullptr);

  protected:
    void DefinirCampos() override;
};
