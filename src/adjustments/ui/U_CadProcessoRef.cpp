/*
 * Builds the process form and keeps two dependent parts in step: the kind of process decides the
 * options of the nature combo, and the active box decides the inactivation date.
 * TipoProcessoEscolhido and AplicarRegraInativacao hold these rules and take their input from the
 * widgets, not from the dataset. The button handlers and the reload let the base act first and
 * then apply the rules again. Writes go through Definir, which leaves it to its callers to check
 * that the dataset can be edited.
 */
#include "U_CadProcessoRef.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>

#include "U_ClientDataSet.h"
#include "U_ComboVorstal.h"
#include "U_ConexaoServidor.h"
#include "U_DBCheckBoxVorstal.h"
#include "U_DBDateTimeEditVorstal.h"
#include "U_DBEditVorstal.h"
#include "U_DBRadioGroupVorstal.h"
#include "U_Field.h"
#include "U_FuncoesJanelasAjustes.h"
#include "U_PROCESSO_REF.h"
#include "U_SessaoAjustes.h"
#include "U_TiposFiscais.h"

TF_CadProcessoRef::TF_CadProcessoRef(QWidget* parent) : TF_CadTabelaCodigo(parent) {
    setObjectName(QStringLiteral("F_CadProcessoRef"));
    setWindowTitle(QStringLiteral("Cadastro de Processo"));
    // Read-only and as long as the identifier: the sequence soon passes three digits.
    E_Codigo = NovoEdit(QStringLiteral("E_Codigo"), QStringLiteral("idt_processo_ref"),
                        QStringLiteral("&Código (ID)"));
    E_Codigo->setReadOnly(true);

    RG_TipoProcesso =
        new TDBRadioGroupVorstal(QStringLiteral("Identificador do Processo"), P_Dados());
    RG_TipoProcesso->setObjectName(QStringLiteral("RG_TipoProcesso"));
    RG_TipoProcesso->SetDataSource(DS_Dados());
    RG_TipoProcesso->SetDataField(QStringLiteral("flg_tipo_processo_ref"));
    RG_TipoProcesso->AdicionarItem(QStringLiteral("1"), QStringLiteral("Judicial"));
    RG_TipoProcesso->AdicionarItem(QStringLiteral("2"), QStringLiteral("Administrativa"));
    // A pick in the group swaps the nature options at once, without waiting for the record to be
    // saved or reloaded.
    RG_TipoProcesso->OnEscolha = [this] { TipoProcessoEscolhido(); };
    AdicionarEditor(RG_TipoProcesso, QString());

    E_NumeroProcesso =
        NovoEdit(QStringLiteral("E_NumeroProcesso"), QStringLiteral("num_processo_ref"),
                 QStringLiteral("&Número do Processo"));
    E_DescricaoProcesso =
        NovoEdit(QStringLiteral("E_DescricaoProcesso"), QStringLiteral("des_processo_ref"),
                 QStringLiteral("&Descrição do Processo"));
    // Starts with no options; the TipoProcessoEscolhido call further down fills it. The label is
    // kept as a member because its text changes with the kind too.
    CB_NaturezaAcao =
        JanelasAjustes::NovoCombo(P_Dados(), DS_Dados(), QStringLiteral("CB_NaturezaAcao"),
                                  QStringLiteral("flg_ind_nat_acao"), {}, {});
    L_NaturezaAcao =
        new QLabel(QStringLiteral("Indicador da Natureza da Ação Judicial"), P_Dados());
    L_NaturezaAcao->setObjectName(QStringLiteral("L_NaturezaAcao"));
    L_NaturezaAcao->setBuddy(CB_NaturezaAcao);
    LayoutDados()->addRow(L_NaturezaAcao, CB_NaturezaAcao);
    E_SecaoJudiciaria =
        NovoEdit(QStringLiteral("E_SecaoJudiciaria"), QStringLiteral("num_ident_sec_jud"),
                 QStringLiteral("&Número da Seção "));
    E_Vara = NovoEdit(QStringLiteral("E_Vara"), QStringLiteral("num_ident_vara"),
                      QStringLiteral("&Ident. da Vara"));
    E_DescricaoResumida =
        NovoEdit(QStringLiteral("E_DescricaoResumida"), QStringLiteral("des_dec_jud"),
                 QStringLiteral("&Descrição Resumida"));
    DTE_DataSentenca = NovaData(QStringLiteral("DTE_DataSentenca"), QStringLiteral("dta_sent_jud"),
                                QStringLiteral("&Data da Sentença"));

    GB_Inativacao = new QGroupBox(QStringLiteral("&Data da inativação"), P_Dados());
    GB_Inativacao->setObjectName(QStringLiteral("GB_Inativacao"));
    auto* inativacao = new QHBoxLayout(GB_Inativacao);
    CB_Ativo = JanelasAjustes::NovaCaixa(GB_Inativacao, DS_Dados(), QStringLiteral("CB_Ativo"),
                                         QStringLiteral("Ativo"), QStringLiteral("flg_ativo"));
    DTE_Inativacao = new TDBDateTimeEditVorstal(GB_Inativacao);
    DTE_Inativacao->setObjectName(QStringLiteral("DTE_Inativacao"));
    DTE_Inativacao->SetDataSource(DS_Dados());
    DTE_Inativacao->SetDataField(QStringLiteral("dta_inativacao"));
    inativacao->addWidget(CB_Ativo);
    inativacao->addWidget(DTE_Inativacao);
    // Qt emits clicked for the user's action and not for setChecked, so a box changed by program
    // code does not run the rule and write to the record.
    connect(CB_Ativo, &QCheckBox::clicked, this, [this] { AplicarRegraInativacao(); });
    AdicionarEditor(GB_Inativacao, QString());

    QStringList itens, valores;
    TiposFiscais::MontarComboTipoIndOrigProc(itens, valores);
    CB_Origem = JanelasAjustes::NovoCombo(P_Dados(), DS_Dados(), QStringLiteral("CB_Origem"),
                                          QStringLiteral("FLG_IND_ORIG_PROC"), itens, valores);
    AdicionarEditor(CB_Origem, QStringLiteral("Indicador de Origem"));
    // The two lists are shared by both combos; emptying them makes the second builder start from
    // nothing instead of from the origin options.
    itens.clear();
    valores.clear();
    TiposFiscais::MontarComboTipoAplicProcRef(itens, valores);
    CB_Aplicacao = JanelasAjustes::NovoCombo(P_Dados(), DS_Dados(), QStringLiteral("CB_Aplicacao"),
                                             QStringLiteral("FLG_IND_APLIC_EFD"), itens, valores);
    AdicionarEditor(CB_Aplicacao, QStringLiteral("Indicador de Aplicação EFD"));
    // Has to come after the radio group, the nature combo and its label are created, since it
    // dereferences all three. With no kind chosen yet it loads the judicial options.
    TipoProcessoEscolhido();

    FColunasLista = {QStringLiteral("IDT_PROCESSO_REF"),  QStringLiteral("FLG_TIPO_PROCESSO_REF"),
                     QStringLiteral("NUM_PROCESSO_REF"),  QStringLiteral("DES_PROCESSO_REF"),
                     QStringLiteral("NUM_IDENT_SEC_JUD"), QStringLiteral("NUM_IDENT_VARA"),
                     QStringLiteral("FLG_IND_NAT_ACAO"),  QStringLiteral("DES_DEC_JUD"),
                     QStringLiteral("DTA_SENT_JUD"),      QStringLiteral("FLG_ATIVO"),
                     QStringLiteral("DTA_INATIVACAO"),    QStringLiteral("FLG_IND_ORIG_PROC"),
                     QStringLiteral("FLG_IND_APLIC_EFD")};
    // The base's code editor is the process number the user types, not E_Codigo, which is
    // read-only.
    FEditCodigo = E_NumeroProcesso;
    FEditDescricao = E_DescricaoProcesso;
}

void TF_CadProcessoRef::ConfigurarFormulario() {
    TF_CadTabelaCodigo::ConfigurarFormulario();
    ConfigurarTabela(&TPROCESSO_REF::staticMetaObject,
                     QStringLiteral("Módulo de Cadastro de Processos Judiciais e Administrativos"),
                     QStringLiteral("ProcessoRef"), QStringLiteral("dta_sent_jud"));
    // Assigned after both calls above, so neither can replace it.
    FNomeCampoAutoInc = QStringLiteral("idt_processo_ref");
}

// Asks for both an inclusion or alteration on the form and a dataset in insert or edit state.
// During toAlteracao with a dataset that is only browsing, for example, the answer is false and
// nothing may be written.
bool TF_CadProcessoRef::Editando() const {
    const TClientDataSet* ds = CDS_Dados();
    return (FTipoOperacao == toInclusao || FTipoOperacao == toAlteracao) &&
           (ds->State() == dsInsert || ds->State() == dsEdit);
}

// Does nothing when the column is absent and does not test the dataset's state, so the caller must
// have done that. An empty QVariant stands for a null field.
void TF_CadProcessoRef::Definir(const char* Campo, const QVariant& Valor) {
    if (TField* f = CDS_Dados()->FindField(QString::fromLatin1(Campo)))
        f->SetValue(Valor);
}

void TF_CadProcessoRef::BB_IncluirClick() {
    TF_CadTabelaCodigo::BB_IncluirClick();
    // The base may return without having started an inclusion; the defaults must then not touch
    // the record on screen.
    if (FTipoOperacao != toInclusao)
        return;
    const TClientDataSet* ds = CDS_Dados();
    if (ds->State() == dsInsert || ds->State() == dsEdit) {
        Definir("COD_FCONTRIBUINTE", SessaoAjustes::ContribuinteLogado());
        Definir("FLG_TIPO_PROCESSO_REF", QStringLiteral("1"));
        Definir("FLG_ATIVO", QStringLiteral("S"));
    }
    // Both rules run after the defaults are written, because they read the radio group and the
    // check box bound to those fields.
    TipoProcessoEscolhido();
    AplicarRegraInativacao();
}

// No test of the operation is needed here: if the alteration did not start, Editando is false and
// the inactivation rule goes no further than enabling or disabling the date editor.
void TF_CadProcessoRef::BB_AlterarClick() {
    TF_CadTabelaCodigo::BB_AlterarClick();
    TipoProcessoEscolhido();
    AplicarRegraInativacao();
}

// The reloaded record may be of another kind than the one shown before, so the nature options are
// matched to it once the base has finished.
void TF_CadProcessoRef::RecarregarRegistro() {
    TF_CadTabelaCodigo::RecarregarRegistro();
    TipoProcessoEscolhido();
}

void TF_CadProcessoRef::AplicarRegraInativacao() {
    const bool ativo = CB_Ativo->isChecked();
    // Set even when not editing. The date opens only if the box is unticked and itself enabled: an
    // inactive process that is merely being viewed has a disabled box, so its date stays closed as
    // well.
    DTE_Inativacao->setEnabled(!ativo && CB_Ativo->isEnabled());
    if (!Editando())
        return;
    if (ativo) {
        Definir("FLG_ATIVO", QStringLiteral("S"));
        // The empty value removes an earlier date, so a process made active again does not keep
        // the day it was inactivated.
        Definir("DTA_INATIVACAO", QVariant());
    } else {
        Definir("FLG_ATIVO", QStringLiteral("N"));
        // Taken from the database server, so a wrong clock on the workstation does not reach the
        // record.
        Definir("DTA_INATIVACAO", ConexaoServidor()->PegarDataServidorBD());
    }
}

void TF_CadProcessoRef::TipoProcessoEscolhido() {
    QStringList itens, valores;
    // Only "2" selects the administrative options; "1", an empty value or anything else falls to
    // the judicial ones.
    if (RG_TipoProcesso->Valor() == QLatin1String("2")) {
        TiposFiscais::MontarComboAdministrativo(itens, valores);
        L_NaturezaAcao->setText(QStringLiteral("Indicador da Natureza da Ação Administrativa"));
    } else {
        TiposFiscais::MontarComboJudicial(itens, valores);
        L_NaturezaAcao->setText(QStringLiteral("Indicador da Natureza da Ação Judicial"));
    }
    // Leaves the combo alone when the kind has not really changed. The test compares the stored
    // values and not the captions, so the two kinds need different value lists for a swap to take
    // place.
    if (CB_NaturezaAcao->Values() == valores)
        return;
    JanelasAjustes::TrocarOpcoes(CB_NaturezaAcao, itens, valores);
    // Comes after the swap so that the field's value is looked up among the new options and not
    // the old ones.
    CB_NaturezaAcao->MostrarCampo();
}
