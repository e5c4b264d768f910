#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>

class TClientDataSet;

// Opt-in of a business class whose integration insert is one plain row of its table: it hands
// the row's column values over instead of the statement, and a record layout then writes the
// lines of a group in one bulk copy (TConexaoServidor::CopiarLinhas) into PegarNomeTabelaSQL.
// The values must be exactly what MontarSQLInclusaoIntegracao inserts for the same row, since a
// refused copy is undone and its lines stored again one by one through that statement (a
// repeated key then updates its row, a failing line is logged alone). An empty text is stored
// as null, as every write of the connection does.
//
// A business class opts in by deriving from it too (after its QObject base):
//   class TMinhaTabela : public TClasseNegocio, public TInclusaoPorCopia { ... };
class TInclusaoPorCopia {
  public:
    virtual ~TInclusaoPorCopia() = default;
    // The columns of the row, in the order of ValoresInclusaoIntegracao; the same for every row.
    virtual QStringList ColunasInclusaoIntegracao() const = 0;
    // The values of the row the integration insert writes for the current row of DataSet.
    virtual QVariantList ValoresInclusaoIntegracao(TClientDataSet* DataSet) = 0;
};
