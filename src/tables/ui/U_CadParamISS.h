#pragma once

#include "U_CadTabelaCodigo.h"

class TDBDateTimeEditVorstal;
class TDBEditVorstal;
class TLookupComboVorstal;

// The register window of the logged tenant's ISS rates per municipality, service type and
// validity date. A new row belongs to the logged tenant, which cannot be changed.
class TF_CadParamISS : public TF_CadTabelaCodigo {
    Q_OBJECT
  public:
    explicit TF_CadParamISS(QWidget* parent = nullptr);

    void ConfigurarFormulario() override;
    void BB_IncluirClick() override;
    void BB_GravarClick() override;

    TDBEditVorstal* E_Licenca = nullptr;
    TDBDateTimeEditVorstal* E_Dta_Vigencia = nullptr;
    TDBEditVorstal* E_Alq_ISS = nullptr;
    TLookupComboVorstal* LC_Servico = nullptr;
    TLookupComboVorstal* LCB_Municipio = nullptr;
};
