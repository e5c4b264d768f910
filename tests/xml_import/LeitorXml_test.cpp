/*
 * Feeds short XML texts to TLeitor and compares each reading, flattened to text, with an expected
 * string. Rows set a document and cut a group out of it by level, or hand over a group directly,
 * and may then read fields or attributes from that current group. One loop gives a new reader to
 * every row and turns EConversaoXml into the word ERRO, so failures are rows like the others. The
 * second test keeps one reader through several loads, from disk and from a stream, to cover
 * encodings, line ends and the replacement of earlier text.
 */
#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QTextStream>
#include <functional>

#include "PastaTemporaria.h"
#include "TesteXml.h"
#include "U_LeitorXml.h"
#include "VariavelDeAmbiente.h"

namespace {

// A result as text: "ERRO" for a conversion error, dates dd/mm/yyyy ("zero" for the zero date),
// "nulo" for an empty value.
QString Texto(const QVariant& v) {
    // Tested first because an invalid QVariant gives an empty string through toString, which would
    // look the same as an element read as empty text.
    if (!v.isValid())
        return QStringLiteral("nulo");
    // The exact stored type is compared, since QVariant converts an int to a double or to text on
    // request. With the int: prefix below, the integer 35 and the text 35 stay different results.
    if (v.metaType() == QMetaType::fromType<TDateTime>()) {
        const TDateTime d = v.value<TDateTime>();
        // The day is the one written in the XML: 2020-02-29T23:59:59-03:00 must give 29/02/2020,
        // while a shift to UTC would give 1 March.
        return d.Vazia() ? QStringLiteral("zero")
                         : d.ToQDate().toString(QStringLiteral("dd/MM/yyyy"));
    }
    if (v.metaType() == QMetaType::fromType<double>())
        return QString::number(v.toDouble(), 'f', 4);
    if (v.metaType() == QMetaType::fromType<int>())
        return QStringLiteral("int:") + QString::number(v.toInt());
    return v.toString();
}

using TOperacao = std::function<QString(TLeitor&)>;

// Campo of a kind on a group given as it stands.
TOperacao CampoEm(const QString& grupo, TTipoCampoLayout tipo, const QString& tag) {
    // Captures by value, because the operation runs later in the loop, when the strings passed to
    // CampoEm may be gone.
    return [=](TLeitor& l) {
        l.SetGrupo(grupo);
        return Texto(l.Campo(tipo, tag));
    };
}

struct TCaso {
    const char* nome;
    TOperacao operacao;
    QString esperado;
};

const QString kTresVol = QStringLiteral(
    "<transp><vol><qVol>1</qVol></vol><vol><qVol>2</qVol></vol><vol><qVol>3</qVol></vol></transp>");

}  // namespace

TEST(LeitorXml, CasosDeLeitura) {
    // The alert of a kind without conversion goes to a daily log of the test's own.
    PastaTemporaria app;
    // Declared after app, whose path it needs; locals are destroyed in reverse order, so the
    // folder object outlives this one.
    VariavelDeAmbiente pastaApp("LEDRAVON_APP_DIR", app.Caminho().toUtf8());
    // QString::trimmed counts this character as white space, so the row that ends a value with it
    // fails if the reader trims that way.
    const QChar nbsp(0x00A0);
    // Rows through CampoEm fix the rules of each kind. tclInteger keeps the digits and drops the
    // rest, so -12.5 gives 125; an absent field gives 0, and 99999999999 does not fit an int and
    // fails. Decimal numbers use a single point with digits before it: 1234.56 passes, while 1,5,
    // 1.2.3, 1e2 and .5 fail, as does the currency -5.00. A blank date gives the zero date, but
    // 2019-02-30 fails.
    const std::vector<TCaso> casos = {
        {"ide inteiro",
         [](TLeitor& l) {
             l.SetArquivo(QStringLiteral("<ide><cUF>35</cUF></ide>"));
             return l.Extrai(1, QStringLiteral("ide"));
         },
         QStringLiteral("<ide><cUF>35</cUF></ide>")},
        {"cUF em qualquer caixa",
         [](TLeitor& l) {
             l.SetArquivo(QStringLiteral("<ide><cUF>35</cUF></ide>"));
             l.Extrai(1, QStringLiteral("ide"));
             // Field names are trimmed and matched without regard to case, so cUF and a CUF
             // between spaces find the same element.
             return Texto(l.Campo(tclInteger, QStringLiteral("cUF"))) + QLatin1Char(' ') +
                    Texto(l.Campo(tclInteger, QStringLiteral(" CUF ")));
         },
         QStringLiteral("int:35 int:35")},
        {"segundo vol; quarto vazio e nivel mantido",
         [](TLeitor& l) {
             l.SetArquivo(kTresVol);
             l.Extrai(1, QStringLiteral("transp"));
             const QString segundo = l.Extrai(2, QStringLiteral("vol"), QString(), 2);
             // There is no fourth vol: the call returns empty and leaves Grupo() empty, yet
             // Nivel(2) still holds the second vol from the cut before. A loop over items has to
             // stop on the empty result, not on the level.
             const QString quarto = l.Extrai(2, QStringLiteral("vol"), QString(), 4);
             return segundo + QLatin1Char('|') + quarto + QLatin1Char('|') + l.Grupo() +
                    QLatin1Char('|') + l.Nivel(2);
         },
         QStringLiteral("<vol><qVol>2</qVol></vol>|||<vol><qVol>2</qVol></vol>")},
        {"itens em sequencia e de novo do primeiro",
         [](TLeitor& l) {
             l.SetArquivo(kTresVol);
             QString r;
             // Goes forward, back to 1 and then past 2, so a reader that continues from its last
             // position must also start over when a lower number is asked for.
             for (int k : {1, 2, 3, 1, 3}) {
                 l.Extrai(1, QStringLiteral("vol"), QString(), k);
                 r += QString::number(l.CampoInteiro(QLatin1String("qVol")));
             }
             return r;
         },
         QStringLiteral("12313")},
        {"abertura com atributo em aspas simples",
         [](TLeitor& l) {
             l.SetArquivo(QStringLiteral("<x><det nItem='1'><a>1</a></det></x>"));
             l.Extrai(1, QStringLiteral("x"));
             // The cut is the source text as it stands: the single quotes are not rewritten, and
             // the opening tag is included, so Atributo can read nItem from it.
             const QString det = l.Extrai(2, QStringLiteral("det"));
             return det + QLatin1Char('|') + l.Atributo(QStringLiteral("nItem")).toString();
         },
         QStringLiteral("<det nItem='1'><a>1</a></det>|1")},
        {"prefixo de namespace",
         [](TLeitor& l) {
             l.SetArquivo(
                 QStringLiteral("<n:NFe xmlns:n=\"urn:x\"><n:ide><n:cUF>35</n:cUF>"
                                "</n:ide></n:NFe>"));
             l.Extrai(1, QStringLiteral("ide"));
             return Texto(l.Campo(tclInteger, QStringLiteral("cUF")));
         },
         QStringLiteral("int:35")},
        {"grupo sem o elemento",
         CampoEm(QStringLiteral("<g><b>1</b></g>"), tclString, QStringLiteral("a")), QString()},
        {"moeda com ponto",
         CampoEm(QStringLiteral("<v>1234.56</v>"), tclCurrency, QStringLiteral("v")),
         QStringLiteral("1234.5600")},
        {"moeda ausente", CampoEm(QStringLiteral("<g></g>"), tclCurrency, QStringLiteral("v")),
         QStringLiteral("0.0000")},
        {"moeda negativa",
         CampoEm(QStringLiteral("<v>-5.00</v>"), tclCurrency, QStringLiteral("v")),
         QStringLiteral("ERRO")},
        {"numero com letras",
         CampoEm(QStringLiteral("<v>1.2x</v>"), tclDouble, QStringLiteral("v")),
         QStringLiteral("ERRO")},
        {"CSOSN ausente",
         CampoEm(QStringLiteral("<ICMS00></ICMS00>"), tclInteger, QStringLiteral("CSOSN")),
         QStringLiteral("int:0")},
        {"inteiro so dos digitos",
         CampoEm(QStringLiteral("<n>-12.5</n>"), tclInteger, QStringLiteral("n")),
         QStringLiteral("int:125")},
        {"inteiro grande demais",
         CampoEm(QStringLiteral("<n>99999999999</n>"), tclInteger, QStringLiteral("n")),
         QStringLiteral("ERRO")},
        {"data e hora",
         CampoEm(QStringLiteral("<d>2020-02-29T23:59:59-03:00</d>"), tclDate, QStringLiteral("d")),
         QStringLiteral("29/02/2020")},
        {"data vazia", CampoEm(QStringLiteral("<d> </d>"), tclDate, QStringLiteral("d")),
         QStringLiteral("zero")},
        {"data impossivel",
         CampoEm(QStringLiteral("<d>2019-02-30</d>"), tclDate, QStringLiteral("d")),
         QStringLiteral("ERRO")},
        // Text as the XML defines it, read by the parser.
        {"entidades e referencias",
         CampoEm(QStringLiteral("<x> A &amp; B &#x41;&#199;&#xC7;&#x20AC;&lt;&apos;</x>"),
                 tclString, QStringLiteral("x")),
         QStringLiteral("A & B AÇÇ€<'")},
        {"valor fixo tambem lido pelo XML",
         CampoEm(QStringLiteral("<x> A &amp; B</x>"), tclValorFixo, QStringLiteral("x")),
         QStringLiteral("A & B")},
        {"e comercial escapado uma so vez",
         CampoEm(QStringLiteral("<x>&amp;lt;</x>"), tclString, QStringLiteral("x")),
         QStringLiteral("&lt;")},
        {"CDATA sem as marcas",
         CampoEm(QStringLiteral("<x><![CDATA[<b>A & B</b>]]> C</x>"), tclString,
                 QStringLiteral("x")),
         QStringLiteral("<b>A & B</b> C")},
        {"referencia a entidade nao declarada",
         CampoEm(QStringLiteral("<x>&eacute;</x>"), tclString, QStringLiteral("x")),
         QStringLiteral("ERRO")},
        {"referencia hexadecimal invalida",
         CampoEm(QStringLiteral("<x>&#xzz;</x>"), tclString, QStringLiteral("x")),
         QStringLiteral("ERRO")},
        {"espaco inseparavel no fim fica",
         CampoEm(QStringLiteral("<x> ABC") + nbsp + QStringLiteral("\r\n</x>"), tclString,
                 QStringLiteral("x")),
         QStringLiteral("ABC") + nbsp},
        {"tag dentro de um valor de atributo",
         CampoEm(QStringLiteral("<x y=\"&lt;cUF&gt;1\"><cUF>2</cUF></x>"), tclString,
                 QStringLiteral("cUF")),
         QStringLiteral("2")},
        {"tag dentro de comentario",
         CampoEm(QStringLiteral("<g><!-- <v>1</v> --><v>2</v></g>"), tclString,
                 QStringLiteral("v")),
         QStringLiteral("2")},
        {"tag dentro de CDATA",
         CampoEm(QStringLiteral("<g><![CDATA[<v>9]]><v>2</v></g>"), tclValorFixo,
                 QStringLiteral("v")),
         QStringLiteral("2")},
        {"texto mal formado",
         [](TLeitor& l) {
             l.SetArquivo(QStringLiteral("<ide><cUF>35</cUF>"));
             return l.Extrai(1, QStringLiteral("ide"));
         },
         QStringLiteral("ERRO")},
        {"fechamento de outro nome que comeca igual",
         CampoEm(QStringLiteral("<ICMS><vBCST>7</vBCST><vBC>5</vBC></ICMS>"), tclCurrency,
                 QStringLiteral("vBC")),
         QStringLiteral("5.0000")},
        {"grupo de um nome e nao de outro que comeca igual",
         [](TLeitor& l) {
             l.SetArquivo(
                 QStringLiteral("<imposto><ICMS><ICMS00><CST>00</CST></ICMS00></ICMS>"
                                "<IPI><cEnq>999</cEnq></IPI></imposto>"));
             l.Extrai(1, QStringLiteral("imposto"));
             const QString icms = l.Extrai(2, QLatin1String("ICMS"));
             // Level 2 is cut again after ICMS. The search runs in the level 1 text, imposto, and
             // not in the ICMS cut just made, so the sibling is found.
             const QString ipi = l.Extrai(2, QLatin1String("IPI"));
             // Group names are matched by case here, unlike field names: ipi finds nothing and
             // leaves the last part of the result empty.
             const QString minusculas = l.Extrai(2, QLatin1String("ipi"));
             return icms + QLatin1Char('|') + ipi + QLatin1Char('|') + minusculas;
         },
         QStringLiteral(
             "<ICMS><ICMS00><CST>00</CST></ICMS00></ICMS>|<IPI><cEnq>999</cEnq></IPI>|")},
        {"grupo com filhos nao tem texto; Existe o acha",
         [](TLeitor& l) {
             l.SetArquivo(QStringLiteral("<NFref><refNF><cUF>41</cUF></refNF></NFref>"));
             l.Extrai(1, QStringLiteral("NFref"));
             // An element with children reads as empty text, so its presence has to be asked with
             // Existe. That gives 1 for refNF and 0 for refNFP, a longer name sharing its start.
             return l.CampoTexto(QLatin1String("refNF")) + QLatin1Char('|') +
                    QString::number(l.Existe(QLatin1String("refNF"))) +
                    QString::number(l.Existe(QLatin1String("refNFP")));
         },
         QStringLiteral("|10")},
        {"nova leitura do mesmo leitor",
         [](TLeitor& l) {
             l.SetArquivo(QStringLiteral("<a><b>1</b></a>"));
             l.Extrai(1, QStringLiteral("a"));
             const QString antes = l.CampoTexto(QLatin1String("b"));
             l.SetArquivo(QStringLiteral("<a><b>22</b></a>"));
             l.Extrai(1, QStringLiteral("a"));
             return antes + QLatin1Char('|') + l.CampoTexto(QLatin1String("B"));
         },
         QStringLiteral("1|22")},
        {"moeda com virgula",
         CampoEm(QStringLiteral("<v>1,5</v>"), tclCurrency, QStringLiteral("v")),
         QStringLiteral("ERRO")},
        {"moeda com ponto e virgula",
         CampoEm(QStringLiteral("<v>1.234,5</v>"), tclCurrency, QStringLiteral("v")),
         QStringLiteral("ERRO")},
        {"moeda com dois pontos",
         CampoEm(QStringLiteral("<v>1.2.3</v>"), tclDouble, QStringLiteral("v")),
         QStringLiteral("ERRO")},
        {"moeda com expoente",
         CampoEm(QStringLiteral("<v>1e2</v>"), tclDouble, QStringLiteral("v")),
         QStringLiteral("ERRO")},
        {"moeda so com ponto", CampoEm(QStringLiteral("<v>.5</v>"), tclDouble, QStringLiteral("v")),
         QStringLiteral("ERRO")},
        {"tipo sem conversao",
         CampoEm(QStringLiteral("<x>1</x>"), tclCampoDataSet, QStringLiteral("x")),
         QStringLiteral("nulo")},
        {"atributo com entidade",
         [](TLeitor& l) {
             l.SetGrupo(QStringLiteral("<obsCont xCampo='P&amp;D'><xTexto>1</xTexto></obsCont>"));
             return l.Atributo(QStringLiteral(" xCampo ")).toString();
         },
         QStringLiteral("P&D")},
        {"atributo ausente",
         [](TLeitor& l) {
             l.SetGrupo(QStringLiteral("<forDia dia=\"7\" outro=\"x\"/>"));
             return l.Atributo(QStringLiteral("mes")).toString();
         },
         QString()},
        {"PosLast",
         [](TLeitor&) {
             // Positions count from 1, and 0 means not found. The second total tag starts at 9,
             // after seven characters of tag and the letter a. Searching aa in aaa gives 2, so
             // overlapping matches count.
             const QString t = QStringLiteral("<total>a<total>b");
             return QString::number(TLeitor::PosLast(QStringLiteral("<total>"), t)) +
                    QLatin1Char(' ') + QString::number(TLeitor::PosLast(QStringLiteral("<x>"), t)) +
                    QLatin1Char(' ') +
                    QString::number(TLeitor::PosLast(QStringLiteral("aa"), QStringLiteral("aaa")));
         },
         QStringLiteral("9 0 2")},
        {"RetornarPosEx a partir de 6",
         [](TLeitor&) {
             // The start position counts from 1 and is inclusive. In abcId=xxId= the match at 4 is
             // skipped and 9 returned; a match starting exactly at 6 counts, while one at 5 does
             // not and gives 0. An empty search text also gives 0.
             const QString antes = QStringLiteral("abcId=xxId=");
             return QString::number(TLeitor::RetornarPosEx(QStringLiteral("Id="), antes, 6)) +
                    QLatin1Char(' ') +
                    QString::number(TLeitor::RetornarPosEx(QStringLiteral("Id="),
                                                           QStringLiteral("12345Id="), 6)) +
                    QLatin1Char(' ') +
                    QString::number(TLeitor::RetornarPosEx(QStringLiteral("Id="),
                                                           QStringLiteral("1234Id="), 6)) +
                    QLatin1Char(' ') +
                    QString::number(
                        TLeitor::RetornarPosEx(QStringLiteral("Id="), QStringLiteral("Id="), 1)) +
                    QLatin1Char(' ') +
                    QString::number(TLeitor::RetornarPosEx(QString(), QStringLiteral("abc"), 1));
         },
         QStringLiteral("9 6 0 1 0")},
    };
    for (const TCaso& c : casos) {
        TLeitor leitor;
        QString obtido;
        try {
            obtido = c.operacao(leitor);
        } catch (const EConversaoXml&) {
            // Other exception types are not caught here: they end the test, and the rows after the
            // failing one do not run.
            obtido = QStringLiteral("ERRO");
        }
        EXPECT_EQ(obtido, c.esperado) << c.nome;
    }
}

TEST(LeitorXml, CarregarArquivoPelaMarcaOuWindows1252) {
    PastaTemporaria pasta;
    // Writes raw bytes, so encoding and line ends on disk are exactly those given. The QFile
    // closes as the lambda returns, before the reader opens the path. EXPECT is used because
    // ASSERT needs a function returning void.
    const auto gravar = [&](const QString& nome, const QByteArray& bytes) {
        QFile f(pasta.Caminho() + nome);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return f.fileName();
    };
    TLeitor leitor;
    // No mark: Windows-1252, any line end, each line followed by CR LF.
    EXPECT_TRUE(leitor.CarregarArquivo(
        gravar(QStringLiteral("a.xml"), QByteArray("<x>caf\xe9</x>\n<y/>\r\n<z/>"))));
    EXPECT_EQ(leitor.Arquivo(), QStringLiteral("<x>café</x>\r\n<y/>\r\n<z/>\r\n"));
    // A UTF-8 mark.
    EXPECT_TRUE(leitor.CarregarArquivo(
        gravar(QStringLiteral("b.xml"), QByteArray("\xef\xbb\xbf<x>caf\xc3\xa9</x>"))));
    EXPECT_EQ(leitor.Arquivo(), QStringLiteral("<x>café</x>\r\n"));
    // Level 0 follows the new text at the next cut.
    EXPECT_EQ(leitor.Extrai(1, QStringLiteral("x")), QStringLiteral("<x>café</x>"));
    EXPECT_THROW(leitor.CarregarArquivo(pasta.Caminho() + QStringLiteral("falta.xml")),
                 EVorstalError);

    QString texto = QStringLiteral("<a>1</a>");
    QTextStream stream(&texto);
    EXPECT_TRUE(leitor.CarregarArquivo(stream));
    // Text from a stream keeps its own ending: no CR LF is added, unlike the loads from a file
    // above.
    EXPECT_EQ(leitor.Arquivo(), QStringLiteral("<a>1</a>"));
}
