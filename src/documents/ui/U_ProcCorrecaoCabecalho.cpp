/*
 * Finds the notes of one month and establishment whose header differs from their items, and
 * recalculates those headers. btnVerificarClick hands the criteria to the corrector and loads the
 * list; btnProcessarClick then walks that same list, and EncerrarProcesso restores the window and
 * repeats the search. The buttons carry the state of the window: searching needs a month and an
 * establishment, processing starts out disabled until a search has found rows, and an enabled
 * "&Cancelar" means that a run is in progress. Cancelling goes through a flag on the corrector,
 * read between two documents.
 */
#include "U_ProcCorrecaoCabecalho.h"

#include <QApplication>
#include <QDate>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include "U_ClientDataSet.h"
#include "U_ComboVorstal.h"
#include "U_ConexaoServidor.h"
#include "U_CorrigeCapa.h"
#include "U_DBGridVorstal.h"
#include "U_DM_Dados.h"
#include "U_DataSource.h"
#include "U_DoctoFiscalFilhoJanela.h"
#include "U_Estabelecimento.h"
#include "U_Field.h"
#include "U_Formatacao.h"
#include "U_FuncoesBasicas.h"
#include "U_FuncoesVisuais.h"
#include "U_LookupComboVorstal.h"
#include "U_VorstalException.h"

namespace {

// The list's columns and their captions, in the grid's order.
const QList<QPair<const char*, const char*>> kColunasLista = {
    {"num_nota", "Número da Nota"},
    {"nota", "Lançamento"},
    {"data_nota", "Data do Doc."},
    {"data_entsai", "Data Ent/Sai"},
    {"tipo", "Tipo de Documento"},
    {"sistema", "Sistema"},
    {"vlr_docto", "Vlr Docto."},
    {"vlr_merc_serv", "Vlr. Merc/Serv"},
    {"total_itens", "Total dos Itens"},
    {"base_icms_nota", "Base ICMS Nota"},
    {"base_icms_itens", "Total Base ICMS Itens"},
    {"icms_nota", "ICMS da Nota"},
    {"icms_itens", "Total de ICMS dos Itens"},
    {"base_st_nota", "Base ST da Nota"},
    {"base_st_itens", "Total Base ST dos Itens"},
    {"st_nota", "ST da Nota"},
    {"st_itens", "Total ST dos Itens"},
    {"pis_nota", "PIS da Nota"},
    {"pis_itens", "Total PIS dos Itens"},
    {"cofins_nota", "COFINS da Nota"},
    {"cofins_itens", "Total COFINS dos Itens"},
    {"desconto_nota", "Desconto da Nota"},
    {"desconto_itens", "Total Desconto dos Itens"},
};

// The value editors of the page "Resumo": the header's, then the items' totals.
const QList<QPair<const char*, const char*>> kValoresNota = {
    {"VLR_DOCTO", "Valor do Documento"},
    {"DESCONTO_NOTA", "Desconto"},
    {"ICMS_NOTA", "Valor de ICMS"},
    {"BASE_ICMS_NOTA", "Base de ICMS"},
    {"ST_NOTA", "Valor de ICMS ST"},
    {"BASE_ST_NOTA", "Base de ICMS ST"},
    {"COFINS_NOTA", "Cofins"},
    {"PIS_NOTA", "PIS"},
    {"VLR_MERC_SERV", "Valor da(o) Merc/Serv"},
};
// The first text of each pair serves both as the editor's object name and as the dataset column
// that AtualizarResumo reads, so the two tables must use column names of the list query.
const QList<QPair<const char*, const char*>> kTotaisItens = {
    {"TOTAL_ITENS", "Valor Total dos Itens"},
    {"DESCONTO_ITENS", "Desconto"},
    {"BASE_ICMS_ITENS", "Base de ICMS"},
    {"ICMS_ITENS", "Valor de ICMS"},
    {"BASE_ST_ITENS", "Base de ICMS ST"},
    {"ST_ITENS", "Valor de ICMS ST"},
    {"PIS_ITENS", "PIS"},
    {"COFINS_ITENS", "Cofins"},
};

// Hourglass while it lives.
struct TCursorEspera {
    // Qt keeps override cursors on a stack. This struct pushes one and pops it on any way out of
    // the scope, exceptions included, so it can be nested inside the hourglass of
    // btnProcessarClick.
    TCursorEspera() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TCursorEspera() { QApplication::restoreOverrideCursor(); }
};

}  // namespace

const QString TF_ProcCorrecaoCabecalho::kConfirmacao = QStringLiteral(
    "Este processo poderá demorar alguns minutos, pois irá recalcular o cabeçalho das notas, "
    "deseja continuar?");

TF_ProcCorrecaoCabecalho::TF_ProcCorrecaoCabecalho(QWidget* parent)
    : TF_ProcessamentoPadrao(parent) {
    setObjectName(QStringLiteral("F_ProcCorrecaoCabecalho"));
    auto* principal = qobject_cast<QVBoxLayout*>(layout());
    // A widget holds a single layout, so one already installed by the base is reused and extended.
    if (principal == nullptr)
        principal = new QVBoxLayout(this);

    auto* topo = new QHBoxLayout();
    GB_TipoDocto = new QGroupBox(QStringLiteral("Tipos de Documentos "), this);
    auto* lt = new QVBoxLayout(GB_TipoDocto);
    RB_DocumentosFiscais = new QRadioButton(QStringLiteral("Documentos Fiscais"), GB_TipoDocto);
    RB_DemaisDocumentos = new QRadioButton(QStringLiteral("Demais Documentos"), GB_TipoDocto);
    RB_DocumentosFiscais->setChecked(true);
    // The other documents are corrected by their own area's corrector, when it is registered.
    RB_DemaisDocumentos->setEnabled(TCorrigeNota::CorretorRegistrado(1));
    lt->addWidget(RB_DocumentosFiscais);
    lt->addWidget(RB_DemaisDocumentos);
    topo->addWidget(GB_TipoDocto);

    auto* periodo = new QGroupBox(QStringLiteral("Período"), this);
    auto* fp = new QFormLayout(periodo);
    CB_Mes = new TComboValores(periodo);
    CB_Mes->setObjectName(QStringLiteral("CB_Mes"));
    // The value is the month in two digits, "03" for March, while the text is its name;
    // btnVerificarClick turns the value back into the number 3.
    for (int m = 1; m <= 12; ++m)
        CB_Mes->AddItemValue(NomeMes(m), QString::number(m).rightJustified(2, u'0'));
    CB_Mes->setCurrentIndex(-1);
    // Connected after the items are added and the selection is cleared, since both can change the
    // current index. AtualizarVerificar uses CB_Estabelecimento and btnVerificar, which are
    // created further down.
    connect(CB_Mes, &QComboBox::currentIndexChanged, this, [this] { CB_MesChange(); });
    fp->addRow(QStringLiteral("Mês"), CB_Mes);
    SPE_Ano = new QSpinBox(periodo);
    SPE_Ano->setObjectName(QStringLiteral("SPE_Ano"));
    SPE_Ano->setRange(2000, 2099);
    SPE_Ano->setValue(2011);
    fp->addRow(QStringLiteral("Ano"), SPE_Ano);
    topo->addWidget(periodo);

    auto* acoes = new QGroupBox(QStringLiteral("Ações"), this);
    auto* la = new QHBoxLayout(acoes);
    btnProcessar = new QPushButton(QStringLiteral("&Processar"), acoes);
    btnVerificar = new QPushButton(QStringLiteral("&Verificar"), acoes);
    btnCancelarProcesso = new QPushButton(QStringLiteral("&Cancelar"), acoes);
    BB_Ajuda = new QPushButton(QStringLiteral("A&juda"), acoes);
    // The help button is left out and stays usable. The other three are switched on by the choices
    // made, by the search and by the run.
    for (QPushButton* b : {btnProcessar, btnVerificar, btnCancelarProcesso})
        b->setEnabled(false);
    for (QPushButton* b : {btnProcessar, btnVerificar, btnCancelarProcesso, BB_Ajuda})
        la->addWidget(b);
    connect(btnVerificar, &QPushButton::clicked, this,
            [this] { FuncoesVisuais::Protegido([this] { btnVerificarClick(); }); });
    connect(btnProcessar, &QPushButton::clicked, this,
            [this] { FuncoesVisuais::Protegido([this] { btnProcessarClick(); }); });
    connect(btnCancelarProcesso, &QPushButton::clicked, this,
            [this] { btnCancelarProcessoClick(); });
    connect(BB_Ajuda, &QPushButton::clicked, this, [this] { AbrirAjudaOnline(); });
    topo->addWidget(acoes);
    principal->addLayout(topo);

    GB_Status = new QGroupBox(QStringLiteral("Status ()"), this);
    auto* ls = new QHBoxLayout(GB_Status);
    ls->addWidget(new QLabel(QStringLiteral("Processamento:"), GB_Status));
    L_PontoProc = new QLabel(QStringLiteral("()"), GB_Status);
    L_PontoProc->setObjectName(QStringLiteral("L_PontoProc"));
    ls->addWidget(L_PontoProc, 1);
    PS_Processamento = new QProgressBar(GB_Status);
    PS_Processamento->setObjectName(QStringLiteral("PS_Processamento"));
    // A range of 0 to 1 keeps the idle bar empty; with 0 to 0 Qt would show its moving busy
    // indicator.
    PS_Processamento->setRange(0, 1);
    PS_Processamento->setValue(0);
    ls->addWidget(PS_Processamento, 2);
    principal->addWidget(GB_Status);

    auto* painel = new QGroupBox(QStringLiteral("Painel de Notas com Divergência"), this);
    auto* lp = new QVBoxLayout(painel);
    auto* fe = new QFormLayout();
    CB_Estabelecimento = new TComboBoxVorstal(painel);
    CB_Estabelecimento->setObjectName(QStringLiteral("CB_Estabelecimento"));
    if (DM_Dados != nullptr)
        CB_Estabelecimento->SetZQConector(DM_Dados->ZQC_Dados());
    CB_Estabelecimento->SetNumMinCaracteres(0);
    // The logged taxpayer is read each time the query is built and not when the window is created.
    CB_Estabelecimento->SetOnCarregarListaOpcoes([](QString& SQL, const QString& Valor) {
        SQL = TEstabelecimento::SQLComboEstabelecimento(
            DoctoFiscalFilhoJanela::ContribuinteLogado(), Valor);
    });
    CB_Estabelecimento->SetOnCarregarListaOpcoesEdit([](QString& SQL, const QString& Valor) {
        SQL = TEstabelecimento::SQLComboEstabelecimento(
            DoctoFiscalFilhoJanela::ContribuinteLogado(), Valor);
    });
    // Connected once both combos and the buttons exist, so AtualizarVerificar can run from here
    // on.
    connect(CB_Estabelecimento, &QComboBox::currentIndexChanged, this,
            [this] { CB_EstabelecimentoChange(); });
    fe->addRow(QStringLiteral("Estabelecimento"), CB_Estabelecimento);
    lp->addLayout(fe);
    DBG_Notas = new TDBGridVorstal(painel);
    DBG_Notas->setObjectName(QStringLiteral("DBG_Notas"));
    DBG_Notas->SetReadOnly(true);
    DBG_Notas->SetDataSource(DS_Dados());
    lp->addWidget(DBG_Notas, 1);

    PC_Resumo = new QTabWidget(painel);
    auto* resumo = new QWidget(PC_Resumo);
    auto* lr = new QHBoxLayout(resumo);
    // Builds one box of read-only editors from a table and records each editor with its column in
    // EditoresResumo, the list AtualizarResumo walks. A value added to either table is thus shown
    // without further code.
    auto grupo = [&](const QString& Titulo, const QList<QPair<const char*, const char*>>& Campos) {
        auto* g = new QGroupBox(Titulo, resumo);
        auto* fg = new QFormLayout(g);
        for (const auto& [campo, rotulo] : Campos) {
            auto* e = new QLineEdit(g);
            e->setObjectName(QLatin1String(campo));
            e->setReadOnly(true);
            e->setAlignment(Qt::AlignRight);
            fg->addRow(QString::fromUtf8(rotulo), e);
            EditoresResumo.append({QLatin1String(campo), e});
        }
        lr->addWidget(g);
    };
    grupo(QStringLiteral("Valores da Nota"), kValoresNota);
    grupo(QStringLiteral("Totais dos Itens"), kTotaisItens);
    PC_Resumo->addTab(resumo, QStringLiteral("Resumo"));
    lp->addWidget(PC_Resumo);
    principal->addWidget(painel, 1);

    // Keeps the summary on the row the user selects in the grid.
    connect(DS_Dados(), &TDataSource::DataChange, this, [this](TField*) { AtualizarResumo(); });
}

TF_ProcCorrecaoCabecalho::~TF_ProcCorrecaoCabecalho() {
    // The base frees the list dataset after this window's own members are gone: its last
    // notices must not reach the summary editors.
    disconnect(DS_Dados(), nullptr, this, nullptr);
}

void TF_ProcCorrecaoCabecalho::ConfigurarFormulario() {
    TF_ProcessamentoPadrao::ConfigurarFormulario();
    // Has to stay the class that Corretor() casts to; with another one the buttons' methods would
    // find no corrector and return.
    FClasseObjeto = &TCorrigeNota::staticMetaObject;
    FTituloFormulario = QStringLiteral("Processa Correção de Cabeçalho de Notas");
    FHelpContext = QStringLiteral("ProcCorrecaoCabecalho");
}

// Null when there is no business object or when it is of another class.
TCorrigeNota* TF_ProcCorrecaoCabecalho::Corretor() const {
    return qobject_cast<TCorrigeNota*>(ObjetoNegocio());
}

// The 1 is the same number the constructor passes to CorretorRegistrado, so the second option can
// be chosen just when a corrector for it is registered.
int TF_ProcCorrecaoCabecalho::TipoDocto() const {
    return RB_DemaisDocumentos->isChecked() ? 1 : 0;
}

void TF_ProcCorrecaoCabecalho::AtualizarVerificar() {
    const QString mes = CB_Mes->Value().trimmed();
    const QString estab = CB_Estabelecimento->Value().trimmed();
    // An empty value and "0" both count as no choice; for the establishment the text "Nenhum" does
    // as well.
    const bool mesEscolhido = !mes.isEmpty() && mes != QLatin1String("0");
    const bool estabEscolhido = !estab.isEmpty() && estab != QLatin1String("0") &&
                                estab.compare(QLatin1String("Nenhum"), Qt::CaseInsensitive) != 0;
    // An enabled cancel button stands for a running process, during which a changed month or
    // establishment must not make a new search possible.
    btnVerificar->setEnabled(mesEscolhido && estabEscolhido && !btnCancelarProcesso->isEnabled());
}

void TF_ProcCorrecaoCabecalho::CB_EstabelecimentoChange() {
    AtualizarVerificar();
}

void TF_ProcCorrecaoCabecalho::CB_MesChange() {
    AtualizarVerificar();
}

void TF_ProcCorrecaoCabecalho::btnVerificarClick() {
    TCorrigeNota* c = Corretor();
    // The button state is tested again because EncerrarProcesso calls this method directly,
    // without a click.
    if (c == nullptr || !btnVerificar->isEnabled())
        return;
    TCursorEspera espera;
    const int ano = SPE_Ano->value();
    const int mes = CB_Mes->Value().toInt();
    c->TipoDocto = TipoDocto();
    c->ChaveEscrita = TCorrigeNota::ChaveDoMes(ano, mes);
    c->cod_fcontribuinte = DoctoFiscalFilhoJanela::ContribuinteLogado();
    c->cod_festabelecimento = CB_Estabelecimento->Value();
    c->Setcnpj_licenca(DoctoFiscalFilhoJanela::LicencaLogada());
    c->DataInicial = QDate(ano, mes, 1);
    // The last day comes from going one month ahead and one day back, so month lengths and leap
    // years need no table: February 2024 gives 01/02, then 01/03, then 29/02.
    c->DataFinal = c->DataInicial.addMonths(1).addDays(-1);
    L_PontoProc->setText(QStringLiteral("Pesquisando..."));
    // SQLListaCadastro takes no arguments and works from the corrector's members, so all the
    // criteria above must be set before it.
    ConexaoServidor()->AbrirSQL(c->SQLListaCadastro(), CDS_Dados());
    FormatarLista();
    L_PontoProc->setText(QStringLiteral("()"));
    // An empty result leaves nothing to correct, so processing stays off.
    btnProcessar->setEnabled(!CDS_Dados()->IsEmpty());
    GB_Status->setTitle(QString::number(CDS_Dados()->RecordCount()) + QStringLiteral(" Notas"));
    // Called directly so that the editors match the new result, and are blanked when it has no
    // rows.
    AtualizarResumo();
}

void TF_ProcCorrecaoCabecalho::FormatarLista() {
    TClientDataSet* ds = CDS_Dados();
    // Starts from nothing visible, so columns that are not in kColunasLista, such as keys the
    // corrector needs, never reach the grid.
    for (int i = 0; i < ds->FieldCount(); ++i)
        ds->Fields(i)->SetVisible(false);
    for (const auto& [campo, rotulo] : kColunasLista) {
        TField* f = ds->FindField(QLatin1String(campo));
        // A column missing from the result is passed over and the rest are still shown.
        if (f == nullptr)
            continue;
        f->SetVisible(true);
        f->SetDisplayLabel(QString::fromUtf8(rotulo));
        // Dates, texts and whole numbers keep their own format.
        if (f->IsFloat())
            f->SetDisplayFormat(QStringLiteral("#,##0.00"));
    }
}

void TF_ProcCorrecaoCabecalho::AtualizarResumo() {
    TClientDataSet* ds = CDS_Dados();
    const bool aberto = ds->Active() && !ds->IsEmpty();
    for (const auto& [campo, editor] : EditoresResumo) {
        // Without a current row all editors are emptied; a missing column empties just its own, so
        // no value of an earlier note stays on screen.
        TField* f = aberto ? ds->FindField(campo) : nullptr;
        editor->setText(f != nullptr ? FormatFloat(QStringLiteral("#,##0.00"), f->AsFloat())
                                     : QString());
    }
}

// Corrects the listed documents one by one in the calling thread. The hourglass set here is taken
// down in one of three places: either of the two catch blocks, or EncerrarProcesso after a
// complete or cancelled run. A new way out of this method must restore it too.
void TF_ProcCorrecaoCabecalho::btnProcessarClick() {
    TCorrigeNota* c = Corretor();
    if (c == nullptr)
        return;
    // Asked before anything changes, so refusing leaves the buttons, cursor and list as they were.
    if (FuncoesVisuais::mensagem(kConfirmacao, QString(), tmpConfirmacao) != trmConfirmar)
        return;
    // Locks out a second run or a new search, which would replace the rows being walked, and
    // enables the cancel button, which also marks the run for AtualizarVerificar.
    btnProcessar->setEnabled(false);
    btnVerificar->setEnabled(false);
    btnCancelarProcesso->setEnabled(true);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    TClientDataSet* ds = CDS_Dados();
    try {
        c->CriaObjeto();
        const int total = ds->Active() ? ds->RecordCount() : 0;
        // With no rows the maximum is still 1, which avoids the busy display of an empty range.
        PS_Processamento->setRange(0, qMax(total, 1));
        GB_Status->setTitle(QStringLiteral("Recalculando Notas..."));
        // Bound controls would otherwise follow the cursor through each row. Both catch blocks and
        // EncerrarProcesso enable them again.
        ds->DisableControls();
        if (ds->Active())
            ds->First();
        int linha = 0;
        // The flag is read between documents, so one already started is finished: a cancel heard
        // after the fifth of 40 ends the loop with five corrected and the other 35 untouched.
        while (ds->Active() && !ds->Eof() && !c->CancelaProcesso) {
            ++linha;
            PS_Processamento->setValue(linha);
            L_PontoProc->setText(QStringLiteral("Processando ") + QString::number(linha) +
                                 QStringLiteral(" de ") + QString::number(total));
            // The corrector takes its document from the current row, so the row must be loaded
            // before CorrigeCabecalho and the cursor moved only afterwards.
            c->CarregarLinha(*ds);
            c->CorrigeCabecalho();
            ds->Next();
            // Repaints and lets "&Cancelar" be heard before the next document.
            FuncoesBasicas::TrimAppMemorySize();
        }
    } catch (const EVorstalException&) {
        // The run stops at the failing document; the earlier ones stay corrected.
        c->DestroiObjeto();
        // A cancel request made before the failure must not stop the next run at its first row.
        c->CancelaProcesso = false;
        if (ds->ControlsDisabled())
            ds->EnableControls();
        // The window is made usable again before the exception leaves, because EncerrarProcesso is
        // not reached on this path.
        btnCancelarProcesso->setEnabled(false);
        btnProcessar->setEnabled(true);
        btnVerificar->setEnabled(true);
        QApplication::restoreOverrideCursor();
        throw;
    } catch (...) {
        if (ds->ControlsDisabled())
            ds->EnableControls();
        btnCancelarProcesso->setEnabled(false);
        btnProcessar->setEnabled(true);
        btnVerificar->setEnabled(true);
        QApplication::restoreOverrideCursor();
        throw;
    }
    // Outside the try block, so an error raised here is not handled a second time by the catch
    // blocks above; EncerrarProcesso restores the cursor for itself.
    EncerrarProcesso();
}

// Ends a complete or cancelled run and searches again, so the list shows what still differs. It
// relies on the hourglass pushed by btnProcessarClick and pops it exactly once, on success or on
// failure; calling it without that push would unbalance the cursor stack.
void TF_ProcCorrecaoCabecalho::EncerrarProcesso() {
    TCorrigeNota* c = Corretor();
    TClientDataSet* ds = CDS_Dados();
    // Enabled before the new search, so that the grid and the summary can follow the fresh rows.
    if (ds->ControlsDisabled())
        ds->EnableControls();
    GB_Status->setTitle(QStringLiteral("Status ()"));
    L_PontoProc->setText(QStringLiteral("Processamento Concluído"));
    PS_Processamento->setValue(0);
    btnCancelarProcesso->setEnabled(false);
    // Must come before the call below, because btnVerificarClick returns at once while its button
    // is disabled, and the list would keep the old rows.
    btnVerificar->setEnabled(true);
    try {
        btnVerificarClick();
    } catch (...) {
        // The rethrow skips the lines after the try block, so the cursor, the button and the flag
        // are put back here as well.
        QApplication::restoreOverrideCursor();
        btnProcessar->setEnabled(true);
        c->CancelaProcesso = false;
        throw;
    }
    // Set a second time because btnVerificarClick ends by writing "()" into this label.
    L_PontoProc->setText(QStringLiteral("Processamento Concluído"));
    QApplication::restoreOverrideCursor();
    btnProcessar->setEnabled(true);
    // Left set, the flag would make the loop of the next run stop before its first document.
    c->CancelaProcesso = false;
}

void TF_ProcCorrecaoCabecalho::btnCancelarProcessoClick() {
    // The click arrives while btnProcessarClick is still in its loop, when pending events are
    // handled between two documents. This method therefore just raises the flag and leaves the
    // buttons, dataset and cursor to the loop's own ending.
    TCorrigeNota* c = Corretor();
    if (c == nullptr)
        return;
    GB_Status->setTitle(QStringLiteral("Cancelando Processo..."));
    c->CancelaProcesso = true;
}
