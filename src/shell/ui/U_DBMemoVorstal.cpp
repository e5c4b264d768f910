#include "U_DBMemoVorstal.h"

#include "U_ClientDataSet.h"
#include "U_FuncoesVisuais.h"

TMemoVorstal::TMemoVorstal(QWidget* parent) : QPlainTextEdit(parent) {
    setTabChangesFocus(true);
}

TDBMemoVorstal::TDBMemoVorstal(QWidget* parent) : TMemoVorstal(parent) {
    link_.OnDataChange = [this] {
        if (!gravando_)
            MostrarCampo();
    };
    connect(this, &QPlainTextEdit::textChanged, this, &TDBMemoVorstal::TextoAlterado);
}

TDBMemoVorstal::~TDBMemoVorstal() {
    link_.OnDataChange = nullptr;
}

void TDBMemoVorstal::MostrarCampo() {
    if (!link_.DataSource())
        return;
    const TField* f = Field();
    setReadOnly(!link_.CanModify());
    QString texto = f ? f->AsString() : QString();
    texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (texto == toPlainText())
        return;
    mostrando_ = true;
    setPlainText(texto);
    mostrando_ = false;
}

void TDBMemoVorstal::TextoAlterado() {
    TField* f = Field();
    if (mostrando_ || !f)
        return;
    gravando_ = true;
    try {
        if (link_.Edit()) {
            QString texto = toPlainText();
            texto.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
            f->SetAsString(texto);
        }
    } catch (const std::exception&) {
        gravando_ = false;
        MostrarCampo();
        FuncoesVisuais::MostrarExcecao(std::current_exception());
        return;
    }
    gravando_ = false;
}
