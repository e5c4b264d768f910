/*
 * Edits one ordering row of a saved filter through two combos bound to the row's code columns. The
 * constructor binds them on the panel and data source that the base class has already built;
 * AcertarChaveObjetoFilho later fills their lists from the parent TPesquisa and gives a new row
 * its key. On confirmation the visible texts join the codes in the row, which the base then
 * validates and posts.
 */
#include "U_CadPesquisaOrdem.h"

#include <QFormLayout>

#include "U_ClientDataSet.h"
#include "U_ComboVorstal.h"
#include "U_DataSource.h"
#include "U_FuncoesVisuais.h"
#include "U_Pesquisa.h"
#include "U_PesquisaOrdem.h"

namespace {

// A null dataset, or a column the dataset lacks, is skipped silently, so the caller goes on with
// the remaining columns.
void SetarCampo(TClientDataSet* ds, const QString& campo, const QString& valor) {
    if (TField* f = ds != nullptr ? ds->FindField(campo) : nullptr)
        f->SetAsString(valor);
}

}  // namespace

TF_CadPesquisaOrdem::TF_CadPesquisaOrdem(QWidget* owner, TConexaoServidor* ConexaoServidor,
                                         TClasseNegocio* ObjetoPai)
    : TF_CadastroFilhoPadrao(owner, ConexaoServidor, ObjetoPai) {
    setObjectName(QStringLiteral("F_CadPesquisaOrdem"));
    dsCampo_ = new TDataSource(this);
    dsCampo_->setObjectName(QStringLiteral("DS_Campo"));
    dsOrdem_ = new TDataSource(this);
    dsOrdem_->setObjectName(QStringLiteral("DS_Ordem"));
    // With a parent that is not a TPesquisa both sources stay without a dataset, and
    // AcertarChaveObjetoFilho returns before filling the lists.
    if (auto* pesquisa = qobject_cast<TPesquisa*>(ObjetoPai)) {
        dsCampo_->SetDataSet(pesquisa->DatasetCampo());
        dsOrdem_->SetDataSet(pesquisa->DataSetOrdemConsulta());
    }
    auto* l = new QFormLayout(P_Dados());
    cbcCampo_ = new TDBComboBoxVorstal(P_Dados());
    cbcCampo_->setObjectName(QStringLiteral("cbcCampo"));
    cbcCampo_->SetDataField(QStringLiteral("nom_campo"));
    cbcCampo_->SetDataSource(DS_Dados());
    l->addRow(QStringLiteral("Campo"), cbcCampo_);
    cbcOrdem_ = new TDBComboBoxVorstal(P_Dados());
    cbcOrdem_->setObjectName(QStringLiteral("cbcOrdem"));
    cbcOrdem_->SetDataField(QStringLiteral("flg_ordem"));
    cbcOrdem_->SetDataSource(DS_Dados());
    l->addRow(QStringLiteral("Ordem"), cbcOrdem_);
}

TF_CadPesquisaOrdem::~TF_CadPesquisaOrdem() = default;

void TF_CadPesquisaOrdem::ConfigurarFormulario() {
    TF_CadastroFilhoPadrao::ConfigurarFormulario();
    FClasseObjeto = &TPesquisaOrdem::staticMetaObject;
    FTituloFormulario = QStringLiteral("Critérios da Ordem");
    FTipoOperacao = toBrowser;
    // With no auto-increment name, BloquearCamposChave locks only the controls whose columns are
    // in the key list.
    FNomeCampoAutoInc.clear();
    FHelpContext = QStringLiteral("PesquisaOrdem");
}

void TF_CadPesquisaOrdem::AcertarChaveObjetoFilho(TClasseNegocio* ObjetoPai,
                                                  TClientDataSet* DataSet) {
    auto* pesquisa = qobject_cast<TPesquisa*>(ObjetoPai);
    if (pesquisa == nullptr)
        return;
    // The base calls this again for each row added through "Auto Incluir", so both lists are
    // emptied before they are refilled.
    cbcCampo_->LimparItensValores();
    FuncoesVisuais::PopularDBComboBox(QStringLiteral("NOM_CAMPO"), QStringLiteral("DES_CAMPO"),
                                      *pesquisa->DatasetCampo(), *cbcCampo_);
    cbcOrdem_->LimparItensValores();
    FuncoesVisuais::PopularDBComboBox(QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO"),
                                      *pesquisa->DataSetOrdemConsulta(), *cbcOrdem_);
    // An altered row keeps the key and number it already has.
    if (FTipoOperacao != toInclusao || DataSet == nullptr)
        return;
    SetarCampo(DataSet, QStringLiteral("CNPJ_LICENCA"), pesquisa->cnpj_licenca());
    DataSet->FieldByName(QStringLiteral("COD_USUARIO"))->SetAsInteger(pesquisa->cod_usuario());
    SetarCampo(DataSet, QStringLiteral("CHV_PESQUISA"), pesquisa->chv_pesquisa);
    DataSet->FieldByName(QStringLiteral("NUM_PESQUISA"))->SetAsInteger(pesquisa->num_pesquisa);
    DataSet->FieldByName(QStringLiteral("NUM_ORDEM"))
        ->SetAsInteger(ObjetoNegocioFilho()->PegarProximoSequencial());
}

void TF_CadPesquisaOrdem::BB_ConfirmarClick() {
    TClientDataSet* ds = FDataSetFilho;
    if (ds != nullptr && (ds->State() == dsInsert || ds->State() == dsEdit)) {
        // The texts must be in the row before the base call, which copies the row into the
        // business object and posts it.
        SetarCampo(ds, QStringLiteral("DES_CAMPO"), cbcCampo_->currentText());
        SetarCampo(ds, QStringLiteral("DES_ORDEM"), cbcOrdem_->currentText());
    }
    TF_CadastroFilhoPadrao::BB_ConfirmarClick();
}
