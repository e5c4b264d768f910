#include "U_MergeBlocoK.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "U_ClientDataSet.h"
#include "U_DBGridVorstal.h"
#include "U_DataSource.h"
#include "U_Field.h"
#include "U_FuncoesVisuais.h"
#include "U_MergeSPEDBLOCOK.h"

namespace {

// A path field with its "..." button on one row of a grid.
QLineEdit* LinhaCaminho(QGridLayout* grade, int linha, const QString& rotulo, const QString& nome,
                        QPushButton*& botao, const QString& nomeBotao) {
    QWidget* pai = grade->parentWidget();
    auto* campo = new QLineEdit(pai);
    campo->setObjectName(nome);
    botao = new QPushButton(QStringLiteral("..."), pai);
    botao->setObjectName(nomeBotao);
    grade->addWidget(new QLabel(rotulo, pai), linha, 0);
    grade->addWidget(campo, linha, 1);
    grade->addWidget(botao, linha, 2);
    return campo;
}

// The caption of each column of the summary grid.
constexpr std::pair<const char*, const char*> kColunasResumo[] = {
    {"ID_BLOCO", "Bloco"},
    {"QTD_LINHA_SPED", "Arquivo SPED ICMS"},
    {"QTD_LINHA_BLOCO_K", "Arquivo BLOCO K"},
    {"QTD_LINHA_NOVO_SPED", "Novo Arquivo SPED"},
};

}  // namespace

TF_MergeBlocoK::TF_MergeBlocoK(QWidget* parent) : TF_ProcessamentoPadrao(parent) {
    setObjectName(QStringLiteral("F_MergeBlocoK"));
    setWindowTitle(QStringLiteral("Merge Bloco K"));
    auto* principal = qobject_cast<QVBoxLayout*>(layout());
    if (principal == nullptr)
        principal = new QVBoxLayout(this);
    auto* corpo = new QHBoxLayout();

    auto* esquerda = new QVBoxLayout();
    grpOperacoes = new QGroupBox(QStringLiteral("Operações:"), this);
    grpOperacoes->setObjectName(QStringLiteral("grpOperacoes"));
    auto* lo = new QVBoxLayout(grpOperacoes);
    BB_Parar = new QPushButton(QStringLiteral("&Parar Processamento"), grpOperacoes);
    BB_Parar->setObjectName(QStringLiteral("BB_Parar"));
    BB_Parar->setEnabled(false);
    BB_Iniciar = new QPushButton(QStringLiteral("&Iniciar Processamento"), grpOperacoes);
    BB_Iniciar->setObjectName(QStringLiteral("BB_Iniciar"));
    lo->addWidget(BB_Parar);
    lo->addWidget(BB_Iniciar);
    grpAcoes = new QGroupBox(QStringLiteral("Ações:"), this);
    grpAcoes->setObjectName(QStringLiteral("grpAcoes"));
    auto* la = new QVBoxLayout(grpAcoes);
    BB_Sair = new QPushButton(QStringLiteral("&Sair"), grpAcoes);
    BB_Sair->setObjectName(QStringLiteral("BB_Sair"));
    BB_Ajuda = new QPushButton(QStringLiteral("A&juda"), grpAcoes);
    BB_Ajuda->setObjectName(QStringLiteral("BB_Ajuda"));
    la->addWidget(BB_Sair);
    la->addWidget(BB_Ajuda);
    esquerda->addWidget(grpOperacoes);
    esquerda->addWidget(grpAcoes);
    esquerda->addStretch(1);
    corpo->addLayout(esquerda);

    PC_Paginas = new QTabWidget(this);
    PC_Paginas->setObjectName(QStringLiteral("PC_Paginas"));
    TS_Parametros = new QWidget(PC_Paginas);
    TS_Parametros->setObjectName(QStringLiteral("TS_Parametros"));
    auto* lp = new QVBoxLayout(TS_Parametros);
    lp->addWidget(new QLabel(QStringLiteral("Configuração"), TS_Parametros));
    auto* origem = new QGroupBox(QStringLiteral("Origem dos Arquivos:"), TS_Parametros);
    auto* go = new QGridLayout(origem);
    E_DiretorioDoArquivoSPED = LinhaCaminho(go, 0, QStringLiteral("Arquivo SPED ICMS:"),
                                            QStringLiteral("E_DiretorioDoArquivoSPED"),
                                            BB_Diretorio, QStringLiteral("BB_Diretorio"));
    E_DiretorioDoArquivoBlocoK = LinhaCaminho(go, 1, QStringLiteral("Arquivo Integração Bloco K:"),
                                              QStringLiteral("E_DiretorioDoArquivoBlocoK"),
                                              RzBitBtn1, QStringLiteral("RzBitBtn1"));
    auto* destino =
        new QGroupBox(QStringLiteral("Destino da Combinação dos Arquivos:"), TS_Parametros);
    auto* gd = new QGridLayout(destino);
    E_DiretorioDoArquivoSPEDNovo = LinhaCaminho(gd, 0, QStringLiteral("Novo Arquivo SPED ICMS:"),
                                                QStringLiteral("E_DiretorioDoArquivoSPEDNovo"),
                                                RzBitBtn2, QStringLiteral("RzBitBtn2"));
    auto* status = new QGroupBox(QStringLiteral("Status de Processamento "), TS_Parametros);
    auto* ls = new QVBoxLayout(status);
    L_Status = new QLabel(QString(), status);
    L_Status->setObjectName(QStringLiteral("L_Status"));
    // The activity indicator: a busy bar (no range) while the merge runs.
    AI_Status = new QProgressBar(status);
    AI_Status->setObjectName(QStringLiteral("AI_Status"));
    AI_Status->setRange(0, 0);
    AI_Status->setTextVisible(false);
    AI_Status->setVisible(false);
    ls->addWidget(L_Status);
    ls->addWidget(AI_Status);
    lp->addWidget(origem);
    lp->addWidget(destino);
    lp->addWidget(status);
    lp->addStretch(1);
    PC_Paginas->addTab(TS_Parametros, QStringLiteral("Parâmetros"));

    TS_Resumo = new QWidget(PC_Paginas);
    TS_Resumo->setObjectName(QStringLiteral("TS_Resumo"));
    auto* lr = new QVBoxLayout(TS_Resumo);
    lr->addWidget(new QLabel(QStringLiteral("Resumo do Processamento"), TS_Resumo));
    DBG_Dados = new TDBGridVorstal(TS_Resumo);
    DBG_Dados->setObjectName(QStringLiteral("DBG_Dados"));
    DBG_Dados->SetAllowAppend(false);
    DBG_Dados->SetReadOnly(true);
    DBG_Dados->SetDataSource(DS_Dados());
    lr->addWidget(DBG_Dados);
    PC_Paginas->addTab(TS_Resumo, QStringLiteral("Resumo"));
    PC_Paginas->setTabVisible(PC_Paginas->indexOf(TS_Resumo), false);
    corpo->addWidget(PC_Paginas, 1);
    principal->addLayout(corpo, 1);

    OD_CaminhoArquivo = new QFileDialog(this);
    OD_CaminhoArquivo->setObjectName(QStringLiteral("OD_CaminhoArquivo"));
    OD_CaminhoArquivo->setFileMode(QFileDialog::AnyFile);
    OD_CaminhoArquivo->setOption(QFileDialog::DontUseNativeDialog, true);

    TStatus = new QTimer(this);
    TStatus->setObjectName(QStringLiteral("TStatus"));
    TStatus->setInterval(1000);
    connect(TStatus, &QTimer::timeout, this, [this] { TStatusTimer(); });
    TStatus->start();

    const auto protegido = [this](void (TF_MergeBlocoK::*h)()) {
        return [this, h] { FuncoesVisuais::Protegido([this, h] { (this->*h)(); }); };
    };
    connect(BB_Diretorio, &QPushButton::clicked, this,
            protegido(&TF_MergeBlocoK::BB_DiretorioClick));
    connect(RzBitBtn1, &QPushButton::clicked, this, protegido(&TF_MergeBlocoK::RzBitBtn1Click));
    connect(RzBitBtn2, &QPushButton::clicked, this, protegido(&TF_MergeBlocoK::RzBitBtn2Click));
    connect(BB_Iniciar, &QPushButton::clicked, this, protegido(&TF_MergeBlocoK::BB_IniciarClick));
    connect(BB_Parar, &QPushButton::clicked, this, protegido(&TF_MergeBlocoK::BB_PararClick));
    connect(BB_Sair, &QPushButton::clicked, this, &QWidget::close);
    connect(BB_Ajuda, &QPushButton::clicked, this, [this] { AbrirAjudaOnline(); });
}

TF_MergeBlocoK::~TF_MergeBlocoK() = default;

void TF_MergeBlocoK::ConfigurarFormulario() {
    TF_ProcessamentoPadrao::ConfigurarFormulario();
    FClasseObjeto = &TMergeSPEDBLOCOK::staticMetaObject;
    FTituloFormulario = QStringLiteral("Módulo de MERGE entre SPED ICMS e Arquivo com Bloco K");
    FHelpContext = QStringLiteral("MergeBlocoK");
}

TMergeSPEDBLOCOK* TF_MergeBlocoK::Merge() const {
    return qobject_cast<TMergeSPEDBLOCOK*>(ObjetoNegocio());
}

bool TF_MergeBlocoK::ResumoVisivel() const {
    return PC_Paginas->isTabVisible(PC_Paginas->indexOf(TS_Resumo));
}

void TF_MergeBlocoK::MostrarResumo(bool Sim) {
    PC_Paginas->setTabVisible(PC_Paginas->indexOf(TS_Resumo), Sim);
    if (Sim)
        PC_Paginas->setCurrentWidget(TS_Resumo);
}

bool TF_MergeBlocoK::EscolherArquivo(const QString& Pasta, QString& Nome) {
    OD_CaminhoArquivo->setDirectory(Pasta);
    OD_CaminhoArquivo->selectFile(QString());
    if (OD_CaminhoArquivo->exec() != QDialog::Accepted)
        return false;
    const QStringList escolhidos = OD_CaminhoArquivo->selectedFiles();
    if (escolhidos.isEmpty())
        return false;
    Nome = QDir::toNativeSeparators(escolhidos.first());
    return true;
}

void TF_MergeBlocoK::BB_DiretorioClick() {
    QString nome;
    if (EscolherArquivo(QDir::currentPath(), nome))
        E_DiretorioDoArquivoSPED->setText(nome);
}

void TF_MergeBlocoK::RzBitBtn1Click() {
    QString nome;
    if (EscolherArquivo(QDir::currentPath(), nome))
        E_DiretorioDoArquivoBlocoK->setText(nome);
}

void TF_MergeBlocoK::RzBitBtn2Click() {
    // From the folder of the dialog's last chosen file, with an empty name.
    const QStringList anteriores = OD_CaminhoArquivo->selectedFiles();
    const QString pasta = anteriores.isEmpty() ? OD_CaminhoArquivo->directory().absolutePath()
                                               : QFileInfo(anteriores.first()).absolutePath();
    QString nome;
    if (EscolherArquivo(pasta, nome))
        E_DiretorioDoArquivoSPEDNovo->setText(nome);
}

void TF_MergeBlocoK::BB_IniciarClick() {
    TMergeSPEDBLOCOK* merge = Merge();
    if (merge == nullptr)
        return;
    BB_Iniciar->setEnabled(false);
    BB_Parar->setEnabled(true);
    MostrarResumo(false);
    AI_Status->setVisible(true);
    merge->SetNomeArquivoSPED(E_DiretorioDoArquivoSPED->text());
    merge->SetNomeArquivoBlocoK(E_DiretorioDoArquivoBlocoK->text());
    merge->SetNomeNovoArquivoSPED(E_DiretorioDoArquivoSPEDNovo->text());
    TClientDataSet* status = merge->DataSetStatus();
    for (const auto& [campo, titulo] : kColunasResumo)
        status->FieldByName(QLatin1String(campo))->SetDisplayLabel(QString::fromUtf8(titulo));
    status->FieldByName(QStringLiteral("IDX"))->SetVisible(false);
    DS_Dados()->SetDataSet(status);
    merge->Processar();
}

void TF_MergeBlocoK::BB_PararClick() {
    BB_Iniciar->setEnabled(true);
    BB_Parar->setEnabled(false);
    MostrarResumo(false);
    AI_Status->setVisible(false);
    if (TMergeSPEDBLOCOK* merge = Merge())
        merge->PararProcessamento();
}

void TF_MergeBlocoK::TStatusTimer() {
    TMergeSPEDBLOCOK* merge = Merge();
    if (merge == nullptr)
        return;
    L_Status->setText(merge->StatusProcessamento());
    if (!merge->StatusProcessamento().startsWith(u"99"))
        return;
    MostrarResumo(true);
    AI_Status->setVisible(false);
    BB_Iniciar->setEnabled(true);
    BB_Parar->setEnabled(false);
}
