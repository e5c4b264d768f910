#pragma once

#include <QString>
#include <memory>
#include <vector>

#include "U_ModeloRelatorio.h"

class QFont;
class QFontMetricsF;
class QImage;

// Measures texts for the layout at a fixed high resolution, without font hinting, so that the
// lines a text is broken into do not depend on the device it is later drawn on.
class TMedidorTexto {
  public:
    TMedidorTexto();
    ~TMedidorTexto();

    // Registers the font under the next index (the prepared report's font index).
    void AdicionarFonte(const TFonteRelatorio& fonte);

    // Breaks `texto` into lines no wider than `largura` millimetres (at word boundaries, or
    // anywhere in a word longer than a line); "\n" always breaks. `linhas` receives the lines
    // joined by "\n", or stays null when the text is one line that fits. Returns the number of
    // lines.
    int Quebrar(const QString& texto, int fonte, double largura, QString& linhas) const;
    // Height of one line of the font, in millimetres.
    double AlturaLinha(int fonte) const;

  private:
    std::unique_ptr<QImage> referencia_;
    std::vector<QFont> fontes_;
    std::vector<QFontMetricsF> metricas_;
    std::vector<double> alturas_;
};
