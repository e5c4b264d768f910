// SQL literals and fragments of each database kind, and how statement texts
// are read (no server needed).

#include <gtest/gtest.h>

#include <QStringList>
#include <functional>
#include <limits>

#include "U_ConexaoTextoSQL.h"
#include "U_DialetoSQL.h"
#include "U_VorstalException.h"

namespace {

using D = TDialetoSQL;

// Literals at a column's scale: up to four decimals as FloatToSQL (through the currency type),
// more decimals from the value itself; typed text rounded exactly, carries included.
TEST(ConexaoServidorDialeto, NumbersAtTheColumnsScale) {
    struct Caso {
        QString obtido, esperado;
    };
    // Typed text uses a decimal comma, and one with a point, an exponent, a second comma or no
    // digit gives an empty result instead of raising. A plus sign and leading zeros are dropped,
    // so "+000012,3" at scale 5 becomes 12.30000. In "-9,9999995" at scale 6 the seventh decimal
    // is a 5, and the carry runs through all the nines to -10.000000. A value that rounds to zero
    // loses its minus sign.
    const Caso casos[] = {
        {D::DecimaisToSQL(1.23456, 5), "1.23456"},
        {D::DecimaisToSQL(0.123456, 6), "0.123456"},
        {D::DecimaisToSQL(0.1 + 0.2, 6), "0.300000"},
        {D::DecimaisToSQL(-0.0000001, 6), "0.000000"},
        {D::DecimaisToSQL(123456789.123456, 6), "123456789.123456"},
        {D::DecimaisToSQL(0.125, 2), "0.13"},
        {D::TextoDecimalToSQL("1,23456", 5), "1.23456"},
        {D::TextoDecimalToSQL("1,234565", 5), "1.23457"},
        {D::TextoDecimalToSQL("-9,9999995", 6), "-10.000000"},
        {D::TextoDecimalToSQL("99999", 6), "99999.000000"},
        {D::TextoDecimalToSQL(",5", 5), "0.50000"},
        {D::TextoDecimalToSQL("-0,0000001", 6), "0.000000"},
        {D::TextoDecimalToSQL("+000012,3", 5), "12.30000"},
        {D::TextoDecimalToSQL("1.5", 5), ""},
        {D::TextoDecimalToSQL("1,2,3", 5), ""},
        {D::TextoDecimalToSQL("-", 5), ""},
        {D::TextoDecimalToSQL("1e5", 5), ""},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(c.obtido, c.esperado);
}

// Every decimal asked is written: up to four through the currency type, more from the value's
// shortest decimal form; half away from zero, no "-0", carries included.
TEST(ConexaoServidorDialeto, FloatToSQLKeepsTheDecimalsAsked) {
    struct Caso {
        double valor;
        int casas;
        const char* esperado;
    };
    // Rounding starts from the shortest decimal text of the double, not from its exact binary
    // value: 1.2345675 at six decimals ends in a true 5 and becomes 1.234568. The sign is settled
    // after rounding, so -0.0000004 gives 0.000000 while -0.0000005 reaches -0.000001. Large
    // values such as 1e15 are written out in plain digits, never with an exponent.
    const Caso casos[] = {
        {0.123456, 6, "0.123456"},
        {1.2345675, 6, "1.234568"},
        {-1.2345675, 6, "-1.234568"},
        {0.12345, 4, "0.1235"},
        {-0.125, 2, "-0.13"},
        {0.1 + 0.2, 6, "0.300000"},
        {0, 6, "0.000000"},
        {-0.0, 2, "0.00"},
        {-0.0000004, 6, "0.000000"},
        {-0.0000005, 6, "-0.000001"},
        {99999.9999995, 6, "100000.000000"},
        {7, 8, "7.00000000"},
        {1234567890.123456, 6, "1234567890.123456"},
        {-987654321.987654, 6, "-987654321.987654"},
        {1e15, 2, "1000000000000000.00"},
        {-2.5e15, 6, "-2500000000000000.000000"},
    };
    // The value and scale are printed on failure, since the table is walked in a single test.
    for (const Caso& k : casos)
        EXPECT_EQ(D::FloatToSQL(k.valor, k.casas), k.esperado) << k.valor << " " << k.casas;
}

// A number literal at every scale from 1 to 10, byte for byte: signed zeros, halves at each
// scale, values a hair off their decimal form (0.1 + 0.2, 1.005, 2.675), values near the
// currency type's range and past it, the smallest double, and NaN and infinities as they write
// themselves. Scale 0 raises (FloatToSQLKeepsTheDecimalsAsked's messages).
TEST(ConexaoServidorDialeto, DecimalLiteralsAtEveryScale) {
    // One value is paired with its ten expected texts, so a change of rounding path between two
    // scales shows within a row.
    struct Caso {
        double valor;
        const char* esperados;  // scales 1 to 10, separated by blanks
    };
    // Up to scale 4 the value passes through the currency type, and from 5 on through its shortest
    // decimal text. The double nearest 899999999999999.9 is really 899999999999999.875, so scale 2
    // gives .88 and scale 4 gives .8750, while scale 5 gives .90000. Past the currency range the
    // shortest text serves the low scales too: -999999999999999.4, stored as .375, is written .40
    // at scale 2, not .38. Likewise 1.005 lies slightly below its decimal form yet gives 1.01,
    // because it first becomes 1.0050.
    const Caso casos[] = {
        {0.0,
         "0.0 0.00 0.000 0.0000 0.00000 0.000000 0.0000000 0.00000000 0.000000000 0.0000000000"},
        {-0.0,
         "0.0 0.00 0.000 0.0000 0.00000 0.000000 0.0000000 0.00000000 0.000000000 0.0000000000"},
        {-1.0,
         "-1.0 -1.00 -1.000 -1.0000 -1.00000 -1.000000 -1.0000000 -1.00000000 -1.000000000 "
         "-1.0000000000"},
        {0.1 + 0.2,
         "0.3 0.30 0.300 0.3000 0.30000 0.300000 0.3000000 0.30000000 0.300000000 0.3000000000"},
        {1.005,
         "1.0 1.01 1.005 1.0050 1.00500 1.005000 1.0050000 1.00500000 1.005000000 1.0050000000"},
        {2.675,
         "2.7 2.68 2.675 2.6750 2.67500 2.675000 2.6750000 2.67500000 2.675000000 2.6750000000"},
        {-2.675,
         "-2.7 -2.68 -2.675 -2.6750 -2.67500 -2.675000 -2.6750000 -2.67500000 -2.675000000 "
         "-2.6750000000"},
        {1.0000005,
         "1.0 1.00 1.000 1.0000 1.00000 1.000001 1.0000005 1.00000050 1.000000500 1.0000005000"},
        {0.05,
         "0.1 0.05 0.050 0.0500 0.05000 0.050000 0.0500000 0.05000000 0.050000000 0.0500000000"},
        {0.005,
         "0.0 0.01 0.005 0.0050 0.00500 0.005000 0.0050000 0.00500000 0.005000000 0.0050000000"},
        {0.00005,
         "0.0 0.00 0.000 0.0001 0.00005 0.000050 0.0000500 0.00005000 0.000050000 0.0000500000"},
        {-0.000005,
         "0.0 0.00 0.000 0.0000 -0.00001 -0.000005 -0.0000050 -0.00000500 -0.000005000 "
         "-0.0000050000"},
        {0.0000005,
         "0.0 0.00 0.000 0.0000 0.00000 0.000001 0.0000005 0.00000050 0.000000500 0.0000005000"},
        {0.000000005,
         "0.0 0.00 0.000 0.0000 0.00000 0.000000 0.0000000 0.00000001 0.000000005 0.0000000050"},
        {0.00000000005,
         "0.0 0.00 0.000 0.0000 0.00000 0.000000 0.0000000 0.00000000 0.000000000 0.0000000001"},
        {0.045,
         "0.0 0.05 0.045 0.0450 0.04500 0.045000 0.0450000 0.04500000 0.045000000 0.0450000000"},
        {-9.99999999995,
         "-10.0 -10.00 -10.000 -10.0000 -10.00000 -10.000000 -10.0000000 -10.00000000 "
         "-10.000000000 -10.0000000000"},
        {99999.9999995,
         "100000.0 100000.00 100000.000 100000.0000 100000.00000 100000.000000 99999.9999995 "
         "99999.99999950 99999.999999500 99999.9999995000"},
        {123456.7890123456,
         "123456.8 123456.79 123456.789 123456.7890 123456.78901 123456.789012 123456.7890123 "
         "123456.78901235 123456.789012346 123456.7890123456"},
        {899999999999999.9,
         "899999999999999.9 899999999999999.88 899999999999999.875 899999999999999.8750 "
         "899999999999999.90000 899999999999999.900000 899999999999999.9000000 "
         "899999999999999.90000000 899999999999999.900000000 899999999999999.9000000000"},
        {999999999999999.5,
         "999999999999999.5 999999999999999.50 999999999999999.500 999999999999999.5000 "
         "999999999999999.50000 999999999999999.500000 999999999999999.5000000 "
         "999999999999999.50000000 999999999999999.500000000 999999999999999.5000000000"},
        {-999999999999999.4,
         "-999999999999999.4 -999999999999999.40 -999999999999999.400 -999999999999999.4000 "
         "-999999999999999.40000 -999999999999999.400000 -999999999999999.4000000 "
         "-999999999999999.40000000 -999999999999999.400000000 -999999999999999.4000000000"},
        {1e15,
         "1000000000000000.0 1000000000000000.00 1000000000000000.000 1000000000000000.0000 "
         "1000000000000000.00000 1000000000000000.000000 1000000000000000.0000000 "
         "1000000000000000.00000000 1000000000000000.000000000 1000000000000000.0000000000"},
        {123456789012345.67,
         "123456789012345.7 123456789012345.67 123456789012345.672 123456789012345.6719 "
         "123456789012345.67000 123456789012345.670000 123456789012345.6700000 "
         "123456789012345.67000000 123456789012345.670000000 123456789012345.6700000000"},
        {4503599627370495.5,
         "4503599627370495.5 4503599627370495.50 4503599627370495.500 4503599627370495.5000 "
         "4503599627370495.50000 4503599627370495.500000 4503599627370495.5000000 "
         "4503599627370495.50000000 4503599627370495.500000000 4503599627370495.5000000000"},
        {1.2345678901234567e19,
         "12345678901234567000.0 12345678901234567000.00 12345678901234567000.000 "
         "12345678901234567000.0000 12345678901234567000.00000 12345678901234567000.000000 "
         "12345678901234567000.0000000 12345678901234567000.00000000 "
         "12345678901234567000.000000000 12345678901234567000.0000000000"},
        {2.0 / 3.0,
         "0.7 0.67 0.667 0.6667 0.66667 0.666667 0.6666667 0.66666667 0.666666667 0.6666666667"},
        {1.0 / 1024,
         "0.0 0.00 0.001 0.0010 0.00098 0.000977 0.0009766 0.00097656 0.000976563 0.0009765625"},
        {5e-324,
         "0.0 0.00 0.000 0.0000 0.00000 0.000000 0.0000000 0.00000000 0.000000000 0.0000000000"},
        {std::numeric_limits<double>::quiet_NaN(), "nan nan nan nan nan nan nan nan nan nan"},
        {-std::numeric_limits<double>::infinity(),
         "-inf -inf -inf -inf -inf -inf -inf -inf -inf -inf"},
    };
    for (const Caso& c : casos) {
        // The long rows are joined from several string pieces, so a piece that is followed by
        // another must end with a blank or two numbers would merge.
        const QStringList esperados = QString::fromLatin1(c.esperados).split(QLatin1Char(' '));
        // Stops the test when a row does not hold ten texts, before the loop below indexes past
        // its end.
        ASSERT_EQ(esperados.size(), 10);
        // Scales start at 1 because 0 is refused with an exception, hence the index casas - 1.
        for (int casas = 1; casas <= 10; ++casas)
            EXPECT_EQ(D::DecimaisToSQL(c.valor, casas), esperados[casas - 1])
                << c.valor << " at scale " << casas;
    }
}

// The dialect functions take the database kind as an argument and return text, so Oracle and SQL
// Server forms are checked here beside the PostgreSQL ones without a connection.
TEST(ConexaoServidorDialeto, LiteralsOfThePostgreSQLDialect) {
    // Day 5 and month 3 differ, so a literal with the two swapped would not match.
    const QDate dia(2024, 3, 5);
    const QDateTime quando(dia, QTime(14, 30, 0));
    struct Caso {
        QString obtido, esperado;
    };
    // Texts are compared whole, so leading and trailing blanks and the case of keywords count. An
    // invalid date and 30/12/1899, the zero of Delphi's date type, both become null. In
    // TratarValorNulo the first flag asks for quotes and the second makes "0" count as null: "0"
    // gives null with both set and '0' with the first alone. An empty text is null even without
    // the second flag. A row limit of 0 leaves the statement as it was. Sequence names swap the
    // TAB_ prefix for SEQ_ and come out in capitals, even from tab_fproduto.
    const Caso casos[] = {
        {D::DataToSQL(bdPostgreSQL, dia), "to_date('05/03/2024', 'DD/MM/YYYY')"},
        {D::DataToSQL(bdPostgreSQL, QDate()), "null"},
        {D::DataToSQL(bdPostgreSQL, QDate(1899, 12, 30)), "null"},
        {D::DataToSQL(bdMSSQL, dia), "convert(datetime, '05/03/2024', 103)"},
        {D::DataHoraToSQL(bdPostgreSQL, quando), "cast('05/03/2024 14:30:00' as timestamp)"},
        {D::DataHoraToSQL(bdOracle, quando),
         "to_date('05/03/2024 14:30:00', 'DD/MM/YYYY HH24:MI:SS')"},
        {D::DataHoraToSQL(bdPostgreSQL, QDateTime()), "null"},
        {D::FloatToSQL(1234.5, 2), "1234.50"},
        {D::FloatToSQL(0.125, 2), "0.13"},
        {D::FloatToSQL(-0.125, 2), "-0.13"},
        {D::FloatToSQL(-1234.5678, 4), "-1234.5678"},
        {D::FloatToSQL(7, 1), "7.0"},
        {D::TratarValorNulo("0", true, true), "null"},
        {D::TratarValorNulo("0", true, false), "'0'"},
        {D::TratarValorNulo("", true, false), "null"},
        {D::TratarValorNulo("D'Água", true, false), "'D''Água'"},
        {D::TratarValorNulo("12", false, false), "12"},
        {D::RestringirLinhas(bdOracle, "select 1 from dual", 10),
         "select tab_xxx.* from (select 1 from dual) tab_xxx where rownum <= 10"},
        {D::RestringirLinhas(bdPostgreSQL, "select 1 from dual", 10),
         "select tab_xxx.* from (select 1 from dual) tab_xxx limit 10"},
        {D::RestringirLinhas(bdMSSQL, "select 1", 5),
         "select top 5 tab_xxx.* from (select 1) tab_xxx "},
        {D::RestringirLinhas(bdOracle, "select 1 from dual", 0), "select 1 from dual"},
        {D::NomeSequencia("TAB_FPRODUTO"), "SEQ_FPRODUTO"},
        {D::RetornarGetSQLSequenceBD(bdPostgreSQL, "tab_fproduto"),
         "select zq_prenextval('SEQ_FPRODUTO') as SEQ"},
        {D::RetonarSQLIncSequenceBD(bdPostgreSQL, "TAB_FPRODUTO"),
         " select nextval('SEQ_FPRODUTO')"},
        {D::RetonarSQLIncSequenceBD(bdOracle, "TAB_FPRODUTO"),
         " SELECT SEQ_FPRODUTO.NEXTVAL FROM DUAL "},
        {D::FuncaoNullValueBD(bdPostgreSQL, "c", "D'Água"), "coalesce(c,'D''Água')"},
        {D::FuncaoNullValueBD(bdOracle, "c", 1.5, 2), "nvl(c,1.50)"},
        {D::FuncaoNullValueBD(bdMSSQL, "c", qint64(0)), "isnull(c,0)"},
        {D::FuncaoConcatenaCampoBD(bdPostgreSQL, "a", "b", " - "), "concat(a, ' - ', b)"},
        {D::FuncaoConcatenaCampoBD(bdPostgreSQL, "a", "b", " "), "concat(a, b)"},
        {D::FuncaoConcatenaCampoBD(bdOracle, "a", "b", "/"), "a || '/' || b"},
        {D::FuncaoConcatenaCampoBD(bdMSSQL, "a", "b", ""), "a + b"},
        {D::CampoToNumericBD(bdPostgreSQL, "c"), "cast(c as numeric)"},
        {D::CampoToVarCharBD(bdPostgreSQL, "c"), "cast(c as varchar)"},
        {D::CastBD(bdPostgreSQL, "c", tcBigInt), "cast(c as bigint)"},
        {D::CastBD(bdOracle, "c", tcBigInt), "cast(c as number)"},
        {D::ExtrairAnoBD(bdOracle, "c"), " to_number( to_char(c,'YYYY')) "},
        {D::ExtrairMesBD(bdPostgreSQL, "c"), " extract(month from date(c)) "},
        {D::ExtrairDiaBD(bdMSSQL, "c"), " day(c) "},
        {D::TimeToTimeBD(bdPostgreSQL, "c"), "to_char (c, 'HH24:MI:SS')"},
        {D::SubStrindBD("c", 2, 3, bdMSSQL), " (substring(c, 2, 3)) "},
        {D::LengthBD(bdPostgreSQL, "c"), " length(c) "},
        {D::DataNowBD(bdPostgreSQL), "cast(clock_timestamp() as timestamp)"},
        {D::SQLDataServidor(bdPostgreSQL), "select cast(clock_timestamp() as date)"},
        {D::FuncaoSQLDataBetweenBD(bdPostgreSQL, "d", quando, quando),
         "(d between cast('05/03/2024 14:30:00' as timestamp) and "
         "cast('05/03/2024 14:30:00' as timestamp))"},
    };
    for (const Caso& k : casos)
        EXPECT_EQ(k.obtido, k.esperado);
}

TEST(ConexaoServidorDialeto, RefusalsAndNames) {
    // Runs a call and returns the message of the alert it raises. A call that raises nothing gives
    // "<nada>", which matches no expected message, and an exception of another type escapes and
    // fails the test.
    auto mensagem = [](const std::function<void()>& f) {
        try {
            f();
        } catch (const EVorstalDBAlert& e) {
            return e.Message;
        }
        return QStringLiteral("<nada>");
    };
    // Zero decimals are refused, which is why the scale tables above begin at 1.
    EXPECT_EQ(mensagem([] { D::FloatToSQL(1, 0); }),
              "[TConexaoServidor] O número de casas decimais deve ser maior que 0.");
    // The empty field name is reported inside the quotes of the message. The two dates are null
    // here, yet the complaint is about the field.
    EXPECT_EQ(mensagem([] { D::FuncaoSQLDataBetweenBD(bdPostgreSQL, "", {}, {}); }),
              "\"\" não é um valor de campo válido. ");
    // Names are matched with their case: this lower-case spelling is refused, while bdPostgreSQL
    // is accepted further down.
    EXPECT_EQ(mensagem([] { D::StringToTipoBD("bdpostgresql"); }),
              "[TConexaoServidor] Tipo de Banco inexistente.");
    EXPECT_EQ(mensagem([] { D::StrinToTipoConectorBD("tcbdXYZ"); }),
              "[TConexaoServidor] Tipo de Conector inexistente.");
    EXPECT_EQ(mensagem([] { D::StrinToTipoLogonDataBase(""); }),
              "[TConexaoServidor] Tipo LogonDataBase inexistente.");
    EXPECT_EQ(mensagem([] { D::SQLTabelaExiste(bdMSSQL, "t"); }),
              "[ConexaoServidor] Implementar Metodo para SQL Server.");
    // These conversions use the enumerator's own spelling as its text, in both directions, so
    // renaming an enumerator's text would break stored settings that hold the old one.
    EXPECT_EQ(D::StringToTipoBD("bdPostgreSQL"), bdPostgreSQL);
    EXPECT_EQ(D::StrinToTipoConectorBD("tcbdODAC"), tcbdODAC);
    EXPECT_EQ(D::TipoLogonDataBaseToSring(ldbStringConnection), "ldbStringConnection");
    EXPECT_EQ(D::TipoCastToString(tcString, 10), QString());
}

TEST(ConexaoServidorDialeto, StatementTextsAreReadAsTheServerReadsThem) {
    using namespace TextoSQL;
    struct Caso {
        const char* sql;
        TTipoInstrucao tipo;
    };
    // The kind is decided by the first word outside blanks, comments and an opening parenthesis,
    // whatever its case. The commented CREATE is therefore DDL, and truncate counts as DDL too. A
    // common table expression that inserts is still an ordinary statement, and the word commit
    // inside a literal changes nothing.
    const Caso casos[] = {
        {"  Commit", tiControle},
        {"rollback to savepoint x", tiControle},
        {"BEGIN", tiControle},
        {"/* criar */ -- tabela\n CREATE TABLE x (a int)", tiDDL},
        {"truncate tab_x", tiDDL},
        {"(select 1)", tiComum},
        {"with a as (select 1) insert into t select * from a", tiComum},
        {"insert into t values ('commit')", tiComum},
    };
    for (const Caso& k : casos)
        EXPECT_EQ(Classificar(QString::fromUtf8(k.sql)), k.tipo) << k.sql;

    // Three statements come out. The semicolons in 'a;b', in the comment, between the $f$ marks
    // and in "c;d" do not divide. The empty piece between the two final semicolons and the blanks
    // after them are not counted.
    EXPECT_EQ(Dividir("insert into t values ('a;b'); -- x;y\n"
                      "do $f$ begin perform 1; end $f$; select \"c;d\" from t;;  ")
                  .size(),
              3);
    // One DDL statement is enough to make the whole script DDL, even when it comes after an
    // insert.
    EXPECT_EQ(ClassificarScript("insert into t values (1); create table u (x int);"), tiDDL);
    // Transaction control in the middle also decides for the whole script, although the statements
    // around it are ordinary.
    EXPECT_EQ(ClassificarScript("insert into t values (1); commit; insert into t values (2)"),
              tiControle);
    // The words are inside a literal, so the script stays ordinary.
    EXPECT_EQ(ClassificarScript("select 'drop table x'"), tiComum);
    // Repeated terminators are removed together with the blanks and line breaks between them, not
    // just the last one.
    EXPECT_EQ(SemTerminador("select 1 ; \n;"), "select 1");

    QStringList nomes;
    // The first :a becomes $1 and :B becomes $2, and the :a after the comment's line break reuses
    // $1. The cast, the literal ':b', the array slice x[1:2], the quoted identifier and the :d
    // inside the comment stay untouched.
    EXPECT_EQ(ParametrosPosicionais("select :a::int, ':b', :B, x[1:2], \"q:c\" -- :d\n, :a", nomes),
              "select $1::int, ':b', $2, x[1:2], \"q:c\" -- :d\n, $1");
    // Each name is listed once, in capitals and in order of first appearance, so its position plus
    // one is its number in the text: A is $1 and B is $2. A caller binding values must follow this
    // order and look names up without regard to case.
    EXPECT_EQ(nomes, QStringList({"A", "B"}));
}

}  // namespace
