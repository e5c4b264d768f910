/*
 * Pauses without freezing the program: a local event loop runs until a single-shot timer ends it.
 */
#include "U_Espera.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>
#include <QTimer>

void Espera::Pausar(int ms) {
    if (QCoreApplication::instance()) {
        QEventLoop laco;
        QTimer::singleShot(ms, &laco, &QEventLoop::quit);
        laco.exec();
    } else {
        QThread::msleep(ulong(ms));
    }
}
