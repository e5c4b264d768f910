/*
 * Lists scheduled processes in a grid, shows the phases, NCM rows and progress of the current one,
 * and lets the user cancel it. Atualizar reads the list, AtualizarFaseProc then reads the two
 * detail datasets for the current row, and AtualizarProgresso turns the last phase into bars and
 * text. Moving to another row enters this path at AtualizarFaseProc through the DataChange signal,
 * while atualizando_ silences that signal during a reload. The timer, the refresh button and a
 * cancellation all start from Atualizar, and FIDProcessoSelecionado carries the chosen process
 * across reloads.
 */
#include "U_FrameView.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <limits>

#include "U_Agendamento.h"
#include "U_AgendamentoNCMINV.h"
#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_DBEditVorstal.h"
#include "U_DBGridVorstal.h"
#include "U_DM_Dados.h"
#include "U_DataSource.h"
#include "U_ErroServidor.h"
#include "U_FuncoesVisuais.h"

namespace {

const QString kNegado = QStringLiteral(
    "Cancelamento Negado - Para cancelar o processo deve estar com Status de Agendado ou Em "
    "Processamento.");
const QString kSucesso = QStringLiteral("Cancelamento de Agendamento efetuado com Sucesso.");
const QString kNaoEfetuado =
    QStringLiteral("Cancelamento não efetuado: o processamento já foi finalizado.");

// Hidden from the grid but still needed in the query: COD_FCONTRIBUINTE is part of the key for the
// details and the cancellation, and FLG_STATUS_PROC drives the filter, the bars and the cancel
// check.
const char* const kOcultos[] = {"COD_FCONTRIBUINTE",      "COD_USUARIO",     "FLG_TIPO_AGENDAMENTO",
                                "FLG_TIPO_PROCESSAMENTO", "PAR_ABRANGENCIA", "ID_PROCESSO",
                                "COD_FESTABELECIMENTO",   "COD_FECF",        "MOT_INV",
                                "COD_FSISTEMA",           "NUM_SPID_SGBD",   "FLG_STATUS_PROC"};

struct TTituloFase {
    const char* Campo;
    const char* Titulo;
};
// The captions contain accented letters, so they are read as UTF-8, while the plain field names go
// through Latin-1.
const TTituloFase kTitulosFase[] = {{"NUM_FFASE_PROC", "Fase"}, {"DES_FASE", "Descrição"},
                                    {"DTA_INI_FASE", "Inicio"}, {"DTA_FIN_FASE", "Fim"},
                                    {"QTD_REG_FASE", "Total"},  {"QTD_REG_FASE_OK", "Processado"}};

// Length of the total bar, counted in phase rows.
constexpr int kPartesTotal = 16;

QToolButton* Botao(const QString& nome, const QString& texto, QWidget* pai) {
    auto* b = new QToolButton(pai);
    b->setObjectName(nome);
    b->setText(texto);
    b->setToolTip(texto);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return b;
}

// A QProgressBar with the range 0 to 0 shows a busy animation, so a count of zero or less gets an
// empty bar from 0 to 100 instead. The value is clamped because setValue ignores numbers outside
// the range: 120 of 100 shows as 100.
void Barra(QProgressBar* barra, int partes, int completas) {
    if (partes <= 0) {
        barra->setRange(0, 100);
        barra->setValue(0);
        return;
    }
    barra->setRange(0, partes);
    barra->setValue(qBound(0, completas, partes));
}

}  // namespace

// Montar comes first because the rest uses what it creates. Without a connection the frame has no
// scheduling object of its own, and Atualizar returns at once. The timer's first tick comes only
// after a full interval, so a window that wants rows sooner must call Atualizar itself.
TF_FrameView::TF_FrameView(QWidget* parent) : QWidget(parent) {
    Montar();
    FConexaoServidor = DM_Dados != nullptr ? DM_Dados->ConexaoServidor() : nullptr;
    if (FConexaoServidor != nullptr) {
        FAgendamentoProprio = TClasseNegocio::Novo<TAgendamento>(FConexaoServidor);
        FObjetoAgendamento = FAgendamentoProprio.get();
    }
    tAtualizar_->start();
}

// The datasets, sources and timer are child objects that die later, in the QWidget destructor.
// Stopping the timer and detaching the list here keeps ticks and dataset changes from reaching the
// frame while it is being taken apart.
TF_FrameView::~TF_FrameView() {
    tAtualizar_->stop();
    dsAgendamento_->SetDataSet(nullptr);
}

void TF_FrameView::Montar() {
    setObjectName(QStringLiteral("F_FrameView"));
    cdsAgendamento_ = new TClientDataSet(this);
    cdsAgendamento_->setObjectName(QStringLiteral("CDS_Agendamento"));
    // Keeps each record whose status is not "99", and also keeps the records when the column is
    // absent. The function has an effect only while AplicarFiltro has switched filtering on.
    cdsAgendamento_->SetOnFilterRecord([](TClientDataSet& ds) {
        const TField* f = ds.FindField(QStringLiteral("FLG_STATUS_PROC"));
        return f == nullptr || f->AsString() != QLatin1String("99");
    });
    dsAgendamento_ = new TDataSource(this);
    dsAgendamento_->setObjectName(QStringLiteral("DS_Agendamento"));
    dsAgendamento_->SetDataSet(cdsAgendamento_);
    cdsAgendamentoProc_ = new TClientDataSet(this);
    cdsAgendamentoProc_->setObjectName(QStringLiteral("CDS_AgendamentoProc"));
    dsAgendamentoProc_ = new TDataSource(this);
    dsAgendamentoProc_->setObjectName(QStringLiteral("DS_AgendamentoProc"));
    dsAgendamentoProc_->SetDataSet(cdsAgendamentoProc_);
    cdsAgendamentoNCM_ = new TClientDataSet(this);
    cdsAgendamentoNCM_->setObjectName(QStringLiteral("CDS_AgendamentoNCM"));
    dsAgendamentoNCM_ = new TDataSource(this);
    dsAgendamentoNCM_->setObjectName(QStringLiteral("DS_AgendamentoNCM"));
    dsAgendamentoNCM_->SetDataSet(cdsAgendamentoNCM_);

    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);

    auto* pTitulo = new QWidget(this);
    pTitulo->setObjectName(QStringLiteral("P_TituloView"));
    auto* lt = new QHBoxLayout(pTitulo);
    lTituloView_ = new QLabel(QStringLiteral("Agendamento de Integração de Dados"), pTitulo);
    lTituloView_->setObjectName(QStringLiteral("L_TituloView"));
    lt->addWidget(lTituloView_, 1);
    raiz->addWidget(pTitulo);

    auto* tb = new QWidget(this);
    tb->setObjectName(QStringLiteral("TB_Filho"));
    auto* lb = new QHBoxLayout(tb);
    tbCancelar_ = Botao(QStringLiteral("TB_Cancelar"), QStringLiteral("Cancelar"), tb);
    tbIncluir_ = Botao(QStringLiteral("TB_Incluir"), QStringLiteral("Incluir"), tb);
    tbIncluir_->hide();
    tbAtualizar_ = Botao(QStringLiteral("TB_Atualizar"), QStringLiteral("Atualizar"), tb);
    for (QToolButton* b : {tbCancelar_, tbIncluir_, tbAtualizar_})
        lb->addWidget(b);
    lb->addStretch(1);
    raiz->addWidget(tb);

    dbgView_ = new TDBGridVorstal(this);
    dbgView_->setObjectName(QStringLiteral("DBG_View"));
    dbgView_->SetReadOnly(true);
    dbgView_->SetAllowAppend(false);
    dbgView_->SetDataSource(dsAgendamento_);
    raiz->addWidget(dbgView_, 1);

    auto* baixo = new QHBoxLayout();
    raiz->addLayout(baixo);

    pcAgendamento_ = new QTabWidget(this);
    pcAgendamento_->setObjectName(QStringLiteral("PC_Agendamento"));
    auto* progresso = new QWidget(pcAgendamento_);
    progresso->setObjectName(QStringLiteral("TS_Progresso"));
    auto* lp = new QFormLayout(progresso);
    psProgressoTotal_ = new QProgressBar(progresso);
    psProgressoTotal_->setObjectName(QStringLiteral("PS_ProgressoTotal"));
    psProgressoTotal_->setTextVisible(true);
    psProgressoParcial_ = new QProgressBar(progresso);
    psProgressoParcial_->setObjectName(QStringLiteral("PS_ProgressoParcial"));
    psProgressoParcial_->setTextVisible(false);
    lResultPontoProcessamento_ = new QLabel(progresso);
    lResultPontoProcessamento_->setObjectName(QStringLiteral("L_ResultPontoProcessamento"));
    lp->addRow(QStringLiteral("Progresso Total"), psProgressoTotal_);
    lp->addRow(QStringLiteral("Progresso Parcial"), psProgressoParcial_);
    lp->addRow(QStringLiteral("Ponto de Processamento"), lResultPontoProcessamento_);
    pcAgendamento_->addTab(progresso, QStringLiteral("Progresso"));

    auto* gridFases = new TDBGridVorstal(pcAgendamento_);
    gridFases->setObjectName(QStringLiteral("DBG_AgendamentoProc"));
    gridFases->SetReadOnly(true);
    gridFases->SetDataSource(dsAgendamentoProc_);
    pcAgendamento_->addTab(gridFases, QStringLiteral("Detalhamento"));

    auto* gridNCM = new TDBGridVorstal(pcAgendamento_);
    gridNCM->setObjectName(QStringLiteral("DBG_AgendamentoNCM"));
    gridNCM->SetReadOnly(true);
    gridNCM->SetDataSource(dsAgendamentoNCM_);
    pcAgendamento_->addTab(gridNCM, QStringLiteral("NCM"));
    baixo->addWidget(pcAgendamento_, 1);

    gbDados_ = new QGroupBox(QStringLiteral("Dados do Agendamento: "), this);
    gbDados_->setObjectName(QStringLiteral("GB_DadosAgendamento"));
    auto* ld = new QFormLayout(gbDados_);
    // Each box is bound read-only to the list's data source, so it follows the current row of the
    // grid without any code in the handlers. The group box owns the editors.
    auto editor = [this](const char* nome, const char* campo) {
        auto* e = new TDBEditVorstal(gbDados_);
        e->setObjectName(QString::fromLatin1(nome));
        e->setReadOnly(true);
        e->SetDataSource(dsAgendamento_);
        e->SetDataField(QString::fromLatin1(campo));
        return e;
    };
    ld->addRow(QStringLiteral("ID do Processo"), editor("E_IDProcesso", "IDN_PROCESSAMENTO"));
    ld->addRow(QStringLiteral("Data Agendamento"), editor("E_DataAgendamento", "DTA_AGENDAMENTO"));
    ld->addRow(QStringLiteral("Processo"), editor("E_Processo", "DES_PROCESSO"));
    ld->addRow(QStringLiteral("Status"), editor("E_Status", "DES_STATUS_PROC"));
    auto* periodo = new QHBoxLayout();
    periodo->addWidget(editor("E_PeriodoInicial", "DTA_PER_INI_PARAM"));
    periodo->addWidget(editor("E_PeriodoFinal", "DTA_PER_FIN_PARAM"));
    ld->addRow(QStringLiteral("Período"), periodo);
    ld->addRow(QStringLiteral("Usuário"), editor("E_Usuario", "LGN_USUARIO"));
    cbFiltro_ = new QCheckBox(QStringLiteral("Ocultar Movimentos Processados"), gbDados_);
    cbFiltro_->setObjectName(QStringLiteral("CB_Filtro"));
    // Ticked before the first read; Atualizar takes the filter from this box, so the first list
    // already comes filtered.
    cbFiltro_->setChecked(true);
    ld->addRow(cbFiltro_);
    baixo->addWidget(gbDados_);

    tAtualizar_ = new QTimer(this);
    tAtualizar_->setObjectName(QStringLiteral("T_Atualizar"));
    // In milliseconds, so one refresh every ten seconds.
    tAtualizar_->setInterval(10000);

    connect(tbAtualizar_, &QToolButton::clicked, this,
            [this] { FuncoesVisuais::Protegido([this] { TB_AtualizarClick(); }); });
    connect(tbCancelar_, &QToolButton::clicked, this,
            [this] { FuncoesVisuais::Protegido([this] { TB_CancelarClick(); }); });
    // Unlike toggled, clicked is not emitted by setChecked, so code that changes the box must
    // apply the filter itself.
    connect(cbFiltro_, &QCheckBox::clicked, this,
            [this] { FuncoesVisuais::Protegido([this] { CB_FiltroClick(); }); });
    connect(dbgView_, &TDBGridVorstal::CellClick, this,
            [this] { FuncoesVisuais::Protegido([this] { DBG_ViewCellClick(); }); });
    connect(dbgView_, &TDBGridVorstal::TitleClick, this,
            [this](int c) { FuncoesVisuais::Protegido([this, c] { DBG_ViewTitleClick(c); }); });
    connect(dsAgendamento_, &TDataSource::DataChange, this,
            [this] { FuncoesVisuais::Protegido([this] { DS_AgendamentoDataChange(); }); });
    // Not wrapped in Protegido, since T_AtualizarTimer catches the failure and writes it to the
    // log.
    connect(tAtualizar_, &QTimer::timeout, this, [this] { T_AtualizarTimer(); });
}

// Null brings back the frame's own object. The frame does not take ownership of v, which must stay
// alive for as long as it is set here.
void TF_FrameView::SetObjetoAgendamento(TAgendamento* v) {
    FObjetoAgendamento = v != nullptr ? v : FAgendamentoProprio.get();
}

// An empty string stands for no current row as well as for a missing column. Callers rely on this:
// the id becomes 0 through toLongLong, and an empty status is refused by the cancel check.
QString TF_FrameView::ValorAtual(const QString& Campo) const {
    if (!cdsAgendamento_->Active() || cdsAgendamento_->IsEmpty())
        return QString();
    const TField* f = cdsAgendamento_->FindField(Campo);
    return f != nullptr ? f->AsString() : QString();
}

bool TF_FrameView::CampoExiste(const TField* Campo, const QString& Nome) {
    return Campo != nullptr && Campo->FieldName().compare(Nome, Qt::CaseInsensitive) == 0;
}

void TF_FrameView::FormatarCamposLista(TField* Campo) {
    if (Campo == nullptr)
        return;
    Campo->SetDisplayLabel(TAgendamento::DescricaoCampo(Campo->FieldName()));
    if (FObjetoAgendamento != nullptr)
        FObjetoAgendamento->FormatarCampoDataSet(Campo);
    // Set after FormatarCampoDataSet, so kOcultos alone decides which columns are seen, whatever
    // that call did to the visibility.
    Campo->SetVisible(true);
    for (const char* oculto : kOcultos)
        if (CampoExiste(Campo, QString::fromLatin1(oculto)))
            Campo->SetVisible(false);
}

void TF_FrameView::AplicarFiltro(bool Ligado) {
    cdsAgendamento_->SetFiltered(Ligado);
}

void TF_FrameView::Atualizar() {
    if (FObjetoAgendamento == nullptr || FConexaoServidor == nullptr)
        return;
    // Taken from the login at each refresh, before SQLLerAgendamento builds the query from this
    // object.
    FObjetoAgendamento->cod_fcontribuinte =
        DM_Dados != nullptr ? DM_Dados->DadosLogin.cod_contribuinte : QString();
    const QString licenca = DM_Dados != nullptr ? DM_Dados->DadosLogin.chave_licenca : QString();
    // The flag and DisableControls must both be undone on every way out, which is why the catch
    // repeats the two steps before it rethrows. Otherwise the grid would stay frozen and row
    // changes would no longer load details.
    atualizando_ = true;
    cdsAgendamento_->DisableControls();
    try {
        // The sort chosen by a title click does not survive a reload: the rows come back in the
        // order of the query. FIndiceLista is cleared with it, so the next click on any title
        // sorts ascending.
        cdsAgendamento_->SetIndexFieldNames(QString());
        FIndiceLista.clear();
        FConexaoServidor->AbrirSQL(FObjetoAgendamento->SQLLerAgendamento(licenca),
                                   *cdsAgendamento_);
        AplicarFiltro(cbFiltro_->isChecked());
        // Zero means that no process has been chosen yet. The search comes after the filter, so it
        // works on the list as the grid will show it, and First sets the starting row in case the
        // process is no longer there.
        if (FIDProcessoSelecionado != 0) {
            cdsAgendamento_->First();
            cdsAgendamento_->Locate(QStringLiteral("IDN_PROCESSAMENTO"),
                                    QVariant(FIDProcessoSelecionado));
        }
        for (int i = 0; i < cdsAgendamento_->FieldCount(); ++i)
            FormatarCamposLista(cdsAgendamento_->Fields(i));
    } catch (...) {
        cdsAgendamento_->EnableControls();
        atualizando_ = false;
        throw;
    }
    // The controls are enabled while atualizando_ is still true, so a DataChange fired by this
    // call is ignored. The details are then read by the explicit AtualizarFaseProc below.
    cdsAgendamento_->EnableControls();
    atualizando_ = false;
    AtualizarFaseProc();
}

// The contributor code and the process id together select the details. With an empty list both
// detail datasets are closed, so the rows of an earlier process do not stay on screen.
void TF_FrameView::AtualizarFaseProc() {
    if (FConexaoServidor == nullptr)
        return;
    if (cdsAgendamento_->Active() && !cdsAgendamento_->IsEmpty()) {
        const QString contribuinte = ValorAtual(QStringLiteral("COD_FCONTRIBUINTE"));
        const qint64 id = ValorAtual(QStringLiteral("IDN_PROCESSAMENTO")).toLongLong();
        FConexaoServidor->AbrirSQL(TAgendamento::SQLListaFaseProcessamento(contribuinte, id),
                                   *cdsAgendamentoProc_);
        for (const TTituloFase& t : kTitulosFase)
            if (TField* f = cdsAgendamentoProc_->FindField(QString::fromLatin1(t.Campo)))
                f->SetDisplayLabel(QString::fromUtf8(t.Titulo));
        FConexaoServidor->AbrirSQL(TAgendamentoNCMINV::SQLListaAgendamentoNCMINV(contribuinte, id),
                                   *cdsAgendamentoNCM_);
    } else {
        cdsAgendamentoProc_->Close();
        cdsAgendamentoNCM_->Close();
    }
    // Runs after both branches, since closed details must also empty the bars.
    AtualizarProgresso();
}

void TF_FrameView::AtualizarProgresso() {
    lResultPontoProcessamento_->clear();
    TClientDataSet* fases = cdsAgendamentoProc_;
    // A process with status "00" shows empty bars and no text even if it has phase rows.
    if (fases->Active() && !fases->IsEmpty() &&
        ValorAtual(QStringLiteral("FLG_STATUS_PROC")) != QLatin1String("00")) {
        const int n = fases->RecordCount();
        // The last row is taken as the current phase, so the result depends on the order the query
        // returns. The move also changes the current row of the Detalhamento grid, which shares
        // this dataset.
        fases->Last();
        const qint64 fase = fases->FieldByName(QStringLiteral("NUM_FFASE_PROC"))->AsInteger();
        const qint64 total = fases->FieldByName(QStringLiteral("QTD_REG_FASE"))->AsInteger();
        const qint64 feitos = fases->FieldByName(QStringLiteral("QTD_REG_FASE_OK"))->AsInteger();
        // Each phase row counts as one part: 4 rows fill 4 of 16, a quarter of the bar. Phase 999
        // fills it whatever the number of rows.
        Barra(psProgressoTotal_, kPartesTotal, fase == 999 ? kPartesTotal : n);
        // The partial bar counts in parts of the phase's records (clamped to the bar's range).
        Barra(psProgressoParcial_, int(qMin<qint64>(total, std::numeric_limits<int>::max())),
              int(qMin<qint64>(feitos, std::numeric_limits<int>::max())));
        // Phase 3 with 40 of 200 records done reads "{3 - ", its description, then " - 40 / 200
        // }".
        lResultPontoProcessamento_->setText(
            QStringLiteral("{") + QString::number(fase) + QStringLiteral(" - ") +
            fases->FieldByName(QStringLiteral("DES_FASE"))->AsString() + QStringLiteral(" - ") +
            QString::number(feitos) + QStringLiteral(" / ") + QString::number(total) +
            QStringLiteral(" }"));
        return;
    }
    Barra(psProgressoTotal_, 100, 0);
    Barra(psProgressoParcial_, 100, 0);
}

// Only the descending order moves the cursor to its first row. This method does not touch
// FIndiceLista, which the title handler updates.
void TF_FrameView::OrdenarLista(const QString& Campo, bool Descendente) {
    TClientDataSet* ds = cdsAgendamento_;
    ds->SetIndexFieldNames(Campo, Descendente);
    if (Descendente)
        ds->First();
}

// ------------------------------------------------------------------ handlers

void TF_FrameView::TB_AtualizarClick() {
    Atualizar();
    AtualizarFaseProc();
}

void TF_FrameView::TB_CancelarClick() {
    const QString status = ValorAtual(QStringLiteral("FLG_STATUS_PROC"));
    // An empty list gives an empty status, which matches neither code, so a click without a
    // current row also ends in the refusal.
    if (status != QLatin1String("00") && status != QLatin1String("01")) {
        FuncoesVisuais::mensagem(kNegado, QString(), tmpErro);
        return;
    }
    const QString contribuinte = ValorAtual(QStringLiteral("COD_FCONTRIBUINTE"));
    const qint64 id = ValorAtual(QStringLiteral("IDN_PROCESSAMENTO")).toLongLong();
    bool cancelado = false;
    try {
        // The list can be some seconds old, so the process may have finished since it was read;
        // false then leads to the warning kNaoEfetuado instead of the success message.
        cancelado = TAgendamento::SQLCancelaAgendamento(contribuinte, id, FConexaoServidor);
    } catch (...) {
        // The exception is held so that the list can be reloaded first and the message appears
        // over current data. If the reload fails too, its own exception leaves this method and the
        // first one is not shown.
        const std::exception_ptr falha = std::current_exception();
        Atualizar();
        FuncoesVisuais::MostrarExcecao(falha);
        return;
    }
    Atualizar();
    if (cancelado)
        FuncoesVisuais::mensagem(kSucesso, QString(), tmpInformacao);
    else
        FuncoesVisuais::mensagem(kNaoEfetuado, QString(), tmpAlerta);
}

// Works on the rows already loaded and sends no query from here.
void TF_FrameView::CB_FiltroClick() {
    AplicarFiltro(cbFiltro_->isChecked());
}

// The id kept here is what Atualizar searches for after a reload. A click that finds no current
// row leaves the earlier choice in place.
void TF_FrameView::DBG_ViewCellClick() {
    const QString id = ValorAtual(QStringLiteral("IDN_PROCESSAMENTO"));
    if (!id.isEmpty())
        FIDProcessoSelecionado = id.toLongLong();
}

void TF_FrameView::DBG_ViewTitleClick(int Coluna) {
    TField* campo = dbgView_->CampoDaColuna(Coluna);
    if (campo == nullptr)
        return;
    const QString nome = campo->FieldName();
    // FIndiceLista holds the last sort as a prefix and the field name. For DES_PROCESSO the first
    // click stores "ICDES_PROCESSO", the second finds it, sorts descending and stores
    // "IDDES_PROCESSO", and the third no longer matches "IC" and sorts ascending again. The text
    // is stored after OrdenarLista, so a sort that throws is not recorded.
    if (FIndiceLista.compare(QStringLiteral("IC") + nome, Qt::CaseInsensitive) != 0) {
        OrdenarLista(nome, false);
        FIndiceLista = QStringLiteral("IC") + nome;
    } else {
        OrdenarLista(nome, true);
        FIndiceLista = QStringLiteral("ID") + nome;
    }
}

// During a reload the cursor moves several times; without this test each move could query the
// details of a passing row.
void TF_FrameView::DS_AgendamentoDataChange() {
    if (!atualizando_)
        AtualizarFaseProc();
}

// When an exception arrives here, Atualizar has already enabled the controls and cleared
// atualizando_ if it had set them, so the next tick starts from a normal state.
void TF_FrameView::T_AtualizarTimer() {
    try {
        Atualizar();
    } catch (const std::exception& e) {
        // A refresh that failed is tried again at the next tick; a box every ten seconds would
        // keep the user from working.
        if (FConexaoServidor != nullptr)
            FConexaoServidor->GravarLog(
                tlErro,
                QStringLiteral("[TF_FrameView] Falha ao atualizar os agendamentos: ") +
                    MensagemExcecao(e),
                true);
    }
}
