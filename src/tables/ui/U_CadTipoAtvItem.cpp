#include "U_CadTipoAtvItem.h"

#include "U_DBDateTimeEditVorstal.h"
#include "U_DBEditVorstal.h"
#include "U_TipoAtvItem.h"

TF_CadTipoAtvItem::TF_CadTipoAtvItem(QWidget* parent) : TF_CadTabelaCodigo(parent) {
    setObjectName(QStringLiteral("F_CadTipoAtvItem"));
    E_Codigo = NovoEdit(QStringLiteral("E_Codigo"), QStringLiteral("COD_FTIPO_ATIV_ITEM"),
                        QStringLiteral("&Código"), 2);
    E_Descricao = NovoEdit(QStringLiteral("E_Descricao"), QStringLiteral("DES_TIPO_ATIV_ITEM"),
                           QStringLiteral("&Descrição"));
    DTE_Data = NovaData(QStringLiteral("DTE_Data"), QStringLiteral("DTA_TIPO_ATIV_ITEM"),
                        QStringLiteral("Data de Cadastro"));
    DTE_Data->setEnabled(false);
    FColunasLista = {QStringLiteral("cod_ftipo_ativ_item"), QStringLiteral("des_tipo_ativ_item"),
                     QStringLiteral("dta_tipo_ativ_item")};
    FCampoData = QStringLiteral("DTA_TIPO_ATIV_ITEM");
    FEditData = DTE_Data;
    FEditCodigo = E_Codigo;
    FEditDescricao = E_Descricao;
    FEditsBloqueadosAlteracao = {DTE_Data};
    FEditsBloqueadosGravacao = {DTE_Data};
    FEditsBloqueadosPesquisa = {DTE_Data};
}

void TF_CadTipoAtvItem::ConfigurarFormulario() {
    TF_CadTabelaCodigo::ConfigurarFormulario();
    ConfigurarTabela(
        &TTipoAtvItem::staticMetaObject,
        QStringLiteral("Módulo de Cadastro de Tipos de Atvidade do Item da Nota Fiscal"),
        QStringLiteral("TipoAtvItem"), QStringLiteral("dta_tipo_ativ_item"));
}
