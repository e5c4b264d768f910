#include "U_JanelaMdi.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace JanelaMdi {

QMdiSubWindow* Adicionar(QMdiArea* Area, QWidget* Janela) {
    Janela->setAttribute(Qt::WA_DeleteOnClose);
    QMdiSubWindow* sub = Area->addSubWindow(Janela);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    // Queued: the frame closes once the window is gone, never while the frame itself is being
    // destroyed (its pending events go with it).
    QObject::connect(
        Janela, &QObject::destroyed, sub, [sub] { sub->close(); }, Qt::QueuedConnection);
    return sub;
}

}  // namespace JanelaMdi
