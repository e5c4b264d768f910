/*
 * Runs the register of ICMS and ICMS/ST amounts to collect, with a second tab for the related
 * invoices. On include, choosing an establishment proposes a sequence number and the server's
 * date, and saving asks for the number again. While FGerandoGare is set, the number already in the
 * record is kept instead. The form owns the dataset in Fcds_InfGare and frees it on replacement
 * and on destruction. ParametrizarListaObjetosFilhos connects the invoice frame to the business
 * object of the current row.
 */
#include "U_CadIcmsRecolhimento.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

#include "U_CadNotaRecolhimento.h"
#include "U_ClientDataSet.h"
#include "U_ComboVorstal.h"
#include "U_ConexaoServidor.h"
#include "U_DBDateTimeEditVorstal.h"
#include "U_DBEditVorstal.h"
#include "U_DBMemoVorstal.h"
#include "U_Estabelecimento.h"
#include "U_Field.h"
#include "U_FrameBase.h"
#include "U_FuncoesJanelasAjustes.h"
#include "U_IcmsRecolhimento.h"
#include "U_ListaFilhos.h"
#include "U_LookupComboVorstal.h"
#include "U_PROCESSO_REF.h"
#include "U_RelViewAjustesFiscaisDiferencial.h"
#include "U_SessaoAjustes.h"
#include "U_TiposFiscais.h"
#include "U_UF.h"

TF_CadIcmsRecolhimento::TF_CadIcmsRecolhimento(QWidget* parent) : TF_CadTabelaCodigo(parent) {
    setObjectName(QStringLiteral("F_CadIcmsRecolhimento"));
    LC_Estabelecimento =
        NovoLookup(QStringLiteral("LC_Estabelecimento"), QStringLiteral("COD_FESTABELECIMENTO"),
                   QStringLiteral("&Estabelecimento"), 0);
    // Typed text and stored key use separate queries, both limited to the taxpayer logged in when
    // the list is loaded.
    LC_Estabelecimento->SetOnCarregarListaOpcoes([](QString& SQL, const QString& Valor) {
        SQL = TEstabelecimento::SQLComboEstabelecimento(SessaoAjustes::ContribuinteLogado(), Valor);
    });
    LC_Estabelecimento->SetOnCarregarListaOpcoesEdit([](QString& SQL, const QString& Valor) {
        SQL = TEstabelecimento::SQLComboEstabelecimentoChave(SessaoAjustes::ContribuinteLogado(),
                                                             Valor);
    });
    // The proposed number can be worked out only once the establishment is known, so it is
    // requested when this list closes.
    connect(LC_Estabelecimento, &TComboValores::CloseUp, this,
            [this] { EstabelecimentoEscolhido(); });
    E_Numero = NovoEdit(QStringLiteral("E_Numero"), QStringLiteral("num_icms_recolhimento"),
                        QStringLiteral("&Nro. Recolhimento"));
    QStringList itens;
    QStringList valores;
    TiposFiscais::MontarComboTipoApuracaoAjusteICMS(itens, valores);
    CB_IndOper = JanelasAjustes::NovoCombo(P_Dados(), DS_Dados(), QStringLiteral("CB_IndOper"),
                                           QStringLiteral("flg_ind_oper"), itens, valores);
    AdicionarEditor(CB_IndOper, QStringLiteral("&Indicador de Operação de Recolhimento"));
    LC_UF = NovoLookup(QStringLiteral("LC_UF"), QStringLiteral("cod_fuf"),
                       QStringLiteral("&UF do Recolhimento"), 0);
    LC_UF->SetOnCarregarListaOpcoes(
        [](QString& SQL, const QString& Valor) { SQL = TUF::SQLComboUF(Valor); });
    LC_UF->SetOnCarregarListaOpcoesEdit(
        [](QString& SQL, const QString& Valor) { SQL = TUF::SQLComboUFChave(Valor); });
    DTE_Competencia = NovaData(QStringLiteral("DTE_Competencia"), QStringLiteral("dta_competencia"),
                               QStringLiteral("&Dt. Competência"));
    LC_ObrigRec = NovoLookup(QStringLiteral("LC_ObrigRec"), QStringLiteral("cod_ficms_obrig_rec"),
                             QStringLiteral("Código de &Obrigação a Recolher"), 0);
    LC_ObrigRec->SetOnCarregarListaOpcoes(
        [](QString& SQL, const QString& Valor) { SQL = SQLComboIcmsObrigRec(Valor); });
    LC_ObrigRec->SetOnCarregarListaOpcoesEdit(
        [](QString& SQL, const QString& Valor) { SQL = SQLComboIcmsObrigRecChave(Valor); });
    E_Valor = NovoEdit(QStringLiteral("E_Valor"), QStringLiteral("vlr_icms_recolhimento"),
                       QStringLiteral("Valor &Recolhimento"));
    DTE_Vencto = NovaData(QStringLiteral("DTE_Vencto"), QStringLiteral("dta_vencto"),
                          QStringLiteral("Dt.&Vencimento"));
    E_Receita = NovoEdit(QStringLiteral("E_Receita"), QStringLiteral("cod_receita"),
                         QStringLiteral("Código R&eceita"));
    LC_ProcessoRef =
        NovoLookup(QStringLiteral("LC_ProcessoRef"), QStringLiteral("IDT_PROCESSO_REF"),
                   QStringLiteral("&Processo Referenciado"), 0);
    // Processes are restricted by licence as well as by taxpayer, in the search and in the lookup
    // by key alike.
    LC_ProcessoRef->SetOnCarregarListaOpcoes([](QString& SQL, const QString& Valor) {
        SQL = TPROCESSO_REF::SQLComboProcessoRef(Valor, SessaoAjustes::ContribuinteLogado(),
                                                 SessaoAjustes::LicencaLogada());
    });
    LC_ProcessoRef->SetOnCarregarListaOpcoesEdit([](QString& SQL, const QString& Valor) {
        SQL = TPROCESSO_REF::SQLComboProcessoRefChave(Valor, SessaoAjustes::ContribuinteLogado(),
                                                      SessaoAjustes::LicencaLogada());
    });
    M_TextoComplementar =
        JanelasAjustes::NovoMemo(P_Dados(), DS_Dados(), QStringLiteral("M_TextoComplementar"),
                                 QStringLiteral("des_compl_rec"));
    AdicionarEditor(M_TextoComplementar, QStringLiteral("&Texto Complementar"));

    auto* informativos = new QGroupBox(QStringLiteral("Para fins informativos"), P_Dados());
    auto* li = new QHBoxLayout(informativos);
    // Builds one label and edit pair side by side in the group. Names and columns are plain ASCII,
    // but the labels have accents and must go through fromUtf8: read as Latin-1, the í in
    // Advocatícios would turn into two characters.
    const auto valor = [this, informativos, li](const char* nome, const char* campo,
                                                const char* rotulo) {
        auto* e = new TDBEditVorstal(informativos);
        e->setObjectName(QString::fromLatin1(nome));
        e->SetDataSource(DS_Dados());
        e->SetDataField(QString::fromLatin1(campo));
        auto* l = new QLabel(QString::fromUtf8(rotulo), informativos);
        // The buddy makes the mnemonic work: the shortcut for the M in &Multa moves the focus to
        // its edit.
        l->setBuddy(e);
        li->addWidget(l);
        li->addWidget(e);
        return e;
    };
    E_Multa = valor("E_Multa", "vlr_multa_recolhimento", "&Multa");
    E_Juros = valor("E_Juros", "vlr_juros_recolhimento", "&Juros");
    E_Honorarios = valor("E_Honorarios", "vlr_honoradv_recolhimento", "&Hon. Advocatícios");
    E_Acrescimos = valor("E_Acrescimos", "vlr_acrescimo_recolhimento", "&Acréscimos Finac.");
    // The whole group goes in as a single editor without a label, since each edit inside has its
    // own.
    AdicionarEditor(informativos, QString());

    TS_Notas = new QWidget(PC_Dados());
    TS_Notas->setObjectName(QStringLiteral("TS_Notas"));
    auto* c = new QVBoxLayout(TS_Notas);
    // The frame is empty at this point; ParametrizarListaObjetosFilhos gives it its parent object,
    // list and classes.
    FM_Notas = new TF_FrameBase(TS_Notas);
    FM_Notas->setObjectName(QStringLiteral("FM_Notas"));
    FM_Notas->L_TituloFilho()->setText(
        QStringLiteral("Notas Fiscais Relacionadas ao Recolhimento"));
    c->addWidget(FM_Notas);
    PC_Dados()->addTab(TS_Notas, QStringLiteral("Notas Relacionadas ao Recolhimento"));

    FColunasLista = {QStringLiteral("COD_FESTABELECIMENTO"),
                     QStringLiteral("NUM_ICMS_RECOLHIMENTO"),
                     QStringLiteral("DTA_COMPETENCIA"),
                     QStringLiteral("DES_IND_OPER"),
                     QStringLiteral("NOM_UF"),
                     QStringLiteral("COD_RECEITA"),
                     QStringLiteral("DES_FICMS_OBRIG_REC"),
                     QStringLiteral("VLR_ICMS_RECOLHIMENTO"),
                     QStringLiteral("DTA_VENCTO"),
                     QStringLiteral("DES_PROCESSO_REF"),
                     QStringLiteral("VLR_MULTA_RECOLHIMENTO"),
                     QStringLiteral("VLR_JUROS_RECOLHIMENTO"),
                     QStringLiteral("VLR_HONORADV_RECOLHIMENTO"),
                     QStringLiteral("VLR_ACRESCIMO_RECOLHIMENTO")};
    FEditCodigo = LC_Estabelecimento;
    FEditDescricao = E_Valor;
}

TF_CadIcmsRecolhimento::~TF_CadIcmsRecolhimento() {
    // Deleting a null pointer does nothing, so a form that was never given a dataset needs no
    // check.
    delete Fcds_InfGare;
}

void TF_CadIcmsRecolhimento::ConfigurarFormulario() {
    TF_CadTabelaCodigo::ConfigurarFormulario();
    ConfigurarTabela(
        &TIcmsRecolhimento::staticMetaObject,
        QStringLiteral("Módulo de Cadastro de Obrigações a Recolher de ICMS e ICMS/ST"),
        QStringLiteral("IcmsRecolhimento"), QStringLiteral("dta_competencia"));
    // Done after the base configuration, so the automatic period is switched on whatever the base
    // has set.
    CB_PeriodoAuto()->setChecked(true);
    setGeometry(0, 0, 1012, 698);
}

// Null when the form's business object is missing or of another class; the callers test for it
// before use.
TIcmsRecolhimento* TF_CadIcmsRecolhimento::Recolhimento() const {
    return qobject_cast<TIcmsRecolhimento*>(ObjetoNegocioFormulario());
}

// Takes ownership of the dataset passed in and deletes the previous one, so pointers to the old
// one must no longer be used. Passing null just releases it.
void TF_CadIcmsRecolhimento::Setcds_InfGare(TClientDataSet* v) {
    // Without this test, setting the same dataset again would delete it and then keep a dangling
    // pointer.
    if (v == Fcds_InfGare)
        return;
    delete Fcds_InfGare;
    Fcds_InfGare = v;
}

// A missing column, a closed dataset and a null value all give an empty string, and so does text
// made up of blanks. Callers therefore need a single isEmpty test.
QString TF_CadIcmsRecolhimento::Texto(const char* Campo) const {
    const TField* f = CDS_Dados()->FindField(QString::fromLatin1(Campo));
    return f != nullptr && CDS_Dados()->Active() && !f->IsNull() ? f->AsString().trimmed()
                                                                 : QString();
}

// The dataset goes into edit state before the column is looked up, so even an unknown column name
// leaves it in edit.
void TF_CadIcmsRecolhimento::DefinirCampo(const char* Campo, const QVariant& Valor) {
    TClientDataSet* ds = CDS_Dados();
    if (ds->State() != dsInsert && ds->State() != dsEdit)
        ds->Edit();
    if (TField* f = ds->FindField(QString::fromLatin1(Campo)))
        f->SetValue(Valor);
}

void TF_CadIcmsRecolhimento::ParametrizarListaObjetosFilhos() {
    TIcmsRecolhimento* r = Recolhimento();
    if (r == nullptr || r->ListaNotasRecolhimento() == nullptr)
        return;
    TClientDataSet* ds = CDS_Dados();
    // The row's values are copied into the object first, so that the invoices read below belong to
    // the row on display. A new row has nothing stored to copy yet.
    if (FTipoOperacao != toInclusao && ds->Active() && !ds->IsEmpty())
        r->DataSetToAtributo(ds);
    // A new collection starts with an empty list, so the invoices of the row shown before do not
    // carry over; in the other modes they are read again.
    TListaFilhos* lista = r->ListaNotasRecolhimento();
    if (FTipoOperacao == toInclusao)
        lista->LimparFilho();
    else
        lista->LerFilhos();
    FM_Notas->SetObjetoNegocioPai(r);
    FM_Notas->SetListaFilhos(lista);
    FM_Notas->SetClasseObjetoFilho(&TNotasRecolhimento::staticMetaObject);
    FM_Notas->SetClasseFormularioFilho(&TF_CadNotaRecolhimento::staticMetaObject);
    // The refresh comes last because it needs the parent, the list and both classes set above.
    FM_Notas->AtualizarFrame();
}

// Shows the entry Nenhum when the row refers to no process, which may be stored as null, blank or
// 0. A reference such as 15 leaves the combo untouched.
void TF_CadIcmsRecolhimento::AcertarProcessoNenhum() {
    const QString processo = Texto("IDT_PROCESSO_REF");
    if (processo.isEmpty() || processo == QLatin1String("0")) {
        // The list is reduced to this one entry before the value is set, so the value finds its
        // label.
        LC_ProcessoRef->LimparItensValores();
        LC_ProcessoRef->AddItemValue(QStringLiteral("Nenhum"),
                                     LC_ProcessoRef->CodOpcaoNenhumDefault());
        LC_ProcessoRef->SetValue(LC_ProcessoRef->CodOpcaoNenhumDefault());
    }
}

void TF_CadIcmsRecolhimento::BB_IncluirClick() {
    TF_CadTabelaCodigo::BB_IncluirClick();
    if (FTipoOperacao != toInclusao)
        return;
    DefinirCampo("COD_FCONTRIBUINTE", SessaoAjustes::ContribuinteLogado());
    // Read after the base click, which may already have placed an establishment in the new row. If
    // so, the combo is loaded by that key, so the description appears without a search.
    const QString estabelecimento = Texto("COD_FESTABELECIMENTO");
    if (!estabelecimento.isEmpty())
        LC_Estabelecimento->SetarValorPadrao(TEstabelecimento::SQLComboEstabelecimentoChave(
            SessaoAjustes::ContribuinteLogado(), estabelecimento));
    AcertarProcessoNenhum();
}

void TF_CadIcmsRecolhimento::BB_AlterarClick() {
    TF_CadTabelaCodigo::BB_AlterarClick();
    if (FTipoOperacao != toAlteracao)
        return;
    AcertarProcessoNenhum();
}

// Runs each time the establishment list closes during an include, so the number and competence
// date are proposed afresh and replace what was there.
void TF_CadIcmsRecolhimento::EstabelecimentoEscolhido() {
    TIcmsRecolhimento* r = Recolhimento();
    if (FTipoOperacao != toInclusao || r == nullptr)
        return;
    // The order matters: copying the row overwrites the object's attributes, so the session's
    // taxpayer is set afterwards. Both have to be in place before the next number is asked for.
    r->DataSetToAtributo(CDS_Dados());
    r->cod_fcontribuinte = SessaoAjustes::ContribuinteLogado();
    if (!FGerandoGare)
        DefinirCampo("NUM_ICMS_RECOLHIMENTO", r->PreverProximoSequencial());
    // Taken from the database server, so the clock of the workstation plays no part.
    DefinirCampo("DTA_COMPETENCIA", ConexaoServidor()->PegarDataServidorBD());
}

void TF_CadIcmsRecolhimento::BB_GravarClick() {
    TIcmsRecolhimento* r = Recolhimento();
    // The number proposed earlier was only a forecast, and another user may have taken it since.
    // Altered rows keep their number, as does a row saved while FGerandoGare is set.
    if (FTipoOperacao == toInclusao && !FGerandoGare && r != nullptr) {
        // The next free number at the moment of saving.
        r->cod_fcontribuinte = SessaoAjustes::ContribuinteLogado();
        DefinirCampo("NUM_ICMS_RECOLHIMENTO", r->PreverProximoSequencial());
    }
    TF_CadTabelaCodigo::BB_GravarClick();
    // The flag holds for one save; once the base call returns, later includes are numbered in the
    // usual way.
    FGerandoGare = false;
}

void TF_CadIcmsRecolhimento::BB_ImprimirClick() {
    TF_CadTabelaCodigo::BB_ImprimirClick();
    // Passes the form itself, after the base class has handled the click.
    ImpressaoGare::ImprimirGare(this);
}
