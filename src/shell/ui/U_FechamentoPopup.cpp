#include "U_FechamentoPopup.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

TFechamentoPopup::TFechamentoPopup(QObject* parent) : QObject(parent) {
    setObjectName(QStringLiteral("FechamentoPopup"));
}

void TFechamentoPopup::Instalar() {
    QCoreApplication* aplicacao = QCoreApplication::instance();
    if (aplicacao == nullptr ||
        aplicacao->findChild<TFechamentoPopup*>(QString(), Qt::FindDirectChildrenOnly) != nullptr)
        return;
    aplicacao->installEventFilter(new TFechamentoPopup(aplicacao));
}

bool TFechamentoPopup::eventFilter(QObject* Objeto, QEvent* Evento) {
    if (Evento->type() == QEvent::Close && Objeto->isWidgetType()) {
        auto* lista = static_cast<QWidget*>(Objeto);
        if (lista->windowType() == Qt::Popup && !lista->testAttribute(Qt::WA_DeleteOnClose)) {
            // Hidden, the list keeps its surface; the refused close leaves it in place.
            lista->hide();
            Evento->ignore();
            return true;
        }
    }
    return QObject::eventFilter(Objeto, Evento);
}
