// Cost of generating the emergency summary maps of one month for one CF-e SAT unit: 31 days of
// 5,000 coupon items each, among 2,000,000 stored items of eight units, through
// TMapaResumo::RegerarMapaResumo (each day deleted and written again in its own transaction,
// with its look-ups, numbering and rate lines), against running the month's header query and
// the 31 detail queries directly through AbrirSQL. Five rounds after a warm-up, both in turn.
//
// Runs on a private cluster of its own in the temporary folder.
//
//   mapa_resumo   (exit code 1 when the median ratio passes 3x)

#include <QCoreApplication>
#include <cstdio>

#include "BancoBench.h"
#include "U_ClientDataSet.h"
#include "U_ConexaoServidorDBO.h"
#include "U_MapaResumo.h"

namespace {

const QString kContribuinteMapaBench = QStringLiteral("11111111000191");
const QString kEstabelecimentoMapaBench = QStringLiteral("11111111000272");
constexpr int kRodadasMapa = 5;
const QDate kInicioMes(2024, 3, 1);
const QDate kFimMes(2024, 3, 31);

// The taxpayer, its branch, eight model-59 units and 100 products; unit 1 holds 5,000 items
// on each day of March 2024 (1,250 coupons of four items, every 50th item partly cancelled);
// the other 1,845,000 items belong to units 2 to 8 over January to April.
void PopularMapas(PGconn* pq) {
    Bench::Exigir(
        pq,
        "insert into tab_fcontribuinte (cod_fcontribuinte, nom_contribuinte, cnpj_licenca) "
        "values ('11111111000191', 'Alvo', '11111111000191');"
        "insert into tab_festabelecimento (cod_fcontribuinte, cod_festabelecimento, "
        "nom_estabelecimento, cnpj_licenca) values ('11111111000191', '11111111000272', "
        "'Filial', '11111111000191');"
        "insert into tab_fecf (cod_fcontribuinte, cod_festabelecimento, cod_fecf, dta_registro, "
        "cod_fmodelo, num_fab_ecf, modelo_ecf, flg_ativo, cnpj_licenca) select "
        "'11111111000191', '11111111000272', u, date '2023-01-01', '59', 'SAT' || u, 'SAT', "
        "'S', '11111111000191' from generate_series(1, 8) u;"
        "insert into tab_funidade (cod_fcontribuinte, cod_funidade, des_unidade) values "
        "('11111111000191', 'UN', 'Unidade');"
        "insert into tab_fproduto (cod_fcontribuinte, cod_fproduto, cod_ftipo_ativ_item, "
        "des_produto, und_produto, cod_fsistema, cnpj_licenca) select '11111111000191', 'P' || "
        "g, 0, 'PRODUTO ' || g, 'UN', 'LEDRAVON01', '11111111000191' from generate_series(1, "
        "100) g;"
        "insert into tab_fmovto_ecf (cod_fcontribuinte, cod_festabelecimento, num_ecf, "
        "dta_movto_ecf, nr_seq_oper, num_fmovto_ecf, cod_fproduto, cod_ftipo_ativ_item, "
        "und_mvto_ecf, qtd_item, vlr_item, vlr_cancelado, vlr_desconto, alq_icms, flg_ind_trib, "
        "ecf_numero, cod_fmodelo, cod_fsistema, cnpj_licenca) select '11111111000191', "
        "'11111111000272', u, d, lpad(((g % 5000) / 4 + 1)::text, 6, '0'), g, 'P' || (g % 100 "
        "+ 1), 0, 'UN', 1, (g % 50) + 0.99, case when g % 50 = 0 then 0.50 end, 0.10, "
        "(array[7, 12, 18, 25])[g % 4 + 1], 'T', u::text, '59', 'VOLMERIK  ', "
        "'11111111000191' from (select g, case when g < 155000 then 1 else g % 7 + 2 end as u, "
        "case when g < 155000 then date '2024-03-01' + g / 5000 else date '2024-01-01' + g % "
        "120 end as d from generate_series(0, 1999999) g) s;"
        "analyze tab_fmovto_ecf; analyze tab_fecf");
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    try {
        TBancoBench banco;
        PGconn* pq = banco.SessaoPq();
        PopularMapas(pq);
        PQfinish(pq);
        TConexaoServidorDBO conexao;
        banco.Conectar(conexao);

        TMapaResumo consultas(&conexao);
        consultas.Licenca = kContribuinteMapaBench;
        qint64 dias = 0;
        const Bench::TComparacao c = Bench::Comparar(
            kRodadasMapa,
            [&] {
                TClientDataSet cabecalho;
                conexao.AbrirSQL(
                    consultas.MontarSQLCabecalho(kContribuinteMapaBench, kEstabelecimentoMapaBench,
                                                 kInicioMes, kFimMes, 1),
                    cabecalho);
                dias = cabecalho.RecordCount();
                for (QDate d = kInicioMes; d <= kFimMes; d = d.addDays(1)) {
                    TClientDataSet detalhe;
                    conexao.AbrirSQL(consultas.MontarSQLDetalhe(kContribuinteMapaBench,
                                                                kEstabelecimentoMapaBench, 1, d, d),
                                     detalhe);
                }
            },
            [&] {
                TMapaResumo gerador(&conexao);
                gerador.Licenca = kContribuinteMapaBench;
                gerador.RegerarMapaResumo(kContribuinteMapaBench, kEstabelecimentoMapaBench,
                                          kInicioMes, kFimMes, 1);
            });
        TClientDataSet mapas;
        conexao.AbrirSQL(QStringLiteral("select count(*) from tab_mr_cab"), mapas);
        std::printf("month of one unit: %lld header rows, %lld maps stored, 2,000,000 items\n",
                    dias, qint64(mapas.Fields(0)->AsLargeInt()));
        const bool ok = Bench::Relatar("emergency maps", "header + 31 detail queries",
                                       "RegerarMapaResumo", c, 3.0);
        return ok ? 0 : 1;
    } catch (const EVorstalException& e) {
        std::fprintf(stderr, "%s | %s\n", e.Message.toUtf8().constData(),
                     e.Message2.toUtf8().constData());
        return 2;
    }
}
