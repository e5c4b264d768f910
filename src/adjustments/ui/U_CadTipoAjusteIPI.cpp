#include "U_CadTipoAjusteIPI.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

#include "U_ClientDataSet.h"
#include "U_DBCheckBoxVorstal.h"
#include "U_DBDateTimeEditVorstal.h"
#include "U_DBEditVorstal.h"
#include "U_DBMemoVorstal.h"
#include "U_Field.h"
#include "U_FuncoesJanelasAjustes.h"
#include "U_SessaoAjustes.h"
#include "U_TipoAjusteIPI.h"

TF_CadTipoAjusteIPI::TF_CadTipoAjusteIPI(QWidget* parent) : TF_CadTabelaCodigo(parent) {
    setObjectName(QStringLiteral("F_CadTipoAjusteIPI"));
    E_Codigo = NovoEdit(QStringLiteral("E_Codigo"), QStringLiteral("cod_ajuste_ipi"),
                        QStringLiteral("&Código"), 3);
    E_Codigo->setToolTip(QStringLiteral("Refere-se ao código do sistema"));
    // The column is wider than the code: the edit keeps to three characters.
    E_Codigo->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral(".{0,3}")), E_Codigo));
    DTE_Vigencia = NovaData(QStringLiteral("DTE_Vigencia"), QStringLiteral("dta_vigencia"),
                            QStringLiteral("&Vigência"));
    M_Descricao = JanelasAjustes::NovoMemo(P_Dados(), DS_Dados(), QStringLiteral("M_Descricao"),
                                           QStringLiteral("des_ajuste_ipi"));
    AdicionarEditor(M_Descricao, QStringLiteral("&Descrição"));
    M_DispositivoLegal =
        JanelasAjustes::NovoMemo(P_Dados(), DS_Dados(), QStringLiteral("M_DispositivoLegal"),
                                 QStringLiteral("des_dispositivo_legal"));
    AdicionarEditor(M_DispositivoLegal, QStringLiteral("Dispositivo &Legal"));
    GB_TipoOperacao = new QGroupBox(QStringLiteral("Tipo da Operação de Ajuste: "), P_Dados());
    GB_TipoOperacao->setObjectName(QStringLiteral("GB_TipoOperacao"));
    auto* tipo = new QHBoxLayout(GB_TipoOperacao);
    CB_Debito = JanelasAjustes::NovaCaixa(
        GB_TipoOperacao, DS_Dados(), QStringLiteral("CB_Debito"), QStringLiteral("Dédito"),
        QStringLiteral("flg_tipo_ajuste"), QStringLiteral("D"), QStringLiteral("C"));
    CB_Credito = JanelasAjustes::NovaCaixa(
        GB_TipoOperacao, DS_Dados(), QStringLiteral("CB_Credito"), QStringLiteral("Crédito"),
        QStringLiteral("flg_tipo_ajuste"), QStringLiteral("C"), QStringLiteral("D"));
    tipo->addWidget(CB_Debito);
    tipo->addWidget(CB_Credito);
    AdicionarEditor(GB_TipoOperacao, QString());

    FColunasLista = {QStringLiteral("COD_AJUSTE_IPI"),
                     QStringLiteral("DES_AJUSTE_IPI"),
                     QStringLiteral("DES_DISPOSITIVO_LEGAL"),
                     QStringLiteral("FLG_TIPO_AJUSTE"),
                     QStringLiteral("FLG_ATIVO"),
                     QStringLiteral("DTA_VIGENCIA")};
    FEditCodigo = E_Codigo;
    FEditDescricao = M_Descricao;
}

void TF_CadTipoAjusteIPI::ConfigurarFormulario() {
    TF_CadTabelaCodigo::ConfigurarFormulario();
    ConfigurarTabela(&TTipoAjusteIPI::staticMetaObject,
                     QStringLiteral("Módulo de Cadastro de Tipos de Ajustes para IPI"),
                     QStringLiteral("TipoAjusteIPI"), QStringLiteral("dta_vigencia"));
}

void TF_CadTipoAjusteIPI::BB_IncluirClick() {
    TF_CadTabelaCodigo::BB_IncluirClick();
    if (FTipoOperacao != toInclusao)
        return;
    if (TField* f = CDS_Dados()->FindField(QStringLiteral("COD_FCONTRIBUINTE")))
        f->SetAsString(SessaoAjustes::ContribuinteLogado());
}
