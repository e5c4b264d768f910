#pragma once

#include "U_CadTabelaCodigo.h"

class TDBDateTimeEditVorstal;
class TDBEditVorstal;

// The register window of the item genres (tab_fgenero). A new genre takes the server's date;
// the date is not changed by editing; "I&mprimir" prints the genre list.
class TF_CadGenero : public TF_CadTabelaCodigo {
    Q_OBJECT
  public:
    explicit TF_CadGenero(QWidget* parent = nullptr);

    void ConfigurarFormulario() override;

    TDBEditVorstal* E_Codigo = nullptr;
    TDBEditVorstal* E_Descricao = nullptr;
    TDBDateTimeEditVorstal* DTE_Data = nullptr;
};
