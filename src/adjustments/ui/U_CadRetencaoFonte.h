#pragma once

#include "U_CadRegistroContribuicoes.h"

class TDBComboBoxVorstal;
class TDBDateTimeEditVorstal;
class TDBEditVorstal;
class TLookupComboVorstal;

// The register of the contributions withheld at source (F600). On alteration the row's
// establishment, nature, dates and declarant stay as stored.
class TF_CadRetencaoFonte : public TF_CadRegistroContribuicoes {
    Q_OBJECT
  public:
    explicit TF_CadRetencaoFonte(QWidget* parent = nullptr);

    void ConfigurarFormulario() override;

    TDBEditVorstal* E_IdRetencao = nullptr;
    TDBComboBoxVorstal* CB_NatRet = nullptr;
    TDBDateTimeEditVorstal* DTE_Competencia = nullptr;
    TDBDateTimeEditVorstal* DTE_Retencao = nullptr;
    TDBEditVorstal* E_BCRetencao = nullptr;
    TDBEditVorstal* E_Retencao = nullptr;
    TDBComboBoxVorstal* CB_NatRec = nullptr;
    TLookupComboVorstal* LC_Participante = nullptr;
    TDBEditVorstal* E_Darf = nullptr;
    TDBEditVorstal* E_RetidoPis = nullptr;
    TDBEditVorstal* E_RetidoCofins = nullptr;
    TDBComboBoxVorstal* CB_IndDec = nullptr;
};

// The register of the control of values withheld at source (1300/1700). The automatic rows
// keep their key and computed amount; the user completes the other values.
class TF_CadControleRetencao : public TF_CadRegistroContribuicoes {
    Q_OBJECT
  public:
    explicit TF_CadControleRetencao(QWidget* parent = nullptr);

    void ConfigurarFormulario() override;
    void BB_IncluirClick() override;
    void BB_AlterarClick() override;

    TDBEditVorstal* E_NumRetencao = nullptr;
    TDBComboBoxVorstal* CB_TipoContrib = nullptr;
    TDBDateTimeEditVorstal* DTE_Competencia = nullptr;
    TDBComboBoxVorstal* CB_NatRet = nullptr;
    TDBEditVorstal* E_Descricao = nullptr;
    TDBEditVorstal* E_Apurado = nullptr;
    TDBEditVorstal* E_Deduzido = nullptr;
    TDBEditVorstal* E_PedidoRest = nullptr;
    TDBEditVorstal* E_Compensacao = nullptr;
};
