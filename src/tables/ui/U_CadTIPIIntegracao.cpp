// The page "Integração CSV" of the NCM/TIPI window: import and export of the table.

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFile>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <cmath>
#include <exception>

#include "U_CadTIPI.h"
#include "U_DBDateTimeEditVorstal.h"
#include "U_FuncoesVisuais.h"
#include "U_TIPI.h"

namespace {

QPushButton* Botao(const QString& Nome, const QString& Texto, QWidget* Pai) {
    auto* b = new QPushButton(Texto, Pai);
    b->setObjectName(Nome);
    return b;
}

// The wait cursor while it lives.
class TCursorEspera {
  public:
    TCursorEspera() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TCursorEspera() { QApplication::restoreOverrideCursor(); }
    TCursorEspera(const TCursorEspera&) = delete;
    TCursorEspera& operator=(const TCursorEspera&) = delete;
};

// Disables a page while it lives.
class TPaginaBloqueada {
  public:
    explicit TPaginaBloqueada(QWidget* Pagina) : pagina_(Pagina) { pagina_->setEnabled(false); }
    ~TPaginaBloqueada() { pagina_->setEnabled(true); }
    TPaginaBloqueada(const TPaginaBloqueada&) = delete;
    TPaginaBloqueada& operator=(const TPaginaBloqueada&) = delete;

  private:
    QWidget* pagina_;
};

// The text of an exception, for the detail of a message.
QString TextoExcecao(std::exception_ptr e) {
    return FuncoesVisuais::TraduzirExcecao(e).Msg1;
}

}  // namespace

QWidget* TF_CadTIPI::MontarIntegracao() {
    TS_Integracao = new QWidget(this);
    TS_Integracao->setObjectName(QStringLiteral("TS_Integracao"));
    auto* l = new QVBoxLayout(TS_Integracao);

    auto* topo = new QFormLayout();
    DTE_DataIntegracao = new TDBDateTimeEditVorstal(TS_Integracao);
    DTE_DataIntegracao->setObjectName(QStringLiteral("DTE_DataIntegracao"));
    auto* lData = new QLabel(QStringLiteral("Data da Integração"), TS_Integracao);
    lData->setBuddy(DTE_DataIntegracao);
    topo->addRow(lData, DTE_DataIntegracao);
    l->addLayout(topo);

    auto* gArquivo = new QGroupBox(QStringLiteral(" Selecione o Arquivo "), TS_Integracao);
    gArquivo->setObjectName(QStringLiteral("G_Arquivo"));
    auto* la = new QHBoxLayout(gArquivo);
    auto* lCaminho = new QLabel(QStringLiteral("&Caminho/Arquivo"), gArquivo);
    E_Caminho = new QLineEdit(gArquivo);
    E_Caminho->setObjectName(QStringLiteral("E_Caminho"));
    lCaminho->setBuddy(E_Caminho);
    BB_AbrirArquivo = Botao(QStringLiteral("BB_AbrirArquivo"), QStringLiteral("..."), gArquivo);
    BB_AbrirArquivo->setToolTip(QStringLiteral("Abrir Arquivo"));
    la->addWidget(lCaminho);
    la->addWidget(E_Caminho, 1);
    la->addWidget(BB_AbrirArquivo);
    l->addWidget(gArquivo);

    CB_DesativarNCM = new QCheckBox(QStringLiteral("Desativar NCM fora da tabela"), TS_Integracao);
    CB_DesativarNCM->setObjectName(QStringLiteral("CB_DesativarNCM"));
    l->addWidget(CB_DesativarNCM);

    auto* botoes = new QHBoxLayout();
    BB_Importar = Botao(QStringLiteral("BB_Importar"), QStringLiteral("&Importar"), TS_Integracao);
    BB_Exportar = Botao(QStringLiteral("BB_Exportar"), QStringLiteral("&Exportar"), TS_Integracao);
    BB_Voltar = Botao(QStringLiteral("BB_Voltar"), QStringLiteral("&Voltar"), TS_Integracao);
    botoes->addWidget(BB_Importar);
    botoes->addWidget(BB_Exportar);
    botoes->addWidget(BB_Voltar);
    botoes->addStretch(1);
    l->addLayout(botoes);

    auto* gStatus = new QGroupBox(QStringLiteral("Status"), TS_Integracao);
    gStatus->setObjectName(QStringLiteral("G_Status"));
    auto* ls = new QHBoxLayout(gStatus);
    ls->addWidget(new QLabel(QStringLiteral("Processamento:"), gStatus));
    L_Processamento = new QLabel(gStatus);
    L_Processamento->setObjectName(QStringLiteral("L_Processamento"));
    ls->addWidget(L_Processamento);
    PB_Status = new QProgressBar(gStatus);
    PB_Status->setObjectName(QStringLiteral("PB_Status"));
    PB_Status->setRange(0, 100);
    PB_Status->setValue(0);
    ls->addWidget(PB_Status, 1);
    l->addWidget(gStatus);
    l->addStretch(1);
    return TS_Integracao;
}

void TF_CadTIPI::BB_IntegracaoClick() {
    FModoIntegracao = toImportar1;
    DTE_DataIntegracao->SetData(QDate::currentDate());
    ConfigurarTela();
}

void TF_CadTIPI::BB_VoltarClick() {
    FModoIntegracao = toBrowser;
    ConfigurarTela();
}

void TF_CadTIPI::BB_AbrirArquivoClick() {
    QFileDialog dialogo(this, QStringLiteral("Selecione o arquivo:"));
    dialogo.setNameFilters(
        {QStringLiteral("Arquivos CSV (*.csv)"), QStringLiteral("Todos os Arquivos (*.*)")});
    dialogo.setDefaultSuffix(QStringLiteral("csv"));
    dialogo.setFileMode(QFileDialog::AnyFile);
    if (dialogo.exec() == QDialog::Accepted && !dialogo.selectedFiles().isEmpty())
        E_Caminho->setText(dialogo.selectedFiles().constFirst());
    else
        E_Caminho->clear();
}

void TF_CadTIPI::BB_ImportarClick() {
    const QString caminho = E_Caminho->text();
    if (caminho.trimmed().isEmpty()) {
        FuncoesVisuais::mensagem(QStringLiteral("Selecione o arquivo para importação."), QString(),
                                 tmpErro);
        return;
    }
    const QDate data = DTE_DataIntegracao->Data();
    if (!data.isValid()) {
        FuncoesVisuais::mensagem(QStringLiteral("Preencha a data de importação."), QString(),
                                 tmpErro);
        return;
    }
    TImpotacaoNCM resultado;
    {
        // The message loop runs during the import: the page's buttons wait until it ends, so
        // no second import or export starts on the same connection meanwhile.
        TCursorEspera espera;
        TPaginaBloqueada bloqueio(TS_Integracao);
        FImportando = true;
        try {
            resultado = TIPI()->ImportaTIPI(caminho, data.toString(QStringLiteral("dd/MM/yyyy")),
                                            CB_DesativarNCM->isChecked(), ProcTotal, ProcAtual);
        } catch (...) {
            FImportando = false;
            if (FFecharAposImportacao)
                close();
            throw;
        }
        FImportando = false;
    }
    if (FFecharAposImportacao) {
        close();
        return;
    }
    TM_ProcessamentoTimer();
    FuncoesVisuais::mensagem(TTIPI::MensagemImportacao(resultado), QString(), tmpInformacao);
}

void TF_CadTIPI::closeEvent(QCloseEvent* event) {
    if (!FImportando) {
        TF_CadTabelaCodigo::closeEvent(event);
        return;
    }
    event->ignore();
    if (!FFecharAposImportacao &&
        FuncoesVisuais::mensagem(
            QStringLiteral("Há uma importação em andamento. Deseja cancelá-la e fechar a janela?"),
            QString(), tmpConfirmacao) == trmConfirmar) {
        FFecharAposImportacao = true;
        TIPI()->CancelarImportacao();
    }
}

void TF_CadTIPI::BB_ExportarClick() {
    const QString caminho = E_Caminho->text();
    if (caminho.trimmed().isEmpty()) {
        FuncoesVisuais::mensagem(QStringLiteral("Selecione o diretório para exportação."),
                                 QString(), tmpErro);
        return;
    }
    if (QFile::exists(caminho) &&
        FuncoesVisuais::mensagem(QStringLiteral("Arquivo já existente, deseja sobrescrever?"),
                                 QString(), tmpConfirmacao) != trmConfirmar)
        return;
    try {
        TCursorEspera espera;
        TIPI()->ExportaTIPI(caminho);
    } catch (...) {
        FuncoesVisuais::mensagem(QStringLiteral("Erro durante a Exportação."),
                                 TextoExcecao(std::current_exception()), tmpErro);
        return;
    }
    FuncoesVisuais::mensagem(QStringLiteral("Arquivo exportado com sucesso."), QString(),
                             tmpInformacao);
}

void TF_CadTIPI::TM_ProcessamentoTimer() {
    if (ProcAtual <= 0 || ProcTotal <= 0)
        return;
    L_Processamento->setText(QStringLiteral("(") + QString::number(ProcAtual) +
                             QStringLiteral(")"));
    PB_Status->setValue(qMin(100, int(std::lround(double(ProcAtual) * 100.0 / double(ProcTotal)))));
}
