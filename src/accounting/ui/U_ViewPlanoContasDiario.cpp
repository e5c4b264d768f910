/*
 * Builds the window that searches the chart of accounts of one year and prints it, either as a
 * plain report or in the layout for binding. The constructor creates the datasets, the widgets and
 * the business object, and the first show sets the issue date and may preselect a year. A search
 * loads the header and the accounts and formats the accounts in place, so the table and the
 * printout read the same rows. Imprimir passes both datasets, the first sheet number and the issue
 * date to TF_RelViewPlanoContasDiario and shows the result in the preview.
 */
#include "U_ViewPlanoContasDiario.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QDateEdit>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>

#include "U_Aplicacao.h"
#include "U_ArquivoIni.h"
#include "U_CadastroPadraoSuporte.h"
#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_ContaContabil.h"
#include "U_DM_Dados.h"
#include "U_DataSetTableModel.h"
#include "U_Estabelecimento.h"
#include "U_ExercicioContabil.h"
#include "U_ExportacaoRelatorio.h"
#include "U_Field.h"
#include "U_FuncoesBasicas.h"
#include "U_FuncoesVisuais.h"
#include "U_LookupComboVorstal.h"
#include "U_RelPlanoContasDiario.h"
#include "U_RelViewPlanoContasDiario.h"
#include "U_RelatorioPreview.h"

// Both datasets are created in the initializer list because Montar already hands FPlanoContas to
// the table model. CarregarCombos comes after Montar, which creates the combos it fills.
TF_ViewPlanoContasDiario::TF_ViewPlanoContasDiario(QWidget* parent)
    : QWidget(parent),
      FPlanoContas(std::make_unique<TClientDataSet>()),
      FDadosContribuinte(std::make_unique<TClientDataSet>()) {
    FConexao = DM_Dados != nullptr ? DM_Dados->ConexaoServidor() : nullptr;
    Montar();
    CarregarCombos();
    FPlanoContasDiario = std::make_unique<TPlanoContasDiario>(FConexao);
}

TF_ViewPlanoContasDiario::~TF_ViewPlanoContasDiario() = default;

QString TF_ViewPlanoContasDiario::Contribuinte() const {
    return DM_Dados != nullptr ? DM_Dados->DadosLogin.cod_contribuinte : QString();
}

QString TF_ViewPlanoContasDiario::CaminhoModelo(bool Encadernacao) {
    // The path is appended directly, so Pasta() has to end in a separator.
    return Aplicacao::Pasta() +
           (Encadernacao ? QStringLiteral("Relatorios/Brisena/Rel_PlanoContasLivroDiario.fr3")
                         : QStringLiteral("Relatorios/Brisena/Rel_PlanoContas2.fr3"));
}

void TF_ViewPlanoContasDiario::Montar() {
    setObjectName(QStringLiteral("F_ViewPlanoContasDiario"));
    setWindowTitle(QStringLiteral("View de Plano de Contas - Diário"));
    auto* raiz = new QVBoxLayout(this);
    auto* titulo = new QLabel(QStringLiteral("View de Plano de Contas - Diário"), this);
    raiz->addWidget(titulo);

    auto* topo = new QHBoxLayout();
    auto* pesquisa = new QGroupBox(QStringLiteral("Parâmetros da Pesquisa"), this);
    auto* fPesquisa = new QFormLayout(pesquisa);
    CB_Estabelecimento = new TComboValores(pesquisa);
    CB_Estabelecimento->setObjectName(QStringLiteral("CB_Estabelecimento"));
    fPesquisa->addRow(QStringLiteral("Estabelecimento"), CB_Estabelecimento);
    CB_Exercicio = new TComboValores(pesquisa);
    CB_Exercicio->setObjectName(QStringLiteral("CB_Exercicio"));
    fPesquisa->addRow(QStringLiteral("Exercício Contábil"), CB_Exercicio);
    topo->addWidget(pesquisa, 1);

    auto* relatorio = new QGroupBox(QStringLiteral("Parâmetros do Relatório"), this);
    auto* fRel = new QFormLayout(relatorio);
    CB_Conta = new TComboBoxVorstal(relatorio);
    CB_Conta->setObjectName(QStringLiteral("CB_Conta"));
    if (DM_Dados != nullptr)
        CB_Conta->SetZQConector(DM_Dados->ZQC_Dados());
    // The callback builds the account query when the combo asks for its options, so it uses the
    // year selected at that moment and not the one at construction. With no year chosen,
    // toLongLong turns the empty text into 0.
    CB_Conta->SetOnCarregarListaOpcoes([this](QString& SQLPesquisa, const QString& Valor) {
        SQLPesquisa = TContaContabil::SQLComboContaReduzida(
            Valor, Contribuinte(), CB_Exercicio->Value().trimmed().toLongLong());
    });
    fRel->addRow(QStringLiteral("Conta"), CB_Conta);
    E_Folha = new QSpinBox(relatorio);
    E_Folha->setObjectName(QStringLiteral("E_Folha"));
    // The spin box keeps the first sheet within 1 to 9999, which fits the four digits the template
    // prints.
    E_Folha->setRange(1, 9999);
    E_Folha->setValue(1);
    fRel->addRow(QStringLiteral("Folha Inicial"), E_Folha);
    E_DataEmissao = new QDateEdit(relatorio);
    E_DataEmissao->setObjectName(QStringLiteral("E_DataEmissao"));
    E_DataEmissao->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    fRel->addRow(QStringLiteral("Data de Emissão"), E_DataEmissao);
    CK_OrdemAlfabetica = new QCheckBox(QStringLiteral("Ordem Alfabética"), relatorio);
    CK_OrdemAlfabetica->setObjectName(QStringLiteral("CK_OrdemAlfabetica"));
    // The user does not see this box, but its state still goes into the search as the ordering
    // flag.
    CK_OrdemAlfabetica->setVisible(false);
    fRel->addRow(CK_OrdemAlfabetica);
    CK_Encadernacao = new QCheckBox(QStringLiteral("Encadernação"), relatorio);
    CK_Encadernacao->setObjectName(QStringLiteral("CK_Encadernacao"));
    fRel->addRow(CK_Encadernacao);
    topo->addWidget(relatorio, 1);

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
    // Stays disabled until a search has found accounts.
    BB_Imprimir->setEnabled(false);
    topo->addWidget(operacoes);
    raiz->addLayout(topo);

    auto* caixa = new QGroupBox(QStringLiteral("Visualizações de Plano de Contas - Diário"), this);
    auto* lCaixa = new QVBoxLayout(caixa);
    auto* grade = new QGroupBox(QStringLiteral("Plano de Contas - Diário"), caixa);
    auto* lGrade = new QVBoxLayout(grade);
    DBG_Dados = new QTableView(grade);
    DBG_Dados->setObjectName(QStringLiteral("DBG_Dados"));
    DBG_Dados->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FModelo = new TDataSetTableModel(this);
    // The model keeps to this one dataset object; searches refill it, so the table needs no new
    // model.
    FModelo->SetDataSet(FPlanoContas.get());
    DBG_Dados->setModel(FModelo);
    lGrade->addWidget(DBG_Dados);
    lCaixa->addWidget(grade);
    raiz->addWidget(caixa, 1);

    // Handlers are connected through Protegido and not directly, because their queries may fail
    // and Qt does not support exceptions leaving a slot.
    auto ligar = [this](QAbstractButton* b, void (TF_ViewPlanoContasDiario::*h)()) {
        connect(b, &QAbstractButton::clicked, this,
                [this, h] { FuncoesVisuais::Protegido([this, h] { (this->*h)(); }); });
    };
    ligar(BB_Pesquisar, &TF_ViewPlanoContasDiario::BB_PesquisarClick);
    ligar(BB_Limpar, &TF_ViewPlanoContasDiario::BB_LimparClick);
    ligar(BB_Imprimir, &TF_ViewPlanoContasDiario::BB_ImprimirClick);
    connect(BB_Sair, &QPushButton::clicked, this, &QWidget::close);
    connect(BB_Ajuda, &QPushButton::clicked, this, [] {
        FuncoesVisuais::Protegido([] {
            CadastroPadraoSuporte::AbrirAjudaOnline(QStringLiteral("ViewPlanoContasDiario"));
        });
    });
    // Closing the account list starts the search at once, without the button. If no year has been
    // chosen, the search only shows its message.
    connect(CB_Conta, &TComboValores::CloseUp, this,
            [this] { FuncoesVisuais::Protegido([this] { BB_PesquisarClick(); }); });
    // The clicked signal is not sent by setChecked, so changing the box from code does not start a
    // search.
    connect(CK_OrdemAlfabetica, &QCheckBox::clicked, this,
            [this] { FuncoesVisuais::Protegido([this] { BB_PesquisarClick(); }); });
}

void TF_ViewPlanoContasDiario::CarregarCombos() {
    // With no connection the combos remain empty, but the window can still be shown.
    if (FConexao == nullptr)
        return;
    TClientDataSet estabelecimentos;
    FConexao->AbrirSQL(TEstabelecimento::SQLComboEstabelecimento(Contribuinte(), QString()),
                       estabelecimentos);
    FuncoesVisuais::MontarComboBox(estabelecimentos, *CB_Estabelecimento);
    // Preselects the first establishment, or nothing (-1) if the list is empty.
    CB_Estabelecimento->SetItemIndex(CB_Estabelecimento->count() > 0 ? 0 : -1);
    TClientDataSet anos;
    FConexao->AbrirSQL(TExercicioContabil::SQLComboExercicioContabil(Contribuinte()), anos);
    FuncoesVisuais::MontarComboBox(anos, *CB_Exercicio);
    // The year is left open for FormShow or the user to choose.
    CB_Exercicio->SetItemIndex(-1);
}

void TF_ViewPlanoContasDiario::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // Show events come again whenever the window reappears; the flag limits FormShow to the first,
    // so the date and year chosen by the user are kept. Setting it before the call also covers a
    // show event raised while FormShow is running.
    if (!FMostrada) {
        FMostrada = true;
        FuncoesVisuais::Protegido([this] { FormShow(); });
    }
}

void TF_ViewPlanoContasDiario::FormShow() {
    // The issue date starts from the database server's date, not the local clock. This comes
    // before the returns below, so the date is set even if no year can be preselected.
    if (FConexao != nullptr)
        E_DataEmissao->setDate(FConexao->PegarDataServidorBD());
    if (DM_Dados == nullptr || DM_Dados->ArquivoIni() == nullptr)
        return;
    const QString ano = DM_Dados->ArquivoIni()->ParamFiltroPeriodoAuto().AnoPesquisa.trimmed();
    // These three values stand for no preset year and leave the combo without a selection.
    if (ano.isEmpty() || ano == QLatin1String("0") || ano == QLatin1String("1900"))
        return;
    // The lookup compares the complete item text, year, " - " and description. For 2023 the text
    // starts with "2023 - "; if it differs from the items in any way, indexOf gives -1 and nothing
    // is selected.
    const QString texto =
        ano + QStringLiteral(" - ") +
        TExercicioContabil::PegarDescricaoExercicio(Contribuinte(), ano.toLongLong(), FConexao);
    CB_Exercicio->SetItemIndex(CB_Exercicio->Items().indexOf(texto));
}

void TF_ViewPlanoContasDiario::BB_PesquisarClick() {
    if (CB_Exercicio->Text().trimmed().isEmpty()) {
        FuncoesVisuais::mensagem(QStringLiteral("Favor informar o Exercício!"), QString(),
                                 tmpAlerta);
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Restores the cursor and sets the print button in its destructor, so both also happen if a
    // query below throws. The rows are counted only then, when the loading is over.
    struct TRestaurar {
        TF_ViewPlanoContasDiario* j;
        ~TRestaurar() {
            j->BB_Imprimir->setEnabled(j->FPlanoContas->Active() &&
                                       j->FPlanoContas->RecordCount() > 0);
            QApplication::restoreOverrideCursor();
        }
    } restaurar{this};
    // The same code serves as taxpayer and as establishment, so the header stays the same
    // whichever establishment is chosen for the accounts.
    FPlanoContasDiario->CarregarDadosContribuinte(FDadosContribuinte.get(), Contribuinte(),
                                                  Contribuinte());
    // Both check boxes are read now and take part in the query, so the rows reflect their state at
    // the time of the search.
    FPlanoContasDiario->CarregarPlanoContas(
        FPlanoContas.get(), Contribuinte(), CB_Estabelecimento->Value(),
        CB_Exercicio->Value().trimmed().toLongLong(), CB_Conta->Value(),
        CK_OrdemAlfabetica->isChecked(), CK_Encadernacao->isChecked());
    // The formatting must follow the load, as it works on the rows just read. It changes the
    // dataset that the table and the report share, so neither has to format for itself.
    auto conta = TClasseNegocio::Novo<TContaContabil>(FConexao);
    conta->FormatarDescricaoDataSet(FPlanoContas.get());
    conta->FormatarDataSet(FPlanoContas.get());
}

void TF_ViewPlanoContasDiario::BB_LimparClick() {
    // A dataset that was never opened is left alone. An open one loses its rows but stays open
    // with its columns.
    if (FPlanoContas->Active())
        FPlanoContas->EmptyDataSet();
    BB_Imprimir->setEnabled(false);
}

void TF_ViewPlanoContasDiario::BB_ImprimirClick() {
    // The header is the establishment of the taxpayer's own code, which not every taxpayer has:
    // the accounts found are what the print needs; a missing header prints empty.
    if (!FPlanoContas->Active() || FPlanoContas->RecordCount() == 0) {
        FuncoesVisuais::mensagem(QStringLiteral("Nenhum Plano de Contas encontrado! Informe o "
                                                "Estabelecimento, o Exercício e clique em "
                                                "Pesquisar."),
                                 QString(), tmpInformacao);
        return;
    }
    // The tick picks the letter from which Imprimir chooses the template: D for binding, P for the
    // plain report.
    Imprimir(CK_Encadernacao->isChecked() ? QStringLiteral("D") : QStringLiteral("P"));
}

void TF_ViewPlanoContasDiario::Imprimir(const QString& Tipo) {
    // Only D selects the binding template; another letter falls back to the plain one.
    const QString modelo = CaminhoModelo(Tipo == QLatin1String("D"));
    if (!QFileInfo::exists(modelo)) {
        FuncoesVisuais::mensagem(
            QStringLiteral("Relatório não encontrado [") + modelo + QStringLiteral("]."), QString(),
            tmpInformacao);
        return;
    }
    // The mask has to be in place before Preparar reads the header. With the header closed or the
    // column absent it is left out and printing goes on.
    if (FDadosContribuinte->Active())
        if (TField* cnpj = FDadosContribuinte->FindField(QStringLiteral("COD_FESTABELECIMENTO")))
            cnpj->SetEditMask(FuncoesBasicas::RetornarMascaraCNPJCPFValido(false));
    // A local object is enough: it borrows the window's datasets and Preparar finishes before it
    // is destroyed.
    TF_RelViewPlanoContasDiario rel;
    rel.DefinirDataSets(FPlanoContas.get(), FDadosContribuinte.get());
    // The date is read once, so the full date and the month text cannot disagree: 15/03/2024 goes
    // with "Março/2024".
    const QDate emissao = E_DataEmissao->date();
    // This numbers the first page, and later pages count on from it: starting at 10, page 3
    // carries 10 + 3 - 1 = 12.
    rel.FParamRel.NUM_FOLHA = E_Folha->value();
    rel.FParamRel.DTA_EMISSAO = DataHoraParede(emissao);
    rel.FParamRel.MES_ANO = TPlanoContasDiario::MesAno(emissao);
    TF_RelatorioPreview::Apresentar(
        rel.Preparar(modelo), TDadosPreview{QStringLiteral("Plano de Contas"), {fexPDF, fexRTF}});
}
