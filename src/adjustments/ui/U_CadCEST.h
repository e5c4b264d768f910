#pragma once

#include "U_CadTabelaCodigo.h"

class TDBEditVorstal;
class TDBMemoVorstal;

// The register of the CEST codes, shared by every taxpayer: code and description.
class TF_CadCEST : public TF_CadTabelaCodigo {
    Q_OBJECT
  public:
    explicit TF_CadCEST(QWidget* parent = nullptr);

    void ConfigurarFormulario() override;

    TDBEditVorstal* E_Codigo = nullptr;
    TDBMemoVorstal* M_Descricao = nullptr;
};
