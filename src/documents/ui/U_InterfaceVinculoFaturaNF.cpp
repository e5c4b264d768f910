/*
 * Lets the user tie fiscal notes to one invoice and see what the tied notes add up to. The first
 * showing fills the header labels and runs ListarNotas, which loads the notes of the chosen view
 * into one client dataset shared by the grid, the link writer and the sum. A click in the grid
 * sends the current row through GravarVinculoLinhaAtual, which commits that single change and
 * recalculates the sum. The column FLG_NOTA_VINCULADA carries the state between these steps: "S"
 * means linked.
 */
#include "U_InterfaceVinculoFaturaNF.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_DBGridVorstal.h"
#include "U_DM_Dados.h"
#include "U_DataSource.h"
#include "U_FaturaNF.h"
#include "U_Field.h"
#include "U_Formatacao.h"
#include "U_FuncoesVisuais.h"
#include "U_TiposBasicos.h"

namespace {

// The note columns of the grid after the check column, with their titles.
struct TColunaNotaVinculo {
    const char* Campo;
    const char* Titulo;
};
// The order here is the order in which the constructor asks the grid for its columns. ListarNotas
// walks the same table to make the columns visible and give them their titles, so a column added
// here also has to come from the query.
constexpr TColunaNotaVinculo kColunasNota[] = {
    {"COD_FDOCTO_FISCAL", "Código"},        {"DTA_ENT_SAI_EXEC_SERV", "Data"},
    {"NUM_DOCTO_FISCAL", "Num. Documento"}, {"NUM_SERIE", "Série"},
    {"NUM_SUB_SERIE", "Sub Serie"},         {"VLR_DOCTO_FISCAL", "Valor Documento"},
    {"VLR_MERC_SERV", "Valor Mercadoria"}};

// Days before the first due date from which notes are offered.
constexpr int kDiasAntesVencimento = 200;

QLabel* RotuloVinculo(const QString& Nome, QWidget* Pai) {
    auto* l = new QLabel(Pai);
    l->setObjectName(Nome);
    return l;
}

}  // namespace

// Builds the widgets and keeps the invoice's data but runs no query; that waits for the first
// showEvent. CustomizeWindowHint switches off the default title bar buttons, so the dialog is left
// through BB_Fechar or the keyboard. ChaveEscrita becomes 0 when it is not a number, and
// FPrimeiroVencimento is an invalid date when DtaIni does not fit the day/month/year pattern.
TF_InterfaceVinculoFaturaNF::TF_InterfaceVinculoFaturaNF(
    QWidget* AOwner, const QString& Contribuinte, const QString& Estabelecimento,
    const QString& Participante, const QString& CodFaturaNf, const QString& DescFatura,
    const QString& ValorTotalFatura, const QString& DtaIni, const QString& DtaFim,
    const QString& CodSistema, const QString& ChaveEscrita)
    : QDialog(AOwner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      FContribuinte(Contribuinte),
      FEstabelecimento(Estabelecimento),
      FParticipante(Participante),
      FCodFaturaNf(CodFaturaNf),
      FDescFatura(DescFatura),
      FValorTotalFatura(ValorTotalFatura),
      FDtaIni(DtaIni),
      FDtaFim(DtaFim),
      FCodSistema(CodSistema),
      FChaveEscrita(ChaveEscrita.trimmed().toLongLong()),
      FPrimeiroVencimento(QDate::fromString(DtaIni.trimmed(), QStringLiteral("dd/MM/yyyy"))) {
    setObjectName(QStringLiteral("F_InterfaceVinculoFaturaNF"));
    const QString titulo = QStringLiteral("Módulo de Vínculo de Fatura X Notas Fiscais");
    setWindowTitle(titulo);
    setModal(true);
    // The dialog is the parent of both, so dataset and data source live as long as the grid that
    // reads them.
    FCDSNotas = new TClientDataSet(this);
    FDSNotas = new TDataSource(this);
    FDSNotas->SetDataSet(FCDSNotas);

    auto* raiz = new QVBoxLayout(this);
    auto* lTitulo = new QLabel(titulo, this);
    lTitulo->setObjectName(QStringLiteral("L_TituloForm"));
    raiz->addWidget(lTitulo);

    auto* gFatura = new QGroupBox(QStringLiteral("Dados da Fatura:"), this);
    gFatura->setObjectName(QStringLiteral("G_DadosFatura"));
    auto* lf = new QHBoxLayout(gFatura);
    // Puts a caption above its value label and adds the pair as one more column of the invoice
    // box.
    const auto par = [gFatura, lf](const QString& Texto, QLabel* Valor) {
        auto* caixa = new QVBoxLayout;
        caixa->addWidget(new QLabel(Texto, gFatura));
        caixa->addWidget(Valor);
        lf->addLayout(caixa);
    };
    L_NumDocto = RotuloVinculo(QStringLiteral("L_NumDocto"), gFatura);
    par(QStringLiteral("Nº Docto."), L_NumDocto);
    L_DescFatura = RotuloVinculo(QStringLiteral("L_DescFatura"), gFatura);
    par(QStringLiteral("Descrição do Documento"), L_DescFatura);
    L_ValorTotal = RotuloVinculo(QStringLiteral("L_ValorTotal"), gFatura);
    par(QStringLiteral("Valor Total Fatura"), L_ValorTotal);
    L_PrimeiroVencimento = RotuloVinculo(QStringLiteral("L_PrimeiroVencimento"), gFatura);
    par(QStringLiteral("Data 1º Vencimento"), L_PrimeiroVencimento);
    L_UltimoVencimento = RotuloVinculo(QStringLiteral("L_UltimoVencimento"), gFatura);
    par(QStringLiteral("Data do Ultimo Vencimento"), L_UltimoVencimento);
    raiz->addWidget(gFatura);

    auto* gVisao = new QGroupBox(QStringLiteral("Tipo de Visualização "), this);
    gVisao->setObjectName(QStringLiteral("RG_TipoVisualizacao"));
    auto* lv = new QHBoxLayout(gVisao);
    RB_Vinculadas = new QRadioButton(QStringLiteral("Somente Notas Vinculadas"), gVisao);
    RB_SemVinculo = new QRadioButton(QStringLiteral("Somente Notas Sem Vínculo"), gVisao);
    RB_Todas = new QRadioButton(QStringLiteral("Todas as Notas Possíveis"), gVisao);
    auto* grupo = new QButtonGroup(this);
    int id = 0;
    // The ids run 0, 1, 2 in the order of TipoFiltro's results. TipoFiltro looks at the buttons
    // themselves, so a changed order here would not change the filter, but the two would no longer
    // agree.
    for (QRadioButton* rb : {RB_Vinculadas, RB_SemVinculo, RB_Todas}) {
        grupo->addButton(rb, id++);
        lv->addWidget(rb);
        // The clicked signal comes from the user and not from setChecked, so choosing the initial
        // option below does not start a query while the window is still being built.
        connect(rb, &QRadioButton::clicked, this,
                [this] { FuncoesVisuais::Protegido([this] { ListarNotas(); }); });
    }
    RB_Vinculadas->setChecked(true);
    raiz->addWidget(gVisao);

    raiz->addWidget(new QLabel(QStringLiteral("Notas Fiscais Vinculadas à Fatura"), this));
    DBG_Notas = new TDBGridVorstal(this);
    DBG_Notas->setObjectName(QStringLiteral("DBG_Notas"));
    TCheckColumn* check = DBG_Notas->ColunaDoCampo(QStringLiteral("FLG_NOTA_VINCULADA"));
    check->SetColumnType(tcCheck);
    // GravarVinculoLinhaAtual and CalcularTotalSelecionado compare the field with this same "S";
    // the three places must change together.
    check->SetValueChecked(QStringLiteral("S"));
    check->SetValueUnchecked(QStringLiteral("N"));
    // The check column stays out of this loop, since it is the one the user has to be able to
    // change.
    for (const TColunaNotaVinculo& c : kColunasNota)
        DBG_Notas->ColunaDoCampo(QString::fromLatin1(c.Campo))->SetReadOnly(true);
    DBG_Notas->SetDataSource(FDSNotas);
    raiz->addWidget(DBG_Notas, 1);
    // The grid flips the check first; a failing statement reaches the default error display.
    connect(DBG_Notas, &TDBGridVorstal::CellClick, this,
            [this] { FuncoesVisuais::Protegido([this] { GravarVinculoLinhaAtual(); }); });

    auto* rodape = new QHBoxLayout;
    rodape->addWidget(new QLabel(QStringLiteral("Valor Total das Notas Selecionadas"), this));
    L_ValorSelecionado = RotuloVinculo(QStringLiteral("L_ValorSelecionado"), this);
    L_ValorSelecionado->setText(QStringLiteral("0,00"));
    rodape->addWidget(L_ValorSelecionado);
    rodape->addStretch(1);
    BB_Fechar = new QPushButton(QStringLiteral("&Fechar"), this);
    BB_Fechar->setObjectName(QStringLiteral("BB_Fechar"));
    connect(BB_Fechar, &QPushButton::clicked, this, &QDialog::close);
    rodape->addWidget(BB_Fechar);
    raiz->addLayout(rodape);
    resize(900, 520);
    if (AOwner != nullptr) {
        // Centres the dialog on the owner's top-level window. With an owner at (100, 100)
        // measuring 1200 by 800 the centre is (699, 499); half of a 900 by 520 dialog is (449,
        // 259), so it moves to (250, 240).
        const QRect r = AOwner->window()->geometry();
        move(r.center() - rect().center());
    }
}

TF_InterfaceVinculoFaturaNF::~TF_InterfaceVinculoFaturaNF() = default;

// Null when the data module does not exist; both callers test for it and return without doing
// anything.
TConexaoServidor* TF_InterfaceVinculoFaturaNF::Conexao() const {
    return DM_Dados != nullptr ? DM_Dados->ConexaoServidor() : nullptr;
}

// RB_Vinculadas is not tested: it is what remains when neither of the other two is checked, and
// gives 0.
int TF_InterfaceVinculoFaturaNF::TipoFiltro() const {
    if (RB_SemVinculo->isChecked())
        return 1;
    if (RB_Todas->isChecked())
        return 2;
    return 0;
}

void TF_InterfaceVinculoFaturaNF::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A dialog hidden and shown again keeps its list, chosen view and sum; the labels and the
    // first query belong to the first showing.
    if (FMostrado)
        return;
    FMostrado = true;
    L_NumDocto->setText(FCodFaturaNf);
    L_DescFatura->setText(FDescFatura);
    L_ValorTotal->setText(FValorTotalFatura);
    L_PrimeiroVencimento->setText(FDtaIni);
    L_UltimoVencimento->setText(FDtaFim);
    L_ValorSelecionado->setText(QStringLiteral("0,00"));
    FuncoesVisuais::Protegido([this] { ListarNotas(); });
}

void TF_InterfaceVinculoFaturaNF::ListarNotas() {
    TConexaoServidor* c = Conexao();
    if (c == nullptr)
        return;
    // The period ends on the first due date and starts 200 days earlier: for a first due date of
    // 15/08/2024 it runs from 28/01/2024. The last argument picks linked, unlinked or all notes.
    const QString sql = TFaturaNF::SQLVinculoNF_X_Fatura(
        FContribuinte, FEstabelecimento, FParticipante, FCodFaturaNf, FCodSistema,
        QString::number(FChaveEscrita), FPrimeiroVencimento.addDays(-kDiasAntesVencimento),
        FPrimeiroVencimento, c, true, TipoFiltro());
    c->AbrirSQL(sql, FCDSNotas);
    TField* check = FCDSNotas->FindField(QStringLiteral("FLG_NOTA_VINCULADA"));
    // Hides every column except the check, and the loop over kColunasNota then shows its own. A
    // column the query returns just for internal use, such as the note's key parts, therefore
    // stays out of the grid without being named here.
    for (int i = 0; i < FCDSNotas->FieldCount(); ++i)
        FCDSNotas->Fields(i)->SetVisible(FCDSNotas->Fields(i) == check);
    // An empty label keeps the raw column name out of the check column's header.
    if (check != nullptr)
        check->SetDisplayLabel(QString());
    for (const TColunaNotaVinculo& col : kColunasNota)
        if (TField* f = FCDSNotas->FindField(QString::fromLatin1(col.Campo))) {
            f->SetVisible(true);
            f->SetDisplayLabel(QString::fromUtf8(col.Titulo));
        }
    if (TField* v = FCDSNotas->FindField(QStringLiteral("VLR_DOCTO_FISCAL")))
        v->SetDisplayFormat(QStringLiteral("#,##0.00"));
    if (TField* v = FCDSNotas->FindField(QStringLiteral("VLR_MERC_SERV")))
        v->SetDisplayFormat(QStringLiteral("#,##0.00"));
    // The rows were replaced, so the sum has to be taken again from the new ones.
    CalcularTotalSelecionado();
}

void TF_InterfaceVinculoFaturaNF::GravarVinculoLinhaAtual() {
    TConexaoServidor* c = Conexao();
    if (c == nullptr || !FCDSNotas->Active() || FCDSNotas->IsEmpty())
        return;
    const auto texto = [this](const char* campo) {
        return FCDSNotas->FieldByName(QString::fromLatin1(campo))->AsString();
    };
    // The grid has already flipped the check when this runs, so the field holds the state the user
    // wants and not the one stored: a row just ticked reads "S" and is linked.
    const bool vincular = texto("FLG_NOTA_VINCULADA") == QLatin1String("S");
    // The first six arguments identify the invoice; the three read from the row identify the note.
    // The invoice and the note each have their own system and bookkeeping key, which must not be
    // swapped.
    const QString sql = TFaturaNF::SQLVincularFatura(
        FContribuinte, FEstabelecimento, FParticipante, FCodFaturaNf, FCodSistema,
        QString::number(FChaveEscrita), texto("COD_FSISTEMA"), texto("CHV_ESCRITA"),
        texto("COD_FDOCTO_FISCAL"), vincular);
    // One note per click, in a short transaction of its own.
    try {
        c->ExecutarSQL(sql);
        c->CommitTransaction();
    } catch (...) {
        // The failure may come when no transaction is open any more, so the state is checked
        // before rolling back. The exception goes on to the caller, and the sum below is not
        // reached.
        if (c->InTransaction())
            c->RollBackTransaction();
        throw;
    }
    // Adds up the rows already in memory; the list is not queried again after a click, so a note
    // unlinked in the linked view stays visible until the next ListarNotas.
    CalcularTotalSelecionado();
}

void TF_InterfaceVinculoFaturaNF::CalcularTotalSelecionado() {
    if (!FCDSNotas->Active() || FCDSNotas->IsEmpty())
        return;
    // The loop moves the cursor of the dataset the grid shows, so the user's row is remembered
    // here and restored afterwards.
    const TBookmark atual = FCDSNotas->GetBookmark();
    Currency soma;
    // Rows with "S" and 100.00, "N" and 50.00, "S" and 25.50 give 125.50. The amount is kept as
    // Currency, which suits money better than a binary floating-point sum.
    for (FCDSNotas->First(); !FCDSNotas->Eof(); FCDSNotas->Next())
        if (FCDSNotas->FieldByName(QStringLiteral("FLG_NOTA_VINCULADA"))->AsString() ==
            QLatin1String("S"))
            soma += FCDSNotas->FieldByName(QStringLiteral("VLR_DOCTO_FISCAL"))->AsCurrency();
    if (FCDSNotas->BookmarkValid(atual))
        FCDSNotas->GotoBookmark(atual);
    L_ValorSelecionado->setText(FormatCurr(QStringLiteral("#,##0.00"), soma));
}
