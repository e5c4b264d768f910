#include "U_CadFundamentoLegal.h"

#include "U_ClientDataSet.h"
#include "U_ComboVorstal.h"
#include "U_DBEditVorstal.h"
#include "U_DBMemoVorstal.h"
#include "U_Field.h"
#include "U_FuncoesJanelasAjustes.h"
#include "U_FundamentoLegal.h"
#include "U_SessaoAjustes.h"
#include "U_TiposFiscais.h"

namespace {

TDBMemoVorstal* MemoFLegal(QWidget* Pai, TDataSource* Fonte, const char* Nome, const char* Campo) {
    auto* m = new TDBMemoVorstal(Pai);
    m->setObjectName(QString::fromLatin1(Nome));
    m->SetDataSource(Fonte);
    m->SetDataField(QString::fromLatin1(Campo));
    return m;
}

}  // namespace

TF_CadFundamentoLegal::TF_CadFundamentoLegal(QWidget* parent) : TF_CadTabelaCodigo(parent) {
    setObjectName(QStringLiteral("F_CadFundamentoLegal"));
    E_Codigo = NovoEdit(QStringLiteral("E_Codigo"), QStringLiteral("cod_flegal"),
                        QStringLiteral("&Código"), 60, true);
    E_Codigo->setToolTip(QStringLiteral("Refere-se ao código do sistema"));
    M_ocorrencia = MemoFLegal(P_Dados(), DS_Dados(), "M_ocorrencia", "ocorrencia");
    AdicionarEditor(M_ocorrencia, QStringLiteral("&Ocorrência"));
    M_FLegal = MemoFLegal(P_Dados(), DS_Dados(), "M_FLegal", "flegal");
    AdicionarEditor(M_FLegal, QStringLiteral("Fundamento &Legal"));
    QStringList itens, valores;
    TiposFiscais::MontarComboTipoApuracaoAjusteICMS(itens, valores);
    CB_Apuracao = JanelasAjustes::NovoCombo(P_Dados(), DS_Dados(), QStringLiteral("CB_Apuracao"),
                                            QStringLiteral("propria_st"), itens, valores);
    AdicionarEditor(CB_Apuracao, QStringLiteral("Apuração do Ajuste"));

    // Every column of the list.
    FColunasLista = {QStringLiteral("cod_fcontribuinte"), QStringLiteral("cod_flegal"),
                     QStringLiteral("ocorrencia"),        QStringLiteral("flegal"),
                     QStringLiteral("propria_st"),        QStringLiteral("cnpj_licenca")};
    FEditCodigo = E_Codigo;
    FEditDescricao = M_ocorrencia;
    // The code and the ledger are the key: kept on change.
    FEditsBloqueadosAlteracao = {E_Codigo, CB_Apuracao};
}

void TF_CadFundamentoLegal::ConfigurarFormulario() {
    TF_CadTabelaCodigo::ConfigurarFormulario();
    ConfigurarTabela(&TFundamentoLegal::staticMetaObject,
                     QStringLiteral("Módulo de Cadastro de Fundamento Legal"),
                     QStringLiteral("FundamentoLegal"));
}

void TF_CadFundamentoLegal::BB_IncluirClick() {
    TF_CadTabelaCodigo::BB_IncluirClick();
    if (FTipoOperacao != toInclusao)
        return;
    // The row's creator and the own ICMS ledger, unless chosen otherwise.
    TClientDataSet* ds = CDS_Dados();
    if (ds->State() != dsInsert && ds->State() != dsEdit)
        return;
    if (TField* f = ds->FindField(QStringLiteral("cod_fcontribuinte")); f && f->IsNull())
        f->SetAsString(SessaoAjustes::ContribuinteLogado());
    if (TField* f = ds->FindField(QStringLiteral("propria_st")); f && f->IsNull())
        f->SetAsInteger(0);
    E_Codigo->setEnabled(true);
    CB_Apuracao->setEnabled(true);
}
