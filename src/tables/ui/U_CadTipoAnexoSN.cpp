#include "U_CadTipoAnexoSN.h"

#include "U_ClientDataSet.h"
#include "U_ComboVorstal.h"
#include "U_DBEditVorstal.h"
#include "U_FuncoesVisuais.h"
#include "U_TipoAnexoSN.h"
#include "U_TiposFiscais.h"

TF_CadTipoAnexoSN::TF_CadTipoAnexoSN(QWidget* parent) : TF_CadTabelaCodigo(parent) {
    setObjectName(QStringLiteral("F_CadTipoAnexoSN"));
    E_Codigo = NovoEdit(QStringLiteral("E_Codigo"), QStringLiteral("COD_TIPO_ANEXO_SN"),
                        QStringLiteral("&Código"), 10);
    E_Descricao = NovoEdit(QStringLiteral("E_Descricao"), QStringLiteral("DES_TIPO_ANEXO_SN"),
                           QStringLiteral("&Anexo"), 100);
    CB_TipoAtividade = new TDBComboBoxVorstal(P_Dados());
    CB_TipoAtividade->setObjectName(QStringLiteral("CB_TipoAtividade"));
    CB_TipoAtividade->SetDataSource(DS_Dados());
    CB_TipoAtividade->SetDataField(QStringLiteral("FLG_IND_ATIV"));
    TClientDataSet indicadores;
    TiposFiscais::MontarDataSetTipoAtividade(&indicadores);
    FuncoesVisuais::MontarDBComboBox(indicadores, *CB_TipoAtividade);
    AdicionarEditor(CB_TipoAtividade, QStringLiteral("Tipo de Atividade"));
    FColunasLista = {QStringLiteral("COD_TIPO_ANEXO_SN"), QStringLiteral("DES_TIPO_ANEXO_SN"),
                     QStringLiteral("DES_IND_ATIV")};
    FEditCodigo = E_Codigo;
    FEditDescricao = E_Descricao;
}

void TF_CadTipoAnexoSN::ConfigurarFormulario() {
    TF_CadTabelaCodigo::ConfigurarFormulario();
    ConfigurarTabela(&TTipoAnexoSN::staticMetaObject,
                     QStringLiteral("Módulo de Cadastro de Tipos de Anexos (Simples Nacional)"),
                     QStringLiteral("TipoAnexoSN"));
}
