#include "U_JanelasTabelas.h"

#include "U_CadAliqICMS.h"
#include "U_CadCFOP.h"
#include "U_CadCNAE.h"
#include "U_CadCstCofins.h"
#include "U_CadCstIcms.h"
#include "U_CadCstIpi.h"
#include "U_CadCstPis.h"
#include "U_CadEquadramentoIPI.h"
#include "U_CadGenero.h"
#include "U_CadModeloNF.h"
#include "U_CadNatBcCredito.h"
#include "U_CadPais.h"
#include "U_CadParamCSLL.h"
#include "U_CadParamCofins.h"
#include "U_CadParamINSS.h"
#include "U_CadParamIRPJ.h"
#include "U_CadParamISS.h"
#include "U_CadParamPis.h"
#include "U_CadParamRecolhimento.h"
#include "U_CadSimplesNacional.h"
#include "U_CadSistema.h"
#include "U_CadTIPI.h"
#include "U_CadTipoAnexoSN.h"
#include "U_CadTipoAtvItem.h"
#include "U_CadTipoReceitaCSLL.h"
#include "U_CadTipoReceitaINSS.h"
#include "U_CadTipoReceitaIPI.h"
#include "U_CadTipoReceitaIRPJ.h"
#include "U_CadTipoReceitaSimples.h"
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
    Cadastro<TF_CadSistema>("TF_CadSistema");
    Cadastro<TF_CadTipoAtvItem>("TF_CadTipoAtvItem");
    Cadastro<TF_CadEquadramentoIPI>("TF_CadEquadramentoIPI");
    Cadastro<TF_CadTIPI>("TF_CadTIPI");
    Cadastro<TF_CadCstPis>("TF_CadCstPis");
    Cadastro<TF_CadCstCofins>("TF_CadCstCofins");
    Cadastro<TF_CadCstIcms>("TF_CadCstIcms");
    Cadastro<TF_CadCstIpi>("TF_CadCstIpi");
    Cadastro<TF_CadCNAE>("TF_CadCNAE");
    Cadastro<TF_CadTipoAnexoSN>("TF_CadTipoAnexoSN");
    Cadastro<TF_CadSimplesNacional>("TF_CadSimplesNacional");
    Cadastro<TF_CadParamPis>("TF_CadParamPis");
    Cadastro<TF_CadParamCOFINS>("TF_CadParamCOFINS");
    Cadastro<TF_CadParamIRPJ>("TF_CadParamIRPJ");
    Cadastro<TF_CadParamCSLL>("TF_CadParamCSLL");
    Cadastro<TF_CadParamINSS>("TF_CadParamINSS");
    Cadastro<TF_CadParamISS>("TF_CadParamISS");
    Cadastro<TF_CadParamRecolhimento>("TF_CadParamRecolhimento");
    Cadastro<TF_CadTipoReceitaIRPJ>("TF_CadTipoReceitaIRPJ");
    Cadastro<TF_CadTipoReceitaCSLL>("TF_CadTipoReceitaCSLL");
    Cadastro<TF_CadTipoReceitaINSS>("TF_CadTipoReceitaINSS");
    Cadastro<TF_CadTipoReceitaIPI>("TF_CadTipoReceitaIPI");
    Cadastro<TF_CadTipoReceitaSIMPLES>("TF_CadTipoReceitaSIMPLES");
}
