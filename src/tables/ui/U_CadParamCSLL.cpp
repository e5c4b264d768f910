/*
 * Supplies the CSLL data for the shared federal parameter window and its item editors. One
 * descriptor gives the window its names, columns, labels and editor classes, and three more tell
 * each editor which list it serves; the constructors only pass these on, so the behaviour lies in
 * the base classes.
 */
#include "U_CadParamCSLL.h"

#include "U_ParamCSLL.h"

namespace {

const TEditorParamFederal& EditorCadParamCSLLDevolucao() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid for each editor opened.
    static const TEditorParamFederal editor = {&FamiliaParamCSLL(), tlDevolucao,
                                               QStringLiteral("CSLL Devolução"),
                                               QStringLiteral("ParamCSLLDevolucao")};
    return editor;
}

const TEditorParamFederal& EditorCadParamCSLLVenda() {
    static const TEditorParamFederal editor = {&FamiliaParamCSLL(), tlVenda,
                                               QStringLiteral("CSLL Venda"),
                                               QStringLiteral("ParamCSLLVenda")};
    return editor;
}

const TEditorParamFederal& EditorCadParamCSLLServico() {
    static const TEditorParamFederal editor = {&FamiliaParamCSLL(), tlServico,
                                               QStringLiteral("CSLL Serviço"),
                                               QStringLiteral("ParamCSLLServico")};
    return editor;
}

}  // namespace

const TJanelaParamFederal& JanelaCadParamCSLL() {
    // The values are matched by position and most are strings, so swapping two would still
    // compile. The editor classes at the end must stay in the order return, sale, service, because
    // TF_CadParamFederal pairs them by index with its three tabs.
    static const TJanelaParamFederal janela = {
        &FamiliaParamCSLL(),
        QStringLiteral("TF_CadParamCSLL"),
        QStringLiteral("Módulo de Cadastro de Parametro de CSLL"),
        QStringLiteral("ParamCSLL"),
        QStringLiteral("E_Alq_CSLL"),
        QStringLiteral("ALQ_CSLL"),
        QStringLiteral("&Aliquota CSLL %"),
        QStringLiteral("E_Alq_Base_CSLL"),
        QStringLiteral("PERCENTUAL_BASE_CSLL"),
        QStringLiteral("&Base CSLL %"),
        QStringLiteral("Cadastro de Serviço"),
        {&TF_CadParamCSLLDevolucao::staticMetaObject, &TF_CadParamCSLLVenda::staticMetaObject,
         &TF_CadParamCSLLServico::staticMetaObject},
    };
    return janela;
}

TF_CadParamCSLL::TF_CadParamCSLL(QWidget* parent)
    : TF_CadParamFederal(parent, JanelaCadParamCSLL()) {}

// Being Q_INVOKABLE, this constructor can be called through the meta-object listed in the window
// descriptor. Such a call matches the argument types, so the three editors must keep the same
// signature.
TF_CadParamCSLLDevolucao::TF_CadParamCSLLDevolucao(QWidget* owner,
                                                   TConexaoServidor* ConexaoServidor,
                                                   TClasseNegocio* ObjetoPai)
    : TF_CadParamFederalItem(owner, ConexaoServidor, ObjetoPai, EditorCadParamCSLLDevolucao()) {}

TF_CadParamCSLLVenda::TF_CadParamCSLLVenda(QWidget* owner, TConexaoServidor* ConexaoServidor,
                                           TClasseNegocio* ObjetoPai)
    : TF_CadParamFederalItem(owner, ConexaoServidor, ObjetoPai, EditorCadParamCSLLVenda()) {}

TF_CadParamCSLLServico::TF_CadParamCSLLServico(QWidget* owner, TConexaoServidor* ConexaoServidor,
                                               TClasseNegocio* ObjetoPai)
    : TF_CadParamFederalItem(owner, ConexaoServidor, ObjetoPai, EditorCadParamCSLLServico()) {}
