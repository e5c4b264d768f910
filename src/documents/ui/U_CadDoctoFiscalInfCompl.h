#pragma once

#include "U_CadastroFilhoPadrao.h"

class TDBMemoLimitado;
class TLookupComboVorstal;

// The editor of one complementary-information text of a fiscal document: one of the logged
// taxpayer's standard texts, by code and validity date, and this document's own wording. A new
// row takes the document's key.
class TF_CadDoctoFiscalInfCompl : public TF_CadastroFilhoPadrao {
    Q_OBJECT
  public:
    Q_INVOKABLE TF_CadDoctoFiscalInfCompl(QWidget* owner, TConexaoServidor* ConexaoServidor,
                                          TClasseNegocio* ObjetoPai);
    ~TF_CadDoctoFiscalInfCompl() override;

    void ConfigurarFormulario() override;
    // On include, the document's key.
    void AcertarChaveObjetoFilho(TClasseNegocio* ObjetoPai, TClientDataSet* DataSet) override;
    // The grid's description (des_resumida_if) := the combo's text, and the row's validity
    // date := that of the chosen text, which belongs to the text's reference.
    void LC_InformacaoComplementarCloseUp();

    TLookupComboVorstal* LC_InformacaoComplementar = nullptr;
    TDBMemoLimitado* M_DescricaoCompleta = nullptr;

  protected:
    // In an alteration the text's combo shows the validity the row refers to (the current-value
    // lookup lists every validity of the code).
    void showEvent(QShowEvent* event) override;

  private:
    void MostrarVigenciaDaLinha();
};
