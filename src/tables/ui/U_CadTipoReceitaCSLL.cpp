#include "U_CadTipoReceitaCSLL.h"

#include "U_TipoReceitaCSLL.h"

const TJanelaTipoReceita& JanelaCadTipoReceitaCSLL() {
    static const TJanelaTipoReceita janela = {
        &FamiliaTipoReceitaCSLL(), &TTipoReceitaCSLL::staticMetaObject,
        QStringLiteral("TF_CadTipoReceitaCSLL"),
        QStringLiteral("Módulo de Cadastro de Tipo de Receita do CSLL"),
        QStringLiteral("TipoReceitaCSLL")};
    return janela;
}

TF_CadTipoReceitaCSLL::TF_CadTipoReceitaCSLL(QWidget* parent)
    : TF_CadTipoReceita(parent, JanelaCadTipoReceitaCSLL()) {}
