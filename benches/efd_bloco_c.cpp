// Cost of two block C records against their bare readings, in the same run:
// - C460 for every ECF and day of a month of 1,000,000 coupon rows (10 units, 30 days, with
//   fully cancelled items and cancellation markers spread through) against reading the same
//   rows by ECF and day without the two cancellation rules (limit 3x);
// - C170 for each of 20,000 documents of five items against reading each document's items by
//   its primary key (limit 2x).
// Three rounds after a warm-up, both in turn.
//
// Runs on a private cluster of its own in the temporary folder.
//
//   efd_bloco_c   (exit code 1 when a median ratio passes its limit)

#include <QCoreApplication>
#include <cstdio>

#include "BancoBench.h"
#include "U_BlocoSPED.h"
#include "U_ClientDataSet.h"
#include "U_ConexaoServidorDBO.h"

namespace {

const QString kContribBc = QStringLiteral("11111111000191");
const QDate kIniBc(2024, 1, 1);
const QDate kFimBc(2024, 1, 31);
constexpr int kRodadasBc = 3;
constexpr int kEcfsBc = 10;
constexpr int kDiasBc = 30;
constexpr int kDoctosBc = 20000;

void PopularBc(PGconn* pq) {
    Bench::Exigir(
        pq,
        "insert into tab_fcontribuinte (cod_fcontribuinte, nom_contribuinte, cnpj_licenca) "
        "values ('11111111000191', 'Alvo', '11111111000191');"
        "insert into tab_festabelecimento (cod_fcontribuinte, cod_festabelecimento, "
        "nom_estabelecimento, cnpj_licenca) values ('11111111000191', '11111111000191', "
        "'Matriz', '11111111000191');"
        "insert into tab_funidade (cod_fcontribuinte, cod_funidade, des_unidade, cnpj_licenca) "
        "values ('11111111000191', 'UN', 'Unidade', '11111111000191');"
        "insert into tab_fparticipante (cod_fcontribuinte, cod_fparticipante, nom_participante, "
        "cnpj_licenca) values ('11111111000191', '55555555000191', 'Cliente', "
        "'11111111000191');"
        "insert into tab_fproduto (cod_fcontribuinte, cod_fproduto, cod_ftipo_ativ_item, "
        "des_produto, und_produto, cnpj_licenca) select '11111111000191', 'P' || g, 0, "
        "'Produto ' || g, 'UN', '11111111000191' from generate_series(1, 2000) g;"
        "insert into tab_fecf (cod_fcontribuinte, cod_festabelecimento, cod_fecf, dta_registro, "
        "cod_fmodelo, flg_ativo, cnpj_licenca) select '11111111000191', '11111111000191', g, "
        "date '2023-01-01', '2D', 'S', '11111111000191' from generate_series(1, 10) g");
    // The parents analysed before the bulk inserts, so that their foreign-key checks look the
    // parent up by primary key: without statistics the planner may take another index of the
    // taxpayer and read all its rows for each row inserted.
    Bench::Exigir(pq, "analyze tab_festabelecimento, tab_funidade, tab_fproduto");
    Bench::Exigir(
        pq,
        // Unit g % 10 + 1; about 3,333 rows a day per unit, three rows per operation; one row
        // in 97 fully cancelled, one in 101 a cancellation marker.
        "insert into tab_fmovto_ecf (cod_fcontribuinte, cod_festabelecimento, num_ecf, "
        "dta_movto_ecf, nr_seq_oper, num_fmovto_ecf, cod_fproduto, cod_ftipo_ativ_item, "
        "und_mvto_ecf, qtd_item, vlr_item, vlr_cancelado, cod_fsistema, cnpj_licenca) select "
        "'11111111000191', '11111111000191', g % 10 + 1, date '2024-01-01' + least((g / 10) / "
        "3334, 29), ((g / 10) / 3)::text, g, 'P' || (g % 2000 + 1), 0, 'UN', 1, case when "
        "(g / 10) % 101 = 0 then 0 else 5 end, case when (g / 10) % 97 = 0 or (g / 10) % 101 = "
        "0 then 5 else 0 end, 'LEDRAVON01', '11111111000191' from generate_series(0, 999999) g");
    Bench::Exigir(
        pq,
        "insert into tab_fdocto_fiscal (cod_fcontribuinte, cod_festabelecimento, "
        "cod_fdocto_fiscal, flg_docto_fiscal, cod_fparticipante, cod_fsistema, chv_escrita, "
        "flg_emitente, cod_fmodelo, cod_fsituacao, dta_docto_fiscal, dta_ent_sai_exec_serv, "
        "flg_docto_extemporaneo, cnpj_licenca) select '11111111000191', '11111111000191', g, "
        "'3', '55555555000191', 'LEDRAVON01', 202401, '1', '55', '00', date '2024-01-01' + g % "
        "31, date '2024-01-01' + g % 31, 'N', '11111111000191' from generate_series(1, 20000) "
        "g");
    Bench::Exigir(pq, "analyze tab_fdocto_fiscal");
    Bench::Exigir(
        pq,
        "insert into tab_fdocto_fiscal_item (cod_fcontribuinte, cod_festabelecimento, "
        "cod_fdocto_fiscal, flg_docto_fiscal, cod_fparticipante, cod_fsistema, chv_escrita, "
        "cod_fdocto_fiscal_item, cod_fproduto, cod_ftipo_ativ_item, und_item, cod_fcfop, "
        "qtd_item, vlr_item, cnpj_licenca) select d.cod_fcontribuinte, d.cod_festabelecimento, "
        "d.cod_fdocto_fiscal, d.flg_docto_fiscal, d.cod_fparticipante, d.cod_fsistema, "
        "d.chv_escrita, i, 'P' || ((d.cod_fdocto_fiscal * 5 + i) % 2000 + 1), 0, 'UN', 5102, 1, "
        "10, d.cnpj_licenca from tab_fdocto_fiscal d, generate_series(1, 5) i");
    Bench::Exigir(pq, "analyze tab_fecf, tab_fmovto_ecf, tab_fdocto_fiscal_item");
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    try {
        TBancoBench banco;
        PGconn* pq = banco.SessaoPq();
        PopularBc(pq);
        PQfinish(pq);
        TConexaoServidorDBO conexao;
        banco.Conectar(conexao);
        auto abrirTodos = [&conexao](const QStringList& textos) {
            return [&conexao, textos] {
                for (const QString& sql : textos) {
                    TClientDataSet ds;
                    conexao.AbrirSQL(sql, ds);
                }
            };
        };

        QStringList c460, leituraCupons;
        for (int ecf = 1; ecf <= kEcfsBc; ++ecf)
            for (int dia = 0; dia < kDiasBc; ++dia) {
                const QDate d = kIniBc.addDays(dia);
                c460 << TBlocoSPED::SQLRegistroC460(kContribBc, kContribBc, QString::number(ecf), d,
                                                    QString(), bdPostgreSQL);
                leituraCupons << QStringLiteral(
                                     "select m.nr_seq_oper, sum(coalesce(m.vlr_item, 0) - "
                                     "coalesce(m.vlr_cancelado, 0)) from tab_fmovto_ecf m where "
                                     "m.cod_fcontribuinte = '11111111000191' and "
                                     "m.cod_festabelecimento = '11111111000191' and m.num_ecf = "
                                     "%1 and m.dta_movto_ecf = date '%2' and m.vlr_item > 0 and "
                                     "coalesce(m.vlr_item, 0) - coalesce(m.vlr_cancelado, 0) > 0 "
                                     "group by m.nr_seq_oper order by m.nr_seq_oper")
                                     .arg(ecf)
                                     .arg(d.toString(Qt::ISODate));
            }
        QStringList c170, leituraItens;
        for (int doc = 1; doc <= kDoctosBc; ++doc) {
            c170 << TBlocoSPED::SQLRegistroC170(
                kContribBc, kContribBc, QStringLiteral("55555555000191"), QString::number(doc),
                QStringLiteral("1"), kIniBc, kFimBc, QString(), bdPostgreSQL, tpsPisCofins);
            leituraItens << QStringLiteral(
                                "select * from tab_fdocto_fiscal_item i where "
                                "i.cod_fcontribuinte = '11111111000191' and "
                                "i.cod_festabelecimento = '11111111000191' and "
                                "i.flg_docto_fiscal = '3' and i.cod_fparticipante = "
                                "'55555555000191' and i.cod_fsistema = 'LEDRAVON01' and "
                                "i.chv_escrita = 202401 and i.cod_fdocto_fiscal = %1")
                                .arg(doc);
        }
        bool ok = true;
        ok = Bench::Relatar(
                 "C460, 300 ECF days", "bare reading", "builder",
                 Bench::Comparar(kRodadasBc, abrirTodos(leituraCupons), abrirTodos(c460)), 3.0) &&
             ok;
        ok = Bench::Relatar("C170, 20000 documents", "by primary key", "builder",
                            Bench::Comparar(kRodadasBc, abrirTodos(leituraItens), abrirTodos(c170)),
                            2.0) &&
             ok;
        return ok ? 0 : 1;
    } catch (const EVorstalException& e) {
        std::fprintf(stderr, "%s\n", e.Message.toUtf8().constData());
        return 2;
    }
}
