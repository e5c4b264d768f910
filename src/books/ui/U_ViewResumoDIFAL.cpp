/*
 * Shows a month's DIFAL as linked grids, with a ledger per state, the invoices of the selected
 * state and the items of the selected invoice, and prints any of these levels or a product
 * summary. A search loads the whole period into separate datasets; after that, moving through the
 * ledger or the invoices only changes filters on the loaded rows. The link runs through the
 * DataChange signals of the data sources, and HabilitarCalculo holds back the totals while a
 * search is still loading. Printing reuses the same datasets, so it widens the item filter where
 * needed and restores it afterwards.
 */
#include "U_ViewResumoDIFAL.h"

#include <QApplication>
#include <QBoxLayout>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include "U_ArquivoIni.h"
#include "U_CadastroPadraoSuporte.h"
#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_DBGridVorstal.h"
#include "U_DM_Dados.h"
#include "U_DataSource.h"
#include "U_DocumentosFiscais.h"
#include "U_Estabelecimento.h"
#include "U_Field.h"
#include "U_FiltroEnter.h"
#include "U_Formatacao.h"
#include "U_FuncoesBasicas.h"
#include "U_FuncoesVisuais.h"
#include "U_LookupComboVorstal.h"
#include "U_RelViewResumoDIFAL.h"
#include "U_ResumoDIFAL.h"

namespace {

// The pattern ends in 0.00, so a zero total is shown as a zero with two decimals and not as a
// blank.
QString Valor(const Currency& v) {
    return FormatCurr(QStringLiteral("###,###,##0.00"), v);
}

// Reads the current row. A null, closed or empty dataset and a missing field all give an empty
// string, which the callers take as nothing selected.
QString Campo(TClientDataSet* DataSet, const char* Nome) {
    if (DataSet == nullptr || !DataSet->Active() || DataSet->RecordCount() == 0)
        return QString();
    const TField* f = DataSet->FindField(QLatin1String(Nome));
    return f != nullptr ? f->AsString().trimmed() : QString();
}

}  // namespace

// The datasets come before Montar, which binds the data sources to them, and the combos are filled
// only after Montar has created them. FObjetoNegocio comes last; until it exists, the DataChange
// handlers return at once.
TF_ViewResumoDIFAL::TF_ViewResumoDIFAL(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_DeleteOnClose);
    FConexao = DM_Dados != nullptr ? DM_Dados->ConexaoServidor() : nullptr;
    CDS_Sintetico = new TClientDataSet(this);
    CDS_Analitico = new TClientDataSet(this);
    CDS_Item = new TClientDataSet(this);
    CDS_Produto = new TClientDataSet(this);
    CDS_DadosContribuinte = new TClientDataSet(this);
    Montar();
    CarregarCombo();
    const QDate hoje = QDate::currentDate();
    DT_EMISSAO->setDate(hoje);
    // The list starts at January with index 0, so March, month 3, is index 2. BB_PesquisarClick
    // adds the 1 back.
    CB_MesPeriodo->setCurrentIndex(hoje.month() - 1);
    SE_AnoPeriodo->setValue(hoje.year());
    FObjetoNegocio = std::make_unique<TResumoDIFAL>(FConexao);
}

TF_ViewResumoDIFAL::~TF_ViewResumoDIFAL() {
    // The grids and the key filter go before the datasets they watch; no refilter on the way.
    FObjetoNegocio.reset();
    delete DBG_Sintetico;
    delete DBG_Analitico;
    delete DBG_Itens;
    DBG_Sintetico = DBG_Analitico = DBG_Itens = nullptr;
    delete FFiltroEnter;
    FFiltroEnter = nullptr;
    // The data sources are children and outlive this destructor body. Cutting their connections
    // keeps a late signal from calling a handler on a partly destroyed window.
    for (TDataSource* d : {DS_Sintetico, DS_Analitico, DS_Item})
        d->disconnect(this);
}

QString TF_ViewResumoDIFAL::Contribuinte() const {
    return DM_Dados != nullptr ? DM_Dados->DadosLogin.cod_contribuinte : QString();
}

void TF_ViewResumoDIFAL::Montar() {
    setObjectName(QStringLiteral("F_ViewResumoDIFAL"));
    setWindowTitle(QStringLiteral("View de Resumo DIFAL"));
    auto* raiz = new QHBoxLayout(this);
    auto* lateral = new QVBoxLayout();

    auto* pesquisa = new QGroupBox(QStringLiteral("Parâmetros da Pesquisa"), this);
    auto* fPesquisa = new QFormLayout(pesquisa);
    CB_Estabelecimento = new TComboBoxVorstal(pesquisa);
    CB_Estabelecimento->setObjectName(QStringLiteral("CB_Estabelecimento"));
    CB_Estabelecimento->setEditable(false);
    CB_Estabelecimento->SetNumMinCaracteres(0);
    fPesquisa->addRow(QStringLiteral("Estabelecimento"), CB_Estabelecimento);
    CB_MesPeriodo = new QComboBox(pesquisa);
    CB_MesPeriodo->setObjectName(QStringLiteral("CB_MesPeriodo"));
    // Items are added in calendar order because the code derives the month from the index alone.
    for (int m = 1; m <= 12; ++m)
        CB_MesPeriodo->addItem(NomeMes(m));
    fPesquisa->addRow(QStringLiteral("Mês"), CB_MesPeriodo);
    SE_AnoPeriodo = new QSpinBox(pesquisa);
    SE_AnoPeriodo->setObjectName(QStringLiteral("SE_AnoPeriodo"));
    SE_AnoPeriodo->setRange(2012, 2100);
    fPesquisa->addRow(QStringLiteral("Ano"), SE_AnoPeriodo);
    DT_EMISSAO = new QDateEdit(pesquisa);
    DT_EMISSAO->setObjectName(QStringLiteral("DT_EMISSAO"));
    DT_EMISSAO->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    DT_EMISSAO->setCalendarPopup(true);
    fPesquisa->addRow(QStringLiteral("Data Emissão"), DT_EMISSAO);
    lateral->addWidget(pesquisa);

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
    BB_LimparPesquisa = botao("BB_LimparPesquisa", QStringLiteral("Limpar Pesquisa"));
    BB_Imprimir = botao("BB_Imprimir", QStringLiteral("Visualizar / I&mprimir"));
    btbSair = botao("btbSair", QStringLiteral("&Sair do formulário"));
    BB_Ajuda = botao("BB_Ajuda", QStringLiteral("A&juda"));
    grbOpcao = new QGroupBox(operacoes);
    grbOpcao->setObjectName(QStringLiteral("grbOpcao"));
    auto* lOpcao = new QVBoxLayout(grbOpcao);
    // The buttons share grbOpcao as parent, which makes them mutually exclusive.
    auto opcao = [this, lOpcao](const char* nome, const QString& texto) {
        auto* r = new QRadioButton(texto, grbOpcao);
        r->setObjectName(QString::fromLatin1(nome));
        lOpcao->addWidget(r);
        return r;
    };
    rbtSintetico = opcao("rbtSintetico", QStringLiteral("Sintético"));
    rbtAnalitico = opcao("rbtAnalitico", QStringLiteral("Analítico"));
    rbtDetalhado = opcao("rbtDetalhado", QStringLiteral("Detalhado"));
    rbtSoDetalhes = opcao("rbtSoDetalhes", QStringLiteral("Somente Detalhes"));
    rbtProduto = opcao("rbtProduto", QStringLiteral("Produto"));
    // With one option checked from the start, BB_ImprimirClick finds a report to print even if the
    // user never touches the group.
    rbtSintetico->setChecked(true);
    lOp->addWidget(grbOpcao);
    lateral->addWidget(operacoes);
    lateral->addStretch(1);
    raiz->addLayout(lateral);

    auto* resumo = new QGroupBox(QStringLiteral("Visualização do Resumo DIFAL"), this);
    auto* lResumo = new QVBoxLayout(resumo);
    // Builds one titled grid and returns it with its layout, so the caller can add totals below
    // it. The data source is written into the member passed by reference, which must happen before
    // the connects further down use it.
    auto grade = [this, resumo, lResumo](const QString& titulo, TClientDataSet* ds,
                                         TDataSource*& fonte) {
        auto* g = new QGroupBox(titulo, resumo);
        auto* l = new QVBoxLayout(g);
        fonte = new TDataSource(this);
        fonte->SetDataSet(ds);
        auto* dbg = new TDBGridVorstal(g);
        dbg->SetReadOnly(true);
        dbg->setSelectionBehavior(QAbstractItemView::SelectRows);
        dbg->SetDataSource(fonte);
        l->addWidget(dbg);
        lResumo->addWidget(g, 1);
        return std::pair{dbg, l};
    };
    // Returns the value labels in the order of the captions, since that position is the only link
    // between a caption and its label.
    auto totais = [this](QBoxLayout* l, const QStringList& rotulos) {
        auto* g = new QGroupBox(QStringLiteral("Totais"), this);
        auto* grade = new QGridLayout(g);
        std::vector<QLabel*> valores;
        for (int i = 0; i < rotulos.size(); ++i) {
            grade->addWidget(new QLabel(rotulos[i], g), 0, i);
            auto* v = new QLabel(QStringLiteral("0,00"), g);
            v->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grade->addWidget(v, 1, i);
            valores.push_back(v);
        }
        l->addWidget(g);
        return valores;
    };
    auto [sint, lSint] = grade(QStringLiteral("Sintético"), CDS_Sintetico, DS_Sintetico);
    DBG_Sintetico = sint;
    DBG_Sintetico->setObjectName(QStringLiteral("DBG_Sintetico"));
    // The order of these captions must match the indexes below. "Ajuste" appears twice: position 1
    // belongs to the debit and position 4 to the credit.
    const auto ts = totais(
        lSint,
        {QStringLiteral("Débito"), QStringLiteral("Ajuste"), QStringLiteral("FCP Débito"),
         QStringLiteral("Crédito"), QStringLiteral("Ajuste"), QStringLiteral("FCP Crédito"),
         QStringLiteral("Sdo Devedor"), QStringLiteral("Sdo Credor"), QStringLiteral("Sdo Atual")});
    lblTotDebito = ts[0];
    lblTotAjusteDebito = ts[1];
    lblTotFCPDeb = ts[2];
    lblTotCredito = ts[3];
    lblTotAjusteCredito = ts[4];
    lblTotFCPCred = ts[5];
    lblTotSdoDev = ts[6];
    lblTotSdoCred = ts[7];
    lblTotSdoAtual = ts[8];
    auto [ana, lAna] = grade(QStringLiteral("Analítico"), CDS_Analitico, DS_Analitico);
    DBG_Analitico = ana;
    DBG_Analitico->setObjectName(QStringLiteral("DBG_Analitico"));
    const auto ta = totais(lAna, {QStringLiteral("ICMS Destino"), QStringLiteral("FCP Destino"),
                                  QStringLiteral("ICMS Remetente")});
    lblICMSDestino = ta[0];
    lblFCPDestino = ta[1];
    lblICMSRemetente = ta[2];
    lblRegistros = new QLabel(QStringLiteral("Registro(s)"), this);
    lblRegistros->setObjectName(QStringLiteral("lblRegistros"));
    lAna->addWidget(lblRegistros);
    // The item grid has no totals, so its layout is not needed after this.
    auto [itens, lItens] = grade(QStringLiteral("Detalhe"), CDS_Item, DS_Item);
    (void)lItens;
    DBG_Itens = itens;
    DBG_Itens->setObjectName(QStringLiteral("DBG_Itens"));
    raiz->addWidget(resumo, 1);

    // Only notices that name no field are passed on, so a notice about a single field does not
    // refilter the dependent grids.
    connect(DS_Sintetico, &TDataSource::DataChange, this, [this](TField* f) {
        if (f == nullptr)
            DS_SinteticoDataChange();
    });
    connect(DS_Analitico, &TDataSource::DataChange, this, [this](TField* f) {
        if (f == nullptr)
            DS_AnaliticoDataChange();
    });
    connect(BB_Pesquisar, &QPushButton::clicked, this,
            [this] { FuncoesVisuais::Protegido([this] { BB_PesquisarClick(); }); });
    connect(BB_LimparPesquisa, &QPushButton::clicked, this, [this] { BB_LimparPesquisaClick(); });
    connect(BB_Imprimir, &QPushButton::clicked, this,
            [this] { FuncoesVisuais::Protegido([this] { BB_ImprimirClick(); }); });
    connect(btbSair, &QPushButton::clicked, this, &QWidget::close);
    connect(BB_Ajuda, &QPushButton::clicked, this, [] {
        FuncoesVisuais::Protegido(
            [] { CadastroPadraoSuporte::AbrirAjudaOnline(QStringLiteral("ViewResumoDIFAL")); });
    });
    // Enter moves on between the editors and the grids' columns.
    FFiltroEnter = new TFiltroEnter(this);
}

// The first establishment is preselected, or none when the list is empty. A default establishment
// in the ini settings then takes precedence over the first one.
void TF_ViewResumoDIFAL::CarregarCombo() {
    if (FConexao == nullptr)
        return;
    TClientDataSet estabelecimentos;
    FConexao->AbrirSQL(TEstabelecimento::SQLComboEstabelecimento(Contribuinte(), QString()),
                       estabelecimentos);
    FuncoesVisuais::MontarComboBox(estabelecimentos, *CB_Estabelecimento);
    CB_Estabelecimento->SetItemIndex(CB_Estabelecimento->count() > 0 ? 0 : -1);
    if (DM_Dados != nullptr && DM_Dados->ArquivoIni() != nullptr) {
        const QString padrao = DM_Dados->ArquivoIni()->ParametroPadrao().Cod_FEstabelecimento;
        if (!padrao.trimmed().isEmpty())
            CB_Estabelecimento->SetItemIndex(
                CB_Estabelecimento->Values().indexOf(padrao.trimmed()));
    }
}

// Only the first showing sets the initial state. Later ones, for example after the window was
// hidden, leave the current search and its buttons untouched.
void TF_ViewResumoDIFAL::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    if (FMostrada)
        return;
    FMostrada = true;
    BB_LimparPesquisaClick();
}

// The issue date is left out on purpose of use: it does not affect the search, and
// BB_ImprimirClick reads it afresh at each print.
void TF_ViewResumoDIFAL::Parametros(bool Habilitados) {
    CB_Estabelecimento->setEnabled(Habilitados);
    CB_MesPeriodo->setEnabled(Habilitados);
    SE_AnoPeriodo->setEnabled(Habilitados);
}

// Prepares a new search by unlocking the parameters and blocking the print options. The rows and
// totals of the previous search stay on screen until the next one replaces them.
void TF_ViewResumoDIFAL::BB_LimparPesquisaClick() {
    Parametros(true);
    grbOpcao->setEnabled(false);
    BB_Imprimir->setEnabled(false);
    CB_MesPeriodo->setFocus();
}

QString TF_ViewResumoDIFAL::UFSintetico() const {
    return Campo(CDS_Sintetico, "cod_fuf");
}

// Depends on the filter of CDS_Analitico, because the current row is the one left visible for the
// selected state. An empty result means that there is no invoice to show items for.
QString TF_ViewResumoDIFAL::DocumentoAnalitico() const {
    if (!CDS_Analitico->Active() || CDS_Analitico->RecordCount() == 0)
        return QString();
    const TField* f = CDS_Analitico->FindField(QStringLiteral("num_docto_fiscal"));
    if (f == nullptr || f->IsNull())
        return QString();
    // The number as a whole number, as the items carry it.
    return f->IsNumeric() ? QString::number(qint64(f->AsFloat() + 0.5)) : f->AsString().trimmed();
}

// Besides captions and number formats, this switches the window to its searched state, so call it
// only after a load.
void TF_ViewResumoDIFAL::FormatarColunas(TClientDataSet* DataSet) {
    for (int i = 0; i < DataSet->FieldCount(); ++i) {
        TField* f = DataSet->Fields(i);
        f->SetDisplayLabel(TResumoDIFAL::RetornarDescCampo(f->FieldName()));
        f->SetVisible(TResumoDIFAL::EsconderCampo(f->FieldName()));
        if (f->IsFloat())
            f->SetDisplayFormat(QStringLiteral("#,##0.00"));
    }
    // Locks the search parameters so that the month, year and establishment on screen keep
    // matching the loaded rows. BB_LimparPesquisaClick unlocks them.
    Parametros(false);
    grbOpcao->setEnabled(true);
    BB_Imprimir->setEnabled(true);
}

// Has to run again after each change of the state filter, as the labels keep their old text until
// then.
void TF_ViewResumoDIFAL::TotaisAnaliticos() {
    const auto t = TResumoDIFAL::CalcularTotaisAnalitico(CDS_Analitico);
    lblICMSDestino->setText(Valor(t.ICMSDestino));
    lblFCPDestino->setText(Valor(t.FCPDestino));
    lblICMSRemetente->setText(Valor(t.ICMSRemetente));
    lblRegistros->setText(QString::number(t.Registros) + QStringLiteral(" registro(s)"));
}

// The order matters: the ledger is loaded first because its current row gives the state, the
// invoices are filtered by that state before the document number is read, and the items need both.
// Each level is loaded for the whole period, which lets the handlers switch rows without another
// load.
void TF_ViewResumoDIFAL::BB_PesquisarClick() {
    // March 2024, index 2, gives 1 March to 31 March. Both dates are kept in members because the
    // print must show the period that was searched.
    DataInicial = QDate(SE_AnoPeriodo->value(), CB_MesPeriodo->currentIndex() + 1, 1);
    DataFinal = FuncoesBasicas::PegarUltimoDiaMes(DataInicial);
    FCodRelatorio = 1;
    // Loading and filtering can raise DataChange many times; while this is false,
    // DS_SinteticoDataChange filters but does not add up totals.
    HabilitarCalculo = false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Runs on every way out, also when a load throws, so the wait cursor does not stay. It has the
    // last word over the buttons that FormatarColunas enables regardless of the row count.
    struct TFinal {
        TF_ViewResumoDIFAL* j;
        ~TFinal() {
            QApplication::restoreOverrideCursor();
            // Printing only when the ledger has rows.
            const bool linhas = j->CDS_Sintetico->Active() && j->CDS_Sintetico->RecordCount() > 0;
            j->grbOpcao->setEnabled(linhas);
            j->BB_Imprimir->setEnabled(linhas);
        }
    } final{this};
    const QString estab = CB_Estabelecimento->Value();
    const QString contrib = Contribuinte();
    FObjetoNegocio->CarregarDadosContribuinte(CDS_DadosContribuinte, contrib, estab);
    FObjetoNegocio->CarregarDIFALSintetico(CDS_Sintetico, contrib, estab, QString(), DataInicial,
                                           DataFinal);
    FormatarColunas(CDS_Sintetico);
    const QString uf = UFSintetico();
    FObjetoNegocio->CarregarDIFALAnalitico(CDS_Analitico, contrib, estab, QString(), DataInicial,
                                           DataFinal);
    // "XX" is not a state code, so with an empty ledger the filter matches no invoice and the grid
    // stays empty.
    TResumoDIFAL::FiltrarUFAnalitico(CDS_Analitico, uf.isEmpty() ? QStringLiteral("XX") : uf);
    FormatarColunas(CDS_Analitico);
    FObjetoNegocio->CarregarDIFALItem(CDS_Item, contrib, estab, QString(), DataInicial, DataFinal);
    // Read only now, after the state filter, so the number belongs to an invoice of the selected
    // state.
    const QString doc = DocumentoAnalitico();
    // The items are identified by state and document together; if either is missing, the
    // placeholders below are used for both.
    const bool ambos = !uf.isEmpty() && !doc.isEmpty();
    TResumoDIFAL::FiltrarItem(CDS_Item, ambos ? uf : QStringLiteral("XX"),
                              ambos ? doc : QStringLiteral("0"));
    FormatarColunas(CDS_Item);
    FObjetoNegocio->CarregarDIFALProduto(CDS_Produto, contrib, estab, QString(), DataInicial,
                                         DataFinal);
    TResumoDIFAL::FiltrarProdutoUF(CDS_Produto, ambos ? uf : QStringLiteral("XX"));

    const auto t = TResumoDIFAL::CalcularTotaisSintetico(CDS_Sintetico);
    lblTotDebito->setText(Valor(t.TotDebito));
    lblTotAjusteDebito->setText(Valor(t.TotAjusteDebito));
    lblTotFCPDeb->setText(Valor(t.TotFCPDebito));
    lblTotCredito->setText(Valor(t.TotCredito));
    lblTotAjusteCredito->setText(Valor(t.TotAjusteCredito));
    lblTotFCPCred->setText(Valor(t.TotFCPCredito));
    lblTotSdoDev->setText(Valor(t.TotSdoDev));
    lblTotSdoCred->setText(Valor(t.TotSdoCred));
    lblTotSdoAtual->setText(Valor(t.TotSdoAtual));
    // Called directly because the handler was held back during the loads.
    TotaisAnaliticos();
    HabilitarCalculo = true;
}

// Follows the current ledger row. Filtering the invoices may in turn signal DS_Analitico, whose
// handler then brings the items into line. With no state selected, the existing filter is kept.
void TF_ViewResumoDIFAL::DS_SinteticoDataChange() {
    if (!FObjetoNegocio)
        return;
    const QString uf = UFSintetico();
    if (uf.isEmpty())
        return;
    TResumoDIFAL::FiltrarUFAnalitico(CDS_Analitico, uf);
    if (HabilitarCalculo)
        TotaisAnaliticos();
}

// Refilters only when both the state and the document are known; otherwise the items keep the
// filter they had.
void TF_ViewResumoDIFAL::DS_AnaliticoDataChange() {
    if (!FObjetoNegocio)
        return;
    const QString uf = UFSintetico();
    const QString doc = DocumentoAnalitico();
    if (!uf.isEmpty() && !doc.isEmpty())
        TResumoDIFAL::FiltrarItem(CDS_Item, uf, doc);
}

// Each option binds its datasets by the names given here and opens its own template, except that
// the analytic and detailed reports share one. The period comes from the last search, not from the
// editors.
void TF_ViewResumoDIFAL::BB_ImprimirClick() {
    TF_RelViewResumoDIFAL view(this);
    if (TField* f = CDS_DadosContribuinte->FindField(QStringLiteral("COD_FESTABELECIMENTO")))
        f->SetEditMask(TDocumentosFiscais::RetornarMascaraCNPJCPFValido(false));
    view.VincularDataSet(QStringLiteral("RDS_DadosContribuinte"), CDS_DadosContribuinte);
    view.FParamRel.DTA_INICIAL = DataInicial;
    view.FParamRel.DTA_FINAL = DataFinal;
    view.FParamRel.UF = TResumoDIFAL::UFToDescricao(Campo(CDS_Analitico, "UF_DESTINO"), true);
    view.FParamRel.DTA_EMISSAO = DT_EMISSAO->date();
    // Taken before the report runs, since printing may move the current rows that these values are
    // read from.
    const QString uf = UFSintetico();
    const QString doc = DocumentoAnalitico();
    const bool ambos = !uf.isEmpty() && !doc.isEmpty();
    // The items filtered to the current invoice again, whatever the print did.
    struct TRestaurarItens {
        TClientDataSet* itens;
        QString uf;
        QString doc;
        bool ativo;
        ~TRestaurarItens() {
            if (ativo)
                TResumoDIFAL::FiltrarItem(itens, uf, doc);
            if (itens->Active())
                itens->First();
        }
    };
    if (rbtSintetico->isChecked()) {
        view.FParamRel.TITULO = QStringLiteral("DIFAL ICMS POR UNIDADE DA FEDERAÇÃO - APURAÇÃO");
        view.FParamRel.EXIBIRDETALHE = true;
        view.VincularDataSet(QStringLiteral("RDS_Sintetico"), CDS_Sintetico);
        view.Mostrar(QStringLiteral("Rel_ResumoDIFALSint.fr3"));
        // Returns the ledger to its first row after the report has gone through it; the invoices
        // follow through DS_SinteticoDataChange when the source signals the move.
        CDS_Sintetico->First();
    } else if (rbtAnalitico->isChecked() || rbtDetalhado->isChecked()) {
        // Both options use the same template and datasets; only the title and EXIBIRDETALHE tell
        // them apart.
        const bool detalhado = rbtDetalhado->isChecked();
        view.FParamRel.TITULO =
            detalhado ? QStringLiteral("DIFAL ICMS POR UNIDADE DA FEDERAÇÃO - DETALHADO")
                      : QStringLiteral("DIFAL ICMS POR UNIDADE DA FEDERAÇÃO - ANALÍTICO");
        view.FParamRel.EXIBIRDETALHE = detalhado;
        view.VincularDataSet(QStringLiteral("RDS_Analitico"), CDS_Analitico);
        view.VincularDataSet(QStringLiteral("RDS_Item"), CDS_Item);
        // Every invoice of the state prints its own items: the items of the whole state.
        TRestaurarItens restaurar{CDS_Item, uf, doc, ambos};
        if (ambos)
            TResumoDIFAL::FiltrarItemUF(CDS_Item, uf);
        view.Mostrar(QStringLiteral("Rel_ResumoDIFALAna.fr3"));
        CDS_Analitico->First();
    } else if (rbtSoDetalhes->isChecked()) {
        view.FParamRel.TITULO =
            QStringLiteral("DIFAL ICMS POR UNIDADE DA FEDERAÇÃO - DETALHADO - ÍTENS");
        view.VincularDataSet(QStringLiteral("RDS_Item"), CDS_Item);
        TRestaurarItens restaurar{CDS_Item, uf, doc, ambos};
        if (ambos)
            TResumoDIFAL::FiltrarItemUF(CDS_Item, uf);
        view.Mostrar(QStringLiteral("Rel_ResumoDIFALDetalhe.fr3"));
    } else if (rbtProduto->isChecked()) {
        view.FParamRel.TITULO = QStringLiteral("DIFAL ICMS POR UNIDADE DA FEDERAÇÃO - PRODUTO");
        view.VincularDataSet(QStringLiteral("RDS_Produto"), CDS_Produto);
        // Moving through the ledger does not touch CDS_Produto, so its filter may still be for the
        // state that was current at search time. It is brought to the selected state here, just
        // before printing.
        if (ambos)
            TResumoDIFAL::FiltrarProdutoUF(CDS_Produto, uf);
        // Applies the same state filter again after the print and goes back to the first product,
        // whether Mostrar returns or throws.
        struct TProdutos {
            TClientDataSet* p;
            QString uf;
            bool ativo;
            ~TProdutos() {
                if (ativo)
                    TResumoDIFAL::FiltrarProdutoUF(p, uf);
                if (p->Active())
                    p->First();
            }
        } depois{CDS_Produto, uf, ambos};
        view.Mostrar(QStringLiteral("Rel_ResumoDIFALProduto.fr3"));
    }
}
