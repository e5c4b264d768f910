#include "U_CadTipoReceitaSimples.h"

#include "U_TipoReceitaSimples.h"

const TJanelaTipoReceita& JanelaCadTipoReceitaSIMPLES() {
    static const TJanelaTipoReceita janela = {
        &FamiliaTipoReceitaSIMPLES(), &TTipoReceitaSIMPLES::staticMetaObject,
        QStringLiteral("TF_CadTipoReceitaSIMPLES"),
        QStringLiteral("Módulo de Cadastro de Tipo de Receita do SIMPLES"),
        QStringLiteral("TipoReceitaSIMPLES")};
    return janela;
}

TF_CadTipoReceitaSIMPLES::TF_CadTipoReceitaSIMPLES(QWidget* parent)
    : TF_CadTipoReceita(parent, JanelaCadTipoReceitaSIMPLES()) {}
