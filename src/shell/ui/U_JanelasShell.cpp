#include "U_JanelasShell.h"

#include "U_Configuracao.h"
#include "U_RegistroJanelas.h"

void RegistrarJanelasShell() {
    RegistroJanelas::RegistrarClasse<TF_Configuracao>(QStringLiteral("TF_Configuracao"));
}
