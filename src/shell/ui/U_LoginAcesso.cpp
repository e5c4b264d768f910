/*
 * Builds a small modal-style form of three line edits and two buttons, and closes as accepted only
 * after the typed text has passed AcessosSalvos::Validar. A caller may fill in the CNPJ beforehand
 * and reads Acesso() after acceptance; until then the record keeps its default content.
 */
#include "U_LoginAcesso.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "U_FiltroEnter.h"
#include "U_FuncoesVisuais.h"
#include "U_Usuario.h"

TF_LoginAcesso::TF_LoginAcesso(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("F_LoginAcesso"));
    setWindowTitle(QStringLiteral("Incluir acesso"));
    auto* raiz = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    eCnpj_ = new QLineEdit(this);
    eCnpj_->setObjectName(QStringLiteral("E_CnpjLicenca"));
    // Leaves room for a punctuated CNPJ: 14 digits plus two dots, a slash and a hyphen make 18
    // characters.
    eCnpj_->setMaxLength(18);
    eDescricao_ = new QLineEdit(this);
    eDescricao_->setObjectName(QStringLiteral("E_Descricao"));
    eDescricao_->setMaxLength(50);
    eLogin_ = new QLineEdit(this);
    eLogin_->setObjectName(QStringLiteral("E_Login"));
    eLogin_->setMaxLength(TUsuario::TamanhoMaximoLogin);
    form->addRow(QStringLiteral("&CNPJ da Licença"), eCnpj_);
    form->addRow(QStringLiteral("&Descrição"), eDescricao_);
    form->addRow(QStringLiteral("&Login"), eLogin_);
    raiz->addLayout(form);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    bbGravar_ = new QPushButton(QStringLiteral("&Gravar"), this);
    bbGravar_->setObjectName(QStringLiteral("BB_Gravar"));
    bbCancelar_ = new QPushButton(QStringLiteral("&Cancelar"), this);
    bbCancelar_->setObjectName(QStringLiteral("BB_Cancelar"));
    for (QPushButton* b : {bbGravar_, bbCancelar_}) {
        // Push buttons in a QDialog are auto-default, so without this Enter in a line edit could
        // click one of them.
        b->setAutoDefault(false);
        botoes->addWidget(b);
    }
    raiz->addLayout(botoes);
    connect(bbGravar_, &QPushButton::clicked, this, [this] { BB_GravarClick(); });
    connect(bbCancelar_, &QPushButton::clicked, this, &QDialog::reject);
    new TFiltroEnter(this);
}

TF_LoginAcesso::~TF_LoginAcesso() = default;

void TF_LoginAcesso::SetCnpjLicenca(const QString& Cnpj) {
    eCnpj_->setText(Cnpj);
}

void TF_LoginAcesso::BB_GravarClick() {
    try {
        // Validar receives the texts by position: CNPJ, description, login. When it throws, the
        // assignment never happens, so acesso_ keeps its earlier value and the dialog stays open
        // with the typed text.
        acesso_ = AcessosSalvos::Validar({eCnpj_->text(), eDescricao_->text(), eLogin_->text()});
    } catch (...) {
        FuncoesVisuais::MostrarExcecao();
        return;
    }
    accept();
}
