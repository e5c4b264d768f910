#pragma once

#include <QByteArray>
#include <QtGlobal>
#include <ctime>

// The process's time zone, changed while this object lives: every local time the process
// builds or reads meanwhile is of that zone.
class TFusoHorario {
  public:
    explicit TFusoHorario(const char* fuso)
        : tinha_(qEnvironmentVariableIsSet("TZ")), anterior_(qgetenv("TZ")) {
        qputenv("TZ", fuso);
        tzset();
    }
    ~TFusoHorario() {
        if (tinha_)
            qputenv("TZ", anterior_);
        else
            qunsetenv("TZ");
        tzset();
    }
    TFusoHorario(const TFusoHorario&) = delete;
    TFusoHorario& operator=(const TFusoHorario&) = delete;

  private:
    bool tinha_;
    QByteArray anterior_;
};
