#pragma once

#include <QByteArray>
#include <QVariant>
#include <functional>
#include <optional>

class TClientDataSet;
struct pg_result;

// Moving values between libpq and the system's types.
namespace ResultadoPq {

// Fills a closed dataset with the result's fields (upper-case names, kinds by
// column type, a repeated name numbered "_1", "_2"...) and rows, converting
// each column once by its type. The cursor ends on the first row.
void PreencherDataSet(const pg_result* resultado, TClientDataSet& DataSet);

// Appends the result's rows to an open dataset whose fields already exist, as
// TipoColuna::TCargaExistente loads them; `aoLer`, when given, sees each new row's cells
// first. The caller ends the load (ConcluirCarga).
void CarregarDataSet(const pg_result* resultado, TClientDataSet& DataSet,
                     const std::function<void(QVariant* Linha)>& aoLer);

// A value as a text parameter: null (and an empty text, as Oracle stores it)
// gives no value; numbers with "."; dates in ISO form.
std::optional<QByteArray> ParametroTexto(const QVariant& valor);

}  // namespace ResultadoPq
