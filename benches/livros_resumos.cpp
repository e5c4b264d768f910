// Cost of the exit register book (detail lines) and of the ICMS summary by CFOP of one month
// as the stored history grows: the month of 100,000 goods-exit items (two per document) alone,
// then with eleven more such months around it. Three timed rounds after a warm-up on each; the
// medians are compared, with the spread (slowest minus fastest) of the rounds.
//
// Runs on a private cluster of its own in the temporary folder.
//
//   livros_resumos   (exit code 1 when twelve months take more than 1.5x one month)

#include <QCoreApplication>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "BancoBench.h"
#include "U_ClientDataSet.h"
#include "U_ConexaoServidorDBO.h"
#include "U_ResumoImpostos.h"

namespace {

constexpr int kRodadasLivros = 3;
constexpr int kDocumentosMes = 50000;

// One month (months after January 2024): documents of two items each, CFOP 5102 or 6102.
void PopularMesLivros(PGconn* pq, int Mes) {
    const QString sql =
        QStringLiteral(
            "insert into tab_fdocto_fiscal (cod_fcontribuinte, cod_festabelecimento, "
            "cod_fdocto_fiscal, flg_docto_fiscal, cod_fparticipante, cod_fsistema, chv_escrita, "
            "cod_fmodelo, cod_fsituacao, num_serie, num_docto_fiscal, dta_docto_fiscal, "
            "dta_ent_sai_exec_serv, vlr_docto_fiscal, flg_docto_extemporaneo, "
            "cod_fmunicipio_part, cnpj_licenca) select '11111111000191', '11111111000191', %1 * "
            "1000000 + g, '3', 'P1', 'LEDRAVON01', %2, '55', '00', '1', g, date '%3' + (g % "
            "28), date '%3' + (g % 28), 20, 'N', 3106200, '11111111000191' from "
            "generate_series(1, %4) g;"
            // The documents analysed before their items go in, so that the items' foreign-key
            // check looks each document up by primary key: without statistics the planner may
            // take another index of the establishment and read all its documents per item.
            "analyze tab_fdocto_fiscal;"
            "insert into tab_fdocto_fiscal_item (cod_fcontribuinte, cod_festabelecimento, "
            "cod_fdocto_fiscal, flg_docto_fiscal, cod_fparticipante, cod_fsistema, chv_escrita, "
            "cod_fdocto_fiscal_item, cod_fproduto, cod_ftipo_ativ_item, vlr_item, cod_fcfop, "
            "cod_fcst_icms, vlr_base_calc_icms, alq_icms, vlr_icms, cod_fcst_ipi, "
            "vlr_base_calc_ipi, vlr_ipi, cnpj_licenca) select '11111111000191', "
            "'11111111000191', %1 * 1000000 + g, '3', 'P1', 'LEDRAVON01', %2, i, 'P' || (g % "
            "100), 0, 10, case when g % 2 = 0 then 5102 else 6102 end, '000', 10, 12 + 6 * (i "
            "- 1), 1.2, '50', 10, 1, '11111111000191' from generate_series(1, %4) g, "
            "generate_series(1, 2) i;"
            "analyze tab_fdocto_fiscal_item")
            .arg(QString::number(Mes + 1),
                 QDate(2024, 1, 1).addMonths(Mes).toString(QStringLiteral("yyyyMM")),
                 QDate(2024, 1, 1).addMonths(Mes).toString(Qt::ISODate),
                 QString::number(kDocumentosMes));
    Bench::Exigir(pq, sql.toUtf8().constData());
}

struct TMedida {
    double Mediana = 0;
    double Espalhamento = 0;
};

TMedida Medir(const std::function<void()>& Carregar) {
    Carregar();
    std::vector<double> tempos;
    for (int i = 0; i < kRodadasLivros; ++i)
        tempos.push_back(Bench::Cronometrar(Carregar));
    const auto [menor, maior] = std::minmax_element(tempos.begin(), tempos.end());
    return {Bench::Mediana(tempos), *maior - *menor};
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
        PopularMesLivros(pq, 2);
        TConexaoServidorDBO con;
        banco.Conectar(con);
        TResumoImpostos r(&con);
        const QString c = QStringLiteral("11111111000191");
        const QDate ini(2024, 3, 1);
        const QDate fim(2024, 3, 31);
        TClientDataSet livro;
        TClientDataSet resumo;
        const auto carregarLivro = [&] {
            r.CarregarLivroRegSai(&livro, c, c, ini, fim, 1, false, 0, QString(), QString(),
                                  QString(), QStringLiteral("01/03/2024"),
                                  QStringLiteral("31/03/2024"), 0, 1, 0, true);
        };
        const auto carregarResumo = [&] {
            r.CarregarIcmsXCfop(&resumo, c, QString(), ini, fim, tdfNFSaida, false);
        };
        const TMedida livro1 = Medir(carregarLivro);
        const TMedida resumo1 = Medir(carregarResumo);
        const int linhas = livro.RecordCount();
        for (int mes = 0; mes < 12; ++mes)
            if (mes != 2)
                PopularMesLivros(pq, mes);
        const TMedida livro12 = Medir(carregarLivro);
        const TMedida resumo12 = Medir(carregarResumo);
        PQfinish(pq);
        const double razaoLivro = livro1.Mediana > 0 ? livro12.Mediana / livro1.Mediana : 0;
        const double razaoResumo = resumo1.Mediana > 0 ? resumo12.Mediana / resumo1.Mediana : 0;
        std::printf(
            "livro de saídas (detalhe), %d linhas: 1 mês %.1f ms (±%.1f), 12 meses %.1f "
            "ms (±%.1f), razão %.2f (limite 1.5)\n",
            linhas, livro1.Mediana, livro1.Espalhamento, livro12.Mediana, livro12.Espalhamento,
            razaoLivro);
        std::printf(
            "resumo ICMS x CFOP das saídas: 1 mês %.1f ms (±%.1f), 12 meses %.1f ms "
            "(±%.1f), razão %.2f (limite 1.5)\n",
            resumo1.Mediana, resumo1.Espalhamento, resumo12.Mediana, resumo12.Espalhamento,
            razaoResumo);
        return razaoLivro <= 1.5 && razaoResumo <= 1.5 ? 0 : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 2;
    }
}
