#pragma once

#include <QIcon>
#include <QList>
#include <QMainWindow>
#include <QString>

#include "U_MenuPrincipalTabela.h"

class QLabel;
class QMdiArea;
class QTimer;
class TMenuPrincipal;

// The main window: the frame of every module window (opened from the main
// menu as its child windows), the login at creation, the status bar with the
// logged user and taxpayer, and the connection watchdog.
//
// Creation is two-step: construct, then FormCreate (the modal login, the
// taxpayer's log-mirror check, the size and the clock check). Criar does both.
class TF_Principal : public QMainWindow {
    Q_OBJECT
  public:
    explicit TF_Principal(QWidget* parent = nullptr);
    ~TF_Principal() override;

    // Constructs the window and runs FormCreate.
    static TF_Principal* Criar();
    void FormCreate();
    // The window fills the available area of its screen: maximised when shown, and given that
    // area beforehand for a platform with no window manager to maximise it.
    void OcuparTela();

    // Recomputes the menu's enabled and visible states for the logged user and taxpayer.
    void AjustarMenusPrincipais();
    void T_PrincipalTimer();
    // The connection watchdog.
    void T_CheckConectionTimer();
    void MI_LogOffClick();
    void MI_SairClick();
    void ConectarViaShowMyPC();
    void ConectarViaAmmyyAdmin();
    void AtendimentoOnlineeAberturadeChamados1Click();
    // Does what a menu leaf does. Returns the child window opened, or nullptr
    // (modal windows, actions, failures).
    QWidget* AbrirItem(const TItemMenu& Item);
    // Clicks the leaf of that name (when it exists and is enabled).
    QWidget* AbrirItem(const QString& NomeItem);

    // The picture index a window opened from the menu received (-1 for none).
    static int IndiceIconeJanela(const QWidget* Janela);
    // The settings of the support items, section [SUPORTE] of the INI file:
    // SHOWMYPC and AMMYYADMIN (program paths, relative to the program's
    // folder when not absolute) and ATENDIMENTO (the help-desk page's address).
    static QString ConfiguracaoSuporte(const QString& Chave);

    TMenuPrincipal* MM_Principal() const { return menu_; }
    const QList<QIcon>& IL_Principal() const { return imagens_; }
    QMdiArea* MdiArea() const { return mdi_; }
    QTimer* T_Principal() const { return tPrincipal_; }
    QTimer* T_CheckConection() const { return tCheckConection_; }
    QLabel* SP_Usuario() const { return spUsuario_; }
    QLabel* SP_Contribuinte() const { return spContribuinte_; }
    QLabel* RzClockStatus1() const { return relogio_; }
    // The connection was up at some point since the program started.
    bool ConexaoJaAtiva() const { return conexaoJaAtiva_; }

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void MontarTela();
    void FormShow();
    // Checks and, if needed, rebuilds the logged taxpayer's integration-log
    // mirror tables.
    void VerificarEspelhamentoLog();
    void ItemAcionado(const TItemMenu* Item);
    bool Disponivel(const TItemMenu& Item) const;
    void ExecutarLogin();
    void IniciarProgramaSuporte(const QString& Chave);
    static bool ConexaoConectada();
    static void InstalarGanchosInterface();

    TMenuPrincipal* menu_ = nullptr;
    QList<QIcon> imagens_;
    QMdiArea* mdi_ = nullptr;
    QTimer* tPrincipal_ = nullptr;
    QTimer* tCheckConection_ = nullptr;
    QLabel* versao1_ = nullptr;
    QLabel* versao2_ = nullptr;
    QLabel* versao3_ = nullptr;
    QLabel* spUsuario_ = nullptr;
    QLabel* spContribuinte_ = nullptr;
    QLabel* relogio_ = nullptr;
    bool mostrado_ = false;
    bool conexaoJaAtiva_ = false;
    bool vigiando_ = false;
};

// The main window of the process, owner of the module windows.
extern TF_Principal* F_Principal;
