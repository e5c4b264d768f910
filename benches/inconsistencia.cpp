// Cost of the inconsistency search: the "Diferença Total Nota Fiscal" check (header and item
// results loaded through TInconsistenciaFiscal) over a month of 20,000 goods invoices of 10 items
// each, 1 in 50 of them with a header total that disagrees, against one GROUP BY of the same item
// rows joined to their headers, read through the same connection. Rounds run both in turn;
// prints each ratio, their median and spread. Runs on a private cluster of its own.
//
//   inconsistencia [rounds]   (exit code 1 when the median ratio is over 3)

#include <QCoreApplication>
#include <QDate>
#include <cstdio>

#include "BancoBench.h"
#include "U_ClientDataSet.h"
#include "U_ConexaoServidorDBO.h"
#include "U_Field.h"
#include "U_InconsistenciaFiscal.h"

namespace {

const char* const kContribuinte = "11111111000191";
const char* const kEstab = "11111111000272";

void Popular(PGconn* pq) {
    Bench::Exigir(pq,
                  "insert into tab_fcontribuinte (cod_fcontribuinte, nom_contribuinte, "
                  "cnpj_licenca) values ('11111111000191', 'Bench', '11111111000191');"
                  "insert into tab_festabelecimento (cod_fcontribuinte, cod_festabelecimento, "
                  "cod_fmunicipio) values ('11111111000191', '11111111000272', 4106902);"
                  "insert into tab_fparticipante (cod_fcontribuinte, cod_fparticipante, "
                  "cod_fmunicipio) values ('11111111000191', 'P01', 4106902);"
                  "insert into tab_fproduto (cod_fcontribuinte, cod_fproduto, "
                  "cod_ftipo_ativ_item, cod_fncm, cod_ftipi, des_produto) select "
                  "'11111111000191', 'PRD' || p, 0, '77000000', 0, 'Produto ' || p "
                  "from generate_series(1, 10) p");
    // Every 50th invoice's header total is 1,00 above its items.
    Bench::Exigir(pq,
                  "insert into tab_fdocto_fiscal (cod_fcontribuinte, cod_festabelecimento, "
                  "cod_fdocto_fiscal, flg_docto_fiscal, cod_fparticipante, cod_fsistema, "
                  "chv_escrita, cod_fmodelo, cod_fsituacao, num_docto_fiscal, dta_docto_fiscal, "
                  "dta_ent_sai_exec_serv, vlr_docto_fiscal, cnpj_licenca) select "
                  "'11111111000191', '11111111000272', n, '2', 'P01', 'LEDRAVON01', 202403, "
                  "'55', '00', n, date '2024-03-01' + (n % 31), date '2024-03-01' + (n % 31), "
                  "case when n % 50 = 0 then 101 else 100 end, '11111111000191' "
                  "from generate_series(1, 20000) n");
    Bench::Exigir(pq,
                  "insert into tab_fdocto_fiscal_item (cod_fcontribuinte, cod_festabelecimento, "
                  "cod_fdocto_fiscal, flg_docto_fiscal, cod_fparticipante, cod_fsistema, "
                  "chv_escrita, cod_fdocto_fiscal_item, cod_fproduto, cod_ftipo_ativ_item, "
                  "vlr_item, vlr_base_calc_icms, alq_icms, vlr_icms, cod_fcfop, "
                  "cod_fplano_contas, cnpj_licenca) select '11111111000191', '11111111000272', "
                  "n, '2', 'P01', 'LEDRAVON01', 202403, i, 'PRD' || i, 0, 10, 10, 18, 1.8, "
                  "1102, 1, '11111111000191' from generate_series(1, 20000) n, "
                  "generate_series(1, 10) i");
    Bench::Exigir(
        pq,
        "analyze tab_fdocto_fiscal; analyze tab_fdocto_fiscal_item; analyze tab_fproduto; "
        "analyze tab_fparticipante; analyze tab_festabelecimento; analyze tab_fuf");
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int rodadas = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    try {
        TBancoBench banco;
        PGconn* pq = banco.SessaoPq();
        Popular(pq);
        PQfinish(pq);

        TConexaoServidorDBO con;
        banco.Conectar(con);
        const QString grupo = QStringLiteral(
            "select i.cod_fdocto_fiscal, sum(i.vlr_item) as total from tab_fdocto_fiscal_item i "
            "join tab_fdocto_fiscal h on h.cod_fcontribuinte = i.cod_fcontribuinte and "
            "h.cod_festabelecimento = i.cod_festabelecimento and h.flg_docto_fiscal = "
            "i.flg_docto_fiscal and h.cod_fparticipante = i.cod_fparticipante and h.cod_fsistema "
            "= i.cod_fsistema and h.chv_escrita = i.chv_escrita and h.cod_fdocto_fiscal = "
            "i.cod_fdocto_fiscal where h.cod_fcontribuinte = '11111111000191' and "
            "h.cod_festabelecimento = '11111111000272' and h.dta_ent_sai_exec_serv between date "
            "'2024-03-01' and date '2024-03-31' group by i.cod_fdocto_fiscal");
        TClientDataSet base;
        TInconsistenciaFiscal busca(&con, nullptr);
        busca.Licenca = QLatin1String(kContribuinte);
        int listados = 0;
        const Bench::TComparacao c = Bench::Comparar(
            rodadas, [&] { con.AbrirSQL(grupo, base); },
            [&] {
                busca.PesquisaInconsistencia(paDiferencaNota, QLatin1String(kContribuinte),
                                             QLatin1String(kEstab), QDate(2024, 3, 1),
                                             QDate(2024, 3, 31), {tdDoctoFiscal}, 0);
                listados = busca.CDS_Cabecalho()->RecordCount();
            });
        std::printf("documents listed: %d of 20000 (item rows loaded: %d)\n", listados,
                    busca.CDS_Itens()->RecordCount());
        // Where the time goes, in one more run: the header result, then the items.
        const double cab = Bench::Cronometrar([&] { busca.CarregaInconsistenciaCabecalho(); });
        const double itens = Bench::Cronometrar([&] { busca.CarregaInconsistenciaItens(); });
        std::printf("header statement %.1f ms, item statement %.1f ms\n", cab, itens);
        // LEDRAVON_BENCH_PLANO=1: the server's plan of the header statement, as it ran.
        if (qEnvironmentVariableIsSet("LEDRAVON_BENCH_PLANO")) {
            TClientDataSet plano;
            con.AbrirSQL(
                QStringLiteral("explain (analyze, buffers) ") + busca.SQLInconsistenciaCabecalho(),
                plano);
            for (plano.First(); !plano.Eof(); plano.Next())
                std::printf("%s\n", plano.Fields(0)->AsString().toUtf8().constData());
        }
        const bool ok =
            Bench::Relatar("inconsistency search, total difference", "GROUP BY", "search", c, 3.0);
        return ok ? 0 : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", MensagemExcecao(e).toUtf8().constData());
        return 2;
    }
}
