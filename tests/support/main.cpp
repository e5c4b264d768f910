#include <gtest/gtest.h>

#include <QApplication>

#include "OuvinteBancoPorSuite.h"
#include "TelaVnc.h"
#include "TesteBanco.h"

int main(int argc, char** argv) {
    // LEDRAVON_TELA ("1366x768") puts the windows on the VNC platform, on a screen of that size.
    if (!TelaVnc::Preparar())
        return 2;
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen")
                                                                    : qgetenv("QT_QPA_PLATFORM"));
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    if (!TelaVnc::NaPlataformaPedida())
        return 2;
    ::testing::UnitTest::GetInstance()->listeners().Append(new TOuvinteBancoPorSuite);
    const int rc = RUN_ALL_TESTS();
    TesteBanco::Descartar();
    return rc;
}
