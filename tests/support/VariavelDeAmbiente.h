#pragma once

#include <QByteArray>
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
