#pragma once

#include "U_LayOutIntegracaoFiscal.h"

// The ERP integration file record ZQ03: participants (customers, suppliers, carriers), stored
// through TParticipante.
class TLayOutZQ03 : public TLayOutIntegracaoFiscal {
    Q_OBJECT
  public:
    explicit TLayOutZQ03(QObject* parent = nullptr);

  protected:
    void DefinirCampos() override;
};
