/*
 * Supplies the INSS texts, column names and editor classes to the generic federal tax window and
 * item editor, which hold the behaviour. Each constructor only forwards its arguments with a
 * descriptor obtained from a function here. The descriptors are function-local statics, built on
 * first call and kept until the program ends, because the base classes store references to them.
 */
#include "U_CadParamINSS.h"

#include "U_ParamINSS.h"

namespace {

const TEditorParamFederal& EditorCadParamINSSDevolucao() {
    // FamiliaParamINSS() is called when the descriptor is first needed, so nothing here depends on
    // the order in which global objects are initialised.
    static const TEditorParamFederal editor = {&FamiliaParamINSS(), tlDevolucao,
                                               QStringLiteral("INSS Devolução"),
                                               QStringLiteral("ParamINSSDevolucao")};
    return editor;
}

const TEditorParamFederal& EditorCadParamINSSVenda() {
    static const TEditorParamFederal editor = {&FamiliaParamINSS(), tlVenda,
                                               QStringLiteral("INSS Venda"),
                                               QStringLiteral("ParamINSSVenda")};
    return editor;
}

const TEditorParamFederal& EditorCadParamINSSServico() {
    static const TEditorParamFederal editor = {&FamiliaParamINSS(), tlServico,
                                               QStringLiteral("INSS Serviço"),
                                               QStringLiteral("ParamINSSServico")};
    return editor;
}

}  // namespace

const TJanelaParamFederal& JanelaCadParamINSS() {
    // Values are matched to fields by position, and most neighbours are QString, so two swapped
    // lines would still compile and bind an edit to the wrong column.
    static const TJanelaParamFederal janela = {
        &FamiliaParamINSS(),
        QStringLiteral("TF_CadParamINSS"),
        QStringLiteral("Módulo de Cadastro de Parametro de INSS"),
        QStringLiteral("ParamINSS"),
        QStringLiteral("E_Alq_Inss"),
        QStringLiteral("ALQ_Inss"),
        QStringLiteral("&Aliquota Inss %"),
        QStringLiteral("E_Alq_Base_Inss"),
        QStringLiteral("PERCENTUAL_BASE_Inss"),
        QStringLiteral("&Base Inss %"),
        QStringLiteral("Cadastro de Serviço"),
        {&TF_CadParamINSSDevolucao::staticMetaObject, &TF_CadParamINSSVenda::staticMetaObject,
         &TF_CadParamINSSServico::staticMetaObject},
    };
    return janela;
}

// The descriptor comes from a function because the base constructor runs before any member of this
// class would exist.
TF_CadParamINSS::TF_CadParamINSS(QWidget* parent)
    : TF_CadParamFederal(parent, JanelaCadParamINSS()) {}

TF_CadParamINSSDevolucao::TF_CadParamINSSDevolucao(QWidget* owner,
                                                   TConexaoServidor* ConexaoServidor,
                                                   TClasseNegocio* ObjetoPai)
    : TF_CadParamFederalItem(owner, ConexaoServidor, ObjetoPai, EditorCadParamINSSDevolucao()) {}

TF_CadParamINSSVenda::TF_CadParamINSSVenda(QWidget* owner, TConexaoServidor* ConexaoServidor,
                                           TClasseNegocio* ObjetoPai)
    : TF_CadParamFederalItem(owner, ConexaoServidor, ObjetoPai, EditorCadParamINSSVenda()) {}

// The tlServico descriptor makes the base build the LC_Servico combo instead of LCB_CFOP.
TF_CadParamINSSServico::TF_CadParamINSSServico(QWidget* owner, TConexaoServidor* ConexaoServidor,
                                               TClasseNegocio* ObjetoPai)
    : TF_CadParamFederalItem(owner, ConexaoServidor, ObjetoPai, EditorCadParamINSSServico()) {}
