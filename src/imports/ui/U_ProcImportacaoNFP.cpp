/*
 * Drives the import of one NFP/ECF text file from a window: checks the choice, runs an importer
 * and reports the outcome. The constructor wires the handlers through Montar; FormCreate then
 * gives the log frame its connection and opens the log page. A run starts in btnProcessarClick,
 * which tests path, day, period and pending logs in that order before it locks the window, and it
 * ends in FinalizarExecucao even after an exception. The importer writes progress into PontoProc
 * and PercProc, and the timer handlers copy these to the label and bar whenever events are
 * processed.
 */
#include "U_ProcImportacaoNFP.h"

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
#include <QStackedWidget>
#include <QTimer>
#include <algorithm>
#include <exception>

#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_ControleEscrita.h"
#include "U_DM_Dados.h"
#include "U_EspelhamentoLogLedravon.h"
#include "U_FrameLogIntegracao.h"
#include "U_FuncoesVisuais.h"
#include "U_ImportaNFP.h"
#include "U_TiposFiscais.h"
#include "U_VorstalException.h"

namespace {

// Appended to both refusals, so the reason comes first and this text follows on a line of its own.
const QString kNaoPermitidaNFP = QStringLiteral("\r\n >> Importação não permitida! <<");
constexpr int kIntervaloProgressoNFP = 5000;

}  // namespace

TF_ProcImportacaoNFP::TF_ProcImportacaoNFP(QWidget* parent) : TF_ProcessamentoPadrao(parent) {
    Montar();
}

TF_ProcImportacaoNFP::~TF_ProcImportacaoNFP() {
    // The override cursor belongs to the whole application, so a window destroyed during a run
    // must take its own back. The flag keeps it from popping a cursor it never pushed.
    if (FCursorEspera)
        QApplication::restoreOverrideCursor();
}

QString TF_ProcImportacaoNFP::Contribuinte() const {
    // Without the data module the code is empty, and the callers pass that empty code on to the
    // frame, the period check, the log query and the importer.
    return DM_Dados != nullptr ? DM_Dados->DadosLogin.cod_contribuinte : QString();
}

void TF_ProcImportacaoNFP::Montar() {
    setObjectName(QStringLiteral("F_ProcImportacaoNFP"));
    // RzBitBtn1 is null until this call returns, so it has to come before the connections below.
    RzBitBtn1 = MontarComponentes(this, QStringLiteral("Importação de NFP/ECF"),
                                  QStringLiteral("Importação NFP / ECF - Arquivo Texto"),
                                  QStringLiteral("RzBitBtn1"), kIntervaloProgressoNFP);

    // Handlers may throw, as btnProcessarClick does when it rethrows, and Qt does not support an
    // exception leaving a slot; hence the passage through FuncoesVisuais::Protegido.
    auto ligar = [this](QAbstractButton* b, void (TF_ProcImportacaoNFP::*h)()) {
        connect(b, &QAbstractButton::clicked, this,
                [this, h] { FuncoesVisuais::Protegido([this, h] { (this->*h)(); }); });
    };
    ligar(btnProcessar, &TF_ProcImportacaoNFP::btnProcessarClick);
    ligar(btbSair, &TF_ProcImportacaoNFP::btbSairClick);
    ligar(BB_Ajuda, &TF_ProcImportacaoNFP::BB_AjudaClick);
    ligar(RzBitBtn1, &TF_ProcImportacaoNFP::RzBitBtn1Click);
    connect(grupoTipo_, &QButtonGroup::idClicked, this,
            [this](int i) { FuncoesVisuais::Protegido([this, i] { RG_TipoImportacaoClick(i); }); });
    connect(tmrimportacao, &QTimer::timeout, this,
            [this] { FuncoesVisuais::Protegido([this] { tmrimportacaoTimer(); }); });
    connect(t_principal, &QTimer::timeout, this,
            [this] { FuncoesVisuais::Protegido([this] { t_principalTimer(); }); });
    // The frame reports through callbacks instead of signals. They capture this window, so they
    // must not be called once it is gone.
    FM_FrameLOGIntegracao->AoTemporizar = [this] { FM_FrameLOGIntegracaotmrPrincipalTimer(); };
    FM_FrameLOGIntegracao->AoReprocessar = [this] {
        FM_FrameLOGIntegracaotbtReprocessarLOGClick();
    };
}

void TF_ProcImportacaoNFP::ConfigurarFormulario() {
    // The base goes first, so that the values assigned here are the ones that remain.
    TF_ProcessamentoPadrao::ConfigurarFormulario();
    FClasseObjeto = &TImportaNFP::staticMetaObject;
    FTituloFormulario = QStringLiteral(".:. Módulo de Importação de NFP/ECF .:. ");
    FHelpContext = QStringLiteral("ProcImportacaoNFP");
}

void TF_ProcImportacaoNFP::FormCreate() {
    TF_ProcessamentoPadrao::FormCreate();
    ConfigurarFormulario();
    PC_NFP->setCurrentIndex(0);
    // The data module's connection is preferred and the window's own is the fallback. With
    // neither, the frame is left unconfigured.
    TConexaoServidor* conexao = DM_Dados != nullptr && DM_Dados->ConexaoServidor() != nullptr
                                    ? DM_Dados->ConexaoServidor()
                                    : FConexaoServidor;
    if (conexao != nullptr)
        FM_FrameLOGIntegracao->ConfigurarFrame(
            conexao, Contribuinte(),
            DM_Dados != nullptr ? DM_Dados->DadosLogin.chave_licenca : QString());
    // Must follow ConfigurarFrame: page 0 loads the logs only if the frame already has a
    // connection.
    SelecionarPagina(0);
}

int TF_ProcImportacaoNFP::TipoImportacao() const {
    // checkedId gives -1 when no button is checked, which is read here as 0, the log page.
    return std::max(0, grupoTipo_->checkedId());
}

void TF_ProcImportacaoNFP::RG_TipoImportacaoClick(int Indice) {
    SelecionarPagina(Indice);
}

void TF_ProcImportacaoNFP::SelecionarPagina(int Indice) {
    // setChecked does not emit idClicked, so marking the button from code does not lead back into
    // this method.
    if (QAbstractButton* b = grupoTipo_->button(Indice))
        b->setChecked(true);
    if (Indice == 0) {
        PC_NFP->setCurrentWidget(TS_LOG);
        if (FM_FrameLOGIntegracao->ConexaoServidor() != nullptr)
            FM_FrameLOGIntegracao->ExibeLogs();
        btnProcessar->setEnabled(false);
    } else if (Indice == 1) {
        PC_NFP->setCurrentWidget(TS_Diretorio);
        btnProcessar->setEnabled(true);
    }
}

void TF_ProcImportacaoNFP::RzBitBtn1Click() {
    // A cancelled dialog returns an empty string, which clears the path; btnProcessarClick then
    // asks for a file.
    E_Caminho->setText(QFileDialog::getOpenFileName(this));
}

void TF_ProcImportacaoNFP::btbSairClick() {
    close();
}

void TF_ProcImportacaoNFP::BB_AjudaClick() {
    AbrirAjudaOnline();
}

void TF_ProcImportacaoNFP::FM_FrameLOGIntegracaotbtReprocessarLOGClick() {
    FM_FrameLOGIntegracao->tmrPrincipal->start();
    t_principal->start();
    // Stops both timers from its destructor, so they also stop when the reprocessing throws. The
    // call below blocks this handler, and the timers fire only when it lets events run.
    struct TParar {
        TF_ProcImportacaoNFP* j;
        ~TParar() {
            j->FM_FrameLOGIntegracao->tmrPrincipal->stop();
            j->t_principal->stop();
        }
    } parar{this};
    FM_FrameLOGIntegracao->tbtReprocessarLOGClick();
}

void TF_ProcImportacaoNFP::FM_FrameLOGIntegracaotmrPrincipalTimer() {
    const TFM_FrameLOG* f = FM_FrameLOGIntegracao;
    G_Status->setTitle(f->Status());
    L_PontoProc->setText(f->PontoProc());
    // A range of 0 to 0 would turn the bar into a busy indicator, so the maximum is at least 1. It
    // is set before the value, which is clamped to it: 7 of 5 shows 5, and 0 of 0 shows 0 of 1.
    PS_Processamento->setMaximum(std::max(1, f->TotalProc()));
    PS_Processamento->setValue(std::clamp(f->ParcialProc(), 0, PS_Processamento->maximum()));
    PS_Processamento->repaint();
}

void TF_ProcImportacaoNFP::tmrimportacaoTimer() {
    if (!ImportaNFP)
        return;
    L_PontoProc->setText(PontoProc);
    // The log handler may have left a record total as the maximum, so the percentage scale is set
    // again.
    PS_Processamento->setMaximum(100);
    // Text that is not a whole number converts to 0: an empty PercProc gives 0, "45" gives 45 and
    // "130" is cut to 100.
    PS_Processamento->setValue(std::clamp(PercProc.toInt(), 0, 100));
    PS_Processamento->repaint();
}

void TF_ProcImportacaoNFP::t_principalTimer() {
    // Acts only on the log page, and keeps the bar's current maximum, which the frame's handler
    // may have set.
    if (ObjetoNegocio() != nullptr && TipoImportacao() == 0) {
        PS_Processamento->setValue(std::clamp(PercProc.toInt(), 0, PS_Processamento->maximum()));
        // At zero percent the label keeps the text that the frame's handler wrote.
        if (PercProc.toInt() != 0)
            L_PontoProc->setText(PontoProc);
    }
    PS_Processamento->repaint();
}

bool TF_ProcImportacaoNFP::ValidarPeriodoImportacao(const QDate& Data) {
    // 30/12/1899 is day zero of a Delphi-style TDateTime, so it counts as no date. The caller
    // answers a missing day with the same message as a closed period.
    if (!Data.isValid() || Data == QDate(1899, 12, 30))
        return false;
    TNegocioPtr<TControleEscrita> controle =
        TClasseNegocio::Novo<TControleEscrita>(FConexaoServidor);
    if (DM_Dados != nullptr)
        controle->Setcnpj_licenca(DM_Dados->DadosLogin.chave_licenca);
    return controle->PermiteEdicaoPeriodo(Contribuinte(), QString(), Data, tefIndiferente);
}

void TF_ProcImportacaoNFP::btnProcessarClick() {
    if (E_Caminho->text().isEmpty()) {
        FuncoesVisuais::mensagem(QStringLiteral("Selecione um arquivo para a importação!"),
                                 QString(), tmpInformacao);
        return;
    }
    // An invalid day in the name reaches the user before anything else happens.
    const QString arquivo = E_Caminho->text();
    const QDate dia = TImportaNFP::DataDoNomeArquivo(arquivo);
    ImportaNFP = std::make_unique<TImportaNFP>(FConexaoServidor);
    // The refusals below return with the button still off; choosing the file page turns it on
    // again.
    btnProcessar->setEnabled(false);
    if (!ValidarPeriodoImportacao(dia)) {
        FuncoesVisuais::mensagem(
            QStringLiteral("O período que você tentou importar se encontra FECHADO.") +
                kNaoPermitidaNFP,
            QString(), tmpErro);
        return;
    }
    {
        // The inner scope ends this object's life before the import starts.
        TEspelhamentoLogLedravon espelho(FConexaoServidor, Contribuinte());
        if (FConexaoServidor->ExecSQLExiste(espelho.SQLExistemLogs(tfsExcetoXML))) {
            FM_FrameLOGIntegracao->ExibeLogs();
            FuncoesVisuais::mensagem(
                QStringLiteral("Existem Logs não processados!") + kNaoPermitidaNFP, QString(),
                tmpErro);
            return;
        }
    }

    // Events are processed during the run, so both buttons are off by now: a click could otherwise
    // close the window or start a second run inside this one.
    btbSair->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Override cursors stack. The flag follows the push, so that exactly one is popped later.
    FCursorEspera = true;
    QCoreApplication::processEvents();
    G_Status->setTitle(QStringLiteral("Status (Em Processamento)"));
    // A failure is held here until FinalizarExecucao has run, and rethrown afterwards. If both
    // fail, the first one is kept.
    std::exception_ptr falha;
    bool gravou = false;
    try {
        TImportaNFP& imp = *ImportaNFP;
        imp.SetDataImp(dia);
        imp.SetContribuinte(Contribuinte());
        imp.CarregarEstabelecimentos();
        // The dialog returns a full path, so the name carries it all and the directory stays
        // empty.
        imp.SetCaminhoArquivo(QString());
        imp.SetNomeArquivo(arquivo);
        imp.SetZQConector(DM_Dados != nullptr ? DM_Dados->ZQC_Dados() : nullptr);
        // The importer receives addresses of this window's strings. They are declared before
        // ImportaNFP in the class, so they are destroyed after it.
        imp.PontoProcessamento = &PontoProc;
        imp.PercProcessamento = &PercProc;
        imp.Setcnpj_licenca(DM_Dados != nullptr ? DM_Dados->DadosLogin.chave_licenca : QString());
        G_Status->setTitle(QStringLiteral("Importando NFP/ECF"));
        tmrimportacao->start();
        imp.ImportarArquivo();
        // Tested after the reading and before Gravar, so for a day already stored Gravar is not
        // called.
        if (imp.VerificaImportacao() > 0) {
            FuncoesVisuais::mensagem(QStringLiteral("Processo de Importação Cancelado! Já existe "
                                                    "Redução Z para este período!"),
                                     QString(), tmpInformacao);
            btnProcessar->setEnabled(true);
            btbSair->setEnabled(true);
            G_Status->setTitle(QStringLiteral("Status ()"));
            L_PontoProc->setText(QStringLiteral("Processamento Cancelado"));
            tmrimportacao->stop();
        } else {
            gravou = imp.Gravar();
            G_Status->setTitle(QStringLiteral("Status ()"));
            L_PontoProc->setText(QStringLiteral("()"));
        }
    } catch (...) {
        falha = std::current_exception();
    }
    try {
        FinalizarExecucao(gravou && !falha);
    } catch (...) {
        if (!falha)
            falha = std::current_exception();
    }
    if (falha)
        std::rethrow_exception(falha);
}

void TF_ProcImportacaoNFP::FinalizarExecucao(bool Gravou) {
    // Unlocks the window from its destructor, after the messages below have been closed and also
    // when one of the calls throws.
    struct TLiberar {
        TF_ProcImportacaoNFP* j;
        ~TLiberar() {
            j->tmrimportacao->stop();
            j->btbSair->setEnabled(true);
            j->btnProcessar->setEnabled(true);
            if (j->FCursorEspera) {
                QApplication::restoreOverrideCursor();
                j->FCursorEspera = false;
            }
        }
    } liberar{this};
    // Refreshes the logs first, because the test that follows reads the state this call leaves in
    // the data set.
    FM_FrameLOGIntegracao->ExibeLogs();
    if (FM_FrameLOGIntegracao->CDS_Logs()->Active()) {
        FuncoesVisuais::mensagem(QStringLiteral("Processo de Importação finalizado com Logs."),
                                 QString(), tmpInformacao);
        SelecionarPagina(0);
    } else if (!FConexaoServidor->Conectado() || !Gravou) {
        FuncoesVisuais::mensagem(QStringLiteral("Não Foi Possivel Estabelecer Conexão com o "
                                                "Servidor. Aguarde ... Nova Tentativa..."),
                                 QString(), tmpInformacao);
    } else {
        FuncoesVisuais::mensagem(QStringLiteral("Processo de Importação finalizado com sucesso."),
                                 QString(), tmpInformacao);
    }
}
