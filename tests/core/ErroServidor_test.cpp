// Server errors read the same on every access path: one exception class with the server's
// fields, one text per kind of refusal, and the persistence base passing that text on.

#include <gtest/gtest.h>

#include "ConexaoServidorTeste.h"
#include "U_ClasseNegocio.h"
#include "U_ClientDataSet.h"
#include "U_ErroServidor.h"
#include "U_VorstalException.h"

namespace {

// The constraint names matter, since the expected texts depend on them. PostgreSQL folds unquoted
// names to lower case, so PK_FPRODUTO is reported as pk_fproduto, and it names the unnamed key of
// tab_fpai tab_fpai_pkey. The seeded rows leave product 1 and parent 1 each referenced by one row,
// so that deleting them is refused.
const char* const kTabelas = R"SQL(
CREATE TABLE tab_fproduto (
    cod_fproduto NUMERIC(12) NOT NULL,
    des_fproduto VARCHAR(60),
    CONSTRAINT PK_FPRODUTO PRIMARY KEY (cod_fproduto));
CREATE TABLE tab_fgtin (
    cod_fgtin    VARCHAR(14) NOT NULL,
    cod_fproduto NUMERIC(12) NOT NULL,
    CONSTRAINT PK_FGTIN PRIMARY KEY (cod_fgtin),
    CONSTRAINT FK_FGTIN_0 FOREIGN KEY (cod_fproduto) REFERENCES tab_fproduto (cod_fproduto));
CREATE TABLE tab_fpai (id INT PRIMARY KEY);
CREATE TABLE tab_ffilho (id INT PRIMARY KEY, id_pai INT CONSTRAINT fk_ffilho_1 REFERENCES tab_fpai);
INSERT INTO tab_fproduto VALUES (1, 'Caneta');
INSERT INTO tab_fgtin VALUES ('7891234567895', 1);
INSERT INTO tab_fpai VALUES (1);
INSERT INTO tab_ffilho VALUES (10, 1);
)SQL";

// Expected for a duplicate key whichever table refused it, so it names neither table nor
// constraint.
const QString kDuplicada = QStringLiteral("Já existe um registro com o código chave especificado.");
const QString kReferenciado =
    QStringLiteral("Já existe(m) registro(s) relacionado(s) ao código chave especificado.");

}  // namespace

// Maps the referenced side of the foreign key. The property names equal the column names of
// tab_fproduto, and Q_OBJECT in a source file needs the .moc include at its end.
class TProdutoErro : public TClasseNegocio {
    Q_OBJECT
    Q_PROPERTY(qint64 cod_fproduto MEMBER cod_fproduto)
    Q_PROPERTY(QString des_fproduto MEMBER des_fproduto)
  public:
    Q_INVOKABLE explicit TProdutoErro(TConexaoServidor* c, QObject* parent = nullptr)
        : TClasseNegocio(c, parent) {}
    QString PegarNomeTabelaSQL() const override { return QStringLiteral("tab_fproduto"); }
    qint64 cod_fproduto = 0;
    QString des_fproduto;
};

// Maps the referencing side: its cod_fproduto must exist in tab_fproduto, or the server refuses
// the row.
class TGtinErro : public TClasseNegocio {
    Q_OBJECT
    Q_PROPERTY(QString cod_fgtin MEMBER cod_fgtin)
    Q_PROPERTY(qint64 cod_fproduto MEMBER cod_fproduto)
  public:
    Q_INVOKABLE explicit TGtinErro(TConexaoServidor* c, QObject* parent = nullptr)
        : TClasseNegocio(c, parent) {}
    QString PegarNomeTabelaSQL() const override { return QStringLiteral("tab_fgtin"); }
    QString cod_fgtin;
    qint64 cod_fproduto = 0;
};

template <class Contexto>
class ErroServidor : public ::testing::Test {
  protected:
    // Builds the schema anew for each test, so rows left by one cannot affect the next. The
    // search_path lasts only for its session, so it goes in the same call as the unqualified
    // CREATE TABLE statements. The table script is appended after arg() and is not searched for
    // place markers.
    void SetUp() override {
        TesteBanco::Executar(QStringLiteral("drop schema if exists %1 cascade; create schema %1; "
                                            "set search_path = %1; ")
                                 .arg(EsquemaTeste()) +
                             QString::fromUtf8(kTabelas));
        c = Contexto::Criar();
    }

    // Declared before the connection, so it is built first and destroyed last.
    TPastaAplicacaoTeste app;
    std::unique_ptr<TConexaoServidor> c;
};

using Contextos = ::testing::Types<TContextoDBO, TContextoDBX>;
// Runs each test below once per context, with the same expectations for both access paths.
TYPED_TEST_SUITE(ErroServidor, Contextos, TNomeContexto);

// What every access path must give for one refused statement.
struct CasoErro {
    const char* Sql;
    const char* SqlState;
    // The table that carries the violated constraint, not always the one in the statement:
    // deleting from tab_fproduto reports tab_fgtin.
    const char* Tabela;
    const char* Restricao;
    // SQLSTATE alone cannot tell this: 23503 covers both a row still referenced and a referenced
    // row that is missing.
    TTipoErroServidor Tipo;
    QString Mensagem;  // empty: the generic text with the statement
};

TYPED_TEST(ErroServidor, StatementsGiveOneClassOneTextAndTheServersFields) {
    // The rows pair a constraint that has its own text, fk_fgtin_0, with one that has none,
    // fk_ffilho_1, in both directions of a foreign key violation. The row with the quoted,
    // qualified table name spells out the schema, so it must match EsquemaTeste().
    const CasoErro casos[] = {
        {"insert into tab_fpai values (1)", "23505", "tab_fpai", "tab_fpai_pkey",
         TTipoErroServidor::ChaveDuplicada, kDuplicada},
        {"insert into tab_fproduto (cod_fproduto) values (1)", "23505", "tab_fproduto",
         "pk_fproduto", TTipoErroServidor::ChaveDuplicada, kDuplicada},
        // a row still referenced: the known constraint's text, or the general one
        {"delete from tab_fproduto", "23503", "tab_fgtin", "fk_fgtin_0",
         TTipoErroServidor::RegistroReferenciado,
         QStringLiteral("Código do PRODUTO Constante na tabela GTIN.")},
        {"delete from tab_fpai where id = 1", "23503", "tab_ffilho", "fk_ffilho_1",
         TTipoErroServidor::RegistroReferenciado, kReferenciado},
        {"update teste_conexao.\"tab_fpai\" set id = 2", "23503", "tab_ffilho", "fk_ffilho_1",
         TTipoErroServidor::RegistroReferenciado, kReferenciado},
        // a missing referenced row: the known constraint's text, or the statement and the
        // server's message
        {"insert into tab_fgtin values ('1', 99)", "23503", "tab_fgtin", "fk_fgtin_0",
         TTipoErroServidor::ReferenciaAusente,
         QStringLiteral("Código do PRODUTO Constante na tabela GTIN não foi encontrado na tabela "
                        "de PRODUTO")},
        {"update tab_ffilho set id_pai = 9", "23503", "tab_ffilho", "fk_ffilho_1",
         TTipoErroServidor::ReferenciaAusente, QString()},
    };
    auto& c = *this->c;
    // The cases share one connection with no commit or rollback between them. PostgreSQL refuses
    // further statements in a transaction after an error unless it is rolled back, at least to a
    // savepoint, so a later case can report its own SQLSTATE only if the connection recovers from
    // each refusal.
    for (const CasoErro& k : casos) {
        const QString sql = QString::fromUtf8(k.Sql);
        SCOPED_TRACE(k.Sql);
        try {
            c.ExecutarSQL(sql);
            ADD_FAILURE() << "must raise";
        } catch (const EErroServidorBD& e) {
            // Handlers written for EVorstalDBAlert must also receive this error.
            EXPECT_NE(dynamic_cast<const EVorstalDBAlert*>(&e), nullptr);
            EXPECT_EQ(e.SQLState(), QString::fromLatin1(k.SqlState));
            EXPECT_EQ(e.Tabela(), QString::fromLatin1(k.Tabela));
            EXPECT_EQ(e.Restricao(), QString::fromLatin1(k.Restricao));
            EXPECT_EQ(e.Instrucao(), sql);
            EXPECT_EQ(e.Tipo(), k.Tipo);
            // The server's part is taken from the exception itself, because its wording can vary
            // with the server's language. That leaves the fixed words, the statement and their
            // order as what is checked.
            const QString esperada =
                k.Mensagem.isEmpty()
                    ? QStringLiteral(
                          "Ocorreu um erro na tentativa de execução da instrução SQL: ") +
                          sql + QStringLiteral("Erro: ") + e.Erro().Texto()
                    : k.Mensagem;
            EXPECT_EQ(e.Message, esperada);
            EXPECT_EQ(MensagemExcecao(e), esperada);
            // The server's text stays available here even when Message holds a friendly one.
            EXPECT_EQ(e.Message2, e.Erro().Texto());
            EXPECT_TRUE(e.Message2.startsWith(QString::fromLatin1(k.SqlState) + ": "));
        }
    }
    // Each refusal undid only itself.
    c.CommitTransaction();
    TClientDataSet ds;
    c.AbrirSQL(QStringLiteral("select count(*) from tab_fgtin"), ds);
    // Still the one seeded row: the insert of code '1' for product 99 left nothing behind, and the
    // commit after the refusals worked.
    EXPECT_EQ(ds.Fields(0)->AsInteger(), 1);
}

// Covers the two other ways to run SQL, the statement object with variables and the query into a
// dataset. Both raise EErroServidorBD, but their messages for the same missing table differ.
TYPED_TEST(ErroServidor, ObjectStatementsAndQueriesRaiseTheSameClass) {
    auto& c = *this->c;
    c.SQLObjeto().SQL = QStringLiteral("insert into tab_fpai values (:ID)");
    // Key 1 is already seeded in tab_fpai, so this value makes the insert a duplicate.
    c.SQLObjeto().SetVariable(QStringLiteral("ID"), 1);
    try {
        c.ExecutarSQLObjeto();
        ADD_FAILURE() << "must raise";
    } catch (const EErroServidorBD& e) {
        EXPECT_EQ(e.Tipo(), TTipoErroServidor::ChaveDuplicada);
        EXPECT_EQ(e.Message, kDuplicada);
        EXPECT_EQ(e.Restricao(), QStringLiteral("tab_fpai_pkey"));
    }
    c.SQLObjeto().SQL = QStringLiteral("insert into tab_fnada values (:ID)");
    try {
        c.ExecutarSQLObjeto();
        ADD_FAILURE() << "must raise";
    } catch (const EErroServidorBD& e) {
        // 42P01 is PostgreSQL's code for an undefined table, a refusal with no constraint to look
        // up a text for.
        EXPECT_EQ(e.SQLState(), QStringLiteral("42P01"));
        // Unlike ExecutarSQL, the statement object gives a generic text that holds neither the
        // statement nor the server's message.
        EXPECT_EQ(e.Message,
                  QStringLiteral("Ocorreu um erro na tentativa de execução da instrução SQL."));
    }
    // A query keeps the server's own text as its message.
    TClientDataSet ds;
    try {
        c.AbrirSQL(QStringLiteral("select * from tab_fnada"), ds);
        ADD_FAILURE() << "must raise";
    } catch (const EErroServidorBD& e) {
        EXPECT_EQ(e.SQLState(), QStringLiteral("42P01"));
        EXPECT_EQ(e.Message, e.Erro().Texto());
        EXPECT_EQ(e.Instrucao(), QStringLiteral("select * from tab_fnada"));
    }
}

// Goes through the business classes, whose callers see the text and not the server's fields.
// Inserts carry it in Message, while a refused delete moves it to Message2 under a general
// heading, so code that shows errors to a user has to read both.
TYPED_TEST(ErroServidor, ThePersistenceBasePassesTheTextOn) {
    auto p = TClasseNegocio::Novo<TProdutoErro>(this->c.get());
    p->cod_fproduto = 1;
    p->des_fproduto = QStringLiteral("Outra caneta");
    try {
        p->Incluir();
        ADD_FAILURE() << "a duplicate product was accepted";
    } catch (const EVorstalDBError& e) {
        EXPECT_EQ(e.Message, kDuplicada);
    }
    auto g = TClasseNegocio::Novo<TGtinErro>(this->c.get());
    g->cod_fgtin = QStringLiteral("1");
    // No product 99 is seeded, so the foreign key refuses the insert.
    g->cod_fproduto = 99;
    try {
        g->Incluir();
        ADD_FAILURE() << "a code of a missing product was accepted";
    } catch (const EVorstalDBError& e) {
        EXPECT_EQ(e.Message, QStringLiteral("Código do PRODUTO Constante na tabela GTIN não foi "
                                            "encontrado na tabela de PRODUTO"));
    }
    // p still holds key 1, which the seeded bar code references. The delete also relies on the
    // connection being usable after the two refused inserts.
    try {
        p->Excluir();
        ADD_FAILURE() << "a referenced product was deleted";
    } catch (const EVorstalError& e) {
        // Caught as the more general EVorstalError, so the test does not fix which subclass
        // Excluir raises.
        EXPECT_EQ(e.Message, QStringLiteral("Erro de Integridade."));
        EXPECT_EQ(e.Message2, QStringLiteral("Código do PRODUTO Constante na tabela GTIN."));
    }
}

#include "ErroServidor_test.moc"
