/*
 * Checks the FuncoesBasicas helpers group by group: rounding, text, dates, encodings, streams,
 * files, process and interface calls, and datasets. Many tests walk a local table of cases and
 * stream the input into the failure message, so a failing row can be told apart. Tests that touch
 * the disk work inside a PastaTemporaria, where GravarArquivo prepares input and LerArquivo reads
 * raw bytes back. Some state outlives a single call: the current folder, the LEDRAVON_DEBUG_SQL
 * variable and the handlers behind Ganchos(). A test that changes one of these has to keep the
 * change within bounds, or tests run later in the same process would see it.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "PastaTemporaria.h"
#include "U_ClientDataSet.h"
#include "U_FuncoesBasicas.h"
#include "U_VorstalException.h"
#include "VariavelDeAmbiente.h"

namespace {

using FB = FuncoesBasicas;

// A failed open is recorded with EXPECT because ASSERT returns without a value, which a function
// returning QByteArray cannot do; the comparison in the caller then sees an empty array. The file
// is opened without the Text flag, so "\r\n" arrives as two bytes and line endings can be checked.
QByteArray LerArquivo(const QString& caminho) {
    QFile f(caminho);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << caminho.toStdString();
    return f.readAll();
}

// ASSERT leaves this helper alone, not the test that called it, which goes on. WriteOnly
// truncates, so one path can be rewritten case after case, and the destructor closes the file
// before the helper under test opens it.
void GravarArquivo(const QString& caminho, const QByteArray& bytes) {
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << caminho.toStdString();
    f.write(bytes);
}

}  // namespace

// ---- Rounding ----------------------------------------------------------------------------------

TEST(FuncoesBasicas, ArredondarCortaUmaCasaAlemEArredondaParaOPar) {
    struct Caso {
        double valor;
        int casas;
        double esperado;
    };
    // With two places, 2.12549 is first cut to 2.125; that is a tie, and it goes to the even
    // digit, 2.12, where rounding the whole number would give 2.13.
    const Caso casos[] = {
        {2.125, 2, 2.12},      // exact half: to the even digit
        {2.375, 2, 2.38},      // exact half: to the even digit
        {2.12549, 2, 2.12},    // digits beyond the first extra one are ignored
        {2.675, 2, 2.67},      // its binary form lies just below the tie
        {1.005, 2, 1.0},       // likewise
        {-2.375, 2, -2.38},    // sign kept
        {2.5, 0, 2.0},         //
        {3.5, 0, 4.0},         //
        {0.12345, 4, 0.1234},  //
        {1234.5678, 3, 1234.568},
    };
    // EXPECT_EQ compares doubles with ==, so the result must be the very double the literal stands
    // for, not merely a close one.
    for (const Caso& c : casos)
        EXPECT_EQ(FB::Arredondar(c.valor, c.casas), c.esperado) << c.valor << " a " << c.casas;
}

TEST(FuncoesBasicas, RoundABNT5891) {
    struct Caso {
        double valor;
        int casas;
        double esperado;
    };
    // The noise limit in numbers: 2.345000000001 times 100 is 234.5000000001, whose last 1 is the
    // tenth decimal and is dropped, leaving a tie after an even 4, hence 2.34. 2.3450001 gives
    // 234.50001, whose fifth decimal survives, hence 2.35.
    const Caso casos[] = {
        {2.345, 2, 2.34},           // half after an even digit stays
        {2.355, 2, 2.36},           // half after an odd digit goes up
        {2.3451, 2, 2.35},          // more than half goes up
        {2.3449, 2, 2.34},          // less than half stays
        {2.345000000001, 2, 2.34},  // noise past the ninth decimal of the scaled value is dropped
        {2.3450001, 2, 2.35},       // a digit after the half goes up
        {12.3456, 2, 12.35},       {-2.3451, 2, -2.34},  // below zero the value is cut toward zero
    };
    for (const Caso& c : casos)
        EXPECT_EQ(FB::RoundABNT5891(c.valor, c.casas), c.esperado) << c.valor;
}

TEST(FuncoesBasicas, ArredondarPorEcf) {
    struct Caso {
        double valor;
        int tipo;
        int casas;
        const char* esperado;
    };
    // Type 0 cuts toward zero, as -12.3456 giving -12,34 shows; types 1 and 9 round; type 5 yields
    // 0. For 12.345678 with six places the cut removes nothing, and it is the four decimals of the
    // currency that turn it into 12,3457.
    const Caso casos[] = {
        {12.3456, 0, 2, "12,34"},     {12.3456, 1, 2, "12,35"}, {12.3456, 9, 2, "12,35"},
        {12.3, 0, 2, "12,3"},         {12.3456, 0, 0, "12"},    {-12.3456, 0, 2, "-12,34"},
        {12.3456, 5, 2, "0"},         {0.5, 9, 2, "0,5"},       {-0.25, 9, 2, "-0,25"},
        {0.000015, 0, 2, "0"},         // written with an exponent by the number format
        {12.345678, 0, 6, "12,3457"},  // more decimals than the currency keeps: rounded
    };
    // Comparing the text also fixes its form: a decimal comma and no trailing zeros, so 12.3 at
    // two places is "12,3".
    for (const Caso& c : casos)
        EXPECT_EQ(FB::arredondar_por_ecf(c.valor, c.tipo, c.casas).ToString(),
                  QString::fromUtf8(c.esperado))
            << c.valor << " tipo " << c.tipo << " casas " << c.casas;
}

TEST(FuncoesBasicas, CalculaPercentualValor) {
    struct Caso {
        double principal, percentual, valor;
        double percentualEsperado, valorEsperado;
    };
    // The value is rounded to two decimals and the percentage to four: 3.333% of 200 is 6.666,
    // stored as 6.67, while 1 out of 300 is 33.33 hundredths of a percent, stored as 0.3333.
    const Caso casos[] = {
        {200, 10, 5, 10, 20},                             // the percentage wins over a given value
        {200, 0, 5, 2.5, 5},                              // the percentage from the value
        {300, 0, 1, 0.3333, 1},                           // four decimals
        {200, 3.333, 0, 3.333, 6.67}, {0, 10, 5, 10, 5},  // no principal: nothing changes
        {200, 10, -1, 10, -1},                            // negative value: nothing changes
    };
    for (const Caso& c : casos) {
        // The function rewrites its arguments in place, so it gets copies; the row keeps the
        // inputs for the messages and for the check that the principal is untouched.
        double principal = c.principal, percentual = c.percentual, valor = c.valor;
        FB::CalculaPercentualValor(principal, percentual, valor);
        EXPECT_EQ(percentual, c.percentualEsperado) << c.principal << " " << c.percentual;
        EXPECT_EQ(valor, c.valorEsperado) << c.principal << " " << c.percentual;
        EXPECT_EQ(principal, c.principal);
    }
}

// ---- Text --------------------------------------------------------------------------------------

TEST(FuncoesBasicas, PreenchimentoEZeros) {
    // "E" fills on the left and "D" on the right.
    EXPECT_EQ(FB::PreencheCaractere("123", "E", "0", 6), "000123");
    EXPECT_EQ(FB::PreencheCaractere("123", "D", "0", 6), "123000");
    // Text longer than the width loses its tail here, and so does the number given to IntToStrZero
    // below; AutoCompletar returns longer text whole.
    EXPECT_EQ(FB::PreencheCaractere("1234567", "E", "0", 6), "123456");
    // A null fill character stands for a space.
    EXPECT_EQ(FB::PreencheCaractere("ab", QChar('E'), QChar(), 4), "  ab");
    EXPECT_EQ(FB::AutoCompletar("7", "0", 3, "E"), "007");
    EXPECT_EQ(FB::AutoCompletar("7", "0", 3, "D"), "700");
    EXPECT_EQ(FB::AutoCompletar("12345", "0", 3, "E"), "12345");
    EXPECT_EQ(FB::IntToStrZero(1234567, 5), "12345");
    EXPECT_EQ(FB::IntToStrZero(qint64(42), 5), "00042");
    EXPECT_EQ(FB::StrZero(12.5, 8, 2), "00012.50");
    // The zeros are put before the finished text, sign included: "-12.50" has six characters, so
    // two zeros complete the eight.
    EXPECT_EQ(FB::StrZero(-12.5, 8, 2), "00-12.50");
}

TEST(FuncoesBasicas, NumerosEmTexto) {
    struct Caso {
        double valor;
        int decimais;
        const char* separador;
        const char* esperado;
    };
    // The separator is removed and missing decimals are filled with zeros, but extra ones are not
    // cut: 12.5 becomes "1250", while 1.234 at two decimals stays "1234". The length of the result
    // therefore does not prove how many decimals it holds.
    const Caso casos[] = {
        {12.5, 2, ",", "1250"}, {12, 2, ",", "1200"},   {1.234, 2, ",", "1234"},
        {0, 2, ",", "000"},     {-3.1, 2, ",", "-310"}, {12, 0, ",", "12"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(FB::FormatarDecimais(c.valor, c.decimais, c.separador), c.esperado) << c.valor;

    // Input is read with the decimal comma, whereas FloatToStrComPontoDecimal writes a point and
    // groups thousands with a comma.
    EXPECT_TRUE(FB::StrIsFloat("1,5"));
    EXPECT_FALSE(FB::StrIsFloat("1.5"));
    EXPECT_FALSE(FB::StrIsFloat("abc"));
    EXPECT_EQ(FB::FloatToStrComPontoDecimal(1234.5, "#,##0.00"), "1,234.50");
    // A half goes up here, unlike in Arredondar, where 2.125 gives 2.12.
    EXPECT_EQ(FB::FloatToStrComPontoDecimal(0.125, "0.00"), "0.13");
    // Surrounding spaces are ignored, and text that is no integer gives 0 instead of an error, so
    // a caller cannot tell "4a" from a real zero.
    EXPECT_EQ(FB::StringVaziaToInt(" 42 "), 42);
    EXPECT_EQ(FB::StringVaziaToInt(""), 0);
    EXPECT_EQ(FB::StringVaziaToInt("4a"), 0);

    for (int i = 0; i < 50; ++i) {  // light colours: every channel from 127 to 254
        const quint32 cor = FB::PegarNovaCorRandomica();
        // The shifts bring the three low bytes down one at a time; the top byte is not checked.
        for (int deslocamento : {0, 8, 16}) {
            const quint32 canal = (cor >> deslocamento) & 0xFF;
            EXPECT_TRUE(canal >= 127 && canal <= 254) << canal;
        }
    }
}

TEST(FuncoesBasicas, SplitESublistas) {
    // The old item shows that Split replaces the list instead of adding to it.
    QStringList itens{"velho"};
    FB::Split(";", "a;b;;c;", itens);
    // An empty item in the middle is kept, but a delimiter at the end opens no further item.
    EXPECT_EQ(itens, QStringList({"a", "b", "", "c"}));
    FB::Split(";", "", itens);
    EXPECT_TRUE(itens.isEmpty());
    FB::Split(";", "x", itens);
    EXPECT_EQ(itens, QStringList({"x"}));

    // Items of A missing from B, in A's order and spelling, each closed by the delimiter. Case is
    // ignored when comparing: "b" in B removes "B" from A.
    EXPECT_EQ(FB::SubListaAVersusListaB("D;a;C;B;", "b;D;", ";"), "a;C;");
    EXPECT_EQ(FB::SubListaAVersusListaB("A;B;C;D;", "B;D;", ";"), "A;C;");
}

TEST(FuncoesBasicas, FiltrosECaixa) {
    struct Caso {
        QString (*funcao)(const QString&);
        const char* entrada;
        const char* esperado;
    };
    // In TrocarCaractereEspecial plain letters go to upper case while accented ones lose the
    // accent and keep their case, so "Ação-1" turns into "AcaO 1". MixCase also starts a word
    // after a hyphen or parenthesis; PrimeiraLetraMaiuscula does so only after a space. Alltrim
    // removes inner spaces too. AdicionarBarraData8Dig trims " 1022024 " to seven digits, puts a
    // zero in front and then adds the slashes.
    const Caso casos[] = {
        {&FB::TrocarCaractereEspecial, "Ação-1", "AcaO 1"},
        {&FB::TrocarCaractereEspecial, "ÉÇÑü\tz", "ECNu Z"},
        {&FB::SomenteNumeros, "12.345-6/a", "123456"},
        {&FB::SomenteLetras, "ab1-Çd", "ABD"},
        {&FB::SomenteCaracteres, "ab1-2c", "AB-C"},
        {&FB::MixCase, "JOÃO DA SILVA-SAURO (ltda.)", "João Da Silva-Sauro (Ltda.)"},
        {&FB::PrimeiraLetraMaiuscula, "  maria DA penha-x ", "Maria Da Penha-x"},
        {&FB::Alltrim, " a b  c ", "abc"},
        {&FB::RemoverEnterSQL, "select 1\r\nfrom dual", "select 1 from dual"},
        {&FB::RemoverPontoOuVirgula, "1.234,56", "123456"},
        {&FB::LimpaCNPJ, "11.222.333/0001-81", "11222333000181"},
        {&FB::AdicionarBarraData8Dig, " 1022024 ", "01/02/2024"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(c.funcao(QString::fromUtf8(c.entrada)), QString::fromUtf8(c.esperado))
            << c.entrada;

    EXPECT_EQ(FB::SomenteCaracteresValidos("a1b2c3", "abc"), "abc");
    // -1 is the mark for "none": it becomes 0 as a number and empty as text, and other values pass
    // through.
    EXPECT_EQ(FB::ValidaNenhum(qint64(-1)), 0);
    EXPECT_EQ(FB::ValidaNenhum(qint64(7)), 7);
    EXPECT_EQ(FB::ValidaNenhum(QString("-1")), "");
    EXPECT_EQ(FB::IncluirBarraFinalPath("/tmp/x", false), "/tmp/x/");
    EXPECT_EQ(FB::IncluirBarraFinalPath("/tmp/x/", true), "/tmp/x/");
}

// ---- Dates -------------------------------------------------------------------------------------

TEST(FuncoesBasicas, DiasEMeses) {
    struct Caso {
        int ano, mes, dias;
    };
    // 1900 is divisible by 100 but not by 400, so its February has 28 days; 2000 is divisible by
    // 400 and has 29. Month 13 gives 0 days here, while PegarUltimoDiaMes throws for it.
    const Caso casos[] = {{1900, 2, 28}, {2000, 2, 29},  {2024, 2, 29}, {2023, 2, 28},
                          {2023, 4, 30}, {2023, 12, 31}, {2023, 13, 0}};
    for (const Caso& c : casos)
        EXPECT_EQ(FB::DiasPorMes(c.ano, c.mes), c.dias) << c.ano << "/" << c.mes;

    EXPECT_EQ(FB::PegarUltimoDiaMes(2, 2024), QDate(2024, 2, 29));
    EXPECT_EQ(FB::PegarUltimoDiaMes(12, 2023), QDate(2023, 12, 31));
    EXPECT_EQ(FB::PegarUltimoDiaMes(QDate(2023, 11, 15)), QDate(2023, 11, 30));
    QDate nova;
    FB::PegarUltimoDiaMes(QDate(2024, 2, 3), nova);
    EXPECT_EQ(nova, QDate(2024, 2, 29));
    EXPECT_EQ(FB::PegarPrimeiroDiaMes(QDate(2024, 2, 17)), QDate(2024, 2, 1));
    EXPECT_EQ(FB::PegarPrimeiroDiaMes(3, 2024), QDate(2024, 3, 1));
    EXPECT_THROW(FB::PegarUltimoDiaMes(13, 2024), EVorstalError);

    EXPECT_EQ(FB::MesInteiroToString(3), QString::fromUtf8("Março"));
    EXPECT_EQ(FB::MesInteiroToString(1), "Janeiro");
    EXPECT_EQ(FB::MesInteiroToString(13), QString::fromUtf8("Mês não encontrado"));
    EXPECT_EQ(FB::MesInteiroToString(0), QString::fromUtf8("Mês não encontrado"));

    QStringList combo{"x"}, valores;
    FB::MontarComboDiasMes(2, 2024, combo, valores);
    // ASSERT, because first() and last() must not be called on an empty list. The count of 29 also
    // proves that the earlier "x" was cleared.
    ASSERT_EQ(combo.size(), 29);
    EXPECT_EQ(combo.first(), "01");
    EXPECT_EQ(combo.last(), "29");
    EXPECT_EQ(valores, combo);
}

// ---- Encodings ---------------------------------------------------------------------------------

TEST(FuncoesBasicas, MD5) {
    // RFC 1321, appendix A.5.
    const std::pair<const char*, const char*> vetores[] = {
        {"", "D41D8CD98F00B204E9800998ECF8427E"},
        {"a", "0CC175B9C0F1B6A831C399E269772661"},
        {"abc", "900150983CD24FB0D6963F7D28E17F72"},
        {"message digest", "F96B697D7CB7938D525A2F31AAF161D0"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57EDF4A22BE3C955AC49DA2E2107B67A"},
    };
    for (const auto& [texto, digest] : vetores)
        EXPECT_EQ(FB::MD5(texto), digest) << texto;
    // The letters ç and ã each become a single "?" before hashing, so texts that differ only in
    // such letters can share a digest.
    EXPECT_EQ(FB::MD5(QString::fromUtf8("ção")), FB::MD5("??o"));

    PastaTemporaria pasta;
    const QString pequeno = pasta.Caminho() + "abc.txt";
    GravarArquivo(pequeno, "abc");
    EXPECT_EQ(FB::MD5File(pequeno), "900150983CD24FB0D6963F7D28E17F72");
    // Larger than one read block.
    const QByteArray grande(200000, 'x');
    const QString caminhoGrande = pasta.Caminho() + "grande.bin";
    GravarArquivo(caminhoGrande, grande);
    EXPECT_EQ(FB::MD5File(caminhoGrande),
              QCryptographicHash::hash(grande, QCryptographicHash::Md5).toHex().toUpper());
    EXPECT_THROW(FB::MD5File(pasta.Caminho() + "nao-existe"), EVorstalError);
}

TEST(FuncoesBasicas, Base64) {
    // RFC 4648, section 10.
    const std::pair<const char*, const char*> vetores[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [texto, codificado] : vetores) {
        EXPECT_EQ(FB::Base64Encode(texto), codificado) << texto;
        EXPECT_EQ(FB::Base64Decode(codificado), texto) << codificado;
    }
    // Encoding replaces ç by "?", so such text does not survive Base64Encode followed by
    // Base64Decode. BinToString, below, reads the decoded bytes as Windows-1252 and does yield ç.
    EXPECT_EQ(FB::Base64Encode(QString::fromUtf8("ç")), FB::Base64Encode("?"));
    // 100 characters encode to 136, past the 76 at which MIME breaks lines; the result must stay
    // on one line.
    EXPECT_EQ(FB::Base64Encode(QString(100, 'a')).indexOf('\n'), -1);
    EXPECT_THROW(FB::Base64Decode("Zm9v!"), EVorstalError);
    EXPECT_EQ(FB::BinToString("5w=="), QString::fromUtf8("ç"));  // byte 0xE7 in Windows-1252
}

TEST(FuncoesBasicas, CriptografiaDeSenhas) {
    // Three decimal digits per character, padded with zeros: "a" is 97, hence "097".
    EXPECT_EQ(FB::CryptToChar("abc"), "097098099");
    EXPECT_EQ(FB::CharToCrypt("097098099"), "abc");
    const QString senha = QString::fromUtf8("Senha çá 9!");
    const QString embaralhada = FB::Criptografar(senha, 1234);
    // The scrambled text keeps the three digits per character, 33 for these 11. That is why "12",
    // shorter than one group, is refused below.
    EXPECT_EQ(embaralhada.size(), 3 * senha.size());
    EXPECT_EQ(FB::Descriptografar(embaralhada, 1234), senha);
    EXPECT_THROW(FB::Descriptografar("12", 1234), EVorstalError);
}

TEST(FuncoesBasicas, Streams) {
    QBuffer buffer;
    // Longer than what is written next, so a missing truncation would leave old text after "novo".
    buffer.setData("conteudo antigo e longo");
    buffer.open(QIODevice::ReadWrite);
    FB::ByteArrayToStream("novo", &buffer);
    QByteArray lido;
    FB::StreamToByteArray(&buffer, lido);
    EXPECT_EQ(lido, "novo");

    QVariant v;
    // The buffer was just read and nobody seeks in between, so the helpers must position the
    // stream themselves for this second read to find "novo" again.
    FB::StreamToVariant(&buffer, v);
    EXPECT_EQ(v.toByteArray(), "novo");
    FB::VariantToStream(QVariant(QByteArray("xy")), &buffer);
    EXPECT_EQ(buffer.data(), "xy");
    EXPECT_THROW(FB::VariantToStream(QVariant(5), &buffer), EVorstalError);

    PastaTemporaria pasta;
    const QString destino = pasta.Caminho() + "saida.bin";
    FB::StringToBin("AAH/", destino);
    // The length is given because the first byte is zero, which would end a plain C string at
    // once.
    EXPECT_EQ(LerArquivo(destino), QByteArray("\x00\x01\xff", 3));
}

// ---- Files, dumps and the interface handlers ---------------------------------------------------

TEST(FuncoesBasicas, DumpDeSQL) {
    PastaTemporaria pasta;
    // An empty folder argument makes the writer use "SQL" under the current folder, so the current
    // folder must be the temporary one.
    pasta.TornarAtual();
    {
        // The inner block ends this object before comDepuracao takes over the same variable, so
        // the two never overlap.
        VariavelDeAmbiente semDepuracao("LEDRAVON_DEBUG_SQL", QByteArray());
        EXPECT_FALSE(FB::IDECarregado());
        // The writer itself never looks at the switch: its callers do.
        ASSERT_TRUE(FB::SaveSQLtoFileText(QString::fromUtf8("select 'ç'"), "", "x.sql"));
    }
    const QByteArray bytes = LerArquivo(pasta.Caminho() + "SQL/x.sql");
    // The dump is written in Windows-1252, where ç is the byte E7, and a final "\r\n" is added.
    EXPECT_EQ(bytes, QByteArray("select '\xE7'\r\n"));

    // The nested folders do not exist yet and are created by the call; the lone "\n" in the text
    // comes out as "\r\n".
    ASSERT_TRUE(
        FB::SaveSQLtoFileText("select 1\nfrom dual", pasta.Caminho() + "outra/sub", "y.sql"));
    EXPECT_EQ(LerArquivo(pasta.Caminho() + "outra/sub/y.sql"), "select 1\r\nfrom dual\r\n");

    VariavelDeAmbiente comDepuracao("LEDRAVON_DEBUG_SQL", "1");
    // False earlier and true now within one process: the variable is read at the call, not
    // remembered from the first one.
    EXPECT_TRUE(FB::IDECarregado());
}

TEST(FuncoesBasicas, ArquivosEPastas) {
    PastaTemporaria pasta;
    const QString base = pasta.Caminho();

    struct Caso {
        QByteArray conteudo;
        qint64 linhas;
    };
    // "\r\n" counts as one line end and a lone "\r" as another, so "a\r\rb" has three lines, the
    // middle one empty. A last line without an end still counts, and an end at the close of the
    // file opens no extra line.
    const Caso casos[] = {{"", 0},     {"a", 1},      {"a\r\nb\r\n", 2},
                          {"a\nb", 2}, {"a\r\rb", 3}, {"\n", 1}};
    for (const Caso& c : casos) {
        GravarArquivo(base + "linhas.txt", c.conteudo);
        EXPECT_EQ(FB::ContarLinhasArquivoTexto(base + "linhas.txt"), c.linhas)
            << c.conteudo.toStdString();
    }
    EXPECT_THROW(FB::ContarLinhasArquivoTexto(base + "nao-existe.txt"), EVorstalError);

    // The brackets in "a[1].sql" would be a pattern if the name were matched as one, and "sql"
    // lacks the dot; the first must go and the second stay.
    for (const char* nome : {"x1.sql", "x2.sql", "a[1].sql", "y.txt", "sql"})
        GravarArquivo(base + nome, "1");
    // An empty result means no error to report.
    EXPECT_EQ(FB::DeletarArquivo("*.sql", base), "");
    EXPECT_EQ(QDir(base).entryList(QDir::Files, QDir::Name),
              QStringList({"linhas.txt", "sql", "y.txt"}));

    EXPECT_TRUE(FB::AlterarAtributoArquivo(base + "y.txt", aSomenteLeituraOcultoSistema));
    EXPECT_FALSE(QFile::permissions(base + "y.txt") & QFileDevice::WriteOwner);
    EXPECT_TRUE(FB::AlterarAtributoArquivo(base + "y.txt", aNada));
    EXPECT_TRUE(QFile::permissions(base + "y.txt") & QFileDevice::WriteOwner);
    // A missing file is reported by false here, not by an exception as in
    // ContarLinhasArquivoTexto.
    EXPECT_FALSE(FB::AlterarAtributoArquivo(base + "nao-existe.txt", aSomenteLeitura));

    EXPECT_TRUE(FB::CriarPasta(base + "a/b/c"));
    EXPECT_TRUE(QFileInfo(base + "a/b/c").isDir());
}

TEST(FuncoesBasicas, ProcessosEInterface) {
    // The test's own program is certain to be running; asking for it in upper case shows that case
    // is ignored.
    const QString proprio = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    EXPECT_TRUE(FB::VerficarAplicativoEmExecucao(proprio.toUpper()));
    EXPECT_FALSE(FB::VerficarAplicativoEmExecucao("programa-que-nao-existe-xyz"));
    FB::TrimAppMemorySize();

    // Without the interface's handlers: a clear error, except for the picture that is not there.
    const TGanchosInterface anteriores = FB::Ganchos();
    // Ganchos() returns a reference to shared handlers, so this assignment changes them for the
    // whole process until the copy is put back at the end.
    FB::Ganchos() = TGanchosInterface();
    EXPECT_THROW(FB::JumpTo("https://example.com"), EVorstalError);
    EXPECT_THROW(FB::JanelaExiste("", "Principal"), EVorstalError);
    EXPECT_THROW(FB::StringToImage("AAAA", ftiJPeg), EVorstalError);
    EXPECT_FALSE(FB::StringToImage("", ftiJPeg).isValid());
    EXPECT_EQ(FB::ImageToString(QVariant()), "");

    QString aberto;
    // The handler captures a local by reference, so it must not outlive this test.
    FB::Ganchos().AbrirEndereco = [&](const QString& e) {
        aberto = e;
        return true;
    };
    FB::Ganchos().ImagemParaBytes = [](const QVariant& v) { return v.toByteArray(); };
    EXPECT_TRUE(FB::JumpTo("https://example.com"));
    EXPECT_EQ(aberto, "https://example.com");
    EXPECT_EQ(FB::ImageToString(QVariant(QByteArray("foo"))), "Zm9v");
    // Reached even after a failed EXPECT. An ASSERT added above would return first and leave
    // handlers pointing at a dead local.
    FB::Ganchos() = anteriores;
}

// ---- Datasets ----------------------------------------------------------------------------------

TEST(FuncoesBasicas, CriaDataSetEFormatarCamposFloat) {
    TClientDataSet ds;
    FB::CriaDataSet(nullptr, {});  // nothing to do

    // A first structure with one posted record, so that the second CriaDataSet has both an old
    // field and old data to discard.
    TArrayFields antigos(1);
    antigos[0].SetFieldRec("VELHO", 10, ftString, 0);
    FB::CriaDataSet(&ds, antigos);
    ds.Append();
    ds.FieldByName("VELHO")->SetAsString("x");
    ds.Post();

    TArrayFields campos(4);
    campos[0].SetFieldRec("VALOR", 0, ftFloat, 2);
    campos[1].SetFieldRec("PRECO", 0, ftCurrency, 4);
    campos[2].SetFieldRec("QTD", 10, ftInteger, 0);
    campos[3].SetFieldRec("NOME", 30, ftString, 0);
    FB::CriaDataSet(&ds, campos);
    ASSERT_TRUE(ds.Active());
    EXPECT_TRUE(ds.IsEmpty());
    ASSERT_EQ(ds.FieldCount(), 4);
    EXPECT_EQ(ds.FindField("VELHO"), nullptr);
    EXPECT_EQ(ds.FieldByName("QTD")->Size(), 0);  // integer kinds carry no size
    EXPECT_EQ(ds.FieldByName("NOME")->Size(), 30);
    EXPECT_EQ(ds.FieldByName("PRECO")->Precision(), 4);

    // The formats go to the float and currency fields and leave the integer one alone. PRECO keeps
    // its precision of 4 and merely shows two decimals.
    FB::FormatarCamposFloat(&ds);
    for (const char* nome : {"VALOR", "PRECO"}) {
        EXPECT_EQ(ds.FieldByName(nome)->DisplayFormat(), "#,##0.00") << nome;
        EXPECT_EQ(ds.FieldByName(nome)->EditFormat(), "0.00") << nome;
    }
    EXPECT_EQ(ds.FieldByName("QTD")->DisplayFormat(), "");
    EXPECT_EQ(ds.FieldByName("QTD")->EditFormat(), "");

    ds.Append();
    ds.FieldByName("PRECO")->SetAsCurrency(Currency::FromString("1234,5"));
    ds.FieldByName("QTD")->SetAsInteger(1234);
    ds.Post();
    // The pattern's comma and point are placeholders: the shown text uses a point for thousands
    // and a comma for decimals. QTD, without a format, gets no grouping.
    EXPECT_EQ(ds.FieldByName("PRECO")->DisplayText(), "1.234,50");
    EXPECT_EQ(ds.FieldByName("QTD")->DisplayText(), "1234");

    // Empty text becomes "0" for the currency field but stays empty for the integer one.
    EXPECT_EQ(FB::StringToValor("", ds.FieldByName("PRECO")), "0");
    EXPECT_EQ(FB::StringToValor("", ds.FieldByName("QTD")), "");
    EXPECT_EQ(FB::StringToValor("7", ds.FieldByName("VALOR")), "7");
}
