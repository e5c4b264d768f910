/*
 * Lets the user pick a folder, run the XML import over all or some of its files, and read the
 * resulting log. Two modes, held as button ids 0 (log) and 1 (import), decide the visible page and
 * whether a run can start. The folder tree feeds SetPasta, whose file model in turn drives the
 * file count and the process button. A run goes from btnProcessarClick through the importer to
 * Finalizar, which is reached after a failure too. FProcessando marks the run: meanwhile the
 * window refuses to close and file list changes do not touch the progress display.
 */
#include "U_ProcImportacaoXmlNfe.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QDir>
#include <QFileSystemModel>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>
#include <exception>

#include "U_ArquivoIni.h"
#include "U_ClientDataSet.h"
#include "U_DM_Dados.h"
#include "U_FrameLogIntegracao.h"
#include "U_FuncoesBasicas.h"
#include "U_FuncoesVisuais.h"
#include "U_ImportaXmlNfe.h"
#include "U_MensagemPadrao.h"
#include "U_ScriptSQLNFe.h"

namespace {

// Used for showing, reading and storing the default date, so a date saved by one run can be read
// back when the window next opens.
const QString kFormatoDataXml = QStringLiteral("dd/MM/yyyy");

// A folder as stored in the INI file: forward slashes, a trailing separator.
QString ComSeparador(const QString& Pasta) {
    // Off Windows, fromNativeSeparators leaves backslashes alone, so they are replaced explicitly:
    // "D:\notas" becomes "D:/notas/" on any platform. A path that already ends in a slash gains no
    // second one.
    QString p = QDir::fromNativeSeparators(Pasta).replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!p.endsWith(QLatin1Char('/')))
        p += QLatin1Char('/');
    return p;
}

}  // namespace

TF_ImportaXmlNfe::TF_ImportaXmlNfe(QWidget* parent) : TF_ProcessamentoPadrao(parent) {
    Montar();
}

TF_ImportaXmlNfe::~TF_ImportaXmlNfe() = default;

QWidget* TF_ImportaXmlNfe::MontarOperacoes() {
    rzgrp1 = new QGroupBox(QStringLiteral("Operações de Integração"), this);
    rzgrp1->setObjectName(QStringLiteral("rzgrp1"));
    auto* lo = new QHBoxLayout(rzgrp1);

    RG_TipoImportacao = new QGroupBox(QStringLiteral("Tipo de Integração"), rzgrp1);
    RG_TipoImportacao->setObjectName(QStringLiteral("RG_TipoImportacao"));
    auto* lr = new QVBoxLayout(RG_TipoImportacao);
    grupoTipo_ = new QButtonGroup(this);
    const QStringList tipos = {QStringLiteral("Logs de Integração"),
                               QStringLiteral("Importação de XML/NFe")};
    // The list position becomes the button id, and the rest of the class compares against 0 and 1.
    // Reordering the captions would swap the modes.
    for (int i = 0; i < tipos.size(); ++i) {
        auto* r = new QRadioButton(tipos[i], RG_TipoImportacao);
        grupoTipo_->addButton(r, i);
        lr->addWidget(r);
    }
    // Checked before Montar connects idToggled, so no handler runs here; ConfigurarFormulario
    // applies mode 0 itself.
    grupoTipo_->button(0)->setChecked(true);
    lo->addWidget(RG_TipoImportacao);

    G_Operacoes = new QGroupBox(QStringLiteral("Caminho dos arquivos XML"), rzgrp1);
    G_Operacoes->setObjectName(QStringLiteral("G_Operacoes"));
    auto* lg = new QVBoxLayout(G_Operacoes);
    modeloPastas_ = new QFileSystemModel(this);
    // Only folders and drives are shown, and the empty root path below makes the tree start at the
    // top of the file system.
    modeloPastas_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    modeloPastas_->setRootPath(QString());
    tvPastas = new QTreeView(G_Operacoes);
    tvPastas->setObjectName(QStringLiteral("tvPastas"));
    tvPastas->setModel(modeloPastas_);
    for (int c = 1; c < modeloPastas_->columnCount(); ++c)
        tvPastas->hideColumn(c);
    tvPastas->header()->hide();
    lg->addWidget(tvPastas, 1);
    auto* ld = new QHBoxLayout();
    RzLabel1 = new QLabel(QStringLiteral("Data de Entrada: "), G_Operacoes);
    RzLabel1->setObjectName(QStringLiteral("RzLabel1"));
    DT_PadraoXML = new QLineEdit(G_Operacoes);
    DT_PadraoXML->setObjectName(QStringLiteral("DT_PadraoXML"));
    // The mask fixes the shape, not the date: "31/02/2024" fits it, so btnProcessarClick still has
    // to check the value.
    DT_PadraoXML->setInputMask(QStringLiteral("99/99/9999;_"));
    RzLabel1->setBuddy(DT_PadraoXML);
    ld->addWidget(RzLabel1);
    ld->addWidget(DT_PadraoXML);
    ld->addStretch(1);
    lg->addLayout(ld);
    lo->addWidget(G_Operacoes, 1);

    auto* lb = new QVBoxLayout();
    const auto botao = [this, lb](const char* Nome, const QString& Texto, const QString& Dica) {
        auto* b = new QPushButton(Texto, rzgrp1);
        b->setObjectName(QLatin1String(Nome));
        b->setToolTip(Dica);
        lb->addWidget(b);
        return b;
    };
    btnProcessar = botao("btnProcessar", QStringLiteral("&Processar"),
                         QStringLiteral("Inicia Processo de importação de Xml"));
    btnCancelarProcesso = botao("btnCancelarProcesso", QStringLiteral("&Cancelar"),
                                QStringLiteral("Cancelar o Processo de importação de Xml"));
    btbSair = botao("btbSair", QStringLiteral("&Sair"), QString());
    BB_Ajuda = botao("BB_Ajuda", QStringLiteral("A&juda"), QString());
    lb->addStretch(1);
    btnProcessar->setEnabled(false);
    btnCancelarProcesso->setEnabled(false);
    lo->addLayout(lb);
    return rzgrp1;
}

// Builds all widgets first and connects them last, because the handlers use both pages, both file
// models and the button group. MontarOperacoes must run before the connections, since it creates
// the buttons and the tree.
void TF_ImportaXmlNfe::Montar() {
    setObjectName(QStringLiteral("F_ImportaXmlNfe"));
    setWindowTitle(QStringLiteral("Processa importação de Xml NFe"));
    auto* corpo = new QVBoxLayout();
    corpo->addWidget(MontarOperacoes());

    G_Status = new QGroupBox(QStringLiteral("Status ()"), this);
    G_Status->setObjectName(QStringLiteral("G_Status"));
    auto* ls = new QVBoxLayout(G_Status);
    L_PontoProc = new QLabel(QStringLiteral("()"), G_Status);
    L_PontoProc->setObjectName(QStringLiteral("L_PontoProc"));
    ls->addWidget(L_PontoProc);
    PS_Processamento = new QProgressBar(G_Status);
    PS_Processamento->setObjectName(QStringLiteral("PS_Processamento"));
    // With minimum and maximum both 0, Qt draws a busy indicator instead of a percentage.
    // Timer1Timer also reads a maximum of 0 as "no file total known".
    PS_Processamento->setRange(0, 0);
    PS_Processamento->setValue(0);
    ls->addWidget(PS_Processamento);
    corpo->addWidget(G_Status);

    PC_XMLNFE = new QStackedWidget(this);
    PC_XMLNFE->setObjectName(QStringLiteral("PC_XMLNFE"));
    TS_LOG = new QWidget(PC_XMLNFE);
    TS_LOG->setObjectName(QStringLiteral("TS_LOG"));
    auto* lLog = new QVBoxLayout(TS_LOG);
    FM_FrameLOGIntegracao = new TFM_FrameLOG(TS_LOG);
    FM_FrameLOGIntegracao->setObjectName(QStringLiteral("FM_FrameLOGIntegracao"));
    lLog->addWidget(FM_FrameLOGIntegracao);
    PC_XMLNFE->addWidget(TS_LOG);
    TS_Diretorio = new QWidget(PC_XMLNFE);
    TS_Diretorio->setObjectName(QStringLiteral("TS_Diretorio"));
    auto* lDir = new QVBoxLayout(TS_Diretorio);
    modeloArquivos_ = new QFileSystemModel(this);
    modeloArquivos_->setFilter(QDir::Files | QDir::NoDotAndDotDot);
    modeloArquivos_->setNameFilters({QStringLiteral("*.xml")});
    // Files that don't match are hidden rather than greyed out. Arquivos counts model rows, so
    // greyed files would be counted and imported as XML.
    modeloArquivos_->setNameFilterDisables(false);
    flbArquivos = new QListView(TS_Diretorio);
    flbArquivos->setObjectName(QStringLiteral("flbArquivos"));
    flbArquivos->setModel(modeloArquivos_);
    flbArquivos->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lDir->addWidget(flbArquivos);
    PC_XMLNFE->addWidget(TS_Diretorio);
    corpo->addWidget(PC_XMLNFE, 1);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);

    // The body goes in second place in the layout built by the base form and takes the spare
    // height.
    if (auto* raiz = qobject_cast<QBoxLayout*>(layout()))
        raiz->insertLayout(1, corpo, 1);

    connect(btnProcessar, &QPushButton::clicked, this, [this] { btnProcessarClick(); });
    connect(btnCancelarProcesso, &QPushButton::clicked, this,
            [this] { btnCancelarProcessoClick(); });
    connect(btbSair, &QPushButton::clicked, this, [this] { close(); });
    connect(BB_Ajuda, &QPushButton::clicked, this, [this] { AbrirAjudaOnline(); });
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    // A mode change raises this signal twice, once for the button released and once for the one
    // checked. Only the second may configure the window.
    connect(grupoTipo_, &QButtonGroup::idToggled, this, [this](int Id, bool Marcado) {
        if (Marcado)
            ConfigurarTipoImportacao(Id);
    });
    // Connected after setModel, which gives the view a new selection model; setting another model
    // later would lose this connection.
    connect(tvPastas->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& Atual) {
                if (Atual.isValid())
                    SetPasta(modeloPastas_->filePath(Atual));
            });
    // The file model reads folders in the background, so the list can still be empty when SetPasta
    // returns. These three signals bring the count and the button up to date as files appear or
    // go.
    connect(modeloArquivos_, &QFileSystemModel::directoryLoaded, this,
            [this] { flbArquivosChange(); });
    connect(modeloArquivos_, &QAbstractItemModel::rowsInserted, this,
            [this] { flbArquivosChange(); });
    connect(modeloArquivos_, &QAbstractItemModel::rowsRemoved, this,
            [this] { flbArquivosChange(); });
}

void TF_ImportaXmlNfe::ConfigurarFormulario() {
    TF_ProcessamentoPadrao::ConfigurarFormulario();
    FClasseObjeto = &TImportaXmlNfe::staticMetaObject;
    FTituloFormulario = QStringLiteral("Processa importação de Xml NFe/CTe");
    FHelpContext = QStringLiteral("ImportaXmlNfe");
    PC_XMLNFE->setCurrentWidget(TS_LOG);
    FM_FrameLOGIntegracao->SetItemIndexFiltro(1);
    // Without a connection the log frame stays unconfigured, and ConfigurarTipoImportacao then
    // skips loading the logs.
    if (DM_Dados != nullptr && DM_Dados->ConexaoServidor() != nullptr)
        FM_FrameLOGIntegracao->ConfigurarFrame(DM_Dados->ConexaoServidor(),
                                               DM_Dados->DadosLogin.cod_contribuinte,
                                               DM_Dados->DadosLogin.chave_licenca);
    ConfigurarTipoImportacao(0);
}

int TF_ImportaXmlNfe::TipoImportacao() const {
    return grupoTipo_->checkedId();
}

void TF_ImportaXmlNfe::SetTipoImportacao(int Indice) {
    // Checking the button raises idToggled, which configures the page. An unknown index, or the
    // mode already active, changes nothing.
    if (QAbstractButton* b = grupoTipo_->button(Indice))
        b->setChecked(true);
}

QString TF_ImportaXmlNfe::Pasta() const {
    const QString raiz = modeloArquivos_->rootPath();
    // The trailing slash matters to btnProcessarClick, which appends file names directly. An unset
    // folder stays empty rather than becoming "/".
    return raiz.isEmpty() ? QString() : ComSeparador(raiz);
}

void TF_ImportaXmlNfe::SetPasta(const QString& Pasta) {
    QString p = QDir::fromNativeSeparators(Pasta).replace(QLatin1Char('\\'), QLatin1Char('/'));
    // The separator is dropped so that the comparison with rootPath below works: "/notas/" becomes
    // "/notas". The size test keeps a lone "/" intact.
    if (p.size() > 1 && p.endsWith(QLatin1Char('/')))
        p.chop(1);
    if (p.isEmpty() || p == modeloArquivos_->rootPath())
        return;
    // The new root must be set before the tree is moved. Moving the tree calls SetPasta again, and
    // that inner call ends at the comparison above because the root already matches.
    flbArquivos->setRootIndex(modeloArquivos_->setRootPath(p));
    modeloArquivos_->sort(0, Qt::AscendingOrder);
    const QModelIndex indice = modeloPastas_->index(p);
    // A folder that came from a click in the tree is already current, so only folders set by code
    // move and scroll the tree.
    if (indice.isValid() && tvPastas->currentIndex() != indice) {
        tvPastas->setCurrentIndex(indice);
        tvPastas->scrollTo(indice);
    }
    flbArquivosChange();
}

// Returns bare names in the model's present order. It sees only what the model has loaded so far,
// so the result can be short just after a folder change.
QStringList TF_ImportaXmlNfe::Arquivos() const {
    QStringList nomes;
    const QModelIndex raiz = flbArquivos->rootIndex();
    for (int i = 0; i < modeloArquivos_->rowCount(raiz); ++i)
        nomes << modeloArquivos_->fileName(modeloArquivos_->index(i, 0, raiz));
    return nomes;
}

void TF_ImportaXmlNfe::SelecionarArquivos(const QStringList& Nomes) {
    QItemSelectionModel* selecao = flbArquivos->selectionModel();
    // The given names replace the earlier selection; names not in the list are ignored. An empty
    // list therefore leaves nothing selected, which a run takes as "all files".
    selecao->clearSelection();
    const QModelIndex raiz = flbArquivos->rootIndex();
    for (int i = 0; i < modeloArquivos_->rowCount(raiz); ++i) {
        const QModelIndex indice = modeloArquivos_->index(i, 0, raiz);
        if (Nomes.contains(modeloArquivos_->fileName(indice)))
            selecao->select(indice, QItemSelectionModel::Select);
    }
}

void TF_ImportaXmlNfe::showEvent(QShowEvent* event) {
    TF_ProcessamentoPadrao::showEvent(event);
    // showEvent comes again whenever the window is hidden and shown, and FormShow would then
    // overwrite the folder and date the user has chosen.
    if (!FMostrada) {
        FMostrada = true;
        FormShow();
    }
}

void TF_ImportaXmlNfe::closeEvent(QCloseEvent* event) {
    // Disabling btbSair doesn't cover the window's own close button, so a close request is refused
    // here as long as the run lasts.
    if (FProcessando) {
        event->ignore();
        return;
    }
    TF_ProcessamentoPadrao::closeEvent(event);
}

void TF_ImportaXmlNfe::FormShow() {
    TParamImportacaoXML param;
    if (DM_Dados != nullptr && DM_Dados->ArquivoIni() != nullptr)
        param = DM_Dados->ArquivoIni()->ParamImportacaoXML();
    // A blank stored path falls back to the user's home folder.
    SetPasta(param.path.trimmed().isEmpty() ? QDir::homePath() : param.path.trimmed());
    const QString data = param.DataPadrao.trimmed();
    // Only the first ten characters are read, so "05/03/2024 10:30" yields 05/03/2024. Empty or
    // unreadable text falls back to today.
    QDate padrao = QDate::fromString(data.left(10), kFormatoDataXml);
    if (data.isEmpty() || !padrao.isValid())
        padrao = QDate::currentDate();
    DT_PadraoXML->setText(padrao.toString(kFormatoDataXml));
    // The NF-e group table scripts, written only while the SQL debugging switch is on. A failure
    // is shown; the window stays usable.
    try {
        TProcessamentoScript script(ConexaoServidor());
        script.Processar();
    } catch (...) {
        FuncoesVisuais::MostrarExcecao();
    }
}

void TF_ImportaXmlNfe::ConfigurarTipoImportacao(int Indice) {
    tvPastas->setEnabled(Indice == 1);
    if (Indice == 0) {
        PC_XMLNFE->setCurrentWidget(TS_LOG);
        // The frame may have no connection yet, as on the first call from ConfigurarFormulario
        // when none is available.
        if (FM_FrameLOGIntegracao->ConexaoServidor() != nullptr)
            FM_FrameLOGIntegracao->ExibeLogs();
        btnProcessar->setEnabled(false);
        return;
    }
    PC_XMLNFE->setCurrentWidget(TS_Diretorio);
    // Import mode allows a start only when no run is active and at least one XML file is listed.
    btnProcessar->setEnabled(!FProcessando && !Arquivos().isEmpty());
    if (tvPastas->isVisible())
        tvPastas->setFocus();
    tvPastas->update();
}

void TF_ImportaXmlNfe::flbArquivosChange() {
    // Files may be moved during a run, which changes the list. Without this test each change would
    // replace the progress text and could enable btnProcessar again; in log mode the button must
    // stay disabled.
    if (FProcessando || TipoImportacao() != 1)
        return;
    const int quantos = int(Arquivos().size());
    btnProcessar->setEnabled(quantos > 0);
    L_PontoProc->setText(QStringLiteral("%1 Xml encontrados.").arg(quantos));
}

void TF_ImportaXmlNfe::btnCancelarProcessoClick() {
    // This only hands the request to the importer. The buttons and FProcessando stay in their
    // running state until btnProcessarClick reaches Finalizar, which also replaces the label set
    // below.
    if (FImportarXmlNfe)
        FImportarXmlNfe->SetCancelarProcesso(true);
    PS_Processamento->setValue(0);
    L_PontoProc->setText(QStringLiteral("Processamento cancelado."));
}

void TF_ImportaXmlNfe::Timer1Timer() {
    // In log mode the bar and labels mirror the log frame's own progress, not the importer's.
    if (TipoImportacao() == 0) {
        G_Status->setTitle(FM_FrameLOGIntegracao->Status());
        L_PontoProc->setText(FM_FrameLOGIntegracao->PontoProc());
        PS_Processamento->setMaximum(FM_FrameLOGIntegracao->TotalProc());
        PS_Processamento->setValue(FM_FrameLOGIntegracao->ParcialProc());
        return;
    }
    if (!FImportarXmlNfe)
        return;
    if (PS_Processamento->maximum() != 0) {
        G_Status->setTitle(QStringLiteral("Processar XML"));
        // QProgressBar ignores a value above its maximum, so the count is capped: 12 processed of
        // 10 shows a full bar instead of one stuck at the last accepted value.
        PS_Processamento->setValue(
            qMin(FImportarXmlNfe->QtdArqProcessado(), PS_Processamento->maximum()));
        L_PontoProc->setText(QStringLiteral("Processando %1 de %2.")
                                 .arg(FImportarXmlNfe->QtdArqProcessado())
                                 .arg(PS_Processamento->maximum()));
    } else {
        G_Status->setTitle(QStringLiteral("Status ()"));
        L_PontoProc->setText(QStringLiteral("()"));
    }
}

void TF_ImportaXmlNfe::ConfigurarFrameLog() {
    FM_FrameLOGIntegracao->SetItemIndexFiltro(1);
    if (DM_Dados == nullptr || DM_Dados->ConexaoServidor() == nullptr)
        return;
    FM_FrameLOGIntegracao->ConfigurarFrame(DM_Dados->ConexaoServidor(),
                                           DM_Dados->DadosLogin.cod_contribuinte,
                                           DM_Dados->DadosLogin.chave_licenca);
}

void TF_ImportaXmlNfe::btnProcessarClick() {
    // Guards against a second start while a run is active, which would replace the importer in
    // use.
    if (FProcessando)
        return;
    const QDate padrao = QDate::fromString(DT_PadraoXML->text().trimmed(), kFormatoDataXml);
    if (!padrao.isValid()) {
        TMensagemPadrao::mensagem(QStringLiteral("Utilize uma data padrão válida!"), QString(),
                                  tmpErro);
        return;
    }
    // The files of the run and the chosen ones, taken before any file moves.
    const QStringList arquivos = Arquivos();
    // No selection means the whole folder; otherwise only the selected names are imported.
    QStringList selecionados;
    for (const QModelIndex& i : flbArquivos->selectionModel()->selectedIndexes())
        selecionados << modeloArquivos_->fileName(i);
    // Read once, so that the files, the cancellations and the saved setting refer to the same
    // folder even if the tree moves during the run.
    const QString pasta = Pasta();

    btbSair->setEnabled(false);
    btnProcessar->setEnabled(false);
    btnCancelarProcesso->setEnabled(true);
    // With 10 files listed and 3 selected the maximum is 3: the loop skips the other seven before
    // counting, and the label ends at "Processando 3 de 3.".
    PS_Processamento->setMaximum(
        int(selecionados.isEmpty() ? arquivos.size() : selecionados.size()));
    PS_Processamento->setValue(0);
    FProcessando = true;

    // An error is kept instead of shown at once, so that Finalizar can first bring the window out
    // of its running state.
    std::exception_ptr falha;
    try {
        TConexaoServidor* conexao =
            DM_Dados != nullptr ? DM_Dados->ConexaoServidor() : FConexaoServidor;
        // The previous importer is destroyed before the new one is built. The new one stays in the
        // member because the cancel button and the timer reach it there.
        FImportarXmlNfe.reset();
        FImportarXmlNfe = std::make_unique<TImportaXmlNfe>(conexao);
        FImportarXmlNfe->SetContribuinte(DM_Dados != nullptr ? DM_Dados->DadosLogin.cod_contribuinte
                                                             : QString());
        // The taxpayer is set before the establishments are loaded. The data set created below is
        // paired with DestruirDataSetDataMaxMin at the end of the run.
        FImportarXmlNfe->CarregarEstabelecimentos();
        FImportarXmlNfe->SetDT_Padrao(TDateTime::FromQDate(padrao));
        FImportarXmlNfe->CriarDataSetDataMaxMin();
        // With no XML listed, the importer receives the folder itself. There is no loop here to
        // update the display, so the timer does it; the maximum is 0 in this case, which keeps the
        // bar in its busy state.
        if (arquivos.isEmpty()) {
            Timer1->start();
            FImportarXmlNfe->SetImportadores(TImportaXmlNfe::ImportadoresPadrao());
            FImportarXmlNfe->ImportaPastaXml(pasta);
            Timer1->stop();
        } else {
            for (const QString& nome : arquivos) {
                if (!selecionados.isEmpty() && !selecionados.contains(nome))
                    continue;
                PS_Processamento->setValue(PS_Processamento->value() + 1);
                L_PontoProc->setText(QStringLiteral("Processando %1 de %2.")
                                         .arg(PS_Processamento->value())
                                         .arg(PS_Processamento->maximum()));
                FImportarXmlNfe->ImportarXml(pasta + nome);
                FuncoesBasicas::TrimAppMemorySize();
            }
        }
        // Cancellations are handled for the folder as a whole, so a run over selected files leaves
        // them out.
        if (selecionados.isEmpty())
            FImportarXmlNfe->ImportarCanceladas(pasta);
        FImportarXmlNfe->DestruirDataSetDataMaxMin();
        L_PontoProc->setText(QStringLiteral("Reprocessando o Log, favor aguardar."));
    } catch (...) {
        // An exception skips the stop in the folder branch, and the timer would go on ticking.
        // Stopping an idle timer has no effect.
        Timer1->stop();
        falha = std::current_exception();
    }
    try {
        Finalizar(pasta);
    } catch (...) {
        // The first error is the one reported; a later one from Finalizar is kept only if the run
        // itself succeeded.
        if (!falha)
            falha = std::current_exception();
    }
    if (falha)
        FuncoesVisuais::MostrarExcecao(falha);
}

void TF_ImportaXmlNfe::Finalizar(const QString& Pasta) {
    // Must come before flbArquivosChange, which returns at once while a run is marked. The label
    // that call writes is then replaced by the closing text below.
    FProcessando = false;
    flbArquivosChange();
    btbSair->setEnabled(true);
    btnProcessar->setEnabled(true);
    btnCancelarProcesso->setEnabled(false);
    G_Status->setTitle(QStringLiteral("Integração XML/NFe"));
    PS_Processamento->setMaximum(0);
    PS_Processamento->setValue(0);
    L_PontoProc->setText(QStringLiteral("Processamento Concluído."));
    FuncoesBasicas::TrimAppMemorySize();
    if (DM_Dados != nullptr && DM_Dados->ArquivoIni() != nullptr) {
        TArquivoIni* ini = DM_Dados->ArquivoIni();
        // The stored settings are read, two fields changed and the whole written back, so other
        // settings in the record survive. This happens after a failed run too, and FormShow reads
        // both values at the next opening.
        TParamImportacaoXML param = ini->ParamImportacaoXML();
        param.path = Pasta.isEmpty() ? Pasta : ComSeparador(Pasta);
        param.DataPadrao = DT_PadraoXML->text();
        ini->SetParamImportacaoXML(param);
        ini->GravarArquivoIni();
    }
    // The filter and the login's keys are set again before loading, because the emptiness test
    // below depends on what the frame then holds.
    ConfigurarFrameLog();
    FM_FrameLOGIntegracao->ExibeLogs();
    TClientDataSet* logs = FM_FrameLOGIntegracao->CDS_Logs();
    if (logs != nullptr && logs->Active() && !logs->IsEmpty()) {
        TMensagemPadrao::mensagem(QStringLiteral("Processo de Importação finalizado com Logs."),
                                  QString(), tmpInformacao);
        // Switching to the log mode also disables btnProcessar again through
        // ConfigurarTipoImportacao. Without logs the window stays in import mode, ready for
        // another run.
        SetTipoImportacao(0);
    } else {
        TMensagemPadrao::mensagem(QStringLiteral("Processo de Importação finalizado."), QString(),
                                  tmpInformacao);
    }
}
