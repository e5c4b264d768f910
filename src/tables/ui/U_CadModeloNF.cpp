/*
 * Fits the shared code-table window to fiscal document models, adding no operation of its own. The
 * constructor creates the edits and passes them to the base through its F members, and
 * ConfigurarFormulario ties the window to TModeloNF.
 */
#include "U_CadModeloNF.h"

#include "U_DBDateTimeEditVorstal.h"
#include "U_DBEditVorstal.h"
#include "U_ModeloNF.h"

TF_CadModeloNF::TF_CadModeloNF(QWidget* parent) : TF_CadTabelaCodigo(parent) {
    setObjectName(QStringLiteral("F_CadModeloNF"));
    E_Codigo = NovoEdit(QStringLiteral("E_Codigo"), QStringLiteral("COD_FMODELO"),
                        QStringLiteral("&Código"), 2, true);
    E_Descricao = NovoEdit(QStringLiteral("E_Descricao"), QStringLiteral("DES_MODELO"),
                           QStringLiteral("&Descrição"));
    DTE_Data = NovaData(QStringLiteral("DTE_Data"), QStringLiteral("DTA_MODELO"),
                        QStringLiteral("Data de Cadastro"));
    // Disabled from the start, and named in the three blocked lists below, so that neither
    // altering, saving nor searching is meant to open the date for typing.
    DTE_Data->setEnabled(false);
    FColunasLista = {QStringLiteral("cod_fmodelo"), QStringLiteral("des_modelo"),
                     QStringLiteral("dta_modelo")};
    FCampoData = QStringLiteral("DTA_MODELO");
    FEditData = DTE_Data;
    FEditCodigo = E_Codigo;
    FEditDescricao = E_Descricao;
    FEditsBloqueadosAlteracao = {DTE_Data};
    FEditsBloqueadosGravacao = {DTE_Data};
    FEditsBloqueadosPesquisa = {DTE_Data};
}

void TF_CadModeloNF::ConfigurarFormulario() {
    TF_CadTabelaCodigo::ConfigurarFormulario();
    // Comes after the base set-up, which knows nothing of TModeloNF.
    ConfigurarTabela(&TModeloNF::staticMetaObject,
                     QStringLiteral("Módulo de Cadastro de Modelos de Notas Fiscais"),
                     QStringLiteral("ModeloNF"), QStringLiteral("dta_modelo"),
                     QStringLiteral("ModeloNF"));
}
