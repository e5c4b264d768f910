/*
 * Enters five import windows in the window registry under their class names, then calls
 * RegistrarClassesImportacoes for the area's remaining registrations.
 */
#include "U_JanelasImportacoes.h"

#include "U_IntegracaoAlertaFiscal.h"
#include "U_LimparMovimentoPeriodo.h"
#include "U_ProcImportaFiscal.h"
#include "U_ProcImportacaoNFP.h"
#include "U_ProcImportacaoNFS.h"
#include "U_RegistroImportacoes.h"
#include "U_RegistroJanelas.h"

void RegistrarJanelasImportacoes() {
    // The key is plain text, separate from the template argument, so renaming a class does not
    // change the name it is looked up by.
    RegistroJanelas::RegistrarCriada<TF_LimparMovimentoPeriodo>(
        QStringLiteral("TF_LimparMovimentoPeriodo"));
    RegistroJanelas::RegistrarClasse<TF_IntegracaoAlertaFiscal>(
        QStringLiteral("TF_IntegracaoAlertaFiscal"));
    RegistroJanelas::RegistrarCriada<TF_ProcImportaFiscal>(QStringLiteral("TF_ProcImportaFiscal"));
    RegistroJanelas::RegistrarCriada<TF_ProcImportacaoNFP>(QStringLiteral("TF_ProcImportacaoNFP"));
    RegistroJanelas::RegistrarCriada<TF_ProcImportacaoNFS>(QStringLiteral("TF_ProcImportacaoNFS"));
    RegistrarClassesImportacoes();
}
