#pragma once

#include "U_CadastroFilhoPadrao.h"

class TDBComboBoxVorstal;
class TDBEditVorstal;
class TLookupComboVorstal;

// The editor of one service item of a staged document: service, values, credit nature and
// origin, accounts, and PIS and COFINS (leaving a base or value completes that tax). A new row
// takes the staged key, the next item number, activity type 9 and origin of credit "0"; columns
// of a closed book are locked in an alteration.
class TF_GerDoctoFiscalItemServico : public TF_CadastroFilhoPadrao {
    Q_OBJECT
  public:
    Q_INVOKABLE TF_GerDoctoFiscalItemServico(QWidget* owner, TConexaoServidor* ConexaoServidor,
                                             TClasseNegocio* ObjetoPai);
    ~TF_GerDoctoFiscalItemServico() override;

    void ConfigurarFormulario() override;
    void AcertarChaveObjetoFilho(TClasseNegocio* ObjetoPai, TClientDataSet* DataSet) override;
    // DES_PRODUTO := the chosen service's description.
    void E_ProdutoCloseUp();
    // A zero base := item value − discount; then base, rate and value complete each other.
    void CalcularPIS();
    void CalcularCOFINS();

    TLookupComboVorstal* E_Produto = nullptr;
    TDBEditVorstal* E_Item = nullptr;
    TDBEditVorstal* E_DescricaoCompl = nullptr;
    TDBEditVorstal* E_ValorItem = nullptr;
    TDBEditVorstal* E_ValorDesconto = nullptr;
    TLookupComboVorstal* CB_NatBase = nullptr;
    TDBComboBoxVorstal* cb_OrigemCredito = nullptr;
    TDBEditVorstal* E_PlanoContas = nullptr;
    TDBEditVorstal* E_CentroCusto = nullptr;
    TLookupComboVorstal* lcc_CodSitTribPis = nullptr;
    TDBEditVorstal* E_BaseCalcPis = nullptr;
    TDBEditVorstal* E_AliqPis = nullptr;
    TDBEditVorstal* E_ValorPis = nullptr;
    TLookupComboVorstal* lcc_CodSitTribCofins = nullptr;
    TDBEditVorstal* E_BaseCalcCofins = nullptr;
    TDBEditVorstal* E_AliqCofins = nullptr;
    TDBEditVorstal* E_ValorCofins = nullptr;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void Completar(const QString& Base, const QString& Aliquota, const QString& Valor);
};
