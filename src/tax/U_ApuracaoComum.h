#pragma once

#include <QString>
#include <QStringList>

class QDate;
class QMetaObject;
class TClasseNegocio;
class TClientDataSet;
class TConexaoServidor;
class TField;

// What the ledger classes share.
namespace ApuracaoComum {

// Copies every column of the dataset's current row that the object has a property for.
void CopiarColunas(TClasseNegocio& Objeto, TClientDataSet* DataSet);

// The ledgers are filled by the apuration only: raises EVorstalError
// "Método <Classe>.MontarSQLInclusaoIntegracao, não implementado.".
[[noreturn]] void InclusaoIntegracaoNaoImplementada(const char* Classe);

// The bulk-import insert of a ledger row: "INSERT INTO <TABELA> (" with the class's own
// columns in declaration order, then the dataset row's values read by column name: texts
// quoted, dates as date literals of the connection, amounts with two decimals.
QString InclusaoLedger(const QString& Tabela, const QMetaObject* Classe, TConexaoServidor* Conexao,
                       TClientDataSet* DataSet);

// "#,##0.00" for the class's amount columns and for the totals named, case ignored.
void FormatarValoresLedger(const QMetaObject* Classe, TField* Campo, const QStringList& Totais);

// " from tab_fescrita_fiscal efi inner join <Tabela> <Alias> on ..." the ledger rows of the
// period given when that period of the fiscal book is valid and computed or closed ('X', 'F'
// or 'Y'), of the taxpayer, establishment and tenant (no tenant condition without one);
// OutrasJuncoes come before the conditions.
QString PeriodoLedgerFiscal(TConexaoServidor* Conexao, const QString& Tabela, const QString& Alias,
                            const QString& CodContribuinte, const QString& CodEstabelecimento,
                            const QDate& DtaIni, const QDate& DtaFim, const QString& Licenca,
                            const QString& OutrasJuncoes = QString());

}  // namespace ApuracaoComum
