#include "U_EscritasFiscais.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "U_ArquivoIni.h"
#include "U_ClientDataSet.h"
#include "U_ComboVorstal.h"
#include "U_ConexaoServidor.h"
#include "U_ControleEscritaFiscal.h"
#include "U_DBGridVorstal.h"
#include "U_DM_Dados.h"
#include "U_DataSource.h"
#include "U_EscritaMensal.h"
#include "U_Estabelecimento.h"
#include "U_Field.h"
#include "U_FiltrosEscrita.h"
#include "U_FuncoesVisuais.h"
#include "U_ImpressaoLivros.h"
#include "U_ProtocoloEnvio.h"
#include "U_RelatorioPreview.h"
#include "U_VorstalException.h"

namespace {

void MostrarLivro(const TRelatorioPreparado& Relatorio, const QString& Titulo) {
    TF_RelatorioPreview::Apresentar(Relatorio, TDadosPreview{Titulo, {fexPDF, fexRTF}});
}

}  // namespace

TF_EscritasFiscais::TF_EscritasFiscais(QWidget* parent) : TF_ProcessamentoPadrao(parent) {
    Montar();
}

TF_EscritasFiscais::~TF_EscritasFiscais() {
    // The grid's source goes before the period object that owns its dataset.
    if (DS_Dados != nullptr)
        DS_Dados->SetDataSet(nullptr);
}

TControleEscritaFiscal* TF_EscritasFiscais::Escrita() const {
    return qobject_cast<TControleEscritaFiscal*>(ObjetoNegocio());
}

TClientDataSet* TF_EscritasFiscais::DataSetEscrita() const {
    return Escrita() != nullptr ? Escrita()->DataSetEscrita() : nullptr;
}

void TF_EscritasFiscais::Montar() {
    FCorpo = new QVBoxLayout();
    auto* barra = new QWidget(this);
    barra->setObjectName(QStringLiteral("gbrProcessamento"));
    FBarra = new QHBoxLayout(barra);
    FBarra->setContentsMargins(0, 0, 0, 0);
    auto botao = [](QGroupBox* g, const char* nome, const QString& texto) {
        auto* b = new QPushButton(texto, g);
        b->setObjectName(QString::fromLatin1(nome));
        b->setAutoDefault(false);
        g->layout()->addWidget(b);
        return b;
    };
    G_Escrituracao = new QGroupBox(QStringLiteral("Escrituração:"), barra);
    new QHBoxLayout(G_Escrituracao);
    FBarra->addWidget(G_Escrituracao);
    btbimprimir = botao(G_Escrituracao, "btbimprimir", QStringLiteral("&Imprimir"));
    auto* protocolo = new QGroupBox(QStringLiteral("Protocolo:"), barra);
    new QHBoxLayout(protocolo);
    btbAlterar = botao(protocolo, "btbAlterar", QStringLiteral("A&lterar"));
    // Reached only through the grid's double click.
    protocolo->setVisible(false);
    FBarra->addWidget(protocolo);
    auto* acoes = new QGroupBox(QStringLiteral("Ações:"), barra);
    new QHBoxLayout(acoes);
    btbSair = botao(acoes, "btbSair", QStringLiteral("&Sair"));
    BB_Ajuda = botao(acoes, "BB_Ajuda", QStringLiteral("A&juda"));
    FBarra->addWidget(acoes);
    FCorpo->addWidget(barra);

    auto* painel = new QGroupBox(QStringLiteral("Painel de Escriturações"), this);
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
    DS_Dados = new TDataSource(this);
    DS_Dados->setObjectName(QStringLiteral("DS_Dados"));
    dbgEscritas = new TDBGridVorstal(painel);
    dbgEscritas->setObjectName(QStringLiteral("dbgEscritas"));
    dbgEscritas->SetReadOnly(true);
    dbgEscritas->SetDataSource(DS_Dados);
    // The year's twelve months stay in sight.
    dbgEscritas->SetLinhasVisiveis(12);
    lp->addWidget(dbgEscritas, 1);
    FCorpo->addWidget(painel, 1);
    if (auto* raiz = qobject_cast<QBoxLayout*>(layout()))
        raiz->insertLayout(1, FCorpo, 1);

    connect(btbAlterar, &QPushButton::clicked, this,
            [this] { FuncoesVisuais::Protegido([this] { btbAlterarClick(); }); });
    connect(btbSair, &QPushButton::clicked, this, [this] { close(); });
    connect(BB_Ajuda, &QPushButton::clicked, this, [this] { AbrirAjudaOnline(); });
    connect(dbgEscritas, &QAbstractItemView::doubleClicked, this,
            [this] { FuncoesVisuais::Protegido([this] { dbgEscritasDblClick(); }); });
    connect(DS_Dados, &TDataSource::DataChange, this,
            [this] { FuncoesVisuais::Protegido([this] { DS_DadosDataChange(); }); });
    connect(DS_Dados, &TDataSource::StateChange, this, [this] { DS_DadosStateChange(); });
    connect(CB_Estabelecimento, &QComboBox::currentIndexChanged, this,
            [this] { FuncoesVisuais::Protegido([this] { CarregarEscritas(); }); });
    connect(sedExercicio, &QSpinBox::valueChanged, this, [this] {
        const QSignalBlocker bloqueio(sedExercicio);
        FuncoesVisuais::Protegido([this] { CarregarEscritas(); });
    });
    btbimprimir->setEnabled(false);
    btbAlterar->setEnabled(false);
}

void TF_EscritasFiscais::ConfigurarFormulario() {
    TF_ProcessamentoPadrao::ConfigurarFormulario();
    FClasseObjeto = &TControleEscritaFiscal::staticMetaObject;
}

void TF_EscritasFiscais::FormCreate() {
    TF_ProcessamentoPadrao::FormCreate();
    if (TClientDataSet* ds = DataSetEscrita())
        DS_Dados->SetDataSet(ds);
}

void TF_EscritasFiscais::showEvent(QShowEvent* event) {
    TF_ProcessamentoPadrao::showEvent(event);
    if (!FMostrado) {
        FMostrado = true;
        FuncoesVisuais::Protegido([this] { FormShow(); });
    }
}

void TF_EscritasFiscais::FormShow() {
    if (TControleEscritaFiscal* e = Escrita())
        e->flg_livro_fiscal = QStringLiteral("F");
    CarregarEstabelecimentos();
    PegarAno();
}

void TF_EscritasFiscais::CarregarEstabelecimentos() {
    FiltrosEscrita::PreencherEstabelecimentos(FConexaoServidor, *CB_Estabelecimento);
    if (DM_Dados != nullptr && DM_Dados->ArquivoIni() != nullptr)
        CarregarEscritas();
}

void TF_EscritasFiscais::PegarAno() {
    if (FiltrosEscrita::AplicarAnoPadrao(*sedExercicio))
        CarregarEscritas();
}

bool TF_EscritasFiscais::EstabelecimentoEscolhido() const {
    return FiltrosEscrita::EstabelecimentoEscolhido(*CB_Estabelecimento);
}

QList<QPair<QString, QString>> TF_EscritasFiscais::Colunas() const {
    return {{QStringLiteral("MES_EXTENSO"), QStringLiteral("Período")},
            {QStringLiteral("DES_STATUS_ESCRITA"), QStringLiteral("Situação")},
            {QStringLiteral("DTA_STATUS_ESCRITA"), QStringLiteral("Data")},
            {QStringLiteral("DES_ESCRITURACAO"), QStringLiteral("Tipo Envio")},
            {QStringLiteral("NUM_RECIBO_ENVIO"), QStringLiteral("Protocolo Envio")},
            {QStringLiteral("NOM_USUARIO"), QStringLiteral("Escriturário")}};
}

void TF_EscritasFiscais::CarregarEscritas() {
    TControleEscritaFiscal* e = Escrita();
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
    e->flg_livro_fiscal = QStringLiteral("F");
    e->dta_ini_exercicio = TDate::FromQDate(QDate(ano, 1, 1));
    e->dta_fim_exercicio = TDate::FromQDate(QDate(ano, 12, 31));
    e->MontarDataSetEscrita();
    TClientDataSet* ds = e->DataSetEscrita();
    for (int i = 0; i < ds->FieldCount(); ++i)
        ds->Fields(i)->SetVisible(false);
    for (const auto& [campo, titulo] : Colunas())
        if (TField* f = ds->FindField(campo)) {
            f->SetVisible(true);
            f->SetDisplayLabel(titulo);
        }
    DS_DadosDataChange();
}

QString TF_EscritasFiscais::MesEscrita() const {
    const TControleEscritaFiscal* e = Escrita();
    return e != nullptr ? e->mes_escrita : QString();
}

void TF_EscritasFiscais::HabilitarBotoes(bool Habilitar) {
    btbimprimir->setEnabled(Habilitar);
}

void TF_EscritasFiscais::AtualizarBotoes() {
    const TClientDataSet* ds = DataSetEscrita();
    const bool habilitar =
        !FOcupado && ds != nullptr && ds->Active() && !ds->IsEmpty() && EstabelecimentoEscolhido();
    HabilitarBotoes(habilitar);
    btbAlterar->setEnabled(habilitar &&
                           ds->FieldByName(QStringLiteral("flg_status_escrita"))->AsString() ==
                               QLatin1String("F"));
}

void TF_EscritasFiscais::DS_DadosDataChange() {
    TControleEscritaFiscal* e = Escrita();
    if (e == nullptr || FOcupado)
        return;
    TClientDataSet* ds = e->DataSetEscrita();
    if (!ds->Active() || ds->IsEmpty()) {
        AtualizarBotoes();
        FecharApuracoes();
        return;
    }
    // The month number, never its name: the name is the server's text.
    e->mes_escrita = ds->FieldByName(QStringLiteral("mes_escrita"))->AsString();
    AtualizarBotoes();
    CarregarApuracoes();
}

void TF_EscritasFiscais::DS_DadosStateChange() {
    HabilitarBotoes(false);
    btbAlterar->setEnabled(false);
}

void TF_EscritasFiscais::btbAlterarClick() {
    TControleEscritaFiscal* e = Escrita();
    TClientDataSet* ds = DataSetEscrita();
    if (e == nullptr || FOcupado || !ds->Active() || ds->IsEmpty())
        return;
    QString tipo = ds->FieldByName(QStringLiteral("flg_status_envio"))->AsString();
    QString recibo = ds->FieldByName(QStringLiteral("num_recibo_envio"))->AsString();
    InformarProtocoloEnvio(tipo, recibo);
    if (!EscritaMensal::ProtocoloValido(tipo, recibo))
        return;
    try {
        e->DataSetToAtributoFixo(ds);
        EscritaMensal::GravarProtocoloEnvio(*e, tipo, recibo);
    } catch (const EVorstalError& erro) {
        FuncoesVisuais::mensagem(erro.Message, QString(), tmpErro);
        return;
    }
    // The row shows what was stored, without reloading the list.
    {
        const QSignalBlocker bloqueio(DS_Dados);
        ds->Edit();
        ds->FieldByName(QStringLiteral("flg_status_envio"))->SetAsString(tipo);
        ds->FieldByName(QStringLiteral("num_recibo_envio"))->SetAsString(recibo);
        ds->Post();
    }
    AtualizarBotoes();
    FuncoesVisuais::mensagem(QStringLiteral("Protocolo gravado com Sucesso!"), QString(),
                             tmpInformacao);
}

void TF_EscritasFiscais::dbgEscritasDblClick() {
    if (btbAlterar->isEnabled())
        btbAlterarClick();
}

void TF_EscritasFiscais::ImprimirICMS(const TClientDataSet* CDS_ICMS) {
    if (!EstabelecimentoEscolhido() || FOcupado)
        return;
    ImprimirLivroApuracaoICMS(this, MesEscrita(), QString::number(sedExercicio->value()), CDS_ICMS,
                              MostrarLivro);
}

void TF_EscritasFiscais::ImprimirIPI(const TClientDataSet* CDS_IPI) {
    if (!EstabelecimentoEscolhido() || FOcupado)
        return;
    ImprimirLivroApuracaoIPI(this, MesEscrita(), QString::number(sedExercicio->value()),
                             CB_Estabelecimento->Value(), CDS_IPI, FConexaoServidor, MostrarLivro);
}
