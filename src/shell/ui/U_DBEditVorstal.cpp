#include "U_DBEditVorstal.h"

#include "U_ClientDataSet.h"
#include "U_ErroServidor.h"
#include "U_FuncoesVisuais.h"
#include "U_VorstalException.h"

TDBEditVorstal::TDBEditVorstal(QWidget* parent) : QLineEdit(parent) {
    link_.OnDataChange = [this] {
        if (!gravando_)
            MostrarCampo();
    };
    connect(this, &QLineEdit::textEdited, this, &TDBEditVorstal::TextoDigitado);
    connect(this, &QLineEdit::editingFinished, this, &TDBEditVorstal::EdicaoConcluida);
}

TDBEditVorstal::~TDBEditVorstal() {
    link_.OnDataChange = nullptr;
}

QString TDBEditVorstal::TextoDoCampo(const TField& campo, bool editando) const {
    return editando ? campo.Text() : campo.DisplayText();
}

void TDBEditVorstal::GravarTexto(TField& campo, const QString& texto) {
    campo.SetText(texto);
}

void TDBEditVorstal::MostrarCampo() {
    if (!link_.DataSource())
        return;  // not bound: a plain editor
    const TField* f = Field();
    pendente_ = false;
    sessao_ = false;
    if (f && f->DataType() == ftString && f->Size() > 0)
        setMaxLength(f->Size());
    else
        setMaxLength(32767);
    setReadOnly(!link_.CanModify());
    const QString novo = f ? TextoDoCampo(*f, hasFocus()) : QString();
    if (novo != text())  // keeps the cursor and the selection when nothing changed
        setText(novo);
}

void TDBEditVorstal::TextoDigitado(const QString& texto) {
    TField* f = Field();
    if (!f)
        return;
    gravando_ = true;
    try {
        if (link_.Edit()) {
            if (!sessao_) {
                valorOriginal_ = f->Value();
                sessao_ = true;
            }
            GravarTexto(*f, texto);
            pendente_ = false;
        }
    } catch (const std::exception& e) {
        pendente_ = true;
        erroPendente_ = MensagemExcecao(e);
        try {
            f->SetValue(valorOriginal_);
        } catch (const std::exception&) {
        }
    }
    gravando_ = false;
}

void TDBEditVorstal::EdicaoConcluida() {
    if (!pendente_)
        return;
    pendente_ = false;
    const QString erro = erroPendente_;
    MostrarCampo();
    FuncoesVisuais::mensagem(erro, QString(), tmpErro);
}

void TDBEditVorstal::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    if (!pendente_ && Field())
        MostrarCampo();
}

void TDBEditVorstal::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    if (!pendente_ && Field())
        MostrarCampo();
}
