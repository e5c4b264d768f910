/*
 * Turns a prepared report into one RTF document, built up in a single byte string. The header goes
 * first, since it fills the font and colour tables whose indices the body refers to. On a page,
 * lines and rectangles become drawing shapes fixed at page coordinates, while texts and pictures
 * flow as table rows, with spacer paragraphs standing for the vertical gaps. The writer object
 * carries the tables, the bottom of the last row and the shape counter from step to step, so one
 * object serves for one document.
 */
#include <QBuffer>
#include <QColor>
#include <QImageWriter>
#include <algorithm>

#include "U_ExportacaoFormatos.h"
#include "U_RelatorioPreparado.h"
#include "U_Win1252.h"

namespace {

// Millimetres to twips (1/1440 inch).
int Tw(double mm) {
    // 210 mm gives 11905.5 and so 11906. Callers convert whole positions instead of adding up
    // converted widths, so rounding errors do not accumulate across a row.
    return qRound(mm * 1440.0 / 25.4);
}
// Millimetres to EMU (1/914400 inch), for shape line widths.
qint64 Emu(double mm) {
    return qRound64(mm * 36000.0);
}

QByteArray Escapar(const QString& s) {
    QByteArray r;
    r.reserve(s.size() + 8);
    for (const QChar c : s) {
        const char16_t u = c.unicode();
        if (u == '\\' || u == '{' || u == '}') {
            r += '\\';
            r += char(u);
        } else if (u == '\n') {
            r += "\\line ";
        } else if (u == '\t') {
            r += "\\tab ";
        } else if (u >= 0x20 && u < 0x80) {
            r += char(u);
        } else if (u < 0x20) {
            // Other control characters are dropped, '\r' among them, so "\r\n" gives a single
            // \line.
            continue;
        } else {
            // Encoded one character at a time; a '?' coming back is taken as "not in the code
            // page". An é (0xE9) becomes \'e9.
            const QByteArray b = Win1252::Codificar(QString(c));
            if (b.size() == 1 && b.at(0) != '?') {
                r += "\\'" + QByteArray::number(uchar(b.at(0)), 16).rightJustified(2, '0');
            } else {
                r += "\\u" + QByteArray::number(qint16(u)) + '?';
            }
        }
    }
    return r;
}

QByteArray PngHex(const QImage& imagem) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter(&buffer, "png").write(imagem);
    QByteArray hex = bytes.toHex();
    QByteArray linhas;
    // 128 digits are 64 bytes of the picture. Readers ignore line breaks inside picture data, so
    // the split only keeps the lines short.
    for (qsizetype i = 0; i < hex.size(); i += 128)
        linhas += hex.mid(i, 128) + '\n';
    return linhas;
}

// Holds the report by reference, so the report must outlive the writer.
class TEscritorRTF {
  public:
    explicit TEscritorRTF(const TRelatorioPreparado& r) : r_(r) {}

    // Call it once per object: the output is appended to s_ and the tables are never cleared.
    QByteArray Escrever() {
        Cabecalho();
        for (int i = 0; i < r_.NumeroPaginas(); ++i) {
            if (i > 0)
                s_ += "\\page\n";
            Pagina(r_.Paginas[std::size_t(i)]);
        }
        // Closes the group that Cabecalho opened with "{\rtf1".
        s_ += "}\n";
        return s_;
    }

  private:
    // Gives the colour's position in the table, adding it if new. Positions start at 1 because the
    // table opens with an empty entry, number 0, the reader's automatic colour. Alpha is masked
    // off, so two colours differing only in opacity share an entry. Cabecalho registers the colour
    // of every item before writing the table, so the later call from Celula finds its colour
    // there; one first added after that would point past the written table.
    int IndiceCor(QRgb c) {
        const QRgb rgb = c & 0xffffff;
        auto it = std::find(cores_.begin(), cores_.end(), rgb);
        if (it != cores_.end())
            return int(it - cores_.begin()) + 1;
        cores_.push_back(rgb);
        return int(cores_.size());
    }

    void Cabecalho() {
        s_ += "{\\rtf1\\ansi\\ansicpg1252\\deff0\n{\\fonttbl";
        for (std::size_t i = 0; i < r_.Fontes.size(); ++i) {
            // Report fonts that differ only in size or style share one family entry. Fonts Arial,
            // Arial and Courier give two families and fonteFamilia_ = {0, 0, 1}.
            auto it = std::find(familias_.begin(), familias_.end(), r_.Fontes[i].Familia);
            if (it == familias_.end()) {
                familias_.push_back(r_.Fontes[i].Familia);
                // push_back may move the storage and invalidate `it`, so it is taken again.
                it = familias_.end() - 1;
            }
            fonteFamilia_.push_back(int(it - familias_.begin()));
        }
        // \deff0 names font 0, so the table needs at least one entry even when the report has no
        // fonts.
        if (familias_.empty())
            familias_.push_back(QStringLiteral("DejaVu Sans"));
        for (std::size_t i = 0; i < familias_.size(); ++i)
            s_ += "{\\f" + QByteArray::number(qulonglong(i)) + "\\fswiss\\fcharset0 " +
                  Escapar(familias_[i]) + ";}";
        s_ += "}\n";
        // Colours are collected first, then written before the body.
        for (const TPaginaRelatorio& p : r_.Paginas)
            for (const TItemRelatorio& item : p.Itens)
                IndiceCor(item.Cor);
        s_ += "{\\colortbl;";
        for (QRgb c : cores_)
            s_ += "\\red" + QByteArray::number(qRed(c)) + "\\green" +
                  QByteArray::number(qGreen(c)) + "\\blue" + QByteArray::number(qBlue(c)) + ';';
        s_ += "}\n{\\info{\\title " + Escapar(r_.Titulo) + "}}\n";
        // Needs at least one page. Paper size, margins and orientation are written once, from the
        // first page, and hold for the whole document.
        const TPaginaRelatorio& p = r_.Paginas.front();
        const bool paisagem = p.Largura > p.Altura;
        s_ += "\\paperw" + QByteArray::number(Tw(p.Largura)) + "\\paperh" +
              QByteArray::number(Tw(p.Altura)) + "\\margl" +
              QByteArray::number(Tw(p.MargemEsquerda)) + "\\margr" +
              QByteArray::number(Tw(p.MargemDireita)) + "\\margt" +
              QByteArray::number(Tw(p.MargemSuperior)) + "\\margb" +
              QByteArray::number(Tw(p.MargemInferior)) + (paisagem ? "\\landscape" : "") +
              "\\viewkind1\n\\sectd\\sbknone\n";
    }

    // Writes a line or rectangle as a shape placed relative to the page, so it takes no room in
    // the text flow. Both kinds are reduced to a box with ordered corners.
    void Forma(const TItemRelatorio& item) {
        double x1, y1, x2, y2;
        int tipo = 1;
        bool inverteV = false;
        if (item.Tipo == TTipoObjeto::Linha) {
            tipo = 20;
            x1 = std::min(item.Linha.x1(), item.Linha.x2());
            x2 = std::max(item.Linha.x1(), item.Linha.x2());
            y1 = std::min(item.Linha.y1(), item.Linha.y2());
            y2 = std::max(item.Linha.y1(), item.Linha.y2());
            // The ordered box loses the slope, so a line that rises to the right must be flipped.
            // From (10, 30) to (50, 20) the product is 40 * -10 = -400, hence a flip; horizontal
            // and vertical lines give 0 and need none.
            inverteV =
                (item.Linha.x2() - item.Linha.x1()) * (item.Linha.y2() - item.Linha.y1()) < 0;
        } else {
            x1 = item.Area.left();
            y1 = item.Area.top();
            x2 = item.Area.right();
            y2 = item.Area.bottom();
        }
        const QColor cor = QColor::fromRgba(item.Cor);
        // Shape colours keep red in the low byte, the reverse of QRgb: pure red is 255, pure blue
        // 16711680.
        const int bgr = cor.red() | (cor.green() << 8) | (cor.blue() << 16);
        s_ += "{\\shp{\\*\\shpinst\\shpleft" + QByteArray::number(Tw(x1)) + "\\shptop" +
              QByteArray::number(Tw(y1)) + "\\shpright" + QByteArray::number(Tw(x2)) +
              "\\shpbottom" + QByteArray::number(Tw(y2)) +
              "\\shpbxpage\\shpbxignore\\shpbypage\\shpbyignore\\shpwr3\\shpfblwtxt1\\shpz" +
              QByteArray::number(z_++) + "{\\sp{\\sn shapeType}{\\sv " + QByteArray::number(tipo) +
              "}}{\\sp{\\sn lineColor}{\\sv " + QByteArray::number(bgr) +
              "}}{\\sp{\\sn lineWidth}{\\sv " + QByteArray::number(Emu(item.Espessura)) + "}}";
        if (inverteV)
            s_ += "{\\sp{\\sn fFlipV}{\\sv 1}}";
        if (item.Tipo == TTipoObjeto::Retangulo && qAlpha(item.Preenchimento) != 0) {
            const QColor f = QColor::fromRgba(item.Preenchimento);
            s_ += "{\\sp{\\sn fFilled}{\\sv 1}}{\\sp{\\sn fillColor}{\\sv " +
                  QByteArray::number(f.red() | (f.green() << 8) | (f.blue() << 16)) + "}}";
        } else {
            // Said outright because a shape is filled by default and would hide what lies beneath
            // it.
            s_ += "{\\sp{\\sn fFilled}{\\sv 0}}";
        }
        // A rectangle without thickness loses its outline but may keep its fill; a line is left as
        // it is.
        if (item.Tipo == TTipoObjeto::Retangulo && item.Espessura <= 0)
            s_ += "{\\sp{\\sn fLine}{\\sv 0}}";
        s_ += "}}";
    }

    // Writes the content of one cell. The inner braces confine font, colour and style to it, so
    // nothing leaks into the next cell. An item that is neither a text nor a picture with a valid
    // index leaves the cell empty.
    void Celula(const TItemRelatorio& item) {
        QByteArray alinhamento = "\\ql";
        if (item.Alinhamento & Qt::AlignHCenter)
            alinhamento = "\\qc";
        else if (item.Alinhamento & Qt::AlignRight)
            alinhamento = "\\qr";
        s_ += "\\pard\\intbl" + alinhamento + "{";
        if (item.Tipo == TTipoObjeto::Texto) {
            const TFonteRelatorio& f = r_.Fontes[std::size_t(item.Fonte)];
            // \fs counts half points: a size of 10.5 becomes \fs21. The font index goes through
            // fonteFamilia_, since the font table lists families and not report fonts.
            s_ += "\\f" + QByteArray::number(fonteFamilia_[std::size_t(item.Fonte)]) + "\\fs" +
                  QByteArray::number(qRound(f.Tamanho * 2)) + "\\cf" +
                  QByteArray::number(IndiceCor(item.Cor));
            if (f.Negrito)
                s_ += "\\b";
            if (f.Italico)
                s_ += "\\i";
            if (f.Sublinhado)
                s_ += "\\ul";
            s_ += ' ' + Escapar(item.TextoDesenhado());
        } else if (item.Imagem >= 0) {
            const QImage& img = r_.Imagens[std::size_t(item.Imagem)];
            // \picw and \pich give the pixels, the "goal" pair the printed size in twips, so the
            // picture is scaled to the item's area whatever its resolution.
            s_ += "{\\pict\\pngblip\\picw" + QByteArray::number(img.width()) + "\\pich" +
                  QByteArray::number(img.height()) + "\\picwgoal" +
                  QByteArray::number(Tw(item.Area.width())) + "\\pichgoal" +
                  QByteArray::number(Tw(item.Area.height())) + '\n' + PngHex(img) + '}';
        }
        s_ += "}\\cell\n";
    }

    // One row of texts and pictures (those of a band that share their top): a table row whose
    // cells stand where the objects stand, empty cells filling the gaps.
    void Linha(const TPaginaRelatorio& p, std::vector<const TItemRelatorio*> celulas) {
        // Cell edges must grow from left to right; items with the same x keep their report order.
        // `celulas` must not be empty, as front() is read next.
        std::stable_sort(celulas.begin(), celulas.end(),
                         [](const auto* a, const auto* c) { return a->Area.x() < c->Area.x(); });
        const double topo = celulas.front()->Area.top();
        double altura = 0;
        for (const TItemRelatorio* c : celulas)
            altura = std::max(altura, c->Area.height());
        const double gap = topo - fimAnterior_;
        // A negative \sl sets an exact line height, so a 5 mm gap becomes an empty paragraph of
        // 283 twips. Gaps up to 0.5 mm are left out.
        if (gap > 0.5)
            s_ += "\\pard\\plain\\sl-" + QByteArray::number(std::max(Tw(gap), 1)) +
                  "\\slmult0\\par\n";
        // The maximum keeps a short row that overlaps a taller one from moving the bottom back up
        // and making the next gap too large.
        fimAnterior_ = std::max(fimAnterior_, topo + altura);
        s_ += "\\trowd\\trgaph0\\trleft0\\trrh" + QByteArray::number(std::max(Tw(altura), 1));
        double x = p.MargemEsquerda;
        std::vector<bool> vazia;
        for (const TItemRelatorio* item : celulas) {
            // `x` is the right edge of the cell before; an item that starts further left is pushed
            // to it, as cells cannot overlap.
            const double inicio = std::max(item->Area.left(), x);
            if (inicio > x + 0.1) {
                // \cellx is the cell's right edge measured from the margin. With a margin of 10
                // and an item from 30 to 70 mm, the gap cell ends at 20 mm (1134) and the item's
                // at 60 mm (3402), and `vazia` holds true, false.
                s_ += "\\cellx" + QByteArray::number(Tw(inicio - p.MargemEsquerda));
                vazia.push_back(true);
            }
            // At least 1 mm, so an item wholly covered by its neighbour still gets a valid cell.
            const double fim = std::max(item->Area.right(), inicio + 1.0);
            s_ += "\\clvertalt\\cellx" + QByteArray::number(Tw(fim - p.MargemEsquerda));
            vazia.push_back(false);
            x = fim;
        }
        s_ += '\n';
        std::size_t k = 0;
        for (const TItemRelatorio* item : celulas) {
            // The row must hold as many \cell as \cellx. Each item has its own false entry after
            // an optional gap, so this stops before the end of `vazia`.
            while (vazia[k]) {
                s_ += "\\pard\\intbl\\cell\n";
                ++k;
            }
            Celula(*item);
            ++k;
        }
        s_ += "\\row\n";
    }

    void Pagina(const TPaginaRelatorio& p) {
        fimAnterior_ = p.MargemSuperior;
        // A paragraph of exactly 20 twips (1 point) that anchors the page's shapes while hardly
        // moving the rows below.
        s_ += "\\pard\\plain\\sl-20\\slmult0";
        for (const TItemRelatorio& item : p.Itens)
            if (item.Tipo == TTipoObjeto::Linha || item.Tipo == TTipoObjeto::Retangulo)
                Forma(item);
        s_ += "\\par\n";
        std::vector<const TItemRelatorio*> objetos;
        for (const TBandaRelatorio& b : p.Bandas) {
            objetos.clear();
            // A band is the half-open range Inicio to Fim of the page's items. The pointers stay
            // valid because the page is not changed here.
            for (int i = b.Inicio; i < b.Fim; ++i) {
                const TItemRelatorio& item = p.Itens[std::size_t(i)];
                if (item.Tipo == TTipoObjeto::Texto ||
                    (item.Tipo == TTipoObjeto::Imagem && item.Imagem >= 0))
                    objetos.push_back(&item);
            }
            // Tops closer than a tenth of a millimetre share the row.
            std::stable_sort(objetos.begin(), objetos.end(), [](const auto* a, const auto* c) {
                // Comparing rounded tenths gives a consistent order, which a plain tolerance would
                // not. Tops 20.02 and 20.04 both give 200 and share a row; 20.04 and 20.06 give
                // 200 and 201 and do not.
                return qRound64(a->Area.y() * 10) < qRound64(c->Area.y() * 10);
            });
            // Equal keys are adjacent after the sort, so each run from i to j is one row.
            for (std::size_t i = 0; i < objetos.size();) {
                std::size_t j = i + 1;
                while (j < objetos.size() &&
                       qRound64(objetos[j]->Area.y() * 10) == qRound64(objetos[i]->Area.y() * 10))
                    ++j;
                Linha(p, std::vector<const TItemRelatorio*>(objetos.begin() + std::ptrdiff_t(i),
                                                            objetos.begin() + std::ptrdiff_t(j)));
                i = j;
            }
        }
    }

    const TRelatorioPreparado& r_;
    QByteArray s_;
    std::vector<QRgb> cores_;
    std::vector<QString> familias_;
    // Parallel to the report's Fontes: the family index for each font index.
    std::vector<int> fonteFamilia_;
    // Bottom of the lowest row so far on this page, in report millimetres; Pagina resets it to the
    // top margin.
    double fimAnterior_ = 0;
    // Runs on over the whole document, so later shapes lie above earlier ones.
    int z_ = 0;
};

}  // namespace

namespace ExportacaoFormatos {

QByteArray RTF(const TRelatorioPreparado& relatorio) {
    return TEscritorRTF(relatorio).Escrever();
}

}  // namespace ExportacaoFormatos
