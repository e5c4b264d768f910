#pragma once

#include "U_CadTabelaCodigo.h"

class TDBDateTimeEditVorstal;
class TDBEditVorstal;

// The register window of the IPI tax-situation codes (tab_fcst_ipi). The registration date
// comes from the server on include and is never typed.
class TF_CadCstIpi : public TF_CadTabelaCodigo {
    Q_OBJECT
  public:
    explicit TF_CadCstIpi(QWidget* parent = nullptr);

    void ConfigurarFormulario() override;

    TDBEditVorstal* E_Codigo = nullptr;
    TDBEditVorstal* E_Descricao = nullptr;
    TDBDateTimeEditVorstal* DTE_Data = nullptr;
};
