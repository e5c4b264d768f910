#pragma once

#include "U_CadTabelaCodigo.h"

class TDBEditVorstal;

// The register window of the states (tab_fuf). A stored state's IBGE code is not changed by
// editing; "I&mprimir" prints the state list.
class TF_CadUf : public TF_CadTabelaCodigo {
    Q_OBJECT
  public:
    explicit TF_CadUf(QWidget* parent = nullptr);

    void ConfigurarFormulario() override;

    TDBEditVorstal* E_Codigo = nullptr;
    TDBEditVorstal* E_Descricao = nullptr;
    TDBEditVorstal* E_Sigla = nullptr;
};
