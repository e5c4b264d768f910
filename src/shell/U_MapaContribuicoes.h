#pragma once

#include <QDate>
#include <QString>
#include <functional>

class TClasseNegocio;
class TClientDataSet;
class TConexaoServidor;

// What the maps of the contributions ledger (revenue nature, credit type) do alike: opening a
// map, walking the rows typed by the user, and telling whether a code is still valid.
namespace MapaContribuicoes {

// Opens the statement into DataSet. A failure closes DataSet, is logged by Objeto as
// "<Origem>: <error>" and thrown as a database error with the text Falha.
void AbrirMapa(TClasseNegocio& Objeto, TConexaoServidor& Conexao,
               const std::function<QString()>& Sql, TClientDataSet& DataSet, const QString& Origem,
               const QString& Falha);

// Calls Linha on every row of DataSet with its controls disabled; however it ends, the
// controls come back and DataSet stands on its first row.
void PercorrerLinhas(TClientDataSet& DataSet, const std::function<void()>& Linha);

// Whether the code whose end of validity was read into DataSet (field CampoFim) is valid on
// Data: no row, or no end date, is valid.
bool VigenteEm(TClientDataSet& DataSet, const QString& CampoFim, const QDate& Data);

}  // namespace MapaContribuicoes
