/*
 * Builds the editor of one adjustment rule and feeds its lookups with SQL. The constructor binds
 * every editor to the form's dataset and gives each lookup two callbacks, one for its list and one
 * for its edit-time option. A state picked by the user goes on to UFEscolhida, which copies a
 * second value from the lookup's row into the rule. The parent observation is read by the
 * adjustment lookup and by AcertarChaveObjetoFilho, so it must stay alive as long as the form can
 * load lists.
 */
#include "U_CadObservacaoFiscalRegra.h"

#include <QFormLayout>

#include "U_CFOP.h"
#include "U_ClientDataSet.h"
#include "U_ComboVorstal.h"
#include "U_ContribCredAj.h"
#include "U_DM_Dados.h"
#include "U_Field.h"
#include "U_FuncoesJanelasAjustes.h"
#include "U_LookupComboVorstal.h"
#include "U_ObservacaoFiscal.h"
#include "U_TipoAjusteICMS.h"
#include "U_TipoAjusteIPI.h"
#include "U_UF.h"

TF_CadObservacaoFiscalRegra::TF_CadObservacaoFiscalRegra(QWidget* owner,
                                                         TConexaoServidor* ConexaoServidor,
                                                         TClasseNegocio* ObjetoPai)
    : TF_CadastroFilhoPadrao(owner, ConexaoServidor, ObjetoPai) {
    setObjectName(QStringLiteral("F_CadObservacaoFiscalRegra"));
    setWindowTitle(QStringLiteral("Cadastro de Regras de Ajustes da Observação Fiscal"));
    auto* l = new QFormLayout(P_Dados());
    LC_Cfop = NovoLookup(QStringLiteral("LC_Cfop"), QStringLiteral("COD_FCFOP"));
    LC_Cfop->SetOnCarregarListaOpcoes(
        [](QString& SQL, const QString& Valor) { SQL = TCFOP::SQLComboCfop(Valor); });
    LC_Cfop->SetOnCarregarListaOpcoesEdit(
        [](QString& SQL, const QString& Valor) { SQL = TCFOP::SQLComboCfop(Valor); });
    l->addRow(QStringLiteral("Código de Operação Fiscal (CFOP):"), LC_Cfop);
    // Both state lookups come from this helper and differ only in names, columns and label. The
    // CloseUp handler keeps descricao as a bare pointer, so callers must pass string literals,
    // which live as long as the program; a temporary buffer would dangle by the time a list
    // closes.
    const auto uf = [this, l](const char* nome, const char* campo, const char* descricao,
                              const char* rotulo) {
        TLookupComboVorstal* c = NovoLookup(QString::fromLatin1(nome), QString::fromLatin1(campo));
        c->SetOnCarregarListaOpcoes(
            [](QString& SQL, const QString& Valor) { SQL = TUF::SQLCOMBOCOD_UF_IBGE(Valor); });
        // The edit callback passes a number where the list callback above passes text. The value "
        // 35 " is trimmed and becomes 35, while an empty or non-numeric value becomes -1, which is
        // no IBGE state code.
        c->SetOnCarregarListaOpcoesEdit([](QString& SQL, const QString& Valor) {
            bool ok = false;
            const qint64 codigo = Valor.trimmed().toLongLong(&ok);
            SQL = TUF::SQLCOMBOCOD_UF_IBGE(ok ? codigo : -1);
        });
        connect(c, &TComboValores::CloseUp, this,
                [this, c, descricao] { UFEscolhida(c, descricao); });
        l->addRow(QString::fromLatin1(rotulo), c);
        return c;
    };
    LC_UFOrigem = uf("LC_UFOrigem", "UF_ORIGEM", "DES_UF_ORIGEM", "UF Origem");
    LC_UFDestino = uf("LC_UFDestino", "UF_DESTINO", "DES_UF_DESTINO", "UF Destino");
    LC_Ajuste = NovoLookup(QStringLiteral("LC_Ajuste"), QStringLiteral("COD_AJUSTE"));
    // Captures the parent pointer and not its fields, so kind, taxpayer and validity are read
    // again at each load of the list. With a parent of another class SQL stays as the caller
    // passed it.
    const auto ajuste = [ObjetoPai](QString& SQL, const QString& Valor) {
        const auto* obs = qobject_cast<const TObservacaoFiscal*>(ObjetoPai);
        if (obs != nullptr)
            SQL = SQLAjuste(obs->flg_tipo_observacao, Valor, obs->cod_fcontribuinte,
                            obs->dta_vigencia_observacao.ToQDate());
    };
    LC_Ajuste->SetOnCarregarListaOpcoes(ajuste);
    LC_Ajuste->SetOnCarregarListaOpcoesEdit(ajuste);
    l->addRow(QStringLiteral("Ajuste:"), LC_Ajuste);
    M_GrupoNcm = JanelasAjustes::NovoMemo(P_Dados(), DS_Dados(), QStringLiteral("M_GrupoNcm"),
                                          QStringLiteral("grupo_ncm"));
    l->addRow(QStringLiteral("&Grupos de NCM"), M_GrupoNcm);
    M_GrupoNcmEx = JanelasAjustes::NovoMemo(P_Dados(), DS_Dados(), QStringLiteral("M_GrupoNcmEx"),
                                            QStringLiteral("grupo_ncm_ex"));
    l->addRow(QStringLiteral("Grupos NCM (Exceção)"), M_GrupoNcmEx);
}

// The base runs first so that the values below are the ones that remain. The auto-increment name
// is emptied because a rule takes its observation key from the parent, through
// AcertarChaveObjetoFilho.
void TF_CadObservacaoFiscalRegra::ConfigurarFormulario() {
    TF_CadastroFilhoPadrao::ConfigurarFormulario();
    FClasseObjeto = &TObservacaoFiscalRegra::staticMetaObject;
    FTituloFormulario = QStringLiteral("Cadastro de Regras de Ajustes da Observação Fiscal");
    FHelpContext = QStringLiteral("ObservacaoFiscalRegra");
    FNomeCampoAutoInc.clear();
}

// Kinds "00" and "01" share one ICMS builder and differ only in its last flag. Data matters to
// "03" alone, which in turn ignores Contribuinte. The kind is compared as exact text, so "3" does
// not count as "03" and gives an empty string.
QString TF_CadObservacaoFiscalRegra::SQLAjuste(const QString& TipoObservacao, const QString& Valor,
                                               const QString& Contribuinte, const QDate& Data) {
    if (TipoObservacao == QLatin1String("00"))
        return TTipoAjusteICMS::SQLComboTipoAjusteICMS(Valor, Contribuinte, false, false);
    if (TipoObservacao == QLatin1String("01"))
        return TTipoAjusteICMS::SQLComboTipoAjusteICMS(Valor, Contribuinte, false, true);
    if (TipoObservacao == QLatin1String("02"))
        return TTipoAjusteIPI::SQLComboTipoAjusteIPI(Valor, Contribuinte);
    if (TipoObservacao == QLatin1String("03"))
        return TContribCredAj::SQLComboTipoAjusteContribuicoesVigentes(Valor, Data);
    return QString();
}

void TF_CadObservacaoFiscalRegra::AcertarChaveObjetoFilho(TClasseNegocio* ObjetoPai,
                                                          TClientDataSet* DataSet) {
    const auto* obs = qobject_cast<const TObservacaoFiscal*>(ObjetoPai);
    if (obs == nullptr || DataSet == nullptr)
        return;
    // Fields are written only in insert or edit state. A dataset already in one of them is left as
    // it is, so a new row goes on being an insertion.
    if (DataSet->State() != dsInsert && DataSet->State() != dsEdit)
        DataSet->Edit();
    // A column the dataset lacks is skipped silently, so a misspelt name here would show only as
    // an unfilled key.
    const auto definir = [DataSet](const char* campo, const QVariant& valor) {
        if (TField* f = DataSet->FindField(QString::fromLatin1(campo)))
            f->SetValue(valor);
    };
    definir("COD_FCONTRIBUINTE", obs->cod_fcontribuinte);
    definir("COD_OBSERVACAO_FISCAL", obs->cod_observacao_fiscal);
    // Uses the same ToQDate conversion as the adjustment lookup, so the stored validity and the
    // date that filters the codes agree.
    definir("DTA_VIGENCIA_OBSERVACAO", obs->dta_vigencia_observacao.ToQDate());
    definir("FLG_TIPO_OBSERVACAO", obs->flg_tipo_observacao);
}

// Scans the lookup's own rows for the chosen key and copies that row's COD_FUF into
// CampoDescricao. The scan moves the lookup dataset's cursor and leaves it on the match, or at the
// end when there is none.
void TF_CadObservacaoFiscalRegra::UFEscolhida(TLookupComboVorstal* Combo,
                                              const char* CampoDescricao) {
    TClientDataSet* linhas = Combo->DataSetLookup();
    TClientDataSet* ds = FDataSetFilho;
    const QString codigo = Combo->Value();
    if (linhas == nullptr || !linhas->Active() || ds == nullptr || codigo.isEmpty())
        return;
    for (linhas->First(); !linhas->Eof(); linhas->Next()) {
        // Only the row's side is trimmed: a key stored as "35 " matches the value "35", but "035"
        // does not.
        if (linhas->FieldByName(QStringLiteral("CHAVE_COMBO"))->AsString().trimmed() != codigo)
            continue;
        // Edit is reached only after a match, so a key that isn't found leaves the rule's dataset
        // in its former state.
        if (ds->State() != dsInsert && ds->State() != dsEdit)
            ds->Edit();
        if (TField* f = ds->FindField(QString::fromLatin1(CampoDescricao)))
            f->SetAsString(linhas->FieldByName(QStringLiteral("COD_FUF"))->AsString());
        return;
    }
}

// The panel becomes the combo's Qt parent and deletes it; adding it to the layout is left to the
// caller. If DM_Dados does not exist yet, the combo is still created, but without a connector.
TLookupComboVorstal* TF_CadObservacaoFiscalRegra::NovoLookup(const QString& Nome,
                                                             const QString& Campo) {
    auto* combo = new TLookupComboVorstal(P_Dados());
    combo->setObjectName(Nome);
    combo->SetDataSource(DS_Dados());
    combo->SetDataField(Campo);
    if (DM_Dados != nullptr)
        combo->SetZQConector(DM_Dados->ZQC_Dados());
    return combo;
}
