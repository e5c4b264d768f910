#include "U_DBEditVorstal.h"

#include <QApplication>
#include <QFocusEvent>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QTimer>
#include <QToolTip>
#include <QValidator>
#include <algorithm>

#include "U_ClientDataSet.h"
#include "U_ErroServidor.h"
#include "U_FocoCampo.h"
#include "U_FuncoesVisuais.h"
#include "U_VorstalException.h"

namespace {

// A number as a person types it, in the field's form (decimal comma, no grouping): digits with
// a decimal comma ("1234,56"), the thousands grouped by points ("1.234,56", "1.234.567"), or a
// point as the only separator, read as the decimal point ("1234.56") unless it groups thousands
// exactly ("1.234" is a thousand two hundred and thirty-four). Empty for a blank text; a null
// string when the text is no such number (letters, exponents, two commas).
QString NumeroDigitado(const QString& Texto) {
    const QString t = Texto.trimmed();
    if (t.isEmpty())
        return QStringLiteral("");
    static const QRegularExpression virgula(QStringLiteral("^[+-]?(\\d+(,\\d*)?|,\\d+)$"));
    static const QRegularExpression ponto(QStringLiteral("^[+-]?(\\d+(\\.\\d*)?|\\.\\d+)$"));
    static const QRegularExpression milhares(QStringLiteral("^[+-]?\\d{1,3}(\\.\\d{3})+(,\\d*)?$"));
    if (virgula.match(t).hasMatch())
        return t;
    if (milhares.match(t).hasMatch())
        return QString(t).remove(QLatin1Char('.'));
    if (ponto.match(t).hasMatch())
        return QString(t).replace(QLatin1Char('.'), QLatin1Char(','));
    return QString();
}

// The decimals of a number text, read as NumeroDigitado reads it (a text it cannot read: those
// after its last comma).
int DecimaisDoTexto(const QString& Texto) {
    const QString lido = NumeroDigitado(Texto);
    const QString t = lido.isNull() ? Texto : lido;
    const qsizetype virgula = t.lastIndexOf(QLatin1Char(','));
    return virgula < 0 ? 0 : int(t.size() - virgula - 1);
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
    // A value the window computes into the field (on leaving another editor, say) leaves a text
    // it could not read on screen: the user still has it to mend. Another row, a cancelled or
    // posted edit shows the field again.
    link_.OnFieldChange = [this] {
        if (!gravando_ && !pendente_)
            MostrarCampo();
    };
    connect(this, &QLineEdit::textEdited, this, &TDBEditVorstal::TextoDigitado);
}

TDBEditVorstal::~TDBEditVorstal() {
    link_.OnDataChange = nullptr;
    link_.OnFieldChange = nullptr;
}

QString TDBEditVorstal::TextoDoCampo(const TField& campo, bool editando) const {
    return editando ? campo.Text() : campo.DisplayText();
}

void TDBEditVorstal::GravarTexto(TField& campo, const QString& texto) {
    if (!campo.IsFloat()) {
        campo.SetText(texto);
        return;
    }
    const QString numero = NumeroDigitado(texto);
    if (numero.isNull())
        throw EVorstalError(QStringLiteral("'%1' não é um número válido para o campo '%2'.")
                                .arg(texto.trimmed(), NomeDoCampo()));
    campo.SetText(numero);
}

QString TDBEditVorstal::NomeDoCampo() const {
    // The caption the window shows beside the editor, else the column's label.
    if (const QWidget* janela = window()) {
        const auto rotulos = janela->findChildren<QLabel*>();
        for (const QLabel* r : rotulos)
            if (r->buddy() == this) {
                QString t = r->text();
                t.remove(QLatin1Char('&'));
                while (t.endsWith(QLatin1Char(':')) || t.endsWith(QLatin1Char(' ')))
                    t.chop(1);
                if (!t.isEmpty())
                    return t;
            }
    }
    const TField* f = Field();
    return f != nullptr ? f->DisplayLabel() : objectName();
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

void TDBEditVorstal::AvisarTextoPendente() {
    if (avisando_ || !pendente_)
        return;
    avisando_ = true;
    const QPointer<TDBEditVorstal> eu(this);
    FocoCampo::Focar(this);
    FuncoesVisuais::mensagem(erroPendente_, QString(), tmpErro);
    if (!eu)
        return;
    FocoCampo::Focar(this);
    selectAll();
    avisando_ = false;
}

TDBEditVorstal* TDBEditVorstal::ComTextoPendente(const QWidget* janela) {
    if (janela == nullptr)
        return nullptr;
    const auto editores = janela->findChildren<TDBEditVorstal*>();
    for (TDBEditVorstal* e : editores)
        if (e->TextoPendente())
            return e;
    return nullptr;
}

bool TDBEditVorstal::RecusarTextoPendente(const QWidget* janela) {
    TDBEditVorstal* e = ComTextoPendente(janela);
    if (e == nullptr)
        return false;
    e->AvisarTextoPendente();
    return true;
}

void TDBEditVorstal::keyPressEvent(QKeyEvent* event) {
    // Enter on a text the field cannot read says so (where no window moved the focus on first)
    // and ends no editing.
    if (pendente_ && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        event->accept();
        AvisarTextoPendente();
        return;
    }
    const QString antes = text();
    const int limite = limiteDecimais_;
    QLineEdit::keyPressEvent(event);
    // A digit the decimal limit refused is said, not swallowed unseen.
    const QString tecla = event->text();
    if (limite < 0 || isReadOnly() || tecla.size() != 1 || !tecla.at(0).isDigit() ||
        text() != antes)
        return;
    QString pretendido = antes;
    const int inicio = hasSelectedText() ? selectionStart() : cursorPosition();
    pretendido.replace(inicio, hasSelectedText() ? selectedText().size() : 0, tecla);
    if (DecimaisDoTexto(pretendido) <= limite)
        return;
    QApplication::beep();
    QToolTip::showText(mapToGlobal(cursorRect().bottomLeft()),
                       QStringLiteral("O campo '%1' aceita no máximo %2 casas decimais.")
                           .arg(NomeDoCampo())
                           .arg(limite),
                       this);
}

void TDBEditVorstal::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    if (!pendente_ && Field())
        MostrarCampo();
    if (!SelecionaNaEntrada() && !pendente_)
        return;
    selectAll();
    // Again once the click that gave the focus has placed the cursor.
    QTimer::singleShot(0, this, [this] {
        if (hasFocus())
            selectAll();
    });
}

void TDBEditVorstal::mouseReleaseEvent(QMouseEvent* event) {
    QLineEdit::mouseReleaseEvent(event);
    // A click (not a drag) into a zero: the digits typed next replace it, rather than going
    // past its decimals.
    const TField* f = Field();
    if (event->button() == Qt::LeftButton && !hasSelectedText() && !pendente_ &&
        SelecionaNaEntrada() && (f->IsNull() || f->AsFloat() == 0))
        selectAll();
}

void TDBEditVorstal::focusOutEvent(QFocusEvent* event) {
    if (!pendente_) {
        QLineEdit::focusOutEvent(event);
        if (Field())
            MostrarCampo();
        return;
    }
    {
        // No editing ended: what the window does when an editor is left waits for a text it
        // can read.
        const QSignalBlocker semSinais(this);
        QLineEdit::focusOutEvent(event);
    }
    // A text the field cannot read keeps the keyboard: moving to another control of the window
    // (a click, Tab, Enter, a button's mnemonic) says so and comes back. Another window taking
    // the keyboard (a message, a list that pops up) is no such move.
    const Qt::FocusReason motivo = event->reason();
    if (avisando_ || motivo == Qt::ActiveWindowFocusReason || motivo == Qt::PopupFocusReason)
        return;
    QTimer::singleShot(0, this, [this] {
        QWidget* foco = QApplication::focusWidget();
        if (pendente_ && !avisando_ && foco != this && foco != nullptr &&
            foco->window() == window())
            AvisarTextoPendente();
    });
}
