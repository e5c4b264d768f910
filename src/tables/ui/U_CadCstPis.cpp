/*
 * Sets up the PIS situation register with a code of digits, a description and a locked
 * registration date. The constructor creates the bound editors and fills the base's fields;
 * ConfigurarFormulario then adds the business class, title and date column.
 */
#include "U_CadCstPis.h"

#include <QRegularExpressionValidator>

#include "U_CST_PIS.h"
#include "U_DBDateTimeEditVorstal.h"
#include "U_DBEditVorstal.h"

TF_CadCstPis::TF_CadCstPis(QWidget* parent) : TF_CadTabelaCodigo(parent) {
    setObjectName(QStringLiteral("F_CadCstPis"));
    // Up to two digits can be typed: "01" is accepted, while "100" or "1x" is refused. The
    // validator is a child of the edit and is destroyed with it.
    E_Codigo = NovoEdit(QStringLiteral("E_Codigo"), QStringLiteral("COD_FCST_PIS"),
                        QStringLiteral("&Código"), 2);
    // The code is a number: the field's size does not limit the edit, the validator does.
    E_Codigo->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]{0,2}")), E_Codigo));
    E_Descricao = NovoEdit(QStringLiteral("E_Descricao"), QStringLiteral("DES_CST_PIS"),
                           QStringLiteral("&Descricao"));
    DTE_Data = NovaData(QStringLiteral("DTE_Data"), QStringLiteral("DTA_CST_PIS"),
                        QStringLiteral("&Data"));
    DTE_Data->setEnabled(false);
    FColunasLista = {QStringLiteral("cod_fcst_pis"), QStringLiteral("des_cst_pis"),
                     QStringLiteral("dta_cst_pis")};
    // This is the same column ConfigurarFormulario passes in lower case; change both together.
    FCampoData = QStringLiteral("DTA_CST_PIS");
    FEditData = DTE_Data;
    FEditCodigo = E_Codigo;
    FEditDescricao = E_Codigo;
    FEditsBloqueadosAlteracao = {DTE_Data};
    FEditsBloqueadosGravacao = {DTE_Data};
    FEditsBloqueadosPesquisa = {DTE_Data};
}

void TF_CadCstPis::ConfigurarFormulario() {
    TF_CadTabelaCodigo::ConfigurarFormulario();
    ConfigurarTabela(&TCST_PIS::staticMetaObject,
                     QStringLiteral("Módulo de Cadastro de Código de Situação Tributária do Pis"),
                     QStringLiteral("CstPis"), QStringLiteral("dta_cst_pis"));
}
