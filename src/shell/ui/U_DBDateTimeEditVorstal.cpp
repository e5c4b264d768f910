#include "U_DBDateTimeEditVorstal.h"

#include <QAction>
#include <QCalendarWidget>
#include <QStyle>

#include "U_Field.h"
#include "U_VorstalException.h"

namespace {

const QString kFormato = QStringLiteral("dd/MM/yyyy");

// The digits typed (the mask's separators and blanks left out).
QString Digitos(const QString& texto) {
    QString d;
    for (const QChar c : texto)
        if (c.isDigit())
            d += c;
    return d;
}

}  // namespace

TDBDateTimeEditVorstal::TDBDateTimeEditVorstal(QWidget* parent) : TDBEditVorstal(parent) {
    setInputMask(QStringLiteral("99/99/9999;_"));
    QAction* abrir =
        addAction(style()->standardIcon(QStyle::SP_ArrowDown), QLineEdit::TrailingPosition);
    abrir->setToolTip(QStringLiteral("Calendário"));
    connect(abrir, &QAction::triggered, this, &TDBDateTimeEditVorstal::AbrirCalendario);
}

TDBDateTimeEditVorstal::~TDBDateTimeEditVorstal() = default;

QDate TDBDateTimeEditVorstal::Data() const {
    return QDate::fromString(text(), kFormato);
}

void TDBDateTimeEditVorstal::SetData(const QDate& data) {
    const QString texto = data.isValid() ? data.toString(kFormato) : QString();
    setText(texto);
    TextoDigitado(text());
}

QString TDBDateTimeEditVorstal::TextoDoCampo(const TField& campo, bool) const {
    if (campo.IsNull())
        return QString();
    const QDate d = campo.AsDate();
    return d.isValid() ? d.toString(kFormato) : QString();
}

void TDBDateTimeEditVorstal::GravarTexto(TField& campo, const QString& texto) {
    if (Digitos(texto).isEmpty()) {
        campo.Clear();
        return;
    }
    const QDate d = QDate::fromString(texto, kFormato);
    if (!d.isValid())
        throw EVorstalError(QStringLiteral("\"%1\" não é uma data válida.").arg(texto));
    if (campo.DataType() == ftDateTime) {
        const QTime hora = campo.IsNull() ? QTime(0, 0) : campo.AsDateTime().time();
        campo.SetAsDateTime(DataHoraParede(d, hora));
    } else if (campo.DataType() == ftDate) {
        campo.SetAsDate(d);
    } else {
        campo.SetText(d.toString(kFormato));
    }
}

void TDBDateTimeEditVorstal::AbrirCalendario() {
    if (isReadOnly() || !isEnabled())
        return;
    if (!calendario_) {
        calendario_ = new QCalendarWidget(this);
        calendario_->setWindowFlags(Qt::Popup);
        connect(calendario_, &QCalendarWidget::clicked, this, [this](const QDate& d) {
            calendario_->hide();
            SetData(d);
            setFocus();
        });
    }
    const QDate atual = Data();
    calendario_->setSelectedDate(atual.isValid() ? atual : QDate::currentDate());
    calendario_->move(mapToGlobal(QPoint(0, height())));
    calendario_->show();
}
