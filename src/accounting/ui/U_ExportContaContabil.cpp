/*
 * Exports the chart of accounts of one accounting year to a text file in a chosen folder.
 * FormCreate fills the establishment and year combos, and once both are chosen the file name is
 * derived from the year and the logged-in taxpayer. The export button checks the choices, then
 * hands them to a TExportaContaContabil together with the addresses of PontoProc and PercProc.
 * Those two members are the only progress channel: the export reports into them and a timer copies
 * them to the status panel.
 */
#include "U_ExportContaContabil.h"

#include <QApplication>
#include <QBoxLayout>
#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <algorithm>

#include "U_ArquivoIni.h"
#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_DM_Dados.h"
#include "U_ErroServidor.h"
#include "U_ExercicioContabil.h"
#include "U_ExportaContaContabil.h"
#include "U_FuncoesVisuais.h"
#include "U_LookupComboVorstal.h"
#include "U_MensagemFalha.h"
#include "U_PainelStatus.h"
#include "U_VorstalException.h"

TF_ExportContaContabil::TF_ExportContaContabil(QWidget* parent) : TF_ProcessamentoPadrao(parent) {
    Montar();
}

TF_ExportContaContabil::~TF_ExportContaContabil() = default;

QString TF_ExportContaContabil::Contribuinte() const {
    return DM_Dados != nullptr ? DM_Dados->DadosLogin.cod_contribuinte : QString();
}

void TF_ExportContaContabil::Montar() {
    setObjectName(QStringLiteral("F_ExportContaContabil"));
    auto* corpo = new QVBoxLayout();
    auto* grupo = new QGroupBox(QStringLiteral("Exportação do Plano de Contas"), this);
    auto* form = new QFormLayout(grupo);
    CB_Estabelecimento = new TComboBoxVorstal(grupo);
    CB_Estabelecimento->setObjectName(QStringLiteral("CB_Estabelecimento"));
    form->addRow(QStringLiteral("Estabelecimento"), CB_Estabelecimento);
    CB_Exercicio = new TComboBoxVorstal(grupo);
    CB_Exercicio->setObjectName(QStringLiteral("CB_Exercicio"));
    form->addRow(QStringLiteral("Exercício Contábil"), CB_Exercicio);
    auto* linhaPasta = new QHBoxLayout();
    E_Caminho = new QLineEdit(grupo);
    E_Caminho->setObjectName(QStringLiteral("E_Caminho"));
    BtnDiretorio = new QPushButton(QStringLiteral("..."), grupo);
    BtnDiretorio->setObjectName(QStringLiteral("BtnDiretorio"));
    BtnDiretorio->setToolTip(QStringLiteral("Abrir Arquivo"));
    BtnDiretorio->setAutoDefault(false);
    linhaPasta->addWidget(E_Caminho, 1);
    linhaPasta->addWidget(BtnDiretorio);
    form->addRow(QStringLiteral("&Diretório (Caminho):"), linhaPasta);
    edtArquivo = new QLineEdit(grupo);
    edtArquivo->setObjectName(QStringLiteral("edtArquivo"));
    edtArquivo->setReadOnly(true);
    form->addRow(QStringLiteral("&Nome do Arquivo"), edtArquivo);
    corpo->addWidget(grupo);

    auto* status = new TPainelStatus(QStringLiteral("Status"), Qt::Horizontal, 1, this);
    L_Processamento = status->L_Processamento;
    L_PontoProc = status->L_PontoProc;
    PS_Processamento = status->PS_Processamento;
    FPainelStatus = status;
    corpo->addWidget(status);

    auto* botoes = new QHBoxLayout();
    // Auto-default is switched off so that pressing Enter in a field of a dialog does not trigger
    // one of these buttons.
    auto botao = [this, botoes](const char* nome, const QString& texto) {
        auto* b = new QPushButton(texto, this);
        b->setObjectName(QString::fromLatin1(nome));
        b->setAutoDefault(false);
        botoes->addWidget(b);
        return b;
    };
    btbCargaTexto = botao("btbCargaTexto", QStringLiteral("&Exportar Arquivo"));
    btbSair = botao("btbSair", QStringLiteral("&Sair"));
    BB_Ajuad = botao("BB_Ajuad", QStringLiteral("A&juda"));
    botoes->addStretch(1);
    corpo->addLayout(botoes);
    corpo->addStretch(1);

    // Runs from construction on, twice a second, whether or not an export is under way. Timeouts
    // are delivered by this thread's event loop, so the panel refreshes only when events are being
    // processed.
    TM_Processamento = new QTimer(this);
    TM_Processamento->setObjectName(QStringLiteral("TM_Processamento"));
    TM_Processamento->setInterval(500);
    TM_Processamento->start();

    // The body goes in at position 1, after the first item the base window placed in its layout,
    // and takes the stretch.
    if (auto* raiz = qobject_cast<QBoxLayout*>(layout()))
        raiz->insertLayout(1, corpo, 1);

    // The handler pointer is captured by value because the connection outlives this local helper.
    // Every click passes through Protegido, as do the combo and path events below.
    auto ligar = [this](QAbstractButton* b, void (TF_ExportContaContabil::*h)()) {
        connect(b, &QAbstractButton::clicked, this,
                [this, h] { FuncoesVisuais::Protegido([this, h] { (this->*h)(); }); });
    };
    ligar(btbCargaTexto, &TF_ExportContaContabil::btbCargaTextoClick);
    ligar(btbSair, &TF_ExportContaContabil::btbSairClick);
    ligar(BB_Ajuad, &TF_ExportContaContabil::BB_AjuadClick);
    ligar(BtnDiretorio, &TF_ExportContaContabil::BtnDiretorioClick);
    connect(CB_Estabelecimento, &TComboValores::CloseUp, this,
            [this] { FuncoesVisuais::Protegido([this] { CB_EstabelecimentoCloseUp(); }); });
    connect(CB_Exercicio, &TComboValores::CloseUp, this,
            [this] { FuncoesVisuais::Protegido([this] { CB_ExercicioCloseUp(); }); });
    connect(E_Caminho, &QLineEdit::editingFinished, this,
            [this] { FuncoesVisuais::Protegido([this] { E_CaminhoExit(); }); });
    connect(TM_Processamento, &QTimer::timeout, this, [this] { TM_ProcessamentoTimer(); });
}

void TF_ExportContaContabil::ConfigurarFormulario() {
    TF_ProcessamentoPadrao::ConfigurarFormulario();
    FClasseObjeto = &TExportaContaContabil::staticMetaObject;
    FTituloFormulario = QStringLiteral(".:Módulo de Geração Plano de Contas Contábil:.");
    FHelpContext = QStringLiteral("ExportContaContabil");
}

void TF_ExportContaContabil::FormCreate() {
    TF_ProcessamentoPadrao::FormCreate();
    // The folder starts as the program's own, with the trailing slash that the rest of the window
    // keeps on paths.
    E_Caminho->setText(QDir(QCoreApplication::applicationDirPath()).absolutePath() +
                       QLatin1Char('/'));
    // Cleared before the connection test, so a window without a connection shows empty combos
    // instead of leftovers.
    CB_Estabelecimento->LimparItensValores();
    CB_Exercicio->LimparItensValores();
    if (FConexaoServidor == nullptr)
        return;
    TClientDataSet estabelecimentos;
    FConexaoServidor->AbrirSQL(TExportaContaContabil::SQLComboEstabelecimento(Contribuinte()),
                               estabelecimentos);
    FuncoesVisuais::MontarComboBox(estabelecimentos, *CB_Estabelecimento);
    // No establishment is selected at first; the default from the ini file is applied afterwards,
    // if there is one.
    CB_Estabelecimento->SetItemIndex(-1);
    if (DM_Dados != nullptr && DM_Dados->ArquivoIni() != nullptr) {
        DM_Dados->ArquivoIni()->LerArquivoIni();
        const QString padrao =
            DM_Dados->ArquivoIni()->ParametroPadrao().Cod_FEstabelecimento.trimmed();
        // A default that is not among the taxpayer's establishments is ignored, and the combo
        // stays without a choice.
        if (!padrao.isEmpty() && CB_Estabelecimento->Values().contains(padrao))
            CB_Estabelecimento->SetValue(padrao);
    }
    TClientDataSet anos;
    FConexaoServidor->AbrirSQL(TExercicioContabil::SQLComboExercicioContabil(Contribuinte()), anos);
    FuncoesVisuais::MontarComboBox(anos, *CB_Exercicio);
    // The year gets no default, so the user has to pick it before a file name can appear.
    CB_Exercicio->SetItemIndex(-1);
}

namespace {

// A choice other than none: the search combos list "Nenhum" (value "0") first.
bool Escolhido(const TComboBoxVorstal* Combo) {
    const QString v = Combo->Value().trimmed();
    return !Combo->Text().trimmed().isEmpty() && !v.isEmpty() && v != QLatin1String("0");
}

}  // namespace

// Adds the separator only where it is missing: "C:/dados" becomes "C:/dados/", while "C:/dados/"
// and "C:\dados\" keep their ending. A blank path stays blank, since a lone slash would mean the
// root folder.
void TF_ExportContaContabil::AcertarPasta() {
    const QString pasta = E_Caminho->text().trimmed();
    if (!pasta.isEmpty() && !pasta.endsWith(u'/') && !pasta.endsWith(u'\\'))
        E_Caminho->setText(pasta + QLatin1Char('/'));
}

// Both combos must hold a real choice; until then the name already shown is kept. The
// establishment is required but does not enter the name, so changing it alone gives the same
// result.
void TF_ExportContaContabil::AtribuirNomeDoArquivo() {
    if (!Escolhido(CB_Estabelecimento) || !Escolhido(CB_Exercicio))
        return;
    edtArquivo->setText(
        TExportaContaContabil::NomeArquivoPadrao(CB_Exercicio->Value().trimmed(), Contribuinte()));
}

void TF_ExportContaContabil::CB_EstabelecimentoCloseUp() {
    AtribuirNomeDoArquivo();
}

void TF_ExportContaContabil::CB_ExercicioCloseUp() {
    AtribuirNomeDoArquivo();
}

void TF_ExportContaContabil::E_CaminhoExit() {
    AcertarPasta();
    AtribuirNomeDoArquivo();
}

void TF_ExportContaContabil::BtnDiretorioClick() {
    const QString pasta = QFileDialog::getExistingDirectory(
        this, QStringLiteral("Selecione o caminho para o Arquivo SPED (diretório):"),
        E_Caminho->text());
    if (!pasta.isEmpty())
        E_Caminho->setText(pasta.endsWith(u'/') ? pasta : pasta + QLatin1Char('/'));
    AtribuirNomeDoArquivo();
}

void TF_ExportContaContabil::btbSairClick() {
    close();
}

void TF_ExportContaContabil::BB_AjuadClick() {
    AbrirAjudaOnline();
}

// Recolours the bar through the palette's Highlight role, which palette-based styles use for the
// filled part.
void TF_ExportContaContabil::CorBarra(const QColor& Cor) {
    QPalette p = PS_Processamento->palette();
    p.setColor(QPalette::Highlight, Cor);
    PS_Processamento->setPalette(p);
}

void TF_ExportContaContabil::TM_ProcessamentoTimer() {
    // PercProc is text; when it is empty or not a number, toInt gives 0 and the bar shows no
    // progress.
    FPainelStatus->Mostrar(PontoProc, PercProc.toInt());
}

void TF_ExportContaContabil::btbCargaTextoClick() {
    // Fills in a missing name only. If a combo has no choice this does nothing, and the checks
    // below tell the user which one to fill.
    if (edtArquivo->text().trimmed().isEmpty())
        AtribuirNomeDoArquivo();
    if (!Escolhido(CB_Estabelecimento)) {
        FuncoesVisuais::mensagem(QStringLiteral("Selecione um estabelecimento."), QString(),
                                 tmpAlerta);
        CB_Estabelecimento->setFocus();
        return;
    }
    if (!Escolhido(CB_Exercicio)) {
        FuncoesVisuais::mensagem(QStringLiteral("Selecione o exercício."), QString(), tmpAlerta);
        CB_Exercicio->setFocus();
        return;
    }
    // Repeated here so that the exporter receives a folder ending in a separator even if the path
    // field never reported the end of its editing.
    AcertarPasta();
    // Set after the checks, so their early returns have no cursor to restore. Each
    // setOverrideCursor needs exactly one restore, done separately on the failure and success
    // paths.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        // Held in a member, so the exporter lives on after the click; a new run destroys the
        // previous one.
        ExportaContaContabil = std::make_unique<TExportaContaContabil>(FConexaoServidor);
        TExportaContaContabil& e = *ExportaContaContabil;
        e.SetCaminhoArquivo(E_Caminho->text().trimmed());
        e.SetNomeArquivo(edtArquivo->text());
        e.codEstabelecimento = CB_Estabelecimento->Value();
        e.exercicio = CB_Exercicio->Value().trimmed().toLongLong();
        e.separador = QStringLiteral(";");
        // The exporter gets pointers to this window's members, so the window must outlive the run.
        e.PontoProcessamento = &PontoProc;
        e.PercProcessamento = &PercProc;
        // Lets pending events run, such as repaints, before the long call starts.
        QCoreApplication::processEvents();
        e.ExportarArquivo();
    } catch (const std::exception&) {
        // Restored before the message, so the user answers it with the normal cursor. The bar
        // stays red after a failure until a later run succeeds.
        QApplication::restoreOverrideCursor();
        CorBarra(Qt::red);
        MensagemFalha::Mostrar(
            QStringLiteral("Ocorreu um Problema Durante o Processamento do Arquivo."));
        // Cleared after the message, so the timer can still show the point reached while it is
        // open.
        PercProc = QStringLiteral("0");
        PontoProc.clear();
        return;
    }
    // Green lasts only while the success message is open; then the bar returns to the
    // application's highlight colour and the progress is reset for the next run.
    CorBarra(QColor(0x00, 0x80, 0x00));
    FuncoesVisuais::mensagem(QStringLiteral("Processo Executado com Sucesso."), QString(),
                             tmpInformacao);
    CorBarra(QApplication::palette().color(QPalette::Highlight));
    PercProc = QStringLiteral("0");
    PontoProc.clear();
    QApplication::restoreOverrideCursor();
}
