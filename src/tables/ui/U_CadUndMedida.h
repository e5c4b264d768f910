#pragma once

#include "U_CadTabelaCodigo.h"

class TDBEditVorstal;
class TLookupComboVorstal;

// The register window of the logged taxpayer's units of measure (tab_funidade). A new unit
// belongs to the logged taxpayer and to this program's source system ("LEDRAVON01"), which
// cannot be changed; "I&mprimir" prints the unit list.
class TF_CadUndMedida : public TF_CadTabelaCodigo {
    Q_OBJECT
  public:
    explicit TF_CadUndMedida(QWidget* parent = nullptr);

    void ConfigurarFormulario() override;
    void BB_IncluirClick() override;
    void BB_AlterarClick() override;

    TDBEditVorstal* E_Codigo = nullptr;
    TDBEditVorstal* E_Descricao = nullptr;
    TLookupComboVorstal* LBC_Sistema = nullptr;
    TDBEditVorstal* E_WMS = nullptr;
};
