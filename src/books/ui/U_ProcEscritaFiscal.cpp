#include "U_ProcEscritaFiscal.h"

#include <QAction>
#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "U_AjusteTela.h"
#include "U_ClientDataSet.h"
#include "U_ComboVorstal.h"
#include "U_ConexaoServidor.h"
#include "U_ControleEscritaFiscal.h"
#include "U_Field.h"
#include "U_FuncoesBasicas.h"
#include "U_FuncoesVisuais.h"
#include "U_ICMSApuracao.h"
#include "U_ICMSDIFALApuracao.h"
#include "U_ICMSSTApuracao.h"
#include "U_IPIApuracao.h"
#include "U_PainelStatus.h"
#include "U_PeriodoApuracao.h"
#include "U_VorstalException.h"

namespace {

const QString kStatusVazio = QStringLiteral("Status ()");

struct TLinha {
    const char* Grupo;
    const char* Rotulo;
    const char* Campo;
};
const TLinha kICMS[] = {{"Débitos (-)", "Vlr. Total Débitos", "vlr_tot_debitos"},
                        {"Débitos (-)", "Vlr. Ajuste Débitos", "vlr_aj_debitos"},
                        {"Débitos (-)", "Vlr. tot. Aj. Débitos", "vlr_tot_aj_debitos"},
                        {"Débitos (-)", "Vlr. Estorno Creditos", "vlr_estornos_cred"},
                        {"Débitos (-)", "Total Geral Débitos", "total_geral_debitos"},
                        {"Créditos (+)", "Vlr. Total Créditos", "vlr_tot_creditos"},
                        {"Créditos (+)", "Vlr. Ajuste Créditos", "vlr_aj_creditos"},
                        {"Créditos (+)", "Vlr. tot. Aj. Créditos", "vlr_tot_aj_creditos"},
                        {"Créditos (+)", "Vlr. Estorno Débitos", "vlr_estornos_deb"},
                        {"Créditos (+)", "Total Geral Créditos", "total_geral_creditos"},
                        {"Apuração (=)", "Vlr. Saldo Cred. Ant.", "vlr_sld_credor_ant"},
                        {"Apuração (=)", "Vlr. Saldo Apurado", "vlr_sld_apurado"},
                        {"Apuração (=)", "Vlr. Tot. Deduções", "vlr_tot_ded"},
                        {"Apuração (=)", "Vlr. ICMS Recolher", "vlr_icms_recolher"},
                        {"Apuração (=)", "Sld. à Transportar", "vlr_sld_credor_transportar"},
                        {"Apuração (=)", "Débito Especial", "vlr_deb_esp"}};
const TLinha kICMSST[] = {{"", "UF", "cod_fuf"},
                          {"Débitos (-)", "Vlr. Retenção ST", "vlr_retencao_st"},
                          {"Débitos (-)", "Vlr. Outros Deb. ST", "vlr_out_deb_st"},
                          {"Débitos (-)", "Vlr. Aj. Débitos ST", "vlr_aj_debitos_st"},
                          {"Débitos (-)", "Total Geral Débitos", "total_debitos_st"},
                          {"Créditos (+)", "Vlr. Devolução ST", "vlr_devol_st"},
                          {"Créditos (+)", "Vlr. Ressarc. ST", "vlr_ressarc_st"},
                          {"Créditos (+)", "Vlr. Outros Cred. ST", "vlr_out_cred_st"},
                          {"Créditos (+)", "Vlr. Aj. Créditos ST", "vlr_aj_creditos_st"},
                          {"Créditos (+)", "Total Geral Créditos", "total_creditos_st"},
                          {"Apuração (=)", "Vlr. Saldo Cred. Ant.", "vlr_sld_cred_ant_st"},
                          {"Apuração (=)", "Vlr. Sld. Dev. Apur.", "vlr_sld_dev_ant_st"},
                          {"Apuração (=)", "Vlr. Deduções ST", "vlr_deducoes_st"},
                          {"Apuração (=)", "Vlr. ICMS ST Recol.", "vlr_icms_recol_st"},
                          {"Apuração (=)", "Sld. à Transportar", "vlr_sld_cred_st_transportar"},
                          {"Apuração (=)", "Déb. Especial ST", "vlr_deb_esp_st"}};
const TLinha kIPI[] = {{"Débitos (-)", "Vlr. Débito IPI", "vlr_deb_ipi"},
                       {"Débitos (-)", "Vlr. Outros Débitos", "vlr_od_ipi"},
                       {"Débitos (-)", "Total Débitos IPI", "vlr_tot_deb_ipi"},
                       {"Créditos (+)", "Vlr. Crédito IPI", "vlr_cred_ipi"},
                       {"Créditos (+)", "Vlr. Outros Créditos", "vlr_oc_ipi"},
                       {"Créditos (+)", "Total Créditos IPI", "vlr_tot_cred_ipi"},
                       {"Apuração (=)", "Vlr. Saldo Cred. Ant.", "vlr_sd_ant_ipi"},
                       {"Apuração (=)", " Sld. Cred. à Transp.", "vlr_sc_ipi"},
                       {"Apuração (=)", "Vlr. Saldo Devedor", "vlr_sd_ipi"}};
const TLinha kDIFAL[] = {{"", "UF", "cod_fuf"},
                         {"Apuração (=)", "Vlr. Saldo Cred. Ant.", "VLR_SLD_CRED_ANT_DIFAL"},
                         {"Apuração (=)", "Vlr. Sld. Dev. Apur.", "SALDO_DEV_APURADO"},
                         {"Apuração (=)", "Vlr. Deduções DIFAL", "VLR_DEDUCOES_DIFAL"},
                         {"Apuração (=)", "Vlr. ICMS Recol.", "VLR_RECOL"},
                         {"Apuração (=)", "Sld. à Transportar", "VLR_SLD_CRED_TRANSPORTAR"},
                         {"Apuração (=)", "Déb. Especial", ""},
                         {"DIFAL Débitos (-)", "Vlr. Total Débitos", "VLR_TOT_DEBITOS_DIFAL"},
                         {"DIFAL Débitos (-)", "Vlr. Outros Débitos", "VLR_OUT_DEB_DIFAL"},
                         {"DIFAL Débitos (-)", "Total Geral Débitos", "TOTAL_GERAL_DEBITOS"},
                         {"DIFAL Créditos (+)", "Vlr. Total Créditos", "VLR_TOT_CREDITOS_DIFAL"},
                         {"DIFAL Créditos (+)", "Vlr. Outros Créditos", "VLR_OUT_CRED_DIFAL"},
                         {"DIFAL Créditos (+)", "Total Geral Créditos", "TOTAL_GERAL_CREDITOS"},
                         {"FCP Débitos (-)", "Vlr. Total Débitos", "VLR_TOT_DEB_FCP"},
                         {"FCP Débitos (-)", "Vlr. Outros Débitos", "VLR_OUT_DEB_FCP"},
                         {"FCP Débitos (-)", "Total Geral Débitos", "TOTAL_GERAL_DEBITOS_FCP"},
                         {"FCP Créditos (+)", "Vlr. Total Créditos", "VLR_TOT_CRED_FCP"},
                         {"FCP Créditos (+)", "Vlr. Outros Créditos", "VLR_OUT_CRED_FCP"},
                         {"FCP Créditos (+)", "Total Geral Créditos", "TOTAL_GERAL_CREDITOS_FCP"}};

}  // namespace

TF_ProcEscritaFiscal::TF_ProcEscritaFiscal(QWidget* parent) : TF_EscritasFiscais(parent) {
    MontarPainel();
}

TF_ProcEscritaFiscal::~TF_ProcEscritaFiscal() = default;

void TF_ProcEscritaFiscal::ConfigurarFormulario() {
    TF_EscritasFiscais::ConfigurarFormulario();
    FTituloFormulario = QStringLiteral(".:Módulo de Controle de Escrituração: EFD Fiscal:.");
    FHelpContext = QStringLiteral("ProcEscritaFiscal");
}

void TF_ProcEscritaFiscal::MontarPainel() {
    setObjectName(QStringLiteral("F_ProcEscritaFiscal"));
    auto* layout = G_Escrituracao->layout();
    btbAbrir = new QPushButton(QStringLiteral("&Reabertura"), G_Escrituracao);
    btbAbrir->setObjectName(QStringLiteral("btbAbrir"));
    btbApurar = new QToolButton(G_Escrituracao);
    btbApurar->setObjectName(QStringLiteral("btbApurar"));
    btbApurar->setText(QStringLiteral("&Apuração"));
    btbApurar->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(btbApurar);
    MI_ApuracaoFechada = menu->addAction(QStringLiteral("Apuração Mês Completo"));
    MI_ApuracaoParcial = menu->addAction(QStringLiteral("Apuração Mês Parcial"));
    btbApurar->setMenu(menu);
    btbFechar = new QPushButton(QStringLiteral("&Fechamento"), G_Escrituracao);
    btbFechar->setObjectName(QStringLiteral("btbFechar"));
    layout->removeWidget(btbimprimir);
    layout->addWidget(btbAbrir);
    layout->addWidget(btbApurar);
    layout->addWidget(btbFechar);
    layout->addWidget(btbimprimir);
    auto* imprimir = new QMenu(btbimprimir);
    MI_ApuracaoImpostoICMS = imprimir->addAction(QStringLiteral("Livro de Apuração de ICMS"));
    MI_LivroApuracaoIPI = imprimir->addAction(QStringLiteral("Livro de Apuração do IPI"));
    btbimprimir->setMenu(imprimir);
    G_Status = new TPainelStatus(kStatusVazio, Qt::Horizontal, 1, this);
    G_Status->setObjectName(QStringLiteral("G_Status"));
    FBarra->addWidget(G_Status, 1);

    CDS_ICMS = new TClientDataSet(this);
    CDS_ICMSST = new TClientDataSet(this);
    CDS_ICMSDIFAL = new TClientDataSet(this);
    CDS_IPI = new TClientDataSet(this);
    PC_Resumo = new QTabWidget(this);
    PC_Resumo->setObjectName(QStringLiteral("PC_Resumo"));
    PC_Resumo->addTab(MontarAba(QStringLiteral("ICMS"), CDS_ICMS, false), QStringLiteral("ICMS"));
    PC_Resumo->addTab(MontarAba(QStringLiteral("ICMS ST"), CDS_ICMSST, true),
                      QStringLiteral("ICMS ST"));
    PC_Resumo->addTab(MontarAba(QStringLiteral("IPI"), CDS_IPI, false), QStringLiteral("IPI"));
    PC_Resumo->addTab(MontarAba(QStringLiteral("DIFAL"), CDS_ICMSDIFAL, true),
                      QStringLiteral("DIFAL"));
    auto* resumo = new QGroupBox(QStringLiteral("Resumo"), this);
    auto* lr = new QVBoxLayout(resumo);
    lr->setContentsMargins(lr->contentsMargins().left(), 0, lr->contentsMargins().right(), 0);
    lr->addWidget(PC_Resumo);
    FCorpo->addWidget(resumo);

    TM_Processamento = new QTimer(this);
    TM_Processamento->setInterval(500);
    connect(TM_Processamento, &QTimer::timeout, this, [this] { TM_ProcessamentoTimer(); });
    TM_Processamento->start();

    // What the period actions do not show themselves goes to the standard message box.
    connect(btbAbrir, &QPushButton::clicked, this,
            [this] { FuncoesVisuais::Protegido([this] { btbAbrirClick(); }); });
    connect(btbFechar, &QPushButton::clicked, this,
            [this] { FuncoesVisuais::Protegido([this] { btbFecharClick(); }); });
    connect(MI_ApuracaoFechada, &QAction::triggered, this,
            [this] { FuncoesVisuais::Protegido([this] { MI_ApuracaoFechadaClick(); }); });
    connect(MI_ApuracaoParcial, &QAction::triggered, this,
            [this] { FuncoesVisuais::Protegido([this] { MI_ApuracaoParcialClick(); }); });
    connect(MI_ApuracaoImpostoICMS, &QAction::triggered, this,
            [this] { FuncoesVisuais::Protegido([this] { ImprimirICMS(CDS_ICMS); }); });
    connect(MI_LivroApuracaoIPI, &QAction::triggered, this,
            [this] { FuncoesVisuais::Protegido([this] { ImprimirIPI(CDS_IPI); }); });
    HabilitarBotoes(false);
}

QWidget* TF_ProcEscritaFiscal::MontarAba(const QString& Aba, TClientDataSet* Dados,
                                         bool Navegador) {
    auto* pagina = new QWidget(this);
    auto* lp = new QVBoxLayout(pagina);
    // The page's margins above and below are the tab's frame: the groups get the height.
    const QMargins mp = lp->contentsMargins();
    lp->setContentsMargins(mp.left(), 2, mp.right(), 0);
    lp->setSpacing(2);
    auto* topo = new QHBoxLayout();
    auto* competencia = new QLabel(pagina);
    topo->addWidget(new QLabel(QStringLiteral("Competência"), pagina));
    topo->addWidget(competencia);
    FResumo.insert(Aba + QStringLiteral("|Competência"),
                   TValor{competencia, nullptr, QStringLiteral("mes_extenso")});
    if (Navegador) {
        const std::pair<const char*, std::function<void()>> botoes[] = {
            {"|<", [Dados] { Dados->First(); }},
            {"<", [Dados] { Dados->Prior(); }},
            {">", [Dados] { Dados->Next(); }},
            {">|", [Dados] { Dados->Last(); }}};
        for (const auto& [texto, acao] : botoes) {
            auto* b = new QPushButton(QString::fromLatin1(texto), pagina);
            b->setAutoDefault(false);
            connect(b, &QPushButton::clicked, this, [this, acao, Dados] {
                if (Dados->Active()) {
                    acao();
                    MostrarResumo();
                }
            });
            topo->addWidget(b);
        }
    }
    topo->addStretch();
    lp->addLayout(topo);
    const TLinha* inicio = Aba == QLatin1String("ICMS")      ? std::begin(kICMS)
                           : Aba == QLatin1String("ICMS ST") ? std::begin(kICMSST)
                           : Aba == QLatin1String("IPI")     ? std::begin(kIPI)
                                                             : std::begin(kDIFAL);
    const TLinha* fim = Aba == QLatin1String("ICMS")      ? std::end(kICMS)
                        : Aba == QLatin1String("ICMS ST") ? std::end(kICMSST)
                        : Aba == QLatin1String("IPI")     ? std::end(kIPI)
                                                          : std::end(kDIFAL);
    // The values scroll under the navigation buttons when the window is short.
    auto* valores = new QWidget(pagina);
    valores->setObjectName(QStringLiteral("P_Valores_") + Aba);
    auto* grupos = new QHBoxLayout(valores);
    grupos->setContentsMargins(0, 0, 0, 0);
    QHash<QString, QGridLayout*> porGrupo;
    QHash<QString, int> porGrupoTotal;
    for (const TLinha* l = inicio; l != fim; ++l)
        ++porGrupoTotal[QString::fromUtf8(l->Grupo)];
    for (const TLinha* l = inicio; l != fim; ++l) {
        const QString grupo = QString::fromUtf8(l->Grupo);
        QGridLayout* g = nullptr;
        if (grupo.isEmpty()) {
            auto* rotulo = new QLabel(QString::fromUtf8(l->Rotulo), pagina);
            auto* valor = new QLabel(pagina);
            topo->insertWidget(2, valor);
            topo->insertWidget(2, rotulo);
            FResumo.insert(Aba + QLatin1Char('|') + QString::fromUtf8(l->Rotulo),
                           TValor{valor, Dados, QString::fromLatin1(l->Campo)});
            continue;
        }
        g = porGrupo.value(grupo);
        if (g == nullptr) {
            auto* caixa = new QGroupBox(grupo, pagina);
            g = new QGridLayout(caixa);
            g->setVerticalSpacing(0);
            const QMargins m = g->contentsMargins();
            g->setContentsMargins(m.left(), 0, m.right(), 2);
            porGrupo.insert(grupo, g);
            grupos->addWidget(caixa);
        }
        auto* valor = new QLabel(pagina);
        valor->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Five rows at most, the captions and values side by side: a group of five or fewer
        // takes one pair a row, so that with amounts of millions the groups still show whole
        // side by side on a 1366 wide screen (two pairs a row each took twice the width the
        // screen gives three groups); the rows sit close, so that the groups show whole under
        // the year's months.
        const int pares = (porGrupoTotal.value(grupo) + 4) / 5;
        const int posicao = g->count() / 2;
        g->addWidget(new QLabel(QString::fromUtf8(l->Rotulo), pagina), posicao / pares,
                     (posicao % pares) * 2);
        g->addWidget(valor, posicao / pares, (posicao % pares) * 2 + 1);
        // Captions repeat between groups: the key takes the group when the caption is taken.
        QString chave = Aba + QLatin1Char('|') + QString::fromUtf8(l->Rotulo);
        if (FResumo.contains(chave))
            chave =
                Aba + QLatin1Char('|') + grupo + QLatin1Char('|') + QString::fromUtf8(l->Rotulo);
        FResumo.insert(chave, TValor{valor, Dados, QString::fromLatin1(l->Campo)});
    }
    // The groups as wide as they ask, the room left beyond the last.
    grupos->addStretch(1);
    lp->addWidget(AjusteTela::RolagemVertical(valores, pagina), 1);
    return pagina;
}

void TF_ProcEscritaFiscal::FormCreate() {
    TF_EscritasFiscais::FormCreate();
    FICMSApuracao = TClasseNegocio::Novo<TICMSApuracao>(FConexaoServidor);
    FICMSSTApuracao = TClasseNegocio::Novo<TICMSSTApuracao>(FConexaoServidor);
    FICMSDIFALApuracao = TClasseNegocio::Novo<TICMSDIFALApuracao>(FConexaoServidor);
    FIPIApuracao = TClasseNegocio::Novo<TIPIApuracao>(FConexaoServidor);
}

QList<QPair<QString, QString>> TF_ProcEscritaFiscal::Colunas() const {
    QList<QPair<QString, QString>> c = TF_EscritasFiscais::Colunas();
    c.insert(3, {QStringLiteral("PERIODO_APURADO"), QStringLiteral("Período Apurado")});
    return c;
}

void TF_ProcEscritaFiscal::HabilitarBotoes(bool Habilitar) {
    TF_EscritasFiscais::HabilitarBotoes(Habilitar);
    for (QWidget* b : {static_cast<QWidget*>(btbAbrir), static_cast<QWidget*>(btbApurar),
                       static_cast<QWidget*>(btbFechar)})
        if (b != nullptr)
            b->setEnabled(Habilitar);
    if (MI_ApuracaoFechada != nullptr) {
        MI_ApuracaoFechada->setEnabled(Habilitar);
        MI_ApuracaoParcial->setEnabled(Habilitar);
    }
}

void TF_ProcEscritaFiscal::CarregarApuracoes() {
    if (FICMSApuracao == nullptr)
        return;
    TClientDataSet* ds = DataSetEscrita();
    const QString licenca = Escrita()->cnpj_licenca();
    auto carregar = [&](TClasseNegocio& leitor, TClientDataSet& dados) {
        leitor.DataSetToAtributo(ds);
        leitor.Setcnpj_licenca(licenca);
        FConexaoServidor->AbrirSQL(leitor.SQLListaCadastro(), dados);
        leitor.FormatarDataSet(&dados);
    };
    carregar(*FICMSApuracao, *CDS_ICMS);
    carregar(*FICMSSTApuracao, *CDS_ICMSST);
    carregar(*FICMSDIFALApuracao, *CDS_ICMSDIFAL);
    carregar(*FIPIApuracao, *CDS_IPI);
    MostrarResumo();
}

void TF_ProcEscritaFiscal::FecharApuracoes() {
    for (TClientDataSet* ds : {CDS_ICMS, CDS_ICMSST, CDS_ICMSDIFAL, CDS_IPI})
        if (ds != nullptr)
            ds->Close();
    MostrarResumo();
}

void TF_ProcEscritaFiscal::MostrarResumo() {
    const TClientDataSet* lista = DataSetEscrita();
    for (auto it = FResumo.begin(); it != FResumo.end(); ++it) {
        QString texto;
        if (it->Dados == nullptr) {
            if (lista != nullptr && lista->Active() && !lista->IsEmpty())
                texto = lista->FieldByName(it->Campo)->AsString();
        } else if (!it->Campo.isEmpty() && it->Dados->Active() && !it->Dados->IsEmpty()) {
            if (const TField* f = it->Dados->FindField(it->Campo))
                texto = f->DisplayText();
        }
        it->Valor->setText(texto);
    }
}

QString TF_ProcEscritaFiscal::ValorResumo(const QString& Aba, const QString& Rotulo) const {
    const auto it = FResumo.constFind(Aba + QLatin1Char('|') + Rotulo);
    return it == FResumo.constEnd() ? QString() : it->Valor->text();
}

QDate TF_ProcEscritaFiscal::PrimeiroDia() const {
    bool ok = false;
    const int mes = MesEscrita().toInt(&ok);
    const QDate d = ok ? QDate(sedExercicio->value(), mes, 1) : QDate();
    if (!d.isValid())
        throw EVorstalError(
            QStringLiteral("Mês da escrituração inválido: '%1'.").arg(MesEscrita()));
    return d;
}

bool TF_ProcEscritaFiscal::Executar(const std::function<void()>& Acao) {
    TControleEscritaFiscal* e = Escrita();
    TClientDataSet* ds = DataSetEscrita();
    if (e == nullptr || FOcupado || !ds->Active() || ds->IsEmpty())
        return false;
    const int posicao = ds->RecNo();
    FOcupado = true;
    HabilitarBotoes(false);
    btbAlterar->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    bool ok = true;
    try {
        e->DataSetToAtributoFixo(ds);
        Acao();
    } catch (...) {
        ok = false;
        QApplication::restoreOverrideCursor();
        FOcupado = false;
        AtualizarBotoes();
        FuncoesVisuais::MostrarExcecao();
    }
    if (!ok)
        return false;
    FOcupado = false;
    try {
        CarregarEscritas();
        ds->SetRecNo(posicao);
        DS_DadosDataChange();
    } catch (...) {
        QApplication::restoreOverrideCursor();
        AtualizarBotoes();
        throw;
    }
    QApplication::restoreOverrideCursor();
    return true;
}

void TF_ProcEscritaFiscal::btbAbrirClick() {
    Executar([this] {
        Escrita()->SetFlgControlaTransacao(true);
        Escrita()->EfetuarAberturaEscrita();
    });
}

void TF_ProcEscritaFiscal::btbFecharClick() {
    Executar([this] {
        Escrita()->SetFlgControlaTransacao(true);
        Escrita()->EfetuarFechamentoEscrita();
    });
}

void TF_ProcEscritaFiscal::MI_ApuracaoFechadaClick() {
    const QDate ini = PrimeiroDia();
    Apurar(ini, FuncoesBasicas::PegarUltimoDiaMes(ini));
}

void TF_ProcEscritaFiscal::MI_ApuracaoParcialClick() {
    const QDate inicio = PrimeiroDia();
    QString dia1;
    QString dia2;
    {
        TF_PeriodoApuracao periodo(this, inicio);
        periodo.exec();
        dia1 = periodo.PeriodoInicial();
        dia2 = periodo.PeriodoFinal();
    }
    if (dia1.isEmpty() || dia2.isEmpty())
        return;
    Apurar(QDate(inicio.year(), inicio.month(), dia1.toInt()),
           QDate(inicio.year(), inicio.month(), dia2.toInt()));
}

void TF_ProcEscritaFiscal::Apurar(const QDate& DtaIni, const QDate& DtaFin) {
    TControleEscritaFiscal* e = Escrita();
    if (e == nullptr)
        return;
    const int execucao = ++FExecucao;
    G_Status->setTitle(QStringLiteral("Status (Apurando...)"));
    const bool ok = Executar([&] {
        e->PontoProcessamento = &PontoProc;
        e->PercProcessamento = &PercProc;
        e->dta_ini_escrita = TDateTime::FromQDate(DtaIni);
        e->dta_fim_escrita = TDateTime::FromQDate(DtaFin);
        // One transaction of this window's connection: the ledger rows and the new status
        // commit together, or nothing of the computation stays.
        TConexaoServidor* conexao = FConexaoServidor;
        e->SetFlgControlaTransacao(false);
        conexao->StartTransaction();
        try {
            e->EfetuarApuracaoEscrita();
            conexao->CommitTransaction();
        } catch (...) {
            e->PontoProcessamento = nullptr;
            e->PercProcessamento = nullptr;
            e->SetFlgControlaTransacao(true);
            try {
                if (conexao->InTransaction())
                    conexao->RollBackTransaction();
            } catch (...) {
            }
            G_Status->setTitle(kStatusVazio);
            throw;
        }
        e->PontoProcessamento = nullptr;
        e->PercProcessamento = nullptr;
        e->SetFlgControlaTransacao(true);
    });
    if (!ok)
        return;
    TM_ProcessamentoTimer();
    QTimer::singleShot(PausaFinal, this, [this, execucao] {
        if (execucao != FExecucao)
            return;
        PontoProc.clear();
        PercProc = 0;
        TM_ProcessamentoTimer();
    });
    FuncoesVisuais::mensagem(QStringLiteral("Apuração efetuada com Sucesso!"), QString(),
                             tmpInformacao);
    G_Status->setTitle(kStatusVazio);
}

void TF_ProcEscritaFiscal::TM_ProcessamentoTimer() {
    G_Status->Mostrar(PontoProc, PercProc);
}
