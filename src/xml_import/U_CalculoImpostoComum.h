#pragma once

#include <QString>
#include <QtGlobal>

#include "U_TiposBasicos.h"

// What the item tax calculators share.
namespace CalculoImposto {

// The amount at the nearest ten-thousandth, ties to even.
Currency Moeda(long double Valor);
// The whole number the code holds (blanks around it ignored); an empty text or any other
// character raises EVorstalError ("'X' não é um valor inteiro válido").
qint64 Inteiro(const QString& Codigo);
// The CSOSN codes: an item of a Simples Nacional supplier.
bool EhCSOSN(qint64 Codigo);

}  // namespace CalculoImposto
