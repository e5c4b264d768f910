#pragma once

#include <QGroupBox>

class QLabel;
class QProgressBar;

// The status box of the processing windows: the caption "Processamento:", the current step in
// parentheses and the percentage bar. While a named step runs (five characters or more) the
// caption blinks green at each refresh.
class TPainelStatus : public QGroupBox {
  public:
    // Horizontal: caption, step and bar side by side, the bar stretched by EsticarBarra;
    // vertical: one under the other.
    TPainelStatus(const QString& Titulo, Qt::Orientation Orientacao, int EsticarBarra,
                  QWidget* parent);

    QLabel* L_Processamento = nullptr;
    QLabel* L_PontoProc = nullptr;
    QProgressBar* PS_Processamento = nullptr;

    // One refresh of the window's timer: the step, the percentage (kept within 0 to 100) and
    // the caption's blink.
    void Mostrar(const QString& PontoProc, int Percentual);

  private:
    bool FPisca = false;
};
