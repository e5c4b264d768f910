#pragma once

#include <QString>
#include <utility>

#include "U_FalhaValidacao.h"
#include "U_VorstalException.h"

// The column that holds a value a rule refused: the window that shows the refusal puts the
// keyboard in the control bound to that column, on the page that holds it. Caught by this base;
// the exception's own class still tells how it is shown.
class TCampoDaRecusa {
  public:
    explicit TCampoDaRecusa(QString Coluna) : Campo(std::move(Coluna)) {}
    virtual ~TCampoDaRecusa() = default;

    QString Campo;
};

// A rule refused the value of the column (shown as an error).
class ECampoRecusado : public EVorstalError, public TCampoDaRecusa {
  public:
    ECampoRecusado(const QString& Msg, const QString& Coluna, const QString& Msg2 = QString())
        : EVorstalError(Msg, Msg2), TCampoDaRecusa(Coluna) {}
};

// A value the user must give or correct in the column (shown as an alert).
class EAlertaCampo : public EVorstalAlert, public TCampoDaRecusa {
  public:
    EAlertaCampo(const QString& Msg, const QString& Coluna)
        : EVorstalAlert(Msg), TCampoDaRecusa(Coluna) {}
};

// A row the business rules refused (see EVorstalValidationAlert) for the value of the column.
class EAlertaValidacaoCampo : public EVorstalValidationAlert, public TCampoDaRecusa {
  public:
    EAlertaValidacaoCampo(const QString& Msg, const QString& Msg2, const QString& Coluna)
        : EVorstalValidationAlert(Msg, Msg2), TCampoDaRecusa(Coluna) {}
};

// The column a refusal names, empty when it names none.
inline QString CampoDaRecusa(const std::exception& e) {
    const auto* c = dynamic_cast<const TCampoDaRecusa*>(&e);
    return c != nullptr ? c->Campo : QString();
}
