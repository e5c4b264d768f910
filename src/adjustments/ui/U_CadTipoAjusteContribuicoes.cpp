#include "U_CadTipoAjusteContribuicoes.h"

#include "U_ContribCredAj.h"
#include "U_DBDateTimeEditVorstal.h"
#include "U_DBEditVorstal.h"
#include "U_DBMemoVorstal.h"
#include "U_FuncoesJanelasAjustes.h"

TF_CadTipoAjusteContribuicoes::TF_CadTipoAjusteContribuicoes(QWidget* parent)
    : TF_CadTabelaCodigo(parent) {
    setObjectName(QStringLiteral("F_CadTipoAjusteContribuicoes"));
    E_Codigo = NovoEdit(QStringLiteral("E_Codigo"), QStringLiteral("cod_fcontrib_cred_aj"),
                        QStringLiteral("&Código"), 10);
    E_Codigo->setToolTip(QStringLiteral("Refere-se ao código do sistema"));
    M_Descricao = JanelasAjustes::NovoMemo(P_Dados(), DS_Dados(), QStringLiteral("M_Descricao"),
                                           QStringLiteral("des_contrib_cred_aj"), 500);
    AdicionarEditor(M_Descricao, QStringLiteral("&Descrição"));
    DTE_Inicial = NovaData(QStringLiteral("DTE_Inicial"), QStringLiteral("dta_ini"),
                           QStringLiteral("Data Inicial"));
    DTE_Final = NovaData(QStringLiteral("DTE_Final"), QStringLiteral("dta_fin"),
                         QStringLiteral("Data Final"));
    FColunasLista = {QStringLiteral("COD_FCONTRIB_CRED_AJ"), QStringLiteral("DES_CONTRIB_CRED_AJ"),
                     QStringLiteral("DTA_INI"), QStringLiteral("DTA_FIN")};
    FEditCodigo = E_Codigo;
    FEditDescricao = M_Descricao;
}

void TF_CadTipoAjusteContribuicoes::ConfigurarFormulario() {
    TF_CadTabelaCodigo::ConfigurarFormulario();
    ConfigurarTabela(&TContribCredAj::staticMetaObject,
                     QStringLiteral("Módulo de Tabela de Ajustes para Contribuições e créditos"),
                     QStringLiteral("TipoAjusteContribuicoes"), QStringLiteral("dta_ini"));
}
