#include "U_ExportGIA.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>
#include <exception>

#include "U_ArquivoIni.h"
#include "U_ClientDataSet.h"
#include "U_ComboVorstal.h"
#include "U_ConexaoServidor.h"
#include "U_DM_Dados.h"
#include "U_ErroServidor.h"
#include "U_ExportaGIA.h"
#include "U_ExportaSintegra.h"
#include "U_Formatacao.h"
#include "U_FuncoesVisuais.h"
#include "U_MensagemFalha.h"
#include "U_PainelStatus.h"
#include "U_VorstalException.h"

namespace {

QString ContribuinteGIA() {
    return DM_Dados != nullptr ? DM_Dados->DadosLogin.cod_contribuinte : QString();
}

TComboValores* ComboGIA(QWidget* pai, const char* nome) {
    auto* c = new TComboValores(pai);
    c->setObjectName(QString::fromLatin1(nome));
    return c;
}

QLineEdit* EditGIA(QWidget* pai, const char* nome) {
    auto* e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    return e;
}

const QString kNaoApurado =
    QStringLiteral("Não é possível gerar o arquivo se o período não estiver apurado!");

}  // namespace

TF_ExportGIA::TF_ExportGIA(QWidget* parent) : TF_ProcessamentoPadrao(parent) {
    setObjectName(QStringLiteral("F_ExportGIA"));
    auto* corpo = new QHBoxLayout();

    auto* esquerda = new QVBoxLayout();
    auto* operacoes = new QGroupBox(QStringLiteral("Operações"), this);
    auto* lo = new QVBoxLayout(operacoes);
    auto botao = [this, lo, operacoes](const char* nome, const QString& texto) {
        auto* b = new QPushButton(texto, operacoes);
        b->setObjectName(QString::fromLatin1(nome));
        b->setAutoDefault(false);
        lo->addWidget(b);
        return b;
    };
    btbCargaTexto = botao("btbCargaTexto", QStringLiteral("&Exportar Arquivo"));
    btbSair = botao("btbSair", QStringLiteral("&Sair"));
    BB_Ajuda = botao("BB_Ajuda", QStringLiteral("A&juda"));
    esquerda->addWidget(operacoes);
    auto* status = new TPainelStatus(QStringLiteral("Status"), Qt::Vertical, 0, this);
    L_Processamento = status->L_Processamento;
    L_PontoProc = status->L_PontoProc;
    PS_Processamento = status->PS_Processamento;
    FPainelStatus = status;
    esquerda->addWidget(status);
    esquerda->addStretch(1);
    corpo->addLayout(esquerda);

    auto* direita = new QVBoxLayout();
    auto* f = new QFormLayout();
    CB_Estabelecimento = ComboGIA(this, "CB_Estabelecimento");
    auto* lEst = new QLabel(QStringLiteral("&Estabelecimento:"), this);
    lEst->setBuddy(CB_Estabelecimento);
    f->addRow(lEst, CB_Estabelecimento);
    auto* periodo = new QHBoxLayout();
    CB_MesApuracao = ComboGIA(this, "CB_MesApuracao");
    SE_AnoApuracao = new QSpinBox(this);
    SE_AnoApuracao->setObjectName(QStringLiteral("SE_AnoApuracao"));
    SE_AnoApuracao->setRange(2005, 2099);
    periodo->addWidget(new QLabel(QStringLiteral("Mês:"), this));
    periodo->addWidget(CB_MesApuracao, 1);
    periodo->addWidget(new QLabel(QStringLiteral("Ano:"), this));
    periodo->addWidget(SE_AnoApuracao);
    f->addRow(periodo);
    CB_TipoApuracao = ComboGIA(this, "CB_TipoApuracao");
    f->addRow(QStringLiteral("Regime de Apuração"), CB_TipoApuracao);
    CB_TipoGIA = ComboGIA(this, "CB_TipoGIA");
    f->addRow(QStringLiteral("Tipo de GIA:"), CB_TipoGIA);
    CB_Transmitida = ComboGIA(this, "CB_Transmitida");
    f->addRow(QStringLiteral("Transmitida?"), CB_Transmitida);
    E_Versao = EditGIA(this, "E_Versao");
    E_Versao->setText(QStringLiteral("0210"));
    f->addRow(QStringLiteral("Versão Layout"), E_Versao);
    auto* caminho = new QHBoxLayout();
    E_Caminho = EditGIA(this, "E_Caminho");
    BtnDiretorio = new QPushButton(QStringLiteral("..."), this);
    BtnDiretorio->setObjectName(QStringLiteral("BtnDiretorio"));
    BtnDiretorio->setAutoDefault(false);
    caminho->addWidget(E_Caminho, 1);
    caminho->addWidget(BtnDiretorio);
    auto* lCaminho = new QLabel(QStringLiteral("&Diretório (Caminho):"), this);
    lCaminho->setBuddy(E_Caminho);
    f->addRow(lCaminho, caminho);
    edtArquivoGIA = EditGIA(this, "edtArquivoGIA");
    auto* lArquivo = new QLabel(QStringLiteral("&Nome do Arquivo"), this);
    lArquivo->setBuddy(edtArquivoGIA);
    f->addRow(lArquivo, edtArquivoGIA);
    direita->addLayout(f);

    GB_Alerta = new QGroupBox(QStringLiteral("Atenção:"), this);
    GB_Alerta->setObjectName(QStringLiteral("GB_Alerta"));
    auto* la = new QVBoxLayout(GB_Alerta);
    auto* aviso = new QLabel(
        QStringLiteral("O período selecionado encontra-se em aberto. Para evitar erros na Geração "
                       "do Arquivo GIA certifique-se que o período esteja apurado ou fechado.\n"
                       "Efetuando este procedimento, os blocos de apuração serão gerados "
                       "corretamente evitando que o Sistema GIA informe que existem blocos não "
                       "apurados."),
        GB_Alerta);
    aviso->setWordWrap(true);
    la->addWidget(aviso);
    la->addWidget(new QLabel(
        QStringLiteral("Processo de Escrita Fiscal EFD:\n    1  - Integrar/Lançar os Eventos "
                       "Fiscais.\n    2  - Efetuar a Apuração do período (EFD Fiscal).\n    3  - "
                       "Gerar arquivo para Exportação no Sistema GIA. "),
        GB_Alerta));
    GB_Alerta->setVisible(false);
    direita->addWidget(GB_Alerta);
    direita->addStretch(1);
    corpo->addLayout(direita, 1);

    if (auto* raiz = qobject_cast<QBoxLayout*>(layout()))
        raiz->insertLayout(1, corpo, 1);
    else
        (new QVBoxLayout(this))->addLayout(corpo, 1);

    TM_Processamento = new QTimer(this);
    TM_Processamento->setObjectName(QStringLiteral("TM_Processamento"));
    TM_Processamento->setInterval(500);

    auto ligar = [this](QAbstractButton* b, void (TF_ExportGIA::*h)()) {
        connect(b, &QAbstractButton::clicked, this,
                [this, h] { FuncoesVisuais::Protegido([this, h] { (this->*h)(); }); });
    };
    ligar(btbCargaTexto, &TF_ExportGIA::btbCargaTextoClick);
    ligar(btbSair, &TF_ExportGIA::btbSairClick);
    ligar(BB_Ajuda, &TF_ExportGIA::BB_AjudaClick);
    ligar(BtnDiretorio, &TF_ExportGIA::BtnDiretorioClick);
    connect(TM_Processamento, &QTimer::timeout, this, [this] { TM_ProcessamentoTimer(); });
    // The period and the file name follow the month, the year and the establishment.
    auto mudou = [this] {
        if (!FPronto)
            return;
        MontarNomeArquivo();
        FuncoesVisuais::Protegido([this] { VerificarPeriodoEscrita(); });
    };
    for (TComboValores* c : {CB_MesApuracao, CB_Estabelecimento})
        connect(c, &QComboBox::currentIndexChanged, this, mudou);
    connect(SE_AnoApuracao, &QSpinBox::valueChanged, this, mudou);
    connect(E_Versao, &QLineEdit::editingFinished, this, [this] {
        if (E_Versao->text().isEmpty())
            E_Versao->setText(QStringLiteral("0210"));
    });
}

TF_ExportGIA::~TF_ExportGIA() = default;

void TF_ExportGIA::ConfigurarFormulario() {
    TF_ProcessamentoPadrao::ConfigurarFormulario();
    FClasseObjeto = &TExportaGIA::staticMetaObject;
    FTituloFormulario = QStringLiteral(".:Módulo de Geração GIA:.");
    FHelpContext = QStringLiteral("ExportGIA");
}

void TF_ExportGIA::FormCreate() {
    TF_ProcessamentoPadrao::FormCreate();
    stlMeses.clear();
    for (int m = 1; m <= 12; ++m)
        stlMeses << NomeMes(m);
    CB_MesApuracao->LimparItensValores();
    for (int m = 1; m <= 12; ++m)
        CB_MesApuracao->AddItemValue(stlMeses[m - 1],
                                     QStringLiteral("%1").arg(m, 2, 10, QChar(u'0')));
    E_Caminho->setText(QDir(QCoreApplication::applicationDirPath()).absolutePath() +
                       QLatin1Char('/'));
    const QDate hoje = FConexaoServidor != nullptr ? FConexaoServidor->PegarDataServidorBD()
                                                   : QDate::currentDate();
    CB_MesApuracao->SetValue(QStringLiteral("%1").arg(hoje.month(), 2, 10, QChar(u'0')));
    SE_AnoApuracao->setValue(hoje.year());

    CB_TipoApuracao->LimparItensValores();
    CB_TipoApuracao->AddItemValue(QStringLiteral("01 - RPA (Regime Periódico de Apuração)"),
                                  QStringLiteral("01"));
    CB_TipoApuracao->AddItemValue(QStringLiteral("02 - RES (Regime por Estimativa)"),
                                  QStringLiteral("02"));
    CB_TipoApuracao->AddItemValue(QStringLiteral("03 - RPA Dispensado"), QStringLiteral("03"));
    CB_TipoApuracao->AddItemValue(QStringLiteral("04 - Simples-ST (MicroEmpresa)"),
                                  QStringLiteral("04"));
    CB_TipoApuracao->SetItemIndex(0);
    CB_TipoGIA->LimparItensValores();
    CB_TipoGIA->AddItemValue(QStringLiteral("01 - Normal"), QStringLiteral("01"));
    CB_TipoGIA->AddItemValue(QStringLiteral("02 - Substitutiva"), QStringLiteral("02"));
    CB_TipoGIA->AddItemValue(QStringLiteral("03 - Coligada"), QStringLiteral("03"));
    CB_TipoGIA->SetItemIndex(0);
    CB_Transmitida->LimparItensValores();
    CB_Transmitida->AddItemValue(QStringLiteral("NÃO"), QStringLiteral("0"));
    CB_Transmitida->AddItemValue(QStringLiteral("SIM"), QStringLiteral("1"));
    CB_Transmitida->SetItemIndex(0);

    CB_Estabelecimento->LimparItensValores();
    if (FConexaoServidor != nullptr) {
        TClientDataSet ds;
        FConexaoServidor->AbrirSQL(TExportaSintegra::SQLComboEstabelecimento(ContribuinteGIA()),
                                   ds);
        FuncoesVisuais::MontarDBComboBox(ds, *CB_Estabelecimento);
    }
    CB_Estabelecimento->SetItemIndex(-1);
    if (DM_Dados != nullptr && DM_Dados->ArquivoIni() != nullptr) {
        TArquivoIni* ini = DM_Dados->ArquivoIni();
        ini->LerArquivoIni();
        const QString padrao = ini->ParametroPadrao().Cod_FEstabelecimento;
        if (!padrao.isEmpty() && CB_Estabelecimento->Values().contains(padrao))
            CB_Estabelecimento->SetValue(padrao);
    }
    MontarNomeArquivo();
    FPronto = true;
}

TExportaGIA* TF_ExportGIA::Verificador() const {
    return qobject_cast<TExportaGIA*>(ObjetoNegocio());
}

void TF_ExportGIA::showEvent(QShowEvent* event) {
    TF_ProcessamentoPadrao::showEvent(event);
    FuncoesVisuais::Protegido([this] { VerificarPeriodoEscrita(); });
}

void TF_ExportGIA::VerificarPeriodoEscrita() {
    TExportaGIA* v = Verificador();
    if (v == nullptr)
        return;
    const QDate data(SE_AnoApuracao->value(), CB_MesApuracao->Value().toInt(), 1);
    v->CarregaEscrita(ContribuinteGIA(), CB_Estabelecimento->Value(), data);
    FPeriodoAberto = v->flgEscreveFiscal;
    GB_Alerta->setVisible(FPeriodoAberto);
}

void TF_ExportGIA::MontarNomeArquivo() {
    const QString estabelecimento = CB_Estabelecimento->Value();
    edtArquivoGIA->setText(QStringLiteral("GIA") + CB_MesApuracao->Value() +
                           QString::number(SE_AnoApuracao->value()) + QLatin1Char('-') +
                           (estabelecimento.isEmpty() ? ContribuinteGIA() : estabelecimento) +
                           QStringLiteral(".PRF"));
}

void TF_ExportGIA::CorBarra(const QColor& Cor) {
    QPalette p = PS_Processamento->palette();
    p.setColor(QPalette::Highlight, Cor);
    PS_Processamento->setPalette(p);
}

void TF_ExportGIA::btbCargaTextoClick() {
    if (FExecutando)
        return;
    // The check runs again on the chosen values: the answer shown may be stale.
    VerificarPeriodoEscrita();
    if (FPeriodoAberto) {
        FuncoesVisuais::mensagem(kNaoApurado, QString(), tmpErro);
        return;
    }
    if (CB_Estabelecimento->Value().isEmpty()) {
        FuncoesVisuais::mensagem(
            QStringLiteral("Selecione um estabelecimento antes de Prosseguir."), QString(),
            tmpErro);
        return;
    }
    if (E_Versao->text().isEmpty()) {
        FuncoesVisuais::mensagem(QStringLiteral("Preencha a versão do Arquivo!"), QString(),
                                 tmpErro);
        return;
    }
    btbCargaTexto->setEnabled(false);
    FExecutando = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    TM_Processamento->start();
    try {
        Exportar();
        TM_Processamento->stop();
        TM_ProcessamentoTimer();
        QApplication::restoreOverrideCursor();
        CorBarra(QColor(Qt::green));
        QString fim = FExportaGIA->Gerou ? QStringLiteral("Processo Executado com Sucesso.")
                                         : FExportaGIA->MsgErro;
        if (FExportaGIA->Gerou && !FExportaGIA->AjustesFora.isEmpty())
            fim += QStringLiteral("\nFora do arquivo: ") +
                   FExportaGIA->AjustesFora.join(QStringLiteral("; ")) + QLatin1Char('.');
        FuncoesVisuais::mensagem(fim, QString(), tmpInformacao);
        CorBarra(palette().color(QPalette::Highlight));
    } catch (const std::exception&) {
        TM_Processamento->stop();
        QApplication::restoreOverrideCursor();
        CorBarra(QColor(Qt::red));
        MensagemFalha::Mostrar(
            QStringLiteral("Ocorreu um Problema Durante o Processamento do Arquivo GIA."));
    }
    PercProc = QStringLiteral("0");
    PontoProc.clear();
    PS_Processamento->setValue(0);
    L_PontoProc->setText(QStringLiteral("()"));
    FExecutando = false;
    btbCargaTexto->setEnabled(true);
}

void TF_ExportGIA::Exportar() {
    const int mes = CB_MesApuracao->Value().toInt();
    const int ano = SE_AnoApuracao->value();
    const QDate inicio(ano, mes, 1);
    FExportaGIA = std::make_unique<TExportaGIA>(FConexaoServidor);
    TExportaGIA& exp = *FExportaGIA;
    exp.SetCaminhoArquivo(E_Caminho->text());
    exp.SetNomeArquivo(edtArquivoGIA->text());
    exp.CodContribuinte = ContribuinteGIA();
    exp.CodEstabelecimento = CB_Estabelecimento->Value();
    exp.DataInicial = inicio;
    exp.DataFinal = QDate(ano, mes, inicio.daysInMonth());
    exp.RegTrib = CB_TipoApuracao->Value();
    exp.TipoGIA = CB_TipoGIA->Value();
    exp.Transmitida = CB_Transmitida->Value().toInt();
    exp.Ref = QString::number(ano) + CB_MesApuracao->Value();
    exp.PontoProcessamento = &PontoProc;
    exp.PercProcessamento = &PercProc;
    QCoreApplication::processEvents();
    exp.Versao = E_Versao->text();
    exp.RefInicial = exp.RegTrib == QLatin1String("02") ? exp.Ref : QStringLiteral("000000");
    exp.ExportarArquivo();
}

void TF_ExportGIA::closeEvent(QCloseEvent* event) {
    if (FExecutando) {
        event->ignore();
        return;
    }
    TF_ProcessamentoPadrao::closeEvent(event);
}

void TF_ExportGIA::btbSairClick() {
    close();
}

void TF_ExportGIA::BB_AjudaClick() {
    AbrirAjudaOnline();
}

void TF_ExportGIA::BtnDiretorioClick() {
    const QString pasta = QFileDialog::getExistingDirectory(
        this, QStringLiteral("Selecione o caminho para o Arquivo SPED (diretório):"),
        E_Caminho->text());
    // A cancelled dialog leaves the folder as it was.
    if (pasta.isEmpty())
        return;
    E_Caminho->setText(pasta.endsWith(u'/') ? pasta : pasta + QLatin1Char('/'));
    if (!CB_Estabelecimento->Value().isEmpty())
        MontarNomeArquivo();
    else
        FuncoesVisuais::mensagem(QStringLiteral("Selecione um estabelecimento."), QString(),
                                 tmpAlerta);
}

void TF_ExportGIA::TM_ProcessamentoTimer() {
    FPainelStatus->Mostrar(PontoProc, PercProc.toInt());
}
