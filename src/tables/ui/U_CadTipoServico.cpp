/*
 * Builds the service type register window on top of TF_CadTabelaCodigo. The constructor creates
 * the editors, binds them to their columns and fills the base's F… fields with the list columns,
 * the key editors and the locked ones. ConfigurarFormulario then names the business class and the
 * table's texts, and an insertion presets the type flag.
 */
#include "U_CadTipoServico.h"

#include "U_ClientDataSet.h"
#include "U_DBDateTimeEditVorstal.h"
#include "U_DBEditVorstal.h"
#include "U_DBMemoVorstal.h"
#include "U_Field.h"
#include "U_TipoServico.h"

TF_CadTipoServico::TF_CadTipoServico(QWidget* parent) : TF_CadTabelaCodigo(parent) {
    setObjectName(QStringLiteral("F_CadTipoServico"));
    E_Codigo = NovoEdit(QStringLiteral("E_Codigo"), QStringLiteral("COD_FTP_SERVICO"),
                        QStringLiteral("&Código"));
    E_Descricao = new TDBMemoVorstal(P_Dados());
    E_Descricao->setObjectName(QStringLiteral("E_Descricao"));
    E_Descricao->SetDataSource(DS_Dados());
    E_Descricao->SetDataField(QStringLiteral("DES_TP_SERVICO"));
    AdicionarEditor(E_Descricao, QStringLiteral("D&escrição"));
    DTE_Data = NovaData(QStringLiteral("DTE_Data"), QStringLiteral("DTA_TP_SERVICO"),
                        QStringLiteral("&Data Vigência"));
    DTE_Data->setEnabled(false);
    E_Tipo = NovoEdit(QStringLiteral("E_Tipo"), QStringLiteral("FLG_TP_SERVICO"),
                      QStringLiteral("&Tipo"), 1);
    FColunasLista = {QStringLiteral("cod_ftp_Servico"), QStringLiteral("des_tp_servico"),
                     QStringLiteral("dta_tp_Servico"), QStringLiteral("flg_tp_Servico")};
    FCampoData = QStringLiteral("DTA_TP_SERVICO");
    FEditData = DTE_Data;
    FEditCodigo = E_Codigo;
    FEditDescricao = E_Descricao;
    // The date editor goes into all three lists besides being disabled above, so unlocking it for
    // one mode means changing that mode's list as well.
    FEditsBloqueadosAlteracao = {DTE_Data};
    FEditsBloqueadosGravacao = {DTE_Data};
    FEditsBloqueadosPesquisa = {DTE_Data};
}

void TF_CadTipoServico::ConfigurarFormulario() {
    TF_CadTabelaCodigo::ConfigurarFormulario();
    ConfigurarTabela(&TTipoServico::staticMetaObject,
                     QStringLiteral("Módulo de Cadastro de Tipos de Serviços"),
                     QStringLiteral("TipoServico"), QStringLiteral("DTA_TP_SERVICO"));
}

void TF_CadTipoServico::BB_IncluirClick() {
    TF_CadTabelaCodigo::BB_IncluirClick();
    // The flag is set after the base's own insertion step; a dataset without this column is left
    // untouched instead of failing.
    if (TField* f = CDS_Dados()->FindField(QStringLiteral("FLG_TP_SERVICO")))
        f->SetAsString(QStringLiteral("A"));
}
