#pragma once

#include "U_CadastroFilhoPadrao.h"

class QGroupBox;
class TDBComboBoxVorstal;
class TDBComboEstiloSimples;
class TDBEditVorstal;
class TLookupComboVorstal;

// The editor of one import declaration of a staged document: kind, number, PIS and COFINS paid
// and the drawback act, with the staged header shown locked. "&Confirmar" waits for the kind
// and the number; an altered row of a closed book keeps what that book allows.
class TF_GerDoctoImport : public TF_CadastroFilhoPadrao {
    Q_OBJECT
  public:
    Q_INVOKABLE TF_GerDoctoImport(QWidget* owner, TConexaoServidor* ConexaoServidor,
                                  TClasseNegocio* ObjetoPai);
    ~TF_GerDoctoImport() override;

    void ConfigurarFormulario() override;
    void AcertarChaveObjetoFilho(TClasseNegocio* ObjetoPai, TClientDataSet* DataSet) override;
    // A new row is marked keyed by hand (FLG_STATUS_REG 1); the base confirmation; the row's
    // message from the business object.
    void BB_ConfirmarClick() override;
    // des_doc_imp := the kind list's text.
    void DBC_TipoDoctoImportCloseUp();

    TDBComboEstiloSimples* DBC_TipoDoctoImport = nullptr;
    TDBEditVorstal* E_NumDoctoImport = nullptr;
    TDBEditVorstal* E_ValorPIS = nullptr;
    TDBEditVorstal* E_ValorCOFINS = nullptr;
    TDBEditVorstal* E_NumDrawback = nullptr;
    QGroupBox* GB_Cabecalho = nullptr;
    TLookupComboVorstal* E_Estabelecimento = nullptr;
    TLookupComboVorstal* cb_Participante = nullptr;
    TLookupComboVorstal* LBC_Sistema = nullptr;
    TDBComboBoxVorstal* cb_IndDocto = nullptr;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void AtualizarConfirmar();
    void AjustarPermissoes();
};
