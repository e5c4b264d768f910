/*
 * Checks how a layout object turns text lines into rows of its dataset, both for lines split by a
 * separator and for lines cut at fixed positions. Each test builds a layout from a field list,
 * feeds it lines, moves the dataset to a row and compares that row's text with an expected string.
 * In that string the columns follow field order, joined by semicolons, with "~" for an empty
 * column and a comma as decimal mark. Rejected lines must raise an exception and leave the dataset
 * without rows.
 */
#include <gtest/gtest.h>

#include "LayoutTeste.h"
#include "U_VorstalException.h"

namespace {

// REG STR 4; A STR 10; B STR 10 (default "x"); C STR 10; N INT; V CUR 15,2 (default declared
// with a point); D DBL 15,4; DT DAT.
void CamposDelimitados(TLayoutTeste& l) {
    // The first argument is the field's place in the line. Adding or moving a field shifts the
    // columns of every expected row built on this list, and changes how many values the
    // "valor_a_mais" case needs to overflow it.
    l.Campo(1, QStringLiteral("REG"), tclString, 4);
    l.Campo(2, QStringLiteral("A"), tclString, 10);
    l.Campo(3, QStringLiteral("B"), tclString, 10, 0, QStringLiteral("x"));
    l.Campo(4, QStringLiteral("C"), tclString, 10);
    l.Campo(5, QStringLiteral("N"), tclInteger);
    l.Campo(6, QStringLiteral("V"), tclCurrency, 15, 2, QStringLiteral("0.00"));
    l.Campo(7, QStringLiteral("D"), tclDouble, 15, 4);
    l.Campo(8, QStringLiteral("DT"), tclDate);
}

struct TCasoLinha {
    // Becomes the suffix of the test name, so GoogleTest needs it unique and made of ASCII
    // letters, digits and underscores.
    const char* nome;
    const char* inicio;  // start and end mark
    QString linha;
    const char* esperado;  // the row, or the start of the error message
    bool erro = false;
};

class LayoutImportacao : public ::testing::TestWithParam<TCasoLinha> {};

TEST_P(LayoutImportacao, LinhaDelimitada) {
    const TCasoLinha& c = GetParam();
    auto l = TLayoutTeste::Novo(CamposDelimitados, QStringLiteral("|"),
                                QString::fromLatin1(c.inicio), QString::fromLatin1(c.inicio));
    TClientDataSet& ds = *l->DataSetLayOut();
    if (c.erro) {
        try {
            l->ImportarLinha(c.linha, 7);
            // FAIL returns from the test body, so the checks after the catch run only when the
            // line was refused.
            FAIL() << "a linha foi aceita";
        } catch (const EVorstalException& e) {
            EXPECT_TRUE(e.Message.startsWith(QString::fromUtf8(c.esperado)))
                << e.Message.toStdString();
        }
        EXPECT_EQ(ds.RecordCount(), 0);
        // Browse state shows that no half-filled insert stays pending after the refusal.
        EXPECT_EQ(ds.State(), dsBrowse);
        return;
    }
    l->ImportarLinha(c.linha, 7);
    ASSERT_EQ(ds.RecordCount(), 1);
    ds.Last();
    EXPECT_EQ(TextoLinha(ds).toStdString(), std::string(c.esperado));
}

// Some results need working out. With "|" as the mark, the leading "|" of "|ZQ01|a|b|" is
// consumed; without a mark it yields an empty REG and shifts the rest. Rounding to four places
// sends 0,00015 to 0,0002 and 0,00025 also to 0,0002, while -0,00005 becomes 0 with no sign.
INSTANTIATE_TEST_SUITE_P(
    Casos, LayoutImportacao,
    ::testing::Values(
        // Defaults: INT 0, a numeric default with a point, text defaults; others empty.
        TCasoLinha{"linha_de_padroes", "|", QStringLiteral("||"), "~;~;x;~;0;0;~;~"},
        TCasoLinha{"separador_final", "", QStringLiteral("ZQ01|a|b|"), "ZQ01;a;b;~;0;0;~;~"},
        TCasoLinha{"sem_separador_final", "", QStringLiteral("ZQ01|a|b"), "ZQ01;a;b;~;0;0;~;~"},
        TCasoLinha{"separador_inicial", "", QStringLiteral("|ZQ01|a|b"), "~;ZQ01;a;b;0;0;~;~"},
        TCasoLinha{"marca_inicial", "|", QStringLiteral("|ZQ01|a|b|"), "ZQ01;a;b;~;0;0;~;~"},
        TCasoLinha{"dois_separadores_finais", "", QStringLiteral("R|a||"), "R;a;x;~;0;0;~;~"},
        // Numbers: the comma only, exact, four places ties to even on the digits.
        TCasoLinha{"moeda", "", QStringLiteral("R|a|b|c|12|1234,5|0,1|05/03/2024"),
                   "R;a;b;c;12;1234,5;0,1;05/03/2024"},
        TCasoLinha{"moeda_vazia", "", QStringLiteral("R|a|b|c|12||0,00015|"),
                   "R;a;b;c;12;0;0,0002;~"},
        TCasoLinha{"empate_par", "", QStringLiteral("R|a|b|c|-3|-0,00005|0,00025|"),
                   "R;a;b;c;-3;0;0,0002;~"},
        TCasoLinha{"muitas_casas", "",
                   QStringLiteral("R|||||99999999999,99999|123456789012345678,5"),
                   "R;~;x;~;0;100000000000;1,23456789012346E17;~"},
        TCasoLinha{"texto_cortado", "", QStringLiteral("ABCDEFG|0123456789XYZ"),
                   "ABCD;0123456789;x;~;0;0;~;~"},
        // A line break inside a value belongs to the value.
        TCasoLinha{"cr_no_valor", "", QStringLiteral("R|a\rb|c\nd|e"), "R;a\rb;c\nd;e;0;0;~;~"},
        TCasoLinha{"valor_a_mais", "", QStringLiteral("R|a|b|c|1|2|3|05/03/2024|sobra"),
                   "Linha 7: O Arquivo de Integração não Corresponde ao Layout desta Versão de "
                   "Software.",
                   true},
        TCasoLinha{"milhar_recusado", "", QStringLiteral("R|a|b|c|1|1.234,5"), "'1.234,5'", true},
        TCasoLinha{"ponto_recusado", "", QStringLiteral("R|a|b|c|1|2|0.5"), "'0.5'", true},
        TCasoLinha{"inteiro_invalido", "", QStringLiteral("R|a|b|c|1,5"), "'1,5'", true},
        TCasoLinha{"data_invalida", "", QStringLiteral("R|a|b|c|1|2|3|2024-03-05"), "'2024-03-05'",
                   true}),
    [](const ::testing::TestParamInfo<TCasoLinha>& i) { return std::string(i.param.nome); });

// Fixed-width lines: implied decimals, blanks kept in texts, defaults for blank values.
TEST(LayoutImportacaoPosicional, DecimaisImplicitosEPosicoes) {
    // An empty separator selects cutting by position. The last argument of each field is its
    // start, counted from 1, so VLR covers 1 to 7 and TXT 8 to 11.
    auto l = TLayoutTeste::Novo(
        [](TLayoutTeste& t) {
            t.Campo(1, QStringLiteral("VLR"), tclCurrency, 7, 2, QString(), QString(), opDireita,
                    1);
            t.Campo(2, QStringLiteral("TXT"), tclString, 4, 0, QString(), QString(), opDireita, 8);
            t.Campo(3, QStringLiteral("QTD"), tclInteger, 3, 0, QString(), QString(), opDireita,
                    12);
            t.Campo(4, QStringLiteral("ALQ"), tclDouble, 5, 3, QString(), QString(), opDireita, 15);
            t.Campo(5, QStringLiteral("COD"), tclString, 2, 0, QStringLiteral("ZZ"), QString(),
                    opDireita, 20);
        },
        QString());
    TClientDataSet& ds = *l->DataSetLayOut();
    l->ImportarLinha(QStringLiteral("0001234a b    00125  "), 1);
    // This line stops after position 14, so ALQ and COD lie past its end and come out as 0 and ZZ.
    l->ImportarLinha(QStringLiteral("-000050    007"), 2);
    ASSERT_EQ(ds.RecordCount(), 2);
    ds.First();
    EXPECT_EQ(TextoLinha(ds).toStdString(), "12,34;a b ;~;0,125;ZZ");
    ds.Next();
    EXPECT_EQ(TextoLinha(ds).toStdString(), "-0,5;    ;7;0;ZZ");
}

TEST(LayoutImportacaoPosicional, FormatarLayoutDec) {
    // The decimal count moves the comma left: "15" with 5 gives 0,00015, rounded to 0,0002. A
    // comma already present is kept and shifted, so "-12,5" with 1 gives -1,25.
    const struct {
        const char* valor;
        int decimais;
        const char* esperado;
    } casos[] = {
        {"0001234", 2, "12,34"}, {"", 2, "0"},          {"15", 4, "0,0015"}, {"15", 5, "0,0002"},
        {"25", 5, "0,0002"},     {"-12,5", 1, "-1,25"}, {"7", 0, "7"}};
    for (const auto& c : casos)
        EXPECT_EQ(TLayoutBase::formatarLayoutDec(QString::fromLatin1(c.valor), c.decimais),
                  QString::fromLatin1(c.esperado))
            << c.valor << " " << c.decimais;
}

// Parsing into the kept rows only: numbers are digits with implied decimals, columns past the
// last value stay empty, rows accumulate.
TEST(LayoutImportacaoPosicional, DataSetInterno) {
    auto l = TLayoutTeste::Novo(CamposDelimitados, QStringLiteral("|"));
    TClientDataSet& ds = *l->DataSetLayOut();
    // The comma in "1,5" is dropped here: the digits 15 with four implied decimals give 0,0015.
    // The empty third value still takes the default "x".
    l->ImportarLinhaToDateSetInterno(QStringLiteral("H|a||c|5|12345|1,5"), 1);
    l->ImportarLinhaToDateSetInterno(QStringLiteral("H|b"), 2);
    ASSERT_EQ(ds.RecordCount(), 2);
    ds.First();
    EXPECT_EQ(TextoLinha(ds).toStdString(), "H;a;x;c;5;123,45;0,0015;~");
    ds.Next();
    // B is "~" and not "x", because this path applies no default to columns the line never
    // reaches, unlike ImportarLinha.
    EXPECT_EQ(TextoLinha(ds).toStdString(), "H;b;~;~;~;~;~;~");
}

}  // namespace
