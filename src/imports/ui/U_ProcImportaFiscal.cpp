/*
 * Runs the fiscal data import screen, which lists integration logs, imports a text file at once,
 * or queues a load as a job schedule row. Montar builds the widgets, FormCreate then fills them
 * from the server, and AlternarVisualizacao swaps pages as the two radio groups change. A text
 * import runs inside its click handler and reports progress through PontoProc and PercProc. The
 * scheduled loads share one FAgendamento object, which Agendar refills before the caller inserts
 * it. FEmProcessamento is the common lock: Bloquear sets it, and the close, the start buttons and
 * the log frame's actions respect it.
 */
#include "U_ProcImportaFiscal.h"

#include <QApplication>
#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTimer>
#include <exception>

#include "U_Abrangencia.h"
#include "U_Agendamento.h"
#include "U_AgendamentoNCMINV.h"
#include "U_CadAgendamentoNCMINV.h"
#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_ControleEscrita.h"
#include "U_DM_Dados.h"
#include "U_ECF.h"
#include "U_EspelhamentoLogLedravon.h"
#include "U_Estabelecimento.h"
#include "U_FrameBase.h"
#include "U_FrameLogIntegracao.h"
#include "U_FrameView.h"
#include "U_FuncoesBasicas.h"
#include "U_FuncoesVisuais.h"
#include "U_ImportaExportaFiscal.h"
#include "U_ListaFilhos.h"
#include "U_LogIntegracao.h"
#include "U_LookupComboVorstal.h"
#include "U_TiposFiscais.h"
#include "U_VorstalException.h"

namespace {

// The source-system code the job runner's loads name in their scope.
const QString kSistemaCargaERP = QStringLiteral("ZQ00200004");
// The key word typed with Ctrl, Alt and Shift held; nothing reads it.
const QString kPalavraInterna = QStringLiteral("LEDRAVONDB");
// Appended to the import refusals in btbCargaTextoClick. It begins with a line break, so the
// reason stands on its own line above it.
const QString kNaoPermitida = QStringLiteral("\r\n >> Importação não permitida! <<");

// Indexed from zero, while the combo values built from it run from 1: index 2, "Março", gets the
// value "3". The accented name is why ComboMeses reads the table as UTF-8.
const char* const kMeses[] = {"Janeiro",  "Fevereiro", "Março",    "Abril",
                              "Maio",     "Junho",     "Julho",    "Agosto",
                              "Setembro", "Outubro",   "Novembro", "Dezembro"};

// Builds the first of the month to ask Qt for its length, so leap years come out right: 2024 and 2
// give 29 February, 2023 and 2 give 28 February. A month outside 1 to 12 makes the first date
// invalid, its length 0, and the result an invalid QDate, so callers must pass a real month.
QDate UltimoDia(int Ano, int Mes) {
    const QDate d(Ano, Mes, 1);
    return QDate(Ano, Mes, d.daysInMonth());
}

}  // namespace

TF_ProcImportaFiscal::TF_ProcImportaFiscal(QWidget* parent) : TF_ProcessamentoPadrao(parent) {
    Montar();
}

// Qt destroys child widgets in the QWidget base destructor, which runs after this class's own
// members are gone. Deleting the two frames here keeps them from outliving the objects they were
// handed in FormCreate. A deleted child also leaves its parent's list, so Qt does not delete it a
// second time.
TF_ProcImportaFiscal::~TF_ProcImportaFiscal() {
    // The frames may hold the schedule object and its list: they go first.
    delete F_FrameAgendamento;
    F_FrameAgendamento = nullptr;
    delete FM_AgendamentoNCM;
    FM_AgendamentoNCM = nullptr;
}

// Gives null when there is no business object or when it is of another class, so the caller has to
// test the result. The class it expects is the one ConfigurarFormulario puts in FClasseObjeto.
TImportaExportaFiscal* TF_ProcImportaFiscal::Importador() const {
    return qobject_cast<TImportaExportaFiscal*>(ObjetoNegocio());
}

// Gives an empty string while there is no data module. CarregarEstabelecimentos relies on that to
// skip its query.
QString TF_ProcImportaFiscal::Contribuinte() const {
    return DM_Dados != nullptr ? DM_Dados->DadosLogin.cod_contribuinte : QString();
}

// Creates the widgets first and connects them last, because the connections at the end dereference
// pointers set by MontarOperacoes and the page builders. Nothing here touches the server: values
// and lists wait for FormCreate.
void TF_ProcImportaFiscal::Montar() {
    setObjectName(QStringLiteral("F_ProcImportaFiscal"));
    auto* corpo = new QVBoxLayout();
    auto* topo = new QHBoxLayout();
    topo->addWidget(MontarOperacoes(), 1);

    G_Status = new QGroupBox(QStringLiteral("Status ()"), this);
    G_Status->setObjectName(QStringLiteral("G_Status"));
    auto* ls = new QVBoxLayout(G_Status);
    L_PontoProc = new QLabel(QStringLiteral("()"), G_Status);
    L_PontoProc->setObjectName(QStringLiteral("L_PontoProc"));
    ls->addWidget(L_PontoProc);
    PS_Processamento = new QProgressBar(G_Status);
    PS_Processamento->setObjectName(QStringLiteral("PS_Processamento"));
    PS_Processamento->setRange(0, 100);
    PS_Processamento->setValue(0);
    ls->addWidget(PS_Processamento);
    corpo->addLayout(topo);
    corpo->addWidget(G_Status);

    PC_Visualizadores = new QStackedWidget(this);
    PC_Visualizadores->setObjectName(QStringLiteral("PC_Visualizadores"));
    TS_FrameLOG = new QWidget(PC_Visualizadores);
    TS_FrameLOG->setObjectName(QStringLiteral("TS_FrameLOG"));
    auto* lLog = new QVBoxLayout(TS_FrameLOG);
    FM_FrameLOGIntegracao = new TFM_FrameLOG(TS_FrameLOG);
    FM_FrameLOGIntegracao->setObjectName(QStringLiteral("FM_FrameLOGIntegracao"));
    // The box is hidden on this screen, yet its state still counts: ReprocessarAposImportacao
    // passes it on when it reprocesses the log.
    FM_FrameLOGIntegracao->CB_ValidarDigitoGTIN->setVisible(false);
    lLog->addWidget(FM_FrameLOGIntegracao);
    PC_Visualizadores->addWidget(TS_FrameLOG);

    TS_Integracao = new QWidget(PC_Visualizadores);
    TS_Integracao->setObjectName(QStringLiteral("TS_Integracao"));
    auto* lInt = new QVBoxLayout(TS_Integracao);
    // A stack inside a stack: PC_Visualizadores chooses between the logs and the integration side,
    // and this one chooses the form within the integration side. The schedule frame is added below
    // it, outside the inner stack, so changing the inner page alone does not hide the frame.
    PC_TipoIntegracao = new QStackedWidget(TS_Integracao);
    PC_TipoIntegracao->setObjectName(QStringLiteral("PC_TipoIntegracao"));

    TS_ArquivoTexto = new QWidget(PC_TipoIntegracao);
    TS_ArquivoTexto->setObjectName(QStringLiteral("TS_ArquivoTexto"));
    auto* lArq = new QVBoxLayout(TS_ArquivoTexto);
    auto* gArq = new QGroupBox(QStringLiteral("Integração - Arquivo Texto"), TS_ArquivoTexto);
    auto* lg = new QHBoxLayout(gArq);
    E_Caminho = new QLineEdit(gArq);
    E_Caminho->setObjectName(QStringLiteral("E_Caminho"));
    auto* lCaminho = new QLabel(QStringLiteral("&Caminho/Arquivo"), gArq);
    lCaminho->setBuddy(E_Caminho);
    lg->addWidget(lCaminho);
    lg->addWidget(E_Caminho, 1);
    RzBitBtn1 = new QPushButton(QStringLiteral("..."), gArq);
    RzBitBtn1->setObjectName(QStringLiteral("RzBitBtn1"));
    RzBitBtn1->setToolTip(QStringLiteral("Abrir Arquivo"));
    RzBitBtn1->setAutoDefault(false);
    lg->addWidget(RzBitBtn1);
    lArq->addWidget(gArq);
    lArq->addStretch(1);
    PC_TipoIntegracao->addWidget(TS_ArquivoTexto);
    MontarPaginaSPED();
    MontarPaginaSintegra();
    MontarPaginaInventario();
    lInt->addWidget(PC_TipoIntegracao);

    F_FrameAgendamento = new TF_FrameView(TS_Integracao);
    F_FrameAgendamento->setObjectName(QStringLiteral("F_FrameAgendamento"));
    // Setting the interval of a stopped timer does not start it, so the frame does not refresh
    // itself from here. The interval is in milliseconds, 61 seconds.
    F_FrameAgendamento->T_Atualizar()->stop();
    F_FrameAgendamento->T_Atualizar()->setInterval(61000);
    lInt->addWidget(F_FrameAgendamento, 1);
    PC_Visualizadores->addWidget(TS_Integracao);
    corpo->addWidget(PC_Visualizadores, 1);

    T_Principal = new QTimer(this);
    T_Principal->setObjectName(QStringLiteral("T_Principal"));
    // Five seconds between progress updates. The timer is not started here but in showEvent, once
    // the window appears.
    T_Principal->setInterval(5000);

    // The body goes into the base form's own layout, at position 1. That works only if the base
    // has built a box layout by the time the constructor calls Montar.
    if (auto* raiz = qobject_cast<QBoxLayout*>(layout()))
        raiz->insertLayout(1, corpo, 1);

    // Ties a button to a member handler with no arguments. Several handlers throw, and an
    // exception must not travel from a slot into Qt's event loop, so the call goes through
    // FuncoesVisuais::Protegido. The signal is clicked, not toggled: a setChecked made in code
    // runs no handler, so code that changes a box must apply the consequences itself.
    auto ligar = [this](QAbstractButton* b, void (TF_ProcImportaFiscal::*h)()) {
        connect(b, &QAbstractButton::clicked, this,
                [this, h] { FuncoesVisuais::Protegido([this, h] { (this->*h)(); }); });
    };
    ligar(btbCargaTexto, &TF_ProcImportaFiscal::btbCargaTextoClick);
    ligar(btbCargaDireta, &TF_ProcImportaFiscal::btbCargaDiretaClick);
    ligar(btbSair, &TF_ProcImportaFiscal::btbSairClick);
    ligar(BB_Ajuda, &TF_ProcImportaFiscal::BB_AjudaClick);
    ligar(RzBitBtn1, &TF_ProcImportaFiscal::RzBitBtn1Click);
    ligar(ckbTodosEstabelecimentos_Sped, &TF_ProcImportaFiscal::ckbTodosEstabelecimentos_SpedClick);
    ligar(ckbTodosECF_Sped, &TF_ProcImportaFiscal::ckbTodosECF_SpedClick);
    ligar(ckbTodosEstabelecimentos_Sintegra,
          &TF_ProcImportaFiscal::ckbTodosEstabelecimentos_SintegraClick);
    ligar(ckbDoctoFiscal_Sped, &TF_ProcImportaFiscal::ckbDoctoFiscal_SpedClick);
    ligar(ckbMovtoECF_Sped, &TF_ProcImportaFiscal::ckbMovtoECF_SpedClick);
    ligar(ckbDoctoFiscal_SINTEGRA, &TF_ProcImportaFiscal::ckbDoctoFiscal_SintegraClick);
    ligar(ckbMovtoECF_SINTEGRA, &TF_ProcImportaFiscal::ckbMovtoECF_SintegraClick);
    connect(E_Caminho, &QLineEdit::textChanged, this,
            [this] { FuncoesVisuais::Protegido([this] { E_CaminhoChange(); }); });
    // idClicked reports user clicks and not setChecked, which is why SetTipoImportacao and
    // SetModelo call AlternarVisualizacao themselves. The button ids are the positions in the
    // groups, so they pass straight through as type and model.
    connect(grupoTipo_, &QButtonGroup::idClicked, this, [this](int id) {
        FuncoesVisuais::Protegido([this, id] { AlternarVisualizacao(id, Modelo()); });
    });
    connect(grupoModelo_, &QButtonGroup::idClicked, this, [this](int id) {
        FuncoesVisuais::Protegido([this, id] { AlternarVisualizacao(TipoImportacao(), id); });
    });
    for (TComboValores* c : {cbxMes_Sped, cbxMes_Inventario, cbxMesIni_Sintegra})
        connect(c, &QComboBox::currentIndexChanged, this,
                [this] { FuncoesVisuais::Protegido([this] { AtualizarDiasMes(); }); });
    for (QSpinBox* s : {speAno_Sped, speAno_Inventario, speAnoIni_Sintegra})
        connect(s, &QSpinBox::valueChanged, this,
                [this] { FuncoesVisuais::Protegido([this] { AtualizarDiasMes(); }); });
    connect(CB_Motivo_Inventario, &QComboBox::currentIndexChanged, this,
            [this] { FuncoesVisuais::Protegido([this] { CB_Motivo_InventarioChange(); }); });
    // Fires on changes made in code too. When the "all establishments" box sets the index to -1,
    // this reloads the ECF list as well, which then ends up empty.
    connect(CB_Estabelecimento_SPED, &QComboBox::currentIndexChanged, this,
            [this] { FuncoesVisuais::Protegido([this] { CB_Estabelecimento_SPEDChange(); }); });
    connect(T_Principal, &QTimer::timeout, this,
            [this] { FuncoesVisuais::Protegido([this] { T_PrincipalTimer(); }); });

    // The log frame's timer shows its progress here; its delete and reprocess buttons are
    // refused while something runs.
    TFM_FrameLOG* f = FM_FrameLOGIntegracao;
    // The frame's actions come back here instead of running on their own, so that FEmProcessamento
    // can be checked before a log is deleted, reprocessed or opened.
    f->AoTemporizar = [this] { FM_FrameLOGIntegracaotmrPrincipalTimer(); };
    f->AoLimpar = [this] { FrameLimpar(); };
    f->AoReprocessar = [this] { FrameReprocessar(); };
    f->AoClicarIndice = [this] {
        if (!FEmProcessamento)
            FM_FrameLOGIntegracao->dbg_Log_indexCellClick();
    };
    f->tmrPrincipal->start();
}

// Creates the buttons and both radio groups and returns the box for Montar to place. It must run
// before the connections in Montar, since it also fills grupoTipo_ and grupoModelo_.
QWidget* TF_ProcImportaFiscal::MontarOperacoes() {
    auto* g = new QGroupBox(QStringLiteral("Operações de Integração"), this);
    g->setObjectName(QStringLiteral("G_Operacoes"));
    auto* l = new QHBoxLayout(g);
    auto* botoes = new QVBoxLayout();
    // Captures the box and the column by reference, so it is usable only inside this method.
    // Turning autoDefault off keeps Enter, pressed in a field of a dialog, from triggering one of
    // these buttons.
    auto botao = [&](const char* nome, const QString& texto) {
        auto* b = new QPushButton(texto, g);
        b->setObjectName(QString::fromLatin1(nome));
        b->setAutoDefault(false);
        botoes->addWidget(b);
        return b;
    };
    btbCargaTexto = botao("btbCargaTexto", QStringLiteral("&Processar Arquivo"));
    // Stays disabled until E_CaminhoChange finds that the path names an existing file.
    btbCargaTexto->setEnabled(false);
    btbCargaDireta = botao("btbCargaDireta", QStringLiteral("Processar Carga Direta Tarquelo"));
    btbCargaDireta->setToolTip(QStringLiteral("Efetua carga direto do Banco de Dados"));
    btbCargaDireta->setVisible(false);
    btbSair = botao("btbSair", QStringLiteral("&Sair"));
    BB_Ajuda = botao("BB_Ajuda", QStringLiteral("A&juda"));
    l->addLayout(botoes);

    // Builds a group of radio buttons whose ids are their positions in the list, and hands the
    // button group back through the reference. Those ids are the numbers used across the class:
    // type 0 logs, 1 text file, 2 schedule; model 0 SPED, 1 SINTEGRA, 2 inventory. Reordering the
    // texts would therefore change what a choice does. The list must not be empty, because button
    // 0 is checked without a test.
    auto grupo = [&](const char* nome, const QString& titulo, const QStringList& itens,
                     QButtonGroup*& botoesGrupo, bool horizontal) {
        auto* rg = new QGroupBox(titulo, g);
        rg->setObjectName(QString::fromLatin1(nome));
        QBoxLayout* lr = horizontal ? static_cast<QBoxLayout*>(new QHBoxLayout(rg))
                                    : static_cast<QBoxLayout*>(new QVBoxLayout(rg));
        botoesGrupo = new QButtonGroup(rg);
        for (int i = 0; i < itens.size(); ++i) {
            auto* r = new QRadioButton(itens[i], rg);
            botoesGrupo->addButton(r, i);
            lr->addWidget(r);
        }
        botoesGrupo->button(0)->setChecked(true);
        l->addWidget(rg);
        return rg;
    };
    RG_TipoImportacao =
        grupo("RG_TipoImportacao", QStringLiteral("Tipo de Integração"),
              {QStringLiteral("Logs de Integração"), QStringLiteral("Arquivo Texto"),
               QStringLiteral("Agendamento/Integração (Tarquelo)")},
              grupoTipo_, false);
    RG_Modelo =
        grupo("RG_Modelo", QStringLiteral("Modelo de Integração "),
              {QStringLiteral("SPED"), QStringLiteral("SINTEGRA"), QStringLiteral("Inventário")},
              grupoModelo_, true);
    // The model matters for the schedule type alone, and the screen opens on the logs.
    // AlternarVisualizacao enables the group when type 2 is chosen.
    RG_Modelo->setEnabled(false);
    return g;
}

namespace {

// The values are "1" to "12" without a leading zero, the same form QString::number gives in
// FormCreate. A padded "03" would not be the same text as the "3" stored here.
TComboValores* ComboMeses(QWidget* pai, const char* nome) {
    auto* c = new TComboValores(pai);
    c->setObjectName(QString::fromLatin1(nome));
    for (int m = 0; m < 12; ++m)
        c->AddItemValue(QString::fromUtf8(kMeses[m]), QString::number(m + 1));
    return c;
}

// The spin box holds the year within 2000 to 2099, and Qt pulls a value set outside that range to
// the nearest end.
QSpinBox* Ano(QWidget* pai, const char* nome) {
    auto* s = new QSpinBox(pai);
    s->setObjectName(QString::fromLatin1(nome));
    s->setRange(2000, 2099);
    return s;
}

TComboBoxVorstal* ComboPesquisa(QWidget* pai, const char* nome) {
    auto* c = new TComboBoxVorstal(pai);
    c->setObjectName(QString::fromLatin1(nome));
    c->SetNumMinCaracteres(0);
    return c;
}

QCheckBox* Caixa(QWidget* pai, const char* nome, const QString& texto, bool marcada) {
    auto* c = new QCheckBox(texto, pai);
    c->setObjectName(QString::fromLatin1(nome));
    c->setChecked(marcada);
    return c;
}

}  // namespace

// The starting state has to agree with the click handlers, which do not run while the page is
// built. Both "all" boxes start ticked, so the establishment and ECF combos start disabled, just
// as the handlers would leave them.
void TF_ProcImportaFiscal::MontarPaginaSPED() {
    TS_SPED = new QWidget(PC_TipoIntegracao);
    TS_SPED->setObjectName(QStringLiteral("TS_SPED"));
    auto* lp = new QVBoxLayout(TS_SPED);
    auto* g = new QGroupBox(QStringLiteral("Integração (Tarquelo) - SPED"), TS_SPED);
    auto* l = new QGridLayout(g);
    CB_Estabelecimento_SPED = ComboPesquisa(g, "CB_Estabelecimento_SPED");
    CB_Estabelecimento_SPED->setEnabled(false);
    l->addWidget(new QLabel(QStringLiteral("Estabelecimento:"), g), 0, 0);
    l->addWidget(CB_Estabelecimento_SPED, 0, 1, 1, 3);
    cbxMes_Sped = ComboMeses(g, "cbxMes_Sped");
    speAno_Sped = Ano(g, "speAno_Sped");
    l->addWidget(new QLabel(QStringLiteral("Mês/Ano:"), g), 1, 0);
    l->addWidget(cbxMes_Sped, 1, 1);
    l->addWidget(speAno_Sped, 1, 2);
    C_DiaIni_Sped = new TComboValores(g);
    C_DiaIni_Sped->setObjectName(QStringLiteral("C_DiaIni_Sped"));
    C_DiaFim_Sped = new TComboValores(g);
    C_DiaFim_Sped->setObjectName(QStringLiteral("C_DiaFim_Sped"));
    l->addWidget(new QLabel(QStringLiteral("De:"), g), 2, 0);
    l->addWidget(C_DiaIni_Sped, 2, 1);
    l->addWidget(new QLabel(QStringLiteral("Até:"), g), 2, 2);
    l->addWidget(C_DiaFim_Sped, 2, 3);
    ckbDoctoFiscal_Sped =
        Caixa(g, "ckbDoctoFiscal_Sped", QStringLiteral("Documentos Fiscais"), true);
    ckbMovtoECF_Sped = Caixa(g, "ckbMovtoECF_Sped", QStringLiteral("Movimentos de ECF"), true);
    l->addWidget(ckbDoctoFiscal_Sped, 3, 0, 1, 2);
    l->addWidget(ckbMovtoECF_Sped, 3, 2, 1, 2);
    CB_ECF_Sped = ComboPesquisa(g, "CB_ECF_Sped");
    CB_ECF_Sped->setEnabled(false);
    l->addWidget(new QLabel(QStringLiteral("Caixa ECF:"), g), 4, 0);
    l->addWidget(CB_ECF_Sped, 4, 1, 1, 3);
    ckbTodosEstabelecimentos_Sped = Caixa(g, "ckbTodosEstabelecimentos_Sped",
                                          QStringLiteral("Todos os Estabelecimentos"), true);
    ckbTodosECF_Sped = Caixa(g, "ckbTodosECF_Sped", QStringLiteral("Todos os Caixas ECF"), true);
    l->addWidget(ckbTodosEstabelecimentos_Sped, 5, 0, 1, 2);
    l->addWidget(ckbTodosECF_Sped, 5, 2, 1, 2);
    lp->addWidget(g);
    lp->addStretch(1);
    PC_TipoIntegracao->addWidget(TS_SPED);
}

// Covers whole months, from a starting month to a final one, so there are no day combos here. As
// on the SPED page, the combo starts disabled because the "all" box starts ticked.
void TF_ProcImportaFiscal::MontarPaginaSintegra() {
    TS_Sintegra = new QWidget(PC_TipoIntegracao);
    TS_Sintegra->setObjectName(QStringLiteral("TS_Sintegra"));
    auto* lp = new QVBoxLayout(TS_Sintegra);
    auto* g = new QGroupBox(QStringLiteral("Integração (Tarquelo) - SINTEGRA"), TS_Sintegra);
    auto* l = new QGridLayout(g);
    cbxMesIni_Sintegra = ComboMeses(g, "cbxMesIni_Sintegra");
    speAnoIni_Sintegra = Ano(g, "speAnoIni_Sintegra");
    cbxMesFim_Sintegra = ComboMeses(g, "cbxMesFim_Sintegra");
    speAnoFim_Sintegra = Ano(g, "speAnoFim_Sintegra");
    l->addWidget(new QLabel(QStringLiteral("Período de:"), g), 0, 0);
    l->addWidget(cbxMesIni_Sintegra, 0, 1);
    l->addWidget(speAnoIni_Sintegra, 0, 2);
    l->addWidget(new QLabel(QStringLiteral("Até:"), g), 1, 0);
    l->addWidget(cbxMesFim_Sintegra, 1, 1);
    l->addWidget(speAnoFim_Sintegra, 1, 2);
    ckbTodosEstabelecimentos_Sintegra = Caixa(g, "ckbTodosEstabelecimentos_Sintegra",
                                              QStringLiteral("Todos os Estabelecimentos"), true);
    CB_Estabelecimento_Sintegra = ComboPesquisa(g, "CB_Estabelecimento_Sintegra");
    CB_Estabelecimento_Sintegra->setEnabled(false);
    l->addWidget(ckbTodosEstabelecimentos_Sintegra, 2, 0);
    l->addWidget(CB_Estabelecimento_Sintegra, 2, 1, 1, 2);
    ckbDoctoFiscal_SINTEGRA =
        Caixa(g, "ckbDoctoFiscal_SINTEGRA", QStringLiteral("Documentos Fiscais"), true);
    ckbMovtoECF_SINTEGRA =
        Caixa(g, "ckbMovtoECF_SINTEGRA", QStringLiteral("Movimentos de ECF"), true);
    l->addWidget(ckbDoctoFiscal_SINTEGRA, 3, 0);
    l->addWidget(ckbMovtoECF_SINTEGRA, 3, 1);
    lp->addWidget(g);
    lp->addStretch(1);
    PC_TipoIntegracao->addWidget(TS_Sintegra);
}

// Holds the closing month, the establishment and the reason, plus two parts that depend on the
// reason: the day and the NCM parameter panel. Both start hidden, and CB_Motivo_InventarioChange
// shows them for the reasons that use them.
void TF_ProcImportaFiscal::MontarPaginaInventario() {
    TS_Inventario = new QWidget(PC_TipoIntegracao);
    TS_Inventario->setObjectName(QStringLiteral("TS_Inventario"));
    auto* lp = new QVBoxLayout(TS_Inventario);
    auto* g = new QGroupBox(QStringLiteral("Integração (Tarquelo) - Inventário"), TS_Inventario);
    auto* l = new QGridLayout(g);
    cbxMes_Inventario = ComboMeses(g, "cbxMes_Inventario");
    speAno_Inventario = Ano(g, "speAno_Inventario");
    l->addWidget(new QLabel(QStringLiteral("Mês de Encerramento:"), g), 0, 0);
    l->addWidget(cbxMes_Inventario, 0, 1);
    l->addWidget(speAno_Inventario, 0, 2);
    CB_Estabelecimento_Inventario = ComboPesquisa(g, "CB_Estabelecimento_Inventario");
    l->addWidget(new QLabel(QStringLiteral("Estabelecimento:"), g), 1, 0);
    l->addWidget(CB_Estabelecimento_Inventario, 1, 1, 1, 2);
    CB_Motivo_Inventario = new TComboValores(g);
    CB_Motivo_Inventario->setObjectName(QStringLiteral("CB_Motivo_Inventario"));
    l->addWidget(new QLabel(QStringLiteral("Motivo do Inventário:"), g), 2, 0);
    l->addWidget(CB_Motivo_Inventario, 2, 1, 1, 2);
    L_Dia_Inventario = new QLabel(QStringLiteral("Dia"), g);
    speDia_Inventario = new QSpinBox(g);
    speDia_Inventario->setObjectName(QStringLiteral("speDia_Inventario"));
    // A provisional range: AtualizarDiasMes narrows it to the length of the chosen month.
    speDia_Inventario->setRange(1, 31);
    L_Dia_Inventario->setVisible(false);
    speDia_Inventario->setVisible(false);
    l->addWidget(L_Dia_Inventario, 3, 0);
    l->addWidget(speDia_Inventario, 3, 1);
    lp->addWidget(g);
    P_AgendamentoNCM = new QWidget(TS_Inventario);
    P_AgendamentoNCM->setObjectName(QStringLiteral("P_AgendamentoNCM"));
    auto* ln = new QVBoxLayout(P_AgendamentoNCM);
    FM_AgendamentoNCM = new TF_FrameBase(P_AgendamentoNCM);
    FM_AgendamentoNCM->setObjectName(QStringLiteral("FM_AgendamentoNCM"));
    FM_AgendamentoNCM->L_TituloFilho()->setText(QStringLiteral("Parâmetro NCM Inventário"));
    ln->addWidget(FM_AgendamentoNCM);
    P_AgendamentoNCM->setVisible(false);
    lp->addWidget(P_AgendamentoNCM, 1);
    PC_TipoIntegracao->addWidget(TS_Inventario);
}

void TF_ProcImportaFiscal::ConfigurarFormulario() {
    TF_ProcessamentoPadrao::ConfigurarFormulario();
    FClasseObjeto = &TImportaExportaFiscal::staticMetaObject;
    FTituloFormulario =
        QStringLiteral(".:. Módulo de Agendamento/Importação de Dados Fiscais .:. ");
    FHelpContext = QStringLiteral("ProcImportaFiscal");
}

// Fills the screen from the server. Without a connection it stops after the title, leaving
// FAgendamento unset, which btbCargaDiretaClick tests for. The order matters further down: the
// frames need their connection, object and list before they refresh, and the view is chosen last
// because showing the logs needs a configured log frame.
void TF_ProcImportaFiscal::FormCreate() {
    TF_ProcessamentoPadrao::FormCreate();
    setWindowTitle(QStringLiteral("Importação de Dados Fiscais"));
    if (FConexaoServidor == nullptr)
        return;
    FAgendamento = TClasseNegocio::Novo<TAgendamento>(FConexaoServidor);
    FAgendamento->SetFlgControlaTransacao(true);
    // Opens the screen's dataset from the schedule's empty query, which gives it its columns.
    // AgendarCargaInventario later appends its row there.
    FConexaoServidor->AbrirSQL(FAgendamento->SQLDataSetVazio(), *CDS_Dados());

    PC_Visualizadores->setCurrentIndex(0);
    PC_TipoIntegracao->setCurrentIndex(0);

    // The month and year come from the database server's date, so a wrong clock on the workstation
    // does not shift the proposed period.
    const QDate hoje = FConexaoServidor->PegarDataServidorBD();
    for (TComboValores* c :
         {cbxMes_Sped, cbxMesIni_Sintegra, cbxMesFim_Sintegra, cbxMes_Inventario})
        c->SetValue(QString::number(hoje.month()));
    for (QSpinBox* s : {speAno_Sped, speAnoIni_Sintegra, speAnoFim_Sintegra, speAno_Inventario})
        s->setValue(hoje.year());
    // Called directly as well as by signal, because Qt sends no change signal when a control
    // already holds the value being set. Without it the day lists could stay unfilled.
    AtualizarDiasMes();

    TClientDataSet motivos;
    TiposFiscais::MontarDataSetMotivoInventario(&motivos);
    FuncoesVisuais::MontarComboBox(motivos, *CB_Motivo_Inventario);
    // Selects the first reason and applies it at once, so the day and NCM parts agree with it even
    // if the index did not change and no signal came.
    CB_Motivo_Inventario->SetItemIndex(0);
    CB_Motivo_InventarioChange();

    for (TComboBoxVorstal* c :
         {CB_Estabelecimento_SPED, CB_Estabelecimento_Sintegra, CB_Estabelecimento_Inventario})
        CarregarEstabelecimentos(c);

    // The log frame prefers the data module's connection and falls back to the form's own, which
    // is known to exist at this point.
    TConexaoServidor* conexao = DM_Dados != nullptr && DM_Dados->ConexaoServidor() != nullptr
                                    ? DM_Dados->ConexaoServidor()
                                    : FConexaoServidor;
    FM_FrameLOGIntegracao->ConfigurarFrame(
        conexao, Contribuinte(),
        DM_Dados != nullptr ? DM_Dados->DadosLogin.chave_licenca : QString());

    // The frame gets a plain pointer to the schedule object, which FAgendamento keeps owning. It
    // must be set before Atualizar is called.
    F_FrameAgendamento->SetConexaoServidor(FConexaoServidor);
    F_FrameAgendamento->SetObjetoAgendamento(FAgendamento.get());
    F_FrameAgendamento->Atualizar();

    // The NCM list is read before the frame is given the parent and the list, and the frame is
    // refreshed once it also knows which child class and which form to open for an item.
    FAgendamento->ListaAgendamentoNCM()->LerFilhos();
    FM_AgendamentoNCM->SetObjetoNegocioPai(FAgendamento.get());
    FM_AgendamentoNCM->SetListaFilhos(FAgendamento->ListaAgendamentoNCM());
    FM_AgendamentoNCM->SetClasseObjetoFilho(&TAgendamentoNCMINV::staticMetaObject);
    FM_AgendamentoNCM->SetClasseFormularioFilho(&TF_CadAgendamentoNCMINV::staticMetaObject);
    FM_AgendamentoNCM->AtualizarFrame();
    AlternarVisualizacao(0, 0);
}

void TF_ProcImportaFiscal::showEvent(QShowEvent* event) {
    TF_ProcessamentoPadrao::showEvent(event);
    T_Principal->start();
}

// Refuses to close while something runs. The importer works with pointers to this object's
// PontoProc and PercProc, so the form must stay alive until the run ends.
void TF_ProcImportaFiscal::closeEvent(QCloseEvent* event) {
    if (FEmProcessamento) {
        event->ignore();
        return;
    }
    TF_ProcessamentoPadrao::closeEvent(event);
}

void TF_ProcImportaFiscal::keyReleaseEvent(QKeyEvent* event) {
    const Qt::KeyboardModifiers todas = Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier;
    if ((event->modifiers() & (todas | Qt::MetaModifier)) == todas && event->key() >= Qt::Key_A &&
        event->key() <= Qt::Key_Z) {
        FCMDINTERNO += QChar(event->key());
        if (!kPalavraInterna.startsWith(FCMDINTERNO.toUpper()) ||
            FCMDINTERNO.toUpper() == kPalavraInterna)
            FCMDINTERNO.clear();
    }
    TF_ProcessamentoPadrao::keyReleaseEvent(event);
}

// checkedId is -1 when no button is checked; the max turns that into 0, the logs.
int TF_ProcImportaFiscal::TipoImportacao() const {
    return std::max(0, grupoTipo_->checkedId());
}

// Selects a type from code. An index with no button is ignored, leaving both the selection and the
// page as they were.
void TF_ProcImportaFiscal::SetTipoImportacao(int Indice) {
    if (QAbstractButton* b = grupoTipo_->button(Indice)) {
        b->setChecked(true);
        AlternarVisualizacao(Indice, Modelo());
    }
}

int TF_ProcImportaFiscal::Modelo() const {
    return std::max(0, grupoModelo_->checkedId());
}

// Does the same for the model, keeping the current type. The page shown changes only if that type
// is the schedule, since AlternarVisualizacao ignores the model otherwise.
void TF_ProcImportaFiscal::SetModelo(int Indice) {
    if (QAbstractButton* b = grupoModelo_->button(Indice)) {
        b->setChecked(true);
        AlternarVisualizacao(TipoImportacao(), Indice);
    }
}

// Puts the buttons, pages and status box in the state of one type; the model is used in the last
// branch. It takes both as arguments instead of reading the groups, so the click signals and the
// setters can share it.
void TF_ProcImportaFiscal::AlternarVisualizacao(int Tipo, int ModeloIntegracao) {
    if (Tipo == 0) {
        btbCargaDireta->setVisible(true);
        btbCargaDireta->setEnabled(false);
        btbCargaTexto->setVisible(true);
        RG_Modelo->setEnabled(false);
        PC_Visualizadores->setCurrentWidget(TS_FrameLOG);
        G_Status->setVisible(true);
        // The logs are listed only when nothing runs and the frame already has its connection,
        // which ConfigurarFrame gives it in FormCreate. The taxpayer is set before the listing so
        // that the logs belong to the current login.
        if (!FEmProcessamento && FM_FrameLOGIntegracao->ConexaoServidor() != nullptr) {
            FM_FrameLOGIntegracao->SetContribuinte(Contribuinte());
            FM_FrameLOGIntegracao->ExibeLogs();
        }
    } else if (Tipo == 1) {
        RG_Modelo->setEnabled(false);
        btbCargaDireta->setVisible(false);
        btbCargaTexto->setVisible(true);
        PC_Visualizadores->setCurrentWidget(TS_Integracao);
        PC_TipoIntegracao->setCurrentWidget(TS_ArquivoTexto);
        G_Status->setVisible(true);
    } else {
        RG_Modelo->setEnabled(true);
        btbCargaDireta->setVisible(true);
        btbCargaDireta->setEnabled(!FEmProcessamento);
        btbCargaTexto->setVisible(false);
        PC_Visualizadores->setCurrentWidget(TS_Integracao);
        F_FrameAgendamento->setVisible(true);
        F_FrameAgendamento->setEnabled(true);
        // The order of the pages must match the model ids. The clamp keeps the index inside the
        // three entries, so a model of 5 would show the inventory page.
        QWidget* paginas[] = {TS_SPED, TS_Sintegra, TS_Inventario};
        PC_TipoIntegracao->setCurrentWidget(paginas[std::clamp(ModeloIntegracao, 0, 2)]);
        G_Status->setVisible(false);
    }
    // The frame shares TS_Integracao with the text file page, so changing the page would not hide
    // it. For types 0 and 1 it is hidden explicitly.
    if (Tipo != 2) {
        F_FrameAgendamento->setVisible(false);
        F_FrameAgendamento->setEnabled(false);
    }
}

// Cancelling the dialog returns an empty string, which clears the path. If there was one, the text
// change then disables the process button through E_CaminhoChange.
void TF_ProcImportaFiscal::RzBitBtn1Click() {
    const QString arquivo = QFileDialog::getOpenFileName(
        this, QStringLiteral("Selecione o arquivo para importação:"), QString(),
        QStringLiteral("Arquivos Textos (*.txt);;Todos os Arquivos (*.*)"));
    E_Caminho->setText(arquivo);
}

// Decides again whether a text import may start: nothing running, and the path an existing file,
// not a folder. Other methods call it to restore the button after a refusal or a run, so it has to
// work from the present state and not from an event.
void TF_ProcImportaFiscal::E_CaminhoChange() {
    const QFileInfo f(E_Caminho->text());
    btbCargaTexto->setEnabled(!FEmProcessamento && !E_Caminho->text().isEmpty() && f.isFile());
}

void TF_ProcImportaFiscal::btbSairClick() {
    close();
}

void TF_ProcImportaFiscal::BB_AjudaClick() {
    AbrirAjudaOnline();
}

// Rebuilds both day combos for the chosen month and year and selects the whole month: for April,
// the first entry and the last of 30. Earlier day choices are replaced. A day with no matching
// value uses its label as the value.
void TF_ProcImportaFiscal::MontarDiasSPED() {
    QStringList dias;
    QStringList valores;
    FuncoesBasicas::MontarComboDiasMes(cbxMes_Sped->Value().toInt(), speAno_Sped->value(), dias,
                                       valores);
    for (TComboValores* c : {C_DiaIni_Sped, C_DiaFim_Sped}) {
        c->LimparItensValores();
        for (int i = 0; i < dias.size(); ++i)
            c->AddItemValue(dias[i], i < valores.size() ? valores[i] : dias[i]);
    }
    C_DiaIni_Sped->SetItemIndex(0);
    C_DiaFim_Sped->SetItemIndex(C_DiaFim_Sped->count() - 1);
    // Focus moves only when the combo can take it. This also runs while FormCreate fills the
    // screen and while other pages are in front, when the combo is not visible.
    if (C_DiaIni_Sped->isEnabled() && C_DiaIni_Sped->isVisible())
        C_DiaIni_Sped->setFocus();
}

// Runs when a connected month or year changes and brings the day controls into line with it.
void TF_ProcImportaFiscal::AtualizarDiasMes() {
    MontarDiasSPED();
    const int mes = cbxMes_Inventario->Value().toInt();
    // The month combo gives 0 here while it has no selection, and a date cannot be built from
    // that, so the inventory day keeps its range.
    if (mes < 1)
        return;
    const int ultimo = UltimoDia(speAno_Inventario->value(), mes).day();
    // The range is set before the value, because Qt would otherwise cut the value to the old
    // range: going from February to March, 31 would be held at 28 or 29.
    speDia_Inventario->setRange(1, ultimo);
    speDia_Inventario->setValue(ultimo);
}

// Reasons "02" and "04" are the ones that take a day of their own and the NCM parameters.
// AgendarCargaInventario tests the same two codes, so the two places must change together;
// otherwise a hidden day could be used or a visible one ignored.
void TF_ProcImportaFiscal::CB_Motivo_InventarioChange() {
    const QString motivo = CB_Motivo_Inventario->Value();
    const bool dia = motivo == QLatin1String("02") || motivo == QLatin1String("04");
    speDia_Inventario->setVisible(dia);
    L_Dia_Inventario->setVisible(dia);
    P_AgendamentoNCM->setVisible(dia);
}

// Choosing every establishment clears the single one and forces every ECF too, since the ECF list
// belongs to one establishment. A single ECF can be chosen only with ECF movements ticked and one
// establishment in use. The last call is made by hand because setChecked sends no clicked signal.
void TF_ProcImportaFiscal::ckbTodosEstabelecimentos_SpedClick() {
    const bool todos = ckbTodosEstabelecimentos_Sped->isChecked();
    CB_Estabelecimento_SPED->setEnabled(!todos);
    if (todos)
        CB_Estabelecimento_SPED->SetItemIndex(-1);
    ckbTodosECF_Sped->setEnabled(ckbMovtoECF_Sped->isChecked() && !todos);
    if (todos)
        ckbTodosECF_Sped->setChecked(true);
    ckbTodosECF_SpedClick();
}

// Clears the chosen ECF when all are wanted, so a disabled combo does not keep showing an old
// choice.
void TF_ProcImportaFiscal::ckbTodosECF_SpedClick() {
    const bool todos = ckbTodosECF_Sped->isChecked();
    CB_ECF_Sped->setEnabled(!todos);
    if (todos)
        CB_ECF_Sped->SetItemIndex(-1);
}

void TF_ProcImportaFiscal::ckbTodosEstabelecimentos_SintegraClick() {
    const bool todos = ckbTodosEstabelecimentos_Sintegra->isChecked();
    CB_Estabelecimento_Sintegra->setEnabled(!todos);
    if (todos)
        CB_Estabelecimento_Sintegra->SetItemIndex(-1);
}

// Keeps at least one kind of movement ticked: clearing the last box ticks the other.
// AbrangenciaSPED depends on this, as it treats "not documents" as ECF. Ticking from code does not
// call the other handler, so the two cannot trigger each other.
void TF_ProcImportaFiscal::ckbDoctoFiscal_SpedClick() {
    if (!ckbDoctoFiscal_Sped->isChecked() && !ckbMovtoECF_Sped->isChecked())
        ckbMovtoECF_Sped->setChecked(true);
    ckbTodosECF_Sped->setEnabled(ckbMovtoECF_Sped->isChecked() &&
                                 !ckbTodosEstabelecimentos_Sped->isChecked());
}

void TF_ProcImportaFiscal::ckbMovtoECF_SpedClick() {
    if (!ckbMovtoECF_Sped->isChecked() && !ckbDoctoFiscal_Sped->isChecked())
        ckbDoctoFiscal_Sped->setChecked(true);
    ckbTodosECF_Sped->setEnabled(ckbMovtoECF_Sped->isChecked() &&
                                 !ckbTodosEstabelecimentos_Sped->isChecked());
}

// The same rule for the SINTEGRA page, where there is no ECF choice to enable or disable.
// AbrangenciaSintegra reads the two boxes in the same way.
void TF_ProcImportaFiscal::ckbDoctoFiscal_SintegraClick() {
    if (!ckbDoctoFiscal_SINTEGRA->isChecked() && !ckbMovtoECF_SINTEGRA->isChecked())
        ckbMovtoECF_SINTEGRA->setChecked(true);
}

void TF_ProcImportaFiscal::ckbMovtoECF_SintegraClick() {
    if (!ckbMovtoECF_SINTEGRA->isChecked() && !ckbDoctoFiscal_SINTEGRA->isChecked())
        ckbDoctoFiscal_SINTEGRA->setChecked(true);
}

// Empties the combo before checking the connection and the taxpayer, so if either is absent no old
// entries remain. It ends with nothing selected, leaving the choice to the user.
void TF_ProcImportaFiscal::CarregarEstabelecimentos(TComboBoxVorstal* Combo) {
    Combo->LimparItensValores();
    if (FConexaoServidor != nullptr && !Contribuinte().isEmpty()) {
        TClientDataSet ds;
        FConexaoServidor->AbrirSQL(
            TEstabelecimento::SQLComboEstabelecimento(Contribuinte(), QString()), ds);
        FuncoesVisuais::MontarComboBox(ds, *Combo);
    }
    Combo->SetItemIndex(-1);
}

// Lists the ECFs of the establishment chosen on the SPED page. With no establishment the list is
// emptied and stays empty, so an ECF of the previous one cannot remain selected.
void TF_ProcImportaFiscal::CarregarECF() {
    CB_ECF_Sped->LimparItensValores();
    const QString estabelecimento = CB_Estabelecimento_SPED->Value();
    if (FConexaoServidor != nullptr && !estabelecimento.isEmpty()) {
        TClientDataSet ds;
        FConexaoServidor->AbrirSQL(TECF::SQLComboECF(Contribuinte(), estabelecimento, QString(),
                                                     FConexaoServidor->TipoBD()),
                                   ds);
        FuncoesVisuais::MontarComboBox(ds, *CB_ECF_Sped);
    }
    CB_ECF_Sped->SetItemIndex(-1);
}

void TF_ProcImportaFiscal::CB_Estabelecimento_SPEDChange() {
    CarregarECF();
}

// Shows the text import's progress from the two members the importer was pointed at. The
// percentage is clamped to 0 to 100, and at zero the label keeps its earlier text. repaint draws
// at once, whereas update would wait for the event loop, which is busy during an import.
void TF_ProcImportaFiscal::T_PrincipalTimer() {
    if (TipoImportacao() == 1) {
        PS_Processamento->setValue(std::clamp(PercProc.toInt(), 0, 100));
        if (PercProc.toInt() != 0)
            L_PontoProc->setText(PontoProc);
    }
    PS_Processamento->repaint();
}

// Copies the log frame's own progress into the shared status box. The maximum is kept at 1 or more
// because a QProgressBar with a range of 0 to 0 shows a busy animation. It is set before the
// value, which is clamped to it: 30 of 120 shows as a quarter.
void TF_ProcImportaFiscal::FM_FrameLOGIntegracaotmrPrincipalTimer() {
    const TFM_FrameLOG* f = FM_FrameLOGIntegracao;
    G_Status->setTitle(f->Status());
    L_PontoProc->setText(f->PontoProc());
    PS_Processamento->setMaximum(std::max(1, f->TotalProc()));
    PS_Processamento->setValue(std::clamp(f->ParcialProc(), 0, PS_Processamento->maximum()));
    F_FrameAgendamento->update();
}

// Turns the lock on or off and sets the controls to match. The flag is changed first because
// E_CaminhoChange reads it when unlocking. Qt keeps override cursors on a stack, so each call with
// true needs exactly one with false, including when an error occurs. The direct load button and
// the model group come back only for type 2.
void TF_ProcImportaFiscal::Bloquear(bool Bloqueado) {
    FEmProcessamento = Bloqueado;
    btbSair->setEnabled(!Bloqueado);
    btbCargaDireta->setEnabled(!Bloqueado && TipoImportacao() == 2);
    RG_TipoImportacao->setEnabled(!Bloqueado);
    RG_Modelo->setEnabled(!Bloqueado && TipoImportacao() == 2);
    FM_FrameLOGIntegracao->setEnabled(!Bloqueado);
    FM_AgendamentoNCM->setEnabled(!Bloqueado);
    if (Bloqueado) {
        btbCargaTexto->setEnabled(false);
        QApplication::setOverrideCursor(Qt::WaitCursor);
    } else {
        E_CaminhoChange();
        QApplication::restoreOverrideCursor();
    }
}

void TF_ProcImportaFiscal::FrameLimpar() {
    if (!FEmProcessamento)
        FM_FrameLOGIntegracao->tbtLimpaLOGClick();
}

// Holds the lock while the frame reprocesses. The catch releases it before passing the error on,
// so a failure does not leave the screen blocked under the wait cursor.
void TF_ProcImportaFiscal::FrameReprocessar() {
    if (FEmProcessamento)
        return;
    Bloquear(true);
    try {
        FM_FrameLOGIntegracao->tbtReprocessarLOGClick();
    } catch (...) {
        Bloquear(false);
        throw;
    }
    Bloquear(false);
}

// Tells whether the period holding the date is open for changes. An invalid date, or 30/12/1899,
// the zero of the TDateTime calendar, is refused without asking the server. btbCargaTextoClick
// passes that date when the file's header has no readable end date.
bool TF_ProcImportaFiscal::PeriodoPermiteImportacao(const QDate& Data) {
    if (!Data.isValid() || Data == QDate(1899, 12, 30))
        return false;
    TNegocioPtr<TControleEscrita> controle =
        TClasseNegocio::Novo<TControleEscrita>(FConexaoServidor);
    if (DM_Dados != nullptr)
        controle->Setcnpj_licenca(DM_Dados->DadosLogin.chave_licenca);
    return controle->PermiteEdicaoPeriodo(Contribuinte(), QString(), Data, tefIndiferente);
}

// Lists the logs, reprocesses them, and lists them again so the frame shows what is left. An
// inactive log dataset means there is nothing to work on. The date handed to reprocessarlog comes
// from the dataset's current row, which is why the listing has to come first.
void TF_ProcImportaFiscal::ReprocessarAposImportacao() {
    TFM_FrameLOG* f = FM_FrameLOGIntegracao;
    f->SetContribuinte(Contribuinte());
    f->ExibeLogs();
    if (!f->CDS_Logs()->Active())
        return;
    f->LogIntegracao()->reprocessarlog(
        f->Contribuinte(), f->ChaveLicenca(),
        f->CDS_Logs()->FieldByName(QStringLiteral("LOG_DATA"))->AsDate(), true,
        f->CB_ValidarDigitoGTIN->isChecked());
    f->ExibeLogs();
}

// Checks the file first and imports it only after every check has passed. The order is header,
// taxpayer, period, then pending logs, and each refusal calls E_CaminhoChange to give the button
// back. From Bloquear on, errors are kept aside until the screen is unlocked and the logs have
// been shown.
void TF_ProcImportaFiscal::btbCargaTextoClick() {
    if (FEmProcessamento || DM_Dados == nullptr)
        return;
    TImportaExportaFiscal* imp = Importador();
    if (imp == nullptr)
        throw EVorstalError(QStringLiteral("Não há conexão com o banco de dados."));
    btbCargaTexto->setEnabled(false);
    const QString arquivo = E_Caminho->text();
    THeader_ZQ00 cabecalho;
    imp->CredencialArquivo(arquivo, cabecalho);
    // The period is the first day of the month in which the file ends: "31/01/2024" gives
    // 01/01/2024. Text that does not fit the format gives 30/12/1899, which the period check below
    // refuses.
    const QDate fimArquivo =
        QDate::fromString(cabecalho.DTA_FIM_COMP_ARQ, QStringLiteral("dd/MM/yyyy"));
    const QDate periodo = fimArquivo.isValid() ? QDate(fimArquivo.year(), fimArquivo.month(), 1)
                                               : QDate(1899, 12, 30);

    // An empty file, or one that does not open with the header, is no integration file.
    if (const QString recusa = TImportaExportaFiscal::RecusaCabecalho(arquivo, cabecalho);
        !recusa.isEmpty()) {
        E_CaminhoChange();
        FuncoesVisuais::mensagem(recusa + kNaoPermitida, QString(), tmpErro);
        return;
    }
    // A file of another taxpayer would be checked against this taxpayer's periods and stored
    // under its own code: refused before any line is read.
    const QString contribuinteArquivo = cabecalho.COD_FCONTRIBUINTE.trimmed();
    // The taxpayer is compared only when the end date could be read. Without that date the file
    // goes on to the period check and is refused there.
    if (fimArquivo.isValid() && contribuinteArquivo != Contribuinte()) {
        E_CaminhoChange();
        FuncoesVisuais::mensagem(
            QStringLiteral("O contribuinte do arquivo (") + contribuinteArquivo +
                QStringLiteral(") difere do contribuinte logado.") + kNaoPermitida,
            QString(), tmpErro);
        return;
    }
    if (!PeriodoPermiteImportacao(periodo)) {
        E_CaminhoChange();
        FuncoesVisuais::mensagem(
            QStringLiteral("O período que você tentou importar se encontra FECHADO.") +
                kNaoPermitida,
            QString(), tmpErro);
        return;
    }
    {
        // Logs still waiting from an earlier import block a new one. They are listed before the
        // message, so the user can see what has to be dealt with.
        TEspelhamentoLogLedravon espelho(FConexaoServidor, Contribuinte());
        if (FConexaoServidor->ExecSQLExiste(espelho.SQLExistemLogs(tfsExcetoXML))) {
            FM_FrameLOGIntegracao->SetContribuinte(Contribuinte());
            FM_FrameLOGIntegracao->ExibeLogs();
            E_CaminhoChange();
            FuncoesVisuais::mensagem(
                QStringLiteral("Existem Logs não processados!") + kNaoPermitida, QString(),
                tmpErro);
            return;
        }
    }

    Bloquear(true);
    // Lets Qt draw the locked screen and the wait cursor before the import takes over this thread.
    QCoreApplication::processEvents();
    G_Status->setTitle(QStringLiteral("Status (Em Processamento)"));
    T_Principal->stop();
    std::exception_ptr falha;
    bool concluido = false;
    try {
        imp->SetCaminhoArquivo(QString());
        imp->SetNomeArquivo(arquivo);
        imp->SetZQConector(DM_Dados->ZQC_Dados());
        // The importer receives addresses of this form's members, and T_PrincipalTimer reads the
        // same members to show the progress.
        imp->PontoProcessamento = &PontoProc;
        imp->PercProcessamento = &PercProc;
        imp->Setcnpj_licenca(DM_Dados->DadosLogin.chave_licenca);
        // fimArquivo is valid here, because an unreadable date has already been refused with the
        // period. A file ending on 15/02/2024 gives 29/02/2024, the end of its month.
        imp->SetDataFimMesCompetencia(
            TDateTime::FromQDate(UltimoDia(fimArquivo.year(), fimArquivo.month())));
        T_Principal->start();
        imp->Setcnpj_licenca(DM_Dados->DadosLogin.chave_licenca);
        imp->ImportarArquivo();
        imp->Gravar();
        imp->GravarCod_Municipio();
        G_Status->setTitle(QStringLiteral("Status ()"));
        L_PontoProc->setText(QStringLiteral("()"));
        concluido = true;
    } catch (...) {
        // Kept and not thrown yet, so the reprocessing and the unlocking below still take place.
        falha = std::current_exception();
    }
    // Whatever happened, what the import rejected is reprocessed once and the logs shown.
    try {
        ReprocessarAposImportacao();
    } catch (...) {
        // If the import had already failed, its error is the one reported and the later one is
        // dropped, since the first is closer to the cause.
        if (!falha)
            falha = std::current_exception();
    }
    const bool comLogs = FM_FrameLOGIntegracao->CDS_Logs()->Active();
    // Unlocking comes before the change of page, because AlternarVisualizacao does not list the
    // logs while FEmProcessamento is set. It also restores the cursor before any message is shown
    // or the error is rethrown.
    Bloquear(false);
    if (comLogs)
        SetTipoImportacao(0);
    if (falha)
        std::rethrow_exception(falha);  // the error alone: no success text after a failure
    if (comLogs)
        FuncoesVisuais::mensagem(QStringLiteral("Processo de Importação finalizado com Logs."),
                                 QString(), tmpInformacao);
    else if (concluido && FConexaoServidor->Conectado())
        FuncoesVisuais::mensagem(QStringLiteral("Processo de Importação finalizado com sucesso."),
                                 QString(), tmpInformacao);
    else
        FuncoesVisuais::mensagem(QStringLiteral("Não Foi Possivel Estabelecer Conexão com o "
                                                "Servidor. Aguarde ... Nova Tentativa..."),
                                 QString(), tmpInformacao);
}

// Turns the SPED page into the scope text of the schedule row. Both boxes ticked mean every
// process; documents alone or ECF alone name that process. The establishment and the ECF are
// filled in only when their "all" box is clear; otherwise they keep the default of TAbrangencia.
QString TF_ProcImportaFiscal::AbrangenciaSPED() const {
    TAbrangencia a;
    const bool documentos = ckbDoctoFiscal_Sped->isChecked();
    const bool ecf = ckbMovtoECF_Sped->isChecked();
    a.Processo = documentos && ecf ? TAbrangencia::ProcessoTodos()
                 : documentos      ? TAbrangencia::ProcessoDocumentos()
                                   : TAbrangencia::ProcessoECF();
    if (!ckbTodosEstabelecimentos_Sped->isChecked())
        a.CodEstabelecimento = CB_Estabelecimento_SPED->Value();
    if (!ckbTodosECF_Sped->isChecked())
        a.NumECF = CB_ECF_Sped->Value().toInt();
    a.CodSistema = kSistemaCargaERP;
    return a.Montar(TAbrangencia::TipoCarga());
}

// Follows the SPED rules for process and establishment, but never sets an ECF, as the SINTEGRA
// page offers none.
QString TF_ProcImportaFiscal::AbrangenciaSintegra() const {
    TAbrangencia a;
    const bool documentos = ckbDoctoFiscal_SINTEGRA->isChecked();
    const bool ecf = ckbMovtoECF_SINTEGRA->isChecked();
    a.Processo = documentos && ecf ? TAbrangencia::ProcessoTodos()
                 : documentos      ? TAbrangencia::ProcessoDocumentos()
                                   : TAbrangencia::ProcessoECF();
    if (!ckbTodosEstabelecimentos_Sintegra->isChecked())
        a.CodEstabelecimento = CB_Estabelecimento_Sintegra->Value();
    a.CodSistema = kSistemaCargaERP;
    return a.Montar(TAbrangencia::TipoCarga());
}

// Takes the establishment straight from the combo, as this page has no "all" box. It adds the
// reason and sets no source system, unlike the other two scopes.
QString TF_ProcImportaFiscal::AbrangenciaInventario() const {
    TAbrangencia a;
    a.Processo = TAbrangencia::ProcessoInventario();
    a.CodEstabelecimento = CB_Estabelecimento_Inventario->Value();
    a.MotivoInventario = CB_Motivo_Inventario->Value();
    return a.Montar(TAbrangencia::TipoCarga());
}

// Fills the shared schedule object but does not save it: the caller still has to call Incluir. The
// same object serves one request after another, so the status and the start and end of processing
// are reset as well; otherwise values from the previous job would pass into the new one.
void TF_ProcImportaFiscal::Agendar(const QDate& Inicio, const QDate& Fim,
                                   const QString& Abrangencia) {
    TAgendamento& a = *FAgendamento;
    a.Setcnpj_licenca(DM_Dados->DadosLogin.chave_licenca);
    a.cod_fcontribuinte = Contribuinte();
    a.Setcod_usuario(DM_Dados->DadosLogin.cod_usuario.toLongLong());
    // Stamped with the database server's clock, so requests from different workstations can be
    // compared by time.
    a.dta_agendamento = TDateTime::FromQDateTime(FConexaoServidor->PegarDataHoraServidorBD());
    a.flg_tipo_agendamento = QStringLiteral("0");
    a.flg_tipo_processamento = TAbrangencia::TipoCarga();
    a.dta_per_ini_param = TDateTime::FromQDate(Inicio);
    a.dta_per_fin_param = TDateTime::FromQDate(Fim);
    a.par_abrangencia = Abrangencia;
    a.flg_status_proc = QStringLiteral("00");
    a.dta_ini_proc = TDateTime();
    a.dta_fin_proc = TDateTime();
    // Takes a new sequence number for each request. It gets no arguments and comes last, when the
    // object's other fields already hold the new job.
    a.idn_processamento = a.PegarProximoSequencial();
}

// Joins the month and year with the two chosen days. February 2024 with the first and last entries
// gives 01/02/2024 to 29/02/2024.
void TF_ProcImportaFiscal::AgendarCargaSPED() {
    const int ano = speAno_Sped->value();
    const int mes = cbxMes_Sped->Value().toInt();
    Agendar(QDate(ano, mes, C_DiaIni_Sped->Text().toInt()),
            QDate(ano, mes, C_DiaFim_Sped->Text().toInt()), AbrangenciaSPED());
    FAgendamento->Incluir();
}

// Widens the two months to whole ones: January to March 2024 becomes 01/01/2024 to 31/03/2024.
void TF_ProcImportaFiscal::AgendarCargaSintegra() {
    Agendar(QDate(speAnoIni_Sintegra->value(), cbxMesIni_Sintegra->Value().toInt(), 1),
            UltimoDia(speAnoFim_Sintegra->value(), cbxMesFim_Sintegra->Value().toInt()),
            AbrangenciaSintegra());
    FAgendamento->Incluir();
}

// The period starts on the first of the closing month. It normally ends on the last day, but
// reasons "02" and "04" end it on the chosen day: February 2024 with day 15 ends on 15/02/2024,
// and with another reason on 29/02/2024. The min keeps the day inside the month, so the date is
// valid.
void TF_ProcImportaFiscal::AgendarCargaInventario() {
    const int ano = speAno_Inventario->value();
    const int mes = cbxMes_Inventario->Value().toInt();
    const QString motivo = CB_Motivo_Inventario->Value();
    QDate fim = UltimoDia(ano, mes);
    if (motivo == QLatin1String("02") || motivo == QLatin1String("04"))
        fim = QDate(ano, mes, std::min(speDia_Inventario->value(), fim.day()));
    Agendar(QDate(ano, mes, 1), fim, AbrangenciaInventario());
    TClientDataSet* dados = CDS_Dados();
    // The row is also added to the screen's dataset. Append opens the new row, the object's fields
    // are copied into it, and Post confirms it; copying outside Append and Post would have no new
    // row to write to.
    dados->Append();
    FAgendamento->AtributoToDataSet(dados);
    dados->Post();
    FAgendamento->Incluir();
}

// Queues the load of the chosen model; the work itself is left to the schedule. Afterwards the
// frame is given the object again and refreshed, so the new row appears at once. An error from the
// server leaves the method before the success message.
void TF_ProcImportaFiscal::btbCargaDiretaClick() {
    if (FEmProcessamento)
        return;
    if (FAgendamento == nullptr || DM_Dados == nullptr)
        throw EVorstalError(QStringLiteral("Não há conexão com o banco de dados."));
    switch (Modelo()) {
        case 0:
            if (ckbDoctoFiscal_Sped->isChecked() || ckbMovtoECF_Sped->isChecked())
                AgendarCargaSPED();
            break;
        case 1:
            AgendarCargaSintegra();
            break;
        default:
            AgendarCargaInventario();
            break;
    }
    F_FrameAgendamento->SetObjetoAgendamento(FAgendamento.get());
    F_FrameAgendamento->Atualizar();
    FuncoesVisuais::mensagem(QStringLiteral("Agendamento efetuado com Sucesso."), QString(),
                             tmpInformacao);
}
