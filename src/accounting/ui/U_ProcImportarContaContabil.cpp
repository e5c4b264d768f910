/*
 * Imports a chart of accounts from a text file into one accounting year. The form has two pages,
 * the logs of imports and the import parameters, and SelecionarPagina keeps the page, the radio
 * buttons and the process button in step. BB_ProcessarClick checks the input, creates the
 * TImportarContaContabil driver and runs it on the calling thread. The driver reports through
 * pointers to PontoProc and PercProc, which a timer copies to the screen. Both a cancelled run and
 * FinalizarExecucao end in Liberar, which unlocks the buttons and destroys the driver.
 */
#include "U_ProcImportarContaContabil.h"

#include <QApplication>
#include <QBoxLayout>
#include <QButtonGroup>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTimer>
#include <algorithm>
#include <exception>

#include "U_ArquivoIni.h"
#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_DM_Dados.h"
#include "U_EspelhamentoLogLedravon.h"
#include "U_FrameLogIntegracao.h"
#include "U_FuncoesVisuais.h"
#include "U_ImportarContaContabil.h"
#include "U_MaskControl.h"

namespace {

const QString kConexaoPerdida = QStringLiteral(
    "Não Foi Possivel Estabelecer Conexão com o Servidor. Aguarde ... Nova Tentativa...");
// In milliseconds: the display is refreshed at most once in five seconds.
constexpr int kIntervaloProgresso = 5000;

}  // namespace

// Only builds the widgets. Work that needs the connection waits for FormCreate, and the default
// year for the first show.
TF_ProcImportarContaContabil::TF_ProcImportarContaContabil(QWidget* parent)
    : TF_ProcessamentoPadrao(parent) {
    Montar();
}

// The override cursor belongs to the whole application, so it would outlive the form if the form
// were destroyed during a run. FCursorEspera tells whether this form still has one to take back.
TF_ProcImportarContaContabil::~TF_ProcImportarContaContabil() {
    if (FCursorEspera)
        QApplication::restoreOverrideCursor();
}

QString TF_ProcImportarContaContabil::Contribuinte() const {
    return DM_Dados != nullptr ? DM_Dados->DadosLogin.cod_contribuinte : QString();
}

void TF_ProcImportarContaContabil::Montar() {
    setObjectName(QStringLiteral("F_ProcImportarContaContabil"));
    auto* corpo = new QHBoxLayout();

    auto* barra = new QVBoxLayout();
    RG_TipoImportacao = new QGroupBox(QStringLiteral(" Tipo de Importação "), this);
    RG_TipoImportacao->setObjectName(QStringLiteral("RG_TipoImportacao"));
    auto* lTipo = new QVBoxLayout(RG_TipoImportacao);
    grupoTipo_ = new QButtonGroup(this);
    // The ids follow the order of the captions, 0 for the logs and 1 for the import, and are the
    // indexes SelecionarPagina expects. Reordering the captions would swap the pages.
    int id = 0;
    for (const QString& t :
         {QStringLiteral("Logs de Importação"), QStringLiteral("Importação de Conta Contábil")}) {
        auto* r = new QRadioButton(t, RG_TipoImportacao);
        grupoTipo_->addButton(r, id++);
        lTipo->addWidget(r);
    }
    grupoTipo_->button(0)->setChecked(true);
    barra->addWidget(RG_TipoImportacao);
    auto botao = [this, barra](const char* nome, const QString& texto, const QString& dica) {
        auto* b = new QPushButton(texto, this);
        b->setObjectName(QString::fromLatin1(nome));
        b->setToolTip(dica);
        // In a dialog, Enter presses an auto-default button; with this off, Enter in the path
        // field does not start an import.
        b->setAutoDefault(false);
        barra->addWidget(b);
        return b;
    };
    BB_Processar = botao("BB_Processar", QStringLiteral("Processar"),
                         QStringLiteral("Iniciar o Processo de Importação"));
    BB_Sair = botao("BB_Sair", QStringLiteral("Sair"), QString());
    BB_Ajuda = botao("BB_Ajuda", QStringLiteral("A&juda"), QString());
    barra->addStretch(1);
    corpo->addLayout(barra);

    auto* direita = new QVBoxLayout();
    GR_Status = new QGroupBox(QStringLiteral("Status"), this);
    GR_Status->setObjectName(QStringLiteral("GR_Status"));
    auto* lStatus = new QVBoxLayout(GR_Status);
    L_PontoProc = new QLabel(QStringLiteral("()"), GR_Status);
    L_PontoProc->setObjectName(QStringLiteral("L_PontoProc"));
    lStatus->addWidget(L_PontoProc);
    PS_Processamento = new QProgressBar(GR_Status);
    PS_Processamento->setObjectName(QStringLiteral("PS_Processamento"));
    PS_Processamento->setRange(0, 100);
    PS_Processamento->setValue(0);
    lStatus->addWidget(PS_Processamento);
    direita->addWidget(GR_Status);

    PC_Principal = new QStackedWidget(this);
    PC_Principal->setObjectName(QStringLiteral("PC_Principal"));
    TS_Log = new QWidget(PC_Principal);
    TS_Log->setObjectName(QStringLiteral("TS_Log"));
    auto* lLog = new QVBoxLayout(TS_Log);
    FM_FrameLogImportacao = new TFM_FrameLOG(TS_Log);
    FM_FrameLogImportacao->setObjectName(QStringLiteral("FM_FrameLogImportacao"));
    lLog->addWidget(FM_FrameLogImportacao);
    // Added first so that the log page has index 0, the one FormCreate selects; TS_Diretorio
    // follows as index 1.
    PC_Principal->addWidget(TS_Log);
    TS_Diretorio = new QWidget(PC_Principal);
    TS_Diretorio->setObjectName(QStringLiteral("TS_Diretorio"));
    auto* lDir = new QVBoxLayout(TS_Diretorio);
    auto* linhaArq = new QHBoxLayout();
    auto* lCaminho = new QLabel(QStringLiteral("Caminho/Arquivo"), TS_Diretorio);
    E_Caminho = new QLineEdit(TS_Diretorio);
    E_Caminho->setObjectName(QStringLiteral("E_Caminho"));
    lCaminho->setBuddy(E_Caminho);
    BB_Diretorio = new QPushButton(QStringLiteral("..."), TS_Diretorio);
    BB_Diretorio->setObjectName(QStringLiteral("BB_Diretorio"));
    BB_Diretorio->setAutoDefault(false);
    linhaArq->addWidget(lCaminho);
    linhaArq->addWidget(E_Caminho, 1);
    linhaArq->addWidget(BB_Diretorio);
    lDir->addLayout(linhaArq);
    auto* linhaAno = new QHBoxLayout();
    auto* lAno = new QLabel(QStringLiteral("Exercício"), TS_Diretorio);
    E_Exercicio = new QSpinBox(TS_Diretorio);
    E_Exercicio->setObjectName(QStringLiteral("E_Exercicio"));
    // The minimum is lowered to 0 just below, so the range ends up as 0 to 3000 and only the upper
    // limit set here remains.
    E_Exercicio->setRange(1900, 3000);
    // 0 stands for "no year chosen" below the range.
    E_Exercicio->setMinimum(0);
    // Shown instead of the minimum, so 0 looks blank. It is a space because Qt turns this feature
    // off for an empty text.
    E_Exercicio->setSpecialValueText(QStringLiteral(" "));
    lAno->setBuddy(E_Exercicio);
    linhaAno->addWidget(lAno);
    linhaAno->addWidget(E_Exercicio);
    linhaAno->addStretch(1);
    lDir->addLayout(linhaAno);

    // The help panel: what a line of the file holds.
    auto* configuracao = new QGroupBox(QStringLiteral(" Configuração "), TS_Diretorio);
    auto* lConf = new QVBoxLayout(configuracao);
    // Display text only: nothing here enforces these widths, so the panel must be kept in step
    // with what the driver reads. The accents need fromUtf8, while the example lines below are
    // plain ASCII.
    for (const char* t :
         {"Conta Contábil       30", "Número Reduzido       5", "Grau                  2",
          "Descrição            50", "Separador de campos:   ';'"})
        lConf->addWidget(new QLabel(QString::fromUtf8(t), configuracao));
    auto* exemplo =
        new QGroupBox(QStringLiteral(" Exemplo de Preenchimento do Arquivo "), TS_Diretorio);
    auto* lEx = new QVBoxLayout(exemplo);
    // The fields come in the order of the panel above, each closed by ';'.
    // "1110100001;00005;5;CAIXA GERAL;" holds the account 1110100001, the reduced number 00005,
    // the degree 5 and the description.
    for (const char* t :
         {"1000000000;00001;1;ATIVO;", "1100000000;00002;2;ATIVO CIRCULANTE;",
          "1110000000;00003;3;DISPONIVEL;", "1110100000;00004;4;CAIXA;",
          "1110100001;00005;5;CAIXA GERAL;", "1110100002;00006;5;FUNDO FIXO DE CAIXA;"})
        lEx->addWidget(new QLabel(QString::fromLatin1(t), exemplo));
    auto* ajuda = new QGroupBox(QStringLiteral("Layout da Importação"), TS_Diretorio);
    auto* lAjuda = new QHBoxLayout(ajuda);
    lAjuda->addWidget(configuracao);
    lAjuda->addWidget(exemplo, 1);
    lDir->addWidget(ajuda);
    lDir->addStretch(1);
    PC_Principal->addWidget(TS_Diretorio);
    direita->addWidget(PC_Principal, 1);
    corpo->addLayout(direita, 1);

    tmrimportacao = new QTimer(this);
    tmrimportacao->setObjectName(QStringLiteral("tmrimportacao"));
    // Only prepared here: BB_ProcessarClick starts it and Liberar stops it.
    tmrimportacao->setInterval(kIntervaloProgresso);

    // Index 1 keeps the first item of the base form's layout ahead of the body, and the stretch
    // gives the body the spare room.
    if (auto* raiz = qobject_cast<QBoxLayout*>(layout()))
        raiz->insertLayout(1, corpo, 1);

    // Routes the button handlers through Protegido, which is where the exception that
    // BB_ProcessarClick rethrows arrives.
    auto ligar = [this](QAbstractButton* b, void (TF_ProcImportarContaContabil::*h)()) {
        connect(b, &QAbstractButton::clicked, this,
                [this, h] { FuncoesVisuais::Protegido([this, h] { (this->*h)(); }); });
    };
    ligar(BB_Processar, &TF_ProcImportarContaContabil::BB_ProcessarClick);
    ligar(BB_Sair, &TF_ProcImportarContaContabil::BB_SairClick);
    ligar(BB_Ajuda, &TF_ProcImportarContaContabil::BB_AjudaClick);
    ligar(BB_Diretorio, &TF_ProcImportarContaContabil::BB_DiretorioClick);
    // idClicked comes from clicks, not from setChecked, so SelecionarPagina can check a button
    // without being called again.
    connect(grupoTipo_, &QButtonGroup::idClicked, this,
            [this](int i) { FuncoesVisuais::Protegido([this, i] { RG_TipoImportacaoClick(i); }); });
    connect(tmrimportacao, &QTimer::timeout, this,
            [this] { FuncoesVisuais::Protegido([this] { tmrimportacaoTimer(); }); });
}

void TF_ProcImportarContaContabil::ConfigurarFormulario() {
    TF_ProcessamentoPadrao::ConfigurarFormulario();
    FClasseObjeto = &TImportarContaContabil::staticMetaObject;
    FTituloFormulario = QStringLiteral(".:. Módulo de Importação de Plano de Contas .:. ");
    FHelpContext = QStringLiteral("ImportarContaContabil");
}

// The log frame gets its connection before SelecionarPagina(0), which loads the logs only if the
// frame has one.
void TF_ProcImportarContaContabil::FormCreate() {
    TF_ProcessamentoPadrao::FormCreate();
    ConfigurarFormulario();
    PC_Principal->setCurrentIndex(0);
    // The frame prefers the connection of DM_Dados and falls back on the form's own, while the
    // import itself works with FConexaoServidor.
    TConexaoServidor* conexao = DM_Dados != nullptr && DM_Dados->ConexaoServidor() != nullptr
                                    ? DM_Dados->ConexaoServidor()
                                    : FConexaoServidor;
    if (conexao != nullptr)
        FM_FrameLogImportacao->ConfigurarFrame(
            conexao, Contribuinte(),
            DM_Dados != nullptr ? DM_Dados->DadosLogin.chave_licenca : QString());
    SelecionarPagina(0);
}

void TF_ProcImportarContaContabil::showEvent(QShowEvent* e) {
    TF_ProcessamentoPadrao::showEvent(e);
    // Qt sends a show event each time the window is shown again. The flag lets FormShow run once,
    // so a page or year chosen since then is not reset. It is set before the call, so a failing
    // FormShow is not repeated.
    if (!FMostrada) {
        FMostrada = true;
        FuncoesVisuais::Protegido([this] { FormShow(); });
    }
}

void TF_ProcImportarContaContabil::FormShow() {
    // FormCreate left the log page selected; the first show moves to the import page, which also
    // enables the process button.
    SelecionarPagina(1);
    if (DM_Dados != nullptr && DM_Dados->ArquivoIni() != nullptr) {
        bool ok = false;
        const int ano =
            DM_Dados->ArquivoIni()->ParamFiltroPeriodoAuto().AnoPesquisa.trimmed().toInt(&ok);
        // An empty or non-numeric year leaves ok false, and the field keeps its blank 0, which
        // BB_ProcessarClick refuses.
        if (ok)
            E_Exercicio->setValue(ano);
    }
}

int TF_ProcImportarContaContabil::TipoImportacao() const {
    // checkedId returns -1 when no button is checked; that counts as 0, the log page.
    return std::max(0, grupoTipo_->checkedId());
}

void TF_ProcImportarContaContabil::RG_TipoImportacaoClick(int Indice) {
    SelecionarPagina(Indice);
}

// An index other than 0 or 1 matches no button and no branch, so it changes nothing. The process
// button is enabled only with the import page, and the logs are reloaded on each selection of
// their page if the frame has a connection.
void TF_ProcImportarContaContabil::SelecionarPagina(int Indice) {
    if (QAbstractButton* b = grupoTipo_->button(Indice))
        b->setChecked(true);
    if (Indice == 0) {
        PC_Principal->setCurrentWidget(TS_Log);
        if (FM_FrameLogImportacao->ConexaoServidor() != nullptr)
            FM_FrameLogImportacao->ExibeLogs();
        BB_Processar->setEnabled(false);
    } else if (Indice == 1) {
        PC_Principal->setCurrentWidget(TS_Diretorio);
        BB_Processar->setEnabled(true);
    }
}

void TF_ProcImportarContaContabil::BB_DiretorioClick() {
    E_Caminho->setText(QFileDialog::getOpenFileName(this));
}

void TF_ProcImportarContaContabil::BB_SairClick() {
    close();
}

void TF_ProcImportarContaContabil::BB_AjudaClick() {
    AbrirAjudaOnline();
}

void TF_ProcImportarContaContabil::tmrimportacaoTimer() {
    // The driver exists only during a run, so a late tick can't overwrite the final text, such as
    // "Processamento Cancelado".
    if (!ImportarContaContabil)
        return;
    L_PontoProc->setText(PontoProc);
    PS_Processamento->setMaximum(100);
    // A percentage that does not convert to a number counts as 0, and one outside the range is cut
    // to it: 130 shows as 100.
    PS_Processamento->setValue(std::clamp(PercProc.toInt(), 0, 100));
    // Paints at once instead of waiting for the event loop, which the import keeps busy on this
    // same thread.
    PS_Processamento->repaint();
}

// The checks run in order: year, account mask of that year, file, then pending logs. The mask
// can't be read without a year, so the year comes first.
void TF_ProcImportarContaContabil::BB_ProcessarClick() {
    if (E_Exercicio->value() == 0) {
        FuncoesVisuais::mensagem(QStringLiteral("Selecione um exercício para obter a máscara da "
                                                "conta contábil para importação !"),
                                 QString(), tmpInformacao);
        E_Exercicio->setFocus();
        return;
    }
    const qint64 ano = E_Exercicio->value();
    // Held in a local until the checks have passed. A refusal simply destroys it, and the member
    // stays empty.
    auto importador = std::make_unique<TImportarContaContabil>(FConexaoServidor);
    importador->mascara =
        TMaskControl::LerMascaraDoExercicio(Contribuinte(), ano, FConexaoServidor);
    importador->datafimmescompetencia = DataHoraParede(FConexaoServidor->PegarDataServidorBD());
    if (importador->mascara.trimmed().isEmpty()) {
        FuncoesVisuais::mensagem(QStringLiteral("O exercício selecionado não possui máscara de "
                                                "conta contábil cadastrada !"),
                                 QString(), tmpInformacao);
        return;
    }
    if (E_Caminho->text().isEmpty()) {
        FuncoesVisuais::mensagem(QStringLiteral("Selecione um arquivo para a importação!"),
                                 QString(), tmpInformacao);
        return;
    }
    BB_Processar->setEnabled(false);
    {
        // The inner block ends the life of espelho before the import starts. Logs still waiting to
        // be processed refuse a new import, and the frame is refreshed to show them.
        TEspelhamentoLogLedravon espelho(FConexaoServidor, Contribuinte());
        if (FConexaoServidor->ExecSQLExiste(
                espelho.SQLExistemLogs(TEspelhamentoLogLedravon::IntegerToFiltroSistema(0)))) {
            FM_FrameLogImportacao->ExibeLogs();
            FuncoesVisuais::mensagem(
                QStringLiteral("Existem Logs não processados !\r\n >> Importação não permitida ! "
                               "<<"),
                QString(), tmpErro);
            return;
        }
    }

    BB_Sair->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Set right after the cursor is pushed, so that Liberar or the destructor takes it back
    // exactly once.
    FCursorEspera = true;
    GR_Status->setTitle(QStringLiteral("Status (Em Processamento)"));
    // From here the member owns the driver and tmrimportacaoTimer stops returning early.
    ImportarContaContabil = std::move(importador);
    TImportarContaContabil& imp = *ImportarContaContabil;
    imp.PausaLinha = PausaLinha;
    imp.PausaGravacao = PausaGravacao;
    imp.cod_fcontribuinte = Contribuinte();
    imp.cod_exercicio_contabil = ano;
    imp.Setcnpj_licenca(DM_Dados != nullptr ? DM_Dados->DadosLogin.chave_licenca : QString());
    imp.SetZQConector(DM_Dados != nullptr ? DM_Dados->ZQC_Dados() : nullptr);
    imp.SetCaminhoArquivo(QString());
    // The whole path from the field goes in as the file name, with no separate folder.
    imp.SetNomeArquivo(E_Caminho->text());
    imp.PontoProcessamento = &PontoProc;
    imp.PercProcessamento = &PercProc;
    GR_Status->setTitle(QStringLiteral("Importando Plano de Contas"));
    // Started after the two progress pointers are set, so a tick has values to show.
    tmrimportacao->start();

    // Keeps a failure until the form has been unlocked; it is rethrown at the end of the method.
    std::exception_ptr falha;
    try {
        // A result above 0 means the year already has a chart, so nothing is imported. This way
        // out calls Liberar directly and skips FinalizarExecucao, with its log refresh and closing
        // message. Liberar destroys the driver, so imp must not be used after it.
        if (imp.VerificaImportacao() > 0) {
            FuncoesVisuais::mensagem(QStringLiteral("Processo de Importação Cancelado ! Já "
                                                    "existe plano de contas para este período !"),
                                     QString(), tmpInformacao);
            GR_Status->setTitle(QStringLiteral("Status ()"));
            L_PontoProc->setText(QStringLiteral("Processamento Cancelado"));
            Liberar();
            return;
        }
        // Reading comes before writing: if ImportarArquivo throws, Gravar is not reached.
        imp.ImportarArquivo();
        imp.Gravar();
    } catch (...) {
        falha = std::current_exception();
    }
    try {
        FinalizarExecucao(falha != nullptr);
    } catch (...) {
        // The first failure wins: an error while finishing is reported only if the import itself
        // did not fail.
        if (!falha)
            falha = std::current_exception();
    }
    if (falha)
        std::rethrow_exception(falha);
}

// Can run twice without harm to the cursor, since the flag is cleared after the restore.
// Destroying the driver also makes the timer handler return early again.
void TF_ProcImportarContaContabil::Liberar() {
    BB_Processar->setEnabled(true);
    BB_Sair->setEnabled(true);
    if (FCursorEspera) {
        QApplication::restoreOverrideCursor();
        FCursorEspera = false;
    }
    tmrimportacao->stop();
    ImportarContaContabil.reset();
}

void TF_ProcImportarContaContabil::FinalizarExecucao(bool Falhou) {
    // The destructor calls Liberar on each way out, also when ExibeLogs throws, so the buttons do
    // not stay locked. It runs at the end of the method, after the closing message. As a local
    // class it has the access of the enclosing method.
    struct TLiberar {
        TF_ProcImportarContaContabil* j;
        ~TLiberar() { j->Liberar(); }
    } liberar{this};
    GR_Status->setTitle(QStringLiteral("Status ()"));
    L_PontoProc->setText(QStringLiteral("()"));
    FM_FrameLogImportacao->ExibeLogs();
    const bool comLogs = FM_FrameLogImportacao->CDS_Logs()->Active() &&
                         FM_FrameLogImportacao->CDS_Logs()->RecordCount() > 0;
    // Logs take precedence over Falhou: a failed run that left logs is announced as finished with
    // logs, and its exception is still rethrown by BB_ProcessarClick.
    if (comLogs) {
        FuncoesVisuais::mensagem(QStringLiteral("Processo de Importação finalizado com Logs."),
                                 QString(), tmpInformacao);
        SelecionarPagina(0);
    } else if (Falhou || !FConexaoServidor->Conectado()) {
        // Reached when the run threw without leaving logs, or when nothing was thrown but the
        // connection is down at the end.
        FuncoesVisuais::mensagem(kConexaoPerdida, QString(), tmpInformacao);
    } else {
        FuncoesVisuais::mensagem(QStringLiteral("Processo de Importação finalizado com sucesso."),
                                 QString(), tmpInformacao);
    }
}
