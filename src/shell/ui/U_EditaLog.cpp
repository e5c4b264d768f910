#include "U_EditaLog.h"

#include <QDir>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "U_ClasseNegocio.h"
#include "U_ClientDataSet.h"
#include "U_DBGridVorstal.h"
#include "U_DBMemoVorstal.h"
#include "U_DataSetToCSVVorstal.h"
#include "U_DataSource.h"
#include "U_FuncoesVisuais.h"
#include "U_RegistroClassesLog.h"
#include "U_VorstalException.h"

namespace {

QPushButton* Botao(const QString& nome, const QString& texto, QWidget* pai) {
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(nome);
    b->setAutoDefault(false);
    return b;
}

QString PastaComSeparador(const QString& pasta) {
    QString r = QDir::toNativeSeparators(pasta);
    if (!r.endsWith(QDir::separator()))
        r += QDir::separator();
    return r;
}

}  // namespace

TF_EditaLog::TF_EditaLog(QWidget* AOwner, TClientDataSet* Dataset,
                         TConexaoServidor* ConexaoServidor, int Layout, const QString& Titulo)
    : QDialog(AOwner),
      FConexaoServidor(ConexaoServidor),
      FDatasetEdit(Dataset),
      FTitulo(Titulo),
      FLayout(Layout) {
    setObjectName(QStringLiteral("F_EditaLog"));
    setWindowTitle(QStringLiteral("Editando Log de ..."));
    setModal(true);
    MontarTela();
    setWindowTitle(QStringLiteral("Editando registros no LOG de ") + Titulo);
    lTituloForm_->setText(QStringLiteral("LOG de ") + Titulo);
    eCaminho_->setText(PastaComSeparador(QDir::currentPath()));
    edtArquivoLog_->setText(QString(Titulo).replace(QLatin1Char(' '), QLatin1Char('_')) +
                            QStringLiteral(".txt"));
    FormCreate();
}

TF_EditaLog::~TF_EditaLog() {
    // The caller's dataset outlives the dialog: the controls let go of it first.
    dsDados_->SetDataSet(nullptr);
}

void TF_EditaLog::MontarTela() {
    dsDados_ = new TDataSource(this);
    dsDados_->setObjectName(QStringLiteral("DS_Dados"));
    dccCSVExcel_ = new TDataSetToCSVVorstal(this);
    dccCSVExcel_->setObjectName(QStringLiteral("DCC_CSVExcel"));
    dccCSVExcel_->SetCaractereSeparador(QStringLiteral(";"));

    auto* raiz = new QVBoxLayout(this);
    lTituloForm_ = new QLabel(QStringLiteral("Módulo de Importação de Dados Fiscais  "), this);
    lTituloForm_->setObjectName(QStringLiteral("L_TituloForm"));
    lTituloForm_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont negrito = lTituloForm_->font();
    negrito.setBold(true);
    lTituloForm_->setFont(negrito);
    raiz->addWidget(lTituloForm_);

    dbgLogDados_ = new TDBGridVorstal(this);
    dbgLogDados_->setObjectName(QStringLiteral("DBG_LOG_DADOS"));
    dbgLogDados_->SetAllowAppend(false);
    dbgLogDados_->SetDataSource(dsDados_);
    raiz->addWidget(dbgLogDados_, 1);

    dbmLogMsg_ = new TDBMemoVorstal(this);
    dbmLogMsg_->setObjectName(QStringLiteral("dbmLOG_MSG"));
    dbmLogMsg_->setReadOnly(true);
    dbmLogMsg_->setMaximumHeight(80);
    dbmLogMsg_->SetDataField(QStringLiteral("log_msg"));
    dbmLogMsg_->SetDataSource(dsDados_);
    raiz->addWidget(dbmLogMsg_);

    auto* rodape = new QHBoxLayout();
    raiz->addLayout(rodape);
    auto* gExportar = new QGroupBox(QStringLiteral("Exportar CSV / EXCEL"), this);
    gExportar->setObjectName(QStringLiteral("G_Exportacao"));
    auto* le = new QHBoxLayout(gExportar);
    auto* lCaminho = new QLabel(QStringLiteral("&Diretório (Caminho):"), gExportar);
    eCaminho_ = new QLineEdit(gExportar);
    eCaminho_->setObjectName(QStringLiteral("E_Caminho"));
    lCaminho->setBuddy(eCaminho_);
    rzBitBtn2_ = Botao(QStringLiteral("RzBitBtn2"), QStringLiteral("..."), gExportar);
    rzBitBtn2_->setToolTip(QStringLiteral("Abrir Arquivo"));
    auto* lArquivo = new QLabel(QStringLiteral("&Nome do Arquivo"), gExportar);
    edtArquivoLog_ = new QLineEdit(gExportar);
    edtArquivoLog_->setObjectName(QStringLiteral("edtArquivoLog"));
    edtArquivoLog_->setReadOnly(true);
    lArquivo->setBuddy(edtArquivoLog_);
    rzBitBtn1_ = Botao(QStringLiteral("RzBitBtn1"), QStringLiteral("&Exportar"), gExportar);
    le->addWidget(lCaminho);
    le->addWidget(eCaminho_, 1);
    le->addWidget(rzBitBtn2_);
    le->addWidget(lArquivo);
    le->addWidget(edtArquivoLog_, 1);
    le->addWidget(rzBitBtn1_);
    rodape->addWidget(gExportar, 1);

    auto* gAcoes = new QGroupBox(QStringLiteral("Ações:"), this);
    gAcoes->setObjectName(QStringLiteral("G_Acoes"));
    auto* la = new QHBoxLayout(gAcoes);
    bbOK_ = Botao(QStringLiteral("BB_OK"), QStringLiteral("&OK"), gAcoes);
    bbFechar_ = Botao(QStringLiteral("BB_Fechar"), QStringLiteral("&Cancelar"), gAcoes);
    la->addWidget(bbOK_);
    la->addWidget(bbFechar_);
    rodape->addWidget(gAcoes);

    connect(bbOK_, &QPushButton::clicked, this,
            [this] { FuncoesVisuais::Protegido([this] { BB_OKClick(); }); });
    connect(bbFechar_, &QPushButton::clicked, this,
            [this] { FuncoesVisuais::Protegido([this] { BB_FecharClick(); }); });
    connect(rzBitBtn1_, &QPushButton::clicked, this,
            [this] { FuncoesVisuais::Protegido([this] { RzBitBtn1Click(); }); });
    connect(rzBitBtn2_, &QPushButton::clicked, this,
            [this] { FuncoesVisuais::Protegido([this] { RzBitBtn2Click(); }); });
    resize(900, 520);
}

void TF_EditaLog::FormCreate() {
    dsDados_->SetDataSet(FDatasetEdit);
    MostrarCamposLog(false);
}

void TF_EditaLog::MostrarCamposLog(bool Mostrar) {
    if (FDatasetEdit == nullptr || !FDatasetEdit->Active())
        return;
    for (int i = 0; i < FDatasetEdit->FieldCount(); ++i) {
        TField* f = FDatasetEdit->Fields(i);
        const QString nome = f->FieldName().toUpper();
        if (nome.contains(QLatin1String("LOG_")) || nome.contains(QLatin1String("_LOG")))
            f->SetVisible(Mostrar);
    }
}

QStringList TF_EditaLog::RegravarLog() {
    QStringList falhas;
    TNegocioPtr<TClasseNegocio> objeto = RegistroClassesLog::Criar(FLayout, FConexaoServidor);
    if (!objeto)
        return falhas;
    objeto->SetFlgControlaTransacao(true);
    TClientDataSet* ds = FDatasetEdit;
    const TField* id = ds->FindField(QStringLiteral("LOG_ID"));
    for (ds->First(); !ds->Eof(); ds->Next()) {
        try {
            objeto->DataSetToAtributo(ds);
            objeto->AlterarLog();
        } catch (const EVorstalException& e) {
            // This row stays as it was in the mirror; the others go on.
            QString linha = QStringLiteral("Registro ") +
                            (id ? id->AsString() : QString::number(ds->RecNo())) +
                            QStringLiteral(": ") + e.Message;
            if (!e.Message2.isEmpty())
                linha += QStringLiteral(" - ") + e.Message2;
            falhas.append(linha);
        }
    }
    return falhas;
}

void TF_EditaLog::BB_OKClick() {
    TClientDataSet* ds = FDatasetEdit;
    QStringList falhas;
    if (ds != nullptr && ds->Active()) {
        ds->CheckBrowseMode();
        ds->DisableControls();
        try {
            ds->SetFiltered(false);
            const TField* edicao = ds->FieldByName(QStringLiteral("FLG_EDICAO_LOG"));
            ds->SetOnFilterRecord(
                [edicao](TClientDataSet&) { return edicao->AsString() == QLatin1String("S"); });
            ds->SetFiltered(true);
            falhas = RegravarLog();
        } catch (...) {
            ds->SetFiltered(false);
            ds->SetOnFilterRecord(nullptr);
            ds->EnableControls();
            throw;  // the dialog stays open
        }
        ds->SetFiltered(false);
        ds->SetOnFilterRecord(nullptr);
        ds->EnableControls();
    }
    MostrarCamposLog(true);
    if (!falhas.isEmpty())
        FuncoesVisuais::mensagem(windowTitle(), falhas.join(QLatin1Char('\n')), tmpErro);
    done(QDialog::Rejected);
}

void TF_EditaLog::BB_FecharClick() {
    MostrarCamposLog(true);
    done(QDialog::Rejected);
}

void TF_EditaLog::RzBitBtn2Click() {
    const QString pasta = QFileDialog::getExistingDirectory(
        this, QStringLiteral("Selecione o caminho para o Arquivo SPED (diretório):"),
        QDir::currentPath());
    if (!pasta.isEmpty())
        eCaminho_->setText(PastaComSeparador(pasta));
}

void TF_EditaLog::RzBitBtn1Click() {
    if (eCaminho_->text().trimmed().isEmpty())
        eCaminho_->setText(PastaComSeparador(QDir::currentPath()));
    const QString destino = QDir(QDir::fromNativeSeparators(eCaminho_->text().trimmed()))
                                .filePath(edtArquivoLog_->text());
    TClientDataSet* ds = FDatasetEdit;
    dccCSVExcel_->SetDataSet(ds);
    dccCSVExcel_->SetPathDestino(destino);
    if (ds == nullptr || !ds->Active()) {
        dccCSVExcel_->Exportar();
        return;
    }
    // The exporter leaves the cursor after the last row: the user's row comes back.
    const TBookmark posicao = ds->GetBookmark();
    ds->DisableControls();
    try {
        dccCSVExcel_->Exportar();
    } catch (...) {
        if (ds->BookmarkValid(posicao))
            ds->GotoBookmark(posicao);
        ds->EnableControls();
        throw;
    }
    if (ds->BookmarkValid(posicao))
        ds->GotoBookmark(posicao);
    ds->EnableControls();
}
