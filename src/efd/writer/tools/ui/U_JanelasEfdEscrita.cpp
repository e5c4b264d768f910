#include "U_JanelasEfdEscrita.h"

#include "U_MergeBlocoK.h"
#include "U_RegistroJanelas.h"

void RegistrarJanelasEfdEscrita() {
    RegistroJanelas::RegistrarCriada<TF_MergeBlocoK>(QStringLiteral("TF_MergeBlocoK"));
}
