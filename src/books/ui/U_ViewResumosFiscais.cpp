/*
 * Runs a window of tax summaries from two tables: one describes each summary with its button,
 * loader and print template, the other gives each tax its texts and the column to total. The
 * constructor builds the widgets from those tables, one page per tax, each page with an entries
 * and an exits dataset. A summary button leads to CarregarResumo, which fills both datasets of the
 * page, formats their fields, locks the search parameters and refreshes the totals. Printing
 * reuses the datasets and the code of the summary loaded last, and clearing the search unlocks the
 * parameters.
 */
#include "U_ViewResumosFiscais.h"

#include <QApplication>
#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>

#include "U_ArquivoIni.h"
#include "U_CadastroPadraoSuporte.h"
#include "U_ClientDataSet.h"
#include "U_ComboVorstal.h"
#include "U_ConexaoServidor.h"
#include "U_DBGridVorstal.h"
#include "U_DM_Dados.h"
#include "U_DataSource.h"
#include "U_DoctoFiscal.h"
#include "U_DocumentosFiscais.h"
#include "U_Estabelecimento.h"
#include "U_Field.h"
#include "U_Formatacao.h"
#include "U_FuncoesBasicas.h"
#include "U_FuncoesVisuais.h"
#include "U_LookupComboVorstal.h"
#include "U_RelViewResumoImpostos.h"
#include "U_ResumoImpostos.h"

namespace {

using TCarregar = void (TResumoImpostos::*)(TClientDataSet*, const QString&, const QString&,
                                            const QDate&, const QDate&, TTipoIndOper, bool);

// One summary: the tax picks the group box, the page and the total column, while Carregar is the
// TResumoImpostos method that fills a dataset. The loaders share one signature, so CarregarResumo
// can call whichever the row holds, once for entries and once for exits.
struct TResumo {
    int Codigo;
    TF_ViewResumosFiscais::TImposto Imposto;
    const char* Botao;
    const char* Legenda;
    TCarregar Carregar;
    const char* Modelo;
};

using V = TF_ViewResumosFiscais;
// Rows must stay in code order without gaps, because Resumo() finds a row by its position, code -
// 1. The order within a tax is also the order of its buttons: ICMS shows codes 1, 2, 3, 4, 11 and
// 15. A new row also needs the limit of 18 raised in Resumo(), in Botao() and in the size given to
// FBotoes.
const TResumo kResumos[] = {
    {1, V::impICMS, "BB_SintICMSCFOP", "Sintético por CFOP", &TResumoImpostos::CarregarIcmsXCfop,
     "Rel_ResumoIcmsCFOP.fr3"},
    {2, V::impICMS, "BB_SintICMSCFOPCSTA", "Sintético por CFOP / CST",
     &TResumoImpostos::CarregarIcmsXCfopXCST, "Rel_ResumoIcmsCFOP_CST.fr3"},
    {3, V::impICMS, "BB_SintICMSUF", "Sintético por CFOP / UF",
     &TResumoImpostos::CarregarIcmsXCfopXUF, "Rel_ResumoIcmsCFOP_UF.fr3"},
    {4, V::impICMS, "BB_SintICMSCFOPALIQ", "Sintético por Alíquota",
     &TResumoImpostos::CarregarIcmsXCfopXAliq, "Rel_ResumoIcmsCFOP_Aliquota.fr3"},
    {5, V::impIPI, "BB_SintIPICFOP", "Sintético por CFOP", &TResumoImpostos::CarregarIPIXCfop,
     "Rel_ResumoIpiCFOP.fr3"},
    {6, V::impIPI, "BB_SintIPICFOPCST", "Sintético por CFOP / CST",
     &TResumoImpostos::CarregarIPIXCfopXCST, "Rel_ResumoIpiCFOP_CST.fr3"},
    {7, V::impPIS, "BB_SintPISCFOP", "Sintético por CFOP", &TResumoImpostos::CarregarPISXCfop,
     "Rel_ResumoPisCFOP.fr3"},
    {8, V::impPIS, "BB_SintPISCFOPCST", "Sintético por CFOP / CST",
     &TResumoImpostos::CarregarPISXCfopXCST, "Rel_ResumoPisCFOP_CST.fr3"},
    {9, V::impCOFINS, "BB_SintCOFINSCFOP", "Sintético por CFOP",
     &TResumoImpostos::CarregarCOFINSXCfop, "Rel_ResumoCofinsCFOP.fr3"},
    {10, V::impCOFINS, "BB_SintCOFINSCFOPCST", "Sintético por CFOP / CST",
     &TResumoImpostos::CarregarCOFINSXCfopXCST, "Rel_ResumoCofinsCFOP_CST.fr3"},
    {11, V::impICMS, "BB_SintICMSCFOPCSTAliq", "Sintético por CFOP / CST / Aliquota",
     &TResumoImpostos::CarregarIcmsXCfopXCSTXAliq, "Rel_ResumoICMSCFOP_CST_Aliquota.fr3"},
    {12, V::impIPI, "BB_SintIPICFOPCSTAliq", "Sintético por CFOP / CST / Aliquota",
     &TResumoImpostos::CarregarIPIXCfopXCSTXAliq, "Rel_ResumoIpiCFOP_CST_Aliquota.fr3"},
    {13, V::impPIS, "BB_SintPISCFOPCSTAliq", "Sintético por CFOP / CST / Aliquota",
     &TResumoImpostos::CarregarPISXCfopXCSTXAliq, "Rel_ResumoPisCFOP_CST_Aliquota.fr3"},
    {14, V::impCOFINS, "BB_SintCOFINSCFOPCSTAliq", "Sintético por CFOP / CST / Aliquota",
     &TResumoImpostos::CarregarCOFINSXCfopXCSTXAliq, "Rel_ResumoCofinsCFOP_CST_Aliquota.fr3"},
    {15, V::impICMS, "BB_SintICMSNCMCSTUFALIQ", "Sintético por NCM /  CST / UF / Aliq.",
     &TResumoImpostos::CarregarIcmsXUFXNCMXCSTXAliquota, "Rel_ResumoICMSNCM_CST_Aliquota.fr3"},
    {16, V::impIPI, "BB_SintIPINCMCSTAliq", "Sintético por NCM / CST / Aliquota",
     &TResumoImpostos::CarregarIPIXNCMXCSTXAliq, "Rel_ResumoIpiNCM_CST_Aliquota.fr3"},
    {17, V::impPIS, "BB_SintPISNCMCSTAliq", "Sintético por NCM / CST / Aliquota",
     &TResumoImpostos::CarregarPISXNCMXCSTXAliq, "Rel_ResumoPisNCM_CST_Aliquota.fr3"},
    {18, V::impCOFINS, "BB_SintCOFINSNCMCSTAliq", "Sintético por NCM / CST / Aliquota",
     &TResumoImpostos::CarregarCOFINSXNCMXCSTXAliq, "Rel_ResumoCofinsNCM_CST_Aliquota.fr3"},
};

// Texts and total column of one tax. Coluna must name a field that the loaders of that tax return,
// as Somar() looks it up by name in both datasets.
struct TDadosImposto {
    const char* Grupo;
    const char* Pagina;
    const char* Entradas;
    const char* Saidas;
    const char* Coluna;
};
// Indexed directly by TImposto, so the rows must keep the enum's order: ICMS, IPI, PIS, COFINS.
const TDadosImposto kImpostos[] = {
    {"Resumos de ICMS", "Resumo de ICMS",
     "Total de Créditos de Entradas:", "Total de Debitos de Saidas:", "VLR_ICMS"},
    {"Resumos de IPI", "Resumo de IPI",
     "Total de Imposto de Entradas:", "Total de Imposto de Saidas:", "VLR_IPI"},
    {"Resumos de PIS", "Resumo de PIS",
     "Total de Imposto de Entradas:", "Total de Imposto de Saidas:", "VLR_PIS"},
    {"Resumos de COFINS", "Resumo de COFINS",
     "Total de Imposto de Entradas:", "Total de Imposto de Saidas:", "VLR_COFINS"},
};

// Turns a code into its table row: 12 gives kResumos[11], while 0, the value before a first load,
// and 19 give null. Callers rely on that null to do nothing.
const TResumo* Resumo(int Codigo) {
    return Codigo >= 1 && Codigo <= 18 ? &kResumos[Codigo - 1] : nullptr;
}

// The column summed over the rows in view, the dataset put back on its first row.
Currency Somar(TClientDataSet* DataSet, const char* Coluna) {
    Currency total;
    // A dataset that was not opened is left alone. This matters when a load fails partway, since
    // the totals are still refreshed then.
    if (DataSet == nullptr || !DataSet->Active())
        return total;
    TField* f = DataSet->FindField(QLatin1String(Coluna));
    // Keeps the bound grid from following the cursor through each row while the loop moves it.
    DataSet->DisableControls();
    // When the column is missing f is null and the loop does not start, so the total keeps its
    // initial value. Null values are left out of the sum.
    for (DataSet->First(); f != nullptr && !DataSet->Eof(); DataSet->Next())
        if (!f->IsNull())
            total += f->AsCurrency();
    DataSet->First();
    DataSet->EnableControls();
    return total;
}

}  // namespace

// What one tax page holds. The datasets belong to this struct, whereas the labels, grids and group
// box are plain pointers to widgets owned by their Qt parents.
struct TF_ViewResumosFiscais::TPagina {
    QLabel* Titulo = nullptr;
    std::unique_ptr<TClientDataSet> Entradas = std::make_unique<TClientDataSet>();
    std::unique_ptr<TClientDataSet> Saidas = std::make_unique<TClientDataSet>();
    TDBGridVorstal* GradeEntradas = nullptr;
    TDBGridVorstal* GradeSaidas = nullptr;
    QLabel* Totais[3] = {};
    QGroupBox* Grupo = nullptr;
};

TF_ViewResumosFiscais::TF_ViewResumosFiscais(QWidget* parent)
    : QWidget(parent), FDadosContribuinte(std::make_unique<TClientDataSet>()) {
    // Closing the window also destroys it, so it must be created with new, and pointers to it or
    // to its datasets must not be used after the close.
    setAttribute(Qt::WA_DeleteOnClose);
    FConexao = DM_Dados != nullptr ? DM_Dados->ConexaoServidor() : nullptr;
    // The widgets have to exist before the combo is filled and the dates are set, as both steps
    // use pointers assigned in Montar().
    Montar();
    CarregarCombo();
    // The current month; the end date follows the start.
    const QDate hoje = QDate::currentDate();
    DTE_DataInicial->setDate(QDate(hoje.year(), hoje.month(), 1));
    // Called directly because dateChanged fires only when setDate really changes the value; the
    // end date is thus set even if the editor already held that day.
    DTE_DataInicialChange();
    FObjetoNegocio = std::make_unique<TResumoImpostos>(FConexao);
    // Without a connection FDoctoFiscal stays empty, and PrepararDataSet() then leaves the field
    // labels as they are.
    if (FConexao != nullptr)
        FDoctoFiscal = TClasseNegocio::Novo<TDoctoFiscal>(FConexao);
}

TF_ViewResumosFiscais::~TF_ViewResumosFiscais() {
    // The grids go before the datasets they show.
    for (auto& p : FPaginas) {
        // Members are destroyed before the QWidget base deletes its children, so without these
        // deletes the grids would outlive the datasets held in FPaginas. Deleting a child widget
        // also removes it from its parent, so Qt does not delete it a second time.
        delete p->GradeEntradas;
        delete p->GradeSaidas;
    }
}

QString TF_ViewResumosFiscais::NomeModelo(int Codigo) {
    const TResumo* r = Resumo(Codigo);
    return r != nullptr ? QLatin1String(r->Modelo) : QString();
}

// Gives null for a code outside 1 to 18, so callers passing an unchecked code must test the
// result.
QPushButton* TF_ViewResumosFiscais::Botao(int Codigo) const {
    return Codigo >= 1 && Codigo <= 18 ? FBotoes[std::size_t(Codigo - 1)] : nullptr;
}

// The tax is used as an index without a check, so it must be one of the four enum values. The
// dataset stays owned by the page.
TClientDataSet* TF_ViewResumosFiscais::CDS_Entrada(TImposto Imposto) const {
    return FPaginas[std::size_t(Imposto)]->Entradas.get();
}

TClientDataSet* TF_ViewResumosFiscais::CDS_Saida(TImposto Imposto) const {
    return FPaginas[std::size_t(Imposto)]->Saidas.get();
}

// Qual must be 0 for entries, 1 for exits or 2 for the difference; it is not checked against the
// size of the array.
QLabel* TF_ViewResumosFiscais::Total(TImposto Imposto, int Qual) const {
    return FPaginas[std::size_t(Imposto)]->Totais[Qual];
}

QLabel* TF_ViewResumosFiscais::Titulo(TImposto Imposto) const {
    return FPaginas[std::size_t(Imposto)]->Titulo;
}

// Creates the side bar first, because the pages built later keep a pointer to the group box of
// their tax. Signals are connected at the end, once every widget they touch exists.
void TF_ViewResumosFiscais::Montar() {
    setObjectName(QStringLiteral("F_ViewResumosFiscais"));
    setWindowTitle(QStringLiteral("View de Resumos Fiscais"));
    auto* raiz = new QHBoxLayout(this);

    // Side bar: parameters, the four groups of summaries, operations.
    auto* lateral = new QVBoxLayout();
    auto* pesquisa = new QGroupBox(QStringLiteral("Parâmetros da Pesquisa"), this);
    auto* fPesquisa = new QFormLayout(pesquisa);
    CB_Estabelecimento = new TComboBoxVorstal(pesquisa);
    CB_Estabelecimento->setObjectName(QStringLiteral("CB_Estabelecimento"));
    CB_Estabelecimento->setEditable(false);
    CB_Estabelecimento->SetNumMinCaracteres(0);
    fPesquisa->addRow(QStringLiteral("Estabelecimento"), CB_Estabelecimento);
    DTE_DataInicial = new QDateEdit(pesquisa);
    DTE_DataInicial->setObjectName(QStringLiteral("DTE_DataInicial"));
    DTE_DataFinal = new QDateEdit(pesquisa);
    DTE_DataFinal->setObjectName(QStringLiteral("DTE_DataFinal"));
    for (QDateEdit* d : {DTE_DataInicial, DTE_DataFinal}) {
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        d->setCalendarPopup(true);
    }
    fPesquisa->addRow(QStringLiteral("Data Inicial"), DTE_DataInicial);
    fPesquisa->addRow(QStringLiteral("Data Final"), DTE_DataFinal);
    CB_ListarServicos = new QCheckBox(QStringLiteral("Listar Serviços/Outros Doctos?"), pesquisa);
    CB_ListarServicos->setObjectName(QStringLiteral("CB_ListarServicos"));
    fPesquisa->addRow(CB_ListarServicos);
    lateral->addWidget(pesquisa);

    // Sized before the loop, which writes each button at code - 1 instead of appending it.
    FBotoes.assign(18, nullptr);
    QButtonGroup* grupos[4] = {};
    QVBoxLayout* lGrupos[4] = {};
    QGroupBox* caixas[4] = {};
    for (int i = 0; i < 4; ++i) {
        caixas[i] = new QGroupBox(QString::fromUtf8(kImpostos[i].Grupo), this);
        lGrupos[i] = new QVBoxLayout(caixas[i]);
        grupos[i] = new QButtonGroup(this);
        // Exclusive within one tax only: checking a PIS button releases the other PIS buttons, but
        // the last choice made for ICMS stays checked.
        grupos[i]->setExclusive(true);
        lateral->addWidget(caixas[i]);
    }
    for (const TResumo& r : kResumos) {
        auto* b = new QPushButton(QString::fromUtf8(r.Legenda), caixas[r.Imposto]);
        b->setObjectName(QLatin1String(r.Botao));
        b->setCheckable(true);
        // Keeps Enter from pressing the button by default should the window sit inside a dialog.
        b->setAutoDefault(false);
        grupos[r.Imposto]->addButton(b, r.Codigo);
        lGrupos[r.Imposto]->addWidget(b);
        FBotoes[std::size_t(r.Codigo - 1)] = b;
        // The lambda runs long after the loop has ended, so it takes its own copy of the code and
        // not a reference to a loop variable.
        const int codigo = r.Codigo;
        connect(b, &QPushButton::clicked, this,
                [this, codigo] { FuncoesVisuais::Protegido([&] { CarregarResumo(codigo); }); });
    }

    auto* operacoes = new QGroupBox(QStringLiteral("Operações"), this);
    auto* lOp = new QVBoxLayout(operacoes);
    auto botao = [operacoes, lOp](const char* nome, const QString& texto) {
        auto* b = new QPushButton(texto, operacoes);
        b->setObjectName(QString::fromLatin1(nome));
        b->setAutoDefault(false);
        lOp->addWidget(b);
        return b;
    };
    btbSair = botao("btbSair", QStringLiteral("&Sair do formulário"));
    BB_LimparPesquisa = botao("BB_LimparPesquisa", QStringLiteral("Limpar Pesquisa"));
    BB_Imprimir = botao("BB_Imprimir", QStringLiteral("Visualizar / I&mprimir"));
    BB_Ajuda = botao("BB_Ajuda", QStringLiteral("A&juda"));
    // There is nothing to print yet; loading a summary enables the button.
    BB_Imprimir->setEnabled(false);
    lateral->addWidget(operacoes);
    lateral->addStretch(1);
    raiz->addLayout(lateral);

    // The pages, one per tax, switched by the window (no tabs), and the notice.
    auto* direita = new QVBoxLayout();
    PG_Resumos = new QStackedWidget(this);
    PG_Resumos->setObjectName(QStringLiteral("PG_Resumos"));
    for (int i = 0; i < 4; ++i) {
        auto p = std::make_unique<TPagina>();
        auto* pagina = new QWidget(PG_Resumos);
        // The object name comes from the page text, spaces included, as in "TS_Resumo de IPI".
        // Changing that text also changes the name that findChild or a style sheet would look for.
        pagina->setObjectName(QStringLiteral("TS_%1").arg(QString::fromUtf8(kImpostos[i].Pagina)));
        auto* lPagina = new QVBoxLayout(pagina);
        p->Titulo = new QLabel(QString::fromUtf8(kImpostos[i].Pagina), pagina);
        lPagina->addWidget(p->Titulo);
        // Builds a read-only grid for one side and chains it as dataset, data source, grid. The
        // source is a child of the window, the grid a child of its group box, and the dataset is
        // only borrowed from the page.
        const auto grade = [this, pagina, lPagina](const QString& titulo, TClientDataSet* ds) {
            auto* g = new QGroupBox(titulo, pagina);
            auto* l = new QVBoxLayout(g);
            auto* fonte = new TDataSource(this);
            fonte->SetDataSet(ds);
            auto* dbg = new TDBGridVorstal(g);
            dbg->SetReadOnly(true);
            dbg->setSelectionBehavior(QAbstractItemView::SelectRows);
            dbg->setAlternatingRowColors(true);
            dbg->SetDataSource(fonte);
            l->addWidget(dbg);
            lPagina->addWidget(g, 1);
            return dbg;
        };
        p->GradeEntradas = grade(QStringLiteral("Entradas"), p->Entradas.get());
        p->GradeSaidas = grade(QStringLiteral("Saídas"), p->Saidas.get());
        auto* totais = new QFormLayout();
        // The order of the labels must match the indexes CalcularTotais() writes: entries, exits,
        // difference.
        const char* rotulos[3] = {kImpostos[i].Entradas, kImpostos[i].Saidas,
                                  "Valor Total Apurado:"};
        for (int t = 0; t < 3; ++t) {
            p->Totais[t] = new QLabel(QStringLiteral("0,00"), pagina);
            p->Totais[t]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            totais->addRow(QString::fromUtf8(rotulos[t]), p->Totais[t]);
        }
        lPagina->addLayout(totais);
        // Pages are added in TImposto order, which lets CarregarResumo() use the tax itself as the
        // page index.
        PG_Resumos->addWidget(pagina);
        p->Grupo = caixas[i];
        // Moving the pointer leaves the page and its datasets at the same address, so the data
        // sources bound above remain valid.
        FPaginas.push_back(std::move(p));
    }
    direita->addWidget(PG_Resumos, 1);
    auto* aviso = new QGroupBox(QStringLiteral("Atenção:"), this);
    auto* lAviso = new QVBoxLayout(aviso);
    auto* texto = new QLabel(
        QStringLiteral("Os valores apresentados neste relatório não representam o resultado da "
                       "apuração e não devem ser \nconsiderados como base para guias de "
                       "recolhimento.\nEntre os movimentos aqui sintetizados de diversas formas "
                       "poderam apresentar diferençãs relacionadas a \nforma de arredondamento de "
                       "cálculo.\nEntre estes valores não estão compreendidos valores de saldos e "
                       "ajustes decorrentes da escrituração. "),
        aviso);
    texto->setObjectName(QStringLiteral("L_Aviso"));
    lAviso->addWidget(texto);
    direita->addWidget(aviso);
    raiz->addLayout(direita, 1);

    // Any change of the start date, typed or made by code, recalculates the end date.
    connect(DTE_DataInicial, &QDateEdit::dateChanged, this, [this] { DTE_DataInicialChange(); });
    // Bound to editingFinished so that the two dates are compared when the user is done with the
    // field, not at each intermediate value while typing.
    connect(DTE_DataFinal, &QDateEdit::editingFinished, this, [this] { DTE_DataFinalExit(); });
    connect(btbSair, &QPushButton::clicked, this, &QWidget::close);
    connect(BB_LimparPesquisa, &QPushButton::clicked, this, [this] { BB_LimparPesquisaClick(); });
    connect(BB_Imprimir, &QPushButton::clicked, this,
            [this] { FuncoesVisuais::Protegido([this] { BB_ImprimirClick(); }); });
    connect(BB_Ajuda, &QPushButton::clicked, this, [] {
        FuncoesVisuais::Protegido(
            [] { CadastroPadraoSuporte::AbrirAjudaOnline(QStringLiteral("ViewResumosFiscais")); });
    });
}

void TF_ViewResumosFiscais::CarregarCombo() {
    if (FConexao == nullptr || DM_Dados == nullptr)
        return;
    TClientDataSet estabelecimentos;
    FConexao->AbrirSQL(
        TEstabelecimento::SQLComboEstabelecimento(DM_Dados->DadosLogin.cod_contribuinte, QString()),
        estabelecimentos);
    FuncoesVisuais::MontarComboBox(estabelecimentos, *CB_Estabelecimento);
    // Starts with no establishment chosen; the default from the ini file, if there is one, is
    // applied after this.
    CB_Estabelecimento->SetItemIndex(-1);
    if (DM_Dados->ArquivoIni() != nullptr) {
        const QString padrao = DM_Dados->ArquivoIni()->ParametroPadrao().Cod_FEstabelecimento;
        // A blank default leaves the combo unselected. A code that is not in the list ends the
        // same way, because indexOf returns -1, the index used above for no selection.
        if (!padrao.trimmed().isEmpty())
            CB_Estabelecimento->SetItemIndex(
                CB_Estabelecimento->Values().indexOf(padrao.trimmed()));
    }
}

void TF_ViewResumosFiscais::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // Qt sends a show event each time the window is shown again, for instance after being hidden.
    // The flag limits the reset to the first one, so a loaded summary stays locked with its
    // parameters.
    if (FMostrada)
        return;
    FMostrada = true;
    BB_LimparPesquisaClick();
    // Draws the ICMS group with its full frame and the other three flat.
    for (std::size_t i = 0; i < FPaginas.size(); ++i)
        FPaginas[i]->Grupo->setFlat(i != 0);
}

// Replaces whatever end date was there: choosing 10 February 2024 as the start sets the end to 29
// February 2024. A different end date therefore has to be entered after the start.
void TF_ViewResumosFiscais::DTE_DataInicialChange() {
    DTE_DataFinal->setDate(FuncoesBasicas::PegarUltimoDiaMes(DTE_DataInicial->date()));
}

void TF_ViewResumosFiscais::DTE_DataFinalExit() {
    if (DTE_DataInicial->date() > DTE_DataFinal->date())
        DTE_DataInicial->setDate(DTE_DataFinal->date());
}

// Printing reads the dates and the establishment from the editors, not from a saved copy. Locking
// them while a summary is loaded keeps the printed header in step with the rows. The print button
// moves the opposite way: on when locked, off when unlocked.
void TF_ViewResumosFiscais::Travar(bool Travado) {
    CB_Estabelecimento->setEnabled(!Travado);
    DTE_DataInicial->setEnabled(!Travado);
    DTE_DataFinal->setEnabled(!Travado);
    CB_ListarServicos->setEnabled(!Travado);
    BB_Imprimir->setEnabled(Travado);
}

// Has to run after each load, since it works on the fields the dataset then has. It gives them
// their descriptions as labels, sets the money format and locks the parameters.
void TF_ViewResumosFiscais::PrepararDataSet(TClientDataSet* DataSet) {
    for (int i = 0; i < DataSet->FieldCount(); ++i) {
        TField* f = DataSet->Fields(i);
        if (FDoctoFiscal)
            f->SetDisplayLabel(FDoctoFiscal->RetornarDescCampo(f->FieldName()));
        // COD_FCST_ICMS can arrive as a float but is a code, so it is kept out of the money
        // format, which would show 60 as 60,00.
        if (f->IsFloat() &&
            f->FieldName().compare(QLatin1String("COD_FCST_ICMS"), Qt::CaseInsensitive) != 0)
            f->SetDisplayFormat(QStringLiteral("#,##0.00"));
    }
    Travar(true);
}

// Loads both sides of one summary with the same parameters. It works from a click or from a call
// in code, and a code outside the table is ignored before anything changes.
void TF_ViewResumosFiscais::CarregarResumo(int Codigo) {
    const TResumo* r = Resumo(Codigo);
    if (r == nullptr)
        return;
    FCodRelatorio = Codigo;
    BB_Imprimir->setEnabled(true);
    // Needed when the call does not come from the button. setChecked does not emit clicked, so
    // this cannot start a second load.
    Botao(Codigo)->setChecked(true);
    TPagina& p = *FPaginas[std::size_t(r->Imposto)];
    p.Titulo->setText(QString::fromUtf8(kImpostos[r->Imposto].Grupo) + QLatin1Char(' ') +
                      QString::fromUtf8(r->Legenda));
    PG_Resumos->setCurrentIndex(int(r->Imposto));
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Its destructor runs when the function ends, whether by return or by exception. The wait
    // cursor is therefore removed even if a load fails, and the totals are recalculated from
    // whatever the two datasets hold at that point, which is why no call to CalcularTotais()
    // follows the loads.
    struct TRestaurar {
        TF_ViewResumosFiscais* j;
        TImposto imposto;
        ~TRestaurar() {
            QApplication::restoreOverrideCursor();
            j->CalcularTotais(imposto);
        }
    } restaurar{this, r->Imposto};
    // Kept in a public member so that other code can read which establishment the last load used.
    EstabelecimentoSelecionado = CB_Estabelecimento->Value();
    const QString contribuinte =
        DM_Dados != nullptr ? DM_Dados->DadosLogin.cod_contribuinte : QString();
    // Refreshed with each summary because the print takes its taxpayer data from this dataset.
    FObjetoNegocio->CarregarDadosContribuinte(FDadosContribuinte.get(), contribuinte,
                                              EstabelecimentoSelecionado);
    // Read once, so entries and exits are loaded under the same choice.
    const bool servicos = CB_ListarServicos->isChecked();
    (FObjetoNegocio.get()->*r->Carregar)(p.Entradas.get(), contribuinte, EstabelecimentoSelecionado,
                                         DTE_DataInicial->date(), DTE_DataFinal->date(),
                                         tdfNFEntrada, servicos);
    PrepararDataSet(p.Entradas.get());
    (FObjetoNegocio.get()->*r->Carregar)(p.Saidas.get(), contribuinte, EstabelecimentoSelecionado,
                                         DTE_DataInicial->date(), DTE_DataFinal->date(), tdfNFSaida,
                                         servicos);
    PrepararDataSet(p.Saidas.get());
}

// Sums the tax column of each side and writes the three labels. The last one is exits minus
// entries: 1.000,00 of exits and 300,00 of entries show 700,00, and it turns negative when entries
// are larger.
void TF_ViewResumosFiscais::CalcularTotais(TImposto Imposto) {
    TPagina& p = *FPaginas[std::size_t(Imposto)];
    const char* coluna = kImpostos[Imposto].Coluna;
    const Currency entradas = Somar(p.Entradas.get(), coluna);
    const Currency saidas = Somar(p.Saidas.get(), coluna);
    const QString mascara = QStringLiteral("#,##0.00");
    p.Totais[0]->setText(FormatCurr(mascara, entradas));
    p.Totais[1]->setText(FormatCurr(mascara, saidas));
    p.Totais[2]->setText(FormatCurr(mascara, saidas - entradas));
}

// Frees the parameters for a new search. The rows, the totals, the dates and the code of the last
// summary are left as they were; only a new load replaces the rows.
void TF_ViewResumosFiscais::BB_LimparPesquisaClick() {
    Travar(false);
    BB_Imprimir->setEnabled(false);
    DTE_DataInicial->setFocus();
}

void TF_ViewResumosFiscais::BB_ImprimirClick() {
    // The code is 0 until a summary has been loaded, so a call made before that returns here
    // without opening the print view.
    const TResumo* r = Resumo(FCodRelatorio);
    if (r == nullptr)
        return;
    TF_RelViewResumoImpostos view(this);
    // Groups a 14-digit registration number for reading, so 11222333000144 prints as
    // 11.222.333/0001-44. If the dataset lacks the field, the print goes on without the mask.
    if (TField* f = FDadosContribuinte->FindField(QStringLiteral("COD_FESTABELECIMENTO")))
        f->SetEditMask(QStringLiteral("99.999.999/9999-99;0;_"));
    view.ParamRelatorio.DTA_INICIAL = DTE_DataInicial->date();
    view.ParamRelatorio.DTA_FINAL = DTE_DataFinal->date();
    // An empty establishment box means no single one was chosen, so the report is marked as
    // consolidated.
    view.ParamRelatorio.IMPRIMIR_CONSOLIDADO = CB_Estabelecimento->Text().trimmed().isEmpty();
    TPagina& p = *FPaginas[std::size_t(r->Imposto)];
    // Lends the page's own datasets to the view, so the print shows the rows on screen without
    // querying again. The view is local and is gone before the datasets are.
    view.Vincular(p.Entradas.get(), p.Saidas.get(), FDadosContribuinte.get());
    // The title joins tax group and summary legend, as in "Resumos de IPI - Sintético por CFOP",
    // because the legend alone is repeated across taxes.
    view.Mostrar(QLatin1String(r->Modelo), QString::fromUtf8(kImpostos[r->Imposto].Grupo) +
                                               QStringLiteral(" - ") +
                                               QString::fromUtf8(r->Legenda));
}
