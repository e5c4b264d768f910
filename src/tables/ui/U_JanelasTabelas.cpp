/*
 * Ties the code-table window classes to string keys in RegistroJanelas, so the dependency on all
 * their headers is gathered in this one place. Each call passes the class as template argument and
 * its name as key; no window instance is passed. A new code-table window needs its include above
 * and its own call in the function below.
 */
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
#include "U_CadMunicipio.h"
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

// The keys are plain strings that the compiler does not compare with the template argument. Each
// one repeats its class name exactly, so renaming a class means changing its key too, together
// with any place that asks for the window by the old text.
void RegistrarJanelasTabelas() {
    RegistroJanelas::RegistrarCriada<TF_CadCFOP>(QStringLiteral("TF_CadCFOP"));
    RegistroJanelas::RegistrarCriada<TF_CadNatBcCredito>(QStringLiteral("TF_CadNatBcCredito"));
    // The key carries the class name with its leading T, unlike the object name that the window
    // gives itself: "TF_CadUf" here, "F_CadUf" in its constructor.
    RegistroJanelas::RegistrarCriada<TF_CadUf>(QStringLiteral("TF_CadUf"));
    RegistroJanelas::RegistrarCriada<TF_CadModeloNF>(QStringLiteral("TF_CadModeloNF"));
    RegistroJanelas::RegistrarCriada<TF_CadAliqICMS>(QStringLiteral("TF_CadAliqICMS"));
    RegistroJanelas::RegistrarCriada<TF_CadTipoServico>(QStringLiteral("TF_CadTipoServico"));
    RegistroJanelas::RegistrarCriada<TF_CadUndMedida>(QStringLiteral("TF_CadUndMedida"));
    RegistroJanelas::RegistrarCriada<TF_CadGenero>(QStringLiteral("TF_CadGenero"));
    RegistroJanelas::RegistrarCriada<TF_CadPais>(QStringLiteral("TF_CadPais"));
    RegistroJanelas::RegistrarCriada<TF_CadSistema>(QStringLiteral("TF_CadSistema"));
    RegistroJanelas::RegistrarCriada<TF_CadMunicipio>(QStringLiteral("TF_CadMunicipio"));
    RegistroJanelas::RegistrarCriada<TF_CadTipoAtvItem>(QStringLiteral("TF_CadTipoAtvItem"));
    RegistroJanelas::RegistrarCriada<TF_CadEquadramentoIPI>(
        QStringLiteral("TF_CadEquadramentoIPI"));
    RegistroJanelas::RegistrarCriada<TF_CadTIPI>(QStringLiteral("TF_CadTIPI"));
    RegistroJanelas::RegistrarCriada<TF_CadCstPis>(QStringLiteral("TF_CadCstPis"));
    RegistroJanelas::RegistrarCriada<TF_CadCstCofins>(QStringLiteral("TF_CadCstCofins"));
    RegistroJanelas::RegistrarCriada<TF_CadCstIcms>(QStringLiteral("TF_CadCstIcms"));
    RegistroJanelas::RegistrarCriada<TF_CadCstIpi>(QStringLiteral("TF_CadCstIpi"));
    RegistroJanelas::RegistrarCriada<TF_CadCNAE>(QStringLiteral("TF_CadCNAE"));
    RegistroJanelas::RegistrarCriada<TF_CadTipoAnexoSN>(QStringLiteral("TF_CadTipoAnexoSN"));
    RegistroJanelas::RegistrarCriada<TF_CadSimplesNacional>(
        QStringLiteral("TF_CadSimplesNacional"));
    RegistroJanelas::RegistrarCriada<TF_CadParamPis>(QStringLiteral("TF_CadParamPis"));
    // Class and key write COFINS in capitals while the header is named U_CadParamCofins.h; the key
    // follows the class, not the file.
    RegistroJanelas::RegistrarCriada<TF_CadParamCOFINS>(QStringLiteral("TF_CadParamCOFINS"));
    RegistroJanelas::RegistrarCriada<TF_CadParamIRPJ>(QStringLiteral("TF_CadParamIRPJ"));
    RegistroJanelas::RegistrarCriada<TF_CadParamCSLL>(QStringLiteral("TF_CadParamCSLL"));
    RegistroJanelas::RegistrarCriada<TF_CadParamINSS>(QStringLiteral("TF_CadParamINSS"));
    RegistroJanelas::RegistrarCriada<TF_CadParamISS>(QStringLiteral("TF_CadParamISS"));
    RegistroJanelas::RegistrarCriada<TF_CadParamRecolhimento>(
        QStringLiteral("TF_CadParamRecolhimento"));
    RegistroJanelas::RegistrarCriada<TF_CadTipoReceitaIRPJ>(
        QStringLiteral("TF_CadTipoReceitaIRPJ"));
    RegistroJanelas::RegistrarCriada<TF_CadTipoReceitaCSLL>(
        QStringLiteral("TF_CadTipoReceitaCSLL"));
    RegistroJanelas::RegistrarCriada<TF_CadTipoReceitaINSS>(
        QStringLiteral("TF_CadTipoReceitaINSS"));
    RegistroJanelas::RegistrarCriada<TF_CadTipoReceitaIPI>(QStringLiteral("TF_CadTipoReceitaIPI"));
    // The same holds here: SIMPLES is in capitals in the class and the key, but not in the
    // header's name.
    RegistroJanelas::RegistrarCriada<TF_CadTipoReceitaSIMPLES>(
        QStringLiteral("TF_CadTipoReceitaSIMPLES"));
}
