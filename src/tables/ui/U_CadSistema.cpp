/*
 * Binds two editors to the code and name of a source system and leaves the rest of the register's
 * work to the base window.
 */
#include "U_CadSistema.h"

#include "U_ClientDataSet.h"
#include "U_DBEditVorstal.h"
#include "U_Field.h"
#include "U_Sistema.h"

TF_CadSistema::TF_CadSistema(QWidget* parent) : TF_CadTabelaCodigo(parent) {
    setObjectName(QStringLiteral("F_CadSistema"));
    E_Codigo = NovoEdit(QStringLiteral("E_Codigo"), QStringLiteral("COD_FSISTEMA"),
                        QStringLiteral("&Código"), 10);
    E_Nome = NovoEdit(QStringLiteral("E_Nome"), QStringLiteral("NOM_FSISTEMA"),
                      QStringLiteral("&Descrição"));
    FColunasLista = {QStringLiteral("COD_FSISTEMA"), QStringLiteral("NOM_FSISTEMA")};
    FEditCodigo = E_Codigo;
    FEditDescricao = E_Nome;
}

void TF_CadSistema::ConfigurarFormulario() {
    TF_CadTabelaCodigo::ConfigurarFormulario();
    ConfigurarTabela(&TSistema::staticMetaObject, QStringLiteral("Módulo de Cadastro de Sistemas"),
                     QStringLiteral("Sistema"), QString(), QStringLiteral("Sistema"));
}

void TF_CadSistema::BB_IncluirClick() {
    // The base handler goes first so that the status lands in the row it opens; when the dataset
    // has no such column, the default is skipped.
    TF_CadTabelaCodigo::BB_IncluirClick();
    if (TField* f = CDS_Dados()->FindField(QStringLiteral("FLG_STATUS_REG")))
        f->SetAsInteger(1);
}
