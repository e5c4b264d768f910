#pragma once

#include <QDate>
#include <QString>
#include <QStringView>

#include "U_TiposBasicos.h"

// The numbers of text files in the fixed Brazilian form (decimal comma, no thousands
// separator), worked on decimal digits: no binary floating point stands before a rounding.
namespace LayoutNumeros {

// The value with exactly Decimais decimals (0 to 4 rounded half away from zero, more completed
// with zeros); a value that rounds to zero has no minus sign.
QString FormatarMoeda(const Currency& Valor, int Decimais);

// The number written with Decimais implied decimals ("0001234", 2 -> "12,34"), shifted exactly,
// rounded to four places (ties to even) and written in its shortest form; blank gives "0".
// A text that is no number raises EVorstalError.
QString DeslocarDecimais(const QString& Valor, int Decimais);

// A decimal text (comma only) rounded to four places on its digits (ties to even), as a double;
// a magnitude past the four-decimal range is read as it stands. Raises EVorstalError on bad
// text.
double LerDouble(const QString& Valor);

// The date as dd/mm/yyyy; a null date gives an empty text.
QString TextoData(const QDate& Data);

// A date written exactly dd/mm/yyyy (ten characters, digits and two slashes); an invalid date
// for any other text or a day that does not exist.
QDate LerDataCompleta(QStringView Valor);

// The same texts written into Destino, which keeps its memory from value to value: an export
// formats every value of every line.
void EscreverMoeda(QString& Destino, const Currency& Valor, int Decimais);
void EscreverData(QString& Destino, const QDate& Data);
void EscreverInteiro(QString& Destino, qint64 Valor);
// The text FloatToStr gives for the value (15 significant digits, shortest form).
void EscreverFloat(QString& Destino, double Valor);

// A decimal text ("150", "-11,4") completed with zeros up to Decimais decimals, in place; a
// text with as many or more decimals, or one that is no plain decimal, is left as it is.
void CompletarDecimais(QString& Valor, int Decimais);

// Whether the text is already the shortest form of its value with at most four decimals
// ("12,5", "-3", "0,0001"; not "012", "1,50", "+1", "-0", "1,").
bool FormaCurta(QStringView Valor);

// A declared default of a numeric field with a decimal comma: a default declared with a point
// ("0.00") reads the same as one with a comma.
QString PadraoComVirgula(const QString& Valor);

}  // namespace LayoutNumeros
