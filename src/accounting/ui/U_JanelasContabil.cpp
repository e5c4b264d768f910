/*
 * Fills the application's registries with what the accounting module offers: its windows, three
 * list reports, a log class and a listing callback. Windows are registered either by type through
 * RegistrarCriada or with an explicit factory through Registrar. The keys are plain strings that
 * the compiler does not check against the class names, so renaming a class means changing its key
 * and the places that ask for it.
 */
#include "U_JanelasContabil.h"

#include "U_CadContaContabil.h"
#include "U_CadContaRef.h"
#include "U_CadExercicioContabil.h"
#include "U_CadHistoricoContabil.h"
#include "U_CadParametroContabil.h"
#include "U_ContaContabil.h"
#include "U_ExportContaContabil.h"
#include "U_ExportIntegracaoContabil.h"
#include "U_ExportacaoRelatorio.h"
#include "U_ParametroParticipante.h"
#include "U_Participante.h"
#include "U_ProcImportarContaContabil.h"
#include "U_RegistroClassesLog.h"
#include "U_RegistroJanelas.h"
#include "U_RelContaContabil.h"
#include "U_RelExercicioContabil.h"
#include "U_RelParametroContabil.h"
#include "U_RelView.h"
#include "U_ViewParamContabil.h"
#include "U_ViewPlanoContasDiario.h"

void RegistrarJanelasContabil() {
    RegistroJanelas::RegistrarCriada<TF_CadExercicioContabil>(
        QStringLiteral("TF_CadExercicioContabil"));
    TF_RelView::Registrar(QStringLiteral("ExercicioContabil"),
                          &U_RelExercicioContabil::TExercicioContabil::staticMetaObject,
                          ExportacaoRelatorio::Todos());
    RegistroJanelas::RegistrarCriada<TF_CadContaContabil>(QStringLiteral("TF_CadContaContabil"));
    RegistroJanelas::RegistrarCriada<TF_CadContaRef>(QStringLiteral("TF_CadContaRef"));
    RegistroJanelas::RegistrarCriada<TF_CadHistoricoContabil>(
        QStringLiteral("TF_CadHistoricoContabil"));
    // This window supplies its own factory, the static Fabricar, instead of being registered by
    // type.
    RegistroJanelas::Registrar(QStringLiteral("TF_CadParametroContabil"),
                               &TF_CadParametroContabil::Fabricar);
    TF_RelView::Registrar(QStringLiteral("ParametroContabil"),
                          &U_RelParametroContabil::TParametroContabil::staticMetaObject,
                          ExportacaoRelatorio::Todos());
    TF_RelView::Registrar(QStringLiteral("ContaContabil"),
                          &U_RelContaContabil::TContaContabil::staticMetaObject,
                          ExportacaoRelatorio::Todos());
    // This is the global TContaContabil, not the report class of the same name in
    // U_RelContaContabil registered just above.
    RegistroClassesLog::RegistrarClasse<TContaContabil>(1000);
    RegistroJanelas::RegistrarCriada<TF_ExportIntegracaoContabil>(
        QStringLiteral("TF_ExportIntegracaoContabil"));
    // Hands TParticipante the address of the listing function, through which it can obtain
    // accounts.
    TParticipante::RegistrarProvedorContaContabil(&TParametroParticipante::ListarContaContabil);
    RegistroJanelas::RegistrarCriada<TF_ProcImportarContaContabil>(
        QStringLiteral("TF_ProcImportarContaContabil"));
    RegistroJanelas::RegistrarCriada<TF_ExportContaContabil>(
        QStringLiteral("TF_ExportContaContabil"));
    // The factory ignores its text argument and builds a new window on each call. WA_DeleteOnClose
    // makes Qt destroy the window when it closes, so a pointer kept by the caller must not be used
    // after that.
    RegistroJanelas::Registrar(QStringLiteral("TF_ViewPlanoContasDiario"),
                               [](QWidget* Owner, const QString&) -> QWidget* {
                                   auto* f = new TF_ViewPlanoContasDiario(Owner);
                                   f->setAttribute(Qt::WA_DeleteOnClose);
                                   return f;
                               });
    RegistroJanelas::Registrar(QStringLiteral("TF_ViewParamContabil"),
                               [](QWidget* Owner, const QString&) -> QWidget* {
                                   auto* f = new TF_ViewParamContabil(Owner);
                                   f->setAttribute(Qt::WA_DeleteOnClose);
                                   return f;
                               });
}
