#pragma once

#include "U_CadTabelaCodigo.h"

class TDBEditVorstal;

// The register window of the source systems (tab_fsistema), shared by every tenant. The list
// shows code and name; a new system starts with status 1.
class TF_CadSistema : public TF_CadTabelaCodigo {
    Q_OBJECT
  public:
    explicit TF_CadSistema(QWidget* parent = nullptr);

    void ConfigurarFormulario() override;
    void BB_IncluirClick() override;

    TDBEditVorstal* E_Codigo = nullptr;
    TDBEditVorstal* E_Nome = nullptr;
};
