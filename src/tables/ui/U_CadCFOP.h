#pragma once

#include "U_CadTabelaCodigo.h"

class TDBDateTimeEditVorstal;
class TDBEditVorstal;
class TLookupComboVorstal;

// The register window of the operation codes (CFOP), with its printed list.
class TF_CadCFOP : public TF_CadTabelaCodigo {
    Q_OBJECT
  public:
    explicit TF_CadCFOP(QWidget* parent = nullptr);
    void ConfigurarFormulario() override;

    TDBEditVorstal* E_Codigo = nullptr;
    TDBEditVorstal* E_Descricao = nullptr;
    TDBDateTimeEditVorstal* ED_DTA_INI = nullptr;
    TDBDateTimeEditVorstal* ED_DTA_FIN = nullptr;
    TLookupComboVorstal* LC_COD_FNAT_BC_CRED = nullptr;
};
