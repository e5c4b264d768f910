/*
 * Builds one child-row editor that serves the return, sale and service lists of a federal tax,
 * steered by the descriptor it receives. The constructor binds the controls to the inherited data
 * source and gives the combo callbacks into the two CarregarLista methods, which write the SQL for
 * the list type. ConfigurarFormulario passes the descriptor's class, title and help key to the
 * base form's fields. While a row is being included, AcertarChaveObjetoFilho copies the parent's
 * key into it.
 */
#include "U_CadParamFederalItem.h"

#include <QFormLayout>

#include "U_CFOP.h"
#include "U_ClientDataSet.h"
#include "U_DBDateTimeEditVorstal.h"
#include "U_DBEditVorstal.h"
#include "U_DM_Dados.h"
#include "U_DataSource.h"
#include "U_Field.h"
#include "U_LookupComboVorstal.h"
#include "U_ParamFederal.h"
#include "U_TipoServico.h"

// Editor is kept by reference in FEditor and read again after construction, so it must outlive the
// form; a temporary descriptor would leave it dangling.
TF_CadParamFederalItem::TF_CadParamFederalItem(QWidget* owner, TConexaoServidor* ConexaoServidor,
                                               TClasseNegocio* ObjetoPai,
                                               const TEditorParamFederal& Editor)
    : TF_CadastroFilhoPadrao(owner, ConexaoServidor, ObjetoPai), FEditor(Editor) {
    auto* layout = new QFormLayout(P_Dados());
    E_Contribuinte = new TDBEditVorstal(P_Dados());
    E_Contribuinte->setObjectName(QStringLiteral("E_Contribuinte"));
    E_Contribuinte->SetDataSource(DS_Dados());
    E_Contribuinte->SetDataField(QStringLiteral("COD_FCONTRIBUINTE"));
    E_Contribuinte->setEnabled(false);
    layout->addRow(QStringLiteral("&Contribuinte"), E_Contribuinte);
    E_Dta_Vigencia = new TDBDateTimeEditVorstal(P_Dados());
    E_Dta_Vigencia->setObjectName(QStringLiteral("E_Dta_Vigencia"));
    E_Dta_Vigencia->SetDataSource(DS_Dados());
    E_Dta_Vigencia->SetDataField(QStringLiteral("DTA_VIGENCIA"));
    layout->addRow(QStringLiteral("&Vigência"), E_Dta_Vigencia);

    const bool servico = Editor.Tipo == tlServico;
    LC_Codigo = new TLookupComboVorstal(P_Dados());
    LC_Codigo->setObjectName(servico ? QStringLiteral("LC_Servico") : QStringLiteral("LCB_CFOP"));
    LC_Codigo->SetDataSource(DS_Dados());
    // Tipo is used directly as the index into Listas, so the enum values and the order of that
    // array must stay in step.
    LC_Codigo->SetDataField(Editor.Familia->Listas[Editor.Tipo].CampoCodigo.toUpper());
    if (DM_Dados != nullptr)
        LC_Codigo->SetZQConector(DM_Dados->ZQC_Dados());
    LC_Codigo->SetNumMinCaracteres(0);
    LC_Codigo->SetCodOpcaoNenhumDefault(QStringLiteral("0"));
    LC_Codigo->SetOnCarregarListaOpcoes(
        [this](QString& SQL, const QString& Valor) { CarregarListaOpcoes(SQL, Valor); });
    LC_Codigo->SetOnCarregarListaOpcoesEdit(
        [this](QString& SQL, const QString& Valor) { CarregarListaOpcoesEdit(SQL, Valor); });
    layout->addRow(servico
                       ? QStringLiteral("Lista de Tipo de Serviço conforme Lei Complementar 116/03")
                       : QStringLiteral("Código Fiscal de Operação (CFOP)"),
                   LC_Codigo);
}

void TF_CadParamFederalItem::ConfigurarFormulario() {
    // The base runs first so that the values set below are the last ones written.
    TF_CadastroFilhoPadrao::ConfigurarFormulario();
    FClasseObjeto = FEditor.Familia->Listas[FEditor.Tipo].Classe;
    FTituloFormulario = FEditor.Titulo;
    FTipoOperacao = toBrowser;
    FHelpContext = FEditor.Ajuda;
}

void TF_CadParamFederalItem::AcertarChaveObjetoFilho(TClasseNegocio* ObjetoPai,
                                                     TClientDataSet* DataSet) {
    // The cast gives null for a null parent or one of another class, and the row is then left
    // untouched, as it is outside inclusion, where an existing row keeps its key.
    const auto* cabecalho = qobject_cast<const TParamFederal*>(ObjetoPai);
    if (FTipoOperacao != toInclusao || cabecalho == nullptr || DataSet == nullptr)
        return;
    if (TField* f = DataSet->FindField(QStringLiteral("COD_FCONTRIBUINTE")))
        f->SetAsString(cabecalho->cod_fcontribuinte);
    if (TField* f = DataSet->FindField(QStringLiteral("DTA_VIGENCIA")))
        f->SetAsTDateTime(cabecalho->dta_vigencia);
}

void TF_CadParamFederalItem::CarregarListaOpcoes(QString& SQLPesquisa, const QString& Valor) const {
    switch (FEditor.Tipo) {
        case tlDevolucao:
            SQLPesquisa = TCFOP::SQLComboCfopPorTipoDocto(QStringLiteral("2"), Valor);
            break;
        case tlVenda:
            SQLPesquisa = TCFOP::SQLComboCfopPorTipoDocto(QStringLiteral("3"), Valor);
            break;
        case tlServico:
            SQLPesquisa = TTipoServico::SQLComboTipoServico(Valor);
            break;
    }
}

void TF_CadParamFederalItem::CarregarListaOpcoesEdit(QString& SQLPesquisa,
                                                     const QString& Valor) const {
    // A stored service code is looked up as a number: " 17 " is trimmed and becomes 17, while text
    // that is no number becomes 0. The CFOP lists use one query for both the typed search and the
    // stored value.
    if (FEditor.Tipo == tlServico)
        SQLPesquisa = TTipoServico::SQLComboTipoServico(Valor.trimmed().toLongLong());
    else
        CarregarListaOpcoes(SQLPesquisa, Valor);
}
