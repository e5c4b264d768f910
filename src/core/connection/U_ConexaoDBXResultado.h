#pragma once

class QSqlQuery;
class TClientDataSet;

// Reading the rows of a Qt SQL query into the system's dataset.
namespace ResultadoDBX {

// Fills a closed dataset with the rows of a forward-only query just executed,
// with the same fields and values as the direct path gives: kinds by column
// type, numerics read as text (high precision) and converted exactly. Dates
// and times are read as the server's text, since the driver's own conversion
// rounds fractions of a second and moves values to the machine's time zone.
// False when the server failed while the rows came (the query's error tells
// why); the dataset is then left closed, without fields.
bool PreencherDataSet(QSqlQuery& Consulta, TClientDataSet& DataSet);

}  // namespace ResultadoDBX
