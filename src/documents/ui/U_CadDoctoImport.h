#pragma once

#include "U_CadastroFilhoPadrao.h"

class QGroupBox;
class TDBComboBoxVorstal;
class TDBComboEstiloSimples;
class TDBEditVorstal;
class TLookupComboVorstal;

// The editor of one import declaration of a fiscal document: kind, number, the PIS and COFINS
// paid on the import and the drawback act, with the document's header shown and locked. A new
// row takes the document's key and is marked as keyed by hand; writing needs an open book, and
// an altered row of a closed period keeps only what the open book still allows.
class TF_CadDoctoImport : public TF_CadastroFilhoPadrao {
    Q_OBJECT
  public:
    Q_INVOKABLE TF_CadDoctoImport(QWidget* owner, TConexaoServidor* ConexaoServidor,
                                  TClasseNegocio* ObjetoPai);
    ~TF_CadDoctoImport() override;

    void ConfigurarFormulario() override;
    // On include, the document's key, and the header lookups show the document's values.
    void AcertarChaveObjetoFilho(TClasseNegocio* ObjetoPai, TClientDataSet* DataSet) override;
    // On include the row is marked as keyed by hand (FLG_STATUS_REG 1); then the standard one.
    void BB_ConfirmarClick() override;
    // The grid's description of the kind := the text the kind combo shows.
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
    TDBEditVorstal* E_CodDoctoFiscal = nullptr;

  protected:
    // After the standard showing: "&Confirmar" while a book accepts writes; in an alteration the
    // columns of closed books locked and the kind combo in the simple style.
    void showEvent(QShowEvent* event) override;

  private:
    void AjustarPermissoes();
};
