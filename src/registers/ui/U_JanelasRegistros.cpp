#include "U_JanelasRegistros.h"

#include "U_CadContabilista.h"
#include "U_CadPercDifAl.h"
#include "U_Participante.h"
#include "U_RegistroClassesLog.h"
#include "U_RegistroJanelas.h"

namespace {

// A register window opened from the menu: created in two steps.
template <class T>
void Cadastro(const char* NomeClasse) {
    RegistroJanelas::Registrar(QString::fromLatin1(NomeClasse),
                               [](QWidget* Owner, const QString&) -> QWidget* {
                                   return TF_CadastroPadrao::Criar<T>(Owner);
                               });
}

}  // namespace

void RegistrarJanelasRegistros() {
    Cadastro<TF_CadPercDifAl>("TF_CadPercDifAl");
    Cadastro<TF_CadContabilista>("TF_CadContabilista");
    // The classes that re-save the integration log's rows.
    RegistroClassesLog::RegistrarClasse<TParticipante>(301);
}
