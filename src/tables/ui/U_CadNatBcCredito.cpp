/*
 * Fits the shared code-table window to the natures of the credit base, which carry a start and an
 * end date. The constructor creates the edits and passes them to the base through its F members,
 * and ConfigurarFormulario ties the window to TNatBcCredito.
 */
#include "U_CadNatBcCredito.h"

#include "U_DBDateTimeEditVorstal.h"
#include "U_DBEditVorstal.h"
#include "U_NatBcCredito.h"

TF_CadNatBcCredito::TF_CadNatBcCredito(QWidget* parent) : TF_CadTabelaCodigo(parent) {
    setObjectName(QStringLiteral("F_CadNatBcCredito"));
    E_Codigo = NovoEdit(QStringLiteral("E_Codigo"), QStringLiteral("COD_FNAT_BC_CRED"),
                        QStringLiteral("&Código"), 2);
    E_Descricao = NovoEdit(QStringLiteral("E_Descricao"), QStringLiteral("DES_NAT_BC_CRED"),
                           QStringLiteral("D&escrição"));
    DTE_DtaIni = NovaData(QStringLiteral("DTE_DtaIni"), QStringLiteral("DTA_INI"),
                          QStringLiteral("&Data Inicial"));
    DTE_DtaFin = NovaData(QStringLiteral("DTE_DtaFin"), QStringLiteral("DTA_FIN"),
                          QStringLiteral("&Data Final"));

    FColunasLista = {QStringLiteral("COD_FNAT_BC_CRED"), QStringLiteral("DES_NAT_BC_CRED"),
                     QStringLiteral("DTA_INI"), QStringLiteral("DTA_FIN")};
    // The base has room for one date field and edit here, and the start date takes that role.
    FCampoData = QStringLiteral("DTA_INI");
    FEditData = DTE_DtaIni;
    FEditCodigo = E_Codigo;
    FEditDescricao = E_Descricao;
    // Altering blocks both dates, while the search list below names only the start date.
    FEditsBloqueadosAlteracao = {DTE_DtaIni, DTE_DtaFin};
    FEditsBloqueadosPesquisa = {DTE_DtaIni};
}

void TF_CadNatBcCredito::ConfigurarFormulario() {
    TF_CadTabelaCodigo::ConfigurarFormulario();
    // The fifth argument given by the windows that print a list is left out, as this one has none.
    ConfigurarTabela(&TNatBcCredito::staticMetaObject,
                     QStringLiteral("Módulo de Cadastro de Natureza de Base de Cálculo"),
                     QStringLiteral("NatBcCredito"), QStringLiteral("dta_ini"));
}
