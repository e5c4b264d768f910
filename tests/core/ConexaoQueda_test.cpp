// A session that drops, on every access path: a transaction lost with its
// session fails until it is rolled back and nothing of it runs on a new
// session; outside a transaction the connection comes back by itself.

#include <gtest/gtest.h>

#include <functional>
#include <type_traits>

#include "ConexaoServidorTeste.h"
#include "U_ClientDataSet.h"
#include "U_ErroServidor.h"
#include "U_VorstalException.h"

namespace {

// The text every lost-transaction failure carries.
const QString kCaiu = QStringLiteral("A conexão com o servidor caiu");

// Cuts a live session from outside and checks what the connection object does next. Each test is
// compiled once for the direct context and once for the driver context, and c is the connection
// under test. TesteBanco ends the server process from its own session, so c finds out only when it
// is next used or asked. What really stayed in the database is read through a third, fresh
// connection, which cannot see uncommitted work.
template <class Contexto>
class ConexaoQueda : public ::testing::Test {
  protected:
    // The table, its single row with valor 10, the sequence and the procedure exist before c
    // connects, so losing c's session cannot take them away.
    void SetUp() override {
        TesteBanco::Executar(
            QStringLiteral("drop schema if exists %1 cascade; create schema %1; "
                           "create table %1.tab_fqueda (id int primary key, valor int); "
                           "insert into %1.tab_fqueda values (1, 10); "
                           "create sequence %1.seq_fqueda; "
                           "create procedure %1.prc_fqueda(p int) language sql as "
                           "$$ update %1.tab_fqueda set valor = p where id = 1 $$")
                .arg(EsquemaTeste()));
        c = Contexto::Criar();
    }

    // The first column of the first row, through this test's connection.
    QString Valor(const QString& sql) {
        // An empty result gives a null string. The query also opens a transaction on c when none
        // is open, which several tests rely on or have to end.
        TClientDataSet ds;
        c->AbrirSQL(sql, ds);
        return ds.IsEmpty() ? QString() : ds.Fields(0)->AsString();
    }
    // What another session sees (committed work only).
    QString ValorOutraSessao(const QString& sql) {
        // A new connection is opened for each call, and the transaction its query started is
        // rolled back before it closes.
        auto outra = Contexto::Criar();
        TClientDataSet ds;
        outra->AbrirSQL(sql, ds);
        outra->RollBackTransaction();
        return ds.IsEmpty() ? QString() : ds.Fields(0)->AsString();
    }
    // Ends the connection's server process, as an administrator would, and
    // waits until it is gone.
    void Derrubar(const QString& pid) {
        // The second argument lets the server wait up to 5000 ms for the process to end. Without
        // the wait, the next statement could still reach the old session and succeed.
        TesteBanco::Executar(QStringLiteral("select pg_terminate_backend(%1, 5000)").arg(pid));
    }

    TPastaAplicacaoTeste app;
    std::unique_ptr<TConexaoServidor> c;
};

// Scripts and procedure calls exist on the direct path only.
template <class Contexto>
constexpr bool kTemScripts = std::is_same_v<Contexto, TContextoDBO>;

using Contextos = ::testing::Types<TContextoDBO, TContextoDBX>;
TYPED_TEST_SUITE(ConexaoQueda, Contextos, TNomeContexto);

TYPED_TEST(ConexaoQueda, ALostTransactionFailsUntilRolledBackAndNothingOfItStays) {
    // The base class depends on the template parameter, so its members need "this->" to be found.
    auto& c = *this->c;
    using Envio = std::function<void(TConexaoServidor&, const QString&)>;
    // Each way of sending SQL gets the same signature, so one loop can drive them all. For the
    // procedure the string is its argument: "20" is converted to the number 20.
    const Envio instrucao = [](TConexaoServidor& k, const QString& s) { k.ExecutarSQL(s); };
    const Envio consulta = [](TConexaoServidor& k, const QString& s) {
        TClientDataSet ds;
        k.AbrirSQL(s, ds);
    };
    const Envio script = [](TConexaoServidor& k, const QString& s) { k.ExecutarScript(s); };
    const Envio procedure = [](TConexaoServidor& k, const QString& s) {
        k.ExecutarProcedure(QStringLiteral("prc_fqueda"), {s.toLongLong()});
    };
    struct Caso {
        const char* nome;
        Envio envio;
        bool consulta;  // a query raises the driver's exception, the others their own
        bool soCaminhoDireto;
        QString escrita;   // before the drop
        QString seguinte;  // after it, and again after the rollback
    };
    // The "for update" case changes no data, but its row lock still belongs to the transaction, so
    // it must be lost like the writes.
    const Caso casos[] = {
        {"statement", instrucao, false, false,
         QStringLiteral("update tab_fqueda set valor = 20 where id = 1"),
         QStringLiteral("update tab_fqueda set valor = 30 where id = 1")},
        {"update returning through a query", consulta, true, false,
         QStringLiteral("update tab_fqueda set valor = 20 where id = 1 returning valor"),
         QStringLiteral("update tab_fqueda set valor = 30 where id = 1 returning valor")},
        {"select for update", consulta, true, false,
         QStringLiteral("select valor from tab_fqueda where id = 1 for update"),
         QStringLiteral("select valor from tab_fqueda where id = 1 for update")},
        {"script", script, false, true,
         QStringLiteral("update tab_fqueda set valor = 20 where id = 1;"),
         QStringLiteral("update tab_fqueda set valor = 30 where id = 1;")},
        {"procedure", procedure, false, true, QStringLiteral("20"), QStringLiteral("30")},
    };
    for (const Caso& k : casos) {
        // The driver path refuses scripts and procedures outright, which would hide the behaviour
        // tested here.
        if (k.soCaminhoDireto && !kTemScripts<TypeParam>)
            continue;
        SCOPED_TRACE(k.nome);
        // The previous case committed its change, so the row goes back to 10. That commit also
        // released c's row lock, and this update from another session does not have to wait.
        TesteBanco::Executar(
            QStringLiteral("update %1.tab_fqueda set valor = 10").arg(EsquemaTeste()));
        c.StartTransaction();
        // Read after the transaction starts, so it names the session that will hold the write.
        const QString pid = this->Valor(QStringLiteral("select pg_backend_pid()"));
        k.envio(c, k.escrita);
        this->Derrubar(pid);
        EXPECT_FALSE(c.Conectado()) << "the dropped session is seen as it is";

        // Every statement fails until the rollback, whatever sends it.
        for (int vez = 0; vez < 2; ++vez) {
            // Tried twice because the first failure must not clear the lost state. If it did, the
            // second attempt would run on a new session as though the earlier write were still
            // there.
            try {
                k.envio(c, k.seguinte);
                ADD_FAILURE() << "a statement of a lost transaction must raise";
            } catch (const EErroServidorBD& e) {
                EXPECT_TRUE(k.consulta);
                EXPECT_TRUE(e.Message.contains(kCaiu)) << e.Message.toStdString();
            } catch (const EVorstalDBError& e) {
                EXPECT_FALSE(k.consulta);
                EXPECT_TRUE(e.Message.contains(kCaiu)) << e.Message.toStdString();
            }
            // A harmless read is refused as well; success would suggest that the transaction is
            // still alive.
            EXPECT_THROW(this->Valor(QStringLiteral("select 1")), EErroServidorBD);
            EXPECT_TRUE(c.InTransaction()) << "open until the caller ends it";
        }
        // The commit has to raise, or the caller would believe the work was saved. The 10 read
        // next shows that the 20 was lost and the 30 did not slip through.
        EXPECT_THROW(c.CommitTransaction(), EVorstalDBError);
        EXPECT_FALSE(c.InTransaction());
        EXPECT_EQ(this->ValorOutraSessao(QStringLiteral("select valor from tab_fqueda")),
                  QStringLiteral("10"));

        // A commit that raised ended the transaction; so does a rollback.
        c.StartTransaction();
        this->Valor(QStringLiteral("select 1"));
        // The inner query runs first, so the process ended is the one serving this transaction.
        this->Derrubar(this->Valor(QStringLiteral("select pg_backend_pid()")));
        EXPECT_THROW(this->Valor(QStringLiteral("select 1")), EErroServidorBD);
        c.RollBackTransaction();
        EXPECT_FALSE(c.InTransaction());
        // The statement that was refused before the rollback now runs on a new session.
        k.envio(c, k.seguinte);
        c.CommitTransaction();
        // Cases whose second text contains 30 leave 30 behind; the locking select leaves the 10
        // from the reset.
        EXPECT_EQ(this->ValorOutraSessao(QStringLiteral("select valor from tab_fqueda")),
                  QLatin1String(k.seguinte.contains(QLatin1String("30")) ? "30" : "10"));
    }
    EXPECT_FALSE(this->app.LinhasLogCom(kCaiu).isEmpty());
}

TYPED_TEST(ConexaoQueda, AStatementThatMeetsTheDropRunsOnceMoreOnlyOutsideATransaction) {
    auto& c = *this->c;
    // Ends its own session the first time only.
    const QString suicida = QStringLiteral(
        "select case when nextval('seq_fqueda') = %1 then "
        "pg_terminate_backend(pg_backend_pid()) end as x");
    for (const bool emTransacao : {false, true}) {
        SCOPED_TRACE(emTransacao ? "inside a transaction" : "outside a transaction");
        // The false makes the next nextval return 1 itself, so each round starts its count afresh.
        TesteBanco::Executar(
            QStringLiteral("select setval('%1.seq_fqueda', 1, false)").arg(EsquemaTeste()));
        // The first round's select leaves a transaction open, which must end before the second
        // round starts its own.
        c.RollBackTransaction();
        if (emTransacao) {
            c.StartTransaction();
            // This gives the transaction work to lose: repeating the later select alone on a new
            // session would silently drop this update.
            c.ExecutarSQL(QStringLiteral("update tab_fqueda set valor = 20 where id = 1"));
            EXPECT_THROW(this->Valor(suicida.arg(1)), EErroServidorBD);
            EXPECT_THROW(c.CommitTransaction(), EVorstalDBError);
            EXPECT_EQ(this->ValorOutraSessao(QStringLiteral("select valor from tab_fqueda")),
                      QStringLiteral("10"));
        } else {
            // The caller sees no error, just the null from the second run as an empty string.
            EXPECT_EQ(this->Valor(suicida.arg(1)), QString());
        }
        // Run once more on a new session only outside a transaction.
        EXPECT_EQ(this->ValorOutraSessao(QStringLiteral("select last_value from seq_fqueda")),
                  QLatin1String(emTransacao ? "1" : "2"));
    }
}

TYPED_TEST(ConexaoQueda, OutsideATransactionTheConnectionComesBackWithItsSettings) {
    auto& c = *this->c;
    const QString pid = this->Valor(QStringLiteral("select pg_backend_pid()"));
    // Reading the process number opened a transaction; ending it puts the drop outside any
    // transaction.
    c.CommitTransaction();
    this->Derrubar(pid);
    EXPECT_FALSE(c.Conectado());
    // The query itself brings the connection back, with no call to AbrirConexao.
    EXPECT_EQ(this->Valor(QStringLiteral("select valor from tab_fqueda")), QStringLiteral("10"));
    EXPECT_TRUE(c.Conectado());
    EXPECT_NE(this->Valor(QStringLiteral("select pg_backend_pid()")), pid);
    // A new server session starts from default settings, so the schema and date style must be
    // applied again on reconnecting.
    EXPECT_EQ(this->Valor(QStringLiteral("select current_schema()")), EsquemaTeste());
    EXPECT_EQ(this->Valor(QStringLiteral("show DateStyle")), QStringLiteral("ISO, DMY"));

    // A statement outside a transaction, too.
    const QString outro = this->Valor(QStringLiteral("select pg_backend_pid()"));
    c.RollBackTransaction();
    this->Derrubar(outro);
    // The result is the row count, 1 for the table's single row, and it comes from the new
    // session.
    EXPECT_EQ(c.ExecutarSQL(QStringLiteral("update tab_fqueda set valor = 40")), 1);
    c.CommitTransaction();
    EXPECT_EQ(this->ValorOutraSessao(QStringLiteral("select valor from tab_fqueda")),
              QStringLiteral("40"));
    // Nothing was lost in these drops, so the lost-transaction text must not appear in the log.
    EXPECT_TRUE(this->app.LinhasLogCom(kCaiu).isEmpty());
}

}  // namespace
