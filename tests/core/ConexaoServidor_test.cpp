// The connection suite: the same tests for every access path, each through its
// own context (ConexaoServidorTeste.h), against the real test server.

#include <gtest/gtest.h>

#include <QThread>
#include <functional>
#include <type_traits>
#include <vector>

#include "ConexaoServidorTeste.h"
#include "U_ClientDataSet.h"
#include "U_ErroServidor.h"
#include "U_VorstalException.h"

namespace {

// Runs one set of tests against a live PostgreSQL server through two connection classes, direct
// and Qt SQL, and compares what each returns, raises, logs and commits. A test starts with an
// empty schema and a fresh connection, runs statements through that connection, then reads back
// either through it or through a second session that sees committed rows only. Transaction state
// lives in the connection, so the order of statements within a test matters: an insert opens a
// transaction, while DDL or a commit ends it. Where the two paths word things differently, the
// expected text comes from the context type.
template <class Contexto>
class ConexaoServidor : public ::testing::Test {
  protected:
    // The schema is rebuilt before the connection opens, because the connection puts that schema
    // first on its search path and the tests name their tables without a schema. Dropping with
    // cascade removes whatever an earlier test committed, so fixed table names can be created
    // again.
    void SetUp() override {
        TesteBanco::Executar(QStringLiteral("drop schema if exists %1 cascade; create schema %1")
                                 .arg(EsquemaTeste()));
        c = Contexto::Criar();
    }

    // Rows of a one-column query, as texts.
    QStringList Coluna(const QString& sql) {
        TClientDataSet ds;
        c->AbrirSQL(sql, ds);
        QStringList r;
        for (ds.First(); !ds.Eof(); ds.Next())
            r << ds.Fields(0)->AsString();
        return r;
    }

    // What another session sees (committed rows only).
    QStringList ColunaOutraSessao(const QString& sql) {
        auto outra = Contexto::Criar();
        TClientDataSet ds;
        outra->AbrirSQL(sql, ds);
        QStringList r;
        for (ds.First(); !ds.Eof(); ds.Next())
            r << ds.Fields(0)->AsString();
        return r;
    }

    // Declared before the connection so that it is built first and destroyed last: members are
    // destroyed in reverse order, and the connection therefore closes while the scratch folder
    // with its INI and log still exists.
    TPastaAplicacaoTeste app;
    std::unique_ptr<TConexaoServidor> c;
};

using Contextos = ::testing::Types<TContextoDBO, TContextoDBX>;
// Each TYPED_TEST below is compiled once per context, with TypeParam as that context. Adding an
// access path means adding its context to the list above, with the same static functions.
TYPED_TEST_SUITE(ConexaoServidor, Contextos, TNomeContexto);

// A failed statement must cost only itself. PostgreSQL refuses further statements in a transaction
// after an error unless it goes back to a savepoint, so the insert of 2 succeeding, and 1
// surviving the commit, shows that the connection undid just the duplicate.
TYPED_TEST(ConexaoServidor, DuplicateKeyUndoesOnlyItselfAndTheTransactionGoesOn) {
    // The fixture's base depends on the template parameter, so its members are reachable only
    // through this->. The short name is a reference; the fixture keeps ownership.
    auto& c = *this->c;
    c.ExecutarSQL(QStringLiteral("create table tab_fchave (id int primary key)"));
    EXPECT_EQ(c.ExecutarSQL(QStringLiteral("insert into tab_fchave values (1)")), 1);
    EXPECT_TRUE(c.InTransaction());
    const QString repetida = QStringLiteral("insert into tab_fchave values (1)");
    try {
        c.ExecutarSQL(repetida);
        FAIL() << "a duplicate key must raise";
    } catch (const EVorstalDBAlert& e) {
        // The user's message is a fixed text without the statement, while the second message
        // carries the server's detail, here SQLSTATE 23505, PostgreSQL's code for a unique
        // violation.
        EXPECT_EQ(e.Message,
                  QStringLiteral("Já existe um registro com o código chave especificado."));
        EXPECT_TRUE(e.Message2.contains(QStringLiteral("23505"))) << e.Message2.toStdString();
    }
    // The direct path is searched by statement and the driver path by error text. The insert that
    // succeeded has the same SQL as the one that failed, so on the direct path a count of 1 also
    // shows that success writes no such line.
    EXPECT_EQ(
        this->app
            .LinhasLogCom(TypeParam::LogErroInstrucao(
                repetida, QStringLiteral("Já existe um registro com o código chave especificado.")))
            .size(),
        1);
    // The table leaves its primary key unnamed, so PostgreSQL names it after the table with the
    // suffix _pkey.
    EXPECT_EQ(c.UltimoErroServidor().Restricao, QStringLiteral("tab_fchave_pkey"));
    EXPECT_EQ(c.ExecutarSQL(QStringLiteral("insert into tab_fchave values (2)")), 1);
    c.CommitTransaction();
    EXPECT_FALSE(c.InTransaction());
    EXPECT_EQ(this->ColunaOutraSessao(QStringLiteral("select id from tab_fchave order by id")),
              QStringList({QStringLiteral("1"), QStringLiteral("2")}));
}

// Covers failures with nothing before them in the transaction, where there is no earlier work to
// return to. The transaction must stay open, accept the next insert and commit it, whether
// StartTransaction or the failing statement itself opened it.
TYPED_TEST(ConexaoServidor, AFailedFirstStatementLeavesItsTransactionOpenAndEmpty) {
    auto& c = *this->c;
    c.ExecutarSQL(QStringLiteral("create table tab_fprimeira (id int primary key)"));
    c.ExecutarSQL(QStringLiteral("insert into tab_fprimeira values (1)"));
    c.CommitTransaction();
    // Fails because row 1 was committed above, so the key is taken in every case that uses this.
    const auto duplicada = [](TConexaoServidor& k) {
        k.ExecutarSQL(QStringLiteral("insert into tab_fprimeira values (1)"));
    };
    const auto consulta = [](TConexaoServidor& k) {
        TClientDataSet ds;
        k.AbrirSQL(QStringLiteral("select 1/0"), ds);
    };
    // Sends two parameterised inserts together: 7 is valid and 1 is a duplicate. The index starts
    // at -1 so that a value of 1 can only come from the call, which reports the zero-based
    // position of the failing statement. The exception is thrown again so that the EXPECT_THROW in
    // the loop still sees it.
    const auto lote = [](TConexaoServidor& k) {
        const QString texto = QStringLiteral("insert into tab_fprimeira values ($1)");
        const std::vector<TInstrucaoParametrizada> instrucoes = {
            {QStringLiteral("insert into tab_fprimeira values (7)"), texto, {QByteArray("7")}},
            {QStringLiteral("insert into tab_fprimeira values (1)"), texto, {QByteArray("1")}}};
        int falha = -1;
        try {
            k.ExecutarInstrucoes(instrucoes, falha);
        } catch (...) {
            EXPECT_EQ(falha, 1);
            throw;
        }
    };
    struct Caso {
        const char* nome;
        std::function<void(TConexaoServidor&)> falhar;
        bool iniciada;  // StartTransaction before it, else the statement opens the transaction
        bool soCaminhoDireto;  // another path keeps what ran before the failure
    };
    const Caso casos[] = {{"statement opening the transaction", duplicada, false, false},
                          {"statement after StartTransaction", duplicada, true, false},
                          {"query after StartTransaction", consulta, true, false},
                          {"statements together opening the transaction", lote, false, true},
                          {"statements together after StartTransaction", lote, true, true}};
    // Collects the ids the table should hold at the end. 7 is never added: on the direct path the
    // valid insert that ran before the failure in the same call has to be undone with it.
    QStringList gravados{QStringLiteral("1")};
    int proximo = 10;
    for (const Caso& k : casos) {
        // Skipping comes before the counter moves, so the expected ids differ by path. The direct
        // path runs five cases and ends with 1,11,12,13,14,15; the driver path runs three and ends
        // with 1,11,12,13.
        if (k.soCaminhoDireto && !std::is_same_v<TypeParam, TContextoDBO>)
            continue;
        SCOPED_TRACE(k.nome);
        if (k.iniciada)
            c.StartTransaction();
        EXPECT_THROW(k.falhar(c), EErroServidorBD);
        EXPECT_TRUE(c.InTransaction()) << "the transaction goes on";
        ++proximo;
        // An affected count of 1 shows the transaction is usable after the error, not merely
        // flagged as open. A new id per case keeps these inserts from colliding with each other.
        EXPECT_EQ(
            c.ExecutarSQL(QStringLiteral("insert into tab_fprimeira values (%1)").arg(proximo)), 1);
        c.CommitTransaction();
        EXPECT_FALSE(c.InTransaction());
        gravados << QString::number(proximo);
    }
    // string_agg folds the table into a single row, so the expected list has one element: the ids
    // joined by commas in ascending order. A leftover 7 or a missing id changes that text.
    EXPECT_EQ(this->ColunaOutraSessao(QStringLiteral(
                  "select string_agg(id::text, ',' order by id) from tab_fprimeira")),
              QStringList{gravados.join(QLatin1Char(','))});

    // A transaction started and ended with nothing in it; DDL ends one started.
    c.StartTransaction();
    // InTransaction must already be true here although no statement has run since
    // StartTransaction.
    EXPECT_TRUE(c.InTransaction());
    c.RollBackTransaction();
    EXPECT_FALSE(c.InTransaction());
    c.StartTransaction();
    c.CommitTransaction();
    c.StartTransaction();
    c.ExecutarSQL(QStringLiteral("create table tab_fprimeira_ddl (id int)"));
    EXPECT_FALSE(c.InTransaction());
    EXPECT_TRUE(c.TabelaExiste(QStringLiteral("tab_fprimeira_ddl")));
}

// Errors other than a key violation put the statement and the SQLSTATE into the main message.
// numeric(3) holds at most 999, so 12345 gives 22003, numeric value out of range. Both paths
// expect the same opening words, since the driver context takes them from the direct one.
TYPED_TEST(ConexaoServidor, OtherServerErrorsCarryTheStatementAndTheServerMessage) {
    auto& c = *this->c;
    c.ExecutarSQL(QStringLiteral("create table tab_fnum (n numeric(3))"));
    c.ExecutarSQL(QStringLiteral("insert into tab_fnum values (1)"));
    const QString sql = QStringLiteral("insert into tab_fnum values (12345)");
    try {
        c.ExecutarSQL(sql);
        FAIL();
    } catch (const EVorstalDBAlert& e) {
        EXPECT_TRUE(e.Message.startsWith(TypeParam::InicioOutroErro(sql, QStringLiteral("22003"))))
            << e.Message.toStdString();
        EXPECT_TRUE(e.Message2.startsWith(QStringLiteral("22003"))) << e.Message2.toStdString();
    }
    // The row inserted before the failure is still pending here; committing and counting 1 shows
    // that the error did not take it away.
    c.CommitTransaction();
    EXPECT_EQ(this->Coluna(QStringLiteral("select count(*) from tab_fnum")), QStringList{"1"});
}

// PostgreSQL can roll back DDL, so the rollback after the second CREATE TABLE would remove both
// that table and row 1 if they were still pending. Finding them afterwards shows that the
// connection committed around the DDL.
TYPED_TEST(ConexaoServidor, DdlCommitsWhatIsPendingAndCommitTextEndsTheTransaction) {
    auto& c = *this->c;
    c.ExecutarSQL(QStringLiteral("create table tab_fddl (id int)"));
    c.ExecutarSQL(QStringLiteral("insert into tab_fddl values (1)"));
    c.ExecutarSQL(QStringLiteral("CREATE TABLE tab_foutra (x int)"));
    c.RollBackTransaction();
    EXPECT_EQ(this->Coluna(QStringLiteral("select id from tab_fddl")), QStringList{"1"});
    EXPECT_TRUE(c.TabelaExiste(QStringLiteral("tab_foutra")));

    c.ExecutarSQL(QStringLiteral("insert into tab_fddl values (2)"));
    EXPECT_TRUE(c.InTransaction());
    // Transaction control sent as plain text must move the connection's own state too, whatever
    // its letter case; otherwise InTransaction would still report a transaction that the server
    // has closed.
    c.ExecutarSQL(QStringLiteral("Commit"));
    EXPECT_FALSE(c.InTransaction());
    EXPECT_EQ(this->ColunaOutraSessao(QStringLiteral("select count(*) from tab_fddl")),
              QStringList{"2"});

    // Rollback by text, too; then a statement with a comment and ";" at its end.
    c.ExecutarSQL(QStringLiteral("insert into tab_fddl values (3)"));
    c.ExecutarSQL(QStringLiteral("rollback"));
    EXPECT_FALSE(c.InTransaction());
    // The count of 2 covers rows 1 and 2, as row 3 went with the textual rollback. The semicolon,
    // the line break and the comment after it must not disturb the affected count.
    EXPECT_EQ(c.ExecutarSQL(QStringLiteral("update tab_fddl set id = id;\r\n-- todas")), 2);
    // A blank statement is not an error: it returns 0 and leaves one line in the log.
    EXPECT_EQ(c.ExecutarSQL(QStringLiteral("  ")), 0);
    EXPECT_EQ(this->app.LinhasLogCom(QStringLiteral("A Instrução SQL esta em branco.")).size(), 1);
}

// In PostgreSQL a SET made inside a transaction is reverted by its rollback. The changed DateStyle
// must therefore fall back to the connection's ISO, DMY, and the connection's own settings must
// not be lost with that rollback.
TYPED_TEST(ConexaoServidor, SessionSettingsSurviveRollbacks) {
    auto& c = *this->c;
    c.ExecutarSQL(QStringLiteral("set DateStyle = 'SQL, MDY'"));
    c.RollBackTransaction();
    EXPECT_EQ(this->Coluna(QStringLiteral("show DateStyle")), QStringList{"ISO, DMY"});
    EXPECT_EQ(this->Coluna(QStringLiteral("show TimeZone")), QStringList{"America/Sao_Paulo"});
    EXPECT_EQ(this->Coluna(QStringLiteral("show standard_conforming_strings")), QStringList{"on"});
    EXPECT_EQ(this->Coluna(QStringLiteral("show client_encoding")), QStringList{"UTF8"});
    // The search path is a session setting as well: were it lost, unqualified table names would
    // stop resolving to the test schema.
    EXPECT_EQ(this->Coluna(QStringLiteral("select current_schema()")), QStringList{EsquemaTeste()});
    EXPECT_EQ(c.GetOwnerDB(), EsquemaTeste());
}

// Executes the SQL fragments the connection generates instead of comparing their text, so a
// fragment passes if the server gives the right value, whichever way it is written.
TYPED_TEST(ConexaoServidor, DialectFunctionsRunOnTheServer) {
    auto& c = *this->c;
    TClientDataSet ds;
    const QDateTime quando = DataHoraParede(QDate(2024, 3, 5), QTime(14, 30, 0));
    c.AbrirSQL(QStringLiteral("select ") + c.DataHoraToSQL(quando) + QStringLiteral(" as x, ") +
                   c.DataToSQL(QDate(2024, 3, 5)) + QStringLiteral(" as d"),
               ds);
    EXPECT_EQ(ds.FieldByName(QStringLiteral("X"))->AsDateTime(), quando);
    EXPECT_EQ(ds.FieldByName(QStringLiteral("D"))->AsDate(), QDate(2024, 3, 5));

    // The sequence is found from the table name, TAB_FPREVIA giving seq_fprevia. The preview must
    // not consume a number: it reads 41, the increment then returns the same 41, and only after
    // that does the preview read 42.
    c.ExecutarSQL(QStringLiteral("create sequence seq_fprevia start with 41"));
    const QStringList previsto =
        this->Coluna(c.RetornarGetSQLSequenceBD(QStringLiteral("TAB_FPREVIA")));
    EXPECT_EQ(previsto, QStringList{"41"});
    EXPECT_EQ(previsto, this->Coluna(c.RetonarSQLIncSequenceBD(QStringLiteral("TAB_FPREVIA"))));
    EXPECT_EQ(this->Coluna(c.RetornarGetSQLSequenceBD(QStringLiteral("TAB_FPREVIA"))),
              QStringList{"42"});

    // The last argument caps the rows read, 10 of the 50 generated. A limit of 0 means no
    // restriction and returns the text untouched; that text is only compared, never run.
    c.AbrirSQL(QStringLiteral("select g from generate_series(1, 50) g"), ds, false, 10);
    EXPECT_EQ(ds.RecordCount(), 10);
    EXPECT_EQ(c.RestringirLinhas(QStringLiteral("select 1 from dual"), 0),
              QStringLiteral("select 1 from dual"));

    // localtimestamp stays at the start of the transaction while a clock reading may be a little
    // later, hence the minute of tolerance. The cast to int makes the result a plain 1,
    // independent of how a boolean is shown as text.
    EXPECT_EQ(this->Coluna(QStringLiteral("select (") + c.DataNowBD() +
                           QStringLiteral(" <= localtimestamp + interval '1 minute')::int")),
              QStringList{"1"});
    // With PostgreSQL's || operator a null operand makes the whole result null. Getting "a-" shows
    // that the generated expression treats a null field as empty text and keeps the separator.
    EXPECT_EQ(this->Coluna(QStringLiteral("select ") +
                           c.FuncaoConcatenaCampoBD(QStringLiteral("'a'"),
                                                    QStringLiteral("null::varchar"),
                                                    QStringLiteral("-"))),
              QStringList{"a-"});
    // The replacement value is passed raw, so the function itself has to quote it and double the
    // apostrophe.
    EXPECT_EQ(this->Coluna(
                  QStringLiteral("select ") +
                  c.FuncaoNullValueBD(QStringLiteral("null::varchar"), QStringLiteral("D'Água"))),
              QStringList{"D'Água"});
    EXPECT_EQ(this->Coluna(QStringLiteral("select ") +
                           c.CampoToNumericBD(QStringLiteral("'12.5'")) + QStringLiteral(" * 2")),
              QStringList{"25"});
    EXPECT_EQ(this->Coluna(QStringLiteral("select ") + c.CampoToVarCharBD(QStringLiteral("12.5"))),
              QStringList{"12.5"});
    // Compared with the server's own extract, so the result does not depend on the day the test
    // runs.
    EXPECT_EQ(
        this->Coluna(QStringLiteral("select (") + c.ExtrairMesBD(QStringLiteral("current_date")) +
                     QStringLiteral(" = extract(month from current_date))::int")),
        QStringList{"1"});
}

// The columns are declared as b, a, c and the key as (b, a), so that name order, table order and
// key order can be told apart in the three catalogue queries below.
TYPED_TEST(ConexaoServidor, TableStructureFromTheCatalogue) {
    auto& c = *this->c;
    c.ExecutarSQL(QStringLiteral(
        "create table tab_festrutura (b int4 not null, a int8, c numeric(15,2), d varchar(10), "
        "e date, f timestamp, g text, constraint pk_festrutura primary key (b, a))"));
    EXPECT_TRUE(c.TabelaExiste(QStringLiteral("TAB_FESTRUTURA")));
    EXPECT_FALSE(c.TabelaExiste(QStringLiteral("tab_fnao_existe")));

    TClientDataSet ds;
    c.AbrirSQL(c.SQLRetornarEstruturaTabela(QStringLiteral("tab_festrutura"), c.GetOwnerDB()), ds);
    QStringList colunas, tipos, tamanhos;
    for (ds.First(); !ds.Eof(); ds.Next()) {
        colunas << ds.FieldByName(QStringLiteral("COLUNA"))->AsString();
        tipos << ds.FieldByName(QStringLiteral("TIPO"))->AsString();
        tamanhos << ds.FieldByName(QStringLiteral("TAMANHO"))->AsString() + QLatin1Char('/') +
                        ds.FieldByName(QStringLiteral("PRECISAO"))->AsString();
    }
    // This query lists columns by name and in upper case, so index 2 is C and index 3 is D in the
    // parallel lists that follow.
    EXPECT_EQ(colunas, QStringList({"A", "B", "C", "D", "E", "F", "G"}));
    // by name: int8, int4, numeric(15,2), varchar(10), date, timestamp, text
    EXPECT_EQ(tipos, QStringList({"INT", "INT", "FLOAT", "STR", "DTIME", "DTIME", "MEMO"}));
    // Size and precision are joined with a slash: numeric(15,2) gives 15/2, while varchar(10) has
    // no precision and leaves nothing after the slash.
    EXPECT_EQ(tamanhos[2], QStringLiteral("15/2"));
    EXPECT_EQ(tamanhos[3], QStringLiteral("10/"));

    // Key columns must come in the order of the key, B then A, not sorted by name.
    EXPECT_EQ(this->Coluna(c.SQLRetornarCamposPK(QStringLiteral("TAB_FESTRUTURA"))),
              QStringList({"B", "A"}));
    const QStringList defs =
        this->Coluna(c.SQLRetornarEstruturaTabelaBD(QStringLiteral("tab_festrutura")));
    // The count is asserted first because the lines after it index into the list. Definitions come
    // in table order, and from the second on they start with a comma, so that joining them yields
    // a column list. The type is spelled as the server does, int4 becoming integer.
    ASSERT_EQ(defs.size(), 7);
    EXPECT_EQ(defs[0], QStringLiteral(" b integer "));
    EXPECT_EQ(defs[2], QStringLiteral(",c numeric(15,2) "));
}

// Pins the mapping from server type to field type at its edges. A numeric without decimals is
// ftInteger at 5 digits and ftLargeint at 10, which can exceed 32 bits; with 2 or 4 decimals it is
// ftCurrency, with 6 ftFloat. 9007199254740993 is 2^53 + 1, which a double cannot hold, so it
// shows that int8 is not read through floating point.
TYPED_TEST(ConexaoServidor, ColumnKindsAndExactValues) {
    auto& c = *this->c;
    TClientDataSet ds;
    c.AbrirSQL(
        QStringLiteral("select 'ab'::varchar(10) as s, 'x'::char(3) as b, 7::int2 as i2, "
                       "2147483647::int4 as i4, 9007199254740993::int8 as i8, "
                       "123::numeric(5,0) as n5, 9876543210::numeric(10,0) as n10, "
                       "12345678901::numeric(11,0) as n11, "
                       "1234.56::numeric(15,2) as m2, (-0.0312)::numeric(15,4) as m4, "
                       "1.123456::numeric(15,6) as f6, 0.1::float8 as f8, '05/03/2024'::date as d, "
                       "'05/03/2024 14:30:00.250'::timestamp as t, 'memo'::text as m, "
                       "'\\x0001ff'::bytea as bl, true as bo, null::numeric(15,2) as nulo, "
                       "1 as dup, 2 as dup"),
        ds);
    struct Caso {
        const char* nome;
        TFieldType tipo;
        QVariant valor;
    };
    // Raw currency values are scaled by 10000: 1234.56 is 12345600 and -0.0312 is -312. The date
    // 05/03/2024 is 5 March because the session reads day first. The blob needs its explicit
    // length of 3, as it begins with a zero byte. A repeated column name gets a suffix, so the
    // second dup is DUP_1.
    const Caso casos[] = {
        {"S", ftString, QStringLiteral("ab")},
        {"B", ftString, QStringLiteral("x  ")},
        {"I2", ftInteger, qint64(7)},
        {"I4", ftInteger, qint64(2147483647)},
        {"I8", ftLargeint, qint64(9007199254740993LL)},
        {"N5", ftInteger, qint64(123)},
        {"N10", ftLargeint, qint64(9876543210LL)},
        {"N11", ftLargeint, qint64(12345678901LL)},
        {"M2", ftCurrency, QVariant::fromValue(Currency::FromRaw(12345600))},
        {"M4", ftCurrency, QVariant::fromValue(Currency::FromRaw(-312))},
        {"F6", ftFloat, 1.123456},
        {"F8", ftFloat, 0.1},
        {"D", ftDate, QDate(2024, 3, 5)},
        {"T", ftDateTime, DataHoraParede(QDate(2024, 3, 5), QTime(14, 30, 0, 250))},
        {"M", ftMemo, QStringLiteral("memo")},
        {"BL", ftBlob, QByteArray("\x00\x01\xff", 3)},
        {"BO", ftBoolean, true},
        {"NULO", ftCurrency, QVariant()},
        {"DUP", ftInteger, qint64(1)},
        {"DUP_1", ftInteger, qint64(2)},
    };
    ASSERT_EQ(ds.FieldCount(), int(std::size(casos)));
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        const TField* f = ds.FieldByName(QString::fromLatin1(k.nome));
        EXPECT_EQ(f->FieldName(), QString::fromLatin1(k.nome));
        EXPECT_EQ(f->DataType(), k.tipo);
        // The null currency column holds no Currency to unpack, so it takes the other branch and
        // is compared as an empty QVariant.
        if (k.tipo == ftCurrency && k.valor.isValid())
            EXPECT_EQ(f->AsCurrency().Raw(), qvariant_cast<Currency>(k.valor).Raw());
        else
            EXPECT_EQ(f->Value(), k.valor);
    }
    // The size is the declared 10, not the length of the two-letter value.
    EXPECT_EQ(ds.FieldByName(QStringLiteral("S"))->Size(), 10);
    EXPECT_EQ(ds.FieldByName(QStringLiteral("M2"))->Precision(), 2);
}

// Results of the same column names in other types each load by their own types, the first time
// and again (a shape already met), and a currency cell is the same value QVariant::fromValue
// makes: texts keep accents, quotes and trailing blanks, nulls stay null.
TYPED_TEST(ConexaoServidor, SameColumnNamesInOtherTypesLoadByTheirOwnTypes) {
    auto& c = *this->c;
    struct Caso {
        const char* sql;
        TFieldType tipo;
        QVariant valor;
        int medida;  // size of a string, decimals of a currency
    };
    // The scale of 10000 gives 12500 for 1.25. The quoted text is exactly 14 characters long
    // including its two trailing blanks, so cutting or trimming shows up at once; its size counts
    // characters, not the UTF-8 bytes of the accents.
    const Caso casos[] = {
        {"1.25::numeric(15,2)", ftCurrency, QVariant::fromValue(Currency::FromRaw(12500)), 2},
        {"(-1.2345)::numeric(15,4)", ftCurrency, QVariant::fromValue(Currency::FromRaw(-12345)), 4},
        {"null::numeric(15,2)", ftCurrency, QVariant(), 2},
        {"12345678901::int8", ftLargeint, qint64(12345678901LL), 0},
        {"7::int4", ftInteger, qint64(7), 0},
        {"false", ftBoolean, false, 0},
        {"'2024-02-29'::date", ftDate, QDate(2024, 2, 29), 0},
        {"'2024-02-29 23:59:59.5'::timestamp", ftDateTime,
         DataHoraParede(QDate(2024, 2, 29), QTime(23, 59, 59, 500)), 0},
        {"'Ação \"x\" ''y''  '::varchar(14)", ftString, QStringLiteral("Ação \"x\" 'y'  "), 14},
        {"'ab'::char(4)", ftString, QStringLiteral("ab  "), 4},
        {"null::varchar(4)", ftString, QVariant(), 4},
        {"'çé'::text", ftMemo, QStringLiteral("çé"), 0},
    };
    // All cases yield the same two names, V and V_1, so whatever is remembered from one result
    // must not be applied to the next by name alone. The second round meets each shape again after
    // the other types have passed through.
    for (int vez = 0; vez < 2; ++vez) {
        for (const Caso& k : casos) {
            SCOPED_TRACE(k.sql);
            TClientDataSet ds;
            c.AbrirSQL(QStringLiteral("select %1 as v, 1 as v").arg(QString::fromUtf8(k.sql)), ds);
            ASSERT_EQ(ds.FieldCount(), 2);
            const TField* f = ds.FieldByName(QStringLiteral("V"));
            EXPECT_EQ(f->DataType(), k.tipo);
            // QVariant equality converts between numeric types, so a 7 held as int would equal a 7
            // held as qint64. Comparing the meta type as well pins the stored type; for nulls it
            // requires a QVariant with no type.
            EXPECT_EQ(f->Value().metaType(), k.valor.metaType());
            EXPECT_EQ(f->Value(), k.valor);
            EXPECT_EQ(k.tipo == ftCurrency ? f->Precision() : f->Size(), k.medida);
            EXPECT_EQ(ds.FieldByName(QStringLiteral("V_1"))->Value(), QVariant(qint64(1)));
        }
    }
    // Here the dataset defines its fields beforehand, so its types win over those of the query:
    // the numeric 1.25 arrives as a double and the integer 1 as the text "1". ConcluirCarga comes
    // after the load and before the rows are read.
    TClientDataSet ds;
    ds.FieldDefs().Add(QStringLiteral("V"), ftFloat);
    ds.FieldDefs().Add(QStringLiteral("V_1"), ftString, 3);
    ds.CreateDataSet();
    c.CarregarSQL(QStringLiteral("select 1.25::numeric(15,2) as v, 1 as v"), ds, nullptr);
    ds.ConcluirCarga();
    ds.First();
    EXPECT_EQ(ds.FieldByName(QStringLiteral("V"))->Value(), QVariant(1.25));
    EXPECT_EQ(ds.FieldByName(QStringLiteral("V_1"))->Value(), QVariant(QStringLiteral("1")));
}

// Many rows read as the fields hold them, whatever the path: date-times across hours, days, a
// leap day and a year's end as the wall times they are; dates; texts of every width
// (accents, characters past the 16-bit range, long texts), each its own value once loaded.
TYPED_TEST(ConexaoServidor, ManyRowsReadExactly) {
    auto& c = *this->c;
    TClientDataSet ds;
    // The step of 37 minutes 13.5 seconds over 60 days and 6 hours gives 2331 rows and puts half
    // seconds in every other one. The server also writes each instant as text, which serves as the
    // reference for the date-time and date columns.
    c.AbrirSQL(
        QStringLiteral(
            "select t, t::date as d, to_char(t, 'YYYY-MM-DD HH24:MI:SS.MS') as txt, "
            "case g % 4 when 0 then 'ação nº ' || g when 1 then repeat('x', (5000 + g)::int) "
            "when 2 then 'emoji \U0001F600 ' || g else 'plain ' || g end as texto, "
            "g from generate_series(timestamp '2023-12-31 21:00', timestamp "
            "'2024-03-01 03:00', interval '37 minutes 13.5 seconds') with ordinality "
            "as s(t, g) order by g"),
        ds);
    ASSERT_GT(ds.RecordCount(), 2000);
    QString guardado;
    for (ds.First(); !ds.Eof(); ds.Next()) {
        // The text splits at fixed positions: in "2023-12-31 21:00:00.000" the first 10 characters
        // are the date and the time starts at index 11, after the blank.
        const QString txt = ds.FieldByName(QStringLiteral("TXT"))->AsString();
        const QDate d = QDate::fromString(txt.left(10), Qt::ISODate);
        const QTime h = QTime::fromString(txt.mid(11), QStringLiteral("HH:mm:ss.zzz"));
        ASSERT_EQ(ds.FieldByName(QStringLiteral("T"))->Value(), QVariant(DataHoraParede(d, h)))
            << txt.toStdString();
        ASSERT_EQ(ds.FieldByName(QStringLiteral("D"))->Value(), QVariant(d)) << txt.toStdString();
        const qint64 g = ds.FieldByName(QStringLiteral("G"))->AsInteger();
        const QString n = QString::number(g);
        // Repeats the CASE of the query on the client side. Row 1 expects 5001 letters x, row 2 an
        // emoji that takes two UTF-16 units, row 3 plain ASCII and row 4 accented text.
        const QString esperado =
            g % 4 == 0   ? QStringLiteral("ação nº ") + n
            : g % 4 == 1 ? QString(int(5000 + g), QLatin1Char('x'))
            : g % 4 == 2
                ? QStringLiteral("emoji ") + QString::fromUcs4(U"\U0001F600") + QLatin1Char(' ') + n
                : QStringLiteral("plain ") + n;
        ASSERT_EQ(ds.FieldByName(QStringLiteral("TEXTO"))->AsString(), esperado);
        if (g == 8)
            guardado = ds.FieldByName(QStringLiteral("TEXTO"))->AsString();
    }
    // A text kept and changed after its dataset is gone changes alone.
    ds.First();
    // QString copies share their buffer until one of them is written. The text kept from row 8
    // must therefore stay valid once the dataset is closed, and appending to it must work on
    // memory of its own.
    ds.Edit();
    ds.FieldByName(QStringLiteral("TEXTO"))->SetAsString(QStringLiteral("outro"));
    ds.Post();
    ds.Close();
    guardado.append(QStringLiteral("!"));
    EXPECT_EQ(guardado, QStringLiteral("ação nº 8!"));
}

// An empty string is written as SQL null, so row 1 reads back as null. In row 2 the apostrophes
// inside the value are doubled, so the semicolon and the dashes stay part of the stored text and
// it comes back unchanged.
TYPED_TEST(ConexaoServidor, EmptyTextIsNullAndQuotesAreDoubled) {
    auto& c = *this->c;
    c.ExecutarSQL(QStringLiteral("create table tab_ftexto (id int, t varchar(40))"));
    c.ExecutarSQL(QStringLiteral("insert into tab_ftexto values (1, ") +
                  TConexaoServidor::TratarValorNulo(QString()) + QLatin1Char(')'));
    c.ExecutarSQL(QStringLiteral("insert into tab_ftexto values (2, ") +
                  TConexaoServidor::TratarValorNulo(QStringLiteral("D'Água'); drop table x; --")) +
                  QLatin1Char(')'));
    TClientDataSet ds;
    c.AbrirSQL(QStringLiteral("select t from tab_ftexto order by id"), ds);
    EXPECT_TRUE(ds.Fields(0)->IsNull());
    ds.Next();
    EXPECT_EQ(ds.Fields(0)->AsString(), QStringLiteral("D'Água'); drop table x; --"));
}

// The dataset is opened successfully first, so finding it inactive afterwards shows that a failing
// query closes it and does not leave the former rows in view. 42P01 is PostgreSQL's code for an
// undefined table.
TYPED_TEST(ConexaoServidor, QueryErrorsRaiseTheServerErrorAfterLogging) {
    auto& c = *this->c;
    TClientDataSet ds;
    c.AbrirSQL(QStringLiteral("select 1 as um"), ds);
    try {
        c.AbrirSQL(QStringLiteral("select * from tab_fnao_existe"), ds);
        FAIL();
    } catch (const EErroServidorBD& e) {
        EXPECT_EQ(e.SQLState(), QStringLiteral("42P01"));
        // Code that catches the general EVorstalDBAlert must also catch this more specific error,
        // so the inheritance is part of the contract.
        EXPECT_NE(dynamic_cast<const EVorstalDBAlert*>(&e), nullptr) << "of the system's family";
    }
    EXPECT_FALSE(ds.Active());
    // The direct path logs the SQLSTATE and the driver path the query text; either way one failure
    // makes one line.
    EXPECT_EQ(this->app
                  .LinhasLogCom(TypeParam::LogErroConsulta(
                      QStringLiteral("select * from tab_fnao_existe"), QStringLiteral("42P01")))
                  .size(),
              1);
    // Inside a transaction the failed query is undone alone.
    c.ExecutarSQL(QStringLiteral("create table tab_fq (id int)"));
    c.ExecutarSQL(QStringLiteral("insert into tab_fq values (1)"));
    // If the failed query had left the transaction aborted, PostgreSQL would turn the commit below
    // into a rollback and row 1 would be missing from the other session.
    EXPECT_THROW(c.AbrirSQL(QStringLiteral("select 1/0"), ds), EErroServidorBD);
    c.CommitTransaction();
    EXPECT_EQ(this->ColunaOutraSessao(QStringLiteral("select id from tab_fq")), QStringList{"1"});
    // A blank text leaves the dataset closed and empty.
    c.AbrirSQL(QStringLiteral("select 1"), ds);
    // The dataset has just been opened with one column, so a field count of 0 shows that the blank
    // text cleared the fields as well as closing it.
    c.AbrirSQL(QStringLiteral("  "), ds);
    EXPECT_FALSE(ds.Active());
    EXPECT_EQ(ds.FieldCount(), 0);
}

// In PostgreSQL now() is frozen at the start of the transaction. After sleeping 1.1 seconds inside
// one, it must lag the connection's server time by at least 1000 ms; a method built on now() would
// show hardly any difference.
TYPED_TEST(ConexaoServidor, ServerTimeIsTheClockNotTheTransactionStart) {
    auto& c = *this->c;
    c.StartTransaction();
    const QStringList inicio = this->Coluna(QStringLiteral("select now()::timestamp"));
    c.ExecutarSQL(QStringLiteral("select pg_sleep(1.1)"));
    TClientDataSet ds;
    c.AbrirSQL(QStringLiteral("select now()::timestamp as agora"), ds);
    const QDateTime transacao = ds.Fields(0)->AsDateTime();
    EXPECT_GE(transacao.msecsTo(c.PegarDataHoraServidorBD()), 1000);
    EXPECT_EQ(c.PegarDataServidorBD(), c.PegarDataHoraServidorBD().date());
    c.RollBackTransaction();
}

TYPED_TEST(ConexaoServidor, ExistsQueryAndClone) {
    auto& c = *this->c;
    // The answer depends on the value, not just on a row being there: 3 is true, a row holding 0
    // is false, and no row at all is false.
    EXPECT_TRUE(c.ExecSQLExiste(QStringLiteral("select 3")));
    EXPECT_FALSE(c.ExecSQLExiste(QStringLiteral("select 0")));
    EXPECT_FALSE(c.ExecSQLExiste(QStringLiteral("select 1 where false")));
    TClientDataSet origem, copia;
    c.AbrirSQL(QStringLiteral("select g as n from generate_series(1, 3) g"), origem);
    // The copy must own its rows: writing 99 into it leaves the 1 in the source.
    c.ClonarDataSet(origem, copia);
    copia.First();
    copia.Edit();
    copia.Fields(0)->SetAsInteger(99);
    copia.Post();
    EXPECT_EQ(copia.RecordCount(), 3);
    origem.First();
    EXPECT_EQ(origem.Fields(0)->AsInteger(), 1);
}

// Builds a select item that translates codes through a CASE made from the lookup's rows, falling
// back to the raw column for unknown codes. The item ends with a comma, ready for the next one,
// which is why the query that runs it adds a dummy column z.
TYPED_TEST(ConexaoServidor, LookupCaseWhenTranslatesCodesInline) {
    auto& c = *this->c;
    TClientDataSet lookup;
    c.AbrirSQL(QStringLiteral("select '1' as cod, 'Sim' as des union all select '2', 'Não'"),
               lookup);
    // Moves the cursor off the first row, so that the check on RecNo below would notice a method
    // that reads the lookup and does not return to where it was.
    lookup.Last();
    const QString item =
        c.SQLLookupCaseWhen(QStringLiteral("d"), QStringLiteral("flg_x"), QStringLiteral("desc_x"),
                            QString(), QStringLiteral("COD"), QStringLiteral("DES"), &lookup);
    EXPECT_EQ(item, QStringLiteral("CASE d.flg_x WHEN '1' THEN 'Sim'  WHEN '2' THEN 'Não'  ELSE "
                                   "d.flg_x END AS desc_x,"));
    EXPECT_EQ(lookup.RecNo(), 2) << "the lookup's cursor stays where it was";
    EXPECT_EQ(this->Coluna(QStringLiteral("select ") + item +
                           QStringLiteral(" 0 as z from (select '2' as flg_x) d")),
              QStringList{"Não"});
    // A fixed text takes the place of the column and is quoted as a literal with its apostrophe
    // doubled. With neither a fixed text nor a lookup, the next call gives the plain column under
    // its alias.
    EXPECT_EQ(c.SQLLookupCaseWhen(QString(), QStringLiteral("flg_x"), QStringLiteral("desc_x"),
                                  QStringLiteral("D'Água"), QString(), QString(), nullptr),
              QStringLiteral("'D''Água' AS desc_x, "));
    EXPECT_EQ(
        c.SQLLookupCaseWhen(QStringLiteral("d"), QStringLiteral("flg_x"), QStringLiteral("desc_x"),
                            QString(), QString(), QString(), nullptr),
        QStringLiteral("d.flg_x AS desc_x, "));
}

// Several queries at once read as one by one, each into its dataset; one failing raises and
// is undone alone inside a transaction.
TYPED_TEST(ConexaoServidor, SeveralQueriesReadTogether) {
    auto& c = *this->c;
    TClientDataSet a, b, vazio;
    // Queries and datasets pair up by position. One text ends with a semicolon and another with a
    // line comment, which would swallow whatever followed on the same line if the texts were
    // simply strung together.
    c.AbrirSQLs({QStringLiteral("select 'ab'::varchar(5) as x, 1.25::numeric(15,2) as v;"),
                 QStringLiteral("select g from generate_series(1, 3) g -- três"),
                 QStringLiteral("select 'z' as w where false")},
                {&a, &b, &vazio});
    EXPECT_EQ(a.FieldByName(QStringLiteral("X"))->AsString(), QStringLiteral("ab"));
    EXPECT_EQ(a.FieldByName(QStringLiteral("X"))->Size(), 5);
    EXPECT_EQ(a.FieldByName(QStringLiteral("V"))->AsCurrency().Raw(), 12500);
    EXPECT_EQ(b.RecordCount(), 3);
    b.Last();
    EXPECT_EQ(b.Fields(0)->AsInteger(), 3);
    // A query without rows still opens its dataset and defines its fields, so callers can look up
    // W although there is nothing to read.
    EXPECT_TRUE(vazio.Active());
    EXPECT_TRUE(vazio.IsEmpty());
    EXPECT_NE(vazio.FindField(QStringLiteral("W")), nullptr);

    c.ExecutarSQL(QStringLiteral("create table tab_fjuntas (id int)"));
    c.ExecutarSQL(QStringLiteral("insert into tab_fjuntas values (1)"));
    EXPECT_THROW(c.AbrirSQLs({QStringLiteral("select 1"), QStringLiteral("select 1/0")}, {&a, &b}),
                 EErroServidorBD);
    c.CommitTransaction();
    EXPECT_EQ(this->ColunaOutraSessao(QStringLiteral("select id from tab_fjuntas")),
              QStringList{"1"});
    // One query for two datasets cannot be paired, so the call raises instead of leaving the
    // second dataset unfilled.
    EXPECT_THROW(c.AbrirSQLs({QStringLiteral("select 1")}, {&a, &b}), EVorstalException);
}

// A query's rows replace those of an open dataset of fields of its own: columns by name, a
// column of another kind converted by its field, one without a field left out, the other cells
// filled per row; a failed query leaves the rows as they were.
TYPED_TEST(ConexaoServidor, RowsLoadedIntoTheFieldsOfAnOpenDataset) {
    auto& c = *this->c;
    // The fields differ from the query on purpose: ST is absent from it, QTD is a float fed by a
    // numeric, CODIGO is a string fed by an integer, and the query's sobra has no field. The row
    // "antiga" is there to be replaced.
    TClientDataSet ds;
    ds.FieldDefs().Add(QStringLiteral("ST"), ftString, 1);
    ds.FieldDefs().Add(QStringLiteral("NOME"), ftString, 10);
    ds.FieldDefs().Add(QStringLiteral("VALOR"), ftCurrency);
    ds.FieldDefs().Add(QStringLiteral("QTD"), ftFloat);
    ds.FieldDefs().Add(QStringLiteral("CODIGO"), ftString, 10);
    ds.CreateDataSet();
    ds.Append();
    ds.FieldByName(QStringLiteral("NOME"))->SetAsString(QStringLiteral("antiga"));
    ds.Post();
    const QString sql = QStringLiteral(
        "select * from (values ('Ação'::varchar(10), 2.50::numeric(15,2), 1.5::numeric(15,2), 7, "
        "'x'), (''::varchar(10), null, 0.25::numeric(15,2), 8, 'y')) v(nome, valor, qtd, codigo, "
        "sobra)");
    int lidas = 0;
    // Called once per row with that row's cells in the order of the dataset's fields, so index 0
    // is ST, the cell no column of the query fills.
    c.CarregarSQL(sql, ds, [&](QVariant* linha) {
        linha[0] = QStringLiteral("L");
        ++lidas;
    });
    ds.ConcluirCarga();
    ASSERT_EQ(ds.RecordCount(), 2);
    EXPECT_EQ(lidas, 2);
    ds.First();
    EXPECT_EQ(ds.FieldByName(QStringLiteral("ST"))->AsString(), QStringLiteral("L"));
    EXPECT_EQ(ds.FieldByName(QStringLiteral("NOME"))->AsString(), QStringLiteral("Ação"));
    EXPECT_EQ(ds.FieldByName(QStringLiteral("VALOR"))->AsCurrency().Raw(), 25000);
    EXPECT_EQ(ds.FieldByName(QStringLiteral("QTD"))->Value(), QVariant(1.5));
    EXPECT_EQ(ds.FieldByName(QStringLiteral("CODIGO"))->Value(), QVariant(QStringLiteral("7")));
    ds.Next();
    // The second row's name is an empty string on the server and is loaded as null, like the value
    // that is null there already.
    EXPECT_TRUE(ds.FieldByName(QStringLiteral("NOME"))->IsNull());
    EXPECT_TRUE(ds.FieldByName(QStringLiteral("VALOR"))->IsNull());
    EXPECT_EQ(ds.FieldByName(QStringLiteral("QTD"))->Value(), QVariant(0.25));

    // The field layout and the two loaded rows must survive a failed load, unlike AbrirSQL, which
    // leaves its dataset closed after an error.
    EXPECT_THROW(c.CarregarSQL(QStringLiteral("select * from tab_fnao_existe"), ds, nullptr),
                 EErroServidorBD);
    ds.ConcluirCarga();
    EXPECT_EQ(ds.RecordCount(), 2);
}

// Several loads at once, as CarregarSQL makes each: every dataset gets its own query's rows and
// its own marks; a failing query raises and leaves the rows of its dataset as they were.
TYPED_TEST(ConexaoServidor, SeveralLoadsTogether) {
    auto& c = *this->c;
    TClientDataSet a, b;
    for (TClientDataSet* ds : {&a, &b}) {
        ds->FieldDefs().Add(QStringLiteral("MARCA"), ftString, 1);
        ds->FieldDefs().Add(QStringLiteral("G"), ftInteger);
        ds->CreateDataSet();
    }
    // Makes a row callback that writes a fixed mark into cell 0, the MARCA field. The lambda keeps
    // only the pointer, which is enough because the marks passed in are string literals.
    const auto marca = [](const char* m) {
        return [m](QVariant* linha) { linha[0] = QString::fromLatin1(m); };
    };
    // Each entry carries its own query, dataset and callback. Different row counts and marks,
    // three rows with "a" and one with "b", would reveal rows or callbacks crossing over between
    // entries.
    c.CarregarSQLs({{QStringLiteral("select g from generate_series(1, 3) g"), &a, marca("a")},
                    {QStringLiteral("select 7 as g -- sete"), &b, marca("b")}});
    for (TClientDataSet* ds : {&a, &b})
        ds->ConcluirCarga();
    ASSERT_EQ(a.RecordCount(), 3);
    ASSERT_EQ(b.RecordCount(), 1);
    a.Last();
    EXPECT_EQ(a.FieldByName(QStringLiteral("G"))->AsInteger(), 3);
    EXPECT_EQ(a.FieldByName(QStringLiteral("MARCA"))->AsString(), QStringLiteral("a"));
    b.First();
    EXPECT_EQ(b.FieldByName(QStringLiteral("G"))->AsInteger(), 7);
    EXPECT_EQ(b.FieldByName(QStringLiteral("MARCA"))->AsString(), QStringLiteral("b"));

    EXPECT_THROW(c.CarregarSQLs({{QStringLiteral("select 1 as g"), &a, nullptr},
                                 {QStringLiteral("select 1/0 as g"), &b, nullptr}}),
                 EErroServidorBD);
    // The check is on b, the dataset whose query failed: it must still hold the single row with 7
    // from the first load.
    b.ConcluirCarga();
    ASSERT_EQ(b.RecordCount(), 1);
    b.First();
    EXPECT_EQ(b.FieldByName(QStringLiteral("G"))->AsInteger(), 7);
}

}  // namespace
