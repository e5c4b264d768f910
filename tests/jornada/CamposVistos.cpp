#include "CamposVistos.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <functional>

#include "U_ComboVorstal.h"

namespace CamposVistos {

namespace {

// Shows every page of the tab set in turn (and of the tab sets inside, to `Niveis` deep) and
// gathers what `Ver` finds on each.
void PercorrerAbas(QWidget* Janela, QTabWidget* Abas, int Niveis, QStringList& Lista,
                   const std::function<void(QStringList&)>& Ver) {
    const int atual = Abas->currentIndex();
    for (int i = 0; i < Abas->count(); ++i) {
        Abas->setCurrentIndex(i);
        QApplication::processEvents();
        Ver(Lista);
        if (Niveis > 1)
            for (QTabWidget* dentro : Abas->widget(i)->findChildren<QTabWidget*>())
                if (dentro->isVisible())
                    PercorrerAbas(Janela, dentro, Niveis - 1, Lista, Ver);
    }
    Abas->setCurrentIndex(atual);
    QApplication::processEvents();
}

// What `Ver` finds on the window as it is and on every page of its tab sets (two deep).
QStringList EmTodasAsAbas(QWidget* Janela, const std::function<void(QStringList&)>& Ver) {
    QStringList lista;
    Ver(lista);
    QList<QTabWidget*> externas;
    for (QTabWidget* abas : Janela->findChildren<QTabWidget*>()) {
        bool dentroDeOutra = false;
        for (QWidget* p = abas->parentWidget(); p != Janela && p != nullptr; p = p->parentWidget())
            dentroDeOutra = dentroDeOutra || qobject_cast<QTabWidget*>(p) != nullptr;
        if (!dentroDeOutra)
            externas << abas;
    }
    for (QTabWidget* abas : externas)
        if (abas->isVisible())
            PercorrerAbas(Janela, abas, 2, lista, Ver);
    return lista;
}

// A name longer than any box of a form shows: it tests that the layout holds, not the box.
QString NomeLongo() {
    return QStringLiteral(
        "Estabelecimento de nome muito comprido da filial do interior, com razão "
        "social, bairro e cidade por extenso");
}

QString Nome(const QWidget* w) {
    return QString::fromLatin1(w->metaObject()->className()) + QLatin1Char(' ') + w->objectName();
}

// The width a line edit gives its text: its own less its frame, its text margins and the two
// pixels it keeps each side.
int LarguraTexto(const QLineEdit* e) {
    const int moldura = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) : 0;
    const QMargins m = e->textMargins();
    return e->width() - 2 * moldura - m.left() - m.right() - 4;
}

}  // namespace

bool Campo(const QWidget* w) {
    for (const QWidget* p = w->parentWidget(); p != nullptr; p = p->parentWidget())
        if (qobject_cast<const QComboBox*>(p) || qobject_cast<const QAbstractSpinBox*>(p) ||
            qobject_cast<const QTabBar*>(p) || qobject_cast<const QScrollBar*>(p) ||
            qobject_cast<const QAbstractItemView*>(p))
            return false;
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QAbstractButton*>(w) ||
           qobject_cast<const QTextEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w) ||
           qobject_cast<const QAbstractItemView*>(w);
}

bool Inteiro(const QWidget* w, const QRect& Area) {
    const QRect todo(w->mapToGlobal(QPoint(0, 0)), w->size());
    QRect visto = todo;
    // Up to its own window: a dialog is not cut by the window that owns it.
    for (const QWidget* p = w->parentWidget(); p != nullptr;
         p = p->isWindow() ? nullptr : p->parentWidget())
        visto &= QRect(p->mapToGlobal(QPoint(0, 0)), p->size());
    const QScreen* tela = w->screen() != nullptr ? w->screen() : QGuiApplication::primaryScreen();
    visto &= tela->geometry();
    if (!Area.isNull())
        visto &= Area;
    return visto == todo;
}

void Cortados(const QWidget* Janela, QStringList& Lista, const QRect& Area) {
    for (const QWidget* w : Janela->findChildren<QWidget*>()) {
        if (!w->isVisible() || !Campo(w) || Inteiro(w, Area))
            continue;
        const auto* b = qobject_cast<const QAbstractButton*>(w);
        const QString nome = QString::fromLatin1(w->metaObject()->className()) + QLatin1Char(' ') +
                             w->objectName() +
                             (b != nullptr ? QLatin1Char(' ') + b->text() : QString());
        if (!Lista.contains(nome))
            Lista << nome;
    }
}

QStringList CortadosEmTodasAsAbas(QWidget* Janela, const QRect& Area) {
    return EmTodasAsAbas(Janela, [&](QStringList& l) { Cortados(Janela, l, Area); });
}

void TextosCortados(const QWidget* Janela, QStringList& Lista) {
    // Named with its text, the width it needs and the width it has.
    const auto anotar = [&Lista](const QWidget* w, const QString& Texto, int Precisa, int Tem) {
        if (Texto.contains(NomeLongo()))
            return;
        const QString linha = Nome(w) + QStringLiteral(" \"") + Texto +
                              QStringLiteral("\" (%1 de %2)").arg(Tem).arg(Precisa);
        if (!Lista.contains(linha))
            Lista << linha;
    };
    for (const QWidget* w : Janela->findChildren<QWidget*>()) {
        if (!w->isVisible())
            continue;
        if (const auto* e = qobject_cast<const QLineEdit*>(w)) {
            const QString texto = e->displayText();
            const int precisa = e->fontMetrics().horizontalAdvance(texto);
            if (!texto.isEmpty() && precisa > LarguraTexto(e))
                anotar(qobject_cast<const QComboBox*>(e->parentWidget()) != nullptr
                           ? e->parentWidget()
                           : e,
                       texto, precisa, LarguraTexto(e));
        } else if (const auto* c = qobject_cast<const QComboBox*>(w); c && !c->isEditable()) {
            const QString texto = c->currentText();
            QStyleOptionComboBox opcao;
            opcao.initFrom(c);
            opcao.editable = false;
            opcao.frame = c->hasFrame();
            opcao.currentText = texto;
            const QRect campo = c->style()->subControlRect(QStyle::CC_ComboBox, &opcao,
                                                           QStyle::SC_ComboBoxEditField, c);
            const int precisa = c->fontMetrics().horizontalAdvance(texto);
            if (!texto.isEmpty() && precisa > campo.width())
                anotar(c, texto, precisa, campo.width());
        } else if (const auto* r = qobject_cast<const QLabel*>(w)) {
            if (r->text().isEmpty() || r->pixmap().cacheKey() != 0)
                continue;
            const bool cortado = r->wordWrap() ? r->heightForWidth(r->width()) > r->height()
                                               : r->minimumSizeHint().width() > r->width();
            if (cortado)
                anotar(r, r->text(), r->minimumSizeHint().width(), r->width());
        }
    }
}

QStringList TextosCortadosEmTodasAsAbas(QWidget* Janela) {
    return EmTodasAsAbas(Janela, [Janela](QStringList& l) { TextosCortados(Janela, l); });
}

void EscolherNomeLongo(TComboValores* Combo) {
    Combo->AddItemValue(NomeLongo(), QStringLiteral("99999999000191"));
    Combo->setCurrentIndex(Combo->count() - 1);
    QApplication::processEvents();
}

}  // namespace CamposVistos
