/*
 * Sets up the ICMS situation register, whose description is a memo and whose goods origin comes
 * from a fixed list. The constructor builds the bound editors and fills the base's fields, and
 * ConfigurarFormulario then names the business class and date column.
 */
#include "U_CadCstIcms.h"

#include "U_CST_ICMS.h"
#include "U_ClientDataSet.h"
#include "U_ComboVorstal.h"
#include "U_DBDateTimeEditVorstal.h"
#include "U_DBEditVorstal.h"
#include "U_DBMemoVorstal.h"
#include "U_FuncoesVisuais.h"
#include "U_TiposFiscais.h"

TF_CadCstIcms::TF_CadCstIcms(QWidget* parent) : TF_CadTabelaCodigo(parent) {
    setObjectName(QStringLiteral("F_CadCstIcms"));
    E_Codigo = NovoEdit(QStringLiteral("E_Codigo"), QStringLiteral("COD_FCST_ICMS"),
                        QStringLiteral("&Código"), 3);
    // The memo is created and bound step by step here, then handed to AdicionarEditor, which
    // places it with its label.
    M_Descricao = new TDBMemoVorstal(P_Dados());
    M_Descricao->setObjectName(QStringLiteral("M_Descricao"));
    M_Descricao->SetDataSource(DS_Dados());
    M_Descricao->SetDataField(QStringLiteral("DES_CST_ICMS"));
    AdicionarEditor(M_Descricao, QStringLiteral("&Descrição"));
    DTE_Data = NovaData(QStringLiteral("DTE_Data"), QStringLiteral("DTA_CST_ICMS"),
                        QStringLiteral("&Data"));
    DTE_Data->setEnabled(false);

    CB_Origem = new TDBComboBoxVorstal(P_Dados());
    CB_Origem->setObjectName(QStringLiteral("CB_Origem"));
    // This dataset is only a temporary source of options and is destroyed when the constructor
    // ends. The combo itself is bound to DS_Dados, where the chosen origin goes to ORG_CST_ICMS.
    TClientDataSet origens;
    TiposFiscais::MontarDataSetOrigemMercadoria(&origens);
    FuncoesVisuais::MontarDBComboBox(origens, *CB_Origem);
    CB_Origem->SetDataSource(DS_Dados());
    CB_Origem->SetDataField(QStringLiteral("ORG_CST_ICMS"));
    AdicionarEditor(CB_Origem, QStringLiteral("Origem"));

    FColunasLista = {QStringLiteral("cod_fcst_icms"), QStringLiteral("des_cst_icms"),
                     QStringLiteral("dta_cst_icms"), QStringLiteral("org_cst_icms")};
    FCampoData = QStringLiteral("DTA_CST_ICMS");
    FEditData = DTE_Data;
    FEditCodigo = E_Codigo;
    FEditDescricao = M_Descricao;
    // The date is locked for altering, saving and searching alike; the origin combo is in none of
    // these lists.
    FEditsBloqueadosAlteracao = {DTE_Data};
    FEditsBloqueadosGravacao = {DTE_Data};
    FEditsBloqueadosPesquisa = {DTE_Data};
}

void TF_CadCstIcms::ConfigurarFormulario() {
    TF_CadTabelaCodigo::ConfigurarFormulario();
    ConfigurarTabela(&TCST_ICMS::staticMetaObject,
                     QStringLiteral("Módulo de Cadastro de Código de Situação Tributária do ICMS"),
                     QStringLiteral("CstIcms"), QStringLiteral("dta_cst_icms"));
}
