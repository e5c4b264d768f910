#include "U_ProcGravarEstabelecimentoIni.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_DM_Dados.h"
#include "U_Estabelecimento.h"
#include "U_FuncoesVisuais.h"
#include "U_LookupComboVorstal.h"
#include "U_ProcGravarEstabelecimentoIniArquivo.h"

TF_ProcGravarEstabelecimentoIni::TF_ProcGravarEstabelecimentoIni(QWidget* parent)
    : TF_ProcessamentoPadrao(parent) {
    Montar();
}

TF_ProcGravarEstabelecimentoIni::~TF_ProcGravarEstabelecimentoIni() = default;

void TF_ProcGravarEstabelecimentoIni::Montar() {
    setObjectName(QStringLiteral("F_ProcGravarEstabelecimentoIni"));
    auto* corpo = new QHBoxLayout();
    auto* operacoes = new QGroupBox(QStringLiteral("Operações"), this);
    operacoes->setObjectName(QStringLiteral("G_Operacoes"));
    auto* lo = new QVBoxLayout(operacoes);
    auto botao = [&](const char* nome, const QString& texto) {
        auto* b = new QPushButton(texto, operacoes);
        b->setObjectName(QString::fromLatin1(nome));
        b->setAutoDefault(false);
        lo->addWidget(b);
        return b;
    };
    BB_Gravar = botao("BB_Gravar", QStringLiteral("Gravar"));
    BB_Cancelar = botao("BB_Cancelar", QStringLiteral("Cancelar"));
    BB_Ajuda = botao("BB_Ajuda", QStringLiteral("A&juda"));
    lo->addStretch(1);
    corpo->addWidget(operacoes);

    auto* dados = new QWidget(this);
    auto* ld = new QVBoxLayout(dados);
    auto* rotulo = new QLabel(QStringLiteral("Estabelecimento"), dados);
    ld->addWidget(rotulo);
    CB_Estabelecimento = new TComboBoxVorstal(dados);
    CB_Estabelecimento->setObjectName(QStringLiteral("CB_Estabelecimento"));
    CB_Estabelecimento->SetZQConector(DM_Dados != nullptr ? DM_Dados->ZQC_Dados() : nullptr);
    CB_Estabelecimento->SetNumMinCaracteres(0);
    rotulo->setBuddy(CB_Estabelecimento);
    ld->addWidget(CB_Estabelecimento);
    CK_EstabelecimentoEmBranco =
        new QCheckBox(QStringLiteral("Aceitar Estabelecimento em Branco"), dados);
    CK_EstabelecimentoEmBranco->setObjectName(QStringLiteral("CK_EstabelecimentoEmBranco"));
    ld->addWidget(CK_EstabelecimentoEmBranco);
    ld->addStretch(1);
    corpo->addWidget(dados, 1);
    if (auto* raiz = qobject_cast<QBoxLayout*>(layout()))
        raiz->insertLayout(1, corpo, 1);

    connect(BB_Gravar, &QPushButton::clicked, this,
            [this] { FuncoesVisuais::Protegido([this] { BB_GravarClick(); }); });
    connect(BB_Cancelar, &QPushButton::clicked, this,
            [this] { FuncoesVisuais::Protegido([this] { BB_CancelarClick(); }); });
    connect(BB_Ajuda, &QPushButton::clicked, this,
            [this] { FuncoesVisuais::Protegido([this] { BB_AjudaClick(); }); });
    connect(CK_EstabelecimentoEmBranco, &QCheckBox::clicked, this,
            [this] { FuncoesVisuais::Protegido([this] { CK_EstabelecimentoEmBrancoClick(); }); });
}

void TF_ProcGravarEstabelecimentoIni::ConfigurarFormulario() {
    TF_ProcessamentoPadrao::ConfigurarFormulario();
    FClasseObjeto = &TGravarEstabelecimentoIni::staticMetaObject;
    FTituloFormulario = QStringLiteral(".:Seleção de Estabelecimento Padrão:.");
    FHelpContext = QStringLiteral("ProcGravarEstabelecimentoIni");
}

void TF_ProcGravarEstabelecimentoIni::showEvent(QShowEvent* event) {
    TF_ProcessamentoPadrao::showEvent(event);
    setWindowTitle(QStringLiteral("Seleção de Estabelecimento Padrão"));
    if (!mostrado_)
        FuncoesVisuais::Protegido([this] { FormShow(); });
}

void TF_ProcGravarEstabelecimentoIni::FormShow() {
    mostrado_ = true;
    CarregarEstabelecimentos();
    const QString estabelecimento = TGravarEstabelecimentoIni::ObterEstabelecimento();
    if (!estabelecimento.trimmed().isEmpty())
        CB_Estabelecimento->SetValue(estabelecimento);
}

void TF_ProcGravarEstabelecimentoIni::CarregarEstabelecimentos() {
    CB_Estabelecimento->LimparItensValores();
    if (FConexaoServidor != nullptr && DM_Dados != nullptr) {
        TClientDataSet ds;
        FConexaoServidor->AbrirSQL(TEstabelecimento::SQLComboEstabelecimento(
                                       DM_Dados->DadosLogin.cod_contribuinte, QString()),
                                   ds);
        FuncoesVisuais::MontarComboBox(ds, *CB_Estabelecimento);
    }
    CB_Estabelecimento->SetItemIndex(-1);
}

void TF_ProcGravarEstabelecimentoIni::BB_GravarClick() {
    const QString valor = CB_Estabelecimento->Value();
    if (valor.trimmed().isEmpty() && !CK_EstabelecimentoEmBranco->isChecked()) {
        FuncoesVisuais::mensagem(QStringLiteral("O Estabelecimento é de preenchimento obrigatório"),
                                 QString(), tmpAlerta);
        CB_Estabelecimento->setFocus();
        return;
    }
    TGravarEstabelecimentoIni::GravarArquivoIni(valor, CK_EstabelecimentoEmBranco->isChecked());
    close();
}

void TF_ProcGravarEstabelecimentoIni::BB_CancelarClick() {
    close();
}

void TF_ProcGravarEstabelecimentoIni::BB_AjudaClick() {
    AbrirAjudaOnline();
}

void TF_ProcGravarEstabelecimentoIni::CK_EstabelecimentoEmBrancoClick() {
    if (CK_EstabelecimentoEmBranco->isChecked())
        FuncoesVisuais::mensagem(
            QStringLiteral("Aceitar Estabelecimento em Branco selecionado."),
            QStringLiteral("Marcando essa opção, o Estabelecimento Padrão ficará em branco caso "
                           "nenhum Estabelecimento seja selecionado."),
            tmpAlerta);
}
