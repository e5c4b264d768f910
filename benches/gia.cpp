// Cost of writing the GIA file of a month of 100,000 invoice items sold to participants of 20
// states against its yardstick: the same record queries, run in the same order (CR05 and the
// counts, CR01, CR10, for each interstate CFOP its count and state queries and the
// free-trade-zone query of each state, CR20, CR31), opened into client datasets alone. Three
// rounds after a warm-up, both in turn.
//
// Runs on a private cluster of its own in the temporary folder.
//
//   gia   (exit code 1 when the median ratio passes 2x)

#include <QCoreApplication>
#include <QTemporaryDir>
#include <cstdio>

#include "BancoBench.h"
#include "U_BlocoGIA.h"
#include "U_ClientDataSet.h"
#include "U_ConexaoServidorDBO.h"
#include "U_ExportaGIA.h"
#include "U_Field.h"

namespace {

// The program loads a month of interstate invoices, then times TExportaGIA against base, which
// replays the record queries without writing anything. base is a hand-kept copy of the writer's
// query sequence, repeated openings included, so a change in what the writer asks the database has
// to be followed here or the ratio loses its meaning. The writer reports its outcome in fields
// rather than only by exception, and main checks them before it judges the ratio.
const QString kContrib = QStringLiteral("11111111000191");
const QDate kInicio(2024, 1, 1);
const QDate kFim(2024, 1, 31);
// The same month as kInicio and kFim, written as year and month; the three change together, along
// with the dates fixed in the SQL of Popular.
const QString kRef = QStringLiteral("202401");
constexpr int kRodadas = 3;

// The rows are spread by remainders. Participant g goes to state g % 20, and invoice g to
// participant g % 200 + 1, so each participant has 100 invoices and each state 1,000. Items 1 to 3
// of an invoice carry CFOP 6102, item 4 carries 6108 and item 5 carries 6202, so all three codes
// occur in all 20 states. The 100 adjustments fall ten to a code, 12.50 for each, and no two share
// both date and code.
void Popular(PGconn* pq) {
    Bench::Exigir(
        pq,
        // GIA codes of the states, in the order of their IBGE codes, skipping 9, 11 and 26.
        "update tab_fuf u set cod_fuf_gia = lpad(c.codigo::text, 2, '0') from (select cod_fuf, "
        "(array[1,2,3,4,5,6,7,8,10,12,13,14,15,16,17,18,19,20,21,22,23,24,25,27,28,29,26])"
        "[row_number() over (order by case when cod_fuf = 'SP' then 99 else cod_uf_ibge end)] "
        "as codigo from tab_fuf where cod_uf_ibge is not null) c where c.cod_fuf = u.cod_fuf;"
        "update tab_fmunicipio set cod_fmunicipio_gia = '00255' where cod_fmunicipio = 1302603;"
        "insert into tab_fcontribuinte (cod_fcontribuinte, nom_contribuinte, cnpj_licenca) "
        "values ('11111111000191', 'Alvo', '11111111000191');"
        "insert into tab_festabelecimento (cod_fcontribuinte, cod_festabelecimento, "
        "nom_estabelecimento, cod_fuf, num_ie_estabelecimento, cod_fmunicipio, cnpj_licenca) "
        "values ('11111111000191', '11111111000191', 'Matriz', 'SP', '110042490114', 3550308, "
        "'11111111000191');"
        // 200 participants, ten in each of 20 states (Manaus for Amazonas).
        "insert into tab_fparticipante (cod_fcontribuinte, cod_fparticipante, nom_participante, "
        "cod_fmunicipio, cnpj_licenca) select '11111111000191', lpad(g::text, 14, '0'), "
        "'Cliente ' || g, m.cod, '11111111000191' from generate_series(1, 200) g join (select "
        "row_number() over (order by e.cod_uf_ibge) - 1 as n, case when e.cod_uf_ibge = 13 then "
        "1302603 else (select min(cod_fmunicipio) from tab_fmunicipio where cod_fmunicipio / "
        "100000 = e.cod_uf_ibge) end as cod from tab_fuf e where e.cod_uf_ibge is not null and "
        "e.cod_fuf <> 'SP' order by e.cod_uf_ibge limit 20) m on m.n = g % 20;"
        // 20,000 exits of five items each: interstate sales, and one item in five a return.
        "insert into tab_fdocto_fiscal (cod_fcontribuinte, cod_festabelecimento, "
        "cod_fdocto_fiscal, flg_docto_fiscal, flg_emitente, cod_fparticipante, cod_fmodelo, "
        "cod_fsituacao, num_serie, num_docto_fiscal, dta_docto_fiscal, dta_ent_sai_exec_serv, "
        "vlr_docto_fiscal, cod_fsistema, chv_escrita, reg_exportacao, flg_docto_extemporaneo, "
        "cnpj_licenca) select '11111111000191', '11111111000191', g, '3', '0', "
        "lpad((g % 200 + 1)::text, 14, '0'), '55', '00', '1', g, date '2024-01-01' + g % 31, "
        "date '2024-01-01' + g % 31, 75.00, 'LEDRAVON01', 1, case when g % 1000 = 0 then "
        "lpad(g::text, 15, '0') end, 'N', '11111111000191' from generate_series(1, 20000) g;"
        "insert into tab_fdocto_fiscal_item (cod_fcontribuinte, cod_festabelecimento, "
        "cod_fdocto_fiscal, flg_docto_fiscal, cod_fparticipante, cod_fsistema, chv_escrita, "
        "cod_fdocto_fiscal_item, qtd_item, vlr_item, vlr_desconto, cod_fcst_icms, cod_fcfop, "
        "vlr_base_calc_icms, alq_icms, vlr_icms, vlr_icms_st, vlr_icms_outros, vlr_icms_isentos, "
        "vlr_ipi) select '11111111000191', '11111111000191', d, '3', "
        "lpad((d % 200 + 1)::text, 14, '0'), 'LEDRAVON01', 1, k, 1.5, 10.00 + k, 0, '000', "
        "case when k = 5 then 6202 when k = 4 then 6108 else 6102 end, 10.00 + k, 12, 1.20, 0, "
        "0, 0, 0.50 from generate_series(1, 20000) d, generate_series(1, 5) k;"
        "insert into tab_ficms_apur (cod_fcontribuinte, cod_festabelecimento, dta_ini_escrita, "
        "dta_fim_escrita, vlr_sld_credor_ant, cnpj_licenca) values ('11111111000191', "
        "'11111111000191', date '2024-01-01', date '2024-01-31', 10.00, '11111111000191');"
        "insert into tab_ajuste_icms (cod_fcontribuinte, cod_ajuste_icms, dta_vigencia, "
        "des_ajuste_icms, des_dispositivo_legal, flg_apuracao, cod_flegal, cnpj_licenca) select "
        "'11111111000191', 'SP0207' || lpad(g::text, 2, '0'), date '2020-01-01', 'Ajuste ' || g, "
        "'Art. ' || g, '0', '002.' || lpad(g::text, 2, '0'), '11111111000191' from "
        "generate_series(90, 99) g;"
        "insert into tab_mov_ajuste_icms (cod_fcontribuinte, cod_festabelecimento, dta_ajuste, "
        "cod_ajuste_icms, vlr_ajuste, cnpj_licenca) select '11111111000191', '11111111000191', "
        "date '2024-01-01' + g % 28, 'SP0207' || lpad((90 + g % 10)::text, 2, '0'), 1.25, "
        "'11111111000191' from generate_series(1, 100) g on conflict do nothing;"
        "analyze");
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    try {
        TBancoBench banco;
        PGconn* pq = banco.SessaoPq();
        Popular(pq);
        PQfinish(pq);
        TConexaoServidorDBO conexao;
        banco.Conectar(conexao);
        QTemporaryDir pasta;
        const TTipoBD bd = bdPostgreSQL;
        // Opens a query into a dataset that is dropped on return. Loading the rows is the cost
        // wanted; the count matters only to the caller that tests for an empty result.
        auto abrir = [&](const QString& sql) {
            TClientDataSet ds;
            conexao.AbrirSQL(sql, ds);
            return ds.RecordCount();
        };
        auto base = [&] {
            const QString r01 = QStringLiteral("01");
            const QString ini = QStringLiteral("000000");
            // First pass: CR05 is opened with its last four arguments at zero, and again further
            // down with 0, 1, 1, 1. CR10, CR20 and CR31 also come back in the second pass. These
            // repeats belong to the sequence being measured, and removing them would make the
            // yardstick lighter and the ratio higher.
            abrir(TBlocoGIA::SQLRegistroCR05(kContrib, kContrib, r01, kRef, ini, r01, kInicio, kFim,
                                             0, 0, 0, 0, bd));
            // Takes fixed literals instead of the current date and time, so the statement is the
            // same in every round.
            abrir(TBlocoGIA::SQLRegistroCR01(QStringLiteral("20240201"), QStringLiteral("120000"),
                                             QStringLiteral("0210"), 1));
            abrir(TBlocoGIA::SQLRegistroCR10(kContrib, kContrib, kInicio, kFim, bd));
            abrir(TBlocoGIA::SQLRegistroCR20(kContrib, kContrib, kInicio, kFim, bd));
            abrir(TBlocoGIA::SQLRegistroCR31(kContrib, kContrib, kInicio, kFim, bd));
            abrir(TBlocoGIA::SQLRegistroCR05(kContrib, kContrib, r01, kRef, ini, r01, kInicio, kFim,
                                             0, 1, 1, 1, bd));
            TClientDataSet cfops;
            conexao.AbrirSQL(TBlocoGIA::SQLRegistroCR10(kContrib, kContrib, kInicio, kFim, bd),
                             cfops);
            // Collected first because two separate loops need the codes: the count queries run for
            // all of them before the first state query does.
            QStringList interestaduais;
            for (cfops.First(); !cfops.Eof(); cfops.Next()) {
                const QString c = cfops.FieldByName(QStringLiteral("CFOP"))->AsString();
                // The first digit decides: 2 and 6 mark interstate entries and exits, so 6102 is
                // kept and 5102 would be left out. All the CFOPs loaded by Popular start with 6.
                if (c.startsWith(u'6') || c.startsWith(u'2'))
                    interestaduais << c;
            }
            for (const QString& c : interestaduais)
                abrir(TBlocoGIA::SQLCR14Contagem(
                    TBlocoGIA::SQLRegistroCR14(kContrib, kContrib, kInicio, kFim, c, bd)));
            for (const QString& c : interestaduais) {
                TClientDataSet estados;
                // The list of states is derived from the CR14 statement of the same CFOP, so only
                // states with movement under that code are visited.
                conexao.AbrirSQL(TBlocoGIA::SQLCR14Estados(TBlocoGIA::SQLRegistroCR14(
                                     kContrib, kContrib, kInicio, kFim, c, bd)),
                                 estados);
                for (estados.First(); !estados.Eof(); estados.Next()) {
                    const int uf = int(estados.FieldByName(QStringLiteral("UF"))->AsInteger());
                    // The first opening tests whether the state has rows, and the second, made
                    // only if it has, stands for reading them. With three CFOPs in 20 states each,
                    // that is 60 tests a round, plus one more query for each that finds something.
                    if (abrir(TBlocoGIA::SQLRegistroCR18(kContrib, kContrib, kInicio, kFim, c, bd,
                                                         uf)) > 0)
                        abrir(TBlocoGIA::SQLRegistroCR18(kContrib, kContrib, kInicio, kFim, c, bd,
                                                         uf));
                }
            }
            abrir(TBlocoGIA::SQLRegistroCR20(kContrib, kContrib, kInicio, kFim, bd));
            abrir(TBlocoGIA::SQLRegistroCR31(kContrib, kContrib, kInicio, kFim, bd));
        };
        // Set from the driver in each round, since the driver itself is gone when the lambda
        // returns; after the comparison they hold the outcome of the last round.
        bool gerou = false;
        QString msg;
        auto nosso = [&] {
            TExportaGIA d(&conexao);
            d.SetCaminhoArquivo(pasta.path());
            // The name is the same in each round and the folder is shared, so the rounds all
            // target one file, which goes away with the temporary folder.
            d.SetNomeArquivo(QStringLiteral("gia.prf"));
            d.CodContribuinte = kContrib;
            d.CodEstabelecimento = kContrib;
            d.DataInicial = kInicio;
            d.DataFinal = kFim;
            d.Ref = kRef;
            d.ExportarArquivo();
            gerou = d.Gerou;
            msg = d.MsgErro;
        };
        const Bench::TComparacao r = Bench::Comparar(kRodadas, base, nosso);
        // Checked before the ratio: a writer that gave up early would look fast and could pass the
        // limit without having produced a file. It returns 2, like an exception, because there is
        // nothing valid to compare.
        if (!gerou) {
            std::fprintf(stderr, "GIA not written: %s\n", msg.toUtf8().constData());
            return 2;
        }
        // The limit applies to the writer's time over that of the queries alone, so at 2.0
        // everything the writer does besides those queries may cost about as much as the queries
        // themselves.
        return Bench::Relatar("GIA, 100,000 items over 20 states", "record queries into datasets",
                              "file writer", r, 2.0)
                   ? 0
                   : 1;
    } catch (const EVorstalException& e) {
        std::fprintf(stderr, "%s\n", e.Message.toUtf8().constData());
        return 2;
    }
}
