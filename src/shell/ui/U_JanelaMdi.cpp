#include "U_JanelaMdi.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>

namespace JanelaMdi {

namespace {

// The room a maximised child has: the area's own size once shown, else the screen's.
QSize Espaco(const QMdiArea* Area) {
    if (Area->isVisible())
        return Area->viewport()->size();
    const QScreen* tela =
        Area->screen() != nullptr ? Area->screen() : QGuiApplication::primaryScreen();
    return tela != nullptr ? tela->availableGeometry().size() : QSize();
}

// Closing the frame of a scrolled window asks the window itself, which may refuse.
class TFechamentoRolado : public QObject {
  public:
    TFechamentoRolado(QWidget* Janela, QObject* parent) : QObject(parent), janela_(Janela) {}

  protected:
    bool eventFilter(QObject* Objeto, QEvent* Evento) override {
        if (Evento->type() == QEvent::Close && !janela_.isNull() && janela_->isVisible() &&
            !janela_->close()) {
            Evento->ignore();
            return true;
        }
        return QObject::eventFilter(Objeto, Evento);
    }

  private:
    QPointer<QWidget> janela_;
};

// A window larger than the room inside a scroll area that carries its title, icon and
// properties.
QWidget* Rolagem(QWidget* Janela) {
    auto* rolagem = new QScrollArea();
    rolagem->setObjectName(Janela->objectName() + QStringLiteral("_Rolagem"));
    rolagem->setFrameShape(QFrame::NoFrame);
    rolagem->setWidgetResizable(true);
    rolagem->setWindowTitle(Janela->windowTitle());
    rolagem->setWindowIcon(Janela->windowIcon());
    for (const QByteArray& nome : Janela->dynamicPropertyNames())
        rolagem->setProperty(nome.constData(), Janela->property(nome.constData()));
    QObject::connect(Janela, &QWidget::windowTitleChanged, rolagem, &QWidget::setWindowTitle);
    QObject::connect(Janela, &QWidget::windowIconChanged, rolagem, &QWidget::setWindowIcon);
    rolagem->setWidget(Janela);
    return rolagem;
}

}  // namespace

QMdiSubWindow* Adicionar(QMdiArea* Area, QWidget* Janela) {
    Janela->setAttribute(Qt::WA_DeleteOnClose);
    const QSize espaco = Espaco(Area);
    const QSize minimo = Janela->minimumSizeHint().expandedTo(Janela->minimumSize());
    const bool rolar =
        espaco.isValid() && (minimo.width() > espaco.width() || minimo.height() > espaco.height());
    QMdiSubWindow* sub = Area->addSubWindow(rolar ? Rolagem(Janela) : Janela);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    if (rolar)
        sub->installEventFilter(new TFechamentoRolado(Janela, sub));
    // Queued: the frame closes once the window is gone, never while the frame itself is being
    // destroyed (its pending events go with it).
    QObject::connect(
        Janela, &QObject::destroyed, sub, [sub] { sub->close(); }, Qt::QueuedConnection);
    return sub;
}

}  // namespace JanelaMdi
