// Case "AD": the items of blocks A and D, each against reading the same document's items by
// its primary key (limit 2x), three rounds after a warm-up, both in turn:
// - A170 for each of 20,000 service documents of five items;
// - D101 for each of 20,000 transport documents of five items, one in five without PIS.

#include <QStringList>

#include "BancoBench.h"
#include "CasosAdf.h"
#include "U_BlocoSPED.h"
#include "U_ClientDataSet.h"

namespace {

// Loads one January of service and transport documents for a taxpayer of its own, then times the
// A170 and D101 queries built by TBlocoSPED against plain key reads of the same items. RodarAd
// drives it: PopularAd writes the rows over a libpq session, a loop builds four lists of SQL
// texts, and AbrirTodosAd turns each list into a callable for Bench::Comparar. The keys and dates
// are repeated as literals in the SQL, so a change has to be made in both places.
const QString kContribAd = QStringLiteral("21111111000191");
const QString kPartAd = QStringLiteral("25555555000191");
const QDate kIniAd(2024, 1, 1);
const QDate kFimAd(2024, 1, 31);
constexpr int kRodadasAd = 3;
// Has to equal the upper bound of both document series in PopularAd; a larger value would time
// queries for documents that were not inserted.
constexpr int kDoctosAd = 20000;

// Registers go in first, then documents, then items, because the item inserts select from the
// document tables. The day is g % 31 after 1 January, so document 30 falls on the 31st, document
// 31 is back on the 1st, and none leaves the period queried. Item 1 of service document 1 takes
// product (1 * 5 + 1) % 2000 + 1, which is S7. The closing analyze gives the planner statistics on
// the filled item tables before anything is timed.
void PopularAd(PGconn* pq) {
    Bench::Exigir(
        pq,
        "insert into tab_fcontribuinte (cod_fcontribuinte, nom_contribuinte, cnpj_licenca) "
        "values ('21111111000191', 'Servicos', '21111111000191');"
        "insert into tab_festabelecimento (cod_fcontribuinte, cod_festabelecimento, "
        "nom_estabelecimento, cnpj_licenca) values ('21111111000191', '21111111000191', "
        "'Matriz', '21111111000191');"
        "insert into tab_funidade (cod_fcontribuinte, cod_funidade, des_unidade, cnpj_licenca) "
        "values ('21111111000191', 'UN', 'Unidade', '21111111000191');"
        "insert into tab_fparticipante (cod_fcontribuinte, cod_fparticipante, nom_participante, "
        "cnpj_licenca) values ('21111111000191', '25555555000191', 'Tomador', "
        "'21111111000191');"
        "insert into tab_fproduto (cod_fcontribuinte, cod_fproduto, cod_ftipo_ativ_item, "
        "des_produto, und_produto, cnpj_licenca) select '21111111000191', 'S' || g, 9, "
        "'Servico ' || g, 'UN', '21111111000191' from generate_series(1, 2000) g;"
        // Services rendered and taken, half each, through January. Each document table is
        // analysed before its items go in, so that their foreign-key checks take its key.
        "insert into tab_fdocto_fiscal (cod_fcontribuinte, cod_festabelecimento, "
        "cod_fdocto_fiscal, flg_docto_fiscal, cod_fparticipante, cod_fsistema, chv_escrita, "
        "flg_emitente, cod_fmodelo, cod_fsituacao, dta_docto_fiscal, dta_ent_sai_exec_serv, "
        "flg_docto_extemporaneo, cnpj_licenca) select '21111111000191', '21111111000191', g, "
        "(g % 2)::text, '25555555000191', 'LEDRAVON01', 202401, '0', '01', '00', date "
        "'2024-01-01' + g % 31, date '2024-01-01' + g % 31, 'N', '21111111000191' from "
        "generate_series(1, 20000) g;"
        "analyze tab_fdocto_fiscal;"
        "insert into tab_fdocto_fiscal_item (cod_fcontribuinte, cod_festabelecimento, "
        "cod_fdocto_fiscal, flg_docto_fiscal, cod_fparticipante, cod_fsistema, chv_escrita, "
        "cod_fdocto_fiscal_item, cod_fproduto, cod_ftipo_ativ_item, vlr_item, cod_fcst_pis, "
        "vlr_base_calc_pis, alq_pis, vlr_pis, cnpj_licenca) select d.cod_fcontribuinte, "
        "d.cod_festabelecimento, d.cod_fdocto_fiscal, d.flg_docto_fiscal, d.cod_fparticipante, "
        "d.cod_fsistema, d.chv_escrita, i, 'S' || ((d.cod_fdocto_fiscal * 5 + i) % 2000 + 1), "
        "9, 10, 1, 10, 1.65, 0.17, d.cnpj_licenca from tab_fdocto_fiscal d, "
        "generate_series(1, 5) i where d.cod_fcontribuinte = '21111111000191';"
        // CT-e of others received through January.
        "insert into tab_fdocto_ex (cod_fcontribuinte, cod_festabelecimento, cod_fdocto_ex, "
        "flg_docto_ex, cod_fparticipante, cod_fsistema, chv_escrita, flg_ind_oper, "
        "flg_emitente, cod_fmodelo, cod_fsituacao, num_docto_ex, dta_docto_ex, "
        "dta_ent_sai_aquis_serv, vlr_docto_ex, cnpj_licenca) select '21111111000191', "
        "'21111111000191', g, '6', '25555555000191', 'LEDRAVON01', 202401, '0', '1', '57', "
        "'00', g, date '2024-01-01' + g % 31, date '2024-01-01' + g % 31, 50, "
        "'21111111000191' from generate_series(1, 20000) g;"
        "analyze tab_fdocto_ex;"
        "insert into tab_fdocto_ex_item (cod_fcontribuinte, cod_festabelecimento, "
        "cod_fdocto_ex, flg_docto_ex, cod_fparticipante, cod_fsistema, chv_escrita, "
        "cod_fdocto_ex_item, cod_fproduto, cod_ftipo_ativ_item, vlr_item, cod_fcst_pis, "
        "vlr_base_calc_pis, alq_pis, vlr_pis, flg_nat_frete, cnpj_licenca) select "
        "d.cod_fcontribuinte, d.cod_festabelecimento, d.cod_fdocto_ex, d.flg_docto_ex, "
        "d.cod_fparticipante, d.cod_fsistema, d.chv_escrita, i, 'S' || i, 9, 10, 50 + i % 2, "
        "10, 1.65, case when i = 5 then 0 else 0.17 end, '0', d.cnpj_licenca from "
        "tab_fdocto_ex d, generate_series(1, 5) i where d.cod_fcontribuinte = "
        "'21111111000191';"
        "analyze");
}

// Opens every text in turn.
std::function<void()> AbrirTodosAd(TConexaoServidor& conexao, const QStringList& textos) {
    // The list is captured by value, so the callable may outlive the argument; the connection is
    // captured by reference and must outlive the callable. Each text gets a new dataset, destroyed
    // before the next opens, so that cost falls on both sides of the comparison.
    return [&conexao, textos] {
        for (const QString& sql : textos) {
            TClientDataSet ds;
            conexao.AbrirSQL(sql, ds);
        }
    };
}

bool RodarAd(TBancoBench& banco, TConexaoServidor& conexao) {
    PGconn* pq = banco.SessaoPq();
    PopularAd(pq);
    PQfinish(pq);

    QStringList a170, itensA, d101, itensD;
    // The texts are built ahead of the comparison, which keeps the time spent composing SQL out of
    // the figures.
    for (int doc = 1; doc <= kDoctosAd; ++doc) {
        const QString numero = QString::number(doc);
        // Same rule as (g % 2)::text in PopularAd: document 7 has type 1 and document 8 type 0.
        // With the wrong type the key read would find no rows.
        const QString tipo = QString::number(doc % 2);
        a170 << TBlocoSPED::SQLRegistroA170(kContribAd, kContribAd, kPartAd, numero, tipo, kIniAd,
                                            kFimAd, QString(), bdPostgreSQL, tpsPisCofins);
        itensA << QStringLiteral(
                      "select * from tab_fdocto_fiscal_item i where i.cod_fcontribuinte = "
                      "'21111111000191' and i.cod_festabelecimento = '21111111000191' and "
                      "i.flg_docto_fiscal = '%1' and i.cod_fparticipante = '25555555000191' and "
                      "i.cod_fsistema = 'LEDRAVON01' and i.chv_escrita = 202401 and "
                      "i.cod_fdocto_fiscal = %2")
                      .arg(tipo, numero);
        // The type is fixed because PopularAd stores each transport document with flg_docto_ex
        // '6'.
        d101 << TBlocoSPED::SQLRegistroD101(kContribAd, kContribAd, kPartAd, numero,
                                            QStringLiteral("6"), kIniAd, kFimAd, QString(),
                                            bdPostgreSQL, tpsPisCofins);
        itensD << QStringLiteral(
                      "select * from tab_fdocto_ex_item i where i.cod_fcontribuinte = "
                      "'21111111000191' and i.cod_festabelecimento = '21111111000191' and "
                      "i.cod_fsistema = 'LEDRAVON01' and i.cod_fparticipante = '25555555000191' "
                      "and i.flg_docto_ex = '6' and i.chv_escrita = 202401 and "
                      "i.cod_fdocto_ex = %1")
                      .arg(numero);
    }
    // The plain reading is passed first and the builder second, matching the order of the two
    // labels.
    bool ok = Bench::Relatar(
        "A170, 20000 documents", "by primary key", "builder",
        Bench::Comparar(kRodadasAd, AbrirTodosAd(conexao, itensA), AbrirTodosAd(conexao, a170)),
        2.0);
    // Relatar stands to the left of && so that D101 is still measured and printed when A170 has
    // passed its limit.
    ok = Bench::Relatar("D101, 20000 documents", "by primary key", "builder",
                        Bench::Comparar(kRodadasAd, AbrirTodosAd(conexao, itensD),
                                        AbrirTodosAd(conexao, d101)),
                        2.0) &&
         ok;
    return ok;
}

// The constructor stores this object's address in TCasoAdf::Lista() before main starts, so the
// object needs static storage. Its name is matched against the command line with case respected.
const TCasoAdf kCasoAd("AD", RodarAd);

}  // namespace
