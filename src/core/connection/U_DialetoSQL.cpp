/*
 * Builds SQL text for Oracle, PostgreSQL and SQL Server: literals, expression fragments, sequence
 * statements and dictionary queries, returned as QString and not run here. Where the wording
 * differs by database, the forms go to Por, which picks one, or a switch on the kind does the
 * same. Texts become literals through Aspas, while field names and inner queries are joined in as
 * given, so the caller must pass ready SQL there. Numbers take one of two routes, currency units
 * in FormatarRaw or decimal digits in ArredondarDigitos. No state is kept between calls, so the
 * methods can be called in any order.
 */
#include "U_DialetoSQL.h"

#include <QLocale>
#include <QVarLengthArray>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

#include "U_CaracteresControle.h"
#include "U_VorstalException.h"

namespace {

// Being noreturn, it can close a function that returns a value, after a switch whose cases have
// all returned.
[[noreturn]] void NaoImplementado() {
    throw EVorstalDBAlert(QStringLiteral("[TConexaoServidor] \"TipoBD\" Ainda não implementado."));
}

// 30/12/1899 counts as no date, just like an invalid one; DataToSQL turns both into null.
bool DataVazia(const QDate& d) {
    return !d.isValid() || d == QDate(1899, 12, 30);
}

// Only midnight of 30/12/1899 is empty here: 30/12/1899 08:30 is a real value and is written out.
bool DataHoraVazia(const QDateTime& d) {
    return !d.isValid() || (d.date() == QDate(1899, 12, 30) && d.time() == QTime(0, 0));
}

// Each single quote is doubled so that it does not end the literal: d'água becomes 'd''água'. An
// empty text gives '' and not null, so a caller that wants null must test first. Apply it once
// only, since a second pass would quote the quotes.
QString Aspas(const QString& v) {
    // The server stores no null character in a text, and the statement would end at it: a
    // text that reaches here with one was let in unchecked, and goes no further.
    if (CaracteresControle::PrimeiroNulo(v) >= 0)
        throw EVorstalError(QStringLiteral(
            "[TConexaoServidor] Um texto com o caractere nulo (0x00) não pode ser gravado nem "
            "consultado no banco de dados."));
    QString r = v;
    r.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + r + QLatin1Char('\'');
}

// Three forms of one fragment, chosen by the database kind.
QString Por(TTipoBD tipo, const QString& oracle, const QString& postgres, const QString& mssql) {
    // All three texts are already built when the choice is made, so an argument that throws does
    // so for every kind. With no default, a value outside the enum reaches the throw below.
    switch (tipo) {
        case bdOracle:
            return oracle;
        case bdPostgreSQL:
            return postgres;
        case bdMSSQL:
            return mssql;
    }
    NaoImplementado();
}

// Literal texts are built in a small buffer of characters and made a QString once.
using TDigitos = QVarLengthArray<char, 64>;

// The digits of |raw| / 10^4 rounded half away from zero to `casas` decimals.
QString FormatarRaw(qint64 raw, int casas) {
    const bool negativo = raw < 0;
    // Negating in unsigned arithmetic also covers the lowest qint64, whose positive counterpart
    // does not fit in a qint64.
    quint64 a = negativo ? quint64(0) - quint64(raw) : quint64(raw);
    int dec = 4;
    // With 2 decimals d is 100. A raw 12350 (1.2350) leaves 50, twice that reaches 100, and 123
    // goes up to 124; a raw 12345 leaves 45 and stays at 123.
    if (casas < 4) {
        quint64 d = 1;
        for (int i = casas; i < 4; ++i)
            d *= 10;
        // The remainder has to be taken before the division overwrites a.
        const quint64 resto = a % d;
        a /= d;
        if (resto * 2 >= d)
            ++a;
        dec = casas;
    }
    // Written from the right: the decimals, the point, the integer part (at least "0").
    char buffer[48];
    // FloatToSQL asks for 1 to 4 decimals, so the longest result, 19 digits with point and sign,
    // fits well within the buffer.
    char* const fim = buffer + sizeof(buffer);
    char* p = fim;
    for (int i = 4; i < casas; ++i)
        *--p = '0';
    // The lowest digit comes off first: 124 with two decimals writes 4, then 2, then the point,
    // and the loop after it writes the 1, giving 1.24.
    for (int i = 0; i < dec; ++i, a /= 10)
        *--p = char('0' + a % 10);
    *--p = '.';
    do {
        *--p = char('0' + a % 10);
        a /= 10;
    } while (a != 0);
    // The sign depends on the digits already written, after rounding: -0.004 with 2 decimals gives
    // 0.00 and not -0.00.
    if (negativo && std::any_of(p, fim, [](char c) { return c >= '1' && c <= '9'; }))
        *--p = '-';
    // The length is passed because the buffer has no terminating null.
    return QString::fromLatin1(p, qsizetype(fim - p));
}

// The literal of a decimal number given by its digits (ASCII digits only, the integer part
// possibly empty) with exactly `casas` decimals, rounded half away from zero on the digits
// themselves; no "-" on a result of zeros.
QString ArredondarDigitos(bool negativo, std::string_view inteiro, std::string_view fracao,
                          int casas) {
    if (inteiro.empty())
        inteiro = "0";
    // The first dropped digit alone decides: from 5 up the rest is at least half, whatever
    // follows. For 1.005 with 2 decimals that digit is the 5, so it rounds to 1.01. `casas` must
    // not be negative, as it is used as an index.
    const bool sobe = qsizetype(fracao.size()) > casas && fracao[std::size_t(casas)] >= '5';
    TDigitos digitos;
    digitos.reserve(qsizetype(inteiro.size()) + casas + 2);
    digitos.append('0');  // room for a carry out of the first digit
    digitos.append(inteiro.data(), qsizetype(inteiro.size()));
    const std::size_t mantidas = std::min(fracao.size(), std::size_t(casas));
    digitos.append(fracao.data(), qsizetype(mantidas));
    // Zeros fill up missing decimals, so that exactly `casas` digits follow the integer part; the
    // split further down counts on it.
    for (std::size_t i = mantidas; i < std::size_t(casas); ++i)
        digitos.append('0');
    // Half away from zero: one more in the last kept digit, carried to the left.
    for (qsizetype i = digitos.size() - 1; sobe && i >= 0; --i) {
        // A 9 turns to 0 and passes the carry on. 9.995 with 2 decimals starts as 0999 and ends as
        // 1000, which is then split into 10.00.
        if (digitos[i] == '9') {
            digitos[i] = '0';
        } else {
            ++digitos[i];
            break;
        }
    }
    // Counted from the end, so the extra leading digit belongs to the integer part whether or not
    // the carry reached it.
    const qsizetype fimInteiro = digitos.size() - casas;
    qsizetype inicio = 0;
    // Leading zeros go, the unused carry digit among them, but the last integer digit stays: 007.5
    // gives 7.5 and 0.5 keeps its zero.
    while (inicio < fimInteiro - 1 && digitos[inicio] == '0')
        ++inicio;
    // Tested after rounding, so a negative number that rounds down to nothing loses its sign.
    const bool zero =
        std::all_of(digitos.cbegin(), digitos.cend(), [](char c) { return c == '0'; });
    TDigitos r;
    r.reserve(digitos.size() + 2);
    if (negativo && !zero)
        r.append('-');
    r.append(digitos.constData() + inicio, fimInteiro - inicio);
    // With no decimals the point is left out too: 12 and not "12.".
    if (casas > 0) {
        r.append('.');
        r.append(digitos.constData() + fimInteiro, casas);
    }
    return QString::fromLatin1(r.constData(), r.size());
}

// A finite double's shortest decimal form (the digits that read back as the same double, the
// closest of them) rounded to `casas` decimals: its digits as they stand written out in full,
// without exponent, then rounded as a typed number is.
QString DecimaisDoValor(double Numero, int casas) {
    // Numero must be finite, since "inf" and "nan" have no exponent to read below. The shortest
    // form has at most 17 digits, so both buffers have room to spare.
    char cientifico[64];
    const auto fim = std::to_chars(cientifico, cientifico + sizeof(cientifico), Numero,
                                   std::chars_format::scientific)
                         .ptr;
    // For 1234.5 the text is 1.2345e+03: the mantissa becomes 12345 and the exponent 3, which puts
    // 1234 in the integer part and 5 in the fraction.
    const char* p = cientifico;
    const bool negativo = *p == '-';
    if (negativo)
        ++p;
    char mantissa[32];
    int n = 0;
    for (; p != fim && *p != 'e'; ++p)
        if (*p != '.')
            mantissa[n++] = *p;
    int expoente = 0;
    // p stands on the 'e'. from_chars reads a minus but not a plus, so a plus has to be skipped
    // first.
    std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), fim, expoente);
    // The value is 0.d1d2...dn times ten to the (expoente + 1).
    TDigitos inteiro, fracao;
    if (expoente >= 0) {
        const int noInteiro = expoente + 1;
        inteiro.append(mantissa, std::min(n, noInteiro));
        // Large values have fewer digits than places: 1.5e+20 has 2 digits for 21 places, so 19
        // zeros follow.
        for (int i = n; i < noInteiro; ++i)
            inteiro.append('0');
        if (n > noInteiro)
            fracao.append(mantissa + noInteiro, n - noInteiro);
    } else {
        inteiro.append('0');
        // Zeros between the point and the first digit: 0.0012 is 1.2e-03, so two zeros go before
        // 12.
        for (int i = -1; i > expoente; --i)
            fracao.append('0');
        fracao.append(mantissa, n);
    }
    return ArredondarDigitos(
        negativo, std::string_view(inteiro.constData(), std::size_t(inteiro.size())),
        std::string_view(fracao.constData(), std::size_t(fracao.size())), casas);
}

}  // namespace

// ------------------------------------------------------------------ names

QString TDialetoSQL::TipoConectorBDToSring(TTipoConectorBD Tipo) {
    // These names are also what StrinToTipoConectorBD compares with, so a new connector needs a
    // case here and an entry in the list there. An unknown value gives an empty text instead of an
    // exception.
    switch (Tipo) {
        case tcbdDOA:
            return QStringLiteral("tcbdDOA");
        case tcbdDBX:
            return QStringLiteral("tcbdDBX");
        case tcbdODAC:
            return QStringLiteral("tcbdODAC");
    }
    return QString();
}

// The name must match exactly, upper and lower case included; anything else, an empty text too,
// throws.
TTipoConectorBD TDialetoSQL::StrinToTipoConectorBD(const QString& Nome) {
    for (TTipoConectorBD t : {tcbdDOA, tcbdDBX, tcbdODAC})
        if (Nome == TipoConectorBDToSring(t))
            return t;
    throw EVorstalDBAlert(QStringLiteral("[TConexaoServidor] Tipo de Conector inexistente."));
}

// Unlike Por, an unknown kind gives an empty text here and does not throw.
QString TDialetoSQL::TipoBDToString(TTipoBD Tipo) {
    switch (Tipo) {
        case bdOracle:
            return QStringLiteral("bdOracle");
        case bdPostgreSQL:
            return QStringLiteral("bdPostgreSQL");
        case bdMSSQL:
            return QStringLiteral("bdMSSQL");
    }
    return QString();
}

// Reads back what TipoBDToString writes by trying each kind, so the two cannot drift apart in
// spelling.
TTipoBD TDialetoSQL::StringToTipoBD(const QString& Nome) {
    for (TTipoBD t : {bdOracle, bdPostgreSQL, bdMSSQL})
        if (Nome == TipoBDToString(t))
            return t;
    throw EVorstalDBAlert(QStringLiteral("[TConexaoServidor] Tipo de Banco inexistente."));
}

QString TDialetoSQL::TipoLogonDataBaseToSring(TTipoLogonDataBase Tipo) {
    switch (Tipo) {
        case ldbTNSNames:
            return QStringLiteral("ldbTNSNames");
        case ldbStringConnection:
            return QStringLiteral("ldbStringConnection");
    }
    return QString();
}

// Compares with the names of TipoLogonDataBaseToSring, case included, and throws when neither
// fits.
TTipoLogonDataBase TDialetoSQL::StrinToTipoLogonDataBase(const QString& Nome) {
    for (TTipoLogonDataBase t : {ldbTNSNames, ldbStringConnection})
        if (Nome == TipoLogonDataBaseToSring(t))
            return t;
    throw EVorstalDBAlert(QStringLiteral("[TConexaoServidor] Tipo LogonDataBase inexistente."));
}

// ------------------------------------------------------------------ literals

QString TDialetoSQL::TratarValorNulo(const QString& Valor, bool ColocarAspas,
                                     bool TratarZeroComoNulo) {
    // Only the exact text "0" counts as zero; "0.00" and "00" remain values. A text of blanks is
    // not empty either and is kept.
    if (Valor.isEmpty() || (TratarZeroComoNulo && Valor == QLatin1String("0")))
        return QStringLiteral("null");
    // Without quotes the value goes into the statement as it stands, so it must already be valid
    // SQL, such as a number.
    return ColocarAspas ? Aspas(Valor) : Valor;
}

QString TDialetoSQL::FloatToSQL(double Numero, int CasasDecimais) {
    // Zero decimals are refused here, whereas TextoDecimalToSQL accepts them.
    if (CasasDecimais <= 0)
        throw EVorstalDBAlert(
            QStringLiteral("[TConexaoServidor] O número de casas decimais deve ser maior que 0."));
    // The currency value is a qint64 in ten-thousandths: 9.0e14 becomes 9.0e18, just under the
    // limit of about 9.22e18. A NaN fails this comparison and goes on to the last return.
    if (CasasDecimais <= 4 && std::abs(Numero) < 9.0e14)
        return FormatarRaw(Currency::FromDouble(Numero).Raw(), CasasDecimais);
    // More decimals than the currency type keeps, or past its range: the shortest decimal form
    // of the value (the number as it was typed or read), rounded exactly.
    if (std::isfinite(Numero))
        return DecimaisDoValor(Numero, CasasDecimais);
    // Not a number, or infinite: as the value writes itself.
    return QString::number(Numero, 'f', QLocale::FloatingPointShortest);
}

QString TDialetoSQL::DecimaisToSQL(double Numero, int Casas) {
    return FloatToSQL(Numero, Casas);
}

// Reads a number typed with a decimal comma and rounds its digits without going through a double,
// so long numbers lose nothing: "12,345" with 2 decimals gives 12.35. A text that is not a number
// gives an empty QString, which the caller has to test for. Thousands points are not accepted, so
// "1.234,56" gives the empty result.
QString TDialetoSQL::TextoDecimalToSQL(const QString& Texto, int Casas) {
    QString t = Texto.trimmed();
    bool negativo = false;
    // A single sign is taken off; a second one, or a blank after it, stays in the text and fails
    // the digit test.
    if (t.startsWith(QLatin1Char('-')) || t.startsWith(QLatin1Char('+'))) {
        negativo = t.front() == QLatin1Char('-');
        t.remove(0, 1);
    }
    // Splits at the first comma. A second one lands in the fraction and makes the digit test fail.
    const qsizetype virgula = t.indexOf(QLatin1Char(','));
    QString inteiro = virgula < 0 ? t : t.left(virgula);
    QString fracao = virgula < 0 ? QString() : t.mid(virgula + 1);
    // Compares with '0' to '9' because QChar::isDigit also accepts digits of other scripts, which
    // would not survive the conversion to Latin-1.
    const auto soDigitos = [](const QString& p) {
        for (const QChar c : p)
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return false;
        return true;
    };
    // One side may be missing, so "5," and ",5" are numbers, but a lone comma, a lone sign or an
    // empty text is not.
    if ((inteiro.isEmpty() && fracao.isEmpty()) || !soDigitos(inteiro) || !soDigitos(fracao))
        return QString();
    if (inteiro.isEmpty())
        inteiro = QStringLiteral("0");
    // Kept in named variables because the views passed below only point into these bytes.
    const QByteArray i = inteiro.toLatin1();
    const QByteArray f = fracao.toLatin1();
    return ArredondarDigitos(negativo, std::string_view(i.constData(), std::size_t(i.size())),
                             std::string_view(f.constData(), std::size_t(f.size())),
                             qMax(Casas, 0));
}

// Valor is a piece of SQL, such as a literal already quoted by Aspas, and gets no quotes here.
// Style 103 is SQL Server's dd/mm/yyyy.
QString TDialetoSQL::DataParametro(TTipoBD Tipo, const QString& Valor) {
    return Por(Tipo, QStringLiteral("to_date(") + Valor + QStringLiteral(", 'DD/MM/YYYY')"),
               QStringLiteral("to_date(") + Valor + QStringLiteral(", 'DD/MM/YYYY')"),
               QStringLiteral("convert(datetime, ") + Valor + QStringLiteral(", 103)"));
}

// PostgreSQL reads the wall time as it is, in no zone: to_timestamp would place it in the
// session's zone and move a midnight daylight saving skipped to 01:00. The session's DateStyle
// (ISO, DMY, set on connecting) reads dd/mm/yyyy.
QString TDialetoSQL::DataHoraParametro(TTipoBD Tipo, const QString& Valor) {
    // Oracle's date type also holds the time down to the second, so to_date serves here too.
    return Por(Tipo,
               QStringLiteral("to_date(") + Valor + QStringLiteral(", 'DD/MM/YYYY HH24:MI:SS')"),
               QStringLiteral("cast(") + Valor + QStringLiteral(" as timestamp)"),
               QStringLiteral("convert(datetime, ") + Valor + QStringLiteral(", 103)"));
}

QString TDialetoSQL::TextoData(const QDate& Data) {
    // Day and month always have two digits, in the order that the masks of DataParametro expect.
    return Data.toString(QStringLiteral("dd/MM/yyyy"));
}

QString TDialetoSQL::TextoDataHora(const QDateTime& DataHora) {
    // Case matters in this mask: MM is the month, mm the minute and HH the 24-hour clock.
    // Milliseconds are dropped.
    return DataHora.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
}

QString TDialetoSQL::DataToSQL(TTipoBD Tipo, const QDate& Data) {
    // Must come before the formatting, because an invalid date would format as an empty text. For
    // 05/03/2024 on Oracle the result is to_date('05/03/2024', 'DD/MM/YYYY').
    if (DataVazia(Data))
        return QStringLiteral("null");
    return DataParametro(Tipo, Aspas(TextoData(Data)));
}

QString TDialetoSQL::DataHoraToSQL(TTipoBD Tipo, const QDateTime& DataHora) {
    if (DataHoraVazia(DataHora))
        return QStringLiteral("null");
    return DataHoraParametro(Tipo, Aspas(TextoDataHora(DataHora)));
}

// Differs from DataToSQL only when the kind is unknown: the alert becomes an empty text. An empty
// date still gives the word null.
QString TDialetoSQL::DateToDateSQL(TTipoBD Tipo, const QDate& Data) {
    try {
        return DataToSQL(Tipo, Data);
    } catch (const EVorstalDBAlert&) {
        return QString();
    }
}

// The date and time counterpart of DateToDateSQL, with the same exchange of the alert for an empty
// text.
QString TDialetoSQL::DateTimeToDateTimeSQL(TTipoBD Tipo, const QDateTime& DataHora) {
    try {
        return DataHoraToSQL(Tipo, DataHora);
    } catch (const EVorstalDBAlert&) {
        return QString();
    }
}

// Only Oracle converts the field to text; for the other two it comes back unchanged.
QString TDialetoSQL::SQLDataToString(TTipoBD Tipo, const QString& Campo) {
    return Por(Tipo,
               QStringLiteral("TO_CHAR(") + Campo + QStringLiteral(",'DD/MM/YYYY HH24:MI:SS')"),
               Campo, Campo);
}

// Campo must hold text in the form dd/mm/yyyy, since it is parsed and not formatted.
QString TDialetoSQL::CampoDateToDateSQL(TTipoBD Tipo, const QString& Campo) {
    const QString d = QStringLiteral("to_date(") + Campo + QStringLiteral(", 'DD/MM/YYYY')");
    return Por(Tipo, d, d, QStringLiteral("convert(datetime, ") + Campo + QStringLiteral(", 103)"));
}

// Both ends are included, and the final one counts with its time: 31/01/2024 00:00:00 leaves out
// the rest of that day. An empty date is written as null, and a between with a null end matches no
// row.
QString TDialetoSQL::FuncaoSQLDataBetweenBD(TTipoBD Tipo, const QString& ACampo,
                                            const QDateTime& ADataInicial,
                                            const QDateTime& ADataFinal) {
    if (ACampo.isEmpty())
        throw EVorstalDBAlert(QLatin1Char('"') + ACampo +
                              QStringLiteral("\" não é um valor de campo válido. "));
    return QLatin1Char('(') + ACampo + QStringLiteral(" between ") +
           DateTimeToDateTimeSQL(Tipo, ADataInicial) + QStringLiteral(" and ") +
           DateTimeToDateTimeSQL(Tipo, ADataFinal) + QLatin1Char(')');
}

// ------------------------------------------------------------------ fragments

QString TDialetoSQL::RestringirLinhas(TTipoBD Tipo, const QString& strSQL, int numLinhas) {
    // Zero or a negative number means no limit, and the query returns untouched.
    if (numLinhas <= 0)
        return strSQL;
    const QString n = QString::number(numLinhas);
    // The query is wrapped so that the limit acts on its finished result. On Oracle, rownum beside
    // an order by in the same select would be counted before the sort.
    return Por(
        Tipo,
        QStringLiteral("select tab_xxx.* from (") + strSQL +
            QStringLiteral(") tab_xxx where rownum <= ") + n,
        QStringLiteral("select tab_xxx.* from (") + strSQL + QStringLiteral(") tab_xxx limit ") + n,
        QStringLiteral("select top ") + n + QStringLiteral(" tab_xxx.* from (") + strSQL +
            QStringLiteral(") tab_xxx "));
}

QString TDialetoSQL::OrdenarPelaPrimeiraColuna(TTipoBD Tipo, const QString& strSQL) {
    const QString base =
        QStringLiteral("select tab_ord.* from (") + strSQL + QStringLiteral(") tab_ord order by 1");
    // In ascending order Oracle and PostgreSQL put nulls last by default and SQL Server puts them
    // first, so the clause gives all three the same order.
    return Por(Tipo, base + QStringLiteral(" nulls first"), base + QStringLiteral(" nulls first"),
               base);
}

// The result is text, not a time value; style 108 is SQL Server's hh:mm:ss.
QString TDialetoSQL::TimeToTimeBD(TTipoBD Tipo, const QString& ACampo) {
    return Por(Tipo, QStringLiteral("to_char(") + ACampo + QStringLiteral(", 'HH24:MI:SS')"),
               QStringLiteral("to_char (") + ACampo + QStringLiteral(", 'HH24:MI:SS')"),
               QStringLiteral("convert(varchar, ") + ACampo + QStringLiteral(", 108)"));
}

namespace {
// Each database uses one of the last three arguments: Oracle the mask, PostgreSQL the part name,
// SQL Server the function name. For a field dt and the year, Oracle gets to_number(
// to_char(dt,'YYYY')). The outer blanks keep the fragment apart from its neighbours when joined.
QString Extrair(TTipoBD tipo, const QString& campo, const char* mascara, const char* parte,
                const char* funcao) {
    return Por(
        tipo,
        QStringLiteral(" to_number( to_char(") + campo + QLatin1Char(',') +
            Aspas(QLatin1String(mascara)) + QStringLiteral(")) "),
        QStringLiteral(" extract(") + QLatin1String(parte) + QStringLiteral(" from date(") + campo +
            QStringLiteral(")) "),
        QLatin1Char(' ') + QLatin1String(funcao) + QLatin1Char('(') + campo + QStringLiteral(") "));
}

// The three functions take the same arguments, so only the name changes. `valor` must be a
// finished literal, as nothing is quoted here.
QString NullValue(TTipoBD tipo, const QString& campo, const QString& valor) {
    const QString resto = campo + QLatin1Char(',') + valor + QLatin1Char(')');
    return Por(tipo, QStringLiteral("nvl(") + resto, QStringLiteral("coalesce(") + resto,
               QStringLiteral("isnull(") + resto);
}
}  // namespace

QString TDialetoSQL::ExtrairAnoBD(TTipoBD Tipo, const QString& Campo) {
    return Extrair(Tipo, Campo, "YYYY", "year", "year");
}

QString TDialetoSQL::ExtrairMesBD(TTipoBD Tipo, const QString& Campo) {
    return Extrair(Tipo, Campo, "MM", "month", "month");
}

QString TDialetoSQL::ExtrairDiaBD(TTipoBD Tipo, const QString& Campo) {
    return Extrair(Tipo, Campo, "DD", "day", "day");
}

QString TDialetoSQL::FuncaoNullValueBD(TTipoBD Tipo, const QString& ACampo,
                                       const QString& ANullValue) {
    return NullValue(Tipo, ACampo, Texto(ANullValue));
}

// APrecisao must be at least 1, because FloatToSQL throws on zero or less.
QString TDialetoSQL::FuncaoNullValueBD(TTipoBD Tipo, const QString& ACampo, double ANullValue,
                                       int APrecisao) {
    return NullValue(Tipo, ACampo, FloatToSQL(ANullValue, APrecisao));
}

QString TDialetoSQL::FuncaoNullValueBD(TTipoBD Tipo, const QString& ACampo, qint64 ANullValue) {
    return NullValue(Tipo, ACampo, QString::number(ANullValue));
}

// Gives the function name alone, and the caller adds the argument in parentheses. Por is still
// used although the forms are equal, so an unknown kind throws.
QString TDialetoSQL::FuncaoUpperCaseBD(TTipoBD Tipo) {
    const QString u = QStringLiteral(" upper ");
    return Por(Tipo, u, u, u);
}

// In PostgreSQL now() stands still at the start of the transaction, while clock_timestamp() moves
// on. The cast drops the zone and leaves the session's wall time.
QString TDialetoSQL::DataNowBD(TTipoBD Tipo) {
    return Por(Tipo, QStringLiteral("sysdate"),
               QStringLiteral("cast(clock_timestamp() as timestamp)"), QStringLiteral("getdate()"));
}

QString TDialetoSQL::SimboloConcatenarBD(TTipoBD Tipo) {
    return Por(Tipo, QStringLiteral(" || "), QStringLiteral(" || "), QStringLiteral(" + "));
}

QString TDialetoSQL::FuncaoConcatenaCampoBD(TTipoBD Tipo, const QString& ACampo1,
                                            const QString& ACampo2, const QString& ACampoDivisor) {
    // Trimming is for the test only: " - " is written with its blanks, while a divider made of
    // blanks alone counts as none.
    const bool divisor = !ACampoDivisor.trimmed().isEmpty();
    if (Tipo == bdPostgreSQL) {
        // || with a NULL gives NULL here; concat() skips it, as Oracle does.
        QString r = QStringLiteral("concat(") + ACampo1 + QStringLiteral(", ");
        if (divisor)
            r += Aspas(ACampoDivisor) + QStringLiteral(", ");
        return r + ACampo2 + QLatin1Char(')');
    }
    // Oracle and SQL Server join with their operator: fields A and B with divider "-" give A ||
    // '-' || B on Oracle. An unknown kind throws in this call.
    const QString s = SimboloConcatenarBD(Tipo);
    if (divisor)
        return ACampo1 + s + Aspas(ACampoDivisor) + s + ACampo2;
    return ACampo1 + s + ACampo2;
}

QString TDialetoSQL::CampoToNumericBD(TTipoBD Tipo, const QString& ACampo) {
    const QString cast = QStringLiteral("cast(") + ACampo + QStringLiteral(" as numeric)");
    return Por(Tipo, QStringLiteral("to_number(") + ACampo + QLatin1Char(')'), cast, cast);
}

QString TDialetoSQL::CampoToVarCharBD(TTipoBD Tipo, const QString& ACampo) {
    return Por(Tipo, QStringLiteral("to_char(") + ACampo + QLatin1Char(')'),
               QStringLiteral("cast(") + ACampo + QStringLiteral(" as varchar)"),
               QStringLiteral("convert(varchar, ") + ACampo + QLatin1Char(')'));
}

// Currency and integer share the numeric conversion. A cast type outside the enum gives an empty
// text, whereas an unknown database kind throws.
QString TDialetoSQL::CastBD(TTipoBD Tipo, const QString& Campo, TTipoCast TipoCast) {
    switch (TipoCast) {
        // Oracle has no bigint type, so number takes its place.
        case tcBigInt: {
            const QString big = QStringLiteral("cast(") + Campo + QStringLiteral(" as bigint)");
            return Por(Tipo, QStringLiteral("cast(") + Campo + QStringLiteral(" as number)"), big,
                       big);
        }
        case tcString:
            return CampoToVarCharBD(Tipo, Campo);
        case tcCurrency:
        case tcInteger:
            return CampoToNumericBD(Tipo, Campo);
    }
    return QString();
}

QString TDialetoSQL::TipoCastToString(TTipoCast, int) {
    return QString();
}

// AInicio counts from 1, as these SQL functions do. The shared tail closes two parentheses, the
// function's and the one opened before it.
QString TDialetoSQL::SubStrindBD(const QString& ACampo, int AInicio, int ALength, TTipoBD ATipoBD) {
    const QString resto = ACampo + QStringLiteral(", ") + QString::number(AInicio) +
                          QStringLiteral(", ") + QString::number(ALength) + QStringLiteral(")) ");
    return Por(ATipoBD, QStringLiteral(" (substr(") + resto, QStringLiteral(" (substr(") + resto,
               QStringLiteral(" (substring(") + resto);
}

// SQL Server's len leaves trailing blanks out of the count, while length includes them.
QString TDialetoSQL::LengthBD(TTipoBD Tipo, const QString& ACampo) {
    const QString l = QStringLiteral(" length(") + ACampo + QStringLiteral(") ");
    return Por(Tipo, l, l, QStringLiteral(" len(") + ACampo + QStringLiteral(") "));
}

// ------------------------------------------------------------------ sequences

QString TDialetoSQL::NomeSequencia(const QString& ATabela) {
    // The first four characters are taken as a prefix and replaced: TAB_Cliente gives SEQ_CLIENTE.
    // A name of four characters or fewer leaves only SEQ_.
    return QStringLiteral("SEQ_") + ATabela.mid(4).toUpper();
}

QString TDialetoSQL::RetonarSQLIncSequenceBD(TTipoBD Tipo, const QString& ATabela) {
    return RetonarSQLIncSequenceOrfao(Tipo, NomeSequencia(ATabela));
}

QString TDialetoSQL::RetornarGetSQLSequenceBD(TTipoBD Tipo, const QString& ATabela) {
    // The statement calls zq_prenextval, a function that must exist in the database. For SQL
    // Server the result is an empty text, so the caller must test before running it.
    const QString seq = NomeSequencia(ATabela);
    // The next value without taking it: currval would need a nextval on this
    // very session first.
    return Por(Tipo,
               QStringLiteral("SELECT ZQ_PRENEXTVAL( ") + Aspas(seq) +
                   QStringLiteral(" ) AS SEQ FROM DUAL"),
               QStringLiteral("select zq_prenextval(") + Aspas(seq) + QStringLiteral(") as SEQ"),
               QString());
}

// Takes the full sequence name, without the prefix change of NomeSequencia. Running the statement
// uses up a value. PostgreSQL gets the name as a text and folds it to lower case, so 'SEQ_CLIENTE'
// finds seq_cliente. SQL Server gets an empty text.
QString TDialetoSQL::RetonarSQLIncSequenceOrfao(TTipoBD Tipo, const QString& NomeSequence) {
    return Por(
        Tipo, QStringLiteral(" SELECT ") + NomeSequence + QStringLiteral(".NEXTVAL FROM DUAL "),
        QStringLiteral(" select nextval(") + Aspas(NomeSequence) + QLatin1Char(')'), QString());
}

// ------------------------------------------------------------------ dictionary

namespace {
// Ends the bdMSSQL cases below; being noreturn, it needs no return or break after it.
[[noreturn]] void ImplementarSQLServer() {
    throw EVorstalDBAlert(QStringLiteral("[ConexaoServidor] Implementar Metodo para SQL Server."));
}
}  // namespace

QString TDialetoSQL::SQLRetornarCamposPK(TTipoBD Tipo, const QString& NomeTabela) {
    switch (Tipo) {
        // Oracle keeps unquoted names in upper case, hence toUpper. Ordering by position returns
        // the columns in key order, not table order.
        case bdOracle:
            return QStringLiteral(
                       "select cols.column_name  as coluna from all_constraints cons inner join "
                       "all_cons_columns cols on(cons.constraint_name = cols.constraint_name and "
                       "cons.owner = cols.owner) where  cols.table_name = ") +
                   Aspas(NomeTabela.toUpper()) +
                   QStringLiteral(
                       " AND cons.constraint_type = 'P' order by cols.table_name, "
                       "cons.constraint_type, cols.position");
        // to_regclass gives null for an unknown table, so the query returns no rows instead of
        // failing. A key on (b, a) comes back as B, A, because array_position looks each column up
        // in the index's own list; the cast to int2[] makes that list a plain array.
        case bdPostgreSQL:
            return QStringLiteral(
                       "select upper(a.attname) as coluna from pg_index i "
                       "inner join pg_class c on c.oid = i.indrelid "
                       "inner join pg_attribute a on a.attrelid = c.oid and a.attnum = "
                       "any(i.indkey) where c.oid = to_regclass(") +
                   Aspas(NomeTabela) +
                   QStringLiteral(
                       ") and i.indisprimary order by array_position(i.indkey::int2[], "
                       "a.attnum)");
        case bdMSSQL:
            return QStringLiteral(
                       "select ku.COLUMN_NAME as coluna from INFORMATION_SCHEMA.TABLE_CONSTRAINTS "
                       "tc inner join INFORMATION_SCHEMA.KEY_COLUMN_USAGE ku on "
                       "tc.CONSTRAINT_TYPE = 'PRIMARY KEY' and tc.CONSTRAINT_NAME = "
                       "ku.CONSTRAINT_NAME where ku.TABLE_NAME = ") +
                   Aspas(NomeTabela) + QStringLiteral(" order by ku.ORDINAL_POSITION");
    }
    NaoImplementado();
}

QString TDialetoSQL::SQLRetornarEstruturaTabela(TTipoBD Tipo, const QString& NomeTabela,
                                                const QString& pOwner) {
    // pOwner is used for Oracle only, where it must name the schema, since DBA_TAB_COLUMNS covers
    // all of them.
    switch (Tipo) {
        case bdOracle:
            return QStringLiteral(
                       "select column_name as COLUNA, case when data_type = 'NUMBER' and "
                       "nvl(data_scale, 0) = 0 then 'INT' when data_type = 'NUMBER' then 'FLOAT' "
                       "when data_type in ('CHAR', 'VARCHAR', 'VARCHAR2') then 'STR' when "
                       "data_type in ('BLOB', 'CLOB') then 'TEXT' when data_type in ('DATE', "
                       "'TIMESTAMP(6)') then 'DTIME' else 'NDF' end as TIPO, case when data_type "
                       "= 'NUMBER' and data_scale >= 0 then data_precision when data_type in "
                       "('CHAR', 'VARCHAR', 'VARCHAR2') then data_length else data_precision end "
                       "as TAMANHO, data_scale as PRECISAO from DBA_TAB_COLUMNS where owner = ") +
                   Aspas(pOwner.toUpper()) + QStringLiteral(" and table_name = ") +
                   Aspas(NomeTabela.toUpper()) + QStringLiteral(" order by column_name");
        // atttypmod packs precision and scale: numeric(10,2) is stored as 655366; less 4, the
        // upper half gives 10 and the lower half 2. A varchar(50) is stored as 54. Numeric without
        // a declared size has -1, so it is FLOAT with an empty TAMANHO. The test for scale 0 must
        // stay ahead of the general numeric one, or those columns would never be INT.
        case bdPostgreSQL:
            // The table is the one the search path finds; its owner plays no part.
            return QStringLiteral(
                       "select upper(a.attname) as COLUNA, "
                       "case when t.typname in ('int2', 'int4', 'int8') then 'INT' "
                       "when t.typname = 'numeric' and a.atttypmod >= 4 "
                       "and ((a.atttypmod - 4) & 65535) = 0 then 'INT' "
                       "when t.typname in ('numeric', 'float4', 'float8') then 'FLOAT' "
                       "when t.typname in ('date', 'timestamp', 'timestamptz', 'time') "
                       "then 'DTIME' "
                       "when t.typname in ('text', 'bytea') then 'MEMO' "
                       "else 'STR' end as TIPO, "
                       "case when t.typname = 'numeric' and a.atttypmod >= 4 "
                       "then ((a.atttypmod - 4) >> 16) & 65535 "
                       "when t.typname in ('varchar', 'bpchar') and a.atttypmod >= 4 "
                       "then a.atttypmod - 4 "
                       "when t.typname = 'int2' then 5 when t.typname = 'int4' then 10 "
                       "when t.typname = 'int8' then 19 end as TAMANHO, "
                       "case when t.typname = 'numeric' and a.atttypmod >= 4 "
                       "then (a.atttypmod - 4) & 65535 "
                       "when t.typname in ('int2', 'int4', 'int8') then 0 end as PRECISAO "
                       "from pg_attribute a inner join pg_type t on t.oid = a.atttypid "
                       "where a.attrelid = to_regclass(") +
                   Aspas(NomeTabela) +
                   QStringLiteral(
                       ") and a.attnum > 0 and not a.attisdropped order by upper(a.attname)");
        case bdMSSQL:
            ImplementarSQLServer();
    }
    NaoImplementado();
}

// Returns one row per column, the first starting with a blank and the others with a comma, so the
// rows joined in order form a column list. On Oracle a second column VALOR NUMBER(10,2) gives
// ",valor NUMBER(10,2) " plus its default, which comes from fnc_data_default_txt, a function the
// database must have.
QString TDialetoSQL::SQLRetornarEstruturaTabelaBD(TTipoBD Tipo, const QString& NomeTabela) {
    switch (Tipo) {
        case bdOracle:
            return QStringLiteral(
                       "select decode(column_id, 1, ' ', ',') || lower(column_name) || ' ' || "
                       "case when data_type = 'NUMBER' then 'NUMBER(' || nvl(data_precision, 22) "
                       "|| ',' || nvl(data_scale, 0) || ') ' when data_type in ('TIMESTAMP(6)', "
                       "'DATE') then data_type || ' ' else data_type || '(' || data_length || ') "
                       "' end || fnc_data_default_txt(owner, table_name, column_name) as "
                       "column_def from all_tab_columns where table_name = ") +
                   Aspas(NomeTabela.toUpper()) + QStringLiteral(" order by column_id");
        // The first column is found by row_number and not by attnum = 1, because a dropped column
        // leaves a gap in attnum. Without a default the joined text is null, and coalesce turns it
        // into an empty one.
        case bdPostgreSQL:
            return QStringLiteral(
                       "select case when row_number() over (order by a.attnum) = 1 then ' ' "
                       "else ',' end || a.attname || ' ' || format_type(a.atttypid, "
                       "a.atttypmod) || ' ' || coalesce('DEFAULT ' || pg_get_expr(d.adbin, "
                       "d.adrelid), '') as column_def from pg_attribute a left join pg_attrdef "
                       "d on d.adrelid = a.attrelid and d.adnum = a.attnum where a.attrelid = "
                       "to_regclass(") +
                   Aspas(NomeTabela) +
                   QStringLiteral(") and a.attnum > 0 and not a.attisdropped order by a.attnum");
        case bdMSSQL:
            ImplementarSQLServer();
    }
    NaoImplementado();
}

QString TDialetoSQL::SQLTabelaExiste(TTipoBD Tipo, const QString& NomeTabela) {
    const QString t = Aspas(NomeTabela.toUpper());
    switch (Tipo) {
        // The second half of the union supplies a FALSE row for when the table is not found, and
        // ROWNUM = 1 keeps just the first row. The lookup must therefore stay ahead of the FALSE
        // row.
        case bdOracle:
            return QStringLiteral("SELECT existe FROM ( SELECT DECODE (UPPER(object_name),") + t +
                   QStringLiteral(
                       ",'TRUE','FALSE' ) AS existe FROM all_objects WHERE object_type = 'TABLE' "
                       "AND object_name = ") +
                   t +
                   QStringLiteral(
                       " UNION ALL  SELECT 'FALSE' as existe   FROM DUAL)  WHERE "
                       "ROWNUM = 1");
        // Always one row. Only ordinary (r) and partitioned (p) tables count, so a view of that
        // name gives FALSE.
        case bdPostgreSQL:
            return QStringLiteral(
                       "select case when exists (select 1 from pg_class c where c.oid = "
                       "to_regclass(") +
                   Aspas(NomeTabela) +
                   QStringLiteral(
                       ") and c.relkind in ('r', 'p')) then 'TRUE' else 'FALSE' end as EXISTE");
        case bdMSSQL:
            ImplementarSQLServer();
    }
    NaoImplementado();
}

// The result type differs by database: Oracle's sysdate still carries the time, PostgreSQL returns
// a plain date and SQL Server a dd/mm/yyyy text.
QString TDialetoSQL::SQLDataServidor(TTipoBD Tipo) {
    return Por(Tipo, QStringLiteral("select sysdate from dual"),
               QStringLiteral("select cast(clock_timestamp() as date)"),
               QStringLiteral("select convert(varchar, getdate(), 103)"));
}

// The PostgreSQL cast removes the zone, so the value is the session's wall time, as in DataNowBD.
QString TDialetoSQL::SQLDataHoraServidor(TTipoBD Tipo) {
    return Por(Tipo, QStringLiteral("select sysdate from dual"),
               QStringLiteral("select cast(clock_timestamp() as timestamp)"),
               QStringLiteral("select getdate()"));
}
