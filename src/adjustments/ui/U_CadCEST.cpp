/*
 * Sets up the register of CEST codes on top of a general code table form. The constructor creates
 * the two editors and hands them to the base class through inherited fields; ConfigurarFormulario
 * then names the business class and the titles.
 */
#include "U_CadCEST.h"

#include "U_CEST.h"
#include "U_DBEditVorstal.h"
#include "U_DBMemoVorstal.h"
#include "U_FuncoesJanelasAjustes.h"

TF_CadCEST::TF_CadCEST(QWidget* parent) : TF_CadTabelaCodigo(parent) {
    setObjectName(QStringLiteral("F_CadCEST"));
    E_Codigo = NovoEdit(QStringLiteral("E_Codigo"), QStringLiteral("COD_CEST"),
                        QStringLiteral("&Código"), 7);
    // NovoMemo is a free function and not a method of the form, so placing the memo on the page
    // takes the separate AdicionarEditor call below.
    M_Descricao = JanelasAjustes::NovoMemo(P_Dados(), DS_Dados(), QStringLiteral("M_Descricao"),
                                           QStringLiteral("DES_CEST"), 1000);
    AdicionarEditor(M_Descricao, QStringLiteral("&Descrição"));
    FColunasLista = {QStringLiteral("COD_CEST"), QStringLiteral("DES_CEST")};
    FEditCodigo = E_Codigo;
    FEditDescricao = M_Descricao;
}

void TF_CadCEST::ConfigurarFormulario() {
    TF_CadTabelaCodigo::ConfigurarFormulario();
    ConfigurarTabela(&TCEST::staticMetaObject, QStringLiteral("Módulo de Cadastro CEST"),
                     QStringLiteral("CEST"));
}
