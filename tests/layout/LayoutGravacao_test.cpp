/*
 * Imports delimited lines through layouts into a PostgreSQL schema and checks which rows end up
 * stored, committed or logged as refused. A layout parses each line into its dataset, a business
 * class turns that row into an insert or a list of values, and groups of rows go out on conexao_
 * inside transactions. Expectations are read on outra_, a second session that sees committed data
 * alone, so a count there also proves when a commit happened. Both sessions and the schema are
 * shared by the whole suite, so the tables must be emptied before each test and before each pass
 * of a loop that stores the same keys again.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QThread>
#include <functional>

#include "BancoEsquemaTeste.h"
#include "LayoutTeste.h"
#include "PastaTemporaria.h"
#include "U_ConexaoServidor.h"
#include "U_DM_Dados.h"
#include "U_DialetoSQL.h"
#include "U_ImportaExportaBase.h"
#include "U_InclusaoPorCopia.h"
#include "U_Log.h"
#include "U_TraducaoErroFK.h"
#include "U_VorstalException.h"
#include "VariavelDeAmbiente.h"

namespace {

// A product table, a GTIN table with its key, a foreign key to the products and a log mirror,
// and an ECF table that has no mirror.
const char* const kEsquema = R"SQL(
DROP SCHEMA IF EXISTS teste_layout CASCADE;
CREATE SCHEMA teste_layout;
SET search_path = teste_layout;
CREATE TABLE tab_fproduto (
    cod_fproduto NUMERIC(12) NOT NULL,
    CONSTRAINT PK_FPRODUTO PRIMARY KEY (cod_fproduto));
CREATE TABLE tab_fgtin (
    cod_fgtin      VARCHAR(14) NOT NULL,
    cod_fproduto   NUMERIC(12) NOT NULL,
    des_fgtin      VARCHAR(40),
    vlr_fgtin      NUMERIC(15,2),
    cnpj_licenca   VARCHAR(14),
    flg_status_reg NUMERIC(1),
    CONSTRAINT PK_FGTIN PRIMARY KEY (cod_fgtin),
    CONSTRAINT FK_FGTIN_0 FOREIGN KEY (cod_fproduto) REFERENCES tab_fproduto (cod_fproduto));
CREATE TABLE tlg_fgtin (
    log_id            NUMERIC(12) NOT NULL,
    log_data          TIMESTAMP(0),
    log_msg           VARCHAR(250),
    log_linha_arquivo NUMERIC(10),
    cod_fgtin         VARCHAR(14),
    cod_fproduto      NUMERIC(12),
    des_fgtin         VARCHAR(40),
    vlr_fgtin         NUMERIC(15,2),
    cnpj_licenca      VARCHAR(14),
    flg_status_reg    NUMERIC(1),
    CONSTRAINT PK_TLG_FGTIN PRIMARY KEY (log_id));
CREATE TABLE tab_fecf (
    cod_fecf     VARCHAR(14) NOT NULL,
    cod_fproduto NUMERIC(12) NOT NULL,
    des_fgtin    VARCHAR(40),
    vlr_fgtin    NUMERIC(15,2),
    CONSTRAINT PK_FECF PRIMARY KEY (cod_fecf),
    CONSTRAINT FK_FECF_1 FOREIGN KEY (cod_fproduto) REFERENCES tab_fproduto (cod_fproduto));
INSERT INTO tab_fproduto SELECT generate_series(1, 10);
)SQL";

}  // namespace

// A GTIN row, stored from the parsed row of its layout.
class TGtinLayoutTeste : public TClasseNegocio {
    Q_OBJECT
    Q_PROPERTY(QString cod_fgtin MEMBER cod_fgtin)
    Q_PROPERTY(qint64 cod_fproduto MEMBER cod_fproduto)
    Q_PROPERTY(QString des_fgtin MEMBER des_fgtin)
    Q_PROPERTY(Currency vlr_fgtin MEMBER vlr_fgtin)
  public:
    // The layout receives just the class's staticMetaObject, and Qt can construct an object from a
    // metaobject only through a constructor marked Q_INVOKABLE. Without the mark the class still
    // compiles but cannot be created that way.
    Q_INVOKABLE explicit TGtinLayoutTeste(TConexaoServidor* c, QObject* parent = nullptr)
        : TClasseNegocio(c, parent) {}
    QString PegarNomeTabelaSQL() const override { return QStringLiteral("tab_fgtin"); }
    void DataSetToAtributoFixo(TClientDataSet* ds) override { DataSetToAtributo(ds); }
    // Builds the insert from the parsed row, not from the members below. The licence number is the
    // exception: it is no field of the line and comes from Fcnpj_licenca, which the layout's
    // Setcnpj_licenca feeds. The text up to "values" is the same for each row, which is what lets
    // consecutive inserts be joined into one. flg_status_reg is not listed, so it stays null.
    QString MontarSQLInclusaoIntegracao(TClientDataSet* ds) override {
        // Text goes through TDialetoSQL::Texto to become an SQL literal; the integer and the
        // amount are written as bare numbers instead.
        auto texto = [ds](const char* c) {
            return TDialetoSQL::Texto(ds->FieldByName(QLatin1String(c))->AsString());
        };
        return QStringLiteral("insert into ") + PegarNomeTabelaSQL() +
               QStringLiteral(
                   " (cod_fgtin, cod_fproduto, des_fgtin, vlr_fgtin, cnpj_licenca) "
                   "values (") +
               texto("cod_fgtin") + QStringLiteral(", ") +
               QString::number(ds->FieldByName(QStringLiteral("cod_fproduto"))->AsInteger()) +
               QStringLiteral(", ") + texto("des_fgtin") + QStringLiteral(", ") +
               TDialetoSQL::FloatToSQL(ds->FieldByName(QStringLiteral("vlr_fgtin"))->AsFloat(), 2) +
               QStringLiteral(", ") + TDialetoSQL::Texto(Fcnpj_licenca) + QLatin1Char(')');
    }
    QString cod_fgtin;
    // Needs the explicit zero because a plain integer member has no value of its own until one is
    // assigned, while the QString members start empty.
    qint64 cod_fproduto = 0;
    QString des_fgtin;
    Currency vlr_fgtin;
};

// The same row in a table with no log mirror.
class TEcfLayoutTeste : public TGtinLayoutTeste {
    Q_OBJECT
  public:
    Q_INVOKABLE explicit TEcfLayoutTeste(TConexaoServidor* c, QObject* parent = nullptr)
        : TGtinLayoutTeste(c, parent) {}
    QString PegarNomeTabelaSQL() const override { return QStringLiteral("tab_fecf"); }
    // Reads the same parsed columns as the GTIN class, because its layout also uses CamposGtin,
    // and stores cod_fgtin as cod_fecf. The amount is parsed but not inserted, so vlr_fgtin stays
    // null in tab_fecf. For "E2|2|com produto|2" the values are E2, 2 and "com produto".
    QString MontarSQLInclusaoIntegracao(TClientDataSet* ds) override {
        return QStringLiteral("insert into tab_fecf (cod_fecf, cod_fproduto, des_fgtin) values (") +
               TDialetoSQL::Texto(ds->FieldByName(QStringLiteral("cod_fgtin"))->AsString()) +
               QStringLiteral(", ") +
               QString::number(ds->FieldByName(QStringLiteral("cod_fproduto"))->AsInteger()) +
               QStringLiteral(", ") +
               TDialetoSQL::Texto(ds->FieldByName(QStringLiteral("des_fgtin"))->AsString()) +
               QLatin1Char(')');
    }
};

// The GTIN row again, handing its values over so that a group is written by bulk copy.
class TGtinCopiaLayoutTeste : public TGtinLayoutTeste, public TInclusaoPorCopia {
    Q_OBJECT
  public:
    Q_INVOKABLE explicit TGtinCopiaLayoutTeste(TConexaoServidor* c, QObject* parent = nullptr)
        : TGtinLayoutTeste(c, parent) {}
    // These names pair by position with the list from ValoresInclusaoIntegracao, so both must keep
    // the same order and length. They are also the five columns of the inherited insert, which
    // keeps a row the same whether it is copied or inserted; a new column has to be added in all
    // three places.
    QStringList ColunasInclusaoIntegracao() const override {
        return {QStringLiteral("cod_fgtin"), QStringLiteral("cod_fproduto"),
                QStringLiteral("des_fgtin"), QStringLiteral("vlr_fgtin"),
                QStringLiteral("cnpj_licenca")};
    }
    // One value per column, in the order of ColunasInclusaoIntegracao. Values go over as variants
    // and not as SQL text, so nothing is quoted here: a text such as it's needs no escaping,
    // unlike in the insert.
    QVariantList ValoresInclusaoIntegracao(TClientDataSet* ds) override {
        return {ds->FieldByName(QStringLiteral("cod_fgtin"))->AsString(),
                ds->FieldByName(QStringLiteral("cod_fproduto"))->AsInteger(),
                ds->FieldByName(QStringLiteral("des_fgtin"))->AsString(),
                ds->FieldByName(QStringLiteral("vlr_fgtin"))->Value(), Fcnpj_licenca};
    }
};

// A product row: the parent a GTIN row's foreign key needs.
class TProdutoLayoutTeste : public TClasseNegocio {
    Q_OBJECT
    Q_PROPERTY(qint64 cod_fproduto MEMBER cod_fproduto)
  public:
    Q_INVOKABLE explicit TProdutoLayoutTeste(TConexaoServidor* c, QObject* parent = nullptr)
        : TClasseNegocio(c, parent) {}
    QString PegarNomeTabelaSQL() const override { return QStringLiteral("tab_fproduto"); }
    void DataSetToAtributoFixo(TClientDataSet* ds) override { DataSetToAtributo(ds); }
    // Inserts the code alone. The "P" that opens a product line is parsed into TIPO and has no
    // column in this table.
    QString MontarSQLInclusaoIntegracao(TClientDataSet* ds) override {
        return QStringLiteral("insert into tab_fproduto (cod_fproduto) values (") +
               QString::number(ds->FieldByName(QStringLiteral("cod_fproduto"))->AsInteger()) +
               QLatin1Char(')');
    }
    qint64 cod_fproduto = 0;
};

namespace {

// The two ways a group reaches the server: joined inserts and bulk copy.
const TClasseObjeto kClassesGtin[] = {&TGtinLayoutTeste::staticMetaObject,
                                      &TGtinCopiaLayoutTeste::staticMetaObject};

// COD_FGTIN|COD_FPRODUTO|DES_FGTIN|VLR_FGTIN
void CamposGtin(TLayoutTeste& l) {
    // The two text sizes equal the widths of cod_fgtin and des_fgtin in kEsquema, and the amount
    // has the same 15 digits and 2 decimals. Tests that need values wider than the table use
    // LayoutLargo instead.
    l.Campo(1, QStringLiteral("COD_FGTIN"), tclString, 14);
    l.Campo(2, QStringLiteral("COD_FPRODUTO"), tclInteger);
    l.Campo(3, QStringLiteral("DES_FGTIN"), tclString, 40);
    l.Campo(4, QStringLiteral("VLR_FGTIN"), tclCurrency, 15, 2);
}

// Gives each test a schema with products 1 to 10, a connector on the importing session and a
// temporary application folder. Layouts hold a pointer to conector_, so they must not outlive the
// test; being locals of the test body, they are destroyed before TearDown runs.
class LayoutGravacao : public ::testing::Test {
  protected:
    // Runs once per suite. LogRecusaLonga inherits it and is a suite of its own, so the schema is
    // built again for it; that is why the script starts by dropping what may exist. The tables are
    // created before the two sessions that use them.
    static void SetUpTestSuite() {
        TesteBanco::Executar(QString::fromUtf8(kEsquema));
        conexao_ = BancoEsquemaTeste::NovaConexao(QStringLiteral("teste_layout"));
        outra_ = BancoEsquemaTeste::NovaConexao(QStringLiteral("teste_layout"));
    }
    // The sessions go first because a transaction still open on either would hold locks on the
    // tables, and DROP SCHEMA would wait for them.
    static void TearDownTestSuite() {
        conexao_.reset();
        outra_.reset();
        TesteBanco::Executar(QStringLiteral("DROP SCHEMA IF EXISTS teste_layout CASCADE"));
    }
    // GTIN and ECF rows are deleted before the products they reference, or the foreign keys would
    // refuse the delete. Products 1 to 10 come from the schema script and are kept; higher codes
    // were added by a test. Tests that loop over classes or cases also call this directly to start
    // each pass clean.
    void SetUp() override {
        BancoEsquemaTeste::Executar(
            *conexao_, QStringLiteral("delete from tab_fgtin; delete from tlg_fgtin; delete from "
                                      "tab_fecf; delete from tab_fproduto where cod_fproduto > "
                                      "10"));
        conector_.SetConexaoServidor(conexao_.get());
    }
    // conexao_ outlives the test, so a transaction left open would swallow the next test's deletes
    // and hide its rows from outra_. Rolling back here keeps one failed test from upsetting the
    // following ones.
    void TearDown() override {
        if (conexao_->InTransaction())
            conexao_->RollBackTransaction();
    }

    // Sets no limit of lines per transaction, so a test that calls neither SetLinhasPorTransacao
    // nor SetGravarLote runs with the layout's default, which is above 250 lines as
    // EnvioRecusadoRepetidoLinhaALinha shows.
    std::unique_ptr<TLayoutTeste> Layout(TClasseObjeto classe) {
        auto l = TLayoutTeste::Novo(CamposGtin, QStringLiteral("|"));
        l->SetClasseObjeto(classe);
        l->SetZQConector(&conector_);
        l->Setcnpj_licenca(QStringLiteral("11222333000181"));
        return l;
    }
    // Product lines "P|<code>", storing in the group of Gtin.
    std::unique_ptr<TLayoutTeste> LayoutProduto(TLayoutBase& Gtin) {
        auto l = TLayoutTeste::Novo(
            [](TLayoutTeste& t) {
                // Takes up the "P" marker so that the code falls in the second field: "P|11" gives
                // TIPO "P" and COD_FPRODUTO 11.
                t.Campo(1, QStringLiteral("TIPO"), tclString, 1);
                t.Campo(2, QStringLiteral("COD_FPRODUTO"), tclInteger);
            },
            QStringLiteral("|"));
        l->SetClasseObjeto(&TProdutoLayoutTeste::staticMetaObject);
        l->SetZQConector(&conector_);
        // Puts both layouts in one transaction and one order of sending. From here on, confirming
        // the GTIN layout also commits the products, which the tests and TImportadorLayout rely
        // on.
        l->CompartilharGrupo(Gtin);
        return l;
    }
    // A value read on the second connection: what others see.
    static QString Visto(const QString& sql) { return BancoEsquemaTeste::Valor(*outra_, sql); }
    // Every line of today's log files.
    QString LogDoDia() const {
        // Joins all files found in the day's folder, skipping those that cannot be opened. The
        // bytes are read as Latin-1, so an accented text searched for in the result has to be in
        // that encoding in the file.
        QString tudo;
        QDirIterator it(TLog::PastaDoDia(), QDir::Files);
        while (it.hasNext()) {
            QFile f(it.next());
            if (f.open(QIODevice::ReadOnly))
                tudo += QString::fromLatin1(f.readAll());
        }
        return tudo;
    }

    // Static because the suite functions that create and release the sessions are static and have
    // no fixture object. Session state such as an open transaction therefore passes from test to
    // test.
    static std::unique_ptr<TConexaoServidor> conexao_;
    static std::unique_ptr<TConexaoServidor> outra_;
    TZQConector conector_;
    PastaTemporaria pasta_;
    // Must stay declared after pasta_: members are built in order of declaration, and this one
    // reads the folder's path. Destruction runs the other way, so the variable is dropped before
    // the folder is.
    VariavelDeAmbiente app_{"LEDRAVON_APP_DIR", pasta_.Caminho().toLocal8Bit()};
};

std::unique_ptr<TConexaoServidor> LayoutGravacao::conexao_;
std::unique_ptr<TConexaoServidor> LayoutGravacao::outra_;

TEST_F(LayoutGravacao, ChaveRepetidaAtualizaSemLog) {
    // Both lines carry key 789. The second updates the row the first one stored, so the table ends
    // with one row holding product 2, "segundo" and 2.25, while LinhasGravadas counts 2 because an
    // update is a stored line too. A repeated key is no refusal, hence the empty tlg_fgtin, and
    // the stored rows leave the layout's dataset.
    for (TClasseObjeto classe : kClassesGtin) {
        SCOPED_TRACE(classe->className());
        BancoEsquemaTeste::Executar(*conexao_, QStringLiteral("delete from tab_fgtin"));
        auto l = Layout(classe);
        l->ImportarLinha(QStringLiteral("789|1|primeiro|1,5"), 1);
        l->ImportarLinha(QStringLiteral("789|2|segundo|2,25"), 2);
        l->ConfirmarGravacao();
        EXPECT_EQ(Visto(QStringLiteral("select concat(cod_fproduto, ';', des_fgtin, ';', "
                                       "vlr_fgtin, ';', cnpj_licenca) from tab_fgtin")),
                  QStringLiteral("2;segundo;2.25;11222333000181"));
        EXPECT_EQ(Visto(QStringLiteral("select count(*) from tlg_fgtin")), QStringLiteral("0"));
        EXPECT_EQ(l->LinhasGravadas(), 2);
        EXPECT_EQ(l->DataSetLayOut()->RecordCount(), 0);
    }
}

TEST_F(LayoutGravacao, ChaveEstrangeiraNoLogDeIntegracao) {
    const QStringList linhas = {QStringLiteral("A1|1|um|1"), QStringLiteral("A2|2|dois|2"),
                                QStringLiteral("A3|3|tres|3"), QStringLiteral("A4|99|quatro|4"),
                                QStringLiteral("A5|5|cinco|5")};
    for (int competencia = 0; competencia < 2; ++competencia) {
        BancoEsquemaTeste::Executar(*conexao_,
                                    QStringLiteral("delete from tab_fgtin; delete from tlg_fgtin"));
        auto l = Layout(kClassesGtin[competencia]);
        if (competencia)
            l->SetDataFimMesCompetencia(TDateTime::FromQDate(QDate(2024, 3, 31)));
        for (int i = 0; i < linhas.size(); ++i)
            l->ImportarLinha(linhas[i], i + 1);
        l.reset();  // commits what is open
        EXPECT_EQ(Visto(QStringLiteral("select string_agg(cod_fgtin, ',' order by cod_fgtin) "
                                       "from tab_fgtin")),
                  QStringLiteral("A1,A2,A3,A5"));
        EXPECT_EQ(Visto(QStringLiteral("select concat(count(*), ';', min(log_linha_arquivo), ';', "
                                       "min(cod_fgtin), ';', min(log_data)::date = "
                                       "coalesce(null, current_date)) from tlg_fgtin")),
                  competencia ? QStringLiteral("1;4;A4;f") : QStringLiteral("1;4;A4;t"));
        if (competencia) {
            EXPECT_EQ(Visto(QStringLiteral("select min(log_data)::date from tlg_fgtin")),
                      QStringLiteral("31/03/2024"));
        }
        const QString traducao = TTraducaoErroFK::Traduzir(trInclusao, QStringLiteral("fk_fgtin_0"),
                                                           QStringLiteral("tab_fgtin"));
        // Guards the next check: if no translation existed and the constraint's name came back
        // unchanged, comparing the message with it would prove nothing about the wording.
        ASSERT_NE(traducao, QStringLiteral("fk_fgtin_0"));
        EXPECT_TRUE(
            Visto(QStringLiteral("select log_msg from tlg_fgtin")).startsWith(traducao.left(120)))
            << Visto(QStringLiteral("select log_msg from tlg_fgtin")).toStdString();
    }
}

TEST_F(LayoutGravacao, TabelaSemEspelhoVaiAoLogDoDia) {
    auto l = Layout(&TEcfLayoutTeste::staticMetaObject);
    l->ImportarLinha(QStringLiteral("E1|99|sem produto|1"), 1);
    l->ImportarLinha(QStringLiteral("E2|2|com produto|2"), 2);
    l->ConfirmarGravacao();
    EXPECT_EQ(Visto(QStringLiteral("select string_agg(cod_fecf, ',') from tab_fecf")),
              QStringLiteral("E2"));
    const QString log = LogDoDia();
    EXPECT_TRUE(log.contains(QStringLiteral("[TEcfLayoutTeste] Linha 1: "))) << log.toStdString();
    EXPECT_EQ(l->LinhasGravadas(), 1);
}

TEST_F(LayoutGravacao, LotesEResiduo) {
    auto l = Layout(&TGtinLayoutTeste::staticMetaObject);
    l->SetGravarLote(true);
    l->SetLinhasPorLote(1000);
    for (int i = 1; i <= 2500; ++i)
        l->ImportarLinha(QStringLiteral("L%1|%2|lote|%1,25").arg(i).arg(i % 10 + 1), i);
    EXPECT_EQ(Visto(QStringLiteral("select count(*) from tab_fgtin")), QStringLiteral("2000"));
    l->GravarResiduo();
    EXPECT_EQ(Visto(QStringLiteral("select count(*) from tab_fgtin")), QStringLiteral("2500"));
    // A numeric column read by itself comes back with a decimal comma. Where the server joins it
    // into a text with concat, as in the other tests, it has a point, so the expected strings
    // differ on purpose.
    EXPECT_EQ(Visto(QStringLiteral("select vlr_fgtin from tab_fgtin where cod_fgtin = 'L7'")),
              QStringLiteral("7,25"));

    // The destructor flushes what is left when asked to.
    auto r = Layout(&TGtinLayoutTeste::staticMetaObject);
    r->SetGravarLote(true);
    r->SetLinhasPorLote(1000);
    r->SetGravarResiduoInsercao(true);
    // One line is far from filling a batch of 1000, so nothing but the destructor can have stored
    // it when the count goes from 2500 to 2501.
    r->ImportarLinha(QStringLiteral("R1|1|resto|1"), 1);
    r.reset();
    EXPECT_EQ(Visto(QStringLiteral("select count(*) from tab_fgtin")), QStringLiteral("2501"));
}

// Lines are grouped in transactions; a failing line is undone alone, and whatever the layout
// reports as stored is committed.
TEST_F(LayoutGravacao, GruposComPontoDeSalvamentoPorLinha) {
    for (TClasseObjeto classe : kClassesGtin) {
        SCOPED_TRACE(classe->className());
        BancoEsquemaTeste::Executar(*conexao_,
                                    QStringLiteral("delete from tab_fgtin; delete from tlg_fgtin"));
        auto l = Layout(classe);
        l->SetLinhasPorTransacao(2);
        const QStringList linhas = {QStringLiteral("S1|1|um|1"), QStringLiteral("S2|2|dois|2"),
                                    QStringLiteral("S3|77|tres|3"), QStringLiteral("S4|4|quatro|4"),
                                    QStringLiteral("S5|5|cinco|5")};
        // Lines stored after each call with groups of 2. S1 waits; S2 fills the group and commits
        // both. S3 waits; S4 fills the next group, where S3 is refused for product 77 and S4 is
        // kept, giving 3. S5 waits until ConfirmarGravacao makes it 4. A refused line still counts
        // towards the group's limit.
        const qint64 gravadas[] = {0, 2, 2, 3, 3};
        for (int i = 0; i < linhas.size(); ++i) {
            l->ImportarLinha(linhas[i], i + 1);
            EXPECT_EQ(l->LinhasGravadas(), gravadas[i]) << "linha " << i + 1;
            // The counter has to match what the other session sees after each line: it may not run
            // ahead of the commit.
            EXPECT_EQ(Visto(QStringLiteral("select count(*) from tab_fgtin")).toLongLong(),
                      l->LinhasGravadas())
                << "linha " << i + 1;
        }
        l->ConfirmarGravacao();
        EXPECT_EQ(l->LinhasGravadas(), 4);
        EXPECT_EQ(Visto(QStringLiteral("select string_agg(cod_fgtin, ',' order by cod_fgtin) from "
                                       "tab_fgtin")),
                  QStringLiteral("S1,S2,S4,S5"));
        EXPECT_EQ(Visto(QStringLiteral("select concat(count(*), ';', min(log_linha_arquivo)) from "
                                       "tlg_fgtin")),
                  QStringLiteral("1;3"));
    }
}

// One line per transaction: each line is committed as it is read, and the line the server
// refuses is undone and logged alone, leaving no transaction open behind it.
TEST_F(LayoutGravacao, LinhaPorTransacaoConfirmaCadaLinha) {
    for (TClasseObjeto classe : kClassesGtin) {
        SCOPED_TRACE(classe->className());
        BancoEsquemaTeste::Executar(*conexao_,
                                    QStringLiteral("delete from tab_fgtin; delete from tlg_fgtin"));
        auto l = Layout(classe);
        l->SetLinhasPorTransacao(1);
        const QStringList linhas = {QStringLiteral("S1|1|um|1"), QStringLiteral("S2|2|dois|2"),
                                    QStringLiteral("S3|77|tres|3"),
                                    QStringLiteral("S4|4|quatro|4")};
        const qint64 gravadas[] = {1, 2, 2, 3};
        for (int i = 0; i < linhas.size(); ++i) {
            l->ImportarLinha(linhas[i], i + 1);
            EXPECT_EQ(l->LinhasGravadas(), gravadas[i]) << "linha " << i + 1;
            EXPECT_FALSE(conexao_->InTransaction()) << "linha " << i + 1;
            EXPECT_EQ(Visto(QStringLiteral("select count(*) from tab_fgtin")).toLongLong(),
                      gravadas[i])
                << "linha " << i + 1;
        }
        // ConfirmarGravacao is not called in this test, since with one line per transaction
        // nothing is left waiting. The log row is seen from outra_ too, so it was committed as
        // well.
        EXPECT_EQ(Visto(QStringLiteral("select string_agg(cod_fgtin, ',' order by cod_fgtin) from "
                                       "tab_fgtin")),
                  QStringLiteral("S1,S2,S4"));
        EXPECT_EQ(Visto(QStringLiteral("select concat(count(*), ';', min(log_linha_arquivo)) from "
                                       "tlg_fgtin")),
                  QStringLiteral("1;3"));
    }
}

// Two layouts of one file share one transaction: its limit counts the lines of both, a change of
// layout commits nothing, a line reaches the server after every line read before it (a product
// before the GTIN that needs it, though the product's insert still waits to be sent), and each
// layout counts its own stored lines.
TEST_F(LayoutGravacao, LeiautesDeUmArquivoNumaTransacao) {
    for (TClasseObjeto classe : kClassesGtin) {
        SCOPED_TRACE(classe->className());
        SetUp();
        auto g = Layout(classe);
        auto p = LayoutProduto(*g);
        // Set on the product layout alone, yet it rules the shared group. The fourth line, X12,
        // reaches it, so the view goes from "0;0" to "2;2" there; X99 and P|13 then open a second
        // group of two lines that stays invisible until it is confirmed.
        p->SetLinhasPorTransacao(4);
        const struct {
            bool Produto;
            const char* Linha;
            const char* Vistos;  // products above 10 and GTINs others see after the line
        } linhas[] = {
            {true, "P|11", "0;0"},
            {false, "X11|11|onze|1", "0;0"},
            {true, "P|12", "0;0"},
            {false, "X12|12|doze|2", "2;2"},
            {false, "X99|99|sem produto|3", "2;2"},
            {true, "P|13", "2;2"},
        };
        int n = 0;
        for (const auto& l : linhas) {
            (l.Produto ? *p : *g).ImportarLinha(QString::fromLatin1(l.Linha), ++n);
            EXPECT_EQ(Visto(QStringLiteral("select concat((select count(*) from tab_fproduto "
                                           "where cod_fproduto > 10), ';', (select count(*) "
                                           "from tab_fgtin))")),
                      QString::fromLatin1(l.Vistos))
                << "linha " << n;
        }
        // Called on the GTIN layout but closes the group of both: P|13 becomes visible and X99 is
        // refused. That leaves three products and two GTINs.
        g->ConfirmarGravacao();
        EXPECT_EQ(p->LinhasGravadas(), 3);
        EXPECT_EQ(g->LinhasGravadas(), 2);
        EXPECT_EQ(Visto(QStringLiteral("select concat((select string_agg(cod_fproduto::text, ',' "
                                       "order by 1) from tab_fproduto where cod_fproduto > 10), "
                                       "';', (select string_agg(cod_fgtin, ',' order by 1) from "
                                       "tab_fgtin), ';', (select string_agg(log_linha_arquivo::"
                                       "text, ',') from tlg_fgtin))")),
                  QStringLiteral("11,12,13;X11,X12;5"));
    }
}

// An error that ends the file keeps the lines before it.
TEST_F(LayoutGravacao, ErroDeLeituraPreservaLinhasAnteriores) {
    auto l = Layout(&TGtinLayoutTeste::staticMetaObject);
    l->ImportarLinha(QStringLiteral("P1|1|um|1"), 1);
    // The two failures are of different kinds. Here "x" is no number for COD_FPRODUTO; the next
    // line has a fifth value where the layout defines four fields. Both are raised while reading,
    // not by the server, and the layout can still be destroyed normally, which commits P1.
    EXPECT_THROW(l->ImportarLinha(QStringLiteral("P2|x|dois|2"), 2), EVorstalError);
    EXPECT_THROW(l->ImportarLinha(QStringLiteral("P3|3|tres|3|a mais"), 3),
                 EVorstalErrorIntegration);
    l.reset();
    EXPECT_EQ(Visto(QStringLiteral("select string_agg(cod_fgtin, ',') from tab_fgtin")),
              QStringLiteral("P1"));
}

TEST_F(LayoutGravacao, ScriptDaTabela) {
    auto l = TLayoutTeste::Novo(
        [](TLayoutTeste& t) {
            t.Campo(1, QStringLiteral("num_reg"), tclInteger, 6);
            t.Campo(2, QStringLiteral("des_reg"), tclString, 30);
            t.Campo(3, QStringLiteral("vlr_reg"), tclCurrency, 15, 2);
            t.Campo(4, QStringLiteral("aliq_reg"), tclDouble, 9, 4);
            t.Campo(5, QStringLiteral("dta_reg"), tclDate);
            t.Campo(6, QStringLiteral("cod_fixo"), tclValorFixo, 4, 0, QStringLiteral("C100"));
            t.Campo(7, QStringLiteral("aux_reg"), tclCampoDataSet, 10);
            t.Campo(8, QStringLiteral("qtd_reg"), tclInteger);
        },
        QStringLiteral("|"));
    // The expected text fixes how field types map: integers, amounts and doubles become NUMERIC
    // with the size and decimals given, an integer without size becomes a bare NUMERIC, and fixed
    // values and dataset fields become VARCHAR. Names are put in upper case.
    const QString tabela = l->SQLCriarTabela(QStringLiteral("tab_layout_script"));
    EXPECT_EQ(tabela, QStringLiteral(
                          "CREATE TABLE TAB_LAYOUT_SCRIPT(  NUM_REG NUMERIC (6), DES_REG VARCHAR "
                          "(30), VLR_REG NUMERIC (15,2), ALIQ_REG NUMERIC (9,4), DTA_REG DATE, "
                          "COD_FIXO VARCHAR (4), AUX_REG VARCHAR (10), QTD_REG NUMERIC )"));
    // Running both scripts proves the server accepts them. SetUp does not remove this table; it
    // goes with the schema at the end of the suite.
    conexao_->ExecutarScript(tabela + QStringLiteral(";") +
                             l->SQLCriarComentarios(QStringLiteral("tab_layout_script")));
    // PostgreSQL folds unquoted names to lower case, so NUM_REG is listed as num_reg. A date and a
    // NUMERIC without size have neither length nor precision, and concat writes a null as nothing;
    // hence the two spaces in "date  Campo dta_reg" and "numeric  Campo qtd_reg".
    EXPECT_EQ(Visto(QStringLiteral(
                  "select string_agg(concat(column_name, ' ', data_type, ' ', "
                  "coalesce(character_maximum_length, numeric_precision), ' ', "
                  "col_description('tab_layout_script'::regclass, ordinal_position::int)), ',' "
                  "order by ordinal_position) from information_schema.columns where table_schema "
                  "= 'teste_layout' and table_name = 'tab_layout_script'")),
              QStringLiteral("num_reg numeric 6 Campo num_reg,des_reg character varying 30 Campo "
                             "des_reg,vlr_reg numeric 15 Campo vlr_reg,aliq_reg numeric 9 Campo "
                             "aliq_reg,dta_reg date  Campo dta_reg,cod_fixo character varying 4 "
                             "Campo cod_fixo,aux_reg character varying 10 Campo aux_reg,qtd_reg "
                             "numeric  Campo qtd_reg"));
}

// The inserts of a group go to the server a hundred lines at a time; a send the server refuses
// is undone and its lines run again one by one: the failing line alone is logged, a repeated
// key updates its row, and the lines of the other sends are not touched.
TEST_F(LayoutGravacao, EnvioRecusadoRepetidoLinhaALinha) {
    for (TClasseObjeto classe : kClassesGtin) {
        SCOPED_TRACE(classe->className());
        BancoEsquemaTeste::Executar(*conexao_,
                                    QStringLiteral("delete from tab_fgtin; delete from tlg_fgtin"));
        auto l = Layout(classe);
        for (int i = 1; i <= 250; ++i) {
            QString linha = QStringLiteral("G%1|%2|grupo %1|%1").arg(i).arg(i % 10 + 1);
            if (i == 150)
                linha = QStringLiteral("G150|99|sem produto|1");
            if (i == 200)
                linha = QStringLiteral("G10|3|repetida|7,5");
            l->ImportarLinha(linha, i);
        }
        // Nothing is committed before the group ends.
        EXPECT_EQ(l->LinhasGravadas(), 0);
        EXPECT_EQ(Visto(QStringLiteral("select count(*) from tab_fgtin")), QStringLiteral("0"));
        l->ConfirmarGravacao();
        EXPECT_EQ(l->LinhasGravadas(), 249);
        EXPECT_EQ(Visto(QStringLiteral("select count(*) from tab_fgtin")), QStringLiteral("248"));
        EXPECT_EQ(
            Visto(QStringLiteral("select concat(cod_fproduto, ';', des_fgtin, ';', vlr_fgtin) "
                                 "from tab_fgtin where cod_fgtin = 'G10'")),
            QStringLiteral("3;repetida;7.50"));
        EXPECT_EQ(Visto(QStringLiteral("select concat(count(*), ';', min(log_linha_arquivo), ';', "
                                       "min(cod_fgtin)) from tlg_fgtin")),
                  QStringLiteral("1;150;G150"));
        // Checks neighbours of the failing line and the last send. G149 has product 149 % 10 + 1 =
        // 10 and G250 has 250 % 10 + 1 = 1, so the answer "1;10" needs both rows in place with
        // their own values.
        EXPECT_EQ(
            Visto(QStringLiteral("select concat(min(cod_fproduto), ';', max(cod_fproduto)) "
                                 "from tab_fgtin where cod_fgtin in ('G149', 'G151', 'G250')")),
            QStringLiteral("1;10"));
        EXPECT_EQ(l->DataSetLayOut()->RecordCount(), 0);
    }
}

// A bulk copy goes without waiting for its answer while the next lines are read: a product line
// sends the GTIN lines read before it, and the answer comes back only when the product's own
// insert is sent (at the next GTIN line). The refused copy is then replayed line by line before
// that insert, so the GTIN pointing at the product not yet stored is logged, and the GTIN line
// being read keeps its own values.
TEST_F(LayoutGravacao, CopiaSemEsperaRecusadaRepetidaAntesDoQueVemDepois) {
    auto l = Layout(&TGtinCopiaLayoutTeste::staticMetaObject);
    auto p = LayoutProduto(*l);
    const QStringList linhas = {QStringLiteral("C1|1|um|1"), QStringLiteral("C2|99|antes|2"),
                                QStringLiteral("P|99"), QStringLiteral("C3|99|depois|3,5"),
                                QStringLiteral("C4|2|quatro|4")};
    for (int i = 0; i < linhas.size(); ++i)
        (linhas[i].startsWith(QLatin1String("P|")) ? *p : *l).ImportarLinha(linhas[i], i + 1);
    l->ConfirmarGravacao();
    EXPECT_EQ(l->LinhasGravadas(), 3);
    EXPECT_EQ(p->LinhasGravadas(), 1);
    EXPECT_EQ(Visto(QStringLiteral("select string_agg(concat(cod_fgtin, ';', cod_fproduto, ';', "
                                   "des_fgtin, ';', vlr_fgtin), ',' order by cod_fgtin) from "
                                   "tab_fgtin")),
              QStringLiteral("C1;1;um;1.00,C3;99;depois;3.50,C4;2;quatro;4.00"));
    // This row shows the order of the replay. Had C2 run again after the product's insert, it
    // would have found product 99 and been stored, and the log would be empty.
    EXPECT_EQ(Visto(QStringLiteral("select concat(count(*), ';', min(log_linha_arquivo), ';', "
                                   "min(cod_fgtin)) from tlg_fgtin")),
              QStringLiteral("1;2;C2"));
    EXPECT_FALSE(conexao_->InTransaction());
    EXPECT_EQ(l->DataSetLayOut()->RecordCount(), 0);
}

// An import whose session the server ends in the middle of a group: the driver waits for the
// connection, reopens it and runs the line again; the layout first stores again the lines the
// lost transaction took with it.
class TImportadorLayout : public TImportaExportaBase {
  public:
    // Lines starting "P|" go to Produtos when given.
    TImportadorLayout(TConexaoServidor* c, TLayoutBase& l, TLayoutBase* Produtos = nullptr)
        : TImportaExportaBase(c), l_(l), produtos_(Produtos) {}
    // Called with the line's number before a layout sees the line. It is called again when the
    // driver repeats a line, so a hook that must act once has to remember that it did.
    std::function<void(qint64)> AntesDaLinha;

  protected:
    void ProcessarLinha(const QString& Linha, qint64 NumLinha) override {
        if (AntesDaLinha)
            AntesDaLinha(NumLinha);
        // With no product layout given, lines starting "P|" go to the main layout like the others.
        TLayoutBase& l = produtos_ && Linha.startsWith(QLatin1String("P|")) ? *produtos_ : l_;
        l.ImportarLinha(Linha, int(NumLinha));
    }
    // Confirming the main layout is enough for both, because the product layout shares its group.
    void FinalizarImportacao() override { l_.ConfirmarGravacao(); }

  private:
    TLayoutBase& l_;
    TLayoutBase* produtos_;
};

// With one layout, and with two sharing the group: the lost lines of both go in again in the
// order they were read (a GTIN after its product).
TEST_F(LayoutGravacao, ConexaoPerdidaNoGrupoReabreERepete) {
    const struct {
        const char* Caso;
        bool Produtos;
        const char* Arquivo;
        // Default for the cases that name no class; the third case replaces it to use bulk copy.
        TClasseObjeto Classe = &TGtinLayoutTeste::staticMetaObject;
    } casos[] = {
        {"one layout", false, "K1|1|um|1\nK2|2|dois|2\nK3|3|tres|3\nK4|4|quatro|4\nK5|5|cinco|5\n"},
        {"two layouts", true,
         "P|11\nK1|11|um|1\nP|12\nK2|12|dois|2\nP|13\nK3|13|tres|3\nK4|4|quatro|4\n"
         "K5|5|cinco|5\n"},
        // The GTIN copy of line 2 is still on its way when the session ends.
        {"two layouts, GTIN by copy", true,
         "P|11\nK1|11|um|1\nP|12\nK2|12|dois|2\nP|13\nK3|13|tres|3\nK4|4|quatro|4\n"
         "K5|5|cinco|5\n",
         &TGtinCopiaLayoutTeste::staticMetaObject},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.Caso);
        SetUp();
        auto l = Layout(caso.Classe);
        auto p = caso.Produtos ? LayoutProduto(*l) : nullptr;
        {
            // The block closes the file before the import opens it, so the written lines are
            // flushed to disk and not left in this object's buffer.
            QFile f(pasta_.Caminho() + QStringLiteral("grupo.txt"));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(caso.Arquivo);
        }
        TImportadorLayout importador(conexao_.get(), *l, p.get());
        importador.SetCaminhoArquivo(pasta_.Caminho());
        importador.SetNomeArquivo(QStringLiteral("grupo.txt"));
        bool derrubada = false;
        importador.AntesDaLinha = [&](qint64 n) {
            if (n != 4 || derrubada)
                return;
            derrubada = true;
            // Asked on the importing connection, since pg_backend_pid returns the process of the
            // session that runs it. The other connection then ends that process, as seen from
            // outside.
            const QString pid =
                BancoEsquemaTeste::Valor(*conexao_, QStringLiteral("select pg_backend_pid()"));
            Visto(QStringLiteral("select pg_terminate_backend(") + pid + QLatin1Char(')'));
            // The server's close reaches the socket a moment after.
            while (conexao_->Conectado())
                QThread::msleep(10);
            ASSERT_FALSE(conexao_->Conectado());
        };
        importador.ImportarArquivo();
        EXPECT_TRUE(derrubada);
        EXPECT_TRUE(conexao_->Conectado());
        // All five GTINs count once each: the lines stored again after the loss are not counted
        // twice, and those lost are not missing.
        EXPECT_EQ(l->LinhasGravadas(), 5);
        EXPECT_EQ(p ? p->LinhasGravadas() : 0, caso.Produtos ? 3 : 0);
        EXPECT_EQ(Visto(QStringLiteral("select concat(string_agg(cod_fgtin, ',' order by "
                                       "cod_fgtin), ';', (select count(*) from tlg_fgtin), ';', "
                                       "(select count(*) from tab_fproduto where cod_fproduto > "
                                       "10)) from tab_fgtin")),
                  QStringLiteral("K1,K2,K3,K4,K5;0;") + QLatin1String(caso.Produtos ? "3" : "0"));
        EXPECT_FALSE(QFile::exists(pasta_.Caminho() + QStringLiteral("grupo.txt_Erro")));
    }
}

// A refused record whose values do not fit its log mirror's columns still reaches the
// integration log: each text cut to its column and ending with "…", a number too large left
// empty, the message naming them. Nothing of it goes to the day log alone.
class LogRecusaLonga : public LayoutGravacao {
  protected:
    // The file's fields wider than the table's columns, as a layout of another version has them.
    std::unique_ptr<TLayoutTeste> LayoutLargo(TClasseObjeto classe) {
        auto l = TLayoutTeste::Novo(
            [](TLayoutTeste& t) {
                // 30 and 80 characters against columns of 14 and 40, so a long value passes the
                // layout and it is the server that refuses it.
                t.Campo(1, QStringLiteral("COD_FGTIN"), tclString, 30);
                t.Campo(2, QStringLiteral("COD_FPRODUTO"), tclInteger);
                t.Campo(3, QStringLiteral("DES_FGTIN"), tclString, 80);
                t.Campo(4, QStringLiteral("VLR_FGTIN"), tclCurrency, 15, 2);
            },
            QStringLiteral("|"));
        l->SetClasseObjeto(classe);
        l->SetZQConector(&conector_);
        l->Setcnpj_licenca(QStringLiteral("11222333000181"));
        return l;
    }
};

TEST_F(LogRecusaLonga, ValoresCortadosAoTamanhoDasColunasEMarcados) {
    // 16 characters plus 44 make 60: within the field's 80 but over the column's 40. The text
    // expected in the log keeps 39 characters and ends with the ellipsis, 40 in all. The 20-digit
    // code is likewise kept to 13 characters plus the mark, filling its 14.
    const QString longa = QStringLiteral("Descricao longa ") + QString(44, QLatin1Char('x'));
    const QString cortada = longa.left(39) + QStringLiteral("…");
    const QString codigo = QString(20, QLatin1Char('7'));
    const struct {
        const char* Caso;
        QString Linha;
        QString Log;  // linha|cod_fgtin|des_fgtin|vlr_fgtin
        QString Nota;
    } casos[] = {
        {"text longer than its column", QStringLiteral("L1|1|") + longa + QStringLiteral("|1"),
         QStringLiteral("2|L1|") + cortada + QStringLiteral("|1.00"),
         QStringLiteral("[cortado no log: DES_FGTIN]")},
        {"number too large", QStringLiteral("L2|2|curta|12345678901234,5"),
         QStringLiteral("3|L2|curta|<vazio>"),
         QStringLiteral("[cortado no log: VLR_FGTIN (12345678901234.5, deixado vazio)]")},
        {"key and text", codigo + QStringLiteral("|3|") + longa + QStringLiteral("|3"),
         QStringLiteral("4|") + codigo.left(13) + QStringLiteral("…|") + cortada +
             QStringLiteral("|3.00"),
         QStringLiteral("[cortado no log: COD_FGTIN, DES_FGTIN]")},
    };
    for (TClasseObjeto classe : kClassesGtin) {
        SCOPED_TRACE(classe->className());
        SetUp();
        auto l = LayoutLargo(classe);
        l->ImportarLinha(QStringLiteral("OK1|1|aceita|1"), 1);
        int n = 1;
        for (const auto& caso : casos)
            l->ImportarLinha(caso.Linha, ++n);
        l->ImportarLinha(QStringLiteral("OK2|2|aceita|2"), ++n);
        l->ConfirmarGravacao();
        EXPECT_EQ(Visto(QStringLiteral("select string_agg(cod_fgtin, ',' order by cod_fgtin) "
                                       "from tab_fgtin")),
                  QStringLiteral("OK1,OK2"));
        EXPECT_EQ(l->LinhasGravadas(), 2);
        for (const auto& caso : casos) {
            SCOPED_TRACE(caso.Caso);
            const QString linha = caso.Log.section(QLatin1Char('|'), 0, 0);
            // concat_ws leaves a null out together with its separator, so coalesce puts "<vazio>"
            // in the place of an emptied amount. The second case has 14 digits before the decimal
            // mark, while NUMERIC(15,2) holds 13.
            EXPECT_EQ(Visto(QStringLiteral("select concat_ws('|', log_linha_arquivo, cod_fgtin, "
                                           "des_fgtin, coalesce(vlr_fgtin::text, '<vazio>')) "
                                           "from tlg_fgtin where log_linha_arquivo = ") +
                            linha),
                      caso.Log);
            const QString mensagem = Visto(
                QStringLiteral("select log_msg from tlg_fgtin where log_linha_arquivo = ") + linha);
            // The note must be whole at the end of the message, and the message must fit the 250
            // characters of log_msg, so any shortening has to fall on the text before the note.
            EXPECT_TRUE(mensagem.endsWith(caso.Nota)) << mensagem.toStdString();
            EXPECT_LE(mensagem.size(), 250);
        }
        EXPECT_FALSE(LogDoDia().contains(QStringLiteral("não gravado no log de integração")))
            << LogDoDia().toStdString();
    }
}

}  // namespace

#include "LayoutGravacao_test.moc"
