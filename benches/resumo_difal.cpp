// Cost of the DIFAL summary's item and product queries of one month as the stored history
// grows: the month of 100,000 DIFAL items (four per invoice) alone, then with eleven more such
// months around it. Three timed rounds after a warm-up on each; the medians are compared, with
// the spread (slowest minus fastest) of the rounds.
//
// Runs on a private cluster of its own in the temporary folder.
//
//   resumo_difal   (exit code 1 when twelve months take more than 1.5x one month)

#include <QCoreApplication>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "BancoBench.h"
#include "U_ClientDataSet.h"
#include "U_ConexaoServidorDBO.h"
#include "U_ResumoDIFAL.h"

namespace {

// Measures how one month's DIFAL queries react to rows of other months they do not ask for.
// PopularMes writes one month per call, and Medir turns a loading callback into a median and a
// spread. main loads March, measures, adds the other eleven months and measures the same callback
// again. The queried period stays March in both measurements, so only the surrounding history
// differs between the two medians.
constexpr int kRodadas = 3;
constexpr int kNotasMes = 25000;
constexpr int kItensNota = 4;

// One month (months after January 2024): invoices to Minas Gerais of four DIFAL items each.
void PopularMes(PGconn* pq, int Mes) {
    // %1 keeps the invoice codes of different months apart: March (Mes 2) gives 3 * 1000000 + g,
    // so 3000001 to 3025000. That holds while kNotasMes stays below 1000000. g % 28 yields days 1
    // to 28, which exist in February too. The multi-argument arg replaces all markers in one pass,
    // and the blank after each modulo sign keeps it from being read as a marker.
    const QString sql =
        QStringLiteral(
            "insert into tab_fdocto_fiscal (cod_fcontribuinte, cod_festabelecimento, "
            "cod_fdocto_fiscal, flg_docto_fiscal, cod_fparticipante, cod_fsistema, chv_escrita, "
            "cod_fmodelo, cod_fsituacao, num_serie, num_docto_fiscal, dta_docto_fiscal, "
            "dta_ent_sai_exec_serv, vlr_docto_fiscal, flg_docto_extemporaneo, "
            "cod_fmunicipio_part, cnpj_licenca) select '11111111000191', '11111111000191', %1 * "
            "1000000 + g, '1', 'P1', 'LEDRAVON01', %2, '55', '00', '1', g, date '%3' + (g % "
            "28), date '%3' + (g % 28), 400, 'N', 3106200, '11111111000191' from "
            "generate_series(1, %4) g;"
            "analyze tab_fdocto_fiscal;"
            "insert into tab_fdocto_fiscal_item (cod_fcontribuinte, cod_festabelecimento, "
            "cod_fdocto_fiscal, flg_docto_fiscal, cod_fparticipante, cod_fsistema, chv_escrita, "
            "cod_fdocto_fiscal_item, cod_fproduto, cod_ftipo_ativ_item, vlr_item, cod_fcfop, "
            "cod_fcst_icms, alq_icms, alq_icms_dif, alq_recolhimento_difal, vlr_difal_dest, "
            "alq_fundo_pobreza, vlr_fundo_pobreza, vlr_difal, cnpj_licenca) select "
            "'11111111000191', '11111111000191', %1 * 1000000 + g, '1', 'P1', 'LEDRAVON01', %2, "
            "i, 'P' || ((g + i) % 100), 0, 100, 6108, '000', 12, 18, 6, 6, 2, 2, 0, "
            "'11111111000191' from generate_series(1, %4) g, generate_series(1, %5) i;"
            "analyze tab_fdocto_fiscal_item")
            .arg(QString::number(Mes + 1),
                 QDate(2024, 1, 1).addMonths(Mes).toString(QStringLiteral("yyyyMM")),
                 QDate(2024, 1, 1).addMonths(Mes).toString(Qt::ISODate), QString::number(kNotasMes),
                 QString::number(kItensNota));
    Bench::Exigir(pq, sql.toUtf8().constData());
}

// Both values are in the unit that Bench::Cronometrar returns, printed by main as milliseconds.
struct TMedida {
    double Mediana = 0;
    double Espalhamento = 0;
};

// The first call is the warm-up and is not timed. Rounds of 10, 12 and 15 ms would give a median
// of 12 and a spread of 15 - 10 = 5.
TMedida Medir(const std::function<void()>& Carregar) {
    Carregar();
    std::vector<double> tempos;
    for (int i = 0; i < kRodadas; ++i)
        tempos.push_back(Bench::Cronometrar(Carregar));
    const auto [menor, maior] = std::minmax_element(tempos.begin(), tempos.end());
    return {Bench::Mediana(tempos), *maior - *menor};
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    try {
        // Declared first and therefore destroyed last, after the connection and the summary object
        // that work on its cluster.
        TBancoBench banco;
        PGconn* pq = banco.SessaoPq();
        // The codes here must match those PopularMes writes: participant P1 and products P0 to
        // P99, the range of (g + i) % 100.
        Bench::Exigir(pq,
                      "insert into tab_fcontribuinte (cod_fcontribuinte, nom_contribuinte, "
                      "cnpj_licenca) values ('11111111000191', 'Alvo', '11111111000191');"
                      "insert into tab_festabelecimento (cod_fcontribuinte, "
                      "cod_festabelecimento, nom_estabelecimento, cod_fmunicipio, cnpj_licenca) "
                      "values ('11111111000191', '11111111000191', 'Matriz', 3550308, "
                      "'11111111000191');"
                      "insert into tab_fparticipante (cod_fcontribuinte, cod_fparticipante, "
                      "nom_participante, cod_fmunicipio) values ('11111111000191', 'P1', "
                      "'Cliente', 3106200);"
                      "insert into tab_funidade (cod_fcontribuinte, cod_funidade, des_unidade) "
                      "values ('11111111000191', 'UN', 'Unidade');"
                      "insert into tab_fproduto (cod_fcontribuinte, cod_fproduto, "
                      "cod_ftipo_ativ_item, des_produto, und_produto, cod_fsistema, "
                      "cnpj_licenca) select '11111111000191', 'P' || g, 0, 'PRODUTO ' || g, "
                      "'UN', 'LEDRAVON01', '11111111000191' from generate_series(0, 99) g");
        // The month measured: March 2024.
        PopularMes(pq, 2);
        TConexaoServidorDBO con;
        banco.Conectar(con);
        TResumoDIFAL r(&con);
        const QString c = QStringLiteral("11111111000191");
        const QDate ini(2024, 3, 1);
        const QDate fim(2024, 3, 31);
        TClientDataSet itens;
        TClientDataSet produtos;
        // Captures by reference, so each call loads into the same two datasets, and the row count
        // can be read from itens after Medir returns.
        const auto carregar = [&] {
            r.CarregarDIFALItem(&itens, c, QString(), QString(), ini, fim);
            r.CarregarDIFALProduto(&produtos, c, QString(), QString(), ini, fim);
        };
        const TMedida um = Medir(carregar);
        // Read before the history grows, so it is the row count of March with no other month
        // stored.
        const int linhas = itens.RecordCount();
        // Month 2 is left out because March is already stored, and a second pass would produce the
        // same invoice codes again.
        for (int mes = 0; mes < 12; ++mes)
            if (mes != 2)
                PopularMes(pq, mes);
        const TMedida doze = Medir(carregar);
        PQfinish(pq);
        // A one-month median of zero gives a ratio of 0 instead of a division by zero.
        const double razao = um.Mediana > 0 ? doze.Mediana / um.Mediana : 0;
        std::printf(
            "DIFAL itens e produtos, %d itens no mês: 1 mês %.1f ms (±%.1f), 12 meses %.1f ms "
            "(±%.1f), razão %.2f (limite 1.5)\n",
            linhas, um.Mediana, um.Espalhamento, doze.Mediana, doze.Espalhamento, razao);
        // Medians of 40 and 50 ms give 1.25 and exit code 0; 40 and 70 ms give 1.75 and exit code
        // 1. Code 2 is kept for exceptions.
        return razao <= 1.5 ? 0 : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 2;
    }
}
