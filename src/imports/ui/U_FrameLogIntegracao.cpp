/*
 * Builds and drives a panel of two stacked grids: an index of log groups above, the rows of the
 * chosen group below, plus a strip that shows and copies one cell. ConfigurarFrame has to run
 * first, because it supplies the connection and the log object the other steps use. ExibeLogs then
 * fills cdsLogs_ and hands the first group's table and date to ExibeDetalheLog, which fills
 * cdsDados_; a click on the index repeats that second step for another group. Deleting,
 * reprocessing and a cancelled edit end in ExibeLogs, so the index is read again after them.
 */
#include "U_FrameLogIntegracao.h"

#include <QApplication>
#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QStyle>
#include <QTimer>
#include <QToolButton>

#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_Contribuinte.h"
#include "U_DBEditVorstal.h"
#include "U_DBGridVorstal.h"
#include "U_DBMemoVorstal.h"
#include "U_DM_Dados.h"
#include "U_DataSource.h"
#include "U_EditaLog.h"
#include "U_EspelhamentoLogLedravon.h"
#include "U_Field.h"
#include "U_FuncoesVisuais.h"
#include "U_LogIntegracao.h"

namespace {

const QString kCliqueCelula = QStringLiteral("<Clique na Célula>");

// Reads a field that may be absent from the result set: a missing column gives an empty string
// instead of an error, so a caller's toInt() on it yields 0.
QString CampoTexto(const TClientDataSet* ds, const char* nome) {
    const TField* f = ds->FindField(QLatin1String(nome));
    return f != nullptr ? f->AsString() : QString();
}

}  // namespace

// Marks a detail row as edited in the log as soon as one of its values changes while it is
// edited, so the row carries the mark when it is posted.
class TFM_FrameLOG::TMarcadorEdicao : public TDataLink {
  public:
    explicit TMarcadorEdicao(TFM_FrameLOG* frame) : frame_(frame) {}
    void RecordChanged(TField* campo) override {
        // CDS_DadosBeforePost writes FLG_EDICAO_LOG itself, so a change of that field must not
        // lead back into it. The name is compared without regard to case. A null field names no
        // column and is ignored too.
        if (campo == nullptr ||
            campo->FieldName().compare(QLatin1String("FLG_EDICAO_LOG"), Qt::CaseInsensitive) == 0)
            return;
        frame_->CDS_DadosBeforePost();
    }

  private:
    // Not owned: the frame owns this link through marcador_, so the pointer stays valid for the
    // link's whole life.
    TFM_FrameLOG* frame_;
};

// The order matters: the data sources must exist before the marker binds to dsDados_ and before
// Montar hands them to the grids and editors. Everything created with this as parent is freed by
// Qt; only marcador_ is held by a smart pointer.
TFM_FrameLOG::TFM_FrameLOG(QWidget* parent) : QWidget(parent) {
    cdsLogs_ = new TClientDataSet(this);
    cdsDados_ = new TClientDataSet(this);
    dsLogs_ = new TDataSource(this);
    dsLogs_->SetDataSet(cdsLogs_);
    dsDados_ = new TDataSource(this);
    dsDados_->SetDataSet(cdsDados_);
    marcador_ = std::make_unique<TMarcadorEdicao>(this);
    marcador_->SetDataSource(dsDados_);
    // Defaults that run the frame's own handlers. The signal connections made in Montar look these
    // members up at each event, so a host can replace them after construction.
    AoLimpar = [this] { tbtLimpaLOGClick(); };
    AoReprocessar = [this] { tbtReprocessarLOGClick(); };
    AoClicarIndice = [this] { dbg_Log_indexCellClick(); };
    AoTemporizar = [this] { tmrPrincipalTimer(); };
    Montar();
}

TFM_FrameLOG::~TFM_FrameLOG() {
    // Unbound while both ends still exist: marcador_ is a member and is destroyed before the
    // QWidget base deletes the child dsDados_.
    marcador_->SetDataSource(nullptr);
}

// Creates the widgets, binds them to the two data sources, connects the signals and leaves the
// panel in its empty state. It runs once, from the constructor, after the data sources are in
// place.
void TFM_FrameLOG::Montar() {
    setObjectName(QStringLiteral("FM_FrameLOG"));
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    splPrincipal = new QSplitter(Qt::Vertical, this);
    raiz->addWidget(splPrincipal);

    // Index panel.
    auto* cab = new QWidget(splPrincipal);
    auto* lc = new QVBoxLayout(cab);
    lc->setContentsMargins(0, 0, 0, 0);
    auto* titulo = new QLabel(QStringLiteral("Ocorrências de LOG"), cab);
    lc->addWidget(titulo);
    auto* barra = new QHBoxLayout();
    // Each call appends its button to the bar, so the order of the calls is the order on screen
    // from left to right.
    auto ferramenta = [&](const char* nome, const QString& dica, QStyle::StandardPixmap icone) {
        auto* b = new QToolButton(cab);
        b->setObjectName(QString::fromLatin1(nome));
        b->setToolTip(dica);
        b->setIcon(style()->standardIcon(icone));
        barra->addWidget(b);
        return b;
    };
    tbtLimpaLOG = ferramenta("tbtLimpaLOG", QStringLiteral("Excluir"), QStyle::SP_TrashIcon);
    // tbtLimpaLOGClick reads this property: 0 keeps its refusal to delete VOLMERIK logs in force,
    // and another value lifts it.
    tbtLimpaLOG->setProperty("Tag", 0);
    tbtEditarLOG =
        ferramenta("tbtEditarLOG", QStringLiteral("Editar"), QStyle::SP_FileDialogDetailedView);
    tbtReprocessarLOG =
        ferramenta("tbtReprocessarLOG", QStringLiteral("Reprocessar"), QStyle::SP_BrowserReload);
    CB_ValidarDigitoGTIN = new QCheckBox(QStringLiteral("Validar Digito do Código GTIN ?"), cab);
    CB_ValidarDigitoGTIN->setObjectName(QStringLiteral("CB_ValidarDigitoGTIN"));
    CB_ValidarDigitoGTIN->setChecked(true);
    // Hidden, yet still in use: GetValidaGTIN sets the state and tbtReprocessarLOGClick passes it
    // to the reprocessing.
    CB_ValidarDigitoGTIN->setVisible(false);
    barra->addWidget(CB_ValidarDigitoGTIN);
    barra->addStretch(1);
    lc->addLayout(barra);

    // Two pages share this place, the index grid and a curtain; MostrarCortinas picks the one on
    // view. The detail panel below is built the same way.
    pilhaCab_ = new QStackedWidget(cab);
    dbg_Log_index = new TDBGridVorstal(pilhaCab_);
    dbg_Log_index->setObjectName(QStringLiteral("dbg_Log_index"));
    dbg_Log_index->SetDataSource(dsLogs_);
    dbg_Log_index->ColunaDoCampo(QStringLiteral("FLG_SEL"))->SetColumnType(tcCheck);
    pilhaCab_->addWidget(dbg_Log_index);
    pnlCortinaCab = new QWidget(pilhaCab_);
    pnlCortinaCab->setObjectName(QStringLiteral("pnlCortinaCab"));
    auto* lcc = new QVBoxLayout(pnlCortinaCab);
    rdgFiltroXML = new QGroupBox(QStringLiteral("Filtro Seletor de Sistema Origem"), pnlCortinaCab);
    rdgFiltroXML->setObjectName(QStringLiteral("rdgFiltroXML"));
    auto* lf = new QVBoxLayout(rdgFiltroXML);
    grupoFiltro_ = new QButtonGroup(this);
    const QString itens[] = {QStringLiteral("Exceto VOLMERIK "),
                             QStringLiteral("Somente VOLMERIK ")};
    for (int i = 0; i < 2; ++i) {
        auto* r = new QRadioButton(itens[i], rdgFiltroXML);
        // The button id equals the position in the list, which is the number ItemIndexFiltro
        // returns and ExibeLogs converts into a filter.
        grupoFiltro_->addButton(r, i);
        lf->addWidget(r);
    }
    // One option is checked from the start, as the filter is read on each load even while its box
    // is hidden.
    grupoFiltro_->button(0)->setChecked(true);
    rdgFiltroXML->setVisible(false);
    lcc->addWidget(rdgFiltroXML);
    lcc->addStretch(1);
    pilhaCab_->addWidget(pnlCortinaCab);
    lc->addWidget(pilhaCab_, 1);

    // Detail panel.
    auto* det = new QWidget(splPrincipal);
    auto* ld = new QVBoxLayout(det);
    ld->setContentsMargins(0, 0, 0, 0);
    ld->addWidget(new QLabel(QStringLiteral("Detalhamento do LOG"), det));
    pilhaDet_ = new QStackedWidget(det);
    dbgDet = new TDBGridVorstal(pilhaDet_);
    dbgDet->setObjectName(QStringLiteral("dbgDet"));
    dbgDet->SetDataSource(dsDados_);
    pilhaDet_->addWidget(dbgDet);
    pnlCortinaDet = new QWidget(pilhaDet_);
    pnlCortinaDet->setObjectName(QStringLiteral("pnlCortinaDet"));
    pilhaDet_->addWidget(pnlCortinaDet);
    ld->addWidget(pilhaDet_, 1);

    auto* celula = new QHBoxLayout();
    lblNomeCelula = new QLabel(QStringLiteral("Nome da célula selecionada"), det);
    lblNomeCelula->setObjectName(QStringLiteral("lblNomeCelula"));
    celula->addWidget(lblNomeCelula);
    rfbCopiar = new QPushButton(det);
    rfbCopiar->setObjectName(QStringLiteral("rfbCopiar"));
    rfbCopiar->setToolTip(QStringLiteral("Copiar"));
    rfbCopiar->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    rfbCopiar->setAutoDefault(false);
    celula->addWidget(rfbCopiar);
    dbeValorCelula = new TDBEditVorstal(det);
    dbeValorCelula->setObjectName(QStringLiteral("dbeValorCelula"));
    // Starts without a data field; ExibirValorCelula binds it to the chosen column and
    // DesvincularCelula releases it.
    dbeValorCelula->setReadOnly(true);
    dbeValorCelula->SetDataSource(dsDados_);
    celula->addWidget(dbeValorCelula, 1);
    ld->addLayout(celula);

    pnlMensagem = new QWidget(det);
    pnlMensagem->setObjectName(QStringLiteral("pnlMensagem"));
    auto* lm = new QHBoxLayout(pnlMensagem);
    lm->setContentsMargins(0, 0, 0, 0);
    auto* alerta = new QLabel(pnlMensagem);
    alerta->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));
    lm->addWidget(alerta);
    dbmMensagem = new TDBMemoVorstal(pnlMensagem);
    dbmMensagem->setObjectName(QStringLiteral("dbmMensagem"));
    dbmMensagem->setReadOnly(true);
    dbmMensagem->SetDataSource(dsDados_);
    // Bound to one fixed column, unlike the cell editor, so it shows the message of whichever
    // detail row is current.
    dbmMensagem->SetDataField(QStringLiteral("LOG_MSG"));
    dbmMensagem->setMaximumHeight(80);
    lm->addWidget(dbmMensagem, 1);
    ld->addWidget(pnlMensagem);

    splPrincipal->addWidget(cab);
    splPrincipal->addWidget(det);
    splPrincipal->setStretchFactor(0, 51);
    splPrincipal->setStretchFactor(1, 49);

    tmrPrincipal = new QTimer(this);
    tmrPrincipal->setObjectName(QStringLiteral("tmrPrincipal"));
    // Only the interval is set, 5000 ms; this frame never calls start(), so ticks come only after
    // other code starts the timer.
    tmrPrincipal->setInterval(5000);

    // Runs a replaceable handler inside FuncoesVisuais::Protegido and skips an empty one, so a
    // host may clear a handler without causing a bad call. The slots below capture this and read
    // the member when the signal arrives; capturing the function itself would freeze the default.
    auto protegido = [](const std::function<void()>& f) {
        FuncoesVisuais::Protegido([&f] {
            if (f)
                f();
        });
    };
    connect(tbtLimpaLOG, &QToolButton::clicked, this, [this, protegido] { protegido(AoLimpar); });
    connect(tbtReprocessarLOG, &QToolButton::clicked, this,
            [this, protegido] { protegido(AoReprocessar); });
    connect(tbtEditarLOG, &QToolButton::clicked, this,
            [this] { FuncoesVisuais::Protegido([this] { tbtEditarLOGClick(); }); });
    connect(dbg_Log_index, &TDBGridVorstal::CellClick, this,
            [this, protegido] { protegido(AoClicarIndice); });
    connect(dbgDet, &TDBGridVorstal::CellClick, this,
            [this](int c) { FuncoesVisuais::Protegido([this, c] { dbgDetCellClick(c); }); });
    connect(dbgDet, &QAbstractItemView::doubleClicked, this,
            [this] { FuncoesVisuais::Protegido([this] { dbgDetDblClick(); }); });
    // Moving to another column in the detail grid updates the cell strip without a click. The
    // model is tested first because a view without a data model has no selection model.
    if (dbgDet->selectionModel() != nullptr)
        connect(dbgDet->selectionModel(), &QItemSelectionModel::currentColumnChanged, this,
                [this] { FuncoesVisuais::Protegido([this] { dbgDetColEnter(); }); });
    connect(rfbCopiar, &QPushButton::clicked, this,
            [this] { FuncoesVisuais::Protegido([this] { rfbCopiarClick(); }); });
    connect(tmrPrincipal, &QTimer::timeout, this, [this, protegido] { protegido(AoTemporizar); });
    // Starts with the curtains closed and the three buttons disabled until ExibeLogs finds logs.
    MostrarCortinas(false);
}

// A button group reports -1 when nothing is checked; that counts as item 0.
int TFM_FrameLOG::ItemIndexFiltro() const {
    return grupoFiltro_->checkedId() < 0 ? 0 : grupoFiltro_->checkedId();
}

void TFM_FrameLOG::SetItemIndexFiltro(int Indice) {
    // Any index other than 0 selects item 1, so 5 has the same effect as 1 and no value is out of
    // range.
    if (QAbstractButton* b = grupoFiltro_->button(Indice == 0 ? 0 : 1))
        b->setChecked(true);
}

// May be called again for another taxpayer: the new log object replaces and frees the previous
// one. The three values are stored first because the steps after them read the members.
void TFM_FrameLOG::ConfigurarFrame(TConexaoServidor* csConexaoServidor,
                                   const QString& parContribuinte, const QString& parChaveLicenca) {
    FConexaoServidor = csConexaoServidor;
    FContribuinte = parContribuinte;
    FChaveLicenca = parChaveLicenca;
    FLogIntegracao = std::make_unique<TLogIntegracao>(FConexaoServidor);
    FStatus = QStringLiteral("Status ()");
    FPontoProc = QStringLiteral("()");
    // The log object receives the addresses of the frame's own variables, so Status(),
    // PontoProc(), ParcialProc() and TotalProc() read the very variables it was given.
    FLogIntegracao->SetStatus(&FStatus);
    FLogIntegracao->SetPontoProc(&FPontoProc);
    FLogIntegracao->SetParcialProc(&FParcialProc);
    FLogIntegracao->SetTotalProc(&FTotalProc);
    FLogIntegracao->SetDataset(cdsLogs_);
    // Goes before ExibeLogs and needs FConexaoServidor and FChaveLicenca, both set above.
    GetValidaGTIN(FContribuinte);
    ExibeLogs();
}

// The box ends up unchecked in every case but one: a connection exists, the code is not empty, the
// record is read and its flag is exactly "S".
void TFM_FrameLOG::GetValidaGTIN(const QString& contribuinte) {
    bool valida = false;
    if (FConexaoServidor != nullptr && !contribuinte.isEmpty()) {
        TNegocioPtr<TContribuinte> c = TClasseNegocio::Novo<TContribuinte>(FConexaoServidor);
        // Taxpayer code and licence key are filled in before Ler, which takes no arguments. The
        // key is the frame's, even when the code passed in differs from FContribuinte.
        c->cod_fcontribuinte = contribuinte;
        c->Setcnpj_licenca(FChaveLicenca);
        try {
            c->Ler();
            valida = c->flg_validagtin == QLatin1String("S");
        } catch (const EVorstalException&) {
            valida = false;  // a taxpayer that cannot be read does not ask for the check
        }
    }
    CB_ValidarDigitoGTIN->setChecked(valida);
}

// Switches the whole panel between its two states in one place: grids, message strip and the three
// buttons always change together.
void TFM_FrameLOG::MostrarCortinas(bool ExistemLogs) {
    pilhaCab_->setCurrentWidget(ExistemLogs ? static_cast<QWidget*>(dbg_Log_index) : pnlCortinaCab);
    pilhaDet_->setCurrentWidget(ExistemLogs ? static_cast<QWidget*>(dbgDet) : pnlCortinaDet);
    pnlMensagem->setVisible(ExistemLogs);
    tbtLimpaLOG->setEnabled(ExistemLogs);
    tbtEditarLOG->setEnabled(ExistemLogs);
    tbtReprocessarLOG->setEnabled(ExistemLogs);
}

// Works in four steps: closes what is open, asks whether logs exist under the current filter,
// opens the index, then loads the detail rows of its first group. It ends early, with both data
// sets closed, when there are no logs.
void TFM_FrameLOG::ExibeLogs() {
    TEspelhamentoLogLedravon espelho(FConexaoServidor, FContribuinte);
    if (cdsLogs_->Active()) {
        // The cell editor is released before the rows it displays are closed; the next group may
        // not have that field.
        DesvincularCelula();
        cdsDados_->Close();
        cdsLogs_->Close();
    }
    const TFiltroSistema filtro =
        TEspelhamentoLogLedravon::IntegerToFiltroSistema(ItemIndexFiltro());
    // Asked before opening anything. With no logs cdsLogs_ stays closed, and that is the state the
    // button handlers test for through Active().
    const bool existem = FConexaoServidor->ExecSQLExiste(espelho.SQLExistemLogs(filtro));
    MostrarCortinas(existem);
    if (!existem) {
        FPontoProc = QStringLiteral("Ultimo processamento concluído com SUCESSO.");
        return;
    }
    FConexaoServidor->AbrirSQL(espelho.SQLLogsExistentes(filtro), *cdsLogs_);
    struct TColuna {
        const char* Campo;
        const char* Titulo;
    };
    const TColuna colunas[] = {{"FLG_SEL", ""},
                               {"COD_FSISTEMA", "Cod. Sist."},
                               {"NOM_FSISTEMA", "Sistema"},
                               {"LOG_DATA", "Data Carga"},
                               {"LOG_DES", "Repositório"},
                               {"LOG_COUNT", "Quant."}};
    // All fields are hidden first, so a column the query returns but the list above lacks, such as
    // LOG_TAB or LOG_REG, stays available to the code without appearing in the grid.
    for (int i = 0; i < cdsLogs_->FieldCount(); ++i)
        cdsLogs_->Fields(i)->SetVisible(false);
    // Fields absent from the result are passed over. fromUtf8 is needed because some titles hold
    // accented letters.
    for (const TColuna& c : colunas)
        if (TField* f = cdsLogs_->FindField(QLatin1String(c.Campo))) {
            f->SetVisible(true);
            f->SetDisplayLabel(QString::fromUtf8(c.Titulo));
        }
    cdsLogs_->First();
    ExibeDetalheLog(CampoTexto(cdsLogs_, "LOG_TAB"),
                    cdsLogs_->FieldByName(QStringLiteral("LOG_DATA"))->AsDate());
    FPontoProc = QStringLiteral("Existem LOG's de Processamento");
}

// Replaces the detail rows with those of the given table and date. The index cursor should already
// stand on the same group, since the formatting below takes LOG_REG from the current index row and
// not from the arguments.
void TFM_FrameLOG::ExibeDetalheLog(const QString& Tabela, const QDate& Data) {
    if (cdsDados_->Active())
        cdsDados_->Close();
    TEspelhamentoLogLedravon espelho(FConexaoServidor, FContribuinte);
    FConexaoServidor->AbrirSQL(espelho.SQLDetalheLog(Tabela, Data), *cdsDados_);
    if (FLogIntegracao && cdsLogs_->Active() && !cdsLogs_->IsEmpty())
        FLogIntegracao->FormatarDatasets(cdsDados_, CampoTexto(cdsLogs_, "LOG_REG").toInt());
    cdsDados_->First();
}

// Returns the strip to its prompt. Called before the detail rows are replaced or edited, so the
// editor does not stay bound to a field of the old rows.
void TFM_FrameLOG::DesvincularCelula() {
    dbeValorCelula->SetDataField(QString());
    lblNomeCelula->setText(kCliqueCelula);
}

// Does nothing while the detail set is closed. The title gets a colon, so "Sistema" is shown as
// "Sistema: ".
void TFM_FrameLOG::ExibirValorCelula(const QString& NomeCampo, const QString& Titulo) {
    if (!cdsDados_->Active())
        return;
    dbeValorCelula->SetDataField(NomeCampo);
    lblNomeCelula->setText(Titulo + QStringLiteral(": "));
}

void TFM_FrameLOG::dbg_Log_indexCellClick() {
    // Released even if the index turns out to be empty, as another group may come from a table
    // with other fields.
    DesvincularCelula();
    if (!cdsLogs_->Active() || cdsLogs_->IsEmpty())
        return;
    ExibeDetalheLog(CampoTexto(cdsLogs_, "LOG_TAB"),
                    cdsLogs_->FieldByName(QStringLiteral("LOG_DATA"))->AsDate());
}

void TFM_FrameLOG::dbgDetCellClick(int Coluna) {
    // A column without a field behind it leaves the strip as it was.
    if (TField* f = dbgDet->CampoDaColuna(Coluna))
        ExibirValorCelula(f->FieldName(), f->DisplayLabel());
}

void TFM_FrameLOG::dbgDetColEnter() {
    if (TField* f = dbgDet->SelectedField())
        ExibirValorCelula(f->FieldName(), f->DisplayLabel());
}

void TFM_FrameLOG::dbgDetDblClick() {
    // Lets events still queued run first, so a pending cell change can reach the strip before its
    // text is copied. Going through the button keeps the copy inside Protegido.
    QCoreApplication::processEvents();
    rfbCopiar->click();
}

void TFM_FrameLOG::rfbCopiarClick() {
    // copy() takes only the selected text, so the whole value has to be selected first.
    dbeValorCelula->selectAll();
    dbeValorCelula->copy();
}

// Sets the mark to "S" only while the row is in edit or insert state, because a field cannot be
// written while merely browsing. Once it is "S", further calls change nothing, so it may run on
// every value change.
void TFM_FrameLOG::CDS_DadosBeforePost() {
    TField* f = cdsDados_->FindField(QStringLiteral("FLG_EDICAO_LOG"));
    if (f != nullptr && f->AsString() != QLatin1String("S") &&
        (cdsDados_->State() == dsEdit || cdsDados_->State() == dsInsert))
        f->SetAsString(QStringLiteral("S"));
}

void TFM_FrameLOG::tbtEditarLOGClick() {
    if (!cdsLogs_->Active() || cdsLogs_->IsEmpty())
        return;
    DesvincularCelula();
    // Opened before the editor exists, so what the editor writes through this connection belongs
    // to one transaction. Every way out closes it: commit on acceptance, rollback on cancel or on
    // an exception, which is then passed on.
    FConexaoServidor->StartTransaction();
    int resultado = QDialog::Rejected;
    try {
        TF_EditaLog editor(this, cdsDados_, FConexaoServidor,
                           CampoTexto(cdsLogs_, "LOG_REG").toInt(),
                           CampoTexto(cdsLogs_, "LOG_DES"));
        resultado = editor.exec();
    } catch (...) {
        FConexaoServidor->RollBackTransaction();
        throw;
    }
    if (resultado == QDialog::Rejected) {
        try {
            ExibeLogs();
        } catch (...) {
            FConexaoServidor->RollBackTransaction();
            throw;
        }
        FConexaoServidor->RollBackTransaction();
    } else {
        FConexaoServidor->CommitTransaction();
    }
}

void TFM_FrameLOG::tbtLimpaLOGClick() {
    // For user code "1" the filter moves to item 1. The refusal further down requires item 0, so
    // it does not apply to that user.
    if (DM_Dados != nullptr && DM_Dados->DadosLogin.cod_usuario == QLatin1String("1"))
        SetItemIndexFiltro(1);
    if (FuncoesVisuais::mensagem(
            QStringLiteral("Todos os registros que se encontram no LOG, serão excluidos: Confirma "
                           "operação?"),
            QString(), tmpConfirmacao) != trmConfirmar)
        return;
    if (!cdsLogs_->Active() || cdsLogs_->IsEmpty())
        return;
    const QString sistema = CampoTexto(cdsLogs_, "COD_FSISTEMA");
    // Refused only when all three hold: item 0 of the filter, a VOLMERIK row and a Tag of 0. The
    // name is trimmed, so a value padded with blanks still matches.
    if (ItemIndexFiltro() == 0 && sistema.trimmed() == QLatin1String("VOLMERIK") &&
        tbtLimpaLOG->property("Tag").toInt() == 0) {
        FuncoesVisuais::mensagem(
            QStringLiteral("O(s) documento(s) que tentou limpar são Provenientes da Integração do "
                           "NFE/XML. - >> Limpeza de Logs não permitida! <<"),
            QString(), tmpErro);
        return;
    }
    TEspelhamentoLogLedravon espelho(FConexaoServidor, FContribuinte);
    espelho.LimparLogTodas(sistema, cdsLogs_->FieldByName(QStringLiteral("LOG_DATA"))->AsDate());
    // Committed before the reload, so the deletion is settled when ExibeLogs queries the tables
    // again.
    FConexaoServidor->CommitTransaction();
    ExibeLogs();
}

void TFM_FrameLOG::tbtReprocessarLOGClick() {
    // Disabled before the question is asked, so a second click cannot start another run; each path
    // out enables the button again.
    tbtReprocessarLOG->setEnabled(false);
    if (FuncoesVisuais::mensagem(
            QStringLiteral("O Reprocessamento pode demorar alguns minutos. Confirma operação?"),
            QString(), tmpConfirmacao) != trmConfirmar) {
        tbtReprocessarLOG->setEnabled(true);
        return;
    }
    DesvincularCelula();
    // Qt keeps override cursors on a stack, so this call needs exactly one restore, both on
    // success and in the catch block.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        // Stays an invalid date when the index is closed or empty; otherwise it is the log date of
        // the current row.
        QDate data;
        if (cdsLogs_->Active() && !cdsLogs_->IsEmpty())
            data = cdsLogs_->FieldByName(QStringLiteral("LOG_DATA"))->AsDate();
        FLogIntegracao->reprocessarlog(FContribuinte, FChaveLicenca, data, true,
                                       CB_ValidarDigitoGTIN->isChecked());
    } catch (...) {
        QApplication::restoreOverrideCursor();
        tbtReprocessarLOG->setEnabled(true);
        throw;
    }
    QApplication::restoreOverrideCursor();
    tbtReprocessarLOG->setEnabled(true);
    // Runs after the button is enabled, so MostrarCortinas has the last word: the button goes off
    // again if no logs remain.
    ExibeLogs();
}
