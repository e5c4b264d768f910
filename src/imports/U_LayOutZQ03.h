#pragma once

#include "U_LayoutBase.h"

// The ERP integration file record ZQ03: participants (customers, suppliers, carriers), stored
// through TParticipante.
class TLayOutZQ03 : public TLayoutBase {
    Q_OBJECT
  public:
    explicit TLayOutZQ03(QObject* parent = nullptr);

  protected:
    void DefinirCampos() override;
};
