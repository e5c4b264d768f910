#pragma once

#include "U_CadTipoReceita.h"

// The descriptor of the INSS revenue-type window.
const TJanelaTipoReceita& JanelaCadTipoReceitaINSS();

class TF_CadTipoReceitaINSS : public TF_CadTipoReceita {
    Q_OBJECT
  public:
    explicit TF_CadTipoReceitaINSS(QWidget* parent = nullptr);
};
