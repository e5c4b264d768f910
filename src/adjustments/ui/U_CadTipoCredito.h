#pragma once

#include "U_CadTabelaCodigo.h"

class TDBDateTimeEditVorstal;
class TDBEditVorstal;
class TDBMemoVorstal;

// The register of the PIS/COFINS credit types, shared by every taxpayer: code (typed by the
// user), description and validity.
class TF_CadTipoCredito : public TF_CadTabelaCodigo {
    Q_OBJECT
  public:
    explicit TF_CadTipoCredito(QWidget* parent = nullptr);

    void ConfigurarFormulario() override;

    TDBEditVorstal* E_Codigo = nullptr;
    TDBMemoVorstal* M_Descricao = nullptr;
    TDBDateTimeEditVorstal* DTE_Inicial = nullptr;
    TDBDateTimeEditVorstal* DTE_Final = nullptr;
};
