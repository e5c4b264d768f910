#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// Sets an environment variable (or removes it, for a null value) for the
// lifetime of the object, then puts back what was there.
class VariavelDeAmbiente {
  public:
    VariavelDeAmbiente(const char* nome, const QByteArray& valor)
        : nome_(nome), tinha_(qEnvironmentVariableIsSet(nome)), anterior_(qgetenv(nome)) {
        if (valor.isNull())
            qunsetenv(nome);
        else
            qputenv(nome, valor);
    }
    // A text value, written in UTF-8; an empty one removes the variable.
    VariavelDeAmbiente(const char* nome, const QString& valor)
        : VariavelDeAmbiente(nome, valor.isEmpty() ? QByteArray() : valor.toUtf8()) {}
    VariavelDeAmbiente(const char* nome, const char* valor)
        : VariavelDeAmbiente(nome, QByteArray(valor)) {}
    ~VariavelDeAmbiente() {
        if (tinha_)
            qputenv(nome_, anterior_);
        else
            qunsetenv(nome_);
    }
    VariavelDeAmbiente(const VariavelDeAmbiente&) = delete;
    VariavelDeAmbiente& operator=(const VariavelDeAmbiente&) = delete;

  private:
    const char* nome_;
    bool tinha_;
    QByteArray anterior_;
};
