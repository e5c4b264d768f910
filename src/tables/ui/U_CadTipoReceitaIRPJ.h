#pragma once

#include "U_CadTipoReceita.h"

// The descriptor of the IRPJ revenue-type window.
const TJanelaTipoReceita& JanelaCadTipoReceitaIRPJ();

class TF_CadTipoReceitaIRPJ : public TF_CadTipoReceita {
    Q_OBJECT
  public:
    explicit TF_CadTipoReceitaIRPJ(QWidget* parent = nullptr);
};
