/*
 * Builds and runs the editor of a service item of a fiscal document. The constructor binds the
 * controls to the dataset behind DS_Dados, and that dataset is the state the methods share:
 * handlers read and write its fields, not the text of the edits. A new row gets its key, number
 * and defaults in AcertarChaveObjetoFilho. Leaving a PIS or COFINS base or value leads through
 * CalcularPIS or CalcularCOFINS to Completar, which works out the three amounts together. When the
 * form is shown, the rights held by the parent document decide whether it can be confirmed and
 * which fields are locked.
 */
#include "U_GerDoctoFiscalItemServico.h"

#include <QFormLayout>
#include <QPushButton>
#include <functional>

#include "U_CST_COFINS.h"
#include "U_CST_PIS.h"
#include "U_CamposCadastro.h"
#include "U_ClientDataSet.h"
#include "U_ComboVorstal.h"
#include "U_DBEditVorstal.h"
#include "U_DataSource.h"
#include "U_DoctoFiscalFilhoJanela.h"
#include "U_EDoctoFilhoJanela.h"
#include "U_EDoctoFiscal.h"
#include "U_Field.h"
#include "U_FuncoesBasicas.h"
#include "U_FuncoesVisuais.h"
#include "U_LookupComboVorstal.h"
#include "U_NatBcCredito.h"
#include "U_Produto.h"
#include "U_TiposFiscais.h"
#include "U_eDoctoFiscalItemServico.h"

namespace {

// Creates a lookup whose full list and typed search both come from the same query function. The
// text to filter by arrives as Valor, and the SQL goes back through the reference parameter.
// Consulta is captured by value, so the handlers stay valid after this function returns.
TLookupComboVorstal* LookupServico(QFormLayout* l, TDataSource* Fonte, const QString& Nome,
                                   const QString& Campo, const QString& Rotulo,
                                   std::function<QString(const QString&)> Consulta) {
    TLookupComboVorstal* c = CamposCadastro::Lookup(l, Fonte, Nome, Campo, Rotulo, 0);
    const auto h = [Consulta](QString& SQL, const QString& Valor) { SQL = Consulta(Valor); };
    c->SetOnCarregarListaOpcoes(h);
    c->SetOnCarregarListaOpcoesEdit(h);
    return c;
}

}  // namespace

// The order of creation is the order of the rows in the form. Signals are connected only after the
// controls they use have been created.
TF_GerDoctoFiscalItemServico::TF_GerDoctoFiscalItemServico(QWidget* owner,
                                                           TConexaoServidor* ConexaoServidor,
                                                           TClasseNegocio* ObjetoPai)
    : TF_CadastroFilhoPadrao(owner, ConexaoServidor, ObjetoPai) {
    setObjectName(QStringLiteral("F_GerDoctoFiscalItemServico"));
    auto* l = new QFormLayout(P_Dados());
    TDataSource* ds = DS_Dados();
    E_Item = CamposCadastro::Edit(l, ds, QStringLiteral("E_Item"),
                                  QStringLiteral("COD_EDOCTO_FISCAL_ITEM"), QStringLiteral("Item"));
    // The number is not typed by the user: AcertarChaveObjetoFilho writes it when a row is
    // included.
    E_Item->setEnabled(false);
    // The search is limited to item type "9", the same type AcertarChaveObjetoFilho writes into
    // COD_FTIPO_ATIV_ITEM. The two must be changed together, or the list would offer products of a
    // type other than the row's.
    E_Produto = LookupServico(l, ds, QStringLiteral("E_Produto"), QStringLiteral("COD_FPRODUTO"),
                              QStringLiteral("Serviço"), [](const QString& Valor) {
                                  return TProduto::SQLComboProduto(
                                      Valor, QStringLiteral("9"),
                                      DoctoFiscalFilhoJanela::ContribuinteLogado());
                              });
    connect(E_Produto, &TComboValores::CloseUp, this,
            [this] { FuncoesVisuais::Protegido([this] { E_ProdutoCloseUp(); }); });
    // Edits DES_COMPLEMENTAR, while choosing a service fills DES_PRODUTO, so a new choice does not
    // overwrite what was typed here.
    E_DescricaoCompl =
        CamposCadastro::Edit(l, ds, QStringLiteral("E_DescricaoCompl"),
                             QStringLiteral("DES_COMPLEMENTAR"), QStringLiteral("Descrição"));
    E_ValorItem = CamposCadastro::Edit(l, ds, QStringLiteral("E_ValorItem"),
                                       QStringLiteral("VLR_ITEM"), QStringLiteral("Valor"));
    E_ValorDesconto =
        CamposCadastro::Edit(l, ds, QStringLiteral("E_ValorDesconto"),
                             QStringLiteral("VLR_DESCONTO"), QStringLiteral("Desconto"));
    CB_NatBase =
        LookupServico(l, ds, QStringLiteral("CB_NatBase"), QStringLiteral("COD_FNAT_BC_CRED"),
                      QStringLiteral("Natureza da Base de Crédito"),
                      [](const QString& Valor) { return TNatBcCredito::SQLComboNatBcCred(Valor); });
    // This combo is created directly instead of through CamposCadastro, so its name, data source,
    // field and form row are all set by hand.
    cb_OrigemCredito = new TDBComboBoxVorstal(P_Dados());
    cb_OrigemCredito->setObjectName(QStringLiteral("cb_OrigemCredito"));
    cb_OrigemCredito->SetDataSource(ds);
    cb_OrigemCredito->SetDataField(QStringLiteral("FLG_ORIG_CRED"));
    {
        // Parallel lists: the text shown at position i goes with the stored value at position i.
        // The loop is bounded by textos, and value(i) gives an empty string, not an out-of-range
        // access, should valores be shorter.
        QStringList textos, valores;
        TiposFiscais::MontarComboTipoOrigemCredito(textos, valores);
        for (int i = 0; i < textos.size(); ++i)
            cb_OrigemCredito->AddItemValue(textos.at(i), valores.value(i));
    }
    l->addRow(QStringLiteral("Tipo de Origem de Crédito"), cb_OrigemCredito);
    E_PlanoContas =
        CamposCadastro::Edit(l, ds, QStringLiteral("E_PlanoContas"),
                             QStringLiteral("cod_fplano_contas"), QStringLiteral("Conta Contábil"));
    E_CentroCusto = CamposCadastro::Edit(l, ds, QStringLiteral("E_CentroCusto"),
                                         QStringLiteral("COD_FCENTRO_CUSTO"),
                                         QStringLiteral("Centro de Custo"));
    lcc_CodSitTribPis =
        LookupServico(l, ds, QStringLiteral("lcc_CodSitTribPis"), QStringLiteral("COD_FCST_PIS"),
                      QStringLiteral("CST PIS"),
                      [](const QString& Valor) { return TCST_PIS::SQLCombocst_pis(Valor); });
    E_BaseCalcPis =
        CamposCadastro::Edit(l, ds, QStringLiteral("E_BaseCalcPis"),
                             QStringLiteral("VLR_BASE_CALC_PIS"), QStringLiteral("Base PIS"));
    E_AliqPis = CamposCadastro::Edit(l, ds, QStringLiteral("E_AliqPis"), QStringLiteral("ALQ_PIS"),
                                     QStringLiteral("Alíquota PIS"));
    E_ValorPis = CamposCadastro::Edit(l, ds, QStringLiteral("E_ValorPis"),
                                      QStringLiteral("VLR_PIS"), QStringLiteral("Valor PIS"));
    lcc_CodSitTribCofins =
        LookupServico(l, ds, QStringLiteral("lcc_CodSitTribCofins"),
                      QStringLiteral("COD_FCST_COFINS"), QStringLiteral("CST COFINS"),
                      [](const QString& Valor) { return TCST_COFINS::SQLCombocst_cofins(Valor); });
    E_BaseCalcCofins =
        CamposCadastro::Edit(l, ds, QStringLiteral("E_BaseCalcCofins"),
                             QStringLiteral("VLR_BASE_CALC_COFINS"), QStringLiteral("Base COFINS"));
    E_AliqCofins =
        CamposCadastro::Edit(l, ds, QStringLiteral("E_AliqCofins"), QStringLiteral("ALQ_COFINS"),
                             QStringLiteral("Alíquota COFINS"));
    E_ValorCofins =
        CamposCadastro::Edit(l, ds, QStringLiteral("E_ValorCofins"), QStringLiteral("VLR_COFINS"),
                             QStringLiteral("Valor COFINS"));
    // Leaving the base or the value starts the calculation; the rate edit is not connected. Qt
    // does not emit editingFinished for text set by code, so the amounts Completar writes back do
    // not start it again.
    for (TDBEditVorstal* e : {E_BaseCalcPis, E_ValorPis})
        connect(e, &QLineEdit::editingFinished, this,
                [this] { FuncoesVisuais::Protegido([this] { CalcularPIS(); }); });
    for (TDBEditVorstal* e : {E_BaseCalcCofins, E_ValorCofins})
        connect(e, &QLineEdit::editingFinished, this,
                [this] { FuncoesVisuais::Protegido([this] { CalcularCOFINS(); }); });
}

TF_GerDoctoFiscalItemServico::~TF_GerDoctoFiscalItemServico() = default;

// The base configuration runs first so that the settings below prevail over it. toBrowser is a
// starting mode: the key is filled only under toInclusao and the fields are locked only under
// toAlteracao, so the mode has to be set before those steps.
void TF_GerDoctoFiscalItemServico::ConfigurarFormulario() {
    TF_CadastroFilhoPadrao::ConfigurarFormulario();
    FClasseObjeto = &TeDoctoFiscalItemServico::staticMetaObject;
    FTituloFormulario = QStringLiteral("Cadastro de Itens de Serviços do Documento Fiscal");
    FHelpContext = QStringLiteral("GerDoctoFiscalItemServico");
    FTipoOperacao = toBrowser;
    FNomeCampoAutoInc.clear();
}

// Acts only on an inclusion with a dataset at hand; in the other modes the existing key and
// numbers are left as they are. The parent's key is copied before the item's own fields are
// filled.
void TF_GerDoctoFiscalItemServico::AcertarChaveObjetoFilho(TClasseNegocio* ObjetoPai,
                                                           TClientDataSet* DataSet) {
    if (FTipoOperacao != toInclusao || DataSet == nullptr)
        return;
    EDoctoFilhoJanela::CopiarChave(ObjetoPai, DataSet);
    // One more than the records counted: with 3 in the dataset, numero is 4, and both
    // COD_EDOCTO_FISCAL_ITEM and NUM_ITEM_ORIGINAL receive 4.
    const int numero = DataSet->RecordCount() + 1;
    EDoctoFilhoJanela::Gravar(DataSet, QStringLiteral("COD_FTIPO_ATIV_ITEM"), 9);
    EDoctoFilhoJanela::Gravar(DataSet, QStringLiteral("COD_EDOCTO_FISCAL_ITEM"), numero);
    EDoctoFilhoJanela::Gravar(DataSet, QStringLiteral("NUM_ITEM_ORIGINAL"), numero);
    EDoctoFilhoJanela::Gravar(DataSet, QStringLiteral("FLG_ORIG_CRED"), QStringLiteral("0"));
}

// The code itself reaches the row through the lookup's binding to COD_FPRODUTO; this adds the
// description. The first DES_PRODUTO names the column of the chosen list row, the second the field
// of the item, so the product query has to supply that column.
void TF_GerDoctoFiscalItemServico::E_ProdutoCloseUp() {
    DoctoFiscalFilhoJanela::CopiarDaLinhaEscolhida(E_Produto, QStringLiteral("DES_PRODUTO"),
                                                   DS_Dados()->DataSet(),
                                                   QStringLiteral("DES_PRODUTO"));
}

// Takes field names so that PIS and COFINS share one calculation. All three amounts are read into
// locals, worked on there and written back together, which means a field the user did not touch
// can change too.
void TF_GerDoctoFiscalItemServico::Completar(const QString& Base, const QString& Aliquota,
                                             const QString& Valor) {
    TClientDataSet* ds = DS_Dados()->DataSet();
    // A row that is merely being browsed is left alone, so leaving an edit without an insert or
    // edit under way changes nothing.
    if (ds == nullptr || !ds->Active() || (ds->State() != dsInsert && ds->State() != dsEdit))
        return;
    double base = ds->FieldByName(Base)->AsFloat();
    double aliquota = ds->FieldByName(Aliquota)->AsFloat();
    double valor = ds->FieldByName(Valor)->AsFloat();
    // A zero base is taken as not given and replaced by the item's net amount: VLR_ITEM 1000.00
    // with VLR_DESCONTO 50.00 gives 950.00. A base other than zero is kept, even when the item
    // value or the discount changes later.
    if (base == 0)
        base = ds->FieldByName(QStringLiteral("VLR_ITEM"))->AsFloat() -
               ds->FieldByName(QStringLiteral("VLR_DESCONTO"))->AsFloat();
    FuncoesBasicas::CalculaPercentualValor(base, aliquota, valor);
    ds->FieldByName(Base)->SetAsFloat(base);
    ds->FieldByName(Aliquota)->SetAsFloat(aliquota);
    ds->FieldByName(Valor)->SetAsFloat(valor);
}

// Touches only the PIS fields. A base filled in here is not passed on to COFINS, which derives its
// own from the same item value and discount.
void TF_GerDoctoFiscalItemServico::CalcularPIS() {
    Completar(QStringLiteral("VLR_BASE_CALC_PIS"), QStringLiteral("ALQ_PIS"),
              QStringLiteral("VLR_PIS"));
}

void TF_GerDoctoFiscalItemServico::CalcularCOFINS() {
    Completar(QStringLiteral("VLR_BASE_CALC_COFINS"), QStringLiteral("ALQ_COFINS"),
              QStringLiteral("VLR_COFINS"));
}

// The base class handles the event first, and the locks are applied afterwards. Without a parent
// document the lambda returns early and neither the confirm button nor the fields are changed
// here.
void TF_GerDoctoFiscalItemServico::showEvent(QShowEvent* event) {
    TF_CadastroFilhoPadrao::showEvent(event);
    FuncoesVisuais::Protegido([this] {
        const TEDoctoFiscal* d = EDoctoFilhoJanela::Documento(FObjetoNegocioPai);
        if (d == nullptr)
            return;
        // Either right is enough to confirm. With flgEscreveFiscal alone, an existing item can be
        // confirmed while its PIS and COFINS fields stay locked by the last test below.
        BB_Confirmar()->setEnabled(d->flgEscreveContrib() || d->flgEscreveFiscal());
        // The field locks concern existing items only; on an inclusion just the confirm button
        // depends on the rights.
        if (FTipoOperacao != toAlteracao)
            return;
        // This test and the next are independent, so both groups may be locked at once. The lists
        // hold dataset field names separated by semicolons, so a field added to the form must also
        // be added to the group it belongs to, or it stays outside these locks.
        if (!d->flgEscritaAtiva())
            HabilitarCampos(QStringLiteral("COD_EDOCTO_FISCAL_ITEM;COD_FPRODUTO;DES_COMPLEMENTAR;"
                                           "VLR_ITEM;VLR_DESCONTO;COD_FNAT_BC_CRED;FLG_ORIG_CRED;"
                                           "COD_FPLANO_CONTAS;COD_FCENTRO_CUSTO;"),
                            false, false);
        if (!d->flgEscreveContrib())
            HabilitarCampos(QStringLiteral("COD_FCST_PIS;VLR_BASE_CALC_PIS;ALQ_PIS;VLR_PIS;"
                                           "COD_FNAT_REC_PIS;COD_FCST_COFINS;"
                                           "VLR_BASE_CALC_COFINS;ALQ_COFINS;VLR_COFINS;"
                                           "COD_FNAT_REC_COFINS;"),
                            false, false);
    });
}
