// The runner executable works both queues in one pass: a schedule row and an EFD file request
// that carry the same number do not block each other (each queue locks its rows in its own
// class of advisory locks).

#include <gtest/gtest.h>

#include <QTest>
#include <atomic>
#include <thread>

#include "EsperaSemPrazo.h"
#include "RunnerTeste.h"
#include "U_SessaoPq.h"

using namespace RunnerTeste;

namespace {

const QString kLicencaSpedFila = QStringLiteral("57111222000140");

class RunnerSpedFila : public ::testing::Test {
  protected:
    void SetUp() override {
        Preparar();
        SQL(QStringLiteral("DELETE FROM tab_agendamento_sped WHERE cnpj_licenca = '%1'")
                .arg(kLicencaSpedFila));
    }
    void TearDown() override {
        SQL(QStringLiteral("DELETE FROM tab_agendamento_sped WHERE cnpj_licenca = '%1'")
                .arg(kLicencaSpedFila));
    }
    // A waiting request of an unknown kind; its number.
    static QString Pedido() {
        SQL(QStringLiteral(
                "INSERT INTO tab_agendamento_sped (cnpj_licenca, cod_fcontribuinte, "
                "cod_festabelecimento, cod_fcontabilista, flg_tipo_arq_sped, "
                "num_versao_arq_sped, dta_agendamento, dta_inicio_escrita, dta_final_escrita, "
                "cod_usuario, des_arquivo, perfil_contribuinte) VALUES ('%1', '%1', '%1', 'C1', "
                "'XX', '017', localtimestamp, date '2024-03-01', date '2024-03-31', 7, "
                "'ARQUIVO.TXT', 'A')")
                .arg(kLicencaSpedFila));
        return Valor(QStringLiteral("SELECT max(id_agendamento_sped) FROM tab_agendamento_sped"));
    }
    static QString Linha(const QString& id) {
        return Valor(QStringLiteral("SELECT flg_status_processamento || ' ' || "
                                    "coalesce(des_status_processamento, '') FROM "
                                    "tab_agendamento_sped WHERE id_agendamento_sped = %1")
                         .arg(id));
    }
    // The row's lock of the EFD queue (two-key advisory lock) as pg_locks shows it.
    static QString TravaDoPedido(const QString& id, bool concedida) {
        return Valor(QStringLiteral("SELECT count(*) FROM pg_locks WHERE locktype = 'advisory' "
                                    "AND objsubid = 2 AND objid = %1 AND granted = %2")
                         .arg(id, concedida ? QStringLiteral("true") : QStringLiteral("false")));
    }
};

}  // namespace

TEST_F(RunnerSpedFila, ScheduleRowAndEfdRequestOfTheSameNumberAreWorkedInOnePass) {
    const qint64 id =
        Agendar(ContribuinteA(), QStringLiteral("0"), QDate(2024, 3, 1), QDate(2024, 3, 31),
                QStringLiteral("XXX00000000000000000NVOLMERIK  "));
    ASSERT_EQ(Valor(QStringLiteral("SELECT count(*) FROM tab_agendamento_sped WHERE "
                                   "id_agendamento_sped = %1")
                        .arg(id)),
              "0");
    SQL(QStringLiteral(
            "INSERT INTO tab_agendamento_sped (id_agendamento_sped, cnpj_licenca, "
            "cod_fcontribuinte, cod_festabelecimento, cod_fcontabilista, flg_tipo_arq_sped, "
            "num_versao_arq_sped, dta_agendamento, dta_inicio_escrita, dta_final_escrita, "
            "cod_usuario, des_arquivo, perfil_contribuinte) OVERRIDING SYSTEM VALUE VALUES "
            "(%1, '%2', '%2', '%2', 'C1', 'XX', '017', localtimestamp, date '2024-03-01', "
            "date '2024-03-31', 7, 'ARQUIVO.TXT', 'A')")
            .arg(id)
            .arg(kLicencaSpedFila));

    TExecutor executor;
    ASSERT_EQ(executor.UmaVez(), 0) << executor.Log().toStdString();

    EXPECT_EQ(Status(id), QStringLiteral("99"));
    // A kind the runner does not write ends the request with its reason, in the same pass.
    EXPECT_EQ(Valor(QStringLiteral("SELECT flg_status_processamento || ' ' || "
                                   "des_status_processamento FROM tab_agendamento_sped "
                                   "WHERE id_agendamento_sped = %1")
                        .arg(id)),
              "3 Falha na geração do arquivo: tipo de arquivo SPED não suportado: XX");
    EXPECT_TRUE(
        executor.Log().contains(QStringLiteral("Arquivo SPED %1: geração iniciada.").arg(id)));
}

// A runner killed while it works a request leaves the row "1"; the next runner ends it "3".
TEST_F(RunnerSpedFila, ARunnerKilledMidJobLeavesTheRequestForTheNextToEndInterrupted) {
    const QString id = Pedido();
    // The claim waits for the row's lock while this session holds it ...
    TSessaoPq trava(ConnInfo(QStringLiteral("teste_trava")));
    trava.Valor(QStringLiteral("SELECT pg_advisory_lock(7310, %1)").arg(id));
    TExecutor executor;
    auto runner = executor.Iniciar({QStringLiteral("--once")});
    ASSERT_TRUE(QTest::qWaitFor([&] { return TravaDoPedido(id, false) == "1"; }, kSemPrazo));
    // ... and a table lock queued behind the claim then holds the job at its first reading.
    std::atomic<bool> travada{false}, soltar{false};
    std::thread tabela([&] {
        TSessaoPq s(ConnInfo(QStringLiteral("teste_tabela")));
        s.Executar(
            QStringLiteral("BEGIN; LOCK TABLE tab_agendamento_sped IN ACCESS EXCLUSIVE MODE"));
        travada = true;
        while (!soltar)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        s.Executar(QStringLiteral("COMMIT"));
    });
    const QString esperandoTabela = QStringLiteral(
        "SELECT count(*) FROM pg_locks l JOIN pg_stat_activity a ON a.pid = l.pid WHERE "
        "l.relation = 'tab_agendamento_sped'::regclass AND NOT l.granted AND "
        "a.application_name = '%1'");
    const bool enfileirada = QTest::qWaitFor(
        [&] { return Valor(esperandoTabela.arg(QStringLiteral("teste_tabela"))) == "1"; },
        kSemPrazo);
    trava.Valor(QStringLiteral("SELECT pg_advisory_unlock(7310, %1)").arg(id));
    // The claim committed (the table lock came after it) and the job waits at its reading;
    // nothing here reads the locked table.
    const bool noMeio =
        enfileirada &&
        QTest::qWaitFor(
            [&] {
                return travada && Valor(esperandoTabela.arg(QStringLiteral("ledravond"))) == "1";
            },
            kSemPrazo);
    runner->kill();
    runner->waitForFinished();
    soltar = true;
    tabela.join();
    ASSERT_TRUE(enfileirada);
    ASSERT_TRUE(noMeio);
    // The killed runner's sessions go; with them its lock on the row.
    ASSERT_TRUE(QTest::qWaitFor([&] { return TravaDoPedido(id, true) == "0"; }, kSemPrazo));
    EXPECT_EQ(Linha(id), "1 Em processamento.");

    ASSERT_EQ(executor.UmaVez(), 0) << executor.Log().toStdString();
    EXPECT_EQ(Linha(id), "3 Falha na geração do arquivo: processamento interrompido.");
}
