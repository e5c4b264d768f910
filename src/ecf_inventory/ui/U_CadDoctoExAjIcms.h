#pragma once

#include <QDate>

#include "U_CadastroFilhoPadrao.h"

class TDBEditVorstal;
class TDBMemoLimitado;
class TLookupComboVorstal;

// The editor of one ICMS adjustment of an other document: the adjustment code, the product, a
// fiscal observation, base, rate and value (typed independently) and a complementary text. A
// new row takes the document's key; the chosen code's and observation's validity dates and the
// chosen product's activity type and description are copied into the row, on close-up and on
// leaving each combo.
class TF_CadDoctoExAjIcms : public TF_CadastroFilhoPadrao {
    Q_OBJECT
  public:
    Q_INVOKABLE TF_CadDoctoExAjIcms(QWidget* owner, TConexaoServidor* ConexaoServidor,
                                    TClasseNegocio* ObjetoPai);
    ~TF_CadDoctoExAjIcms() override;

    void ConfigurarFormulario() override;
    void AcertarChaveObjetoFilho(TClasseNegocio* ObjetoPai, TClientDataSet* DataSet) override;

    void CB_AjusteCloseUp();
    void CB_AjusteExit() { CB_AjusteCloseUp(); }
    void LCB_ObsFiscalCloseUp();
    void LCB_ObsFiscalExit() { LCB_ObsFiscalCloseUp(); }
    void LCB_ProdutoCloseUp();
    void LCB_ProdutoExit() { LCB_ProdutoCloseUp(); }

    TLookupComboVorstal* CB_Ajuste = nullptr;
    TLookupComboVorstal* LCB_Produto = nullptr;
    TLookupComboVorstal* LCB_ObsFiscal = nullptr;
    TDBMemoLimitado* M_InfoComp = nullptr;
    TDBEditVorstal* DBE_BaseICMS = nullptr;
    TDBEditVorstal* DBE_AliqICMS = nullptr;
    TDBEditVorstal* E_ValorICMS = nullptr;

  protected:
    bool eventFilter(QObject* Objeto, QEvent* Evento) override;
};
