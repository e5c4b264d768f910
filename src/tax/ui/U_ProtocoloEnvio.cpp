#include "U_ProtocoloEnvio.h"

#include <QApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "U_ComboVorstal.h"
#include "U_TiposFiscais.h"

namespace {

constexpr int kTamanhoRecibo = 41;

}  // namespace

TF_ProtocoloEnvio::TF_ProtocoloEnvio(QWidget* parent, const QString& TipoEscrituracao,
                                     const QString& Recibo)
    : QDialog(parent) {
    setObjectName(QStringLiteral("F_ProtocoloEnvio"));
    setWindowTitle(QStringLiteral("Protocolo de Envio"));
    auto* raiz = new QVBoxLayout(this);
    L_TituloForm = new QLabel(QStringLiteral(".: ") + windowTitle() + QStringLiteral(" :."), this);
    L_TituloForm->setObjectName(QStringLiteral("L_TituloForm"));
    raiz->addWidget(L_TituloForm);
    auto* form = new QFormLayout();
    cbxTipoEscrituracao = new TComboValores(this);
    cbxTipoEscrituracao->setObjectName(QStringLiteral("cbxTipoEscrituracao"));
    cbxTipoEscrituracao->setEditable(false);
    form->addRow(QStringLiteral("Tipo de Escrituração"), cbxTipoEscrituracao);
    edtProtocolo = new QLineEdit(this);
    edtProtocolo->setObjectName(QStringLiteral("edtProtocolo"));
    edtProtocolo->setMaxLength(kTamanhoRecibo);
    form->addRow(QStringLiteral("Protocolo"), edtProtocolo);
    raiz->addLayout(form);
    auto* botoes = new QHBoxLayout();
    BB_Gravar = new QPushButton(QStringLiteral("&Gravar"), this);
    BB_Gravar->setObjectName(QStringLiteral("BB_Gravar"));
    BB_Fechar = new QPushButton(QStringLiteral("&Fechar"), this);
    BB_Fechar->setObjectName(QStringLiteral("BB_Fechar"));
    botoes->addStretch(1);
    botoes->addWidget(BB_Gravar);
    botoes->addWidget(BB_Fechar);
    raiz->addLayout(botoes);

    QStringList descricoes, codigos;
    TiposFiscais::MontarComboTipoEscrituracao(descricoes, codigos);
    for (int i = 0; i < descricoes.size() && i < codigos.size(); ++i)
        cbxTipoEscrituracao->AddItemValue(descricoes.at(i), codigos.at(i));
    cbxTipoEscrituracao->SetValue(TipoEscrituracao);
    edtProtocolo->setText(Recibo.toUpper());
    HabilitarGravar();

    connect(cbxTipoEscrituracao, &QComboBox::currentIndexChanged, this,
            [this] { HabilitarGravar(); });
    connect(edtProtocolo, &QLineEdit::textEdited, this, [this](const QString& texto) {
        // Typed in upper case, the cursor where it was.
        const int pos = edtProtocolo->cursorPosition();
        if (texto != texto.toUpper()) {
            edtProtocolo->setText(texto.toUpper());
            edtProtocolo->setCursorPosition(pos);
        }
    });
    connect(edtProtocolo, &QLineEdit::textChanged, this, [this] { HabilitarGravar(); });
    connect(BB_Gravar, &QPushButton::clicked, this, [this] { accept(); });
    connect(BB_Fechar, &QPushButton::clicked, this, [this] { reject(); });
}

QString TF_ProtocoloEnvio::TipoEscrituracao() const {
    return cbxTipoEscrituracao->currentIndex() >= 0 ? cbxTipoEscrituracao->Value() : QString();
}

QString TF_ProtocoloEnvio::Recibo() const {
    return edtProtocolo->text();
}

void TF_ProtocoloEnvio::HabilitarGravar() {
    BB_Gravar->setEnabled(!TipoEscrituracao().isEmpty() &&
                          edtProtocolo->text().size() == kTamanhoRecibo);
}

void InformarProtocoloEnvio(QString& TipoEscrituracao, QString& Recibo) {
    TF_ProtocoloEnvio janela(QApplication::activeWindow(), TipoEscrituracao, Recibo);
    if (janela.exec() == QDialog::Accepted) {
        TipoEscrituracao = janela.TipoEscrituracao();
        Recibo = janela.Recibo();
        return;
    }
    TipoEscrituracao = QStringLiteral("2");
    Recibo.clear();
}
