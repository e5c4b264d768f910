#pragma once

#include "U_CadTabelaCodigo.h"

class TDBDateTimeEditVorstal;
class TDBEditVorstal;

// The register window of the item activity types (tab_ftipo_ativ_item). A new type takes the
// server's date as its registration date, which is never edited.
class TF_CadTipoAtvItem : public TF_CadTabelaCodigo {
    Q_OBJECT
  public:
    explicit TF_CadTipoAtvItem(QWidget* parent = nullptr);

    void ConfigurarFormulario() override;

    TDBEditVorstal* E_Codigo = nullptr;
    TDBEditVorstal* E_Descricao = nullptr;
    TDBDateTimeEditVorstal* DTE_Data = nullptr;
};
