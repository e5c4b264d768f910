#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <utility>

class TClientDataSet;
class TConexaoServidor;

// The insert of the current row of an import dataset into an ECF table, over a fixed column
// list: each column's field by name (a column the dataset lacks, or a null field, goes as null),
// texts quoted, numbers with "." and dates through the connection's literal. The tenant column
// is written when the dataset carries it. Literais add columns with their SQL text as it stands
// (built by the caller, never from outside input unquoted).
namespace InclusaoLinhaECF {

QString MontarInsercao(const QString& Tabela, const QStringList& Colunas, TClientDataSet* DataSet,
                       TConexaoServidor* Conexao,
                       const QList<std::pair<QString, QString>>& Literais = {});

// The values MontarInsercao writes for the columns (the tenant column only where it is in
// Colunas), as a bulk copy takes them: null for a column the dataset lacks, a null field or an
// empty date, whole numbers as integers, other numbers as the statement's text and dates as
// dates. A number that is not finite raises as MontarInsercao does.
QVariantList ValoresInsercao(const QStringList& Colunas, TClientDataSet* DataSet);

}  // namespace InclusaoLinhaECF
