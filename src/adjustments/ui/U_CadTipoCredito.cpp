#include "U_CadTipoCredito.h"

#include "U_DBDateTimeEditVorstal.h"
#include "U_DBEditVorstal.h"
#include "U_DBMemoVorstal.h"
#include "U_FuncoesJanelasAjustes.h"
#include "U_TipoCredito.h"

TF_CadTipoCredito::TF_CadTipoCredito(QWidget* parent) : TF_CadTabelaCodigo(parent) {
    setObjectName(QStringLiteral("F_CadTipoCredito"));
    E_Codigo = NovoEdit(QStringLiteral("E_Codigo"), QStringLiteral("COD_FTIPO_CREDITO"),
                        QStringLiteral("&Código"), 3);
    M_Descricao = JanelasAjustes::NovoMemo(P_Dados(), DS_Dados(), QStringLiteral("M_Descricao"),
                                           QStringLiteral("DES_TIPO_CREDITO"), 255);
    AdicionarEditor(M_Descricao, QStringLiteral("&Descrição"));
    DTE_Inicial = NovaData(QStringLiteral("DTE_Inicial"), QStringLiteral("DTA_INI"),
                           QStringLiteral("Data &Inicial"));
    DTE_Final = NovaData(QStringLiteral("DTE_Final"), QStringLiteral("DTA_FIN"),
                         QStringLiteral("Data &Final"));
    FColunasLista = {QStringLiteral("COD_FTIPO_CREDITO"), QStringLiteral("DES_TIPO_CREDITO"),
                     QStringLiteral("DTA_INI"), QStringLiteral("DTA_FIN")};
    FEditCodigo = E_Codigo;
    FEditDescricao = M_Descricao;
}

void TF_CadTipoCredito::ConfigurarFormulario() {
    TF_CadTabelaCodigo::ConfigurarFormulario();
    ConfigurarTabela(&TTipoCredito::staticMetaObject,
                     QStringLiteral("Módulo de Cadastro de Tipo de Crédito"),
                     QStringLiteral("TipoCredito"));
}
