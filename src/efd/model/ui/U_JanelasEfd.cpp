#include "U_JanelasEfd.h"

#include "U_ExportSPEDPisCofins.h"
#include "U_ImportacaoViaSPEDIcms.h"
#include "U_RegistroJanelas.h"

void RegistrarJanelasEfd() {
    RegistroJanelas::RegistrarCriada<TF_ExportSPEDPisCofins>(
        QStringLiteral("TF_ExportSPEDPisCofins"));
    RegistroJanelas::RegistrarCriada<TF_ImportacaoViaSPEDIcms>(
        QStringLiteral("TF_ImportacaoViaSPEDIcms"));
}
