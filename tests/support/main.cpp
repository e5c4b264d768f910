#include <gtest/gtest.h>

#include <QApplication>

#include "OuvinteBancoPorSuite.h"
#include "TesteBanco.h"

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen")
                                                                    : qgetenv("QT_QPA_PLATFORM"));
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new TOuvinteBancoPorSuite);
    const int rc = RUN_ALL_TESTS();
    TesteBanco::Descartar();
    return rc;
}
