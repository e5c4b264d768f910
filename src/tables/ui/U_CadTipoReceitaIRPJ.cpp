#include "U_CadTipoReceitaIRPJ.h"

#include "U_TipoReceitaIRPJ.h"

const TJanelaTipoReceita& JanelaCadTipoReceitaIRPJ() {
    static const TJanelaTipoReceita janela = {
        &FamiliaTipoReceitaIRPJ(), &TTipoReceitaIRPJ::staticMetaObject,
        QStringLiteral("TF_CadTipoReceitaIRPJ"),
        QStringLiteral("Módulo de Cadastro de Tipo de Receita do IRPJ"),
        QStringLiteral("TipoReceitaIRPJ")};
    return janela;
}

TF_CadTipoReceitaIRPJ::TF_CadTipoReceitaIRPJ(QWidget* parent)
    : TF_CadTipoReceita(parent, JanelaCadTipoReceitaIRPJ()) {}
