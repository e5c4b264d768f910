#pragma once

#include <QString>

#include "U_CadastroFilhoPadrao.h"
#include "U_ParamFederalFamilia.h"

class TDBDateTimeEditVorstal;
class TDBEditVorstal;
class TLookupComboVorstal;

// What tells one list editor of the federal tax parameters from another.
struct TEditorParamFederal {
    const TFamiliaParamFederal* Familia = nullptr;
    TTipoListaParamFederal Tipo = tlDevolucao;
    QString Titulo;  // "Pis Devolução"
    QString Ajuda;   // "ParamPisDevolucao"
};

// The editor of one code of a federal tax parameter row's list: a new code takes the header
// row's taxpayer and validity date; the combo offers the entry CFOPs (first digit 1, 2 or 3) in
// the return list, the exit CFOPs (5, 6 or 7) in the sale list and the active service types in
// the service list. The fifteen editors (TF_CadParamPisDevolucao...) only name their descriptor.
class TF_CadParamFederalItem : public TF_CadastroFilhoPadrao {
    Q_OBJECT
  public:
    TF_CadParamFederalItem(QWidget* owner, TConexaoServidor* ConexaoServidor,
                           TClasseNegocio* ObjetoPai, const TEditorParamFederal& Editor);

    const TEditorParamFederal& Editor() const { return FEditor; }

    void ConfigurarFormulario() override;
    // While including: the header's taxpayer and validity date.
    void AcertarChaveObjetoFilho(TClasseNegocio* ObjetoPai, TClientDataSet* DataSet) override;

    // The combo's lookups: the typed search and the stored value.
    void CarregarListaOpcoes(QString& SQLPesquisa, const QString& Valor) const;
    void CarregarListaOpcoesEdit(QString& SQLPesquisa, const QString& Valor) const;

    TDBEditVorstal* E_Contribuinte = nullptr;
    TDBDateTimeEditVorstal* E_Dta_Vigencia = nullptr;
    // LCB_CFOP in the return and sale editors, LC_Servico in the service editor.
    TLookupComboVorstal* LC_Codigo = nullptr;

  private:
    const TEditorParamFederal& FEditor;
};
