/*
 * Sets up the IPI situation register. The constructor creates code, description and date editors
 * and records them in the base's fields, which steer the list and the locking;
 * ConfigurarFormulario then supplies the business class, title and date column.
 */
#include "U_CadCstIpi.h"

#include "U_CST_IPI.h"
#include "U_DBDateTimeEditVorstal.h"
#include "U_DBEditVorstal.h"

TF_CadCstIpi::TF_CadCstIpi(QWidget* parent) : TF_CadTabelaCodigo(parent) {
    setObjectName(QStringLiteral("F_CadCstIpi"));
    E_Codigo = NovoEdit(QStringLiteral("E_Codigo"), QStringLiteral("COD_FCST_IPI"),
                        QStringLiteral("&Código"), 2);
    E_Descricao = NovoEdit(QStringLiteral("E_Descricao"), QStringLiteral("DES_CST_IPI"),
                           QStringLiteral("&Descricao"));
    DTE_Data = NovaData(QStringLiteral("DTE_Data"), QStringLiteral("DTA_CST_IPI"),
                        QStringLiteral("&Data"));
    // The date starts disabled, and the three lists below name it again for altering, saving and
    // searching.
    DTE_Data->setEnabled(false);
    FColunasLista = {QStringLiteral("cod_fcst_ipi"), QStringLiteral("des_cst_ipi"),
                     QStringLiteral("dta_cst_ipi")};
    FCampoData = QStringLiteral("DTA_CST_IPI");
    FEditData = DTE_Data;
    FEditCodigo = E_Codigo;
    FEditDescricao = E_Descricao;
    FEditsBloqueadosAlteracao = {DTE_Data};
    FEditsBloqueadosGravacao = {DTE_Data};
    FEditsBloqueadosPesquisa = {DTE_Data};
}

void TF_CadCstIpi::ConfigurarFormulario() {
    // The base's own setup runs before the table is configured.
    TF_CadTabelaCodigo::ConfigurarFormulario();
    ConfigurarTabela(&TCST_IPI::staticMetaObject,
                     QStringLiteral("Módulo de Cadastro de Código de Situação Tributária do IPI"),
                     QStringLiteral("CstIpi"), QStringLiteral("dta_cst_ipi"));
}
