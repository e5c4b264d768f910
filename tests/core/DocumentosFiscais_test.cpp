/*
 * Checks the static routines of TDocumentosFiscais that validate, complete and format Brazilian
 * tax and product codes and e-mail addresses, mostly through tables of inputs and expected
 * results. Table literals become QString through T, and the failing input is printed beside the
 * assertion. The routines answer bad input in different ways, by a false result, an exception or a
 * marker text, and the tables pin which one applies where. The tests share no state, so they can
 * run in any order.
 */
#include <gtest/gtest.h>

#include <QDate>
#include <QString>
#include <functional>

#include "U_DocumentosFiscais.h"
#include "U_VorstalException.h"

namespace {

struct CasoBool {
    const char* texto;
    bool esperado;
};

struct CasoTexto {
    const char* entrada;
    const char* esperado;
};

QString T(const char* s) {
    return QString::fromUtf8(s);
}

}  // namespace

TEST(DocumentosFiscais, CNPJ) {
    // By the usual modulo 11 calculation, 112223330001 sums to 102, remainder 3, digit 8; with the
    // 8 appended the sum is 120, remainder 10, digit 1, hence 81. The refused rows break the
    // second digit, the first digit, the length or the character type.
    const CasoBool casos[] = {
        {"11222333000181", true},  {"11.222.333/0001-81", false},  // punctuation: 18 characters
        {"11222333000182", false}, {"11222333000191", false},
        {"11222333000009", true},  // remainder 1 gives digit 0
        {"1122233300018", false},  {"", false},
        {"1122233300018A", false},  // the check digits are compared as text
    };
    for (const CasoBool& c : casos) {
        EXPECT_EQ(TDocumentosFiscais::ValidarCNPJ(T(c.texto)), c.esperado) << c.texto;
    }
    // The check digits of the first twelve characters, whatever follows them.
    const CasoTexto digitos[] = {
        {"112223330001", "81"}, {"112223330000", "09"}, {"11222333000181", "81"}};
    // The result has to stay text: for 112223330000 the first digit is 0, and a number would lose
    // it and give 9 in place of "09".
    for (const CasoTexto& c : digitos) {
        EXPECT_EQ(TDocumentosFiscais::DigitosCNPJ(T(c.entrada)), T(c.esperado)) << c.entrada;
    }
}

TEST(DocumentosFiscais, CPF) {
    // 529982247 sums to 295, remainder 9, digit 2; with the 2 appended the sum is 347, remainder
    // 6, digit 5. The false rows spoil one check digit each, then the length, once by punctuation
    // and once by a missing digit.
    const CasoBool casos[] = {
        {"52998224725", true},     {"11111111111", true},  // repeated digits are not refused
        {"52998224724", false},    {"52998224715", false},
        {"529.982.247-25", false}, {"5299822472", false},
    };
    for (const CasoBool& c : casos) {
        EXPECT_EQ(TDocumentosFiscais::ValidarCPF(T(c.texto)), c.esperado) << c.texto;
    }
}

TEST(DocumentosFiscais, SUFRAMA) {
    // The two rules agree except when the register's rule keeps a remainder of 1 as the digit.
    struct Caso {
        const char* suframa;
        bool validar;
        bool valida;
    };
    // With weights 9 down to 2, 20012345 sums to 68, remainder 2, digit 9, and both rules accept
    // it. 00000006 sums to 12, remainder 1: ValidarSUFRAMA accepts 1 as the digit there and
    // ValidaSUFRAMA refuses it.
    const Caso casos[] = {
        {"200123459", true, true},  {"100000002", true, true},  {"200123458", false, false},
        {"000000061", true, false}, {"20012345", false, false}, {"2001234590", false, false},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(TDocumentosFiscais::ValidarSUFRAMA(T(c.suframa)), c.validar) << c.suframa;
        EXPECT_EQ(TDocumentosFiscais::ValidaSUFRAMA(T(c.suframa)), c.valida) << c.suframa;
    }
    // Blank input also separates the two methods: ValidarSUFRAMA refuses a null string, while
    // ValidaSUFRAMA takes null or blanks as valid and ignores blanks around a code. Swapping one
    // for the other changes what an unfilled field gives.
    EXPECT_FALSE(TDocumentosFiscais::ValidarSUFRAMA(QString()));
    EXPECT_TRUE(TDocumentosFiscais::ValidaSUFRAMA(QString()));
    EXPECT_TRUE(TDocumentosFiscais::ValidaSUFRAMA(QStringLiteral("   ")));
    EXPECT_TRUE(TDocumentosFiscais::ValidaSUFRAMA(QStringLiteral(" 200123459 ")));
}

TEST(DocumentosFiscais, GTIN) {
    // All zeros would pass the checksum, since the sum 0 gives the digit 0, so refusing them takes
    // a rule of its own.
    const CasoBool casos[] = {
        {"4006381333931", true},
        {"4006381333932", false},
        {"036000291452", true},  // 12 digits, checked as 0036000291452
        {"036000291453", false},
        {"96385074", true},        // GTIN-8
        {"00012345600012", true},  // GTIN-14
        {"0000000000000", false},
        {"00000000000000", false},
        {"", false},
    };
    for (const CasoBool& c : casos) {
        EXPECT_EQ(TDocumentosFiscais::ValidaEAN(T(c.texto)), c.esperado) << c.texto;
    }
}

// "SEM GTIN" as the NF-e and EFD files write it, in any case and between blanks, names no bar
// code, as blank and zeros do; anything else is a code to check.
TEST(DocumentosFiscais, SemCodigoBarras) {
    const CasoBool casos[] = {
        {"", true},
        {"   ", true},
        {"00000000000000", true},
        {"SEM GTIN", true},
        {" sem gtin ", true},
        {"Sem Gtin", true},
        {"SEMGTIN", false},
        {"SEM GTIN 1", false},
        {"7891234567895", false},
        {"0000000000001", false},
    };
    for (const CasoBool& c : casos) {
        EXPECT_EQ(TDocumentosFiscais::SemCodigoBarras(T(c.texto)), c.esperado) << c.texto;
    }
}

TEST(DocumentosFiscais, DigitoGTIN) {
    // The length decides what the last character means: with 12 it still belongs to the body and a
    // digit is appended, with 13 it is taken as the check digit and recomputed. For 9638507 the
    // weighted sum is 86, so the digit is 4, and zeros fill the result up to 13.
    const CasoTexto casos[] = {
        {"400638133393", "4006381333931"},     // body without its digit
        {"4006381333930", "4006381333931"},    // 13 characters: the last is replaced
        {"9638507", "0000096385074"},          // short body, padded to 13
        {"00012345600019", "00012345600012"},  // longer than 13: the last is replaced
    };
    for (const CasoTexto& c : casos) {
        EXPECT_EQ(TDocumentosFiscais::RetornarDigitoEAN(T(c.entrada)), T(c.esperado)) << c.entrada;
    }
}

TEST(DocumentosFiscais, DigitoNaoNumericoLevantaExcecao) {
    // These inputs have an accepted length, or are GTIN texts, and fail on a letter. ValidaEAN
    // raises even for "SEM GTIN", so a caller that may hold that text has to ask SemCodigoBarras
    // first.
    const std::function<void()> chamadas[] = {
        [] { TDocumentosFiscais::ValidarCNPJ(QStringLiteral("A1222333000181")); },
        [] { TDocumentosFiscais::ValidarCPF(QStringLiteral("5299822X725")); },
        [] { TDocumentosFiscais::ValidarSUFRAMA(QStringLiteral("2001A3459")); },
        [] { TDocumentosFiscais::ValidaSUFRAMA(QStringLiteral("20012345X")); },
        [] { TDocumentosFiscais::ValidaEAN(QStringLiteral("SEM GTIN")); },
        [] { TDocumentosFiscais::ValidaEAN(QStringLiteral("400638133393A")); },
        [] { TDocumentosFiscais::RetornarDigitoEAN(QStringLiteral("40063813339B")); },
    };
    for (const auto& chamada : chamadas) {
        EXPECT_THROW(chamada(), EVorstalError);
    }
    // EXPECT_THROW checks only the type, so the call is repeated to read the message, which quotes
    // the single offending character and not the whole number.
    try {
        TDocumentosFiscais::ValidarCPF(QStringLiteral("5299822X725"));
        FAIL() << "sem exceção";
    } catch (const EVorstalError& e) {
        EXPECT_EQ(e.Message, QStringLiteral("'X' não é um valor inteiro válido"));
    }
}

TEST(DocumentosFiscais, Modulo11) {
    // A letter gives "X" here instead of an exception. Weights run from the right, 2 to 9 and then
    // 2 again: 123456789 sums to 202, remainder 4, digit 7. A remainder of 0 gives "0", as the row
    // for "0" shows.
    const CasoTexto casos[] = {
        {"12A", "X"}, {"A", "X"}, {"123456789", "7"},  // weights cycle back to 2
        {"19", "1"},  {"5", "1"}, {"0", "0"},         {"11222333000009", "9"},
    };
    for (const CasoTexto& c : casos) {
        EXPECT_EQ(TDocumentosFiscais::Modulo11(T(c.entrada)), T(c.esperado)) << c.entrada;
    }
}

TEST(DocumentosFiscais, ChaveAcessoNFe) {
    const QString chave = TDocumentosFiscais::MontaChaveAcessoNFe_v110(
        35, QDate(2009, 3, 15), QStringLiteral("11.222.333/0001-81"), 55, 1, 123);
    // Stops the test on a wrong length, because the slices below count on 44 characters.
    ASSERT_EQ(chave.size(), 44);
    // The pieces are 35, 0903 for year and month, the CNPJ without punctuation, 55, 001 and
    // 000000123. The nine characters between these and the check digit are not compared.
    EXPECT_EQ(chave.left(34), QStringLiteral("3509031122233300018155001000000123"));
    EXPECT_EQ(chave.right(1), TDocumentosFiscais::Modulo11(chave.left(43)));
    // Without this, a letter among the first 43 characters could go unnoticed: Modulo11 would give
    // "X", and a key ending in "X" would still satisfy the comparison above.
    EXPECT_NE(TDocumentosFiscais::Modulo11(chave.left(43)), QStringLiteral("X"));
}

TEST(DocumentosFiscais, MascaraIE) {
    struct Caso {
        const char* inscricao;
        const char* uf;
        const char* esperado;
    };
    // The mask depends on the state and, for MT, the output also follows the length: 9 and 11
    // digits both keep the hyphen before the last one.
    const Caso casos[] = {
        {"123456789012", "SP", "123.456.789.012"},
        {"0623079040081", "MG", "062.307.904/0081"},
        {"0100482300112", "AC", "01.004.823/001-12"},
        {"18100100000049", "PE", "18.1.001.0000004-9"},
        {"12345663", "BA", "123456-63"},
        {"130000019", "MT", "13000001-9"},
        {"00130000019", "MT", "0013000001-9"},
        {"1234567890", "XX", "1234"},                // no mask: the first four characters
        {"1234567890123", "SC", "123.456.7890123"},  // past the mask: four more
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(TDocumentosFiscais::PegaMascaraIE(T(c.inscricao), T(c.uf)), T(c.esperado))
            << c.uf << " " << c.inscricao;
    }
}

TEST(DocumentosFiscais, IBGEtoUF) {
    // Codes that belong to no state, zero and negatives give an empty text and no exception.
    const std::pair<qint64, const char*> casos[] = {
        {35, "SP"}, {11, "RO"}, {53, "DF"}, {50, "MS"}, {20, ""}, {0, ""}, {-35, ""},
    };
    for (const auto& [codigo, uf] : casos) {
        EXPECT_EQ(TDocumentosFiscais::IBGEtoUF(codigo), T(uf)) << codigo;
    }
}

TEST(DocumentosFiscais, EMail) {
    // An empty address counts as valid, so a required field needs its own check. "joão" passes and
    // "ação" does not, which leaves ç as the refused letter.
    const CasoBool casos[] = {
        {"", true},
        {"a@x.com", true},
        {"nome.sobrenome@empresa.com.br", true},
        {"joão@x.com", true},  // only the listed characters are refused
        {"a@.com", false},     // at sign followed by the dot
        {"a..b@x.com", false},
        {"ax.com", false},
        {"a@xcom", false},
        {"@x.com", false},
        {"a@x.com.", false},
        {".a@x.com", false},
        {"_a@x.com", false},
        {"-a@x.com", false},
        {"a b@x.com", false},
        {"a@b@x.com", false},
        {"ação@x.com", false},
        {"a#b@x.com", false},
        {"a°b@x.com", false},
        {"a@com.br", false},  // at sign followed by "com"
        {"a-@x.com", false},  // at sign preceded by a hyphen
        {"a@_x.com", false},
    };
    for (const CasoBool& c : casos) {
        EXPECT_EQ(TDocumentosFiscais::ValidaEMail(T(c.texto)), c.esperado) << c.texto;
    }
}
