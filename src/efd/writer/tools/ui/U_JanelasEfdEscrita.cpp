#include "U_JanelasEfdEscrita.h"

#include "U_ImportacaoViaSPEDIcms.h"
#include "U_MergeBlocoK.h"
#include "U_RegistroJanelas.h"

void RegistrarJanelasEfdEscrita() {
    RegistroJanelas::RegistrarCriada<TF_ImportacaoViaSPEDIcms>(
        QStringLiteral("TF_ImportacaoViaSPEDIcms"));
    RegistroJanelas::RegistrarCriada<TF_MergeBlocoK>(QStringLiteral("TF_MergeBlocoK"));
}
