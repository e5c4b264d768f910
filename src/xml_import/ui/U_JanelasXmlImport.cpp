/*
 * Binds the key TF_ImportaXmlNfe to a captureless factory that creates the window through Criar
 * for a given owner, ignoring the second argument.
 */
#include "U_JanelasXmlImport.h"

#include "U_ProcImportacaoXmlNfe.h"
#include "U_RegistroJanelas.h"

void RegistrarJanelasXmlImport() {
    RegistroJanelas::Registrar(QStringLiteral("TF_ImportaXmlNfe"),
                               [](QWidget* Owner, const QString&) -> QWidget* {
                                   return TF_ProcessamentoPadrao::Criar<TF_ImportaXmlNfe>(Owner);
                               });
}
