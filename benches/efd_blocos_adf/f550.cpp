// Case "F550": the accrual-regime revenue by CST against a plain grouped sum over the same
// rows: a month of a taxpayer of its own with two establishments, 200,000 document items (goods
// exits and services rendered, 40,000 documents) and 500,000 coupon rows of ten ECF units (one in
// 50 fully cancelled, one in 70 of a cancelled coupon); F550 for the whole taxpayer, as block M
// asks for it, against summing the same rows by CST and rate (limit 2x). Five rounds after a
// warm-up, both in turn.

#include <cstdio>

#include "BancoBench.h"
#include "CasosAdf.h"
#include "U_BlocoSPED.h"
#include "U_ClientDataSet.h"

namespace {

const QString kContribF550 = QStringLiteral("23111111000191");
const QDate kIniF550(2024, 3, 1);
const QDate kFimF550(2024, 3, 31);
constexpr int kRodadasF550 = 5;

// Each step in its own statement, the tables analysed in between, so that the foreign-key
// checks of the next step are planned over the real sizes.
void PopularF550(PGconn* pq) {
    Bench::Exigir(
        pq,
        "insert into tab_fcontribuinte (cod_fcontribuinte, nom_contribuinte, cnpj_licenca) "
        "values ('23111111000191', 'Alvo', '23111111000191');"
        "insert into tab_festabelecimento (cod_fcontribuinte, cod_festabelecimento, "
        "nom_estabelecimento, cnpj_licenca) values ('23111111000191', '23111111000191', "
        "'Matriz', '23111111000191'), ('23111111000191', '23111111000272', 'Filial', "
        "'23111111000191');"
        "insert into tab_funidade (cod_fcontribuinte, cod_funidade, des_unidade, cnpj_licenca) "
        "values ('23111111000191', 'UN', 'Unidade', '23111111000191');"
        "insert into tab_fparticipante (cod_fcontribuinte, cod_fparticipante, nom_participante, "
        "cnpj_licenca) values ('23111111000191', '25555555000191', 'Cliente', "
        "'23111111000191');"
        "insert into tab_fproduto (cod_fcontribuinte, cod_fproduto, cod_ftipo_ativ_item, "
        "des_produto, und_produto, cnpj_licenca) select '23111111000191', 'P' || g, 0, "
        "'Produto ' || g, 'UN', '23111111000191' from generate_series(1, 2000) g;"
        "analyze tab_festabelecimento, tab_funidade, tab_fparticipante, tab_fproduto");
    Bench::Exigir(
        pq,
        // Ten units, five per establishment; each registered twice.
        "insert into tab_fecf (cod_fcontribuinte, cod_festabelecimento, cod_fecf, dta_registro, "
        "cod_fmodelo, flg_ativo, cnpj_licenca) select '23111111000191', case when g <= 5 then "
        "'23111111000191' else '23111111000272' end, g, r, '2D', 'S', '23111111000191' from "
        "generate_series(1, 10) g, (values (date '2020-01-01'), (date '2023-01-01')) v(r);"
        // One document in five a service rendered; the rest goods exits of models 55 and 65.
        "insert into tab_fdocto_fiscal (cod_fcontribuinte, cod_festabelecimento, "
        "cod_fdocto_fiscal, flg_docto_fiscal, cod_fparticipante, cod_fsistema, chv_escrita, "
        "flg_emitente, cod_fmodelo, cod_fsituacao, dta_docto_fiscal, dta_ent_sai_exec_serv, "
        "flg_docto_extemporaneo, cnpj_licenca) select '23111111000191', case when g % 2 = 0 "
        "then '23111111000191' else '23111111000272' end, g, case when g % 5 = 0 then '1' else "
        "'3' end, '25555555000191', 'LEDRAVON01', 202403, '0', case when g % 3 = 0 then '65' "
        "else '55' end, '00', date '2024-03-01' + g % 31, date '2024-03-01' + g % 31, 'N', "
        "'23111111000191' from generate_series(1, 40000) g;"
        "analyze tab_fecf, tab_fdocto_fiscal");
    Bench::Exigir(
        pq,
        "insert into tab_fdocto_fiscal_item (cod_fcontribuinte, cod_festabelecimento, "
        "cod_fdocto_fiscal, flg_docto_fiscal, cod_fparticipante, cod_fsistema, chv_escrita, "
        "cod_fdocto_fiscal_item, cod_fproduto, cod_ftipo_ativ_item, und_item, cod_fcfop, "
        "qtd_item, vlr_item, cod_fcst_pis, vlr_base_calc_pis, alq_pis, vlr_pis, "
        "cod_fcst_cofins, vlr_base_calc_cofins, alq_cofins, vlr_cofins, cnpj_licenca) select "
        "d.cod_fcontribuinte, d.cod_festabelecimento, d.cod_fdocto_fiscal, d.flg_docto_fiscal, "
        "d.cod_fparticipante, d.cod_fsistema, d.chv_escrita, i, 'P' || ((d.cod_fdocto_fiscal * "
        "5 + i) % 2000 + 1), 0, 'UN', (array[5102, 5405, 6102])[i % 3 + 1], 1, 10 + i, "
        "(array[1, 2, 4, 6, 49])[i], case when i = 3 then 0 else 10 + i end, case when i = 2 "
        "then 2.1 else 1.65 end, 0.17, (array[1, 2, 4, 6, 49])[i], case when i = 3 then 0 else "
        "10 + i end, case when i = 2 then 9.65 else 7.6 end, 0.76, d.cnpj_licenca from "
        "tab_fdocto_fiscal d, generate_series(1, 5) i where d.cod_fcontribuinte = "
        "'23111111000191';");
    Bench::Exigir(
        pq,
        "insert into tab_fmovto_ecf (cod_fcontribuinte, cod_festabelecimento, num_ecf, "
        "dta_movto_ecf, nr_seq_oper, num_fmovto_ecf, cod_fproduto, cod_ftipo_ativ_item, "
        "und_mvto_ecf, qtd_item, vlr_item, vlr_cancelado, flg_cupom_cancelado, cod_fcfop, "
        "cod_fcst_pis, vlr_bc_pis, alq_pis, vlr_pis, cod_fcst_cofins, vlr_bc_cofins, "
        "alq_cofins, vlr_cofins, cod_fsistema, cnpj_licenca) select '23111111000191', case "
        "when g % 10 < 5 then '23111111000191' else '23111111000272' end, g % 10 + 1, date "
        "'2024-03-01' + (g / 10) % 31, ((g / 10) / 3)::text, g, 'P' || (g % 2000 + 1), 0, "
        "'UN', 1, 5, case when g % 50 = 0 then 5 else 0 end, case when g % 70 = 0 then 'S' "
        "else 'N' end, (array[5102, 5405])[g % 2 + 1], (array[1, 4, 6])[g % 3 + 1], 5, 1.65, "
        "0.08, (array[1, 4, 6])[g % 3 + 1], 5, 7.6, 0.38, 'LEDRAVON01', '23111111000191' from "
        "generate_series(0, 499999) g");
    Bench::Exigir(pq, "analyze tab_fdocto_fiscal_item, tab_fmovto_ecf");
}

// The same rows summed by CST and rate, with nothing else.
QString SomaSimplesF550() {
    return QStringLiteral(
        "select i.cod_fcst_pis, i.alq_pis, i.cod_fcst_cofins, i.alq_cofins, sum(i.vlr_item), "
        "sum(i.vlr_base_calc_pis), sum(i.vlr_pis), sum(i.vlr_base_calc_cofins), "
        "sum(i.vlr_cofins) from tab_fdocto_fiscal_item i join tab_fdocto_fiscal d on "
        "i.cod_fcontribuinte = d.cod_fcontribuinte and i.cod_festabelecimento = "
        "d.cod_festabelecimento and i.cod_fparticipante = d.cod_fparticipante and "
        "i.flg_docto_fiscal = d.flg_docto_fiscal and i.chv_escrita = d.chv_escrita and "
        "i.cod_fsistema = d.cod_fsistema and i.cod_fdocto_fiscal = d.cod_fdocto_fiscal where "
        "d.cod_fcontribuinte = '23111111000191' and d.flg_docto_fiscal in ('1', '3') and "
        "d.dta_docto_fiscal between date '2024-03-01' and date '2024-03-31' group by 1, 2, 3, "
        "4 union all select m.cod_fcst_pis, m.alq_pis, m.cod_fcst_cofins, m.alq_cofins, "
        "sum(m.vlr_item), sum(m.vlr_bc_pis), sum(m.vlr_pis), sum(m.vlr_bc_cofins), "
        "sum(m.vlr_cofins) from tab_fmovto_ecf m where m.cod_fcontribuinte = '23111111000191' "
        "and m.dta_movto_ecf between date '2024-03-01' and date '2024-03-31' group by 1, 2, 3, "
        "4");
}

bool RodarF550(TBancoBench& banco, TConexaoServidor& conexao) {
    PGconn* pq = banco.SessaoPq();
    PopularF550(pq);
    PQfinish(pq);
    auto abrir = [&conexao](const QString& sql) {
        return [&conexao, sql] {
            TClientDataSet ds;
            conexao.AbrirSQL(sql, ds);
        };
    };
    const QString f550 = TBlocoSPED::SQLRegistroF550(kContribF550, QString(), kIniF550, kFimF550,
                                                     QString(), bdPostgreSQL, tpsPisCofins);
    {
        TClientDataSet ds;
        conexao.AbrirSQL(f550, ds);
        std::printf("F550 rows: %d\n", ds.RecordCount());
    }
    return Bench::Relatar(
        "F550, 200000 items and 500000 coupon rows", "plain grouped sum", "builder",
        Bench::Comparar(kRodadasF550, abrir(SomaSimplesF550()), abrir(f550)), 2.0);
}

const TCasoAdf kCasoF550("F550", RodarF550);

}  // namespace
