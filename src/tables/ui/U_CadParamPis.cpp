/*
 * Configures the generic federal tax window and item editor for PIS. The descriptor functions
 * return static objects created on first use, and the constructors hand them to the base classes,
 * which go on reading them through references. A change to a title, column or help key is made
 * here, whereas a change in behaviour belongs in the bases and reaches the other taxes too.
 */
#include "U_CadParamPis.h"

#include "U_ParamPis.h"

namespace {

const TEditorParamFederal& EditorCadParamPisDevolucao() {
    static const TEditorParamFederal editor = {&FamiliaParamPis(), tlDevolucao,
                                               QStringLiteral("Pis Devolução"),
                                               QStringLiteral("ParamPisDevolucao")};
    return editor;
}

const TEditorParamFederal& EditorCadParamPisvenda() {
    // This help key and its class are spelled with a lower-case v, unlike their INSS and IRPJ
    // counterparts. FHelpContext receives the text exactly as written here.
    static const TEditorParamFederal editor = {
        &FamiliaParamPis(), tlVenda, QStringLiteral("Pis Venda"), QStringLiteral("ParamPisvenda")};
    return editor;
}

const TEditorParamFederal& EditorCadParamPisServico() {
    static const TEditorParamFederal editor = {&FamiliaParamPis(), tlServico,
                                               QStringLiteral("Pis Serviço"),
                                               QStringLiteral("ParamPisServico")};
    return editor;
}

}  // namespace

const TJanelaParamFederal& JanelaCadParamPis() {
    // The edit names and the column names are separate entries: "E_Alq_PIS" names the control,
    // while "ALQ_PIS" is the data column, so renaming one does not rename the other.
    static const TJanelaParamFederal janela = {
        &FamiliaParamPis(),
        QStringLiteral("TF_CadParamPis"),
        QStringLiteral("Módulo de Cadastro de Parametro de PIS"),
        QStringLiteral("ParamPis"),
        QStringLiteral("E_Alq_PIS"),
        QStringLiteral("ALQ_PIS"),
        QStringLiteral("&Aliquota PIS %"),
        QStringLiteral("E_Alq_Base_PIS"),
        QStringLiteral("PERCENTUAL_BASE_PIS"),
        QStringLiteral("&Base PIS %"),
        QStringLiteral("Cadastro de Serviço"),
        {&TF_CadParamPisDevolucao::staticMetaObject, &TF_CadParamPisvenda::staticMetaObject,
         &TF_CadParamPisServico::staticMetaObject},
    };
    return janela;
}

// Passing a static descriptor keeps FJanela valid for the whole life of the window, however many
// windows are opened.
TF_CadParamPis::TF_CadParamPis(QWidget* parent) : TF_CadParamFederal(parent, JanelaCadParamPis()) {}

TF_CadParamPisDevolucao::TF_CadParamPisDevolucao(QWidget* owner, TConexaoServidor* ConexaoServidor,
                                                 TClasseNegocio* ObjetoPai)
    : TF_CadParamFederalItem(owner, ConexaoServidor, ObjetoPai, EditorCadParamPisDevolucao()) {}

TF_CadParamPisvenda::TF_CadParamPisvenda(QWidget* owner, TConexaoServidor* ConexaoServidor,
                                         TClasseNegocio* ObjetoPai)
    : TF_CadParamFederalItem(owner, ConexaoServidor, ObjetoPai, EditorCadParamPisvenda()) {}

TF_CadParamPisServico::TF_CadParamPisServico(QWidget* owner, TConexaoServidor* ConexaoServidor,
                                             TClasseNegocio* ObjetoPai)
    : TF_CadParamFederalItem(owner, ConexaoServidor, ObjetoPai, EditorCadParamPisServico()) {}
