// The runner executable works both queues in one pass: a schedule row and an EFD file request
// that carry the same number do not block each other (each queue locks its rows in its own
// class of advisory locks).

#include <gtest/gtest.h>

#include "RunnerTeste.h"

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
