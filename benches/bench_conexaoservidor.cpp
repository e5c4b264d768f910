// Speed of the direct path against bare libpq, on a throwaway server of its own:
//  1. 50,000 single-row INSERTs through ExecutarSQL in one transaction, against
//     the same texts sent by PQexec without savepoints (limit 2x);
//  2. AbrirSQL of 200,000 rows x 10 columns, against PQexec plus reading every
//     value with PQgetvalue (limit 3x).
// Prints the figures; exits 1 when a limit is exceeded.
#include <libpq-fe.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>

#include "BancoBench.h"
#include "U_ClientDataSet.h"
#include "U_ConexaoServidorDBO.h"
#include "U_VorstalException.h"

using Bench::Exigir;
using Bench::Razao;

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    bool ok = true;
    try {
        TBancoBench banco;
        TConexaoServidorDBO con;
        banco.Conectar(con);
        PGconn* pq = banco.SessaoPq();

        // 1. Inserts.
        const int n = 50000;
        Exigir(pq,
               "create table bench_ins (id int8 primary key, nome varchar(40), "
               "valor numeric(15,2))");
        QStringList textos;
        for (int i = 1; i <= n; ++i)
            textos << QStringLiteral("insert into bench_ins values (%1, 'nome %1', %1.25)").arg(i);
        QElapsedTimer t;
        t.start();
        Exigir(pq, "begin");
        for (const QString& s : textos)
            Exigir(pq, s.toUtf8().constData());
        Exigir(pq, "rollback");
        const qint64 base = t.elapsed();
        t.restart();
        for (const QString& s : textos)
            con.ExecutarSQL(s);
        con.RollBackTransaction();
        const qint64 nosso = t.elapsed();
        const double r1 = Razao(nosso, base);
        out << "INSERT x" << n << ": PQexec " << base << " ms, ExecutarSQL " << nosso << " ms, "
            << QString::number(r1, 'f', 2) << "x (limite 2x)" << Qt::endl;
        ok = ok && r1 <= 2.0;

        // 2. Reading.
        Bench::CriarTabelaLeitura(pq);
        const char* consulta = "select * from bench_sel";
        t.restart();
        PGresult* r = PQexec(pq, consulta);
        qint64 soma = 0;
        for (int l = 0; l < PQntuples(r); ++l)
            for (int c = 0; c < PQnfields(r); ++c)
                soma += PQgetvalue(r, l, c)[0];
        PQclear(r);
        const qint64 baseLeitura = t.elapsed();
        t.restart();
        TClientDataSet ds;
        con.AbrirSQL(QString::fromLatin1(consulta), ds);
        const qint64 nossaLeitura = t.elapsed();
        const double r2 = Razao(nossaLeitura, baseLeitura);
        out << "SELECT 200000 x 10: PQexec+PQgetvalue " << baseLeitura << " ms, AbrirSQL "
            << nossaLeitura << " ms, " << QString::number(r2, 'f', 2) << "x (limite 3x) ["
            << ds.RecordCount() << " linhas, " << (soma % 10) << "]" << Qt::endl;
        ok = ok && r2 <= 3.0 && ds.RecordCount() == 200000;
        PQfinish(pq);
    } catch (const EVorstalException& e) {
        out << e.Message << " " << e.Message2 << Qt::endl;
        ok = false;
    } catch (const std::exception& e) {
        out << e.what() << Qt::endl;
        ok = false;
    }
    return ok ? 0 : 1;
}
