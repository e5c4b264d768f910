/*
 * Drives the import of one municipal service invoice text file from a window. The version is read
 * from the file's header before anything is created, because it decides whether the file is
 * accepted and how PrepararImportador sets up the importer. btnProcessarClick then refuses the run
 * if logs are pending, locks the window, reads and stores the file, and leaves through
 * FinalizarExecucao even after an exception. Progress travels through PontoProc and PercProc,
 * which the importer fills and the timer handlers show. Between runs the log page is served by the
 * frame, whose clear and reprocess actions come back here through callbacks.
 */
#include "U_ProcImportacaoNFS.h"

#include <QApplication>
#include <QBoxLayout>
#include <QButtonGroup>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStringDecoder>
#include <QTimer>
#include <algorithm>
#include <exception>

#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_DM_Dados.h"
#include "U_EspelhamentoLogLedravon.h"
#include "U_FrameLogIntegracao.h"
#include "U_FuncoesVisuais.h"
#include "U_ImportaExportaNFServico.h"
#include "U_TiposFiscais.h"
#include "U_VorstalException.h"

namespace {

// Starts with a line break because it is joined to the end of the refusal's reason.
const QString kNaoPermitidaNFS = QStringLiteral("\r\n >> Importação não permitida! <<");
constexpr int kIntervaloProgressoNFS = 5000;

}  // namespace

TF_ProcImportacaoNFS::TF_ProcImportacaoNFS(QWidget* parent) : TF_ProcessamentoPadrao(parent) {
    Montar();
}

TF_ProcImportacaoNFS::~TF_ProcImportacaoNFS() {
    // Takes the wait cursor back if the window dies during a run; otherwise the whole application
    // would keep it.
    if (FCursorEspera)
        QApplication::restoreOverrideCursor();
}

QString TF_ProcImportacaoNFS::Contribuinte() const {
    return DM_Dados != nullptr ? DM_Dados->DadosLogin.cod_contribuinte : QString();
}

QString TF_ProcImportacaoNFS::Licenca() const {
    // An absent data module gives an empty licence, which goes on to the frame and the importer as
    // it is.
    return DM_Dados != nullptr ? DM_Dados->DadosLogin.chave_licenca : QString();
}

void TF_ProcImportacaoNFS::Montar() {
    setObjectName(QStringLiteral("F_ProcImportacaoNFS"));
    // The connections below need btnAbrir, which is null until this call returns.
    btnAbrir = MontarComponentes(this, QStringLiteral("Importação de NF Serviço"),
                                 QStringLiteral("Importação NFP / ECF - Arquivo Texto"),
                                 QStringLiteral("btnAbrir"), kIntervaloProgressoNFS);

    // The pointer to member lets one lambda serve the four buttons. Protegido stands between Qt
    // and the handlers because an exception must not leave a slot.
    auto ligar = [this](QAbstractButton* b, void (TF_ProcImportacaoNFS::*h)()) {
        connect(b, &QAbstractButton::clicked, this,
                [this, h] { FuncoesVisuais::Protegido([this, h] { (this->*h)(); }); });
    };
    ligar(btnProcessar, &TF_ProcImportacaoNFS::btnProcessarClick);
    ligar(btbSair, &TF_ProcImportacaoNFS::btbSairClick);
    ligar(BB_Ajuda, &TF_ProcImportacaoNFS::BB_AjudaClick);
    ligar(btnAbrir, &TF_ProcImportacaoNFS::btnAbrirClick);
    connect(grupoTipo_, &QButtonGroup::idClicked, this,
            [this](int i) { FuncoesVisuais::Protegido([this, i] { RG_TipoImportacaoClick(i); }); });
    connect(tmrimportacao, &QTimer::timeout, this,
            [this] { FuncoesVisuais::Protegido([this] { tmrimportacaoTimer(); }); });
    connect(t_principal, &QTimer::timeout, this,
            [this] { FuncoesVisuais::Protegido([this] { t_principalTimer(); }); });
    // These callbacks hold this window's address, so the frame must not call them after the window
    // is destroyed.
    FM_FrameLOGIntegracao->AoTemporizar = [this] { FM_FrameLOGIntegracaotmrPrincipalTimer(); };
    FM_FrameLOGIntegracao->AoLimpar = [this] { FM_FrameLOGIntegracaotbtLimpaLOGClick(); };
    FM_FrameLOGIntegracao->AoReprocessar = [this] {
        FM_FrameLOGIntegracaotbtReprocessarLOGClick();
    };
}

void TF_ProcImportacaoNFS::ConfigurarFormulario() {
    // Called before the assignments, so that the values set here prevail over the base's.
    TF_ProcessamentoPadrao::ConfigurarFormulario();
    FClasseObjeto = &TImportaExportaNFServico::staticMetaObject;
    FTituloFormulario = QStringLiteral(".:. Módulo de Importação de NFS .:. ");
    FHelpContext = QStringLiteral("ProcImportacaoNFS");
}

void TF_ProcImportacaoNFS::FormCreate() {
    TF_ProcessamentoPadrao::FormCreate();
    ConfigurarFormulario();
    PC_NFP->setCurrentIndex(0);
    // The window's own connection is used only if the data module, or its connection, is missing.
    TConexaoServidor* conexao = DM_Dados != nullptr && DM_Dados->ConexaoServidor() != nullptr
                                    ? DM_Dados->ConexaoServidor()
                                    : FConexaoServidor;
    if (conexao != nullptr)
        FM_FrameLOGIntegracao->ConfigurarFrame(conexao, Contribuinte(), Licenca());
    // Comes last because the log page asks the frame for its connection before it loads anything.
    SelecionarPagina(0);
}

int TF_ProcImportacaoNFS::TipoImportacao() const {
    // With no button checked, checkedId is -1 and the result is 0, the log page.
    return std::max(0, grupoTipo_->checkedId());
}

void TF_ProcImportacaoNFS::RG_TipoImportacaoClick(int Indice) {
    SelecionarPagina(Indice);
}

void TF_ProcImportacaoNFS::SelecionarPagina(int Indice) {
    // An index without a button gives null and marks nothing. Checking from code emits no
    // idClicked, so there is no recursion.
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

void TF_ProcImportacaoNFS::btnAbrirClick() {
    // A cancelled dialog empties the path.
    E_Caminho->setText(QFileDialog::getOpenFileName(
        this, QStringLiteral("Selecione o arquivo para importação:"), QString(),
        QStringLiteral("Arquivos Textos (*.txt);;Todos os Arquivos (*.*)")));
}

void TF_ProcImportacaoNFS::btbSairClick() {
    close();
}

void TF_ProcImportacaoNFS::BB_AjudaClick() {
    AbrirAjudaOnline();
}

void TF_ProcImportacaoNFS::FM_FrameLOGIntegracaotbtLimpaLOGClick() {
    FM_FrameLOGIntegracao->tbtLimpaLOGClick();
    // Follows the clearing, so the filter is still as the user left it while the logs are cleared.
    FM_FrameLOGIntegracao->SetItemIndexFiltro(0);
}

void TF_ProcImportacaoNFS::FM_FrameLOGIntegracaotbtReprocessarLOGClick() {
    FM_FrameLOGIntegracao->tmrPrincipal->start();
    t_principal->start();
    // The destructor stops both timers whether the reprocessing returns or throws; otherwise they
    // would keep overwriting the status after the work is over.
    struct TParar {
        TF_ProcImportacaoNFS* j;
        ~TParar() {
            j->FM_FrameLOGIntegracao->tmrPrincipal->stop();
            j->t_principal->stop();
        }
    } parar{this};
    FM_FrameLOGIntegracao->tbtReprocessarLOGClick();
}

void TF_ProcImportacaoNFS::FM_FrameLOGIntegracaotmrPrincipalTimer() {
    const TFM_FrameLOG* f = FM_FrameLOGIntegracao;
    G_Status->setTitle(f->Status());
    L_PontoProc->setText(f->PontoProc());
    // The maximum is set first because the value is clamped to it. With no records it is 1 instead
    // of 0, since an empty range makes Qt draw a busy indicator.
    PS_Processamento->setMaximum(std::max(1, f->TotalProc()));
    PS_Processamento->setValue(std::clamp(f->ParcialProc(), 0, PS_Processamento->maximum()));
    PS_Processamento->repaint();
}

void TF_ProcImportacaoNFS::tmrimportacaoTimer() {
    if (!ImportaExportaNFServico)
        return;
    L_PontoProc->setText(PontoProc);
    // Back to a percentage scale, as the log handler uses the record total for the same bar.
    PS_Processamento->setMaximum(100);
    // PercProc is text: an empty or non-numeric value counts as 0, and "101" is cut to 100.
    PS_Processamento->setValue(std::clamp(PercProc.toInt(), 0, 100));
    PS_Processamento->repaint();
}

void TF_ProcImportacaoNFS::t_principalTimer() {
    if (ObjetoNegocio() != nullptr && TipoImportacao() == 0) {
        PS_Processamento->setValue(std::clamp(PercProc.toInt(), 0, PS_Processamento->maximum()));
        // Zero leaves the label alone, so an import that has reported nothing does not erase the
        // frame's text.
        if (PercProc.toInt() != 0)
            L_PontoProc->setText(PontoProc);
    }
    PS_Processamento->repaint();
}

TTipoModeloIntegracaoNFS TF_ProcImportacaoNFS::IdentificarVersaoArquivo(const QString& Caminho) {
    QFile arquivo(Caminho);
    // A file that exists but cannot be opened raises the same alert as a missing one.
    if (!arquivo.exists() || !arquivo.open(QIODevice::ReadOnly))
        throw EVorstalAlert(
            QStringLiteral("[TF_ProcImportacaoNFS] O arquivo especificado não foi encontrado."));
    QStringDecoder decodificador("windows-1252");
    // Blank lines and lines that do not start with "1" are passed over, so the header need not be
    // the first line. The test uses the untrimmed line: a space before the "1" means it is not a
    // header.
    while (!arquivo.atEnd()) {
        const QString linha = decodificador.decode(arquivo.readLine());
        if (linha.trimmed().isEmpty())
            continue;
        // From "1002ABC" the three characters after the "1" are taken, giving "002". Spaces are
        // removed before the conversion, so "12  " gives "2".
        if (linha.startsWith(QLatin1Char('1')))
            return TImportaExportaNFServico::StringToTipoModeloIntegracaoNFS(
                linha.mid(1, 3).remove(QLatin1Char(' ')));
    }
    return tminV001;  // no header: the first version
}

void TF_ProcImportacaoNFS::PrepararImportador(const QString& Caminho,
                                              TTipoModeloIntegracaoNFS Versao) {
    TImportaExportaNFServico& imp = *ImportaExportaNFServico;
    // Set before the layout is looked at, so that CriarObjetos already finds the version in place.
    imp.SetTipoModeloIntegracaoNFS(Versao);
    // This method runs twice in one import; objects that already exist are kept by the second
    // call.
    if (imp.LayOut() == nullptr)
        imp.CriarObjetos(Licenca());
    imp.SetDataImp(TDateTime());
    imp.SetContribuinte(Contribuinte());
    // The path chosen in the dialog is complete, so it goes whole into the name and the directory
    // stays empty.
    imp.SetCaminhoArquivo(QString());
    imp.SetNomeArquivo(Caminho);
    imp.SetZQConector(DM_Dados != nullptr ? DM_Dados->ZQC_Dados() : nullptr);
    // The importer writes straight into these two strings. The class declares them before the
    // importer, so they outlive it.
    imp.PontoProcessamento = &PontoProc;
    imp.PercProcessamento = &PercProc;
    imp.Setcnpj_licenca(Licenca());
    imp.SetTipoArquivo(taTXT);
}

void TF_ProcImportacaoNFS::btnProcessarClick() {
    if (E_Caminho->text().isEmpty()) {
        FuncoesVisuais::mensagem(QStringLiteral("Selecione um arquivo para a importação!"),
                                 QString(), tmpInformacao);
        return;
    }
    // A copy, because the edit box could change while events are processed during the run.
    const QString arquivo = E_Caminho->text();
    // Versions 004 to 006 are named by the file system but have no layout: refused alike.
    const TTipoModeloIntegracaoNFS versao = IdentificarVersaoArquivo(arquivo);
    // Tested before the importer is replaced and the button disabled, so a refused version leaves
    // the window as it was.
    if (versao != tminV001 && versao != tminV002 && versao != tminV003) {
        FuncoesVisuais::mensagem(
            QStringLiteral("Arquivo sem definição de layout não pode ser importado.\r"
                           "Processo de Importação Cancelado!"),
            QString(), tmpInformacao);
        return;
    }
    ImportaExportaNFServico = std::make_unique<TImportaExportaNFServico>(FConexaoServidor);
    PrepararImportador(arquivo, versao);
    btnProcessar->setEnabled(false);
    {
        TEspelhamentoLogLedravon espelho(FConexaoServidor, Contribuinte());
        if (FConexaoServidor->ExecSQLExiste(espelho.SQLExistemLogs(tfsExcetoXML))) {
            FuncoesVisuais::mensagem(
                QStringLiteral("Existem Logs não processados!") + kNaoPermitidaNFS, QString(),
                tmpErro);
            // Takes the user to the pending records, and keeps the run disabled until the file
            // page is chosen.
            SelecionarPagina(0);
            return;
        }
    }

    // Events run during the import, so leaving has to be blocked as well as a second start.
    btbSair->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    FCursorEspera = true;
    // Lets the window repaint before the import occupies the thread.
    QCoreApplication::processEvents();
    G_Status->setTitle(QStringLiteral("Status (Em Processamento)"));
    PS_Processamento->setStyleSheet(
        QStringLiteral("QProgressBar::chunk { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, "
                       "stop:0 rgb(0, 255, 64), stop:1 rgb(0, 64, 64)); }"));
    std::exception_ptr falha;
    bool gravou = false;
    try {
        // Being inside the try, a failure here still goes through FinalizarExecucao. One in the
        // earlier preparation leaves directly, when the window is not locked yet.
        PrepararImportador(arquivo, versao);
        G_Status->setTitle(QStringLiteral("Importando NFS"));
        tmrimportacao->start();
        TImportaExportaNFServico& imp = *ImportaExportaNFServico;
        // Captures nothing, so the importer can keep it without depending on this window's
        // lifetime.
        imp.AoAvisar = [](const QString& Texto) {
            FuncoesVisuais::mensagem(Texto, QStringLiteral("Aviso"), tmpInformacao);
        };
        imp.ImportarArquivo();
        // A true result skips Gravar and leaves gravou false.
        if (!imp.VerificaImportacao()) {
            gravou = imp.Gravar();
            // Covers a refusal that Gravar reports by returning false; one that it throws goes to
            // the catch and is rethrown at the end.
            if (!gravou && !imp.MensagemFalha().isEmpty())
                FuncoesVisuais::mensagem(imp.MensagemFalha(), QString(), tmpErro);
        }
        G_Status->setTitle(QStringLiteral("Status ()"));
        L_PontoProc->setText(QStringLiteral("()"));
    } catch (...) {
        falha = std::current_exception();
    }
    try {
        FinalizarExecucao(gravou && !falha, !falha);
    } catch (...) {
        // An error while finishing is kept only if the import itself did not fail, so the first
        // cause is the one reported.
        if (!falha)
            falha = std::current_exception();
    }
    if (falha)
        std::rethrow_exception(falha);
}

void TF_ProcImportacaoNFS::FinalizarExecucao(bool Gravou, bool Mensagem) {
    // Releases timer, buttons and cursor on every way out, including the early return for a failed
    // run and an exception from ExibeLogs.
    struct TLiberar {
        TF_ProcImportacaoNFS* j;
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
    FM_FrameLOGIntegracao->ExibeLogs();
    if (!Mensagem)
        return;  // the failure itself reaches the user
    // Logs take precedence over the other two outcomes: a run that left records there is reported
    // so, whether or not it was stored.
    if (FM_FrameLOGIntegracao->CDS_Logs()->Active()) {
        FuncoesVisuais::mensagem(QStringLiteral("Processo de Importação finalizado com Logs."),
                                 QString(), tmpInformacao);
        SelecionarPagina(0);
    } else if (!FConexaoServidor->Conectado() || !Gravou) {
        FuncoesVisuais::mensagem(QStringLiteral("Não Foi Possivel Estabelecer Conexão com o "
                                                "Servidor. Aguarde ... Nova Tentativa..."),
                                 QString(), tmpInformacao);
    } else {
        FuncoesVisuais::mensagem(QStringLiteral("Processo de Importação finalizado."), QString(),
                                 tmpInformacao);
    }
}
