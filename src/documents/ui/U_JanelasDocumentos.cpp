/*
 * Registers the windows of this area under their class names as text, so that they can be opened
 * by name. It has to run before any of those names is asked for.
 */
#include "U_JanelasDocumentos.h"

#include "U_CadDoctoFiscal.h"
#include "U_CadFaturaNF.h"
#include "U_ProcCorrecaoCabecalho.h"
#include "U_RegistroAcertoInconsistencia.h"
#include "U_RegistroJanelas.h"
#include "U_ViewInconsistenciaFiscal.h"

void RegistrarJanelasDocumentos() {
    // Each "Documentos Fiscais" item hands its document kind as the argument.
    RegistroJanelas::Registrar(QStringLiteral("TF_CadDoctoFiscal"),
                               [](QWidget* Owner, const QString& Argumento) -> QWidget* {
                                   // This window goes through its own factory because it needs the
                                   // argument; the others are registered by type alone.
                                   return TF_CadDoctoFiscal::CreateIncAuto(Owner, Argumento);
                               });
    RegistroJanelas::RegistrarCriada<TF_CadFaturaNF>(QStringLiteral("TF_CadFaturaNF"));
    RegistroJanelas::RegistrarCriada<TF_ProcCorrecaoCabecalho>(
        QStringLiteral("TF_ProcCorrecaoCabecalho"));
    // Handles inconsistencies of the kind tdDoctoFiscal with a function of the register window, in
    // a registry separate from the windows'.
    RegistroAcertoInconsistencia::Registrar(tdDoctoFiscal,
                                            &TF_CadDoctoFiscal::AcertaInconsistencia);
    RegistroJanelas::RegistrarClasse<TF_ViewConsistenciaFiscal>(
        QStringLiteral("TF_ViewConsistenciaFiscal"));
}
