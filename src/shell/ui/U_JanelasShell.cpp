/*
 * Maps class-name strings to the shell's window types in RegistroJanelas, some through
 * RegistrarClasse and others through RegistrarCriada, so a window can be asked for by name.
 */
#include "U_JanelasShell.h"

#include "U_CadUsuario.h"
#include "U_Configuracao.h"
#include "U_ProcGravarEstabelecimentoIni.h"
#include "U_RegistroJanelas.h"
#include "U_VorstalTools1.h"

void RegistrarJanelasShell() {
    RegistroJanelas::RegistrarClasse<TF_Configuracao>(QStringLiteral("TF_Configuracao"));
    RegistroJanelas::RegistrarCriada<TF_CadUsuario>(QStringLiteral("TF_CadUsuario"));
    RegistroJanelas::RegistrarClasse<TF_VorstalTools1>(QStringLiteral("TF_VorstalTools1"));
    RegistroJanelas::RegistrarCriada<TF_ProcGravarEstabelecimentoIni>(
        QStringLiteral("TF_ProcGravarEstabelecimentoIni"));
}
