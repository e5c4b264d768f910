// The runner's safety: runners side by side, loads without an ERP, cancellation while a
// statement runs, and a runner killed in the middle of a purge.

#include <gtest/gtest.h>

#include <QSet>
#include <QTest>
#include <atomic>
#include <thread>

#include "CaminhosTeste.h"
#include "EsperaSemPrazo.h"
#include "RunnerTeste.h"
#include "U_Abrangencia.h"
#include "U_Agendamento.h"
#include "U_CargaERP.h"
#include "U_ConexaoServidor.h"
#include "U_ExecutorAgendamento.h"
#include "U_ExecutorAgendamentoInicio.h"
#include "U_SessaoPq.h"
#include "VariavelDeAmbiente.h"

#include <signal.h>

using namespace RunnerTeste;

namespace {

class RunnerSeguranca : public ::testing::Test {
  protected:
    void SetUp() override { Preparar(); }

    // The range text of a type "1" row, built with the same TAbrangencia type that a source
    // receives in Carregar.
    static QString Carga() {
        TAbrangencia a;
        a.Processo = QStringLiteral("XXX");
        a.CodSistema = QStringLiteral("ZQ00200004");
        return a.Montar(QStringLiteral("1"));
    }
};

// A test source: writes two rows, then waits in a statement for a day: a cancel that does not
// interrupt it leaves the run hanging, which the ctest timeout reports.
class TOrigemLenta : public TOrigemDadosERP {
  public:
    explicit TOrigemLenta(std::atomic<bool>& dormindo) : dormindo_(dormindo) {}
    void Carregar(TContextoAgendamento& Contexto, const TAbrangencia&,
                  const QStringList&) override {
        Contexto.IniciarFase(QStringLiteral("Carga de teste"), 2);
        // The source does not commit these two rows; the cancel test counts tab_tcarga afterwards
        // to see that they went with the transaction.
        Contexto.ExecutarSQL(
            QStringLiteral("INSERT INTO tab_tcarga VALUES ('A', 'um'), "
                           "('A', 'dois')"));
        Contexto.AvancarFase(2, 2);
        // Set before the sleep, since this thread can do nothing while the statement runs. The
        // test therefore also looks for the sleeping session in pg_stat_activity.
        dormindo_ = true;
        Contexto.ExecutarSQL(QStringLiteral("SELECT pg_sleep(86400)"));
    }

  private:
    std::atomic<bool>& dormindo_;
};

}  // namespace

TEST_F(RunnerSeguranca, TwoRunnersWorkEachRowExactlyOnce) {
    QList<qint64> ids;
    // mes - 10 dates the rows 9 to 5 seconds in the past, so all five are due at once. The period
    // ends on the last day of the month: 2023-02-01 plus a month less a day is 2023-02-28.
    for (int mes = 1; mes <= 5; ++mes)
        ids << Agendar(ContribuinteA(), QStringLiteral("0"), QDate(2023, mes, 1),
                       QDate(2023, mes, 1).addMonths(1).addDays(-1),
                       QStringLiteral("XXX00000000000000000NVOLMERIK  "), QStringLiteral("00"),
                       mes - 10);
    TExecutor executor;
    // Iniciar does not wait for the process to end, so both runners compete for the same five
    // rows.
    auto um = executor.Iniciar({QStringLiteral("--once")});
    auto outro = executor.Iniciar({QStringLiteral("--once")});
    ASSERT_TRUE(um->waitForFinished(60000));
    ASSERT_TRUE(outro->waitForFinished(60000));
    EXPECT_EQ(um->exitCode(), 0);
    EXPECT_EQ(outro->exitCode(), 0);
    for (qint64 id : ids) {
        EXPECT_EQ(Status(id), QStringLiteral("99")) << id;
        // A row worked by both runners would show here, as more than eight phases or a second
        // closing 999.
        const QStringList fases = Fases(id);
        EXPECT_EQ(fases.size(), 8) << id;
        EXPECT_EQ(fases.filter(QRegularExpression(QStringLiteral("^999:"))).size(), 1) << id;
    }
}

TEST_F(RunnerSeguranca, LoadWithoutAnErpSourceEndsInError) {
    const qint64 id = Agendar(ContribuinteA(), QStringLiteral("1"), QDate(2024, 3, 1),
                              QDate(2024, 3, 31), Carga());
    TExecutor executor;
    // The exit code speaks of the pass and not of the row: it is 0 although the load fails.
    ASSERT_EQ(executor.UmaVez(), 0);
    EXPECT_EQ(Status(id), QStringLiteral("02"));
    EXPECT_EQ(Fases(id),
              QStringList{QStringLiteral("999:Origem de dados do ERP não configurada.")});
    // Counts over the whole table, which holds just this row after Preparar. A failed row still
    // gets its start and end times.
    EXPECT_EQ(Contar(QStringLiteral("tab_fagendamento"),
                     QStringLiteral("dta_fin_proc IS NOT NULL AND dta_ini_proc IS NOT NULL")),
              1);
}

TEST_F(RunnerSeguranca, CancelledRowStopsTheRunningStatementAndKeepsNothing) {
    const qint64 id = Agendar(ContribuinteA(), QStringLiteral("1"), QDate(2024, 3, 1),
                              QDate(2024, 3, 31), Carga());
    std::atomic<bool> dormindo{false};
    // ProcessarProximo returns only when the row has ended, so the runner gets a thread and a
    // connection of its own and the test cancels from outside.
    std::thread runner([&dormindo] {
        auto c = Conexao();
        TExecutorAgendamento executor(c.get(), ConnInfo(QStringLiteral("ledravond")));
        executor.RegistrarTarefa(
            QStringLiteral("1"),
            std::make_unique<TTarefaCargaERP>(std::make_unique<TOrigemLenta>(dormindo)));
        executor.ProcessarProximo();
    });
    // The source is inside its statement.
    while (!dormindo ||
           Inteiro(QStringLiteral("select count(*) from pg_stat_activity where datname = "
                                  "current_database() and wait_event = 'PgSleep'")) == 0)
        QTest::qWait(20);
    // Status reads through another connection, so seeing "01" means the claim was committed apart
    // from the load's open work.
    EXPECT_EQ(Status(id), QStringLiteral("01"));
    // The phase is seen while the work goes on.
    EXPECT_EQ(Fases(id), QStringList{QStringLiteral("1:Carga de teste")});

    auto programa = Conexao();
    EXPECT_TRUE(TAgendamento::SQLCancelaAgendamento(ContribuinteA(), id, programa.get()));
    // Returns in time only if the cancel broke the one-day sleep.
    runner.join();
    EXPECT_EQ(Status(id), QStringLiteral("03"));
    EXPECT_EQ(Contar(QStringLiteral("tab_tcarga")), 0);
    const QStringList fases = Fases(id);
    // An ASSERT, because fases[1] below needs the second entry.
    ASSERT_EQ(fases.size(), 2);
    EXPECT_EQ(fases[1], QStringLiteral("999:") + TExecutorAgendamento::TextoCancelado());
}

TEST_F(RunnerSeguranca, RowOfAKilledRunnerIsEndedByTheNextRunnerWithNothingDeleted) {
    InserirMovimento();
    // 28 rows with the data of InserirMovimento: 10 documents, 13 items and 5 ECF movements. They
    // are counted before the lock below, which would block the count.
    const qint64 antes = Contar(QStringLiteral("tab_fdocto_fiscal")) +
                         Contar(QStringLiteral("tab_fdocto_fiscal_item")) +
                         Contar(QStringLiteral("tab_fmovto_ecf"));
    const qint64 id =
        Agendar(ContribuinteA(), QStringLiteral("0"), QDate(2024, 3, 1), QDate(2024, 3, 31),
                QStringLiteral("XXX00000000000000000NVOLMERIK  "));
    // The purge deletes the documents, then waits for the ECF movement this session holds.
    TSessaoPq trava(ConnInfo(QStringLiteral("teste_trava")));
    // The schema is written out because ConnInfo adds no search path. ACCESS EXCLUSIVE stops plain
    // reads too, so nothing may count this table until the ROLLBACK.
    trava.Executar(
        QStringLiteral("BEGIN; LOCK TABLE teste_runner.tab_fmovto_ecf IN ACCESS "
                       "EXCLUSIVE MODE"));
    TExecutor executor;
    auto morto = executor.Iniciar({QStringLiteral("--once")});
    // num_spid_sgbd holds, as text, the server pid of the session working the row; the join tells
    // whether that session is waiting for a lock.
    const QString esperando =
        QStringLiteral(
            "SELECT count(*) FROM pg_stat_activity a JOIN tab_fagendamento g "
            "ON CAST(a.pid AS VARCHAR) = g.num_spid_sgbd WHERE g.idn_processamento = %1 "
            "AND a.wait_event_type = 'Lock'")
            .arg(id);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Inteiro(esperando) == 1; }, kSemPrazo));
    // Kept for the wait after the kill, which follows this session until it leaves
    // pg_stat_activity.
    const QString pid = Valor(
        QStringLiteral("SELECT num_spid_sgbd FROM tab_fagendamento WHERE idn_processamento = %1")
            .arg(id));
    // A runner beside it leaves the row alone while its runner lives.
    ASSERT_EQ(executor.UmaVez(), 0);
    EXPECT_EQ(Status(id), QStringLiteral("01"));
    morto->kill();  // SIGKILL
    morto->waitForFinished();
    // SIGKILL leaves the runner no chance to write an ending, so the committed "01" stays.
    EXPECT_EQ(Status(id), QStringLiteral("01"));

    // The killed runner's server session still waits for the table; freeing it lets that session
    // go on and find its client gone. The counts at the end need the table free as well.
    trava.Executar(QStringLiteral("ROLLBACK"));
    const QString vivo =
        QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE pid = %1").arg(pid);
    // The next runner must find this session gone, since a row whose runner lives is left alone.
    ASSERT_TRUE(QTest::qWaitFor([&] { return Inteiro(vivo) == 0; }, kSemPrazo));

    ASSERT_EQ(executor.UmaVez(), 0);
    EXPECT_EQ(Status(id), QStringLiteral("02"));
    EXPECT_EQ(Fases(id).last(), QStringLiteral("999:Processamento interrompido."));
    // The same 28 rows: the purge's deletes were never committed.
    EXPECT_EQ(Contar(QStringLiteral("tab_fdocto_fiscal")) +
                  Contar(QStringLiteral("tab_fdocto_fiscal_item")) +
                  Contar(QStringLiteral("tab_fmovto_ecf")),
              antes);
}

TEST_F(RunnerSeguranca, ProgramStartsARunnerOnlyWhenNoneIsConnected) {
    TExecutor executor;
    // The started runner gets this variable from the test's environment and so uses the folder
    // with the ini that TExecutor wrote, as Iniciar arranges for its own runners.
    VariavelDeAmbiente app("LEDRAVON_APP_DIR", executor.Pasta().toLocal8Bit());
    auto programa = Conexao();
    ASSERT_FALSE(ExecutorAgendamento::ExecutorConectado(programa.get()));
    qint64 pid = 0;
    ASSERT_TRUE(ExecutorAgendamento::IniciarSeAusente(
        programa.get(), CaminhosTeste::Caminho("LEDRAVOND_EXE"), &pid));
    // The runner is detached: it is ended here whatever happens below.
    struct TEncerrar {
        // The guard is built only after the start was asserted, so it holds a real pid; kill with
        // 0 would signal the test's whole process group.
        qint64 pid;
        ~TEncerrar() { ::kill(pid_t(pid), SIGKILL); }
    } encerrar{pid};
    // The second start is tried only once the first runner is connected, because the connection is
    // what makes it return false.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return ExecutorAgendamento::ExecutorConectado(programa.get()); }, kSemPrazo));
    EXPECT_FALSE(ExecutorAgendamento::IniciarSeAusente(programa.get(),
                                                       CaminhosTeste::Caminho("LEDRAVOND_EXE")));
}
