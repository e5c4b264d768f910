/*
 * Builds the window that imports an ICMS SPED file and shows how the import advances. The import
 * button copies the chosen file, layout version and GTIN option into the business object and then
 * starts it. Progress comes back through PontoProc and PercProc, whose addresses the business
 * object receives; a timer reads both and refreshes the labels, the bar and the step marks. The
 * widgets are made in the constructor, while FormCreate loads the versions and starts the timer,
 * whose ticks arrive only when the event loop runs.
 */
#include "U_ImportacaoViaSPEDIcms.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QTime>
#include <QTimer>
#include <algorithm>

#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_DM_Dados.h"
#include "U_Field.h"
#include "U_Formatacao.h"
#include "U_FuncoesVisuais.h"
#include "U_ImportarDadosSPEDIcms.h"

namespace {

// In milliseconds, so the status is refreshed twice a second.
constexpr int kIntervaloRefresco = 500;
// The position here is also the index in I_Processo: the mark at index i stands beside text i, so
// both must keep the same order and size.
const char* const kPassos[5] = {"1- Cadastro de Participantes", "2- Cadastro de Unidades de Medida",
                                "3- Cadastro de Produtos", "4- Notas Fiscais de Entrada",
                                "5- Movimento de Venda de ECF (Cupom Fiscal)"};

QString Duracao(qint64 ms) {
    // Milliseconds are cut off and a negative time counts as zero: 3725900 ms is 3725 s and reads
    // 01:02:05. Hours do not wrap at 24.
    const qint64 s = std::max<qint64>(0, ms / 1000);
    return QStringLiteral("%1:%2:%3")
        .arg(s / 3600, 2, 10, QLatin1Char('0'))
        .arg((s / 60) % 60, 2, 10, QLatin1Char('0'))
        .arg(s % 60, 2, 10, QLatin1Char('0'));
}

}  // namespace

TF_ImportacaoViaSPEDIcms::TF_ImportacaoViaSPEDIcms(QWidget* parent)
    : TF_ProcessamentoPadrao(parent) {
    Montar();
}

TF_ImportacaoViaSPEDIcms::~TF_ImportacaoViaSPEDIcms() {
    // Stopped first, so that no tick can reach T_PrincipalRun while the window is being taken
    // down.
    T_Principal->stop();
}

void TF_ImportacaoViaSPEDIcms::Montar() {
    setObjectName(QStringLiteral("F_ImportacaoViaSPEDIcms"));
    setWindowTitle(QStringLiteral("Importação de Dados Via SPED ICMS"));
    auto* corpo = new QWidget(this);
    auto* grade = new QGridLayout(corpo);

    L_Descricao = new QLabel(QStringLiteral("&Selecione o Arquivo de SPED ICMS:"), corpo);
    L_Descricao->setObjectName(QStringLiteral("L_Descricao"));
    E_Caminho = new QLineEdit(corpo);
    E_Caminho->setObjectName(QStringLiteral("E_Caminho"));
    // The buddy makes the label's "&" shortcut move the focus to the edit field.
    L_Descricao->setBuddy(E_Caminho);
    BtnDiretorio = new QPushButton(QStringLiteral("..."), corpo);
    BtnDiretorio->setObjectName(QStringLiteral("BtnDiretorio"));
    BtnDiretorio->setToolTip(QStringLiteral("Abrir Arquivo"));
    grade->addWidget(L_Descricao, 0, 0, 1, 2);
    grade->addWidget(E_Caminho, 1, 0);
    grade->addWidget(BtnDiretorio, 1, 1);

    RzLabel1 = new QLabel(QStringLiteral("&Versão do Layout do Arquivo Sped EFD:"), corpo);
    RzLabel1->setObjectName(QStringLiteral("RzLabel1"));
    CB_VersaoArquivoFiscal = new QComboBox(corpo);
    CB_VersaoArquivoFiscal->setObjectName(QStringLiteral("CB_VersaoArquivoFiscal"));
    RzLabel1->setBuddy(CB_VersaoArquivoFiscal);
    grade->addWidget(RzLabel1, 2, 0, 1, 2);
    grade->addWidget(CB_VersaoArquivoFiscal, 3, 0, 1, 2);
    CB_ValidarDigitoGTIN = new QCheckBox(QStringLiteral("Validar Digito do Código GTIN ?"), corpo);
    CB_ValidarDigitoGTIN->setObjectName(QStringLiteral("CB_ValidarDigitoGTIN"));
    CB_ValidarDigitoGTIN->setChecked(true);
    grade->addWidget(CB_ValidarDigitoGTIN, 4, 0, 1, 2);

    G_Operacoes = new QGroupBox(QStringLiteral("Operações"), corpo);
    G_Operacoes->setObjectName(QStringLiteral("G_Operacoes"));
    auto* lo = new QHBoxLayout(G_Operacoes);
    btbImportar = new QPushButton(QStringLiteral("&Importar Arquivo"), G_Operacoes);
    btbImportar->setObjectName(QStringLiteral("btbImportar"));
    btbSair = new QPushButton(QStringLiteral("&Sair"), G_Operacoes);
    btbSair->setObjectName(QStringLiteral("btbSair"));
    BB_Ajuda = new QPushButton(QStringLiteral("A&juda"), G_Operacoes);
    BB_Ajuda->setObjectName(QStringLiteral("BB_Ajuda"));
    lo->addWidget(btbImportar);
    lo->addWidget(btbSair);
    lo->addWidget(BB_Ajuda);
    grade->addWidget(G_Operacoes, 5, 0, 1, 2);

    G_Status = new QGroupBox(QStringLiteral("Status"), corpo);
    G_Status->setObjectName(QStringLiteral("G_Status"));
    auto* ls = new QVBoxLayout(G_Status);
    L_Processamento = new QLabel(QStringLiteral("Processamento:"), G_Status);
    L_Processamento->setObjectName(QStringLiteral("L_Processamento"));
    L_PontoProc = new QLabel(G_Status);
    L_PontoProc->setObjectName(QStringLiteral("L_PontoProc"));
    L_PontoProc->setWordWrap(true);
    PS_Processamento = new QProgressBar(G_Status);
    PS_Processamento->setObjectName(QStringLiteral("PS_Processamento"));
    PS_Processamento->setRange(0, 100);
    PS_Processamento->setValue(0);
    L_Inicio_proc = new QLabel(QStringLiteral("()"), G_Status);
    L_Inicio_proc->setObjectName(QStringLiteral("L_Inicio_proc"));
    L_Tempo = new QLabel(QStringLiteral("()"), G_Status);
    L_Tempo->setObjectName(QStringLiteral("L_Tempo"));
    L_FimProc = new QLabel(QStringLiteral("()"), G_Status);
    L_FimProc->setObjectName(QStringLiteral("L_FimProc"));
    for (QWidget* w :
         {static_cast<QWidget*>(L_Processamento), static_cast<QWidget*>(L_PontoProc),
          static_cast<QWidget*>(PS_Processamento), static_cast<QWidget*>(L_Inicio_proc),
          static_cast<QWidget*>(L_Tempo), static_cast<QWidget*>(L_FimProc)})
        ls->addWidget(w);
    grade->addWidget(G_Status, 6, 0, 1, 2);

    GB_Alerta = new QGroupBox(corpo);
    GB_Alerta->setObjectName(QStringLiteral("GB_Alerta"));
    // The selector goes by object name, so the red border applies to this box alone; renaming the
    // box without changing the selector would remove it.
    GB_Alerta->setStyleSheet(
        QStringLiteral("QGroupBox#GB_Alerta { border: 2px solid red; margin-top: 4px; }"));
    auto* la = new QGridLayout(GB_Alerta);
    auto* aviso = new QLabel(
        QStringLiteral(
            "Atenção:\n\nNem todos os dados do arquivo de SPED podem ser importados de volta: "
            "muitos valores do arquivo estão agregados em subtotais e não podem ser atribuídos "
            "a um item de cadastro.\n\nAlguns dados, como os de PIS/COFINS do arquivo de "
            "contribuições, devem ser completados depois da importação.\n\nConfira os "
            "cadastros e os movimentos importados antes de gerar os arquivos fiscais.\n\n"
            "Dados a Serem Importados do Arquivo de SPED ICMS:"),
        GB_Alerta);
    aviso->setWordWrap(true);
    la->addWidget(aviso, 0, 0, 1, 2);
    const QPixmap marca = style()->standardIcon(QStyle::SP_DialogApplyButton).pixmap(QSize(16, 16));
    for (int i = 0; i < 5; ++i) {
        I_Processo[std::size_t(i)] = new QLabel(GB_Alerta);
        I_Processo[std::size_t(i)]->setObjectName(QStringLiteral("I_Processo%1").arg(i));
        I_Processo[std::size_t(i)]->setPixmap(marca);
        // The marks start hidden, and T_PrincipalRun decides at each tick which of them to show.
        I_Processo[std::size_t(i)]->setVisible(false);
        // Row 0 holds the notice, hence i + 1.
        la->addWidget(I_Processo[std::size_t(i)], i + 1, 0);
        la->addWidget(new QLabel(QString::fromUtf8(kPassos[i]), GB_Alerta), i + 1, 1);
    }
    // Column 2 over seven rows puts the notice beside the whole two-column form, whose last row is
    // 6.
    grade->addWidget(GB_Alerta, 0, 2, 7, 1);

    // The layout belongs to the base class; index 1 puts this body right after its first entry.
    if (auto* raiz = qobject_cast<QBoxLayout*>(layout()))
        raiz->insertWidget(1, corpo);

    // Only created here; it stays idle until FormCreate starts it.
    T_Principal = new QTimer(this);
    T_Principal->setObjectName(QStringLiteral("T_Principal"));
    T_Principal->setInterval(kIntervaloRefresco);
    connect(T_Principal, &QTimer::timeout, this,
            [this] { FuncoesVisuais::Protegido([this] { T_PrincipalRun(); }); });

    // Gives the four buttons the same Protegido wrapper as the timer. The handler pointer is
    // captured by value because the parameter is gone by the time a click comes.
    auto ligar = [this](QPushButton* b, void (TF_ImportacaoViaSPEDIcms::*h)()) {
        connect(b, &QPushButton::clicked, this,
                [this, h] { FuncoesVisuais::Protegido([this, h] { (this->*h)(); }); });
    };
    ligar(BtnDiretorio, &TF_ImportacaoViaSPEDIcms::BtnDiretorioClick);
    ligar(btbImportar, &TF_ImportacaoViaSPEDIcms::btbImportarClick);
    ligar(btbSair, &TF_ImportacaoViaSPEDIcms::btbSairClick);
    ligar(BB_Ajuda, &TF_ImportacaoViaSPEDIcms::BB_AjudaClick);
}

void TF_ImportacaoViaSPEDIcms::ConfigurarFormulario() {
    // The base settings run first, so the values assigned below are the ones that remain.
    TF_ProcessamentoPadrao::ConfigurarFormulario();
    // The business class is given by its meta-object; Importador casts the object from
    // ObjetoNegocio to this same class.
    FClasseObjeto = &TImportarDadosSPEDIcms::staticMetaObject;
    FTituloFormulario = QStringLiteral(".:Módulo de Importação de Dados via SPED ICMS:.");
    FHelpContext = QStringLiteral("ImportacaoViaSPEDIcms");
}

void TF_ImportacaoViaSPEDIcms::FormCreate() {
    TF_ProcessamentoPadrao::FormCreate();
    CarregarVersoes();
    T_Principal->start();
}

TImportarDadosSPEDIcms* TF_ImportacaoViaSPEDIcms::Importador() const {
    // The cast gives null when there is no business object or it is of another class, so callers
    // test the result before using it.
    return qobject_cast<TImportarDadosSPEDIcms*>(ObjetoNegocio());
}

void TF_ImportacaoViaSPEDIcms::CarregarVersoes() {
    // Cleared before loading, so a repeated call does not double the entries. Without a connection
    // the list stays empty and the import gets an empty version.
    CB_VersaoArquivoFiscal->clear();
    if (FConexaoServidor == nullptr)
        return;
    TClientDataSet ds;
    FConexaoServidor->AbrirSQL(TImportarDadosSPEDIcms::SQLVersoesLayout(), ds);
    for (ds.First(); !ds.Eof(); ds.Next()) {
        const auto data = [&ds](const char* campo) {
            const TField* f = ds.FieldByName(QString::fromLatin1(campo));
            // A null date becomes empty text, so a version without an end date shows nothing after
            // "à".
            return f->IsNull() ? QString() : DateToStr(f->AsDate());
        };
        // The text is only for display; cod_fversao travels as the entry's data, and that is what
        // the import receives.
        CB_VersaoArquivoFiscal->addItem(
            QStringLiteral("Versão: ") + ds.FieldByName(QStringLiteral("num_versao"))->AsString() +
                QStringLiteral(" - ") + ds.FieldByName(QStringLiteral("des_layout"))->AsString() +
                QStringLiteral(" - vigente de ") + data("dta_ini") + QStringLiteral(" à ") +
                data("dta_fim"),
            ds.FieldByName(QStringLiteral("cod_fversao"))->AsString());
    }
    // Preselects the last row in the query's order. With no rows the index is -1, which means no
    // selection.
    CB_VersaoArquivoFiscal->setCurrentIndex(CB_VersaoArquivoFiscal->count() - 1);
}

void TF_ImportacaoViaSPEDIcms::BtnDiretorioClick() {
    // A cancelled dialog empties the path.
    E_Caminho->setText(QFileDialog::getOpenFileName(
        this, QStringLiteral("Selecione o arquivo para importação:"), QString(),
        QStringLiteral("Arquivos Textos (*.txt);;Todos os Arquivos (*.*)")));
}

void TF_ImportacaoViaSPEDIcms::btbSairClick() {
    close();
}

void TF_ImportacaoViaSPEDIcms::BB_AjudaClick() {
    AbrirAjudaOnline();
}

void TF_ImportacaoViaSPEDIcms::btbImportarClick() {
    TImportarDadosSPEDIcms* imp = Importador();
    if (imp == nullptr)
        return;
    // Disabled for the whole run, so that a click handled while the import lets events through
    // cannot start a second one.
    btbImportar->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The destructor undoes the cursor and the disabled button on every way out, including an
    // exception from ImportarArquivo. Override cursors are stacked, so the one set above needs
    // exactly one restore.
    struct TRestaurar {
        TF_ImportacaoViaSPEDIcms* j;
        ~TRestaurar() {
            QApplication::restoreOverrideCursor();
            j->btbImportar->setEnabled(true);
        }
    } restaurar{this};
    // The edit field holds folder and name together, so the whole text goes in as the file name
    // and the separate path is emptied.
    imp->SetCaminhoArquivo(QString());
    imp->SetNomeArquivo(E_Caminho->text());
    // The object gets the addresses of this window's members, not copies; they must stay valid for
    // as long as it may write to them.
    imp->PontoProcessamento = &PontoProc;
    imp->PercProcessamento = &PercProc;
    imp->Setcnpj_licenca(DM_Dados != nullptr ? DM_Dados->DadosLogin.chave_licenca : QString());
    imp->fcod_fcontribuinte =
        DM_Dados != nullptr ? DM_Dados->DadosLogin.cod_contribuinte : QString();
    imp->fVersao = CB_VersaoArquivoFiscal->currentData().toString();
    imp->fflg_validar_gtin = CB_ValidarDigitoGTIN->isChecked();
    // Called last, once all the inputs above are set.
    imp->ImportarArquivo();
}

void TF_ImportacaoViaSPEDIcms::T_PrincipalRun() {
    // The label blinks while a step runs.
    QPalette p = L_Processamento->palette();
    // The assignment inside the condition is intended: FPiscar flips only when the progress text
    // has at least five characters, giving green on every other tick. With shorter text the label
    // is black.
    const bool verde = PontoProc.size() >= 5 && (FPiscar = !FPiscar);
    p.setColor(QPalette::WindowText, verde ? QColor(0, 153, 0) : QColor(Qt::black));
    L_Processamento->setPalette(p);

    // All marks are hidden before some are shown again, because the count can drop, for instance
    // when a new import starts after a finished one.
    for (QLabel* m : I_Processo)
        m->setVisible(false);
    if (const TImportarDadosSPEDIcms* imp = Importador()) {
        const QString mascara = QStringLiteral("dd/mmm/yyyy hh:nn:ss ");
        // Until a start time exists, the start and elapsed labels keep the text they already have,
        // at first "()".
        if (imp->FHoraInicioProcessamento.isValid()) {
            L_Inicio_proc->setText(QStringLiteral("Inicio do Processamento: ") +
                                   FormatDateTime(mascara, imp->FHoraInicioProcessamento));
            L_Tempo->setText(QStringLiteral("Tempo de Processamento: ") +
                             Duracao(imp->FTempoProcessamento));
        }
        if (imp->FHoraFinalProcessamento.isValid())
            L_FimProc->setText(QStringLiteral("Inicio do Processamento: ") +
                               FormatDateTime(mascara, imp->FHoraFinalProcessamento));
    }
    // The first four characters of the progress text select how many marks appear.
    const QString inicio = PontoProc.left(4);
    // Five applies to any text not listed below. A text starting with "0200", for example, lowers
    // it to 2, so the marks at indexes 0 and 1 appear; an empty text shows none.
    int marcas = 5;
    if (inicio.isEmpty())
        marcas = 0;
    else if (inicio == QLatin1String("0190"))
        marcas = 1;
    else if (inicio == QLatin1String("0200"))
        marcas = 2;
    else if (inicio == QLatin1String("C400"))
        marcas = 3;
    for (int i = 0; i < marcas; ++i)
        I_Processo[std::size_t(i)]->setVisible(true);

    L_PontoProc->setText(QStringLiteral("(") + PontoProc + QStringLiteral(")"));
    PS_Processamento->setMaximum(100);
    // Text that is not a number converts to 0. The clamp is needed because QProgressBar ignores a
    // value outside its range and would keep showing the old one.
    PS_Processamento->setValue(std::clamp(PercProc.toInt(), 0, 100));
    // Draws at once instead of queueing a paint event, so the new status shows even if the import
    // is slow to return to the event loop.
    repaint();
}
