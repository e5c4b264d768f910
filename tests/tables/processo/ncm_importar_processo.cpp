// Runs one NCM/TIPI import with the deactivation on a test database and prints its counters:
//   ncm_importar_processo <socket folder> <database> <user> <schema> <file> <dd/mm/yyyy> <pause>
// With <pause> 1 it prints "metade" once half the file's lines are read, and waits there for a
// signal, so that the caller can kill it midway.

#include <signal.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QTimer>
#include <cstdio>
#include <memory>

#include "U_ConexaoServidorDBO.h"
#include "U_TIPI.h"
#include "U_VorstalException.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList a = QCoreApplication::arguments();
    if (a.size() != 8) {
        std::fprintf(stderr, "uso: %s socket banco usuario esquema arquivo data pausar\n", argv[0]);
        return 2;
    }
    try {
        auto con = std::make_unique<TConexaoServidorDBO>();
        TParamBD p;
        p.IPBanco = a.at(1);
        p.NomeBanco = a.at(2);
        p.Usuario = a.at(3);
        con->SetParamBD(p);
        con->TipoLogonDataBase = ldbStringConnection;
        con->SetTipoBD(bdPostgreSQL);
        con->SetEsquemaPrioritario(a.at(4));
        con->AbrirConexao();
        auto tipi = TClasseNegocio::Novo<TTIPI>(con.get());
        int total = 0;
        int atual = 0;
        QTimer metade;
        metade.setInterval(0);
        QObject::connect(&metade, &QTimer::timeout, [&] {
            if (total > 0 && atual >= total / 2) {
                std::puts("metade");
                std::fflush(stdout);
                for (;;)
                    pause();
            }
        });
        if (a.at(7) == QLatin1String("1"))
            metade.start();
        const TImpotacaoNCM r = tipi->ImportaTIPI(a.at(5), a.at(6), true, total, atual);
        std::printf("%u %u %u %u\n", r.NumInseridos, r.NumAlterados, r.NumRejeitados,
                    r.NumDesativados);
        return 0;
    } catch (const EVorstalException& e) {
        std::fprintf(stderr, "%s %s\n", qPrintable(e.Message), qPrintable(e.Message2));
        return 1;
    }
}
