#include "U_JanelasShell.h"

#include "U_CadUsuario.h"
#include "U_Configuracao.h"
#include "U_ProcGravarEstabelecimentoIni.h"
#include "U_RegistroJanelas.h"
#include "U_VorstalTools1.h"

void RegistrarJanelasShell() {
    RegistroJanelas::RegistrarClasse<TF_Configuracao>(QStringLiteral("TF_Configuracao"));
    RegistroJanelas::Registrar(QStringLiteral("TF_CadUsuario"), [](QWidget* o, const QString&) {
        return static_cast<QWidget*>(TF_CadastroPadrao::Criar<TF_CadUsuario>(o));
    });
    RegistroJanelas::RegistrarClasse<TF_VorstalTools1>(QStringLiteral("TF_VorstalTools1"));
    RegistroJanelas::Registrar(
        QStringLiteral("TF_ProcGravarEstabelecimentoIni"), [](QWidget* o, const QString&) {
            return static_cast<QWidget*>(
                TF_ProcessamentoPadrao::Criar<TF_ProcGravarEstabelecimentoIni>(o));
        });
}
