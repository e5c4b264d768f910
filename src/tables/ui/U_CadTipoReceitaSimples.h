#pragma once

#include "U_CadTipoReceita.h"

// The descriptor of the SIMPLES revenue-type window.
const TJanelaTipoReceita& JanelaCadTipoReceitaSIMPLES();

class TF_CadTipoReceitaSIMPLES : public TF_CadTipoReceita {
    Q_OBJECT
  public:
    explicit TF_CadTipoReceitaSIMPLES(QWidget* parent = nullptr);
};
