/*
 * Turns a prepared report into one self-contained HTML string, returned as UTF-8. The head comes
 * first, with one CSS class per font and per picture, numbered by their index in the report; the
 * items of the pages then refer to those classes by the same index. Within a page, texts and
 * pictures are appended to the output as they are met, while lines and rectangles are gathered
 * apart and closed into a single svg. The small helpers format measures, colours and text for both
 * parts.
 */
#include <QBuffer>
#include <QColor>
#include <QImageWriter>

#include "U_ExportacaoFormatos.h"
#include "U_RelatorioPreparado.h"

namespace {

// Measures with a decimal point, as CSS reads them.
QString Mm(double v) {
    // QString::number ignores the user's locale, so 12.5 gives "12.50mm" even where the decimal
    // sign is a comma.
    return QString::number(v, 'f', 2) + QStringLiteral("mm");
}
// The same format without a unit, for point sizes and for svg coordinates, whose unit is set by
// the viewBox.
QString Num(double v) {
    return QString::number(v, 'f', 2);
}

// Replaces the characters that HTML would read as markup. Each source character is handled once,
// so an ampersand added by a replacement is not escaped again.
QString Escapar(const QString& s) {
    QString r;
    r.reserve(s.size());
    for (const QChar c : s) {
        switch (c.unicode()) {
            case '&':
                r += QLatin1String("&amp;");
                break;
            case '<':
                r += QLatin1String("&lt;");
                break;
            case '>':
                r += QLatin1String("&gt;");
                break;
            case '"':
                r += QLatin1String("&quot;");
                break;
            default:
                r += c;
        }
    }
    return r;
}

// HexRgb leaves the alpha out, so a fully transparent colour would come out solid; callers that
// care must test the alpha first, as the rectangle fill does.
QString Cor(QRgb c) {
    return QColor::fromRgba(c).name(QColor::HexRgb);
}

// The buffer writes straight into bytes, which is declared first so that it outlives the buffer.
QByteArray Png(const QImage& imagem) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter(&buffer, "png").write(imagem);
    return bytes;
}

// Places the text box in page millimetres. The box is a flex container, so justify-content moves
// the text block while text-align lines up the lines inside it; both are needed for text of
// several lines. With no matching flag the text stays at the left and top.
QString EstiloTexto(const TItemRelatorio& item) {
    QString estilo = QStringLiteral("left:%1;top:%2;width:%3;height:%4;color:%5;")
                         .arg(Mm(item.Area.x()), Mm(item.Area.y()), Mm(item.Area.width()),
                              Mm(item.Area.height()), Cor(item.Cor));
    if (item.Alinhamento & Qt::AlignHCenter)
        estilo += QLatin1String("text-align:center;justify-content:center;");
    else if (item.Alinhamento & Qt::AlignRight)
        estilo += QLatin1String("text-align:right;justify-content:flex-end;");
    if (item.Alinhamento & Qt::AlignVCenter)
        estilo += QLatin1String("align-items:center;");
    else if (item.Alinhamento & Qt::AlignBottom)
        estilo += QLatin1String("align-items:flex-end;");
    return estilo;
}

}  // namespace

namespace ExportacaoFormatos {

QByteArray HTML(const TRelatorioPreparado& relatorio) {
    QString h;
    h += QStringLiteral(
        "<!DOCTYPE html>\n<html lang=\"pt-BR\">\n<head>\n<meta charset=\"utf-8\">\n<title>");
    h += Escapar(relatorio.Titulo);
    // The page is position:relative, so the absolute items inside it measure from its own corner.
    // white-space:pre keeps the line breaks and spaces of the text and stops the browser from
    // wrapping it again.
    h += QStringLiteral(
        "</title>\n<style>\n"
        "body{background:#808080;margin:0;padding:8px}\n"
        ".pagina{position:relative;background:#fff;margin:0 auto 8px auto;overflow:hidden}\n"
        ".pagina div{position:absolute;display:flex;white-space:pre;overflow:visible}\n"
        ".pagina svg{position:absolute;left:0;top:0}\n"
        ".pagina span.img{position:absolute;background-repeat:no-repeat;"
        "background-position:center}\n");
    for (std::size_t i = 0; i < relatorio.Fontes.size(); ++i) {
        const TFonteRelatorio& f = relatorio.Fontes[i];
        // The number is filled in first and the strings together in one arg() call, so a percent
        // sign in a font name is not taken for a placeholder.
        h += QStringLiteral(
                 ".f%1{font-family:'%2';font-size:%3pt;font-weight:%4;font-style:%5;"
                 "text-decoration:%6}\n")
                 .arg(i)
                 .arg(Escapar(f.Familia), Num(f.Tamanho),
                      f.Negrito ? QStringLiteral("bold") : QStringLiteral("normal"),
                      f.Italico ? QStringLiteral("italic") : QStringLiteral("normal"),
                      f.Sublinhado ? QStringLiteral("underline") : QStringLiteral("none"));
    }
    // Each picture is embedded once as base64 and shared through its class, so a picture repeated
    // on many pages does not add its data again.
    for (std::size_t i = 0; i < relatorio.Imagens.size(); ++i)
        h += QStringLiteral(".i%1{background-image:url(data:image/png;base64,%2)}\n")
                 .arg(i)
                 .arg(QString::fromLatin1(Png(relatorio.Imagens[i]).toBase64()));
    h += QStringLiteral("</style>\n</head>\n<body>\n");

    for (const TPaginaRelatorio& p : relatorio.Paginas) {
        h += QStringLiteral("<section class=\"pagina\" style=\"width:%1;height:%2\">\n")
                 .arg(Mm(p.Largura), Mm(p.Altura));
        // The svg shapes of this page, held back until its items are done so that one svg element
        // can wrap them all.
        QString desenhos;
        for (const TItemRelatorio& item : p.Itens) {
            switch (item.Tipo) {
                case TTipoObjeto::Texto:
                    if (item.Texto.isEmpty())
                        break;
                    // Style and text go in through a single arg() call: a text such as "%1" is
                    // inserted as it is and not replaced by a later argument.
                    h += QStringLiteral("<div class=\"f%1\" style=\"%2\">%3</div>\n")
                             .arg(item.Fonte)
                             .arg(EstiloTexto(item), Escapar(item.TextoDesenhado()));
                    break;
                case TTipoObjeto::Linha:
                    desenhos +=
                        QStringLiteral(
                            "<line x1=\"%1\" y1=\"%2\" x2=\"%3\" y2=\"%4\" "
                            "stroke=\"%5\" stroke-width=\"%6\"/>\n")
                            .arg(Num(item.Linha.x1()), Num(item.Linha.y1()), Num(item.Linha.x2()),
                                 Num(item.Linha.y2()), Cor(item.Cor), Num(item.Espessura));
                    break;
                case TTipoObjeto::Retangulo:
                    // A zero thickness means no outline and a fill with zero alpha means no fill;
                    // both must be written as "none", since svg fills a shape in black by default.
                    desenhos +=
                        QStringLiteral(
                            "<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" "
                            "stroke=\"%5\" stroke-width=\"%6\" fill=\"%7\"/>\n")
                            .arg(Num(item.Area.x()), Num(item.Area.y()), Num(item.Area.width()),
                                 Num(item.Area.height()),
                                 item.Espessura > 0 ? Cor(item.Cor) : QStringLiteral("none"),
                                 Num(item.Espessura),
                                 qAlpha(item.Preenchimento) != 0 ? Cor(item.Preenchimento)
                                                                 : QStringLiteral("none"));
                    break;
                case TTipoObjeto::Imagem:
                    // A negative index means the item has no picture, and so no class to refer to.
                    if (item.Imagem < 0)
                        break;
                    h += QStringLiteral(
                             "<span class=\"img i%1\" style=\"left:%2;top:%3;width:%4;"
                             "height:%5;background-size:%6\"></span>\n")
                             .arg(item.Imagem)
                             .arg(Mm(item.Area.x()), Mm(item.Area.y()), Mm(item.Area.width()),
                                  Mm(item.Area.height()),
                                  item.Proporcional ? QStringLiteral("contain")
                                                    : QStringLiteral("100% 100%"));
                    break;
            }
        }
        // The viewBox has the page's size in millimetres, so one svg unit is 1 mm: on a 210 mm
        // wide page, x1="10.00" falls 10 mm from the left edge. Pages without shapes get no svg.
        if (!desenhos.isEmpty())
            h += QStringLiteral("<svg width=\"%1\" height=\"%2\" viewBox=\"0 0 %3 %4\">\n")
                     .arg(Mm(p.Largura), Mm(p.Altura), Num(p.Largura), Num(p.Altura)) +
                 desenhos + QStringLiteral("</svg>\n");
        h += QStringLiteral("</section>\n");
    }
    h += QStringLiteral("</body>\n</html>\n");
    // The encoding must match the charset declared in the head.
    return h.toUtf8();
}

}  // namespace ExportacaoFormatos
