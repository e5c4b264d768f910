/*
 * Ties TUndMedida to number 101 in the integration log's class registry.
 */
#include "U_RegistroImportacoes.h"

#include "U_RegistroClassesLog.h"
#include "U_UndMedida.h"

void RegistrarClassesImportacoes() {
    RegistroClassesLog::RegistrarClasse<TUndMedida>(101);
}
