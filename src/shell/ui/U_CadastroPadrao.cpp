#include "U_CadastroPadrao.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "U_AjusteTela.h"
#include "U_ArquivoIni.h"
#include "U_CadastroPadraoSuporte.h"
#include "U_ComboVorstal.h"
#include "U_ConexaoServidor.h"
#include "U_ControlesDesativados.h"
#include "U_DBEditVorstal.h"
#include "U_DBGridVorstal.h"
#include "U_DM_Dados.h"
#include "U_DataSetTableModel.h"
#include "U_DataSetToCSVVorstal.h"
#include "U_DataSource.h"
#include "U_FiltroEnter.h"
#include "U_FuncoesVisuais.h"
#include "U_LookupComboVorstal.h"
#include "U_MensagemPadrao.h"
#include "U_Pesquisa.h"
#include "U_VorstalException.h"

namespace {

QPushButton* Botao(const QString& nome, const QString& texto, QWidget* pai) {
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(nome);
    return b;
}

// The window colour of a widget's palette (its children inherit it).
void DefinirCor(QWidget* w, const QColor& cor) {
    QPalette p = w->palette();
    p.setColor(QPalette::Window, cor);
    w->setPalette(p);
}

void Colorir(QWidget* w, const QColor& cor) {
    w->setAutoFillBackground(true);
    DefinirCor(w, cor);
}

// The record page, in the colour of the operation (its palette's window colour). It paints the
// colour itself rather than filling an opaque background: Qt paints an opaque widget on its own
// and then again the editors changed inside it, so a record opened with its editors filled would
// be painted twice.
class TPaginaRegistro : public QWidget {
  public:
    using QWidget::QWidget;

  protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter(this).fillRect(event->rect(), palette().window());
    }
};

}  // namespace

TF_CadastroPadrao::TF_CadastroPadrao(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("F_CadastroPadrao"));
    setWindowTitle(QStringLiteral("Cadastro Padrão"));
    Colorir(this, Qt::white);
    if (DM_Dados != nullptr)
        FConexaoServidor = DM_Dados->ConexaoServidor();
    MontarTela();
    LigarEventos();
    filtroEnter_ = new TFiltroEnter(this);
}

TF_CadastroPadrao::TF_CadastroPadrao(QWidget* parent, int ANumMaximoRegistros)
    : TF_CadastroPadrao(parent) {
    cbPeriodoAuto_->setChecked(false);
    FNumMaximoRegistros = ANumMaximoRegistros < 0 ? -ANumMaximoRegistros : ANumMaximoRegistros;
    FCreateAutoUpdate = true;
}

TF_CadastroPadrao::~TF_CadastroPadrao() {
    // The filter window searches this window's business object: it goes first.
    FecharFormPesquisa();
    if (FPesquisaPadrao != nullptr)
        TLiberarClasseNegocio()(FPesquisaPadrao);
    FPesquisaPadrao = nullptr;
    // The grid's model and the editors' links go before the dataset they watch.
    delete filtroEnter_;
    filtroEnter_ = nullptr;
}

// ------------------------------------------------------------------ design

void TF_CadastroPadrao::MontarTela() {
    cdsDados_ = new TClientDataSet(this);
    cdsDados_->setObjectName(QStringLiteral("CDS_Dados"));
    dsDados_ = new TDataSource(this);
    dsDados_->setObjectName(QStringLiteral("DS_Dados"));
    dsDados_->SetDataSet(cdsDados_);
    dccCSV_ = new TDataSetToCSVVorstal(this);
    dccCSV_->setObjectName(QStringLiteral("DCC_CSV"));
    dccCSV_->SetCaractereSeparador(QStringLiteral(";"));

    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    auto* rzPanel1 = new QWidget(this);
    rzPanel1->setObjectName(QStringLiteral("RzPanel1"));
    auto* lt = new QHBoxLayout(rzPanel1);
    lTituloForm_ = new QLabel(rzPanel1);
    lTituloForm_->setObjectName(QStringLiteral("L_TituloForm"));
    lTituloForm_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lt->addWidget(lTituloForm_);
    raiz->addWidget(rzPanel1);

    auto* corpo = new QHBoxLayout();
    raiz->addLayout(corpo, 1);
    corpo->addWidget(MontarGrupos());

    pcPrincipal_ = new QTabWidget(this);
    pcPrincipal_->setObjectName(QStringLiteral("PC_Principal"));
    pcPrincipal_->tabBar()->hide();
    pcPrincipal_->addTab(MontarLista(), QStringLiteral("Lista"));
    pcPrincipal_->addTab(MontarDados(), QStringLiteral("Dados"));
    corpo->addWidget(pcPrincipal_, 1);
}

QWidget* TF_CadastroPadrao::MontarGrupos() {
    auto* gb = new QWidget(this);
    gb->setObjectName(QStringLiteral("GB_Configuracao"));
    auto* l = new QVBoxLayout(gb);

    auto* gOperacoes = new QGroupBox(QStringLiteral("Operações:"), gb);
    gOperacoes->setObjectName(QStringLiteral("G_Operacoes"));
    auto* lo = new QVBoxLayout(gOperacoes);
    bbIncluir_ = Botao(QStringLiteral("BB_Incluir"), QStringLiteral("&Incluir"), gOperacoes);
    bbAlterar_ = Botao(QStringLiteral("BB_Alterar"), QStringLiteral("&Alterar"), gOperacoes);
    bbExcluir_ = Botao(QStringLiteral("BB_Excluir"), QStringLiteral("&Excluir"), gOperacoes);
    bbImprimir_ = Botao(QStringLiteral("BB_Imprimir"), QStringLiteral("I&mprimir"), gOperacoes);
    bbImprimir_->setEnabled(false);
    for (QPushButton* b : {bbIncluir_, bbAlterar_, bbExcluir_, bbImprimir_})
        lo->addWidget(b);
    l->addWidget(gOperacoes);

    auto* gAcoes = new QGroupBox(QStringLiteral("Ações:"), gb);
    gAcoes->setObjectName(QStringLiteral("G_Acoes"));
    auto* la = new QVBoxLayout(gAcoes);
    bbGravar_ = Botao(QStringLiteral("BB_Gravar"), QStringLiteral("&Gravar"), gAcoes);
    bbGravar_->setEnabled(false);
    bbFechar_ = Botao(QStringLiteral("BB_Fechar"), QStringLiteral("&Fechar"), gAcoes);
    bbAjuda_ = Botao(QStringLiteral("BB_Ajuda"), QStringLiteral("A&juda"), gAcoes);
    for (QPushButton* b : {bbGravar_, bbFechar_, bbAjuda_})
        la->addWidget(b);
    l->addWidget(gAcoes);

    auto* gOpcoes = new QGroupBox(QStringLiteral("Opções"), gb);
    gOpcoes->setObjectName(QStringLiteral("G_Opcoes"));
    auto* lp = new QVBoxLayout(gOpcoes);
    cbAutoIncluir_ = new QCheckBox(QStringLiteral("&Auto Incluir?"), gOpcoes);
    cbAutoIncluir_->setObjectName(QStringLiteral("CB_AutoIncluir"));
    lp->addWidget(cbAutoIncluir_);
    l->addWidget(gOpcoes);

    gFiltroPeriodo_ = new QGroupBox(QStringLiteral("Filtro Período"), gb);
    gFiltroPeriodo_->setObjectName(QStringLiteral("G_FiltroPeriodo"));
    auto* lf = new QVBoxLayout(gFiltroPeriodo_);
    lf->addWidget(new QLabel(QStringLiteral("Mes"), gFiltroPeriodo_));
    cbMes_ = new QComboBox(gFiltroPeriodo_);
    cbMes_->setObjectName(QStringLiteral("CB_MesPeriodoAutomatico"));
    static const char* const meses[] = {"Janeiro",  "Fevereiro", "Março",    "Abril",
                                        "Maio",     "Junho",     "Julho",    "Agosto",
                                        "Setembro", "Outubro",   "Novembro", "Dezembro"};
    for (int i = 0; i < 12; ++i)
        cbMes_->addItem(QString::fromUtf8(meses[i]), QString::number(i + 1));
    lf->addWidget(cbMes_);
    lf->addWidget(new QLabel(QStringLiteral("Ano"), gFiltroPeriodo_));
    sAno_ = new QSpinBox(gFiltroPeriodo_);
    sAno_->setObjectName(QStringLiteral("S_AnoPeriodoAutomatico"));
    sAno_->setRange(2012, 2100);
    lf->addWidget(sAno_);
    cbPeriodoAuto_ = new QCheckBox(QStringLiteral("Periodo Automático?"), gFiltroPeriodo_);
    cbPeriodoAuto_->setObjectName(QStringLiteral("CB_PeriodoAuto"));
    cbPeriodoAuto_->hide();
    eNomeCampoPeriodo_ = new QLineEdit(gFiltroPeriodo_);
    eNomeCampoPeriodo_->setObjectName(QStringLiteral("E_NomeCampoFiltroPeriodoAutomatico"));
    eNomeCampoPeriodo_->hide();
    gFiltroPeriodo_->hide();
    l->addWidget(gFiltroPeriodo_);
    l->addStretch(1);
    return gb;
}

QWidget* TF_CadastroPadrao::MontarLista() {
    tsLista_ = new QWidget(this);
    tsLista_->setObjectName(QStringLiteral("TS_Lista"));
    auto* l = new QVBoxLayout(tsLista_);

    auto* pFiltro = new QWidget(tsLista_);
    pFiltro->setObjectName(QStringLiteral("P_Filtro"));
    auto* lf = new QHBoxLayout(pFiltro);
    lLista_ = new QLabel(QStringLiteral("Lista de registros"), pFiltro);
    lLista_->setObjectName(QStringLiteral("L_Lista"));
    lf->addWidget(lLista_, 1);
    auto* gbFiltro = new QGroupBox(QStringLiteral(" Definição e aplicação de filtros:  "), pFiltro);
    gbFiltro->setObjectName(QStringLiteral("GB_Filtro"));
    auto* lg = new QHBoxLayout(gbFiltro);
    auto* lSel = new QLabel(QStringLiteral("Seleção de Filtro:"), gbFiltro);
    lSel->setObjectName(QStringLiteral("L_SelecaoFiltro"));
    lg->addWidget(lSel);
    cblSelecaoFiltro_ = new TComboBoxVorstal(gbFiltro);
    cblSelecaoFiltro_->setObjectName(QStringLiteral("CBL_SelecaoFiltro"));
    cblSelecaoFiltro_->setEditable(false);
    cblSelecaoFiltro_->SetNumMinCaracteres(0);
    lg->addWidget(cblSelecaoFiltro_, 1);
    bbPesquisar_ = Botao(QStringLiteral("BB_Pesquisar"), QString(), gbFiltro);
    bbPesquisar_->setToolTip(QStringLiteral("Manutenção de Filtros"));
    bbPesquisar_->setText(QStringLiteral("..."));
    lg->addWidget(bbPesquisar_);
    lf->addWidget(gbFiltro, 1);
    l->addWidget(pFiltro);

    dbgDados_ = new TDBGridVorstal(tsLista_);
    dbgDados_->setObjectName(QStringLiteral("DBG_Dados"));
    dbgDados_->SetReadOnly(true);
    dbgDados_->setAlternatingRowColors(true);
    dbgDados_->SetAllowAppend(false);
    dbgDados_->verticalHeader()->setDefaultSectionSize(20);
    dbgDados_->SetDataSource(dsDados_);
    l->addWidget(dbgDados_, 1);

    auto* gbRodape = new QWidget(tsLista_);
    gbRodape->setObjectName(QStringLiteral("GB_Rodape"));
    auto* lr = new QVBoxLayout(gbRodape);
    auto* gExportacao = new QGroupBox(QStringLiteral("Exportar CSV / EXCEL"), gbRodape);
    gExportacao->setObjectName(QStringLiteral("G_Exportacao"));
    auto* le = new QHBoxLayout(gExportacao);
    auto* lDir = new QLabel(QStringLiteral("&Diretório (Caminho):"), gExportacao);
    lDir->setObjectName(QStringLiteral("L_Diretorio"));
    eDiretorio_ = new QLineEdit(gExportacao);
    eDiretorio_->setObjectName(QStringLiteral("E_DiretorioDoArquivo"));
    lDir->setBuddy(eDiretorio_);
    bbDiretorio_ = Botao(QStringLiteral("BB_Diretorio"), QStringLiteral("..."), gExportacao);
    bbDiretorio_->setToolTip(QStringLiteral("Abrir Arquivo"));
    auto* lNome = new QLabel(QStringLiteral("&Nome do Arquivo"), gExportacao);
    lNome->setObjectName(QStringLiteral("L_NomeDoArquivo"));
    eArquivoCSV_ = new QLineEdit(gExportacao);
    eArquivoCSV_->setObjectName(QStringLiteral("E_ArquivoCSV"));
    lNome->setBuddy(eArquivoCSV_);
    bbExportarCSV_ =
        Botao(QStringLiteral("BB_ExportarCSV"), QStringLiteral("&Exportar"), gExportacao);
    // The folder and the file name ask for the width of what they hold, so that both show
    // whole while the row has room.
    for (QLineEdit* e : {eDiretorio_, eArquivoCSV_})
        connect(e, &QLineEdit::textChanged, e, [e](const QString& Texto) {
            const int moldura = 2 * e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) + 4 +
                                e->textMargins().left() + e->textMargins().right();
            e->setMinimumWidth(std::min(e->fontMetrics().horizontalAdvance(Texto) + moldura,
                                        e->fontMetrics().averageCharWidth() * 60));
        });
    le->addWidget(lDir);
    le->addWidget(eDiretorio_, 1);
    le->addWidget(bbDiretorio_);
    le->addWidget(lNome);
    le->addWidget(eArquivoCSV_, 1);
    le->addWidget(bbExportarCSV_);
    lr->addWidget(gExportacao);

    auto* gPesquisa =
        new QGroupBox(QStringLiteral(" Pesquisa por campos da lista de dados: "), gbRodape);
    gPesquisa->setObjectName(QStringLiteral("G_Pesquisa"));
    auto* lp = new QHBoxLayout(gPesquisa);
    lCampoPesquisa_ = new QLabel(QStringLiteral("Campo Pesquisa"), gPesquisa);
    lCampoPesquisa_->setObjectName(QStringLiteral("L_CampoPesquisaSimples"));
    eCampoPesquisa_ = new QLineEdit(gPesquisa);
    eCampoPesquisa_->setObjectName(QStringLiteral("E_CampoPesquisaSimples"));
    lp->addWidget(lCampoPesquisa_);
    lp->addWidget(eCampoPesquisa_, 1);
    lr->addWidget(gPesquisa);
    l->addWidget(gbRodape);
    return tsLista_;
}

QWidget* TF_CadastroPadrao::MontarDados() {
    tsDados_ = new QWidget(this);
    tsDados_->setObjectName(QStringLiteral("TS_Dados"));
    auto* l = new QVBoxLayout(tsDados_);
    pcDados_ = new QTabWidget(tsDados_);
    pcDados_->setObjectName(QStringLiteral("PC_Dados"));
    tsDadosPrincipais_ = new TPaginaRegistro(pcDados_);
    tsDadosPrincipais_->setObjectName(QStringLiteral("TS_DadosPrincipais"));
    auto* lp = new QVBoxLayout(tsDadosPrincipais_);
    pDados_ = new QWidget(tsDadosPrincipais_);
    pDados_->setObjectName(QStringLiteral("P_Dados"));
    lp->addWidget(pDados_, 1);
    pcDados_->addTab(tsDadosPrincipais_, QStringLiteral("Dados Principais"));
    // A record larger than the room scrolls, the buttons beside it staying in view.
    l->addWidget(AjusteTela::Rolagem(pcDados_, tsDados_), 1);
    return tsDados_;
}

void TF_CadastroPadrao::LigarEventos() {
    auto ligar = [this](QPushButton* b, void (TF_CadastroPadrao::*m)()) {
        connect(b, &QPushButton::clicked, this,
                [this, m] { FuncoesVisuais::Protegido([this, m] { (this->*m)(); }); });
    };
    ligar(bbIncluir_, &TF_CadastroPadrao::BB_IncluirClick);
    ligar(bbAlterar_, &TF_CadastroPadrao::BB_AlterarClick);
    ligar(bbExcluir_, &TF_CadastroPadrao::BB_ExcluirClick);
    ligar(bbImprimir_, &TF_CadastroPadrao::BB_ImprimirClick);
    // A text an editor could not read stops the save before the window touches the row.
    connect(bbGravar_, &QPushButton::clicked, this, [this] {
        if (!TDBEditVorstal::RecusarTextoPendente(this))
            FuncoesVisuais::Protegido([this] { BB_GravarClick(); });
    });
    ligar(bbFechar_, &TF_CadastroPadrao::BB_FecharClick);
    ligar(bbAjuda_, &TF_CadastroPadrao::BB_AjudaClick);
    ligar(bbPesquisar_, &TF_CadastroPadrao::BB_PesquisarClick);
    ligar(bbDiretorio_, &TF_CadastroPadrao::BB_DiretorioClick);
    ligar(bbExportarCSV_, &TF_CadastroPadrao::BB_ExportarCSVClick);
    connect(dbgDados_, &QAbstractItemView::doubleClicked, this,
            [this] { FuncoesVisuais::Protegido([this] { DBG_DadosDblClick(); }); });
    connect(dbgDados_, &TDBGridVorstal::TitleClick, this,
            [this](int c) { FuncoesVisuais::Protegido([this, c] { DBG_DadosTitleClick(c); }); });
    connect(eCampoPesquisa_, &QLineEdit::returnPressed, this,
            [this] { FuncoesVisuais::Protegido([this] { E_CampoPesquisaSimplesKeyPress(); }); });
    connect(cbMes_, &QComboBox::currentIndexChanged, this,
            [this] { FuncoesVisuais::Protegido([this] { CB_MesPeriodoAutomaticoChange(); }); });
    connect(sAno_, &QSpinBox::valueChanged, this,
            [this] { FuncoesVisuais::Protegido([this] { S_AnoPeriodoAutomaticoChange(); }); });
    connect(cblSelecaoFiltro_, &TComboValores::CloseUp, this,
            [this] { FuncoesVisuais::Protegido([this] { CBL_SelecaoFiltroCloseUp(); }); });
}

TDataSetTableModel* TF_CadastroPadrao::ModeloLista() const {
    return dbgDados_->Modelo();
}

// ------------------------------------------------------------------ creation and showing

void TF_CadastroPadrao::ConfigurarFormulario() {
    FClasseObjeto = nullptr;
    FTituloFormulario = QStringLiteral("Módulo de Cadastro Padrão");
    FTipoOperacao = toBrowser;
    FNomeCampoAutoInc.clear();
}

void TF_CadastroPadrao::FormCreate() {
    ConfigurarFormulario();
    if (FClasseObjeto != nullptr) {
        FObjetoNegocio.reset(TClasseNegocio::Criar(FClasseObjeto, FConexaoServidor));
        if (!FObjetoNegocio)
            throw EVorstalError(
                QStringLiteral("Atenção Programador: a classe de negócio \"%1\" não pode ser "
                               "criada com a conexão.")
                    .arg(QString::fromLatin1(FClasseObjeto->className())));
        FObjetoNegocio->SetFlgControlaTransacao(true);
        ConfigurarObjetoNegocio(FObjetoNegocio.get());
        FListaCamposPK = FObjetoNegocio->RetornaListaCamposPK();
    }
    setWindowTitle(FTituloFormulario);
    lTituloForm_->setText(FTituloFormulario);
}

void TF_CadastroPadrao::RecriarObjetoNegocio() {
    if (FClasseObjeto == nullptr)
        return;
    FObjetoNegocio.reset();
    FObjetoNegocio.reset(TClasseNegocio::Criar(FClasseObjeto, FConexaoServidor));
    if (!FObjetoNegocio)
        return;
    ConfigurarObjetoNegocio(FObjetoNegocio.get());
    FObjetoNegocio->SetFlgControlaTransacao(true);
    FListaCamposPK = FObjetoNegocio->RetornaListaCamposPK();
    AtualizarReferenciaPesquisa();
}

void TF_CadastroPadrao::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!mostrado_)
        FuncoesVisuais::Protegido([this] { FormShow(); });
}

void TF_CadastroPadrao::FormShow() {
    if (mostrado_)
        return;
    mostrado_ = true;
    // 1. The default CSV file name.
    eArquivoCSV_->setText(QString(FTituloFormulario).replace(QLatin1Char(' '), QLatin1Char('_')) +
                          QStringLiteral(".txt"));
    TArquivoIni* ini = DM_Dados != nullptr ? DM_Dados->ArquivoIni() : nullptr;
    // 2. The row limit.
    if (FNumMaximoRegistros != 1 && ini != nullptr) {
        ini->LerArquivoIni();
        const QString valor = ini->ParamOpcoes().NumMaximoRegCad.trimmed();
        FNumMaximoRegistros = valor.isEmpty() ? 1 : valor.toInt();
    }
    bbAjuda_->setEnabled(!CadastroPadraoSuporte::EnderecoAjudaOnline().isEmpty());
    // 3. The list.
    CarregarListaRegistros();
    // 4. The saved filters of this window.
    CriarPesquisaPadrao();
    // 5. Clock skew.
    CadastroPadraoSuporte::AlertaAjusteData(FConexaoServidor, 1800000);
    // 6. The period filter.
    if (cbPeriodoAuto_->isChecked()) {
        // Never lower than its month and year controls need, or they show cut in half.
        gFiltroPeriodo_->setFixedHeight(qMax(110, gFiltroPeriodo_->minimumSizeHint().height()));
        gFiltroPeriodo_->show();
        if (eNomeCampoPeriodo_->text().trimmed().isEmpty())
            TMensagemPadrao::mensagem(
                QStringLiteral("ATENÇÃO PROGRAMADOR. O Nome do campo para pesquisa do filtro por "
                               "periodo não foi informado."),
                QString(), tmpAlerta);
        // The month the settings remember; without one (a new installation writes the keys
        // empty), the current month and year.
        const QDate hoje = QDate::currentDate();
        int mes = hoje.month();
        int ano = hoje.year();
        if (ini != nullptr) {
            const TParamFiltroPeriodoAuto p = ini->ParamFiltroPeriodoAuto();
            const int mesIni = p.MesPesquisa.trimmed().toInt();
            const int anoIni = p.AnoPesquisa.trimmed().toInt();
            if (mesIni >= 1 && mesIni <= 12 && anoIni >= sAno_->minimum() &&
                anoIni <= sAno_->maximum()) {
                mes = mesIni;
                ano = anoIni;
            }
        }
        const QSignalBlocker b1(cbMes_);
        const QSignalBlocker b2(sAno_);
        cbMes_->setCurrentIndex(mes - 1);
        sAno_->setValue(ano);
        ExecutarPesquisaSimples();
    }
    // 7. The screen.
    ConfigurarTela();
}

// ------------------------------------------------------------------ screen per operation

void TF_CadastroPadrao::ConfigurarTela() {
    DefinirCor(tsDadosPrincipais_, Qt::white);
    const bool temLinhas = cdsDados_->Active() && !cdsDados_->IsEmpty();
    auto outros = [this](bool habilitar) {
        for (QPushButton* b : {bbIncluir_, bbAlterar_, bbExcluir_, bbPesquisar_, bbImprimir_})
            b->setEnabled(habilitar);
    };
    switch (FTipoOperacao) {
        case toInclusao:
        case toAlteracao:
        case toPesquisa:
        case toExclusao:
            bbGravar_->setText(FTipoOperacao == toPesquisa   ? QStringLiteral("&Pesquisar")
                               : FTipoOperacao == toExclusao ? QStringLiteral("&Confirmar")
                                                             : QStringLiteral("&Gravar"));
            bbGravar_->setEnabled(true);
            bbFechar_->setText(QStringLiteral("&Cancelar"));
            bbFechar_->setEnabled(true);
            outros(false);
            pcPrincipal_->setCurrentWidget(tsDados_);
            tsDados_->setFocus();
            if (FTipoOperacao == toExclusao)
                DefinirCor(tsDadosPrincipais_, QColor(255, 255, 225));
            if (FTipoOperacao != toPesquisa)
                gFiltroPeriodo_->hide();
            break;
        case toBrowser:
            bbGravar_->setText(QStringLiteral("&Gravar"));
            bbGravar_->setEnabled(false);
            bbFechar_->setText(QStringLiteral("&Fechar"));
            bbFechar_->setEnabled(true);
            bbPesquisar_->setEnabled(true);
            bbIncluir_->setEnabled(true);
            bbAlterar_->setEnabled(temLinhas);
            bbExcluir_->setEnabled(temLinhas);
            bbImprimir_->setEnabled(temLinhas);
            pcPrincipal_->setCurrentWidget(tsLista_);
            gFiltroPeriodo_->setVisible(cbPeriodoAuto_->isChecked());
            break;
        case toPreview:
            bbGravar_->setText(QStringLiteral("&Gravar"));
            bbGravar_->setEnabled(false);
            bbFechar_->setText(QStringLiteral("&Sair"));
            bbFechar_->setEnabled(true);
            outros(false);
            pcDados_->setCurrentWidget(tsDadosPrincipais_);
            DefinirCor(tsDadosPrincipais_, QColor(204, 255, 217));
            cdsDados_->SetReadOnly(true);
            DesabilitarCamposDados();
            pcPrincipal_->setEnabled(true);
            pcDados_->setEnabled(true);
            gFiltroPeriodo_->hide();
            break;
        case toFiltro:
            bbGravar_->setText(QStringLiteral("&Pesquisar"));
            bbGravar_->setEnabled(false);
            bbFechar_->setText(QStringLiteral("&Cancelar Pesquisa"));
            bbFechar_->setEnabled(true);
            outros(false);
            break;
        default:
            break;
    }
    if (FTipoOperacao != toPreview)
        PrepararDados();
    lTituloForm_->setText(FTituloFormulario + QStringLiteral(" (") +
                          TClasseNegocio::TipoOperacaoToDescricao(FTipoOperacao) +
                          QStringLiteral(")"));
}

void TF_CadastroPadrao::PrepararDados() {
    CadastroPadraoSuporte::EsquecerListasEdicao(this);
    cdsDados_->SetReadOnly(false);
    // The views hear of the new labels and formats once, not once per field.
    auto formatar = [this] {
        const TControlesDesativados congelar(*cdsDados_);
        for (int i = 0; i < cdsDados_->FieldCount(); ++i)
            FormatarCamposLista(cdsDados_->Fields(i));
    };
    auto lerRegistro = [this] {
        FObjetoNegocio->DataSetToAtributo(cdsDados_);
        FObjetoNegocio->Ler();
        cdsDados_->CopiarDados(*FObjetoNegocio->DataSetLido());
        cdsDados_->First();
    };
    switch (FTipoOperacao) {
        case toInclusao:
            // The editors show the new row once: the empty structure, its formats and the
            // appended row reach them together.
            {
                const TControlesDesativados congelar(*cdsDados_);
                cdsDados_->SetIndexFieldNames(QString());
                FObjetoNegocio->CarregarDataSetVazio(cdsDados_);
                formatar();
                cdsDados_->Append();
            }
            HabilitarCamposDados();
            LiberarCamposChave();
            break;
        case toAlteracao:
            // Likewise the record read, formatted and put in edit state.
            {
                const TControlesDesativados congelar(*cdsDados_);
                cdsDados_->SetIndexFieldNames(QString());
                lerRegistro();
                formatar();
                cdsDados_->Edit();
            }
            CadastroPadraoSuporte::CarregarListasEdicao(this);
            HabilitarCamposDados();
            BloquearCamposChave();
            break;
        case toPesquisa:
            cdsDados_->SetIndexFieldNames(QString());
            FObjetoNegocio->CarregarDataSetVazio(cdsDados_);
            cdsDados_->Append();
            break;
        case toExclusao:
            lerRegistro();
            cdsDados_->SetReadOnly(true);
            DesabilitarCamposDados();
            break;
        case toBrowser:
            // A list in descending order keeps it: it stands as the rows' own order.
            if (!cdsDados_->IndexDescendente())
                cdsDados_->SetIndexFieldNames(QString());
            formatar();
            break;
        case toPreview:
            if (!cdsDados_->IndexDescendente())
                cdsDados_->SetIndexFieldNames(QString());
            cdsDados_->SetReadOnly(true);
            DesabilitarCamposDados();
            break;
        default:
            break;
    }
}

// ------------------------------------------------------------------ editors

QVariant TF_CadastroPadrao::LerPropriedadeComponente(const QString& NomePropriedade,
                                                     QObject* Componente) {
    return CadastroPadraoSuporte::LerPropriedadeComponente(NomePropriedade, Componente,
                                                           FObjetoNegocio.get());
}

bool TF_CadastroPadrao::CampoExiste(const TField* Campo, const QString& Nome) {
    return Campo != nullptr && Campo->FieldName().compare(Nome, Qt::CaseInsensitive) == 0;
}

void TF_CadastroPadrao::BloquearCamposChave() {
    CadastroPadraoSuporte::ParaCadaControleVinculado(this, [this](QWidget* w, const QString& c) {
        if ((!FNomeCampoAutoInc.isEmpty() &&
             c.compare(FNomeCampoAutoInc, Qt::CaseInsensitive) == 0) ||
            CadastroPadraoSuporte::CampoNaLista(c, FListaCamposPK))
            w->setEnabled(false);
    });
}

void TF_CadastroPadrao::LiberarCamposChave() {
    CadastroPadraoSuporte::ParaCadaControleVinculado(this, [this](QWidget* w, const QString& c) {
        if (!FNomeCampoAutoInc.isEmpty() && c.compare(FNomeCampoAutoInc, Qt::CaseInsensitive) == 0)
            w->setEnabled(false);
        else if (CadastroPadraoSuporte::CampoNaLista(c, FListaCamposPK))
            w->setEnabled(true);
    });
}

void TF_CadastroPadrao::DesabilitarCamposDados() {
    pcDados_->setEnabled(false);
    for (QWidget* w : pcDados_->findChildren<QWidget*>())
        w->setEnabled(false);
}

void TF_CadastroPadrao::HabilitarCamposDados() {
    pcDados_->setEnabled(true);
    for (QWidget* w : pcDados_->findChildren<QWidget*>())
        w->setEnabled(true);
}

void TF_CadastroPadrao::HabilitarFramesFilhos(const QString& Campos, bool Habilitar, bool Limpar) {
    CadastroPadraoSuporte::HabilitarControlesVinculados(this, cdsDados_, Campos, Habilitar, Limpar);
}

void TF_CadastroPadrao::RecarregarRegistro() {
    FConexaoServidor->AbrirSQL(FObjetoNegocio->SQLLer(), cdsDados_);
}

void TF_CadastroPadrao::FormatarCamposLista(TField* Campo) {
    if (FObjetoNegocio == nullptr || Campo == nullptr)
        return;
    Campo->SetDisplayLabel(FObjetoNegocio->RetornarDescCampo(Campo->FieldName()));
    FObjetoNegocio->FormatarCampoDataSet(Campo);
}

void TF_CadastroPadrao::AcertarValoresDefault() {
    for (int i = 0; i < cdsDados_->FieldCount(); ++i)
        if (cdsDados_->Fields(i)->IsNull())
            FObjetoNegocio->AcertaValorDefault(cdsDados_->Fields(i));
}
