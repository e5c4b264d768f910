#include "U_Principal.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QDateTime>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLinearGradient>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPixmap>
#include <QPointer>
#include <QProcess>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QUrl>
#include <memory>

#include "U_Aplicacao.h"
#include "U_ArquivoIni.h"
#include "U_ChavesIni.h"
#include "U_ConexaoServidor.h"
#include "U_DM_Dados.h"
#include "U_ErroServidor.h"
#include "U_EspelhamentoLogLedravon.h"
#include "U_ExecutorAgendamentoInicio.h"
#include "U_FechamentoPopup.h"
#include "U_Formatacao.h"
#include "U_FuncoesBasicas.h"
#include "U_FuncoesVisuais.h"
#include "U_JanelaMdi.h"
#include "U_JanelasShell.h"
#include "U_Login.h"
#include "U_MenuPrincipal.h"
#include "U_RegistroJanelas.h"
#include "U_VorstalException.h"

TF_Principal* F_Principal = nullptr;

namespace {

const char* const kPropriedadeIcone = "IndiceImagem";

// Runs the event loop until the watched window is hidden or destroyed.
class TEsperaFechamento : public QObject {
  public:
    TEsperaFechamento(QWidget* janela, QEventLoop& laco) : janela_(janela), laco_(laco) {
        janela->installEventFilter(this);
        connect(janela, &QObject::destroyed, &laco, &QEventLoop::quit);
    }
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        if (objeto == janela_ && evento->type() == QEvent::Hide)
            laco_.quit();
        return false;
    }

  private:
    QWidget* janela_;
    QEventLoop& laco_;
};

// Shows a window modally and returns when it closes.
void ExecutarModal(QWidget* janela) {
    if (auto* d = qobject_cast<QDialog*>(janela)) {
        d->exec();
        return;
    }
    janela->setWindowFlag(Qt::Window, true);
    janela->setWindowModality(Qt::ApplicationModal);
    janela->setAttribute(Qt::WA_DeleteOnClose, false);
    QEventLoop laco;
    TEsperaFechamento espera(janela, laco);
    janela->show();
    laco.exec();
}

QString TextoFalhaConexao() {
    return QStringLiteral(
        "Falha na conexão com o servidor de Banco de Dados.Tentar Reconectar ao Banco Novamente.");
}

}  // namespace

TF_Principal::TF_Principal(QWidget* parent) : QMainWindow(parent) {
    F_Principal = this;
    // The menus and lists open again after they close, on every platform.
    TFechamentoPopup::Instalar();
    InstalarGanchosInterface();
    RegistrarJanelasShell();
    MontarTela();
}

TF_Principal::~TF_Principal() {
    if (F_Principal == this)
        F_Principal = nullptr;
}

TF_Principal* TF_Principal::Criar() {
    auto* janela = new TF_Principal();
    janela->FormCreate();
    return janela;
}

void TF_Principal::InstalarGanchosInterface() {
    TGanchosInterface& g = FuncoesBasicas::Ganchos();
    if (!g.AbrirEndereco)
        g.AbrirEndereco = [](const QString& endereco) {
            const QUrl url = QUrl::fromUserInput(endereco);
            return url.isValid() && QDesktopServices::openUrl(url);
        };
    if (!g.Bipe)
        g.Bipe = [] { QApplication::beep(); };
    if (!g.JanelaExiste)
        g.JanelaExiste = [](const QString& classe, const QString& titulo) {
            for (const QWidget* w : QApplication::topLevelWidgets()) {
                if ((classe.isEmpty() ||
                     QString::fromLatin1(w->metaObject()->className()) == classe) &&
                    (titulo.isEmpty() || w->windowTitle() == titulo))
                    return true;
            }
            return false;
        };
    if (!g.ImagemParaBytes)
        g.ImagemParaBytes = [](const QVariant& imagem) {
            QImage i = imagem.canConvert<QImage>() ? imagem.value<QImage>()
                                                   : imagem.value<QPixmap>().toImage();
            QByteArray bytes;
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            if (!i.isNull())
                i.save(&buffer, "PNG");
            return bytes;
        };
    if (!g.BytesParaImagem)
        g.BytesParaImagem = [](const QByteArray& bytes, TbasFormatImage formato) {
            const char* tipo = formato == ftiJPeg ? "JPG" : formato == ftiBitmap ? "BMP" : nullptr;
            QImage i;
            if (!i.loadFromData(bytes, tipo))
                i.loadFromData(bytes);
            return QVariant(i);
        };
}

// ------------------------------------------------------------------------------- layout

void TF_Principal::MontarTela() {
    setObjectName(QStringLiteral("F_Principal"));
    setWindowTitle(QStringLiteral("Ledravon"));

    imagens_ = TMenuPrincipal::ImagensPrincipais();
    menu_ = new TMenuPrincipal(menuBar(), imagens_, this);
    menu_->setObjectName(QStringLiteral("MM_Principal"));
    menu_->SetDisponibilidade([this](const TItemMenu& i) { return Disponivel(i); });
    connect(menu_, &TMenuPrincipal::ItemAcionado, this, &TF_Principal::ItemAcionado);

    mdi_ = new QMdiArea(this);
    mdi_->setObjectName(QStringLiteral("RzBackground1"));
    QLinearGradient fundo(0, 0, 0, 800);
    fundo.setColorAt(0, QColor(0, 120, 179));
    fundo.setColorAt(1, QColor(220, 235, 245));
    mdi_->setBackground(QBrush(fundo));
    setCentralWidget(mdi_);

    QStatusBar* barra = statusBar();
    barra->setObjectName(QStringLiteral("SB_Configuracao"));
    QFont negrito = barra->font();
    negrito.setBold(true);
    barra->setFont(negrito);
    auto pane = [&](const char* nome, const QString& texto, int esticar) {
        auto* l = new QLabel(texto, barra);
        l->setObjectName(QString::fromLatin1(nome));
        l->setFont(negrito);
        l->setFrameShape(QFrame::StyledPanel);
        barra->addWidget(l, esticar);
        return l;
    };
    const QString empresa = QCoreApplication::organizationName().isEmpty()
                                ? QStringLiteral("Ledravon")
                                : QCoreApplication::organizationName();
    versao1_ = pane("RzVersionInfoStatus1", empresa, 0);
    versao2_ = pane("RzVersionInfoStatus2", QStringLiteral("Ledravon"), 0);
    versao3_ = pane("RzVersionInfoStatus3", Aplicacao::Versao(), 0);
    spUsuario_ = pane("SP_Usuario", QStringLiteral("Usuário:"), 0);
    spContribuinte_ = pane("SP_Contribuinte", QStringLiteral("Contribuinte:"), 1);
    relogio_ = new QLabel(barra);
    relogio_->setObjectName(QStringLiteral("RzClockStatus1"));
    relogio_->setFont(negrito);
    barra->addPermanentWidget(relogio_);

    tPrincipal_ = new QTimer(this);
    tPrincipal_->setObjectName(QStringLiteral("T_Principal"));
    tPrincipal_->setInterval(1000);
    connect(tPrincipal_, &QTimer::timeout, this, &TF_Principal::T_PrincipalTimer);
    tCheckConection_ = new QTimer(this);
    tCheckConection_->setObjectName(QStringLiteral("T_CheckConection"));
    tCheckConection_->setInterval(5000);
    connect(tCheckConection_, &QTimer::timeout, this, &TF_Principal::T_CheckConectionTimer);

    conexaoJaAtiva_ = DM_Dados != nullptr && DM_Dados->ConexaoOk;
}

// ------------------------------------------------------------------------------- creation

void TF_Principal::ExecutarLogin() {
    TF_Login login(this);
    login.exec();
}

void TF_Principal::FormCreate() {
    // 1. Who works, and for which taxpayer.
    ExecutarLogin();
    if (TF_Login::EncerramentoSolicitado())
        return;
    // 2. The taxpayer's integration-log mirror tables.
    if (DM_Dados != nullptr && !DM_Dados->DadosLogin.cod_contribuinte.isEmpty())
        VerificarEspelhamentoLog();
    // 3.
    OcuparTela();
    // 4. The clock check needs the server: an offline start skips it (waiting for
    // a server that is not there would hang the start).
    if (DM_Dados != nullptr && DM_Dados->ConexaoOk && DM_Dados->ConexaoServidor() != nullptr) {
        try {
            FuncoesVisuais::AlertaAjusteData(DM_Dados->ConexaoServidor(), 1800000);
        } catch (...) {
            FuncoesVisuais::MostrarExcecao();
        }
        // 5. Queued schedules need a job runner on this database: start one beside the
        // program when none is connected (a failure is logged; the schedules wait).
        ExecutorAgendamento::IniciarSeAusente(DM_Dados->ConexaoServidor());
    }
}

void TF_Principal::OcuparTela() {
    if (const QScreen* tela = screen())
        setGeometry(tela->availableGeometry());
    setWindowState(windowState() | Qt::WindowMaximized);
}

void TF_Principal::VerificarEspelhamentoLog() {
    // Only the mirrors that differ from their tables are rebuilt, keeping their rows.
    if (DM_Dados->ConexaoServidor() == nullptr)
        return;
    try {
        TEspelhamentoLogLedravon espelhamento(DM_Dados->ConexaoServidor(),
                                              DM_Dados->DadosLogin.cod_contribuinte);
        QStringList tabelas;
        espelhamento.CarregaListaTabelasLOG(tabelas);
        if (!espelhamento.ValidarEstruturaTabelasLog(tabelas))
            espelhamento.AcertarEstruturaTabelasLog(tabelas);
    } catch (...) {
        FuncoesVisuais::MostrarExcecao();
    }
}

void TF_Principal::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!mostrado_) {
        mostrado_ = true;
        FormShow();
    }
}

void TF_Principal::FormShow() {
    AjustarMenusPrincipais();
    tPrincipal_->start();
    tCheckConection_->start();
    T_PrincipalTimer();
}

// ------------------------------------------------------------------------------- menu

bool TF_Principal::ConexaoConectada() {
    if (DM_Dados == nullptr)
        return false;
    TConexaoServidor* c = DM_Dados->ConexaoServidor();
    return c != nullptr && c->Conectado();
}

bool TF_Principal::Disponivel(const TItemMenu& Item) const {
    switch (Item.Modo) {
        case maSuporteShowMyPC:
            return !ConfiguracaoSuporte(QStringLiteral("SHOWMYPC")).isEmpty();
        case maSuporteAmmyy:
            return !ConfiguracaoSuporte(QStringLiteral("AMMYYADMIN")).isEmpty();
        case maAtendimento:
            return !ConfiguracaoSuporte(QStringLiteral("ATENDIMENTO")).isEmpty();
        default:
            return Item.ClasseJanela().isEmpty() ||
                   RegistroJanelas::Registrada(Item.ClasseJanela());
    }
}

void TF_Principal::AjustarMenusPrincipais() {
    const bool conexaoOk = DM_Dados != nullptr && DM_Dados->ConexaoOk;
    menu_->HabilitarMenusConexao(conexaoOk);
    if (DM_Dados == nullptr || DM_Dados->DadosLogin.cod_contribuinte.isEmpty())
        menu_->HabilitarMenusContribuinte(ConexaoConectada());
    menu_->DefinirVisivel(QStringLiteral("MI_EstoqueAbertura"), false);
    // The administrator menu: the built-in administrator only.
    menu_->DefinirVisivel(
        QStringLiteral("MI_VorstalTools"),
        DM_Dados != nullptr && DM_Dados->DadosLogin.cod_usuario == QLatin1String("1"));
}

QString TF_Principal::ConfiguracaoSuporte(const QString& Chave) {
    if (DM_Dados == nullptr || DM_Dados->ArquivoIni() == nullptr)
        return QString();
    return ChavesIni::Ler(DM_Dados->ArquivoIni()->ArquivoCompleto(), QStringLiteral("SUPORTE"),
                          Chave);
}

void TF_Principal::ItemAcionado(const TItemMenu* Item) {
    if (Item != nullptr)
        AbrirItem(*Item);
}

QWidget* TF_Principal::AbrirItem(const QString& NomeItem) {
    const TItemMenu* item = ItemMenuPrincipal(NomeItem);
    QAction* acao = menu_->Acao(NomeItem);
    if (item == nullptr || acao == nullptr || !acao->isEnabled())
        return nullptr;
    return AbrirItem(*item);
}

QWidget* TF_Principal::AbrirItem(const TItemMenu& Item) {
    switch (Item.Modo) {
        case maNenhum:
            return nullptr;
        case maLogOff:
            MI_LogOffClick();
            return nullptr;
        case maSair:
            MI_SairClick();
            return nullptr;
        case maSuporteShowMyPC:
            ConectarViaShowMyPC();
            return nullptr;
        case maSuporteAmmyy:
            ConectarViaAmmyyAdmin();
            return nullptr;
        case maAtendimento:
            AtendimentoOnlineeAberturadeChamados1Click();
            return nullptr;
        default:
            break;
    }

    const QString classe = Item.ClasseJanela();
    const int icone = Item.IconeJanela();
    QWidget* janela = nullptr;
    try {
        janela = RegistroJanelas::Criar(classe, Item.Modo == maTipoDocumento ? nullptr : this,
                                        QString::fromLatin1(Item.Argumento));
    } catch (...) {
        FuncoesVisuais::MostrarExcecao();
        return nullptr;
    }
    if (janela == nullptr) {
        FuncoesVisuais::mensagem(
            QStringLiteral("A janela \"%1\" não está disponível nesta instalação.")
                .arg(Item.CaptionItem().remove(QLatin1Char('&'))),
            QString(), tmpAlerta);
        return nullptr;
    }
    auto definirIcone = [&](QWidget* w) {
        w->setProperty(kPropriedadeIcone, icone);
        if (icone >= 0 && icone < imagens_.size())
            w->setWindowIcon(imagens_.at(icone));
    };

    if (Item.Modo == maModal) {
        if (classe != QLatin1String("TF_IntegracaoAlertaFiscal"))
            definirIcone(janela);
        QPointer<QWidget> guarda(janela);
        try {
            ExecutarModal(janela);
        } catch (...) {
            FuncoesVisuais::MostrarExcecao();
        }
        delete guarda.data();
        return nullptr;
    }

    definirIcone(janela);
    QMdiSubWindow* sub = JanelaMdi::Adicionar(mdi_, janela);
    sub->setWindowIcon(janela->windowIcon());
    sub->setProperty(kPropriedadeIcone, icone);
    janela->show();
    sub->show();
    if (Item.Modo == maTamanhoNormal)
        sub->showNormal();
    else if (Item.Modo != maTamanhoProprio)
        sub->showMaximized();
    return janela;
}

int TF_Principal::IndiceIconeJanela(const QWidget* Janela) {
    if (Janela == nullptr)
        return -1;
    const QVariant v = Janela->property(kPropriedadeIcone);
    return v.isValid() ? v.toInt() : -1;
}

// ------------------------------------------------------------------------------- timers

void TF_Principal::T_PrincipalTimer() {
    if (DM_Dados == nullptr)
        return;
    if (DM_Dados->RemontarMenu) {
        DM_Dados->RemontarMenu = false;
        AjustarMenusPrincipais();
    }
    const TRecDadosLogin& d = DM_Dados->DadosLogin;
    spUsuario_->setText(QStringLiteral("Usuário: ") + d.cod_usuario + QStringLiteral(" - ") +
                        d.nome_usuario);
    spContribuinte_->setText(QStringLiteral("Contribuinte: ") + d.cod_contribuinte +
                             QStringLiteral(" - ") + d.nom_contribuinte);
    relogio_->setText(DateTimeToStr(QDateTime::currentDateTime()));
}

void TF_Principal::T_CheckConectionTimer() {
    // A modal window (a message, a dialog, a report preview) runs its own event loop: the check
    // waits for it to close rather than open another loop inside it.
    if (vigiando_ || DM_Dados == nullptr || QApplication::activeModalWidget() != nullptr ||
        QApplication::activePopupWidget() != nullptr)
        return;
    TConexaoServidor* c = DM_Dados->ConexaoServidor();
    // No connection object (a connector without an access path): nothing to reopen.
    // A connection waiting in its own reconnect loop is left to it.
    if (c == nullptr || c->AguardandoConexao())
        return;
    // The flag goes down however the check ends, or no check would run again.
    vigiando_ = true;
    const std::unique_ptr<bool, void (*)(bool*)> baixar(&vigiando_, [](bool* v) { *v = false; });
    auto falha = [c](const std::exception& e) {
        c->GravarLog(tlErro,
                     QStringLiteral("[Tela Principal] Falha na conexão com o servidor de Banco de "
                                    "Dados. Erro:  ") +
                         MensagemExcecao(e),
                     true);
    };
    if (!conexaoJaAtiva_) {
        // Until the connection has been up once (an offline start), one quiet
        // attempt per tick.
        if (!c->Conectado()) {
            try {
                c->AbrirConexao();
            } catch (const std::exception& e) {
                falha(e);
            }
        }
        conexaoJaAtiva_ = c->Conectado();
    } else {
        while (!c->Conectado()) {
            try {
                c->AbrirConexao();
            } catch (const std::exception& e) {
                tCheckConection_->stop();
                FuncoesVisuais::mensagem(TextoFalhaConexao(), MensagemExcecao(e), tmpAlerta);
                falha(e);
                tCheckConection_->start();
            }
        }
    }
    if (conexaoJaAtiva_)
        FuncoesBasicas::LiberarMemoriaLivre();
}

// ------------------------------------------------------------------------------- actions

void TF_Principal::MI_LogOffClick() {
    tCheckConection_->stop();
    ExecutarLogin();
    if (TF_Login::EncerramentoSolicitado()) {
        close();
        return;
    }
    AjustarMenusPrincipais();
    // The watchdog watches the new session too.
    tCheckConection_->start();
}

void TF_Principal::MI_SairClick() {
    close();
}

void TF_Principal::IniciarProgramaSuporte(const QString& Chave) {
    const QString configurado = ConfiguracaoSuporte(Chave);
    if (configurado.isEmpty())
        return;
    const QString programa = QDir::isAbsolutePath(configurado)
                                 ? configurado
                                 : QDir(Aplicacao::Pasta()).filePath(configurado);
    const QFileInfo info(programa);
    if (!info.isFile() || !info.isExecutable()) {
        FuncoesVisuais::mensagem(
            QStringLiteral("O programa de suporte remoto não foi encontrado: %1").arg(programa),
            QStringLiteral("Verifique a chave %1 da seção [SUPORTE] do arquivo de configuração.")
                .arg(Chave),
            tmpAlerta);
        return;
    }
    if (!QProcess::startDetached(programa, {}, info.absolutePath()))
        FuncoesVisuais::mensagem(
            QStringLiteral("Não foi possível iniciar o programa de suporte remoto: %1")
                .arg(programa),
            QString(), tmpAlerta);
}

void TF_Principal::ConectarViaShowMyPC() {
    IniciarProgramaSuporte(QStringLiteral("SHOWMYPC"));
}

void TF_Principal::ConectarViaAmmyyAdmin() {
    IniciarProgramaSuporte(QStringLiteral("AMMYYADMIN"));
}

void TF_Principal::AtendimentoOnlineeAberturadeChamados1Click() {
    const QString pagina = ConfiguracaoSuporte(QStringLiteral("ATENDIMENTO"));
    if (pagina.isEmpty())
        return;
    try {
        if (!FuncoesBasicas::JumpTo(pagina))
            FuncoesVisuais::mensagem(
                QStringLiteral("Não foi possível abrir a página de atendimento: %1").arg(pagina),
                QString(), tmpAlerta);
    } catch (...) {
        FuncoesVisuais::MostrarExcecao();
    }
}
