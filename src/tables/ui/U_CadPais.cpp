/*
 * Fits the shared code-table window to countries, adding no operation of its own. The constructor
 * creates the edits and hands them to the base through its F members; ConfigurarFormulario then
 * ties the window to TPais.
 */
#include "U_CadPais.h"

#include "U_DBDateTimeEditVorstal.h"
#include "U_DBEditVorstal.h"
#include "U_Pais.h"

TF_CadPais::TF_CadPais(QWidget* parent) : TF_CadTabelaCodigo(parent) {
    setObjectName(QStringLiteral("F_CadPais"));
    E_Codigo = NovoEdit(QStringLiteral("E_Codigo"), QStringLiteral("COD_FPAIS"),
                        QStringLiteral("&Código"), 5);
    E_Descricao = NovoEdit(QStringLiteral("E_Descricao"), QStringLiteral("DES_PAIS"),
                           QStringLiteral("&Descrição"));
    DTE_Data =
        NovaData(QStringLiteral("DTE_Data"), QStringLiteral("DTA_PAIS"), QStringLiteral("Da&ta"));
    FColunasLista = {QStringLiteral("COD_FPAIS"), QStringLiteral("DES_PAIS"),
                     QStringLiteral("DTA_PAIS")};
    FCampoData = QStringLiteral("DTA_PAIS");
    FEditData = DTE_Data;
    FEditCodigo = E_Codigo;
    FEditDescricao = E_Descricao;
    // Altering a country must leave its date as it was, so the date edit is listed here.
    FEditsBloqueadosAlteracao = {DTE_Data};
}

void TF_CadPais::ConfigurarFormulario() {
    TF_CadTabelaCodigo::ConfigurarFormulario();
    // Comes after the base set-up, which knows nothing of TPais.
    ConfigurarTabela(&TPais::staticMetaObject, QStringLiteral("Módulo de Cadastro de Países"),
                     QStringLiteral("Pais"), QStringLiteral("DTA_PAIS"), QStringLiteral("Pais"));
}
