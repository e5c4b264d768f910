#pragma once

#include <QObject>

class QWidget;

// The Enter key of a standard window: in an editor it moves the focus to the next control;
// in a grid it moves the selected column one to the right, wrapping to the first. The own
// combos (which handle Enter themselves) and the control named E_CampoPesquisaSimples keep
// their Enter. Watches the keys of every control inside its window; owned by the window.
class TFiltroEnter : public QObject {
    Q_OBJECT
  public:
    explicit TFiltroEnter(QWidget* janela);
    ~TFiltroEnter() override;

    // The key as the window handles it: true when it was consumed.
    bool TratarEnter(QWidget* foco);

  protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

  private:
    QWidget* janela_;
};
