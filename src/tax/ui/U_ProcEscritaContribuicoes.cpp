#include "U_ProcEscritaContribuicoes.h"

#include <QAction>
#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <memory>
#include <vector>

#include "U_AjusteTela.h"
#include "U_ApuraSPED.h"
#include "U_ArquivoIni.h"
#include "U_ClientDataSet.h"
#include "U_ComboVorstal.h"
#include "U_ConexaoServidor.h"
#include "U_Contribuinte.h"
#include "U_ControleEscritaContribuicoes.h"
#include "U_DBGridVorstal.h"
#include "U_DM_Dados.h"
#include "U_DataSource.h"
#include "U_EscritaMensal.h"
#include "U_Estabelecimento.h"
#include "U_Field.h"
#include "U_FiltrosEscrita.h"
#include "U_FuncoesBasicas.h"
#include "U_FuncoesVisuais.h"
#include "U_GrupoBotoes.h"
#include "U_PainelStatus.h"
#include "U_PeriodoApuracao.h"
#include "U_ProtocoloEnvio.h"
#include "U_RelFiscais.h"
#include "U_RelViewPISCOFINSNC.h"
#include "U_ccontribapur.h"

namespace {

const QString kStatusVazio = QStringLiteral("Status ()");
const QString kFormatoValor = QStringLiteral("#,##0.00");

// The grid's columns: field and caption.
const char* const kColunas[][2] = {
    {"MES_EXTENSO", "Período"},         {"DES_STATUS_ESCRITA", "Situação"},
    {"DTA_STATUS_ESCRITA", "Data"},     {"PERIODO_APURADO", "Período Apurado"},
    {"DES_ESCRITURACAO", "Tipo Envio"}, {"NUM_RECIBO_ENVIO", "Protocolo de Envio"},
    {"NOM_USUARIO", "Escriturário"}};

// The summary of one contribution: caption, field, from the balance dataset. The two captions
// whose field depends on the regime name the non-cumulative field here.
struct TLinhaResumo {
    const char* Rotulo;
    const char* Campo;
    bool Saldo;
};
const TLinhaResumo kResumo[] = {{"Total de Débitos do Período", "VLR_TOT_CONT_NC_PER", false},
                                {"Créditos Utilizados do Período", "VLR_TOT_CRED_DESC", false},
                                {"Total à Recolher", "VLR_TOT_CONT_REC", false},
                                {"Crédito à Transportar", "VLR_SLD_CRED_TRANSP", true},
                                {"Utilização Crédito Anterior", "VLR_TOT_CRED_DESC_ANT", false},
                                {"Resíduo de Créditos do Período", "VLR_SLD_CRED_PER", true},
                                {"Total de Crédito Anterior", "VLR_SLD_CRED_ANT", true}};
// The detail groups: caption, fields.
struct TGrupoDetalhe {
    const char* Titulo;
    std::vector<std::pair<const char*, const char*>> Valores;
};

void ConectarBotao(QAbstractButton* b, QObject* contexto, std::function<void()> f) {
    QObject::connect(b, &QAbstractButton::clicked, contexto, [f] { f(); });
}

}  // namespace

TF_ProcEscritaContribuicoes::TF_ProcEscritaContribuicoes(QWidget* parent)
    : TF_ProcessamentoPadrao(parent) {
    Montar();
}

TF_ProcEscritaContribuicoes::~TF_ProcEscritaContribuicoes() {
    // The grid's source goes before the period object that owns its dataset.
    if (DS_Escritas != nullptr)
        DS_Escritas->SetDataSet(nullptr);
}

TControleEscritaContribuicoes* TF_ProcEscritaContribuicoes::Escrita() const {
    return qobject_cast<TControleEscritaContribuicoes*>(ObjetoNegocio());
}

void TF_ProcEscritaContribuicoes::Montar() {
    setObjectName(QStringLiteral("F_ProcEscritaContribuicoes"));
    auto* corpo = new QVBoxLayout();

    auto* barra = new QWidget(this);
    barra->setObjectName(QStringLiteral("gbrProcessamento"));
    auto* lb = new QHBoxLayout(barra);
    lb->setContentsMargins(0, 0, 0, 0);
    auto grupo = [barra, lb](const QString& titulo) {
        return GrupoBotoes::Novo(barra, lb, titulo, Qt::Horizontal);
    };
    const auto botao = GrupoBotoes::Botao;
    QGroupBox* escrituracao = grupo(QStringLiteral("Escrituração:"));
    btbAbrir = botao(escrituracao, "btbAbrir", QStringLiteral("&Reabertura"));
    btbApurar = new QToolButton(escrituracao);
    btbApurar->setObjectName(QStringLiteral("btbApurar"));
    btbApurar->setText(QStringLiteral("&Apuração"));
    btbApurar->setPopupMode(QToolButton::InstantPopup);
    M_Escrituracoes = new QMenu(btbApurar);
    M_Escrituracoes->setObjectName(QStringLiteral("M_Escrituracoes"));
    MI_ApuracaoFechada = M_Escrituracoes->addAction(QStringLiteral("Apuração Mês Completo"));
    MI_ApuracaoFechada->setObjectName(QStringLiteral("MI_ApuracaoFechada"));
    MI_ApuracaoParcial = M_Escrituracoes->addAction(QStringLiteral("Apuração Mês Parcial"));
    MI_ApuracaoParcial->setObjectName(QStringLiteral("MI_ApuracaoParcial"));
    btbApurar->setMenu(M_Escrituracoes);
    escrituracao->layout()->addWidget(btbApurar);
    btbFechar = botao(escrituracao, "btbFechar", QStringLiteral("&Fechamento"));
    btbimprimir = botao(escrituracao, "btbimprimir", QStringLiteral("&Imprimir"));
    QGroupBox* protocolo = grupo(QStringLiteral("Protocolo:"));
    btbAlterar = botao(protocolo, "btbAlterar", QStringLiteral("A&lterar"));
    QGroupBox* acoes = grupo(QStringLiteral("Ações:"));
    btbSair = botao(acoes, "btbSair", QStringLiteral("&Sair"));
    BB_Ajuda = botao(acoes, "BB_Ajuda", QStringLiteral("A&juda"));
    G_Status = new TPainelStatus(kStatusVazio, Qt::Horizontal, 1, barra);
    G_Status->setObjectName(QStringLiteral("G_Status"));
    L_Processamento = G_Status->L_Processamento;
    L_PontoProc = G_Status->L_PontoProc;
    PS_Processamento = G_Status->PS_Processamento;
    lb->addWidget(G_Status, 1);
    corpo->addWidget(barra);

    auto* painel = new QGroupBox(QStringLiteral("Painel de Escriturações"), this);
    painel->setObjectName(QStringLiteral("P_Escrituracoes"));
    auto* lp = new QVBoxLayout(painel);
    // The months and the summary under them fit a 768-pixel screen.
    lp->setContentsMargins(lp->contentsMargins().left(), 0, lp->contentsMargins().right(), 0);
    auto* filtros = new QHBoxLayout();
    filtros->addWidget(new QLabel(QStringLiteral("Exercício"), painel));
    sedExercicio = new QSpinBox(painel);
    sedExercicio->setObjectName(QStringLiteral("sedExercicio"));
    sedExercicio->setRange(2012, 2099);
    sedExercicio->setValue(2018);
    filtros->addWidget(sedExercicio);
    filtros->addWidget(new QLabel(QStringLiteral("Estabelecimento"), painel));
    CB_Estabelecimento = new TComboValores(painel);
    CB_Estabelecimento->setObjectName(QStringLiteral("CB_Estabelecimento"));
    CB_Estabelecimento->setEditable(false);
    filtros->addWidget(CB_Estabelecimento, 1);
    lp->addLayout(filtros);
    DS_Escritas = new TDataSource(this);
    DS_Escritas->setObjectName(QStringLiteral("DS_Escritas"));
    dbgEscritas = new TDBGridVorstal(painel);
    dbgEscritas->setObjectName(QStringLiteral("dbgEscritas"));
    dbgEscritas->SetReadOnly(true);
    dbgEscritas->SetDataSource(DS_Escritas);
    // The year's twelve months stay in view; the summary takes the height left.
    dbgEscritas->SetLinhasVisiveis(12);
    lp->addWidget(dbgEscritas, 1);
    corpo->addWidget(painel, 1);

    CDS_PIS = new TClientDataSet(this);
    CDS_COFINS = new TClientDataSet(this);
    CDS_SaldoPIS = new TClientDataSet(this);
    CDS_SaldoCOFINS = new TClientDataSet(this);
    PC_Resumo = new QTabWidget(this);
    PC_Resumo->setObjectName(QStringLiteral("TS_Resumo"));
    PC_Resumo->addTab(MontarResumo(QStringLiteral("PIS")), QStringLiteral("PIS"));
    PC_Resumo->addTab(MontarResumo(QStringLiteral("COFINS")), QStringLiteral("COFINS"));
    auto* resumo = new QGroupBox(QStringLiteral("Resumo"), this);
    auto* lr = new QVBoxLayout(resumo);
    lr->setContentsMargins(lr->contentsMargins().left(), 0, lr->contentsMargins().right(), 0);
    lr->addWidget(PC_Resumo);
    corpo->addWidget(resumo);

    TM_Processamento = new QTimer(this);
    TM_Processamento->setObjectName(QStringLiteral("TM_Processamento"));
    TM_Processamento->setInterval(250);
    TM_PausaFinal = new QTimer(this);
    TM_PausaFinal->setObjectName(QStringLiteral("TM_PausaFinal"));
    TM_PausaFinal->setSingleShot(true);
    TM_PausaFinal->setInterval(5000);

    if (auto* raiz = qobject_cast<QBoxLayout*>(layout()))
        raiz->insertLayout(1, corpo, 1);

    ConectarBotao(btbAbrir, this, [this] { btbAbrirClick(); });
    ConectarBotao(btbFechar, this, [this] { btbFecharClick(); });
    ConectarBotao(btbimprimir, this, [this] {
        FuncoesVisuais::Protegido([this] { MI_CalcContribPISCOFINS_NCClick(); });
    });
    ConectarBotao(btbAlterar, this, [this] { btbAlterarClick(); });
    ConectarBotao(btbSair, this, [this] { btbSairClick(); });
    ConectarBotao(BB_Ajuda, this, [this] { BB_AjudaClick(); });
    connect(MI_ApuracaoFechada, &QAction::triggered, this, [this] { MI_ApuracaoFechadaClick(); });
    connect(MI_ApuracaoParcial, &QAction::triggered, this, [this] { MI_ApuracaoParcialClick(); });
    connect(dbgEscritas, &QAbstractItemView::doubleClicked, this,
            [this] { dbgEscritasDblClick(); });
    connect(DS_Escritas, &TDataSource::DataChange, this, [this] { DS_DadosDataChange(); });
    connect(DS_Escritas, &TDataSource::StateChange, this, [this] { DS_DadosStateChange(); });
    connect(CB_Estabelecimento, &QComboBox::currentIndexChanged, this,
            [this] { FuncoesVisuais::Protegido([this] { CB_EstabelecimentoChange(); }); });
    connect(sedExercicio, &QSpinBox::valueChanged, this,
            [this] { FuncoesVisuais::Protegido([this] { sedExercicioChange(); }); });
    connect(TM_Processamento, &QTimer::timeout, this, [this] { TM_ProcessamentoTimer(); });
    connect(TM_PausaFinal, &QTimer::timeout, this, [this] {
        PontoProc.clear();
        PercProc = 0;
        TM_ProcessamentoTimer();
    });
    HabilitarBotoes(false);
    btbAlterar->setEnabled(false);
}

QWidget* TF_ProcEscritaContribuicoes::MontarResumo(const QString& Contribuicao) {
    auto* pagina = new QTabWidget(this);
    pagina->setObjectName(QStringLiteral("PC_") + Contribuicao);
    auto* resumo = new QWidget(pagina);
    auto* g = new QGridLayout(resumo);
    auto valor = [this, &Contribuicao](QWidget* pai, const QString& rotulo, const QString& campo,
                                       bool saldo) {
        auto* l = new QLabel(pai);
        l->setObjectName(QStringLiteral("E_") + Contribuicao + QLatin1Char('_') + campo);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        auto* r = new QLabel(rotulo, pai);
        FResumo.insert(Contribuicao + QLatin1Char('|') + rotulo, TValorResumo{r, l, campo, saldo});
        return std::pair{r, l};
    };
    auto* comp = new QLabel(resumo);
    comp->setObjectName(QStringLiteral("E_") + Contribuicao + QStringLiteral("_MES_EXTENSO"));
    g->addWidget(new QLabel(QStringLiteral("Competência"), resumo), 0, 0);
    g->addWidget(comp, 0, 1);
    FResumo.insert(Contribuicao + QStringLiteral("|Competência"),
                   TValorResumo{nullptr, comp, QStringLiteral("MES_EXTENSO"), false});
    // Three captions and values a row, the month's first, so that the summary shows whole
    // under the months.
    int posicao = 1;
    for (const TLinhaResumo& r : kResumo) {
        QString rotulo = QString::fromUtf8(r.Rotulo);
        if (Contribuicao == QLatin1String("COFINS") &&
            rotulo == QLatin1String("Total de Crédito Anterior"))
            rotulo = QStringLiteral("Total de Créditos Anterior");
        const auto [rl, vl] = valor(resumo, rotulo, QString::fromLatin1(r.Campo), r.Saldo);
        g->addWidget(rl, posicao / 3, (posicao % 3) * 2);
        g->addWidget(vl, posicao / 3, (posicao % 3) * 2 + 1);
        ++posicao;
    }
    pagina->addTab(AjusteTela::RolagemVertical(resumo, pagina),
                   QStringLiteral("Resumo da Apuração"));

    auto* detalhe = new QWidget(pagina);
    // The groups two by two.
    auto* ld = new QGridLayout(detalhe);
    int caixas = 0;
    const TGrupoDetalhe grupos[] = {{"Apuração Regime Não Cumulativo",
                                     {{"Debitos", "VLR_TOT_CONT_NC_PER"},
                                      {"Credito Utilizado", "VLR_TOT_CRED_DESC"},
                                      {"Credito Ant. Util.", "VLR_TOT_CRED_DESC_ANT"},
                                      {"SubTotal", "VLR_TOT_CONT_NC_DEV"},
                                      {"Cred. Ret Fonte", "VLR_RET_NC"},
                                      {"Outras Deduções", "VLR_OUT_DED_NC"},
                                      {"(A) Recolhimento", "VLR_CONT_NC_REC"}}},
                                    {"Apuração Regime Cumulativo",
                                     {{"Debitos", "VLR_TOT_CONT_CUM_PER"},
                                      {"Cred. Ret. Fonte", "VLR_RET_CUM"},
                                      {"Outras Deduções", "VLR_OUT_DED_CUM"},
                                      {"(B) Recolhimento", "VLR_CONT_CUM_REC"}}},
                                    {"Valor Total da Contribuição a Recolher/Pagar (-)",
                                     {{"Total Recolhimento", "VLR_TOT_CONT_REC"}}},
                                    {"Saldos de Créditos à Utilizar em períodos Futuros (+)",
                                     {{"Saldo Cred. Anterior", "VLR_SLD_CRED_ANT"},
                                      {"Resíduo Credito Per.", "VLR_SLD_CRED_PER"},
                                      {"Sld. à Transportar", "VLR_SLD_CRED_TRANSP"}}}};
    for (const TGrupoDetalhe& gd : grupos) {
        auto* caixa = new QGroupBox(QString::fromUtf8(gd.Titulo), detalhe);
        auto* lg = new QGridLayout(caixa);
        int coluna = 0;
        for (const auto& [rotulo, campo] : gd.Valores) {
            auto* r = new QLabel(QString::fromUtf8(rotulo), caixa);
            auto* v = new QLabel(caixa);
            v->setObjectName(QStringLiteral("D_") + Contribuicao + QLatin1Char('_') +
                             QString::fromLatin1(campo));
            const bool saldo = QByteArray(campo).startsWith("VLR_SLD");
            FResumo.insert(Contribuicao + QStringLiteral("|D:") + QString::fromUtf8(gd.Titulo) +
                               QLatin1Char(':') + QString::fromUtf8(rotulo),
                           TValorResumo{r, v, QString::fromLatin1(campo), saldo});
            lg->addWidget(r, 0, coluna);
            lg->addWidget(v, 1, coluna);
            ++coluna;
        }
        ld->addWidget(caixa, caixas / 2, caixas % 2);
        ++caixas;
    }
    // Wider than a small main window: it scrolls sideways inside its page.
    pagina->addTab(AjusteTela::Rolagem(detalhe, pagina),
                   QStringLiteral("Detalhamento da Apuração"));
    return pagina;
}

void TF_ProcEscritaContribuicoes::ConfigurarFormulario() {
    TF_ProcessamentoPadrao::ConfigurarFormulario();
    FClasseObjeto = &TControleEscritaContribuicoes::staticMetaObject;
    FTituloFormulario = QStringLiteral(".:Módulo de Controle de Escrituração: EFD Contribuições:.");
    FHelpContext = QStringLiteral("ProcEscritaContribuicoes");
}

void TF_ProcEscritaContribuicoes::FormCreate() {
    TF_ProcessamentoPadrao::FormCreate();
    FPISApuracao = TClasseNegocio::Novo<Tccontribapur>(FConexaoServidor);
    FCOFINSApuracao = TClasseNegocio::Novo<Tccontribapur>(FConexaoServidor);
    FContribuinte = TClasseNegocio::Novo<TContribuinte>(FConexaoServidor);
    if (DM_Dados != nullptr && FConexaoServidor != nullptr) {
        FContribuinte->Setcnpj_licenca(DM_Dados->DadosLogin.chave_licenca);
        FContribuinte->cod_fcontribuinte = DM_Dados->DadosLogin.cod_contribuinte;
        FContribuinte->Ler();
    }
    if (TControleEscritaContribuicoes* e = Escrita())
        DS_Escritas->SetDataSet(e->DataSetEscrita());
}

void TF_ProcEscritaContribuicoes::showEvent(QShowEvent* event) {
    TF_ProcessamentoPadrao::showEvent(event);
    if (!FMostrado) {
        FMostrado = true;
        FuncoesVisuais::Protegido([this] { FormShow(); });
    }
}

void TF_ProcEscritaContribuicoes::FormShow() {
    if (TControleEscritaContribuicoes* e = Escrita())
        e->flg_livro_fiscal = QStringLiteral("C");
    CarregarEstabelecimentos();
    PegarAno();
}

void TF_ProcEscritaContribuicoes::CarregarEstabelecimentos() {
    if (FiltrosEscrita::PreencherEstabelecimentos(FConexaoServidor, *CB_Estabelecimento))
        CarregarEscrituracoes();
}

void TF_ProcEscritaContribuicoes::PegarAno() {
    if (FiltrosEscrita::AplicarAnoPadrao(*sedExercicio))
        CarregarEscrituracoes();
}

bool TF_ProcEscritaContribuicoes::EstabelecimentoEscolhido() const {
    return FiltrosEscrita::EstabelecimentoEscolhido(*CB_Estabelecimento);
}

void TF_ProcEscritaContribuicoes::CarregarEscrituracoes() {
    TControleEscritaContribuicoes* e = Escrita();
    if (e == nullptr)
        return;
    const QString estabelecimento = CB_Estabelecimento->Value().trimmed();
    if (estabelecimento.isEmpty() || estabelecimento == QLatin1String("0")) {
        e->DataSetEscrita()->Close();
        FecharApuracoes();
        AtualizarBotoes();
        return;
    }
    const int ano = sedExercicio->value();
    if (DM_Dados != nullptr) {
        e->Setcnpj_licenca(DM_Dados->DadosLogin.chave_licenca);
        e->cod_fcontribuinte = DM_Dados->DadosLogin.cod_contribuinte;
        e->cod_escriturario = DM_Dados->DadosLogin.cod_usuario.toLongLong();
        e->Setcod_usuario(e->cod_escriturario);
    }
    e->cod_festabelecimento = estabelecimento;
    e->flg_livro_fiscal = QStringLiteral("C");
    e->dta_ini_exercicio = TDate::FromQDate(QDate(ano, 1, 1));
    e->dta_fim_exercicio = TDate::FromQDate(QDate(ano, 12, 31));
    e->MontarDataSetEscrita();
    TClientDataSet* ds = e->DataSetEscrita();
    for (int i = 0; i < ds->FieldCount(); ++i)
        ds->Fields(i)->SetVisible(false);
    for (const auto& c : kColunas)
        if (TField* f = ds->FindField(QString::fromLatin1(c[0]))) {
            f->SetVisible(true);
            f->SetDisplayLabel(QString::fromUtf8(c[1]));
        }
    // Which summary figures the two regime-bound captions show.
    const bool cumulativo =
        FContribuinte != nullptr && FContribuinte->flg_inc_trib == QLatin1String("2");
    for (const QString& c : {QStringLiteral("PIS"), QStringLiteral("COFINS")}) {
        FResumo[c + QStringLiteral("|Total de Débitos do Período")].Campo =
            cumulativo ? QStringLiteral("VLR_TOT_CONT_CUM_PER")
                       : QStringLiteral("VLR_TOT_CONT_NC_PER");
        FResumo[c + QStringLiteral("|Créditos Utilizados do Período")].Campo =
            cumulativo ? QStringLiteral("VLR_OUT_DED_CUM") : QStringLiteral("VLR_TOT_CRED_DESC");
    }
    DS_DadosDataChange();
}

int TF_ProcEscritaContribuicoes::MesEscrita() const {
    const TControleEscritaContribuicoes* e = Escrita();
    return e != nullptr ? e->mes_escrita.toInt() : 0;
}

void TF_ProcEscritaContribuicoes::HabilitarBotoes(bool Habilitar) {
    for (QWidget* b : {static_cast<QWidget*>(btbAbrir), static_cast<QWidget*>(btbApurar),
                       static_cast<QWidget*>(btbFechar), static_cast<QWidget*>(btbimprimir)})
        b->setEnabled(Habilitar);
    MI_ApuracaoFechada->setEnabled(Habilitar);
    MI_ApuracaoParcial->setEnabled(Habilitar);
}

void TF_ProcEscritaContribuicoes::AtualizarBotoes() {
    const TControleEscritaContribuicoes* e = Escrita();
    const TClientDataSet* ds = e != nullptr ? e->DataSetEscrita() : nullptr;
    const bool linhas = ds != nullptr && ds->Active() && !ds->IsEmpty();
    const bool habilitar = linhas && EstabelecimentoEscolhido();
    HabilitarBotoes(habilitar);
    btbAlterar->setEnabled(habilitar &&
                           ds->FieldByName(QStringLiteral("flg_status_escrita"))->AsString() ==
                               QLatin1String("F"));
}

void TF_ProcEscritaContribuicoes::DS_DadosDataChange() {
    TControleEscritaContribuicoes* e = Escrita();
    if (e == nullptr)
        return;
    TClientDataSet* ds = e->DataSetEscrita();
    if (!ds->Active() || ds->IsEmpty()) {
        AtualizarBotoes();
        FecharApuracoes();
        return;
    }
    e->mes_escrita = ds->FieldByName(QStringLiteral("mes_escrita"))->AsString();
    AtualizarBotoes();
    const QString status = ds->FieldByName(QStringLiteral("flg_status_escrita"))->AsString();
    if (status == QLatin1String("F") || status == QLatin1String("X") ||
        status == QLatin1String("Y"))
        FuncoesVisuais::Protegido([this] { CarregarApuracoes(); });
    else
        FecharApuracoes();
}

void TF_ProcEscritaContribuicoes::DS_DadosStateChange() {
    HabilitarBotoes(false);
    btbAlterar->setEnabled(false);
}

void TF_ProcEscritaContribuicoes::CarregarApuracao(const QString& Tipo, Tccontribapur& Apuracao,
                                                   TClientDataSet& Dados, TClientDataSet& Saldo) {
    TClientDataSet* ds = Escrita()->DataSetEscrita();
    Apuracao.DataSetToAtributo(ds);
    Apuracao.Setcnpj_licenca(Escrita()->cnpj_licenca());
    Apuracao.flg_tipo_contrib = Tipo;
    FConexaoServidor->AbrirSQL(Apuracao.SQLListaCadastro(), Dados);
    Apuracao.FormatarDataSet(&Dados);
    FConexaoServidor->AbrirSQL(
        ApuraSPED::SQLApuraSaldosCredContrib(
            ds->FieldByName(QStringLiteral("cod_fcontribuinte"))->AsString(), Tipo, QString(),
            FConexaoServidor, ds->FieldByName(QStringLiteral("dta_ini_escrita"))->AsDate(),
            ds->FieldByName(QStringLiteral("dta_fim_escrita"))->AsDate()),
        Saldo);
    for (int i = 0; i < Saldo.FieldCount(); ++i)
        Saldo.Fields(i)->SetDisplayFormat(kFormatoValor);
}

void TF_ProcEscritaContribuicoes::CarregarApuracoes() {
    CarregarApuracao(QStringLiteral("1"), *FPISApuracao, *CDS_PIS, *CDS_SaldoPIS);
    CarregarApuracao(QStringLiteral("2"), *FCOFINSApuracao, *CDS_COFINS, *CDS_SaldoCOFINS);
    MostrarResumo();
}

void TF_ProcEscritaContribuicoes::FecharApuracoes() {
    for (TClientDataSet* ds : {CDS_PIS, CDS_COFINS, CDS_SaldoPIS, CDS_SaldoCOFINS})
        ds->Close();
    MostrarResumo();
}

void TF_ProcEscritaContribuicoes::MostrarResumo() {
    const TClientDataSet* ds = Escrita() != nullptr ? Escrita()->DataSetEscrita() : nullptr;
    for (auto it = FResumo.begin(); it != FResumo.end(); ++it) {
        const bool pis = it.key().startsWith(QLatin1String("PIS|"));
        QString texto;
        if (it->Campo == QLatin1String("MES_EXTENSO")) {
            if (CDS_PIS->Active() && ds != nullptr && ds->Active() && !ds->IsEmpty())
                texto = ds->FieldByName(QStringLiteral("mes_extenso"))->AsString();
        } else {
            TClientDataSet* fonte =
                it->Saldo ? (pis ? CDS_SaldoPIS : CDS_SaldoCOFINS) : (pis ? CDS_PIS : CDS_COFINS);
            if (fonte->Active() && !fonte->IsEmpty())
                if (const TField* f = fonte->FindField(it->Campo))
                    texto = f->DisplayText();
        }
        it->Valor->setText(texto);
    }
}

QString TF_ProcEscritaContribuicoes::ValorResumo(const QString& Contribuicao,
                                                 const QString& Rotulo) const {
    const auto it = FResumo.constFind(Contribuicao + QLatin1Char('|') + Rotulo);
    return it == FResumo.constEnd() ? QString() : it->Valor->text();
}

void TF_ProcEscritaContribuicoes::CopiarLinha() {
    Escrita()->DataSetToAtributoFixo(Escrita()->DataSetEscrita());
}

void TF_ProcEscritaContribuicoes::btbAbrirClick() {
    TControleEscritaContribuicoes* e = Escrita();
    if (e == nullptr || !e->DataSetEscrita()->Active())
        return;
    const int posicao = e->DataSetEscrita()->RecNo();
    HabilitarBotoes(false);
    try {
        CopiarLinha();
        e->SetFlgControlaTransacao(true);
        e->EfetuarAberturaEscrita();
        CarregarEscrituracoes();
        e->DataSetEscrita()->SetRecNo(posicao);
        AtualizarBotoes();
    } catch (...) {
        FuncoesVisuais::MostrarExcecao();
    }
}

void TF_ProcEscritaContribuicoes::MI_ApuracaoFechadaClick() {
    const int mes = MesEscrita();
    if (mes < 1 || mes > 12)
        return;
    const QDate ini(sedExercicio->value(), mes, 1);
    Apurar(ini, FuncoesBasicas::PegarUltimoDiaMes(ini));
}

void TF_ProcEscritaContribuicoes::MI_ApuracaoParcialClick() {
    const int mes = MesEscrita();
    if (mes < 1 || mes > 12)
        return;
    const QDate inicio(sedExercicio->value(), mes, 1);
    TF_PeriodoApuracao periodo(this, inicio);
    periodo.exec();
    if (periodo.PeriodoInicial().isEmpty() || periodo.PeriodoFinal().isEmpty())
        return;
    Apurar(QDate(inicio.year(), mes, periodo.PeriodoInicial().toInt()),
           QDate(inicio.year(), mes, periodo.PeriodoFinal().toInt()));
}

void TF_ProcEscritaContribuicoes::Apurar(const QDate& DtaIni, const QDate& DtaFin) {
    TControleEscritaContribuicoes* e = Escrita();
    if (e == nullptr || !e->DataSetEscrita()->Active())
        return;
    const int posicao = e->DataSetEscrita()->RecNo();
    TM_PausaFinal->stop();
    HabilitarBotoes(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        CopiarLinha();
        G_Status->setTitle(QStringLiteral("Status (Apurando...)"));
        e->PontoProcessamento = &PontoProc;
        e->PercProcessamento = &PercProc;
        e->SetFlgControlaTransacao(true);
        e->dta_ini_escrita = TDateTime::FromQDate(DtaIni);
        e->dta_fim_escrita = TDateTime::FromQDate(DtaFin);
        TM_Processamento->start();
        e->EfetuarApuracaoEscrita();
    } catch (...) {
        TM_Processamento->stop();
        e->PontoProcessamento = nullptr;
        e->PercProcessamento = nullptr;
        QApplication::restoreOverrideCursor();
        G_Status->setTitle(kStatusVazio);
        FuncoesVisuais::MostrarExcecao();
        return;
    }
    TM_Processamento->stop();
    e->PontoProcessamento = nullptr;
    e->PercProcessamento = nullptr;
    // The last step stays on show for a while, then the two fields are cleared.
    TM_ProcessamentoTimer();
    TM_PausaFinal->start();
    const QString aviso = e->AvisoApuracao;
    try {
        CarregarEscrituracoes();
        e->DataSetEscrita()->SetRecNo(posicao);
        DS_DadosDataChange();
    } catch (...) {
        QApplication::restoreOverrideCursor();
        G_Status->setTitle(kStatusVazio);
        FuncoesVisuais::MostrarExcecao();
        return;
    }
    if (aviso.isEmpty())
        FuncoesVisuais::mensagem(QStringLiteral("Apuração efetuada com Sucesso!"), QString(),
                                 tmpInformacao);
    else
        FuncoesVisuais::mensagem(aviso, QString(), tmpAlerta);
    G_Status->setTitle(kStatusVazio);
    QApplication::restoreOverrideCursor();
    AtualizarBotoes();
}

void TF_ProcEscritaContribuicoes::btbFecharClick() {
    TControleEscritaContribuicoes* e = Escrita();
    if (e == nullptr || !e->DataSetEscrita()->Active())
        return;
    const int posicao = e->DataSetEscrita()->RecNo();
    HabilitarBotoes(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        CopiarLinha();
        e->SetFlgControlaTransacao(true);
        e->EfetuarFechamentoEscrita();
        CarregarEscrituracoes();
        e->DataSetEscrita()->SetRecNo(posicao);
        DS_DadosDataChange();
    } catch (...) {
        QApplication::restoreOverrideCursor();
        FuncoesVisuais::MostrarExcecao();
        return;
    }
    QApplication::restoreOverrideCursor();
}

void TF_ProcEscritaContribuicoes::btbAlterarClick() {
    TControleEscritaContribuicoes* e = Escrita();
    if (e == nullptr || !e->DataSetEscrita()->Active() || e->DataSetEscrita()->IsEmpty())
        return;
    TClientDataSet* ds = e->DataSetEscrita();
    QString tipo = ds->FieldByName(QStringLiteral("flg_status_envio"))->AsString();
    QString recibo = ds->FieldByName(QStringLiteral("num_recibo_envio"))->AsString();
    InformarProtocoloEnvio(tipo, recibo);
    if (!EscritaMensal::ProtocoloValido(tipo, recibo))
        return;
    const int posicao = ds->RecNo();
    try {
        CopiarLinha();
        EscritaMensal::GravarProtocoloEnvio(*e, tipo, recibo);
        CarregarEscrituracoes();
        ds->SetRecNo(posicao);
        DS_DadosDataChange();
    } catch (...) {
        FuncoesVisuais::MostrarExcecao();
        return;
    }
    FuncoesVisuais::mensagem(QStringLiteral("Protocolo gravado com Sucesso!"), QString(),
                             tmpInformacao);
}

void TF_ProcEscritaContribuicoes::dbgEscritasDblClick() {
    if (btbAlterar->isEnabled())
        btbAlterarClick();
}

void TF_ProcEscritaContribuicoes::MI_CalcContribPISCOFINS_NCClick() {
    if (!EstabelecimentoEscolhido() || Escrita() == nullptr)
        return;
    const int mes = MesEscrita();
    if (mes < 1 || mes > 12)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    G_Status->setTitle(QStringLiteral("Status (Gerando Relatório...)"));
    struct TRestaurar {
        TF_ProcEscritaContribuicoes* f;
        ~TRestaurar() {
            f->G_Status->setTitle(kStatusVazio);
            QApplication::restoreOverrideCursor();
        }
    } restaurar{this};
    const QString ano = QString::number(sedExercicio->value());
    const QString competencia = QStringLiteral("%1/%2").arg(mes, 2, 10, QLatin1Char('0')).arg(ano);
    const QDate ini(sedExercicio->value(), mes, 1);
    const QDate fim = FuncoesBasicas::PegarUltimoDiaMes(ini);
    const QString contribuinte =
        DM_Dados != nullptr ? DM_Dados->DadosLogin.cod_contribuinte : QString();

    TParamRelPISCOFINSNC parametros;
    parametros.COMPETENCIA = competencia;
    parametros.CONTRIBUINTE =
        FContribuinte != nullptr ? FContribuinte->nom_contribuinte : QString();
    parametros.CNPJ = CB_Estabelecimento->Value();
    TF_RelViewPISCOFINSNC view(parametros);
    TRelFiscais rel(FConexaoServidor);
    using TBuilder =
        QString (TRelFiscais::*)(const QDate&, const QDate&, const QString&, const QString&) const;
    const struct {
        const char* Nome;
        TBuilder Consulta;
        const char* Flg;
    } consultas[] = {{"RDS_DEBITOS_VENDAS", &TRelFiscais::SQLDebitos, "3"},
                     {"RDS_DEBITOS_SERVICOS", &TRelFiscais::SQLDebitos, "1"},
                     {"RDS_DEBITOS_DC", &TRelFiscais::SQLDebitos, "D"},
                     {"RDS_DEBITOS_AJUSTES", &TRelFiscais::SQLAjustes, "1"},
                     {"RDS_CREDITOS_SERVICOS", &TRelFiscais::SQLCreditos, "0"},
                     {"RDS_CREDITOS_COMPRAS", &TRelFiscais::SQLCreditos, "2"},
                     {"RDS_CREDITOS_DEVOLUCAO", &TRelFiscais::SQLCreditos, "D"},
                     {"RDS_CREDITOS_AGUA", &TRelFiscais::SQLCreditos, "AG"},
                     {"RDS_CREDITOS_TELEFONIA", &TRelFiscais::SQLCreditos, "TL"},
                     {"RDS_CREDITOS_ENERGIA", &TRelFiscais::SQLCreditos, "EE"},
                     {"RDS_CREDITOS_GAS", &TRelFiscais::SQLCreditos, "G"},
                     {"RDS_CREDITOS_CONSUMIDOR", &TRelFiscais::SQLCreditos, "VC"},
                     {"RDS_CREDITOS_DEMAIS", &TRelFiscais::SQLCreditos, "DD"},
                     {"RDS_CREDITOS_AJUSTES", &TRelFiscais::SQLAjustes, "0"}};
    std::vector<std::unique_ptr<TClientDataSet>> dados;
    for (const auto& c : consultas) {
        auto ds = std::make_unique<TClientDataSet>();
        FConexaoServidor->AbrirSQL(
            (rel.*c.Consulta)(ini, fim, QString::fromLatin1(c.Flg), contribuinte), *ds);
        view.VincularDataSet(QString::fromLatin1(c.Nome), ds.get());
        dados.push_back(std::move(ds));
    }
    // A month not computed prints its summary blocks empty.
    const bool apuracoesAbertas = CDS_PIS->Active();
    if (!apuracoesAbertas) {
        CarregarApuracao(QStringLiteral("1"), *FPISApuracao, *CDS_PIS, *CDS_SaldoPIS);
        CarregarApuracao(QStringLiteral("2"), *FCOFINSApuracao, *CDS_COFINS, *CDS_SaldoCOFINS);
    }
    view.VincularDataSet(QStringLiteral("RDS_APURACAOPIS"), CDS_PIS);
    view.VincularDataSet(QStringLiteral("RDS_APURACAOCOFINS"), CDS_COFINS);
    view.VincularDataSet(QStringLiteral("RDS_SALDOPIS"), CDS_SaldoPIS);
    view.VincularDataSet(QStringLiteral("RDS_SALDOCOFINS"), CDS_SaldoCOFINS);
    view.Mostrar();
    if (!apuracoesAbertas)
        FecharApuracoes();
}

void TF_ProcEscritaContribuicoes::TM_ProcessamentoTimer() {
    G_Status->Mostrar(PontoProc, PercProc);
}

void TF_ProcEscritaContribuicoes::CB_EstabelecimentoChange() {
    CarregarEscrituracoes();
}

void TF_ProcEscritaContribuicoes::sedExercicioChange() {
    CarregarEscrituracoes();
}

void TF_ProcEscritaContribuicoes::btbSairClick() {
    close();
}

void TF_ProcEscritaContribuicoes::BB_AjudaClick() {
    AbrirAjudaOnline();
}
