/*
 * Builds the window that searches the accounting parameters of one year and prints them. The
 * constructor creates the datasets, the widgets and the business object in that order, and the
 * first show ticks the options and may preselect a year. A search fills the header and the four
 * lists, the grid follows the first list, and printing hands the same datasets to
 * TF_RelViewParamContabil and its result to the preview. The print button is tied to the lists: it
 * is enabled after a search only if at least one of them has rows.
 */
#include "U_ViewParamContabil.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "U_Aplicacao.h"
#include "U_ArquivoIni.h"
#include "U_CadastroPadraoSuporte.h"
#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_DBGridVorstal.h"
#include "U_DM_Dados.h"
#include "U_DataSource.h"
#include "U_Estabelecimento.h"
#include "U_ExercicioContabil.h"
#include "U_ExportacaoRelatorio.h"
#include "U_Field.h"
#include "U_FiltroEnter.h"
#include "U_FuncoesBasicas.h"
#include "U_FuncoesVisuais.h"
#include "U_LookupComboVorstal.h"
#include "U_RelParamContabil.h"
#include "U_RelViewParamContabil.h"
#include "U_RelatorioPreview.h"
#include "U_VorstalException.h"

// The order matters: Montar binds the grid to the first list, so the lists must exist by then, and
// CarregarCombos fills the combos that Montar creates. Without DM_Dados the connection stays null.
TF_ViewParamContabil::TF_ViewParamContabil(QWidget* parent)
    : QWidget(parent), FDadosContribuinte(std::make_unique<TClientDataSet>()) {
    for (auto& lista : FListas)
        lista = std::make_unique<TClientDataSet>();
    FConexao = DM_Dados != nullptr ? DM_Dados->ConexaoServidor() : nullptr;
    Montar();
    CarregarCombos();
    FObjetoNegocio = std::make_unique<TParamContabil>(FConexao);
}

// Members are destroyed before the QWidget base deletes its children, so the lists would be gone
// while these two still existed. Deleting a child by hand is allowed in Qt, as it then leaves its
// parent's list.
TF_ViewParamContabil::~TF_ViewParamContabil() {
    // The grid and the key filter go before the lists they watch.
    delete DBG_Dados;
    DBG_Dados = nullptr;
    delete FFiltroEnter;
    FFiltroEnter = nullptr;
}

QString TF_ViewParamContabil::Contribuinte() const {
    return DM_Dados != nullptr ? DM_Dados->DadosLogin.cod_contribuinte : QString();
}

QString TF_ViewParamContabil::CaminhoModelo() {
    // The relative path is joined without a separator, so Pasta() has to end in one.
    return Aplicacao::Pasta() + QStringLiteral("Relatorios/Ledravon/Rel_ParametrosContabeis.fr3");
}

void TF_ViewParamContabil::Montar() {
    setObjectName(QStringLiteral("F_ViewParamContabil"));
    setWindowTitle(QStringLiteral("View de Parâmetros da Integração Contábil"));
    auto* raiz = new QVBoxLayout(this);
    auto* titulo = new QLabel(QStringLiteral("View de Parâmetros da Integração Contábil"), this);
    titulo->setObjectName(QStringLiteral("L_TituloForm"));
    raiz->addWidget(titulo);

    auto* topo = new QHBoxLayout();
    auto* pesquisa = new QGroupBox(QStringLiteral("Parâmetros da Pesquisa"), this);
    auto* fPesquisa = new QFormLayout(pesquisa);
    CB_Exercicio = new TComboBoxVorstal(pesquisa);
    CB_Exercicio->setObjectName(QStringLiteral("CB_Exercicio"));
    fPesquisa->addRow(QStringLiteral("Exercício Contábil"), CB_Exercicio);
    CB_Estabelecimento = new TComboBoxVorstal(pesquisa);
    CB_Estabelecimento->setObjectName(QStringLiteral("CB_Estabelecimento"));
    CB_Estabelecimento->setEditable(false);
    // Fixed lists: a click or Enter searches nothing, whatever was typed.
    for (TComboBoxVorstal* c : {CB_Exercicio, CB_Estabelecimento})
        c->SetNumMinCaracteres(0);
    fPesquisa->addRow(QStringLiteral("Estabelecimento"), CB_Estabelecimento);
    topo->addWidget(pesquisa, 1);

    auto* opcoes = new QGroupBox(QStringLiteral("Opções"), this);
    auto* lOpcoes = new QVBoxLayout(opcoes);
    CKG_Opcao = new QGroupBox(opcoes);
    CKG_Opcao->setObjectName(QStringLiteral("CKG_Opcao"));
    auto* grade = new QGridLayout(CKG_Opcao);
    const QString textos[] = {QStringLiteral("Participantes"), QStringLiteral("CFOP"),
                              QStringLiteral("Serviços"), QStringLiteral("Resultado Fiscal")};
    for (int i = 0; i < 4; ++i) {
        auto* c = new QCheckBox(textos[i], CKG_Opcao);
        c->setObjectName(QStringLiteral("CKG_Opcao_%1").arg(i));
        // Fills a grid of two columns row by row: i = 2 (Serviços) lands in row 1, column 0.
        grade->addWidget(c, i / 2, i % 2);
        // The position in Opcoes is also the index into FListas and the number given to
        // CarregarParametro, so the texts above cannot be reordered alone.
        Opcoes << c;
    }
    lOpcoes->addWidget(CKG_Opcao);
    topo->addWidget(opcoes, 1);

    auto* operacoes = new QGroupBox(QStringLiteral("Operações"), this);
    auto* lOp = new QVBoxLayout(operacoes);
    auto botao = [operacoes, lOp](const char* nome, const QString& texto) {
        auto* b = new QPushButton(texto, operacoes);
        b->setObjectName(QString::fromLatin1(nome));
        b->setAutoDefault(false);
        lOp->addWidget(b);
        return b;
    };
    BB_Pesquisar = botao("BB_Pesquisar", QStringLiteral("Pesquisar"));
    BB_Limpar = botao("BB_Limpar", QStringLiteral("Limpar Pesquisa"));
    BB_Sair = botao("BB_Sair", QStringLiteral("Sair do Formulário"));
    BB_Imprimir = botao("BB_Imprimir", QStringLiteral("Visualizar / I&mprimir"));
    BB_Ajuda = botao("BB_Ajuda", QStringLiteral("A&juda"));
    // Nothing has been searched yet; BB_PesquisarClick decides from the rows found.
    BB_Imprimir->setEnabled(false);
    topo->addWidget(operacoes);
    raiz->addLayout(topo);

    auto* caixa =
        new QGroupBox(QStringLiteral("Visualizações de Parâmetros da Integração Contábil"), this);
    auto* lCaixa = new QVBoxLayout(caixa);
    auto* gGrade = new QGroupBox(QStringLiteral("Parâmetros da Integração Contábil"), caixa);
    auto* lGrade = new QVBoxLayout(gGrade);
    FFonte = new TDataSource(this);
    // Bound once for the life of the window: searches refill this same dataset object and do not
    // replace it.
    FFonte->SetDataSet(CDS_Participante());
    DBG_Dados = new TDBGridVorstal(gGrade);
    DBG_Dados->setObjectName(QStringLiteral("DBG_Dados"));
    DBG_Dados->SetReadOnly(true);
    DBG_Dados->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBG_Dados->SetDataSource(FFonte);
    lGrade->addWidget(DBG_Dados);
    lCaixa->addWidget(gGrade);
    raiz->addWidget(caixa, 1);

    // Takes a member function pointer and runs it inside Protegido instead of connecting it
    // directly, because a handler such as BB_PesquisarClick can throw and Qt does not support
    // exceptions leaving a slot.
    auto ligar = [this](QAbstractButton* b, void (TF_ViewParamContabil::*h)()) {
        connect(b, &QAbstractButton::clicked, this,
                [this, h] { FuncoesVisuais::Protegido([this, h] { (this->*h)(); }); });
    };
    ligar(BB_Pesquisar, &TF_ViewParamContabil::BB_PesquisarClick);
    ligar(BB_Limpar, &TF_ViewParamContabil::BB_LimparClick);
    ligar(BB_Imprimir, &TF_ViewParamContabil::BB_ImprimirClick);
    connect(BB_Sair, &QPushButton::clicked, this, &QWidget::close);
    connect(BB_Ajuda, &QPushButton::clicked, this, [] {
        FuncoesVisuais::Protegido(
            [] { CadastroPadraoSuporte::AbrirAjudaOnline(QStringLiteral("ViewParamContabil")); });
    });
    // Enter moves on between the editors and the grid's columns.
    FFiltroEnter = new TFiltroEnter(this);
}

void TF_ViewParamContabil::CarregarCombos() {
    // Without a connection both combos stay empty and the window still opens.
    if (FConexao == nullptr)
        return;
    TClientDataSet estabelecimentos;
    FConexao->AbrirSQL(TEstabelecimento::SQLComboEstabelecimento(Contribuinte(), QString()),
                       estabelecimentos);
    FuncoesVisuais::MontarComboBox(estabelecimentos, *CB_Estabelecimento);
    // The first establishment is preselected; with an empty list the index is -1, no selection.
    CB_Estabelecimento->SetItemIndex(CB_Estabelecimento->count() > 0 ? 0 : -1);
    TClientDataSet anos;
    FConexao->AbrirSQL(TExercicioContabil::SQLComboExercicioContabil(Contribuinte()), anos);
    FuncoesVisuais::MontarComboBox(anos, *CB_Exercicio);
    // No year is chosen here. FormShow may select one afterwards; otherwise the user has to.
    CB_Exercicio->SetItemIndex(-1);
}

void TF_ViewParamContabil::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // Qt sends a show event each time the window is shown again, so the flag keeps FormShow from
    // overwriting the user's choices. It is set before the call, so a show event arriving during
    // FormShow does not start it a second time.
    if (!FMostrada) {
        FMostrada = true;
        FuncoesVisuais::Protegido([this] { FormShow(); });
    }
}

void TF_ViewParamContabil::FormShow() {
    for (QCheckBox* c : Opcoes)
        c->setChecked(true);
    if (DM_Dados == nullptr || DM_Dados->ArquivoIni() == nullptr)
        return;
    const QString ano = DM_Dados->ArquivoIni()->ParamFiltroPeriodoAuto().AnoPesquisa.trimmed();
    // An empty year, 0 and 1900 count as no preset year, and the combo stays unselected.
    if (ano.isEmpty() || ano == QLatin1String("0") || ano == QLatin1String("1900"))
        return;
    // The item is found by its whole text, so this must be spelt as the combo spells it: the year
    // 2024 gives "2024 - " followed by its description. If no item matches, indexOf returns -1 and
    // no year is selected.
    const QString texto =
        ano + QStringLiteral(" - ") +
        TExercicioContabil::PegarDescricaoExercicio(Contribuinte(), ano.toLongLong(), FConexao);
    CB_Exercicio->SetItemIndex(CB_Exercicio->Items().indexOf(texto));
}

bool TF_ViewParamContabil::AlgumaLinha() const {
    // A list that was never opened is skipped before its rows are counted; before the first search
    // this gives false.
    for (const auto& lista : FListas)
        if (lista->Active() && lista->RecordCount() > 0)
            return true;
    return false;
}

void TF_ViewParamContabil::BB_PesquisarClick() {
    if (CB_Exercicio->Text().trimmed().isEmpty()) {
        FuncoesVisuais::mensagem(QStringLiteral("Favor informar o Exercício!"), QString(),
                                 tmpAlerta);
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The destructor runs on each way out from here, the exception below included, so the wait
    // cursor cannot stay behind. The print button is judged at that moment, after the lists have
    // been filled or emptied. As a local class it may call the private AlgumaLinha.
    struct TRestaurar {
        TF_ViewParamContabil* j;
        ~TRestaurar() {
            j->BB_Imprimir->setEnabled(j->AlgumaLinha());
            QApplication::restoreOverrideCursor();
        }
    } restaurar{this};
    // The taxpayer's code is passed twice, so the header does not depend on the establishment
    // chosen in the combo.
    FObjetoNegocio->CarregarDadosContribuinte(FDadosContribuinte.get(), Contribuinte(),
                                              Contribuinte());
    bool ok = false;
    const qint64 exercicio = CB_Exercicio->Value().trimmed().toLongLong(&ok);
    // A filled text does not guarantee a numeric value: toLongLong leaves ok false for an empty or
    // non-numeric one. Stopping here keeps such a value from reaching the queries as year 0.
    if (!ok)
        throw EVorstalError(QStringLiteral("\"%1\" não é um Exercício Contábil válido.")
                                .arg(CB_Exercicio->Text().trimmed()));
    // One index serves the tick, the list and the parameter kind. With only CFOP ticked, i = 1 is
    // loaded, while 0, 2 and 3 are opened if they were still closed and then emptied, so rows of
    // an earlier search do not remain in them.
    for (int i = 0; i < 4; ++i) {
        TClientDataSet* lista = FListas[i].get();
        if (Opcoes[i]->isChecked()) {
            FObjetoNegocio->CarregarParametro(lista, Contribuinte(), CB_Estabelecimento->Value(),
                                              exercicio, i);
            continue;
        }
        // An option not searched prints empty: its columns are there, its rows are not.
        if (!lista->Active())
            FObjetoNegocio->CarregarParametro(lista, Contribuinte(), CB_Estabelecimento->Value(),
                                              exercicio, i);
        lista->EmptyDataSet();
    }
    // The labels come after the loop because the fields can only be counted once the list is open.
    // Only the participants need them, being the list in the grid.
    TClientDataSet* participantes = CDS_Participante();
    for (int i = 0; i < participantes->FieldCount(); ++i)
        participantes->Fields(i)->SetDisplayLabel(
            TParamContabil::RetornarDescCampo(participantes->Fields(i)->FieldName()));
}

void TF_ViewParamContabil::BB_LimparClick() {
    // Removes the rows but leaves the lists open with their columns; the combos and the ticks keep
    // their state. Lists not yet opened have nothing to empty.
    for (const auto& lista : FListas)
        if (lista->Active())
            lista->EmptyDataSet();
    BB_Imprimir->setEnabled(false);
}

void TF_ViewParamContabil::BB_ImprimirClick() {
    // The rows found are what the print needs: the header is the establishment of the taxpayer's
    // own code, which not every taxpayer has, and then prints empty.
    if (!AlgumaLinha()) {
        FuncoesVisuais::mensagem(QStringLiteral("Nenhum Plano de Contas encontrado! Informe o "
                                                "Estabelecimento, o Exercício e clique em "
                                                "Pesquisar."),
                                 QString(), tmpInformacao);
        return;
    }
    const QString modelo = CaminhoModelo();
    if (!QFileInfo::exists(modelo)) {
        FuncoesVisuais::mensagem(
            QStringLiteral("Relatório não encontrado [") + modelo + QStringLiteral("]."), QString(),
            tmpInformacao);
        return;
    }
    // The mask is set before Preparar reads the dataset. It is skipped if the header is not open
    // or has no such column, and the report is still printed.
    if (TField* cnpj = FDadosContribuinte->Active()
                           ? FDadosContribuinte->FindField(QStringLiteral("COD_FESTABELECIMENTO"))
                           : nullptr)
        cnpj->SetEditMask(FuncoesBasicas::RetornarMascaraCNPJCPFValido(false));
    // The report object only borrows the window's datasets and can be local, since Preparar runs
    // before it goes out of scope.
    TF_RelViewParamContabil rel;
    rel.DefinirDataSets(FDadosContribuinte.get(), CDS_Participante(), CDS_CFOP(), CDS_Servicos(),
                        CDS_ResultadoFiscal());
    TF_RelatorioPreview::Apresentar(
        rel.Preparar(modelo),
        TDadosPreview{QStringLiteral("Parâmetros Contábeis"), {fexPDF, fexRTF}});
}
