/*
 * Builds the form for revenue natures by CST, with code, nature, description and start and end
 * dates bound to the record, and registers the table with the base class.
 */
#include "U_CadNatRec_CST.h"

#include "U_DBDateTimeEditVorstal.h"
#include "U_DBEditVorstal.h"
#include "U_DBMemoVorstal.h"
#include "U_FuncoesJanelasAjustes.h"
#include "U_NatRec_CST.h"

TF_CadNatRec_CST::TF_CadNatRec_CST(QWidget* parent) : TF_CadTabelaCodigo(parent) {
    setObjectName(QStringLiteral("F_CadNatRec_CST"));
    E_CST = NovoEdit(QStringLiteral("E_CST"), QStringLiteral("cod_fcst"),
                     QStringLiteral("Código Situação Tributária"), 2);
    E_NatRec = NovoEdit(QStringLiteral("E_NatRec"), QStringLiteral("cod_fnat_rec"),
                        QStringLiteral("Código Natureza de Receita"), 3);
    M_Descricao = JanelasAjustes::NovoMemo(P_Dados(), DS_Dados(), QStringLiteral("M_Descricao"),
                                           QStringLiteral("des_fnat_rec"), 500);
    // The memo comes from a helper that takes no caption, so it is added with its label here;
    // NovoEdit and NovaData receive theirs directly.
    AdicionarEditor(M_Descricao, QStringLiteral("Descrição Natureza de Receita"));
    DTE_Inicial = NovaData(QStringLiteral("DTE_Inicial"), QStringLiteral("dta_inicio"),
                           QStringLiteral("Data Inicial"));
    DTE_Final = NovaData(QStringLiteral("DTE_Final"), QStringLiteral("dta_termino"),
                         QStringLiteral("Data Final"));
    FColunasLista = {QStringLiteral("COD_FCST"), QStringLiteral("COD_FNAT_REC"),
                     QStringLiteral("DES_FNAT_REC"), QStringLiteral("DTA_INICIO"),
                     QStringLiteral("DTA_TERMINO")};
    // The CST editor alone fills the code role of the base class, although the nature has its own
    // code.
    FEditCodigo = E_CST;
    FEditDescricao = M_Descricao;
}

void TF_CadNatRec_CST::ConfigurarFormulario() {
    TF_CadTabelaCodigo::ConfigurarFormulario();
    // Passes no date column, unlike the adjustment forms, although the records carry dates.
    ConfigurarTabela(&TNatRec_CST::staticMetaObject,
                     QStringLiteral("Módulo de Cadastro de Natureza de Receita CST"),
                     QStringLiteral("NatRec_CST"));
}
