// Speed of the driver path against the direct path, on a throwaway server of
// its own: AbrirSQL of 200,000 rows x 10 columns through each path, the same
// query in the same run (limit 2x). Each path reads three times, alternating;
// the best time of each counts, so a busy machine weighs on both alike.
// Prints the figures; exits 1 when the limit is exceeded.
#include <libpq-fe.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>
#include <algorithm>
#include <limits>

#include "BancoBench.h"
#include "U_ClientDataSet.h"
#include "U_ConexaoServidorDBO.h"
#include "U_ConexaoServidorDBX.h"
#include "U_VorstalException.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    bool ok = true;
    try {
        TBancoBench banco;
        PGconn* pq = banco.SessaoPq();
        Bench::CriarTabelaLeitura(pq);
        Bench::Exigir(pq, "vacuum analyze bench_sel");
        PQfinish(pq);

        TConexaoServidorDBO direto;
        banco.Conectar(direto);
        TConexaoServidorDBX driver;
        banco.Conectar(driver);

        const QString consulta = QStringLiteral("select * from bench_sel");
        qint64 melhorDireto = std::numeric_limits<qint64>::max();
        qint64 melhorDriver = melhorDireto;
        int linhasDireto = 0, linhasDriver = 0;
        for (int vez = 0; vez < 3; ++vez) {
            QElapsedTimer t;
            {
                TClientDataSet ds;
                t.start();
                direto.AbrirSQL(consulta, ds);
                melhorDireto = std::min(melhorDireto, t.elapsed());
                linhasDireto = ds.RecordCount();
            }
            {
                TClientDataSet ds;
                t.restart();
                driver.AbrirSQL(consulta, ds);
                melhorDriver = std::min(melhorDriver, t.elapsed());
                linhasDriver = ds.RecordCount();
            }
            driver.RollBackTransaction();
        }
        const double razao = Bench::Razao(melhorDriver, melhorDireto);
        out << "AbrirSQL 200000 x 10: direto (libpq) " << melhorDireto << " ms, driver (Qt SQL) "
            << melhorDriver << " ms, " << QString::number(razao, 'f', 2) << "x (limite 2x) ["
            << linhasDireto << "/" << linhasDriver << " linhas]" << Qt::endl;
        ok = razao <= 2.0 && linhasDireto == 200000 && linhasDriver == 200000;
    } catch (const EVorstalException& e) {
        out << e.Message << " " << e.Message2 << Qt::endl;
        ok = false;
    } catch (const std::exception& e) {
        out << e.what() << Qt::endl;
        ok = false;
    }
    return ok ? 0 : 1;
}
