// The numbers of a template are measures on paper: each one finite and within ten metres, or
// the template is refused naming the element and attribute. An export replaces its old file
// in one step.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "PastaTemporaria.h"
#include "TesteRelatorio.h"
#include "U_ExportacaoRelatorio.h"
#include "U_ModeloRelatorio.h"
#include "U_Relatorio.h"
#include "U_VorstalException.h"

using namespace TesteRelatorio;

namespace {

// One text in a title band and a line in the summary band.
QByteArray Modelo(const QByteArray& pagina, const QByteArray& banda, const QByteArray& texto) {
    // The arguments are raw attribute text pasted into the tags, so a test can spoil one attribute
    // and keep the rest of the template valid.
    return "<Relatorio titulo=\"Limites\"><Pagina " + pagina +
           "/><Banda tipo=\"TituloRelatorio\" " + banda + "><Texto " + texto +
           ">Limite</Texto></Banda><Banda tipo=\"Sumario\" altura=\"5\">"
           "<Linha x1=\"0\" y1=\"1\" x2=\"50\" y2=\"1\"/></Banda></Relatorio>";
}

// Valid measures in millimetres: a 40 by 5 text inside a band 10 high on a 100 by 60 page. Each
// refusal can therefore only come from the value a case puts in.
const QByteArray kPagina = "largura=\"100\" altura=\"60\"";
const QByteArray kBanda = "altura=\"10\"";
const QByteArray kTexto = "x=\"0\" y=\"0\" largura=\"40\" altura=\"5\"";

TEST(ModeloRelatorioLimites, NumbersOutsideTenMetresOrNotFiniteAreRefusedNamingWhere) {
    // Covers values that are not finite, finite ones far too large, and -10001, just one
    // millimetre past the ten-metre limit of 10000.
    const char* const valores[] = {"nan", "inf", "-inf", "1e308", "99999999", "-10001"};
    for (const char* v : valores) {
        const QByteArray a = QByteArray("\"") + v + "\"";
        // Each case pairs a template holding the bad value in one place with the element and
        // attribute the error must name. Six values in five places make thirty templates. The
        // line's case replaces x2="50", which occurs once in the text Modelo builds.
        const struct {
            const char* elemento;
            const char* atributo;
            QByteArray xml;
        } casos[] = {
            {"Texto", "x",
             Modelo(kPagina, kBanda, "x=" + a + " y=\"0\" largura=\"40\" altura=\"5\"")},
            {"Texto", "largura",
             Modelo(kPagina, kBanda, "x=\"0\" y=\"0\" largura=" + a + " altura=\"5\"")},
            {"Banda", "altura", Modelo(kPagina, "altura=" + a, kTexto)},
            {"Pagina", "largura", Modelo("largura=" + a + " altura=\"60\"", kBanda, kTexto)},
            {"Linha", "x2", Modelo(kPagina, kBanda, kTexto).replace("x2=\"50\"", "x2=" + a)},
        };
        for (const auto& caso : casos) {
            SCOPED_TRACE(std::string(v) + " " + caso.elemento + "." + caso.atributo);
            try {
                TModeloRelatorio::CarregarXml(caso.xml, QStringLiteral("limites"), QString());
                // Reached only when the template loaded. The failure is not fatal, so the
                // remaining cases still run.
                ADD_FAILURE() << "accepted";
            } catch (const EVorstalError& e) {
                const QString onde =
                    QStringLiteral("atributo %1 do elemento <%2>")
                        .arg(QLatin1String(caso.atributo), QLatin1String(caso.elemento));
                EXPECT_TRUE(e.Message2.contains(onde)) << e.Message2.toStdString();
            }
        }
    }
    // The limits themselves are measures.
    EXPECT_NO_THROW(TModeloRelatorio::CarregarXml(
        Modelo(kPagina, kBanda, "x=\"-10000\" y=\"0\" largura=\"10000\" altura=\"5\""),
        QStringLiteral("limites"), QString()));
}

TEST(ModeloRelatorioLimites, TextExportOfAValidTemplateIsUnchangedAndReplacesTheOldFile) {
    PastaTemporaria pasta;
    const QByteArray xml =
        "<Relatorio titulo=\"Limites\"><Pagina largura=\"100\" altura=\"60\"/>"
        "<Banda tipo=\"TituloRelatorio\" altura=\"10\">"
        "<Texto x=\"0\" y=\"0\" largura=\"15\" altura=\"5\">Limite</Texto>"
        "<Texto x=\"18\" y=\"0\" largura=\"20\" altura=\"5\">Direita</Texto>"
        "<Texto x=\"0\" y=\"5\" largura=\"9\" altura=\"5\" alinhamento=\"direita\">"
        "Fim</Texto></Banda></Relatorio>";
    TRelatorio rpt;
    rpt.DefinirModelo(TModeloRelatorio::CarregarXml(xml, QStringLiteral("limites"), QString()));
    const TRelatorioPreparado r = rpt.Preparar();
    const QString arquivo = pasta.Caminho() + QStringLiteral("limites.txt");
    {
        // The old content is longer than the 26 bytes of the new export, so overwriting without
        // truncating would leave a tail behind. The inner block closes the file before the export
        // replaces it.
        QFile velho(arquivo);
        ASSERT_TRUE(velho.open(QIODevice::WriteOnly));
        velho.write("conteúdo antigo, bem mais longo do que o relatório\r\n");
    }
    ExportacaoRelatorio::Exportar(r, fexTexto, arquivo);
    // The expected text maps 1.8 mm to one column: x=18 starts "Direita" at column 10, after
    // "Limite" and four spaces. The right-aligned text is 9 mm wide, which is five columns, so
    // "Fim" gets two spaces before it. The y values 0 and 5 give two lines, each ended by CR LF.
    EXPECT_EQ(Ler(arquivo), QByteArray("Limite    Direita\r\n  Fim\r\n"));
    // Hidden files are listed too, so a temporary file with a leading dot would also be noticed.
    EXPECT_EQ(QDir(pasta.Caminho()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("limites.txt")})
        << "no temporary file left";
}

}  // namespace
