#pragma once

#include <QDate>

#include "U_CadastroFilhoPadrao.h"

class TDBEditVorstal;
class TDBMemoLimitado;
class TLookupComboVorstal;

// The editor of one ICMS adjustment of a fiscal document: the adjustment code, the product,
// an optional fiscal observation, base, rate, value, other value and a complementary text. A
// new row takes the document's key; the chosen code's and observation's validity dates and the
// chosen product's activity type and description are copied into the row, on close-up and on
// leaving each combo.
class TF_CadDoctoFiscalAjICMS : public TF_CadastroFilhoPadrao {
    Q_OBJECT
  public:
    Q_INVOKABLE TF_CadDoctoFiscalAjICMS(QWidget* owner, TConexaoServidor* ConexaoServidor,
                                        TClasseNegocio* ObjetoPai);
    ~TF_CadDoctoFiscalAjICMS() override;

    void ConfigurarFormulario() override;
    // On include, the document's key.
    void AcertarChaveObjetoFilho(TClasseNegocio* ObjetoPai, TClientDataSet* DataSet) override;

    // The row's dta_vigencia_ajuste := the chosen code's dta_vigencia.
    void CB_AjusteCloseUp();
    void CB_AjusteExit() { CB_AjusteCloseUp(); }
    // The row's DTA_VIGENCIA_OBS := the chosen observation's DTA_VIGENCIA_OBSERVACAO.
    void LCB_ObsFiscalCloseUp();
    void LCB_ObsFiscalExit() { LCB_ObsFiscalCloseUp(); }
    // The row's COD_FTIPO_ATIV_ITEM and DES_PRODUTO := the chosen product's.
    void LCB_ProdutoCloseUp();
    void LCB_ProdutoExit() { LCB_ProdutoCloseUp(); }

    TLookupComboVorstal* CB_Ajuste = nullptr;
    TLookupComboVorstal* LCB_Produto = nullptr;
    TLookupComboVorstal* LCB_ObsFiscal = nullptr;
    TDBEditVorstal* E_VLR_BASE_CALC_ICMS = nullptr;
    TDBEditVorstal* E_ALQ_ICMS = nullptr;
    TDBEditVorstal* E_VLR_ICMS = nullptr;
    TDBEditVorstal* E_VLR_OUTROS = nullptr;
    TDBMemoLimitado* M_InfoComp = nullptr;

  protected:
    // Leaving a combo runs its exit handler.
    bool eventFilter(QObject* Objeto, QEvent* Evento) override;
};
