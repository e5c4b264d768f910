#pragma once

#include "U_CadRegistroContribuicoes.h"

class TDBComboBoxVorstal;
class TDBDateTimeEditVorstal;
class TDBEditVorstal;
class TDBMemoVorstal;
class TLookupComboVorstal;

// The register of the miscellaneous deductions of PIS/COFINS (F700): the rows keyed in and the
// automatic rows the PIS/COFINS computation writes for its period, listed alike.
class TF_CadDeducaoDiversa : public TF_CadRegistroContribuicoes {
    Q_OBJECT
  public:
    explicit TF_CadDeducaoDiversa(QWidget* parent = nullptr);

    void ConfigurarFormulario() override;
    void BB_AlterarClick() override;

    TDBEditVorstal* E_Codigo = nullptr;
    TLookupComboVorstal* LC_Participante = nullptr;
    TDBComboBoxVorstal* CB_OrigemDeducao = nullptr;
    TDBComboBoxVorstal* CB_NaturezaDeducao = nullptr;
    TDBDateTimeEditVorstal* DTE_Deducao = nullptr;
    TDBEditVorstal* E_BaseCalculo = nullptr;
    TDBEditVorstal* E_ValorPis = nullptr;
    TDBEditVorstal* E_ValorCofins = nullptr;
    TDBMemoVorstal* M_InfComplementar = nullptr;
};
