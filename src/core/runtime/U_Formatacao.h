#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

#include "U_TiposBasicos.h"

// Brazilian number and date formats (decimal comma, dd/mm/yyyy), whatever the machine's locale.

// 15 significant digits, decimal comma, no thousands separators: 0.1 + 0.2 -> "0,3".
QString FloatToStr(double v);
// Decimal comma only ("1.5" is refused); raises EVorstalError on bad text.
double StrToFloat(const QString& s);
bool TryStrToFloat(const QString& s, double& v);

// Number masks: 0 # , . ; E+ E- e+ e- "quoted" 'quoted' literals; up to three sections
// (positive;negative;zero). Displayed digits are rounded half away from zero.
QString FormatFloat(const QString& mascara, double v);
QString FormatCurr(const QString& mascara, const Currency& v);
QString CurrToStr(const Currency& v);

// Date masks: d dd ddd dddd ddddd dddddd m mm mmm mmmm yy yyyy h hh n nn s ss z zzz
// am/pm a/p ampm c t tt / : "quoted" 'quoted'. Separators are "/" and ":".
QString FormatDateTime(const QString& mascara, const QDateTime& v);
QString FormatDateTime(const QString& mascara, const TDateTime& v);
// dd/mm/yyyy
QString DateToStr(const QDate& d);
// dd/mm/yyyy hh:nn:ss
QString DateTimeToStr(const QDateTime& v);
// dd/mm/yyyy; raises EVorstalError on bad text.
QDate StrToDate(const QString& s);

// "Janeiro".."Dezembro"; any other number gives "".
QString NomeMes(int mes);
// "Jan".."Dez"; any other number gives "".
QString NomeMesAbreviado(int mes);
