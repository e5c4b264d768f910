// Speed of the direct path against bare libpq, on a throwaway server of its own:
//  1. 20,000 single-row INSERTs through ExecutarSQL in one transaction, against
//     the same texts sent by PQexec without savepoints (limit 2x);
//  2. AbrirSQL of 200,000 rows x 10 columns, against PQexec plus reading every
//     value with PQgetvalue (limit 1.5x);
//  3. the same for the table's timestamp column alone (limit 2x).
// Each figure is the median of several rounds after a warm-up, with the spread
// of the rounds' ratios. Exits 1 when a limit is exceeded.
#include <libpq-fe.h>

#include <QCoreApplication>

#include "BancoBench.h"
#include "U_ClientDataSet.h"
#include "U_ConexaoServidorDBO.h"
#include "U_VorstalException.h"

using Bench::Exigir;

namespace {

// The bare fetch: the query's result, every value touched once.
void LerPq(PGconn* pq, const char* consulta, qint64& soma) {
    PGresult* r = PQexec(pq, consulta);
    for (int l = 0; l < PQntuples(r); ++l)
        for (int c = 0; c < PQnfields(r); ++c)
            soma += PQgetvalue(r, l, c)[0];
    PQclear(r);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    bool ok = true;
    try {
        TBancoBench banco;
        TConexaoServidorDBO con;
        banco.Conectar(con);
        PGconn* pq = banco.SessaoPq();

        // 1. Inserts.
        const int n = 20000;
        Exigir(pq,
               "create table bench_ins (id int8 primary key, nome varchar(40), "
               "valor numeric(15,2))");
        QStringList textos;
        for (int i = 1; i <= n; ++i)
            textos << QStringLiteral("insert into bench_ins values (%1, 'nome %1', %1.25)").arg(i);
        const Bench::TComparacao ins = Bench::Comparar(
            3,
            [&] {
                Exigir(pq, "begin");
                for (const QString& s : textos)
                    Exigir(pq, s.toUtf8().constData());
                Exigir(pq, "rollback");
            },
            [&] {
                for (const QString& s : textos)
                    con.ExecutarSQL(s);
                con.RollBackTransaction();
            });
        ok = Bench::Relatar("INSERT x20000", "PQexec", "ExecutarSQL", ins, 2.0) && ok;

        // 2 and 3. Reading.
        Bench::CriarTabelaLeitura(pq);
        Exigir(pq, "vacuum analyze bench_sel");
        qint64 soma = 0;
        int linhas = 0;
        struct Caso {
            const char* nome;
            const char* consulta;
            double limite;
        };
        const Caso casos[] = {
            {"SELECT 200000 x 10", "select * from bench_sel", 1.5},
            {"SELECT 200000 x timestamp", "select momento from bench_sel", 2.0},
        };
        for (const Caso& k : casos) {
            const Bench::TComparacao c = Bench::Comparar(
                9, [&] { LerPq(pq, k.consulta, soma); },
                [&] {
                    TClientDataSet ds;
                    con.AbrirSQL(QString::fromLatin1(k.consulta), ds);
                    linhas = ds.RecordCount();
                });
            ok = Bench::Relatar(k.nome, "PQexec+PQgetvalue", "AbrirSQL", c, k.limite) && ok;
            ok = ok && linhas == 200000;
        }
        std::printf("[%d linhas, %lld]\n", linhas, static_cast<long long>(soma % 10));
        PQfinish(pq);
    } catch (const EVorstalException& e) {
        std::printf("%s %s\n", e.Message.toUtf8().constData(), e.Message2.toUtf8().constData());
        ok = false;
    } catch (const std::exception& e) {
        std::printf("%s\n", e.what());
        ok = false;
    }
    return ok ? 0 : 1;
}
