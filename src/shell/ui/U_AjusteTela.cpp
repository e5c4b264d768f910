#include "U_AjusteTela.h"

#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QWidget>

namespace AjusteTela {

namespace {

const char* const kAjustada = "ledravon_ajustada_tela";

// The widget's frame beyond its client area (title bar and borders), once shown.
QSize Moldura(const QWidget* Janela) {
    const QSize m = Janela->frameGeometry().size() - Janela->geometry().size();
    return m.isValid() ? m : QSize();
}

// Its least width is the content's and a vertical scroll bar; its least height a few lines.
class TRolagemVertical : public QScrollArea {
  public:
    using QScrollArea::QScrollArea;
    QSize minimumSizeHint() const override {
        const QWidget* c = widget();
        const int largura = (c != nullptr ? c->minimumSizeHint().width() : 0) +
                            verticalScrollBar()->sizeHint().width() + 2 * frameWidth();
        return {largura, 3 * fontMetrics().height() + 2 * frameWidth()};
    }
    QSize sizeHint() const override {
        const QWidget* c = widget();
        const QSize conteudo = c != nullptr ? c->sizeHint() : QSize();
        return QSize(conteudo.width() + verticalScrollBar()->sizeHint().width(),
                     conteudo.height()) +
               QSize(2 * frameWidth(), 2 * frameWidth());
    }
};

}  // namespace

QScrollArea* RolagemVertical(QWidget* Conteudo, QWidget* Pai) {
    auto* rolagem = new TRolagemVertical(Pai);
    rolagem->setObjectName(Conteudo->objectName() + QStringLiteral("_Rolagem"));
    rolagem->setFrameShape(QFrame::NoFrame);
    rolagem->setWidgetResizable(true);
    rolagem->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    rolagem->setWidget(Conteudo);
    return rolagem;
}

void CaberNaTela(QWidget* Janela, QWidget* Conteudo) {
    if (Janela == nullptr || Conteudo == nullptr || Janela->property(kAjustada).toBool())
        return;
    Janela->setProperty(kAjustada, true);
    const QScreen* tela =
        Janela->screen() != nullptr ? Janela->screen() : QGuiApplication::primaryScreen();
    QWidget* pai = Conteudo->parentWidget();
    if (tela == nullptr || pai == nullptr || pai->layout() == nullptr)
        return;
    const QSize livre = tela->availableGeometry().size() - Moldura(Janela);
    const QSize desejado = Janela->sizeHint().expandedTo(Janela->size());
    if (desejado.width() <= livre.width() && desejado.height() <= livre.height())
        return;
    auto* rolagem = new QScrollArea(pai);
    rolagem->setObjectName(Conteudo->objectName() + QStringLiteral("_Rolagem"));
    rolagem->setFrameShape(QFrame::NoFrame);
    rolagem->setWidgetResizable(true);
    delete pai->layout()->replaceWidget(Conteudo, rolagem, Qt::FindChildrenRecursively);
    rolagem->setWidget(Conteudo);
    Conteudo->show();
    Janela->setMinimumSize(Janela->minimumSize().boundedTo(livre));
    Janela->resize(desejado.boundedTo(livre));
    const QRect area = tela->availableGeometry();
    if (!area.contains(Janela->frameGeometry()))
        Janela->move(area.topLeft());
}

}  // namespace AjusteTela
