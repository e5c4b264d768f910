#pragma once

#include "U_CadastroFilhoPadrao.h"

class TDBMemoLimitado;
class TLookupComboVorstal;

// The editor of one complementary-information row of a staged document: one of the taxpayer's
// standard texts and this document's wording, which starts from the XML text the integration
// window hands over (the parent's "TextoXmlEditor" property) instead of the system clipboard.
class TF_GerDoctoFiscalInfCompl : public TF_CadastroFilhoPadrao {
    Q_OBJECT
  public:
    Q_INVOKABLE TF_GerDoctoFiscalInfCompl(QWidget* owner, TConexaoServidor* ConexaoServidor,
                                          TClasseNegocio* ObjetoPai);
    ~TF_GerDoctoFiscalInfCompl() override;

    // The name of the parent's property that carries the handed-over text.
    static const char* const kPropriedadeTexto;

    void ConfigurarFormulario() override;
    void AcertarChaveObjetoFilho(TClasseNegocio* ObjetoPai, TClientDataSet* DataSet) override;
    // The base confirmation, then the row's message from the business object.
    void BB_ConfirmarClick() override;
    // des_resumida_if := the list's text, dta_vigencia_if := the chosen row's, and the wording
    // := the handed-over text.
    void LC_InformacaoComplementarCloseUp();
    // The text the window handed over.
    QString TextoRecebido() const;

    TLookupComboVorstal* LC_InformacaoComplementar = nullptr;
    TDBMemoLimitado* M_DescricaoCompleta = nullptr;

  protected:
    // An empty wording takes the handed-over text; "&Confirmar" follows the code.
    void showEvent(QShowEvent* event) override;

  private:
    void AtualizarConfirmar();
};
