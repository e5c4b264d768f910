#pragma once

#include "U_CadTabelaCodigo.h"

class TDBDateTimeEditVorstal;
class TDBEditVorstal;
class TDBMemoVorstal;
class TLookupComboVorstal;

// The register of the logged taxpayer's manual IPI adjustments.
class TF_CadMovAjusteIPI : public TF_CadTabelaCodigo {
    Q_OBJECT
  public:
    explicit TF_CadMovAjusteIPI(QWidget* parent = nullptr);

    void ConfigurarFormulario() override;
    void BB_IncluirClick() override;
    void BB_AlterarClick() override;

    TLookupComboVorstal* LC_Estabelecimento = nullptr;
    TDBDateTimeEditVorstal* DTE_Competencia = nullptr;
    TDBEditVorstal* E_Valor = nullptr;
    TLookupComboVorstal* LC_CodigoAjuste = nullptr;
    TDBMemoVorstal* M_TextoComplementar = nullptr;
    TLookupComboVorstal* LC_ProcessoRef = nullptr;

  private:
    // "Nenhum" selected when the entry has no process.
    void AcertarProcessoNenhum();
};
