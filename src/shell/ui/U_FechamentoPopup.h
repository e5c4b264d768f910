#pragma once

#include <QObject>

// A list that pops up over the windows (a menu, a combo's list, a calendar) is hidden when it
// closes, not closed. Closing a window gives its surface back to the platform; on the platforms
// that compose the windows themselves (VNC, framebuffer) the surface made again for the next
// showing has no image attached, so the list would open, take the keyboard and show nothing. A
// list that is deleted when it closes closes as before: it is never shown again.
class TFechamentoPopup : public QObject {
    Q_OBJECT
  public:
    // On the running application, once however often it is called.
    static void Instalar();

  protected:
    bool eventFilter(QObject* Objeto, QEvent* Evento) override;

  private:
    explicit TFechamentoPopup(QObject* parent);
};
