#include "U_CadTipoReceitaINSS.h"

#include "U_TipoReceitaINSS.h"

const TJanelaTipoReceita& JanelaCadTipoReceitaINSS() {
    static const TJanelaTipoReceita janela = {
        &FamiliaTipoReceitaINSS(), &TTipoReceitaINSS::staticMetaObject,
        QStringLiteral("TF_CadTipoReceitaINSS"),
        QStringLiteral("Módulo de Cadastro de Tipo de Receita do INSS"),
        QStringLiteral("TipoReceitaINSS")};
    return janela;
}

TF_CadTipoReceitaINSS::TF_CadTipoReceitaINSS(QWidget* parent)
    : TF_CadTipoReceita(parent, JanelaCadTipoReceitaINSS()) {}
