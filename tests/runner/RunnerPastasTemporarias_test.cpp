// A runner that starts removes the temporary folders that runners killed before they could
// clean up left behind: folders named after a process that no longer lives go, those of living
// processes and every other folder stay.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>

#include "PastaTemporaria.h"
#include "RunnerTeste.h"
#include "VariavelDeAmbiente.h"

using namespace RunnerTeste;

namespace {

class RunnerPastasTemporarias : public ::testing::Test {
  protected:
    void SetUp() override { Preparar(); }

    // The number of a process that has ended.
    static qint64 ProcessoEncerrado() {
        QProcess p;
        p.start(QStringLiteral("/bin/true"), QStringList());
        p.waitForStarted();
        const qint64 pid = p.processId();
        p.waitForFinished();
        return pid;
    }
    // A folder of the temporary folder with a file inside.
    static void Criar(const QString& base, const QString& nome) {
        ASSERT_TRUE(QDir(base).mkpath(nome + QStringLiteral("/sub")));
        QFile f(base + nome + QStringLiteral("/sub/arquivo.txt"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("parcial");
    }
};

TEST_F(RunnerPastasTemporarias, StartingRemovesTheFoldersOfRunnersThatNoLongerLive) {
    // The runner's application folder, made before the temporary folder changes.
    TExecutor executor;
    PastaTemporaria tmp;
    const QString base = tmp.Caminho();
    const QString morto = QString::number(ProcessoEncerrado());
    const QString vivo = QString::number(QCoreApplication::applicationPid());
    const QStringList ficam = {QStringLiteral("ledravond-") + vivo + QStringLiteral("-a1B2c3"),
                               // Without the number of its runner: nothing tells it is orphan.
                               QStringLiteral("ledravond-Xy12Zw"),
                               QStringLiteral("outroprograma-") + morto + QStringLiteral("-q1w2e3"),
                               QStringLiteral("ledravond-") + morto};
    const QString vai = QStringLiteral("ledravond-") + morto + QStringLiteral("-Zz9Yy8");
    for (const QString& p : ficam)
        Criar(base, p);
    Criar(base, vai);

    VariavelDeAmbiente tmpdir("TMPDIR", base);
    ASSERT_EQ(executor.UmaVez(), 0) << executor.Log().toStdString();

    QStringList restantes = QDir(base).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    restantes.sort();
    QStringList esperadas = ficam;
    esperadas.sort();
    EXPECT_EQ(restantes, esperadas);
    EXPECT_TRUE(executor.Log().contains(
        QStringLiteral("1 pasta(s) temporária(s) de executores encerrados removida(s).")))
        << executor.Log().toStdString();
}

}  // namespace
