#pragma once

#include <QList>
#include <QString>
#include <utility>

class TClientDataSet;
class TConexaoServidor;

// The insert statements the staged rows build from a dataset row (bulk imports).
namespace EDoctoFiscalSQL {

// How a column's value is written: a quoted text (null when empty), a whole number (null when
// empty), a number with 2, 4 or 6 decimals and "." (0 when empty), a date literal.
enum class TTipoValor { Texto, Inteiro, Decimal2, Decimal4, Decimal6, Data };
using TColunas = QList<std::pair<const char*, TTipoValor>>;

// "INSERT INTO <Tabela> (columns, cnpj_licenca) VALUES (values, tenant)", each value from the
// same-named field of the current row (a missing field is null). A number that is not one
// refuses the row with EVorstalError naming the column.
QString Insercao(const QString& Tabela, const TColunas& Colunas, TClientDataSet* DataSet,
                 const QString& Licenca, TConexaoServidor* Conexao);

}  // namespace EDoctoFiscalSQL
