#include "U_AjusteTela.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLayout>
#include <QLineEdit>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QWidget>
#include <algorithm>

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

// Asks for the content's size; its least size is a few lines.
class TRolagem : public QScrollArea {
  public:
    using QScrollArea::QScrollArea;
    QSize minimumSizeHint() const override {
        const int h = 3 * fontMetrics().height() + 2 * frameWidth();
        return {h, h};
    }
    QSize sizeHint() const override {
        const QWidget* c = widget();
        return (c != nullptr ? c->sizeHint() : QSize()) + QSize(2 * frameWidth(), 2 * frameWidth());
    }
};

// An empty scroll area of that content, without a frame, the window's colour showing through.
QScrollArea* NovaRolagem(const QWidget* Conteudo, QWidget* Pai) {
    auto* rolagem = new TRolagem(Pai);
    rolagem->setObjectName(Conteudo->objectName() + QStringLiteral("_Rolagem"));
    rolagem->setFrameShape(QFrame::NoFrame);
    rolagem->setWidgetResizable(true);
    rolagem->viewport()->setAutoFillBackground(false);
    return rolagem;
}

}  // namespace

QScrollArea* Rolagem(QWidget* Conteudo, QWidget* Pai) {
    QScrollArea* rolagem = NovaRolagem(Conteudo, Pai);
    rolagem->setWidget(Conteudo);
    Conteudo->setAutoFillBackground(false);
    return rolagem;
}

QScrollArea* RolagemVertical(QWidget* Conteudo, QWidget* Pai) {
    auto* rolagem = new TRolagemVertical(Pai);
    rolagem->setObjectName(Conteudo->objectName() + QStringLiteral("_Rolagem"));
    rolagem->setFrameShape(QFrame::NoFrame);
    rolagem->setWidgetResizable(true);
    rolagem->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    rolagem->setWidget(Conteudo);
    return rolagem;
}

void LarguraOpcoes(QComboBox* Combo) {
    int texto = 0;
    for (int i = 0; i < Combo->count(); ++i)
        texto = std::max(texto, Combo->fontMetrics().horizontalAdvance(Combo->itemText(i)));
    QStyleOptionComboBox opcao;
    opcao.initFrom(Combo);
    opcao.editable = Combo->isEditable();
    opcao.frame = Combo->hasFrame();
    const QSize largura = Combo->style()->sizeFromContents(
        QStyle::CT_ComboBox, &opcao, QSize(texto, Combo->fontMetrics().height()), Combo);
    Combo->setMinimumWidth(std::max(Combo->minimumWidth(), largura.width()));
}

QList<QFormLayout*> FormularioEmColunas(QFormLayout* Formulario, int Colunas, int CaracteresCampo) {
    QWidget* pai = Formulario->parentWidget();
    const int porColuna = (Formulario->rowCount() + Colunas - 1) / Colunas;
    QList<QFormLayout::TakeRowResult> linhas;
    while (Formulario->rowCount() > 0)
        linhas << Formulario->takeRow(0);
    const QMargins margens = Formulario->contentsMargins();
    delete Formulario;
    auto* colunas = new QHBoxLayout(pai);
    colunas->setContentsMargins(margens);
    QList<QFormLayout*> formularios;
    for (int c = 0; c < Colunas; ++c) {
        auto* f = new QFormLayout;
        f->setContentsMargins(0, 0, 0, 0);
        // A field its long label leaves no room for goes under it, rather than the columns
        // scrolling sideways.
        f->setRowWrapPolicy(QFormLayout::WrapLongRows);
        colunas->addLayout(f, 1);
        formularios << f;
    }
    for (qsizetype i = 0; i < linhas.size(); ++i) {
        QFormLayout* f = formularios.at(porColuna > 0 ? static_cast<int>(i) / porColuna : 0);
        QLayoutItem* rotulo = linhas.at(i).labelItem;
        QLayoutItem* campo = linhas.at(i).fieldItem;
        QWidget* wRotulo = rotulo != nullptr ? rotulo->widget() : nullptr;
        QWidget* wCampo = campo != nullptr ? campo->widget() : nullptr;
        QLayout* lCampo = campo != nullptr ? campo->layout() : nullptr;
        if (CaracteresCampo > 0 && wCampo != nullptr &&
            (qobject_cast<QLineEdit*>(wCampo) != nullptr ||
             qobject_cast<QComboBox*>(wCampo) != nullptr))
            wCampo->setMinimumWidth(
                std::max(wCampo->minimumWidth(),
                         wCampo->fontMetrics().averageCharWidth() * CaracteresCampo));
        if (wCampo != nullptr)
            wRotulo != nullptr ? f->addRow(wRotulo, wCampo) : f->addRow(wCampo);
        else if (lCampo != nullptr)
            wRotulo != nullptr ? f->addRow(wRotulo, lCampo) : f->addRow(lCampo);
        else if (wRotulo != nullptr)
            f->addRow(wRotulo);
        // The widgets' own items go; a nested layout is the form's now.
        delete rotulo;
        if (lCampo == nullptr)
            delete campo;
    }
    colunas->parentWidget()->updateGeometry();
    return formularios;
}

void LarguraValor(QLineEdit* Caixa, int Digitos) {
    QString modelo;
    for (int i = 0; i < Digitos; ++i) {
        if (i > 0 && (Digitos - i) % 3 == 0)
            modelo += QLatin1Char('.');
        modelo += QLatin1Char('9');
    }
    modelo += QStringLiteral(",99");
    const int moldura =
        Caixa->hasFrame() ? 2 * Caixa->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) : 0;
    const QMargins margens = Caixa->textMargins();
    // The line edit keeps two pixels each side of its text.
    Caixa->setMinimumWidth(Caixa->fontMetrics().horizontalAdvance(modelo) + moldura +
                           margens.left() + margens.right() + 4);
}

void CaberNaTela(QWidget* Janela, QWidget* Conteudo) {
    if (Janela == nullptr || Conteudo == nullptr || Janela->property(kAjustada).toBool())
        return;
    Janela->setProperty(kAjustada, true);
    // A dialog opens over its owner, on the owner's screen.
    const QWidget* dono = Janela->parentWidget();
    const QScreen* tela = dono != nullptr && dono->screen() != nullptr ? dono->screen()
                          : Janela->screen() != nullptr                ? Janela->screen()
                                                        : QGuiApplication::primaryScreen();
    QWidget* pai = Conteudo->parentWidget();
    if (tela == nullptr || pai == nullptr || pai->layout() == nullptr)
        return;
    const QSize livre = tela->availableGeometry().size() - Moldura(Janela);
    const QSize desejado =
        Janela->sizeHint().expandedTo(Janela->size()).expandedTo(Janela->minimumSizeHint());
    if (desejado.width() <= livre.width() && desejado.height() <= livre.height())
        return;
    QScrollArea* rolagem = NovaRolagem(Conteudo, pai);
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
