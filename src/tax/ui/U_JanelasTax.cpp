/*
 * Ties tax window class names to factories that build the windows on request, so registering
 * creates no window. Names must be registered before a window is asked for by name.
 */
#include "U_JanelasTax.h"

#include "U_CadEscritaFiscal.h"
#include "U_ProcEscritaContribuicoes.h"
#include "U_RegistroJanelas.h"

void RegistrarJanelasTax() {
    RegistroJanelas::Registrar(
        QStringLiteral("TF_ProcEscritaContribuicoes"),
        [](QWidget* Owner, const QString&) -> QWidget* {
            // The factory's text argument is ignored.
            return TF_ProcessamentoPadrao::Criar<TF_ProcEscritaContribuicoes>(Owner);
        });
    RegistroJanelas::Registrar(QStringLiteral("TF_CadEscritaFiscal"),
                               [](QWidget* Owner, const QString&) -> QWidget* {
                                   return TF_CadastroPadrao::Criar<TF_CadEscritaFiscal>(Owner);
                               });
}
