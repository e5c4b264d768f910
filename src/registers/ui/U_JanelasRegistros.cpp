#include "U_JanelasRegistros.h"

#include "U_CadContabilista.h"
#include "U_CadPercDifAl.h"
#include "U_Participante.h"
#include "U_RegistroClassesLog.h"
#include "U_RegistroJanelas.h"

void RegistrarJanelasRegistros() {
    RegistroJanelas::RegistrarCriada<TF_CadPercDifAl>(QStringLiteral("TF_CadPercDifAl"));
    RegistroJanelas::RegistrarCriada<TF_CadContabilista>(QStringLiteral("TF_CadContabilista"));
    // The classes that re-save the integration log's rows.
    RegistroClassesLog::RegistrarClasse<TParticipante>(301);
}
