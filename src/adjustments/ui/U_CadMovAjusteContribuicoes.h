#pragma once

#include "U_CadTabelaCodigo.h"

class TContribCredAjApur;
class TDBComboBoxVorstal;
class TDBDateTimeEditVorstal;
class TDBEditVorstal;
class TDBMemoVorstal;
class TF_FrameBase;
class TLookupComboVorstal;

// The register of the logged taxpayer's PIS/COFINS ledger adjustments with their detail rows.
// The type decides which nature is asked: of the credit base for credits ("1"), of the
// contribution otherwise; the other is disabled and cleared. The four totals are never typed:
// after every post of a detail row they are the sums of the rows kept.
class TF_CadMovAjusteContribuicoes : public TF_CadTabelaCodigo {
    Q_OBJECT
  public:
    explicit TF_CadMovAjusteContribuicoes(QWidget* parent = nullptr);

    void ConfigurarFormulario() override;
    // The detail rows of the current adjustment into the frame.
    void ParametrizarListaObjetosFilhos() override;
    void BB_IncluirClick() override;
    void BB_AlterarClick() override;
    void BB_ExcluirClick() override;

    // The type rule, while the record is being edited or inserted.
    void cb_TipoAjusteChange();
    // The PIS and COFINS bases and values of the detail rows not marked for deletion into the
    // adjustment record, while it is being edited or inserted.
    void CDS_DadosAfterPost();

    TContribCredAjApur* Ajuste() const;

    TDBEditVorstal* E_Codigo = nullptr;
    TDBComboBoxVorstal* cb_TipoAjuste = nullptr;
    TDBComboBoxVorstal* cb_ModalidadeAjuste = nullptr;
    TDBDateTimeEditVorstal* E_DataAjuste = nullptr;
    TLookupComboVorstal* LCB_Ajuste = nullptr;
    TLookupComboVorstal* CB_NatBase = nullptr;
    TLookupComboVorstal* CB_ContribRecolher = nullptr;
    TDBEditVorstal* E_VLR_BC_AJ_PIS = nullptr;
    TDBEditVorstal* E_VLR_AJ_PIS = nullptr;
    TDBEditVorstal* E_VLR_BC_AJ_COFINS = nullptr;
    TDBEditVorstal* E_VLR_AJ_COFINS = nullptr;
    TLookupComboVorstal* LCB_Processo_Ref = nullptr;
    TDBMemoVorstal* M_Complemento = nullptr;
    QWidget* TS_Detalhamento = nullptr;
    TF_FrameBase* FRM_DetalheAjuste = nullptr;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    bool EmEdicao() const;
    // The four totals are the user's never.
    void DesabilitarValores();
};
