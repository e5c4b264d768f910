// Cost of creating period-bound business objects as the period table grows: 1,000 objects
// (each builds its period guard and the guard's history list, whose columns are learnt from a
// query that returns no row) created on an empty tab_fescrita_fiscal, then again while the
// table holds 100,000 rows of other taxpayers. Runs on a throwaway server of its own.
//
//   bench_classenegocioescrita [N] [ROWS]   (default 1000 and 100000; exit code 1 when the
//                                            full table takes over 1.5x)
#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>

#include "BancoBench.h"
#include "U_ClasseNegocioEscrita.h"
#include "U_ConexaoServidorDBO.h"
#include "U_VorstalException.h"

namespace {

double MedirCriacao(TConexaoServidor& c, int n) {
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < n; ++i) {
        auto o = TClasseNegocio::Novo<TClasseNegocioEscrita>(&c);
        o->Setcnpj_licenca(QStringLiteral("11111111000111"));
    }
    return double(t.nsecsElapsed()) / 1e6;
}

// The best of three runs.
double Melhor(TConexaoServidor& c, int n) {
    double ms = 1e300;
    for (int rodada = 0; rodada < 3; ++rodada)
        ms = std::min(ms, MedirCriacao(c, n));
    return ms;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int n = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 1000;
    const int linhas = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 100000;
    int rc = 0;
    try {
        TBancoBench banco;
        {
            TConexaoServidorDBO conexao;
            conexao.SetTipoBD(bdPostgreSQL);
            banco.Conectar(conexao);

            MedirCriacao(conexao, n / 10 + 1);  // warm-up
            const double vazia = Melhor(conexao, n);

            // Other taxpayers of other tenants, one row per month and book.
            conexao.ExecutarSQL(
                QStringLiteral(
                    "insert into tab_fescrita_fiscal (cnpj_licenca, cod_fcontribuinte, "
                    "cod_festabelecimento, num_fescrita_fiscal, flg_livro_fiscal, "
                    "dta_ini_escrita, dta_fim_escrita, flg_status_escrita, dta_status_escrita, "
                    "cod_usuario, flg_ocorrencia_escrita) "
                    "select lpad((i % 50)::text, 14, '9'), lpad((i / 240)::text, 14, '0'), "
                    "lpad((i / 240)::text, 14, '0'), nextval('seq_fescrita_fiscal'), "
                    "case when i % 2 = 0 then 'F' else 'C' end, d, "
                    "(d + interval '1 month' - interval '1 day')::date, 'F', "
                    "clock_timestamp(), 1, 'V' "
                    "from (select i, (date '2000-01-01' + ((i / 2) % 120) * interval "
                    "'1 month')::date as d from generate_series(1, %1) as g(i)) s")
                    .arg(linhas));
            conexao.CommitTransaction();
            conexao.ExecutarSQL(QStringLiteral("analyze tab_fescrita_fiscal"));
            const double cheia = Melhor(conexao, n);

            const double razao = cheia / vazia;
            std::printf(
                "%d period-bound objects: empty table %.0f ms, %d rows %.0f ms, ratio %.2f "
                "(limit 1.5)\n",
                n, vazia, linhas, cheia, razao);
            rc = razao <= 1.5 ? 0 : 1;
        }
    } catch (const EVorstalException& e) {
        std::fprintf(stderr, "%s | %s\n", e.Message.toUtf8().constData(),
                     e.Message2.toUtf8().constData());
        rc = 2;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        rc = 2;
    }
    return rc;
}
