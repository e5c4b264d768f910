#pragma once

#include "U_CadTabelaCodigo.h"

class TDBComboBoxVorstal;
class TDBEditVorstal;

// The register window of the Simples Nacional annex types (tab_tipo_anexo_sn): code, name and
// the activity type chosen from the EFD activity indicators.
class TF_CadTipoAnexoSN : public TF_CadTabelaCodigo {
    Q_OBJECT
  public:
    explicit TF_CadTipoAnexoSN(QWidget* parent = nullptr);

    void ConfigurarFormulario() override;

    TDBEditVorstal* E_Codigo = nullptr;
    TDBEditVorstal* E_Descricao = nullptr;
    TDBComboBoxVorstal* CB_TipoAtividade = nullptr;
};
