// Cost of finding the last movement of an item: over 500,000 fiscal-document items spread across
// a year, the searched product and participant having 200 items in it, SQLUltimosMovimentos
// limited to one row against reading one item by its primary key (the physical limit of one
// round trip for one row): after a warm-up, 200 pairs of runs, each pair running both in turn,
// so a burst of load hits both alike; the figure is the median of the pairs' ratios, with
// their interquartile spread. Runs on a private cluster of its own in the temporary folder.
//
//   ultima_transacao [--plano]   (exit code 1 when the search takes over 5x; --plano prints
//                                 the server's plan of both statements)

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "BancoBench.h"
#include "U_ClientDataSet.h"
#include "U_ConexaoServidorDBO.h"
#include "U_RetornaUltimaTransacao.h"

namespace {

const int kRodadas = 200;

double Quantil(std::vector<double> v, double q) {
    std::sort(v.begin(), v.end());
    return v[std::size_t(q * double(v.size() - 1) + 0.5)];
}

struct TPares {
    double Base = 0;   // median, us
    double Nosso = 0;  // median, us
    double Razao = 0;  // median of the pairs' ratios
    double Q1 = 0, Q3 = 0;
};

// `rodadas` pairs of runs (after a few warm-up runs of each).
TPares Medir(const std::function<void()>& base, const std::function<void()>& nosso) {
    for (int i = 0; i < 10; ++i) {
        base();
        nosso();
    }
    std::vector<double> b, n, r;
    for (int i = 0; i < kRodadas; ++i) {
        QElapsedTimer t;
        t.start();
        base();
        b.push_back(double(t.nsecsElapsed()) / 1e3);
        t.restart();
        nosso();
        n.push_back(double(t.nsecsElapsed()) / 1e3);
        r.push_back(n.back() / b.back());
    }
    return {Quantil(b, 0.5), Quantil(n, 0.5), Quantil(r, 0.5), Quantil(r, 0.25), Quantil(r, 0.75)};
}

// 99,960 goods entries of 5 items over 2024 (499,800 items of 5,000 products and 500
// participants), and 200 more of one item each for product ALVO and participant PALVO.
void Popular(PGconn* pq) {
    Bench::Exigir(pq,
                  "insert into tab_fcontribuinte (cod_fcontribuinte, nom_contribuinte) values "
                  "('11111111000191', 'Bench');"
                  "insert into tab_festabelecimento (cod_fcontribuinte, cod_festabelecimento) "
                  "values ('11111111000191', '11111111000272');"
                  "insert into tab_fparticipante (cod_fcontribuinte, cod_fparticipante) "
                  "select '11111111000191', 'P' || p from generate_series(0, 499) p "
                  "union all select '11111111000191', 'PALVO';"
                  "insert into tab_fproduto (cod_fcontribuinte, cod_fproduto, cod_ftipo_ativ_item) "
                  "select '11111111000191', 'PRD' || p, 0 from generate_series(0, 4999) p "
                  "union all select '11111111000191', 'ALVO', 0");
    Bench::Exigir(pq,
                  "insert into tab_fdocto_fiscal (cod_fcontribuinte, cod_festabelecimento, "
                  "flg_docto_fiscal, cod_fparticipante, cod_fsistema, chv_escrita, "
                  "cod_fdocto_fiscal, dta_ent_sai_exec_serv, cod_fmodelo, num_serie) "
                  "select '11111111000191', '11111111000272', '2', "
                  "case when d > 99960 then 'PALVO' else 'P' || (d % 500) end, 'LEDRAVON01', "
                  "to_char(date '2024-01-01' + (d % 366), 'YYYYMM')::numeric, d, "
                  "date '2024-01-01' + (d % 366), '55', '1' from generate_series(1, 100160) d");
    Bench::Exigir(pq,
                  "insert into tab_fdocto_fiscal_item (cod_fcontribuinte, cod_festabelecimento, "
                  "flg_docto_fiscal, cod_fparticipante, cod_fsistema, chv_escrita, "
                  "cod_fdocto_fiscal, cod_fdocto_fiscal_item, cod_fproduto, cod_ftipo_ativ_item, "
                  "cod_fcfop_dif, cod_fcst_icms_dif, cod_fcfop, cod_fcst_icms, qtd_item, "
                  "vlr_item, vlr_base_calc_icms, alq_icms, vlr_icms) "
                  "select df.cod_fcontribuinte, df.cod_festabelecimento, df.flg_docto_fiscal, "
                  "df.cod_fparticipante, df.cod_fsistema, df.chv_escrita, df.cod_fdocto_fiscal, "
                  "i, case when df.cod_fparticipante = 'PALVO' then 'ALVO' else "
                  "'PRD' || ((df.cod_fdocto_fiscal * 5 + i) % 5000) end, 0, 1102, '000', 1102, "
                  "'000', 1, 100, 100, 18, 18 from tab_fdocto_fiscal df, generate_series(1, 5) i "
                  "where i = 1 or df.cod_fparticipante <> 'PALVO'");
    Bench::Exigir(pq, "vacuum analyze tab_fdocto_fiscal, tab_fdocto_fiscal_item");
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    int rc = 0;
    try {
        TBancoBench banco;
        PGconn* pq = banco.SessaoPq();
        Popular(pq);
        PQfinish(pq);

        TConexaoServidorDBO conexao;
        banco.Conectar(conexao);
        TClientDataSet contagem;
        conexao.AbrirSQL(QStringLiteral("select count(*) from tab_fdocto_fiscal_item"), contagem);
        const qint64 itens = contagem.Fields(0)->AsInteger();

        TRetornaUltimaTransacao busca(&conexao);
        busca.cod_fcontribuinte = QStringLiteral("11111111000191");
        busca.cod_festabelecimento = QStringLiteral("11111111000272");
        busca.cod_fparticipante = QStringLiteral("PALVO");
        busca.flg_docto_fiscal = QStringLiteral("2");
        busca.dta_mov_atual = TDateTime::FromQDate(QDate(2024, 12, 31));
        busca.num_dias_base_consulta = 360;
        busca.cod_fproduto = QStringLiteral("ALVO");
        busca.cod_ftipo_ativ_item = QStringLiteral("0");
        busca.cfop = QStringLiteral("1102");
        busca.csticms = QStringLiteral("000");
        busca.num_registros_retornados = 1;

        const QString porChave = QStringLiteral(
            "select * from tab_fdocto_fiscal_item where cod_fcontribuinte = '11111111000191' "
            "and cod_festabelecimento = '11111111000272' and flg_docto_fiscal = '2' and "
            "cod_fparticipante = 'P17' and cod_fsistema = 'LEDRAVON01' and chv_escrita = "
            "202401 and cod_fdocto_fiscal = 17 and cod_fdocto_fiscal_item = 3");
        TClientDataSet ds;
        if (argc > 1 && QString::fromLocal8Bit(argv[1]) == QLatin1String("--plano"))
            for (const QString& sql :
                 {porChave, conexao.RestringirLinhas(busca.SQLUltimosMovimentos(), 1)}) {
                // The third run: caches warm, as in the measures.
                for (int vez = 0; vez < 3; ++vez)
                    conexao.AbrirSQL(QStringLiteral("explain (analyze, buffers) ") + sql, ds);
                for (ds.First(); !ds.Eof(); ds.Next())
                    std::printf("%s\n", ds.Fields(0)->AsString().toUtf8().constData());
            }
        const TPares m = Medir([&] { conexao.AbrirSQL(porChave, ds); },
                               [&] { busca.ListarUltimosMovimentos(); });
        const bool achou = busca.ExisteResultado();
        const double razao = m.Razao;
        std::printf(
            "%lld items; %d pairs of runs: item by key %.0f us, "
            "SQLUltimosMovimentos (1 row) %.0f us, ratio %.2f (%.2f-%.2f interquartile, "
            "limit 5)%s\n",
            static_cast<long long>(itens), kRodadas, m.Base, m.Nosso, razao, m.Q1, m.Q3,
            achou ? "" : " - NO ROW FOUND");
        rc = achou && razao <= 5.0 ? 0 : 1;
    } catch (const EVorstalException& e) {
        std::fprintf(stderr, "%s | %s\n", e.Message.toUtf8().constData(),
                     e.Message2.toUtf8().constData());
        rc = 2;
    }
    return rc;
}
