/*
 * Describes the IRPJ parameter window and its three list editors as data, leaving the behaviour to
 * the shared base classes. A window or editor constructor fetches its descriptor and passes it up,
 * and the base reads its titles, fields and list type from there. The bases keep only a reference,
 * which is why each descriptor is a static local and not a temporary.
 */
#include "U_CadParamIRPJ.h"

#include "U_ParamIRPJ.h"

namespace {

const TEditorParamFederal& EditorCadParamIRPJDevolucao() {
    // The list type chosen here decides both the code column and the query of the combo, so it
    // must agree with the title and help key beside it.
    static const TEditorParamFederal editor = {&FamiliaParamIRPJ(), tlDevolucao,
                                               QStringLiteral("IRPJ Devolução"),
                                               QStringLiteral("ParamIRPJDevolucao")};
    return editor;
}

const TEditorParamFederal& EditorCadParamIRPJVenda() {
    static const TEditorParamFederal editor = {&FamiliaParamIRPJ(), tlVenda,
                                               QStringLiteral("IRPJ Venda"),
                                               QStringLiteral("ParamIRPJVenda")};
    return editor;
}

const TEditorParamFederal& EditorCadParamIRPJServico() {
    static const TEditorParamFederal editor = {&FamiliaParamIRPJ(), tlServico,
                                               QStringLiteral("IRPJ Serviço"),
                                               QStringLiteral("ParamIRPJServico")};
    return editor;
}

}  // namespace

const TJanelaParamFederal& JanelaCadParamIRPJ() {
    // The last entry lists the editor classes in the order return, sale, service. They are given
    // as metaobjects, and their constructors are Q_INVOKABLE, which Qt requires for creating an
    // object from its metaobject.
    static const TJanelaParamFederal janela = {
        &FamiliaParamIRPJ(),
        QStringLiteral("TF_CadParamIRPJ"),
        QStringLiteral("Módulo de Cadastro de Parametro de IRPJ"),
        QStringLiteral("ParamIRPJ"),
        QStringLiteral("E_Alq_Irpj"),
        QStringLiteral("ALQ_IRPJ"),
        QStringLiteral("&Aliquota IRPJ %"),
        QStringLiteral("E_Alq_Base_Irpj"),
        QStringLiteral("PERCENTUAL_BASE_IRPJ"),
        QStringLiteral("&Base Irpj %"),
        QStringLiteral("Cadastro de Serviço"),
        {&TF_CadParamIRPJDevolucao::staticMetaObject, &TF_CadParamIRPJVenda::staticMetaObject,
         &TF_CadParamIRPJServico::staticMetaObject},
    };
    return janela;
}

// The parent goes to the base unchanged, so the usual Qt ownership applies: a window with a parent
// is deleted with it.
TF_CadParamIRPJ::TF_CadParamIRPJ(QWidget* parent)
    : TF_CadParamFederal(parent, JanelaCadParamIRPJ()) {}

TF_CadParamIRPJDevolucao::TF_CadParamIRPJDevolucao(QWidget* owner,
                                                   TConexaoServidor* ConexaoServidor,
                                                   TClasseNegocio* ObjetoPai)
    : TF_CadParamFederalItem(owner, ConexaoServidor, ObjetoPai, EditorCadParamIRPJDevolucao()) {}

TF_CadParamIRPJVenda::TF_CadParamIRPJVenda(QWidget* owner, TConexaoServidor* ConexaoServidor,
                                           TClasseNegocio* ObjetoPai)
    : TF_CadParamFederalItem(owner, ConexaoServidor, ObjetoPai, EditorCadParamIRPJVenda()) {}

TF_CadParamIRPJServico::TF_CadParamIRPJServico(QWidget* owner, TConexaoServidor* ConexaoServidor,
                                               TClasseNegocio* ObjetoPai)
    : TF_CadParamFederalItem(owner, ConexaoServidor, ObjetoPai, EditorCadParamIRPJServico()) {}
