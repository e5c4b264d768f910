#pragma once

#include "U_CadTabelaCodigo.h"

class TDBDateTimeEditVorstal;
class TDBEditVorstal;

// The register window of the fiscal document models (tab_fmodelo). The registration date is
// the server's date of the inclusion and is never edited; "I&mprimir" prints the model list.
class TF_CadModeloNF : public TF_CadTabelaCodigo {
    Q_OBJECT
  public:
    explicit TF_CadModeloNF(QWidget* parent = nullptr);

    void ConfigurarFormulario() override;

    TDBEditVorstal* E_Codigo = nullptr;
    TDBEditVorstal* E_Descricao = nullptr;
    TDBDateTimeEditVorstal* DTE_Data = nullptr;
};
