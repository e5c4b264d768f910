// Developer and test tool for the program's PostgreSQL clusters:
//   ledravon-dbtool test-start <cluster folder> <db folder>
//       removes what a killed run left, creates a throwaway cluster and
//       builds the template database the test executables copy;
//   ledravon-dbtool test-stop <cluster folder>
//       stops the test cluster and removes its folder.
#include <QCoreApplication>
#include <QTextStream>

#include "U_BancoPrivado.h"
#include "U_VorstalException.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    QTextStream err(stderr);
    QTextStream out(stdout);
    try {
        if (args.size() == 4 && args[1] == QLatin1String("test-start")) {
            BancoPrivado::Remover(args[2]);
            BancoPrivado::TConfig config;
            config.PastaCluster = args[2];
            config.Banco = BancoPrivado::BancoModeloTestes();
            config.Papel = BancoPrivado::PapelPadrao();
            config.PastaMigracoes = args[3];
            config.ParaTestes = true;
            for (const QString& passo : BancoPrivado::Preparar(config))
                out << passo << Qt::endl;
            return 0;
        }
        if (args.size() == 3 && args[1] == QLatin1String("test-stop")) {
            BancoPrivado::Remover(args[2]);
            return 0;
        }
    } catch (const EVorstalException& e) {
        err << e.Message << Qt::endl << e.Message2 << Qt::endl;
        return 1;
    }
    err << "uso: ledravon-dbtool test-start <pasta do cluster> <pasta db> | test-stop <pasta>"
        << Qt::endl;
    return 2;
}
