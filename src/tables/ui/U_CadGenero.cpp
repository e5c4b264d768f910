/*
 * Fits the shared code-table window to genres, adding no operation of its own. The constructor
 * creates the edits and hands them to the base through its F members; ConfigurarFormulario then
 * ties the window to TGenero.
 */
#include "U_CadGenero.h"

#include "U_DBDateTimeEditVorstal.h"
#include "U_DBEditVorstal.h"
#include "U_Genero.h"

TF_CadGenero::TF_CadGenero(QWidget* parent) : TF_CadTabelaCodigo(parent) {
    setObjectName(QStringLiteral("F_CadGenero"));
    E_Codigo = NovoEdit(QStringLiteral("E_Codigo"), QStringLiteral("COD_FGENERO"),
                        QStringLiteral("&Código"), 2);
    E_Descricao = NovoEdit(QStringLiteral("E_Descricao"), QStringLiteral("DES_GENERO"),
                           QStringLiteral("&Descrição"));
    DTE_Data =
        NovaData(QStringLiteral("DTE_Data"), QStringLiteral("DTA_GENERO"), QStringLiteral("Da&ta"));
    FColunasLista = {QStringLiteral("COD_FGENERO"), QStringLiteral("DES_GENERO"),
                     QStringLiteral("DTA_GENERO")};
    FCampoData = QStringLiteral("DTA_GENERO");
    FEditData = DTE_Data;
    FEditCodigo = E_Codigo;
    FEditDescricao = E_Descricao;
    // Altering a genre must leave its date as it was, so the date edit is listed here.
    FEditsBloqueadosAlteracao = {DTE_Data};
}

void TF_CadGenero::ConfigurarFormulario() {
    TF_CadTabelaCodigo::ConfigurarFormulario();
    // Comes after the base set-up, which knows nothing of TGenero.
    ConfigurarTabela(&TGenero::staticMetaObject, QStringLiteral("Módulo de Cadastro de Gêneros"),
                     QStringLiteral("Genero"), QStringLiteral("DTA_GENERO"),
                     QStringLiteral("Genero"));
}
