/*
 * Edits one fiscal document linked to an ICMS payment obligation, as a child form of that
 * obligation. The parent object supplies the taxpayer for the establishment and participant
 * queries. For a new note, AcertarChaveObjetoFilho also copies the parent's taxpayer,
 * establishment and obligation number into the dataset. The private helpers create editors already
 * bound to the form's data source, and the constructor lays them out.
 */
#include "U_CadNotaRecolhimento.h"

#include <QFormLayout>

#include "U_ClientDataSet.h"
#include "U_ComboVorstal.h"
#include "U_DBEditVorstal.h"
#include "U_DM_Dados.h"
#include "U_Estabelecimento.h"
#include "U_Field.h"
#include "U_FuncoesJanelasAjustes.h"
#include "U_IcmsRecolhimento.h"
#include "U_LookupComboVorstal.h"
#include "U_Participante.h"
#include "U_Sistema.h"
#include "U_TiposFiscais.h"

namespace {

// Gives an empty taxpayer when the parent is null or not a TIcmsRecolhimento, so the queries are
// still built, but with an empty code.
QString ContribuinteDoRecolhimento(TClasseNegocio* Pai) {
    const auto* r = qobject_cast<const TIcmsRecolhimento*>(Pai);
    return r != nullptr ? r->cod_fcontribuinte : QString();
}

}  // namespace

TF_CadNotaRecolhimento::TF_CadNotaRecolhimento(QWidget* owner, TConexaoServidor* ConexaoServidor,
                                               TClasseNegocio* ObjetoPai)
    : TF_CadastroFilhoPadrao(owner, ConexaoServidor, ObjetoPai) {
    setObjectName(QStringLiteral("F_CadNotaRecolhimento"));
    setWindowTitle(QStringLiteral("Notas Fiscais Referentes ao Recolhimento.:"));
    auto* l = new QFormLayout(P_Dados());
    LC_Estabelecimento =
        NovoLookup(QStringLiteral("LC_Estabelecimento"), QStringLiteral("COD_FESTABELECIMENTO"));
    // Captures the parent pointer, not the taxpayer's code, so each query uses the code the parent
    // holds at that moment. The parent must therefore outlive these lookups.
    LC_Estabelecimento->SetOnCarregarListaOpcoes([ObjetoPai](QString& SQL, const QString& Valor) {
        SQL =
            TEstabelecimento::SQLComboEstabelecimento(ContribuinteDoRecolhimento(ObjetoPai), Valor);
    });
    LC_Estabelecimento->SetOnCarregarListaOpcoesEdit(
        [ObjetoPai](QString& SQL, const QString& Valor) {
            SQL = TEstabelecimento::SQLComboEstabelecimentoChave(
                ContribuinteDoRecolhimento(ObjetoPai), Valor);
        });
    // addRow makes the label a buddy of the editor, so the letter after & moves the focus there.
    // E, N, P, S, T, D and V are taken on this form; a new row needs another letter.
    l->addRow(QStringLiteral("&Estabelecimento"), LC_Estabelecimento);
    E_NumRecolhimento =
        NovoEdit(QStringLiteral("E_NumRecolhimento"), QStringLiteral("NUM_ICMS_RECOLHIMENTO"));
    l->addRow(QStringLiteral("&Nro. Recolhimento"), E_NumRecolhimento);
    LC_Participante =
        NovoLookup(QStringLiteral("LC_Participante"), QStringLiteral("COD_FPARTICIPANTE"));
    LC_Participante->SetOnCarregarListaOpcoes([ObjetoPai](QString& SQL, const QString& Valor) {
        SQL = TParticipante::SQLComboParticipante(Valor, ContribuinteDoRecolhimento(ObjetoPai));
    });
    LC_Participante->SetOnCarregarListaOpcoesEdit([ObjetoPai](QString& SQL, const QString& Valor) {
        SQL =
            TParticipante::SQLComboParticipanteChave(Valor, ContribuinteDoRecolhimento(ObjetoPai));
    });
    l->addRow(QStringLiteral("&Participante"), LC_Participante);
    LC_Sistema = NovoLookup(QStringLiteral("LC_Sistema"), QStringLiteral("COD_FSISTEMA"));
    LC_Sistema->SetOnCarregarListaOpcoes(
        [](QString& SQL, const QString& Valor) { SQL = TSistema::SQLComboSistema(Valor); });
    // Systems do not depend on the taxpayer, and the same query serves both the list and the
    // stored value.
    LC_Sistema->SetOnCarregarListaOpcoesEdit(
        [](QString& SQL, const QString& Valor) { SQL = TSistema::SQLComboSistema(Valor); });
    l->addRow(QStringLiteral("&Sistema"), LC_Sistema);
    QStringList itens;
    QStringList valores;
    // Fills texts and stored values as two parallel lists; both go to the combo together.
    TiposFiscais::MontarComboTipoDoctoFiscal(itens, valores);
    CB_TipoDocto = JanelasAjustes::NovoCombo(P_Dados(), DS_Dados(), QStringLiteral("CB_TipoDocto"),
                                             QStringLiteral("FLG_DOCTO_FISCAL"), itens, valores);
    l->addRow(QStringLiteral("&Tipo de Documento"), CB_TipoDocto);
    E_NumeroDocto = NovoEdit(QStringLiteral("E_NumeroDocto"), QStringLiteral("NUM_DOCTO_FISCAL"));
    l->addRow(QStringLiteral("Nro. &Documento"), E_NumeroDocto);
    E_Valor = NovoEdit(QStringLiteral("E_Valor"), QStringLiteral("VLR_RECOLHIMENTO"));
    l->addRow(QStringLiteral("&Vlr. Recolhimento"), E_Valor);
}

void TF_CadNotaRecolhimento::ConfigurarFormulario() {
    TF_CadastroFilhoPadrao::ConfigurarFormulario();
    FClasseObjeto = &TNotasRecolhimento::staticMetaObject;
    FTituloFormulario = QStringLiteral("Notas Fiscais Referentes ao Recolhimento.:");
    FHelpContext = QStringLiteral("NotaRecolhimento");
    // No auto-increment column is named: the note's key values come from the obligation and from
    // the editors.
    FNomeCampoAutoInc.clear();
}

void TF_CadNotaRecolhimento::AcertarChaveObjetoFilho(TClasseNegocio* ObjetoPai,
                                                     TClientDataSet* DataSet) {
    const auto* r = qobject_cast<const TIcmsRecolhimento*>(ObjetoPai);
    // An existing note keeps its own key; the parent's values are copied only on include, and only
    // from a parent of the expected class.
    if (r == nullptr || DataSet == nullptr || FTipoOperacao != toInclusao)
        return;
    // The fields can be written only while the dataset is in insert or edit state.
    if (DataSet->State() != dsInsert && DataSet->State() != dsEdit)
        DataSet->Edit();
    // Skips a column the dataset does not have instead of failing on a null field.
    const auto definir = [DataSet](const char* campo, const QVariant& valor) {
        if (TField* f = DataSet->FindField(QString::fromLatin1(campo)))
            f->SetValue(valor);
    };
    definir("COD_FCONTRIBUINTE", r->cod_fcontribuinte);
    // The lookup receives the establishment's option before the field is written below, so that
    // the bound combo has an item for the value.
    LC_Estabelecimento->SetarValorPadrao(
        TEstabelecimento::SQLComboEstabelecimento(r->cod_fcontribuinte, r->cod_festabelecimento));
    definir("COD_FESTABELECIMENTO", r->cod_festabelecimento);
    definir("NUM_ICMS_RECOLHIMENTO", r->num_icms_recolhimento);
}

TLookupComboVorstal* TF_CadNotaRecolhimento::NovoLookup(const QString& Nome, const QString& Campo) {
    auto* combo = new TLookupComboVorstal(P_Dados());
    combo->setObjectName(Nome);
    combo->SetDataSource(DS_Dados());
    combo->SetDataField(Campo);
    // Without the data module the combo is still created and bound, but gets no connector for its
    // queries.
    if (DM_Dados != nullptr)
        combo->SetZQConector(DM_Dados->ZQC_Dados());
    return combo;
}

TDBEditVorstal* TF_CadNotaRecolhimento::NovoEdit(const QString& Nome, const QString& Campo) {
    auto* e = new TDBEditVorstal(P_Dados());
    e->setObjectName(Nome);
    e->SetDataSource(DS_Dados());
    e->SetDataField(Campo);
    return e;
}
