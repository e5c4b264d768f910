#pragma once

#include <QString>

class TClientDataSet;
class TConexaoServidor;

// The literals of the integration inserts of other documents, their items and CT-e keys, each
// taken from the dataset field of the column's name (a missing field reads as empty). A column
// that must be a number accepts a typed number or a text of an optional sign and digits (and,
// for amounts, at most one decimal point); anything else refuses the row with
// EVorstalErrorIntegration 'O valor do campo "<coluna>" deve ser numérico!' before any
// statement runs.
namespace DoctoExSQL {

// The quoted text; null for an empty one.
QString Texto(TClientDataSet* DataSet, const QString& Campo);
// The whole number as it stands; an empty value is refused unless Nulo (then "null"). An
// optional code (Opcional) is also null when 0: a code left 0 has no row to point at.
QString Inteiro(TClientDataSet* DataSet, const QString& Campo, bool Nulo, bool Opcional = false);
// The number with Casas decimals and a point, rounded as text; an empty value is 0.
QString Numero(TClientDataSet* DataSet, const QString& Campo, int Casas);
// The connection's date literal; null for an empty date.
QString Data(TConexaoServidor* Conexao, TClientDataSet* DataSet, const QString& Campo);

}  // namespace DoctoExSQL
