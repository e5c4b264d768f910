#include "U_ExportSPEDPisCofins.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSaveFile>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "U_AgendamentoSped.h"
#include "U_AjusteTela.h"
#include "U_Aplicacao.h"
#include "U_ClasseNegocioEscrita.h"
#include "U_ClientDataSet.h"
#include "U_ComboVorstal.h"
#include "U_ConexaoServidor.h"
#include "U_Contabilista.h"
#include "U_DBEditVorstal.h"
#include "U_DBGridVorstal.h"
#include "U_DBMemoVorstal.h"
#include "U_DM_Dados.h"
#include "U_DataSource.h"
#include "U_Estabelecimento.h"
#include "U_Field.h"
#include "U_Formatacao.h"
#include "U_FuncoesBasicas.h"
#include "U_FuncoesVisuais.h"
#include "U_Inventario.h"
#include "U_LayOutSPED.h"
#include "U_LookupComboVorstal.h"
#include "U_MensagemFalha.h"
#include "U_VorstalException.h"

namespace {

QString ContribuinteLogado() {
    return DM_Dados != nullptr ? DM_Dados->DadosLogin.cod_contribuinte : QString();
}

const QString kAlertaPeriodo = QStringLiteral(
    "O período selecionado encontra-se em aberto. Para evitar erros no PVA (Validador do EFD) "
    "certifique-se que o período esteja apurado ou fechado.\rEfetuando este procedimento, os "
    "blocos de apuração serão gerados corretamente evitando que o PVA informe que os BLOCOS M "
    "(EFD Contribuições) e E (EFD Fiscal) estejam ausentes ou incorretos.");
const QString kPassosEscrita = QStringLiteral(
    "Processo de Escrita Fiscal EFD:\r    1  - Integrar/Lançar os Eventos Fiscais.\r    2  - "
    "Lançamentos de Natureza de Receita (EFD Contribuições).\r    3  - Efetuar a Apuração do "
    "período (EFD Contribuições ou Fiscal).\r    4  - Gerar arquivo para Submeter ao PVA. ");

// The columns of the request's detail panel, with their captions.
constexpr std::pair<const char*, const char*> kDetalhe[] = {
    {"dta_inicio_escrita", "Data Inicial"},
    {"dta_final_escrita", "Data Final"},
    {"dta_agendamento", "Data de Agendamento"},
    {"des_estabelecimento", "Estabelecimento"},
    {"des_tipo_situacao", "Finalidade"},
    {"des_arquivo", "Nome do Arquivo Sped"},
    {"des_usuario", "Usuário"},
    {"num_versao_arq_sped", "Versão"},
    {"des_tipo_arq_sped", "Tipo do Arquivo"},
    {"perfil_contribuinte", "Perfil"},
    {"dta_inventario", "Data do Inventário"},
    {"des_motivo_inventario", "Motivo do Inventário"},
};

// The grid shows the status, the request's time, the establishment and the file name.
const QStringList kColunasGrade{
    QStringLiteral("FLG_STATUS_PROCESSAMENTO"), QStringLiteral("DTA_HORA_AGENDAMENTO"),
    QStringLiteral("COD_FESTABELECIMENTO"), QStringLiteral("DES_ARQUIVO")};

const QString kFalhaPedido =
    QStringLiteral("Ocorreu um Problema Durante o Processamento do Arquivo SPED EFD.");

TComboBoxVorstal* NovaPesquisa(QWidget* pai, const QString& nome) {
    auto* c = new TComboBoxVorstal(pai);
    c->setObjectName(nome);
    if (DM_Dados != nullptr)
        c->SetZQConector(DM_Dados->ZQC_Dados());
    c->SetNumMinCaracteres(0);
    return c;
}

}  // namespace

TF_ExportSPEDPisCofins::TF_ExportSPEDPisCofins(QWidget* parent) : TF_ProcessamentoPadrao(parent) {
    setObjectName(QStringLiteral("F_ExportSPEDPisCofins"));
    auto* principal = qobject_cast<QVBoxLayout*>(layout());
    if (principal == nullptr)
        principal = new QVBoxLayout(this);
    auto* corpo = new QHBoxLayout();

    auto* esquerda = new QVBoxLayout();
    btbCargaTexto = new QPushButton(QStringLiteral("&Exportar Arquivo"), this);
    btbSair = new QPushButton(QStringLiteral("&Sair"), this);
    BB_Ajuda = new QPushButton(QStringLiteral("A&juda"), this);
    for (QPushButton* b : {btbCargaTexto, btbSair, BB_Ajuda})
        esquerda->addWidget(b);
    connect(btbCargaTexto, &QPushButton::clicked, this,
            [this] { FuncoesVisuais::Protegido([this] { btbCargaTextoClick(); }); });
    connect(btbSair, &QPushButton::clicked, this, &QWidget::close);
    connect(BB_Ajuda, &QPushButton::clicked, this, [this] { AbrirAjudaOnline(); });
    auto* status = new QGroupBox(this);
    auto* fs = new QVBoxLayout(status);
    L_Processamento = new QLabel(QStringLiteral("Processamento:"), status);
    L_Etapa = new QLabel(QStringLiteral("()"), status);
    L_Etapa->setObjectName(QStringLiteral("L_Etapa"));
    PB_Processamento = new QProgressBar(status);
    PB_Processamento->setRange(0, 100);
    PB_Processamento->setValue(0);
    fs->addWidget(L_Processamento);
    fs->addWidget(L_Etapa);
    fs->addWidget(PB_Processamento);
    esquerda->addWidget(status);
    esquerda->addStretch(1);
    corpo->addLayout(esquerda);

    PC_Paginas = new QTabWidget(this);
    PC_Paginas->addTab(CriarPaginaAgendamento(), QStringLiteral("Agendamento de Geração SPED"));
    PC_Paginas->addTab(CriarPaginaLista(), QStringLiteral("Lista de Agendamentos SPED "));
    corpo->addWidget(PC_Paginas, 1);
    principal->addLayout(corpo, 1);

    TM_Processamento = new QTimer(this);
    TM_Processamento->setInterval(1000);
    connect(TM_Processamento, &QTimer::timeout, this, [this] { TM_ProcessamentoTimer(); });
}

TF_ExportSPEDPisCofins::~TF_ExportSPEDPisCofins() = default;

QWidget* TF_ExportSPEDPisCofins::CriarPaginaAgendamento() {
    auto* pagina = new QWidget(this);
    auto* v = new QVBoxLayout(pagina);
    auto* f = new QFormLayout();
    CB_TipoProcessamentoSped = new TComboValores(pagina);
    CB_TipoProcessamentoSped->setObjectName(QStringLiteral("CB_TipoProcessamentoSped"));
    f->addRow(QStringLiteral("&Arquivo SPED:"), CB_TipoProcessamentoSped);
    auto* periodo = new QHBoxLayout();
    CB_MesApuracao = new TComboValores(pagina);
    CB_MesApuracao->setObjectName(QStringLiteral("CB_MesApuracao"));
    for (int m = 1; m <= 12; ++m)
        CB_MesApuracao->AddItemValue(NomeMes(m), QString::number(m));
    SE_AnoApuracao = new QSpinBox(pagina);
    SE_AnoApuracao->setObjectName(QStringLiteral("SE_AnoApuracao"));
    C_DiaIni = new TComboValores(pagina);
    C_DiaIni->setObjectName(QStringLiteral("C_DiaIni"));
    C_DiaFim = new TComboValores(pagina);
    C_DiaFim->setObjectName(QStringLiteral("C_DiaFim"));
    periodo->addWidget(new QLabel(QStringLiteral("Mês:"), pagina));
    periodo->addWidget(CB_MesApuracao, 1);
    periodo->addWidget(new QLabel(QStringLiteral("Ano:"), pagina));
    periodo->addWidget(SE_AnoApuracao);
    periodo->addWidget(new QLabel(QStringLiteral("Dia Inicial"), pagina));
    periodo->addWidget(C_DiaIni);
    periodo->addWidget(new QLabel(QStringLiteral("Dia final"), pagina));
    periodo->addWidget(C_DiaFim);
    f->addRow(periodo);
    LC_NOM_CONTABILIDADE = NovaPesquisa(pagina, QStringLiteral("LC_NOM_CONTABILIDADE"));
    LC_NOM_CONTABILIDADE->SetOnCarregarListaOpcoes([this](QString& SQL, const QString& Valor) {
        SQL = TContabilista::SQLComboContabilista(
            Valor, ConexaoServidor() != nullptr ? ConexaoServidor()->DataNowBD() : QString(),
            ContribuinteLogado());
    });
    f->addRow(QStringLiteral("Empresa Contábil"), LC_NOM_CONTABILIDADE);
    v->addLayout(f);

    PG_TipoArquivo = new QStackedWidget(pagina);
    auto* contrib = new QGroupBox(QStringLiteral("EFD Contribuições"), PG_TipoArquivo);
    auto* fc = new QFormLayout(contrib);
    CB_TipoEscrituracao = new TComboValores(contrib);
    CB_TipoEscrituracao->setObjectName(QStringLiteral("CB_TipoEscrituracao"));
    fc->addRow(QStringLiteral("Tipo de &Escrituração:"), CB_TipoEscrituracao);
    edtNumReciboAnterior = new QLineEdit(contrib);
    edtNumReciboAnterior->setObjectName(QStringLiteral("edtNumReciboAnterior"));
    edtNumReciboAnterior->setMaxLength(41);
    edtNumReciboAnterior->setEnabled(false);
    fc->addRow(QStringLiteral("Número do Recibo da Escrituração a ser Retificada:"),
               edtNumReciboAnterior);
    CB_TipoSituacaoEspecial = new TComboValores(contrib);
    CB_TipoSituacaoEspecial->setObjectName(QStringLiteral("CB_TipoSituacaoEspecial"));
    fc->addRow(QStringLiteral("Tipo de &Situação Especial:"), CB_TipoSituacaoEspecial);
    CB_VersaoArquivo = new TComboValores(contrib);
    CB_VersaoArquivo->setObjectName(QStringLiteral("CB_VersaoArquivo"));
    fc->addRow(QStringLiteral("&Versão do Layout do Arquivo Sped EFD:"), CB_VersaoArquivo);
    PG_TipoArquivo->addWidget(contrib);

    auto* fiscal = new QGroupBox(QStringLiteral("EFD Fiscal"), PG_TipoArquivo);
    auto* ff = new QFormLayout(fiscal);
    CB_Estabelecimento = NovaPesquisa(fiscal, QStringLiteral("CB_Estabelecimento"));
    CB_Estabelecimento->SetOnCarregarListaOpcoes([](QString& SQL, const QString& Valor) {
        SQL = TEstabelecimento::SQLComboEstabelecimento(ContribuinteLogado(), Valor);
    });
    ff->addRow(QStringLiteral("&Estabelecimento:"), CB_Estabelecimento);
    cb_FinalidadeArquivo = new TComboValores(fiscal);
    cb_FinalidadeArquivo->setObjectName(QStringLiteral("cb_FinalidadeArquivo"));
    ff->addRow(QStringLiteral("&Finalidade do Arquivo:"), cb_FinalidadeArquivo);
    CB_VersaoArquivoFiscal = new TComboValores(fiscal);
    CB_VersaoArquivoFiscal->setObjectName(QStringLiteral("CB_VersaoArquivoFiscal"));
    ff->addRow(QStringLiteral("&Versão do Arquivo:"), CB_VersaoArquivoFiscal);
    DBC_IndicadorPerfil = new TComboValores(fiscal);
    DBC_IndicadorPerfil->setObjectName(QStringLiteral("DBC_IndicadorPerfil"));
    DBC_IndicadorPerfil->setEnabled(false);
    ff->addRow(QStringLiteral("Perfil"), DBC_IndicadorPerfil);
    chkInventario =
        new QCheckBox(QStringLiteral("Inventário (Bloco H) - Últimos 18 Meses"), fiscal);
    chkInventario->setObjectName(QStringLiteral("chkInventario"));
    ff->addRow(chkInventario);
    const auto inventario = [this](TComboBoxVorstal* c, bool Motivo01) {
        c->SetOnCarregarListaOpcoes([this, Motivo01](QString& SQL, const QString& Valor) {
            if (Variante() == QLatin1String("PC") || ConexaoServidor() == nullptr)
                return;
            const QString estab = ValorEscolhido(CB_Estabelecimento);
            SQL = Motivo01
                      ? TInventario::SQLComboInventario01(ContribuinteLogado(), estab, UltimoDia(),
                                                          Valor, ConexaoServidor())
                      : TInventario::SQLComboInventario0204(ContribuinteLogado(), estab,
                                                            UltimoDia(), Valor, ConexaoServidor());
        });
        c->setEnabled(false);
    };
    CB_Inventario = NovaPesquisa(fiscal, QStringLiteral("CB_Inventario"));
    inventario(CB_Inventario, true);
    ff->addRow(QStringLiteral("Motivo 1:"), CB_Inventario);
    CB_Inventario0204 = NovaPesquisa(fiscal, QStringLiteral("CB_Inventario0204"));
    inventario(CB_Inventario0204, false);
    ff->addRow(QStringLiteral("Motivo 2 ou 4:"), CB_Inventario0204);
    // In two columns, so that the page and its notice fit a 1366x768 screen.
    AjusteTela::FormularioEmColunas(ff, 2);
    PG_TipoArquivo->addWidget(fiscal);
    v->addWidget(PG_TipoArquivo);

    auto* arquivo = new QFormLayout();
    auto* pasta = new QHBoxLayout();
    E_Caminho = new QLineEdit(pagina);
    E_Caminho->setObjectName(QStringLiteral("E_Caminho"));
    RzBitBtn1 = new QPushButton(QStringLiteral("..."), pagina);
    RzBitBtn1->setToolTip(QStringLiteral("Abrir Arquivo"));
    pasta->addWidget(E_Caminho, 1);
    pasta->addWidget(RzBitBtn1);
    arquivo->addRow(QStringLiteral("&Diretório (Caminho):"), pasta);
    edtArquivoSPED = new QLineEdit(pagina);
    edtArquivoSPED->setObjectName(QStringLiteral("edtArquivoSPED"));
    edtArquivoSPED->setReadOnly(true);
    arquivo->addRow(QStringLiteral("&Nome do Arquivo"), edtArquivoSPED);
    v->addLayout(arquivo);

    GB_Alerta = new QGroupBox(QStringLiteral("Atenção:"), pagina);
    GB_Alerta->setObjectName(QStringLiteral("GB_Alerta"));
    auto* va = new QVBoxLayout(GB_Alerta);
    for (const QString& t : {kAlertaPeriodo, kPassosEscrita}) {
        auto* l = new QLabel(QString(t).replace(QLatin1Char('\r'), QLatin1Char('\n')), GB_Alerta);
        l->setWordWrap(true);
        va->addWidget(l);
    }
    GB_Alerta->setVisible(false);
    v->addWidget(GB_Alerta);
    v->addStretch(1);

    connect(CB_TipoProcessamentoSped, &QComboBox::activated, this, [this] {
        FuncoesVisuais::Protegido([this] {
            ConfigurarTipoArquivo();
            NomeiaArquivoSPED();
            AtualizarAlertaPeriodo();
        });
    });
    connect(CB_MesApuracao, &QComboBox::activated, this,
            [this] { FuncoesVisuais::Protegido([this] { PeriodoAlterado(); }); });
    connect(SE_AnoApuracao, &QSpinBox::valueChanged, this, [this] {
        if (mostrado_)
            FuncoesVisuais::Protegido([this] { PeriodoAlterado(); });
    });
    connect(CB_Estabelecimento, &QComboBox::currentIndexChanged, this, [this] {
        if (mostrado_)
            FuncoesVisuais::Protegido([this] {
                NomeiaArquivoSPED();
                AtualizarAlertaPeriodo();
            });
    });
    connect(CB_TipoEscrituracao, &QComboBox::activated, this,
            [this] { CB_TipoEscrituracaoChange(); });
    connect(edtNumReciboAnterior, &QLineEdit::editingFinished, this,
            [this] { edtNumReciboAnteriorExit(); });
    connect(edtNumReciboAnterior, &QLineEdit::textChanged, this, [this] {
        if (edtNumReciboAnterior->isEnabled())
            btbCargaTexto->setEnabled(edtNumReciboAnterior->text().size() == 41);
    });
    connect(chkInventario, &QCheckBox::toggled, this, [this] { chkInventarioClick(); });
    connect(E_Caminho, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (e_path != nullptr)
            e_path->setText(t);
    });
    connect(RzBitBtn1, &QPushButton::clicked, this, [this] {
        const QString d = QFileDialog::getExistingDirectory(
            this, QStringLiteral("Selecione o caminho para o Arquivo SPED (diretório):"),
            QDir::currentPath());
        if (!d.isEmpty())
            E_Caminho->setText(QDir::toNativeSeparators(d + QLatin1Char('/')));
    });
    return pagina;
}

QWidget* TF_ExportSPEDPisCofins::CriarPaginaLista() {
    auto* pagina = new QWidget(this);
    auto* v = new QVBoxLayout(pagina);
    auto* topo = new QHBoxLayout();
    topo->addWidget(new QLabel(QStringLiteral("Estabelecimento"), pagina));
    CB_Estabelecimento_filtro = NovaPesquisa(pagina, QStringLiteral("CB_Estabelecimento_filtro"));
    CB_Estabelecimento_filtro->SetOnCarregarListaOpcoes([](QString& SQL, const QString& Valor) {
        SQL = TEstabelecimento::SQLComboEstabelecimento(ContribuinteLogado(), Valor);
    });
    connect(CB_Estabelecimento_filtro, &TComboValores::CloseUp, this, [this] {
        if (FAgendamento)
            FAgendamento->cod_festabelecimento_filtro = ValorEscolhido(CB_Estabelecimento_filtro);
    });
    topo->addWidget(CB_Estabelecimento_filtro, 1);
    const auto botao = [&](QToolButton*& b, const QString& nome, const QString& dica) {
        b = new QToolButton(pagina);
        b->setObjectName(nome);
        b->setToolTip(dica);
        b->setText(dica);
        topo->addWidget(b);
    };
    botao(tbtLimpaLOG, QStringLiteral("tbtLimpaLOG"), QStringLiteral("Download do Arquivo SPED"));
    botao(tbtEditarLOG, QStringLiteral("tbtEditarLOG"), QStringLiteral("Cancelar Agendamento"));
    botao(tbtReprocessarLOG, QStringLiteral("tbtReprocessarLOG"),
          QStringLiteral("Atualizar Grid de Agendamento"));
    connect(tbtLimpaLOG, &QToolButton::clicked, this,
            [this] { FuncoesVisuais::Protegido([this] { tbtLimpaLOGClick(); }); });
    connect(tbtEditarLOG, &QToolButton::clicked, this,
            [this] { FuncoesVisuais::Protegido([this] { tbtEditarLOGClick(); }); });
    connect(tbtReprocessarLOG, &QToolButton::clicked, this,
            [this] { FuncoesVisuais::Protegido([this] { AtualizarListaAgendamentos(); }); });
    v->addLayout(topo);

    dbg_agendamento = new TDBGridVorstal(pagina);
    dbg_agendamento->setObjectName(QStringLiteral("dbg_agendamento"));
    dbg_agendamento->SetReadOnly(true);
    dbg_agendamento->SetDataSource(DS_Dados());
    // The latest requests stay in view above their details.
    dbg_agendamento->SetLinhasVisiveis(5);
    v->addWidget(dbg_agendamento, 1);

    // The details two by two, so that they leave the list its rows on a short screen.
    auto* dados = new QGroupBox(QStringLiteral("Dados do Agendamento: "), pagina);
    auto* gd = new QGridLayout(dados);
    int posicao = 0;
    const auto adicionar = [&](const QString& titulo, QWidget* campo) {
        const int linha = posicao / 2;
        const int coluna = (posicao % 2) * 2;
        gd->addWidget(new QLabel(titulo, dados), linha, coluna);
        gd->addWidget(campo, linha, coluna + 1);
        ++posicao;
    };
    // A row of its own, the field across both columns: a path or a file name shows whole.
    const auto adicionarLinha = [&](const QString& titulo, QWidget* campo) {
        posicao += posicao % 2;
        gd->addWidget(new QLabel(titulo, dados), posicao / 2, 0);
        gd->addWidget(campo, posicao / 2, 1, 1, 3);
        posicao += 2;
    };
    for (const auto& [campo, titulo] : kDetalhe) {
        auto* e = new TDBEditVorstal(dados);
        e->setReadOnly(true);
        e->SetDataSource(DS_Dados());
        e->SetDataField(QString::fromLatin1(campo));
        adicionar(QString::fromUtf8(titulo), e);
    }
    e_path = new QLineEdit(dados);
    e_path->setObjectName(QStringLiteral("e_path"));
    e_path->setReadOnly(true);
    adicionarLinha(QStringLiteral("Destino do Arquivo"), e_path);
    E_NomeArquivoLista = new QLineEdit(dados);
    E_NomeArquivoLista->setReadOnly(true);
    adicionarLinha(QStringLiteral("&Nome do Arquivo"), E_NomeArquivoLista);
    auto* status = new TDBMemoVorstal(dados);
    status->setReadOnly(true);
    status->SetDataSource(DS_Dados());
    status->SetDataField(QStringLiteral("des_status_processamento"));
    status->setMaximumHeight(4 * status->fontMetrics().lineSpacing() + 2 * status->frameWidth() +
                             8);
    const int linhaStatus = (posicao + 1) / 2;
    gd->addWidget(new QLabel(QStringLiteral("Status"), dados), linhaStatus, 0, Qt::AlignTop);
    gd->addWidget(status, linhaStatus, 1, 1, 3);
    gd->setColumnStretch(1, 1);
    gd->setColumnStretch(3, 1);
    v->addWidget(dados);
    return pagina;
}

void TF_ExportSPEDPisCofins::ConfigurarFormulario() {
    TF_ProcessamentoPadrao::ConfigurarFormulario();
    // Of the EFD writer the window needs only the bookkeeping-period check.
    FClasseObjeto = &TClasseNegocioEscrita::staticMetaObject;
    FTituloFormulario = QStringLiteral(".:Módulo de Geração SPED:.");
    FHelpContext = QStringLiteral("ExportSPEDPisCofins");
}

TClasseNegocioEscrita* TF_ExportSPEDPisCofins::Escrita() const {
    return qobject_cast<TClasseNegocioEscrita*>(ObjetoNegocio());
}

QString TF_ExportSPEDPisCofins::Variante() const {
    return CB_TipoProcessamentoSped->Value();
}

QString TF_ExportSPEDPisCofins::ValorEscolhido(const TComboValores* Combo) {
    const QString v = Combo->Value();
    return v == QLatin1String("0") ? QString() : v;
}

QDate TF_ExportSPEDPisCofins::PrimeiroDia() const {
    return QDate(SE_AnoApuracao->value(), CB_MesApuracao->currentIndex() + 1, 1);
}

QDate TF_ExportSPEDPisCofins::UltimoDia() const {
    return PrimeiroDia().addMonths(1).addDays(-1);
}

void TF_ExportSPEDPisCofins::showEvent(QShowEvent* event) {
    TF_ProcessamentoPadrao::showEvent(event);
    if (mostrado_)
        return;
    FuncoesVisuais::Protegido([this] {
        // The request object, for the logged taxpayer, tenant and user.
        if (ConexaoServidor() != nullptr) {
            FAgendamento = TClasseNegocio::Novo<TAgendamentoSped>(ConexaoServidor());
            if (DM_Dados != nullptr) {
                FAgendamento->cod_fcontribuinte = ContribuinteLogado();
                FAgendamento->Setcnpj_licenca(DM_Dados->DadosLogin.chave_licenca);
                FAgendamento->Setcod_usuario(DM_Dados->DadosLogin.cod_usuario.toLongLong());
                if (Escrita() != nullptr)
                    Escrita()->Setcnpj_licenca(DM_Dados->DadosLogin.chave_licenca);
            }
        }
        // Start-up: folder, month, year and its limits, the variants, the profiles.
        E_Caminho->setText(QDir::toNativeSeparators(Aplicacao::Pasta()));
        if (e_path != nullptr)
            e_path->setText(E_Caminho->text());
        const QDate hoje = QDate::currentDate();
        CB_MesApuracao->setCurrentIndex(hoje.month() - 1);
        SE_AnoApuracao->setRange(2012, hoje.year());
        SE_AnoApuracao->setValue(hoje.year());
        CB_TipoProcessamentoSped->LimparItensValores();
        for (const TTipoProcessamentoSPED t : {tpsPisCofins, tpsIcmsIpi, tpsContimatic})
            CB_TipoProcessamentoSped->AddItemValue(TLayOutSPED::TipoProcessamentoSPEDToDescricao(t),
                                                   TLayOutSPED::TipoProcessamentoSPEDToString(t));
        CB_TipoProcessamentoSped->setCurrentIndex(0);
        TClientDataSet perfis;
        TEstabelecimento::MontarDataSetIndicadorPerfil(&perfis);
        FuncoesVisuais::MontarComboBox(perfis, *DBC_IndicadorPerfil);
        ConfigurarTipoArquivo();
        MontarDiasPeriodo();
        NomeiaArquivoSPED();
        TM_Processamento->start();
        mostrado_ = true;
        AtualizarAlertaPeriodo();
        PC_Paginas->setCurrentIndex(0);
        AtualizarListaAgendamentos();
    });
    // Also after a failed start-up: the window opens once.
    mostrado_ = true;
}

void TF_ExportSPEDPisCofins::closeEvent(QCloseEvent* event) {
    // While a request is being queued the window stays.
    if (FOcupado) {
        event->ignore();
        return;
    }
    TF_ProcessamentoPadrao::closeEvent(event);
}

void TF_ExportSPEDPisCofins::PeriodoAlterado() {
    AtualizarAlertaPeriodo();
    NomeiaArquivoSPED();
    MontarDiasPeriodo();
    CarregarVersoesFiscal();
}

void TF_ExportSPEDPisCofins::ConfigurarTipoArquivo() {
    const auto escrituracao = [](TComboValores* c) {
        c->LimparItensValores();
        c->AddItemValue(QStringLiteral("0 - Original (Remessa do arquivo orginal)"),
                        QStringLiteral("0"));
        c->AddItemValue(QStringLiteral("1 - Retificadora (Remessa do arquivo Substituto)"),
                        QStringLiteral("1"));
        c->setCurrentIndex(0);
    };
    if (Variante() != QLatin1String("PC")) {
        PG_TipoArquivo->setCurrentIndex(1);
        escrituracao(cb_FinalidadeArquivo);
        CarregarVersoesFiscal();
        return;
    }
    PG_TipoArquivo->setCurrentIndex(0);
    escrituracao(CB_TipoEscrituracao);
    CB_TipoSituacaoEspecial->LimparItensValores();
    CB_TipoSituacaoEspecial->AddItemValue(QStringLiteral("Nenhum"), QString());
    const char* situacoes[] = {"0 - Abertura", "1 - Cisão", "2 - Fusão", "3 - Incorporação",
                               "4 - Encerramento"};
    for (int i = 0; i < 5; ++i)
        CB_TipoSituacaoEspecial->AddItemValue(QString::fromUtf8(situacoes[i]), QString::number(i));
    CB_TipoSituacaoEspecial->setCurrentIndex(0);
    CB_VersaoArquivo->LimparItensValores();
    if (ConexaoServidor() != nullptr) {
        TClientDataSet versoes;
        ConexaoServidor()->AbrirSQL(TAgendamentoSped::SQLVersoesContribuicoes(), versoes);
        for (versoes.First(); !versoes.Eof(); versoes.Next())
            CB_VersaoArquivo->AddItemValue(
                QStringLiteral("Versão: ") +
                    versoes.FieldByName(QStringLiteral("num_versao"))->AsString() +
                    QStringLiteral(" - ") +
                    versoes.FieldByName(QStringLiteral("des_layout"))->AsString() +
                    QStringLiteral(" - ") +
                    versoes.FieldByName(QStringLiteral("dta_ini"))
                        ->AsDate()
                        .toString(QStringLiteral("dd/MM/yyyy")),
                versoes.FieldByName(QStringLiteral("cod_fversao"))->AsString());
    }
    CB_VersaoArquivo->setCurrentIndex(CB_VersaoArquivo->count() - 1);
    CB_TipoEscrituracaoChange();
}

void TF_ExportSPEDPisCofins::CarregarVersoesFiscal() {
    CB_VersaoArquivoFiscal->LimparItensValores();
    if (FAgendamento == nullptr || !PrimeiroDia().isValid())
        return;
    TClientDataSet versoes;
    ConexaoServidor()->AbrirSQL(FAgendamento->SQLVersoesFiscal(PrimeiroDia(), UltimoDia()),
                                versoes);
    const auto data = [&](const char* campo) {
        return versoes.FieldByName(QString::fromLatin1(campo))
            ->AsDate()
            .toString(QStringLiteral("dd/MM/yyyy"));
    };
    for (versoes.First(); !versoes.Eof(); versoes.Next())
        CB_VersaoArquivoFiscal->AddItemValue(
            QStringLiteral("Versão: ") +
                versoes.FieldByName(QStringLiteral("num_versao"))->AsString() +
                QStringLiteral(" - ") +
                versoes.FieldByName(QStringLiteral("des_layout"))->AsString() +
                QStringLiteral(" - vigente de ") + data("dta_ini") + QStringLiteral(" à ") +
                data("dta_fim"),
            versoes.FieldByName(QStringLiteral("cod_fversao"))->AsString());
    CB_VersaoArquivoFiscal->setCurrentIndex(CB_VersaoArquivoFiscal->count() - 1);
    // A layout's version and its validity read whole.
    AjusteTela::LarguraOpcoes(CB_VersaoArquivoFiscal);
}

void TF_ExportSPEDPisCofins::MontarDiasPeriodo() {
    QStringList dias, valores;
    FuncoesBasicas::MontarComboDiasMes(CB_MesApuracao->currentIndex() + 1, SE_AnoApuracao->value(),
                                       dias, valores);
    for (TComboValores* c : {C_DiaIni, C_DiaFim}) {
        c->LimparItensValores();
        for (qsizetype i = 0; i < dias.size(); ++i)
            c->AddItemValue(dias.at(i), valores.at(i));
    }
    C_DiaIni->setCurrentIndex(0);
    C_DiaFim->setCurrentIndex(C_DiaFim->count() - 1);
}

QString TF_ExportSPEDPisCofins::GetNomeArquivoSPED() const {
    const QString contribuinte = ContribuinteLogado();
    QString estabelecimento = ValorEscolhido(CB_Estabelecimento);
    if (estabelecimento.isEmpty())
        estabelecimento = QStringLiteral("CNPJ_Estabelecimento");
    QString prefixo;
    switch (CB_TipoProcessamentoSped->currentIndex()) {
        case 0:
            prefixo = QStringLiteral("ZQ_SPED_EFD_CONTRIBUICOES_") + contribuinte;
            break;
        case 1:
            prefixo = QStringLiteral("ZQ_SPED_EFD_FISCAL_") + estabelecimento;
            break;
        case 2:
            prefixo = QStringLiteral("ZQ_INTEGRACAO_FISCAL_") + estabelecimento;
            break;
        default:
            prefixo = QStringLiteral("ZQ_SPED_EFD_") + contribuinte;
    }
    return prefixo + QLatin1Char('_') + PrimeiroDia().toString(QStringLiteral("yyyyMM")) +
           QLatin1Char('_') +
           QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmss")) +
           QStringLiteral(".TXT");
}

void TF_ExportSPEDPisCofins::NomeiaArquivoSPED() {
    const int posicao = CB_TipoProcessamentoSped->currentIndex();
    if (posicao == 1 || posicao == 2)
        btbCargaTexto->setEnabled(!ValorEscolhido(CB_Estabelecimento).isEmpty());
    const QString nome = GetNomeArquivoSPED();
    edtArquivoSPED->setText(nome);
    E_NomeArquivoLista->setText(nome);
    const QString texto = CB_Estabelecimento->currentText();
    QString perfil = QStringLiteral("A");
    if (texto.size() > 6 && (texto.endsWith(QLatin1Char('A')) || texto.endsWith(QLatin1Char('B')) ||
                             texto.endsWith(QLatin1Char('C'))))
        perfil = texto.right(1);
    DBC_IndicadorPerfil->SetValue(perfil);
}

void TF_ExportSPEDPisCofins::CB_TipoEscrituracaoChange() {
    const bool retificadora = CB_TipoEscrituracao->Value() == QLatin1String("1");
    edtNumReciboAnterior->setEnabled(retificadora);
    if (retificadora) {
        btbCargaTexto->setEnabled(edtNumReciboAnterior->text().size() == 41);
    } else {
        edtNumReciboAnterior->clear();
        btbCargaTexto->setEnabled(true);
    }
}

void TF_ExportSPEDPisCofins::edtNumReciboAnteriorExit() {
    if (!edtNumReciboAnterior->isEnabled())
        return;
    const bool completo = edtNumReciboAnterior->text().size() == 41;
    btbCargaTexto->setEnabled(completo);
    if (!completo)
        FuncoesVisuais::mensagem(
            QStringLiteral("O Número do Recibo da Retificação Anterior deverá ter 41 posições!"),
            QString(), tmpAlerta);
}

void TF_ExportSPEDPisCofins::chkInventarioClick() {
    const bool marcado = chkInventario->isChecked();
    for (TComboBoxVorstal* c : {CB_Inventario, CB_Inventario0204}) {
        c->setEnabled(marcado);
        if (!marcado) {
            c->LimparItensValores();
            c->setCurrentIndex(-1);
        }
    }
}

void TF_ExportSPEDPisCofins::AtualizarAlertaPeriodo() {
    bool visivel = false;
    TClasseNegocioEscrita* escrita = Escrita();
    const QString contribuinte = ContribuinteLogado();
    if (escrita != nullptr && PrimeiroDia().isValid()) {
        const QString estabelecimento = ValorEscolhido(CB_Estabelecimento);
        if (Variante() == QLatin1String("PC")) {
            escrita->CarregaEscrita(contribuinte, contribuinte, PrimeiroDia());
            visivel = escrita->flgEscreveContrib();
        } else if (Variante() == QLatin1String("II") && !estabelecimento.isEmpty()) {
            escrita->CarregaEscrita(contribuinte, estabelecimento, PrimeiroDia());
            visivel = escrita->flgEscreveFiscal();
        }
    }
    GB_Alerta->setVisible(visivel);
}

void TF_ExportSPEDPisCofins::Ocupado(bool Sim) {
    FOcupado = Sim;
    btbCargaTexto->setEnabled(!Sim);
    btbSair->setEnabled(!Sim);
    if (Sim)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QGuiApplication::restoreOverrideCursor();
}

void TF_ExportSPEDPisCofins::PreencherPedido() {
    TAgendamentoSped& a = *FAgendamento;
    const bool pc = Variante() == QLatin1String("PC");
    const QString contribuinte = ContribuinteLogado();
    a.dta_inventario = QDateTime();
    a.flg_motivo_inventario.clear();
    a.dta_inventario2 = QDateTime();
    a.flg_motivo_inventario2.clear();
    a.cod_fcontribuinte = contribuinte;
    a.cod_festabelecimento = pc ? contribuinte : ValorEscolhido(CB_Estabelecimento);
    a.cod_fcontabilista = ValorEscolhido(LC_NOM_CONTABILIDADE);
    a.flg_tipo_arq_sped = Variante();
    a.num_versao_arq_sped = pc ? CB_VersaoArquivo->Value() : CB_VersaoArquivoFiscal->Value();
    a.num_recibo_retificacao = pc ? edtNumReciboAnterior->text() : QString();
    a.flg_tipo_situacao = pc ? CB_TipoSituacaoEspecial->Value() : cb_FinalidadeArquivo->Value();
    a.flg_tipo_escrituracao = pc ? CB_TipoEscrituracao->Value() : QStringLiteral("0");
    a.perfil_contribuinte = pc ? QStringLiteral("0") : DBC_IndicadorPerfil->Value();
    const QDateTime agora = ConexaoServidor()->PegarDataHoraServidorBD();
    a.dta_agendamento = agora;
    a.dta_hora_agendamento = agora;
    const auto dia = [this](const TComboValores* c) {
        return DataHoraParede(
            QDate(SE_AnoApuracao->value(), CB_MesApuracao->currentIndex() + 1, c->Value().toInt()));
    };
    a.dta_inicio_escrita = dia(C_DiaIni);
    a.dta_final_escrita = dia(C_DiaFim);
    a.flg_status_processamento = QStringLiteral("0");
    a.des_arquivo = edtArquivoSPED->text();
    if (!pc && chkInventario->isChecked()) {
        // The lookup's key: "DD/MM/YYYY >> MM".
        const auto inventario = [](const TComboValores* c, QDateTime& Data, QString& Motivo) {
            const QString chave = ValorEscolhido(c);
            const QDate d = QDate::fromString(chave.left(10), QStringLiteral("dd/MM/yyyy"));
            if (!d.isValid())
                return;
            Data = DataHoraParede(d);
            Motivo = chave.mid(14, 2);
        };
        inventario(CB_Inventario, a.dta_inventario, a.flg_motivo_inventario);
        inventario(CB_Inventario0204, a.dta_inventario2, a.flg_motivo_inventario2);
    }
}

QWidget* TF_ExportSPEDPisCofins::CampoRecusado() const {
    // The request's fields keyed here, in the order the request checks them; the first left
    // empty is the one its refusal names.
    const TAgendamentoSped& a = *FAgendamento;
    const bool pc = Variante() == QLatin1String("PC");
    if (!pc && a.cod_festabelecimento.trimmed().isEmpty())
        return CB_Estabelecimento;
    if (a.cod_fcontabilista.trimmed().isEmpty())
        return LC_NOM_CONTABILIDADE;
    if (a.num_versao_arq_sped.trimmed().isEmpty())
        return pc ? CB_VersaoArquivo : CB_VersaoArquivoFiscal;
    return nullptr;
}

void TF_ExportSPEDPisCofins::btbCargaTextoClick() {
    if (FOcupado || FAgendamento == nullptr)
        return;
    const QDate inicio = PrimeiroDia();
    const QDate fim = UltimoDia();
    FAgendamento->IntegrarContasContabeis(inicio, fim);
    TPDVSemContador pdv;
    try {
        pdv = TAgendamentoSped::PDVSemContadorDeReducao(ContribuinteLogado(),
                                                        ValorEscolhido(CB_Estabelecimento), inicio,
                                                        fim, ConexaoServidor());
    } catch (const std::exception&) {
        MensagemFalha::Mostrar(QStringLiteral("Ocorreu um erro na busca do mapa resumo."));
        return;
    }
    if (pdv.Existe && FuncoesVisuais::mensagem(
                          QStringLiteral("No período selecionado o(s) PDV(s) '") + pdv.ListaPDV +
                              QStringLiteral("' não tem contador de redução. Deseja "
                                             "continuar?"),
                          QString(), tmpConfirmacao) != trmConfirmar)
        return;
    AtualizarAlertaPeriodo();
    const bool pc = Variante() == QLatin1String("PC");
    Ocupado(true);
    bool gravado = false;
    try {
        NomeiaArquivoSPED();
        PreencherPedido();
        TConexaoServidor* con = ConexaoServidor();
        try {
            con->StartTransaction();
            FAgendamento->Incluir();
            con->CommitTransaction();
            gravado = true;
        } catch (const std::exception&) {
            // The request's own checks (an alert or an error) name what is missing on the
            // front of the message.
            if (con->InTransaction())
                con->RollBackTransaction();
            MensagemFalha::Mostrar(kFalhaPedido);
        }
        // A stored request shows in the list; a refused one leaves the user on the request's
        // fields, in the one the message names.
        if (gravado)
            PC_Paginas->setCurrentIndex(1);
        else if (QWidget* campo = CampoRecusado())
            campo->setFocus(Qt::OtherFocusReason);
        Ocupado(false);
        ConfigurarTipoArquivo();
        if (pc)
            NomeiaArquivoSPED();
        if (gravado)
            FuncoesVisuais::mensagem(
                QStringLiteral("Processo de Geração de Arquivo Agendada com Sucesso."), QString(),
                tmpInformacao);
        FEtapa.clear();
        FPercentual = 0;
    } catch (const std::exception&) {
        if (FOcupado)
            Ocupado(false);
        MensagemFalha::Mostrar(kFalhaPedido);
        FEtapa.clear();
        FPercentual = 0;
        ConfigurarTipoArquivo();
        NomeiaArquivoSPED();
    }
}

void TF_ExportSPEDPisCofins::AtualizarListaAgendamentos() {
    if (FAgendamento == nullptr)
        return;
    TClientDataSet* lista = CDS_Dados();
    ConexaoServidor()->AbrirSQL(FAgendamento->SQLListaCadastro(), lista, false, 1000000);
    FAgendamento->FormatarDataSet(lista);
    for (int i = 0; i < lista->FieldCount(); ++i) {
        TField* campo = lista->Fields(i);
        campo->SetVisible(kColunasGrade.contains(campo->FieldName().toUpper()));
    }
    dbg_agendamento->SetDataSource(DS_Dados());
}

void TF_ExportSPEDPisCofins::tbtEditarLOGClick() {
    TClientDataSet* lista = CDS_Dados();
    if (FAgendamento == nullptr || !lista->Active() || lista->IsEmpty())
        return;
    const bool cancelado = FAgendamento->CancelarAgendamento(
        lista->FieldByName(QStringLiteral("CHV_AGENDAMENTO"))->AsString());
    AtualizarListaAgendamentos();
    if (!cancelado)
        FuncoesVisuais::mensagem(TAgendamentoSped::TextoCancelamentoTardio(), QString(),
                                 tmpInformacao);
}

void TF_ExportSPEDPisCofins::tbtLimpaLOGClick() {
    TClientDataSet* lista = CDS_Dados();
    if (FAgendamento == nullptr || !lista->Active() || lista->IsEmpty() ||
        lista->FieldByName(QStringLiteral("FLG_STATUS_PROCESSAMENTO"))->AsString() !=
            QLatin1String("2"))
        return;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const int linha = lista->RecNo();
    const QString chave = lista->FieldByName(QStringLiteral("CHV_AGENDAMENTO"))->AsString();
    const QString arquivo = lista->FieldByName(QStringLiteral("DES_ARQUIVO"))->AsString();
    try {
        BaixarArquivo(chave, arquivo);
    } catch (...) {
        QGuiApplication::restoreOverrideCursor();
        throw;
    }
    QGuiApplication::restoreOverrideCursor();
    if (lista->Active() && linha >= 1 && linha <= lista->RecordCount())
        lista->SetRecNo(linha);
}

void TF_ExportSPEDPisCofins::BaixarArquivo(const QString& Chave, const QString& Arquivo) {
    const QString destino = e_path->text() + Arquivo + QStringLiteral(".zip");
    FuncoesVisuais::mensagem(QStringLiteral("O Download do Arquivo ") + destino +
                                 QStringLiteral(" Pode demorar muitos segundos dependendo da "
                                                "conexão de rede / internet !"),
                             QString(), tmpInformacao);
    const std::optional<QByteArray> dados = FAgendamento->LerArquivoSped(Chave);
    if (!dados) {
        FuncoesVisuais::mensagem(QStringLiteral("Não Existe Arquivo no servidor !"), QString(),
                                 tmpAlerta);
        return;
    }
    const QString falha =
        QStringLiteral("Erro ao Gerar o Arquivo ") + destino + QStringLiteral(" .");
    // The row names the file only: a name that reaches another folder is refused.
    if (Arquivo.isEmpty() || Arquivo.contains(QLatin1Char('/')) ||
        Arquivo.contains(QLatin1Char('\\')) || Arquivo.contains(QStringLiteral(".."))) {
        FuncoesVisuais::mensagem(falha, QStringLiteral("Nome de arquivo inválido: ") + Arquivo,
                                 tmpErro);
        return;
    }
    QSaveFile saida(QDir::fromNativeSeparators(destino));
    if (!saida.open(QIODevice::WriteOnly) || saida.write(*dados) != dados->size() ||
        !saida.commit()) {
        FuncoesVisuais::mensagem(falha, saida.errorString(), tmpErro);
        return;
    }
    FAgendamento->SQLDtaHoraDownload(Chave);
    AtualizarListaAgendamentos();
    CDS_Dados()->Locate(QStringLiteral("CHV_AGENDAMENTO"), Chave);
    FuncoesVisuais::mensagem(
        QStringLiteral("Arquivo ") + destino + QStringLiteral(" Gerado Com Sucesso !"), QString(),
        tmpInformacao);
}

void TF_ExportSPEDPisCofins::TM_ProcessamentoTimer() {
    L_Etapa->setText(QLatin1Char('(') + FEtapa + QLatin1Char(')'));
    QPalette p = L_Processamento->palette();
    FPisca = FEtapa.size() >= 5 && !FPisca;
    p.setColor(QPalette::WindowText, FPisca ? QColor(0x00, 0x99, 0x00) : QColor(Qt::black));
    L_Processamento->setPalette(p);
    PB_Processamento->setValue(FPercentual);
}
