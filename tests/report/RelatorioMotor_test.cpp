/*
 * Runs the report engine in memory, from template text to finished pages. A test fills a dataset,
 * builds an XML template, and hands both to the fixture, which loads the model, binds the dataset
 * by name and prepares the report. The result is then checked two ways: by band geometry in
 * millimetres and by the plain text of each page. Further tests feed faulty templates and
 * expressions and compare the exact error messages. The expected positions and page counts come
 * from the heights in the shared template, so changing one means recalculating the others.
 */
#include <gtest/gtest.h>

#include "TesteRelatorio.h"
#include "U_Relatorio.h"
#include "U_VorstalException.h"

using namespace TesteRelatorio;

namespace {

// A small list: page 100 mm high, 10 mm margins, a 10 mm page header, a 5 mm column header, a
// 5 mm data band whose description stretches and a 5 mm footer: 60 mm of rows per page.
QByteArray ModeloLista(const QString& extraDados = QString()) {
    // The %1 marker sits inside the data band, after the VALOR text, so extra elements passed in
    // are evaluated against the current row. With the default argument the marker simply
    // disappears. Rows start at 10 + 10 + 5 = 25 mm and the footer at 100 - 10 - 5 = 85 mm; the
    // tests rely on both figures.
    return QStringLiteral(R"(<?xml version="1.0" encoding="UTF-8"?>
<Relatorio formato="1" titulo="Lista">
  <Pagina largura="100" altura="100" margemEsquerda="10" margemSuperior="10" margemDireita="10" margemInferior="10"/>
  <Banda tipo="CabecalhoPagina" altura="10">
    <Texto x="0" y="0" largura="80" altura="5" negrito="sim">Cabeçalho [PAGINA#]</Texto>
  </Banda>
  <Banda tipo="CabecalhoColunas" altura="5">
    <Texto x="0" y="0" largura="20" altura="5">Código</Texto>
    <Texto x="20" y="0" largura="40" altura="5">Descrição</Texto>
  </Banda>
  <Banda tipo="Dados" dataset="RDS_Lista" altura="5" esticar="sim">
    <Texto x="0" y="0" largura="20" altura="5">[RDS_Lista."CODIGO"]</Texto>
    <Texto x="20" y="0" largura="40" altura="5" esticar="sim">[RDS_Lista."DESCRICAO"]</Texto>
    <Texto x="60" y="0" largura="20" altura="5" alinhamento="direita" formato="#,##0.00">[RDS_Lista."VALOR"]</Texto>%1
  </Banda>
  <Banda tipo="Sumario" altura="5">
    <Texto x="0" y="0" largura="80" altura="5">Fim [LINHA#]</Texto>
  </Banda>
  <Banda tipo="RodapePagina" altura="5">
    <Texto x="0" y="0" largura="80" altura="5" alinhamento="direita">[PAGINA#|00] de [TOTAL_PAGINAS#]</Texto>
  </Banda>
</Relatorio>
)")
        .arg(extraDados)
        .toUtf8();
}

class RelatorioMotor : public ::testing::Test {
  protected:
    // The column order here fixes the order of the values in every Adicionar call below, because
    // values are assigned by position. CODIGO and VALOR are numeric so that number formats can
    // apply to them.
    void SetUp() override {
        DefinirColunas(dados_, {QStringLiteral("CODIGO:I"), QStringLiteral("DESCRICAO"),
                                QStringLiteral("VALOR:F"), QStringLiteral("DATA:D")});
    }
    // Adds rows numbered from 1, so CODIGO equals the row count so far. With longaACada above
    // zero, each multiple of it gets the long description: Linhas(3, 2) lengthens row 2 only. Zero
    // keeps them all short and also avoids a division by zero in the remainder.
    void Linhas(int n, int longaACada = 0) {
        for (int i = 1; i <= n; ++i) {
            QString d = QStringLiteral("Item %1").arg(i);
            if (longaACada > 0 && i % longaACada == 0)
                d += QStringLiteral(
                    " com uma descrição comprida que não cabe numa linha só da "
                    "coluna");
            Adicionar(dados_, {QString::number(i), d, QStringLiteral("1234,5"),
                               QStringLiteral("09/03/2024")});
        }
    }
    // The name bound here must match the dataset attribute and the field references in the
    // template. The rows have to be in dados_ before this call, as the pages are built from what
    // the dataset holds then.
    TRelatorioPreparado Preparar(const QByteArray& xml = ModeloLista()) {
        rpt_.DefinirModelo(TModeloRelatorio::CarregarXml(xml, QStringLiteral("teste"), QString()));
        rpt_.VincularDataSet(QStringLiteral("RDS_Lista"), &dados_);
        return rpt_.Preparar();
    }
    // The data bands of a page: (top, height).
    static std::vector<std::pair<double, double>> BandasDeDados(const TPaginaRelatorio& p) {
        // Keeps the order of p.Bandas, so the first and last entries can stand for the topmost and
        // lowest row of the page.
        std::vector<std::pair<double, double>> r;
        for (const TBandaRelatorio& b : p.Bandas)
            if (b.Tipo == TTipoBanda::Dados)
                r.emplace_back(b.Topo, b.Altura);
        return r;
    }

    // Declared before rpt_, which receives its address: members are destroyed in reverse order, so
    // the report goes first.
    TClientDataSet dados_;
    TRelatorio rpt_;
};

}  // namespace

TEST_F(RelatorioMotor, RowsFillThePagesUnderRepeatedHeadersAboveTheFooter) {
    Linhas(25);
    const TRelatorioPreparado r = Preparar();
    // 60 mm of rows per page: 12 rows, then 12, then 1 and the summary.
    ASSERT_EQ(r.NumeroPaginas(), 3);
    for (int i = 0; i < 3; ++i) {
        const TPaginaRelatorio& p = r.Paginas[std::size_t(i)];
        const auto dados = BandasDeDados(p);
        // Each row is 5 mm, so 60 / 5 = 12 fit: 12 + 12 + 1 = 25.
        ASSERT_EQ(dados.size(), i < 2 ? 12u : 1u);
        EXPECT_DOUBLE_EQ(dados.front().first, 25);
        // Twelve rows end at 25 + 60 = 85, exactly where the footer begins. The small tolerance
        // absorbs rounding from the floating-point sum.
        EXPECT_LE(dados.back().first + dados.back().second, 85 + 1e-9);
        EXPECT_EQ(p.Bandas.front().Tipo, TTipoBanda::CabecalhoPagina);
        EXPECT_EQ(p.Bandas.back().Tipo, TTipoBanda::RodapePagina);
        EXPECT_DOUBLE_EQ(p.Bandas.back().Topo, 85);
        // The page text has one line per band with its items joined by semicolons, which is why a
        // line can be picked by its index.
        const QStringList linhas = r.TextoPagina(i).split(QLatin1Char('\n'));
        EXPECT_EQ(linhas.first(), QStringLiteral("Cabeçalho %1").arg(i + 1));
        EXPECT_EQ(linhas[1], QStringLiteral("Código;Descrição"));
        // The 00 format pads only the page number; the total has no format, so page 1 reads "01 de
        // 3".
        EXPECT_EQ(linhas.last(), QStringLiteral("0%1 de 3").arg(i + 1));
    }
    const QStringList ultima = r.TextoPagina(2).split(QLatin1Char('\n'));
    EXPECT_EQ(ultima[2], QStringLiteral("25;Item 25;1.234,50"));
    EXPECT_EQ(ultima[3], QStringLiteral("Fim 25"));
}

TEST_F(RelatorioMotor, LongTextStretchesItsBandAndPushesTheNextRowDown) {
    // Only row 2 is long, which leaves a normal row on each side to compare with.
    Linhas(3, 2);
    const TRelatorioPreparado r = Preparar();
    ASSERT_EQ(r.NumeroPaginas(), 1);
    const auto dados = BandasDeDados(r.Paginas[0]);
    ASSERT_EQ(dados.size(), 3u);
    EXPECT_DOUBLE_EQ(dados[0].second, 5);
    EXPECT_GT(dados[1].second, 5) << "the long description takes several lines";
    // The third row must start where the stretched one ends, not at the fixed 5 mm step.
    EXPECT_DOUBLE_EQ(dados[2].first, dados[1].first + dados[1].second);
    EXPECT_DOUBLE_EQ(dados[2].second, 5);
    // The text keeps its words, broken into lines that fit its width.
    const TPaginaRelatorio& p = r.Paginas[0];
    const TItemRelatorio* longo = nullptr;
    // Iterating by reference makes the stored address that of the element inside r, which outlives
    // the checks. The trailing space in the search text matters: a short description would end
    // right after the number.
    for (const TItemRelatorio& i : p.Itens)
        if (i.Texto.startsWith(QStringLiteral("Item 2 ")))
            longo = &i;
    ASSERT_NE(longo, nullptr);
    EXPECT_GT(longo->Linhas.count(QLatin1Char('\n')), 0);
    // Works on a copy because replace changes the string in place. Turning each line break back
    // into a space must give the original text, so wrapping may neither drop nor add characters.
    EXPECT_EQ(QString(longo->Linhas).replace(QLatin1Char('\n'), QLatin1Char(' ')), longo->Texto);
}

TEST_F(RelatorioMotor, ReadsTheListAsItsViewShowsItWithoutMovingTheCursor) {
    // Rows go in from 6 down to 1, so the ascending order expected later can come only from the
    // index, not from insertion.
    for (int i = 6; i >= 1; --i)
        Adicionar(dados_, {QString::number(i), QStringLiteral("Item %1").arg(i),
                           QStringLiteral("1234,5"), QString()});
    dados_.SetOnFilterRecord([](TClientDataSet& ds) {
        return ds.FieldByName(QStringLiteral("CODIGO"))->AsInteger() % 2 == 0;
    });
    dados_.SetFiltered(true);
    dados_.SetIndexFieldNames(QStringLiteral("DESCRICAO"));
    // Parks the cursor on the last visible row; preparing the report has to walk the rows and
    // still leave the record number as it was.
    dados_.Last();
    const int antes = dados_.RecNo();
    const QString texto = Texto(Preparar());
    EXPECT_TRUE(texto.contains(QStringLiteral("2;Item 2;1.234,50\n4;Item 4;1.234,50\n6;Item 6;")))
        << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("Item 3")));
    EXPECT_EQ(dados_.RecNo(), antes);
}

TEST_F(RelatorioMotor, AnEmptyListPrintsOnePageWithItsHeaders) {
    const TRelatorioPreparado r = Preparar();
    ASSERT_EQ(r.NumeroPaginas(), 1);
    // With no rows the data band vanishes, but both headers, the summary with a count of 0 and the
    // footer remain.
    EXPECT_EQ(Texto(r), QStringLiteral("Cabeçalho 1\nCódigo;Descrição\nFim 0\n01 de 1"));
}

TEST_F(RelatorioMotor, ExpressionsFormatValuesTheBrazilianWay) {
    Linhas(1);
    // Inside brackets, a bar separates the field from its format; outside them it is plain text,
    // used here to divide the results. A doubled opening bracket prints a single one. Without a
    // format, VALOR stays 1234,5, while 000000 pads CODIGO 1 to 000001. The box is only 1 mm wide,
    // yet the full text is expected, so page text must not depend on box size.
    const QByteArray xml = ModeloLista(QStringLiteral(
        R"(<Texto x="0" y="0" largura="1" altura="1">[RDS_Lista."DATA"|dd "de" mmmm "de" yyyy]|[RDS_Lista."DATA"]|[RDS_Lista."VALOR"]|[RDS_Lista."CODIGO"|000000]|[[literal]</Texto>)"));
    const QString texto = Texto(Preparar(xml));
    EXPECT_TRUE(
        texto.contains(QStringLiteral("09 de Março de 2024|09/03/2024|1234,5|000001|[literal]")))
        << texto.toStdString();
}

TEST_F(RelatorioMotor, FaultsInTheTemplateAreNamedClearly) {
    const struct {
        QByteArray xml;
        QString detalhe;
    } casos[] = {
        {"<Relatorio><Banda tipo=\"Outra\"/></Relatorio>", "tipo de banda \"Outra\" desconhecido"},
        {"<Relatorio><Banda tipo=\"Dados\"/></Relatorio>",
         "a banda de dados precisa do atributo dataset"},
        {"<Relatorio>\n<Pagina orientacao=\"deitada\"/></Relatorio>", "linha 2: orientação"},
        {"<Relatorio><Banda tipo=\"Sumario\" altura=\"x\"/></Relatorio>",
         "valor \"x\" inválido no atributo altura"},
        {"<Relatorio><Banda tipo=\"Sumario\"><Circulo/></Banda></Relatorio>",
         "elemento <Circulo> desconhecido"},
        {"<Relatorio><Banda tipo=\"Sumario\">", "linha 1"},
        {"<Lista/>", "o elemento raiz deve ser <Relatorio>"},
        {"<Relatorio formato=\"2\"/>", "versão de formato 2 não suportada"},
    };
    for (const auto& caso : casos) {
        // ADD_FAILURE records a template that was wrongly accepted without leaving the loop, so
        // the remaining cases still run.
        try {
            TModeloRelatorio::CarregarXml(caso.xml, QStringLiteral("Rel_X.fr3"), QString());
            ADD_FAILURE() << caso.xml.constData();
        } catch (const EVorstalError& e) {
            // Message is the same for every fault and names the file given at loading; the
            // particular cause is carried in Message2.
            EXPECT_EQ(
                e.Message,
                QStringLiteral("O modelo de relatório Rel_X.fr3 não está no formato esperado."));
            EXPECT_TRUE(e.Message2.contains(caso.detalhe)) << e.Message2.toStdString();
        }
    }
}

TEST_F(RelatorioMotor, ReferencesToUnboundDatasetsOrMissingFieldsAreRefused) {
    Linhas(1);
    // The third case lacks its closing bracket; the fourth uses PAGINAS#, which is neither PAGINA#
    // nor TOTAL_PAGINAS#. Messages are compared whole, so a change in wording must be made here
    // too.
    const struct {
        QString extra;
        QString mensagem;
    } casos[] = {
        {QStringLiteral(R"(<Texto>[RDS_Outro."X"]</Texto>)"),
         QStringLiteral("O conjunto de dados RDS_Outro não está vinculado ao relatório.")},
        {QStringLiteral(R"(<Texto>[RDS_Lista."NAO_EXISTE"]</Texto>)"),
         QStringLiteral("O campo \"NAO_EXISTE\" não existe no conjunto de dados RDS_Lista.")},
        {QStringLiteral(R"(<Texto>[RDS_Lista."CODIGO"</Texto>)"),
         QStringLiteral("Expressão inválida no texto \"[RDS_Lista.\"CODIGO\"\" do modelo de "
                        "relatório.")},
        {QStringLiteral(R"(<Texto>[PAGINAS#]</Texto>)"),
         QStringLiteral("Expressão inválida no texto \"[PAGINAS#]\" do modelo de relatório.")},
    };
    for (const auto& caso : casos) {
        try {
            // Loading and preparing both happen inside this call, so the test does not fix which
            // of the two raises the error. The same report object is reused, each pass replacing
            // its model.
            Preparar(ModeloLista(caso.extra));
            ADD_FAILURE() << caso.extra.toStdString();
        } catch (const EVorstalError& e) {
            EXPECT_EQ(e.Message, caso.mensagem);
        }
    }
}
