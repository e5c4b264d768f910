#pragma once

#include <QImage>
#include <QLineF>
#include <QRectF>
#include <QRgb>
#include <QString>
#include <vector>

#include "U_ModeloRelatorio.h"

class QFont;
class QPainter;
class QPaintDevice;

// One object placed on a prepared page. Measures in millimetres from the sheet's top left corner.
struct TItemRelatorio {
    TTipoObjeto Tipo = TTipoObjeto::Texto;
    QRectF Area;   // texts, rectangles, pictures
    QLineF Linha;  // lines
    // Texts: the text as evaluated, and the same broken into the lines it is drawn in (separated
    // by "\n"; null when it is drawn as Texto).
    QString Texto;
    QString Linhas;
    int Fonte = -1;  // index into TRelatorioPreparado::Fontes
    int Alinhamento = 0;
    QRgb Cor = 0xff000000;
    double Espessura = 0;
    QRgb Preenchimento = 0;  // alpha 0: not filled
    int Imagem = -1;         // index into TRelatorioPreparado::Imagens
    bool Proporcional = true;

    const QString& TextoDesenhado() const { return Linhas.isNull() ? Texto : Linhas; }
};

// One band as printed: its items are Itens[Inicio, Fim) of its page.
struct TBandaRelatorio {
    TTipoBanda Tipo = TTipoBanda::Dados;
    double Topo = 0;
    double Altura = 0;
    int Inicio = 0;
    int Fim = 0;
};

struct TPaginaRelatorio {
    double Largura = 210;
    double Altura = 297;
    double MargemEsquerda = 0;
    double MargemSuperior = 0;
    double MargemDireita = 0;
    double MargemInferior = 0;
    std::vector<TItemRelatorio> Itens;
    std::vector<TBandaRelatorio> Bandas;
};

// A report laid out once into pages. Preview, printing and every export draw from it; it keeps
// no link to the template or the datasets, so it may outlive them and be copied.
class TRelatorioPreparado {
  public:
    QString Titulo;
    std::vector<TPaginaRelatorio> Paginas;
    std::vector<TFonteRelatorio> Fontes;
    std::vector<QImage> Imagens;

    int NumeroPaginas() const { return int(Paginas.size()); }
    bool Vazio() const { return Paginas.empty(); }

    // The font's index in Fontes, adding it when new.
    int IndiceFonte(const TFonteRelatorio& fonte);
    // The Qt font of Fontes[indice].
    QFont QFontDe(int indice) const;

    // Draws a page on a painter whose device has its origin at the sheet's top left corner;
    // `pixelsPorMm` maps millimetres to device pixels, and fonts are sized in points through the
    // device's own resolution.
    void DesenharPagina(QPainter& painter, int pagina, double pixelsPorMm) const;
    // Millimetres to pixels of a device, from its logical resolution.
    static double PixelsPorMm(const QPaintDevice& dispositivo);

    // The page's texts in rows: band by band, the texts of a band that share their top in one
    // row, from left to right. What the text exports write.
    std::vector<std::vector<const TItemRelatorio*>> LinhasDeTexto(int pagina) const;
    // The same as text: the values of a row separated by ";", rows by "\n".
    QString TextoPagina(int pagina) const;
};
