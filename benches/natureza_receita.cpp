// Cost of the revenue-nature header map (items still without a nature) of one month as the
// stored history grows: the month of 100,000 goods-exit items (one per document) and 100,000
// coupon items alone, then with eleven more such months around it. Five timed rounds after a
// warm-up on each; the medians are compared.
//
// Runs on a private cluster of its own in the temporary folder.
//
//   natureza_receita   (exit code 1 when twelve months take more than 1.5x one month)

#include <QCoreApplication>
#include <cstdio>
#include <vector>

#include "BancoBench.h"
#include "U_ClientDataSet.h"
#include "U_ConexaoServidorDBO.h"
#include "U_NaturezaReceita.h"

namespace {

constexpr int kRodadasNatRec = 5;
constexpr int kItensMes = 100000;

// One month (months after January 2024) of documents, their items and coupon items. The tables
// are analysed after each bulk load, as a real database's autovacuum would do by itself, so the
// planner sees the months that are stored.
void PopularMes(PGconn* pq, int Mes) {
    const QString sql =
        QStringLiteral(
            "insert into tab_fdocto_fiscal (cod_fcontribuinte, cod_festabelecimento, "
            "cod_fdocto_fiscal, flg_docto_fiscal, cod_fparticipante, cod_fsistema, chv_escrita, "
            "cod_fmodelo, cod_fsituacao, num_docto_fiscal, dta_docto_fiscal, "
            "dta_ent_sai_exec_serv, vlr_docto_fiscal, cnpj_licenca) select '11111111000191', "
            "'11111111000191', %1 * 1000000 + g, '3', 'P1', 'LEDRAVON01', %2, '55', '00', g, "
            "date '%3' + (g % 28), date '%3' + (g % 28), 10, '11111111000191' from "
            "generate_series(1, %4) g;"
            "insert into tab_fdocto_fiscal_item (cod_fcontribuinte, cod_festabelecimento, "
            "cod_fdocto_fiscal, flg_docto_fiscal, cod_fparticipante, cod_fsistema, chv_escrita, "
            "cod_fdocto_fiscal_item, cod_fproduto, cod_ftipo_ativ_item, vlr_item, "
            "vlr_base_calc_pis, cod_fcst_pis, cod_fncm, cod_ftipi, cnpj_licenca) select "
            "'11111111000191', '11111111000191', %1 * 1000000 + g, '3', 'P1', 'LEDRAVON01', %2, "
            "1, 'P' || (g % 100), 0, 10, 10, 2 + g % 8, '2202' || lpad((g % 50)::text, 4, '0'), "
            "0, '11111111000191' from generate_series(1, %4) g;"
            "insert into tab_fmovto_ecf (cod_fcontribuinte, cod_festabelecimento, num_ecf, "
            "dta_movto_ecf, nr_seq_oper, num_fmovto_ecf, cod_fproduto, cod_ftipo_ativ_item, "
            "qtd_item, vlr_item, vlr_bc_pis, cod_fcst_pis, cod_fncm, cod_ftipi, cod_fsistema, "
            "cnpj_licenca) select '11111111000191', '11111111000191', 1, date '%3' + (g % 28), "
            "g::text, %1 * 1000000 + g, 'P' || (g % 100), 0, 1, 10, 10, 2 + g % 8, '2202' || "
            "lpad((g % 50)::text, 4, '0'), 0, 'LEDRAVON01', '11111111000191' from "
            "generate_series(1, %4) g;"
            "analyze tab_fdocto_fiscal; analyze tab_fdocto_fiscal_item; analyze tab_fmovto_ecf")
            .arg(Mes + 1)
            .arg(QDate(2024, 1, 1).addMonths(Mes).toString(QStringLiteral("yyyyMM")))
            .arg(QDate(2024, 1, 1).addMonths(Mes).toString(Qt::ISODate))
            .arg(kItensMes);
    Bench::Exigir(pq, sql.toUtf8().constData());
}

double MedianaMapa(TNaturezaReceita& m) {
    m.MontarDataSetCab();
    std::vector<double> tempos;
    for (int i = 0; i < kRodadasNatRec; ++i)
        tempos.push_back(Bench::Cronometrar([&m] { m.MontarDataSetCab(); }));
    return Bench::Mediana(tempos);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    try {
        TBancoBench banco;
        PGconn* pq = banco.SessaoPq();
        Bench::Exigir(pq,
                      "insert into tab_fcontribuinte (cod_fcontribuinte, nom_contribuinte, "
                      "cnpj_licenca) values ('11111111000191', 'Alvo', '11111111000191');"
                      "insert into tab_festabelecimento (cod_fcontribuinte, "
                      "cod_festabelecimento, nom_estabelecimento, cnpj_licenca) values "
                      "('11111111000191', '11111111000191', 'Matriz', '11111111000191');"
                      "insert into tab_fparticipante (cod_fcontribuinte, cod_fparticipante) "
                      "values ('11111111000191', 'P1');"
                      "insert into tab_funidade (cod_fcontribuinte, cod_funidade, des_unidade) "
                      "values ('11111111000191', 'UN', 'Unidade');"
                      "insert into tab_fproduto (cod_fcontribuinte, cod_fproduto, "
                      "cod_ftipo_ativ_item, des_produto, und_produto, cod_fsistema, "
                      "cnpj_licenca) select '11111111000191', 'P' || g, 0, 'PRODUTO ' || g, "
                      "'UN', 'LEDRAVON01', '11111111000191' from generate_series(0, 99) g;"
                      "insert into tab_ftipi (cod_fncm, cod_ftipi) select '2202' || "
                      "lpad(g::text, 4, '0'), 0 from generate_series(0, 49) g on conflict do "
                      "nothing");
        // The month measured: March 2024.
        PopularMes(pq, 2);
        TConexaoServidorDBO con;
        banco.Conectar(con);
        auto m = TClasseNegocio::Novo<TNaturezaReceita>(&con);
        m->codcontribuinte = QStringLiteral("11111111000191");
        m->dtaini = QDate(2024, 3, 1);
        m->dtafin = QDate(2024, 3, 31);
        m->flgCM = 1;
        const double umMes = MedianaMapa(*m);
        const int linhas = m->DataSetCab()->RecordCount();
        for (int mes = 0; mes < 12; ++mes)
            if (mes != 2)
                PopularMes(pq, mes);
        const double dozeMeses = MedianaMapa(*m);
        PQfinish(pq);
        const double razao = umMes > 0 ? dozeMeses / umMes : 0;
        std::printf(
            "mapa de natureza de receita (critério 1), %d CSTs: 1 mês %.1f ms, 12 meses "
            "%.1f ms, razão %.2f (limite 1.5)\n",
            linhas, umMes, dozeMeses, razao);
        return razao <= 1.5 ? 0 : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 2;
    }
}
