// Cost of a purge worked by the job runner (claim, period check, phases on the control session,
// the purge statements in one transaction, the final update) against the same DELETE statements
// run in one transaction through psql, in the same run, on the same data: N documents of one
// month with five items each, plus as many rows of other months that stay.
// Runs on a private cluster of its own in the temporary folder; the runner works in this
// process (the job runner's own code, as ledravond runs it).
//
//   runner_purge [N]   (default 100000; exit code 1 when the runner takes over 1.5x)
#include <libpq-fe.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <memory>

#include "BancoBench.h"
#include "U_ConexaoServidorDBO.h"
#include "U_ExecutorAgendamento.h"
#include "U_LimpaMovimentoFiscal.h"
#include "U_LimpaMovimentoFiscalTarefa.h"

namespace {

// Purges the same month in two ways and compares the best time of each. main creates a schema that
// comes ahead of public in the search path, has TLimpaMovimentoFiscal build the statements once
// and writes them to a script. Every round calls Carregar before Psql and again before Runner,
// because each purge uses up the March rows. Runner queues a schedule row and lets
// TExecutorAgendamento work it. That row and Filtro describe the same purge separately, so they
// have to change together or the ratio compares different work.
const char* const kEsquema = R"SQL(
CREATE SCHEMA bench_limpeza;
SET search_path = bench_limpeza, public, oracle;
CREATE TABLE tab_fdocto_fiscal (
    cod_fcontribuinte VARCHAR(14), cod_festabelecimento VARCHAR(14),
    cod_fparticipante VARCHAR(14), cod_fsistema VARCHAR(10), flg_docto_fiscal VARCHAR(1),
    cod_fdocto_fiscal NUMERIC(12), chv_escrita VARCHAR(20), dta_docto_fiscal DATE,
    dta_ent_sai_exec_serv DATE, flg_status_reg NUMERIC(1),
    PRIMARY KEY (cod_fcontribuinte, cod_festabelecimento, cod_fparticipante, cod_fsistema,
        flg_docto_fiscal, cod_fdocto_fiscal, chv_escrita));
CREATE TABLE tab_fdocto_fiscal_item (
    cod_fcontribuinte VARCHAR(14), cod_festabelecimento VARCHAR(14),
    cod_fparticipante VARCHAR(14), cod_fsistema VARCHAR(10), flg_docto_fiscal VARCHAR(1),
    cod_fdocto_fiscal NUMERIC(12), chv_escrita VARCHAR(20), num_item NUMERIC(5),
    flg_status_reg NUMERIC(1),
    PRIMARY KEY (cod_fcontribuinte, cod_festabelecimento, cod_fparticipante, cod_fsistema,
        flg_docto_fiscal, cod_fdocto_fiscal, chv_escrita, num_item),
    FOREIGN KEY (cod_fcontribuinte, cod_festabelecimento, cod_fparticipante, cod_fsistema,
        flg_docto_fiscal, cod_fdocto_fiscal, chv_escrita) REFERENCES tab_fdocto_fiscal);
CREATE TABLE tab_fdocto_fiscal_imp (LIKE tab_fdocto_fiscal_item INCLUDING ALL);
CREATE TABLE tab_fdocto_ex (
    cod_fcontribuinte VARCHAR(14), cod_festabelecimento VARCHAR(14),
    cod_fparticipante VARCHAR(14), cod_fsistema VARCHAR(10), flg_docto_ex VARCHAR(2),
    cod_fdocto_ex NUMERIC(12), chv_escrita VARCHAR(20), dta_docto_ex DATE,
    flg_status_reg NUMERIC(1),
    PRIMARY KEY (cod_fcontribuinte, cod_festabelecimento, cod_fparticipante, cod_fsistema,
        flg_docto_ex, cod_fdocto_ex, chv_escrita));
CREATE TABLE tab_fdocto_ex_item (LIKE tab_fdocto_fiscal_item INCLUDING ALL);
ALTER TABLE tab_fdocto_ex_item RENAME flg_docto_fiscal TO flg_docto_ex;
ALTER TABLE tab_fdocto_ex_item RENAME cod_fdocto_fiscal TO cod_fdocto_ex;
CREATE TABLE tab_fmovto_ecf (
    cod_fcontribuinte VARCHAR(14), cod_festabelecimento VARCHAR(14), num_fmovto_ecf NUMERIC(12),
    num_ecf NUMERIC(3), dta_movto_ecf DATE, cod_fsistema VARCHAR(10), flg_status_reg NUMERIC(1),
    PRIMARY KEY (cod_fcontribuinte, cod_festabelecimento, num_fmovto_ecf));
CREATE TABLE tab_freducaoz_old (
    cod_fcontribuinte VARCHAR(14), cod_festabelecimento VARCHAR(14), num_ecf NUMERIC(3),
    dta_reducaoz DATE, cod_fsistema VARCHAR(10), flg_status_reg NUMERIC(1),
    PRIMARY KEY (cod_fcontribuinte, cod_festabelecimento, num_ecf, dta_reducaoz));
CREATE TABLE tlg_fdocto_fiscal (LIKE tab_fdocto_fiscal INCLUDING ALL);
CREATE TABLE tlg_fdocto_fiscal_item (LIKE tab_fdocto_fiscal_item INCLUDING ALL);
CREATE TABLE tlg_fdocto_fiscal_imp (LIKE tab_fdocto_fiscal_imp INCLUDING ALL);
CREATE TABLE tlg_fdocto_ex (LIKE tab_fdocto_ex INCLUDING ALL);
CREATE TABLE tlg_fdocto_ex_item (LIKE tab_fdocto_ex_item INCLUDING ALL);
CREATE TABLE tlg_fmovto_ecf (LIKE tab_fmovto_ecf INCLUDING ALL);
CREATE TABLE tlg_freducaoz_old (LIKE tab_freducaoz_old INCLUDING ALL);
INSERT INTO public.tab_fcontribuinte (cod_fcontribuinte, nom_contribuinte, cnpj_licenca)
VALUES ('11111111000191', 'Contribuinte', '11111111000191');
)SQL";

const QString kContribuinte = QStringLiteral("11111111000191");
// Padded with two blanks to ten characters. Trailing blanks count when PostgreSQL compares VARCHAR
// values, so the loaded rows, this filter value and the tail of par_abrangencia must all carry
// them.
const QString kSistema = QStringLiteral("VOLMERIK  ");

// The documents of March (purged) and of April (kept), five items each.
void Carregar(PGconn* c, int n) {
    // The item table has a foreign key to the documents, and PostgreSQL refuses to truncate a
    // referenced table unless the referencing one is in the same command. Emptying the tables
    // first lets the primary keys accept the same generated rows again in every round.
    Bench::Exigir(c,
                  "SET search_path = bench_limpeza, public, oracle;"
                  "TRUNCATE tab_fdocto_fiscal_item, tab_fdocto_fiscal_imp, tab_fdocto_fiscal;");
    // Writes 2n documents and 10n items; n = 100000 gives 200,000 and 1,000,000. Up to g = n the
    // dates run from 1 to 31 March; above it 31 days are added, so they run from 1 April to 1 May,
    // past the end of the purge. For g = 100001 the modulo is 26, which gives 27 April. The
    // doubled percent signs become single ones before arg runs, and the blank after each keeps arg
    // from taking it for a marker.
    const QByteArray docs =
        QStringLiteral(
            "INSERT INTO tab_fdocto_fiscal SELECT '11111111000191', '11111111000191', "
            "'P' || (g %% 500), 'VOLMERIK  ', CASE WHEN g %% 4 = 0 THEN '2' ELSE '3' END, g, "
            "'C' || g, DATE '2024-03-01' + (g %% 31) + CASE WHEN g > %1 THEN 31 ELSE 0 END, "
            "DATE '2024-03-01' + (g %% 31) + CASE WHEN g > %1 THEN 31 ELSE 0 END, 0 "
            "FROM generate_series(1, %2) g;"
            "INSERT INTO tab_fdocto_fiscal_item SELECT d.cod_fcontribuinte, "
            "d.cod_festabelecimento, d.cod_fparticipante, d.cod_fsistema, d.flg_docto_fiscal, "
            "d.cod_fdocto_fiscal, d.chv_escrita, i, 0 FROM tab_fdocto_fiscal d, "
            "generate_series(1, 5) i;"
            "ANALYZE tab_fdocto_fiscal; ANALYZE tab_fdocto_fiscal_item;")
            .replace(QStringLiteral("%%"), QStringLiteral("%"))
            .arg(n)
            .arg(2 * n)
            .toUtf8();
    // The ANALYZE at the end gives the planner fresh statistics after each bulk load, so neither
    // contestant plans from the counts of an emptied table.
    Bench::Exigir(c, docs.constData());
}

// Mirrors the schedule row that Runner inserts: same taxpayer, same padded system, same first and
// last day of March.
TFiltroLimpezaMovimento Filtro() {
    TFiltroLimpezaMovimento f;
    f.CodContribuinte = kContribuinte;
    f.CodSistema = kSistema;
    f.DataInicial = QDate(2024, 3, 1);
    f.DataFinal = QDate(2024, 3, 31);
    f.ExcluirAlterados = false;
    return f;
}

// The time includes starting the psql process and connecting, not just the statements. -X skips
// the user's psqlrc, which could change the session. Without ON_ERROR_STOP psql would carry on
// after a failed statement and still exit with 0; with it the script stops before COMMIT and the
// open transaction is rolled back.
qint64 Psql(const TBancoBench& banco, const QString& arquivo) {
    QProcess p;
    QElapsedTimer t;
    t.start();
    p.start(QStringLiteral("psql"),
            {QStringLiteral("-X"), QStringLiteral("-q"), QStringLiteral("-v"),
             QStringLiteral("ON_ERROR_STOP=1"), QStringLiteral("-h"), banco.Socket(),
             QStringLiteral("-U"), banco.Papel(), QStringLiteral("-d"), banco.Banco(),
             QStringLiteral("-f"), arquivo});
    // -1 waits without a limit, as the default of 30 seconds could cut off a large N. A psql that
    // cannot be started also ends up here, and the benchmark stops with code 2 instead of
    // reporting a time for work not done.
    if (!p.waitForFinished(-1) || p.exitCode() != 0) {
        std::fprintf(stderr, "psql: %s\n", p.readAllStandardError().constData());
        std::exit(2);
    }
    return t.elapsed();
}

qint64 Runner(const TBancoBench& banco, PGconn* pq, TConexaoServidor& conexao) {
    // Queues the purge before the clock starts. par_abrangencia begins with the XXX that main
    // passes to Etapas and ends with the padded system code.
    Bench::Exigir(pq,
                  "INSERT INTO tab_fagendamento (cod_fcontribuinte, idn_processamento, "
                  "cod_usuario, dta_agendamento, flg_tipo_agendamento, flg_tipo_processamento, "
                  "dta_per_ini_param, dta_per_fin_param, par_abrangencia, flg_status_proc, "
                  "cnpj_licenca) VALUES ('11111111000191', nextval('seq_fagendamento'), 1, "
                  "localtimestamp(0), '0', '0', DATE '2024-03-01', DATE '2024-03-31', "
                  "'XXX00000000000000000NVOLMERIK  ', '00', '11111111000191')");
    // The executor gets both the open connection and a connection string for the same socket,
    // database and role.
    TExecutorAgendamento executor(
        &conexao, BancoPrivado::ConnInfo(banco.Socket(), banco.Banco(), banco.Papel()) +
                      QStringLiteral(" application_name=ledravond"));
    // The executor takes ownership of the task. The queued row carries '0' in both of its type
    // columns, the key the task is registered under.
    executor.RegistrarTarefa(QStringLiteral("0"), std::make_unique<TTarefaLimpezaMovimento>());
    QElapsedTimer t;
    // Started after the insert, the construction and the registration, so only TrabalharFila is
    // measured.
    t.start();
    const int n = executor.TrabalharFila();
    const qint64 ms = t.elapsed();
    PGresult* r = PQexec(pq, "SELECT count(*) FROM tab_fagendamento WHERE flg_status_proc = '99'");
    // Exactly one schedule has to be worked, since one was queued. With any other count the time
    // would not stand for one purge, so the run ends with code 2.
    if (n != 1 || PQntuples(r) != 1) {
        std::fprintf(stderr, "o executor não finalizou o agendamento\n");
        std::exit(2);
    }
    PQclear(r);
    return ms;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // atoi returns 0 for text that is not a number, and max raises zero and negative values to 1,
    // so at least one March document is loaded.
    const int n = argc > 1 ? std::max(1, std::atoi(argv[1])) : 100000;
    try {
        TBancoBench banco;
        PGconn* pq = banco.SessaoPq();
        // The child and log tables are made with LIKE INCLUDING ALL, which copies primary keys and
        // other indexes but not foreign keys. Among these tables only tab_fdocto_fiscal_item
        // therefore refers to the documents.
        Bench::Exigir(pq, kEsquema);

        TConexaoServidorDBO conexao;
        // Set before the connection opens, and the same schema the script puts first in its own
        // search_path, so both contestants are pointed at the tables that Carregar fills.
        conexao.SetEsquemaPrioritario(QStringLiteral("bench_limpeza"));
        banco.Conectar(conexao);

        // The statements, as the runner builds them, in one transaction for psql.
        TLimpaMovimentoFiscal limpeza(&conexao);
        // The folder is deleted with this object, so it has to live until the last round has read
        // the script.
        QTemporaryDir pasta;
        const QString arquivo = pasta.path() + QStringLiteral("/limpeza.sql");
        {
            // The block ends the life of the QFile, which flushes and closes it. psql would
            // otherwise be able to read a script whose end is still in the buffer.
            QFile f(arquivo);
            if (!f.open(QIODevice::WriteOnly))
                return 2;
            // psql opens a session of its own, so the script has to set the search path itself.
            // BEGIN and COMMIT put all stages in one transaction.
            QString sql = QStringLiteral(
                "SET search_path = bench_limpeza, public, oracle;\n"
                "BEGIN;\n");
            // Stages and their statements are written in the order Etapas returns them, each
            // closed with a semicolon.
            for (const TEtapaLimpeza& e : limpeza.Etapas(QStringLiteral("XXX"), Filtro()))
                for (const QString& i : e.Instrucoes)
                    sql += i + QStringLiteral(";\n");
            sql += QStringLiteral("COMMIT;\n");
            f.write(sql.toUtf8());
        }

        std::printf("runner_purge: %d documentos com %d itens no mês (outros tantos ficam)\n", n,
                    5 * n);
        // -1 means no round measured yet; the first round replaces it and later ones keep the
        // smaller time.
        qint64 melhorPsql = -1, melhorRunner = -1;
        for (int rodada = 1; rodada <= 2; ++rodada) {
            // Loaded afresh before each contestant and outside both clocks, so each one finds n
            // documents to purge and n to leave.
            Carregar(pq, n);
            const qint64 msPsql = Psql(banco, arquivo);
            Carregar(pq, n);
            const qint64 msRunner = Runner(banco, pq, conexao);
            std::printf("  rodada %d: psql %lld ms, executor %lld ms\n", rodada,
                        static_cast<long long>(msPsql), static_cast<long long>(msRunner));
            melhorPsql = melhorPsql < 0 ? msPsql : std::min(melhorPsql, msPsql);
            melhorRunner = melhorRunner < 0 ? msRunner : std::min(melhorRunner, msRunner);
        }
        // Uses the best round of each side, which dampens a round disturbed by other load. Best
        // times of 1000 ms for psql and 1200 ms for the runner give 1.20 and exit code 0; 1600 ms
        // gives 1.60 and exit code 1.
        const double razao = Bench::Razao(melhorRunner, melhorPsql);
        std::printf("  melhor: psql %lld ms, executor %lld ms, razão %.2f (limite 1,50)\n",
                    static_cast<long long>(melhorPsql), static_cast<long long>(melhorRunner),
                    razao);
        PQfinish(pq);
        return razao <= 1.5 ? 0 : 1;
    } catch (const EVorstalException& e) {
        std::fprintf(stderr, "%s\n%s\n", e.Message.toUtf8().constData(),
                     e.Message2.toUtf8().constData());
        return 2;
    }
}
