/*
 * Builds the form that edits one bar code of a product, with its unit and packing quantity, each
 * editor bound by field name to the dataset behind DS_Dados. The constructor creates the editors,
 * ConfigurarFormulario tells the base form which class and titles to use, and
 * AcertarChaveObjetoFilho copies the parent product's keys into a new row. FTipoOperacao decides
 * both whether keys are written and where the focus starts.
 */
#include "U_CadGTIN.h"

#include <QFormLayout>
#include <QRegularExpressionValidator>

#include "U_ClientDataSet.h"
#include "U_DBEditVorstal.h"
#include "U_DM_Dados.h"
#include "U_Field.h"
#include "U_GTIN.h"
#include "U_LookupComboVorstal.h"
#include "U_Produto.h"
#include "U_UndMedida.h"

namespace {

// Gives an empty code when the data module does not exist, so the unit queries can still be
// composed.
QString ContribuinteLogado() {
    return DM_Dados != nullptr ? DM_Dados->DadosLogin.cod_contribuinte : QString();
}

}  // namespace

TF_CadGTIN::TF_CadGTIN(QWidget* owner, TConexaoServidor* ConexaoServidor, TClasseNegocio* ObjetoPai)
    : TF_CadastroFilhoPadrao(owner, ConexaoServidor, ObjetoPai) {
    setObjectName(QStringLiteral("F_CadGTIN"));
    setWindowTitle(QStringLiteral("Código de Barras"));
    auto* l = new QFormLayout(P_Dados());
    E_COD_GTIN = new TDBEditVorstal(P_Dados());
    E_COD_GTIN->setObjectName(QStringLiteral("E_COD_GTIN"));
    E_COD_GTIN->SetDataSource(DS_Dados());
    E_COD_GTIN->SetDataField(QStringLiteral("COD_GTIN"));
    // The pattern must match the whole text: "789" is accepted, "78A" is refused and an empty text
    // passes.
    E_COD_GTIN->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), E_COD_GTIN));
    l->addRow(QStringLiteral("&Código de Barras"), E_COD_GTIN);
    LC_UND_GTIN = new TLookupComboVorstal(P_Dados());
    LC_UND_GTIN->setObjectName(QStringLiteral("LC_UND_GTIN"));
    LC_UND_GTIN->SetDataSource(DS_Dados());
    LC_UND_GTIN->SetDataField(QStringLiteral("UND_GTIN"));
    LC_UND_GTIN->SetZQConector(DM_Dados != nullptr ? DM_Dados->ZQC_Dados() : nullptr);
    LC_UND_GTIN->SetNumMinCaracteres(0);
    // The taxpayer is read each time the list is requested, not captured when the form is built.
    LC_UND_GTIN->SetOnCarregarListaOpcoes([](QString& SQL, const QString& Valor) {
        SQL = TUndMedida::SQLComboUnidade(Valor, ContribuinteLogado());
    });
    // Finds the unit of a stored value by its key, where the callback above searches by typed
    // text.
    LC_UND_GTIN->SetOnCarregarListaOpcoesEdit([](QString& SQL, const QString& Valor) {
        SQL = TUndMedida::SQLComboUnidadeChave(Valor, ContribuinteLogado());
    });
    l->addRow(QStringLiteral("Unidade"), LC_UND_GTIN);
    E_EMB_GTIN = new TDBEditVorstal(P_Dados());
    E_EMB_GTIN->setObjectName(QStringLiteral("E_EMB_GTIN"));
    E_EMB_GTIN->SetDataSource(DS_Dados());
    E_EMB_GTIN->SetDataField(QStringLiteral("EMB_GTIN"));
    l->addRow(QStringLiteral("&Qtde. por Embalagem"), E_EMB_GTIN);
}

TF_CadGTIN::~TF_CadGTIN() = default;

void TF_CadGTIN::ConfigurarFormulario() {
    TF_CadastroFilhoPadrao::ConfigurarFormulario();
    FClasseObjeto = &TGTIN::staticMetaObject;
    FTituloFormulario = QStringLiteral("Cadastro de Códigos de Barras");
    FHelpContext = QStringLiteral("GTIN");
    FNomeCampoAutoInc.clear();
}

// The cast gives null for a null parent or one that is not a TProduto, and then nothing is
// written. Rows being altered keep the keys they have.
void TF_CadGTIN::AcertarChaveObjetoFilho(TClasseNegocio* ObjetoPai, TClientDataSet* DataSet) {
    const auto* produto = qobject_cast<const TProduto*>(ObjetoPai);
    if (produto == nullptr || DataSet == nullptr || FTipoOperacao != toInclusao)
        return;
    // Fields can be assigned only in insert or edit state, so a browsing dataset is switched
    // first.
    if (DataSet->State() != dsInsert && DataSet->State() != dsEdit)
        DataSet->Edit();
    DataSet->FieldByName(QStringLiteral("COD_FCONTRIBUINTE"))
        ->SetAsString(produto->cod_fcontribuinte);
    DataSet->FieldByName(QStringLiteral("COD_FPRODUTO"))->SetAsString(produto->cod_fproduto);
}

void TF_CadGTIN::showEvent(QShowEvent* event) {
    TF_CadastroFilhoPadrao::showEvent(event);
    if (FTipoOperacao == toAlteracao)
        E_EMB_GTIN->setFocus();
    else if (FTipoOperacao == toInclusao)
        E_COD_GTIN->setFocus();
}
