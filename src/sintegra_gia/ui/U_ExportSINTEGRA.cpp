#include "U_ExportSINTEGRA.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDateTime>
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
#include <algorithm>
#include <exception>

#include "U_AjusteTela.h"
#include "U_ClientDataSet.h"
#include "U_ComboVorstal.h"
#include "U_ConexaoServidor.h"
#include "U_DM_Dados.h"
#include "U_ErroServidor.h"
#include "U_ExportaSintegra.h"
#include "U_Formatacao.h"
#include "U_FuncoesVisuais.h"
#include "U_MensagemFalha.h"
#include "U_PainelStatus.h"
#include "U_VorstalException.h"

namespace {

QString ContribuinteLogado() {
    return DM_Dados != nullptr ? DM_Dados->DadosLogin.cod_contribuinte : QString();
}

TComboValores* NovoCombo(QWidget* pai, const char* nome) {
    auto* c = new TComboValores(pai);
    c->setObjectName(QString::fromLatin1(nome));
    return c;
}

QCheckBox* NovaCaixa(QWidget* pai, const char* nome, const QString& texto) {
    auto* c = new QCheckBox(texto, pai);
    c->setObjectName(QString::fromLatin1(nome));
    c->setChecked(true);
    return c;
}

QSpinBox* NovoAno(QWidget* pai, const char* nome) {
    auto* s = new QSpinBox(pai);
    s->setObjectName(QString::fromLatin1(nome));
    s->setRange(2005, 2099);
    return s;
}

}  // namespace

TF_ExportSINTEGRA::TF_ExportSINTEGRA(QWidget* parent) : TF_ProcessamentoPadrao(parent) {
    setObjectName(QStringLiteral("F_ExportSINTEGRA"));
    auto* corpo = new QHBoxLayout();

    auto* esquerda = new QVBoxLayout();
    auto botao = [this, esquerda](const char* nome, const QString& texto) {
        auto* b = new QPushButton(texto, this);
        b->setObjectName(QString::fromLatin1(nome));
        b->setAutoDefault(false);
        esquerda->addWidget(b);
        return b;
    };
    btbCargaTexto = botao("btbCargaTexto", QStringLiteral("&Exportar Arquivo"));
    btbLimpaGrid = botao("btbLimpaGrid", QStringLiteral("&Sair"));
    btbLimpaGrid->setToolTip(QStringLiteral("Limpar Grid de Ocorrências"));
    BB_Ajuda = botao("BB_Ajuda", QStringLiteral("A&juda"));
    auto* status = new TPainelStatus(QString(), Qt::Vertical, 0, this);
    L_Processamento = status->L_Processamento;
    L_PontoProc = status->L_PontoProc;
    PS_Processamento = status->PS_Processamento;
    FPainelStatus = status;
    esquerda->addWidget(status);
    esquerda->addStretch(1);
    corpo->addLayout(esquerda);

    auto* direita = new QVBoxLayout();
    auto* caminho = new QHBoxLayout();
    L_Descricao = new QLabel(QStringLiteral("&Caminho\\Arquivo"), this);
    L_Descricao->setObjectName(QStringLiteral("L_Descricao"));
    E_Caminho = new QLineEdit(this);
    E_Caminho->setObjectName(QStringLiteral("E_Caminho"));
    L_Descricao->setBuddy(E_Caminho);
    RzBitBtn1 = new QPushButton(QStringLiteral("..."), this);
    RzBitBtn1->setObjectName(QStringLiteral("RzBitBtn1"));
    RzBitBtn1->setToolTip(QStringLiteral("Abrir Arquivo"));
    RzBitBtn1->setAutoDefault(false);
    caminho->addWidget(L_Descricao);
    caminho->addWidget(E_Caminho, 1);
    caminho->addWidget(RzBitBtn1);
    direita->addLayout(caminho);

    auto* f = new QFormLayout();
    cbxTipoEstrutura = NovoCombo(this, "cbxTipoEstrutura");
    cbxTipoEstrutura->setEnabled(false);
    // Its option is a long legal reference: the row puts it under its label when the label
    // leaves it too little room to show whole (its width is set once its options are in).
    f->setRowWrapPolicy(QFormLayout::WrapLongRows);
    f->addRow(QStringLiteral("Identificação da Estrutura do Arquivo Magnético:"), cbxTipoEstrutura);
    cbxTipoNaturezaOperacao = NovoCombo(this, "cbxTipoNaturezaOperacao");
    cbxTipoNaturezaOperacao->setEnabled(false);
    f->addRow(QStringLiteral("Identificação da Natureza de Operações:"), cbxTipoNaturezaOperacao);
    cbxTipoFinalidade = NovoCombo(this, "cbxTipoFinalidade");
    f->addRow(QStringLiteral("Finalidade da apresentação do Arquivo Magnético"), cbxTipoFinalidade);
    CB_ESTABELECIMENTO = NovoCombo(this, "CB_ESTABELECIMENTO");
    f->addRow(QStringLiteral("Estabelecimento:"), CB_ESTABELECIMENTO);
    direita->addLayout(f);

    G_Periodo = new QGroupBox(QStringLiteral("Período de Apuração"), this);
    G_Periodo->setObjectName(QStringLiteral("G_Periodo"));
    auto* lp = new QHBoxLayout(G_Periodo);
    cbxMesIni = NovoCombo(G_Periodo, "cbxMesIni");
    speAnoIni = NovoAno(G_Periodo, "speAnoIni");
    cbxMesFim = NovoCombo(G_Periodo, "cbxMesFim");
    speAnoFim = NovoAno(G_Periodo, "speAnoFim");
    lp->addWidget(new QLabel(QStringLiteral("Início:"), G_Periodo));
    lp->addWidget(cbxMesIni, 1);
    lp->addWidget(speAnoIni);
    lp->addWidget(new QLabel(QStringLiteral("Final:"), G_Periodo));
    lp->addWidget(cbxMesFim, 1);
    lp->addWidget(speAnoFim);
    direita->addWidget(G_Periodo);

    chbInventario =
        NovaCaixa(this, "chbInventario", QStringLiteral("Gerar Inventário (Registro 74)"));
    CB_MovtoECF = NovaCaixa(this, "CB_MovtoECF", QStringLiteral("Gerar Movimento ECF"));
    CB_GeararArquivoMes =
        NovaCaixa(this, "CB_GeararArquivoMes", QStringLiteral("Gerar um Arquivo por Mês"));
    for (QCheckBox* c : {chbInventario, CB_MovtoECF, CB_GeararArquivoMes})
        direita->addWidget(c);
    direita->addStretch(1);
    corpo->addLayout(direita, 1);

    if (auto* raiz = qobject_cast<QBoxLayout*>(layout()))
        raiz->insertLayout(1, corpo, 1);
    else
        (new QVBoxLayout(this))->addLayout(corpo, 1);

    TM_Processamento = new QTimer(this);
    TM_Processamento->setObjectName(QStringLiteral("TM_Processamento"));
    TM_Processamento->setInterval(500);

    auto ligar = [this](QAbstractButton* b, void (TF_ExportSINTEGRA::*h)()) {
        connect(b, &QAbstractButton::clicked, this,
                [this, h] { FuncoesVisuais::Protegido([this, h] { (this->*h)(); }); });
    };
    ligar(btbCargaTexto, &TF_ExportSINTEGRA::btbCargaTextoClick);
    ligar(btbLimpaGrid, &TF_ExportSINTEGRA::btbLimpaGridClick);
    ligar(BB_Ajuda, &TF_ExportSINTEGRA::BB_AjudaClick);
    ligar(RzBitBtn1, &TF_ExportSINTEGRA::RzBitBtn1Click);
    connect(TM_Processamento, &QTimer::timeout, this, [this] { TM_ProcessamentoTimer(); });
}

TF_ExportSINTEGRA::~TF_ExportSINTEGRA() = default;

void TF_ExportSINTEGRA::ConfigurarFormulario() {
    TF_ProcessamentoPadrao::ConfigurarFormulario();
    FClasseObjeto = &TExportaSintegra::staticMetaObject;
    FTituloFormulario = QStringLiteral("Módulo de Exportação do SINTEGRA");
    FHelpContext = QStringLiteral("ExportSINTEGRA");
}

void TF_ExportSINTEGRA::FormCreate() {
    TF_ProcessamentoPadrao::FormCreate();
    FMeses.clear();
    for (int m = 1; m <= 12; ++m)
        FMeses << NomeMes(m);
    E_Caminho->setText(QDir(QCoreApplication::applicationDirPath()).absolutePath() +
                       QLatin1Char('/'));
    const QDate hoje = FConexaoServidor != nullptr ? FConexaoServidor->PegarDataServidorBD()
                                                   : QDate::currentDate();
    for (TComboValores* c : {cbxMesIni, cbxMesFim}) {
        c->LimparItensValores();
        for (int m = 1; m <= 12; ++m)
            c->AddItemValue(FMeses[m - 1], QString::number(m));
        c->SetValue(QString::number(hoje.month()));
    }
    for (QSpinBox* s : {speAnoIni, speAnoFim})
        s->setValue(hoje.year());

    cbxTipoFinalidade->LimparItensValores();
    for (auto t : {tfNormal, tfRetificacaoTotal, tfRetificacaoAdicional, tfDesfazimento})
        cbxTipoFinalidade->AddItemValue(TBlocoSintegra::TipoFinalidadeToDescricao(t),
                                        TBlocoSintegra::TipoFinalidadeToString(t));
    cbxTipoFinalidade->SetItemIndex(0);
    cbxTipoEstrutura->LimparItensValores();
    for (auto t : {tpsAteConvICMS4001, tpsAteConvICMS14202, tpsAteConvVersaoAtual})
        cbxTipoEstrutura->AddItemValue(TBlocoSintegra::TipoEstruturaToDescricao(t),
                                       TBlocoSintegra::TipoEstruturaToString(t));
    cbxTipoEstrutura->SetValue(TBlocoSintegra::TipoEstruturaToString(tpsAteConvVersaoAtual));
    AjusteTela::LarguraOpcoes(cbxTipoEstrutura);
    cbxTipoNaturezaOperacao->LimparItensValores();
    for (auto t : {tnoInterestaduaisST, tnoInterestaduaisComOuSemST, tnoTodasOperacoes})
        cbxTipoNaturezaOperacao->AddItemValue(TBlocoSintegra::TipoNaturezaOperacaoToDescricao(t),
                                              TBlocoSintegra::TipoNaturezaOperacaoToString(t));
    cbxTipoNaturezaOperacao->SetValue(
        TBlocoSintegra::TipoNaturezaOperacaoToString(tnoTodasOperacoes));

    CB_ESTABELECIMENTO->LimparItensValores();
    if (FConexaoServidor != nullptr) {
        TClientDataSet ds;
        FConexaoServidor->AbrirSQL(TExportaSintegra::SQLComboEstabelecimento(ContribuinteLogado()),
                                   ds);
        FuncoesVisuais::MontarDBComboBox(ds, *CB_ESTABELECIMENTO);
    }
    CB_ESTABELECIMENTO->SetItemIndex(-1);
}

TExportaSintegra* TF_ExportSINTEGRA::Exporta() const {
    return qobject_cast<TExportaSintegra*>(ObjetoNegocio());
}

QDate TF_ExportSINTEGRA::PeriodoInicial() const {
    return QDate(speAnoIni->value(), cbxMesIni->Value().toInt(), 1);
}

QDate TF_ExportSINTEGRA::PeriodoFinal() const {
    const QDate d(speAnoFim->value(), cbxMesFim->Value().toInt(), 1);
    return d.isValid() ? QDate(d.year(), d.month(), d.daysInMonth()) : d;
}

void TF_ExportSINTEGRA::CorBarra(const QColor& Cor) {
    QPalette p = PS_Processamento->palette();
    p.setColor(QPalette::Highlight, Cor);
    PS_Processamento->setPalette(p);
}

void TF_ExportSINTEGRA::btbCargaTextoClick() {
    const QDate inicio = PeriodoInicial();
    const QDate fim = PeriodoFinal();
    if (!inicio.isValid() || !fim.isValid() || inicio > fim) {
        FuncoesVisuais::mensagem(
            QStringLiteral("O período inicial deve ser anterior ao período final."), QString(),
            tmpInformacao);
        return;
    }
    // One run at a time: the message loop runs while the file is written.
    btbCargaTexto->setEnabled(false);
    FExecutando = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    FArquivosGerados.clear();
    TM_Processamento->start();
    try {
        const bool porMes = CB_GeararArquivoMes->isChecked();
        if (porMes && (inicio.month() != fim.month() || inicio.year() != fim.year())) {
            for (QDate mes = inicio; mes <= fim; mes = mes.addMonths(1))
                GerarArquivo(mes, QDate(mes.year(), mes.month(), mes.daysInMonth()), true);
        } else {
            GerarArquivo(inicio, fim, porMes);
        }
        TM_Processamento->stop();
        TM_ProcessamentoTimer();
        QApplication::restoreOverrideCursor();
        CorBarra(QColor(Qt::green));
        FuncoesVisuais::mensagem(QStringLiteral("Processo Executado com Sucesso."), QString(),
                                 tmpInformacao);
        CorBarra(palette().color(QPalette::Highlight));
    } catch (const std::exception&) {
        TM_Processamento->stop();
        QApplication::restoreOverrideCursor();
        CorBarra(QColor(Qt::red));
        MensagemFalha::Mostrar(
            QStringLiteral("Ocorreu um Problema Durante o Processamento do Arquivo SINTEGRA."));
    }
    FPercProc = QStringLiteral("0");
    FPontoProc.clear();
    PS_Processamento->setValue(0);
    L_PontoProc->setText(QStringLiteral("()"));
    FExecutando = false;
    btbCargaTexto->setEnabled(true);
}

void TF_ExportSINTEGRA::closeEvent(QCloseEvent* event) {
    if (FExecutando) {
        event->ignore();
        return;
    }
    TF_ProcessamentoPadrao::closeEvent(event);
}

void TF_ExportSINTEGRA::GerarArquivo(const QDate& Inicio, const QDate& Fim, bool PorMes) {
    TExportaSintegra* exp = Exporta();
    if (exp == nullptr)
        throw EVorstalError(QStringLiteral("Sem conexão com o banco de dados."));
    const QString estabelecimento = CB_ESTABELECIMENTO->Value();
    if (estabelecimento.isEmpty())
        throw EVorstalAlert(QStringLiteral("Selecione o estabelecimento."));
    const QString momento = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmss"));
    const QString nome =
        PorMes ? QStringLiteral("ZQ_SINTEGRA_%1_%2__%3_%4.TXT")
                     .arg(NomeMes(Inicio.month()).toLower(), QString::number(Inicio.year()),
                          estabelecimento, momento)
               : QStringLiteral("ZQ_SINTEGRA_%1_%2.TXT").arg(estabelecimento, momento);
    exp->SetCaminhoArquivo(E_Caminho->text());
    exp->SetNomeArquivo(nome);
    exp->DataInicial = Inicio;
    exp->DataFinal = Fim;
    exp->CodContribuinte = ContribuinteLogado();
    exp->CodEstabelecimento = estabelecimento;
    exp->TipoEstrutura = TBlocoSintegra::StringToTipoEstrutura(cbxTipoEstrutura->Value());
    exp->TipoNaturezaOperacao =
        TBlocoSintegra::StringToTipoNaturezaOperacao(cbxTipoNaturezaOperacao->Value());
    exp->TipoFinalidade = TBlocoSintegra::StringToTipoFinalidade(cbxTipoFinalidade->Value());
    QCoreApplication::processEvents();
    exp->PontoProcessamento = &FPontoProc;
    exp->PercProcessamento = &FPercProc;
    exp->FlgGerarMovtoECF = CB_MovtoECF->isChecked();
    exp->FlgGerarInventario = chbInventario->isChecked();
    exp->ExportarArquivo();
    FArquivosGerados << exp->CaminhoCompleto();
}

void TF_ExportSINTEGRA::btbLimpaGridClick() {
    close();
}

void TF_ExportSINTEGRA::BB_AjudaClick() {
    AbrirAjudaOnline();
}

void TF_ExportSINTEGRA::RzBitBtn1Click() {
    const QString pasta = QFileDialog::getExistingDirectory(
        this, QStringLiteral("Selecione o caminho para o Arquivo SINTEGRA (diretório):"),
        E_Caminho->text());
    // A cancelled dialog leaves the folder as it was.
    if (!pasta.isEmpty())
        E_Caminho->setText(pasta.endsWith(u'/') ? pasta : pasta + QLatin1Char('/'));
}

void TF_ExportSINTEGRA::TM_ProcessamentoTimer() {
    FPainelStatus->Mostrar(FPontoProc, FPercProc.toInt());
}
