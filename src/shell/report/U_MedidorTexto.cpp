/*
 * Measures and wraps text against a one-pixel image set to 720 dots per inch, converting between
 * millimetres and that image's pixels. AdicionarFonte fills three parallel vectors, so a font's
 * index is the number of fonts added before it, and the other methods need that font registered
 * first.
 */
#include "U_MedidorTexto.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QTextLayout>
#include <QTextOption>

namespace {
// The reference resolution of every measure: 720 dots per inch.
constexpr double kDpi = 720;
// About 28.35 pixels per millimetre: a width of 100 mm becomes roughly 2835 pixels.
constexpr double kPxPorMm = kDpi / 25.4;
}  // namespace

TMedidorTexto::TMedidorTexto() : referencia_(std::make_unique<QImage>(1, 1, QImage::Format_RGB32)) {
    // QImage takes its resolution in dots per metre: 720 / 0.0254 is 28346.46, rounded to 28346.
    const int dpm = int(kDpi / 0.0254 + 0.5);
    referencia_->setDotsPerMeterX(dpm);
    referencia_->setDotsPerMeterY(dpm);
}

TMedidorTexto::~TMedidorTexto() = default;

void TMedidorTexto::AdicionarFonte(const TFonteRelatorio& fonte) {
    QFont q(fonte.Familia);
    q.setPointSizeF(fonte.Tamanho);
    q.setBold(fonte.Negrito);
    q.setItalic(fonte.Italico);
    q.setUnderline(fonte.Sublinhado);
    q.setHintingPreference(QFont::PreferNoHinting);
    fontes_.push_back(q);
    // Tying the metrics to the image makes a 9 point font 90 pixels high here, whatever the
    // screen.
    metricas_.emplace_back(q, referencia_.get());
    alturas_.push_back(metricas_.back().lineSpacing() / kPxPorMm);
}

double TMedidorTexto::AlturaLinha(int fonte) const {
    return alturas_[std::size_t(fonte)];
}

int TMedidorTexto::Quebrar(const QString& texto, int fonte, double largura, QString& linhas) const {
    const QFontMetricsF& fm = metricas_[std::size_t(fonte)];
    const double larguraPx = largura * kPxPorMm;
    // Quick way out for text that needs no breaking, empty text included: `linhas` becomes null
    // and no layout is built.
    if (!texto.contains(QLatin1Char('\n')) && fm.horizontalAdvance(texto) <= larguraPx) {
        linhas = QString();
        return 1;
    }
    QStringList saida;
    QTextOption opcao;
    opcao.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    const QStringList paragrafos = texto.split(QLatin1Char('\n'));
    for (const QString& paragrafo : paragrafos) {
        // An empty paragraph still counts as a line, so "A\n\nB" gives three.
        if (paragrafo.isEmpty() || fm.horizontalAdvance(paragrafo) <= larguraPx) {
            saida << paragrafo;
            continue;
        }
        QTextLayout layout(paragrafo, fontes_[std::size_t(fonte)], referencia_.get());
        layout.setTextOption(opcao);
        layout.beginLayout();
        for (QTextLine linha = layout.createLine(); linha.isValid(); linha = layout.createLine()) {
            // The width must be set before textLength is read, since it decides how much text the
            // line takes.
            linha.setLineWidth(larguraPx);
            QString parte = paragrafo.mid(linha.textStart(), linha.textLength());
            // The spaces at a break belong to the line before it; left there, they would shift
            // right-aligned or centred text.
            while (parte.endsWith(QLatin1Char(' ')))
                parte.chop(1);
            saida << parte;
        }
        layout.endLayout();
    }
    linhas = saida.join(QLatin1Char('\n'));
    return int(saida.size());
}
