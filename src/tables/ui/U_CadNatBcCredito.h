#pragma once

#include "U_CadTabelaCodigo.h"

class TDBDateTimeEditVorstal;
class TDBEditVorstal;

// The register window of the natures of the credit base (no printed list).
class TF_CadNatBcCredito : public TF_CadTabelaCodigo {
    Q_OBJECT
  public:
    explicit TF_CadNatBcCredito(QWidget* parent = nullptr);
    void ConfigurarFormulario() override;

    TDBEditVorstal* E_Codigo = nullptr;
    TDBEditVorstal* E_Descricao = nullptr;
    TDBDateTimeEditVorstal* DTE_DtaIni = nullptr;
    TDBDateTimeEditVorstal* DTE_DtaFin = nullptr;
};
