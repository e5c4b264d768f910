/*
 * Pins down how numbers, money, dates and text bytes are converted to and from text in the
 * Brazilian format, mostly by running tables of inputs and expected results through the conversion
 * functions. Two rounding rules live side by side: masks round ties away from zero, while Currency
 * rounds ties to the even fourth decimal when a value is created or calculated. Dates travel
 * between Qt values and day serials as wall-clock time, so a zone's daylight saving must not shift
 * them. Empty values stay empty through the date conversions, and refused text raises
 * EVorstalError in the strict parsers.
 */
#include <gtest/gtest.h>

#include <QLocale>
#include <QVariant>
#include <clocale>
#include <cmath>
#include <limits>
#include <string>

#include "FusoHorario.h"
#include "U_Formatacao.h"
#include "U_TiposBasicos.h"
#include "U_VorstalException.h"
#include "U_Win1252.h"

namespace {

// One row of the mask table. Both texts are UTF-8: the mask is decoded before the call and the
// result is encoded back before it is compared.
struct CasoFloat {
    const char* mascara;
    double valor;
    const char* esperado;
};

// Tuesday, 5 March 2024, 14:30, shared by the serial, mask and locale tests. It is built before
// the first test runs, so before the locale loop changes anything.
const QDateTime k05032024_1430 = DataHoraParede(QDate(2024, 3, 5), QTime(14, 30, 0));

}  // namespace

TEST(TiposBasicos, FormatFloatMascaras) {
    // The decimal ties show which digits are rounded. The double nearest to 2.675 lies slightly
    // below it, so rounding the binary value would give 2,67; rounding its 15-digit decimal form
    // gives 2,68. The section rows show that the section is chosen after rounding: -0.001 under
    // two decimals becomes zero and takes the third section. An empty negative section falls back
    // to the first one with a minus sign, as -5 giving -5,00 shows.
    const CasoFloat casos[] = {
        {"#,##0.00", 1234567.891, "1.234.567,89"},
        {"#,##0.00", -1234567.891, "-1.234.567,89"},
        {"#,##0.00", 0.5, "0,50"},
        {"#,##0.00", 999.999, "1.000,00"},
        // In "0.00#,##" the comma only asks for thousands; the # after the point are optional.
        {"0.00#,##", 1234.5, "1.234,50"},
        {"0.00#,##", 1234.56789, "1.234,56789"},
        {"0.00#,##", 1234.567891, "1.234,56789"},
        {"0.00#,##", 0, "0,00"},
        {"0.00#,##", -7, "-7,00"},
        {"0.##", 1, "1"},
        {"#.##", 0.5, ",5"},
        {"#,###", 0, ""},
        {"000", 7, "007"},
        {"000-000", 123456, "123-456"},
        {"##############.00", 12.345, "12,35"},
        {"0.0000", 0.1 + 0.2, "0,3000"},
        // Shown digits round half away from zero, on the value as the system shows it.
        {"0", 2.5, "3"},
        {"0", -2.5, "-3"},
        {"0.00", 0.125, "0,13"},
        {"0.00", -0.125, "-0,13"},
        {"0.00", 2.675, "2,68"},
        {"0.00", 1.005, "1,01"},
        // A value that only rounds to zero has no sign.
        {"0.00", -0.001, "0,00"},
        // Sections: positive; negative; zero.
        {"#,##0.00;(#,##0.00);\"zero\"", 1234.5, "1.234,50"},
        {"#,##0.00;(#,##0.00);\"zero\"", -1234.5, "(1.234,50)"},
        {"#,##0.00;(#,##0.00);\"zero\"", 0, "zero"},
        {"#,##0.00;(#,##0.00);\"zero\"", -0.001, "zero"},
        {"0.00;;'nada'", -5, "-5,00"},
        {"0.00;;'nada'", 0, "nada"},
        {"'R$ '#,##0.00", -5, "-R$ 5,00"},
        // Large numbers: 15 significant digits, then zeros.
        {"#,##0", 1e15, "1.000.000.000.000.000"},
        {"#,##0", 123456789012345678.0, "123.456.789.012.346.000"},
        {"#,##0.00", 1e17, "100.000.000.000.000.000,00"},
        {"#,##0.00", -1.5e20, "-1,5E20"},  // beyond 18 integer digits: the general form
        // Scientific notation.
        {"0.00E+00", 1234.5, "1,23E+03"},
        {"0.0E-0", 0.000123, "1,2E-4"},
        {"0.0E+00", 9.99, "1,0E+01"},
        {"0.00E+00", 0, "0,00E+00"},
        {"", 0.1 + 0.2, "0,3"},
    };
    for (const CasoFloat& c : casos)
        EXPECT_EQ(FormatFloat(QString::fromUtf8(c.mascara), c.valor).toStdString(), c.esperado)
            << "mascara " << c.mascara << " valor " << c.valor;
    // Values that are not finite ignore the mask and come out as fixed words.
    EXPECT_EQ(FormatFloat("0.00", std::numeric_limits<double>::quiet_NaN()), "NAN");
    EXPECT_EQ(FormatFloat("0.00", -std::numeric_limits<double>::infinity()), "-INF");
}

// Currency holds a 64-bit integer counting ten-thousandths, so 1234,565 is 12345650. The extreme
// values need 19 digits, more than a double can carry, so the mask has to be applied to the
// integer. The minimum also has no positive counterpart in qint64, which rules out simply negating
// it to get its digits.
TEST(TiposBasicos, FormatCurrExato) {
    EXPECT_EQ(FormatCurr("#,##0.00", Currency::FromString("1234,565")), "1.234,57");
    EXPECT_EQ(FormatCurr("#,##0.00", Currency::FromString("-1234,565")), "-1.234,57");
    EXPECT_EQ(FormatCurr("#,##0.0000", Currency::FromRaw(std::numeric_limits<qint64>::max())),
              "922.337.203.685.477,5807");
    EXPECT_EQ(FormatCurr("0.00", Currency::FromRaw(std::numeric_limits<qint64>::min())),
              "-922337203685477,58");
    // Without a mask the trailing zeros of the four decimals are dropped.
    EXPECT_EQ(CurrToStr(Currency::FromString("10,50")), "10,5");
}

TEST(TiposBasicos, FloatToStrQuinzeDigitos) {
    // At most 15 significant digits are shown, which hides the binary tail of 0.1 + 0.2. Plain
    // notation covers 999999999999999, with its 15 integer digits; 1e15 needs a sixteenth and
    // switches to an exponent. Negative zero loses its sign.
    const std::pair<double, const char*> casos[] = {
        {0.1 + 0.2, "0,3"},
        {0, "0"},
        {-0.0, "0"},
        {100, "100"},
        {-2.5, "-2,5"},
        {1.0 / 3.0, "0,333333333333333"},
        {999999999999999.0, "999999999999999"},
        {1e15, "1E15"},
        {123456789012345678.0, "1,23456789012346E17"},
        {0.0001, "0,0001"},
        {-1.5e-7, "-1,5E-7"},
    };
    for (const auto& [valor, esperado] : casos)
        EXPECT_EQ(FloatToStr(valor).toStdString(), esperado) << valor;
}

TEST(TiposBasicos, StrToFloatSoComVirgula) {
    EXPECT_DOUBLE_EQ(StrToFloat("1,5"), 1.5);
    EXPECT_DOUBLE_EQ(StrToFloat(" -2,25 "), -2.25);
    EXPECT_DOUBLE_EQ(StrToFloat("1,5E3"), 1500);
    EXPECT_DOUBLE_EQ(StrToFloat("7"), 7);
    // The point is refused even as a thousands separator, so 1.234,5 fails. So do an exponent
    // without digits and 1e999, which is beyond the range of a double.
    for (const char* ruim : {"1.5", "1.234,5", "", ",", "abc", "1,2,3", "1,5E", "1e999", "1 5"}) {
        // The 42 is a marker: a failed attempt must leave the caller's variable as it was.
        double v = 42;
        EXPECT_FALSE(TryStrToFloat(ruim, v)) << ruim;
        EXPECT_EQ(v, 42) << ruim;
        EXPECT_THROW(StrToFloat(ruim), EVorstalError) << ruim;
    }
}

// FromDouble scales by 10000 and rounds ties to the even integer: 0.03125 gives 312.5 and goes
// down to 312, while 0.09375 gives 937.5 and goes up to 938.
TEST(TiposBasicos, CurrencyArredondaParaOParMaisProximo) {
    // Ties are decided on the double's exact value: 0.03125 and 0.09375 are exact in binary.
    EXPECT_EQ(Currency::FromDouble(0.03125).Raw(), 312);
    EXPECT_EQ(Currency::FromDouble(0.09375).Raw(), 938);
    EXPECT_EQ(Currency::FromDouble(-0.03125).Raw(), -312);
    EXPECT_EQ(Currency::FromDouble(0.1).Raw(), 1000);
    EXPECT_EQ(Currency::FromDouble(1234.5678).Raw(), 12345678);
    EXPECT_EQ(Currency::FromDouble(0.00004999).Raw(), 0);
    // Close to the upper limit: the scaled value still fits below 9223372036854775807. 1e15 would
    // scale to 1e19 and must raise instead of wrapping around.
    EXPECT_EQ(Currency::FromDouble(922337203685477.0).Raw(), 9223372036854770000);
    EXPECT_THROW(Currency::FromDouble(1e15), EVorstalError);
    EXPECT_THROW(Currency::FromDouble(std::nan("")), EVorstalError);
    EXPECT_DOUBLE_EQ(Currency::FromRaw(312).ToDouble(), 0.0312);
}

TEST(TiposBasicos, CurrencyTexto) {
    EXPECT_EQ(Currency::FromString("1234,5678").Raw(), 12345678);
    EXPECT_EQ(Currency::FromString("-0,5").Raw(), -5000);
    EXPECT_EQ(Currency::FromString("12").Raw(), 120000);
    // Digits past the fourth decimal take part in the rounding. 0,00005 is half a unit and ties to
    // 0, 0,00015 is one and a half and ties to 2, and 0,000051 is 0.51 of a unit, no longer a tie,
    // so it becomes 1.
    EXPECT_EQ(Currency::FromString("0,00005").Raw(), 0);
    EXPECT_EQ(Currency::FromString("0,00015").Raw(), 2);
    EXPECT_EQ(Currency::FromString("0,000051").Raw(), 1);
    for (const char* ruim : {"1.5", "", "-", "1,2,3", "abc", "99999999999999999999"})
        EXPECT_THROW(Currency::FromString(ruim), EVorstalError) << ruim;
    EXPECT_EQ(Currency::FromRaw(12345000).ToString(), "1234,5");
    EXPECT_EQ(Currency::FromRaw(-312).ToString(), "-0,0312");
    EXPECT_EQ(Currency::FromRaw(100000).ToString(), "10");
    // The minimum keeps all its digits although its absolute value does not fit in qint64.
    EXPECT_EQ(Currency::FromRaw(std::numeric_limits<qint64>::min()).ToString(),
              "-922337203685477,5808");
}

TEST(TiposBasicos, CurrencyAritmetica) {
    const Currency um = Currency::FromString("1");
    const Currency tres = Currency::FromString("3");
    EXPECT_EQ((um + tres).ToString(), "4");
    EXPECT_EQ((um - tres).ToString(), "-2");
    EXPECT_EQ((-um).Raw(), -10000);
    // Results are rounded to four decimals at each operation, so 1 / 3 is 0,3333 and 2 / 3 is
    // 0,6667, with the same magnitude for -2 / 3.
    EXPECT_EQ((um / tres).ToString(), "0,3333");
    EXPECT_EQ((Currency::FromString("2") / qint64(3)).ToString(), "0,6667");
    EXPECT_EQ((Currency::FromString("-2") / qint64(3)).ToString(), "-0,6667");
    // 0.0003 x 0.5 = 0.00015: a tie, to the even 0.0002; 0.0001 x 0.5 goes to 0.
    EXPECT_EQ((Currency::FromString("0,0003") * Currency::FromString("0,5")).Raw(), 2);
    EXPECT_EQ((Currency::FromString("0,0001") * 0.5).Raw(), 0);
    EXPECT_EQ((Currency::FromString("0,0003") * 0.5).Raw(), 2);
    EXPECT_EQ((Currency::FromString("10,5") * qint64(3)).ToString(), "31,5");
    EXPECT_EQ((Currency::FromString("1") / 8.0).ToString(), "0,125");
    // The divisor is a double and enters the division with its own value.
    EXPECT_EQ((Currency::FromString("1") / 0.0001).ToString(), "10000");
    // A default Currency is zero. The sum runs on integers, 1000 + 2000 - 3000, so nothing is left
    // over, whereas the same sum in doubles leaves a tiny remainder.
    Currency soma;
    soma += Currency::FromDouble(0.1);
    soma += Currency::FromDouble(0.2);
    soma -= Currency::FromDouble(0.3);
    EXPECT_EQ(soma.Raw(), 0);
    EXPECT_TRUE(um < tres && tres > um && um <= um && um != tres);
    // A zero divisor raises in each of the three overloads: Currency, integer and double.
    EXPECT_THROW(um / Currency(), EVorstalError);
    EXPECT_THROW(um / qint64(0), EVorstalError);
    EXPECT_THROW(um / 0.0, EVorstalError);
    // The operand itself fits, at 9e18 ten-thousandths, but the products do not, so multiplication
    // has to detect the overflow rather than wrap.
    EXPECT_THROW(Currency::FromString("900000000000000") * qint64(100), EVorstalError);
    EXPECT_THROW(Currency::FromString("900000000000000") * tres, EVorstalError);
}

TEST(TiposBasicos, TDateTimeIdaEVolta) {
    const TDateTime t = TDateTime::FromQDateTime(k05032024_1430);
    // The integer part counts days from 30 December 1899 and the fraction is the part of the day:
    // 14:30 is 14.5 / 24.
    EXPECT_DOUBLE_EQ(t.Valor(), 45356.0 + 14.5 / 24.0);
    EXPECT_EQ(t.ToQDateTime(), k05032024_1430);
    // 14:30 is stored a hair below the exact value: nearest second, not truncation.
    EXPECT_EQ(TDateTime(45356.0 + 14.5 / 24.0 - 1e-9).ToQDateTime(), k05032024_1430);
    EXPECT_EQ(TDateTime(45356.0 + 14.5 / 24.0 + 1e-9).ToQDateTime(), k05032024_1430);
    // Less than a millisecond before midnight, so rounding to the nearest second has to carry into
    // the next day.
    EXPECT_EQ(TDateTime(45356.99999999).ToQDateTime(), DataHoraParede(QDate(2024, 3, 6)));
    EXPECT_EQ(TDateTime::FromQDate(QDate(1900, 1, 1)).Valor(), 2.0);
    EXPECT_EQ(TDateTime::FromQDate(QDate(2024, 3, 5)).ToQDate(), QDate(2024, 3, 5));
    // Before the day zero the time of day still runs forward.
    const QDateTime antes = DataHoraParede(QDate(1899, 12, 29), QTime(6, 0));
    // The sign belongs to the day alone: -1.25 is day -1, 29 December 1899, plus a quarter of a
    // day, which is 06:00. Read as a plain number it would land on 28 December at 18:00.
    EXPECT_DOUBLE_EQ(TDateTime::FromQDateTime(antes).Valor(), -1.25);
    EXPECT_EQ(TDateTime(-1.25).ToQDateTime(), antes);

    // The midnight daylight saving skipped in the machine's zone is still that midnight.
    {
        // The inner block limits the life of the zone object, so the text cases further down run
        // after it is gone.
        TFusoHorario zona("America/Sao_Paulo");
        const QDateTime pulada = DataHoraParede(QDate(2018, 11, 4));
        ASSERT_TRUE(pulada.isValid());
        EXPECT_EQ(TDateTime::FromQDateTime(pulada).ToQDateTime(), pulada);
        EXPECT_EQ(TDateTime::FromQDate(QDate(2018, 11, 4)).ToQDate(), QDate(2018, 11, 4));
        EXPECT_EQ(DateTimeToStr(pulada), QStringLiteral("04/11/2018 00:00:00"));
        // A machine-local value shows the same wall time.
        const QDateTime local(QDate(2018, 2, 17), QTime(23, 30));
        // Daylight saving ended that night and 23:30 happened twice in this zone. Only the wall
        // time counts, so both readings must compare equal.
        EXPECT_EQ(DataHoraParede(local), DataHoraParede(QDate(2018, 2, 17), QTime(23, 30)));
    }
    // Texts a person or a file writes.
    const std::pair<const char*, QDateTime> kTextos[] = {
        {"16/10/2016", DataHoraParede(QDate(2016, 10, 16))},
        {" 16/10/2016 00:30 ", DataHoraParede(QDate(2016, 10, 16), QTime(0, 30))},
        {"15/10/2017 00:59:59", DataHoraParede(QDate(2017, 10, 15), QTime(0, 59, 59))},
        {"2018-11-04", DataHoraParede(QDate(2018, 11, 4))},
        {"2018-11-04T00:00:01", DataHoraParede(QDate(2018, 11, 4), QTime(0, 0, 1))},
        {"2018-11-04 00:00:01", DataHoraParede(QDate(2018, 11, 4), QTime(0, 0, 1))},
        {"31/02/2018", QDateTime()},
        {"2018-11-04X00:00:01", QDateTime()},
        {"04/11/2018 25:00", QDateTime()},
        {"43408", QDateTime()},
    };
    // The accepted dates are days on which daylight saving began at midnight in Brazil, so most of
    // the times fall in the skipped hour. A refused text gives a null QDateTime, not an exception.
    // 43408 is the day serial of 4 November 2018, yet a bare number is not taken as a date.
    for (const auto& [texto, esperado] : kTextos)
        EXPECT_EQ(DataHoraParedeDeTexto(QString::fromLatin1(texto)), esperado) << texto;

    // Empty must survive in both directions: an empty serial gives a null Qt value, and a null Qt
    // value gives an empty serial.
    EXPECT_TRUE(TDateTime().Vazia());
    EXPECT_TRUE(TDateTime().ToQDateTime().isNull());
    EXPECT_TRUE(TDate().ToQDate().isNull());
    EXPECT_TRUE(TDateTime::FromQDateTime(QDateTime()).Vazia());
    EXPECT_TRUE(TDateTime::FromQDate(QDate()).Vazia());
    EXPECT_TRUE(TDateTime(1) < TDateTime(2) && TDateTime(2) >= TDateTime(2));
}

TEST(TiposBasicos, TiposRegistradosNoQVariant) {
    // Called twice on purpose: repeating the registration must leave both types usable. The lookup
    // by name depends on it.
    RegistrarTiposBasicos();
    RegistrarTiposBasicos();
    EXPECT_TRUE(QMetaType::fromName("Currency").isValid());
    EXPECT_TRUE(QMetaType::fromName("TDateTime").isValid());
    const QVariant v = QVariant::fromValue(Currency::FromRaw(312));
    EXPECT_EQ(v.value<Currency>().Raw(), 312);
    const QVariant d = QVariant::fromValue(TDateTime(2.5));
    EXPECT_EQ(d.value<TDateTime>().Valor(), 2.5);
}

TEST(TiposBasicos, FormatDateTimeMascaras) {
    // Single-digit day, month and milliseconds show the padding: d gives 5, dd gives 05, and zzz
    // turns 9 into 009.
    const QDateTime dt(QDate(2024, 3, 5), QTime(14, 30, 7, 9));
    const std::pair<const char*, const char*> casos[] = {
        {"dd/mm/yyyy hh:nn:ss", "05/03/2024 14:30:07"},
        {"d/m/yy", "5/3/24"},
        {"yyyymmdd", "20240305"},
        {"dddd, d 'de' mmmm 'de' yyyy", "Terça-feira, 5 de Março de 2024"},
        {"ddd mmm", "Ter Mar"},
        {"hh:mm", "14:30"},  // m after h is the minute
        {"h:n:s.zzz", "14:30:7.009"},
        {"h:nn am/pm", "2:30 pm"},
        {"hh:nn AM/PM", "02:30 PM"},
        {"\"Data:\" dd", "Data: 05"},
        {"ddddd", "05/03/2024"},
        {"tt", "14:30:07"},
        {"c", "05/03/2024 14:30:07"},
        {"", "05/03/2024 14:30:07"},
    };
    for (const auto& [mascara, esperado] : casos)
        EXPECT_EQ(FormatDateTime(QString::fromUtf8(mascara), dt), QString::fromUtf8(esperado))
            << mascara;
    // The general mask leaves out the time when it is exactly midnight.
    EXPECT_EQ(FormatDateTime("c", QDateTime(QDate(2024, 3, 5), QTime(0, 0))), "05/03/2024");
    EXPECT_EQ(FormatDateTime("dd/mm/yyyy hh:nn:ss", TDateTime::FromQDateTime(k05032024_1430)),
              "05/03/2024 14:30:00");
    // An empty value gives empty text whatever the mask says.
    EXPECT_EQ(FormatDateTime("dd/mm/yyyy", TDateTime()), "");
    EXPECT_EQ(FormatDateTime("dd/mm/yyyy", QDateTime()), "");
    EXPECT_EQ(DateToStr(QDate(2024, 3, 5)), "05/03/2024");
    EXPECT_EQ(DateToStr(QDate()), "");
    EXPECT_EQ(DateTimeToStr(k05032024_1430), "05/03/2024 14:30:00");
}

TEST(TiposBasicos, StrToDateEMeses) {
    EXPECT_EQ(StrToDate("05/03/2024"), QDate(2024, 3, 5));
    EXPECT_EQ(StrToDate("5/3/2024"), QDate(2024, 3, 5));
    // A two-digit year is placed in the 2000s here, while the three-digit year in the list below
    // is refused. So are ISO dates and a trailing time, which DataHoraParedeDeTexto does accept.
    EXPECT_EQ(StrToDate("05/03/24"), QDate(2024, 3, 5));
    for (const char* ruim :
         {"31/02/2024", "2024-03-05", "", "05/03", "05/03/2024 10:00", "a/b/c", "05/03/202"})
        EXPECT_THROW(StrToDate(ruim), EVorstalError) << ruim;

    const char* meses[] = {"Janeiro", "Fevereiro", "Março",    "Abril",   "Maio",     "Junho",
                           "Julho",   "Agosto",    "Setembro", "Outubro", "Novembro", "Dezembro"};
    // Months count from 1 and the array from 0. Outside 1 to 12 the name is empty and nothing is
    // raised.
    for (int m = 1; m <= 12; ++m)
        EXPECT_EQ(NomeMes(m), QString::fromUtf8(meses[m - 1]));
    EXPECT_EQ(NomeMes(0), "");
    EXPECT_EQ(NomeMes(13), "");
    EXPECT_EQ(NomeMesAbreviado(2), "Fev");
    EXPECT_EQ(NomeMesAbreviado(12), "Dez");
}

TEST(TiposBasicos, FormatosNaoDependemDoLocal) {
    // Whatever the process and Qt locales say, the Brazilian format stays.
    const std::string anterior = std::setlocale(LC_ALL, nullptr);
    const QLocale localAnterior;
    for (const char* local : {"en_US.UTF-8", "pt_BR.UTF-8", "C"}) {
        std::setlocale(LC_ALL, local);
        // Cuts the encoding suffix, so en_US.UTF-8 becomes en_US; a name without a point stays
        // whole.
        QLocale::setDefault(QLocale(QString::fromLatin1(local).section(u'.', 0, 0)));
        EXPECT_EQ(FormatFloat("#,##0.00", 1234567.891), "1.234.567,89") << local;
        EXPECT_EQ(FloatToStr(0.1 + 0.2), "0,3") << local;
        EXPECT_THROW(StrToFloat("1.5"), EVorstalError) << local;
        EXPECT_EQ(FormatDateTime("dddd mmmm", k05032024_1430), "Terça-feira Março") << local;
    }
    // Both locales belong to the whole process, so they are put back for the tests that follow.
    // The loop uses EXPECT, which lets a mismatch still reach this point.
    std::setlocale(LC_ALL, anterior.c_str());
    QLocale::setDefault(localAnterior);
}

TEST(TiposBasicos, Win1252) {
    // The expected bytes are split in two literals because a hex escape takes every hex digit
    // after it, and the a would otherwise join \x80.
    EXPECT_EQ(Win1252::Codificar(QString::fromUtf8("–ç€a")), QByteArray("\x96\xe7\x80"
                                                                        "a"));
    // Characters with no byte become '?', one each (also outside the basic plane).
    EXPECT_EQ(Win1252::Codificar(QString::fromUtf8("中😀a\x1a")), QByteArray("??a\x1a"));
    // A surrogate without its pair is a character with no byte too.
    EXPECT_EQ(Win1252::Codificar(QString(QChar(0xD800)) + u'b' + QChar(0xDC00)), QByteArray("?b?"));
    EXPECT_EQ(Win1252::Decodificar(QByteArray("\x96\xe7\x80")), QString::fromUtf8("–ç€"));
    QByteArray todos;
    // The range includes the byte values to which Windows-1252 assigns no character; they too must
    // come back unchanged. The int counter can pass 0xff and end the loop.
    for (int b = 0x20; b <= 0xff; ++b)
        todos += char(b);
    EXPECT_EQ(Win1252::Codificar(Win1252::Decodificar(todos)), todos);
    EXPECT_EQ(Win1252::Codificar(QString()), QByteArray());
}
