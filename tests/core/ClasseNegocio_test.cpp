/*
 * Exercises TClasseNegocio through small subclasses mapped to tables of a schema made for these
 * tests: the SQL it builds, the values it stores and reads back, properties reached by name, rows
 * copied from datasets, and the way failures reach the caller. A subclass supplies its table name
 * and Qt properties, and the base matches them with the table's columns. The fixture shares one
 * connection per suite, clears the tables before each test and rolls back whatever a test leaves
 * open. Tests write through an object, commit, and check the columns with plain selects.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "ProgramaBanco.h"
#include "TesteBanco.h"
#include "U_Aplicacao.h"
#include "U_ClasseNegocio.h"
#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_ConexaoServidorDBO.h"
#include "U_Field.h"
#include "U_Log.h"
#include "U_VorstalException.h"
#include "U_Win1252.h"

namespace {

// The tables of these tests live in a schema of their own, first on the
// connection's search path.
const char* const kEsquema = R"SQL(
DROP SCHEMA IF EXISTS teste_negocio CASCADE;
CREATE SCHEMA teste_negocio;
SET search_path = teste_negocio;
CREATE TABLE tab_funidade (
    cod_funidade VARCHAR(10) NOT NULL,
    des_funidade VARCHAR(60),
    CONSTRAINT PK_FUNIDADE PRIMARY KEY (cod_funidade));
CREATE TABLE tab_fproduto (
    cod_fproduto   NUMERIC(12) NOT NULL,
    des_fproduto   VARCHAR(120),
    cod_funidade   VARCHAR(10),
    vlr_unitario   NUMERIC(18,6),
    dta_cadastro   TIMESTAMP(0),
    dta_validade   DATE,
    cod_fnat       INTEGER,
    qtd_embalagem  INTEGER,
    obs_produto    TEXT,
    cnpj_licenca   VARCHAR(14),
    flg_status_reg NUMERIC(1),
    CONSTRAINT PK_FPRODUTO PRIMARY KEY (cod_fproduto),
    CONSTRAINT FK_FPRODUTO_3 FOREIGN KEY (cod_funidade) REFERENCES tab_funidade (cod_funidade));
CREATE TABLE tab_fgtin (
    cod_fgtin    VARCHAR(14) NOT NULL,
    cod_fproduto NUMERIC(12) NOT NULL,
    CONSTRAINT PK_FGTIN PRIMARY KEY (cod_fgtin),
    CONSTRAINT FK_FGTIN_0 FOREIGN KEY (cod_fproduto) REFERENCES tab_fproduto (cod_fproduto));
CREATE TABLE tlg_fproduto (
    log_id            NUMERIC(12) NOT NULL,
    log_data          TIMESTAMP(0),
    log_msg           VARCHAR(250),
    log_linha_arquivo NUMERIC(10),
    cod_fproduto      NUMERIC(12),
    des_fproduto      VARCHAR(120),
    cod_funidade      VARCHAR(10),
    vlr_unitario      NUMERIC(18,6),
    dta_cadastro      TIMESTAMP(0),
    dta_validade      DATE,
    cod_fnat          INTEGER,
    qtd_embalagem     INTEGER,
    obs_produto       TEXT,
    cnpj_licenca      VARCHAR(14),
    flg_status_reg    NUMERIC(1),
    CONSTRAINT PK_TLG_FPRODUTO PRIMARY KEY (log_id));
CREATE SEQUENCE seq_fproduto;
CREATE TABLE tab_historico (txt VARCHAR(60));
INSERT INTO tab_funidade VALUES ('UN', 'Unidade');
)SQL";

}  // namespace

// A unit: a text key.
class TUnidadeTeste : public TClasseNegocio {
    Q_OBJECT
    Q_PROPERTY(QString cod_funidade MEMBER cod_funidade)
    Q_PROPERTY(QString des_funidade MEMBER des_funidade)
  public:
    // Q_INVOKABLE puts this constructor in the meta-object; QMetaObject::newInstance() cannot find
    // a constructor without the mark.
    Q_INVOKABLE explicit TUnidadeTeste(TConexaoServidor* c, QObject* parent = nullptr)
        : TClasseNegocio(c, parent) {}
    QString PegarNomeTabelaSQL() const override { return QStringLiteral("tab_funidade"); }
    QString cod_funidade;
    QString des_funidade;
};

// A product: every column kind, a foreign key, a memo and hooks the tests
// steer.
class TProdutoTeste : public TClasseNegocio {
    Q_OBJECT
    Q_PROPERTY(qint64 cod_fproduto MEMBER cod_fproduto)
    Q_PROPERTY(QString des_fproduto MEMBER des_fproduto)
    Q_PROPERTY(QString cod_funidade MEMBER cod_funidade)
    Q_PROPERTY(double vlr_unitario MEMBER vlr_unitario)
    Q_PROPERTY(TDateTime dta_cadastro MEMBER dta_cadastro)
    Q_PROPERTY(TDate dta_validade MEMBER dta_validade)
    Q_PROPERTY(qint64 cod_fnat MEMBER cod_fnat)
    Q_PROPERTY(qint64 qtd_embalagem MEMBER qtd_embalagem)
    Q_PROPERTY(QString obs_produto MEMBER obs_produto)
  public:
    Q_INVOKABLE explicit TProdutoTeste(TConexaoServidor* c, QObject* parent = nullptr)
        : TClasseNegocio(c, parent) {
        // Lists the columns whose 0 is stored as null, each name followed by a semicolon.
        // qtd_embalagem is left out of the list, so its 0 stays a 0.
        SetCamposSetNULL(QStringLiteral("cod_fnat;"));
    }
    // The log mirror's name follows from this one: with log integration on, the insert goes to
    // TLG_fproduto instead of tab_fproduto.
    QString PegarNomeTabelaSQL() const override { return QStringLiteral("tab_fproduto"); }
    // Throwing is how a subclass refuses a row. The alert's text comes back to the caller in
    // Message2 under a general message, or goes to the log when the object is importing.
    void EfetuarValidacao() override {
        if (des_fproduto.isEmpty())
            throw EVorstalAlert(QStringLiteral("Informe a descrição do produto."));
    }
    // Runs the test's statement on the object's own connection, so it shares the transaction of
    // the write that follows. The rollback test needs this, as the hook's row must vanish together
    // with the failed update.
    void AntesDeGravar() override {
        if (!SqlAntesDeGravar.isEmpty())
            FConexaoServidor->ExecutarSQL(SqlAntesDeGravar, 0);
    }
    // Steers single columns just before they are written. Column names arrive here in upper case,
    // which is why the comparisons use that spelling while the properties are in lower case.
    void ManipularDadoAntesOperacao(TRecAtributo& r) override {
        // Limited to updates, and the key column is spared because the row is found by it. With
        // all the others dropped there is nothing left to set.
        if (OmitirNaoChaves && r.Tipoperacao == toAlteracao &&
            r.NomeCampo != QLatin1String("COD_FPRODUTO"))
            r.DesconsiderarCampo = true;
        // Replaces the value on its way to the integer column; the member itself keeps its number.
        if (QuantidadeInvalida && r.NomeCampo == QLatin1String("QTD_EMBALAGEM"))
            r.ValorAtual = QStringLiteral("abc");
    }

    // The numbers start at 0 because the properties read these members directly: a product filled
    // in part would otherwise send undefined values to the database.
    qint64 cod_fproduto = 0;
    QString des_fproduto;
    QString cod_funidade;
    double vlr_unitario = 0;
    TDateTime dta_cadastro;
    TDate dta_validade;
    qint64 cod_fnat = 0;
    qint64 qtd_embalagem = 0;
    QString obs_produto;
    QString SqlAntesDeGravar;
    bool OmitirNaoChaves = false;
    bool QuantidadeInvalida = false;
};

// Its rows point at tab_fproduto through FK_FGTIN_0, so a single one of them is enough to block
// the deletion of its product.
class TGtinTeste : public TClasseNegocio {
    Q_OBJECT
    Q_PROPERTY(QString cod_fgtin MEMBER cod_fgtin)
    Q_PROPERTY(qint64 cod_fproduto MEMBER cod_fproduto)
  public:
    Q_INVOKABLE explicit TGtinTeste(TConexaoServidor* c, QObject* parent = nullptr)
        : TClasseNegocio(c, parent) {}
    QString PegarNomeTabelaSQL() const override { return QStringLiteral("tab_fgtin"); }
    QString cod_fgtin;
    qint64 cod_fproduto = 0;
};

// A class two levels below the business base, declaring a property of a name its parent has too.
class TLoteTeste : public TGtinTeste {
    Q_OBJECT
    Q_PROPERTY(int num_lote MEMBER num_lote)
    Q_PROPERTY(QString cod_fgtin MEMBER cod_fgtin_lote)
    Q_PROPERTY(QString des_lote MEMBER des_lote)
  public:
    Q_INVOKABLE explicit TLoteTeste(TConexaoServidor* c, QObject* parent = nullptr)
        : TGtinTeste(c, parent) {}
    int num_lote = 0;
    // Backs the redeclared cod_fgtin property. A write by that name to a TLoteTeste lands here and
    // leaves the inherited TGtinTeste::cod_fgtin empty.
    QString cod_fgtin_lote;
    QString des_lote;
};

// A table the tests create and change while the connection is open.
// A product that takes some names itself and hands the rest to the base, one of them under
// another name.
class TProdutoFiltradoTeste : public TProdutoTeste {
    Q_OBJECT
  public:
    using TProdutoTeste::TProdutoTeste;
    // Keeps the names in the order and spelling received, so a test can tell that each field of a
    // row came through the override.
    QStringList Recebidos;
    // Compares names exactly, so "des_fproduto" in lower case takes the last branch and gets no
    // "!". "SOBRA" is no property of the class; its value is handed on as cod_fnat.
    void SetarValorAtributo(const QString& NomeAtributo, const QVariant& Valor) override {
        Recebidos << NomeAtributo;
        if (NomeAtributo == QLatin1String("DES_FPRODUTO"))
            TProdutoTeste::SetarValorAtributo(NomeAtributo, Valor.toString() + QLatin1Char('!'));
        else if (NomeAtributo == QLatin1String("SOBRA"))
            TProdutoTeste::SetarValorAtributo(QStringLiteral("cod_fnat"), Valor);
        else
            TProdutoTeste::SetarValorAtributo(NomeAtributo, Valor);
    }
};

// Maps a table that the schema script does not create, so its structure can be asked for while it
// does not exist. Once created, the table also has columns without a property here.
class TTardiaTeste : public TClasseNegocio {
    Q_OBJECT
    Q_PROPERTY(QString txt MEMBER txt)
  public:
    Q_INVOKABLE explicit TTardiaTeste(TConexaoServidor* c, QObject* parent = nullptr)
        : TClasseNegocio(c, parent) {}
    QString PegarNomeTabelaSQL() const override { return QStringLiteral("tab_tardia"); }
    QString txt;
};

// The connection on this executable's database copy, with the test's schema
// first.
class ClasseNegocioBanco : public ::testing::Test {
  protected:
    // The schema is made before the connection opens, since NovaConexao() names it as the priority
    // schema.
    static void SetUpTestSuite() {
        TesteBanco::Executar(QString::fromUtf8(kEsquema));
        conexao_ = NovaConexao();
    }
    // The connection goes first: a session still holding locks on these tables would make the DROP
    // wait.
    static void TearDownTestSuite() {
        conexao_.reset();
        TesteBanco::Executar(QStringLiteral("DROP SCHEMA IF EXISTS teste_negocio CASCADE"));
    }
    // Children go before parents, as tab_fgtin references tab_fproduto and that one references
    // tab_funidade. The unit 'UN' stays because Produto() uses it.
    void SetUp() override {
        Sql(
            QStringLiteral("delete from tab_fgtin; delete from tlg_fproduto; delete from "
                           "tab_fproduto; delete from tab_historico; delete from tab_funidade "
                           "where cod_funidade <> 'UN'"));
    }
    // A test that stops halfway may leave a transaction open; undoing it keeps its rows and locks
    // away from the next test.
    void TearDown() override {
        if (conexao_->InTransaction())
            conexao_->RollBackTransaction();
    }

    static std::unique_ptr<TConexaoServidor> NovaConexao();

    // Runs and commits.
    static void Sql(const QString& sql) {
        // This is a plain split, so a statement passed here must not hold a semicolon inside a
        // quoted text.
        for (const QString& s : sql.split(QLatin1Char(';'), Qt::SkipEmptyParts))
            if (!s.trimmed().isEmpty())
                conexao_->ExecutarSQL(s, 0);
        conexao_->CommitTransaction();
    }
    // First column of the first row, as text ("<nulo>" for a null, "<nenhuma>"
    // without a row).
    static QString Valor(const QString& sql) {
        // Reads on the shared connection, which sees its own uncommitted rows too. Finding a value
        // here does not by itself prove that it was committed.
        TClientDataSet ds;
        conexao_->AbrirSQL(sql, ds);
        if (ds.IsEmpty())
            return QStringLiteral("<nenhuma>");
        ds.First();
        return ds.Fields(0)->IsNull() ? QStringLiteral("<nulo>") : ds.Fields(0)->AsString();
    }
    // The object gets a plain pointer and the fixture remains the owner of the connection, so
    // objects must not be used after the suite releases it.
    template <class T>
    static TNegocioPtr<T> Novo() {
        return TClasseNegocio::Novo<T>(conexao_.get());
    }
    // Gives a product that validation and the foreign key accept as it stands; tests then spoil
    // the one thing they are about. An empty descricao makes a product that validation refuses.
    static TNegocioPtr<TProdutoTeste> Produto(qint64 codigo, const QString& descricao) {
        auto p = Novo<TProdutoTeste>();
        p->cod_fproduto = codigo;
        p->des_fproduto = descricao;
        p->cod_funidade = QStringLiteral("UN");
        return p;
    }
    // The folder is named by the current day, such as Log/20240305/ for 5 March 2024, and lies
    // under this test's application folder.
    QString PastaDoDia() const {
        return pasta_.Caminho() + QStringLiteral("Log/") +
               QDate::currentDate().toString(QStringLiteral("yyyyMMdd")) + QLatin1Char('/');
    }

    static std::unique_ptr<TConexaoServidor> conexao_;
    TPastaAplicacaoTeste pasta_;
};
std::unique_ptr<TConexaoServidor> ClasseNegocioBanco::conexao_;

// Everything that describes the connection, from the parameters to the priority schema, is set
// before AbrirConexao(). IPBanco receives the folder of the database's socket instead of a network
// address.
std::unique_ptr<TConexaoServidor> ClasseNegocioBanco::NovaConexao() {
    auto c = std::make_unique<TConexaoServidorDBO>();
    TParamBD p;
    p.IPBanco = TesteBanco::PastaSocket();
    p.NomeBanco = TesteBanco::NomeBanco();
    p.Usuario = TesteBanco::Usuario();
    c->SetParamBD(p);
    c->TipoLogonDataBase = ldbStringConnection;
    c->SetTipoBD(bdPostgreSQL);
    c->SetEsquemaPrioritario(QStringLiteral("teste_negocio"));
    c->AbrirConexao();
    return c;
}

// Two names over one fixture make two suites that can be filtered apart. Each runs the suite setup
// again, so the schema is rebuilt and the connection reopened between them.
class ClasseNegocio : public ClasseNegocioBanco {};
class TraducaoErroFKPersistencia : public ClasseNegocioBanco {};

// ---------------------------------------------------------------------------------------------

TEST_F(ClasseNegocio, ApostropheInTextKeyIsStoredOnceThroughInsertUpdateAndKeyCondition) {
    // The apostrophe has to be doubled once in each statement. Without that the SQL breaks;
    // doubled twice, the stored key would no longer match the select below, which looks for
    // D'Água.
    auto u = Novo<TUnidadeTeste>();
    u->cod_funidade = QStringLiteral("D'Água");
    u->des_funidade = QStringLiteral("Caixa d'água");
    u->Incluir();
    u->des_funidade = QStringLiteral("Copo d'água");
    u->Alterar();
    conexao_->CommitTransaction();
    EXPECT_EQ(Valor(QStringLiteral("select des_funidade from tab_funidade where cod_funidade = "
                                   "'D''Água'")),
              QStringLiteral("Copo d'água"));

    auto lido = Novo<TUnidadeTeste>();
    lido->cod_funidade = QStringLiteral("D'Água");
    lido->Ler();
    EXPECT_EQ(lido->des_funidade, QStringLiteral("Copo d'água"));
    // One record shows that the key condition found this row alone, apart from the 'UN' that is
    // also in the table.
    EXPECT_EQ(lido->DataSetLido()->RecordCount(), 1);

    lido->Excluir();
    conexao_->CommitTransaction();
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from tab_funidade where cod_funidade like "
                                   "'D%'")),
              QStringLiteral("0"));
}

TEST_F(ClasseNegocio, InsertNamesNoEmptyTextAndUpdateWritesItNull) {
    auto p = Produto(10, QStringLiteral("Parafuso"));
    p->cod_funidade.clear();
    // MontarSQLInclusao() is called directly here, so the structure and the operation are set by
    // hand first. Incluir() further down is called without such steps in the other tests.
    p->CarregarEstruturaTabela();
    p->SetTipoOperacao(toInclusao);
    const QString insert = p->MontarSQLInclusao();
    EXPECT_FALSE(insert.contains(QStringLiteral("COD_FUNIDADE"))) << insert.toStdString();
    EXPECT_FALSE(insert.contains(QStringLiteral("OBS_PRODUTO"))) << insert.toStdString();
    // columns in the structure's (name) order
    EXPECT_LT(insert.indexOf(QStringLiteral("COD_FNAT")),
              insert.indexOf(QStringLiteral("COD_FPRODUTO")));
    EXPECT_LT(insert.indexOf(QStringLiteral("COD_FPRODUTO")),
              insert.indexOf(QStringLiteral("DES_FPRODUTO")));
    p->Incluir();

    p->cod_funidade = QStringLiteral("UN");
    p->Alterar();
    // An insert can simply leave an empty column out, but an update has to write the null: leaving
    // the column out would keep the stored 'UN'.
    p->cod_funidade.clear();
    p->Alterar();
    conexao_->CommitTransaction();
    EXPECT_EQ(
        Valor(QStringLiteral("select cod_funidade from tab_fproduto where cod_fproduto = 10")),
        QStringLiteral("<nulo>"));
}

// A null character cannot be stored in a text: the write is refused naming the column, before
// any statement, and a look-up literal with one never reaches the server.
TEST_F(ClasseNegocio, NullCharacterInTextIsRefusedNamingTheField) {
    const QString nulo = QStringLiteral("Caixa") + QChar(0) + QStringLiteral("d'água");
    // Returns the failure's message, or "<nada>" when nothing was thrown, so a write accepted by
    // mistake shows up as a difference.
    const auto mensagem = [](const std::function<void()>& f) {
        try {
            f();
        } catch (const EVorstalError& e) {
            return e.Message;
        }
        return QStringLiteral("<nada>");
    };
    auto u = Novo<TUnidadeTeste>();
    u->cod_funidade = QStringLiteral("NUL");
    u->des_funidade = nulo;
    EXPECT_EQ(mensagem([&] { u->Incluir(); }),
              QStringLiteral("O campo 'DES_FUNIDADE' contém o caractere de controle 0x00, que "
                             "não pode ser gravado."));
    u->des_funidade = QStringLiteral("Caixa");
    // Goes in with no rollback in between. PostgreSQL refuses further statements in a transaction
    // after one has failed, so this also shows that the refused insert sent none.
    u->Incluir();
    u->des_funidade = nulo;
    EXPECT_TRUE(mensagem([&] { u->Alterar(); }).contains(QStringLiteral("'DES_FUNIDADE'")));
    EXPECT_TRUE(mensagem([&] {
                    TConexaoServidor::Texto(nulo);
                }).contains(QStringLiteral("caractere nulo (0x00)")));
    conexao_->CommitTransaction();
    EXPECT_EQ(Valor(QStringLiteral("select des_funidade from tab_funidade where cod_funidade = "
                                   "'NUL'")),
              QStringLiteral("Caixa"));
}

// The other control characters, DEL and the C1 range included, belong to no field either:
// refused naming the column, as the file imports refuse them; tab, line ends and the no-break
// space after the C1 range are text like any other.
TEST_F(ClasseNegocio, ControlCharactersOtherThanTabAndLineEndsAreRefusedNamingTheField) {
    const struct {
        char16_t Caractere;
        const char* Codigo;  // null: stored
    } casos[] = {{0x01, "0x01"},  {0x08, "0x08"},   {0x1B, "0x1B"},   {0x1F, "0x1F"},
                 {0x7F, "0x7F"},  {0x80, "0x80"},   {0x85, "0x85"},   {0x9F, "0x9F"},
                 {0xA0, nullptr}, {u'\t', nullptr}, {u'\n', nullptr}, {u'\r', nullptr}};
    int n = 0;
    for (const auto& caso : casos) {
        SCOPED_TRACE(int(caso.Caractere));
        // Each case gets its own key, C1 to C12, so the rows of earlier cases do not collide with
        // it.
        const QString codigo = QStringLiteral("C%1").arg(++n);
        const QString texto = QStringLiteral("Caixa") + QChar(caso.Caractere) + QStringLiteral("x");
        auto u = Novo<TUnidadeTeste>();
        u->cod_funidade = codigo;
        u->des_funidade = texto;
        QString recusa;
        try {
            u->Incluir();
        } catch (const EVorstalError& e) {
            recusa = e.Message;
        }
        if (caso.Codigo == nullptr) {
            EXPECT_EQ(recusa, QString());
            conexao_->CommitTransaction();
            EXPECT_EQ(Valor(QStringLiteral("select des_funidade from tab_funidade where "
                                           "cod_funidade = '%1'")
                                .arg(codigo)),
                      texto);
            continue;
        }
        EXPECT_EQ(recusa, QStringLiteral("O campo 'DES_FUNIDADE' contém o caractere de controle "
                                         "%1, que não pode ser gravado.")
                              .arg(QLatin1String(caso.Codigo)));
        // An update with it is refused the same way, and the stored text stays.
        u->des_funidade = QStringLiteral("Caixa");
        // The refused insert left no row, so the same key is still free. This row gives the update
        // something to find and the final select a known text.
        u->Incluir();
        u->des_funidade = texto;
        recusa.clear();
        try {
            u->Alterar();
        } catch (const EVorstalError& e) {
            recusa = e.Message;
        }
        EXPECT_TRUE(recusa.contains(QStringLiteral("'DES_FUNIDADE'"))) << recusa.toStdString();
        conexao_->CommitTransaction();
        EXPECT_EQ(Valor(QStringLiteral("select des_funidade from tab_funidade where "
                                       "cod_funidade = '%1'")
                            .arg(codigo)),
                  QStringLiteral("Caixa"));
    }
}

TEST_F(ClasseNegocio, ZeroOfASetNullIntegerIsStoredNull) {
    struct Caso {
        qint64 valor;
        const char* esperado;
    };
    for (const Caso c : {Caso{0, "<nulo>"}, Caso{5, "5"}}) {
        // Both passes use key 20 and the selects carry no condition, so the table must hold no
        // other product.
        Sql(QStringLiteral("delete from tab_fproduto"));
        auto p = Produto(20, QStringLiteral("Porca"));
        p->cod_fnat = c.valor;
        p->qtd_embalagem = 0;
        p->Incluir();
        conexao_->CommitTransaction();
        EXPECT_EQ(Valor(QStringLiteral("select cod_fnat from tab_fproduto")),
                  QString::fromLatin1(c.esperado))
            << "insert of " << c.valor;
        EXPECT_EQ(Valor(QStringLiteral("select qtd_embalagem from tab_fproduto")),
                  QStringLiteral("0"))
            << "a column not listed keeps its 0";

        // A 9 goes in first so that the next update has a value to replace. After an insert that
        // already stored null, writing 0 would prove nothing.
        p->cod_fnat = 9;
        p->Alterar();
        p->cod_fnat = c.valor;
        p->Alterar();
        conexao_->CommitTransaction();
        EXPECT_EQ(Valor(QStringLiteral("select cod_fnat from tab_fproduto")),
                  QString::fromLatin1(c.esperado))
            << "update of " << c.valor;
    }
}

TEST_F(ClasseNegocio, NumbersAndDatesKeepTheirValues) {
    auto p = Produto(30, QStringLiteral("Arruela"));
    // Five decimals tell this apart from a value rounded to four, which would come back as
    // 1234.567900. The column pads the sixth place with a zero.
    p->vlr_unitario = 1234.56789;
    p->dta_cadastro = TDateTime::FromQDateTime(QDateTime(QDate(2024, 3, 5), QTime(14, 30, 0)));
    p->dta_validade = TDateTime::FromQDate(QDate(2025, 12, 31));
    p->cod_fnat = 3;
    p->Incluir();
    conexao_->CommitTransaction();
    // a column of six decimals keeps all five digits typed
    EXPECT_EQ(Valor(QStringLiteral("select vlr_unitario::text from tab_fproduto")),
              QStringLiteral("1234.567890"));
    // to_char makes the text on the server, so the comparison does not depend on how the client
    // turns a timestamp into text.
    EXPECT_EQ(Valor(QStringLiteral("select to_char(dta_cadastro, 'DD/MM/YYYY HH24:MI:SS') from "
                                   "tab_fproduto")),
              QStringLiteral("05/03/2024 14:30:00"));
    EXPECT_EQ(Valor(QStringLiteral("select to_char(dta_validade, 'DD/MM/YYYY') from tab_fproduto")),
              QStringLiteral("31/12/2025"));

    // an update writes the same values; the empty date goes out as null
    p->dta_cadastro = TDateTime::FromQDateTime(QDateTime(QDate(2024, 3, 5), QTime(23, 59, 59)));
    p->dta_validade = TDateTime();
    p->Alterar();
    conexao_->CommitTransaction();
    EXPECT_EQ(Valor(QStringLiteral("select to_char(dta_cadastro, 'DD/MM/YYYY HH24:MI:SS') from "
                                   "tab_fproduto")),
              QStringLiteral("05/03/2024 23:59:59"));
    EXPECT_EQ(Valor(QStringLiteral("select dta_validade from tab_fproduto")),
              QStringLiteral("<nulo>"));

    // and a read brings them back
    auto lido = Novo<TProdutoTeste>();
    lido->cod_fproduto = 30;
    lido->Ler();
    EXPECT_DOUBLE_EQ(lido->vlr_unitario, 1234.56789);
    EXPECT_EQ(lido->dta_cadastro.ToQDateTime(),
              DataHoraParede(QDate(2024, 3, 5), QTime(23, 59, 59)));
    EXPECT_EQ(lido->cod_fnat, 3);
    EXPECT_EQ(lido->des_fproduto, QStringLiteral("Arruela"));
}

TEST_F(ClasseNegocio, MemoNotWrittenInPiecesKeepsItsValueAfterAnUpdate) {
    auto p = Produto(40, QStringLiteral("Chave"));
    p->Incluir();
    conexao_->CommitTransaction();
    // Changes the memo without the object knowing, so p->obs_produto is still empty. The update
    // below must leave that column out, since an empty text would otherwise erase what is stored.
    Sql(
        QStringLiteral("update tab_fproduto set obs_produto = 'texto longo' "
                       "where cod_fproduto = 40"));
    p->des_fproduto = QStringLiteral("Chave de fenda");
    p->Alterar();
    conexao_->CommitTransaction();
    EXPECT_EQ(Valor(QStringLiteral("select obs_produto from tab_fproduto")),
              QStringLiteral("texto longo"));
    EXPECT_EQ(Valor(QStringLiteral("select des_fproduto from tab_fproduto")),
              QStringLiteral("Chave de fenda"));
}

TEST_F(ClasseNegocio, MemoListedInCamposBlobIsWrittenInPieces) {
    auto p = Produto(41, QStringLiteral("Manual"));
    p->SetCamposBlob(QStringLiteral("OBS_PRODUTO;"));
    // The text has 8010 characters: a block of a's, a block of b's and a tail with an apostrophe.
    // A piece that is lost, swapped or quoted twice shows up in the comparison.
    p->obs_produto = QString(4000, QLatin1Char('a')) + QString(4000, QLatin1Char('b')) +
                     QStringLiteral("fim d'água");
    p->Incluir();
    conexao_->CommitTransaction();
    EXPECT_EQ(Valor(QStringLiteral("select obs_produto from tab_fproduto")), p->obs_produto);

    // A shorter text must replace the long one entirely, not be added to it or leave part of it
    // behind.
    p->obs_produto = QStringLiteral("curto");
    p->Alterar();
    conexao_->CommitTransaction();
    EXPECT_EQ(Valor(QStringLiteral("select obs_produto from tab_fproduto")),
              QStringLiteral("curto"));
}

TEST_F(ClasseNegocio, KeyAbove32BitsIsDeleted) {
    // The key is above 2147483647, the largest signed 32-bit number. Cut to 32 bits it would turn
    // into -1294967296 and the delete would miss its row.
    auto p = Produto(3000000000LL, QStringLiteral("Grande"));
    p->Incluir();
    // A neighbour with key 0 reveals a delete whose key collapsed to zero: the only key left at
    // the end must be this one.
    Sql(
        QStringLiteral("insert into tab_fproduto (cod_fproduto, des_fproduto) "
                       "values (0, 'zero')"));
    p->Excluir();
    conexao_->CommitTransaction();
    EXPECT_EQ(Valor(QStringLiteral("select string_agg(cod_fproduto::text, ',') from tab_fproduto")),
              QStringLiteral("0"));
}

TEST_F(ClasseNegocio, UpdateWithEveryNonKeyColumnLeftOutIsEmpty) {
    auto p = Produto(50, QStringLiteral("X"));
    // With the hook dropping all but the key, an update has nothing to set, and the builder
    // answers with an empty text instead of a statement without assignments.
    p->OmitirNaoChaves = true;
    p->CarregarEstruturaTabela();
    p->SetTipoOperacao(toAlteracao);
    EXPECT_EQ(p->MontarSQLAlteracao(), QString());
    EXPECT_EQ(p->SQLLer(), QStringLiteral("select * from tab_fproduto where COD_FPRODUTO=50"));
    EXPECT_EQ(p->RetornaListaCamposPK(), QStringLiteral("COD_FPRODUTO;"));
}

// A value given that does not convert refuses the row naming the column and the value: the row
// is never stored without a column it was given.
TEST_F(ClasseNegocio, InsertWithAnUnconvertibleValueIsRefusedNamingTheColumn) {
    auto p = Produto(51, QStringLiteral("Prego"));
    // The member holds a valid 12; it is the hook that hands over 'abc'. The refusal must quote
    // the value about to be written, not the one in the member.
    p->qtd_embalagem = 12;
    p->QuantidadeInvalida = true;
    QString recusa;
    try {
        p->Incluir();
    } catch (const EVorstalError& e) {
        recusa = e.Message;
    }
    EXPECT_TRUE(recusa.startsWith(
        QStringLiteral("O valor 'abc' do campo QTD_EMBALAGEM não pode ser gravado: ")))
        << recusa.toStdString();
    conexao_->CommitTransaction();
    EXPECT_EQ(
        Valor(QStringLiteral("select count(*) from tab_fproduto where des_fproduto = 'Prego'")),
        QStringLiteral("0"));
}

TEST_F(ClasseNegocio, LogMirrorStatementsGoToTheTlgTable) {
    auto p = Produto(52, QStringLiteral("Espelho"));
    // In this mode the key list names the log's own columns in place of COD_FPRODUTO, and the
    // insert is aimed at the mirror table.
    p->SetIsLogIntegracao(true);
    EXPECT_EQ(p->RetornaListaCamposPK(), QStringLiteral("LOG_ID;IDLOG;"));
    p->SetTipoOperacao(toInclusao);
    EXPECT_TRUE(p->MontarSQLInclusao().startsWith(QStringLiteral("insert into TLG_fproduto ( ")));
}

// The structure is kept by the connection for the next objects, but a table missing at first
// is found once another session creates it, and a DDL statement of the connection itself is
// seen by the objects that follow.
TEST_F(ClasseNegocio, KeptStructuresFollowTablesCreatedLaterAndDdlOfTheConnection) {
    TesteBanco::Executar(QStringLiteral("drop table if exists teste_negocio.tab_tardia"));
    // Loads the structure through a new object on each call, so anything remembered comes from the
    // connection. Returns the columns in the structure's order with a star on those in the key
    // list: "TXT;" is found there, so TXT becomes "TXT*".
    const auto colunas = [] {
        auto t = Novo<TTardiaTeste>();
        t->CarregarEstruturaTabela();
        const QString chave = t->RetornaListaCamposPK();
        QStringList r;
        TClientDataSet* ds = t->DataSetEstruturaTabela();
        for (ds->First(); !ds->Eof(); ds->Next()) {
            const QString nome = ds->FieldByName(QStringLiteral("COLUNA"))->AsString();
            r << nome + (chave.contains(nome + QLatin1Char(';')) ? QStringLiteral("*") : QString());
        }
        return r;
    };
    // A missing table gives an empty structure rather than an error. That empty answer must not be
    // kept, or the table created next would stay unseen.
    EXPECT_TRUE(colunas().isEmpty());
    TesteBanco::Executar(QStringLiteral(
        "create table teste_negocio.tab_tardia (txt varchar(10) primary key, obs varchar(10))"));
    EXPECT_EQ(colunas(), (QStringList{QStringLiteral("OBS"), QStringLiteral("TXT*")}));
    // Asked again with nothing changed, so an answer kept from the call before must equal the one
    // just read, key mark included.
    EXPECT_EQ(colunas(), (QStringList{QStringLiteral("OBS"), QStringLiteral("TXT*")}));
    // This change goes through the connection itself, so a structure kept from before must be
    // dropped. DES sorts ahead of OBS and therefore comes first in the new list.
    conexao_->ExecutarSQL(QStringLiteral("alter table tab_tardia add column des varchar(10)"), 0);
    EXPECT_EQ(colunas(),
              (QStringList{QStringLiteral("DES"), QStringLiteral("OBS"), QStringLiteral("TXT*")}));
    conexao_->ExecutarSQL(QStringLiteral("drop table tab_tardia"), 0);
    EXPECT_TRUE(colunas().isEmpty());
}

TEST_F(ClasseNegocio, PropertiesByNameIgnoreCaseAndConvertTheirValues) {
    auto p = Novo<TProdutoTeste>();
    EXPECT_TRUE(p->AtributoExiste(QStringLiteral("DES_FPRODUTO")));
    EXPECT_FALSE(p->AtributoExiste(QStringLiteral("nada")));
    p->SetarValorAtributo(QStringLiteral("VLR_UNITARIO"), QVariant(1.5));
    EXPECT_DOUBLE_EQ(p->vlr_unitario, 1.5) << "a number is taken as it is";
    p->SetarValorAtributo(QStringLiteral("vlr_unitario"), QStringLiteral("2,25"));
    EXPECT_DOUBLE_EQ(p->vlr_unitario, 2.25) << "a text is read with the decimal comma";
    // A text that is no number turns the property into 0 without raising an error.
    p->SetarValorAtributo(QStringLiteral("cod_fnat"), QStringLiteral("abc"));
    EXPECT_EQ(p->cod_fnat, 0);
    p->SetarValorAtributo(QStringLiteral("cod_fnat"), QVariant(qint64(3000000000LL)));
    EXPECT_EQ(p->cod_fnat, 3000000000LL);
    // A null value empties a text property instead of being skipped.
    p->SetarValorAtributo(QStringLiteral("des_fproduto"), QVariant());
    EXPECT_EQ(p->des_fproduto, QString());
    p->SetarValorAtributo(QStringLiteral("dta_cadastro"),
                          QDateTime(QDate(2024, 3, 5), QTime(14, 30, 0)));
    EXPECT_EQ(p->RetornaValorAtributo(QStringLiteral("DTA_CADASTRO")).toDateTime(),
              DataHoraParede(QDate(2024, 3, 5), QTime(14, 30, 0)));
    // 300 characters are more than the log_msg column of 250 can take; the object holds the whole
    // reason, and the shortening belongs to the writing of the log row.
    p->Setlog_msg(QString(300, QLatin1Char('x')));
    EXPECT_EQ(p->log_msg().size(), 300) << "a reason is kept whole";
    p->SetarValorAtributo(QStringLiteral("DataSetLido"), QVariant());
    EXPECT_NE(p->DataSetLido(), nullptr) << "class-typed properties are never assigned";
}

// Each property written by name lands in its own member, whichever class of the chain declares
// it, a name declared again below going to the lower declaration; a value of another type than
// the property's is converted.
TEST_F(ClasseNegocio, PropertiesByNameLandInTheClassThatDeclaresThem) {
    auto l = Novo<TLoteTeste>();
    // The second pass repeats the same writes, so whatever was remembered about a name in the
    // first must lead to the same members.
    for (int vez = 0; vez < 2; ++vez) {
        l->SetarValorAtributo(QStringLiteral("des_lote"), QStringLiteral("lote A"));
        l->SetarValorAtributo(QStringLiteral("COD_FGTIN"), QStringLiteral("789"));
        l->SetarValorAtributo(QStringLiteral("cod_fproduto"), QStringLiteral("42"));
        l->SetarValorAtributo(QStringLiteral("num_lote"), QStringLiteral("7"));
        l->SetarValorAtributo(QStringLiteral("log_msg"), QString(300, QLatin1Char('x')));
        l->SetarValorAtributo(QStringLiteral("cnpj_licenca"), QStringLiteral("11222333000181"));
        EXPECT_EQ(l->des_lote, QStringLiteral("lote A"));
        EXPECT_EQ(l->cod_fgtin_lote, QStringLiteral("789"));
        EXPECT_EQ(l->cod_fgtin, QString());
        EXPECT_EQ(l->cod_fproduto, 42);
        EXPECT_EQ(l->num_lote, 7);
        EXPECT_EQ(l->log_msg().size(), 300) << "written through the class's own setter";
        EXPECT_EQ(l->cnpj_licenca(), QStringLiteral("11222333000181"));
    }
    // The parent class resolves the same name to its own member, even after the class below it has
    // sent that name elsewhere.
    auto g = Novo<TGtinTeste>();
    g->SetarValorAtributo(QStringLiteral("COD_FGTIN"), QStringLiteral("123"));
    EXPECT_EQ(g->cod_fgtin, QStringLiteral("123"));
}

// A row copy asks for the same name texts again and again: each answer is that of the asking
// class and of the text as it stands, also once a text was changed after being asked.
TEST_F(ClasseNegocio, NamesAskedAgainByTheSameTextsAnswerForTheirOwnClass) {
    auto p = Novo<TProdutoTeste>();
    auto u = Novo<TUnidadeTeste>();
    // Built at run time instead of from a literal: if no one else holds the text, the change to
    // produto[0] below alters its letters at the same address.
    QString produto = QString::fromLatin1("DES_FPRODUTO");
    const QString unidade = QString::fromLatin1("cod_funidade");
    // Both classes are asked in turn with the very same text objects. An answer remembered by text
    // alone would give the unit class the product's result.
    for (int vez = 0; vez < 3; ++vez) {
        EXPECT_TRUE(p->AtributoExiste(produto));
        EXPECT_FALSE(u->AtributoExiste(produto));
        EXPECT_TRUE(p->AtributoExiste(unidade));
        EXPECT_TRUE(u->AtributoExiste(unidade));
    }
    produto[0] = QLatin1Char('X');
    EXPECT_FALSE(p->AtributoExiste(produto));
    static const char16_t kBruto[] = u"VLR_UNITARIO";
    // fromRawData wraps the array without copying it, so the array is static to outlive the text.
    // 12 is the length of VLR_UNITARIO.
    const QString bruto = QString::fromRawData(reinterpret_cast<const QChar*>(kBruto), 12);
    p->SetarValorAtributo(bruto, QVariant(4.5));
    EXPECT_DOUBLE_EQ(p->vlr_unitario, 4.5);
}

// A dataset row copied into objects: every field reaches the property of its name in each class,
// also once the dataset's fields were made again in another order and with other kinds, and a
// class overriding SetarValorAtributo still sees every field and may hand it on renamed.
TEST_F(ClasseNegocio, RowsCopiedIntoObjectsFollowTheFieldsOfTheDatasetAndTheClass) {
    TClientDataSet ds;
    // Rebuilds the dataset with new fields and one posted row, so nothing remembered about the
    // earlier fields still holds. Values match fields by position; text fields get 20 characters
    // and the other kinds take no size.
    const auto abrir = [&ds](const std::vector<std::pair<QString, TFieldType>>& campos,
                             const QVariantList& valores) {
        ds.Close();
        ds.FieldDefs().Clear();
        for (const auto& [nome, tipo] : campos)
            ds.FieldDefs().Add(nome, tipo, tipo == ftString ? 20 : 0);
        ds.CreateDataSet();
        ds.Append();
        for (int i = 0; i < valores.size(); ++i)
            ds.Fields(i)->SetValue(valores[i]);
        ds.Post();
    };
    auto p = Novo<TProdutoTeste>();
    auto f = Novo<TProdutoFiltradoTeste>();
    auto u = Novo<TUnidadeTeste>();
    abrir({{QStringLiteral("DES_FPRODUTO"), ftString},
           {QStringLiteral("VLR_UNITARIO"), ftFloat},
           {QStringLiteral("SOBRA"), ftInteger},
           {QStringLiteral("COD_FUNIDADE"), ftString}},
          {QStringLiteral("caneta"), 1.5, 7, QStringLiteral("UN")});
    for (int vez = 0; vez < 2; ++vez) {
        p->DataSetToAtributo(&ds);
        f->DataSetToAtributo(&ds);
        u->DataSetToAtributo(&ds);
    }
    EXPECT_EQ(p->des_fproduto, QStringLiteral("caneta"));
    EXPECT_DOUBLE_EQ(p->vlr_unitario, 1.5);
    EXPECT_EQ(p->cod_fnat, 0) << "a field without a property is left out";
    EXPECT_EQ(u->cod_funidade, QStringLiteral("UN"));
    EXPECT_EQ(f->des_fproduto, QStringLiteral("caneta!"));
    EXPECT_EQ(f->cod_fnat, 7);
    // Four fields in each of two passes: all 8 names went through the override, SOBRA included.
    EXPECT_EQ(f->Recebidos.size(), 8);

    // The order, the kinds and the letter case all change. Currency keeps four decimals, so the
    // raw 22500 reads as 2.25, and the two blanks after "lápis" must survive the copy.
    abrir({{QStringLiteral("vlr_unitario"), ftCurrency},
           {QStringLiteral("SOBRA"), ftString},
           {QStringLiteral("des_fproduto"), ftString},
           {QStringLiteral("COD_FNAT"), ftInteger}},
          {QVariant::fromValue(Currency::FromRaw(22500)), QStringLiteral("12"),
           QStringLiteral("lápis  "), QVariant()});
    p->DataSetToAtributo(&ds);
    f->DataSetToAtributo(&ds);
    EXPECT_EQ(p->des_fproduto, QStringLiteral("lápis  "));
    EXPECT_DOUBLE_EQ(p->vlr_unitario, 2.25);
    EXPECT_EQ(p->cod_fnat, 0);
    EXPECT_EQ(f->des_fproduto, QStringLiteral("lápis  ")) << "its own names are upper-case";
    // SOBRA puts 12 into cod_fnat first, then the null COD_FNAT at the end of the row brings it
    // back to 0.
    EXPECT_EQ(f->cod_fnat, 0) << "the later field of the row is written last";
    // Skips the eight names of the first dataset; the rest arrive in the dataset's own spelling,
    // upper or lower case.
    EXPECT_EQ(f->Recebidos.mid(8),
              (QStringList{QStringLiteral("vlr_unitario"), QStringLiteral("SOBRA"),
                           QStringLiteral("des_fproduto"), QStringLiteral("COD_FNAT")}));
}

TEST_F(ClasseNegocio, CodesOfKindsAndOperations) {
    EXPECT_EQ(TClasseNegocio::StringToTipoOperacao(QStringLiteral("F")), toFiltro);
    EXPECT_THROW(TClasseNegocio::StringToTipoOperacao(QStringLiteral("X")), EVorstalError);
    EXPECT_EQ(TClasseNegocio::StringToTipoAtributo(QStringLiteral("TEXT")), taMemo);
    // Caught by hand because EXPECT_THROW compares the type alone, and here the message matters.
    try {
        TClasseNegocio::StringToTipoAtributo(QStringLiteral("NDF"));
        FAIL();
    } catch (const EVorstalError& e) {
        EXPECT_EQ(e.Message,
                  QStringLiteral("[TClasseNegocio] O tipo de atributo informado é Inválido."));
    }
    EXPECT_EQ(TClasseNegocio::TipoOperacaoToDescricao(toBrowser), QStringLiteral("Navegação"));
}

TEST_F(ClasseNegocio, FloatFieldsWithValuePrefixesGetTheDisplayFormat) {
    TClientDataSet ds;
    // The format needs both a value prefix, in either letter case, and a fractional kind:
    // vlr_codigo has the prefix but is an integer, so it gets none.
    ds.FieldDefs().Add(QStringLiteral("vlr_total"), ftFloat);
    ds.FieldDefs().Add(QStringLiteral("QTD_ITENS"), ftCurrency);
    ds.FieldDefs().Add(QStringLiteral("vlr_codigo"), ftInteger);
    ds.FieldDefs().Add(QStringLiteral("log_id"), ftInteger);
    ds.CreateDataSet();
    auto p = Novo<TProdutoTeste>();
    p->FormatarDataSet(&ds);
    p->FormatarDescricaoDataSet(&ds);
    EXPECT_EQ(ds.Fields(0)->DisplayFormat(), QStringLiteral("0.00#,##"));
    EXPECT_EQ(ds.Fields(1)->DisplayFormat(), QStringLiteral("0.00#,##"));
    EXPECT_EQ(ds.Fields(2)->DisplayFormat(), QString());
    // log_id receives a readable caption, while vlr_total falls back to its own name in upper
    // case.
    EXPECT_EQ(ds.Fields(3)->DisplayLabel(), QStringLiteral("Id Log"));
    EXPECT_EQ(ds.Fields(0)->DisplayLabel(), QStringLiteral("VLR_TOTAL"));
}

TEST_F(ClasseNegocio, ClassReferenceCreatesTheObjectInTwoSteps) {
    // The class arrives as a meta-object and the result is held as the base type. The table name
    // asked below can come only from TProdutoTeste, so the right class was created.
    TNegocioPtr<TClasseNegocio> o =
        TClasseNegocio::CriarPtr(&TProdutoTeste::staticMetaObject, conexao_.get());
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->PegarNomeTabelaSQL(), QStringLiteral("tab_fproduto"));
    EXPECT_FALSE(o->IsLogIntegracao());
}

// ---------------------------------------------------------------------------------------------

TEST_F(TraducaoErroFKPersistencia, ForeignKeyFailuresAreTranslated) {
    auto p = Produto(60, QStringLiteral("Sem unidade"));
    // No unit 'XX' exists, so FK_FPRODUTO_3 refuses the insert. The message is compared by its
    // ending, which names both tables without their prefix.
    p->cod_funidade = QStringLiteral("XX");
    try {
        p->Incluir();
        FAIL() << "the unknown unit was accepted";
    } catch (const EVorstalDBError& e) {
        EXPECT_TRUE(e.Message.endsWith(
            QStringLiteral("Código da UNIDADE Constante na tabela PRODUTO não foi "
                           "encontrado na tabela de UNIDADE")))
            << e.Message.toStdString();
    }

    p->cod_funidade = QStringLiteral("UN");
    // Goes in without a rollback by the test, so the failed insert must have left the connection
    // able to run statements.
    p->Incluir();
    auto g = Novo<TGtinTeste>();
    g->cod_fgtin = QStringLiteral("7891234567895");
    g->cod_fproduto = 60;
    g->Incluir();
    conexao_->CommitTransaction();
    try {
        // The gtin row still points at product 60. For a delete the explanation comes in Message2,
        // with a general text in Message.
        p->Excluir();
        FAIL() << "a referenced product was deleted";
    } catch (const EVorstalError& e) {
        EXPECT_EQ(e.Message, QStringLiteral("Erro de Integridade."));
        EXPECT_EQ(e.Message2, QStringLiteral("Código do PRODUTO Constante na tabela GTIN."));
    }
}

TEST_F(TraducaoErroFKPersistencia, UpdateOfNoRowFailsAndRollsBackTheObjectsTransaction) {
    auto p = Produto(70, QStringLiteral("Inexistente"));
    // The object now runs its own transaction, so its failure must also undo the row the hook puts
    // in tab_historico just before the update.
    p->SetFlgControlaTransacao(true);
    p->SqlAntesDeGravar = QStringLiteral("insert into tab_historico values ('antes')");
    try {
        // Key 70 was not inserted, so the update matches no row. The server sees no error in that;
        // the base raises the alert itself.
        p->Alterar();
        FAIL();
    } catch (const EVorstalAlert& e) {
        EXPECT_EQ(e.Message, QStringLiteral("[TClasseNegocio] Nenhum registro foi alterado."));
    }
    EXPECT_FALSE(conexao_->InTransaction());
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from tab_historico")), QStringLiteral("0"));
}

TEST_F(TraducaoErroFKPersistencia, ValidationAlertOutsideAnImportReachesTheCaller) {
    auto p = Produto(80, QString());
    try {
        p->Incluir();
        FAIL();
    } catch (const EVorstalAlert& e) {
        EXPECT_EQ(e.Message, QStringLiteral("Ocorreu um erro na Validação dos dados."));
        EXPECT_EQ(e.Message2, QStringLiteral("Informe a descrição do produto."));
    }
}

TEST_F(TraducaoErroFKPersistencia, ImportLineRefusedByValidationIsLoggedAndCounted) {
    auto p = Produto(81, QString());
    p->SetFlgIntegracao(true);
    p->Setlog_linha_arquivo(57);
    // Returns without throwing: while importing, a refused row is noted in the log with its line
    // number and marks the object, so the import can go on to the next line.
    p->Incluir();
    EXPECT_TRUE(p->FlgRegistroRejeitado());
    conexao_->CommitTransaction();
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from tab_fproduto")), QStringLiteral("0"));
    QFile f(PastaDoDia() + QStringLiteral("ErrosIntegracao.log"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString texto = Win1252::Decodificar(f.readAll());  // log files are Windows-1252
    EXPECT_TRUE(texto.contains(QStringLiteral("---> Erro Importação Linha Nº 57")))
        << texto.toStdString();

    p->des_fproduto = QStringLiteral("Aceito");
    // The mark speaks of the latest write alone; once the description is filled in, the same
    // object is accepted and the mark is cleared.
    p->Incluir();
    EXPECT_FALSE(p->FlgRegistroRejeitado());
}

TEST_F(TraducaoErroFKPersistencia, LogMirrorReprocessingAndSequences) {
    auto p = Produto(90, QStringLiteral("Logado"));
    // LOG_ID is the mirror's primary key, so a number has to be set before IncluirLog().
    p->Setlog_id(p->PegarProximoSequencialLog());
    p->Setlog_msg(QStringLiteral("rejeitado"));
    p->IncluirLog();
    // The mirror must be off again by now, or the plain Incluir() further down would write to the
    // log table.
    EXPECT_FALSE(p->IsLogIntegracao());
    conexao_->CommitTransaction();
    EXPECT_EQ(Valor(QStringLiteral("select des_fproduto from tlg_fproduto where log_id = ") +
                    QString::number(p->log_id())),
              QStringLiteral("Logado"));

    // A reason longer than the log's column keeps both its ends: the value it begins with, and
    // the field and cause it ends with.
    auto longo = Produto(91, QStringLiteral("Longo"));
    longo->Setlog_id(longo->PegarProximoSequencialLog());
    // With its opening words and 600 x's the reason reaches 676 characters. Fitting it into 250
    // has to take the cut from the run of x's, since both ends are checked.
    const QString causa =
        QStringLiteral("' do campo DES_FPRODUTO tem 600 caracteres; o campo aceita até 120.");
    longo->Setlog_msg(QStringLiteral("O valor '") + QString(600, QLatin1Char('x')) + causa);
    longo->IncluirLog();
    conexao_->CommitTransaction();
    const QString gravado =
        Valor(QStringLiteral("select log_msg from tlg_fproduto where log_id = ") +
              QString::number(longo->log_id()));
    EXPECT_EQ(gravado.size(), 250);
    EXPECT_TRUE(gravado.startsWith(QStringLiteral("O valor 'xxx")) && gravado.endsWith(causa))
        << gravado.toStdString();

    p->Incluir();  // the real table, not the mirror
    conexao_->CommitTransaction();
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from tab_fproduto where cod_fproduto = 90")),
              QStringLiteral("1"));

    p->des_fproduto = QStringLiteral("Reprocessado");
    // Product 90 is already stored, so a plain insert would break the primary key. This call ends
    // with the existing row holding the new description.
    p->IncluirReprocessamento();
    conexao_->CommitTransaction();
    EXPECT_EQ(
        Valor(QStringLiteral("select des_fproduto from tab_fproduto where cod_fproduto = 90")),
        QStringLiteral("Reprocessado"));

    // A duplicate key still throws while importing, unlike a validation refusal, which is logged
    // and passed over.
    p->SetFlgIntegracao(true);
    try {
        p->Incluir();
        FAIL();
    } catch (const EVorstalDBError& e) {
        EXPECT_EQ(e.Message,
                  QStringLiteral("Já existe um registro com o código chave especificado."));
    }

    // Foreseeing a number does not use it up: the next one taken is the same, and the forecast
    // after that is one higher. This holds while no one else draws from the sequence in between.
    const qint64 previsto = p->PreverProximoSequencial();
    EXPECT_EQ(p->PegarProximoSequencial(), previsto);
    EXPECT_EQ(p->PreverProximoSequencial(), previsto + 1);
}

#include "ClasseNegocio_test.moc"
