#pragma once

#include <QString>

class TClasseNegocio;
class TClientDataSet;

// What the four ledger classes share.
namespace ApuracaoComum {

// Copies every column of the dataset's current row that the object has a property for.
void CopiarColunas(TClasseNegocio& Objeto, TClientDataSet* DataSet);

// The ledgers are filled by the apuration only: raises EVorstalError
// "Método <Classe>.MontarSQLInclusaoIntegracao, não implementado.".
[[noreturn]] void InclusaoIntegracaoNaoImplementada(const char* Classe);

}  // namespace ApuracaoComum
