/*
 * Builds the parameter window of the inventory book and drives it in two steps. A search checks
 * the period, stores the filters and the inventory date in members, and reads the detail rows into
 * the grid; only when rows come back are printing and the tax boxes offered. Printing reuses those
 * stored filters to read the two summaries, fills a parameter record and shows the book through a
 * viewer owned by the window. The inventory list itself depends on the month, year, establishment
 * and reason chosen above it.
 */
#include "U_ViewParamRelInventario.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QVBoxLayout>

#include "U_ClientDataSet.h"
#include "U_ComboVorstal.h"
#include "U_ConexaoServidor.h"
#include "U_DBGridVorstal.h"
#include "U_DM_Dados.h"
#include "U_DataSource.h"
#include "U_Estabelecimento.h"
#include "U_Field.h"
#include "U_FuncoesVisuais.h"
#include "U_Inventario.h"
#include "U_LookupComboVorstal.h"
#include "U_RelViewLivroInventario.h"
#include "U_TiposFiscais.h"

namespace {

// Calendar order matters: the position plus one is the month number, both in the combo's values
// and in FimDoMes.
const char* const kMeses[] = {"Janeiro",  "Fevereiro", "Março",    "Abril",
                              "Maio",     "Junho",     "Julho",    "Agosto",
                              "Setembro", "Outubro",   "Novembro", "Dezembro"};

// Null when the data module does not exist, which lets the window be built without a database; the
// constructor then leaves the combos unfilled.
TConexaoServidor* ConexaoLivro() {
    return DM_Dados != nullptr ? DM_Dados->ConexaoServidor() : nullptr;
}

}  // namespace

TF_ViewParamRelInventario::TF_ViewParamRelInventario(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("F_ViewParamRelInventario"));
    setWindowTitle(QStringLiteral("Inventário - Impressão de Livro"));
    // Closing the window destroys it along with its datasets and viewer, so it must be created
    // with new and not be used after closing.
    setAttribute(Qt::WA_DeleteOnClose);
    // A QWidget with a parent would be drawn inside it; the flag makes it a separate window that
    // the parent still owns.
    if (parent != nullptr)
        setWindowFlags(Qt::Window);
    auto* principal = new QVBoxLayout(this);
    auto* titulo = new QLabel(
        QStringLiteral("View de Parâmetros de Impressão de Livro de Registros de Inventário"),
        this);
    principal->addWidget(titulo);

    auto* pesquisa = new QGroupBox(QStringLiteral("Parâmetros da Pesquisa"), this);
    auto* fp = new QFormLayout(pesquisa);
    CB_Motivo = new TComboValores(pesquisa);
    CB_Motivo->setObjectName(QStringLiteral("CB_Motivo"));
    for (const TTipoMotivoInventario m :
         {tmiNoFinal, tmiNaMudanca, tmiNaSolicitacao, tmiNaAlteracao, tmiPorSolicitacao})
        CB_Motivo->AddItemValue(TiposFiscais::MotivoInventarioToDescricao(m),
                                TiposFiscais::MotivoInventarioToString(m));
    // No selection means no filter by reason, so the combo must not start on its first entry.
    CB_Motivo->setCurrentIndex(-1);
    fp->addRow(QStringLiteral("Motivo de Inventário"), CB_Motivo);
    CB_Estabelecimento = new TComboValores(pesquisa);
    CB_Estabelecimento->setObjectName(QStringLiteral("CB_Estabelecimento"));
    fp->addRow(QStringLiteral("Estabelecimento"), CB_Estabelecimento);
    CB_MesApuracao = new TComboValores(pesquisa);
    CB_MesApuracao->setObjectName(QStringLiteral("CB_MesApuracao"));
    // Each caption is stored with its month number: index 0, "Janeiro", gets "1" and index 11 gets
    // "12".
    for (int m = 0; m < 12; ++m)
        CB_MesApuracao->AddItemValue(QString::fromUtf8(kMeses[m]), QString::number(m + 1));
    CB_MesApuracao->setCurrentIndex(-1);
    fp->addRow(QStringLiteral("Mês:"), CB_MesApuracao);
    SE_AnoApuracao = new QSpinBox(pesquisa);
    SE_AnoApuracao->setObjectName(QStringLiteral("SE_AnoApuracao"));
    SE_AnoApuracao->setRange(2011, 2099);
    SE_AnoApuracao->setValue(2011);
    fp->addRow(QStringLiteral("Ano:"), SE_AnoApuracao);
    principal->addWidget(pesquisa);

    auto* impressao = new QGroupBox(QStringLiteral("Parâmetros de Impressão"), this);
    auto* fi = new QFormLayout(impressao);
    CB_TipoProduto = new TComboValores(impressao);
    CB_TipoProduto->setObjectName(QStringLiteral("CB_TipoProduto"));
    fi->addRow(QStringLiteral("Filtrar por Tipo de Produto"), CB_TipoProduto);
    E_pagina = new QLineEdit(impressao);
    E_pagina->setObjectName(QStringLiteral("E_pagina"));
    E_pagina->setMaxLength(4);
    // The pattern accepts an empty text on purpose: editingFinished is emitted only for acceptable
    // input, and FormatarPagina has to run on an empty box to put the default page in it.
    E_pagina->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]{0,4}")), E_pagina));
    connect(E_pagina, &QLineEdit::editingFinished, this, [this] { FormatarPagina(); });
    fi->addRow(QStringLiteral("Iniciar na Página:"), E_pagina);
    CB_Inventario = new TComboBoxVorstal(impressao);
    CB_Inventario->setObjectName(QStringLiteral("CB_Inventario"));
    if (DM_Dados != nullptr)
        CB_Inventario->SetZQConector(DM_Dados->ZQC_Dados());
    CB_Inventario->SetNumMinCaracteres(0);
    // The filters are read when the combo asks for its list, not when the window is built, so the
    // list follows the current month, establishment and reason. Valor is passed to the query as
    // the search text.
    const auto lista = [this](QString& SQL, const QString& Valor) {
        SQL = TInventario::SQLComboInventario2(Contribuinte(), Estabelecimento(), FimDoMes(), Valor,
                                               CB_Motivo->Value(), ConexaoLivro());
    };
    CB_Inventario->SetOnCarregarListaOpcoes(lista);
    CB_Inventario->SetOnCarregarListaOpcoesEdit(lista);
    // The activated signal comes only from a choice made by the user; an index set by code does
    // not reach this handler, which is why the search calls InventarioEscolhido again.
    connect(CB_Inventario, &QComboBox::activated, this, [this] { InventarioEscolhido(); });
    fi->addRow(QStringLiteral("Inventário:"), CB_Inventario);
    principal->addWidget(impressao);

    G_Impostos = new QGroupBox(QStringLiteral("Impostos"), this);
    G_Impostos->setObjectName(QStringLiteral("G_Impostos"));
    auto* fImp = new QHBoxLayout(G_Impostos);
    CK_ICMS = new QCheckBox(QStringLiteral("Destaca ICMS"), G_Impostos);
    CK_PIS = new QCheckBox(QStringLiteral("Destaca PIS"), G_Impostos);
    CK_COFINS = new QCheckBox(QStringLiteral("Destaca COFINS"), G_Impostos);
    for (QCheckBox* c : {CK_ICMS, CK_PIS, CK_COFINS})
        fImp->addWidget(c);
    // Hidden until a search returns rows, in step with the print button, which starts disabled for
    // the same reason.
    G_Impostos->setVisible(false);
    principal->addWidget(G_Impostos);

    auto* operacoes = new QGroupBox(QStringLiteral("Operações"), this);
    auto* fo = new QHBoxLayout(operacoes);
    BB_Pesquisar = new QPushButton(QStringLiteral("Pesquisar"), operacoes);
    BB_Limpar = new QPushButton(QStringLiteral("Limpar Pesquisa"), operacoes);
    BB_Imprimir = new QPushButton(QStringLiteral("Visualizar / I&mprimir"), operacoes);
    BB_Sair = new QPushButton(QStringLiteral("Sair do Formulário"), operacoes);
    for (QPushButton* b : {BB_Pesquisar, BB_Limpar, BB_Imprimir, BB_Sair})
        fo->addWidget(b);
    BB_Imprimir->setEnabled(false);
    connect(BB_Pesquisar, &QPushButton::clicked, this,
            [this] { FuncoesVisuais::Protegido([this] { BB_PesquisarClick(); }); });
    connect(BB_Limpar, &QPushButton::clicked, this, [this] { BB_LimparClick(); });
    connect(BB_Imprimir, &QPushButton::clicked, this,
            [this] { FuncoesVisuais::Protegido([this] { BB_ImprimirClick(); }); });
    connect(BB_Sair, &QPushButton::clicked, this, &QWidget::close);
    principal->addWidget(operacoes);

    auto* grade = new QGroupBox(QStringLiteral("Inventário - Impressão de Livro"), this);
    auto* fg = new QVBoxLayout(grade);
    // The three datasets belong to the window and outlive each print. The search fills the first
    // one, shown in the grid, while the two summaries are filled only when printing.
    CDS_RelInventario = new TClientDataSet(this);
    CDS_RelInventarioResumo = new TClientDataSet(this);
    CDS_RelInventarioPropriedade = new TClientDataSet(this);
    DS_RelInventario = new TDataSource(this);
    DS_RelInventario->SetDataSet(CDS_RelInventario);
    DBG_Inventario = new TDBGridVorstal(grade);
    DBG_Inventario->setObjectName(QStringLiteral("DBG_Inventario"));
    DBG_Inventario->SetDataSource(DS_RelInventario);
    DBG_Inventario->SetReadOnly(true);
    fg->addWidget(DBG_Inventario);
    principal->addWidget(grade, 1);

    // The establishment starts on the first one listed, or on none when the list is empty. The
    // product type starts unselected, which means all types.
    if (TConexaoServidor* c = ConexaoLivro()) {
        TClientDataSet estabelecimentos;
        c->AbrirSQL(TEstabelecimento::SQLComboEstabelecimento(Contribuinte(), QString()),
                    estabelecimentos);
        FuncoesVisuais::MontarComboBox(estabelecimentos, *CB_Estabelecimento);
        CB_Estabelecimento->setCurrentIndex(CB_Estabelecimento->count() > 0 ? 0 : -1);
        TClientDataSet tipos;
        c->AbrirSQL(TInventario::SQLComboTiposProduto(QString()), tipos);
        FuncoesVisuais::MontarComboBox(tipos, *CB_TipoProduto);
        CB_TipoProduto->setCurrentIndex(-1);
    }
}

TF_ViewParamRelInventario::~TF_ViewParamRelInventario() = default;

QString TF_ViewParamRelInventario::Contribuinte() const {
    return DM_Dados != nullptr ? DM_Dados->DadosLogin.cod_contribuinte : QString();
}

QString TF_ViewParamRelInventario::Estabelecimento() const {
    return CB_Estabelecimento->Value();
}

// Steps to the first day of the next month and back one day, so month lengths, leap years and the
// turn of the year need no special case: February 2012 gives 01/02/2012, then 01/03/2012, then
// 29/02/2012.
QDate TF_ViewParamRelInventario::FimDoMes() const {
    const int mes = CB_MesApuracao->currentIndex() + 1;
    if (mes < 1)
        return QDate();
    const QDate inicio(SE_AnoApuracao->value(), mes, 1);
    return inicio.addMonths(1).addDays(-1);
}

void TF_ViewParamRelInventario::EscolherEstabelecimento(const QString& Codigo) {
    CB_Estabelecimento->SetValue(Codigo);
}

// Runs the same query as the combo's own list, but with an empty search text, so that the entries
// can be loaded without the user opening it. Without a connection or a month nothing changes.
void TF_ViewParamRelInventario::CarregarInventarios() {
    TConexaoServidor* c = ConexaoLivro();
    if (c == nullptr || !FimDoMes().isValid())
        return;
    TClientDataSet inventarios;
    c->AbrirSQL(TInventario::SQLComboInventario2(Contribuinte(), Estabelecimento(), FimDoMes(),
                                                 QString(), CB_Motivo->Value(), c),
                inventarios);
    CB_Inventario->LimparItensValores();
    FuncoesVisuais::MontarComboBox(inventarios, *CB_Inventario);
    // Nothing is chosen on the user's behalf: until an entry is picked, InventarioSelecionado is
    // false and a search reads no rows.
    CB_Inventario->setCurrentIndex(-1);
}

// An entry with an empty key, the key "0" or the caption "Nenhum" stands for no inventory, so a
// valid index alone is not enough.
bool TF_ViewParamRelInventario::InventarioSelecionado() const {
    const QString chave = CB_Inventario->Value();
    return CB_Inventario->currentIndex() >= 0 && !chave.isEmpty() && chave != QLatin1String("0") &&
           CB_Inventario->currentText() != QLatin1String("Nenhum");
}

void TF_ViewParamRelInventario::InventarioEscolhido() {
    if (!InventarioSelecionado())
        return;
    // The first ten characters of the entry's key are its date: a key starting with "31/12/2012"
    // sets FdtPeriodo to that day. A key that does not start with a date leaves FdtPeriodo
    // unchanged.
    const QDate d =
        QDate::fromString(CB_Inventario->Value().left(10), QStringLiteral("dd/MM/yyyy"));
    if (d.isValid())
        FdtPeriodo = d;
}

// Pads to four digits, so "7" becomes "0007" and "12" becomes "0012". An empty box and "0" both
// become "0002", the same first page that TParamRelInventario has by default.
void TF_ViewParamRelInventario::FormatarPagina() {
    const QString t = E_pagina->text().trimmed();
    const int n = t.toInt();
    E_pagina->setText(t.isEmpty() || n == 0 ? QStringLiteral("0002")
                                            : QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0')));
}

void TF_ViewParamRelInventario::BB_PesquisarClick() {
    if (CB_MesApuracao->currentIndex() < 0 || SE_AnoApuracao->text().trimmed().isEmpty()) {
        FuncoesVisuais::mensagem(QStringLiteral("Período de Data Incorreto. Favor corrigir!"),
                                 QString(), tmpErro);
        return;
    }
    // The filters are copied into members here so that printing reads its summaries with the same
    // reason and product type as the rows in the grid, even if those combos are changed in
    // between. An empty string stands for no filter.
    MotivoInventario =
        CB_Motivo->currentIndex() >= 0 ? QString::number(CB_Motivo->currentIndex() + 1) : QString();
    TipoProduto = CB_TipoProduto->currentIndex() >= 0 ? CB_TipoProduto->Value() : QString();
    // Without an inventory there is no date to search by, so no query is run and printing is
    // blocked, even if an earlier search had allowed it.
    if (!InventarioSelecionado()) {
        BB_Imprimir->setEnabled(false);
        G_Impostos->setVisible(false);
        return;
    }
    // Takes the date again from the current entry, since a selection made by code has not passed
    // through the activated signal. It must come before the query, which filters by FdtPeriodo.
    InventarioEscolhido();
    ConexaoLivro()->AbrirSQL(
        TInventario::SQLInventarioRelatorio(Contribuinte(), Estabelecimento(), MotivoInventario,
                                            TipoProduto, FdtPeriodo, ConexaoLivro()),
        *CDS_RelInventario);
    const bool linhas = !CDS_RelInventario->IsEmpty();
    BB_Imprimir->setEnabled(linhas);
    G_Impostos->setVisible(linhas);
    // Every search that finds rows ticks the three taxes again, so a box unticked for an earlier
    // book does not carry over.
    if (linhas)
        for (QCheckBox* c : {CK_ICMS, CK_PIS, CK_COFINS})
            c->setChecked(true);
}

// Returns the window to its state before a search: no rows, no printing and no tax boxes. The
// establishment goes to none, not back to the first one, while the month, the year and the first
// page keep their values.
void TF_ViewParamRelInventario::BB_LimparClick() {
    CDS_RelInventario->Close();
    BB_Imprimir->setEnabled(false);
    G_Impostos->setVisible(false);
    CB_Motivo->setCurrentIndex(-1);
    CB_Estabelecimento->setCurrentIndex(-1);
    CB_TipoProduto->setCurrentIndex(-1);
    CB_Inventario->setCurrentIndex(-1);
}

void TF_ViewParamRelInventario::BB_ImprimirClick() {
    if (CB_Inventario->currentText().isEmpty() && CB_Inventario->count() > 0)
        CB_Inventario->setCurrentIndex(0);
    TConexaoServidor* c = ConexaoLivro();
    // The summaries are read at print time, with the filters stored by the search, so a search
    // that is never printed does not pay for them.
    c->AbrirSQL(
        TInventario::SQLInventarioRelatorioResumo(Contribuinte(), Estabelecimento(),
                                                  MotivoInventario, TipoProduto, FdtPeriodo, c),
        *CDS_RelInventarioResumo);
    c->AbrirSQL(
        TInventario::SQLInventarioRelatorioPropriedade(
            Contribuinte(), Estabelecimento(), MotivoInventario, TipoProduto, FdtPeriodo, c),
        *CDS_RelInventarioPropriedade);
    TClientDataSet estabelecimentos;
    c->AbrirSQL(TEstabelecimento::SQLComboEstabelecimento(Contribuinte(), QString()),
                estabelecimentos);
    TParamRelInventario p;
    // The tax-incidence flag is taken as the taxpayer's, so the first establishment row supplies
    // it. With no rows it stays 0, and a text that is not a number also gives 0.
    estabelecimentos.First();
    if (!estabelecimentos.IsEmpty())
        p.INC_TRIB =
            estabelecimentos.FieldByName(QStringLiteral("FLG_INC_TRIB"))->AsString().toLongLong();
    p.EXIBEICMS = CK_ICMS->isChecked() ? 1 : 0;
    p.EXIBEPIS = CK_PIS->isChecked() ? 1 : 0;
    p.EXIBECOFINS = CK_COFINS->isChecked() ? 1 : 0;
    p.DATA_INV = FdtPeriodo;
    // The padded text is read back as a number: "0007" gives 7, and an empty box gives 2.
    p.FOLHAINI = E_pagina->text().trimmed().isEmpty() ? 2 : E_pagina->text().trimmed().toLongLong();
    if (CB_Motivo->currentIndex() >= 0) {
        p.MOTIVO = CB_Motivo->currentText();
    } else {
        // With no reason chosen, it is cut from the inventory's caption, between ">>" and the next
        // "=". In "X>>ABC=Y", inicio is 1 and fim is 6, so mid(3, 3) gives "ABC". If either mark
        // is missing, MOTIVO stays empty.
        const QString texto = CB_Inventario->currentText();
        const int inicio = texto.indexOf(QStringLiteral(">>"));
        const int fim = texto.indexOf(QLatin1Char('='), inicio + 2);
        if (inicio >= 0 && fim > inicio)
            p.MOTIVO = texto.mid(inicio + 2, fim - inicio - 2);
    }
    // One viewer is kept at a time: a pointer taken earlier from UltimoViewer dies here. On the
    // first print FViewer is null, and deleting null does nothing.
    delete FViewer;
    FViewer = new TF_RelViewLivroInventario(p, this);
    FViewer->DefinirDataSets(CDS_RelInventario, CDS_RelInventarioResumo, &estabelecimentos,
                             CDS_RelInventarioPropriedade);
    // The window is disabled while the book is shown, so that no other search or print can start
    // from it. The catch enables it again before passing the exception on; otherwise a failed
    // print would leave the window locked.
    setEnabled(false);
    try {
        FViewer->Mostrar();
    } catch (...) {
        setEnabled(true);
        throw;
    }
    setEnabled(true);
}
