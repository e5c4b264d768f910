/*
 * Collects a period, a source system, an establishment, a cash register and the kinds of movement
 * to delete, and stores them as a scheduled cleaning job; nothing is deleted here. Montar builds
 * the form and FormCreate fills it once a connection exists. The check-box handlers keep the
 * choices consistent with each other, FiltroIncompleto refuses an incomplete filter, and
 * BB_ExecutarClick writes the job with the scope text from MontarAbrangencia. An application-wide
 * event filter handles the key combination that swaps the inventory option for the
 * all-establishments option.
 */
#include "U_LimparMovimentoPeriodo.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "U_Abrangencia.h"
#include "U_Agendamento.h"
#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_DBDateTimeEditVorstal.h"
#include "U_DM_Dados.h"
#include "U_ECF.h"
#include "U_Estabelecimento.h"
#include "U_FrameView.h"
#include "U_FuncoesVisuais.h"
#include "U_LimpaMovimentoFiscal.h"
#include "U_LookupComboVorstal.h"
#include "U_Sistema.h"
#include "U_TiposBasicos.h"
#include "U_VorstalException.h"

namespace {

// The keys held down with Ctrl to show or hide "Todos os Estabelecimentos".
constexpr int kTeclaFuncaoOculta = Qt::Key_F11;
constexpr int kDigitoOculto = Qt::Key_3;

// Expects a valid date. 10 February 2024 gives 29 February 2024, since daysInMonth takes leap
// years into account.
QDate UltimoDiaMes(const QDate& d) {
    return QDate(d.year(), d.month(), d.daysInMonth());
}

}  // namespace

TF_LimparMovimentoPeriodo::TF_LimparMovimentoPeriodo(QWidget* parent)
    : TF_ProcessamentoPadrao(parent) {
    Montar();
    // Installed on the application because key events go to the focused child, not to this window;
    // eventFilter then discards those of other windows.
    qApp->installEventFilter(this);
}

TF_LimparMovimentoPeriodo::~TF_LimparMovimentoPeriodo() {
    // Taken off first, so no key event enters eventFilter while the window is being torn down.
    qApp->removeEventFilter(this);
    // The frame may hold the schedule object lent to it: it goes first.
    delete F_FrameAgendamento;
    F_FrameAgendamento = nullptr;
}

// Builds the filter box and the column of buttons, then connects the signals. Start values are set
// before the connections are made, so they trigger no handler.
void TF_LimparMovimentoPeriodo::Montar() {
    setObjectName(QStringLiteral("F_LimparMovimentoPeriodo"));
    auto* corpo = new QHBoxLayout();

    auto* filtro = new QGroupBox(QStringLiteral("Filtro da Operação de Limpeza: "), this);
    filtro->setObjectName(QStringLiteral("GB_Filtro"));
    auto* lf = new QVBoxLayout(filtro);
    auto* grade = new QGridLayout();
    auto rotulo = [&](const QString& texto, QWidget* buddy, int linha, int coluna) {
        auto* l = new QLabel(texto, filtro);
        l->setBuddy(buddy);
        grade->addWidget(l, linha, coluna);
    };
    DE_DataInicial = new TDBDateTimeEditVorstal(filtro);
    DE_DataInicial->setObjectName(QStringLiteral("DE_DataInicial"));
    DE_DataFinal = new TDBDateTimeEditVorstal(filtro);
    DE_DataFinal->setObjectName(QStringLiteral("DE_DataFinal"));
    rotulo(QStringLiteral("Início:"), DE_DataInicial, 0, 0);
    grade->addWidget(DE_DataInicial, 0, 1);
    rotulo(QStringLiteral("Final:"), DE_DataFinal, 0, 2);
    grade->addWidget(DE_DataFinal, 0, 3);

    auto combo = [&](const char* nome) {
        auto* c = new TComboBoxVorstal(filtro);
        c->setObjectName(QString::fromLatin1(nome));
        c->SetNumMinCaracteres(0);
        return c;
    };
    CB_Sistema = combo("CB_Sistema");
    rotulo(QStringLiteral("Sistema de Origem"), CB_Sistema, 1, 0);
    grade->addWidget(CB_Sistema, 1, 1, 1, 3);
    CB_Estabelecimento = combo("CB_Estabelecimento");
    rotulo(QStringLiteral("Estabelecimento"), CB_Estabelecimento, 2, 0);
    grade->addWidget(CB_Estabelecimento, 2, 1, 1, 3);
    cbcCB_ECF_Sped = combo("cbcCB_ECF_Sped");
    rotulo(QStringLiteral("Caixa ECF"), cbcCB_ECF_Sped, 3, 0);
    grade->addWidget(cbcCB_ECF_Sped, 3, 1, 1, 3);
    lf->addLayout(grade);

    auto caixa = [&](const char* nome, const QString& texto, bool marcada) {
        auto* c = new QCheckBox(texto, filtro);
        c->setObjectName(QString::fromLatin1(nome));
        c->setChecked(marcada);
        lf->addWidget(c);
        return c;
    };
    // Start state of the filter: documents and ECF movements on, inventory off and every cash
    // register included, which agrees with the rules in CK_DocumentosClick.
    CK_TodosEstabelecimentos =
        caixa("CK_TodosEstabelecimentos", QStringLiteral("Todos os Estabelecimentos"), false);
    CK_DocumentosFiscais =
        caixa("CK_DocumentosFiscais", QStringLiteral("Documentos Fiscais"), true);
    CK_MovimentosECF = caixa("CK_MovimentosECF", QStringLiteral("Movimentos de ECF"), true);
    CK_Inventario = caixa("CK_Inventario", QStringLiteral("Inventário"), false);
    CK_ExcluirAlterados =
        caixa("CK_ExcluirAlterados", QStringLiteral("Excluir Inclusive Alterados"), false);
    CK_TodosECF = caixa("CK_TodosECF", QStringLiteral("Todos os Caixas ECF"), true);
    // Reachable only through AlternarTodosEstabelecimentos, which shows it in place of the
    // inventory box.
    CK_TodosEstabelecimentos->setVisible(false);
    // Matches CK_TodosECF, which starts checked: a single register can be picked only after that
    // box is cleared.
    cbcCB_ECF_Sped->setEnabled(false);

    auto* atencao = new QLabel(QStringLiteral("Atenção:"), filtro);
    atencao->setObjectName(QStringLiteral("L_Atencao"));
    lf->addWidget(atencao);
    auto* aviso = new QLabel(
        QStringLiteral("Conforme os dados informados no filtro acima esta operação irá executar "
                       "a exclusão dos documentos fiscais do período selecionado. Tenha muita "
                       "atenção, uma vez executado este procedimento a ação é irreversível."),
        filtro);
    aviso->setObjectName(QStringLiteral("L_Aviso"));
    aviso->setWordWrap(true);
    lf->addWidget(aviso);

    F_FrameAgendamento = new TF_FrameView(filtro);
    F_FrameAgendamento->setObjectName(QStringLiteral("F_FrameAgendamento"));
    // The frame's refresh timer is halted while the form is built and its interval becomes 20
    // seconds.
    F_FrameAgendamento->T_Atualizar()->stop();
    F_FrameAgendamento->T_Atualizar()->setInterval(20000);
    lf->addWidget(F_FrameAgendamento, 1);
    corpo->addWidget(filtro, 1);

    auto* operacoes = new QGroupBox(QStringLiteral("Operações"), this);
    operacoes->setObjectName(QStringLiteral("G_Operacoes"));
    auto* lo = new QVBoxLayout(operacoes);
    auto botao = [&](const char* nome, const QString& texto) {
        auto* b = new QPushButton(texto, operacoes);
        b->setObjectName(QString::fromLatin1(nome));
        b->setAutoDefault(false);
        lo->addWidget(b);
        return b;
    };
    BB_Executar = botao("BB_Executar", QStringLiteral("&Executar Operação"));
    BB_Sair = botao("BB_Sair", QStringLiteral("&Sair"));
    BB_Ajuda = botao("BB_Ajuda", QStringLiteral("A&juda"));
    lo->addStretch(1);
    corpo->addWidget(operacoes);
    // Inserted at position 1 of the layout inherited from the base form, with stretch 1 so that it
    // takes the spare height.
    if (auto* raiz = qobject_cast<QBoxLayout*>(layout()))
        raiz->insertLayout(1, corpo, 1);

    // Connects clicked, not toggled: clicked is emitted for user actions only, so a setChecked
    // inside one handler does not set off another. Handlers that need such a follow-up call the
    // other handler themselves.
    auto ligar = [this](QAbstractButton* b, void (TF_LimparMovimentoPeriodo::*h)()) {
        connect(b, &QAbstractButton::clicked, this,
                [this, h] { FuncoesVisuais::Protegido([this, h] { (this->*h)(); }); });
    };
    ligar(CK_DocumentosFiscais, &TF_LimparMovimentoPeriodo::CK_DocumentosClick);
    ligar(CK_MovimentosECF, &TF_LimparMovimentoPeriodo::CK_DocumentosClick);
    ligar(CK_Inventario, &TF_LimparMovimentoPeriodo::CK_InventarioClick);
    ligar(CK_TodosEstabelecimentos, &TF_LimparMovimentoPeriodo::CK_TodosEstabelecimentosClick);
    ligar(CK_ExcluirAlterados, &TF_LimparMovimentoPeriodo::CK_TodosEstabelecimentosClick);
    ligar(CK_TodosECF, &TF_LimparMovimentoPeriodo::CK_TodosECFClick);
    ligar(BB_Executar, &TF_LimparMovimentoPeriodo::BB_ExecutarClick);
    ligar(BB_Sair, &TF_LimparMovimentoPeriodo::BB_SairClick);
    ligar(BB_Ajuda, &TF_LimparMovimentoPeriodo::BB_AjudaClick);
    // The start date reacts to each change of its text, and both dates are checked again once
    // editing ends.
    connect(DE_DataInicial, &QLineEdit::textChanged, this,
            [this] { FuncoesVisuais::Protegido([this] { DE_DataInicialChange(); }); });
    connect(DE_DataInicial, &QLineEdit::editingFinished, this,
            [this] { FuncoesVisuais::Protegido([this] { DE_DataInicialExit(); }); });
    connect(DE_DataFinal, &QLineEdit::editingFinished, this,
            [this] { FuncoesVisuais::Protegido([this] { DE_DataFinalExit(); }); });
    // Unlike clicked, this signal also fires when code changes the selection, so clearing the
    // establishment refreshes the register list as well.
    connect(CB_Estabelecimento, &QComboBox::currentIndexChanged, this,
            [this] { FuncoesVisuais::Protegido([this] { CB_EstabelecimentoChange(); }); });
}

void TF_LimparMovimentoPeriodo::ConfigurarFormulario() {
    // The base settings go first, so the values assigned below are the ones that remain.
    TF_ProcessamentoPadrao::ConfigurarFormulario();
    FClasseObjeto = &TLimpaMovimentoFiscal::staticMetaObject;
    FTituloFormulario = QStringLiteral(".:. Módulo de Exclusão Movimentos Fiscais .:. ");
    FHelpContext = QStringLiteral("LimparMovimentoPeriodo");
}

void TF_LimparMovimentoPeriodo::FormCreate() {
    TF_ProcessamentoPadrao::FormCreate();
    // Without a connection the form stays unfilled and FAgendamento stays null, which
    // BB_ExecutarClick reports as an error.
    if (FConexaoServidor == nullptr)
        return;
    FAgendamento = TClasseNegocio::Novo<TAgendamento>(FConexaoServidor);
    FAgendamento->SetFlgControlaTransacao(true);
    // The date comes from the database server, not from the workstation clock. On 10 March the
    // proposed period is 1 to 31 March.
    const QDate hoje = FConexaoServidor->PegarDataServidorBD();
    DE_DataInicial->SetData(QDate(hoje.year(), hoje.month(), 1));
    DE_DataFinal->SetData(UltimoDiaMes(hoje));
    CarregarSistemas();
    CarregarEstabelecimentos();
    F_FrameAgendamento->SetConexaoServidor(FConexaoServidor);
    // The frame gets a raw pointer while FAgendamento keeps ownership, hence the deletion order in
    // the destructor.
    F_FrameAgendamento->SetObjetoAgendamento(FAgendamento.get());
    F_FrameAgendamento->Atualizar();
}

void TF_LimparMovimentoPeriodo::CarregarSistemas() {
    CB_Sistema->LimparItensValores();
    TClientDataSet ds;
    FConexaoServidor->AbrirSQL(TSistema::SQLComboSistema(QString()), ds);
    FuncoesVisuais::MontarComboBox(ds, *CB_Sistema);
    // Nothing is preselected, so the user has to choose a system before FiltroIncompleto lets the
    // job through.
    CB_Sistema->SetItemIndex(-1);
}

void TF_LimparMovimentoPeriodo::CarregarEstabelecimentos() {
    CB_Estabelecimento->LimparItensValores();
    // The list is limited to the taxpayer of the current login; without the data module it stays
    // empty.
    if (DM_Dados != nullptr) {
        TClientDataSet ds;
        FConexaoServidor->AbrirSQL(TEstabelecimento::SQLComboEstabelecimento(
                                       DM_Dados->DadosLogin.cod_contribuinte, QString()),
                                   ds);
        FuncoesVisuais::MontarComboBox(ds, *CB_Estabelecimento);
    }
    CB_Estabelecimento->SetItemIndex(-1);
}

// Registers belong to one establishment, so the list is rebuilt whenever that choice changes. With
// no establishment chosen it is left empty, and in both cases no register is selected.
void TF_LimparMovimentoPeriodo::CarregarECF() {
    cbcCB_ECF_Sped->LimparItensValores();
    const QString estabelecimento = CB_Estabelecimento->Value();
    if (FConexaoServidor != nullptr && DM_Dados != nullptr && !estabelecimento.isEmpty()) {
        TClientDataSet ds;
        FConexaoServidor->AbrirSQL(
            TECF::SQLComboECF(DM_Dados->DadosLogin.cod_contribuinte, estabelecimento, QString(),
                              FConexaoServidor->TipoBD()),
            ds);
        FuncoesVisuais::MontarComboBox(ds, *cbcCB_ECF_Sped);
    }
    cbcCB_ECF_Sped->SetItemIndex(-1);
}

// Each valid start date moves the end to the last day of the same month: typing 5 March sets 31
// March. A half-typed date is not valid and leaves the end alone.
void TF_LimparMovimentoPeriodo::DE_DataInicialChange() {
    const QDate inicio = DE_DataInicial->Data();
    if (inicio.isValid())
        DE_DataFinal->SetData(UltimoDiaMes(inicio));
}

void TF_LimparMovimentoPeriodo::DE_DataInicialExit() {
    const QDate inicio = DE_DataInicial->Data();
    const QDate fim = DE_DataFinal->Data();
    // Repairs an end that is missing or earlier than the start: a start of 10 March with an end of
    // 5 March becomes 10 March for both. A later end is kept.
    if (inicio.isValid() && (!fim.isValid() || fim < inicio))
        DE_DataFinal->SetData(inicio);
}

void TF_LimparMovimentoPeriodo::DE_DataFinalExit() {
    const QDate inicio = DE_DataInicial->Data();
    const QDate fim = DE_DataFinal->Data();
    if (fim.isValid() && (!inicio.isValid() || inicio > fim))
        DE_DataInicial->SetData(fim);
}

// Inventory acts as the fallback: it is checked exactly when both other kinds are off. Clearing
// documents while ECF stays on leaves it off; clearing ECF too turns it on.
void TF_LimparMovimentoPeriodo::CK_DocumentosClick() {
    const bool documentos = CK_DocumentosFiscais->isChecked();
    const bool ecf = CK_MovimentosECF->isChecked();
    CK_Inventario->setChecked(!documentos && !ecf);
    // Choosing a single register makes sense only with ECF movements and one establishment, so the
    // box is enabled under both conditions.
    CK_TodosECF->setEnabled(ecf && !CK_TodosEstabelecimentos->isChecked());
}

void TF_LimparMovimentoPeriodo::CK_InventarioClick() {
    // Clearing inventory changes nothing else; if no kind is left, FiltroIncompleto stops the
    // operation.
    if (!CK_Inventario->isChecked())
        return;
    // Inventory excludes the other two kinds, so checking it clears both.
    CK_DocumentosFiscais->setChecked(false);
    CK_MovimentosECF->setChecked(false);
    CK_TodosECF->setEnabled(false);
}

// With all establishments chosen, one establishment or one register can no longer apply: the
// selection is cleared and every register is included.
void TF_LimparMovimentoPeriodo::CK_TodosEstabelecimentosClick() {
    const bool todos = CK_TodosEstabelecimentos->isChecked();
    CB_Estabelecimento->setEnabled(!todos);
    if (todos)
        CB_Estabelecimento->SetItemIndex(-1);
    CK_TodosECF->setEnabled(CK_MovimentosECF->isChecked() && !todos);
    if (todos)
        CK_TodosECF->setChecked(true);
    // Called directly because the setChecked above does not emit clicked; without it the register
    // list would keep its old enabled state and selection.
    CK_TodosECFClick();
}

void TF_LimparMovimentoPeriodo::CK_TodosECFClick() {
    const bool todos = CK_TodosECF->isChecked();
    cbcCB_ECF_Sped->setEnabled(!todos);
    // The selection is dropped along with the list, so no disabled value is left on show.
    if (todos)
        cbcCB_ECF_Sped->SetItemIndex(-1);
}

void TF_LimparMovimentoPeriodo::CB_EstabelecimentoChange() {
    CarregarECF();
}

void TF_LimparMovimentoPeriodo::AlternarTodosEstabelecimentos() {
    // isHidden tests the box's own flag, whereas isVisible would also be false while the window
    // itself is not shown.
    const bool mostrar = CK_TodosEstabelecimentos->isHidden();
    CK_TodosEstabelecimentos->setVisible(mostrar);
    // The two boxes trade places, so only one of them is on view at a time.
    CK_Inventario->setVisible(!mostrar);
    if (mostrar) {
        // A choice the user can no longer see must not reach the scope, so the box being hidden is
        // cleared. For all establishments the handler is called as well, to enable the
        // establishment list again.
        CK_Inventario->setChecked(false);
    } else if (CK_TodosEstabelecimentos->isChecked()) {
        CK_TodosEstabelecimentos->setChecked(false);
        CK_TodosEstabelecimentosClick();
    }
}

// Sees the events of the whole application and passes on to the base whatever is not a key press
// or release inside this window.
bool TF_LimparMovimentoPeriodo::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type tipo = event->type();
    if (tipo != QEvent::KeyPress && tipo != QEvent::KeyRelease)
        return TF_ProcessamentoPadrao::eventFilter(watched, event);
    auto* w = qobject_cast<QWidget*>(watched);
    if (w == nullptr || (w != this && !isAncestorOf(w)))
        return TF_ProcessamentoPadrao::eventFilter(watched, event);
    auto* tecla = static_cast<QKeyEvent*>(event);
    // F11 is not a modifier, so a later key event does not tell whether it is held; the flag
    // records that. Auto-repeat events are ignored because holding the key makes repeated presses
    // and releases. The event itself goes on to its receiver.
    if (tecla->key() == kTeclaFuncaoOculta) {
        if (!tecla->isAutoRepeat())
            teclaFuncaoPressionada_ = tipo == QEvent::KeyPress;
        return false;
    }
    if (tipo == QEvent::KeyPress && tecla->key() == kDigitoOculto && teclaFuncaoPressionada_ &&
        tecla->modifiers().testFlag(Qt::ControlModifier) && !tecla->isAutoRepeat()) {
        FuncoesVisuais::Protegido([this] { AlternarTodosEstabelecimentos(); });
        // The event is consumed, so the digit is not typed into the focused field.
        return true;
    }
    return TF_ProcessamentoPadrao::eventFilter(watched, event);
}

// Turns the filter into the text stored with the job. Whatever is left unrestricted is not
// assigned and keeps the initial value of TAbrangencia.
QString TF_LimparMovimentoPeriodo::MontarAbrangencia() const {
    TAbrangencia a;
    const bool documentos = CK_DocumentosFiscais->isChecked();
    const bool ecf = CK_MovimentosECF->isChecked();
    // The pair has to be tested before the single kinds: with documents and ECF both checked, the
    // next branch alone would record documents only.
    if (documentos && ecf)
        a.Processo = TAbrangencia::ProcessoTodos();
    else if (documentos)
        a.Processo = TAbrangencia::ProcessoDocumentos();
    else if (ecf)
        a.Processo = TAbrangencia::ProcessoECF();
    else if (CK_Inventario->isChecked())
        a.Processo = TAbrangencia::ProcessoInventario();
    if (!CK_TodosEstabelecimentos->isChecked())
        a.CodEstabelecimento = CB_Estabelecimento->Value();
    if (!CK_TodosECF->isChecked())
        a.NumECF = cbcCB_ECF_Sped->Value().toInt();
    a.ExcluirAlterados = CK_ExcluirAlterados->isChecked();
    a.CodSistema = CB_Sistema->Value();
    return a.Montar(TAbrangencia::TipoLimpeza());
}

// Returns the message for the first missing item, or an empty string when the filter is complete.
// A register is demanded only if ECF movements are selected and not all registers are included.
QString TF_LimparMovimentoPeriodo::FiltroIncompleto() const {
    if (!CK_TodosEstabelecimentos->isChecked() && CB_Estabelecimento->Value().isEmpty())
        return QStringLiteral("Informe o Estabelecimento.");
    if (CK_MovimentosECF->isChecked() && !CK_TodosECF->isChecked() &&
        cbcCB_ECF_Sped->Value().isEmpty())
        return QStringLiteral("Informe o Caixa ECF.");
    if (CB_Sistema->Value().isEmpty())
        return QStringLiteral("Informe o Sistema de Origem.");
    if (!CK_DocumentosFiscais->isChecked() && !CK_MovimentosECF->isChecked() &&
        !CK_Inventario->isChecked())
        return QStringLiteral("Informe os movimentos a excluir.");
    return QString();
}

void TF_LimparMovimentoPeriodo::BB_ExecutarClick() {
    // A non-null FAgendamento also shows that FormCreate got past its connection test, so
    // FConexaoServidor can be used below.
    if (FAgendamento == nullptr || DM_Dados == nullptr)
        throw EVorstalError(QStringLiteral("Não há conexão com o banco de dados."));
    const QString recusa = FiltroIncompleto();
    if (!recusa.isEmpty()) {
        FuncoesVisuais::mensagem(recusa, QString(), tmpAlerta);
        return;
    }
    // The same object serves every click, so each field of the job is assigned again before it is
    // saved.
    TAgendamento& a = *FAgendamento;
    a.Setcnpj_licenca(DM_Dados->DadosLogin.chave_licenca);
    a.cod_fcontribuinte = DM_Dados->DadosLogin.cod_contribuinte;
    a.Setcod_usuario(DM_Dados->DadosLogin.cod_usuario.toLongLong());
    // Stamped with the database server's time, so jobs from different workstations share one
    // clock.
    a.dta_agendamento = TDateTime::FromQDateTime(FConexaoServidor->PegarDataHoraServidorBD());
    a.flg_tipo_agendamento = QStringLiteral("0");
    a.flg_tipo_processamento = TAbrangencia::TipoLimpeza();
    a.dta_per_ini_param = TDateTime::FromQDate(DE_DataInicial->Data());
    a.dta_per_fin_param = TDateTime::FromQDate(DE_DataFinal->Data());
    a.par_abrangencia = MontarAbrangencia();
    a.flg_status_proc = QStringLiteral("00");
    // A new number is taken right before Incluir, so clicking again adds another job instead of
    // reusing the number of the last one.
    a.idn_processamento = a.PegarProximoSequencial();
    a.Incluir();
    // The frame is handed the object again and refreshed before the message appears, so the list
    // is up to date behind it.
    F_FrameAgendamento->SetObjetoAgendamento(FAgendamento.get());
    F_FrameAgendamento->Atualizar();
    FuncoesVisuais::mensagem(QStringLiteral("Agendamento efetuado com Sucesso."), QString(),
                             tmpInformacao);
}

void TF_LimparMovimentoPeriodo::BB_SairClick() {
    close();
}

void TF_LimparMovimentoPeriodo::BB_AjudaClick() {
    AbrirAjudaOnline();
}
