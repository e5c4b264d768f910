#pragma once

#include "U_CadTipoReceita.h"

// The descriptor of the IPI revenue-type window.
const TJanelaTipoReceita& JanelaCadTipoReceitaIPI();

class TF_CadTipoReceitaIPI : public TF_CadTipoReceita {
    Q_OBJECT
  public:
    explicit TF_CadTipoReceitaIPI(QWidget* parent = nullptr);
};
