/*
 * Runs the municipality window and the import of a text file from a page of its own.
 * FModoImportacao, kept beside the base's TipoOperacao, decides which buttons are enabled: the
 * import handlers set it and call ConfigurarTela, while the operation handlers set it before
 * handing over to the base. AplicarModoImportacao turns the mode into button states. The import
 * itself goes from the path edit through BB_ImportarClick to Importar, which drives
 * TImportaExportaMunicipio and reports the outcome in one message.
 */
#include "U_CadMunicipio.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <exception>

#include "U_DBDateTimeEditVorstal.h"
#include "U_DBEditVorstal.h"
#include "U_DM_Dados.h"
#include "U_ErroServidor.h"
#include "U_FuncoesVisuais.h"
#include "U_ImportaExportaMunicipio.h"
#include "U_Municipio.h"

namespace {

// The hourglass while it lives, restored however the import ends.
class TAmpulhetaMunicipio {
  public:
    TAmpulhetaMunicipio() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TAmpulhetaMunicipio() { QApplication::restoreOverrideCursor(); }
    // Qt stacks override cursors, so each set needs exactly one restore; a copy would restore
    // twice.
    TAmpulhetaMunicipio(const TAmpulhetaMunicipio&) = delete;
    TAmpulhetaMunicipio& operator=(const TAmpulhetaMunicipio&) = delete;
};

QPushButton* BotaoMunicipio(const QString& Nome, const QString& Texto, QWidget* Pai) {
    auto* b = new QPushButton(Texto, Pai);
    b->setObjectName(Nome);
    return b;
}

}  // namespace

TF_CadMunicipio::TF_CadMunicipio(QWidget* parent) : TF_CadTabelaCodigo(parent) {
    setObjectName(QStringLiteral("F_CadMunicipio"));
    setWindowTitle(QStringLiteral("Cadastro de Município"));
    E_Codigo = NovoEdit(QStringLiteral("E_Codigo"), QStringLiteral("COD_FMUNICIPIO"),
                        QStringLiteral("&Código"), 7);
    E_Codigo->setToolTip(QStringLiteral("Refere-se ao código do município no IBGE"));
    E_Descricao = NovoEdit(QStringLiteral("E_Descricao"), QStringLiteral("DES_MUNICIPIO"),
                           QStringLiteral("&Descricao"), 60);
    DTE_Data = NovaData(QStringLiteral("DTE_Data"), QStringLiteral("DTA_MUNICIPIO"),
                        QStringLiteral("&Data"));
    FColunasLista = {QStringLiteral("COD_FMUNICIPIO"), QStringLiteral("DES_MUNICIPIO"),
                     QStringLiteral("DTA_MUNICIPIO"), QStringLiteral("COD_FUF")};
    FCampoData = QStringLiteral("DTA_MUNICIPIO");
    FEditData = DTE_Data;
    FEditCodigo = E_Codigo;
    FEditDescricao = E_Descricao;
    FEditsBloqueadosAlteracao = {DTE_Data};

    // MontarImportacao also fills E_Caminho, BB_AbrirArquivo, BB_Importar and BB_Voltar, so it has
    // to run before the connections below.
    PC_Principal()->addTab(MontarImportacao(), QStringLiteral("Importação de arquivo"));
    BB_ImportarArquivo =
        BotaoMunicipio(QStringLiteral("BB_ImportarArquivo"), QStringLiteral("&Importar Arquivo"),
                       BB_Incluir()->parentWidget());
    // Placed in the layout that holds the include button, so that it appears among the standard
    // operations.
    BB_Incluir()->parentWidget()->layout()->addWidget(BB_ImportarArquivo);

    // An exception must not escape into Qt's event loop, so each import button's handler runs
    // inside a catch-all that shows the error instead.
    auto ligar = [this](QPushButton* b, void (TF_CadMunicipio::*m)()) {
        connect(b, &QPushButton::clicked, this, [this, m] {
            try {
                (this->*m)();
            } catch (...) {
                FuncoesVisuais::MostrarExcecao();
            }
        });
    };
    ligar(BB_ImportarArquivo, &TF_CadMunicipio::BB_ImportarArquivoClick);
    ligar(BB_AbrirArquivo, &TF_CadMunicipio::BB_AbrirArquivoClick);
    ligar(BB_Importar, &TF_CadMunicipio::BB_ImportarClick);
    ligar(BB_Voltar, &TF_CadMunicipio::BB_VoltarClick);
    // textChanged also fires for setText and clear, so a path chosen in the file dialog updates
    // the import button just as typing does.
    connect(E_Caminho, &QLineEdit::textChanged, this, [this] { E_CaminhoChange(); });
}

QWidget* TF_CadMunicipio::MontarImportacao() {
    TS_Importacao = new QWidget(this);
    TS_Importacao->setObjectName(QStringLiteral("TS_Importacao"));
    auto* l = new QVBoxLayout(TS_Importacao);
    auto* grupo = new QGroupBox(QStringLiteral("Importação - Arquivo Texto"), TS_Importacao);
    grupo->setObjectName(QStringLiteral("G_Importacao"));
    auto* lg = new QHBoxLayout(grupo);
    auto* rotulo = new QLabel(QStringLiteral("&Caminho/Arquivo"), grupo);
    E_Caminho = new QLineEdit(grupo);
    E_Caminho->setObjectName(QStringLiteral("E_Caminho"));
    rotulo->setBuddy(E_Caminho);
    BB_AbrirArquivo =
        BotaoMunicipio(QStringLiteral("BB_AbrirArquivo"), QStringLiteral("..."), grupo);
    BB_AbrirArquivo->setToolTip(QStringLiteral("Abrir Arquivo"));
    lg->addWidget(rotulo);
    lg->addWidget(E_Caminho, 1);
    lg->addWidget(BB_AbrirArquivo);
    l->addWidget(grupo);

    auto* botoes = new QHBoxLayout();
    BB_Importar =
        BotaoMunicipio(QStringLiteral("BB_Importar"), QStringLiteral("&Importar"), TS_Importacao);
    BB_Voltar =
        BotaoMunicipio(QStringLiteral("BB_Voltar"), QStringLiteral("&Voltar"), TS_Importacao);
    // The path starts empty, so there is nothing to import yet; E_CaminhoChange enables the button
    // later.
    BB_Importar->setEnabled(false);
    botoes->addWidget(BB_Importar);
    botoes->addWidget(BB_Voltar);
    botoes->addStretch(1);
    l->addLayout(botoes);
    l->addStretch(1);
    return TS_Importacao;
}

void TF_CadMunicipio::ConfigurarFormulario() {
    TF_CadTabelaCodigo::ConfigurarFormulario();
    ConfigurarTabela(
        &TMunicipio::staticMetaObject, QStringLiteral("Módulo de Cadastro de Municípios"),
        QStringLiteral("Municipio"), QStringLiteral("dta_municipio"), QStringLiteral("Municipio"));
}

// The base goes first because the import mode overrides some of the button states of the standard
// screen.
void TF_CadMunicipio::ConfigurarTela() {
    TF_CadTabelaCodigo::ConfigurarTela();
    AplicarModoImportacao();
}

// Does nothing until the import button exists. The include, alter and delete modes fall back to
// toBrowser once the base is browsing again, but toImportar2 is not reset here: it stays in force
// until another handler sets a mode.
void TF_CadMunicipio::AplicarModoImportacao() {
    if (BB_ImportarArquivo == nullptr)
        return;
    const auto operacoes = [this](bool habilitar) {
        for (QPushButton* b :
             {BB_Incluir(), BB_Alterar(), BB_Excluir(), BB_Pesquisar(), BB_Imprimir()})
            b->setEnabled(habilitar);
    };
    // Back to browsing after an include, alter or delete (saved or cancelled): the import is
    // offered again.
    if (TipoOperacao() == toBrowser &&
        (FModoImportacao == toInclusao || FModoImportacao == toAlteracao ||
         FModoImportacao == toExclusao))
        FModoImportacao = toBrowser;
    switch (FModoImportacao) {
        case toInclusao:
            BB_ImportarArquivo->setEnabled(false);
            break;
        case toAlteracao:
            BB_ImportarArquivo->setEnabled(false);
            break;
        case toExclusao:
            BB_ImportarArquivo->setEnabled(false);
            break;
        case toBrowser:
            BB_ImportarArquivo->setEnabled(true);
            break;
        // Leaves only the import page usable: the operations, save and close are disabled, and
        // BB_Voltar is the way back to the list.
        case toImportar1:
            operacoes(false);
            BB_Gravar()->setEnabled(false);
            BB_Fechar()->setEnabled(false);
            BB_ImportarArquivo->setEnabled(false);
            PC_Principal()->setCurrentWidget(TS_Importacao);
            // The file may have appeared or gone since the path was typed, so the import button is
            // worked out again on entry.
            E_CaminhoChange();
            BB_Voltar->setEnabled(true);
            E_Caminho->setFocus();
            break;
        case toImportar2:
            // Only once a save has brought the list back.
            if (TipoOperacao() != toBrowser)
                break;
            // Undoes the disabling done by toImportar1 and returns to the list page.
            operacoes(true);
            BB_ImportarArquivo->setEnabled(true);
            BB_Gravar()->setEnabled(false);
            BB_Fechar()->setEnabled(false);
            PC_Principal()->setCurrentWidget(TS_Lista());
            TS_Lista()->setFocus();
            break;
        default:
            BB_ImportarArquivo->setEnabled(false);
            break;
    }
}

// The mode is set before the base call so that a ConfigurarTela run during it already sees the
// include; the alter and delete handlers keep the same order.
void TF_CadMunicipio::BB_IncluirClick() {
    FModoImportacao = toInclusao;
    TF_CadTabelaCodigo::BB_IncluirClick();
}

void TF_CadMunicipio::BB_AlterarClick() {
    FModoImportacao = toAlteracao;
    TF_CadTabelaCodigo::BB_AlterarClick();
}

void TF_CadMunicipio::BB_ExcluirClick() {
    FModoImportacao = toExclusao;
    TF_CadTabelaCodigo::BB_ExcluirClick();
}

void TF_CadMunicipio::BB_GravarClick() {
    // Kept so that the mode can be put back. For example, when saving an alteration leaves
    // TipoOperacao away from toBrowser, the mode returns from toImportar2 to toAlteracao and the
    // import button stays disabled.
    const TTipoOperacao anterior = FModoImportacao;
    FModoImportacao = toImportar2;
    TF_CadTabelaCodigo::BB_GravarClick();
    // A save that did not complete keeps the operation under way, and its mode.
    if (FModoImportacao == toImportar2 && TipoOperacao() != toBrowser) {
        FModoImportacao = anterior;
        AplicarModoImportacao();
    }
}

void TF_CadMunicipio::BB_ImportarArquivoClick() {
    FModoImportacao = toImportar1;
    ConfigurarTela();
}

void TF_CadMunicipio::BB_VoltarClick() {
    FModoImportacao = toImportar2;
    ConfigurarTela();
}

void TF_CadMunicipio::E_CaminhoChange() {
    const QString caminho = E_Caminho->text();
    // An empty path, a missing file and a folder all leave the button disabled.
    BB_Importar->setEnabled(!caminho.isEmpty() && QFileInfo(caminho).isFile());
}

void TF_CadMunicipio::BB_AbrirArquivoClick() {
    QFileDialog dialogo(this, QStringLiteral("Selecione o arquivo para importação:"));
    dialogo.setNameFilters(
        {QStringLiteral("Arquivos Textos (*.txt)"), QStringLiteral("Todos os Arquivos (*.*)")});
    dialogo.setDefaultSuffix(QStringLiteral("txt"));
    dialogo.setFileMode(QFileDialog::ExistingFile);
    // An accepted dialog with no selection is treated like a cancelled one, since constFirst needs
    // a non-empty list. Both clear the path, which also disables the import button.
    if (dialogo.exec() == QDialog::Accepted && !dialogo.selectedFiles().isEmpty())
        E_Caminho->setText(dialogo.selectedFiles().constFirst());
    else
        E_Caminho->clear();
}

// Both buttons are disabled first because Importar processes pending events, and a second click
// would otherwise start another import or leave the page midway.
void TF_CadMunicipio::BB_ImportarClick() {
    BB_Importar->setEnabled(false);
    BB_Voltar->setEnabled(false);
    Importar(E_Caminho->text());
    // Goes through the path check rather than simply enabling the button, so a file that has since
    // gone keeps it disabled.
    E_CaminhoChange();
    BB_Voltar->setEnabled(true);
}

void TF_CadMunicipio::Importar(const QString& Caminho) {
    bool sucesso = false;
    // Stays empty on success, so the final message then has no detail.
    QString falha;
    {
        // Declared before the import object and therefore destroyed after it; both are gone when
        // the block closes, so the message appears with the normal cursor.
        TAmpulhetaMunicipio ampulheta;
        // Lets the window repaint with its disabled buttons before the import occupies this
        // thread.
        QCoreApplication::processEvents();
        // The driver goes with this block: released before any box is shown.
        TImportaExportaMunicipio importacao(ConexaoServidor());
        // The try sits inside the object's scope so that the handler can still write to its log.
        try {
            importacao.SetNomeArquivo(Caminho);
            importacao.SetZQConector(DM_Dados != nullptr ? DM_Dados->ZQC_Dados() : nullptr);
            importacao.ImportarArquivo();
            // Success only when every row is stored: the last batch too.
            importacao.GravarPendentes();
            sucesso = true;
        } catch (const std::exception& e) {
            falha = MensagemExcecao(e);
            importacao.GravarLog(
                tlErro, QStringLiteral("[TF_CadMunicipio] Erro ao importar arquivo: ") + falha,
                true);
        }
    }
    // A failure shows the refused line and why in the message's detail.
    FuncoesVisuais::mensagem(sucesso ? QStringLiteral("Processo de Importação finalizado com "
                                                      "sucesso.")
                                     : QStringLiteral("Erro ao importar arquivo."),
                             falha, tmpInformacao);
}
