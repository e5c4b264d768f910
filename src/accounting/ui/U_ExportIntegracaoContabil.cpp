/*
 * Runs the accounting integration export from a form: the user picks an establishment, a year, a
 * date range and a target file, and a TExportaIntegracaoContabil driver does the work. The
 * constructor builds and connects the widgets, then FormCreate fills the folder and the two
 * combos. The export button goes through BB_CargaTextoClick, which blocks a second run, to
 * Exportar, which validates the input, configures the driver and starts it. PontoProc and PercProc
 * are shared state: the driver gets their addresses, and a timer passes them to the status panel.
 */
#include "U_ExportIntegracaoContabil.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "U_Aplicacao.h"
#include "U_ArquivoIni.h"
#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_DBDateTimeEditVorstal.h"
#include "U_DM_Dados.h"
#include "U_ExercicioContabil.h"
#include "U_ExpIntegracaoContabil.h"
#include "U_ExportaIntegracaoContabil.h"
#include "U_Field.h"
#include "U_FuncoesVisuais.h"
#include "U_LookupComboVorstal.h"
#include "U_MensagemFalha.h"
#include "U_PainelStatus.h"
#include "U_VorstalException.h"

namespace {

// The folder with a final "/" (a native separator becomes "/").
QString PastaComSeparador(const QString& Pasta) {
    // Blank input stays empty, since adding the separator would turn it into "/", the root folder.
    // On Windows "C:\dados" becomes "C:/dados/", and "C:/dados/" comes back as it is.
    QString p = QDir::fromNativeSeparators(Pasta.trimmed());
    if (!p.isEmpty() && !p.endsWith(QLatin1Char('/')))
        p += QLatin1Char('/');
    return p;
}

// Inside the body, Cor means the colour, not the function. An empty colour removes the style sheet
// and gives the bar its normal look back; "red" produces "QProgressBar::chunk { background: red;
// }".
void Cor(QWidget* w, const QString& Cor) {
    w->setStyleSheet(Cor.isEmpty()
                         ? QString()
                         : QStringLiteral("QProgressBar::chunk { background: %1; }").arg(Cor));
}

}  // namespace

TF_ExportIntegracaoContabil::TF_ExportIntegracaoContabil(QWidget* parent)
    : TF_ProcessamentoPadrao(parent) {
    setObjectName(QStringLiteral("F_ExportIntegracaoContabil"));
    // Extends the vertical layout if the base constructor has installed one, so the groups added
    // here land below what it already holds.
    auto* principal = qobject_cast<QVBoxLayout*>(layout());
    if (principal == nullptr)
        principal = new QVBoxLayout(this);

    auto* parametros = new QGroupBox(QStringLiteral("Parâmetros"), this);
    auto* fp = new QFormLayout(parametros);
    CB_Estabelecimento = new TComboBoxVorstal(parametros);
    CB_Estabelecimento->setObjectName(QStringLiteral("CB_Estabelecimento"));
    CB_Estabelecimento->SetNumMinCaracteres(0);
    fp->addRow(QStringLiteral("Estabelecimento"), CB_Estabelecimento);
    CB_Exercicio = new TComboBoxVorstal(parametros);
    CB_Exercicio->setObjectName(QStringLiteral("CB_Exercicio"));
    CB_Exercicio->SetNumMinCaracteres(0);
    fp->addRow(QStringLiteral("Exercício"), CB_Exercicio);
    E_DataInicial = new TDBDateTimeEditVorstal(parametros);
    E_DataInicial->setObjectName(QStringLiteral("E_DataInicial"));
    fp->addRow(QStringLiteral("Data Inicial"), E_DataInicial);
    E_DataFinal = new TDBDateTimeEditVorstal(parametros);
    E_DataFinal->setObjectName(QStringLiteral("E_DataFinal"));
    fp->addRow(QStringLiteral("Data Final"), E_DataFinal);
    CK_PDV = new QCheckBox(QStringLiteral("Exportar Movimento de PDV?"), parametros);
    CK_PDV->setObjectName(QStringLiteral("CK_PDV"));
    // PDV movement is exported unless the user clears this box, while CK_Analitico below starts
    // unchecked, the QCheckBox default.
    CK_PDV->setChecked(true);
    fp->addRow(CK_PDV);
    CK_Analitico = new QCheckBox(QStringLiteral("Gerar Analítico?"), parametros);
    CK_Analitico->setObjectName(QStringLiteral("CK_Analitico"));
    fp->addRow(CK_Analitico);
    auto* pasta = new QHBoxLayout();
    E_Caminho = new QLineEdit(parametros);
    E_Caminho->setObjectName(QStringLiteral("E_Caminho"));
    BB_Diretorio = new QPushButton(QStringLiteral("..."), parametros);
    BB_Diretorio->setObjectName(QStringLiteral("BB_Diretorio"));
    pasta->addWidget(E_Caminho, 1);
    pasta->addWidget(BB_Diretorio);
    fp->addRow(QStringLiteral("&Diretório (Caminho):"), pasta);
    E_Arquivo = new QLineEdit(parametros);
    E_Arquivo->setObjectName(QStringLiteral("E_Arquivo"));
    fp->addRow(QStringLiteral("&Nome do Arquivo"), E_Arquivo);
    principal->addWidget(parametros);

    auto* botoes = new QHBoxLayout();
    BB_CargaTexto = new QPushButton(QStringLiteral("&Exportar Arquivo"), this);
    BB_CargaTexto->setObjectName(QStringLiteral("BB_CargaTexto"));
    btbSair = new QPushButton(QStringLiteral("&Sair"), this);
    btbSair->setObjectName(QStringLiteral("btbSair"));
    BB_Ajuda = new QPushButton(QStringLiteral("A&juda"), this);
    BB_Ajuda->setObjectName(QStringLiteral("BB_Ajuda"));
    for (QPushButton* b : {BB_CargaTexto, btbSair, BB_Ajuda})
        botoes->addWidget(b);
    principal->addLayout(botoes);

    auto* status = new TPainelStatus(QStringLiteral("Status"), Qt::Horizontal, 2, this);
    // These three pointers are taken from the status panel, not created here. They let Exportar
    // change the caption and the bar colour directly, while the progress itself goes through the
    // panel's Mostrar.
    L_Processamento = status->L_Processamento;
    L_PontoProc = status->L_PontoProc;
    PS_Processamento = status->PS_Processamento;
    FPainelStatus = status;
    principal->addWidget(status);
    principal->addStretch(1);

    TM_Processamento = new QTimer(this);
    // Ticks twice a second for the life of the form, also between runs, when it shows the cleared
    // values. A tick is delivered only when events are processed, so a long blocking step in a run
    // leaves the display as it was.
    TM_Processamento->setInterval(500);
    connect(TM_Processamento, &QTimer::timeout, this, [this] { TM_ProcessamentoTimer(); });
    TM_Processamento->start();

    // Connected without Protegido because BB_CargaTextoClick applies it itself, around Exportar
    // only, so that the button can be released afterwards.
    connect(BB_CargaTexto, &QPushButton::clicked, this, [this] { BB_CargaTextoClick(); });
    connect(BB_Diretorio, &QPushButton::clicked, this,
            [this] { FuncoesVisuais::Protegido([this] { BB_DiretorioClick(); }); });
    connect(btbSair, &QPushButton::clicked, this, [this] { btbSairClick(); });
    connect(BB_Ajuda, &QPushButton::clicked, this, [this] { AbrirAjudaOnline(); });
    connect(E_Caminho, &QLineEdit::editingFinished, this, [this] { E_CaminhoExit(); });
    connect(CB_Estabelecimento, &TComboValores::CloseUp, this, [this] { AtribuirNomeDoArquivo(); });
    connect(CB_Exercicio, &TComboValores::CloseUp, this, [this] { AtribuirNomeDoArquivo(); });
}

TF_ExportIntegracaoContabil::~TF_ExportIntegracaoContabil() = default;

void TF_ExportIntegracaoContabil::ConfigurarFormulario() {
    TF_ProcessamentoPadrao::ConfigurarFormulario();
    // Assigned after the base call so that these values replace whatever the base put in the same
    // fields.
    FClasseObjeto = &TExportaIntegracaoContabil::staticMetaObject;
    FTituloFormulario = QStringLiteral("Módulo de Geração da Integração Contábil");
    FHelpContext = QStringLiteral("ExportIntegracaoContabil");
}

void TF_ExportIntegracaoContabil::FormCreate() {
    TF_ProcessamentoPadrao::FormCreate();
    // FTituloFormulario gets its text in ConfigurarFormulario, which must have run by this point
    // for the title to appear.
    setWindowTitle(FTituloFormulario);
    E_Caminho->setText(PastaComSeparador(Aplicacao::Pasta()));
    CarregarCombos();
}

// Without DM_Dados the result is an empty string, which then goes as it is into the combo queries,
// the file name and the driver.
QString TF_ExportIntegracaoContabil::Contribuinte() const {
    return DM_Dados != nullptr ? DM_Dados->DadosLogin.cod_contribuinte : QString();
}

void TF_ExportIntegracaoContabil::CarregarCombos() {
    TConexaoServidor* conexao = ConexaoServidor();
    if (conexao == nullptr)
        return;
    // Both queries must return the columns DESC_COMBO, the text shown, and CHAVE_COMBO, the value
    // that Exportar later reads through Value().
    const auto carregar = [conexao](TComboValores* Combo, const QString& SQL) {
        TClientDataSet ds;
        conexao->AbrirSQL(SQL, ds);
        for (ds.First(); !ds.Eof(); ds.Next())
            Combo->AddItemValue(ds.FieldByName(QStringLiteral("DESC_COMBO"))->AsString(),
                                ds.FieldByName(QStringLiteral("CHAVE_COMBO"))->AsString());
        // Leaves no row selected, so that the first row of the list can't enter a run without the
        // user having chosen it.
        Combo->setCurrentIndex(-1);
    };
    carregar(CB_Estabelecimento, TExportaIntegracaoContabil::SQLEstabelecimentos(Contribuinte()));
    carregar(CB_Exercicio, TExercicioContabil::SQLComboExercicioContabil(Contribuinte()));
    // The default from the settings file is applied only if the loaded list contains it. With a
    // default of "12" and a list holding "1" and "2", the combo stays without a selection. The
    // year has no such default.
    if (DM_Dados != nullptr && DM_Dados->ArquivoIni() != nullptr) {
        DM_Dados->ArquivoIni()->LerArquivoIni();
        const QString padrao = DM_Dados->ArquivoIni()->ParametroPadrao().Cod_FEstabelecimento;
        if (!padrao.trimmed().isEmpty() && CB_Estabelecimento->Values().contains(padrao))
            CB_Estabelecimento->SetValue(padrao);
    }
}

// Rebuilds the name from the year and the taxpayer; the establishment must be chosen but does not
// enter the name. A name typed by hand is replaced whenever a combo list closes, the folder field
// is left or the folder button is used, provided both choices are made.
void TF_ExportIntegracaoContabil::AtribuirNomeDoArquivo() {
    if (CB_Estabelecimento->currentText().trimmed().isEmpty() ||
        CB_Exercicio->Value().trimmed().isEmpty())
        return;
    E_Arquivo->setText(TExportaIntegracaoContabil::NomeArquivoPadrao(
        CB_Exercicio->Value().trimmed(), Contribuinte()));
}

void TF_ExportIntegracaoContabil::E_CaminhoExit() {
    E_Caminho->setText(PastaComSeparador(E_Caminho->text()));
    AtribuirNomeDoArquivo();
}

void TF_ExportIntegracaoContabil::BB_DiretorioClick() {
    const QString pasta = QFileDialog::getExistingDirectory(
        this, QStringLiteral("Selecione o caminho para o Arquivo SPED (diretório):"),
        QDir::currentPath());
    // A cancelled dialog returns an empty string, and the folder already in the field is then
    // kept.
    if (!pasta.isEmpty())
        E_Caminho->setText(PastaComSeparador(pasta));
    AtribuirNomeDoArquivo();
}

void TF_ExportIntegracaoContabil::TM_ProcessamentoTimer() {
    FPainelStatus->Mostrar(PontoProc, PercProc);
}

void TF_ExportIntegracaoContabil::btbSairClick() {
    close();
}

void TF_ExportIntegracaoContabil::BB_CargaTextoClick() {
    // One run at a time: the button is disabled until the run ends.
    if (FExecutando)
        return;
    // The flag also covers direct calls to this public method, which a disabled button would not
    // stop.
    FExecutando = true;
    BB_CargaTexto->setEnabled(false);
    // The two resets below run only if Protegido returns normally, so what Exportar throws must
    // end there; otherwise the form would refuse further runs.
    FuncoesVisuais::Protegido([this] { Exportar(); });
    FExecutando = false;
    BB_CargaTexto->setEnabled(true);
}

// Works in a fixed order: field checks, driver set-up, the check for blank accounts, the target
// path, and only then the export. Each refusal leaves the method before ExportarArquivo is called.
void TF_ExportIntegracaoContabil::Exportar() {
    // Returns void, so "return informar(...)" shows the message and leaves Exportar in one
    // statement.
    const auto informar = [](const QString& Msg, const QString& Detalhe) {
        FuncoesVisuais::mensagem(Msg, Detalhe, tmpInformacao);
    };
    if (CB_Estabelecimento->Value().trimmed().isEmpty())
        return informar(QStringLiteral("Estabelecimento inválido."),
                        QStringLiteral("Selecione o estabelecimento."));
    if (CB_Exercicio->Value().trimmed().isEmpty())
        return informar(QStringLiteral("Exercício inválido."),
                        QStringLiteral("Selecione o exercício."));
    const QDate inicio = E_DataInicial->Data();
    const QDate fim = E_DataFinal->Data();
    if (!inicio.isValid()) {
        E_DataInicial->setFocus();
        return informar(QStringLiteral("Data inválida."), QStringLiteral("Digite a data inicial."));
    }
    if (!fim.isValid()) {
        E_DataFinal->setFocus();
        return informar(QStringLiteral("Data inválida."), QStringLiteral("Digite a data final."));
    }
    // Both parts are needed: 15/01/2023 to 15/01/2024 has equal months but different years, and
    // 28/02 to 03/03 of one year differs in the month. Both are refused, while 01/03 to 31/03
    // passes. The validity checks come first because an invalid QDate reports 0 for month and
    // year.
    if (inicio.month() != fim.month() || inicio.year() != fim.year()) {
        E_DataFinal->setFocus();
        return informar(QStringLiteral("Intervalo de datas fora do padrão."),
                        QStringLiteral("Digite o intervalo de dias dentro do mesmo mês e ano."));
    }
    // Equal dates pass, so a single day such as 10/03 to 10/03 can be exported.
    if (inicio > fim) {
        E_DataInicial->setFocus();
        return informar(QStringLiteral("Data inválida."),
                        QStringLiteral("A data inicial deve ser anterior à data final."));
    }

    // Destroys the driver of the previous run. The new one stays in the member after Exportar
    // ends, so its state can still be read until the next run.
    ExportaIntegracaoContabil = std::make_unique<TExportaIntegracaoContabil>(ConexaoServidor());
    TExportaIntegracaoContabil& d = *ExportaIntegracaoContabil;
    d.Contribuinte = Contribuinte();
    d.Data_Inicial = inicio;
    d.Data_Final = fim;
    d.Estabelecimento = CB_Estabelecimento->Value().trimmed();
    // The text was checked for blanks above, but toLongLong gives 0 if it is not a number; "2024"
    // gives 2024.
    d.Exercicio = CB_Exercicio->Value().trimmed().toLongLong();
    d.ExportarPDV = CK_PDV->isChecked();
    d.GerarAnalitico = CK_Analitico->isChecked();
    if (DM_Dados != nullptr)
        d.Setcnpj_licenca(DM_Dados->DadosLogin.chave_licenca);
    L_Processamento->setText(QStringLiteral("Validando:"));
    bool emBranco = false;
    // Qt stacks override cursors, so the one set here needs exactly one restore on both paths. On
    // failure the caption is put back too, and the exception goes on to Protegido in
    // BB_CargaTextoClick.
    try {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        emBranco = d.ContasEmBranco();
        QApplication::restoreOverrideCursor();
    } catch (...) {
        QApplication::restoreOverrideCursor();
        L_Processamento->setText(QStringLiteral("Processamento:"));
        throw;
    }
    L_Processamento->setText(QStringLiteral("Processamento:"));
    // Stops before the driver gets a path. The message lists the driver's inconsistencies, one per
    // line.
    if (emBranco)
        return informar(
            QStringLiteral("Foram encontradas inconsistências na integração. "),
            QStringLiteral("Existem registros com contas ou histórico em branco. É necessário "
                           "cadastrar as contas de Débito e Crédito para os CFOP´s utilizados "
                           "antes de realizar a integração contábil.\n") +
                d.ExpIntegracaoContabil()->Inconsistencias().join(QLatin1Char('\n')));
    if (E_Arquivo->text().trimmed().isEmpty())
        AtribuirNomeDoArquivo();
    // The name can still be empty here: the checks above read Value(), while AtribuirNomeDoArquivo
    // tests the establishment's displayed text and does nothing if that is blank.
    if (E_Arquivo->text().trimmed().isEmpty()) {
        CB_Estabelecimento->setFocus();
        FuncoesVisuais::mensagem(QStringLiteral("Selecione um estabelecimento."), QString(),
                                 tmpAlerta);
        return;
    }

    // The folder with or without its final separator: the path is the folder's entry.
    const QFileInfo alvo(QDir(E_Caminho->text().trimmed()).filePath(E_Arquivo->text().trimmed()));
    // Splitting the joined path lets the name field carry a subfolder: "C:/dados" with "sub/a.txt"
    // gives the folder "C:/dados/sub/" and the name "a.txt". An absolute path in the name field
    // replaces the folder, as QDir::filePath returns it unchanged.
    d.SetCaminhoArquivo(alvo.path() + QLatin1Char('/'));
    d.SetNomeArquivo(alvo.fileName());
    d.Separador = QString();
    // The driver keeps the addresses of two form members. It is declared after them in the class,
    // so it is destroyed before them.
    d.PontoProcessamento = &PontoProc;
    d.PercentualProcessamento = &PercProc;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Handles pending events, such as repaints, before the export takes over this thread.
    QCoreApplication::processEvents();
    try {
        d.ExportarArquivo();
    } catch (const std::exception&) {
        // The cursor goes back to normal before the message appears. The failure ends here, so
        // BB_CargaTextoClick sees a normal return. The bar keeps its red colour until a later run
        // succeeds.
        QApplication::restoreOverrideCursor();
        Cor(PS_Processamento, QStringLiteral("red"));
        MensagemFalha::Mostrar(
            QStringLiteral("Ocorreu um Problema Durante o Processamento do Arquivo."));
        PercProc = 0;
        PontoProc.clear();
        return;
    }
    QApplication::restoreOverrideCursor();
    Cor(PS_Processamento, QStringLiteral("green"));
    FuncoesVisuais::mensagem(QStringLiteral("Processo Executado com Sucesso."), QString(),
                             tmpInformacao);
    // The bar is green only until the success message returns; clearing the step and percentage
    // then makes the timer show an idle panel.
    Cor(PS_Processamento, QString());
    PercProc = 0;
    PontoProc.clear();
}
