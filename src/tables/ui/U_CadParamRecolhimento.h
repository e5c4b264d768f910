#pragma once

#include "U_CadTabelaCodigo.h"
#include "U_PesquisaOpcoesCombo.h"

class QGroupBox;
class TDBDateTimeEditVorstal;
class TDBEditVorstal;
class TLookupComboVorstal;

// The register window of the collection parameters: for each taxpayer of the logged tenant and
// validity date, the codes under which each tax is paid, picked in nine lookup combos. A new row
// belongs to the logged taxpayer, whose code cannot be changed.
class TF_CadParamRecolhimento : public TF_CadTabelaCodigo {
    Q_OBJECT
  public:
    explicit TF_CadParamRecolhimento(QWidget* parent = nullptr);

    void ConfigurarFormulario() override;
    void BB_IncluirClick() override;
    void BB_GravarClick() override;

    TDBEditVorstal* E_Contribuinte = nullptr;
    TDBDateTimeEditVorstal* E_Dta_Vigencia = nullptr;
    QGroupBox* GR_Darf = nullptr;
    TLookupComboVorstal* E_CodObrigRec = nullptr;
    TLookupComboVorstal* LCC_CodReceitaPis = nullptr;
    TLookupComboVorstal* LCC_CodReceitaCofins = nullptr;
    TLookupComboVorstal* LC_Servico = nullptr;
    TLookupComboVorstal* LC_IPI = nullptr;
    TLookupComboVorstal* LC_CSLL = nullptr;
    TLookupComboVorstal* LC_IRPJ = nullptr;
    TLookupComboVorstal* LC_INSS = nullptr;
    TLookupComboVorstal* LC_Simples = nullptr;

  private:
    TLookupComboVorstal* NovoCombo(const QString& Nome, const QString& Campo,
                                   const QString& Imposto, const QString& Rotulo,
                                   TOnCarregarListaOpcoes Pesquisa, TOnCarregarListaOpcoes Chave);
};
