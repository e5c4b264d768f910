#pragma once

#include <QByteArray>
#include <QString>
#include <exception>

// The system's own exception family. The class tells a window how to show the
// failure (error, alert or information); every exception carries the text for
// the user (Message) and an optional detail text (Message2), usually the
// server's own message.
class EVorstalException : public std::exception {
  public:
    explicit EVorstalException(const QString& Msg, const QString& Msg2 = QString())
        : Message(Msg), Message2(Msg2), utf8_(Msg.toUtf8()) {}
    ~EVorstalException() override = default;

    const char* what() const noexcept override { return utf8_.constData(); }

    QString Message;
    QString Message2;

  private:
    QByteArray utf8_;
};

#define LEDRAVON_DECLARA_EXCECAO(Nome)                                     \
    class Nome : public EVorstalException {                                \
      public:                                                              \
        explicit Nome(const QString& Msg, const QString& Msg2 = QString()) \
            : EVorstalException(Msg, Msg2) {}                              \
    };

// A database operation failed.
LEDRAVON_DECLARA_EXCECAO(EVorstalDBError)
// A rule of the system or a programming precondition was broken.
LEDRAVON_DECLARA_EXCECAO(EVorstalError)
// A record of an import file breaks a rule.
LEDRAVON_DECLARA_EXCECAO(EVorstalErrorIntegration)
// An insert met an existing primary key (imports fall back to an update).
LEDRAVON_DECLARA_EXCECAO(EVorstalKeyViolationIntegration)
// A database condition the user can correct.
LEDRAVON_DECLARA_EXCECAO(EVorstalDBAlert)
// A validation failed.
LEDRAVON_DECLARA_EXCECAO(EVorstalAlert)
// Information about data that stops the operation.
LEDRAVON_DECLARA_EXCECAO(EVorstalDBInformation)
// Information for the user.
LEDRAVON_DECLARA_EXCECAO(EVorstalInformation)

#undef LEDRAVON_DECLARA_EXCECAO
