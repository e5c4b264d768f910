#pragma once

#include "U_CadTabelaCodigo.h"

class TDBDateTimeEditVorstal;
class TDBEditVorstal;
class TDBMemoVorstal;

// The register of the revenue natures per PIS/COFINS CST shared by every taxpayer.
class TF_CadNatRec_CST : public TF_CadTabelaCodigo {
    Q_OBJECT
  public:
    explicit TF_CadNatRec_CST(QWidget* parent = nullptr);

    void ConfigurarFormulario() override;

    TDBEditVorstal* E_CST = nullptr;
    TDBEditVorstal* E_NatRec = nullptr;
    TDBMemoVorstal* M_Descricao = nullptr;
    TDBDateTimeEditVorstal* DTE_Inicial = nullptr;
    TDBDateTimeEditVorstal* DTE_Final = nullptr;
};
