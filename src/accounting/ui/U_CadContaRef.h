#pragma once

#include "U_CadTabelaCodigo.h"

class TDBComboBoxVorstal;
class TDBDateTimeEditVorstal;
class TDBEditVorstal;

// The register window of the referential chart, one list for every taxpayer. The number takes
// digits and "." only; the type of a stored account is not changed; "&Cancelar" (and closing)
// also ends an "&Auto Incluir?" chain by unticking the box.
class TF_CadContaRef : public TF_CadTabelaCodigo {
    Q_OBJECT
  public:
    explicit TF_CadContaRef(QWidget* parent = nullptr);

    void ConfigurarFormulario() override;
    void BB_IncluirClick() override;
    void BB_AlterarClick() override;
    void BB_GravarClick() override;
    void BB_FecharClick() override;

    TDBEditVorstal* E_DES_NUM_CONTA_REF = nullptr;
    TDBEditVorstal* E_DES_DESCRICAO = nullptr;
    TDBComboBoxVorstal* CB_DES_TIPO = nullptr;
    TDBDateTimeEditVorstal* E_DTA_INICIO_VALIDADE = nullptr;
    TDBDateTimeEditVorstal* E_DTA_FIM_VALIDADE = nullptr;
};
