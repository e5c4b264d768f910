#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QLineF>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <vector>

// A report template as read from its XML file (docs/relatorios.md describes the form). Every
// measure is in millimetres; positions inside a band are relative to the band's top left corner
// (the page's left margin).

enum class TTipoBanda {
    TituloRelatorio,   // once, at the top of the first page
    CabecalhoPagina,   // at the top of every page
    CabecalhoColunas,  // under the page header of every page
    Dados,             // once per row of its dataset
    Sumario,           // once, after the last data band
    RodapePagina,      // at the bottom of every page
    CabecalhoGrupo,    // before the first row of each group of its data band
    RodapeGrupo        // after the last row of each group of its data band
};

enum class TTipoObjeto { Texto, Linha, Retangulo, Imagem };

// A font as the template names it: family, size in points and style.
struct TFonteRelatorio {
    QString Familia = QStringLiteral("DejaVu Sans");
    double Tamanho = 9;
    bool Negrito = false;
    bool Italico = false;
    bool Sublinhado = false;

    bool operator==(const TFonteRelatorio&) const = default;
};

struct TObjetoModelo {
    TTipoObjeto Tipo = TTipoObjeto::Texto;
    QString Nome;
    // Texts, rectangles and pictures: position and size inside the band.
    QRectF Area;
    // Lines: the two ends inside the band.
    QLineF Linha;

    // Texts: the text with its [expressions], the default format of its expressions, the font,
    // Qt alignment flags, word wrapping and stretching (the object grows downwards to hold all
    // its lines).
    QString Texto;
    QString Formato;
    TFonteRelatorio Fonte;
    int Alinhamento = 0;
    bool Quebrar = false;
    bool Esticar = false;
    QColor Cor = Qt::black;

    // Lines and rectangles: pen width in millimetres; rectangles may be filled.
    double Espessura = 0.2;
    QColor Preenchimento;  // invalid: not filled

    // Pictures, scaled into the area (keeping their proportion when asked).
    QImage Imagem;
    bool Proporcional = true;

    // Any object: the variable that shows it; when the program answers it with 0, an empty text
    // or nothing, the object is left out. Empty: always shown.
    QString Visivel;
};

struct TBandaModelo {
    TTipoBanda Tipo = TTipoBanda::Dados;
    QString Nome;
    double Altura = 0;
    // The band grows with its stretched texts.
    bool Esticar = false;
    // Data and group bands: the dataset's name in the report ("RDS_CFOP").
    QString DataSet;
    // Group bands: the field of the dataset whose value, changing from one row to the next,
    // starts a new group.
    QString Condicao;
    // Detail data bands: the master's dataset, after each of whose rows the band prints the
    // rows of its own dataset whose fields CamposDetalhe equal the master row's CamposMestre
    // (pairwise). A band without a master prints on its own.
    QString Mestre;
    QStringList CamposDetalhe;
    QStringList CamposMestre;
    std::vector<TObjetoModelo> Objetos;
};

struct TPaginaModelo {
    // The sheet as it is printed (a landscape A4 is 297 x 210).
    double Largura = 210;
    double Altura = 297;
    double MargemEsquerda = 10;
    double MargemSuperior = 10;
    double MargemDireita = 10;
    double MargemInferior = 10;
};

class TModeloRelatorio {
  public:
    QString Titulo;
    // The variable whose whole number is the number of the first page ([PAGINA#] counts on from
    // it); empty, or a value that is not a number above 0: the first page is 1.
    QString VariavelPrimeiraPagina;
    TPaginaModelo Pagina;
    // In the order of the file.
    std::vector<TBandaModelo> Bandas;

    // The first band of the kind; nullptr when the template has none.
    const TBandaModelo* Banda(TTipoBanda tipo) const;

    // Reads the template file; pictures named by file are looked up in the template's folder.
    // A missing or unreadable file, or a file not in the template form, raises EVorstalError
    // naming the file (and the line, for a fault in the form).
    static TModeloRelatorio CarregarArquivo(const QString& caminho);
    // The same from the file's bytes; `origem` names it in messages.
    static TModeloRelatorio CarregarXml(const QByteArray& xml, const QString& origem,
                                        const QString& pastaImagens);
};
