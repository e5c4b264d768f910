// A table filled by one long transaction gets its statistics within that transaction, at the
// counting interval, and again only once it has outgrown them; the load stays uncommitted, and
// never waits on another load holding the analysis lock.

#include <gtest/gtest.h>

#include <QScopeGuard>
#include <QThread>
#include <exception>
#include <thread>

#include "ConexaoServidorTeste.h"
#include "U_ClientDataSet.h"
#include "U_EstatisticasCarga.h"
#include "ValorConsulta.h"

namespace {

template <class Contexto>
class EstatisticasCarga : public ::testing::Test {
  protected:
    void SetUp() override {
        TesteBanco::Executar(QStringLiteral("drop schema if exists %1 cascade; create schema %1")
                                 .arg(EsquemaTeste()));
        c = Contexto::Criar();
        c->ExecutarSQL(QStringLiteral(
            "create table tab_fcarga (id int8 primary key, cod_fcontribuinte varchar(14) not null, "
            "texto varchar(200))"));
    }

    qint64 Numero(const QString& sql) {
        TClientDataSet ds;
        c->AbrirSQL(sql, ds);
        return ds.Fields(0)->Value().toLongLong();
    }
    void Inserir(int De, int Ate) {
        c->ExecutarSQL(QStringLiteral("insert into tab_fcarga select g, '11111111000191', "
                                      "repeat('x', 150) from generate_series(%1, %2) g")
                           .arg(De)
                           .arg(Ate));
    }
    qint64 ColunasComEstatistica() {
        return Numero(QStringLiteral("select count(*) from pg_stats where schemaname = '%1' and "
                                     "tablename = 'tab_fcarga'")
                          .arg(EsquemaTeste()));
    }
    // The rows the statistics were taken on (-1: never taken).
    qint64 LinhasAnalisadas() {
        return Numero(QStringLiteral(
            "select reltuples::int8 from pg_class where oid = to_regclass('tab_fcarga')"));
    }

    TPastaAplicacaoTeste app;
    std::unique_ptr<TConexaoServidor> c;
};

using ContextosEstatisticas = ::testing::Types<TContextoDBO, TContextoDBX>;
TYPED_TEST_SUITE(EstatisticasCarga, ContextosEstatisticas, TNomeContexto);

TYPED_TEST(EstatisticasCarga, AnalysesAtTheIntervalWhenMissingOrOutgrownWithinTheTransaction) {
    auto& c = *this->c;
    TEstatisticasCarga estatisticas(QStringLiteral("tab_fcarga"), 10);
    const auto registrar = [&](int vezes) {
        for (int i = 0; i < vezes; ++i)
            estatisticas.RegistrarLinha(&c);
    };
    c.StartTransaction();
    this->Inserir(1, 10);
    registrar(9);
    EXPECT_EQ(this->ColunasComEstatistica(), 0) << "before the interval";
    registrar(1);
    EXPECT_EQ(this->ColunasComEstatistica(), 3) << "missing: taken at the interval";
    EXPECT_EQ(this->LinhasAnalisadas(), 10);

    this->Inserir(11, 15);
    registrar(10);
    EXPECT_EQ(this->LinhasAnalisadas(), 10) << "grown, but not past twice the pages counted";

    this->Inserir(16, 2000);
    registrar(9);
    EXPECT_EQ(this->LinhasAnalisadas(), 10) << "outgrown, before the interval";
    registrar(1);
    EXPECT_EQ(this->LinhasAnalisadas(), 2000) << "outgrown: taken again";

    ASSERT_TRUE(c.InTransaction()) << "the load was committed";
    c.RollBackTransaction();
    EXPECT_EQ(this->Numero(QStringLiteral("select count(*) from tab_fcarga")), 0);
    EXPECT_EQ(this->ColunasComEstatistica(), 0) << "undone with the load";

    c.StartTransaction();
    this->Inserir(1, 10);
    registrar(10);
    EXPECT_EQ(this->ColunasComEstatistica(), 3) << "taken again after the undo";
    c.RollBackTransaction();
}

TYPED_TEST(EstatisticasCarga, ALoadFindingTheAnalysisLockHeldGoesOnWithoutWaiting) {
    auto& c = *this->c;
    auto outra = TypeParam::Criar();
    outra->StartTransaction();
    outra->ExecutarSQL(QStringLiteral("lock table tab_fcarga in share update exclusive mode"));
    TEstatisticasCarga estatisticas(QStringLiteral("tab_fcarga"), 1);
    c.StartTransaction();
    // No limit to a lock's wait: waiting for the analysis lock would hang, which the ctest
    // timeout reports.
    c.ExecutarSQL(QStringLiteral("set local lock_timeout = 0"));
    this->Inserir(1, 10);
    estatisticas.RegistrarLinha(&c);
    EXPECT_EQ(this->ColunasComEstatistica(), 0);

    outra->RollBackTransaction();
    estatisticas.RegistrarLinha(&c);
    EXPECT_EQ(this->ColunasComEstatistica(), 3) << "taken at the next interval";
    c.RollBackTransaction();
}

}  // namespace

// A table another session filled and the server vacuumed (its pages and rows counted anew, its
// columns not analysed) is analysed again before a month's statements: the page count alone
// looks current, while the columns still describe the table before the load.
TYPED_TEST(EstatisticasCarga, AMonthStepAnalysesATableVacuumedButNotAnalysedSinceItsLoad) {
    auto& c = *this->c;
    this->Inserir(1, 10);
    c.ExecutarSQL(QStringLiteral("analyze tab_fcarga"));
    TesteBanco::Executar(
        QStringLiteral("set search_path to %1; insert into tab_fcarga select g, '22222222000191', "
                       "repeat('x', 150) from generate_series(11, 5000) g; select "
                       "pg_stat_force_next_flush()")
            .arg(EsquemaTeste()));
    TesteBanco::Executar(QStringLiteral("vacuum %1.tab_fcarga").arg(EsquemaTeste()));
    const auto contribuintes = [&] {
        return this->Numero(
            QStringLiteral(
                "select coalesce(array_length(most_common_vals::text::text[], 1), 0) from pg_stats "
                "where schemaname = '%1' and tablename = 'tab_fcarga' and attname = "
                "'cod_fcontribuinte'")
                .arg(EsquemaTeste()));
    };
    ASSERT_EQ(this->LinhasAnalisadas(), 5000);  // the vacuum counted the rows
    ASSERT_EQ(contribuintes(), 1);              // the columns still hold one taxpayer
    c.ExecutarSQL(TEstatisticasCarga::SQLAtualizarMes(
        {{QStringLiteral("tab_fcarga"), {QStringLiteral("cod_fcontribuinte")}}}));
    EXPECT_EQ(contribuintes(), 2);
}

// The month step's question, asked as a session keeps it prepared, answers 1 exactly when the
// block would analyse: no statistics, then current ones, then a table grown past the growth.
TYPED_TEST(EstatisticasCarga, TheMonthQuestionAnswersWhenTheBlockWouldAnalyse) {
    auto& c = *this->c;
    const std::vector<TEstatisticasCarga::TTabelaMes> tabelas = {
        {QStringLiteral("tab_fcarga"), {QStringLiteral("cod_fcontribuinte")}},
        {QStringLiteral("tab_nao_existe"), {}}};
    const QString pergunta = TEstatisticasCarga::SQLMesDesatualizado(tabelas, 1.5);
    const auto desatualizada = [&] {
        TClientDataSet ds;
        c.AbrirInstrucao({pergunta, pergunta, {}}, ds);
        return ds.Fields(0)->Value().toLongLong();
    };
    this->Inserir(1, 1000);
    EXPECT_EQ(desatualizada(), 1) << "no statistics";
    c.ExecutarSQL(TEstatisticasCarga::SQLAtualizarMes(tabelas, 1.5));
    ASSERT_EQ(this->LinhasAnalisadas(), 1000);
    EXPECT_EQ(desatualizada(), 0) << "just taken";
    this->Inserir(1001, 1300);
    EXPECT_EQ(desatualizada(), 0) << "grown by less than half";
    this->Inserir(1301, 2000);
    EXPECT_EQ(desatualizada(), 1) << "doubled";
    c.ExecutarSQL(TEstatisticasCarga::SQLAtualizarMes(tabelas, 1.5));
    EXPECT_EQ(this->LinhasAnalisadas(), 2000);
    EXPECT_EQ(desatualizada(), 0) << "taken again";
}

// A run that does not wait leaves a table whose analysis lock another session holds, and its
// transaction goes on; once the lock is free the same block analyses it.
TYPED_TEST(EstatisticasCarga, AMonthStepThatDoesNotWaitLeavesALockedTableForLater) {
    auto& c = *this->c;
    this->Inserir(1, 1000);
    const std::vector<TEstatisticasCarga::TTabelaMes> tabelas = {
        {QStringLiteral("tab_fcarga"), {QStringLiteral("cod_fcontribuinte")}}};
    const QString bloco = TEstatisticasCarga::SQLAtualizarMes(tabelas, 1.5, true);
    QString naOutraSessao =
        QStringLiteral(
            "set search_path to %1; begin; %2; insert into tab_fcarga values (5001, "
            "'11111111000191', 'depois'); commit")
            .arg(EsquemaTeste(), bloco);
    // The question of a run that does not wait answers 0 while the table is not to be had.
    const QString pergunta = TEstatisticasCarga::SQLMesDesatualizado(tabelas, 1.5, true);
    PGconn* outra = PQconnectdb(TesteBanco::ConnInfo().toUtf8().constData());
    const auto fechar = qScopeGuard([outra] { PQfinish(outra); });
    ASSERT_EQ(
        ValorConsulta(
            outra,
            QStringLiteral("select set_config('search_path', '%1', false)").arg(EsquemaTeste())),
        EsquemaTeste());
    c.StartTransaction();
    c.ExecutarSQL(QStringLiteral("lock table tab_fcarga in share update exclusive mode"));
    EXPECT_EQ(ValorConsulta(outra, pergunta), QStringLiteral("0"));
    TesteBanco::Executar(naOutraSessao);
    c.CommitTransaction();
    EXPECT_EQ(ValorConsulta(outra, pergunta), QStringLiteral("1"));
    EXPECT_EQ(this->LinhasAnalisadas(), -1);
    EXPECT_EQ(this->Numero(QStringLiteral("select count(*) from tab_fcarga")), 1001);

    TesteBanco::Executar(naOutraSessao.replace(QStringLiteral("5001"), QStringLiteral("5002")));
    EXPECT_EQ(this->LinhasAnalisadas(), 1001);
}

// Two sessions storing documents at once find the table due together: the one that waited for
// the other's analysis asks again once it has the lock, and analyses nothing.
TYPED_TEST(EstatisticasCarga, AMonthStepThatWaitedForAnotherAnalysisTakesItsFigures) {
    auto& c = *this->c;
    this->Inserir(1, 1000);
    const std::vector<TEstatisticasCarga::TTabelaMes> tabelas = {
        {QStringLiteral("tab_fcarga"), {QStringLiteral("cod_fcontribuinte")}}};
    const QString bloco = TEstatisticasCarga::SQLAtualizarMes(tabelas, 1.5);
    const QString analises =
        QStringLiteral("select pg_stat_get_analyze_count(to_regclass('%1.tab_fcarga'))")
            .arg(EsquemaTeste());
    c.StartTransaction();
    c.ExecutarSQL(bloco);
    ASSERT_EQ(this->Numero(analises), 1);

    std::exception_ptr falha;
    std::thread outra([&] {
        try {
            TesteBanco::Executar(
                QStringLiteral("set search_path to %1; %2").arg(EsquemaTeste(), bloco));
        } catch (...) {
            falha = std::current_exception();
        }
    });
    // The other session waits for the lock this transaction keeps (no time is asserted: the
    // ctest timeout ends a wait that never comes).
    while (this->Numero(QStringLiteral("select count(*) from pg_locks where not granted and "
                                       "relation = to_regclass('%1.tab_fcarga')")
                            .arg(EsquemaTeste())) == 0)
        QThread::msleep(20);
    c.CommitTransaction();
    outra.join();
    if (falha)
        std::rethrow_exception(falha);
    EXPECT_EQ(this->Numero(analises), 1) << "analysed again by the session that waited";
    EXPECT_EQ(this->LinhasAnalisadas(), 1000);
}
