/*
 * Asks for a first and last day within one month. The constructor builds the widgets and fills
 * both lists from the month of the given date. Confirming checks the order and stores the two days
 * as text; cancelling empties them. The caller tells the two apart by the dialog result or by the
 * empty texts.
 */
#include "U_PeriodoApuracao.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "U_EscritaMensal.h"
#include "U_FuncoesBasicas.h"
#include "U_FuncoesVisuais.h"

TF_PeriodoApuracao::TF_PeriodoApuracao(QWidget* AOwner, const QDate& AData) : QDialog(AOwner) {
    setObjectName(QStringLiteral("F_PeriodoApuracao"));
    setWindowTitle(QStringLiteral("Período de Apuração"));
    auto* raiz = new QVBoxLayout(this);
    lblMesAno = new QLabel(this);
    lblMesAno->setObjectName(QStringLiteral("lblMesAno"));
    raiz->addWidget(lblMesAno);
    // Created without a parent; addLayout below hands it to the dialog's main layout.
    auto* form = new QFormLayout();
    cmbPeriodoInicial = new QComboBox(this);
    cmbPeriodoInicial->setObjectName(QStringLiteral("cmbPeriodoInicial"));
    cmbPeriodoFinal = new QComboBox(this);
    cmbPeriodoFinal->setObjectName(QStringLiteral("cmbPeriodoFinal"));
    form->addRow(QStringLiteral("Período Inicial"), cmbPeriodoInicial);
    form->addRow(QStringLiteral("Período Final"), cmbPeriodoFinal);
    raiz->addLayout(form);
    auto* botoes = new QHBoxLayout();
    btnConfirmar = new QPushButton(QStringLiteral("Confirmar"), this);
    btnConfirmar->setObjectName(QStringLiteral("btnConfirmar"));
    btnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    botoes->addStretch(1);
    botoes->addWidget(btnConfirmar);
    botoes->addWidget(btnCancelar);
    raiz->addLayout(botoes);

    // The last day sets the length of both lists: 10 February 2024 gives days 1 to 29, with "1"
    // and "29" chosen at first, so the whole month is the default.
    const QDate ultimo = FuncoesBasicas::PegarUltimoDiaMes(AData);
    lblMesAno->setText(EscritaMensal::MesExtenso(ultimo.month()) + QStringLiteral(" / ") +
                       QString::number(ultimo.year()));
    for (int dia = 1; dia <= ultimo.day(); ++dia) {
        cmbPeriodoInicial->addItem(QString::number(dia));
        cmbPeriodoFinal->addItem(QString::number(dia));
    }
    cmbPeriodoInicial->setCurrentIndex(0);
    cmbPeriodoFinal->setCurrentIndex(cmbPeriodoFinal->count() - 1);

    connect(btnConfirmar, &QPushButton::clicked, this, [this] { btnConfirmarClick(); });
    connect(btnCancelar, &QPushButton::clicked, this, [this] { btnCancelarClick(); });
}

void TF_PeriodoApuracao::btnConfirmarClick() {
    // Compared as numbers, because as text "10" would sort before "9". Equal days pass and give a
    // one-day period. A refusal keeps the dialog open and the stored days unchanged.
    if (cmbPeriodoFinal->currentText().toInt() < cmbPeriodoInicial->currentText().toInt()) {
        FuncoesVisuais::mensagem(
            QStringLiteral("Período inicial deve ser antecessor ao período final."), QString(),
            tmpInformacao);
        return;
    }
    // Stored before accept ends the dialog. The texts have no leading zero: day 5 is "5", not
    // "05".
    FPeriodoInicial = cmbPeriodoInicial->currentText();
    FPeriodoFinal = cmbPeriodoFinal->currentText();
    accept();
}

void TF_PeriodoApuracao::btnCancelarClick() {
    // Cleared so that days from an earlier confirmation are not taken for a new choice.
    FPeriodoInicial.clear();
    FPeriodoFinal.clear();
    reject();
}
