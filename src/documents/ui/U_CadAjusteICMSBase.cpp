/*
 * Builds the common part of the entry form for a document's ICMS adjustments: three lookups, for
 * adjustment, product and fiscal note, bound to the form's data row. Each lookup has one callback
 * that writes the SQL for the list and one for the value being edited. When a list closes, a
 * handler copies further columns of the chosen row into the data row, among them the validity
 * dates that the adjustment and note callbacks read later. Leaving a lookup is caught by
 * eventFilter, which calls that lookup's exit handler. The information memo is added only when
 * AdicionarInfoComplementar is called.
 */
#include "U_CadAjusteICMSBase.h"

#include <QEvent>
#include <QFormLayout>
#include <QLabel>
#include <initializer_list>

#include "U_CamposCadastro.h"
#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_DBMemoLimitado.h"
#include "U_DataSource.h"
#include "U_DoctoFiscalFilhoJanela.h"
#include "U_Field.h"
#include "U_FuncoesVisuais.h"
#include "U_LookupComboVorstal.h"
#include "U_ObservacaoFiscal.h"
#include "U_Produto.h"
#include "U_TipoAjusteICMS.h"

using DoctoFiscalFilhoJanela::ContribuinteLogado;
using DoctoFiscalFilhoJanela::CopiarDaLinhaEscolhida;
using DoctoFiscalFilhoJanela::DataDaLinha;

TF_CadAjusteICMSBase::TF_CadAjusteICMSBase(QWidget* owner, TConexaoServidor* ConexaoServidor,
                                           TClasseNegocio* ObjetoPai)
    : TF_CadastroFilhoPadrao(owner, ConexaoServidor, ObjetoPai),
      FFormDados(new QFormLayout(P_Dados())) {
    QFormLayout* l = FFormDados;
    // Captured by value in the callbacks below, so the type is fixed at construction; without a
    // connection PostgreSQL is assumed.
    const TTipoBD tipoBD = ConexaoServidor != nullptr ? ConexaoServidor->TipoBD() : bdPostgreSQL;

    CB_Ajuste =
        CamposCadastro::Lookup(l, DS_Dados(), QStringLiteral("CB_Ajuste"),
                               QStringLiteral("COD_AJUSTE_ICMS"), QStringLiteral("Ajuste"), 0);
    // The taxpayer is asked for each time the callback runs, not once when the form is built.
    CB_Ajuste->SetOnCarregarListaOpcoes([](QString& SQL, const QString& Valor) {
        SQL = TTipoAjusteICMS::SQLComboTipoAjusteICMS(Valor, ContribuinteLogado(), false, false);
    });
    // This query also takes the validity date held in the current row, read at the moment of the
    // call. CB_AjusteCloseUp stores that date, so the code is looked up with the date it was
    // chosen with.
    CB_Ajuste->SetOnCarregarListaOpcoesEdit([this, tipoBD](QString& SQL, const QString& Valor) {
        SQL = TTipoAjusteICMS::SQLComboTipoAjusteICMSChave(
            Valor, ContribuinteLogado(), tipoBD,
            TDateTime::FromQDate(
                DataDaLinha(DS_Dados()->DataSet(), QStringLiteral("dta_vigencia_ajuste"))),
            false);
    });
    // Passing this as context makes Qt drop the connection when the form is destroyed, so the
    // lambda cannot run on a dead object.
    connect(CB_Ajuste, &TComboValores::CloseUp, this,
            [this] { FuncoesVisuais::Protegido([this] { CB_AjusteCloseUp(); }); });

    // The closing 3 goes with the minimum stated in the caption; the other two lookups pass 0.
    LCB_Produto = CamposCadastro::Lookup(
        l, DS_Dados(), QStringLiteral("LCB_Produto"), QStringLiteral("COD_FProduto"),
        QStringLiteral("Produto (Digitar no Mínimo 3 digitos)"), 3);
    // One callback serves both purposes, since the product query takes no validity date.
    const auto produtos = [](QString& SQL, const QString& Valor) {
        SQL = TProduto::SQLComboProduto(Valor, ContribuinteLogado());
    };
    LCB_Produto->SetOnCarregarListaOpcoes(produtos);
    LCB_Produto->SetOnCarregarListaOpcoesEdit(produtos);
    connect(LCB_Produto, &TComboValores::CloseUp, this,
            [this] { FuncoesVisuais::Protegido([this] { LCB_ProdutoCloseUp(); }); });

    LCB_ObsFiscal = CamposCadastro::Lookup(l, DS_Dados(), QStringLiteral("LCB_ObsFiscal"),
                                           QStringLiteral("COD_OBSERVACAO_FISCAL"),
                                           QStringLiteral("Observação Fiscal"), 0);
    LCB_ObsFiscal->SetOnCarregarListaOpcoes([](QString& SQL, const QString& Valor) {
        SQL = TObservacaoFiscal::SQLComboObservacaoFiscal(Valor, ContribuinteLogado(), false);
    });
    // Works as for the adjustment, with the date that LCB_ObsFiscalCloseUp stores in
    // DTA_VIGENCIA_OBS.
    LCB_ObsFiscal->SetOnCarregarListaOpcoesEdit([this, tipoBD](QString& SQL, const QString& Valor) {
        SQL = TObservacaoFiscal::SQLComboObservacaoFiscalChave(
            Valor, ContribuinteLogado(), tipoBD,
            TDateTime::FromQDate(
                DataDaLinha(DS_Dados()->DataSet(), QStringLiteral("DTA_VIGENCIA_OBS"))),
            false);
    });
    connect(LCB_ObsFiscal, &TComboValores::CloseUp, this,
            [this] { FuncoesVisuais::Protegido([this] { LCB_ObsFiscalCloseUp(); }); });

    // Must come after the three lookups are created, as their pointers are used here and compared
    // in eventFilter.
    for (QWidget* w : std::initializer_list<QWidget*>{CB_Ajuste, LCB_Produto, LCB_ObsFiscal})
        w->installEventFilter(this);
}

TF_CadAjusteICMSBase::~TF_CadAjusteICMSBase() = default;

void TF_CadAjusteICMSBase::ConfigurarFormulario() {
    // The inherited setup runs first, so the values set below are the ones that remain.
    TF_CadastroFilhoPadrao::ConfigurarFormulario();
    FTituloFormulario = QStringLiteral("Informação de Ajustes do Documento Fiscal");
    FTipoOperacao = toBrowser;
    FNomeCampoAutoInc.clear();
}

// The row goes below those already in FFormDados, so the moment of the call decides its place.
// Until then this class has not created M_InfoComp.
void TF_CadAjusteICMSBase::AdicionarInfoComplementar() {
    M_InfoComp = new TDBMemoLimitado(4000, P_Dados());
    M_InfoComp->setObjectName(QStringLiteral("M_InfoComp"));
    M_InfoComp->SetDataSource(DS_Dados());
    M_InfoComp->SetDataField(QStringLiteral("DES_COMPLEMENTO"));
    auto* rotulo = new QLabel(QStringLiteral("Informação Complementar"), P_Dados());
    // addRow sets the buddy itself only when given the label as text; with a ready QLabel it has
    // to be set here.
    rotulo->setBuddy(M_InfoComp);
    FFormDados->addRow(rotulo, M_InfoComp);
}

// Keeps the date in step with the chosen code; without it the edit query would search with the
// date of the previous choice.
void TF_CadAjusteICMSBase::CB_AjusteCloseUp() {
    CopiarDaLinhaEscolhida(CB_Ajuste, QStringLiteral("dta_vigencia"), DS_Dados()->DataSet(),
                           QStringLiteral("dta_vigencia_ajuste"));
}

void TF_CadAjusteICMSBase::LCB_ObsFiscalCloseUp() {
    CopiarDaLinhaEscolhida(LCB_ObsFiscal, QStringLiteral("dta_vigencia_observacao"),
                           DS_Dados()->DataSet(), QStringLiteral("DTA_VIGENCIA_OBS"));
}

void TF_CadAjusteICMSBase::LCB_ProdutoCloseUp() {
    TClientDataSet* ds = DS_Dados()->DataSet();
    // The description is copied only if copying the item type returned true, so the two columns
    // change together or the description stays untouched.
    if (CopiarDaLinhaEscolhida(LCB_Produto, QStringLiteral("COD_FTIPO_ATIV_ITEM"), ds,
                               QStringLiteral("COD_FTIPO_ATIV_ITEM")))
        CopiarDaLinhaEscolhida(LCB_Produto, QStringLiteral("DES_PRODUTO"), ds,
                               QStringLiteral("DES_PRODUTO"));
}

bool TF_CadAjusteICMSBase::eventFilter(QObject* Objeto, QEvent* Evento) {
    // Qt also sends FocusOut when a popup opens or the window loses activation, so an exit handler
    // can run although the user has not moved to another field.
    if (Evento->type() == QEvent::FocusOut) {
        if (Objeto == CB_Ajuste)
            FuncoesVisuais::Protegido([this] { CB_AjusteExit(); });
        else if (Objeto == LCB_Produto)
            FuncoesVisuais::Protegido([this] { LCB_ProdutoExit(); });
        else if (Objeto == LCB_ObsFiscal)
            FuncoesVisuais::Protegido([this] { LCB_ObsFiscalExit(); });
    }
    // The event is not consumed here: the inherited filter decides, so the lookup can still do its
    // own focus handling.
    return TF_CadastroFilhoPadrao::eventFilter(Objeto, Evento);
}
