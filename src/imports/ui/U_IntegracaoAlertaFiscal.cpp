/*
 * Shows a dialog that turns an XML file into a list of product updates and saves that list as a
 * script. The work is done by a TProcessaAlertaFiscal object whose two data sets feed the grids;
 * the dialog only passes on the texts of its fields. Without a database connection the window
 * still opens, with empty grids, and each button then ends in the error raised by Exigir.
 */
#include "U_IntegracaoAlertaFiscal.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "U_DBGridVorstal.h"
#include "U_DM_Dados.h"
#include "U_DataSource.h"
#include "U_FuncoesVisuais.h"
#include "U_ProcessaAlertaFiscal.h"
#include "U_VorstalException.h"

TF_IntegracaoAlertaFiscal::TF_IntegracaoAlertaFiscal(QWidget* parent) : QDialog(parent) {
    setAttribute(Qt::WA_DeleteOnClose);
    // Created before Montar, which binds the grids to its data sets. As a child of the dialog it
    // is freed with it.
    if (DM_Dados != nullptr && DM_Dados->ConexaoServidor() != nullptr)
        processo_ = new TProcessaAlertaFiscal(DM_Dados->ConexaoServidor(), this);
    Montar();
}

// Unhooks the sources while the data sets still exist; the child objects are deleted later, by the
// base destructor.
TF_IntegracaoAlertaFiscal::~TF_IntegracaoAlertaFiscal() {
    DS_TRIBUTAC->SetDataSet(nullptr);
    DS_UpdateProdut->SetDataSet(nullptr);
}

void TF_IntegracaoAlertaFiscal::Montar() {
    setObjectName(QStringLiteral("F_IntegracaoAlertaFiscal"));
    setWindowTitle(QStringLiteral("Integração Alerta Fiscal"));
    auto* grade = new QGridLayout(this);
    // Puts a label and its line edit on one grid row; the buddy link sends keyboard focus from
    // label to edit.
    auto campo = [&](const char* nomeRotulo, const QString& rotulo, const char* nome, int linha) {
        auto* l = new QLabel(rotulo, this);
        l->setObjectName(QString::fromLatin1(nomeRotulo));
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nome));
        l->setBuddy(e);
        grade->addWidget(l, linha, 0);
        grade->addWidget(e, linha, 1);
        return e;
    };
    RzEdit1 = campo("RzLabel1", QStringLiteral("Arquivo XML:"), "RzEdit1", 0);
    RzEdit2 = campo("RzLabel2", QStringLiteral("Arquivo CSV:"), "RzEdit2", 1);
    RzEdit2->setText(QStringLiteral("CSVIntegracao.txt"));
    RzEdit3 = campo("RzLabel5", QStringLiteral("ASSOCIACAO:"), "RzEdit3", 2);

    RzButton1 = new QPushButton(QStringLiteral("PROCESSAR XML"), this);
    RzButton1->setObjectName(QStringLiteral("RzButton1"));
    // Keeps Enter in a line edit from pressing the button, which a dialog would otherwise allow.
    RzButton1->setAutoDefault(false);
    RzButton2 = new QPushButton(QStringLiteral("Gerar Arquivo de Script Oracle"), this);
    RzButton2->setObjectName(QStringLiteral("RzButton2"));
    RzButton2->setAutoDefault(false);
    grade->addWidget(RzButton1, 3, 0);
    grade->addWidget(RzButton2, 3, 1);

    DS_TRIBUTAC = new TDataSource(this);
    DS_TRIBUTAC->setObjectName(QStringLiteral("DS_TRIBUTAC"));
    DS_UpdateProdut = new TDataSource(this);
    DS_UpdateProdut->setObjectName(QStringLiteral("DS_UpdateProdut"));
    if (processo_ != nullptr) {
        DS_TRIBUTAC->SetDataSet(processo_->CDS_TRIBUTAC());
        DS_UpdateProdut->SetDataSet(processo_->CDS_UpdateProdut());
    }
    // Takes two rows, label at linha and grid below it, so the calls with 4 and 6 fill rows 4 to
    // 7. Only the grid rows stretch.
    auto grid = [&](const char* nomeRotulo, const QString& rotulo, const char* nome,
                    TDataSource* fonte, int linha) {
        auto* l = new QLabel(rotulo, this);
        l->setObjectName(QString::fromLatin1(nomeRotulo));
        auto* g = new TDBGridVorstal(this);
        g->setObjectName(QString::fromLatin1(nome));
        g->SetDataSource(fonte);
        grade->addWidget(l, linha, 0, 1, 2);
        grade->addWidget(g, linha + 1, 0, 1, 2);
        grade->setRowStretch(linha + 1, 1);
        return g;
    };
    DBGrid1 = grid("RzLabel3", QStringLiteral("Tributac Produt:"), "DBGrid1", DS_TRIBUTAC, 4);
    DBGrid2 = grid("RzLabel4", QStringLiteral("Lista de Updates:"), "DBGrid2", DS_UpdateProdut, 6);

    connect(RzButton1, &QPushButton::clicked, this,
            [this] { FuncoesVisuais::Protegido([this] { RzButton1Click(); }); });
    connect(RzButton2, &QPushButton::clicked, this,
            [this] { FuncoesVisuais::Protegido([this] { RzButton2Click(); }); });
    resize(800, 600);
}

// Single gate to the process object: callers can use the result without a null test.
TProcessaAlertaFiscal* TF_IntegracaoAlertaFiscal::Exigir() const {
    if (processo_ == nullptr)
        throw EVorstalError(QStringLiteral("Não há conexão com o banco de dados."));
    return processo_;
}

void TF_IntegracaoAlertaFiscal::RzButton1Click() {
    // The association comes first and the XML path second, the reverse of their order on screen.
    Exigir()->Processar(RzEdit3->text(), RzEdit1->text());
}

void TF_IntegracaoAlertaFiscal::RzButton2Click() {
    Exigir()->GravarScript(RzEdit2->text());
}
