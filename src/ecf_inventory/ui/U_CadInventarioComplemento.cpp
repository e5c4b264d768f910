/*
 * Edits one complement row through controls bound to the row's dataset. The constructor builds
 * those controls, and AcertarChaveObjetoFilho copies the key from the parent position when a row
 * is being included. The origin stored in the row drives the tax situation lookup: both list
 * callbacks read it when they build their query, and a new origin clears the dependent code. The
 * origin list and the establishment's lookup row are loaded when the window is shown, not at
 * construction.
 */
#include "U_CadInventarioComplemento.h"

#include <QFormLayout>

#include "U_CST_ICMS.h"
#include "U_ClientDataSet.h"
#include "U_ComboVorstal.h"
#include "U_DBEditVorstal.h"
#include "U_DM_Dados.h"
#include "U_Estabelecimento.h"
#include "U_Field.h"
#include "U_FuncoesVisuais.h"
#include "U_Inventario.h"
#include "U_InventarioComplemento.h"
#include "U_LookupComboVorstal.h"
#include "U_Produto.h"
#include "U_TiposFiscais.h"

TF_CadInventarioComplemento::TF_CadInventarioComplemento(QWidget* owner,
                                                         TConexaoServidor* ConexaoServidor,
                                                         TClasseNegocio* ObjetoPai)
    : TF_CadastroFilhoPadrao(owner, ConexaoServidor, ObjetoPai) {
    setObjectName(QStringLiteral("F_CadInventarioComplemento"));
    setWindowTitle(QStringLiteral("Cadastro de Complemento de Inventário"));
    auto* l = new QFormLayout(P_Dados());
    E_Estabelecimento =
        NovoLookup(QStringLiteral("E_Estabelecimento"), QStringLiteral("COD_FESTABELECIMENTO"));
    l->addRow(QStringLiteral("Estabelecimento"), E_Estabelecimento);
    E_Produto = NovoLookup(QStringLiteral("E_Produto"), QStringLiteral("COD_FPRODUTO"));
    l->addRow(QStringLiteral("Produto"), E_Produto);
    E_DataEntradaSaida = NovoEdit(QStringLiteral("E_DataEntradaSaida"), QStringLiteral("DT_INV"));
    l->addRow(QStringLiteral("Data Inventário"), E_DataEntradaSaida);
    CB_OrigemCredito = new TDBComboValores(P_Dados());
    CB_OrigemCredito->setObjectName(QStringLiteral("CB_OrigemCredito"));
    CB_OrigemCredito->SetDataSource(DS_Dados());
    CB_OrigemCredito->SetDataField(QStringLiteral("FLG_ORIG_CRED"));
    // QComboBox::activated fires only when the user picks an item, not when code changes the
    // index, so showing a stored row does not reach OrigemAlterada and clear its tax situation.
    connect(CB_OrigemCredito, &QComboBox::activated, this, [this] { OrigemAlterada(); });
    l->addRow(QStringLiteral("Origem do Credito"), CB_OrigemCredito);
    CB_CSTICMS = NovoLookup(QStringLiteral("CB_CSTICMS"), QStringLiteral("COD_FCST_ICMS"));
    // The query is built each time the callback runs, with the origin held by the row at that
    // moment, so one combo serves a different list per origin.
    CB_CSTICMS->SetOnCarregarListaOpcoes([this](QString& SQL, const QString& Valor) {
        SQL = TCST_ICMS::SQLCombocst_icms(Valor, Origem());
    });
    CB_CSTICMS->SetOnCarregarListaOpcoesEdit([this](QString& SQL, const QString& Valor) {
        SQL = TCST_ICMS::SQLCombocst_icms(Valor, Origem());
    });
    l->addRow(QStringLiteral("Código da Situação Tributária "), CB_CSTICMS);
    E_BaseCalculoICMS =
        NovoEdit(QStringLiteral("E_BaseCalculoICMS"), QStringLiteral("VAL_BC_ICMS"));
    l->addRow(QStringLiteral("Base Cálculo de ICMS"), E_BaseCalculoICMS);
    E_ValorICMS = NovoEdit(QStringLiteral("E_ValorICMS"), QStringLiteral("VAL_ICMS"));
    l->addRow(QStringLiteral("Valor do ICMS"), E_ValorICMS);
}

// The controls have P_Dados() as parent and the form layout is set on it, so Qt's parent ownership
// deletes them; nothing is freed here.
TF_CadInventarioComplemento::~TF_CadInventarioComplemento() = default;

void TF_CadInventarioComplemento::ConfigurarFormulario() {
    TF_CadastroFilhoPadrao::ConfigurarFormulario();
    FClasseObjeto = &TInventarioComplemento::staticMetaObject;
    FTituloFormulario = QStringLiteral("Cadastro de Complemento de Inventário");
    FHelpContext = QStringLiteral("InventarioComplemento");
    FNomeCampoAutoInc.clear();
}

// Reads the origin from the row, not from CB_OrigemCredito. A missing dataset, missing field or
// null value gives an empty string, so the lookup callbacks can run before a row is attached.
QString TF_CadInventarioComplemento::Origem() const {
    const TClientDataSet* ds = FDataSetFilho;
    const TField* f = ds != nullptr ? ds->FindField(QStringLiteral("FLG_ORIG_CRED")) : nullptr;
    return f != nullptr && !f->IsNull() ? f->AsString() : QString();
}

// Acts only on include: a row opened with another operation keeps the key it already has.
void TF_CadInventarioComplemento::AcertarChaveObjetoFilho(TClasseNegocio* ObjetoPai,
                                                          TClientDataSet* DataSet) {
    const auto* posicao = qobject_cast<const TInventario*>(ObjetoPai);
    if (posicao == nullptr || DataSet == nullptr || FTipoOperacao != toInclusao)
        return;
    // Values are assigned below, so a dataset that is only browsing is put into edit first; one
    // already inserting or editing keeps its state.
    if (DataSet->State() != dsInsert && DataSet->State() != dsEdit)
        DataSet->Edit();
    // A field the dataset lacks is skipped without an error.
    const auto definir = [DataSet](const char* campo, const QVariant& valor) {
        if (TField* f = DataSet->FindField(QString::fromLatin1(campo)))
            f->SetValue(valor);
    };
    definir("COD_FCONTRIBUINTE", posicao->cod_fcontribuinte);
    definir("COD_FESTABELECIMENTO", posicao->cod_festabelecimento);
    E_Estabelecimento->SetarValorPadrao(TEstabelecimento::SQLComboEstabelecimento(
        posicao->cod_fcontribuinte, posicao->cod_festabelecimento));
    E_Estabelecimento->setEnabled(false);
    definir("COD_FPRODUTO", posicao->cod_fproduto);
    definir("COD_FTIPO_ATIV_ITEM", posicao->cod_ftipo_ativ_item);
    E_Produto->SetarValorPadrao(
        TProduto::SQLComboProduto(posicao->cod_fproduto, posicao->cod_fcontribuinte));
    E_Produto->setEnabled(false);
    definir("DT_INV", posicao->dt_inv);
    E_DataEntradaSaida->setEnabled(false);
    // These two values have no control in this editor; the copy made here is the only place where
    // this class sets them.
    definir("MOT_INV", posicao->mot_inv);
    definir("IND_PROP", posicao->ind_prop);
}

// The code chosen under the previous origin must not stay in the row under the new one. The field
// is cleared only while the dataset is inserting or editing, whereas the combo is emptied in
// either case.
void TF_CadInventarioComplemento::OrigemAlterada() {
    if (FDataSetFilho != nullptr &&
        (FDataSetFilho->State() == dsInsert || FDataSetFilho->State() == dsEdit))
        if (TField* f = FDataSetFilho->FindField(QStringLiteral("COD_FCST_ICMS")))
            f->Clear();
    CB_CSTICMS->setCurrentIndex(-1);
    CB_CSTICMS->SetText(QString());
}

void TF_CadInventarioComplemento::showEvent(QShowEvent* event) {
    TF_CadastroFilhoPadrao::showEvent(event);
    // Filled on the first show only; the flag keeps a later show from loading the origins again.
    if (!origensCarregadas_) {
        origensCarregadas_ = true;
        TClientDataSet origens;
        TiposFiscais::MontarDataSetOrigemMercadoria(&origens);
        FuncoesVisuais::MontarComboBox(origens, *CB_OrigemCredito);
    }
    if (FDataSetFilho == nullptr)
        return;
    const TField* e = FDataSetFilho->FindField(QStringLiteral("COD_FESTABELECIMENTO"));
    const TField* c = FDataSetFilho->FindField(QStringLiteral("COD_FCONTRIBUINTE"));
    // Looks the establishment up by the key stored in the row, which also covers rows that did not
    // pass through the include path. A null or empty code leaves the combo alone.
    if (e != nullptr && c != nullptr && !e->IsNull() && !e->AsString().isEmpty())
        E_Estabelecimento->SetarValorPadrao(
            TEstabelecimento::SQLComboEstabelecimentoChave(c->AsString(), e->AsString()));
}

TLookupComboVorstal* TF_CadInventarioComplemento::NovoLookup(const QString& Nome,
                                                             const QString& Campo) {
    auto* combo = new TLookupComboVorstal(P_Dados());
    combo->setObjectName(Nome);
    combo->SetDataSource(DS_Dados());
    combo->SetDataField(Campo);
    // Without the data module the combo is still created and bound, but gets no connector.
    if (DM_Dados != nullptr)
        combo->SetZQConector(DM_Dados->ZQC_Dados());
    combo->SetNumMinCaracteres(0);
    return combo;
}

TDBEditVorstal* TF_CadInventarioComplemento::NovoEdit(const QString& Nome, const QString& Campo) {
    auto* e = new TDBEditVorstal(P_Dados());
    e->setObjectName(Nome);
    e->SetDataSource(DS_Dados());
    e->SetDataField(Campo);
    return e;
}
