#include "U_DBEditVorstal.h"

#include <QTimer>
#include <QValidator>
#include <algorithm>

#include "U_ClientDataSet.h"
#include "U_ErroServidor.h"
#include "U_FuncoesVisuais.h"
#include "U_VorstalException.h"

namespace {

// The decimals of a number text in the Brazilian form (after its comma).
int DecimaisDoTexto(const QString& Texto) {
    const qsizetype virgula = Texto.lastIndexOf(QLatin1Char(','));
    return virgula < 0 ? 0 : int(Texto.size() - virgula - 1);
}

// Refuses a keystroke that would give the number more decimals than allowed; anything else is
// left to the field, which says what it cannot read.
class TLimiteDecimais : public QValidator {
  public:
    // `Limite`: the editor's limit, -1 for none.
    TLimiteDecimais(QObject* parent, const int* Limite) : QValidator(parent), limite_(Limite) {}
    State validate(QString& Texto, int&) const override {
        return *limite_ >= 0 && DecimaisDoTexto(Texto) > *limite_ ? Invalid : Acceptable;
    }

  private:
    const int* limite_;
};

}  // namespace

TDBEditVorstal::TDBEditVorstal(QWidget* parent) : QLineEdit(parent) {
    setValidator(new TLimiteDecimais(this, &limiteDecimais_));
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
    // A number keeps its column's decimals (and those of a text shown with more, so that it
    // can still be corrected).
    limiteDecimais_ = f && f->IsFloat() && f->Precision() > 0
                          ? std::max(f->Precision(), DecimaisDoTexto(novo))
                          : -1;
    if (novo != text())  // keeps the cursor and the selection when nothing changed
        setText(novo);
}

bool TDBEditVorstal::SelecionaNaEntrada() const {
    const TField* f = Field();
    return f != nullptr && f->IsFloat() && !isReadOnly();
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
    if (!SelecionaNaEntrada())
        return;
    selectAll();
    // Again once the click that gave the focus has placed the cursor.
    QTimer::singleShot(0, this, [this] {
        if (hasFocus())
            selectAll();
    });
}

void TDBEditVorstal::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    if (!pendente_ && Field())
        MostrarCampo();
}
