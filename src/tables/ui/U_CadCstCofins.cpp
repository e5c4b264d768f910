/*
 * Sets up the COFINS situation register, with a numeric code, a description and a registration
 * date the user cannot type. The constructor builds the editors and fills the base's fields;
 * ConfigurarFormulario then ties them to the business class.
 */
#include "U_CadCstCofins.h"

#include <QRegularExpressionValidator>

#include "U_CST_COFINS.h"
#include "U_DBDateTimeEditVorstal.h"
#include "U_DBEditVorstal.h"

TF_CadCstCofins::TF_CadCstCofins(QWidget* parent) : TF_CadTabelaCodigo(parent) {
    setObjectName(QStringLiteral("F_CadCstCofins"));
    // The validator must match the whole text: "5" and "49" pass, "123" and "A1" are refused, and
    // an empty edit is still acceptable to it. The edit owns the validator, since setValidator
    // does not take ownership.
    E_Codigo = NovoEdit(QStringLiteral("E_Codigo"), QStringLiteral("COD_FCST_COFINS"),
                        QStringLiteral("&Código"), 2);
    // The code is a number: the field's size does not limit the edit, the validator does.
    E_Codigo->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]{0,2}")), E_Codigo));
    E_Descricao = NovoEdit(QStringLiteral("E_Descricao"), QStringLiteral("DES_CST_COFINS"),
                           QStringLiteral("&Descricao"));
    DTE_Data = NovaData(QStringLiteral("DTE_Data"), QStringLiteral("DTA_CST_COFINS"),
                        QStringLiteral("&Data"));
    DTE_Data->setEnabled(false);
    FColunasLista = {QStringLiteral("cod_fcst_cofins"), QStringLiteral("des_cst_cofins"),
                     QStringLiteral("dta_cst_cofins")};
    FCampoData = QStringLiteral("DTA_CST_COFINS");
    FEditData = DTE_Data;
    FEditCodigo = E_Codigo;
    FEditDescricao = E_Descricao;
    // These lists keep the date locked when altering, saving and searching, in line with its
    // disabled start.
    FEditsBloqueadosAlteracao = {DTE_Data};
    FEditsBloqueadosGravacao = {DTE_Data};
    FEditsBloqueadosPesquisa = {DTE_Data};
}

void TF_CadCstCofins::ConfigurarFormulario() {
    TF_CadTabelaCodigo::ConfigurarFormulario();
    ConfigurarTabela(
        &TCST_COFINS::staticMetaObject,
        QStringLiteral("Módulo de Cadastro de Código de Situação Tributária do Cofins"),
        QStringLiteral("CstCofins"), QStringLiteral("dta_cst_cofins"));
}
