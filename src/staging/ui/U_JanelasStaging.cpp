/*
 * Ties the text name "TF_GerDoctoFiscal" to its form class in the window registry.
 */
#include "U_JanelasStaging.h"

#include "U_GerDoctoFiscal.h"
#include "U_RegistroJanelas.h"

void RegistrarJanelasStaging() {
    RegistroJanelas::RegistrarCriada<TF_GerDoctoFiscal>(QStringLiteral("TF_GerDoctoFiscal"));
}
