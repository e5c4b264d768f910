// The purge worked by the job runner: what goes, what stays, the closed period and failures.

#include <gtest/gtest.h>

#include "RunnerTeste.h"
#include "U_ConexaoServidor.h"
#include "U_ExecutorAgendamento.h"
#include "U_LimpaMovimentoFiscal.h"
#include "U_LimpaMovimentoFiscalTarefa.h"
#include "U_VorstalException.h"

using namespace RunnerTeste;

namespace {

const QDate kMarco(2024, 3, 1);
const QDate kFimMarco(2024, 3, 31);

class RunnerLimpeza : public ::testing::Test {
  protected:
    void SetUp() override {
        Preparar();
        InserirMovimento();
    }

    // The codes left in a table, in order ("1,2,3").
    static QString Restantes(const QString& tabela, const QString& coluna,
                             const QString& condicao = QStringLiteral("true")) {
        // Casts to text only for the joining and sorts by the column itself, so numeric codes come
        // out as 9,10 and not as 10,9.
        return Valor(QStringLiteral("SELECT string_agg(CAST(%2 AS VARCHAR), ',' ORDER BY %2) "
                                    "FROM %1 WHERE %3")
                         .arg(tabela, coluna, condicao));
    }

    // Row counts of every table a purge touches.
    static QString Contagens() {
        // The counts are joined in a fixed order, so two calls can be compared as one text. Only
        // the number of rows is compared, not their contents.
        QStringList l;
        for (const char* t :
             {"tab_fdocto_fiscal", "tab_fdocto_fiscal_item", "tab_fdocto_fiscal_imp",
              "tlg_fdocto_fiscal", "tlg_fdocto_fiscal_item", "tab_fdocto_ex", "tab_fdocto_ex_item",
              "tlg_fdocto_ex", "tab_fmovto_ecf", "tlg_fmovto_ecf", "tab_freducaoz_old",
              "tab_finventario", "tab_finventario_complemento", "tlg_finventario"})
            l << QString::number(Contar(QString::fromLatin1(t)));
        return l.join(QLatin1Char(','));
    }

    // Works the queue in this process.
    static void Trabalhar() {
        // The executor holds a plain pointer to this connection, so the connection is declared
        // first and destroyed last. Only the handler for type "0" is registered, the type that
        // every schedule in these tests uses.
        auto c = Conexao();
        TExecutorAgendamento executor(c.get(), ConnInfo(QStringLiteral("ledravond")));
        executor.RegistrarTarefa(QStringLiteral("0"), std::make_unique<TTarefaLimpezaMovimento>());
        executor.TrabalharFila();
    }
};

}  // namespace

TEST_F(RunnerLimpeza, RunnerPurgesOnlyTheTaxpayersSystemAndPeriod) {
    // XXX takes fiscal documents and ECF movements together, the zeros mean every establishment
    // and unit, and N leaves altered rows alone. The system name is padded with spaces to ten
    // characters.
    const qint64 id = Agendar(ContribuinteA(), QStringLiteral("0"), kMarco, kFimMarco,
                              QStringLiteral("XXX00000000000000000NVOLMERIK  "));
    TExecutor executor;
    ASSERT_EQ(executor.UmaVez(), 0);

    EXPECT_EQ(Status(id), QStringLiteral("99"));
    // toLongLong gives 0 for text that isn't a number, so a column left unfilled fails here as
    // well.
    EXPECT_GT(Valor(QStringLiteral("SELECT num_spid_sgbd FROM tab_fagendamento "
                                   "WHERE idn_processamento = %1")
                        .arg(id))
                  .toLongLong(),
              0);
    const QStringList fases = Fases(id);
    // The order in which the phases must appear: item and import rows are deleted before the
    // documents they belong to.
    const char* tabelas[] = {"tab_fdocto_fiscal_item", "tab_fdocto_fiscal_imp", "tab_fdocto_fiscal",
                             "tab_fdocto_ex_item",     "tab_fdocto_ex",         "tab_fmovto_ecf",
                             "tab_freducaoz_old"};
    // Seven deletions and the closing phase 999. The check is fatal because the lines below index
    // up to 7.
    ASSERT_EQ(fases.size(), 8) << fases.join(QLatin1Char('\n')).toStdString();
    for (int i = 0; i < 7; ++i) {
        EXPECT_TRUE(fases[i].startsWith(QString::number(i + 1) + QLatin1Char(':')));
        EXPECT_TRUE(fases[i].contains(QString::fromLatin1(tabelas[i]))) << fases[i].toStdString();
    }
    EXPECT_TRUE(fases[7].startsWith(QStringLiteral("999:Limpeza finalizada com sucesso")))
        << fases[7].toStdString();

    // 1 and 2 (entered in March) go; 3 (entered in April), 4 (altered), 5 (altered item),
    // 6 (other system), 7 (April), 8 (taxpayer B), 9 (altered import row) and 10 (the code
    // written otherwise) stay, with all their items.
    EXPECT_EQ(Restantes(QStringLiteral("tab_fdocto_fiscal"), QStringLiteral("cod_fdocto_fiscal")),
              QStringLiteral("3,4,5,6,7,8,9,10"));
    // Checked apart from the documents, because items left without their document would not show
    // in the list above.
    EXPECT_EQ(Contar(QStringLiteral("tab_fdocto_fiscal_item"),
                     QStringLiteral("cod_fdocto_fiscal IN (1, 2)")),
              0);
    // Documents 4 and 5 have two items each. In 5 only an item was altered, yet the document and
    // both of its items stay.
    EXPECT_EQ(Contar(QStringLiteral("tab_fdocto_fiscal_item"),
                     QStringLiteral("cod_fdocto_fiscal IN (4, 5)")),
              4);
    EXPECT_EQ(
        Restantes(QStringLiteral("tab_fdocto_fiscal_imp"), QStringLiteral("cod_fdocto_fiscal")),
        QStringLiteral("9"));
    // The copies of taxpayer A's documents go as well; only the one of taxpayer B is left.
    EXPECT_EQ(Restantes(QStringLiteral("tlg_fdocto_fiscal"), QStringLiteral("cod_fdocto_fiscal")),
              QStringLiteral("8"));
    EXPECT_EQ(
        Restantes(QStringLiteral("tlg_fdocto_fiscal_item"), QStringLiteral("cod_fdocto_fiscal")),
        QStringLiteral("8"));
    EXPECT_EQ(Restantes(QStringLiteral("tab_fdocto_ex"), QStringLiteral("cod_fdocto_ex")),
              QStringLiteral("2"));
    EXPECT_EQ(Restantes(QStringLiteral("tab_fdocto_ex_item"), QStringLiteral("cod_fdocto_ex")),
              QStringLiteral("2"));
    EXPECT_EQ(Contar(QStringLiteral("tlg_fdocto_ex")), 0);
    EXPECT_EQ(Restantes(QStringLiteral("tab_fmovto_ecf"), QStringLiteral("num_fmovto_ecf")),
              QStringLiteral("3,4,5"));
    EXPECT_EQ(Restantes(QStringLiteral("tlg_fmovto_ecf"), QStringLiteral("num_fmovto_ecf")),
              QStringLiteral("4"));
    EXPECT_EQ(Restantes(QStringLiteral("tab_freducaoz_old"), QStringLiteral("cod_fcontribuinte")),
              ContribuinteB());
    // Not the inventory.
    EXPECT_EQ(Contar(QStringLiteral("tab_finventario")), 2);
    EXPECT_TRUE(executor.Log().contains(QStringLiteral("finalizado (99)"))) << "log do dia";
}

TEST_F(RunnerLimpeza, ClosedMonthInTheRangeDeletesNothing) {
    // Closes April, while the range runs from 1 March to 30 April. The first month is open, so
    // checking only the start date would let this purge through.
    FecharMes(LicencaA(), ContribuinteA(), QDate(2024, 4, 1));
    // Taken after the month is closed, so any difference at the end can come only from the runner.
    const QString antes = Contagens();
    const qint64 id = Agendar(ContribuinteA(), QStringLiteral("0"), kMarco, QDate(2024, 4, 30),
                              QStringLiteral("XXX00000000000000000SVOLMERIK  "));
    TExecutor executor;
    // The run itself still returns 0: a refused schedule is recorded as status 02 and is not an
    // error of the runner.
    ASSERT_EQ(executor.UmaVez(), 0);
    EXPECT_EQ(Status(id), QStringLiteral("02"));
    const QStringList fases = Fases(id);
    // The closing phase stands alone, so the refusal came before any deletion phase was recorded.
    ASSERT_EQ(fases.size(), 1);
    EXPECT_TRUE(fases[0].startsWith(QStringLiteral("999:O período 04/2024 se encontra FECHADO")))
        << fases[0].toStdString();
    EXPECT_EQ(Contagens(), antes);
}

TEST_F(RunnerLimpeza, ScopeChoosesKindEstablishmentUnitAndAlteredRows) {
    struct Caso {
        const char* abrangencia;
        const char* consulta;
        const char* esperado;
    };
    const char* movimentos =
        "SELECT string_agg(CAST(num_fmovto_ecf AS VARCHAR), ',' ORDER BY num_fmovto_ecf) "
        "FROM tab_fmovto_ecf";
    const char* documentos =
        "SELECT string_agg(CAST(cod_fdocto_fiscal AS VARCHAR), ',' ORDER BY cod_fdocto_fiscal) "
        "FROM tab_fdocto_fiscal";
    // Each scope reads as kind (3), establishment (14), unit (3), altered flag (1) and system
    // (10). For example, DFI11111111000272000S means fiscal documents of establishment
    // 11111111000272, any unit, altered rows included. It removes only document 2, so 1 and 3 to
    // 10 stay.
    const Caso casos[] = {
        // Unit 1 only, altered rows too: movements 2 (unit 2), 3 (April), 4 (B) stay.
        {"ECF00000000000000001SVOLMERIK  ", movimentos, "2,3,4"},
        {"ECF00000000000000001SVOLMERIK  ",
         "SELECT string_agg(concat(left(cod_fcontribuinte, 1), ':', num_ecf), ',' "
         "ORDER BY cod_fcontribuinte, num_ecf) FROM tab_freducaoz_old",
         "1:2,2:1"},
        {"ECF00000000000000001SVOLMERIK  ", "SELECT count(*) FROM tab_fdocto_fiscal", "10"},
        // Establishment A2 only.
        {"DFI11111111000272000SVOLMERIK  ", documentos, "1,3,4,5,6,7,8,9,10"},
        // Altered documents go too with "S"; the ECF movement is not touched.
        {"DFI00000000000000000SVOLMERIK  ", documentos, "3,6,7,8,10"},
        {"DFI00000000000000000SVOLMERIK  ", "SELECT count(*) FROM tab_fmovto_ecf", "5"},
        // The inventory of the period, complements with it; the altered position stays.
        {"INV00000000000000000NVOLMERIK  ",
         "SELECT string_agg(cod_fproduto, ',') FROM tab_finventario", "PROD2"},
        {"INV00000000000000000NVOLMERIK  ",
         "SELECT string_agg(cod_fproduto, ',') FROM tab_finventario_complemento", "PROD2"},
        {"INV00000000000000000NVOLMERIK  ", "SELECT count(*) FROM tlg_finventario", "0"},
    };
    for (const Caso& c : casos) {
        // Every case starts from fresh data, because the purge of the case before has already
        // deleted rows. That is also why one scope can be repeated with another query.
        Preparar();
        InserirMovimento();
        const qint64 id = Agendar(ContribuinteA(), QStringLiteral("0"), kMarco, kFimMarco,
                                  QString::fromLatin1(c.abrangencia));
        Trabalhar();
        EXPECT_EQ(Status(id), QStringLiteral("99")) << c.abrangencia;
        EXPECT_EQ(Valor(QString::fromLatin1(c.consulta)), QString::fromLatin1(c.esperado))
            << c.abrangencia << " " << c.consulta;
    }
}

TEST_F(RunnerLimpeza, FailureRollsEveryStatementBack) {
    const QString antes = Contagens();
    // The mirror of the other documents is missing: both purges fail half-way.
    SQL(QStringLiteral("ALTER TABLE tlg_fdocto_ex RENAME TO tlg_fdocto_ex_ausente"));
    auto c = Conexao();
    TLimpaMovimentoFiscal limpeza(c.get());
    // Both stay empty if nothing is thrown, and then the checks on them below fail, so a purge
    // that wrongly succeeds is noticed.
    QString mensagem, detalhe;
    try {
        limpeza.LimparMovimentoFiscalPeriodo(ContribuinteA(), QString(), SistemaXML(), kMarco,
                                             kFimMarco, true, true);
    } catch (const EVorstalDBError& e) {
        mensagem = e.Message;
        detalhe = e.Message2;
    }
    // The second purge goes through the queue while the table is still renamed, so the same
    // failure is tested as the runner handles it.
    const qint64 id = Agendar(ContribuinteA(), QStringLiteral("0"), kMarco, kFimMarco,
                              QStringLiteral("DFI00000000000000000SVOLMERIK  "));
    Trabalhar();
    // The name must be back before the final count, because Contagens reads tlg_fdocto_ex too.
    SQL(QStringLiteral("ALTER TABLE tlg_fdocto_ex_ausente RENAME TO tlg_fdocto_ex"));

    EXPECT_EQ(mensagem, QStringLiteral("Ocorreu um erro na execução da instrução SQL.\n\r"));
    EXPECT_TRUE(detalhe.contains(QStringLiteral("tlg_fdocto_ex"))) << detalhe.toStdString();
    EXPECT_EQ(Status(id), QStringLiteral("02"));
    const QStringList fases = Fases(id);
    ASSERT_FALSE(fases.isEmpty());
    // Only the last phase is checked, since phases reached before the failure may be on record as
    // well.
    EXPECT_TRUE(fases.last().startsWith(QStringLiteral("999:")));
    EXPECT_TRUE(fases.last().contains(QStringLiteral("tlg_fdocto_ex")))
        << fases.last().toStdString();
    // One comparison covers both attempts: rows deleted by either of them before its failing
    // statement would lower a count.
    EXPECT_EQ(Contagens(), antes);
}
