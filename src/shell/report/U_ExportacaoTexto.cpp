// The text formats: CSV and plain text.
#include <QStringList>
#include <algorithm>
#include <cmath>

#include "U_ExportacaoFormatos.h"
#include "U_RelatorioPreparado.h"
#include "U_Win1252.h"

namespace {

// Width of one character of the plain-text grid, in millimetres.
constexpr double kLarguraCaractere = 1.8;

// Keeps a record on one line and protects the separator. Breaks become spaces, "\r\n" first so
// that the pair gives one space and not two.
QString ValorCSV(QString v) {
    v.replace(QLatin1String("\r\n"), QLatin1String(" "));
    v.replace(QLatin1Char('\n'), QLatin1Char(' '));
    v.replace(QLatin1Char('\r'), QLatin1Char(' '));
    if (v.contains(QLatin1Char(';')) || v.contains(QLatin1Char('"'))) {
        // Inner quotes are doubled before the outer ones are added: a;"b" becomes "a;""b""".
        v.replace(QLatin1String("\""), QLatin1String("\"\""));
        v = QLatin1Char('"') + v + QLatin1Char('"');
    }
    return v;
}

// Writes `texto` into `linha` from column `coluna`, after what the line already holds.
void Escrever(QString& linha, int coluna, const QString& texto) {
    // Trailing blanks are dropped first, so they do not push the next text further right.
    while (linha.endsWith(QLatin1Char(' ')))
        linha.chop(1);
    int inicio = coluna;
    // Texts never overwrite each other; at least one space parts them. After "ABCDE", a text meant
    // for column 3 starts at column 6.
    if (!linha.isEmpty() && inicio < linha.size() + 1)
        inicio = int(linha.size()) + 1;
    linha += QString(inicio - linha.size(), QLatin1Char(' '));
    linha += texto;
}

}  // namespace

namespace ExportacaoFormatos {

// Takes each item's Texto, where the plain-text export takes the drawn text with its line breaks.
// Pages follow one another without a mark.
QByteArray CSV(const TRelatorioPreparado& relatorio) {
    QString saida;
    for (int n = 0; n < relatorio.NumeroPaginas(); ++n) {
        for (const auto& linha : relatorio.LinhasDeTexto(n)) {
            for (std::size_t i = 0; i < linha.size(); ++i) {
                if (i > 0)
                    saida += QLatin1Char(';');
                saida += ValorCSV(linha[i]->Texto);
            }
            saida += QLatin1String("\r\n");
        }
    }
    return Win1252::Codificar(saida);
}

// Lays the texts out on a character grid, with a form feed between pages. Vertical gaps between
// rows are not reproduced.
QByteArray Texto(const TRelatorioPreparado& relatorio) {
    QString saida;
    for (int n = 0; n < relatorio.NumeroPaginas(); ++n) {
        const TPaginaRelatorio& p = relatorio.Paginas[std::size_t(n)];
        if (n > 0)
            saida += QLatin1Char('\f');
        for (const auto& linha : relatorio.LinhasDeTexto(n)) {
            // A row of texts may take several lines (texts broken into lines).
            std::vector<QString> linhas;
            for (const TItemRelatorio* t : linha) {
                const QStringList partes = t->TextoDesenhado().split(QLatin1Char('\n'));
                // The text with the most parts sets the number of lines; part i of each text goes
                // to line i.
                if (linhas.size() < std::size_t(partes.size()))
                    linhas.resize(std::size_t(partes.size()));
                const double x = t->Area.x() - p.MargemEsquerda;
                const int largura = int(std::floor(t->Area.width() / kLarguraCaractere));
                for (qsizetype i = 0; i < partes.size(); ++i) {
                    const QString parte = partes[i].trimmed();
                    // A blank part writes nothing, but its line remains and comes out empty if no
                    // other text fills it.
                    if (parte.isEmpty())
                        continue;
                    // With x = 19 mm and a width of 37 mm the text starts at column 10 and has 20
                    // columns. A right-aligned "123,45" then starts at 10 + 14 = 24, a centred one
                    // at 10 + 7 = 17. The clamps keep texts left of the margin, or wider than
                    // their area, from getting a negative offset.
                    int coluna = std::max(0, int(std::floor(x / kLarguraCaractere)));
                    if (t->Alinhamento & Qt::AlignRight)
                        coluna += std::max(0, largura - int(parte.size()));
                    else if (t->Alinhamento & Qt::AlignHCenter)
                        coluna += std::max(0, (largura - int(parte.size())) / 2);
                    Escrever(linhas[std::size_t(i)], coluna, parte);
                }
            }
            for (QString& l : linhas) {
                saida += l;
                saida += QLatin1String("\r\n");
            }
        }
    }
    return Win1252::Codificar(saida);
}

}  // namespace ExportacaoFormatos
