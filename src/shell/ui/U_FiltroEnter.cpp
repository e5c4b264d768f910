/*
 * Turns a plain Enter into a move of the focus or of the grid column, by means of an event filter
 * on the whole application. eventFilter picks out the key press and hands the focused widget to
 * TratarEnter, which answers true when the key was consumed and false when the widget must still
 * receive it.
 */
#include "U_FiltroEnter.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include "U_ComboVorstal.h"

TFiltroEnter::TFiltroEnter(QWidget* janela) : QObject(janela), janela_(janela) {
    // A filter on the window alone would not see keys sent to its child widgets. Since this one
    // sees those of other windows too, TratarEnter first checks that the widget lies inside
    // janela_.
    qApp->installEventFilter(this);
}

TFiltroEnter::~TFiltroEnter() {
    qApp->removeEventFilter(this);
}

namespace {

// The grid whose part (viewport, editor) has the focus, or nullptr.
QAbstractItemView* GradeDe(QWidget* w) {
    for (QWidget* p = w; p != nullptr; p = p->parentWidget())
        if (auto* grade = qobject_cast<QAbstractItemView*>(p))
            return grade;
    return nullptr;
}

bool Focavel(QWidget* w, QWidget* janela) {
    return w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) &&
           janela->isAncestorOf(w) && w->focusProxy() == nullptr;
}

}  // namespace

bool TFiltroEnter::TratarEnter(QWidget* foco) {
    if (foco == nullptr || !janela_->isAncestorOf(foco))
        return false;
    if (QAbstractItemView* grade = GradeDe(foco)) {
        // The own grid moves its own column; another view gets the same behaviour here.
        if (grade->inherits("TDBGridVorstal"))
            return false;
        if (grade->model() == nullptr || grade->model()->columnCount() == 0)
            return true;
        const QModelIndex atual = grade->currentIndex();
        const int colunas = grade->model()->columnCount();
        const int linha = atual.isValid() ? atual.row() : 0;
        // With 4 columns, column 3 gives (3 + 1) % 4 = 0: the selection wraps within the same row.
        const int coluna = atual.isValid() ? (atual.column() + 1) % colunas : 0;
        grade->setCurrentIndex(grade->model()->index(linha, coluna));
        return true;
    }
    for (QWidget* p = foco; p != nullptr && p != janela_; p = p->parentWidget()) {
        if (qobject_cast<TComboValores*>(p) != nullptr)
            return false;
        if (p->objectName() == QLatin1String("E_CampoPesquisaSimples"))
            return false;
    }
    QWidget* proximo = foco->nextInFocusChain();
    // The focus chain is a ring, so reaching foco again ends the search; Enter is consumed even
    // when no other control qualifies.
    while (proximo != nullptr && proximo != foco && !Focavel(proximo, janela_))
        proximo = proximo->nextInFocusChain();
    if (proximo != nullptr && proximo != foco)
        proximo->setFocus(Qt::TabFocusReason);
    return true;
}

bool TFiltroEnter::eventFilter(QObject* objeto, QEvent* evento) {
    if (evento->type() == QEvent::KeyPress && objeto->isWidgetType()) {
        auto* tecla = static_cast<QKeyEvent*>(evento);
        // The keypad's Enter carries KeypadModifier, so that bit is masked out, while Shift, Ctrl
        // or Alt with Enter pass through.
        if ((tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) &&
            (tecla->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier &&
            objeto == QApplication::focusWidget())
            return TratarEnter(static_cast<QWidget*>(objeto));
    }
    return QObject::eventFilter(objeto, evento);
}
