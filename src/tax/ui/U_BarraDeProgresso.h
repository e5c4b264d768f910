#pragma once

class QWidget;

// One step of an indeterminate progress bar: the gauge panel moves 30 pixels to the right
// inside the outer panel and starts again at the left edge once it reaches the end.
void BarraDeProgresso(QWidget* Painel, QWidget* PainelGauge);
