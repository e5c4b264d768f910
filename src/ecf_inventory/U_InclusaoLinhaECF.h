#pragma once

#include <QString>
#include <QStringList>

class TClientDataSet;
class TConexaoServidor;

// The insert of the current row of an import dataset into an ECF table, over a fixed column
// list: each column's field by name (a column the dataset lacks, or a null field, goes as null),
// texts quoted, numbers with "." and dates through the connection's literal. The tenant column
// is written when the dataset carries it.
namespace InclusaoLinhaECF {

QString MontarInsercao(const QString& Tabela, const QStringList& Colunas, TClientDataSet* DataSet,
                       TConexaoServidor* Conexao);

}  // namespace InclusaoLinhaECF
