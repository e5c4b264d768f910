#pragma once

#include "U_CadTipoReceita.h"

// The descriptor of the CSLL revenue-type window.
const TJanelaTipoReceita& JanelaCadTipoReceitaCSLL();

class TF_CadTipoReceitaCSLL : public TF_CadTipoReceita {
    Q_OBJECT
  public:
    explicit TF_CadTipoReceitaCSLL(QWidget* parent = nullptr);
};
