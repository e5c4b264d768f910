#include "U_CadCertificadoLista.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

TF_CadCertificadoLista::TF_CadCertificadoLista(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("F_CadCertificadoLista"));
    setWindowTitle(QStringLiteral("Lista Certificados"));
    setModal(true);
    auto* v = new QVBoxLayout(this);
    SG_Certificados = new QTableWidget(0, 6, this);
    SG_Certificados->setObjectName(QStringLiteral("SG_Certificados"));
    SG_Certificados->setHorizontalHeaderLabels(
        {QStringLiteral("Num.Série"), QStringLiteral("Razão Social"), QStringLiteral("CNPJ"),
         QStringLiteral("Validade"), QStringLiteral("Certificadora"), QString()});
    const int larguras[] = {200, 230, 120, 80, 150, 0};
    for (int c = 0; c < 6; ++c)
        SG_Certificados->setColumnWidth(c, larguras[c]);
    SG_Certificados->setColumnHidden(5, true);
    SG_Certificados->setSelectionBehavior(QAbstractItemView::SelectRows);
    SG_Certificados->setSelectionMode(QAbstractItemView::SingleSelection);
    SG_Certificados->setEditTriggers(QAbstractItemView::NoEditTriggers);
    v->addWidget(SG_Certificados);
    auto* botoes = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    v->addWidget(botoes);
    connect(botoes, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(botoes, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(SG_Certificados, &QTableWidget::cellDoubleClicked, this, &QDialog::accept);
    resize(820, 300);
}

void TF_CadCertificadoLista::Preencher(const QList<TInfoCertificado>& Certificados) {
    SG_Certificados->setRowCount(0);
    const QDateTime agora = QDateTime::currentDateTimeUtc();
    for (const TInfoCertificado& c : Certificados) {
        if (c.CNPJ.isEmpty())
            continue;
        const int linha = SG_Certificados->rowCount();
        SG_Certificados->insertRow(linha);
        const QString textos[] = {
            c.NumeroSerie,   c.RazaoSocial,
            c.CNPJ,          c.Vencimento.toString(QStringLiteral("dd/MM/yyyy")),
            c.Certificadora, c.SubjectName};
        for (int col = 0; col < 6; ++col)
            SG_Certificados->setItem(linha, col, new QTableWidgetItem(textos[col]));
        SG_Certificados->item(linha, 3)->setForeground(agora > c.Vencimento ? Qt::red : Qt::black);
    }
    if (SG_Certificados->rowCount() > 0)
        SG_Certificados->selectRow(0);
}
