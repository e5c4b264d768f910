// The program's windows on a 1366x768 screen, the primary one, and on a 1024x768 screen beside
// it: the headless platform is given both screens before the application starts. A process
// started with LEDRAVON_TELA draws on the VNC platform instead (TelaVnc.h).
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include "OuvinteBancoPorSuite.h"
#include "TelaVnc.h"
#include "TesteBanco.h"

int main(int argc, char** argv) {
    QTemporaryDir pasta;
    const QString config = pasta.filePath(QStringLiteral("tela.json"));
    QFile f(config);
    if (!f.open(QIODevice::WriteOnly))
        return 2;
    // The platform takes the first screen by name for the primary one.
    f.write(R"({"screens": [{"name": "grande", "x": 0, "y": 0, "width": 1366, "height": 768,)"
            R"( "logicalDpi": 96}, {"name": "pequena", "x": 1366, "y": 0, "width": 1024,)"
            R"( "height": 768, "logicalDpi": 96}]})");
    f.close();
    if (!TelaVnc::Preparar())
        return 2;
    const QByteArray plataforma = qgetenv("QT_QPA_PLATFORM");
    if (plataforma.isEmpty() || plataforma == "offscreen")
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.toLocal8Bit());
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    // Each suite on a fresh copy of the database: the journeys count what they stored.
    ::testing::UnitTest::GetInstance()->listeners().Append(new TOuvinteBancoPorSuite);
    const int rc = RUN_ALL_TESTS();
    TesteBanco::Descartar();
    return rc;
}
