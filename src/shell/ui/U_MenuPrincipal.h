#pragma once

#include <QHash>
#include <QIcon>
#include <QList>
#include <QObject>
#include <QString>
#include <functional>

#include "U_MenuPrincipalTabela.h"

class QAction;
class QMenu;
class QMenuBar;

// The main menu built from its table: one QMenu per top menu and submenu
// (object name = the item's name, also on its menu action) and one QAction
// per leaf (object name = the item's name; separators have none). Its enabled
// and visible states change only through the passes below.
class TMenuPrincipal : public QObject {
    Q_OBJECT
  public:
    // Whether a leaf can do anything at all: a window class that is
    // registered, a support launcher whose setting is given. A leaf that
    // cannot is disabled by every pass.
    using TDisponibilidade = std::function<bool(const TItemMenu& Item)>;

    TMenuPrincipal(QMenuBar* Barra, const QList<QIcon>& Imagens, QObject* parent = nullptr);
    ~TMenuPrincipal() override;

    // The pictures of the menu and of the windows it opens (IL_Principal),
    // drawn by the program: a numbered square per index.
    static QList<QIcon> ImagensPrincipais();
    // How many pictures there are (indices 0 to this - 1).
    static int QuantidadeImagens();

    void SetDisponibilidade(TDisponibilidade Disponibilidade) {
        disponibilidade_ = std::move(Disponibilidade);
    }
    // By default: the leaf's window class is registered (leaves without a class can).
    bool Disponivel(const TItemMenu& Item) const;

    // A leaf's action, or a top menu's or submenu's menu action; nullptr when unknown.
    QAction* Acao(const QString& Nome) const;
    // A top menu or submenu; nullptr when unknown.
    QMenu* Menu(const QString& Nome) const;
    // Every leaf action, separators included, in menu order.
    const QList<QAction*>& Folhas() const { return folhas_; }
    // The table item of an action, or nullptr.
    const TItemMenu* Item(const QAction* Acao) const { return itens_.value(Acao, nullptr); }

    // Each leaf enabled when the connection was opened at start (ConexaoOk);
    // settings, log-off and exit always. Then "Estoque de Abertura" hidden.
    void HabilitarMenusConexao(bool ConexaoOk);
    // Each leaf disabled except settings, log-off and exit, and the taxpayer
    // register while the connection is up. Then "Estoque de Abertura" hidden.
    void HabilitarMenusContribuinte(bool Conectado);
    // Shows or hides an item (a top menu through its menu action).
    void DefinirVisivel(const QString& Nome, bool Visivel);

  signals:
    // A leaf was clicked.
    void ItemAcionado(const TItemMenu* Item);

  private:
    // Applies `regra` to every leaf (separators included), masked by Disponivel.
    void Habilitar(const std::function<bool(const TItemMenu&)>& regra);
    static bool SempreHabilitado(const TItemMenu& Item);

    QHash<QString, QAction*> acoes_;
    QHash<QString, QMenu*> menus_;
    QHash<const QAction*, const TItemMenu*> itens_;
    QList<QAction*> folhas_;
    TDisponibilidade disponibilidade_;
};
