#include "U_FocoCampo.h"

#include <QPointer>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVariant>
#include <QWidget>
#include <exception>

#include "U_CadastroPadraoSuporte.h"
#include "U_CampoRecusado.h"

namespace FocoCampo {

void Focar(QWidget* controle) {
    if (controle == nullptr)
        return;
    // From the outside in: a page inside a page shows once its own page shows.
    QList<QWidget*> fora;
    for (QWidget* w = controle->parentWidget(); w != nullptr; w = w->parentWidget()) {
        fora.prepend(w);
        if (w->isWindow())
            break;
    }
    for (QWidget* w : fora) {
        if (auto* abas = qobject_cast<QTabWidget*>(w)) {
            for (int i = 0; i < abas->count(); ++i)
                if (abas->widget(i)->isAncestorOf(controle))
                    abas->setCurrentIndex(i);
        } else if (auto* pilha = qobject_cast<QStackedWidget*>(w)) {
            // A tab widget's own pile follows its tabs above.
            if (qobject_cast<QTabWidget*>(pilha->parentWidget()) == nullptr)
                for (int i = 0; i < pilha->count(); ++i)
                    if (pilha->widget(i)->isAncestorOf(controle))
                        pilha->setCurrentIndex(i);
        }
    }
    for (QWidget* w = controle->parentWidget(); w != nullptr; w = w->parentWidget())
        if (auto* area = qobject_cast<QScrollArea*>(w))
            area->ensureWidgetVisible(controle);
    controle->setFocus(Qt::OtherFocusReason);
}

QWidget* ControleDoCampo(QWidget* raiz, const QString& campo) {
    if (raiz == nullptr || campo.isEmpty())
        return nullptr;
    // The control the user can reach first, else any bound to the column.
    QWidget* achado = nullptr;
    const auto filhos = raiz->findChildren<QWidget*>();
    for (QWidget* w : filhos) {
        const QVariant v = w->property("DataField");
        if (!v.isValid() || v.toString().compare(campo, Qt::CaseInsensitive) != 0)
            continue;
        if (!w->isHidden() && w->isEnabled())
            return w;
        if (achado == nullptr)
            achado = w;
    }
    return achado;
}

void MostrarExcecaoAtual(QWidget* janela) {
    QString campo;
    try {
        throw;
    } catch (const TCampoDaRecusa& e) {
        campo = e.Campo;
    } catch (...) {
    }
    const QPointer<QWidget> alvo = ControleDoCampo(janela, campo);
    // Before the message too, so that it is seen beside the control it names.
    Focar(alvo);
    CadastroPadraoSuporte::MostrarExcecaoAtual();
    Focar(alvo);
}

}  // namespace FocoCampo
