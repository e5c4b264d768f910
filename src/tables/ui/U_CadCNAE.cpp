/*
 * Builds the CNAE register and keeps its linked check boxes consistent while a row is being
 * included or altered. The constructor binds seven S/N boxes and connects the clicks to the
 * handlers. A click on the dependence box enables or clears the questions, and a click on a
 * question can set the obligatory flag; both write through GravarFlag, which updates the dataset
 * row and the business object together. Leaving the obligatory box copies its state to the object
 * by way of the event filter.
 */
#include "U_CadCNAE.h"

#include <QEvent>
#include <QGroupBox>
#include <QVBoxLayout>

#include "U_CNAE.h"
#include "U_ClientDataSet.h"
#include "U_DBCheckBoxVorstal.h"
#include "U_DBEditVorstal.h"
#include "U_DataSource.h"
#include "U_Field.h"
#include "U_FuncoesVisuais.h"

TF_CadCNAE::TF_CadCNAE(QWidget* parent) : TF_CadTabelaCodigo(parent) {
    setObjectName(QStringLiteral("F_CadCNAE"));
    E_Codigo = NovoEdit(QStringLiteral("E_Codigo"), QStringLiteral("COD_CNAE"),
                        QStringLiteral("Código CNAE"), 10);
    E_Descricao = NovoEdit(QStringLiteral("E_Descricao"), QStringLiteral("DES_DESCRICAO"),
                           QStringLiteral("Descrição"));
    CB_InscricaoObrigatoria = NovaCaixa(
        QStringLiteral("CB_InscricaoObrigatoria"), QStringLiteral("FLG_INSCRICAOOBRIGATORIA"),
        QStringLiteral("Inscrição Estadual Obrigatória"), P_Dados());
    AdicionarEditor(CB_InscricaoObrigatoria, QString());
    CB_DependeQuestoes =
        NovaCaixa(QStringLiteral("CB_DependeQuestoes"), QStringLiteral("FLG_DEPENDEDASQUESTOES"),
                  QStringLiteral("Inscrição Estadual Obrigatória caso: "), P_Dados());
    AdicionarEditor(CB_DependeQuestoes, QString());
    G_Questoes = new QGroupBox(P_Dados());
    G_Questoes->setObjectName(QStringLiteral("G_Questoes"));
    auto* l = new QVBoxLayout(G_Questoes);
    CB_ForneceMaterial = NovaCaixa(
        QStringLiteral("CB_ForneceMaterial"), QStringLiteral("FLG_FORNECE_MATERIAL"),
        QStringLiteral("O material seja fornecido pelo executante do serviço"), G_Questoes);
    CB_TranspIntermunicipal = NovaCaixa(
        QStringLiteral("CB_TranspIntermunicipal"), QStringLiteral("FLG_TRANSPINTERMUNICIPAL"),
        QStringLiteral("Exista prestação de serviço de transporte intermunicipal ou Interestadual"),
        G_Questoes);
    CB_FornecePecas =
        NovaCaixa(QStringLiteral("CB_FornecePecas"), QStringLiteral("FLG_FORNECE_PECAS"),
                  QStringLiteral("Exista fornecimento de partes e/ou peças"), G_Questoes);
    CB_TranspInternacional = NovaCaixa(
        QStringLiteral("CB_TranspInternacional"), QStringLiteral("FLG_TRANSPINTERNACIONAL"),
        QStringLiteral("Exista prestação de serviço de transporte intermunicipal, interestadual "
                       "ou internacional"),
        G_Questoes);
    CB_ForneceAlimentoBebida = NovaCaixa(
        QStringLiteral("CB_ForneceAlimentoBebida"), QStringLiteral("FLG_FORNECEALIMENTOBEBIDA"),
        QStringLiteral("Exista fornecimento de alimentação e/ou bebidas"), G_Questoes);
    // Questoes() returns the member pointers as they are now, so this loop must come after all
    // five boxes are created. The clicked signal comes from user action and not from setChecked,
    // so showing another record does not run the handlers.
    for (TDBCheckBoxVorstal* q : Questoes()) {
        l->addWidget(q);
        connect(q, &QCheckBox::clicked, this, [this] { CB_QuestaoClick(); });
    }
    AdicionarEditor(G_Questoes, QString());
    connect(CB_DependeQuestoes, &QCheckBox::clicked, this, [this] { CB_DependeQuestoesClick(); });
    // The box is watched for loss of focus, which QCheckBox does not offer as a signal;
    // eventFilter picks it up.
    CB_InscricaoObrigatoria->installEventFilter(this);

    FColunasLista = {QStringLiteral("COD_CNAE"),
                     QStringLiteral("DES_DESCRICAO"),
                     QStringLiteral("FLG_INSCRICAOOBRIGATORIA"),
                     QStringLiteral("FLG_FORNECE_MATERIAL"),
                     QStringLiteral("FLG_FORNECE_PECAS"),
                     QStringLiteral("FLG_TRANSPINTERMUNICIPAL"),
                     QStringLiteral("FLG_TRANSPINTERNACIONAL"),
                     QStringLiteral("FLG_FORNECEALIMENTOBEBIDA")};
    FEditCodigo = E_Codigo;
    FEditDescricao = E_Descricao;
}

TDBCheckBoxVorstal* TF_CadCNAE::NovaCaixa(const QString& Nome, const QString& Campo,
                                          const QString& Texto, QWidget* Pai) {
    auto* c = new TDBCheckBoxVorstal(Pai);
    c->setObjectName(Nome);
    c->setText(Texto);
    // The flags are stored as the letters S and N, the same ones GravarFlag is given by the click
    // handlers; both places must agree.
    c->SetValueChecked(QStringLiteral("S"));
    c->SetValueUnchecked(QStringLiteral("N"));
    c->SetDataSource(DS_Dados());
    c->SetDataField(Campo);
    return c;
}

void TF_CadCNAE::ConfigurarFormulario() {
    TF_CadTabelaCodigo::ConfigurarFormulario();
    ConfigurarTabela(&TCNAE::staticMetaObject, QStringLiteral("Módulo de CNAE"),
                     QStringLiteral("CNAE"));
}

// The single list of dependent questions: a box added here is laid out, connected, enabled and
// cleared with the others.
QList<TDBCheckBoxVorstal*> TF_CadCNAE::Questoes() const {
    return {CB_ForneceMaterial, CB_TranspIntermunicipal, CB_FornecePecas, CB_TranspInternacional,
            CB_ForneceAlimentoBebida};
}

bool TF_CadCNAE::Editando() const {
    return FTipoOperacao == toInclusao || FTipoOperacao == toAlteracao;
}

// Disabling the group already disables its children in Qt, but a box disabled on its own stays so
// when the group is enabled again, hence the explicit loop.
void TF_CadCNAE::HabilitarQuestoes() {
    const bool habilitar = CB_DependeQuestoes->isChecked();
    G_Questoes->setEnabled(habilitar);
    for (TDBCheckBoxVorstal* q : Questoes())
        q->setEnabled(habilitar);
}

void TF_CadCNAE::GravarFlag(const QString& Campo, const QString& Valor) {
    TClientDataSet* ds = CDS_Dados();
    // A field can be written only in insert or edit state, so a dataset in another state is put
    // into edit first.
    if (ds->State() != dsInsert && ds->State() != dsEdit)
        ds->Edit();
    ds->FieldByName(Campo)->SetAsString(Valor);
    // The object's attribute names are in lower case, so FLG_FORNECE_PECAS is set as
    // flg_fornece_pecas. Without a business object just the row is written.
    if (TClasseNegocio* o = ObjetoNegocioFormulario())
        o->SetarValorAtributo(Campo.toLower(), Valor);
}

void TF_CadCNAE::BB_IncluirClick() {
    TF_CadTabelaCodigo::BB_IncluirClick();
    // Runs after the base so that the questions follow the dependence box as the new row leaves
    // it.
    HabilitarQuestoes();
}

void TF_CadCNAE::BB_AlterarClick() {
    TF_CadTabelaCodigo::BB_AlterarClick();
    HabilitarQuestoes();
}

// Ticking only opens the questions. Clearing also writes N to all five, so answers that can no
// longer be edited do not remain in the row.
void TF_CadCNAE::CB_DependeQuestoesClick() {
    if (!Editando())
        return;
    HabilitarQuestoes();
    if (CB_DependeQuestoes->isChecked())
        return;
    for (TDBCheckBoxVorstal* q : Questoes())
        GravarFlag(q->DataField(), QStringLiteral("N"));
}

void TF_CadCNAE::CB_QuestaoClick() {
    if (!Editando())
        return;
    // One ticked question is enough. With two ticked, clearing one writes S again because of the
    // other; clearing the last one finds none and writes nothing.
    for (TDBCheckBoxVorstal* q : Questoes())
        if (q->isChecked()) {
            GravarFlag(CB_InscricaoObrigatoria->DataField(), QStringLiteral("S"));
            return;
        }
}

// Only the business object is updated here; the row is left to the box's own data binding.
void TF_CadCNAE::CB_InscricaoObrigatoriaExit() {
    if (Editando())
        if (TClasseNegocio* o = ObjetoNegocioFormulario())
            o->SetarValorAtributo(
                QStringLiteral("flg_inscricaoobrigatoria"),
                CB_InscricaoObrigatoria->isChecked() ? QStringLiteral("S") : QStringLiteral("N"));
}

bool TF_CadCNAE::eventFilter(QObject* Objeto, QEvent* Evento) {
    if (Objeto == CB_InscricaoObrigatoria && Evento->type() == QEvent::FocusOut)
        CB_InscricaoObrigatoriaExit();
    // The event is passed on whatever happened above, so the focus change is still processed
    // normally.
    return TF_CadTabelaCodigo::eventFilter(Objeto, Evento);
}
