/*
 * Advances the gauge one step per call, keeping its position in the widget itself.
 */
#include "U_BarraDeProgresso.h"

#include <QWidget>

void BarraDeProgresso(QWidget* Painel, QWidget* PainelGauge) {
    if (!Painel || !PainelGauge)
        return;
    int esquerda = PainelGauge->x() + 30;
    if (esquerda >= Painel->width() - PainelGauge->width())
        esquerda = 1;
    PainelGauge->move(esquerda, PainelGauge->y());
    // Paints at once, so the step shows even while the caller holds up the event loop.
    Painel->repaint();
}
