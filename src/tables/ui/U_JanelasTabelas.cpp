#include "U_JanelasTabelas.h"

#include "U_CadAliqICMS.h"
#include "U_CadCFOP.h"
#include "U_CadCstCofins.h"
#include "U_CadCstIcms.h"
#include "U_CadCstIpi.h"
#include "U_CadCstPis.h"
#include "U_CadEquadramentoIPI.h"
#include "U_CadGenero.h"
#include "U_CadModeloNF.h"
#include "U_CadNatBcCredito.h"
#include "U_CadPais.h"
#include "U_CadTIPI.h"
#include "U_CadTipoAtvItem.h"
#include "U_CadTipoServico.h"
#include "U_CadUf.h"
#include "U_CadUndMedida.h"
#include "U_RegistroJanelas.h"

namespace {

// A code-table window opened from the menu: a register window created in two steps.
template <class T>
void Cadastro(const char* NomeClasse) {
    RegistroJanelas::Registrar(QString::fromLatin1(NomeClasse),
                               [](QWidget* Owner, const QString&) -> QWidget* {
                                   return TF_CadastroPadrao::Criar<T>(Owner);
                               });
}

}  // namespace

void RegistrarJanelasTabelas() {
    Cadastro<TF_CadCFOP>("TF_CadCFOP");
    Cadastro<TF_CadNatBcCredito>("TF_CadNatBcCredito");
    Cadastro<TF_CadUf>("TF_CadUf");
    Cadastro<TF_CadModeloNF>("TF_CadModeloNF");
    Cadastro<TF_CadAliqICMS>("TF_CadAliqICMS");
    Cadastro<TF_CadTipoServico>("TF_CadTipoServico");
    Cadastro<TF_CadUndMedida>("TF_CadUndMedida");
    Cadastro<TF_CadGenero>("TF_CadGenero");
    Cadastro<TF_CadPais>("TF_CadPais");
    Cadastro<TF_CadTipoAtvItem>("TF_CadTipoAtvItem");
    Cadastro<TF_CadEquadramentoIPI>("TF_CadEquadramentoIPI");
    Cadastro<TF_CadTIPI>("TF_CadTIPI");
    Cadastro<TF_CadCstPis>("TF_CadCstPis");
    Cadastro<TF_CadCstCofins>("TF_CadCstCofins");
    Cadastro<TF_CadCstIcms>("TF_CadCstIcms");
    Cadastro<TF_CadCstIpi>("TF_CadCstIpi");
}
