/*
 * Paints prepared pages and reads their texts back as rows. Items point to fonts and images by
 * index into lists shared by all pages, so those lists must keep their order once items exist.
 * DesenharPagina paints in item order, later items over earlier ones, while LinhasDeTexto goes
 * band by band and sorts by position.
 */
#include "U_RelatorioPreparado.h"

#include <QFont>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>
#include <algorithm>

// Equal fonts share one entry, and a new one goes at the end, so indexes already handed out stay
// valid.
int TRelatorioPreparado::IndiceFonte(const TFonteRelatorio& fonte) {
    for (std::size_t i = 0; i < Fontes.size(); ++i)
        if (Fontes[i] == fonte)
            return int(i);
    Fontes.push_back(fonte);
    return int(Fontes.size() - 1);
}

QFont TRelatorioPreparado::QFontDe(int indice) const {
    const TFonteRelatorio& f = Fontes[std::size_t(indice)];
    QFont q(f.Familia);
    q.setPointSizeF(f.Tamanho);
    q.setBold(f.Negrito);
    q.setItalic(f.Italico);
    q.setUnderline(f.Sublinhado);
    // Layout measured the texts without hinting; drawing keeps the same widths on every device.
    q.setHintingPreference(QFont::PreferNoHinting);
    return q;
}

double TRelatorioPreparado::PixelsPorMm(const QPaintDevice& dispositivo) {
    // At 96 dpi this gives about 3.78 pixels per millimetre, so a 210 mm sheet is about 794 pixels
    // wide.
    return dispositivo.logicalDpiX() / 25.4;
}

void TRelatorioPreparado::DesenharPagina(QPainter& painter, int pagina, double pixelsPorMm) const {
    const TPaginaRelatorio& p = Paginas[std::size_t(pagina)];
    const double k = pixelsPorMm;
    auto px = [k](const QRectF& r) {
        return QRectF(r.x() * k, r.y() * k, r.width() * k, r.height() * k);
    };
    // Every font is built once per page drawn, so items can switch between them without building a
    // QFont each time.
    std::vector<QFont> fontes;
    fontes.reserve(Fontes.size());
    for (std::size_t i = 0; i < Fontes.size(); ++i)
        fontes.push_back(QFontDe(int(i)));

    // These three remember what the painter holds, to skip repeated setFont and setPen calls. The
    // painter's initial state is unknown, hence -1 and false.
    int fonteAtual = -1;
    QRgb corAtual = 0;
    bool penTexto = false;
    for (const TItemRelatorio& item : p.Itens) {
        switch (item.Tipo) {
            case TTipoObjeto::Texto: {
                const QString& texto = item.TextoDesenhado();
                if (texto.isEmpty())
                    break;
                if (item.Fonte != fonteAtual) {
                    painter.setFont(fontes[std::size_t(item.Fonte)]);
                    fonteAtual = item.Fonte;
                }
                if (!penTexto || corAtual != item.Cor) {
                    painter.setPen(QColor::fromRgba(item.Cor));
                    corAtual = item.Cor;
                    penTexto = true;
                }
                painter.drawText(px(item.Area), item.Alinhamento, texto);
                break;
            }
            case TTipoObjeto::Linha: {
                QPen pen(QColor::fromRgba(item.Cor));
                // At least one pixel wide: 0.1 mm at 3.78 pixels per millimetre would be 0.38 and
                // is raised to 1.
                pen.setWidthF(std::max(item.Espessura * k, 1.0));
                painter.setPen(pen);
                // The pen is now the line's, so the next text must set its own even if its colour
                // equals corAtual.
                penTexto = false;
                painter.drawLine(QLineF(item.Linha.p1() * k, item.Linha.p2() * k));
                break;
            }
            case TTipoObjeto::Retangulo: {
                QPen pen(QColor::fromRgba(item.Cor));
                pen.setWidthF(std::max(item.Espessura * k, 1.0));
                // A thickness of 0 means no border here, unlike a line, which still gets one
                // pixel.
                painter.setPen(item.Espessura > 0 ? pen : QPen(Qt::NoPen));
                penTexto = false;
                painter.setBrush(qAlpha(item.Preenchimento) != 0
                                     ? QBrush(QColor::fromRgba(item.Preenchimento))
                                     : QBrush(Qt::NoBrush));
                painter.drawRect(px(item.Area));
                // Keeps this rectangle's fill from staying on the painter for later drawing.
                painter.setBrush(Qt::NoBrush);
                break;
            }
            case TTipoObjeto::Imagem: {
                if (item.Imagem < 0)
                    break;
                const QImage& img = Imagens[std::size_t(item.Imagem)];
                QRectF alvo = px(item.Area);
                if (item.Proporcional && !img.isNull()) {
                    // Fits the picture inside its area and centres it: a 100 x 50 image in a 200 x
                    // 200 pixel area becomes 200 x 100, moved down by 50.
                    QSizeF s = QSizeF(img.size()).scaled(alvo.size(), Qt::KeepAspectRatio);
                    alvo =
                        QRectF(alvo.x() + (alvo.width() - s.width()) / 2,
                               alvo.y() + (alvo.height() - s.height()) / 2, s.width(), s.height());
                }
                painter.drawImage(alvo, img);
                break;
            }
        }
    }
}

// The pointers refer to items inside Paginas, so they hold only while this report lives and its
// pages are not changed.
std::vector<std::vector<const TItemRelatorio*>> TRelatorioPreparado::LinhasDeTexto(
    int pagina) const {
    const TPaginaRelatorio& p = Paginas[std::size_t(pagina)];
    std::vector<std::vector<const TItemRelatorio*>> linhas;
    std::vector<const TItemRelatorio*> textos;
    for (const TBandaRelatorio& b : p.Bandas) {
        textos.clear();
        for (int i = b.Inicio; i < b.Fim; ++i)
            if (p.Itens[std::size_t(i)].Tipo == TTipoObjeto::Texto)
                textos.push_back(&p.Itens[std::size_t(i)]);
        // Tops closer than a tenth of a millimetre share the row.
        std::stable_sort(textos.begin(), textos.end(), [](const auto* a, const auto* c) {
            // Comparing rounded tenths keeps the sort order consistent. Tops 10.06 and 10.14 both
            // give 101 and share a row, while 10.04 gives 100 and falls in the row above.
            const qint64 ya = qRound64(a->Area.y() * 10);
            const qint64 yc = qRound64(c->Area.y() * 10);
            return ya != yc ? ya < yc : a->Area.x() < c->Area.x();
        });
        // Forces a new row at a band's first text, so two bands never share one; topo cannot
        // signal this, since 0 is a valid top.
        bool novaBanda = true;
        qint64 topo = 0;
        for (const TItemRelatorio* t : textos) {
            const qint64 y = qRound64(t->Area.y() * 10);
            if (novaBanda || y != topo) {
                novaBanda = false;
                linhas.emplace_back();
                topo = y;
            }
            linhas.back().push_back(t);
        }
    }
    return linhas;
}

QString TRelatorioPreparado::TextoPagina(int pagina) const {
    QStringList linhas;
    for (const auto& linha : LinhasDeTexto(pagina)) {
        QStringList valores;
        // Takes the text as evaluated, not Linhas, so the line breaks added for drawing stay out
        // of the row.
        for (const TItemRelatorio* t : linha)
            valores << t->Texto;
        linhas << valores.join(QLatin1Char(';'));
    }
    return linhas.join(QLatin1Char('\n'));
}
