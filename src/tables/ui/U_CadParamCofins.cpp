/*
 * Supplies the COFINS data for the shared federal parameter window and its item editors. The
 * window descriptor carries the names, columns, labels and editor classes, and a smaller one for
 * each editor picks its list in the family. The constructors pass these to the base classes and
 * add nothing else.
 */
#include "U_CadParamCofins.h"

#include "U_ParamCofins.h"

namespace {

const TEditorParamFederal& EditorCadParamCofinsDevolucao() {
    // A function-local static is created on first use, so it does not depend on the start-up order
    // of other source files, and it outlives the editors that receive it.
    static const TEditorParamFederal editor = {&FamiliaParamCofins(), tlDevolucao,
                                               QStringLiteral("Cofins Devolução"),
                                               QStringLiteral("ParamCofinsDevolucao")};
    return editor;
}

const TEditorParamFederal& EditorCadParamCofinsVenda() {
    static const TEditorParamFederal editor = {&FamiliaParamCofins(), tlVenda,
                                               QStringLiteral("Cofins Venda"),
                                               QStringLiteral("ParamCofinsVenda")};
    return editor;
}

const TEditorParamFederal& EditorCadParamCofinsServico() {
    static const TEditorParamFederal editor = {&FamiliaParamCofins(), tlServico,
                                               QStringLiteral("Cofins Serviço"),
                                               QStringLiteral("ParamCofinsServico")};
    return editor;
}

}  // namespace

const TJanelaParamFederal& JanelaCadParamCOFINS() {
    // Filled by position: the rate edit's name, column and label come first, then the same three
    // for the base percentage. The closing list must keep return, sale, service, since index 0
    // goes to the return tab, 1 to the sale tab and 2 to the service tab.
    static const TJanelaParamFederal janela = {
        &FamiliaParamCofins(),
        QStringLiteral("TF_CadParamCOFINS"),
        QStringLiteral("Módulo de Cadastro de Parametro de COFINS"),
        QStringLiteral("ParamCOFINS"),
        QStringLiteral("E_Alq_COFINS"),
        QStringLiteral("ALQ_COFINS"),
        QStringLiteral("&Aliquota COFINS %"),
        QStringLiteral("E_Alq_Base_COFINS"),
        QStringLiteral("PERCENTUAL_BASE_COFINS"),
        QStringLiteral("&Base COFINS %"),
        QStringLiteral("Cadastro de Serviços"),
        {&TF_CadParamCofinsDevolucao::staticMetaObject, &TF_CadParamCofinsVenda::staticMetaObject,
         &TF_CadParamCofinsServico::staticMetaObject},
    };
    return janela;
}

TF_CadParamCOFINS::TF_CadParamCOFINS(QWidget* parent)
    : TF_CadParamFederal(parent, JanelaCadParamCOFINS()) {}

// The meta-object can create this editor only while the constructor stays Q_INVOKABLE, and callers
// going that way must pass these same three argument types.
TF_CadParamCofinsDevolucao::TF_CadParamCofinsDevolucao(QWidget* owner,
                                                       TConexaoServidor* ConexaoServidor,
                                                       TClasseNegocio* ObjetoPai)
    : TF_CadParamFederalItem(owner, ConexaoServidor, ObjetoPai, EditorCadParamCofinsDevolucao()) {}

TF_CadParamCofinsVenda::TF_CadParamCofinsVenda(QWidget* owner, TConexaoServidor* ConexaoServidor,
                                               TClasseNegocio* ObjetoPai)
    : TF_CadParamFederalItem(owner, ConexaoServidor, ObjetoPai, EditorCadParamCofinsVenda()) {}

TF_CadParamCofinsServico::TF_CadParamCofinsServico(QWidget* owner,
                                                   TConexaoServidor* ConexaoServidor,
                                                   TClasseNegocio* ObjetoPai)
    : TF_CadParamFederalItem(owner, ConexaoServidor, ObjetoPai, EditorCadParamCofinsServico()) {}
