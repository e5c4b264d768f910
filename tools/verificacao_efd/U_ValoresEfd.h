#pragma once

// The amounts of an EFD file in cents: read from a field ("1100,5" is 110050) and written back
// with a decimal comma.

#include <QString>

namespace VerificacaoEfd {

// The value of a field with a decimal comma in cents, a third decimal rounded; 0 when it is not
// a number, which the field checks report (and the sums then leave out).
qint64 Centavos(const QString& valor);
// Cents written with a decimal comma ("-1,05").
QString Reais(qint64 centavos);

}  // namespace VerificacaoEfd
