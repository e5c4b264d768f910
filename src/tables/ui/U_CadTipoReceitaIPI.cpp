#include "U_CadTipoReceitaIPI.h"

#include "U_TipoReceitaIPI.h"

const TJanelaTipoReceita& JanelaCadTipoReceitaIPI() {
    static const TJanelaTipoReceita janela = {
        &FamiliaTipoReceitaIPI(), &TTipoReceitaIPI::staticMetaObject,
        QStringLiteral("TF_CadTipoReceitaIPI"),
        QStringLiteral("Módulo de Cadastro de Tipo de Receita do IPI"),
        QStringLiteral("TipoReceitaIPI")};
    return janela;
}

TF_CadTipoReceitaIPI::TF_CadTipoReceitaIPI(QWidget* parent)
    : TF_CadTipoReceita(parent, JanelaCadTipoReceitaIPI()) {}
