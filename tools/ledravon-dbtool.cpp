// Developer and test tool for the program's PostgreSQL clusters:
//   ledravon-dbtool test-start <base folder> <db folder>
//       removes the clusters of runs whose process is gone, creates a throwaway
//       cluster for the calling process (ctest, or a developer's shell) under the
//       base folder and builds the template database the test executables copy;
//   ledravon-dbtool test-stop <base folder>
//       stops the calling process's test cluster and removes its folder.
#include <QCoreApplication>
#include <QSaveFile>
#include <QTextStream>

#include "ExecucaoTestes.h"
#include "U_BancoPrivado.h"
#include "U_VorstalException.h"

namespace {

void IniciarExecucao(const QString& base, const QString& pastaMigracoes, QTextStream& out) {
    // A cluster of the former layout sat in the base folder itself.
    if (QFileInfo::exists(base + QStringLiteral("/data")))
        BancoPrivado::Remover(base);
    for (const QString& abandonada : ExecucaoTestes::PastasAbandonadas(base)) {
        BancoPrivado::Remover(abandonada);
        out << "removido o cluster abandonado " << abandonada << Qt::endl;
    }
    const QString pasta = ExecucaoTestes::PastaDaExecucao(base, getppid());
    // A second start from the same process begins afresh.
    BancoPrivado::Remover(pasta);
    BancoPrivado::TConfig config;
    config.PastaCluster = pasta;
    config.Banco = BancoPrivado::BancoModeloTestes();
    config.Papel = BancoPrivado::PapelPadrao();
    config.PastaMigracoes = pastaMigracoes;
    config.ParaTestes = true;
    for (const QString& passo : BancoPrivado::Preparar(config))
        out << passo << Qt::endl;
    QSaveFile ultima(ExecucaoTestes::ArquivoUltima(base));
    if (!ultima.open(QIODevice::WriteOnly) || ultima.write(pasta.toUtf8() + '\n') < 0 ||
        !ultima.commit())
        throw EVorstalDBError(
            QStringLiteral("Não foi possível gravar %1.").arg(ExecucaoTestes::ArquivoUltima(base)),
            ultima.errorString());
}

void PararExecucao(const QString& base) {
    const QString pasta = ExecucaoTestes::PastaDaExecucao(base, getppid());
    BancoPrivado::Remover(pasta);
    QFile ultima(ExecucaoTestes::ArquivoUltima(base));
    if (ultima.open(QIODevice::ReadOnly) && QString::fromUtf8(ultima.readAll()).trimmed() == pasta)
        ultima.remove();
    QDir().rmdir(base);  // only when no other run is left
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    QTextStream err(stderr);
    QTextStream out(stdout);
    try {
        if (args.size() == 4 && args[1] == QLatin1String("test-start")) {
            IniciarExecucao(QDir::cleanPath(args[2]), args[3], out);
            return 0;
        }
        if (args.size() == 3 && args[1] == QLatin1String("test-stop")) {
            PararExecucao(QDir::cleanPath(args[2]));
            return 0;
        }
    } catch (const EVorstalException& e) {
        err << e.Message << Qt::endl << e.Message2 << Qt::endl;
        return 1;
    }
    err << "uso: ledravon-dbtool test-start <pasta base> <pasta db> | test-stop <pasta base>"
        << Qt::endl;
    return 2;
}
