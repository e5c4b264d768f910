// The indeterminate progress bar: steps of 30 pixels, back to the left edge at the end.

#include <gtest/gtest.h>

#include <QWidget>

#include "U_BarraDeProgresso.h"

namespace {

TEST(BarraDeProgresso, AndaTrintaPixelsEVoltaAoInicio) {
    QWidget painel;
    painel.resize(100, 20);
    QWidget* gauge = new QWidget(&painel);
    gauge->setGeometry(1, 0, 20, 20);
    const int esperado[] = {31, 61, 1, 31};
    for (int x : esperado) {
        BarraDeProgresso(&painel, gauge);
        EXPECT_EQ(gauge->x(), x);
    }
    BarraDeProgresso(nullptr, gauge);
    EXPECT_EQ(gauge->x(), 31);
}

}  // namespace
