/*
 * Runs a search for inconsistent fiscal documents and passes the row the user picks on for fixing.
 * The search object owns the result datasets, and two data sources feed them to the grids. A
 * search first resets the old results, then loads the header dataset; each move of its current row
 * refills FFiltroInconsistenciaFiscal, which the edit action works from. Changing the check or the
 * document kinds discards the results, so the list does not outlive those choices. The tolerance
 * text is read from the INI at the first show and written back on close.
 */
#include "U_ViewInconsistenciaFiscal.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "U_Aplicacao.h"
#include "U_ArquivoIni.h"
#include "U_CadastroPadraoSuporte.h"
#include "U_ClientDataSet.h"
#include "U_ComboVorstal.h"
#include "U_ConexaoServidor.h"
#include "U_DBGridVorstal.h"
#include "U_DM_Dados.h"
#include "U_DataSource.h"
#include "U_DoctoFiscalFilhoJanela.h"
#include "U_Estabelecimento.h"
#include "U_Field.h"
#include "U_FiltroEnter.h"
#include "U_Formatacao.h"
#include "U_FuncoesVisuais.h"
#include "U_RegistroAcertoInconsistencia.h"
#include "U_VorstalException.h"

namespace {

// Tolerancia() must be able to read back what this mask writes, so a change here has to be matched
// by the separator handling there.
const QString kMascaraTolerancia = QStringLiteral("###,###,##0.00");

// Hourglass while it lives.
struct TCursorEsperaVisualizador {
    // Qt keeps override cursors on a stack, so this pairing restores the previous cursor even when
    // the search leaves by an exception.
    TCursorEsperaVisualizador() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TCursorEsperaVisualizador() { QApplication::restoreOverrideCursor(); }
};

// Gives null when the data module is absent, so callers test the result before using it.
TConexaoServidor* ConexaoProcesso() {
    return DM_Dados != nullptr ? DM_Dados->ConexaoServidor() : nullptr;
}

// The program's INI: named after the executable, in its folder.
void PrepararIni(TArquivoIni& ini) {
    // Loading and saving both go through this function, so the tolerance is read from the same
    // file it was written to.
    ini.SetCaminhoArquivo(Aplicacao::Pasta());
    ini.SetNomeArquivo(Aplicacao::NomeBase() + QStringLiteral(".ini"));
}

}  // namespace

const QString TF_ViewConsistenciaFiscal::kTitulo =
    QStringLiteral("Verificador de inconsistências Fiscais");
const QString TF_ViewConsistenciaFiscal::kPreenchimentoConcluido = QStringLiteral(
    "Preechimento da(s) Conta(s) SPED para o(s) CFOP(s) parametrizado(s) concluído.");
const QString TF_ViewConsistenciaFiscal::kResumo = QStringLiteral("Qtde. de Documentos: ");

// Builds the widgets first, then the search object, and connects the signals that lead to Resetar
// only by user action or after that object exists, because Resetar uses it without a null test.
TF_ViewConsistenciaFiscal::TF_ViewConsistenciaFiscal(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("F_ViewConsistenciaFiscal"));
    setWindowTitle(kTitulo);
    auto* principal = new QVBoxLayout(this);
    auto* topo = new QHBoxLayout();

    auto* parametros = new QGroupBox(QStringLiteral("Parâmetros da Pesquisa"), this);
    auto* lp = new QVBoxLayout(parametros);
    auto* fp = new QFormLayout();
    CB_Estabelecimento = new TComboValores(parametros);
    CB_Estabelecimento->setObjectName(QStringLiteral("CB_Estabelecimento"));
    fp->addRow(QStringLiteral("Estabelecimento"), CB_Estabelecimento);
    // Both date fields are made here so that they share the same format and popup; the result is
    // left for the caller to place.
    auto data = [parametros](const char* nome) {
        auto* e = new QDateEdit(parametros);
        e->setObjectName(QLatin1String(nome));
        e->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        e->setCalendarPopup(true);
        return e;
    };
    DTE_DataInicial = data("DTE_DataInicial");
    DTE_DataFinal = data("DTE_DataFinal");
    fp->addRow(QStringLiteral("Data Inicial"), DTE_DataInicial);
    fp->addRow(QStringLiteral("Data Final"), DTE_DataFinal);
    CB_Diferencas = new TComboValores(parametros);
    CB_Diferencas->setObjectName(QStringLiteral("CB_Diferencas"));
    // The item index is the check.
    CB_Diferencas->AddItemValue(QStringLiteral("Diferença Total Nota Fiscal"),
                                QString::number(paDiferencaNota));
    CB_Diferencas->AddItemValue(QStringLiteral("Diferença Contábil"),
                                QString::number(paValorContabil));
    CB_Diferencas->AddItemValue(QStringLiteral("Sem vínculo de Conta Contábil"),
                                QString::number(paContaContabil));
    // Set before the index signal is connected, so CB_DiferencasChange does not run while
    // FObjetoNegocio is still null. It agrees with the starting value of FProcessoInconsistencia.
    CB_Diferencas->setCurrentIndex(paValorContabil);
    fp->addRow(QStringLiteral("Inconsistência"), CB_Diferencas);
    lp->addLayout(fp);

    auto* filtros = new QHBoxLayout();
    CG_DoctoFiltro = new QGroupBox(QStringLiteral(" Filtrar os documentos "), parametros);
    CG_DoctoFiltro->setObjectName(QStringLiteral("CG_DoctoFiltro"));
    auto* lg = new QVBoxLayout(CG_DoctoFiltro);
    // In the order of the kinds: invoices, other documents, ECF.
    for (const char* texto : {"Documentos Fiscais", "Demais Documentos", "Documentos ECF"}) {
        auto* c = new QCheckBox(QString::fromUtf8(texto), CG_DoctoFiltro);
        lg->addWidget(c);
        // The position in this list is later cast to TTipoDocto, so a new check box must take the
        // position of its enum value.
        CG_DoctoFiltroItens << c;
        // The clicked signal comes from the user and not from setChecked, so marking a box in code
        // does not reset the results.
        connect(c, &QCheckBox::clicked, this, [this] { CG_DoctoFiltroClick(); });
    }
    filtros->addWidget(CG_DoctoFiltro);
    auto* gbTolerancia = new QGroupBox(QStringLiteral(" Valor de Tolerância "), parametros);
    auto* lt = new QVBoxLayout(gbTolerancia);
    lt->addWidget(new QLabel(QStringLiteral("Exibir diferença maior que:"), gbTolerancia));
    edtTolerancia = new QLineEdit(gbTolerancia);
    edtTolerancia->setObjectName(QStringLiteral("edtTolerancia"));
    edtTolerancia->setAlignment(Qt::AlignRight);
    // The filter on this field does two jobs: it restricts the typed characters and reformats the
    // value when the focus leaves.
    edtTolerancia->installEventFilter(this);
    lt->addWidget(edtTolerancia);
    filtros->addWidget(gbTolerancia);
    lp->addLayout(filtros);
    topo->addWidget(parametros, 1);

    auto* operacoes = new QGroupBox(QStringLiteral("Operações"), this);
    auto* lo = new QVBoxLayout(operacoes);
    btbSair = new QPushButton(QStringLiteral("&Sair do formulário"), operacoes);
    BB_EditarDocto = new QPushButton(QStringLiteral("Alterar Documento"), operacoes);
    BB_Pesquisa = new QPushButton(QStringLiteral("Executar Pesquisa"), operacoes);
    BB_PreencheContaSPED = new QPushButton(QStringLiteral("&Preenche Conta SPED"), operacoes);
    chkPreencheSomenteContaNula = new QCheckBox(QStringLiteral("Somente contas nulas"), operacoes);
    BB_Ajuda = new QPushButton(QStringLiteral("A&juda"), operacoes);
    // Stays disabled until a search finds documents, since there is no current row to edit before
    // that.
    BB_EditarDocto->setEnabled(false);
    BB_PreencheContaSPED->setEnabled(false);
    // The fill button and its option belong to the account check, which is not the one selected at
    // the start; Resetar(true) shows or hides them.
    BB_PreencheContaSPED->setVisible(false);
    chkPreencheSomenteContaNula->setChecked(true);
    chkPreencheSomenteContaNula->setVisible(false);
    for (QWidget* w :
         std::initializer_list<QWidget*>{BB_Pesquisa, BB_EditarDocto, BB_PreencheContaSPED,
                                         chkPreencheSomenteContaNula, BB_Ajuda, btbSair})
        lo->addWidget(w);
    lo->addStretch(1);
    topo->addWidget(operacoes);
    principal->addLayout(topo);

    auto* visualizacao = new QGroupBox(QStringLiteral("Visualização das inconsistências"), this);
    auto* lv = new QVBoxLayout(visualizacao);
    L_Resumo = new QLabel(visualizacao);
    L_Resumo->setObjectName(QStringLiteral("L_Resumo"));
    lv->addWidget(L_Resumo);
    GB_Cabecalho = new QGroupBox(visualizacao);
    auto* lc = new QVBoxLayout(GB_Cabecalho);
    // The data sources are created empty so the grids can be linked now; the datasets are attached
    // once the search object exists.
    DS_Cabecalho = new TDataSource(this);
    DS_Itens = new TDataSource(this);
    DBG_Cabecalho = new TDBGridVorstal(GB_Cabecalho);
    DBG_Cabecalho->setObjectName(QStringLiteral("DBG_Cabecalho"));
    DBG_Cabecalho->SetReadOnly(true);
    DBG_Cabecalho->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBG_Cabecalho->SetDataSource(DS_Cabecalho);
    lc->addWidget(DBG_Cabecalho);
    lv->addWidget(GB_Cabecalho, 2);
    GB_Itens = new QGroupBox(QStringLiteral("Itens"), visualizacao);
    auto* li = new QVBoxLayout(GB_Itens);
    DBG_Itens = new TDBGridVorstal(GB_Itens);
    DBG_Itens->setObjectName(QStringLiteral("DBG_Itens"));
    DBG_Itens->SetReadOnly(true);
    DBG_Itens->SetDataSource(DS_Itens);
    li->addWidget(DBG_Itens);
    lv->addWidget(GB_Itens, 1);
    principal->addWidget(visualizacao, 1);

    // Creation: the establishments, the current month and the search object.
    MontarEstabelecimentos();
    connect(DTE_DataInicial, &QDateEdit::dateChanged, this, [this] { DTE_DataInicialChange(); });
    DTE_DataFinal->installEventFilter(this);
    const QDate hoje = QDate::currentDate();
    DTE_DataInicial->setDate(QDate(hoje.year(), hoje.month(), 1));
    // setDate signals only when the date really changes, so this direct call sets the final date
    // in either case.
    DTE_DataInicialChange();
    FObjetoNegocio = new TInconsistenciaFiscal(ConexaoProcesso(), DS_Cabecalho, this);
    DS_Cabecalho->SetDataSet(FObjetoNegocio->CDS_Cabecalho());
    DS_Itens->SetDataSet(FObjetoNegocio->CDS_Itens());
    // The ECF movement needs its tables, which a database may not hold yet.
    CG_DoctoFiltroItens.at(tdDoctoECF)
        ->setEnabled(ConexaoProcesso() != nullptr && FObjetoNegocio->ECFDisponivel());

    connect(CB_Diferencas, &QComboBox::currentIndexChanged, this,
            [this] { CB_DiferencasChange(); });
    connect(DS_Cabecalho, &TDataSource::DataChange, this, [this] { DS_CabecalhoDataChange(); });
    // The button actions that can throw run through Protegido, so that an exception does not
    // travel into Qt's event loop, which does not support it.
    connect(BB_Pesquisa, &QPushButton::clicked, this,
            [this] { FuncoesVisuais::Protegido([this] { BB_PesquisaClick(); }); });
    connect(BB_EditarDocto, &QPushButton::clicked, this,
            [this] { FuncoesVisuais::Protegido([this] { BB_EditarDoctoClick(); }); });
    connect(DBG_Cabecalho, &QAbstractItemView::doubleClicked, this,
            [this] { FuncoesVisuais::Protegido([this] { BB_EditarDoctoClick(); }); });
    connect(BB_PreencheContaSPED, &QPushButton::clicked, this,
            [this] { FuncoesVisuais::Protegido([this] { BB_PreencheContaSPEDClick(); }); });
    connect(BB_Ajuda, &QPushButton::clicked, this, [this] { BB_AjudaClick(); });
    connect(btbSair, &QPushButton::clicked, this, &QWidget::close);
    new TFiltroEnter(this);
}

// Detaches the datasets before deleting their owner. The data sources are children of the window
// and outlive this body, so they would otherwise keep pointers to deleted datasets.
TF_ViewConsistenciaFiscal::~TF_ViewConsistenciaFiscal() {
    // The grids and the item link let go of the results before the search object goes.
    DS_Itens->SetDataSet(nullptr);
    DS_Cabecalho->SetDataSet(nullptr);
    delete FObjetoNegocio;
    // DS_CabecalhoDataChange tests this pointer and returns early when it is null.
    FObjetoNegocio = nullptr;
}

// Fills the combo with the establishments of the logged-in taxpayer and selects the first, so a
// search can start without a choice. Without a connection the combo stays empty.
void TF_ViewConsistenciaFiscal::MontarEstabelecimentos() {
    TConexaoServidor* conexao = ConexaoProcesso();
    if (conexao == nullptr)
        return;
    FuncoesVisuais::Protegido([&] {
        TClientDataSet lista;
        conexao->AbrirSQL(TEstabelecimento::SQLComboEstabelecimento(
                              DoctoFiscalFilhoJanela::ContribuinteLogado(), QString()),
                          lista);
        FuncoesVisuais::MontarComboBox(lista, *CB_Estabelecimento);
        if (CB_Estabelecimento->count() > 0)
            CB_Estabelecimento->setCurrentIndex(0);
    });
}

// Turns the marked boxes into a set of kinds by position: with the first and third marked, the set
// receives TTipoDocto(0) and TTipoDocto(2). With none marked it is empty, which BB_PesquisaClick
// refuses.
TDoctoFiltro TF_ViewConsistenciaFiscal::DoctoFiltroMarcado() const {
    TDoctoFiltro r;
    for (int i = 0; i < CG_DoctoFiltroItens.size(); ++i)
        if (CG_DoctoFiltroItens.at(i)->isChecked())
            r.Incluir(TTipoDocto(i));
    return r;
}

// Spontaneous events come from the window system, for example on restoring a minimized window, and
// are ignored. FMostrado keeps a later show from overwriting the tolerance and the marks the user
// has left.
void TF_ViewConsistenciaFiscal::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The settings are taken once, when the window first appears.
    if (FMostrado || event->spontaneous())
        return;
    FMostrado = true;
    TArquivoIni ini;
    PrepararIni(ini);
    FuncoesVisuais::Protegido([&] { ini.LerArquivoIni(); });
    const QString valor = ini.ParamTolerancia().Valor;
    // A missing or blank setting becomes a zero tolerance, already in the form the mask gives.
    edtTolerancia->setText(valor.trimmed().isEmpty() ? QStringLiteral("0,00") : valor);
    GB_Cabecalho->setTitle(CB_Diferencas->currentText());
    CG_DoctoFiltroItens.at(tdDoctoFiscal)->setChecked(true);
    GB_Itens->setVisible(false);
    DBG_Itens->setVisible(false);
}

// Saves the tolerance and then accepts the close; the accept stands outside the protected block,
// so saving is not a condition for closing.
void TF_ViewConsistenciaFiscal::closeEvent(QCloseEvent* event) {
    FuncoesVisuais::Protegido([this] {
        TArquivoIni ini;
        PrepararIni(ini);
        // The stored settings are read before writing, and the tolerance record is copied and
        // changed in one field, so the rest of what is written starts from the file's content.
        ini.LerArquivoIni();
        TParamTolerancia t = ini.ParamTolerancia();
        t.Valor = edtTolerancia->text();
        ini.SetParamTolerancia(t);
        ini.GravarArquivoIni();
    });
    event->accept();
}

// Serves the tolerance field and the final date. Returning true swallows the key; other events go
// on to the base class, so the widgets still handle their own focus changes.
bool TF_ViewConsistenciaFiscal::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == edtTolerancia && evento->type() == QEvent::KeyPress) {
        // Only the digits, the decimal comma and the editing keys get through.
        const auto* tecla = static_cast<QKeyEvent*>(evento);
        const QString texto = tecla->text();
        // Control characters such as Backspace are not printable and pass, as do keys with no
        // text. A letter, a space or a dot is dropped. Pasted text does not pass this test key by
        // key, so Tolerancia() still has to validate.
        if (texto.size() == 1 && texto.at(0).isPrint() && !texto.at(0).isDigit() &&
            texto.at(0) != QLatin1Char(','))
            return true;
    } else if (evento->type() == QEvent::FocusOut) {
        if (objeto == edtTolerancia)
            FuncoesVisuais::Protegido([this] { edtToleranciaExit(); });
        else if (objeto == DTE_DataFinal)
            DTE_DataFinalExit();
    }
    return QWidget::eventFilter(objeto, evento);
}

// Sets the final date to the last day of the initial date's month: 10/02/2024 gives 29/02/2024.
// Any final date chosen earlier is replaced, so a range over several months needs the initial date
// set first.
void TF_ViewConsistenciaFiscal::DTE_DataInicialChange() {
    const QDate d = DTE_DataInicial->date();
    DTE_DataFinal->setDate(QDate(d.year(), d.month(), d.daysInMonth()));
}

// Keeps the range in order when the final date is left. With 10/05 to 03/05, the initial date
// becomes 03/05; without the blocker its change signal would then push the final date to 31/05.
void TF_ViewConsistenciaFiscal::DTE_DataFinalExit() {
    if (DTE_DataInicial->date() > DTE_DataFinal->date()) {
        // Moving the initial date must not move the final date again.
        const QSignalBlocker bloqueio(DTE_DataInicial);
        DTE_DataInicial->setDate(DTE_DataFinal->date());
    }
}

// Blank text counts as zero, and text that is not a number throws. For "1.234,50" the dot is
// removed and "1234,50" is converted.
double TF_ViewConsistenciaFiscal::Tolerancia() const {
    QString texto = edtTolerancia->text().trimmed();
    // Its own mask writes thousands separators, which the conversion does not take.
    texto.remove(QLatin1Char('.'));
    if (texto.isEmpty())
        return 0;
    double v = 0;
    if (!TryStrToFloat(texto, v))
        throw EVorstalException(
            QStringLiteral("Valor de tolerância inválido: \"%1\".").arg(edtTolerancia->text()));
    return v;
}

// Rewrites the typed value through the mask, so "1234,5" becomes "1.234,50". When the text is
// invalid, Tolerancia() throws before setText and the user's text stays for correction.
void TF_ViewConsistenciaFiscal::edtToleranciaExit() {
    edtTolerancia->setText(FormatFloat(kMascaraTolerancia, Tolerancia()));
}

void TF_ViewConsistenciaFiscal::Resetar(bool TrocaProcesso) {
    // A combo with no selection has index -1, which is raised to 0 to keep the cast on the first
    // check.
    FProcessoInconsistencia = TProcessoInconsistencia(std::max(0, CB_Diferencas->currentIndex()));
    GB_Cabecalho->setTitle(CB_Diferencas->currentText());
    L_Resumo->clear();
    BB_EditarDocto->setEnabled(false);
    FFiltroInconsistenciaFiscal.Clear();
    for (TClientDataSet* ds : {FObjetoNegocio->CDS_Itens(), FObjetoNegocio->CDS_Cabecalho()}) {
        // A dataset that was never opened, as before the first search, has nothing to clear.
        if (!ds->Active())
            continue;
        ds->EmptyDataSet();
        ds->Close();
        // The field definitions go along with the rows, so the columns of one check do not linger
        // when another is chosen.
        ds->ClearFields();
    }
    if (TrocaProcesso) {
        const bool conta = FProcessoInconsistencia == paContaContabil;
        BB_PreencheContaSPED->setVisible(conta);
        chkPreencheSomenteContaNula->setVisible(conta);
        // Choosing the account check shows the button but does not enable it; that takes a search
        // under this check that finds documents.
        BB_PreencheContaSPED->setEnabled(false);
    }
    // Clearing the results moved the header source, which refilled the filter.
    FFiltroInconsistenciaFiscal.Clear();
}

void TF_ViewConsistenciaFiscal::CB_DiferencasChange() {
    Resetar(true);
}

void TF_ViewConsistenciaFiscal::CG_DoctoFiltroClick() {
    Resetar(false);
}

// A closed dataset counts as zero, so the label is also valid right after a reset or a refused
// search.
void TF_ViewConsistenciaFiscal::AtualizarResumo() {
    TClientDataSet* cab = FObjetoNegocio->CDS_Cabecalho();
    L_Resumo->setText(kResumo + QString::number(cab->Active() ? cab->RecordCount() : 0));
}

// Resets, validates, searches and then enables the actions by the result. An exception on the way
// leaves the edit button disabled, as Resetar set it.
void TF_ViewConsistenciaFiscal::BB_PesquisaClick() {
    TCursorEsperaVisualizador cursor;
    Resetar(false);
    FDoctoFiltro = DoctoFiltroMarcado();
    FFiltroInconsistenciaFiscal.Clear();
    // The summary shows what was loaded, also when the search fails.
    struct TResumoFinal {
        TF_ViewConsistenciaFiscal* f;
        ~TResumoFinal() { f->AtualizarResumo(); }
    } resumo{this};
    if (FDoctoFiltro.Vazio())
        throw EVorstalException(
            QStringLiteral("Selecione ao menos um tipo de documento para a pesquisa."));
    // Tolerancia() is evaluated as an argument, so an invalid tolerance throws before the search
    // starts.
    FObjetoNegocio->PesquisaInconsistencia(FProcessoInconsistencia,
                                           DoctoFiscalFilhoJanela::ContribuinteLogado(),
                                           CB_Estabelecimento->Value(), DTE_DataInicial->date(),
                                           DTE_DataFinal->date(), FDoctoFiltro, Tolerancia());
    const bool achou = !FObjetoNegocio->CDS_Cabecalho()->IsEmpty();
    BB_EditarDocto->setEnabled(achou);
    BB_PreencheContaSPED->setEnabled(achou && FProcessoInconsistencia == paContaContabil);
    // Loads the filter from the current row directly, so editing works even if the user never
    // moves in the grid.
    DS_CabecalhoDataChange();
}

// Copies the key of the current header row into the filter. With no row it returns without
// touching the filter, which is why Resetar clears it explicitly.
void TF_ViewConsistenciaFiscal::DS_CabecalhoDataChange() {
    TClientDataSet* cab = FObjetoNegocio != nullptr ? FObjetoNegocio->CDS_Cabecalho() : nullptr;
    if (cab == nullptr || !cab->Active() || cab->IsEmpty())
        return;
    auto texto = [cab](const char* campo) {
        return cab->FieldByName(QLatin1String(campo))->AsString();
    };
    auto inteiro = [cab](const char* campo) {
        return cab->FieldByName(QLatin1String(campo))->AsLargeInt();
    };
    TFiltroInconsistenciaFiscal& f = FFiltroInconsistenciaFiscal;
    const qint64 origem = inteiro("COD_ORIGEM");
    // The origin is checked against the range of kinds before the cast; a value outside it becomes
    // tdNenhum and not an enum value with no meaning.
    f.Origem = origem >= tdDoctoFiscal && origem <= tdDoctoECF ? TTipoDocto(origem) : tdNenhum;
    f.CodFcontribuinte = texto("COD_FCONTRIBUINTE");
    f.CodFestabelecimento = texto("COD_FESTABELECIMENTO");
    f.FlgDoctoFiscal = texto("FLG_DOCTO_FISCAL");
    f.CodFParticipante = texto("COD_FPARTICIPANTE");
    f.CodFsistema = texto("COD_FSISTEMA");
    f.ChvEscrita = inteiro("CHV_ESCRITA");
    f.CodFDoctoFiscal = inteiro("COD_FDOCTO_FISCAL");
    f.DtaDoctoFiscal =
        QDateTime(cab->FieldByName(QStringLiteral("DTA_DOCTO_FISCAL"))->AsDateTime());
}

// A double click on the grid also arrives here, whatever the state of the button, so the filter
// itself is checked first.
void TF_ViewConsistenciaFiscal::BB_EditarDoctoClick() {
    if (!FFiltroInconsistenciaFiscal.FiltroValido())
        return;
    // Must run before Acertar, which receives the dataset of inconsistent items prepared here. A
    // false result from Acertar leads to the message that there is no correction.
    FObjetoNegocio->Gera_CDS_Inconsistencia();
    if (!RegistroAcertoInconsistencia::Acertar(this, FFiltroInconsistenciaFiscal,
                                               FObjetoNegocio->CDS_Itens_Inconsistencia()))
        FuncoesVisuais::mensagem(RegistroAcertoInconsistencia::kSemCorrecao, QString(),
                                 tmpInformacao);
}

void TF_ViewConsistenciaFiscal::BB_PreencheContaSPEDClick() {
    FObjetoNegocio->PreencheContaSPED(chkPreencheSomenteContaNula->isChecked());
    // Reached only when the fill returns normally; an exception skips the completion message.
    FuncoesVisuais::mensagem(kPreenchimentoConcluido, QString(), tmpInformacao);
}

void TF_ViewConsistenciaFiscal::BB_AjudaClick() {
    CadastroPadraoSuporte::AbrirAjudaOnline(QStringLiteral("ViewConsistenciaFiscal"));
}
