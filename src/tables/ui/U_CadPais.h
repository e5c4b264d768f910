#pragma once

#include "U_CadTabelaCodigo.h"

class TDBDateTimeEditVorstal;
class TDBEditVorstal;

// The register window of the countries (tab_fpais). A new country takes the server's date; the
// date is not changed by editing; "I&mprimir" prints the country list.
class TF_CadPais : public TF_CadTabelaCodigo {
    Q_OBJECT
  public:
    explicit TF_CadPais(QWidget* parent = nullptr);

    void ConfigurarFormulario() override;

    TDBEditVorstal* E_Codigo = nullptr;
    TDBEditVorstal* E_Descricao = nullptr;
    TDBDateTimeEditVorstal* DTE_Data = nullptr;
};
