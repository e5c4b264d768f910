// Cost of writing the SINTEGRA file of a month of 100,000 invoice items and 50,000 coupon
// movements (31 Z reductions) against its yardstick: the same record queries, run in the same
// order (records 10 to 90, 60M, 60A and 60I day by day), opened into client datasets alone.
// Three rounds after a warm-up, both in turn.
//
// Runs on a private cluster of its own in the temporary folder.
//
//   sintegra   (exit code 1 when the median ratio passes 2x)

#include <QCoreApplication>
#include <QTemporaryDir>
#include <cstdio>

#include "BancoBench.h"
#include "U_BlocoSintegra.h"
#include "U_ClientDataSet.h"
#include "U_ConexaoServidorDBO.h"
#include "U_ExportaSintegra.h"
#include "U_Field.h"

namespace {

// Fills one month of invoices, coupons and inventory, then lets Bench::Comparar time two lambdas
// on it. base opens the TBlocoSintegra queries into throwaway datasets, and nosso has
// TExportaSintegra write the complete file for the same taxpayer and dates. base spells out the
// exporter's query sequence by hand, including the walk from days to machines to their details. A
// query added to or dropped from the exporter has to be repeated there, or the ratio no longer
// isolates the cost of writing. This value serves as both taxpayer and establishment code.
const QString kContrib = QStringLiteral("11111111000191");
// Popular writes its dates as literals within this same month, so the period and those literals
// have to change together.
const QDate kInicio(2024, 1, 1);
const QDate kFim(2024, 1, 31);
constexpr int kRodadas = 3;

// Items repeat the participant expression of their invoice, since it is part of the key: invoice
// 200 gives 200 % 200 + 1 = 1, padded to 14 digits, in both tables. Participants stay within 1 to
// 200 and products within 1 to 2000, the ranges created first. Invoice 1, item 1 uses product (5 +
// 1) % 2000 + 1 = 7. Even item numbers get a rate of 18 and odd ones 7, so an invoice holds more
// than one rate.
void Popular(PGconn* pq) {
    // The coupon number is the integer quotient g / 5, and the date comes from that same quotient,
    // so a coupon never spans two days: g = 5 to 9 all fall on coupon 1, 2 January. All movements
    // belong to machine 1, which has a Z reduction on each of the 31 days, with counters d * 1000
    // to d * 1000 + 999. The closing analyze refreshes the planner's statistics once everything is
    // stored.
    Bench::Exigir(
        pq,
        "insert into tab_fcontribuinte (cod_fcontribuinte, nom_contribuinte, cnpj_licenca) "
        "values ('11111111000191', 'Alvo', '11111111000191');"
        "insert into tab_festabelecimento (cod_fcontribuinte, cod_festabelecimento, "
        "nom_estabelecimento, cod_fuf, num_ie_estabelecimento, cod_fmunicipio, "
        "end_logr_estabelecimento, end_num_estabelecimento, end_cep, cnpj_licenca) values "
        "('11111111000191', '11111111000191', 'Matriz', 'SP', '110042490114', 3550308, "
        "'Rua A', '10', '01001000', '11111111000191');"
        "insert into tab_fcontabilista (cod_fcontribuinte, cod_fcontabilista, "
        "num_fax_contabilista, dat_ini_contabilista, cnpj_licenca) values ('11111111000191', "
        "'12345678901', '1133334444', date '2020-01-01', '11111111000191');"
        "insert into tab_fparticipante (cod_fcontribuinte, cod_fparticipante, nom_participante, "
        "num_ie_participante, cod_fmunicipio, cnpj_licenca) select '11111111000191', "
        "lpad(g::text, 14, '0'), 'Cliente ' || g, '1234' || g, 3304557, '11111111000191' from "
        "generate_series(1, 200) g;"
        "insert into tab_fproduto (cod_fcontribuinte, cod_fproduto, cod_ftipo_ativ_item, "
        "des_produto, alq_icms, alq_ipi, cnpj_licenca) select '11111111000191', 'P' || g, 0, "
        "'Produto ' || g, 18, 0, '11111111000191' from generate_series(1, 2000) g;"
        // 20,000 exits of five items each.
        "insert into tab_fdocto_fiscal (cod_fcontribuinte, cod_festabelecimento, "
        "cod_fdocto_fiscal, flg_docto_fiscal, flg_emitente, cod_fparticipante, cod_fmodelo, "
        "cod_fsituacao, num_serie, num_docto_fiscal, dta_docto_fiscal, dta_ent_sai_exec_serv, "
        "cod_fsistema, chv_escrita, cod_fmunicipio_part, cnpj_licenca) select "
        "'11111111000191', '11111111000191', g, '3', '0', lpad((g % 200 + 1)::text, 14, '0'), "
        "'55', '00', '1', g, date '2024-01-01' + g % 31, date '2024-01-01' + g % 31, "
        "'LEDRAVON01', 1, 3304557, '11111111000191' from generate_series(1, 20000) g;"
        "insert into tab_fdocto_fiscal_item (cod_fcontribuinte, cod_festabelecimento, "
        "cod_fdocto_fiscal, flg_docto_fiscal, cod_fparticipante, cod_fsistema, chv_escrita, "
        "cod_fdocto_fiscal_item, cod_fproduto, cod_ftipo_ativ_item, qtd_item, vlr_item, "
        "vlr_desconto, cod_fcst_icms, cod_fcfop, vlr_base_calc_icms, alq_icms, vlr_icms, "
        "vlr_base_calc_icms_st, vlr_icms_outros, vlr_icms_isentos, vlr_ipi) select "
        "'11111111000191', '11111111000191', d, '3', lpad((d % 200 + 1)::text, 14, '0'), "
        "'LEDRAVON01', 1, k, 'P' || ((d * 5 + k) % 2000 + 1), 0, 1.5, 10.00 + k, 0, '000', "
        "5102, 10.00 + k, case when k % 2 = 0 then 18 else 7 end, 1.80, 0, 0, 0, 0 from "
        "generate_series(1, 20000) d, generate_series(1, 5) k;"
        "insert into tab_fecf (cod_fcontribuinte, cod_festabelecimento, cod_fecf, "
        "dta_registro, cod_fmodelo, num_fab_ecf, flg_ativo, cnpj_licenca) values "
        "('11111111000191', '11111111000191', 1, date '2023-01-01', '2D', 'BE0123456789', 'S', "
        "'11111111000191');"
        "insert into tab_freducaoz_old (cod_fcontribuinte, cod_festabelecimento, num_ecf, "
        "dta_reducaoz, num_cro, num_crz, num_coo_ini, num_coo_fin, vlr_gt_fin, vlr_bruto, "
        "vlr_cancelado, cnpj_licenca) select '11111111000191', '11111111000191', 1, "
        "date '2024-01-01' + d, 1, d + 1, d * 1000, d * 1000 + 999, 100000, 1000, "
        "case when d % 3 = 0 then 5 else 0 end, '11111111000191' from generate_series(0, 30) d;"
        // 50,000 coupon items, five a coupon.
        "insert into tab_fmovto_ecf (cod_fcontribuinte, cod_festabelecimento, num_ecf, "
        "dta_movto_ecf, nr_seq_oper, num_fmovto_ecf, cod_fproduto, cod_ftipo_ativ_item, "
        "qtd_item, vlr_item, qtd_cancelado, qtd_item_canc, alq_icms, vlr_icms, flg_ind_trib, "
        "cnpj_licenca) select '11111111000191', '11111111000191', 1, "
        "date '2024-01-01' + (g / 5) % 31, (g / 5)::text, g, 'P' || (g % 2000 + 1), 0, 2, "
        "7.00 + g % 10, 0, 0, case when g % 3 = 0 then 7 else 18 end, 1.00, "
        "case when g % 4 = 0 then 'F' else 'T' end, '11111111000191' from "
        "generate_series(1, 50000) g;"
        "insert into tab_finventario (cod_fcontribuinte, cod_festabelecimento, cod_fproduto, "
        "cod_ftipo_ativ_item, dt_inv, mot_inv, qtd_und_inv, vl_item, ind_prop, cnpj_licenca) "
        "select '11111111000191', '11111111000191', 'P' || g, 0, date '2024-01-31', '01', 3, "
        "30.00, '0', '11111111000191' from generate_series(1, 2000) g;"
        "analyze");
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    try {
        TBancoBench banco;
        PGconn* pq = banco.SessaoPq();
        Popular(pq);
        // This session only loads data. The measured work goes through the connection opened next.
        PQfinish(pq);
        TConexaoServidorDBO conexao;
        banco.Conectar(conexao);
        // Holds the written file and removes it at the end of main, so it is declared outside the
        // timed lambda.
        QTemporaryDir pasta;
        const TTipoBD bd = bdPostgreSQL;
        // The dataset is local, so each query pays for filling and for releasing its rows, and no
        // result stays in memory for the next one.
        auto abrir = [&](const QString& sql) {
            TClientDataSet ds;
            conexao.AbrirSQL(sql, ds);
            return ds.RecordCount();
        };
        // The queries run one after another on a single connection, and their row counts are
        // ignored; only the time of fetching matters.
        auto base = [&] {
            abrir(TBlocoSintegra::SQLRegistroS090(kContrib, kContrib));
            abrir(TBlocoSintegra::SQLRegistroS010(kContrib, kContrib, kInicio, kFim, bd,
                                                  tpsAteConvVersaoAtual, tnoTodasOperacoes,
                                                  tfNormal));
            abrir(TBlocoSintegra::SQLRegistroS011(kContrib, kContrib, bd));
            abrir(TBlocoSintegra::SQLRegistroS050(kContrib, kContrib, kInicio, kFim, bd,
                                                  tnoTodasOperacoes));
            abrir(TBlocoSintegra::SQLRegistroS054(kContrib, kContrib, kInicio, kFim, bd,
                                                  tnoTodasOperacoes));
            // Both ends are included, which gives 31 turns. If each day returns its one machine,
            // the loop opens 31 + 2 * 31 = 93 datasets.
            for (QDate d = kInicio; d <= kFim; d = d.addDays(1)) {
                // Kept outside abrir because its rows are walked here to find the machines of the
                // day.
                TClientDataSet m;
                conexao.AbrirSQL(TBlocoSintegra::SQLRegistroS060M(kContrib, kContrib, d, bd), m);
                for (m.First(); !m.Eof(); m.Next()) {
                    // The serial number read from the day's row selects the machine for the two
                    // detail queries, so they cannot run before the 60M query.
                    const QString serie =
                        m.FieldByName(QStringLiteral("NUM_SERIE_FABRICACAO"))->AsString();
                    abrir(TBlocoSintegra::SQLRegistroS060A(kContrib, kContrib, serie, d, 0, bd));
                    abrir(TBlocoSintegra::SQLRegistroS060I(kContrib, kContrib, serie, d, bd));
                }
            }
            abrir(TBlocoSintegra::SQLRegistroS074(kContrib, kContrib, kInicio, kFim, true, bd));
            abrir(TBlocoSintegra::SQLRegistroS075(kContrib, kContrib, kInicio, kFim, bd, true, true,
                                                  tnoTodasOperacoes));
        };
        qint64 linhas = 0;
        // A new exporter for each run, so no state carries over from one round to the next.
        // Folder, file name, codes and period all have to be set before ExportarArquivo.
        auto nosso = [&] {
            TExportaSintegra d(&conexao);
            d.SetCaminhoArquivo(pasta.path());
            d.SetNomeArquivo(QStringLiteral("sintegra.txt"));
            d.CodContribuinte = kContrib;
            d.CodEstabelecimento = kContrib;
            d.DataInicial = kInicio;
            d.DataFinal = kFim;
            d.ExportarArquivo();
            // Captured by reference, so after the comparison it holds the count of the last run.
            linhas = d.LinhasGravadas();
        };
        // The yardstick comes first and the file writer second, the order in which Relatar's two
        // labels are given.
        const Bench::TComparacao r = Bench::Comparar(kRodadas, base, nosso);
        std::printf("lines written: %lld\n", static_cast<long long>(linhas));
        // A true result becomes exit code 0 and a false one 1. With the limit of 2.0, a yardstick
        // of 500 ms leaves the writer up to 1000 ms.
        return Bench::Relatar("SINTEGRA, 100,000 items and 50,000 coupon items",
                              "record queries into datasets", "file writer", r, 2.0)
                   ? 0
                   : 1;
    } catch (const EVorstalException& e) {
        std::fprintf(stderr, "%s\n", e.Message.toUtf8().constData());
        // Kept apart from 1, so a caller can tell a failed run from a slow one.
        return 2;
    }
}
