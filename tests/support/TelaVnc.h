#pragma once

// The program's windows on a screen like a desktop's: Qt's VNC platform draws with the fonts and
// DPI a desktop gives (the headless platform's metrics are smaller), on one screen of a chosen
// size. A test that measures what a person sees runs itself again, in a process of its own, on
// that platform.

#include <QSize>
#include <QString>

namespace TelaVnc {

// Before the application starts: when LEDRAVON_TELA names a size ("1366x768"), the platform is
// VNC with one screen of that size. Its server listens on a port this process holds on the
// loopback address, so that it opens no port of its own; processes running side by side hold
// ports of their own. False when the port could not be held.
bool Preparar();

// Once the application has started: false when LEDRAVON_TELA asked for the VNC platform and
// this process draws elsewhere (the suite would measure the wrong screen).
bool NaPlataformaPedida();

// This process draws on the VNC platform, on a screen of that size.
bool Ativa(const QSize& Tela);

// Runs the tests of Filtro (a GoogleTest filter) of this executable in a process on the VNC
// platform with a screen of that size. Its exit code, and its output in Saida.
int Rodar(const QSize& Tela, const QString& Filtro, QString& Saida);

}  // namespace TelaVnc
