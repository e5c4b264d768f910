/*
 * Prints the register book of entries or of exits for the month selected in the list, narrowed by
 * optional date, CFOP, state and participant filters. Clicking a month fills the date range, and
 * the print menu leads to Imprimir for either book. Imprimir gathers the filters into one
 * parameter record, loads the same period several times under different groupings, binds each
 * result to a dataset name of the template and opens the preview. FOcupado keeps a second print
 * from starting while events are processed during the load.
 */
#include "U_ViewLivroEntradaSaida.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>
#include <memory>

#include "U_ClientDataSet.h"
#include "U_ComboVorstal.h"
#include "U_ConexaoServidor.h"
#include "U_ControleEscritaFiscal.h"
#include "U_DBGridVorstal.h"
#include "U_DM_Dados.h"
#include "U_Estabelecimento.h"
#include "U_Field.h"
#include "U_FuncoesBasicas.h"
#include "U_FuncoesVisuais.h"
#include "U_LookupComboVorstal.h"
#include "U_Participante.h"
#include "U_RelatorioPreview.h"
#include "U_ResumoImpostos.h"
#include "U_VorstalException.h"

namespace {

// The 27 federation units followed by EX. CB_UF puts a blank entry before them, which stands for
// no state filter.
const char* const kUFs[] = {"AC", "AL", "AP", "AM", "BA", "CE", "DF", "ES", "GO", "MA",
                            "MT", "MS", "MG", "PA", "PB", "PR", "PE", "PI", "RJ", "RN",
                            "RS", "RO", "RR", "SC", "SP", "SE", "TO", "EX"};

// Grouping codes of the register-book loaders.
enum TAgrupamento { agLinhas = 0, agCFOP = 1, agUF = 2, agUFNaoContribuinte = 3, agAliquota = 4 };

// An invalid date gives an empty text.
QString Formatar(const QDate& d) {
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}

// Text that does not fit dd/MM/yyyy, an empty field included, gives an invalid QDate, which the
// caller has to test.
QDate LerData(const QLineEdit* e) {
    return QDate::fromString(e->text().trimmed(), QStringLiteral("dd/MM/yyyy"));
}

// Empty while there is no data module; the same holds for Licenca.
QString Contribuinte() {
    return DM_Dados != nullptr ? DM_Dados->DadosLogin.cod_contribuinte : QString();
}

QString Licenca() {
    return DM_Dados != nullptr ? DM_Dados->DadosLogin.chave_licenca : QString();
}

}  // namespace

TF_ViewLivroEntradaSaida::TF_ViewLivroEntradaSaida(QWidget* parent) : TF_EscritasFiscais(parent) {
    // Runs after the base constructor because it attaches to the base form's button, bar, grid and
    // body layout.
    Montar();
}

TF_ViewLivroEntradaSaida::~TF_ViewLivroEntradaSaida() = default;

void TF_ViewLivroEntradaSaida::ConfigurarFormulario() {
    TF_EscritasFiscais::ConfigurarFormulario();
    FTituloFormulario = QStringLiteral(".:View de Livro Registro de Entradas/Saídas:.");
    FHelpContext = QStringLiteral("ViewLivroEntradaSaida");
}

void TF_ViewLivroEntradaSaida::Montar() {
    setObjectName(QStringLiteral("F_ViewLivroEntradaSaida"));
    auto* menu = new QMenu(btbimprimir);
    MI_LivroRegistroEntradas = menu->addAction(QStringLiteral("Livro Registro de Entradas"));
    MI_LivroRegistroEntradas->setObjectName(QStringLiteral("MI_LivroRegistroEntradas"));
    MI_LivroRegistroSaidas = menu->addAction(QStringLiteral("Livro Registro de Saídas"));
    MI_LivroRegistroSaidas->setObjectName(QStringLiteral("MI_LivroRegistroSaidas"));
    // With a menu set, pressing the button opens it, so printing starts from the two actions
    // rather than from the button's click.
    btbimprimir->setMenu(menu);

    G_Progresso = new QGroupBox(QStringLiteral("Progresso:"), this);
    G_Progresso->setObjectName(QStringLiteral("G_Progresso"));
    PS_Progresso = new QProgressBar(G_Progresso);
    PS_Progresso->setObjectName(QStringLiteral("PS_Progresso"));
    PS_Progresso->setRange(0, 100);
    (new QVBoxLayout(G_Progresso))->addWidget(PS_Progresso);
    // Stays hidden until Imprimir shows it, and is hidden again when the load ends or fails.
    G_Progresso->setVisible(false);
    FBarra->addWidget(G_Progresso, 1);

    PC_Livro = new QTabWidget(this);
    PC_Livro->setObjectName(QStringLiteral("PC_Livro"));
    auto* pagina = new QWidget(PC_Livro);
    pagina->setObjectName(QStringLiteral("TS_LivroFiscal"));
    auto* lp = new QHBoxLayout(pagina);
    auto* geral = new QFormLayout();
    ED_FOLHAINI = new QLineEdit(QStringLiteral("002"), pagina);
    ED_FOLHAINI->setObjectName(QStringLiteral("ED_FOLHAINI"));
    ED_FOLHAINI->setAlignment(Qt::AlignRight);
    ED_FOLHAINI->setMaxLength(3);
    // Digits only and at most three of them, so the toInt in Imprimir cannot overflow.
    ED_FOLHAINI->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), ED_FOLHAINI));
    geral->addRow(QStringLiteral("Folha Inicial do Livro..:"), ED_FOLHAINI);
    CB_UF = new QComboBox(pagina);
    CB_UF->setObjectName(QStringLiteral("CB_UF"));
    CB_UF->addItem(QString());
    for (const char* uf : kUFs)
        CB_UF->addItem(QString::fromLatin1(uf));
    geral->addRow(QStringLiteral("UF..:"), CB_UF);
    LC_PARTICIPANTE = new TComboBoxVorstal(pagina);
    LC_PARTICIPANTE->setObjectName(QStringLiteral("LC_PARTICIPANTE"));
    LC_PARTICIPANTE->SetNumMinCaracteres(3);
    if (DM_Dados != nullptr)
        LC_PARTICIPANTE->SetZQConector(DM_Dados->ZQC_Dados());
    // Both callbacks write the query into SQL and read the taxpayer code at each call, so they
    // follow the current login instead of the one at construction.
    LC_PARTICIPANTE->SetOnCarregarListaOpcoes([](QString& SQL, const QString& Valor) {
        SQL = TParticipante::SQLComboParticipante(Valor, Contribuinte());
    });
    LC_PARTICIPANTE->SetOnCarregarListaOpcoesEdit([](QString& SQL, const QString& Valor) {
        SQL = TParticipante::SQLComboParticipanteChave(Valor, Contribuinte());
    });
    geral->addRow(QStringLiteral("Fornecedor/Cliente..:"), LC_PARTICIPANTE);
    lp->addLayout(geral, 1);

    // The date and CFOP filters side by side, so that the months show whole above them.
    auto* filtros = new QHBoxLayout();
    auto* datas = new QVBoxLayout();
    filtros->addLayout(datas);
    CHK_Datas = new QCheckBox(QStringLiteral("Filtrar por Data"), pagina);
    CHK_Datas->setObjectName(QStringLiteral("CHK_Datas"));
    datas->addWidget(CHK_Datas);
    G_Datas = new QGroupBox(QStringLiteral("Intervalo de Datas"), pagina);
    G_Datas->setObjectName(QStringLiteral("G_Datas"));
    auto* ld = new QFormLayout(G_Datas);
    DT_DataInicial = new QLineEdit(G_Datas);
    DT_DataInicial->setObjectName(QStringLiteral("DT_DataInicial"));
    DT_DataInicial->setPlaceholderText(QStringLiteral("dd/mm/aaaa"));
    ld->addRow(QStringLiteral("Data Inicial"), DT_DataInicial);
    DT_DataFinal = new QLineEdit(G_Datas);
    DT_DataFinal->setObjectName(QStringLiteral("DT_DataFinal"));
    DT_DataFinal->setPlaceholderText(QStringLiteral("dd/mm/aaaa"));
    ld->addRow(QStringLiteral("Data Final"), DT_DataFinal);
    // Matches the unchecked box; CHK_DatasClick keeps the two in step from here on.
    G_Datas->setEnabled(false);
    datas->addWidget(G_Datas);
    datas->addStretch();
    auto* cfop = new QVBoxLayout();
    filtros->addLayout(cfop);
    CHK_FILTROCFOP = new QCheckBox(QStringLiteral("Filtrar por CFOP"), pagina);
    CHK_FILTROCFOP->setObjectName(QStringLiteral("CHK_FILTROCFOP"));
    cfop->addWidget(CHK_FILTROCFOP);
    G_CFOP = new QGroupBox(QStringLiteral("CFOP Selecionado"), pagina);
    G_CFOP->setObjectName(QStringLiteral("G_CFOP"));
    ED_CFOP = new QLineEdit(G_CFOP);
    ED_CFOP->setObjectName(QStringLiteral("ED_CFOP"));
    ED_CFOP->setAlignment(Qt::AlignRight);
    ED_CFOP->setMaxLength(4);
    ED_CFOP->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), ED_CFOP));
    (new QVBoxLayout(G_CFOP))->addWidget(ED_CFOP);
    G_CFOP->setEnabled(false);
    cfop->addWidget(G_CFOP);
    cfop->addStretch();
    lp->addLayout(filtros, 1);
    PC_Livro->addTab(pagina, QStringLiteral(" Livro Fiscal"));
    PC_Livro->setCurrentWidget(pagina);
    // The twelve months show above the filters.
    PC_Livro->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    dbgEscritas->setMinimumHeight(260);
    FCorpo->addWidget(PC_Livro);

    // The filter sits on the viewport because a Qt scroll area receives its mouse events there,
    // not on the grid widget itself.
    dbgEscritas->viewport()->installEventFilter(this);
    DT_DataInicial->installEventFilter(this);
    // clicked fires for user actions only, so code that calls setChecked must also call the
    // handler, as dbgEscritasMouseUp does.
    connect(CHK_Datas, &QCheckBox::clicked, this, [this] { CHK_DatasClick(); });
    connect(CHK_FILTROCFOP, &QCheckBox::clicked, this, [this] { CHK_FILTROCFOPClick(); });
    connect(MI_LivroRegistroEntradas, &QAction::triggered, this,
            [this] { FuncoesVisuais::Protegido([this] { MI_LivroRegistroEntradasClick(); }); });
    connect(MI_LivroRegistroSaidas, &QAction::triggered, this,
            [this] { FuncoesVisuais::Protegido([this] { MI_LivroRegistroSaidasClick(); }); });
}

// Reacts to the event and then hands it to the base filter, so the grid and the date field still
// get their normal processing.
bool TF_ViewLivroEntradaSaida::eventFilter(QObject* Objeto, QEvent* Evento) {
    if (Objeto == dbgEscritas->viewport() && Evento->type() == QEvent::MouseButtonRelease)
        FuncoesVisuais::Protegido([this] { dbgEscritasMouseUp(); });
    else if (Objeto == DT_DataInicial && Evento->type() == QEvent::FocusOut)
        DT_DataInicialExit();
    return TF_EscritasFiscais::eventFilter(Objeto, Evento);
}

// Builds the date from the month text and the year box: month 03 and year 2024 give 01/03/2024. If
// the text does not form a date the result is invalid; dbgEscritasMouseUp then does nothing, while
// Imprimir raises an error.
QDate TF_ViewLivroEntradaSaida::PrimeiroDiaMes() const {
    return QDate::fromString(QStringLiteral("01/") + MesEscrita() + QLatin1Char('/') +
                                 QString::number(sedExercicio->value()),
                             QStringLiteral("dd/MM/yyyy"));
}

// Turns the clicked month into the date filter, replacing whatever range was typed before. An
// inactive or empty list leaves the filter alone.
void TF_ViewLivroEntradaSaida::dbgEscritasMouseUp() {
    const TClientDataSet* ds = DataSetEscrita();
    if (ds == nullptr || !ds->Active() || ds->IsEmpty())
        return;
    const QDate inicio = PrimeiroDiaMes();
    if (!inicio.isValid())
        return;
    CHK_Datas->setChecked(true);
    // Called by hand because setChecked does not emit clicked; without it the date group could
    // stay disabled.
    CHK_DatasClick();
    DT_DataInicial->setText(Formatar(inicio));
    DT_DataFinal->setText(Formatar(FuncoesBasicas::PegarUltimoDiaMes(inicio)));
}

// Unchecking leaves the typed dates in place. That has no effect on the book, since Imprimir looks
// at the check box before using them.
void TF_ViewLivroEntradaSaida::CHK_DatasClick() {
    G_Datas->setEnabled(CHK_Datas->isChecked());
    if (CHK_Datas->isChecked())
        DT_DataInicial->setFocus();
}

void TF_ViewLivroEntradaSaida::CHK_FILTROCFOPClick() {
    G_CFOP->setEnabled(CHK_FILTROCFOP->isChecked());
    // The text has to be cleared here, because Imprimir passes ED_CFOP on without looking at the
    // check box.
    if (!CHK_FILTROCFOP->isChecked())
        ED_CFOP->clear();
    else if (ED_CFOP->isEnabled())
        ED_CFOP->setFocus();
}

// Leaving the start date resets the end date from it, even if another end date had been typed.
// Nothing changes when the start is not a date, is 30/12/1899 or earlier, or when the focus has
// moved to btbSair.
void TF_ViewLivroEntradaSaida::DT_DataInicialExit() {
    const QDate inicio = LerData(DT_DataInicial);
    if (!inicio.isValid() || inicio <= QDate(1899, 12, 30) ||
        QApplication::focusWidget() == btbSair)
        return;
    DT_DataFinal->setText(Formatar(FuncoesBasicas::PegarUltimoDiaMes(inicio)));
}

void TF_ViewLivroEntradaSaida::Progresso(int Percentual) {
    PS_Progresso->setValue(Percentual);
    // Lets the bar repaint during the blocking load. It also delivers pending user input, so a new
    // click can arrive here; Imprimir's FOcupado test turns it away.
    QCoreApplication::processEvents();
}

void TF_ViewLivroEntradaSaida::MI_LivroRegistroEntradasClick() {
    Imprimir(true);
}

void TF_ViewLivroEntradaSaida::MI_LivroRegistroSaidasClick() {
    Imprimir(false);
}

// Runs from start to end on the GUI thread: checks, parameters, loads, binding, preview, cleanup.
// It returns quietly when busy, when no establishment is chosen or when the month list has no
// rows.
void TF_ViewLivroEntradaSaida::Imprimir(bool Entradas) {
    const TClientDataSet* periodos = DataSetEscrita();
    if (FOcupado || !EstabelecimentoEscolhido() || periodos == nullptr || !periodos->Active() ||
        periodos->IsEmpty())
        return;
    const QDate primeiro = PrimeiroDiaMes();
    if (!primeiro.isValid())
        throw EVorstalError(QStringLiteral("Mês da escrituração inválido."));
    const QDate ultimo = FuncoesBasicas::PegarUltimoDiaMes(primeiro);
    const QString estabelecimento = CB_Estabelecimento->Value();

    TParamRelEnt p;
    p.COMPETENCIA = MesEscrita() + QLatin1Char('/') + QString::number(sedExercicio->value());
    // The typed range counts only if the box is checked and both ends are filled in; otherwise D1
    // and D2 cover the whole month. With only the start typed for 03/2024, the book still runs
    // from 01/03/2024 to the month's end.
    const bool datas = CHK_Datas->isChecked() && !DT_DataInicial->text().trimmed().isEmpty() &&
                       !DT_DataFinal->text().trimmed().isEmpty();
    p.D1 = datas ? DT_DataInicial->text().trimmed() : Formatar(primeiro);
    p.D2 = datas ? DT_DataFinal->text().trimmed() : Formatar(ultimo);
    // An emptied field is refilled on screen with 002, so the form shows the number used; it
    // converts to 2.
    if (ED_FOLHAINI->text().trimmed().isEmpty())
        ED_FOLHAINI->setText(QStringLiteral("002"));
    p.FOLHAINI = ED_FOLHAINI->text().trimmed().toInt();
    // The visible text decides: with a blank box no participant is passed, whatever Value() holds.
    p.FORNECEDOR =
        LC_PARTICIPANTE->Text().trimmed().isEmpty() ? QString() : LC_PARTICIPANTE->Value();
    p.UF = CB_UF->currentText();
    p.CFOP = ED_CFOP->text();

    // Nothing else starts while the book loads; the holder and its datasets go with the
    // preview.
    FOcupado = true;
    HabilitarBotoes(false);
    auto* view = new TF_RelViewLivroRegistrosEntSai(this);
    // Shared by the normal and the failing exit, so that the buttons come back and view is deleted
    // either way. It must run after the preview, which still uses the report built from view.
    const auto liberar = [this, view] {
        delete view;
        G_Progresso->setVisible(false);
        FOcupado = false;
        AtualizarBotoes();
    };
    try {
        // The exits advance the bar after each load, so they start it from zero here; the entries
        // set it to 20 before their first load.
        if (!Entradas)
            PS_Progresso->setValue(0);
        G_Progresso->setVisible(true);
        QCoreApplication::processEvents();

        auto* estab = new TClientDataSet(view);
        FConexaoServidor->AbrirSQL(
            TEstabelecimento::SQLComboEstabelecimento(Contribuinte(), estabelecimento, Licenca()),
            *estab);
        // Must precede the loads, since the activity type goes to the loaders and later picks the
        // template. Without a row, TIPOATIV keeps the value p was created with.
        if (!estab->IsEmpty()) {
            estab->First();
            p.TIPOATIV = estab->FieldByName(QStringLiteral("flg_ind_ativ"))->AsString().toInt();
        }
        if (!Entradas)
            QCoreApplication::processEvents();

        TResumoImpostos resumo(FConexaoServidor);
        // Reads the filters from p by reference at each call, so p must be complete by then, apart
        // from MOVIMENTACAO. Every dataset belongs to view, so it is released even if a later load
        // raises. Entries and exits differ in the loader and in the 0 or 1 passed after the
        // period.
        const auto carregar = [&](int Agrupamento, const QString& D1, const QString& D2) {
            auto* ds = new TClientDataSet(view);
            if (Entradas)
                resumo.CarregarLivroRegEnt(ds, Contribuinte(), estabelecimento, primeiro, ultimo, 0,
                                           true, Agrupamento, p.UF, p.CFOP, p.FORNECEDOR, D1, D2,
                                           p.TIPOATIV, p.FOLHAINI, 0, false);
            else
                resumo.CarregarLivroRegSai(ds, Contribuinte(), estabelecimento, primeiro, ultimo, 1,
                                           true, Agrupamento, p.UF, p.CFOP, p.FORNECEDOR, D1, D2,
                                           p.TIPOATIV, p.FOLHAINI, 0, false);
            return ds;
        };
        // The position, not the code, ties each load to its use below: 0 holds the lines, 1 the
        // CFOP totals, 2 the rate totals and 3 the state totals. Reordering this list would bind
        // totals to the wrong part of the book.
        const int etapas[] = {agLinhas, agCFOP, agAliquota, agUF};
        TClientDataSet* dados[4] = {};
        for (int i = 0; i < 4; ++i) {
            // The four loads give 20, 40, 60 and 80; the remaining step to 100 comes after the
            // extra load of the exits.
            if (Entradas)
                Progresso(20 * (i + 1));
            dados[i] = carregar(etapas[i], p.D1, p.D2);
            if (!Entradas)
                Progresso(20 * (i + 1));
        }
        // The exits' totals by state with the IPI base in its own column, over the book's own
        // dates.
        TClientDataSet* naoContribuinte =
            Entradas ? nullptr : carregar(agUFNaoContribuinte, p.D1, p.D2);
        Progresso(100);
        G_Progresso->setVisible(false);

        // Counts the line records, not the totals, and has to be set before p is copied to the
        // form and to view.
        p.MOVIMENTACAO = dados[0]->RecordCount();
        FParamRelEnt = p;
        view->FParamRelEnt = p;
        view->VincularDataSet(
            Entradas ? QStringLiteral("RDS_Entradas") : QStringLiteral("RDS_Saidas"), dados[0]);
        view->VincularDataSet(QStringLiteral("RDS_RESUMO"), dados[1]);
        view->VincularDataSet(QStringLiteral("RDS_RESUMOALQ"), dados[2]);
        view->VincularDataSet(QStringLiteral("RDS_RESUMOUF"), dados[3]);
        // Bound for the exits only; the entries never load this grouping.
        if (naoContribuinte != nullptr)
            view->VincularDataSet(QStringLiteral("RDS_RESUMOUFNCONT"), naoContribuinte);
        view->VincularDataSet(QStringLiteral("RDS_Estabelecimento"), estab);
        // Local to the try block, so it goes out of scope before liberar deletes view, on success
        // and on failure alike.
        const auto relatorio =
            view->Preparar(TF_RelViewLivroRegistrosEntSai::NomeModelo(Entradas, p.TIPOATIV));
        // When Preparar yields no report nothing is shown, and the cleanup below still runs.
        if (relatorio)
            TF_RelatorioPreview::Apresentar(
                *relatorio, TDadosPreview{Entradas ? QStringLiteral("Livro Registro de Entradas")
                                                   : QStringLiteral("Livro Registro de Saídas"),
                                          {fexPDF, fexRTF}});
    } catch (...) {
        liberar();
        // Passed on after the cleanup so that the Protegido wrapper around the menu action
        // receives the error.
        throw;
    }
    liberar();
}
