/*
 * Builds the register window of the states: the constructor binds three editors to their columns
 * and gives the base its list and key editors, and ConfigurarFormulario ties the window to TUF.
 */
#include "U_CadUf.h"

#include "U_DBEditVorstal.h"
#include "U_UF.h"

TF_CadUf::TF_CadUf(QWidget* parent) : TF_CadTabelaCodigo(parent) {
    setObjectName(QStringLiteral("F_CadUf"));
    E_Codigo = NovoEdit(QStringLiteral("E_Codigo"), QStringLiteral("COD_FUF"),
                        QStringLiteral("&Código"), 2, true);
    E_Descricao =
        NovoEdit(QStringLiteral("E_Descricao"), QStringLiteral("NOM_UF"), QStringLiteral("&Nome"));
    // Bound to the IBGE code column in spite of its name; the table's key is edited through
    // E_Codigo.
    E_Sigla = NovoEdit(QStringLiteral("E_Sigla"), QStringLiteral("COD_UF_IBGE"),
                       QStringLiteral("IBGE"), 2);
    FColunasLista = {QStringLiteral("COD_UF_IBGE"), QStringLiteral("COD_FUF"),
                     QStringLiteral("NOM_UF")};
    FEditCodigo = E_Codigo;
    FEditDescricao = E_Descricao;
    FEditsBloqueadosAlteracao = {E_Sigla};
}

void TF_CadUf::ConfigurarFormulario() {
    TF_CadTabelaCodigo::ConfigurarFormulario();
    ConfigurarTabela(&TUF::staticMetaObject,
                     QStringLiteral("Módulo de Cadastro de Unidades da Federação (UF)"),
                     QStringLiteral("Uf"), QString(), QStringLiteral("UF"));
}
