// GUID helpers: text form, parsing and comparison.

#include <gtest/gtest.h>

#include <QRegularExpression>

#include "U_GuidEx.h"
#include "U_VorstalException.h"

// Checks that GUIDs keep their value on the way to text and back, and that text in another form
// raises EVorstalError. The tests share no state; a GUID is compared through EqualGuids or
// IsEmptyGuid, its text against a literal or a pattern.
TEST(GuidEx, EmptyGuidReadsAsAllZerosInBraces) {
    EXPECT_EQ(TGuidEx::ToStrings(TGuidEx::EmptyGuid()),
              QStringLiteral("{00000000-0000-0000-0000-000000000000}"));
    EXPECT_TRUE(TGuidEx::IsEmptyGuid(TGuidEx::EmptyGuid()));
    EXPECT_TRUE(TGuidEx::IsEmptyGuid(
        TGuidEx::FromString(QStringLiteral("{00000000-0000-0000-0000-000000000000}"))));
}

TEST(GuidEx, NewGuidsDifferAndSurviveTheirTextForm) {
    const TGUID a = TGuidEx::NewGuid();
    const TGUID b = TGuidEx::NewGuid();
    EXPECT_FALSE(TGuidEx::EqualGuids(a, b));
    EXPECT_FALSE(TGuidEx::IsEmptyGuid(a));
    EXPECT_TRUE(TGuidEx::EqualGuids(TGuidEx::FromString(TGuidEx::ToStrings(a)), a));
    // Lower case is read too.
    EXPECT_TRUE(TGuidEx::EqualGuids(TGuidEx::FromString(TGuidEx::ToStrings(b).toLower()), b));

    static const QRegularExpression forma(
        QStringLiteral("^\\{[0-9A-F]{8}(-[0-9A-F]{4}){3}-[0-9A-F]{12}\\}$"));
    const QString texto = TGuidEx::ToStrings(TGuidEx::NewGuid());
    EXPECT_TRUE(forma.match(texto).hasMatch()) << texto.toStdString();
    EXPECT_EQ(TGuidEx::ToQuotedString(a), QLatin1Char('\'') + TGuidEx::ToStrings(a) + '\'');
}

TEST(GuidEx, MalformedTextRaises) {
    // Besides the empty text and a plain word: no braces, a last group of 11 digits, a G, a blank
    // after the closing brace, and hyphens in the wrong places. The last one still has the right
    // 38 characters, so a check of the length alone would take it.
    for (const char* texto :
         {"", "nada", "00000000-0000-0000-0000-000000000000",
          "{00000000-0000-0000-0000-00000000000}", "{0000000G-0000-0000-0000-000000000000}",
          "{00000000-0000-0000-0000-000000000000} ", "{000000000000-0000-0000-0000-00000000}"}) {
        EXPECT_THROW(TGuidEx::FromString(QString::fromLatin1(texto)), EVorstalError) << texto;
    }
}
