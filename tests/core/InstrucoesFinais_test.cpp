// The statements that end a transaction (ExecutarInstrucoesFinais, then CommitTransaction) on
// every access path: a refused statement, a refused COMMIT and a session lost at the COMMIT give
// the same failure, index, log lines and stored rows as ExecutarInstrucoes followed by
// CommitTransaction; the direct path sends the COMMIT in the statements' round trip.

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <functional>
#include <type_traits>
#include <vector>

#include "ConexaoServidorTeste.h"
#include "U_ClientDataSet.h"
#include "U_ErroServidor.h"
#include "U_VorstalException.h"

namespace {

// What a run left: the failure raised and where, the log lines it added (without their time)
// and the rows stored, as another session sees them.
struct TDesfechoRodada {
    QString Onde;
    QString Tipo;
    QString Mensagem;
    QString Detalhe;
    int IndiceFalha = -2;
    QStringList Log;
    bool EmTransacao = false;
    QString Gravados;

    bool operator==(const TDesfechoRodada&) const = default;
};

std::ostream& operator<<(std::ostream& o, const TDesfechoRodada& d) {
    return o << d.Onde.toStdString() << " | " << d.Tipo.toStdString() << " | "
             << d.Mensagem.toStdString() << " | " << d.Detalhe.toStdString() << " | "
             << d.IndiceFalha << " | " << d.Log.join(QStringLiteral(" // ")).toStdString() << " | "
             << d.EmTransacao << " | " << d.Gravados.toStdString();
}

template <class Contexto>
class InstrucoesFinais : public ::testing::Test {
  protected:
    void SetUp() override {
        TesteBanco::Executar(
            QStringLiteral(
                "drop schema if exists %1 cascade; create schema %1; "
                "create table %1.tab_ffinal (id int primary key, "
                "  ref int references %1.tab_ffinal (id) deferrable initially deferred); "
                "insert into %1.tab_ffinal values (1, null); "
                // A row whose value is 666 ends the session when its transaction commits.
                "create function %1.fnc_ffinal() returns trigger language plpgsql as "
                "$$ begin perform pg_terminate_backend(pg_backend_pid()); return null; end $$; "
                "create constraint trigger trg_ffinal after insert on %1.tab_ffinal "
                "  deferrable initially deferred for each row when (new.id = 666) "
                "  execute function %1.fnc_ffinal()")
                .arg(EsquemaTeste()));
        c = Contexto::Criar();
    }

    QString Gravados() {
        auto outra = Contexto::Criar();
        TClientDataSet ds;
        outra->AbrirSQL(QStringLiteral("select string_agg(id::text, ',' order by id) from "
                                       "tab_ffinal"),
                        ds);
        outra->RollBackTransaction();
        return ds.Fields(0)->AsString();
    }

    // The rows given (id, ref) as inserts of one shape, ended by ExecutarInstrucoesFinais or by
    // ExecutarInstrucoes, then committed; with `Iniciada`, after StartTransaction.
    TDesfechoRodada Rodar(const std::vector<std::pair<int, QString>>& Linhas, bool Finais,
                          bool Iniciada) {
        const QString texto = QStringLiteral("insert into tab_ffinal (id, ref) values ($1, $2)");
        std::vector<TInstrucaoParametrizada> instrucoes;
        for (const auto& [id, ref] : Linhas)
            instrucoes.push_back({QStringLiteral("insert into tab_ffinal (id, ref) values (%1, %2)")
                                      .arg(id)
                                      .arg(ref.isEmpty() ? QStringLiteral("null") : ref),
                                  texto,
                                  {QByteArray::number(id),
                                   ref.isEmpty() ? std::optional<QByteArray>() : ref.toUtf8()}});
        const qsizetype antes = app.LinhasLog().size();
        TDesfechoRodada d;
        d.Onde = QStringLiteral("nenhum");
        int falha = -2;
        const auto anotar = [&](const QString& onde, const QString& tipo,
                                const EVorstalException& e) {
            d.Onde = onde;
            d.Tipo = tipo;
            d.Mensagem = e.Message;
            d.Detalhe = e.Message2;
        };
        QString etapa = QStringLiteral("instruções");
        try {
            if (Iniciada)
                c->StartTransaction();
            if (Finais)
                c->ExecutarInstrucoesFinais(instrucoes, falha);
            else
                c->ExecutarInstrucoes(instrucoes, falha);
            etapa = QStringLiteral("confirmação");
            c->CommitTransaction();
        } catch (const EErroServidorBD& e) {
            anotar(etapa, QStringLiteral("EErroServidorBD"), e);
        } catch (const EVorstalDBError& e) {
            anotar(etapa, QStringLiteral("EVorstalDBError"), e);
        } catch (const EVorstalException& e) {
            anotar(etapa, QStringLiteral("EVorstalException"), e);
        }
        d.IndiceFalha = falha;
        d.EmTransacao = c->InTransaction();
        if (d.EmTransacao)
            c->RollBackTransaction();
        static const QRegularExpression hora(QStringLiteral("\\[\\d\\d:\\d\\d:\\d\\d\\]"));
        for (QString l : app.LinhasLog().mid(antes))
            d.Log << l.remove(hora);
        d.Gravados = Gravados();
        // The rows of a run that stored them go, for the next run.
        TesteBanco::Executar(
            QStringLiteral("delete from %1.tab_ffinal where id <> 1").arg(EsquemaTeste()));
        return d;
    }

    TPastaAplicacaoTeste app;
    std::unique_ptr<TConexaoServidor> c;
};

using Contextos = ::testing::Types<TContextoDBO, TContextoDBX>;
TYPED_TEST_SUITE(InstrucoesFinais, Contextos, TNomeContexto);

TYPED_TEST(InstrucoesFinais, EndTheTransactionAsTheStatementsAndTheCommitDoOneByOne) {
    struct Caso {
        const char* nome;
        std::vector<std::pair<int, QString>> linhas;
        QString gravados;  // after the run, as the other session sees them
    };
    const Caso casos[] = {
        {"all accepted", {{20, {}}, {21, QStringLiteral("20")}, {22, {}}}, "1,20,21,22"},
        {"a duplicate key in the middle", {{20, {}}, {1, {}}, {22, {}}}, "1"},
        {"a duplicate key first", {{1, {}}, {21, {}}}, "1"},
        {"the commit refused (deferred key)", {{20, {}}, {21, QStringLiteral("99")}}, "1"},
        {"the session ends at the commit", {{20, {}}, {666, {}}}, "1"},
    };
    for (const Caso& k : casos) {
        for (const bool iniciada : {false, true}) {
            // Twice each: the second time the rows of one shape go joined in one statement.
            for (int vez = 0; vez < 2; ++vez) {
                SCOPED_TRACE(std::string(k.nome) + (iniciada ? ", started" : ", opened") +
                             ", round " + std::to_string(vez));
                const TDesfechoRodada umAUm = this->Rodar(k.linhas, false, iniciada);
                const TDesfechoRodada finais = this->Rodar(k.linhas, true, iniciada);
                EXPECT_EQ(finais, umAUm);
                EXPECT_EQ(finais.Gravados, k.gravados);
                EXPECT_FALSE(finais.EmTransacao && finais.Onde == QLatin1String("confirmação"));
            }
        }
    }
}

TEST(InstrucoesFinaisDBO, TheCommitGoesWithTheStatementsAndCommitTransactionSendsNothing) {
    TPastaAplicacaoTeste app;
    TesteBanco::Executar(QStringLiteral("drop schema if exists %1 cascade; create schema %1; "
                                        "create table %1.tab_ffinal (id int primary key)")
                             .arg(EsquemaTeste()));
    auto c = TContextoDBO::Criar();
    auto outra = TContextoDBO::Criar();
    const auto vistos = [&] {
        TClientDataSet ds;
        outra->AbrirSQL(QStringLiteral("select count(*) from tab_ffinal"), ds);
        outra->RollBackTransaction();
        return ds.Fields(0)->AsInteger();
    };
    const QString texto = QStringLiteral("insert into tab_ffinal values ($1)");
    const std::vector<TInstrucaoParametrizada> instrucoes = {
        {QStringLiteral("insert into tab_ffinal values (1)"), texto, {QByteArray("1")}},
        {QStringLiteral("insert into tab_ffinal values (2)"), texto, {QByteArray("2")}}};
    c->StartTransaction();
    int falha = -2;
    c->ExecutarInstrucoesFinais(instrucoes, falha);
    EXPECT_EQ(falha, -1);
    // Committed with them; open for the caller until it commits.
    EXPECT_EQ(vistos(), 2);
    EXPECT_TRUE(c->InTransaction());
    c->CommitTransaction();
    EXPECT_FALSE(c->InTransaction());
    // The next statement opens a transaction of its own, which a rollback undoes.
    c->ExecutarSQL(QStringLiteral("insert into tab_ffinal values (3)"));
    EXPECT_TRUE(c->InTransaction());
    c->RollBackTransaction();
    EXPECT_EQ(vistos(), 2);
}

}  // namespace
