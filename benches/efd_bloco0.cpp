// Cost of the block 0 registers that gather codes from the month's movement (0150
// participants, 0190 units, 0200 items) against the bare SELECT DISTINCT of the same codes from
// the same rows with the same period filter. A month of 50,000 fiscal documents with 250,000
// items and 100,000 coupon items; five rounds after a warm-up, both in turn.
//
// Runs on a private cluster of its own in the temporary folder.
//
//   efd_bloco0   (exit code 1 when a median ratio passes 3x)

#include <QCoreApplication>
#include <cstdio>

#include "BancoBench.h"
#include "U_BlocoSPED.h"
#include "U_ClientDataSet.h"
#include "U_ConexaoServidorDBO.h"

namespace {

// Fills a database with one month of generated movement and times, for each of three registers,
// the SQL given by TBlocoSPED against a plain SELECT DISTINCT. PopularEfd must run first, as it
// creates the rows and the planner statistics both sides rely on. main then pairs the two queries
// of each register in a table, wraps them as callables and hands them to Bench::Comparar. The
// taxpayer and the dates below are repeated as literals in the SQL texts, so a change here has to
// be made there too.
const QString kContribEfd = QStringLiteral("11111111000191");
const QDate kIniEfd(2024, 1, 1);
const QDate kFimEfd(2024, 1, 31);
constexpr int kRodadasEfd = 5;

// Inserts the registration tables first, then documents, items and coupon rows. The items are
// selected from tab_fdocto_fiscal, so the documents must already be there. Each document gets five
// items, 50,000 x 5 = 250,000.
void PopularEfd(PGconn* pq) {
    Bench::Exigir(
        pq,
        "insert into tab_fcontribuinte (cod_fcontribuinte, nom_contribuinte, cnpj_licenca) "
        "values ('11111111000191', 'Alvo', '11111111000191');"
        "insert into tab_festabelecimento (cod_fcontribuinte, cod_festabelecimento, "
        "nom_estabelecimento, cnpj_licenca) values ('11111111000191', '11111111000191', "
        "'Matriz', '11111111000191');"
        "insert into tab_funidade (cod_fcontribuinte, cod_funidade, des_unidade, cnpj_licenca) "
        "select '11111111000191', 'U' || g, 'Unidade ' || g, '11111111000191' from "
        "generate_series(1, 20) g;"
        "insert into tab_fparticipante (cod_fcontribuinte, cod_fparticipante, nom_participante, "
        "cnpj_licenca) select '11111111000191', '5' || lpad(g::text, 13, '0'), 'Participante ' || "
        "g, "
        "'11111111000191' from generate_series(1, 3000) g;"
        "insert into tab_fproduto (cod_fcontribuinte, cod_fproduto, cod_ftipo_ativ_item, "
        "des_produto, und_produto, cnpj_licenca) select '11111111000191', 'P' || g, 0, "
        "'Produto ' || g, 'U' || (g % 20 + 1), '11111111000191' from generate_series(1, 2000) g;"
        "insert into tab_fdocto_fiscal (cod_fcontribuinte, cod_festabelecimento, "
        "cod_fdocto_fiscal, flg_docto_fiscal, cod_fparticipante, cod_fsistema, chv_escrita, "
        "flg_emitente, cod_fmodelo, cod_fsituacao, dta_docto_fiscal, dta_ent_sai_exec_serv, "
        "cnpj_licenca) select '11111111000191', '11111111000191', g, case when g % 2 = 0 then "
        "'3' else '2' end, '5' || lpad((g % 3000 + 1)::text, 13, '0'), 'LEDRAVON01', 202401, "
        "(g % 2)::text, '55', '00', date '2024-01-01' + g % 31, date '2024-01-01' + g % 31, "
        "'11111111000191' from generate_series(1, 50000) g;"
        "insert into tab_fdocto_fiscal_item (cod_fcontribuinte, cod_festabelecimento, "
        "cod_fdocto_fiscal, flg_docto_fiscal, cod_fparticipante, cod_fsistema, chv_escrita, "
        "cod_fdocto_fiscal_item, cod_fproduto, cod_ftipo_ativ_item, und_item, cod_fcfop, "
        "qtd_item, vlr_item, cnpj_licenca) select d.cod_fcontribuinte, d.cod_festabelecimento, "
        "d.cod_fdocto_fiscal, d.flg_docto_fiscal, d.cod_fparticipante, d.cod_fsistema, "
        "d.chv_escrita, i, 'P' || ((d.cod_fdocto_fiscal * 5 + i) % 2000 + 1), 0, 'U' || "
        "((d.cod_fdocto_fiscal + i) % 20 + 1), case when d.flg_docto_fiscal = '3' then 5102 "
        "else 1102 end, 1, 10, d.cnpj_licenca from tab_fdocto_fiscal d, generate_series(1, 5) i;"
        "insert into tab_fmovto_ecf (cod_fcontribuinte, cod_festabelecimento, num_ecf, "
        "dta_movto_ecf, nr_seq_oper, num_fmovto_ecf, cod_fproduto, cod_ftipo_ativ_item, "
        "und_mvto_ecf, qtd_item, vlr_item, cod_fsistema, cnpj_licenca) select "
        "'11111111000191', '11111111000191', 1, date '2024-01-01' + g % 31, g::text, g, 'P' || "
        "(g % 2000 + 1), 0, 'U' || (g % 20 + 1), 1, 5, 'LEDRAVON01', '11111111000191' from "
        "generate_series(1, 100000) g;"
        "analyze");
}

// The same period filter as the builders, the bare distinct of the codes.
const char* kPeriodoEfd =
    "d.cod_fcontribuinte = '11111111000191' and d.cod_fsituacao in ('00', '01', '06', '07', "
    "'08') and ((d.flg_docto_fiscal = '3' and d.dta_docto_fiscal between date '2024-01-01' and "
    "date '2024-01-31') or (d.flg_docto_fiscal in ('0', '1', '2') and d.dta_ent_sai_exec_serv "
    "between date '2024-01-01' and date '2024-01-31'))";

// Distinct codes from the document items. colunas must use the aliases i or d, and kPeriodoEfd
// depends on the alias d. The join takes all seven columns that link an item to its document.
QString DistinctItens(const QString& colunas) {
    // arg is applied to the first text alone, before the period filter is appended, so the filter
    // is never scanned for place markers.
    return QStringLiteral(
               "select distinct %1 from tab_fdocto_fiscal_item i join "
               "tab_fdocto_fiscal d using (cod_fcontribuinte, cod_festabelecimento, "
               "cod_fparticipante, cod_fdocto_fiscal, flg_docto_fiscal, chv_escrita, "
               "cod_fsistema) where ")
               .arg(colunas) +
           QLatin1String(kPeriodoEfd);
}

// The coupon half of the comparison, with m as the alias for colunas. Coupon rows are filtered by
// taxpayer and date alone, since the document flags and situations of kPeriodoEfd belong to the
// other table.
QString DistinctCupons(const QString& colunas) {
    return QStringLiteral(
               "select distinct %1 from tab_fmovto_ecf m where m.cod_fcontribuinte = "
               "'11111111000191' and m.dta_movto_ecf between date '2024-01-01' and "
               "date '2024-01-31'")
        .arg(colunas);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    try {
        // Declared ahead of the connection so that it outlives it. The seeding session is closed
        // before the measured connection opens.
        TBancoBench banco;
        PGconn* pq = banco.SessaoPq();
        PopularEfd(pq);
        PQfinish(pq);
        TConexaoServidorDBO conexao;
        banco.Conectar(conexao);
        // Turns a query into a callable that runs it. The text is captured by value, so the
        // callable owns its copy, while the connection is captured by reference and must outlive
        // it. Each call opens a new dataset, so every run pays for the query and for loading its
        // rows.
        auto abrir = [&](const QString& sql) {
            return [&conexao, sql] {
                TClientDataSet ds;
                conexao.AbrirSQL(sql, ds);
            };
        };
        const QString v = QStringLiteral("006");
        // nosso is the builder's SQL and base the bare query it is measured against.
        struct Caso {
            const char* nome;
            QString nosso;
            QString base;
        };
        // The generated dates run from January 1 to 31 (g % 31 adds 0 to 30 days), so the filter
        // keeps every document. The bare queries therefore give 3,000 participants, 20 units and
        // 2,000 items. For 0190 and 0200, union also removes the codes found in both documents and
        // coupons: both sources use the same 20 units, and the result has 20 rows, not 40.
        const Caso casos[] = {
            {"0150",
             TBlocoSPED::SQLRegistro0150(kContribEfd, kContribEfd, kIniEfd, kFimEfd, v,
                                         bdPostgreSQL, tpsPisCofins),
             QStringLiteral("select distinct d.cod_fparticipante from tab_fdocto_fiscal d where ") +
                 QLatin1String(kPeriodoEfd)},
            {"0190",
             TBlocoSPED::SQLRegistro0190(kContribEfd, kContribEfd, kIniEfd, kFimEfd, QDate(),
                                         QString(), v, bdPostgreSQL, tpsPisCofins, true),
             DistinctItens(QStringLiteral("i.und_item")) + QStringLiteral(" union ") +
                 DistinctCupons(QStringLiteral("m.und_mvto_ecf"))},
            {"0200",
             TBlocoSPED::SQLRegistro0200(kContribEfd, kContribEfd, kIniEfd, kFimEfd, QDate(),
                                         QString(), v, bdPostgreSQL, tpsPisCofins, false, true),
             DistinctItens(QStringLiteral("i.cod_ftipo_ativ_item, i.cod_fproduto")) +
                 QStringLiteral(" union ") +
                 DistinctCupons(QStringLiteral("m.cod_ftipo_ativ_item, m.cod_fproduto"))},
        };
        bool ok = true;
        for (const Caso& c : casos) {
            // The bare query goes first and the builder second, the reverse of their order in
            // Caso. Swapping them would invert the ratio and let a slow builder pass.
            const Bench::TComparacao r =
                Bench::Comparar(kRodadasEfd, abrir(c.base), abrir(c.nosso));
            // Relatar stands on the left of && so that it runs for every register. With ok first,
            // one register over the limit would keep the later ones from being reported.
            ok = Bench::Relatar(c.nome, "SELECT DISTINCT", "builder", r, 3.0) && ok;
        }
        // One register over 3x is enough for exit code 1. A caught exception gives 2 instead,
        // which tells a run that broke from one that was slow.
        return ok ? 0 : 1;
    } catch (const EVorstalException& e) {
        std::fprintf(stderr, "%s\n", e.Message.toUtf8().constData());
        return 2;
    }
}
