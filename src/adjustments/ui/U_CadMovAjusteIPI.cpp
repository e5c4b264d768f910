/*
 * Builds the form for manual IPI adjustment entries and binds its editors to the columns of the
 * entry's dataset. The lookups fetch their options through handlers that put the logged taxpayer
 * into each query. After the base class has started an include or alter, the form completes the
 * record: a new entry gets its taxpayer and establishment option, and in both cases a missing
 * process is shown as "Nenhum".
 */
#include "U_CadMovAjusteIPI.h"

#include "U_ClientDataSet.h"
#include "U_DBDateTimeEditVorstal.h"
#include "U_DBEditVorstal.h"
#include "U_DBMemoVorstal.h"
#include "U_Estabelecimento.h"
#include "U_Field.h"
#include "U_FuncoesJanelasAjustes.h"
#include "U_LookupComboVorstal.h"
#include "U_MovAjusteIPI.h"
#include "U_PROCESSO_REF.h"
#include "U_SessaoAjustes.h"
#include "U_TipoAjusteIPI.h"

TF_CadMovAjusteIPI::TF_CadMovAjusteIPI(QWidget* parent) : TF_CadTabelaCodigo(parent) {
    setObjectName(QStringLiteral("F_CadMovAjusteIPI"));
    LC_Estabelecimento =
        NovoLookup(QStringLiteral("LC_Estabelecimento"), QStringLiteral("COD_FESTABELECIMENTO"),
                   QStringLiteral("Estabelecimento"), 0);
    // The handler returns its query through the SQL reference. The taxpayer is read from the
    // session on each call, so nothing from the time of construction is kept.
    LC_Estabelecimento->SetOnCarregarListaOpcoes([](QString& SQL, const QString& Valor) {
        SQL = TEstabelecimento::SQLComboEstabelecimento(SessaoAjustes::ContribuinteLogado(), Valor);
    });
    LC_Estabelecimento->SetOnCarregarListaOpcoesEdit([](QString& SQL, const QString& Valor) {
        SQL = TEstabelecimento::SQLComboEstabelecimentoChave(SessaoAjustes::ContribuinteLogado(),
                                                             Valor);
    });
    DTE_Competencia = NovaData(QStringLiteral("DTE_Competencia"), QStringLiteral("dta_ajuste"),
                               QStringLiteral("Competência"));
    E_Valor = NovoEdit(QStringLiteral("E_Valor"), QStringLiteral("VLR_AJUSTE"),
                       QStringLiteral("Valor do IPI"));
    LC_CodigoAjuste =
        NovoLookup(QStringLiteral("LC_CodigoAjuste"), QStringLiteral("cod_ajuste_ipi"),
                   QStringLiteral("Código do Ajuste"), 0);
    LC_CodigoAjuste->SetOnCarregarListaOpcoes([](QString& SQL, const QString& Valor) {
        SQL = TTipoAjusteIPI::SQLComboTipoAjusteIPI(Valor, SessaoAjustes::ContribuinteLogado());
    });
    // The key query needs just the code and the taxpayer; unlike the ICMS form, no validity date
    // of the entry takes part, so this handler captures nothing.
    LC_CodigoAjuste->SetOnCarregarListaOpcoesEdit([](QString& SQL, const QString& Valor) {
        SQL =
            TTipoAjusteIPI::SQLComboTipoAjusteIPIChave(Valor, SessaoAjustes::ContribuinteLogado());
    });
    M_TextoComplementar =
        JanelasAjustes::NovoMemo(P_Dados(), DS_Dados(), QStringLiteral("M_TextoComplementar"),
                                 QStringLiteral("des_complemento"));
    // NovoMemo takes no caption, so the memo is placed on the form with its label in this separate
    // step.
    AdicionarEditor(M_TextoComplementar, QStringLiteral("Texto Complementar"));
    LC_ProcessoRef =
        NovoLookup(QStringLiteral("LC_ProcessoRef"), QStringLiteral("IDT_PROCESSO_REF"),
                   QStringLiteral("Processo Referenciado"), 0);
    LC_ProcessoRef->SetOnCarregarListaOpcoes([](QString& SQL, const QString& Valor) {
        SQL = TPROCESSO_REF::SQLComboProcessoRef(Valor, SessaoAjustes::ContribuinteLogado(),
                                                 SessaoAjustes::LicencaLogada());
    });
    LC_ProcessoRef->SetOnCarregarListaOpcoesEdit([](QString& SQL, const QString& Valor) {
        SQL = TPROCESSO_REF::SQLComboProcessoRefChave(Valor, SessaoAjustes::ContribuinteLogado(),
                                                      SessaoAjustes::LicencaLogada());
    });

    FColunasLista = {QStringLiteral("COD_FESTABELECIMENTO"), QStringLiteral("DTA_AJUSTE"),
                     QStringLiteral("COD_AJUSTE_IPI"),       QStringLiteral("DES_COMPLEMENTO"),
                     QStringLiteral("VLR_AJUSTE"),           QStringLiteral("IDT_PROCESSO_REF")};
    // These two editors fill the code and description roles of the base class.
    FEditCodigo = LC_Estabelecimento;
    FEditDescricao = E_Valor;
}

void TF_CadMovAjusteIPI::ConfigurarFormulario() {
    TF_CadTabelaCodigo::ConfigurarFormulario();
    ConfigurarTabela(&TMovAjusteIPI::staticMetaObject,
                     QStringLiteral("Módulo de Cadastro de Ajustes para Apuração do IPI"),
                     QStringLiteral("MovAjusteIPI"), QStringLiteral("dta_ajuste"));
    CB_PeriodoAuto()->setChecked(true);
}

// An absent field, a null and the number 0 all count as no process. For example, a stored 0
// replaces the items with "Nenhum" alone, while a stored 15 leaves the lookup as it is.
void TF_CadMovAjusteIPI::AcertarProcessoNenhum() {
    const TField* f = CDS_Dados()->FindField(QStringLiteral("IDT_PROCESSO_REF"));
    if (f == nullptr || f->IsNull() || f->AsInteger() == 0) {
        LC_ProcessoRef->LimparItensValores();
        LC_ProcessoRef->AddItemValue(QStringLiteral("Nenhum"),
                                     LC_ProcessoRef->CodOpcaoNenhumDefault());
        // The value is set after its item has been added, so that the selection has an item to
        // match.
        LC_ProcessoRef->SetValue(LC_ProcessoRef->CodOpcaoNenhumDefault());
    }
}

void TF_CadMovAjusteIPI::BB_IncluirClick() {
    TF_CadTabelaCodigo::BB_IncluirClick();
    // If the base class did not enter the include operation, the record must not be touched.
    if (FTipoOperacao != toInclusao)
        return;
    // No editor holds the taxpayer, so the new entry takes it from the session here.
    if (TField* f = CDS_Dados()->FindField(QStringLiteral("COD_FCONTRIBUINTE")))
        f->SetAsString(SessaoAjustes::ContribuinteLogado());
    AcertarProcessoNenhum();
    const TField* e = CDS_Dados()->FindField(QStringLiteral("COD_FESTABELECIMENTO"));
    // An establishment already present in the new record, blanks not counted, has its option
    // loaded by key; otherwise the lookup is left alone.
    if (e != nullptr && !e->IsNull() && !e->AsString().trimmed().isEmpty())
        LC_Estabelecimento->SetarValorPadrao(TEstabelecimento::SQLComboEstabelecimentoChave(
            SessaoAjustes::ContribuinteLogado(), e->AsString().trimmed()));
}

void TF_CadMovAjusteIPI::BB_AlterarClick() {
    TF_CadTabelaCodigo::BB_AlterarClick();
    // Adjusts the process lookup only once the alter operation is under way, since the test reads
    // the current record.
    if (FTipoOperacao == toAlteracao)
        AcertarProcessoNenhum();
}
