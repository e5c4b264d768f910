/*
 * Edits one stock inventory position, with its ICMS complement rows in a child frame on a second
 * tab. The editors are bound to the fields of CDS_Dados, and their handlers write derived fields
 * back to the same row: unit, item type, unit value and participant registration.
 * AtualizarAbaComplemento reads that row to decide whether the complement tab shows and how many
 * rows it needs, so handlers that change the position's key call it last. The form also remembers
 * the last establishment, date and account entered, and BB_IncluirClick offers them again on the
 * next new row.
 */
#include "U_CadInventario.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "U_CadInventarioComplemento.h"
#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_DBDateTimeEditVorstal.h"
#include "U_DBEditVorstal.h"
#include "U_DBMemoVorstal.h"
#include "U_DBRadioGroupVorstal.h"
#include "U_DM_Dados.h"
#include "U_Estabelecimento.h"
#include "U_Field.h"
#include "U_FrameBase.h"
#include "U_Inventario.h"
#include "U_InventarioComplemento.h"
#include "U_ListaFilhos.h"
#include "U_LookupComboVorstal.h"
#include "U_Participante.h"
#include "U_Produto.h"
#include "U_Sistema.h"
#include "U_TiposFiscais.h"
#include "U_UndMedida.h"
#include "U_ViewParamRelInventario.h"

namespace {

// The system code given to new positions. BB_IncluirClick uses it both for the lookup's default
// and for COD_FSYSTEM's field in the row, so the two stay equal.
const QString kSistemaInventario = QStringLiteral("LEDRAVON01");

// Gives an empty string when the data module does not exist. The lookup callbacks call it each
// time they build a query, so the taxpayer is the one logged in at that moment, not at
// construction.
QString ContribuinteDoLogin() {
    return DM_Dados != nullptr ? DM_Dados->DadosLogin.cod_contribuinte : QString();
}

// The lookup row whose description is the combo's text.
bool LinhaEscolhida(TLookupComboVorstal* Combo) {
    // The search moves the lookup's cursor and leaves it on the matching row; callers rely on this
    // and read that row's fields straight after a true result. If two rows share a description,
    // the first one wins. After a false result the cursor may stand anywhere, so nothing should be
    // read from it.
    TClientDataSet* ds = Combo->DataSetLookup();
    if (ds == nullptr || !ds->Active() || ds->IsEmpty() ||
        ds->FindField(QStringLiteral("DESC_COMBO")) == nullptr)
        return false;
    for (ds->First(); !ds->Eof(); ds->Next())
        if (ds->FieldByName(QStringLiteral("DESC_COMBO"))->AsString() == Combo->Text())
            return true;
    return false;
}

}  // namespace

// Builds the editors in the order they appear on the main page, then the complement and
// other-information tabs. The handlers connected here run only on events, by which time all the
// editors they touch exist.
TF_CadInventario::TF_CadInventario(QWidget* parent) : TF_CadTabelaCodigo(parent) {
    setObjectName(QStringLiteral("F_CadInventario"));
    setWindowTitle(QStringLiteral("Cadastro de Posição de Inventário de Estoque"));
    PC_Dados()->setTabText(PC_Dados()->indexOf(TS_DadosPrincipais()),
                           QStringLiteral("Dados Principais"));

    E_Estabelecimento =
        NovoLookup(QStringLiteral("E_Estabelecimento"), QStringLiteral("COD_FESTABELECIMENTO"),
                   QStringLiteral("Estabelecimento"), 0);
    // Two queries serve the lookup: the general list here and, for the edit callback below, one by
    // key. Both are limited to the logged-in taxpayer.
    E_Estabelecimento->SetOnCarregarListaOpcoes([](QString& SQL, const QString& Valor) {
        SQL = TEstabelecimento::SQLComboEstabelecimento(ContribuinteDoLogin(), Valor);
    });
    E_Estabelecimento->SetOnCarregarListaOpcoesEdit([](QString& SQL, const QString& Valor) {
        SQL = TEstabelecimento::SQLComboEstabelecimentoChave(ContribuinteDoLogin(), Valor);
    });
    // QComboBox::activated fires on a user's choice only, not when code changes the index, so
    // defaults set by BB_IncluirClick do not pass through this handler.
    connect(E_Estabelecimento, &QComboBox::activated, this, [this] {
        EstabelecimentoEscolhido();
        AtualizarAbaComplemento();
    });
    E_DataEntradaSaida = NovaData(QStringLiteral("E_DataEntradaSaida"), QStringLiteral("DT_INV"),
                                  QStringLiteral("Data Inventário"));
    connect(E_DataEntradaSaida, &QLineEdit::editingFinished, this, [this] { DataDeixada(); });
    E_Produto = NovoLookup(QStringLiteral("E_Produto"), QStringLiteral("COD_FPRODUTO"),
                           QStringLiteral("Produto"), 0);
    E_Produto->SetOnCarregarListaOpcoes([](QString& SQL, const QString& Valor) {
        SQL = TProduto::SQLComboProduto(Valor, ContribuinteDoLogin());
    });
    E_Produto->SetOnCarregarListaOpcoesEdit([](QString& SQL, const QString& Valor) {
        SQL = TProduto::SQLComboProduto(Valor, ContribuinteDoLogin());
    });
    // ProdutoEscolhido must run first: it fills COD_FTIPO_ATIV_ITEM, which the tab check counts as
    // part of the complete key.
    connect(E_Produto, &QComboBox::activated, this, [this] {
        ProdutoEscolhido();
        AtualizarAbaComplemento();
    });

    RG_PropriedadePosse =
        new TDBRadioGroupVorstal(QStringLiteral("Indicador de Propriedade:"), P_Dados());
    RG_PropriedadePosse->setObjectName(QStringLiteral("RG_PropriedadePosse"));
    RG_PropriedadePosse->SetDataSource(DS_Dados());
    RG_PropriedadePosse->SetDataField(QStringLiteral("IND_PROP"));
    RG_PropriedadePosse->AdicionarItem(
        QStringLiteral("0"),
        QStringLiteral("0 - Item de propriedade do informante e em seu poder"));
    RG_PropriedadePosse->AdicionarItem(
        QStringLiteral("1"),
        QStringLiteral("1 - Item de propriedade do informante e em poder de terceiro"));
    RG_PropriedadePosse->AdicionarItem(
        QStringLiteral("2"),
        QStringLiteral("2 - Item de propriedade de terceiros em posse do informante"));
    // The participant is opened or cleared before the tab check, because in an insertion that
    // check copies the row into the business object and must pick up the cleared fields.
    RG_PropriedadePosse->OnEscolha = [this] {
        PropriedadeEscolhida();
        AtualizarAbaComplemento();
    };
    AdicionarEditor(RG_PropriedadePosse, QString());

    RG_MotivoInventario =
        new TDBRadioGroupVorstal(QStringLiteral("Indicador do Motivo do Inventário"), P_Dados());
    RG_MotivoInventario->setObjectName(QStringLiteral("RG_MotivoInventario"));
    RG_MotivoInventario->SetDataSource(DS_Dados());
    RG_MotivoInventario->SetDataField(QStringLiteral("MOT_INV"));
    // Codes and descriptions both come from TiposFiscais. The codes matter to
    // AtualizarAbaComplemento, which compares the stored MOT_INV with "02" to "05".
    for (const TTipoMotivoInventario m :
         {tmiNoFinal, tmiNaMudanca, tmiNaSolicitacao, tmiNaAlteracao, tmiPorSolicitacao})
        RG_MotivoInventario->AdicionarItem(TiposFiscais::MotivoInventarioToString(m),
                                           TiposFiscais::MotivoInventarioToDescricao(m));
    RG_MotivoInventario->OnEscolha = [this] { AtualizarAbaComplemento(); };
    AdicionarEditor(RG_MotivoInventario, QString());

    cb_Participante = NovoLookup(
        QStringLiteral("cb_Participante"), QStringLiteral("COD_FPARTICIPANTE"),
        QStringLiteral("Participante (Informe no mínimo quatro dígitos para pesquisa)"), 4);
    cb_Participante->SetOnCarregarListaOpcoes([](QString& SQL, const QString& Valor) {
        SQL = TParticipante::SQLComboParticipante(Valor, ContribuinteDoLogin());
    });
    cb_Participante->SetOnCarregarListaOpcoesEdit([](QString& SQL, const QString& Valor) {
        SQL = TParticipante::SQLComboParticipanteChave(Valor, ContribuinteDoLogin());
    });
    // Starts closed; HabilitarParticipante opens it only for ownership "1" or "2", where a third
    // party holds or owns the item.
    cb_Participante->setEnabled(false);
    connect(cb_Participante, &QComboBox::activated, this, [this] { ParticipanteEscolhido(); });
    LC_Unidade = NovoLookup(QStringLiteral("LC_Unidade"), QStringLiteral("UND_INV"),
                            QStringLiteral("Unidade"), 0);
    LC_Unidade->SetOnCarregarListaOpcoes([](QString& SQL, const QString& Valor) {
        SQL = TUndMedida::SQLComboUnidade(Valor, ContribuinteDoLogin());
    });
    LC_Unidade->SetOnCarregarListaOpcoesEdit([](QString& SQL, const QString& Valor) {
        SQL = TUndMedida::SQLComboUnidadeChave(Valor, ContribuinteDoLogin());
    });
    E_ValorUnid = NovoEdit(QStringLiteral("E_ValorUnid"), QStringLiteral("VL_UND"),
                           QStringLiteral("Valor Unitário"));
    DBEditVorstal1 = NovoEdit(QStringLiteral("DBEditVorstal1"), QStringLiteral("QTD_INV"),
                              QStringLiteral("Qtde. Inventario"));
    connect(DBEditVorstal1, &QLineEdit::editingFinished, this, [this] { CalcularValorUnitario(); });
    DBE_ValorItem = NovoEdit(QStringLiteral("DBE_ValorItem"), QStringLiteral("VL_ITEM"),
                             QStringLiteral("Valor Total  do item"));
    connect(DBE_ValorItem, &QLineEdit::editingFinished, this, [this] { CalcularValorUnitario(); });
    DBE_ContaContabil = NovoEdit(QStringLiteral("DBE_ContaContabil"), QStringLiteral("COD_CTA"),
                                 QStringLiteral("Código da Conta Contábil"), 60, true);
    connect(DBE_ContaContabil, &QLineEdit::editingFinished, this, [this] { ContaDeixada(); });
    g = new TDBMemoVorstal(P_Dados());
    g->setObjectName(QStringLiteral("g"));
    g->SetDataSource(DS_Dados());
    g->SetDataField(QStringLiteral("TXT_COMPL"));
    g->setMaximumHeight(60);
    AdicionarEditor(g, QStringLiteral("Complemento"));
    LC_Sistema = NovoLookup(QStringLiteral("LC_Sistema"), QStringLiteral("cod_fsistema"),
                            QStringLiteral("Sistema"), 0);
    LC_Sistema->SetOnCarregarListaOpcoes(
        [](QString& SQL, const QString& Valor) { SQL = TSistema::SQLComboSistema(Valor); });
    LC_Sistema->SetOnCarregarListaOpcoesEdit(
        [](QString& SQL, const QString& Valor) { SQL = TSistema::SQLComboSistema(Valor); });
    // The system is set by code, not chosen by the user. The include, change and delete handlers
    // disable it again after the base class has run.
    LC_Sistema->setEnabled(false);

    // The ICMS complement rows.
    TS_Complemento = new QWidget(PC_Dados());
    TS_Complemento->setObjectName(QStringLiteral("TS_Complemento"));
    auto* c = new QVBoxLayout(TS_Complemento);
    FM_ComplementoInventario = new TF_FrameBase(TS_Complemento);
    FM_ComplementoInventario->setObjectName(QStringLiteral("FM_ComplementoInventario"));
    FM_ComplementoInventario->L_TituloFilho()->setText(
        QStringLiteral("Cadastro de Complemento de Inventário"));
    c->addWidget(FM_ComplementoInventario);
    PC_Dados()->addTab(TS_Complemento, QStringLiteral("Complemento de Inventário"));
    // After the frame's own handling of a new or deleted row.
    for (QToolButton* b :
         {FM_ComplementoInventario->TB_Incluir(), FM_ComplementoInventario->TB_Excluir()})
        connect(b, &QToolButton::clicked, this, [this] { AplicarRegraGrupos(); });

    TS_OutrasInformacoes = new QWidget(PC_Dados());
    TS_OutrasInformacoes->setObjectName(QStringLiteral("TS_OutrasInformacoes"));
    // The layout attaches itself to the page through its parent argument. It must exist before the
    // NovoEditEm calls below, which add their rows to the page's layout.
    new QFormLayout(TS_OutrasInformacoes);
    E_Embalagem = NovoEditEm(TS_OutrasInformacoes, QStringLiteral("E_Embalagem"),
                             QStringLiteral("QTD_UND_INV"), QStringLiteral("Qtde. por Embalagem"));
    connect(E_Embalagem, &QLineEdit::editingFinished, this, [this] { CalcularValorUnitario(); });
    DBE_IEPerticipante = NovoEditEm(TS_OutrasInformacoes, QStringLiteral("DBE_IEPerticipante"),
                                    QStringLiteral("NUM_IE_PARTICIPANTE"),
                                    QStringLiteral("Inscrição. Estadual Participante"));
    DBE_IEPerticipante->setEnabled(false);
    PC_Dados()->addTab(TS_OutrasInformacoes, QStringLiteral("Outras Informações"));

    FColunasLista = {QStringLiteral("COD_FESTABELECIMENTO"),
                     QStringLiteral("COD_FPRODUTO"),
                     QStringLiteral("COD_FTIPO_ATIV_ITEM"),
                     QStringLiteral("DES_PRODUTO"),
                     QStringLiteral("DT_INV"),
                     QStringLiteral("MOT_INV"),
                     QStringLiteral("IND_PROP"),
                     QStringLiteral("UND_INV"),
                     QStringLiteral("QTD_UND_INV"),
                     QStringLiteral("QTD_INV"),
                     QStringLiteral("VL_UND"),
                     QStringLiteral("VL_ITEM"),
                     QStringLiteral("COD_FSISTEMA"),
                     QStringLiteral("COD_FPARTICIPANTE")};
    // The base class's code and description editors are mapped to the establishment and the
    // inventory quantity, as a position has no code or description of its own among these fields.
    FEditCodigo = E_Estabelecimento;
    FEditDescricao = DBEditVorstal1;
    FEditsBloqueadosGravacao = {LC_Sistema};
    FEditsBloqueadosPesquisa = {LC_Sistema};
    // The tab is hidden, not removed, so indexOf still finds it when AtualizarAbaComplemento shows
    // it later.
    PC_Dados()->setTabVisible(PC_Dados()->indexOf(TS_Complemento), false);
}

TF_CadInventario::~TF_CadInventario() = default;

void TF_CadInventario::ConfigurarFormulario() {
    TF_CadTabelaCodigo::ConfigurarFormulario();
    ConfigurarTabela(&TInventario::staticMetaObject,
                     QStringLiteral("Cadastro de Posição de Inventário de Estoque"),
                     QStringLiteral("Inventario"), QStringLiteral("dt_inv"));
}

// Null when the form has no business object or one of another type; callers test for it before
// use.
TInventario* TF_CadInventario::Inventario() const {
    return qobject_cast<TInventario*>(ObjetoNegocioFormulario());
}

// True while the row is being inserted or edited. Handlers that write to the row check it first,
// since their events can also arrive while the form is only browsing.
bool TF_CadInventario::Editando() const {
    const TClientDataSet* ds = CDS_Dados();
    return ds->State() == dsInsert || ds->State() == dsEdit;
}

// A missing field, a closed data set and a null value all give an empty string, so callers need a
// single isEmpty test. The text is trimmed, which keeps padded codes comparable: "01 " reads as
// "01".
QString TF_CadInventario::Texto(const char* Campo) const {
    const TField* f = CDS_Dados()->FindField(QString::fromLatin1(Campo));
    return f != nullptr && CDS_Dados()->Active() && !f->IsNull() ? f->AsString().trimmed()
                                                                 : QString();
}

// A field absent from the data set is skipped silently. Passing an empty QVariant is how
// HabilitarParticipante clears a field.
void TF_CadInventario::Definir(const char* Campo, const QVariant& Valor) {
    if (TField* f = CDS_Dados()->FindField(QString::fromLatin1(Campo)))
        f->SetValue(Valor);
}

// Connects the complement list of the current position to the child frame. Without a business
// object or a list it leaves the frame as it is.
void TF_CadInventario::ParametrizarListaObjetosFilhos() {
    TInventario* inventario = Inventario();
    if (inventario == nullptr || inventario->ListaComplemento() == nullptr)
        return;
    TClientDataSet* ds = CDS_Dados();
    // The object takes the current row's values before its children are read, so that the list is
    // loaded for the position on screen and not for the one shown before. A new position has no
    // row to copy from yet.
    if (FTipoOperacao != toInclusao && ds->Active() && !ds->IsEmpty())
        inventario->DataSetToAtributo(ds);
    TListaFilhos* lista = inventario->ListaComplemento();
    // A new position starts with an empty list; otherwise the rows of the previously shown
    // position would stay in it.
    if (FTipoOperacao == toInclusao)
        lista->LimparFilho();
    else
        lista->LerFilhos();
    // The frame receives parent, list, child class and editor class before AtualizarFrame, so the
    // refresh works with the complete setup.
    FM_ComplementoInventario->SetObjetoNegocioPai(inventario);
    FM_ComplementoInventario->SetListaFilhos(lista);
    FM_ComplementoInventario->SetClasseObjetoFilho(&TInventarioComplemento::staticMetaObject);
    FM_ComplementoInventario->SetClasseFormularioFilho(
        &TF_CadInventarioComplemento::staticMetaObject);
    FM_ComplementoInventario->AtualizarFrame();
}

void TF_CadInventario::CarregarListaRegistros() {
    TF_CadTabelaCodigo::CarregarListaRegistros();
    // Set again after each load, because a new search may turn an empty list into a filled one or
    // the reverse.
    BB_Imprimir()->setEnabled(CDS_Dados()->Active() && !CDS_Dados()->IsEmpty());
}

void TF_CadInventario::ValidarDadosFormulario() {
    TF_CadTabelaCodigo::ValidarDadosFormulario();
    // Renews the minimum number of complement rows from the current MOT_INV and, in an insertion,
    // copies the row into the business object, so both reflect the last values typed.
    AtualizarAbaComplemento();
}

// Opens or closes the participant and its state registration together. Closing also empties them,
// so a position of ownership "0" does not keep a participant left from an earlier choice.
void TF_CadInventario::HabilitarParticipante(bool Habilitar) {
    cb_Participante->setEnabled(Habilitar);
    DBE_IEPerticipante->setEnabled(Habilitar);
    if (Habilitar)
        return;
    cb_Participante->setCurrentIndex(-1);
    // The combo is cleared in any state, but the fields are only written while the row accepts
    // changes.
    if (Editando()) {
        Definir("COD_FPARTICIPANTE", QVariant());
        Definir("NUM_IE_PARTICIPANTE", QVariant());
    }
}

void TF_CadInventario::BB_IncluirClick() {
    TF_CadTabelaCodigo::BB_IncluirClick();
    // The base handler decides whether an insertion begins. If it did not, the defaults below must
    // not be written over an existing row.
    if (FTipoOperacao != toInclusao)
        return;
    if (RG_PropriedadePosse->Valor().isEmpty()) {
        HabilitarParticipante(false);
        Definir("COD_FCONTRIBUINTE", ContribuinteDoLogin());
    }
    LC_Sistema->setEnabled(false);
    LC_Sistema->SetarValorPadrao(TSistema::SQLComboSistema(kSistemaInventario));
    Definir("COD_FSISTEMA", kSistemaInventario);
    Definir("MOT_INV", QStringLiteral("01"));
    Definir("IND_PROP", QStringLiteral("0"));
    // New rows get 1 in this flag; BB_AlterarClick writes 2 for changed ones.
    Definir("FLG_STATUS_REG", 1);
    Definir("QTD_UND_INV", 1);
    if (TInventario* inventario = Inventario())
        if (inventario->ListaComplemento() != nullptr) {
            inventario->ListaComplemento()->LimparFilho();
            FM_ComplementoInventario->AtualizarFrame();
        }
    // Comes after the list is cleared, so the count is zero and both radio groups open. It must
    // also precede the setFocus on the motive group below, since Qt gives no focus to a disabled
    // widget.
    AplicarRegraGrupos();
    if (FUltimaDataDigitada.isValid())
        Definir("DT_INV", FUltimaDataDigitada);
    E_Estabelecimento->setFocus();
    const QString contribuinte = ContribuinteDoLogin();
    QString estabelecimento = Texto("COD_FESTABELECIMENTO");
    // An establishment already in the row is kept. Otherwise the last one chosen in this form is
    // used, and before any choice the taxpayer's own code, which is then remembered as the last
    // one.
    if (estabelecimento.isEmpty()) {
        if (FCnpjUltimoEstabelecimento.isEmpty())
            FCnpjUltimoEstabelecimento = contribuinte;
        estabelecimento = FCnpjUltimoEstabelecimento;
        Definir("COD_FESTABELECIMENTO", estabelecimento);
    }
    E_Estabelecimento->SetarValorPadrao(
        TEstabelecimento::SQLComboEstabelecimentoChave(contribuinte, estabelecimento));
    RG_MotivoInventario->setFocus();
    if (!FUltimaContaContabil.isEmpty())
        Definir("COD_CTA", FUltimaContaContabil);
    // Runs after all defaults are in place. With the default motive "01" the complement tab stays
    // hidden and no complement row is demanded.
    AtualizarAbaComplemento();
}

void TF_CadInventario::BB_AlterarClick() {
    TF_CadTabelaCodigo::BB_AlterarClick();
    if (FTipoOperacao != toAlteracao)
        return;
    const QString propriedade = Texto("IND_PROP");
    // For ownership "0" this closes the participant fields and, as the row is in edit, clears any
    // participant stored in it.
    HabilitarParticipante(propriedade == QLatin1String("1") || propriedade == QLatin1String("2"));
    if (TField* f = CDS_Dados()->FindField(QStringLiteral("FLG_STATUS_REG")))
        f->SetAsInteger(2);
    // Outside an insertion this always closes the motive and ownership groups, so an existing
    // position keeps the values its complement rows were entered under.
    AplicarRegraGrupos();
    LC_Sistema->setEnabled(false);
    AtualizarAbaComplemento();
}

void TF_CadInventario::BB_ExcluirClick() {
    TF_CadTabelaCodigo::BB_ExcluirClick();
    LC_Sistema->setEnabled(false);
}

void TF_CadInventario::BB_ImprimirClick() {
    TF_CadTabelaCodigo::BB_ImprimirClick();
    TClientDataSet* ds = CDS_Dados();
    // Each click creates a new window, owned by this form through the Qt parent and destroyed with
    // it at the latest. FUltimoLivro points to the newest one.
    auto* livro = new TF_ViewParamRelInventario(this);
    FUltimoLivro = livro;
    // Date and establishment come from the current row, if there is one. Year and month below come
    // from the form's period selectors instead and are set even when the list is empty.
    if (ds->Active() && !ds->IsEmpty()) {
        livro->FdtPeriodo = ds->FieldByName(QStringLiteral("DT_INV"))->AsDate();
        livro->EscolherEstabelecimento(
            ds->FieldByName(QStringLiteral("COD_FESTABELECIMENTO"))->AsString());
    }
    livro->SE_AnoApuracao->setValue(S_AnoPeriodoAutomatico()->value());
    livro->CB_MesApuracao->setCurrentIndex(CB_MesPeriodoAutomatico()->currentIndex());
    livro->show();
    livro->showMaximized();
}

// Must be called after any change to a key field or to the motive. It sets the tab's visibility
// and the list's minimum size, and refreshes the business object during an insertion.
void TF_CadInventario::AtualizarAbaComplemento() {
    TInventario* inventario = Inventario();
    if (inventario == nullptr || !CDS_Dados()->Active())
        return;
    const QString motivo = Texto("MOT_INV");
    const TField* tipo = CDS_Dados()->FindField(QStringLiteral("COD_FTIPO_ATIV_ITEM"));
    const TField* data = CDS_Dados()->FindField(QStringLiteral("DT_INV"));
    // Every part of the position's key must be filled. The item type accepts 0 as a real value, so
    // it is tested for null and for negatives rather than for zero.
    const bool chaveCompleta =
        !Texto("COD_FCONTRIBUINTE").isEmpty() && !Texto("COD_FESTABELECIMENTO").isEmpty() &&
        !Texto("COD_FPRODUTO").isEmpty() && tipo != nullptr && !tipo->IsNull() &&
        tipo->AsInteger() >= 0 && data != nullptr && !data->IsNull() && data->AsDate().isValid() &&
        !motivo.isEmpty() && !Texto("IND_PROP").isEmpty();
    // The comparison is between texts, so the length test is needed: "021" sorts between "02" and
    // "05" but is rejected for having three characters. "03" passes, while "01" and an empty
    // motive do not.
    const bool exigeComplemento =
        motivo >= QLatin1String("02") && motivo <= QLatin1String("05") && motivo.size() == 2;
    PC_Dados()->setTabVisible(PC_Dados()->indexOf(TS_Complemento),
                              chaveCompleta && exigeComplemento);
    // The minimum depends on the motive alone, not on the complete key: motive "02" asks for one
    // row even while the tab is still hidden for lack of a product.
    if (inventario->ListaComplemento() != nullptr)
        inventario->ListaComplemento()->SetNumMinItens(exigeComplemento ? 1 : 0);
    // The complement editor copies the position's key from the object.
    if (Editando() && FTipoOperacao == toInclusao)
        inventario->DataSetToAtributo(CDS_Dados());
}

// Motive and ownership may change only in an insertion without complement rows. Adding the first
// row locks both groups and deleting the last one opens them again, as the frame's include and
// delete buttons call this.
void TF_CadInventario::AplicarRegraGrupos() {
    int linhas = 0;
    if (TInventario* inventario = Inventario())
        if (TListaFilhos* lista = inventario->ListaComplemento()) {
            // Recounts first, so that TotalItens reflects a row just added or deleted.
            lista->ContarItens();
            linhas = lista->TotalItens();
        }
    const bool abertos = FTipoOperacao == toInclusao && linhas == 0;
    RG_MotivoInventario->setEnabled(abertos);
    RG_PropriedadePosse->setEnabled(abertos);
}

void TF_CadInventario::PropriedadeEscolhida() {
    if (!Editando())
        return;
    const QString valor = RG_PropriedadePosse->Valor();
    HabilitarParticipante(valor == QLatin1String("1") || valor == QLatin1String("2"));
}

void TF_CadInventario::ProdutoEscolhido() {
    TClientDataSet* lookup = E_Produto->DataSetLookup();
    // The order of the tests matters: LinhaEscolhida rejects a null lookup and places the cursor
    // on the chosen row before the lookup is used.
    if (!Editando() || !LinhaEscolhida(E_Produto) ||
        lookup->FindField(QStringLiteral("COD_FTIPO_ATIV_ITEM")) == nullptr)
        return;
    Definir("COD_FTIPO_ATIV_ITEM",
            lookup->FieldByName(QStringLiteral("COD_FTIPO_ATIV_ITEM"))->Value());
    // The product's unit goes into the row and also becomes the unit combo's default, so the field
    // and the displayed unit agree.
    if (TField* und = lookup->FindField(QStringLiteral("UND_PRODUTO"))) {
        Definir("UND_INV", und->Value());
        LC_Unidade->SetarValorPadrao(
            TUndMedida::SQLComboUnidade(und->AsString(), ContribuinteDoLogin()));
    }
}

// Copies the chosen participant's state registration into the row. Without that column in the
// lookup, the registration already there stays.
void TF_CadInventario::ParticipanteEscolhido() {
    TClientDataSet* lookup = cb_Participante->DataSetLookup();
    if (!Editando() || !LinhaEscolhida(cb_Participante))
        return;
    if (TField* ie = lookup->FindField(QStringLiteral("NUM_IE_PARTICIPANTE")))
        Definir("NUM_IE_PARTICIPANTE", ie->Value());
}

// Remembers the choice for the next new position. When the text matches no lookup row, the earlier
// choice is kept.
void TF_CadInventario::EstabelecimentoEscolhido() {
    if (LinhaEscolhida(E_Estabelecimento))
        FCnpjUltimoEstabelecimento = E_Estabelecimento->DataSetLookup()
                                         ->FieldByName(QStringLiteral("CHAVE_COMBO"))
                                         ->AsString();
}

void TF_CadInventario::DataDeixada() {
    const TField* f = CDS_Dados()->FindField(QStringLiteral("DT_INV"));
    const QDate data =
        f != nullptr && CDS_Dados()->Active() && !f->IsNull() ? f->AsDate() : QDate();
    // An empty or invalid date makes the database server's date the suggestion for the next new
    // row; the current row's own date is not changed.
    FUltimaDataDigitada = data.isValid() ? data : ConexaoServidor()->PegarDataServidorBD();
    AtualizarAbaComplemento();
}

void TF_CadInventario::ContaDeixada() {
    // Leaving the field empty also clears the memory, so the next new position gets no suggested
    // account.
    FUltimaContaContabil = Texto("COD_CTA");
}

void TF_CadInventario::CalcularValorUnitario() {
    if (!Editando())
        return;
    const TField* qtd = CDS_Dados()->FindField(QStringLiteral("QTD_INV"));
    const TField* item = CDS_Dados()->FindField(QStringLiteral("VL_ITEM"));
    const double quantidade = qtd != nullptr ? qtd->AsFloat() : 0.0;
    const double valor = item != nullptr ? item->AsFloat() : 0.0;
    // Total value divided by quantity: 150.00 for 12 units gives 12.50. A zero, negative or
    // missing quantity gives 0, which avoids a division by zero while the user has filled in only
    // the total.
    Definir("VL_UND", quantidade > 0 ? valor / quantidade : 0.0);
}

// Creates a bound editor on a page other than the main one. The page must already have a
// QFormLayout, as the cast below is unchecked; the page owns the editor.
TDBEditVorstal* TF_CadInventario::NovoEditEm(QWidget* Pagina, const QString& Nome,
                                             const QString& Campo, const QString& Rotulo) {
    auto* e = new TDBEditVorstal(Pagina);
    e->setObjectName(Nome);
    e->SetDataSource(DS_Dados());
    e->SetDataField(Campo);
    static_cast<QFormLayout*>(Pagina->layout())->addRow(Rotulo, e);
    return e;
}
