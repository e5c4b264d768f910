#pragma once

#include "U_CadTabelaCodigo.h"

class TDBDateTimeEditVorstal;
class TDBEditVorstal;
class TDBMemoVorstal;

// The register of the PIS/COFINS adjustment codes shared by every taxpayer.
class TF_CadTipoAjusteContribuicoes : public TF_CadTabelaCodigo {
    Q_OBJECT
  public:
    explicit TF_CadTipoAjusteContribuicoes(QWidget* parent = nullptr);

    void ConfigurarFormulario() override;

    TDBEditVorstal* E_Codigo = nullptr;
    TDBMemoVorstal* M_Descricao = nullptr;
    TDBDateTimeEditVorstal* DTE_Inicial = nullptr;
    TDBDateTimeEditVorstal* DTE_Final = nullptr;
};
