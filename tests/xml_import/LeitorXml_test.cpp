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
    if (!v.isValid())
        return QStringLiteral("nulo");
    if (v.metaType() == QMetaType::fromType<TDateTime>()) {
        const TDateTime d = v.value<TDateTime>();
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
    VariavelDeAmbiente pastaApp("LEDRAVON_APP_DIR", app.Caminho().toUtf8());
    const QChar nbsp(0x00A0);
    const std::vector<TCaso> casos = {
        {"ide sem o fechamento",
         [](TLeitor& l) {
             l.SetArquivo(QStringLiteral("<ide><cUF>35</cUF></ide>"));
             return l.Extrai(1, QStringLiteral("ide"));
         },
         QStringLiteral("<ide><cUF>35</cUF>")},
        {"cUF em qualquer caixa",
         [](TLeitor& l) {
             l.SetArquivo(QStringLiteral("<ide><cUF>35</cUF></ide>"));
             l.Extrai(1, QStringLiteral("ide"));
             return Texto(l.Campo(tclInteger, QStringLiteral("cUF"))) + QLatin1Char(' ') +
                    Texto(l.Campo(tclInteger, QStringLiteral(" CUF ")));
         },
         QStringLiteral("int:35 int:35")},
        {"segundo vol; quarto vazio e nivel mantido",
         [](TLeitor& l) {
             l.SetArquivo(kTresVol);
             l.Extrai(1, QStringLiteral("transp"));
             const QString segundo = l.Extrai(2, QStringLiteral("vol"), QString(), 2);
             const QString quarto = l.Extrai(2, QStringLiteral("vol"), QString(), 4);
             return segundo + QLatin1Char('|') + quarto + QLatin1Char('|') + l.Grupo() +
                    QLatin1Char('|') + l.Nivel(2);
         },
         QStringLiteral("<vol><qVol>2</qVol>|||<vol><qVol>2</qVol>")},
        {"abertura com atributo: Extrai acha, Campo nao",
         [](TLeitor& l) {
             l.SetArquivo(QStringLiteral("<x><det nItem=\"1\"><a>1</a></det></x>"));
             l.Extrai(1, QStringLiteral("x"));
             const QString det = l.Extrai(2, QStringLiteral("det"));
             l.SetGrupo(QStringLiteral("<x><det nItem=\"1\">9</det></x>"));
             return det + QLatin1Char('|') + Texto(l.Campo(tclString, QStringLiteral("det")));
         },
         QStringLiteral("<det nItem=\"1\"><a>1</a>|")},
        {"prefixo de namespace no Campo",
         CampoEm(QStringLiteral("<ide><ns:cUF>35</ns:cUF>"), tclInteger, QStringLiteral("cUF")),
         QStringLiteral("int:0")},
        {"fechamento procurado desde o inicio do grupo",
         CampoEm(QStringLiteral("<g></a><a>5</a>"), tclString, QStringLiteral("a")), QString()},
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
        {"entidades",
         CampoEm(QStringLiteral("<x> A &amp; B &#x41;</x>"), tclString, QStringLiteral("x")),
         QStringLiteral("A & B A")},
        {"valor fixo sem decodificar",
         CampoEm(QStringLiteral("<x> A &amp; B &#x41;</x>"), tclValorFixo, QStringLiteral("x")),
         QStringLiteral("A &amp; B &#x41;")},
        {"e comercial escapado duas vezes",
         CampoEm(QStringLiteral("<x>&amp;lt;</x>"), tclString, QStringLiteral("x")),
         QStringLiteral("<")},
        {"referencia hexadecimal de acento",
         CampoEm(QStringLiteral("<x>caf&#xe9;</x>"), tclString, QStringLiteral("x")),
         QStringLiteral("café")},
        {"referencia hexadecimal invalida",
         CampoEm(QStringLiteral("<x>&#xzz;</x>"), tclString, QStringLiteral("x")),
         QStringLiteral("ERRO")},
        {"letras que mudam de tamanho antes do campo",
         CampoEm(QStringLiteral("<ide><x>straße é</x><cUF>35</cUF>"), tclInteger,
                 QStringLiteral("cUF")),
         QStringLiteral("int:35")},
        {"espaco inseparavel no fim fica",
         CampoEm(QStringLiteral("<x> ABC") + nbsp + QStringLiteral("\r\n</x>"), tclString,
                 QStringLiteral("x")),
         QStringLiteral("ABC") + nbsp},
        // A tag is found wherever its text first stands, markup or not; a closing tag is only
        // its own name.
        {"tag dentro de um valor de atributo",
         CampoEm(QStringLiteral("<x y=\"<cUF>1\"><cUF>2</cUF>"), tclString, QStringLiteral("cUF")),
         QStringLiteral("1\"><cUF>2")},
        {"tag dentro de comentario",
         CampoEm(QStringLiteral("<g><!-- <v>1</v> --><v>2</v>"), tclString, QStringLiteral("v")),
         QStringLiteral("1")},
        {"tag dentro de CDATA",
         CampoEm(QStringLiteral("<g><![CDATA[<v>9]]><v>2</v>"), tclValorFixo, QStringLiteral("v")),
         QStringLiteral("9]]><v>2")},
        {"menor sem maior antes da tag",
         CampoEm(QStringLiteral("<g <v>3</v>"), tclInteger, QStringLiteral("v")),
         QStringLiteral("int:3")},
        {"fechamento de outro nome que comeca igual",
         CampoEm(QStringLiteral("<ICMS><vBCST>7</vBCST><vBC>5</vBC>"), tclCurrency,
                 QStringLiteral("vBC")),
         QStringLiteral("5.0000")},
        {"nome com maior",
         CampoEm(QStringLiteral("<g><a>b>1</A>B>"), tclString, QStringLiteral("a>b")),
         QStringLiteral("1")},
        {"grupo do mesmo nome no fechamento de outro",
         [](TLeitor& l) {
             l.SetArquivo(
                 QStringLiteral("<imposto><ICMS><ICMS00><CST>00</CST></ICMS00></ICMS>"
                                "<IPI><cEnq>999</cEnq></IPI></imposto>"));
             l.Extrai(1, QStringLiteral("imposto"));
             const QString icms = l.Extrai(2, QLatin1String("ICMS"));
             const QString ipi = l.Extrai(2, QLatin1String("IPI"));
             const QString minusculas = l.Extrai(2, QLatin1String("ipi"));
             return icms + QLatin1Char('|') + ipi + QLatin1Char('|') + minusculas;
         },
         QStringLiteral("<ICMS><ICMS00><CST>00</CST></ICMS00>|<IPI><cEnq>999</cEnq>|")},
        {"abertura com prefixo e fechamento com dois pontos",
         [](TLeitor& l) {
             l.SetArquivo(QStringLiteral("<r><vol:a>1</vol:a>\r\n</vol>"));
             return l.Extrai(1, QStringLiteral("vol")) + QLatin1Char('|') +
                    l.Extrai(1, QStringLiteral("vol:a"), QStringLiteral("vol:a"));
         },
         QStringLiteral("<vol:a>1</vol:a>|<vol:a>1")},
        {"abertura sem maior no fim do texto",
         [](TLeitor& l) {
             l.SetArquivo(QStringLiteral("<vol x"));
             const QString vol = l.Extrai(1, QStringLiteral("vol"));
             return vol + QLatin1Char('|') + QString::number(vol.isNull());
         },
         QStringLiteral("|1")},
        {"itens depois de um fechamento sem abertura",
         [](TLeitor& l) {
             l.SetArquivo(QStringLiteral("<t></dup><dup>1</dup><dup>2</dup></t>"));
             return l.Extrai(1, QStringLiteral("dup"), QString(), 2);
         },
         QStringLiteral("<dup>1")},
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
         QStringLiteral("1.5000")},
        {"moeda com ponto e virgula",
         CampoEm(QStringLiteral("<v>1.234,5</v>"), tclCurrency, QStringLiteral("v")),
         QStringLiteral("ERRO")},
        {"moeda com dois pontos",
         CampoEm(QStringLiteral("<v>1.2.3</v>"), tclDouble, QStringLiteral("v")),
         QStringLiteral("ERRO")},
        {"moeda com expoente",
         CampoEm(QStringLiteral("<v>1e2</v>"), tclDouble, QStringLiteral("v")),
         QStringLiteral("100.0000")},
        {"moeda so com ponto", CampoEm(QStringLiteral("<v>.5</v>"), tclDouble, QStringLiteral("v")),
         QStringLiteral("0.5000")},
        {"tipo sem conversao",
         CampoEm(QStringLiteral("<x>1</x>"), tclCampoDataSet, QStringLiteral("x")),
         QStringLiteral("nulo")},
        {"atributo",
         [](TLeitor& l) {
             l.SetGrupo(QStringLiteral("<obsCont xCampo=\"Pedido\"><xTexto>1</xTexto>"));
             return l.Atributo(QStringLiteral(" xCampo ")).toString();
         },
         QStringLiteral("Pedido")},
        {"atributo ausente: primeiro valor entre aspas",
         [](TLeitor& l) {
             l.SetGrupo(QStringLiteral("<forDia dia=\"7\" outro=\"x\">"));
             return l.Atributo(QStringLiteral("mes")).toString();
         },
         QStringLiteral("7")},
        {"PosLast",
         [](TLeitor&) {
             const QString t = QStringLiteral("<total>a<total>b");
             return QString::number(TLeitor::PosLast(QStringLiteral("<total>"), t)) +
                    QLatin1Char(' ') + QString::number(TLeitor::PosLast(QStringLiteral("<x>"), t)) +
                    QLatin1Char(' ') +
                    QString::number(TLeitor::PosLast(QStringLiteral("aa"), QStringLiteral("aaa")));
         },
         QStringLiteral("9 0 2")},
        {"RetornarPosEx a partir de 6",
         [](TLeitor&) {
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
        {"hexadecimal em pares",
         [](TLeitor&) { return TLeitor::HexParaTexto(QStringLiteral("00E9")); },
         QString(QChar(0)) + QStringLiteral("é")},
    };
    for (const TCaso& c : casos) {
        TLeitor leitor;
        QString obtido;
        try {
            obtido = c.operacao(leitor);
        } catch (const EConversaoXml&) {
            obtido = QStringLiteral("ERRO");
        }
        EXPECT_EQ(obtido, c.esperado) << c.nome;
    }
}

TEST(LeitorXml, CarregarArquivoPelaMarcaOuWindows1252) {
    PastaTemporaria pasta;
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
    EXPECT_EQ(leitor.Extrai(1, QStringLiteral("x")), QStringLiteral("<x>café"));
    EXPECT_THROW(leitor.CarregarArquivo(pasta.Caminho() + QStringLiteral("falta.xml")),
                 EVorstalError);

    QString texto = QStringLiteral("<a>1</a>");
    QTextStream stream(&texto);
    EXPECT_TRUE(leitor.CarregarArquivo(stream));
    EXPECT_EQ(leitor.Arquivo(), QStringLiteral("<a>1</a>"));
}
