#include "CamposVistos.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>

#include "U_ComboVorstal.h"

namespace CamposVistos {

namespace {

// Shows every page of the tab set in turn (and of the tab sets inside, to `Niveis` deep) and
// gathers what is cut off on each.
void PercorrerAbas(QWidget* Janela, QTabWidget* Abas, int Niveis, QStringList& Lista,
                   const QRect& Area) {
    const int atual = Abas->currentIndex();
    for (int i = 0; i < Abas->count(); ++i) {
        Abas->setCurrentIndex(i);
        QApplication::processEvents();
        Cortados(Janela, Lista, Area);
        if (Niveis > 1)
            for (QTabWidget* dentro : Abas->widget(i)->findChildren<QTabWidget*>())
                if (dentro->isVisible())
                    PercorrerAbas(Janela, dentro, Niveis - 1, Lista, Area);
    }
    Abas->setCurrentIndex(atual);
    QApplication::processEvents();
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
    QStringList lista;
    Cortados(Janela, lista, Area);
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
            PercorrerAbas(Janela, abas, 2, lista, Area);
    return lista;
}

void EscolherNomeLongo(TComboValores* Combo) {
    Combo->AddItemValue(QStringLiteral("Estabelecimento de nome muito comprido da filial do "
                                       "interior, com razão social, bairro e cidade por extenso"),
                        QStringLiteral("99999999000191"));
    Combo->setCurrentIndex(Combo->count() - 1);
    QApplication::processEvents();
}

}  // namespace CamposVistos
