// What only the driver path does: its error texts (import line, a row still
// referenced), the operations it lacks, the database kinds it refuses, its own
// Qt connection, and datasets equal to the direct path's.

#include <gtest/gtest.h>

#include <QSqlDatabase>

#include "ConexaoServidorTeste.h"
#include "U_ClientDataSet.h"
#include "U_DM_Dados.h"
#include "U_VorstalException.h"

namespace {

// Runs the driver connection against a live PostgreSQL server and checks its answers, exceptions
// and log lines. The fixture rebuilds the test schema, then opens a connection in c; the tests
// send statements through c and read results back through datasets. Most work stays in an open
// transaction until a test commits it, so tests that compare sessions depend on where the commit
// falls. Tests on refused or badly configured connections build their own object instead of using
// c, since those must fail while opening.
class ConexaoDBX : public ::testing::Test {
  protected:
    // The schema is dropped and rebuilt before the connection exists, through the separate
    // TesteBanco helper. Tables left by an earlier test vanish with it, so tests can create fixed
    // names without checking for them.
    void SetUp() override {
        TesteBanco::Executar(QStringLiteral("drop schema if exists %1 cascade; create schema %1")
                                 .arg(EsquemaTeste()));
        c = TContextoDBX::Criar();
    }

    // Collects the first column of every row as text, in the order the query returns them. The
    // query goes through c, so it sees uncommitted work of this connection and leaves a
    // transaction open afterwards.
    QStringList Coluna(const QString& sql) {
        TClientDataSet ds;
        c->AbrirSQL(sql, ds);
        QStringList r;
        for (ds.First(); !ds.Eof(); ds.Next())
            r << ds.Fields(0)->AsString();
        return r;
    }

    // Declared before c, so it is built first and destroyed last: the object whose log the tests
    // read still exists while the connection is being torn down.
    TPastaAplicacaoTeste app;
    std::unique_ptr<TConexaoServidor> c;
};

// PostgreSQL refuses further statements in a transaction once one has failed. The eight failures
// below run after uncommitted inserts, and those inserts must still be there at the final commit,
// so the connection has to undo just the failed statement.
TEST_F(ConexaoDBX, KeyViolationsGiveTheSystemsTextsAndTheTransactionGoesOn) {
    c->ExecutarSQL(QStringLiteral("create table tab_fpai (id int primary key)"));
    c->ExecutarSQL(QStringLiteral(
        "create table tab_ffilho (id int primary key, id_pai int constraint fk_ffilho_1 "
        "references tab_fpai)"));
    // This table references itself, so one constraint can be broken from both sides: deleting row
    // 1 while row 2 points to it, or pointing row 2 at a missing row 7. Neither the table nor the
    // constraint name tells the two apart.
    c->ExecutarSQL(QStringLiteral(
        "create table tab_fno (id int primary key, id_pai int constraint fk_fno_1 references "
        "tab_fno)"));
    c->ExecutarSQL(QStringLiteral("insert into tab_fpai values (1)"));
    c->ExecutarSQL(QStringLiteral("insert into tab_ffilho values (10, 1)"));
    c->ExecutarSQL(QStringLiteral("insert into tab_fno values (1, null), (2, 1)"));

    const QString duplicada =
        QStringLiteral("Já existe um registro com o código chave especificado.");
    const QString referenciado =
        QStringLiteral("Já existe(m) registro(s) relacionado(s) ao código chave especificado.");
    // A linha of 0 means no import line, so the text has no prefix; 37 puts the numbered import
    // prefix before the same text.
    struct Caso {
        const char* sql;
        int linha;
        QString texto;  // empty: the statement and the server's message (a missing referenced row)
    };
    // PostgreSQL gives code 23503 both for removing a referenced row and for naming a missing one,
    // yet the expected texts differ. Changing id 1 to 2 in tab_fpai strands child 10 and gives the
    // "related records" text; inserting child 11 with parent 9 gives the server's message. The
    // last two cases vary how the table is written, with a schema and quotes or after an SQL
    // comment, and the outcome must not change.
    const Caso casos[] = {
        {"insert into tab_fpai values (1)", 37,
         QStringLiteral("Erro Importação Linha Nº 37 --------------> ") + duplicada},
        {"insert into tab_fpai values (1)", 0, duplicada},
        {"delete from tab_fpai where id = 1", 0, referenciado},
        {"UPDATE tab_fpai SET id = 2", 0, referenciado},
        {"delete from tab_fno where id = 1", 0, referenciado},
        {"insert into tab_ffilho (id, id_pai) values (11, 9)", 0, QString()},
        {"update teste_conexao.\"tab_ffilho\" set id_pai = 9", 0, QString()},
        {"update /* fk */ tab_fno set id_pai = 7 where id = 2", 0, QString()},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.sql);
        try {
            c->ExecutarSQL(QString::fromUtf8(k.sql), k.linha);
            ADD_FAILURE() << "must raise";
        } catch (const EVorstalDBAlert& e) {
            // The statement and "Erro:" are joined with no space between them. Just the start is
            // compared, which leaves the server's own wording open.
            if (k.texto.isEmpty()) {
                EXPECT_TRUE(e.Message.startsWith(
                    QStringLiteral("Ocorreu um erro na tentativa de execução da instrução SQL: ") +
                    QString::fromUtf8(k.sql) + QStringLiteral("Erro: 23503: ")))
                    << e.Message.toStdString();
                EXPECT_TRUE(e.Message.contains(c->UltimoErroServidor().Restricao));
            } else {
                EXPECT_EQ(e.Message, k.texto);
            }
            // The server's text stays available in Message2 even when Message holds the friendly
            // sentence, so the cause is not lost.
            EXPECT_EQ(e.Message2, c->UltimoErroServidor().Texto());
            EXPECT_FALSE(app.LinhasLogCom(QStringLiteral("[ERRO]: ") + e.Message).isEmpty());
        }
    }
    // The search includes the prefix, so the second case, which has the same sentence without a
    // line number, does not match. A count of 1 shows the failure was logged once.
    EXPECT_EQ(
        app.LinhasLogCom(QStringLiteral("[ERRO]: Erro Importação Linha Nº 37 --------------> ") +
                         duplicada)
            .size(),
        1);
    // The last failure in the table is the update of tab_fno to parent 7, so its constraint is the
    // one remembered.
    EXPECT_EQ(c->UltimoErroServidor().Restricao, QStringLiteral("fk_fno_1"));
    c->CommitTransaction();
    // concat skips nulls, so the row (1, null) becomes "1>". Sorting is by text under the
    // database's collation, which must put "1>" before "10>1"; plain byte order would reverse
    // them, as the digit 0 comes before ">".
    EXPECT_EQ(Coluna(QStringLiteral("select concat(id, '>', id_pai) from tab_ffilho union all "
                                    "select concat(id, '>', id_pai) from tab_fno order by 1")),
              QStringList({"1>", "10>1", "2>1"}));
}

TEST_F(ConexaoDBX, ScriptsAndProceduresAreNotOnThisPath) {
    const QString texto = QStringLiteral("Método não implementado para este tipo de Conexão.");
    // Wrapping the calls in one function type lets a single loop check them. The two procedure
    // calls use different overloads, and both must refuse.
    const std::function<void()> chamadas[] = {
        [&] { c->ExecutarScript(QStringLiteral("select 1")); },
        [&] { c->ExecutarProcedure(QStringLiteral("prc_x"), {}); },
        [&] { c->ExecutarProcedure(QStringLiteral("pkg_x"), QStringLiteral("prc_x"), {1}); },
    };
    for (const auto& chamada : chamadas) {
        try {
            chamada();
            ADD_FAILURE() << "must raise";
        } catch (const EVorstalDBAlert& e) {
            EXPECT_EQ(e.Message, texto);
            // No server error lies behind this refusal, so the second message is empty.
            EXPECT_TRUE(e.Message2.isEmpty());
        }
    }
}

TEST_F(ConexaoDBX, QueriesStartATransactionAndNothingChecksTheConnection) {
    EXPECT_FALSE(c->InTransaction());
    EXPECT_EQ(Coluna(QStringLiteral("select 1")), QStringList{"1"});
    EXPECT_TRUE(c->InTransaction());
    // Even a plain select opened a transaction, which has to be ended before the connection is
    // closed.
    c->RollBackTransaction();
    EXPECT_FALSE(c->InTransaction());

    c->FecharConexao();
    EXPECT_FALSE(c->Conectado());
    // A reconnection loop would wait without limit: the ctest timeout reports it.
    try {
        // The import line still reaches the message when the connection is closed. The exception
        // is EVorstalDBError here, whereas a key violation raises EVorstalDBAlert.
        c->ExecutarSQL(QStringLiteral("select 1"), 5);
        FAIL();
    } catch (const EVorstalDBError& e) {
        EXPECT_TRUE(e.Message.startsWith(
            QStringLiteral("Erro Importação Linha Nº 5 --------------> [TConexaoServidorDBX] "
                           "Ocorreu um erro quando da execução da instrução SQL. Erro : ")))
            << e.Message.toStdString();
    }
    // A query on the closed connection fails the same way and leaves one log line carrying its
    // SQL.
    TClientDataSet ds;
    EXPECT_THROW(c->AbrirSQL(QStringLiteral("select 2"), ds), EVorstalDBError);
    EXPECT_EQ(app.LinhasLogCom(QStringLiteral("Erro na tentativa de execução da instrução SQL : "
                                              "select 2"))
                  .size(),
              1);
    // Closing is not final: an explicit open makes the same object usable again.
    c->AbrirConexao();
    EXPECT_EQ(Coluna(QStringLiteral("select 3")), QStringList{"3"});
}

TEST_F(ConexaoDBX, StatementObjectVariablesEnterQuoted) {
    c->ExecutarSQL(QStringLiteral(
        "create table tab_fobj (id int primary key, nome varchar(60), valor numeric(15,2))"));
    TSQLObjeto& o = c->SQLObjeto();
    // Variable names match whatever their case: :Nome is filled by "nome" and :id by "ID". The
    // double colon after :valor is a PostgreSQL cast and must not be read as another variable.
    o.SQL = QStringLiteral(
        "insert into tab_fobj (id, nome, valor) values (:id, :Nome, :valor::numeric(15,2))");
    o.SetVariable(QStringLiteral("ID"), qint64(1));
    // This value holds a quote, a variable name and a statement end. It must be stored character
    // for character, so the quote has to be escaped and the inserted text must not be searched
    // again for :id.
    o.SetVariable(QStringLiteral("nome"), QStringLiteral("O'Brien ':id'); drop table x; --"));
    // The raw value counts ten-thousandths: 12345600 / 10000 = 1234.56.
    o.SetVariable(QStringLiteral("valor"), QVariant::fromValue(Currency::FromRaw(12345600)));
    EXPECT_EQ(c->ExecutarSQLObjeto(), 1);
    EXPECT_EQ(o.RowsProcessed(), 1);
    // Running again with the same variables repeats id 1 and breaks the primary key. The friendly
    // sentence is the same as for ExecutarSQL, but here Message2 stays empty and nothing is
    // logged.
    try {
        c->ExecutarSQLObjeto();
        FAIL();
    } catch (const EVorstalDBAlert& e) {
        EXPECT_EQ(e.Message,
                  QStringLiteral("Já existe um registro com o código chave especificado."));
        EXPECT_TRUE(e.Message2.isEmpty());
    }
    EXPECT_TRUE(app.LinhasLogCom(QStringLiteral("[ERRO]:")).isEmpty()) << "no log line";
    o.Clear();
    o.SQL = QStringLiteral("insert into tab_fobj (id, nome) values (:id, :nome)");
    o.SetVariable(QStringLiteral("id"), qint64(2));
    // A null QString must become SQL null, not an empty string; the "nome is null" column below
    // tells them apart.
    o.SetVariable(QStringLiteral("nome"), QString());
    EXPECT_EQ(c->ExecutarSQLObjeto(), 1);
    c->CommitTransaction();
    // The first row ends in f because its name is set. In the second, both name and value are null
    // and concat drops them, leaving "||t".
    EXPECT_EQ(Coluna(QStringLiteral(
                  "select concat(nome, '|', valor, '|', nome is null) from tab_fobj order by id")),
              QStringList({"O'Brien ':id'); drop table x; --|1234.56|f", "||t"}));
}

TEST_F(ConexaoDBX, EachObjectHasItsOwnQtConnectionRemovedWithIt) {
    auto outra = TContextoDBX::Criar();
    // NomeConexaoQt is reached through the concrete class. The assertions stop the test before a
    // failed cast could be dereferenced.
    auto* a = dynamic_cast<TConexaoServidorDBX*>(c.get());
    auto* b = dynamic_cast<TConexaoServidorDBX*>(outra.get());
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    // Copied out now because b points into outra and dangles after the reset below, while the name
    // is still needed.
    const QString nome = b->NomeConexaoQt();
    EXPECT_NE(a->NomeConexaoQt(), nome);
    EXPECT_TRUE(QSqlDatabase::contains(nome));

    c->ExecutarSQL(QStringLiteral("create table tab_fsessao (id int)"));
    c->ExecutarSQL(QStringLiteral("insert into tab_fsessao values (1)"));
    TClientDataSet ds;
    // The count of 0 needs the table to be visible to the second session with no explicit commit,
    // while the inserted row is not; a table it could not see would raise instead.
    outra->AbrirSQL(QStringLiteral("select count(*) from tab_fsessao"), ds);
    EXPECT_EQ(ds.Fields(0)->AsInteger(), 0) << "the other session sees no uncommitted row";
    outra.reset();
    EXPECT_FALSE(QSqlDatabase::contains(nome));
    EXPECT_TRUE(QSqlDatabase::contains(a->NomeConexaoQt()));
}

TEST_F(ConexaoDBX, DatabaseKindsOtherThanPostgreSQLAreRefused) {
    struct Caso {
        const char* tipo;
        TTipoBD dialeto;
    };
    // The refusal comes from AbrirConexao, so setting an unsupported kind must itself succeed. The
    // kind is also kept, and TipoBD answers with it after the failed opening.
    for (const Caso& k : {Caso{"bdOracle", bdOracle}, Caso{"bdMSSQL", bdMSSQL}}) {
        SCOPED_TRACE(k.tipo);
        TConexaoServidorDBX x;
        ApontarParaBancoTeste(x);
        TParamBD p = x.ParamBD();
        p.TipoBanco = QString::fromLatin1(k.tipo);
        x.SetParamBD(p);
        try {
            x.AbrirConexao();
            FAIL();
        } catch (const EVorstalDBError& e) {
            EXPECT_EQ(e.Message, QStringLiteral("[TConexaoServidorDBX] Tipo de Banco não "
                                                "suportado por esta conexão."));
        }
        EXPECT_FALSE(x.Conectado());
        // Its dialect is still the kind's.
        EXPECT_EQ(x.TipoBD(), k.dialeto);
    }
    // A misspelt kind is a different failure from a known but unsupported one: it raises
    // EVorstalDBAlert. No server settings are filled in, since the name alone is enough to stop
    // the opening.
    TConexaoServidorDBX x;
    TParamBD p = x.ParamBD();
    p.TipoBanco = QStringLiteral("bdpostgresql");
    x.SetParamBD(p);
    EXPECT_THROW(x.AbrirConexao(), EVorstalDBAlert) << "names match exactly";
}

TEST_F(ConexaoDBX, DriverSettingsAreTrimmedAndABadPortIsTheClientsError) {
    TConexaoServidorDBX x;
    ApontarParaBancoTeste(x);
    TParamBD p = x.ParamBD();
    // Blanks are added around the real settings, so the connection opens just if they are trimmed
    // before use.
    p.IPBanco = QStringLiteral("  ") + p.IPBanco + QStringLiteral(" ");
    p.NomeBanco = QStringLiteral(" ") + p.NomeBanco + QStringLiteral("  ");
    p.Usuario = QStringLiteral(" ") + p.Usuario;
    p.Porta = QStringLiteral(" 5432 ");
    x.SetParamBD(p);
    x.AbrirConexao();
    EXPECT_TRUE(x.Conectado());
    x.FecharConexao();
    // The prefix belongs to the connection; what follows comes from the client library, which
    // quotes the bad port back.
    p.Porta = QStringLiteral("54x");
    x.SetParamBD(p);
    try {
        x.AbrirConexao();
        FAIL();
    } catch (const EVorstalDBError& e) {
        EXPECT_TRUE(e.Message.startsWith(
            QStringLiteral("[TConexaoServidorDBX] Não foi possível conectar ao servidor: ")));
        EXPECT_TRUE(e.Message.contains(QStringLiteral("54x"))) << e.Message.toStdString();
    }
}

TEST_F(ConexaoDBX, TheSameQueryGivesTheSameDatasetOnBothPaths) {
    c->ExecutarSQL(QStringLiteral("create table tab_fmisto (id int, v numeric(12,3))"));
    c->ExecutarSQL(QStringLiteral("insert into tab_fmisto values (1, 1.5), (2, null)"));
    // The direct path reads through another session, which sees the two rows only after this
    // commit.
    c->CommitTransaction();
    // The columns sit on conversion edges: ten and eleven digit numerics, fractions finer than a
    // millisecond, .9996 seconds that could round into the next second, an infinite date, NaN,
    // padded char and a null subquery. Column v is 1.5 in the first row and null in the second, so
    // its type must not depend on the row's value.
    const QString sql = QStringLiteral(
        "select 1234.56::numeric(15,2) as valor, 1234567890::numeric(10,0) as n10, "
        "12345678901::numeric(11,0) as n11, -0.0001::numeric(15,4) as q, 2.5::numeric as livre, "
        "1e-7::numeric(20,10) as f10, 'x'::varchar(5) as s, 'ab'::char(4) as b, 'memo'::text as m, "
        "'2024-03-05 14:30:00.123789'::timestamp as t, '2024-03-05 14:30:00.9996'::timestamp as "
        "t2, '2024-03-05 14:30:00.5+00'::timestamptz as tz, '14:30:00.123456'::time as h, "
        "'2024-02-29'::date as d, 'infinity'::date as di, 7::int2 as i2, 5000000000::int8 as i8, "
        "0.1::float4 as f4, 'NaN'::float8 as nan, false as bo, '\\x00ff'::bytea as bl, "
        "'pg_class'::regclass::oid as o, 'ok'::name as nm, 'a'::\"char\" as ch, "
        "'{1,2}'::int[] as arr, (select v from tab_fmisto where id = 2) as nulo, v, id "
        "from tab_fmisto order by id");
    TClientDataSet direto, driver;
    // The temporary context's connection is gone when this statement ends, so the dataset must
    // hold its rows by itself.
    TContextoDBO::Criar()->AbrirSQL(sql, direto);
    c->AbrirSQL(sql, driver);
    ASSERT_EQ(driver.FieldCount(), direto.FieldCount());
    ASSERT_EQ(driver.RecordCount(), 2);
    // Comparing the paths would not notice both being wrong in the same way, so two columns are
    // pinned to fixed answers. 12345678901 does not fit in 32 bits, hence ftLargeint.
    EXPECT_EQ(direto.FieldByName(QStringLiteral("VALOR"))->DataType(), ftCurrency);
    EXPECT_EQ(direto.FieldByName(QStringLiteral("VALOR"))->AsCurrency().Raw(), 12345600);
    EXPECT_EQ(direto.FieldByName(QStringLiteral("N11"))->DataType(), ftLargeint);
    EXPECT_EQ(direto.FieldByName(QStringLiteral("N11"))->Value(), QVariant(qint64(12345678901)));
    // Both datasets advance together, so rows are paired by position; the query's order by id
    // keeps that pairing stable.
    for (direto.First(), driver.First(); !direto.Eof(); direto.Next(), driver.Next()) {
        for (int i = 0; i < direto.FieldCount(); ++i) {
            const TField* a = direto.Fields(i);
            const TField* b = driver.Fields(i);
            SCOPED_TRACE(a->FieldName().toStdString());
            EXPECT_EQ(b->FieldName(), a->FieldName());
            EXPECT_EQ(b->DataType(), a->DataType());
            EXPECT_EQ(b->Size(), a->Size());
            EXPECT_EQ(b->Precision(), a->Precision());
            EXPECT_EQ(b->IsNull(), a->IsNull());
            EXPECT_EQ(b->AsString(), a->AsString());
            // Timestamps are compared as values too, which catches a difference their text does
            // not show.
            if (a->DataType() == ftDateTime) {
                EXPECT_EQ(b->AsDateTime(), a->AsDateTime());
            }
        }
    }
}

TEST_F(ConexaoDBX, DataModuleCreatesThisPathAndLogsARefusedKind) {
    // The data module builds its own connection, so the fixture's is closed first.
    c.reset();
    for (const char* tipo : {"bdPostgreSQL", "bdOracle"}) {
        SCOPED_TRACE(tipo);
        // The settings must be on disk before TDM_Dados is constructed, as nothing is passed to
        // it. The file is read first so that entries not changed here are kept.
        TArquivoIni ini;
        ini.SetCaminhoArquivo(Aplicacao::Pasta());
        ini.SetNomeArquivo(Aplicacao::NomeBase() + QStringLiteral(".ini"));
        ini.LerArquivoIni();
        TParamBD p = ini.ParamBD();
        p.TipoConector = QStringLiteral("tcbdDBX");
        p.TipoBanco = QString::fromLatin1(tipo);
        p.TipoLogonDataBase = QStringLiteral("ldbTNSNames");
        p.IPBanco = TesteBanco::PastaSocket();
        p.NomeBanco = TesteBanco::NomeBanco();
        p.Usuario = TesteBanco::Usuario();
        ini.SetParamBD(p);
        ini.GravarArquivoIni();
        // The log spans both rounds, so the refused kind is measured as one line more than before.
        const qsizetype antes = app.LinhasLogCom(QStringLiteral("[ERRO]: [TFDados] ")).size();
        TDM_Dados dm;
        // The connector setting alone picks the class, so it is the same even when the opening is
        // then refused.
        EXPECT_EQ(dm.ClassConexaoServidor(), &TConexaoServidorDBX::staticMetaObject);
        const QStringList falhas = app.LinhasLogCom(QStringLiteral("[ERRO]: [TFDados] "));
        if (qstrcmp(tipo, "bdPostgreSQL") == 0) {
            ASSERT_TRUE(dm.ConexaoOk) << falhas.join(QLatin1Char('\n')).toStdString();
            TClientDataSet ds;
            // PostgreSQL has no dual table of its own; this passes only when the connection or the
            // database supplies for it.
            dm.ConexaoServidor()->AbrirSQL(QStringLiteral("select 1 as x from dual"), ds);
            EXPECT_EQ(ds.FieldByName(QStringLiteral("X"))->AsInteger(), 1);
        } else {
            EXPECT_FALSE(dm.ConexaoOk);
            ASSERT_EQ(falhas.size(), antes + 1);
            EXPECT_TRUE(falhas.last().endsWith(QStringLiteral(
                "[TFDados] [TConexaoServidorDBX] Tipo de Banco não suportado por esta conexão.")));
        }
    }
}

}  // namespace
