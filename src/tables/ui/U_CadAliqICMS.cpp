/*
 * Builds the rate register's editing panel by hand and gives the base window what it needs to run
 * it. The constructor lays out two titled groups of editors bound to DS_Dados, then fills the
 * inherited fields that name the list columns and the code and description editors.
 * ConfigurarFormulario later ties the window to its business class, and BB_IncluirClick puts a
 * default kind of rate into a new row.
 */
#include "U_CadAliqICMS.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

#include "U_AliqICMS.h"
#include "U_ClientDataSet.h"
#include "U_ComboVorstal.h"
#include "U_DBEditVorstal.h"
#include "U_DM_Dados.h"
#include "U_DataSource.h"
#include "U_Field.h"
#include "U_LookupComboVorstal.h"
#include "U_UF.h"

namespace {

// The group box belongs to Pai and the form layout to the group box, so the caller gets a pointer
// to fill, not to delete.
QFormLayout* NovoGrupo(QWidget* Pai, QVBoxLayout* Layout, const QString& Titulo) {
    auto* grupo = new QGroupBox(Titulo, Pai);
    Layout->addWidget(grupo);
    return new QFormLayout(grupo);
}

// The editor arrives as a child of P_Dados(); adding the row moves it and its label under the
// group box that owns the layout.
void AdicionarLinha(QFormLayout* Layout, QWidget* Editor, const QString& Rotulo) {
    auto* rotulo = new QLabel(Rotulo, Editor->parentWidget());
    rotulo->setBuddy(Editor);
    Layout->addRow(rotulo, Editor);
}

}  // namespace

TF_CadAliqICMS::TF_CadAliqICMS(QWidget* parent) : TF_CadTabelaCodigo(parent) {
    setObjectName(QStringLiteral("F_CadAliqICMS"));
    auto* layout = new QVBoxLayout(P_Dados());

    QFormLayout* estados = NovoGrupo(P_Dados(), layout, QStringLiteral(" UF - Origem e Destino "));
    CB_COD_ORIGEM = NovoComboUF(QStringLiteral("CB_COD_ORIGEM"), QStringLiteral("COD_ORIGEM"));
    AdicionarLinha(estados, CB_COD_ORIGEM, QStringLiteral("UF Origem"));
    CB_COD_DESTINO = NovoComboUF(QStringLiteral("CB_COD_DESTINO"), QStringLiteral("COD_DESTINO"));
    AdicionarLinha(estados, CB_COD_DESTINO, QStringLiteral("UF Destino"));

    QFormLayout* aliquota =
        NovoGrupo(P_Dados(), layout, QStringLiteral(" Informações de Aliquota "));
    CB_COD_TIPO = new TDBComboBoxVorstal(P_Dados());
    CB_COD_TIPO->setObjectName(QStringLiteral("CB_COD_TIPO"));
    // BB_IncluirClick selects index 0 as the default, so the order of these two entries decides
    // which kind a new row gets.
    CB_COD_TIPO->AddItemValue(QStringLiteral("1 - Operação interna ou Interestadual"),
                              QStringLiteral("1"));
    CB_COD_TIPO->AddItemValue(QStringLiteral("2 - Operação com Produto Importado"),
                              QStringLiteral("2"));
    CB_COD_TIPO->SetDataSource(DS_Dados());
    CB_COD_TIPO->SetDataField(QStringLiteral("COD_TIPO"));
    AdicionarLinha(aliquota, CB_COD_TIPO, QStringLiteral("Tipo de Aliquota"));
    E_VLR_ALQ = new TDBEditVorstal(P_Dados());
    E_VLR_ALQ->setObjectName(QStringLiteral("E_VLR_ALQ"));
    E_VLR_ALQ->SetDataSource(DS_Dados());
    E_VLR_ALQ->SetDataField(QStringLiteral("VLR_ALQ"));
    AdicionarLinha(aliquota, E_VLR_ALQ, QStringLiteral("Valor Aliquota"));
    layout->addStretch();

    FColunasLista = {QStringLiteral("COD_ORIGEM"), QStringLiteral("COD_DESTINO"),
                     QStringLiteral("COD_TIPO"), QStringLiteral("VLR_ALQ")};
    // A rate has no code or description edit of its own, so the origin lookup and the rate edit
    // fill those two roles for the base.
    FEditCodigo = CB_COD_ORIGEM;
    FEditDescricao = E_VLR_ALQ;
}

TLookupComboVorstal* TF_CadAliqICMS::NovoComboUF(const QString& Nome, const QString& Campo) {
    auto* c = new TLookupComboVorstal(P_Dados());
    c->setObjectName(Nome);
    c->SetDataSource(DS_Dados());
    c->SetDataField(Campo);
    // DM_Dados can be null when the window is built; the test avoids a call through it and passes
    // a null connector instead.
    c->SetZQConector(DM_Dados != nullptr ? DM_Dados->ZQC_Dados() : nullptr);
    c->SetCodOpcaoNenhumDefault(QStringLiteral("0"));
    c->SetNumMinCaracteres(0);
    c->SetOnCarregarListaOpcoes(
        [](QString& SQLPesquisa, const QString& Valor) { SQLPesquisa = TUF::SQLComboUF(Valor); });
    c->SetOnCarregarListaOpcoesEdit([](QString& SQLPesquisa, const QString& Valor) {
        SQLPesquisa = TUF::SQLComboUFChave(Valor);
    });
    return c;
}

void TF_CadAliqICMS::ConfigurarFormulario() {
    TF_CadTabelaCodigo::ConfigurarFormulario();
    ConfigurarTabela(&TAliqICMS::staticMetaObject,
                     QStringLiteral("Módulo de Cadastro de Alíquotas de Operações Interestaduais"),
                     QStringLiteral("AliqICMS"));
}

void TF_CadAliqICMS::BB_IncluirClick() {
    // The base goes first because the operation mode is known only after it; unless that mode is
    // toInclusao, the current row is left untouched.
    TF_CadTabelaCodigo::BB_IncluirClick();
    if (FTipoOperacao != toInclusao)
        return;
    // The combo shows the first kind and the new row holds it, so saving without touching the
    // combo stores what the window shows.
    CB_COD_TIPO->SetItemIndex(0);
    // With the first entry selected the combo's value is "1", stored as the integer 1; a dataset
    // without COD_TIPO is skipped.
    if (TField* tipo = CDS_Dados()->FindField(QStringLiteral("COD_TIPO")))
        tipo->SetAsInteger(CB_COD_TIPO->Value().toLongLong());
}
