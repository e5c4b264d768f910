#pragma once

#include "U_CadTabelaCodigo.h"

class TDBComboBoxVorstal;
class TDBDateTimeEditVorstal;
class TDBEditVorstal;
class TDBMemoVorstal;

// The register window of the ICMS tax-situation codes (tab_fcst_icms), with the goods origin
// chosen from the nine origins. The registration date comes from the server on include and is
// never typed.
class TF_CadCstIcms : public TF_CadTabelaCodigo {
    Q_OBJECT
  public:
    explicit TF_CadCstIcms(QWidget* parent = nullptr);

    void ConfigurarFormulario() override;

    TDBEditVorstal* E_Codigo = nullptr;
    TDBMemoVorstal* M_Descricao = nullptr;
    TDBDateTimeEditVorstal* DTE_Data = nullptr;
    TDBComboBoxVorstal* CB_Origem = nullptr;
};
