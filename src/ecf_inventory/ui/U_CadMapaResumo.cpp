/*
 * Maintains a summary map with its rate rows, its coupons and the items of the selected coupon,
 * and can also regenerate maps for a range of days. In normal use ParametrizarListaObjetosFilhos
 * loads the three child lists in that order, and a DataChange connection reloads the items as the
 * coupon cursor moves; num_coo_sel carries the selected coupon between the two lists. In emergency
 * mode, marked by modoEmergencial_ together with toPreview, Pesquisar fills cdsMapaEmergencial_,
 * the user marks rows and BB_GravarClick regenerates the marked days through TMapaResumo.
 * ConfigurarTela switches the pages between both modes.
 */
#include "U_CadMapaResumo.h"

#include <QCheckBox>
#include <QDate>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QList>
#include <QPushButton>
#include <QSet>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <tuple>

#include "U_CadMapaResumoALQ.h"
#include "U_CadMovtoECF.h"
#include "U_ClientDataSet.h"
#include "U_ComboVorstal.h"
#include "U_CupomECF.h"
#include "U_DBDateTimeEditVorstal.h"
#include "U_DBEditVorstal.h"
#include "U_DBGridVorstal.h"
#include "U_DBRadioGroupVorstal.h"
#include "U_DM_Dados.h"
#include "U_DataSource.h"
#include "U_DoctoFiscalFilhoJanela.h"
#include "U_ECF.h"
#include "U_Estabelecimento.h"
#include "U_Field.h"
#include "U_Formatacao.h"
#include "U_FrameBase.h"
#include "U_FuncoesBasicas.h"
#include "U_FuncoesVisuais.h"
#include "U_JanelaECF.h"
#include "U_ListaFilhos.h"
#include "U_LookupComboVorstal.h"
#include "U_MR_CAB.h"
#include "U_MR_DET.h"
#include "U_MapaResumo.h"
#include "U_MensagemPadrao.h"
#include "U_MovtoECF.h"
#include "U_VorstalException.h"

namespace {

const QString kTituloMapaResumo = QStringLiteral("Módulo de Cadastro de Mapa Resumo");

// The coupon frame of a map only shows the coupons: its buttons are hidden and do nothing.
class TFrameCupomMapa : public TF_FrameBase {
  public:
    explicit TFrameCupomMapa(QWidget* parent) : TF_FrameBase(parent) {}
    void TB_IncluirClick() override {}
    void TB_AlterarClick() override {}
    void TB_ExcluirClick() override {}
    // Overridden as well because hiding the buttons does not stop a double click on the grid.
    void DBG_FilhoDblClick() override {}
};

// A missing or null field counts as 0.0, so the totals and the difference filter can use blank
// columns without a check of their own.
double ValorCampoMapa(const TClientDataSet* DataSet, const char* Campo) {
    const TField* f = DataSet->FindField(QString::fromLatin1(Campo));
    return f != nullptr && !f->IsNull() ? f->AsFloat() : 0.0;
}

QString FormatoTotalMapa(const Currency& Valor) {
    return FormatFloat(QStringLiteral("#,##0.#0"), Valor.ToDouble());
}

}  // namespace

TF_CadMapaResumo::TF_CadMapaResumo(QWidget* parent) : TF_CadastroPadrao(parent) {
    setObjectName(QStringLiteral("F_CadMapaResumo"));
    setWindowTitle(QStringLiteral("Mapa Resumo"));
    PC_Dados()->setTabText(PC_Dados()->indexOf(TS_DadosPrincipais()),
                           QStringLiteral("Dados Principais"));
    MontarDadosPrincipais();
    MontarCupons();
    MontarMapaEmergencial();
    BB_GerarMapaEmergencial = new QPushButton(QStringLiteral("&Gerar Mapa Emergencial"), this);
    BB_GerarMapaEmergencial->setObjectName(QStringLiteral("BB_GerarMapaEmergencial"));
    // The button joins the row that holds BB_Imprimir, when that row has a layout.
    if (QLayout* operacoes = BB_Imprimir()->parentWidget()->layout())
        operacoes->addWidget(BB_GerarMapaEmergencial);
    connect(BB_GerarMapaEmergencial, &QPushButton::clicked, this,
            [this] { FuncoesVisuais::Protegido([this] { BB_GerarMapaClick(); }); });
}

// Qt deletes the child widgets after this body has run. Dropping the connection first keeps a late
// DataChange from calling ListaItens on a window whose own part is already destroyed.
TF_CadMapaResumo::~TF_CadMapaResumo() {
    LigarListaItens(false);
}

// The object name is derived from the field: VLR_GT_FINAL gives E_VLR_GT_FINAL. Renaming the field
// therefore renames the control for whatever finds it by object name.
TDBEditVorstal* TF_CadMapaResumo::NovoEdit(QFormLayout* Layout, const QString& Campo,
                                           const QString& Rotulo) {
    auto* e = new TDBEditVorstal(P_Dados());
    e->setObjectName(QStringLiteral("E_") + Campo);
    e->SetDataSource(DS_Dados());
    e->SetDataField(Campo);
    Layout->addRow(Rotulo, e);
    return e;
}

void TF_CadMapaResumo::MontarDadosPrincipais() {
    auto* colunas = new QHBoxLayout(P_Dados());
    auto* f = new QFormLayout();
    colunas->addLayout(f);
    lccEstabelecimento = new TLookupComboVorstal(P_Dados());
    lccEstabelecimento->setObjectName(QStringLiteral("lccEstabelecimento"));
    lccEstabelecimento->SetDataSource(DS_Dados());
    lccEstabelecimento->SetDataField(QStringLiteral("COD_FESTABELECIMENTO"));
    if (DM_Dados != nullptr)
        lccEstabelecimento->SetZQConector(DM_Dados->ZQC_Dados());
    lccEstabelecimento->SetNumMinCaracteres(0);
    // One callback serves both list events. It asks for the logged taxpayer when the list is
    // loaded, not when the window is built.
    const auto estabelecimentos = [](QString& SQL, const QString& Valor) {
        SQL = TEstabelecimento::SQLComboEstabelecimento(
            DoctoFiscalFilhoJanela::ContribuinteLogado(), Valor);
    };
    lccEstabelecimento->SetOnCarregarListaOpcoes(estabelecimentos);
    lccEstabelecimento->SetOnCarregarListaOpcoesEdit(estabelecimentos);
    f->addRow(QStringLiteral("Estabelecimento"), lccEstabelecimento);
    NovoEdit(f, QStringLiteral("NUM_ID"), QStringLiteral("Mapa ID"));
    NovoEdit(f, QStringLiteral("NUM_ECF"), QStringLiteral("ECF"));
    auto* data = new TDBDateTimeEditVorstal(P_Dados());
    data->setObjectName(QStringLiteral("E_DTA_MOVIMENTO"));
    data->SetDataSource(DS_Dados());
    data->SetDataField(QStringLiteral("DTA_MOVIMENTO"));
    f->addRow(QStringLiteral("Data"), data);
    NovoEdit(f, QStringLiteral("NUM_CONT_CRO"), QStringLiteral("CRO"));
    NovoEdit(f, QStringLiteral("NUM_CONT_CRZ"), QStringLiteral("CRZ"));
    NovoEdit(f, QStringLiteral("NUM_SEQ_OPERACAO"), QStringLiteral("Sequência"));
    TDBEditVorstal* funcao = NovoEdit(f, QStringLiteral("NUM_FUNCAO"), QStringLiteral("Função"));
    // Hides the label together with the edit; NUM_FUNCAO stays bound to the dataset although the
    // user does not see it.
    f->setRowVisible(funcao, false);
    NovoEdit(f, QStringLiteral("NUM_CUPOM_INI"), QStringLiteral("Cupom Inicial"));
    NovoEdit(f, QStringLiteral("NUM_CUPOM_FIM"), QStringLiteral("Cupom Final"));
    NovoEdit(f, QStringLiteral("NUM_CONT_REDUCAO"), QStringLiteral("Cont. de Redução"));
    NovoEdit(f, QStringLiteral("NUM_CONT_DOC_CANC"), QStringLiteral("Cont. Doc. Canceladas"));
    NovoEdit(f, QStringLiteral("VLR_GT_INICIAL"), QStringLiteral("GT Inicial"));
    TDBEditVorstal* gtFinal =
        NovoEdit(f, QStringLiteral("VLR_GT_FINAL"), QStringLiteral("GT Final"));
    // editingFinished comes on Enter or when the focus leaves, so the gross total is worked out
    // once the value is complete and not at each keystroke.
    connect(gtFinal, &QLineEdit::editingFinished, this,
            [this] { FuncoesVisuais::Protegido([this] { E_GTFinalExit(); }); });

    // Builds one titled group of bound edits. Each edit of both groups recalculates the net total
    // on leaving, including those that do not enter the formula, so a field added to a list needs
    // no extra wiring.
    const auto grupoValores = [this, colunas](const QString& titulo,
                                              const QList<std::pair<const char*, const char*>>& v) {
        auto* g = new QGroupBox(titulo, P_Dados());
        auto* l = new QFormLayout(g);
        for (const auto& [campo, rotulo] : v) {
            TDBEditVorstal* e = NovoEdit(l, QString::fromLatin1(campo), QString::fromUtf8(rotulo));
            connect(e, &QLineEdit::editingFinished, this,
                    [this] { FuncoesVisuais::Protegido([this] { E_TotalizadorExit(); }); });
            // These two are results: E_GTFinalExit writes the gross total and E_TotalizadorExit
            // the net one, so typing into them is blocked.
            if (QLatin1String(campo) == QLatin1String("VLR_TOT_BRT") ||
                QLatin1String(campo) == QLatin1String("VLR_TOT_LIQ"))
                e->setReadOnly(true);
        }
        colunas->addWidget(g);
        return g;
    };
    grupoValores(QStringLiteral("TOTALIZADORES"), {{"VLR_TOT_BRT", "Vlr Bruto"},
                                                   {"VLR_TOT_CANCEL", "Canceladas"},
                                                   {"VLR_TOT_REDUZIDA", "Reduzida"},
                                                   {"VLR_TOT_ACRESCIMO", "Acréscimo"},
                                                   {"VLR_TOT_DESCONTO", "Desconto"}});
    QGroupBox* naoTributados =
        grupoValores(QStringLiteral("NÃO TRIBUTADOS"), {{"VLR_TOT_ISENTAS", "Isentas"},
                                                        {"VLR_TOT_SUBSTITUTO", "Subst. Tributária"},
                                                        {"VLR_TOT_DIFERIMENTO", "Diferimento"},
                                                        {"VLR_TOT_NAO_TRIBUTADO", "Não Tributadas"},
                                                        {"VLR_TOT_SUSPENSAO", "Suspensão"},
                                                        {"VLR_TOT_LIQ", "Vlr Líquido"}});
    (void)naoTributados;

    auto* direita = new QVBoxLayout();
    colunas->addLayout(direita, 1);
    const auto radio = [this, direita](const QString& nome, const QString& titulo,
                                       const QString& campo,
                                       const QList<std::pair<const char*, const char*>>& itens) {
        auto* r = new TDBRadioGroupVorstal(titulo, P_Dados());
        r->setObjectName(nome);
        r->SetDataSource(DS_Dados());
        r->SetDataField(campo);
        // The first text of each pair is the value stored in the field, the second is what the
        // user reads. Changing a first text changes what is saved.
        for (const auto& [valor, rotulo] : itens)
            r->AdicionarItem(QString::fromLatin1(valor), QString::fromUtf8(rotulo));
        direita->addWidget(r);
        return r;
    };
    RG_ARREDONDAMENTO =
        radio(QStringLiteral("RG_ARREDONDAMENTO"), QStringLiteral("Arredondamento "),
              QStringLiteral("FLG_TP_ARREDONDAMENTO"),
              {{"0", "Truncado"}, {"1", "Norma NBR5891"}, {"9", "Padrão"}});
    RG_ARREDONDAMENTO->OnEscolha = [this] { RG_ARREDONDAMENTOChange(); };
    RG_OBTENCAO =
        radio(QStringLiteral("RG_OBTENCAO"), QStringLiteral("Modo de Obtenção de Informação "),
              QStringLiteral("FLG_TP_OBTENCAO_INFO"),
              {{"0", "Lidos do ECF após Redução Z"},
               {"1", "Lidos do ECF imediatamente antes de comandar a Redução Z"},
               {"2", "Acumulados pelo aplicativo do PDV"}});
    RG_EQUIPAMENTO = radio(QStringLiteral("RG_EQUIPAMENTO"), QStringLiteral("Equipamento "),
                           QStringLiteral("FLG_IND_EQUIPAMENTO"),
                           {{"0", "Máquina Registrada"}, {"1", "PDV"}, {"2", "ECF"}});

    FM_Aliquotas = new TF_FrameBase(P_Dados());
    FM_Aliquotas->setObjectName(QStringLiteral("FM_Aliquotas"));
    FM_Aliquotas->L_TituloFilho()->setText(QStringLiteral("Totalizador por Alíquotas"));
    direita->addWidget(FM_Aliquotas, 1);
    auto* totais = new QFormLayout();
    // Neither label is bound to data; they show 0,00 until MostrarTotais writes the sums.
    L_TotalBasesNT = new QLabel(QStringLiteral("0,00"), P_Dados());
    L_TotalBasesNT->setObjectName(QStringLiteral("L_TotalBasesNT"));
    L_TotalValor = new QLabel(QStringLiteral("0,00"), P_Dados());
    L_TotalValor->setObjectName(QStringLiteral("L_TotalValor"));
    totais->addRow(QStringLiteral("Total Bases + NT"), L_TotalBasesNT);
    totais->addRow(QStringLiteral("Total Valor"), L_TotalValor);
    direita->addLayout(totais);
}

void TF_CadMapaResumo::MontarCupons() {
    TS_Cupons = new QWidget(PC_Dados());
    TS_Cupons->setObjectName(QStringLiteral("TS_Cupons"));
    auto* l = new QVBoxLayout(TS_Cupons);
    FM_Cupom = new TFrameCupomMapa(TS_Cupons);
    FM_Cupom->setObjectName(QStringLiteral("FM_Cupom"));
    FM_Cupom->L_TituloFilho()->setText(QStringLiteral("Cupom ECF"));
    // Only the coupon frame loses its buttons; the item frame below is a plain TF_FrameBase and
    // later gets an editor class.
    for (QToolButton* b : {FM_Cupom->TB_Incluir(), FM_Cupom->TB_Alterar(), FM_Cupom->TB_Excluir(),
                           FM_Cupom->TB_Limpar()})
        b->hide();
    l->addWidget(FM_Cupom, 1);
    FM_ItensCupom = new TF_FrameBase(TS_Cupons);
    FM_ItensCupom->setObjectName(QStringLiteral("FM_ItensCupom"));
    FM_ItensCupom->L_TituloFilho()->setText(QStringLiteral("Itens do Cupom"));
    l->addWidget(FM_ItensCupom, 2);
    PC_Dados()->addTab(TS_Cupons, QStringLiteral("Cupons"));
}

// Builds the emergency page once, with its search fields, tools, grid and connections. Its
// controls are not bound to DS_Dados(): they only feed the search, and the found rows live in a
// dataset of their own.
void TF_CadMapaResumo::MontarMapaEmergencial() {
    TS_MapaEmergencial = new QWidget(PC_Dados());
    TS_MapaEmergencial->setObjectName(QStringLiteral("TS_MapaEmergencial"));
    auto* l = new QVBoxLayout(TS_MapaEmergencial);
    auto* titulo = new QLabel(QStringLiteral("Mapa Resumo Emergencial"), TS_MapaEmergencial);
    l->addWidget(titulo);
    auto* g = new QGridLayout();
    l->addLayout(g);
    const auto combo = [this](const QString& nome) {
        auto* c = new TComboValores(TS_MapaEmergencial);
        c->setObjectName(nome);
        c->setEditable(false);
        return c;
    };
    CB_Estabelecimento = combo(QStringLiteral("CB_Estabelecimento"));
    CB_ECF = combo(QStringLiteral("CB_ECF"));
    CB_Mes = combo(QStringLiteral("CB_Mes"));
    // The visible text is the month's name and the value its number, "1" to "12", which
    // AtualizaPeriodo and Pesquisar turn back into a number.
    for (int mes = 1; mes <= 12; ++mes)
        CB_Mes->AddItemValue(FuncoesBasicas::MesInteiroToString(mes), QString::number(mes));
    // Starts with no month chosen, so the day lists stay empty until the user picks one.
    CB_Mes->setCurrentIndex(-1);
    SE_Ano = new QSpinBox(TS_MapaEmergencial);
    SE_Ano->setObjectName(QStringLiteral("SE_Ano"));
    SE_Ano->setRange(2000, 2099);
    SE_Ano->setValue(QDate::currentDate().year());
    CB_DiaInicial = combo(QStringLiteral("CB_DiaInicial"));
    CB_DiaFinal = combo(QStringLiteral("CB_DiaFinal"));
    g->addWidget(new QLabel(QStringLiteral("Estabelecimento"), TS_MapaEmergencial), 0, 0);
    g->addWidget(CB_Estabelecimento, 0, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("ECF"), TS_MapaEmergencial), 1, 0);
    g->addWidget(CB_ECF, 1, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Período Mês/Ano:"), TS_MapaEmergencial), 2, 0);
    g->addWidget(CB_Mes, 2, 1);
    g->addWidget(SE_Ano, 2, 2);
    g->addWidget(new QLabel(QStringLiteral("De:"), TS_MapaEmergencial), 3, 0);
    g->addWidget(CB_DiaInicial, 3, 1);
    g->addWidget(new QLabel(QStringLiteral("Até:"), TS_MapaEmergencial), 3, 2);
    g->addWidget(CB_DiaFinal, 3, 3);

    auto* barra = new QHBoxLayout();
    l->addLayout(barra);
    BB_GerarMapa = new QPushButton(QStringLiteral("&Gerar Mapa"), TS_MapaEmergencial);
    BB_GerarMapa->setObjectName(QStringLiteral("BB_GerarMapa"));
    const auto ferramenta = [this, barra](const QString& nome, const QString& texto) {
        auto* b = new QToolButton(TS_MapaEmergencial);
        b->setObjectName(nome);
        b->setText(texto);
        barra->addWidget(b);
        return b;
    };
    BB_PesquisaMapaEmerg =
        ferramenta(QStringLiteral("BB_PesquisaMapaEmerg"), QStringLiteral("Pesquisar"));
    BB_PesquisaMapaEmerg->setToolTip(QStringLiteral("Manutenção de Filtros"));
    tbtMarcarTodos = ferramenta(QStringLiteral("tbtMarcarTodos"), QStringLiteral("Marcar Todos"));
    tbtDesmarcarTodos =
        ferramenta(QStringLiteral("tbtDesmarcarTodos"), QStringLiteral("Desmarcar Todos"));
    chkExibirDiferenca = new QCheckBox(
        QStringLiteral("Exibir somente mapas com diferenças de valores"), TS_MapaEmergencial);
    chkExibirDiferenca->setObjectName(QStringLiteral("chkExibirDiferenca"));
    chkExibirDiferenca->setChecked(true);
    barra->addWidget(chkExibirDiferenca);
    barra->addStretch(1);
    barra->addWidget(BB_GerarMapa);

    // Dataset and data source belong to the window and live as long as it does. Each search
    // refills the same dataset, so the grid is bound just once.
    cdsMapaEmergencial_ = new TClientDataSet(this);
    dsMapaEmergencial_ = new TDataSource(this);
    dsMapaEmergencial_->SetDataSet(cdsMapaEmergencial_);
    DBG_MapaEmergencial = new TDBGridVorstal(TS_MapaEmergencial);
    DBG_MapaEmergencial->setObjectName(QStringLiteral("DBG_MapaEmergencial"));
    DBG_MapaEmergencial->SetDataSource(dsMapaEmergencial_);
    // The check column stores "S" or "N" in SELECIONA. Marcar writes the same two letters and
    // BB_GravarClick filters on "S", so the three places must change together.
    TCheckColumn* marca = DBG_MapaEmergencial->ColunaDoCampo(QStringLiteral("SELECIONA"));
    marca->SetColumnType(tcCheck);
    marca->SetValueChecked(QStringLiteral("S"));
    marca->SetValueUnchecked(QStringLiteral("N"));
    l->addWidget(DBG_MapaEmergencial, 1);

    const int indice = PC_Dados()->addTab(TS_MapaEmergencial, QStringLiteral("Mapa Emergencial"));
    // The tab header stays hidden all the time; ConfigurarTela makes the page current by code when
    // the emergency mode starts.
    PC_Dados()->setTabVisible(indice, false);

    // Turns a method without parameters into a slot that runs it inside FuncoesVisuais::Protegido.
    // The method pointer is captured by value because the slot outlives this function.
    const auto protegido = [this](void (TF_CadMapaResumo::*metodo)()) {
        return [this, metodo] { FuncoesVisuais::Protegido([this, metodo] { (this->*metodo)(); }); };
    };
    // The page's own button runs the same handler as the ordinary save, which tells the two cases
    // apart with EmergenciaVisivel.
    connect(BB_GerarMapa, &QPushButton::clicked, this,
            protegido(&TF_CadMapaResumo::BB_GravarClick));
    connect(BB_PesquisaMapaEmerg, &QToolButton::clicked, this,
            protegido(&TF_CadMapaResumo::BB_PesquisaMapaEmergClick));
    connect(tbtMarcarTodos, &QToolButton::clicked, this,
            protegido(&TF_CadMapaResumo::tbtMarcarTodosClick));
    connect(tbtDesmarcarTodos, &QToolButton::clicked, this,
            protegido(&TF_CadMapaResumo::tbtDesmarcarTodosClick));
    connect(chkExibirDiferenca, &QCheckBox::clicked, this,
            protegido(&TF_CadMapaResumo::chkExibirDiferencaClick));
    // One choice can raise both signals. AtualizaPeriodo rebuilds the day lists from scratch, so a
    // second run does not add the days twice.
    connect(CB_Mes, &QComboBox::activated, this, protegido(&TF_CadMapaResumo::AtualizaPeriodo));
    connect(CB_Mes, &TComboValores::CloseUp, this, protegido(&TF_CadMapaResumo::AtualizaPeriodo));
    // Unlike activated, this signal also fires when code changes the index, which is why
    // LimparMapaEmergencial blocks the combo's signals while it refills it.
    connect(CB_Estabelecimento, &QComboBox::currentIndexChanged, this,
            protegido(&TF_CadMapaResumo::CarregarECFs));
}

void TF_CadMapaResumo::ConfigurarFormulario() {
    TF_CadastroPadrao::ConfigurarFormulario();
    FClasseObjeto = &TMRCAB::staticMetaObject;
    FTituloFormulario = kTituloMapaResumo;
    FTipoOperacao = toBrowser;
    FNomeCampoAutoInc.clear();
    FHelpContext = QStringLiteral("MapaResumo");
    // Names the map's date as the field for the automatic period filter.
    E_NomeCampoFiltroPeriodoAutomatico()->setText(QStringLiteral("DTA_MOVIMENTO"));
}

// Gives null when there is no business object or it is of another class, so callers test the
// result before use.
TMRCAB* TF_CadMapaResumo::MapaResumo() const {
    return qobject_cast<TMRCAB*>(ObjetoNegocioFormulario());
}

// Needs all three conditions: the mode flag, the preview operation and the emergency page in
// front. The flag alone is not enough, because BB_GerarMapaClick sets it before ConfigurarTela has
// brought the page forward.
bool TF_CadMapaResumo::EmergenciaVisivel() const {
    return modoEmergencial_ && FTipoOperacao == toPreview &&
           PC_Dados()->currentWidget() == TS_MapaEmergencial;
}

// Guards the calculation handlers, so leaving a field while only browsing does not put the dataset
// into edit.
bool TF_CadMapaResumo::Editando() const {
    return FTipoOperacao == toInclusao || FTipoOperacao == toAlteracao;
}

void TF_CadMapaResumo::ConfigurarTela() {
    // The inherited setup runs first because the lines below override parts of the state it
    // leaves, such as disabled controls and the current page.
    TF_CadastroPadrao::ConfigurarTela();
    // Any operation other than preview ends the emergency mode, so starting an include or a change
    // needs no cleanup of its own.
    if (FTipoOperacao != toPreview)
        modoEmergencial_ = false;
    // With the mode over, the emergency page must not stay in front: its tab header is hidden and
    // the main data would be out of view.
    if (!modoEmergencial_ && PC_Dados()->currentWidget() == TS_MapaEmergencial)
        PC_Dados()->setCurrentWidget(TS_DadosPrincipais());
    if (modoEmergencial_) {
        PC_Principal()->setCurrentWidget(TS_Dados());
        PC_Dados()->setCurrentWidget(TS_MapaEmergencial);
        // The page and the page control's own parts the data controls' disabling reached.
        for (QWidget* w = TS_MapaEmergencial; w != nullptr && w != PC_Dados();
             w = w->parentWidget())
            w->setEnabled(true);
        // In Qt, enabling a parent does not enable a child that was disabled explicitly, so each
        // descendant is enabled on its own.
        for (QWidget* w : TS_MapaEmergencial->findChildren<QWidget*>())
            w->setEnabled(true);
    }
    // Offered only while saving is not possible and the emergency page is not already open, so a
    // map being edited is not left by this button.
    BB_GerarMapaEmergencial->setEnabled(!BB_Gravar()->isEnabled() && !EmergenciaVisivel());
    // The suffix is added to FTituloFormulario and not to the text on screen, so repeated calls do
    // not pile it up. Outside the emergency page the title keeps its present text.
    L_TituloForm()->setText(
        EmergenciaVisivel() ? FTituloFormulario + QStringLiteral(" (Geração de Mapa Emergencial)")
                            : L_TituloForm()->text());
}

void TF_CadMapaResumo::FormatarCamposLista(TField* Campo) {
    TF_CadastroPadrao::FormatarCamposLista(Campo);
    if (Campo == nullptr)
        return;
    // Counters and the day 10 characters wide, the totals 15.
    static const QStringList largura10 = {
        QStringLiteral("NUM_CONT_CRZ"),  QStringLiteral("NUM_CONT_CRO"),
        QStringLiteral("NUM_ECF"),       QStringLiteral("NUM_ID"),
        QStringLiteral("NUM_CUPOM_INI"), QStringLiteral("NUM_CUPOM_FIM"),
        QStringLiteral("DTA_MOVIMENTO")};
    static const QStringList largura15 = {
        QStringLiteral("VLR_GT_INICIAL"), QStringLiteral("VLR_GT_FINAL"),
        QStringLiteral("VLR_TOT_BRT"), QStringLiteral("VLR_TOT_LIQ")};
    // Upper case makes the comparison with the lists independent of how the dataset spells the
    // field name.
    const QString n = Campo->FieldName().toUpper();
    const bool largo10 = largura10.contains(n);
    const bool largo15 = largura15.contains(n);
    // Works as a list of permitted columns: a field named neither in the two width lists nor here
    // is hidden. The two codes tested here are shown but keep the width they had.
    Campo->SetVisible(largo10 || largo15 || n == QLatin1String("COD_FCONTRIBUINTE") ||
                      n == QLatin1String("COD_FESTABELECIMENTO"));
    if (largo10)
        Campo->SetDisplayWidth(10);
    else if (largo15)
        Campo->SetDisplayWidth(15);
}

void TF_CadMapaResumo::MostrarTotais() {
    TMRCAB* mapa = MapaResumo();
    if (mapa == nullptr)
        return;
    // The sums are recalculated before they are read, since the rate rows may have changed since
    // the last call.
    mapa->CalculaSomaBases();
    L_TotalValor->setText(FormatoTotalMapa(mapa->VLR_TOT_ITENS));
    // Adds the taxable bases of the rows and the untaxed total: bases of 700.00 with 300.00
    // untaxed show 1000.00.
    L_TotalBasesNT->setText(FormatoTotalMapa(mapa->VLR_TOT_BC_ITENS + mapa->VLR_TOT_NT));
}

// Connects or disconnects the reload of the items when the coupon cursor moves. The old connection
// is always dropped first, so calling it twice with true still leaves a single one and each move
// reads the items once.
void TF_CadMapaResumo::LigarListaItens(bool Ligar) {
    if (ligacaoListaItens_)
        disconnect(ligacaoListaItens_);
    ligacaoListaItens_ = {};
    if (Ligar && FM_Cupom != nullptr)
        ligacaoListaItens_ =
            connect(FM_Cupom->DS_Dados(), &TDataSource::DataChange, this, [this](TField* Campo) {
                // A null field means that the record as a whole changed, as when the cursor moves;
                // a change in one field does not reload the items.
                if (Campo == nullptr)
                    FuncoesVisuais::Protegido([this] { ListaItens(); });
            });
}

// Hands the current map and its three child lists to the frames. On include the lists are emptied,
// because a new map has no stored children yet; for other operations they are read. The order
// matters for the last two: the items depend on the coupon selected just before.
void TF_CadMapaResumo::ParametrizarListaObjetosFilhos() {
    TMRCAB* mapa = MapaResumo();
    if (mapa == nullptr)
        return;
    TClientDataSet* ds = CDS_Dados();
    // Copies the current row into the object before its lists are read, so the object describes
    // the record on screen. An include is left out, as its data is not taken from a stored row.
    if (FTipoOperacao != toInclusao && ds->Active() && !ds->IsEmpty())
        mapa->DataSetToAtributo(ds);
    // Forgets the coupon selected in the previous map; without coupons in this one the value stays
    // 0.
    mapa->num_coo_sel = 0;

    TListaFilhos* linhas = mapa->ListaMRDET();
    if (FTipoOperacao == toInclusao)
        linhas->LimparFilho();
    else
        linhas->LerFilhos();
    FM_Aliquotas->SetObjetoNegocioPai(mapa);
    FM_Aliquotas->SetListaFilhos(linhas);
    FM_Aliquotas->SetClasseObjetoFilho(&TMRDET::staticMetaObject);
    FM_Aliquotas->SetClasseFormularioFilho(&TF_CadMapaResumoALQ::staticMetaObject);
    FM_Aliquotas->AtualizarFrame();
    JanelaECF::Colunas(linhas->DataSetControle(),
                       {{"FLG_TP_IMPOSTO", "Imposto"},
                        {"VLR_BASE_CALC", "Base Calculo"},
                        {"ALQ_TRIBUTACAO", "Alíquota"},
                        {"VLR_TRIBUTACAO", "Valor"}},
                       true);
    // Comes after the rate rows are loaded, since the totals are sums over them.
    MostrarTotais();

    // Loading and positioning the coupon list raises DataChange. The link is cut meanwhile, so the
    // items are not read for passing cursor positions while num_coo_sel is not yet set.
    LigarListaItens(false);
    TListaFilhos* cupons = mapa->ListaDoctoECFCupom();
    if (FTipoOperacao == toInclusao)
        cupons->LimparFilho();
    else
        cupons->LerFilhos();
    FM_Cupom->SetObjetoNegocioPai(mapa);
    FM_Cupom->SetListaFilhos(cupons);
    FM_Cupom->SetClasseObjetoFilho(&TCupomECF::staticMetaObject);
    // No editor class is given: coupons are only viewed here.
    FM_Cupom->SetClasseFormularioFilho(nullptr);
    FM_Cupom->AtualizarFrame();
    JanelaECF::Colunas(cupons->DataSetControle(),
                       {{"COD_FESTABELECIMENTO", "Estabelecimento"},
                        {"NUM_ECF", "ECF"},
                        {"NR_SEQ_OPER", "Cupom"},
                        {"DTA_MOVTO_ECF", "Data"},
                        {"CHV_CFE", "Chv. CFE"},
                        {"NUM_ITENS", "Itens"},
                        {"VLR_ITEM", "$ Cupom"},
                        {"VLR_PIS", "$ PIS"},
                        {"VLR_COFINS", "$ COFINS"},
                        {"VLR_ICMS", "$ ICMS"},
                        {"VLR_CANCELADO", "$ Cancelado"}},
                       false);
    TClientDataSet* linhasCupom = cupons->DataSetControle();
    linhasCupom->First();
    // Selects the first coupon by hand, because the link is still cut, so that the item list read
    // further down belongs to the coupon the cursor is on.
    if (linhasCupom->Active() && !linhasCupom->Eof())
        mapa->num_coo_sel =
            JanelaECF::NumeroDoTexto(JanelaECF::TextoCampo(linhasCupom, "NR_SEQ_OPER"));
    // Linked again only after num_coo_sel is set; from here on, moving through the coupons keeps
    // the items in step.
    LigarListaItens(true);

    TListaFilhos* itens = mapa->ListaDoctoECFCupomItens();
    if (FTipoOperacao == toInclusao)
        itens->LimparFilho();
    else
        itens->LerFilhos();
    FM_ItensCupom->SetObjetoNegocioPai(mapa);
    FM_ItensCupom->SetListaFilhos(itens);
    FM_ItensCupom->SetClasseObjetoFilho(&TMovtoECF::staticMetaObject);
    FM_ItensCupom->SetClasseFormularioFilho(&TF_CadMovtoECF::staticMetaObject);
    FM_ItensCupom->AtualizarFrame();
    JanelaECF::Colunas(itens->DataSetControle(),
                       {{"COD_FPRODUTO", "Produto"},
                        {"DES_PRODUTO", "Descrição"},
                        {"COD_FCFOP", "CFOP"},
                        {"QTD_ITEM", "Quant."},
                        {"UND_MVTO_ECF", "Unid."},
                        {"VLR_ITEM", "Valor"},
                        {"COD_FBARRAS", "GTIN"},
                        {"FLG_IND_TRIB", "TTB"}},
                       true);
    itens->DataSetControle()->First();
}

// Returns the coupon list only if the frame is showing the one that belongs to the current object.
// After the object has been recreated the frame may still hold a former list, and the null result
// then stops ListaItens.
TListaFilhos* TF_CadMapaResumo::ListaCupons() const {
    TMRCAB* mapa = MapaResumo();
    if (mapa == nullptr || FM_Cupom->ListaFilhos() != mapa->ListaDoctoECFCupom())
        return nullptr;
    return mapa->ListaDoctoECFCupom();
}

void TF_CadMapaResumo::ListaItens() {
    TMRCAB* mapa = MapaResumo();
    TListaFilhos* lista = ListaCupons();
    if (lista == nullptr)
        return;
    TClientDataSet* cupons = lista->DataSetControle();
    // A closed list or a cursor past the last row has no coupon to take a number from.
    if (cupons == nullptr || !cupons->Active() || cupons->Eof())
        return;
    // The number must be stored before LerFilhos, as it tells the item list which coupon is meant.
    mapa->num_coo_sel = JanelaECF::NumeroDoTexto(JanelaECF::TextoCampo(cupons, "NR_SEQ_OPER"));
    TListaFilhos* itens = mapa->ListaDoctoECFCupomItens();
    itens->LerFilhos();
    itens->DataSetControle()->First();
}

// Gross total is final minus initial GT: 15000.00 less 12500.00 writes 2500.00 into VLR_TOT_BRT. A
// blank field counts as zero. The net total is left to E_TotalizadorExit.
void TF_CadMapaResumo::E_GTFinalExit() {
    if (!Editando())
        return;
    TClientDataSet* ds = CDS_Dados();
    // The value is written by code and not by a bound control, so the dataset is put into edit
    // here if it is not yet inserting or editing.
    if (ds->State() != dsInsert && ds->State() != dsEdit)
        ds->Edit();
    const Currency bruto = Currency::FromDouble(ValorCampoMapa(ds, "VLR_GT_FINAL")) -
                           Currency::FromDouble(ValorCampoMapa(ds, "VLR_GT_INICIAL"));
    ds->FieldByName(QStringLiteral("VLR_TOT_BRT"))->SetAsFloat(bruto.ToDouble());
}

// Net total is gross plus additions, less discounts and cancellations: 2500.00 + 20.00 - 50.00 -
// 100.00 writes 2370.00 into VLR_TOT_LIQ. The reduced and untaxed amounts take no part in it.
void TF_CadMapaResumo::E_TotalizadorExit() {
    if (!Editando())
        return;
    TClientDataSet* ds = CDS_Dados();
    if (ds->State() != dsInsert && ds->State() != dsEdit)
        ds->Edit();
    // Each amount becomes Currency before the sum, so adding and subtracting is not done in
    // double.
    const auto v = [ds](const char* c) { return Currency::FromDouble(ValorCampoMapa(ds, c)); };
    const Currency liquido =
        v("VLR_TOT_BRT") + v("VLR_TOT_ACRESCIMO") - v("VLR_TOT_DESCONTO") - v("VLR_TOT_CANCEL");
    ds->FieldByName(QStringLiteral("VLR_TOT_LIQ"))->SetAsFloat(liquido.ToDouble());
}

void TF_CadMapaResumo::RG_ARREDONDAMENTOChange() {
    if (!Editando())
        return;
    // The object takes the chosen value at once, without waiting for the dataset to be copied into
    // it.
    if (TMRCAB* mapa = MapaResumo())
        mapa->flg_tp_arredondamento = JanelaECF::NumeroDoTexto(RG_ARREDONDAMENTO->Valor());
}

// --- Emergency maps ---

void TF_CadMapaResumo::BB_GerarMapaClick() {
    // Operation and flag are both set before ConfigurarTela, which would clear the flag under any
    // operation but toPreview. The search fields are emptied before the page is shown, so no
    // earlier search reappears.
    FTipoOperacao = toPreview;
    modoEmergencial_ = true;
    RecriarObjetoNegocio();
    LimparMapaEmergencial();
    ConfigurarTela();
}

// Puts the search back to its initial state: establishments read again, no month, the current
// year, no days, no ECF and a closed result. It runs both when the mode is entered and when it is
// closed.
void TF_CadMapaResumo::LimparMapaEmergencial() {
    // Clearing and refilling changes the combo's index, which would run CarregarECFs for values
    // the user did not choose. The ECF list is emptied directly below instead.
    const QSignalBlocker bloqueio(CB_Estabelecimento);
    CB_Estabelecimento->LimparItensValores();
    TClientDataSet opcoes;
    FConexaoServidor->AbrirSQL(TEstabelecimento::SQLComboEstabelecimento(
                                   DoctoFiscalFilhoJanela::ContribuinteLogado(), QString()),
                               opcoes);
    FuncoesVisuais::MontarComboBox(opcoes, *CB_Estabelecimento);
    CB_Estabelecimento->setCurrentIndex(-1);
    // Only the choice is dropped; the twelve months were added once when the page was built and
    // stay.
    CB_Mes->setCurrentIndex(-1);
    SE_Ano->setValue(QDate::currentDate().year());
    CB_DiaInicial->LimparItensValores();
    CB_DiaFinal->LimparItensValores();
    CB_ECF->LimparItensValores();
    cdsMapaEmergencial_->SetFiltered(false);
    cdsMapaEmergencial_->Close();
}

void TF_CadMapaResumo::CarregarECFs() {
    // Emptied before anything else, so an ECF of the previous establishment cannot remain
    // selectable. With no establishment chosen the list simply stays empty.
    CB_ECF->LimparItensValores();
    const QString estabelecimento = CB_Estabelecimento->Value();
    if (estabelecimento.isEmpty())
        return;
    TClientDataSet opcoes;
    FConexaoServidor->AbrirSQL(TECF::SQLComboECF(DoctoFiscalFilhoJanela::ContribuinteLogado(),
                                                 estabelecimento, QString(), bdOracle),
                               opcoes);
    FuncoesVisuais::MontarComboBox(opcoes, *CB_ECF);
    // Nothing is preselected; the user has to pick the ECF.
    CB_ECF->setCurrentIndex(-1);
}

// Rebuilds both day lists for the chosen month and year and proposes the whole month. A month
// number below 1 leaves the lists as they are.
void TF_CadMapaResumo::AtualizaPeriodo() {
    const int mes = int(JanelaECF::NumeroDoTexto(CB_Mes->Value()));
    if (mes < 1)
        return;
    QStringList dias, valores;
    // The year is needed as well as the month: February has 29 days in 2024 and 28 in 2023.
    FuncoesBasicas::MontarComboDiasMes(mes, SE_Ano->value(), dias, valores);
    for (TComboValores* c : {CB_DiaInicial, CB_DiaFinal}) {
        c->LimparItensValores();
        // If the list of values is shorter than the list of days, the day's own text serves as its
        // value.
        for (int i = 0; i < dias.size(); ++i)
            c->AddItemValue(dias.at(i), valores.value(i, dias.at(i)));
    }
    // First and last entries are chosen, so for April the period runs from day 1 to day 30 until
    // the user narrows it.
    CB_DiaInicial->setCurrentIndex(0);
    CB_DiaFinal->setCurrentIndex(CB_DiaFinal->count() - 1);
    CB_DiaInicial->setFocus();
}

// Validates the search fields, loads the days into cdsMapaEmergencial_ and applies the difference
// filter. An EVorstalException is shown as a message and gives false; other exceptions pass on to
// the caller.
bool TF_CadMapaResumo::Pesquisar() {
    TMapaResumo gerador(FConexaoServidor);
    gerador.Licenca = DoctoFiscalFilhoJanela::LicencaLogada();
    try {
        // An unselected month is sent to the validation as "0", which is no real month, instead of
        // an empty text.
        const QString mes = CB_Mes->currentIndex() < 0 ? QStringLiteral("0") : CB_Mes->Value();
        // Stands before the dates are built, so entries it rejects do not reach the query.
        gerador.EfetuarValidacaoPesquisa(CB_Estabelecimento->Value(), CB_ECF->Value(),
                                         CB_DiaInicial->Text(), CB_DiaFinal->Text(), mes,
                                         SE_Ano->text());
        const int ano = SE_Ano->value();
        // Year 2024, month "2" and days "1" and "29" give the period from 2024-02-01 to
        // 2024-02-29.
        const QDate inicial(ano, int(JanelaECF::NumeroDoTexto(mes)),
                            int(JanelaECF::NumeroDoTexto(CB_DiaInicial->Text())));
        const QDate final(ano, int(JanelaECF::NumeroDoTexto(mes)),
                          int(JanelaECF::NumeroDoTexto(CB_DiaFinal->Text())));
        // The filter of the previous search is switched off before the new rows arrive;
        // FiltrarDiferencas decides about it again below.
        cdsMapaEmergencial_->SetFiltered(false);
        FConexaoServidor->AbrirSQL(
            gerador.RetornaSQLMapaEmergencial(DoctoFiscalFilhoJanela::ContribuinteLogado(),
                                              CB_Estabelecimento->Value(), inicial, final,
                                              JanelaECF::NumeroDoTexto(CB_ECF->Value())),
            cdsMapaEmergencial_);
        JanelaECF::Colunas(cdsMapaEmergencial_,
                           {{"SELECIONA", "*"},
                            {"DATA", "Data"},
                            {"VLR_TOT_LIQ", "Vlr. ECF"},
                            {"VLR_TOT_MAPA", "Vlr. Mapa"}},
                           false);
        FiltrarDiferencas();
        return true;
    } catch (const EVorstalException& e) {
        TMensagemPadrao::mensagem(e.Message, QString(), tmpInformacao);
        return false;
    }
}

void TF_CadMapaResumo::BB_PesquisaMapaEmergClick() {
    Pesquisar();
}

void TF_CadMapaResumo::FiltrarDiferencas() {
    TClientDataSet* ds = cdsMapaEmergencial_;
    if (!ds->Active())
        return;
    if (chkExibirDiferenca->isChecked()) {
        // The filter must be off before the marks are reset, because Marcar walks only the rows it
        // can see. Otherwise a row marked earlier could keep its "S" while hidden and be
        // regenerated without the user noticing.
        ds->SetFiltered(false);
        Marcar(QStringLiteral("N"));
        // Keeps the rows whose two totals differ: 1500.00 against 1499.90 stays, 1500.00 against
        // 1500.00 is hidden. A blank total is compared as zero, so a day with sales and no map
        // total stays too.
        ds->SetOnFilterRecord([](TClientDataSet& d) {
            return Currency::FromDouble(ValorCampoMapa(&d, "VLR_TOT_LIQ")) !=
                   Currency::FromDouble(ValorCampoMapa(&d, "VLR_TOT_MAPA"));
        });
        ds->SetFiltered(true);
    } else {
        // Shows every row again and leaves the marks untouched.
        ds->SetFiltered(false);
    }
    ds->First();
}

void TF_CadMapaResumo::chkExibirDiferencaClick() {
    FiltrarDiferencas();
}

// Writes the mark into the rows that pass the current filter, so marking all while only
// differences are shown does not touch the hidden days.
void TF_CadMapaResumo::Marcar(const QString& Valor) {
    TClientDataSet* ds = cdsMapaEmergencial_;
    if (!ds->Active() || ds->IsEmpty())
        return;
    // Keeps the grid from following the cursor through the loop. Each call must be paired with
    // EnableControls, hence the catch that enables them again before passing the exception on.
    ds->DisableControls();
    try {
        for (ds->First(); !ds->Eof(); ds->Next()) {
            ds->Edit();
            ds->FieldByName(QStringLiteral("SELECIONA"))->SetValue(Valor);
            ds->Post();
        }
        ds->First();
    } catch (...) {
        ds->EnableControls();
        throw;
    }
    ds->EnableControls();
}

void TF_CadMapaResumo::tbtMarcarTodosClick() {
    Marcar(QStringLiteral("S"));
}

void TF_CadMapaResumo::tbtDesmarcarTodosClick() {
    Marcar(QStringLiteral("N"));
}

// Serves both the ordinary save and the emergency generation. The inherited save is called first
// in either case; the rest runs only with the emergency page in front.
void TF_CadMapaResumo::BB_GravarClick() {
    TF_CadastroPadrao::BB_GravarClick();
    if (!EmergenciaVisivel())
        return;
    TClientDataSet* ds = cdsMapaEmergencial_;
    const auto marcada = [](TClientDataSet& d) {
        return JanelaECF::TextoCampo(&d, "SELECIONA") == QLatin1String("S");
    };
    if (ds->Active()) {
        // Swaps the difference filter for one that keeps the marked rows. Turning it off and on
        // again applies the new condition to the whole set, so the emptiness test and the loop
        // below see marked rows only.
        ds->SetFiltered(false);
        ds->SetOnFilterRecord(marcada);
        ds->SetFiltered(true);
        ds->First();
    }
    if (!ds->Active() || ds->IsEmpty()) {
        TMensagemPadrao::mensagem(
            QStringLiteral("É Necessário Informar ao menos um movimento para geração do Mapa "
                           "Emergencial!"),
            QString(), tmpInformacao);
        return;
    }
    // The marked days, each once (a day lists one row per taxation flag).
    QList<std::tuple<QString, QDate, qint64>> dias;
    QSet<QString> vistos;
    for (ds->First(); !ds->Eof(); ds->Next()) {
        const QString estabelecimento = JanelaECF::TextoCampo(ds, "COD_FESTABELECIMENTO");
        const QDate data = ds->FieldByName(QStringLiteral("DATA"))->AsDateTime().date();
        const qint64 ecf = JanelaECF::NumeroDoTexto(JanelaECF::TextoCampo(ds, "NUM_ECF"));
        // The key joins establishment, ISO date and ECF number: "0001", 2024-05-10 and 3 give
        // "00012024-05-103". A second row of the same day produces the same key and is skipped, so
        // its map is regenerated once.
        const QString chave = estabelecimento + data.toString(Qt::ISODate) + QString::number(ecf);
        if (!vistos.contains(chave)) {
            vistos.insert(chave);
            dias.append({estabelecimento, data, ecf});
        }
    }
    // The grid stays disabled through the generation and the new search, and is enabled again
    // before any result is reported.
    DBG_MapaEmergencial->setEnabled(false);
    // An error is kept here instead of being thrown on, so that the list is refreshed and the grid
    // enabled before the user sees it.
    std::exception_ptr erro;
    {
        TMapaResumo gerador(FConexaoServidor);
        gerador.Licenca = DoctoFiscalFilhoJanela::LicencaLogada();
        try {
            // The days were copied out of the dataset beforehand, so the loop does not depend on
            // its cursor or filter. Each call covers a single day, given as both start and end.
            // The first failure ends the loop and the remaining days are not processed.
            for (const auto& [estabelecimento, data, ecf] : dias)
                gerador.RegerarMapaResumo(DoctoFiscalFilhoJanela::ContribuinteLogado(),
                                          estabelecimento, data, data, ecf);
        } catch (...) {
            erro = std::current_exception();
        }
    }
    // The filter on marked rows has done its work. The search then reads the totals anew and
    // applies the difference filter again if it is checked, so the list reflects the regenerated
    // maps.
    ds->SetFiltered(false);
    Pesquisar();
    DBG_MapaEmergencial->setEnabled(true);
    // Success is announced only when no day failed.
    if (erro) {
        FuncoesVisuais::MostrarExcecao(erro);
        return;
    }
    TMensagemPadrao::mensagem(QStringLiteral("Geração de Mapa Emergencial efetuada com sucesso!"),
                              QString(), tmpInformacao);
}

void TF_CadMapaResumo::BB_FecharClick() {
    // Asked before the inherited close, which may change the operation or the page and so the
    // answer.
    const bool emergencia = EmergenciaVisivel();
    TF_CadastroPadrao::BB_FecharClick();
    if (emergencia) {
        // Cleared before ConfigurarTela, which then leaves the emergency page and returns to the
        // main data.
        modoEmergencial_ = false;
        FuncoesVisuais::Protegido([this] { LimparMapaEmergencial(); });
        ConfigurarTela();
    }
}
