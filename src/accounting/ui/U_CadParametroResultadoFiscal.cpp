/*
 * Sets up the fiscal-result window as a table of five tabs; the controls, lookups and locking
 * rules come from the base class.
 */
#include "U_CadParametroResultadoFiscal.h"

#include "U_ParametroResultadoFiscal.h"

TF_CadParametroResultadoFiscal::TF_CadParametroResultadoFiscal(QWidget* owner,
                                                               TConexaoServidor* ConexaoServidor,
                                                               TClasseNegocio* ObjetoPai)
    : TF_CadParametroDetalhe(owner, ConexaoServidor, ObjetoPai) {
    setObjectName(QStringLiteral("F_CadParametroResultadoFiscal"));
    // The second text forms the control and column names, so "SIMPLES" gives
    // LC_COD_CTA_DEB_SIMPLES. The label is empty because no tab here has a kind combo.
    MontarAbas({{"IRPJ", "IRPJ", false},
                {"PIS", "PIS", false},
                {"COFINS", "COFINS", false},
                {"CSLL", "CSLL", false},
                {"Simples", "SIMPLES", false}},
               QString());
}

void TF_CadParametroResultadoFiscal::ConfigurarFormulario() {
    TF_CadParametroDetalhe::ConfigurarFormulario();
    FClasseObjeto = &TParametroResultadoFiscal::staticMetaObject;
    FTituloFormulario = QStringLiteral("Módulo de Parâmetro de Resultado Fiscal");
    FTipoOperacao = toBrowser;
    FHelpContext = QStringLiteral("ParametroResultadoFiscal");
}
