#include "U_JanelasDocumentos.h"

#include "U_CadFaturaNF.h"
#include "U_ProcCorrecaoCabecalho.h"
#include "U_RegistroJanelas.h"
#include "U_ViewInconsistenciaFiscal.h"

void RegistrarJanelasDocumentos() {
    RegistroJanelas::RegistrarCriada<TF_CadFaturaNF>(QStringLiteral("TF_CadFaturaNF"));
    RegistroJanelas::RegistrarCriada<TF_ProcCorrecaoCabecalho>(
        QStringLiteral("TF_ProcCorrecaoCabecalho"));
    RegistroJanelas::RegistrarClasse<TF_ViewConsistenciaFiscal>(
        QStringLiteral("TF_ViewConsistenciaFiscal"));
}
