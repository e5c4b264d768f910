// The runner's work session dropped while it claims a row: the claim is lost whole, and the
// row waits for the next runner.

#include <gtest/gtest.h>

#include <QTest>
#include <atomic>
#include <thread>

#include "EsperaSemPrazo.h"
#include "RunnerTeste.h"
#include "U_ConexaoServidor.h"
#include "U_ErroServidor.h"
#include "U_ExecutorAgendamento.h"
#include "U_SessaoPq.h"

using namespace RunnerTeste;

namespace {

class RunnerQueda : public ::testing::Test {
  protected:
    void SetUp() override { Preparar(); }
};

// Counts its runs.
class TTarefaContada : public TTarefaAgendamento {
  public:
    explicit TTarefaContada(std::atomic<int>& execucoes) : execucoes_(execucoes) {}
    void Executar(TContextoAgendamento& Contexto) override {
        ++execucoes_;
        Contexto.ExecutarSQL(QStringLiteral("SELECT 1"));
    }

  private:
    // A reference to the test's own counter: the executor takes ownership of its task, and the two
    // tasks of the test, one per runner, add to the same number.
    std::atomic<int>& execucoes_;
};

}  // namespace

TEST_F(RunnerQueda, ASessionDroppedWhileClaimingLeavesTheRowForTheNextRunner) {
    const qint64 id =
        Agendar(ContribuinteA(), QStringLiteral("1"), QDate(2024, 3, 1), QDate(2024, 3, 31),
                QStringLiteral("XXX00000000000000000NVOLMERIK  "));
    // The claim has set the row "01" in its transaction and waits here for the row's lock.
    TSessaoPq trava(ConnInfo(QStringLiteral("teste_trava")));
    trava.Valor(QStringLiteral("SELECT pg_advisory_lock(%1)").arg(id));

    std::atomic<int> execucoes{0};
    // log and falha are written in the runner thread and read only after join, so neither needs a
    // lock.
    QStringList log;
    QString falha;
    std::thread runner([&] {
        auto c = Conexao();
        TExecutorAgendamento executor(c.get(), ConnInfo(QStringLiteral("ledravond")));
        executor.OnLog = [&log](TTipoLog, const QString& m) { log << m; };
        executor.RegistrarTarefa(QStringLiteral("1"), std::make_unique<TTarefaContada>(execucoes));
        try {
            executor.ProcessarProximo();
        } catch (const std::exception& e) {
            // Kept as text and checked after join, because an exception leaving the thread
            // function would end the whole program.
            falha = MensagemExcecao(e);
        }
    });
    // The session in trava holds this same lock, but granted; NOT granted leaves the pid of the
    // claiming session.
    const QString esperando = QStringLiteral(
                                  "SELECT pid FROM pg_locks WHERE locktype = 'advisory' AND "
                                  "NOT granted AND objid = %1")
                                  .arg(id);
    // The result is kept and asserted after join: returning from the test while the thread is
    // still joinable would end the program.
    const bool viu = QTest::qWaitFor([&] { return !Valor(esperando).isEmpty(); }, kSemPrazo);
    if (viu)
        SQL(QStringLiteral("SELECT pg_terminate_backend(%1, 5000)").arg(Valor(esperando)));
    // Unlocked even when the wait failed, or join could hang on a claim that still waits for the
    // lock.
    trava.Valor(QStringLiteral("SELECT pg_advisory_unlock(%1)").arg(id));
    runner.join();
    ASSERT_TRUE(viu);

    EXPECT_TRUE(falha.contains(QStringLiteral("A conexão com o servidor caiu")))
        << falha.toStdString();
    // The "01" was never committed, so it went with the dropped session.
    EXPECT_EQ(Status(id), QStringLiteral("00"));
    EXPECT_EQ(Fases(id), QStringList());
    EXPECT_EQ(log.filter(QStringLiteral("cancelado")), QStringList());
    EXPECT_EQ(execucoes.load(), 0);

    auto c = Conexao();
    TExecutorAgendamento proximo(c.get(), ConnInfo(QStringLiteral("ledravond")));
    proximo.RegistrarTarefa(QStringLiteral("1"), std::make_unique<TTarefaContada>(execucoes));
    // The first pass works the one row and the second finds nothing left.
    EXPECT_EQ(proximo.TrabalharFila(), 1);
    EXPECT_EQ(proximo.TrabalharFila(), 0);
    EXPECT_EQ(execucoes.load(), 1);
    EXPECT_EQ(Status(id), QStringLiteral("99"));
    EXPECT_EQ(Fases(id), QStringList{QStringLiteral("999:Processamento finalizado com sucesso.")});
}
