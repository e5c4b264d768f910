// Cost of two block M and 1 records against plain readings of the same rows, in the same run:
// - M400 over a month of 200,000 document items (20,000 goods exits of ten items) and 500,000
//   coupon rows (10 units, 30 days, each day closed by a Z reduction), with taxed and non-taxed
//   CSTs mixed, against a plain SUM grouped by CST over the same items and coupon rows
//   (limit 2x);
// - 1101 over 20,000 extemporaneous items (4,000 entries of five items, among the month's other
//   items) against reading them with their documents by the same filter (limit 2x).
// Three rounds after a warm-up, both in turn.
//
// Runs on a private cluster of its own in the temporary folder.
//
//   efd_blocos_m1   (exit code 1 when a median ratio passes its limit)

#include <QCoreApplication>
#include <cstdio>

#include "BancoBench.h"
#include "U_BlocoSPED.h"
#include "U_ClientDataSet.h"
#include "U_ConexaoServidorDBO.h"

namespace {

// Fills a private cluster with one month of documents, items and coupon rows, then times the M400
// and 1101 queries built by TBlocoSPED against handwritten SQL over those tables. PopularM1 must
// finish before main measures anything, since it also gathers the planner's statistics. Each SQL
// text is wrapped in a callable that opens it in a new dataset, and Bench::Comparar receives the
// callables in pairs. The taxpayer and the dates reappear as literals in the inserts and the plain
// queries, so they have to change together.
const QString kContribM1 = QStringLiteral("22222222000191");
const QDate kIniM1(2024, 1, 1);
const QDate kFimM1(2024, 1, 31);
constexpr int kRodadasM1 = 3;

// Coupon rows are numbered g from 0 and everything about them derives from g with integer
// division. For g = 123456 the unit is 123456 % 10 + 1 = 7, the day offset 12345 / 1667 = 7 (8
// January), the coupon 12345 / 3 = 4115, and g % 7 = 4 picks the fifth CST, 5, at rate 1.65. The
// last row, 499999, gets offset 29, so the coupons cover the same 10 units and 30 days as the Z
// reductions inserted first.
void PopularM1(PGconn* pq) {
    Bench::Exigir(
        pq,
        "insert into tab_fcontribuinte (cod_fcontribuinte, nom_contribuinte, cnpj_licenca) "
        "values ('22222222000191', 'Alvo', '22222222000191');"
        "insert into tab_festabelecimento (cod_fcontribuinte, cod_festabelecimento, "
        "nom_estabelecimento, cnpj_licenca) values ('22222222000191', '22222222000191', "
        "'Matriz', '22222222000191');"
        "insert into tab_funidade (cod_fcontribuinte, cod_funidade, des_unidade, cnpj_licenca) "
        "values ('22222222000191', 'UN', 'Unidade', '22222222000191');"
        "insert into tab_fparticipante (cod_fcontribuinte, cod_fparticipante, nom_participante, "
        "cnpj_licenca) values ('22222222000191', '55555555000191', 'Cliente', "
        "'22222222000191');"
        "insert into tab_fproduto (cod_fcontribuinte, cod_fproduto, cod_ftipo_ativ_item, "
        "des_produto, und_produto, cnpj_licenca) select '22222222000191', 'P' || g, 0, "
        "'Produto ' || g, 'UN', '22222222000191' from generate_series(1, 2000) g;"
        "insert into tab_freducaoz_old (cod_fcontribuinte, cod_festabelecimento, num_ecf, "
        "dta_reducaoz, num_cro, cnpj_licenca) select '22222222000191', '22222222000191', e, "
        "date '2024-01-01' + d, 1, '22222222000191' from generate_series(1, 10) e, "
        "generate_series(0, 29) d");
    // Refreshes the statistics of the registers just filled, before the large inserts that refer
    // to them.
    Bench::Exigir(pq, "analyze tab_festabelecimento, tab_funidade, tab_fproduto");
    // CSTs 1, 2, 4, 5 (rate 0 or 1.65), 6 and 7 in turn; natures 0 and 101 to 104.
    Bench::Exigir(
        pq,
        "insert into tab_fmovto_ecf (cod_fcontribuinte, cod_festabelecimento, num_ecf, "
        "dta_movto_ecf, nr_seq_oper, num_fmovto_ecf, cod_fproduto, cod_ftipo_ativ_item, "
        "und_mvto_ecf, qtd_item, vlr_item, qtd_cancelado, vlr_cancelado, flg_cupom_cancelado, "
        "cod_fcst_pis, alq_pis, cod_fnat_rec, cod_fsistema, cnpj_licenca) select "
        "'22222222000191', '22222222000191', g % 10 + 1, date '2024-01-01' + least((g / 10) / "
        "1667, 29), ((g / 10) / 3)::text, g, 'P' || (g % 2000 + 1), 0, 'UN', 1, 5, case when g % "
        "97 = 0 then 1 else 0 end, 0, 'N', (array[1, 2, 4, 5, 5, 6, 7])[g % 7 + 1], case when g "
        "% 7 = 4 then 1.65 else 0 end, (g % 5 + 100)::text, 'LEDRAVON01', '22222222000191' from "
        "generate_series(0, 499999) g");
    // 20,000 exits of January, and 4,000 extemporaneous entries of December executed in
    // January.
    Bench::Exigir(
        pq,
        "insert into tab_fdocto_fiscal (cod_fcontribuinte, cod_festabelecimento, "
        "cod_fdocto_fiscal, flg_docto_fiscal, cod_fparticipante, cod_fsistema, chv_escrita, "
        "flg_emitente, cod_fmodelo, cod_fsituacao, num_docto_fiscal, dta_docto_fiscal, "
        "dta_ent_sai_exec_serv, vlr_docto_fiscal, flg_docto_extemporaneo, "
        "dta_docto_extemporaneo, cnpj_licenca) select '22222222000191', '22222222000191', g, "
        "case when g > 20000 then '2' else '3' end, '55555555000191', 'LEDRAVON01', 202401, '1', "
        "'55', '00', g, date '2024-01-01' + g % 31, date '2024-01-01' + g % 31, 100, case when g "
        "> 20000 then 'S' else 'N' end, case when g > 20000 then date '2023-12-15' end, "
        "'22222222000191' from generate_series(1, 24000) g");
    // The item insert reads this table, so the planner should know its 24,000 rows before joining
    // it to the series.
    Bench::Exigir(pq, "analyze tab_fdocto_fiscal");
    // Exits keep all ten items and entries only the first five: 20,000 * 10 + 4,000 * 5 = 220,000
    // rows. For exit 1, item 3, (1 + 3) % 7 = 4 picks the fifth CST, 5, and the same test sets
    // rate 1.65, so CST and rate must keep the same expression. Entries take CST 50 + i, from 51
    // to 55, at 1.65.
    Bench::Exigir(
        pq,
        "insert into tab_fdocto_fiscal_item (cod_fcontribuinte, cod_festabelecimento, "
        "cod_fdocto_fiscal, flg_docto_fiscal, cod_fparticipante, cod_fsistema, chv_escrita, "
        "cod_fdocto_fiscal_item, cod_fproduto, cod_ftipo_ativ_item, und_item, cod_fcfop, "
        "qtd_item, vlr_item, cod_fcst_pis, vlr_base_calc_pis, alq_pis, vlr_pis, "
        "cod_fnat_rec_pis, cod_ftipo_credito, cnpj_licenca) select d.cod_fcontribuinte, "
        "d.cod_festabelecimento, d.cod_fdocto_fiscal, d.flg_docto_fiscal, d.cod_fparticipante, "
        "d.cod_fsistema, d.chv_escrita, i, 'P' || ((d.cod_fdocto_fiscal * 10 + i) % 2000 + 1), 0, "
        "'UN', 5102, 1, 10, case when d.flg_docto_fiscal = '2' then 50 + i else (array[1, 2, 4, "
        "5, 5, 6, 7])[(d.cod_fdocto_fiscal + i) % 7 + 1] end, 10, case when (d.cod_fdocto_fiscal "
        "+ i) % 7 = 4 or d.flg_docto_fiscal = '2' then 1.65 else 0 end, 0.17, ((i % 5) + "
        "100)::text, 101, d.cnpj_licenca from tab_fdocto_fiscal d, generate_series(1, 10) i "
        "where d.flg_docto_fiscal = '3' or i <= 5");
    Bench::Exigir(pq, "analyze tab_fmovto_ecf, tab_freducaoz_old, tab_fdocto_fiscal_item");
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    try {
        // Declared before the connection, so it is destroyed after it: the client disconnects
        // before the bench's cluster object goes away.
        TBancoBench banco;
        PGconn* pq = banco.SessaoPq();
        PopularM1(pq);
        PQfinish(pq);
        TConexaoServidorDBO conexao;
        banco.Conectar(conexao);
        // The inner lambda copies the text because the reference parameter may be bound to a
        // temporary that is gone by the time the callable runs. The connection is held by
        // reference and lives to the end of the try block.
        auto abrir = [&conexao](const QString& sql) {
            return [&conexao, sql] {
                TClientDataSet ds;
                conexao.AbrirSQL(sql, ds);
            };
        };
        const QString m400 = TBlocoSPED::SQLRegistroM400(kContribM1, kIniM1, kFimM1, QString(),
                                                         bdPostgreSQL, tpsPisCofins);
        // The union all matters: coupon rows share vlr_item 5 and items share base 10, so a plain
        // union would collapse equal pairs of CST and value and the sum would no longer read every
        // row.
        const QString somaPorCst = QStringLiteral(
            "select x.cst, sum(x.v) from (select dfi.cod_fcst_pis AS cst, dfi.vlr_base_calc_pis "
            "AS v from tab_fdocto_fiscal_item dfi join tab_fdocto_fiscal dfc on "
            "dfc.cod_fcontribuinte = dfi.cod_fcontribuinte and dfc.cod_festabelecimento = "
            "dfi.cod_festabelecimento and dfc.cod_fparticipante = dfi.cod_fparticipante and "
            "dfc.cod_fdocto_fiscal = dfi.cod_fdocto_fiscal and dfc.flg_docto_fiscal = "
            "dfi.flg_docto_fiscal and dfc.cod_fsistema = dfi.cod_fsistema where "
            "dfc.cod_fcontribuinte = '22222222000191' and dfc.dta_docto_fiscal between date "
            "'2024-01-01' and date '2024-01-31' union all select ecf.cod_fcst_pis, ecf.vlr_item "
            "from tab_fmovto_ecf ecf where ecf.cod_fcontribuinte = '22222222000191' and "
            "ecf.dta_movto_ecf between date '2024-01-01' and date '2024-01-31') x group by x.cst "
            "order by x.cst");
        const QString r1101 = TBlocoSPED::SQLRegistro1101(kContribM1, QString(), kIniM1, kFimM1,
                                                          QString(), bdPostgreSQL, tpsPisCofins);
        // Selects by flag and by execution date, which is in January, and not by
        // dta_docto_extemporaneo, which is 15 December 2023. That leaves the 4,000 entries with
        // five items each, 20,000 rows carrying the columns of both tables.
        const QString leitura1101 = QStringLiteral(
            "select dfi.*, dfc.* from tab_fdocto_fiscal_item dfi join tab_fdocto_fiscal dfc on "
            "dfc.cod_fcontribuinte = dfi.cod_fcontribuinte and dfc.cod_festabelecimento = "
            "dfi.cod_festabelecimento and dfc.cod_fparticipante = dfi.cod_fparticipante and "
            "dfc.cod_fdocto_fiscal = dfi.cod_fdocto_fiscal and dfc.flg_docto_fiscal = "
            "dfi.flg_docto_fiscal and dfc.cod_fsistema = dfi.cod_fsistema and dfc.chv_escrita = "
            "dfi.chv_escrita where dfc.flg_docto_extemporaneo = 'S' and "
            "dfc.dta_ent_sai_exec_serv between date '2024-01-01' and date '2024-01-31' and "
            "dfc.cod_fcontribuinte = '22222222000191'");
        bool ok = true;
        // The result is combined with ok on the right of &&, so a record over its limit neither
        // skips a later measurement nor gets overwritten by a later success.
        ok = Bench::Relatar("M400, 200000 items and 500000 coupon rows", "SUM by CST", "builder",
                            Bench::Comparar(kRodadasM1, abrir(somaPorCst), abrir(m400)), 2.0) &&
             ok;
        ok = Bench::Relatar("1101, 20000 extemporaneous items", "items with documents", "builder",
                            Bench::Comparar(kRodadasM1, abrir(leitura1101), abrir(r1101)), 2.0) &&
             ok;
        // 1 means a ratio over its limit, while the catch below returns 2 when the bench itself
        // failed, so a caller can tell slow from broken.
        return ok ? 0 : 1;
    } catch (const EVorstalException& e) {
        // The byte array from toUtf8 lives until the end of this statement, which keeps the
        // pointer valid during the call.
        std::fprintf(stderr, "%s\n", e.Message.toUtf8().constData());
        return 2;
    }
}
