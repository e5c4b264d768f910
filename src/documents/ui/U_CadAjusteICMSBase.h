#pragma once

#include "U_CadastroFilhoPadrao.h"

class QFormLayout;
class TDBMemoLimitado;
class TLookupComboVorstal;

// What the editors of one ICMS adjustment of a document share: the adjustment code, product and
// fiscal observation lookups, filtered by the logged taxpayer (the code and the observation also
// by the validity date the row holds), and the copy into the row of the chosen code's and
// observation's validity dates and of the chosen product's activity type and description, on
// close-up and on leaving each combo. Each window adds its value editors and the complementary
// text to the form, in its own order, and sets the document's key on a new row.
class TF_CadAjusteICMSBase : public TF_CadastroFilhoPadrao {
    Q_OBJECT
  public:
    ~TF_CadAjusteICMSBase() override;

    // Title, browse mode and no auto-increment field; the window names its class and help key.
    void ConfigurarFormulario() override;

    // The row's dta_vigencia_ajuste := the chosen code's dta_vigencia.
    void CB_AjusteCloseUp();
    void CB_AjusteExit() { CB_AjusteCloseUp(); }
    // The row's DTA_VIGENCIA_OBS := the chosen observation's dta_vigencia_observacao.
    void LCB_ObsFiscalCloseUp();
    void LCB_ObsFiscalExit() { LCB_ObsFiscalCloseUp(); }
    // The row's COD_FTIPO_ATIV_ITEM and then DES_PRODUTO := the chosen product's; the description
    // only once the activity type was copied.
    void LCB_ProdutoCloseUp();
    void LCB_ProdutoExit() { LCB_ProdutoCloseUp(); }

    TLookupComboVorstal* CB_Ajuste = nullptr;
    TLookupComboVorstal* LCB_Produto = nullptr;
    TLookupComboVorstal* LCB_ObsFiscal = nullptr;
    TDBMemoLimitado* M_InfoComp = nullptr;

  protected:
    // Places the three lookups on P_Dados.
    TF_CadAjusteICMSBase(QWidget* owner, TConexaoServidor* ConexaoServidor,
                         TClasseNegocio* ObjetoPai);

    // The form below the lookups, where the window places its own editors.
    QFormLayout* FormDados() const { return FFormDados; }
    // Adds M_InfoComp, the complementary text (DES_COMPLEMENTO, up to 4000 characters), to the
    // form.
    void AdicionarInfoComplementar();

    // Leaving a combo runs its exit handler.
    bool eventFilter(QObject* Objeto, QEvent* Evento) override;

  private:
    QFormLayout* FFormDados = nullptr;
};
