#pragma once

#include "U_CadTabelaCodigo.h"

class TDBDateTimeEditVorstal;
class TDBEditVorstal;
class TLookupComboVorstal;

// The register window of the DIFAL and FCP factors of the logged tenant's taxpayers. The list
// shows the rows of every taxpayer of the tenant with their taxpayer; a new row belongs to the
// logged taxpayer; the validity date of a stored row is not changed.
class TF_CadPercDifAl : public TF_CadTabelaCodigo {
    Q_OBJECT
  public:
    explicit TF_CadPercDifAl(QWidget* parent = nullptr);

    void ConfigurarFormulario() override;
    void BB_IncluirClick() override;

    TDBDateTimeEditVorstal* E_DTA_VIGENCIA = nullptr;
    TDBEditVorstal* E_FATOR_DIFAL = nullptr;
    TDBEditVorstal* E_FATOR_FD_POBREZA = nullptr;
    TLookupComboVorstal* LC_UF_DESTINO_DIFAL = nullptr;
};
