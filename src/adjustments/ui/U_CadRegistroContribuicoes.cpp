/*
 * Gives the contribution register windows their common editors and rules. The factory methods
 * create lookups and combos bound to the form's dataset, and the ones restricted to a taxpayer ask
 * the session for it at each query. The establishment lookup and the extemporaneous pair exist
 * only after their factories have run, so the code that uses them later tests for null first. The
 * date rule is driven from two sides: the data source's change signal and the start of an
 * alteration.
 */
#include "U_CadRegistroContribuicoes.h"

#include "U_ClientDataSet.h"
#include "U_ComboVorstal.h"
#include "U_DBCheckBoxVorstal.h"
#include "U_DBDateTimeEditVorstal.h"
#include "U_DataSource.h"
#include "U_Estabelecimento.h"
#include "U_Field.h"
#include "U_FuncoesJanelasAjustes.h"
#include "U_LookupComboVorstal.h"
#include "U_Participante.h"
#include "U_SessaoAjustes.h"

TF_CadRegistroContribuicoes::TF_CadRegistroContribuicoes(QWidget* parent)
    : TF_CadTabelaCodigo(parent) {}

void TF_CadRegistroContribuicoes::ConfigurarFormulario() {
    TF_CadTabelaCodigo::ConfigurarFormulario();
    // Copied once, after the base's setup, so a derived window must fill FCampoNumero before this
    // method runs; a later change would not reach the base.
    FNomeCampoAutoInc = FCampoNumero;
}

TLookupComboVorstal* TF_CadRegistroContribuicoes::NovoEstabelecimento() {
    LC_Estabelecimento =
        NovoLookup(QStringLiteral("LC_Estabelecimento"), QStringLiteral("COD_FESTABELECIMENTO"),
                   QStringLiteral("Estabelecimento"), 0);
    // The list query searches by the typed text, while the edit query below finds one
    // establishment by its key.
    LC_Estabelecimento->SetOnCarregarListaOpcoes([](QString& SQL, const QString& Valor) {
        SQL = TEstabelecimento::SQLComboEstabelecimento(SessaoAjustes::ContribuinteLogado(), Valor);
    });
    LC_Estabelecimento->SetOnCarregarListaOpcoesEdit([](QString& SQL, const QString& Valor) {
        SQL = TEstabelecimento::SQLComboEstabelecimentoChave(SessaoAjustes::ContribuinteLogado(),
                                                             Valor);
    });
    return LC_Estabelecimento;
}

TLookupComboVorstal* TF_CadRegistroContribuicoes::NovoParticipante(const QString& Nome,
                                                                   const QString& Rotulo) {
    auto* c = NovoLookup(Nome, QStringLiteral("COD_FPARTICIPANTE"), Rotulo, 4);
    c->SetOnCarregarListaOpcoes([](QString& SQL, const QString& Valor) {
        // The participant builders take the value first and the taxpayer second, the reverse of
        // the establishment builders above.
        SQL = TParticipante::SQLComboParticipante(Valor, SessaoAjustes::ContribuinteLogado());
    });
    c->SetOnCarregarListaOpcoesEdit([](QString& SQL, const QString& Valor) {
        SQL = TParticipante::SQLComboParticipanteChave(Valor, SessaoAjustes::ContribuinteLogado());
    });
    return c;
}

TDBComboBoxVorstal* TF_CadRegistroContribuicoes::NovoComboFiscal(const QString& Nome,
                                                                 const QString& Campo,
                                                                 const QString& Rotulo,
                                                                 TMontarCombo Montar) {
    QStringList itens;
    QStringList valores;
    // The options are built once, here, and stay fixed for the life of the combo.
    Montar(itens, valores);
    auto* c = JanelasAjustes::NovoCombo(P_Dados(), DS_Dados(), Nome, Campo, itens, valores);
    AdicionarEditor(c, Rotulo);
    return c;
}

// PorTexto serves the typed search and PorCodigo the edit-time option. Both pointers are captured
// by value, so the callbacks remain valid after this method returns. When ChaveInteira rejects the
// value, SQL becomes empty and PorCodigo is not called.
TLookupComboVorstal* TF_CadRegistroContribuicoes::NovoLookupInteiro(
    const QString& Nome, const QString& Campo, const QString& Rotulo,
    QString (*PorTexto)(const QString&), QString (*PorCodigo)(qint64)) {
    auto* c = NovoLookup(Nome, Campo, Rotulo, 0);
    c->SetOnCarregarListaOpcoes(
        [PorTexto](QString& SQL, const QString& Valor) { SQL = PorTexto(Valor); });
    c->SetOnCarregarListaOpcoesEdit([PorCodigo](QString& SQL, const QString& Valor) {
        qint64 n = 0;
        SQL = JanelasAjustes::ChaveInteira(Valor, n) ? PorCodigo(n) : QString();
    });
    return c;
}

void TF_CadRegistroContribuicoes::NovoExtemporaneo(const QString& CampoIndicador,
                                                   const QString& CampoData) {
    // The names are kept for the signal handler and the rule, which run long after this call.
    // There is room for one pair, so a window can call this method only once.
    FCampoExtemporaneo = CampoIndicador;
    FCampoDataExtemporanea = CampoData;
    CB_Extemporaneo =
        JanelasAjustes::NovaCaixa(P_Dados(), DS_Dados(), QStringLiteral("CB_Extemporaneo"),
                                  QStringLiteral("Extemporâneo?"), CampoIndicador);
    AdicionarEditor(CB_Extemporaneo, QString());
    DTE_Extemporanea =
        NovaData(QStringLiteral("DTE_Extemporanea"), CampoData, QStringLiteral("Dt Extemporânea"));
    // Reacts to a change of the indicator column alone, in whatever letter case its name arrives.
    // A signal without a field is ignored, which is why BB_AlterarClick runs the rule itself.
    // Clearing the date cannot start the rule again, since that signal would carry the date
    // column's name.
    connect(DS_Dados(), &TDataSource::DataChange, this, [this](TField* Campo) {
        if (Campo != nullptr &&
            Campo->FieldName().compare(FCampoExtemporaneo, Qt::CaseInsensitive) == 0)
            AplicarRegraExtemporanea();
    });
}

void TF_CadRegistroContribuicoes::AplicarRegraExtemporanea() {
    if (CB_Extemporaneo == nullptr)
        return;
    TClientDataSet* ds = CDS_Dados();
    if (ds->State() != dsInsert && ds->State() != dsEdit)
        return;
    const TField* f = ds->FindField(FCampoExtemporaneo);
    // Only an exact "S" counts as ticked; "N", a null or a missing column closes the date editor
    // and empties the date. The IsNull test below avoids touching a date that is already empty.
    const bool marcado = f != nullptr && f->AsString() == QLatin1String("S");
    DTE_Extemporanea->setEnabled(marcado);
    if (!marcado)
        if (TField* d = ds->FindField(FCampoDataExtemporanea); d != nullptr && !d->IsNull())
            d->Clear();
}

// Columns the window's table lacks are skipped, so windows over different tables can share the
// same defaults. The caller must have the dataset in insert or edit state.
void TF_CadRegistroContribuicoes::Definir(const QString& Campo, const QVariant& Valor) {
    if (TField* f = CDS_Dados()->FindField(Campo))
        f->SetValue(Valor);
}

void TF_CadRegistroContribuicoes::BB_IncluirClick() {
    TF_CadTabelaCodigo::BB_IncluirClick();
    // Without a started inclusion nothing below may run, or the defaults would land on an existing
    // row.
    if (FTipoOperacao != toInclusao)
        return;
    Definir(QStringLiteral("COD_FCONTRIBUINTE"), SessaoAjustes::ContribuinteLogado());
    if (FComSistema) {
        Definir(QStringLiteral("FLG_STATUS_REG"), 1);
        Definir(QStringLiteral("COD_FSISTEMA"), QStringLiteral("LEDRAVON01"));
    }
    // Applies only if the new row already holds an establishment that isn't blank. The lookup then
    // receives the query by key, so it fetches that one and not the whole list.
    const TField* e = CDS_Dados()->FindField(QStringLiteral("COD_FESTABELECIMENTO"));
    if (LC_Estabelecimento != nullptr && e != nullptr && !e->AsString().trimmed().isEmpty())
        LC_Estabelecimento->SetarValorPadrao(TEstabelecimento::SQLComboEstabelecimentoChave(
            SessaoAjustes::ContribuinteLogado(), e->AsString().trimmed()));
}

void TF_CadRegistroContribuicoes::BB_AlterarClick() {
    TF_CadTabelaCodigo::BB_AlterarClick();
    // Sets the date editor for the record just opened. A record whose indicator isn't "S" but
    // which still has a date loses that date as soon as the alteration begins.
    if (FTipoOperacao == toAlteracao)
        AplicarRegraExtemporanea();
}
