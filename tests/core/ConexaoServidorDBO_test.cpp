// What only the direct path does: scripts, procedure calls, the statement
// object, the connection check with its reconnection and wait, and the libpq
// connection keywords.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QTimer>
#include <stdexcept>

#include "CaminhosTeste.h"
#include "ConexaoServidorTeste.h"
#include "TesteBanco.h"
#include "U_BancoPrivado.h"
#include "U_ClientDataSet.h"
#include "U_ErroServidor.h"
#include "U_ProcessoServidor.h"
#include "U_SessaoPq.h"
#include "U_VorstalException.h"

namespace {

// Each test starts with an empty schema and a connection of its own from TContextoDBO. Statements
// under test go through c, while TesteBanco::Executar does what must come from outside it, such as
// rebuilding the schema or ending c's server process. What a test stored is read back with Coluna,
// usually after a commit or rollback has settled the transaction.
class ConexaoServidorDBO : public ::testing::Test {
  protected:
    void SetUp() override {
        // The schema is emptied before the test rather than after it, so a run that stopped
        // halfway leaves no table that would collide with the fixed names created below.
        TesteBanco::Executar(QStringLiteral("drop schema if exists %1 cascade; create schema %1")
                                 .arg(EsquemaTeste()));
        c = TContextoDBO::Criar();
    }

    // Walks the whole result and keeps the first field of each row as text, so an empty result
    // gives an empty list. Tests that must tell a null from an empty text do it in the SQL, with
    // coalesce.
    QStringList Coluna(TConexaoServidor& conexao, const QString& sql) {
        TClientDataSet ds;
        conexao.AbrirSQL(sql, ds);
        QStringList r;
        for (ds.First(); !ds.Eof(); ds.Next())
            r << ds.Fields(0)->AsString();
        return r;
    }
    QStringList Coluna(const QString& sql) { return Coluna(*c, sql); }

    // Ends this connection's server process, as an administrator would.
    void DerrubarSessao() {
        // The process id has to be asked through c itself, which means this helper runs a query on
        // c. Inside a transaction that query becomes part of it.
        const QString pid = Coluna(QStringLiteral("select pg_backend_pid()")).value(0);
        // The second argument is a timeout in milliseconds: the server waits up to five seconds
        // for the process to end, so the next statement on c meets a session already gone and not
        // one still closing.
        TesteBanco::Executar(QStringLiteral("select pg_terminate_backend(%1, 5000)").arg(pid));
    }

    // Members are destroyed in reverse order, so the connection goes first, while the application
    // folder declared here still exists.
    TPastaAplicacaoTeste app;
    std::unique_ptr<TConexaoServidor> c;
};

TEST_F(ConexaoServidorDBO, ScriptRunsSeveralStatementsAndLogsTheServersOutput) {
    c->ExecutarSQL(QStringLiteral("create table tab_fscript (id int primary key)"));
    // The notice text and the do block both hold semicolons inside quotes, which must not end a
    // statement. The server replaces % with 2, giving the text expected in the log.
    EXPECT_TRUE(c->ExecutarScript(QStringLiteral(
        "insert into tab_fscript values (1);\n"
        "insert into tab_fscript values (2);\n"
        "do $$ begin raise notice 'processado: %; ok', 2; raise notice 'INSERT feito'; end $$;")));
    EXPECT_EQ(app.LinhasLogCom(QStringLiteral("[MENSAGEM]: processado: 2; ok")).size(), 1);
    // The notice whose text begins with INSERT is expected to stay out of the log, unlike the one
    // before it.
    EXPECT_TRUE(app.LinhasLogCom(QStringLiteral("INSERT feito")).isEmpty());
    EXPECT_TRUE(c->ExecutarScript(QStringLiteral("select 1")));

    // Id 3 is new, but id 1 is already stored, so the second insert breaks the primary key after
    // the first has succeeded.
    const QString ruim = QStringLiteral(
        "insert into tab_fscript values (3); insert into "
        "tab_fscript values (1)");
    try {
        c->ExecutarScript(ruim);
        FAIL();
    } catch (const EVorstalDBError& e) {
        // The message carries the whole script and then SQLSTATE 23505, a unique violation. Just
        // the start is compared, because the text after the code comes from the server.
        EXPECT_TRUE(e.Message.startsWith(
            QStringLiteral("[TConexaoServidorDBO] Ocorreu um erro quando da execução da "
                           "instrução SQL: ") +
            ruim + QStringLiteral(" . Erro : 23505")))
            << e.Message.toStdString();
        EXPECT_TRUE(e.Message2.isEmpty());
    }
    // The failed script is undone whole, the transaction goes on.
    c->CommitTransaction();
    // The two ids of the first script survive the commit and 3 does not, so the failure undid its
    // own script without touching the earlier one.
    EXPECT_EQ(Coluna(QStringLiteral("select string_agg(id::text, ',' order by id) from "
                                    "tab_fscript")),
              QStringList{"1,2"});

    // DDL in a script commits what is pending.
    c->ExecutarSQL(QStringLiteral("insert into tab_fscript values (5)"));
    EXPECT_TRUE(c->ExecutarScript(
        QStringLiteral("create table tab_fscript2 (x int); insert into tab_fscript2 values (1);")));
    // The rollback finds nothing left to undo: ids 1, 2 and 5 make three rows, and the row the
    // script put in its new table stays too.
    c->RollBackTransaction();
    EXPECT_EQ(Coluna(QStringLiteral("select count(*) from tab_fscript")), QStringList{"3"});
    EXPECT_EQ(Coluna(QStringLiteral("select count(*) from tab_fscript2")), QStringList{"1"});
    // An empty script is answered with false, not with an exception.
    EXPECT_FALSE(c->ExecutarScript(QString()));
}

TEST_F(ConexaoServidorDBO, ProcedureCallsBindTheirParameters) {
    c->ExecutarSQL(QStringLiteral("create table tab_fproc (id int primary key, nome varchar(20))"));
    c->ExecutarSQL(
        QStringLiteral("create procedure prc_grava(p_id int, p_nome varchar) language sql as "
                       "$$ insert into tab_fproc values (p_id, p_nome) $$"));
    // The apostrophe travels as part of a bound value, so it needs no doubling and comes back
    // unchanged in the final query.
    EXPECT_TRUE(
        c->ExecutarProcedure(QStringLiteral("prc_grava"), {qint64(1), QStringLiteral("D'Água")}));
    // The package is the procedure's schema.
    EXPECT_TRUE(
        c->ExecutarProcedure(EsquemaTeste(), QStringLiteral("prc_grava"), {qint64(2), QString()}));
    // Id 1 is taken, so the insert inside the procedure fails and the error reaches the caller as
    // an exception.
    EXPECT_THROW(
        c->ExecutarProcedure(QStringLiteral("prc_grava"), {qint64(1), QStringLiteral("x")}),
        EVorstalDBError);
    // The name is not pasted into the call as text. If it were, the drop would run and the final
    // query would find no table.
    EXPECT_THROW(
        c->ExecutarProcedure(QStringLiteral("prc_grava(1,'x'); drop table tab_fproc; --"), {}),
        EVorstalDBError);
    // A blank name is refused without an exception: the call returns false and leaves one line in
    // the log.
    EXPECT_FALSE(c->ExecutarProcedure(QStringLiteral(" "), {}));
    EXPECT_EQ(app.LinhasLogCom(QStringLiteral("O Nome da Procedure é de preenchimento brigatório."))
                  .size(),
              1);
    c->CommitTransaction();
    // Both good calls are stored although two failed calls came between them and the commit. The
    // null QString of the second call arrives as a database null, not as an empty text.
    EXPECT_EQ(Coluna(QStringLiteral("select coalesce(nome, '<nulo>') from tab_fproc order by id")),
              QStringList({"D'Água", "<nulo>"}));
}

TEST_F(ConexaoServidorDBO, StatementObjectBindsNamedVariables) {
    c->ExecutarSQL(QStringLiteral(
        "create table tab_fobj (id int primary key, nome varchar(30), valor numeric(15,2))"));
    // This is a reference to the connection's own statement object, so what is set on o is what
    // ExecutarSQLObjeto runs.
    TSQLObjeto& o = c->SQLObjeto();
    // Variable names match whatever their case: ID fills :id and nome fills :Nome. The double
    // colon before numeric is a cast and must not be read as a variable.
    o.SQL = QStringLiteral(
        "insert into tab_fobj (id, nome, valor) values (:id, :Nome, :valor::numeric(15,2))");
    o.SetVariable(QStringLiteral("ID"), qint64(1));
    // The value holds an apostrophe and something that looks like a variable. It must be stored as
    // it is, not searched again for names.
    o.SetVariable(QStringLiteral("nome"), QStringLiteral("O'Brien ':id'"));
    // The raw value counts ten-thousandths, so 12345600 stands for 1234.56.
    o.SetVariable(QStringLiteral("valor"), QVariant::fromValue(Currency::FromRaw(12345600)));
    EXPECT_EQ(c->ExecutarSQLObjeto(), 1);
    try {
        // The text and variables are still set after the first run, so the same row is sent again
        // and meets its own primary key.
        c->ExecutarSQLObjeto();
        FAIL();
    } catch (const EVorstalDBAlert& e) {
        EXPECT_EQ(e.Message,
                  QStringLiteral("Já existe um registro com o código chave especificado."));
        EXPECT_TRUE(e.Message2.isEmpty());
    }
    // Clear empties the object before the next statement is set, so no variable of the insert is
    // carried into the update.
    o.Clear();
    o.SQL = QStringLiteral("update tab_fobj set nome = nome where id >= :minimo");
    o.SetVariable(QStringLiteral("minimo"), qint64(0));
    // The result is the number of rows touched. It is 1 because the failed repetition left the
    // first insert in place and the transaction usable.
    EXPECT_EQ(c->ExecutarSQLObjeto(), 1);
    c->CommitTransaction();
    EXPECT_EQ(Coluna(QStringLiteral("select nome || ' ' || valor from tab_fobj")),
              QStringList{"O'Brien ':id' 1234.56"});
    o.Clear();
    // With no statement text there is nothing to run, and the answer is 0 rows.
    EXPECT_EQ(c->ExecutarSQLObjeto(), 0);
}

// A statement waiting on the server is interrupted once the predicate answers true (or raises):
// it fails with the server's cancel error within a few seconds, only it is undone, and the
// connection goes on; a predicate that never answers true lets the statement end.
TEST_F(ConexaoServidorDBO, AnInterruptAnsweredWhileAStatementWaitsCancelsThatStatementOnly) {
    c->ExecutarSQL(QStringLiteral("create table tab_finterrompe (id int)"));
    struct Caso {
        const char* nome;
        bool transacao;  // the statement runs after an insert of the same transaction
        bool lanca;      // the predicate raises instead of answering true
        bool interrompe;
    };
    for (const Caso& k :
         {Caso{"consulta", false, false, true}, Caso{"instrucao em transacao", true, true, true},
          Caso{"nunca", false, false, false}}) {
        SCOPED_TRACE(k.nome);
        // Emptying the table and committing gives each case a clean start, with the row of the
        // previous case gone.
        c->ExecutarSQL(QStringLiteral("delete from tab_finterrompe"));
        c->CommitTransaction();
        int perguntas = 0;
        // The first question is answered false in every case, so an interruption needs the
        // predicate to be asked again while the same statement is still waiting.
        c->InterromperInstrucao = [&]() {
            if (++perguntas < 2 || !k.interrompe)
                return false;
            if (k.lanca)
                throw std::runtime_error("interrompida");
            return true;
        };
        if (k.transacao)
            c->ExecutarSQL(QStringLiteral("insert into tab_finterrompe values (1)"));
        // An interrupted half-minute sleep ends with the cancel's SQLSTATE.
        QString sqlstate = QStringLiteral("nenhum");
        // The statement of the interrupted transaction would store 2 only after thirty seconds.
        // The case that is not interrupted sleeps 0.8 seconds, long enough for the predicate to be
        // asked at least once.
        try {
            if (k.transacao)
                c->ExecutarSQL(
                    QStringLiteral("insert into tab_finterrompe select 2 from pg_sleep(30)"));
            else
                Coluna(k.interrompe ? QStringLiteral("select pg_sleep(30)")
                                    : QStringLiteral("select pg_sleep(0.8)"));
        } catch (const EErroServidorBD& e) {
            sqlstate = e.Erro().SQLState;
        }
        // The predicate holds references to perguntas and k, which end with this pass of the loop.
        // Left in place, it would also interrupt the statements that follow, since perguntas has
        // already reached 2.
        c->InterromperInstrucao = nullptr;
        // SQLSTATE 57014 is the server's code for a cancelled query. The text "nenhum" remains
        // when no exception came.
        EXPECT_EQ(sqlstate, k.interrompe ? QStringLiteral("57014") : QStringLiteral("nenhum"));
        EXPECT_GE(perguntas, k.interrompe ? 2 : 1);
        if (k.transacao)
            c->CommitTransaction();
        // In the transaction case the row 1 inserted before the interruption is committed and the
        // cancelled 2 is missing. The other cases wrote nothing, so coalesce gives "-".
        EXPECT_EQ(Coluna(QStringLiteral("select coalesce(string_agg(id::text, ','), '-') from "
                                        "tab_finterrompe")),
                  QStringList{k.transacao ? QStringLiteral("1") : QStringLiteral("-")});
    }
}

TEST_F(ConexaoServidorDBO, ASessionKilledWhileIdleIsReopenedWithItsSettings) {
    Coluna(QStringLiteral("select 1"));
    DerrubarSessao();
    EXPECT_FALSE(c->Conectado()) << "the closed socket is seen without a round trip";
    // DateStyle and the current schema belong to a session, so the reopened one has them only if
    // the connection applies them again.
    EXPECT_EQ(Coluna(QStringLiteral("show DateStyle")), QStringList{"ISO, DMY"});
    EXPECT_EQ(Coluna(QStringLiteral("select current_schema()")), QStringList{EsquemaTeste()});

    // A statement that meets the dropped session outside a transaction runs once more.
    c->ExecutarSQL(QStringLiteral("create table tab_fvolta (id int)"));
    DerrubarSessao();
    // The count of 1 here and in the table shows that the statement was repeated after the
    // reconnection and stored once, not twice.
    EXPECT_EQ(c->ExecutarSQL(QStringLiteral("insert into tab_fvolta values (1)")), 1);
    c->CommitTransaction();
    EXPECT_EQ(Coluna(QStringLiteral("select count(*) from tab_fvolta")), QStringList{"1"});
    // The quick reopening must not pass through the waiting loop, which logs this text at each
    // failed attempt.
    EXPECT_TRUE(app.LinhasLogCom(QStringLiteral("Falha na conexão")).isEmpty());
}

TEST_F(ConexaoServidorDBO, AStartedTransactionBeginsWithItsFirstStatement) {
    c->ExecutarSQL(QStringLiteral("create table tab_finicio (id int)"));
    c->CommitTransaction();
    const QString pid = ProcessoServidor::DaSessao(*c);
    EXPECT_EQ(pid, Coluna(QStringLiteral("select pg_backend_pid()")).value(0));
    // The reading above may have left a transaction open. Closing it lets the state seen from the
    // other session begin as idle.
    c->CommitTransaction();
    // A second, independent session watches the first from outside, so asking for the state does
    // not disturb the transaction being observed.
    TSessaoPq outra(TesteBanco::ConnInfo());
    const auto estado = [&] {
        return outra.Valor(QStringLiteral("select state from pg_stat_activity where pid = $1"),
                           {pid});
    };
    c->StartTransaction();
    EXPECT_TRUE(c->InTransaction());
    EXPECT_EQ(estado(), QStringLiteral("idle")) << "nothing went to the server yet";
    c->ExecutarSQL(QStringLiteral("insert into tab_finicio values (1)"));
    EXPECT_EQ(estado(), QStringLiteral("idle in transaction"));
    // The row is not committed yet, so another session counts 0. After the commit the same query
    // counts 1.
    EXPECT_EQ(
        outra.Valor(QStringLiteral("select count(*) from %1.tab_finicio").arg(EsquemaTeste())),
        QStringLiteral("0"));
    c->CommitTransaction();
    EXPECT_EQ(
        outra.Valor(QStringLiteral("select count(*) from %1.tab_finicio").arg(EsquemaTeste())),
        QStringLiteral("1"));

    // A session dropped before the transaction's first statement loses the transaction.
    c->StartTransaction();
    // DerrubarSessao would not do here: its query for the process id would itself become the first
    // statement of the transaction. The pid read earlier is used instead.
    TesteBanco::Executar(QStringLiteral("select pg_terminate_backend(%1, 5000)").arg(pid));
    EXPECT_THROW(c->ExecutarSQL(QStringLiteral("insert into tab_finicio values (2)")),
                 EVorstalDBError);
    // The commit must not report success for work that was lost. It raises as well, and that ends
    // the transaction, so the next call works on a new session.
    EXPECT_THROW(c->CommitTransaction(), EVorstalDBError);
    EXPECT_FALSE(c->InTransaction());
    // The replaced session answers with its own process.
    const QString nova = ProcessoServidor::DaSessao(*c);
    EXPECT_NE(nova, pid);
    EXPECT_EQ(nova, Coluna(QStringLiteral("select pg_backend_pid()")).value(0));
}

TEST_F(ConexaoServidorDBO, LosingATransactionThatWroteRaisesAndStoresNothing) {
    c->ExecutarSQL(QStringLiteral("create table tab_fperda (id int)"));
    // The loss can be noticed by the commit itself or by a later statement. Repeating the
    // statement on a new session would store 2 and silently drop 1, so both ways must raise.
    for (const bool porCommit : {false, true}) {
        SCOPED_TRACE(porCommit ? "commit" : "statement");
        c->ExecutarSQL(QStringLiteral("insert into tab_fperda values (1)"));
        DerrubarSessao();
        if (porCommit)
            EXPECT_THROW(c->CommitTransaction(), EVorstalDBError);
        else {
            EXPECT_THROW(c->ExecutarSQL(QStringLiteral("insert into tab_fperda values (2)")),
                         EVorstalDBError);
            // The lost transaction stays failed until the caller rolls it back.
            c->RollBackTransaction();
        }
        // The count is 0 in both passes: the first row went with the lost session and the second
        // was not retried.
        EXPECT_EQ(Coluna(QStringLiteral("select count(*) from tab_fperda")), QStringList{"0"});
        EXPECT_FALSE(c->InTransaction());
    }
}

TEST_F(ConexaoServidorDBO, OpeningFailsAtOnceWhenThereIsNoServer) {
    auto d = std::make_unique<TConexaoServidorDBO>();
    ApontarParaBancoTeste(*d);
    TParamBD p = d->ParamBD();
    // libpq takes a host that begins with a slash as a socket folder. No server listens in this
    // one, so the attempt fails locally and at once.
    p.IPBanco = QDir::tempPath() + QStringLiteral("/ledravon-sem-servidor");
    d->SetParamBD(p);
    // A reconnection loop would wait without limit: the ctest timeout reports it.
    EXPECT_THROW(d->AbrirConexao(), EVorstalDBError);
    EXPECT_FALSE(d->Conectado());
}

TEST_F(ConexaoServidorDBO, KeywordsComeFromTheIniNeverFromASplicedString) {
    // ldbTNSNames: NOMEBANCO is a service of the client's service file.
    PastaTemporaria pasta;
    const QString arquivo = pasta.Caminho() + QStringLiteral("pg_service.conf");
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The service supplies host, database and user, so the connection can open with its own
    // address and user left empty.
    f.write(QStringLiteral("[ledravon_teste]\nhost=%1\ndbname=%2\nuser=%3\n")
                .arg(TesteBanco::PastaSocket(), TesteBanco::NomeBanco(), TesteBanco::Usuario())
                .toUtf8());
    // Closing writes out the buffered text before libpq reads the file.
    f.close();
    // The environment belongs to the whole process, so the earlier value is kept and put back for
    // the tests that run later.
    const QByteArray anterior = qgetenv("PGSERVICEFILE");
    qputenv("PGSERVICEFILE", arquivo.toLocal8Bit());
    auto s = std::make_unique<TConexaoServidorDBO>();
    TParamBD p = s->ParamBD();
    p.IPBanco.clear();
    p.NomeBanco = QStringLiteral("ledravon_teste");
    p.Usuario.clear();
    s->SetParamBD(p);
    s->TipoLogonDataBase = ldbTNSNames;
    EXPECT_NO_THROW(s->AbrirConexao());
    EXPECT_EQ(Coluna(*s, QStringLiteral("select current_database()")),
              QStringList{TesteBanco::NomeBanco()});
    if (anterior.isEmpty())
        qunsetenv("PGSERVICEFILE");
    else
        qputenv("PGSERVICEFILE", anterior);

    // A database name is a name, not options.
    auto d = std::make_unique<TConexaoServidorDBO>();
    ApontarParaBancoTeste(*d);
    p = d->ParamBD();
    // Read as a connection string, this text would name a user and an existing database. It must
    // be taken whole as the name of one database, which does not exist.
    p.NomeBanco = QStringLiteral("nenhum user=postgres dbname=") + TesteBanco::NomeBanco();
    d->SetParamBD(p);
    try {
        d->AbrirConexao();
        FAIL();
    } catch (const EVorstalDBError& e) {
        // The error quotes the text from its first word on, which shows that the server received
        // it as a single name.
        EXPECT_TRUE(e.Message2.contains(QStringLiteral("\"nenhum user=postgres dbname=")))
            << e.Message2.toStdString();
    }
}

TEST_F(ConexaoServidorDBO, WaitsForTheServerWithoutFreezingAndGoesOnWhenItIsBack) {
    // A server of this test's own, since it is stopped and started again.
    const QString cluster =
        QDir::tempPath() +
        QStringLiteral("/ledravon-queda-%1").arg(QCoreApplication::applicationPid());
    // The process id in the folder name keeps simultaneous runs apart, and removing the folder
    // first clears what an earlier run with the same id may have left.
    BancoPrivado::Remover(cluster);
    BancoPrivado::TConfig config;
    config.PastaCluster = cluster;
    config.Banco = QStringLiteral("queda");
    config.Papel = BancoPrivado::PapelPadrao();
    config.PastaMigracoes = CaminhosTeste::PastaFonte() + QStringLiteral("/db");
    config.ParaTestes = true;
    BancoPrivado::Preparar(config);

    auto d = std::make_unique<TConexaoServidorDBO>();
    TParamBD p = d->ParamBD();
    p.IPBanco = cluster + QStringLiteral("/socket");
    p.NomeBanco = config.Banco;
    p.Usuario = config.Papel;
    d->SetParamBD(p);
    d->TipoLogonDataBase = ldbStringConnection;
    // A retry interval of 250 milliseconds fits several attempts into the 1.2 seconds the server
    // stays down.
    d->SetIntervaloReconexao(250);
    d->AbrirConexao();
    EXPECT_EQ(Coluna(*d, QStringLiteral("select 1 as x from dual")), QStringList{"1"});

    BancoPrivado::Parar(cluster, false);
    EXPECT_FALSE(d->Conectado()) << "an idle session whose server stopped";

    int tiques = 0, tiquesAguardando = 0;
    QTimer tique;
    // Counts the ticks that arrive while the connection reports that it is waiting, which can
    // happen only if the wait keeps processing events.
    QObject::connect(&tique, &QTimer::timeout, [&]() {
        ++tiques;
        if (d->AguardandoConexao())
            ++tiquesAguardando;
    });
    tique.start(40);
    // The restart is itself a timer of this thread. If the wait blocked the event loop the server
    // would not come back and the next call would not return.
    QTimer::singleShot(1200, [&]() { BancoPrivado::Iniciar(cluster); });
    // This call meets the stopped server, waits inside AbrirSQL until the restart and then
    // answers, with the session settings applied again.
    EXPECT_EQ(Coluna(*d, QStringLiteral("show DateStyle")), QStringList{"ISO, DMY"});
    tique.stop();
    EXPECT_FALSE(d->AguardandoConexao());
    EXPECT_GE(tiquesAguardando, 5) << "timers fire while the connection waits";
    const QStringList falhas = app.LinhasLogCom(
        QStringLiteral("[ERRO]: [TConexaoServidorDBO.AbrirSQL] Falha na conexão com o servidor. "
                       "Erro:  "));
    // About 1200 / 250, or four to five, failed attempts are expected. The limits of 2 and 8 leave
    // room for a slow machine but still catch a loop that does not wait between attempts.
    EXPECT_GE(falhas.size(), 2);
    EXPECT_LE(falhas.size(), 8);
    // The connection is closed before its server is removed, so it does not outlive the cluster it
    // points to.
    d.reset();
    BancoPrivado::Remover(cluster);
}

}  // namespace
