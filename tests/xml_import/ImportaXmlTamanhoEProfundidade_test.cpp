// Files of any size or depth: an element of tens of thousands of children on lines of their own
// is read, and nesting past any fiscal layout is refused with its reason, in each kind of
// document, without walking it.

#include "TesteCTeCFe.h"
#include "U_ArvoreXml.h"
#include "U_LeitorXml.h"
#include "U_XmlPreparado.h"

using namespace TesteCTeCFe;

namespace {

// Builds very large XML in memory by repeating short elements, and checks it at two levels:
// TArvoreXml on its own, and the import of a whole folder. The import tests share one path: a
// helper gives the text of a valid document, extra XML is spliced in beside a known tag, GravarXml
// writes the file and ImportaPastaXml runs. The results are then read from the tables, the log of
// refused files and the folders the files end in. Files due to be refused carry a letter prefix,
// since their log lines are compared by position.
class ImportaXmlTamanhoEProfundidade : public ImportacaoCTeCFe {};

// Opens all the levels and then closes them, so 2 gives <x><x></x></x>: one element per level,
// with no text. Put inside a document, the chain also has the depth of the elements around it.
QString Aninhados(int Niveis) {
    return QStringLiteral("<x>").repeated(Niveis) + QStringLiteral("</x>").repeated(Niveis);
}

TEST(ArvoreXmlTexto, PiecesOfTextAreJoinedAndDepthIsBounded) {
    TArvoreXml arvore;
    arvore.Ler(QStringLiteral("<a>\n x<b>1<!-- c -->2<![CDATA[3]]>&amp;4</b>\n y<?p?>z<b/>\n</a>"));
    ASSERT_EQ(arvore.Quantidade(), 3);
    // The text of <a> comes in four pieces, broken by <b>, the processing instruction and <b/>:
    // "\n x", "\n y", "z" and "\n". The text of its children stays out of it.
    EXPECT_EQ(arvore.Texto(0).toString(), QStringLiteral("\n x\n yz\n"));
    EXPECT_EQ(arvore.Texto(1).toString(), QStringLiteral("123&4"));
    // Blanks alone between children are no text.
    arvore.Ler(QStringLiteral("<a>\n") + QStringLiteral("  <b/>\n").repeated(32000) +
               QStringLiteral("  <c>fim</c>\n</a>"));
    // One <a>, 32000 <b/> and one <c>. Indexes follow document order, so <c> is the last, 32001.
    ASSERT_EQ(arvore.Quantidade(), 32002);
    EXPECT_TRUE(arvore.Texto(0).isEmpty());
    EXPECT_EQ(arvore.Texto(32001).toString(), QStringLiteral("fim"));

    // The limit is inclusive: a chain of exactly ProfundidadeMaxima levels is read, one element
    // for each.
    arvore.Ler(Aninhados(TArvoreXml::ProfundidadeMaxima));
    EXPECT_EQ(arvore.Quantidade(), TArvoreXml::ProfundidadeMaxima);
    try {
        arvore.Ler(Aninhados(50000));
        FAIL() << "lido";
    } catch (const EConversaoXml& e) {
        EXPECT_TRUE(
            e.Message.startsWith(QStringLiteral("Elemento <x> aninhado em mais de 32 níveis")))
            << e.Message.toStdString();
    }
    // The refused read leaves the tree empty, with neither the elements of the read before it nor
    // those met before the limit.
    EXPECT_EQ(arvore.Quantidade(), 0);
}

TEST_F(ImportaXmlTamanhoEProfundidade, ThousandsOfChildrenOnLinesOfTheirOwnAreRead) {
    TNFeXml nfe;
    nfe.Itens = ItensPadrao();
    QString texto = TextoNFe(nfe);
    // The 32000 empty elements come before infCpl within the same parent, so the reader has to get
    // past them all to reach a text after them.
    texto.replace(QStringLiteral("</transp>\n</infNFe>"),
                  QStringLiteral("</transp>\n<infAdic>\n") +
                      QStringLiteral("    <x/>\n").repeated(32000) +
                      QStringLiteral("<infCpl>OBSERVACAO</infCpl>\n</infAdic>\n</infNFe>"));
    GravarXml(QStringLiteral("nfe.xml"), texto);

    importador_->ImportaPastaXml(Pasta());

    EXPECT_EQ(Contar(QStringLiteral("tab_fdocto_fiscal"),
                     QStringLiteral("chv_nfe = '%1'").arg(Chave(nfe))),
              1);
    EXPECT_EQ(Contar(QStringLiteral("tab_fdocto_fiscal_item")), 2);
    EXPECT_TRUE(Existe(QStringLiteral("Processado/nfe.xml")));
}

TEST_F(ImportaXmlTamanhoEProfundidade, NestingPastTheLayoutsIsRefusedWithItsReason) {
    TNFeXml nfe;
    nfe.Itens = ItensPadrao();
    TCFeXml cupom;
    TItemCFe item;
    item.cProd = QStringLiteral("P1");
    item.ICMS = QStringLiteral("<ICMS40><Orig>0</Orig><CST>40</CST></ICMS40>");
    cupom.Itens = {item};
    const struct {
        const char* Nome;
        QString Texto;
        QString Marca;
    } casos[] = {
        {"a_nfe.xml", TextoNFe(nfe), QStringLiteral("<modFrete>9</modFrete>")},
        {"b_cte.xml", TextoCTe(TCTeXml()), QStringLiteral("<xObs>FRETE DE MERCADORIAS</xObs>")},
        {"c_cfe.xml", TextoCFe(cupom), QStringLiteral("<cRegTrib>3</cRegTrib>")},
    };
    for (const auto& caso : casos) {
        QString texto = caso.Texto;
        // QString::replace leaves the text as it is when the marker is absent, and the file would
        // then go in as a valid document. The check stops the test before that.
        ASSERT_TRUE(texto.contains(caso.Marca)) << caso.Nome;
        GravarXml(QString::fromLatin1(caso.Nome),
                  texto.replace(caso.Marca, caso.Marca + Aninhados(50000)));
    }

    importador_->ImportaPastaXml(Pasta());

    // Refused files count as processed too.
    EXPECT_EQ(importador_->QtdArqProcessado(), 3);
    const QStringList linhas = LinhasLog(QStringLiteral("Invalidos/XML_Invalidos.txt"));
    ASSERT_EQ(linhas.size(), 3);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(casos[i].Nome);
        EXPECT_TRUE(Existe(QStringLiteral("Invalidos/") + QLatin1String(casos[i].Nome)));
        // Drops what the log puts before the first "]: " and keeps all the rest, so the comparison
        // starts at the message.
        const QString linha = linhas[i].section(QStringLiteral("]: "), 1);
        EXPECT_TRUE(linha.startsWith(QStringLiteral("XML COM ERRO NA ESTRUTURA | ") +
                                     QLatin1String(casos[i].Nome) +
                                     QStringLiteral(" --> Elemento <x> aninhado em mais de 32 "
                                                    "níveis")))
            << linha.toStdString();
        EXPECT_TRUE(linha.contains(QStringLiteral("(linha "))) << linha.toStdString();
    }
    // The refusal comes before anything is stored: no row is left in any of these tables,
    // whichever kind of document the file held.
    EXPECT_EQ(Contar(QStringLiteral("tab_fdocto_fiscal")), 0);
    EXPECT_EQ(Contar(QStringLiteral("tab_fdocto_ex")), 0);
    EXPECT_EQ(Contar(QStringLiteral("tab_edocto_fiscal")), 0);
    EXPECT_EQ(Contar(QStringLiteral("tab_fmovto_ecf")), 0);
}

// A file past the largest size read, and an element of more attributes than any layout gives one,
// are refused with their reason before the text is parsed: the file stays whole on disk, and a
// valid NF-e beside them is read.
TEST_F(ImportaXmlTamanhoEProfundidade, OversizeFileAndManyAttributesAreRefusedBeforeParsing) {
    {
        // Blanks are no document, yet the file is refused by its size alone.
        QFile grande(Pasta() + QStringLiteral("a_grande.xml"));
        // One byte past the limit, set by resize without writing any content. The block closes the
        // file before the import opens it.
        ASSERT_TRUE(grande.open(QIODevice::WriteOnly));
        ASSERT_TRUE(grande.resize(TXmlPreparado::TamanhoMaximo + 1));
    }
    TNFeXml nfe;
    nfe.Itens = ItensPadrao();
    QString atributos;
    // Names a0 to a64, 65 in all and one past the limit of 64. They differ because XML allows an
    // attribute name only once in an element.
    for (int i = 0; i < 65; ++i)
        atributos += QStringLiteral(" a%1=\"1\"").arg(i);
    GravarXml(
        QStringLiteral("b_atributos.xml"),
        TextoNFe(nfe).replace(QStringLiteral("<modFrete>"),
                              QStringLiteral("<obs") + atributos + QStringLiteral("/><modFrete>")));
    GravarXml(QStringLiteral("c_nfe.xml"), TextoNFe(nfe));

    importador_->ImportaPastaXml(Pasta());

    const QStringList linhas = LinhasLog(QStringLiteral("Invalidos/XML_Invalidos.txt"));
    ASSERT_EQ(linhas.size(), 2) << linhas.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(linhas[0].contains(QStringLiteral("a_grande.xml --> O arquivo tem ")) &&
                linhas[0].contains(QStringLiteral("(32 MB)")))
        << linhas[0].toStdString();
    EXPECT_TRUE(linhas[1].contains(
        QStringLiteral("b_atributos.xml --> Elemento <obs> com 65 atributos; um elemento aceita "
                       "até 64 (linha ")))
        << linhas[1].toStdString();
    EXPECT_EQ(QFileInfo(Pasta() + QStringLiteral("Invalidos/a_grande.xml")).size(),
              TXmlPreparado::TamanhoMaximo + 1);
    // b_atributos.xml and c_nfe.xml are built from the same note, so the single row also shows
    // that the refused one did not keep the valid one out.
    EXPECT_EQ(Contar(QStringLiteral("tab_fdocto_fiscal")), 1);
    EXPECT_TRUE(Existe(QStringLiteral("Processado/c_nfe.xml")));
}

}  // namespace
