// The rows the persistence base writes with bound values: on every access path they are stored
// exactly as the literal statement of the same values stores them, a failed statement raises
// what the literal one raises and leaves the transaction going on, and the direct path prepares
// its statements again on the session that replaces a dropped one.

#include <gtest/gtest.h>

#include "ConexaoServidorTeste.h"
#include "U_ClasseNegocio.h"
#include "U_ClientDataSet.h"
#include "U_ErroServidor.h"
#include "U_Field.h"
#include "U_VorstalException.h"

// One row of every column kind the base writes.
class TRegistroGravacao : public TClasseNegocio {
    Q_OBJECT
    Q_PROPERTY(qint64 cod_fregistro MEMBER cod_fregistro)
    Q_PROPERTY(QString txt_registro MEMBER txt_registro)
    Q_PROPERTY(double vlr_dois MEMBER vlr_dois)
    Q_PROPERTY(double vlr_seis MEMBER vlr_seis)
    Q_PROPERTY(QString vlr_digitado MEMBER vlr_digitado)
    Q_PROPERTY(qint64 qtd_registro MEMBER qtd_registro)
    Q_PROPERTY(TDate dta_registro MEMBER dta_registro)
    Q_PROPERTY(TDateTime dth_registro MEMBER dth_registro)
    Q_PROPERTY(QString obs_registro MEMBER obs_registro)
  public:
    // Q_INVOKABLE puts the constructor in the class's meta-object, so Qt can also create the
    // object by reflection.
    Q_INVOKABLE explicit TRegistroGravacao(TConexaoServidor* c, QObject* parent = nullptr)
        : TClasseNegocio(c, parent) {}
    // The name carries no schema although the tables are created inside EsquemaTeste(), so the
    // connection has to resolve it through its search path.
    QString PegarNomeTabelaSQL() const override { return QStringLiteral("tab_fregistro"); }

    qint64 cod_fregistro = 0;
    QString txt_registro;
    double vlr_dois = 0;
    double vlr_seis = 0;
    // A decimal kept as typed text, with a comma, for a column that is numeric(18,6): the base has
    // to turn it into a number on its way to the server.
    QString vlr_digitado;
    qint64 qtd_registro = 0;
    // Left at its default this is an empty date, which is stored as null.
    TDate dta_registro;
    TDateTime dth_registro;
    QString obs_registro;
};

// Two classes writing other columns of the same table, each value of the plain form: their
// inserts' shapes differ only by the names of their columns.
class TRegistroQuantidade : public TClasseNegocio {
    Q_OBJECT
    Q_PROPERTY(qint64 cod_fregistro MEMBER cod_fregistro)
    Q_PROPERTY(qint64 qtd_registro MEMBER qtd_registro)
  public:
    Q_INVOKABLE explicit TRegistroQuantidade(TConexaoServidor* c, QObject* parent = nullptr)
        : TClasseNegocio(c, parent) {}
    QString PegarNomeTabelaSQL() const override { return QStringLiteral("tab_fregistro"); }
    // Key and amount are both plain numbers, so this insert has two values just as
    // TRegistroTexto's has.
    qint64 cod_fregistro = 0;
    qint64 qtd_registro = 0;
};

class TRegistroTexto : public TClasseNegocio {
    Q_OBJECT
    Q_PROPERTY(qint64 cod_fregistro MEMBER cod_fregistro)
    Q_PROPERTY(QString txt_registro MEMBER txt_registro)
  public:
    Q_INVOKABLE explicit TRegistroTexto(TConexaoServidor* c, QObject* parent = nullptr)
        : TClasseNegocio(c, parent) {}
    QString PegarNomeTabelaSQL() const override { return QStringLiteral("tab_fregistro"); }
    qint64 cod_fregistro = 0;
    QString txt_registro;
};

// One column of each property kind the base reads by its own type, and of some it reads
// through the variant (a bool, an unsigned integer, a float).
class TValorGravacao : public TClasseNegocio {
    Q_OBJECT
    Q_PROPERTY(qint64 cod_fvalor MEMBER cod_fvalor)
    Q_PROPERTY(int num_int MEMBER num_int)
    Q_PROPERTY(qint64 num_grande MEMBER num_grande)
    Q_PROPERTY(uint num_natural MEMBER num_natural)
    Q_PROPERTY(QString txt_valor MEMBER txt_valor)
    Q_PROPERTY(double vlr_dois MEMBER vlr_dois)
    Q_PROPERTY(double vlr_seis MEMBER vlr_seis)
    Q_PROPERTY(float vlr_curto MEMBER vlr_curto)
    Q_PROPERTY(Currency vlr_moeda MEMBER vlr_moeda)
    Q_PROPERTY(TDate dta_data MEMBER dta_data)
    Q_PROPERTY(TDateTime dth_hora MEMBER dth_hora)
    Q_PROPERTY(QDate dta_qt MEMBER dta_qt)
    Q_PROPERTY(QDateTime dth_qt MEMBER dth_qt)
    Q_PROPERTY(bool flg_ativo MEMBER flg_ativo)
  public:
    Q_INVOKABLE explicit TValorGravacao(TConexaoServidor* c, QObject* parent = nullptr)
        : TClasseNegocio(c, parent) {}
    QString PegarNomeTabelaSQL() const override { return QStringLiteral("tab_fvalor"); }

    qint64 cod_fvalor = 0;
    int num_int = 0;
    qint64 num_grande = 0;
    // Unsigned, so that values above 2147483647 can be tried; the column is numeric(10) because
    // integer would not hold them.
    uint num_natural = 0;
    QString txt_valor;
    double vlr_dois = 0;
    double vlr_seis = 0;
    float vlr_curto = 0;
    // Counts ten-thousandths, the same four decimals as its numeric(15,4) column.
    Currency vlr_moeda;
    TDate dta_data;
    TDateTime dth_hora;
    QDate dta_qt;
    QDateTime dth_qt;
    // The column is numeric(1), not boolean: true is stored as 1 and false as 0.
    bool flg_ativo = false;
};

namespace {

const QString kCaiuGravacao = QStringLiteral("A conexão com o servidor caiu");

// Runs on a connection made by Contexto, over two tables rebuilt for every test. Helpers read
// through that same connection, so they see its uncommitted rows and its own session.
template <class Contexto>
class GravacaoParametrizada : public ::testing::Test {
  protected:
    void SetUp() override {
        // The schema is dropped first because TearDown leaves it in place. The scales matter to
        // the cases: a value with more decimals than its column is rounded by the server, and one
        // with too many integer digits is refused.
        TesteBanco::Executar(
            QStringLiteral("drop schema if exists %1 cascade; create schema %1; "
                           "create table %1.tab_fregistro (cod_fregistro numeric(12) not null, "
                           "txt_registro varchar(60), vlr_dois numeric(15,2), "
                           "vlr_seis numeric(18,6), vlr_digitado numeric(18,6), "
                           "qtd_registro numeric(14), dta_registro date, "
                           "dth_registro timestamp(0), obs_registro text, "
                           "constraint pk_fregistro primary key (cod_fregistro)); "
                           "create table %1.tab_fvalor (cod_fvalor numeric(12) not null, "
                           "num_int integer, num_grande numeric(19), num_natural numeric(10), "
                           "txt_valor varchar(60), vlr_dois numeric(15,2), "
                           "vlr_seis numeric(18,6), vlr_curto numeric(15,2), "
                           "vlr_moeda numeric(15,4), dta_data date, dth_hora timestamp(0), "
                           "dta_qt date, dth_qt timestamp(0), flg_ativo numeric(1), "
                           "constraint pk_fvalor primary key (cod_fvalor))")
                .arg(EsquemaTeste()));
        c = Contexto::Criar();
    }
    void TearDown() override {
        // A test can end with a transaction open, after a failed ASSERT or after a read that
        // opened one on the driver path.
        if (c->InTransaction())
            c->RollBackTransaction();
    }

    QString Valor(const QString& sql) {
        TClientDataSet ds;
        c->AbrirSQL(sql, ds);
        // The marker keeps "no row" apart from a row whose first column is an empty text.
        return ds.IsEmpty() ? QStringLiteral("<nenhuma>") : ds.Fields(0)->AsString();
    }
    // The stored row without its key, every column as the server writes it.
    QString Linha(qint64 codigo) {
        // Removing the key lets two rows with different codes be compared as text. Nulls stay in
        // the JSON as null, so a null and an empty text do not compare equal.
        return Valor(QStringLiteral("select (to_jsonb(t) - 'cod_fregistro')::text from "
                                    "tab_fregistro t where cod_fregistro = %1")
                         .arg(codigo));
    }
    TNegocioPtr<TRegistroGravacao> Registro(qint64 codigo) {
        // Each call gives a fresh object with nothing but its key set, so no value of an earlier
        // case can leak into the next one.
        auto r = TClasseNegocio::Novo<TRegistroGravacao>(c.get());
        r->cod_fregistro = codigo;
        return r;
    }
    // The server process of the connection's session, asked outside any transaction (the
    // driver path reads in one of its own, ended here).
    QString Sessao() {
        const QString pid = Valor(QStringLiteral("select pg_backend_pid()"));
        // This discards whatever the open transaction has written, so call Sessao only before a
        // transaction starts or after it is committed.
        c->RollBackTransaction();
        return pid;
    }
    // Ends the session's server process, as an administrator would.
    static void Derrubar(const QString& pid) {
        // The second argument makes the server wait up to 5000 ms for the process to end, so the
        // next statement on the connection meets a session already gone instead of racing with its
        // end.
        TesteBanco::Executar(QStringLiteral("select pg_terminate_backend(%1, 5000)").arg(pid));
    }

    // Declared before the connection, so it is built before it and destroyed after it.
    TPastaAplicacaoTeste app;
    std::unique_ptr<TConexaoServidor> c;
};

using ContextosGravacao = ::testing::Types<TContextoDBO, TContextoDBX>;
// Every TYPED_TEST below runs once for each context, which it sees as TypeParam.
TYPED_TEST_SUITE(GravacaoParametrizada, ContextosGravacao, TNomeContexto);

using TPreencherGravacao = void (*)(TRegistroGravacao&);

// The filler is a plain function pointer, so its lambda cannot capture. It is applied to several
// objects and must give each of them the same values, or the comparison means nothing.
struct TCasoGravacao {
    const char* nome;
    TPreencherGravacao valores;
};

// Shared by the two tests that follow. Fields a case does not name stay empty, which is what gives
// the inserts their different sets of columns.
const TCasoGravacao kCasosGravacao[] = {
    {"decimals at the column's scale",
     [](TRegistroGravacao& r) {
         // A tie at the third decimal for a numeric(15,2) column: it is stored as 1234.57, and the
         // bound and literal forms must round alike.
         r.vlr_dois = 1234.565;
         r.vlr_seis = 0.1234565;
         r.vlr_digitado = QStringLiteral("-1234,5678915");
         // 2 to the 40th power, past a 32-bit integer and within numeric(14).
         r.qtd_registro = 1099511627776;
     }},
    {"a negative zero and typed zero decimals",
     [](TRegistroGravacao& r) {
         // Too small for two decimals, so the column ends at zero; the sign must not make the two
         // forms differ.
         r.vlr_dois = -0.00001;
         r.vlr_seis = -0.0000001;
         r.vlr_digitado = QStringLiteral("-0,0000001");
     }},
    {"quotes, accents, backslashes and line breaks",
     [](TRegistroGravacao& r) {
         // In the literal statement the apostrophe has to be escaped, while the bound value
         // travels as it is. The "$1" is part of the text and must not be taken for a marker.
         r.txt_registro = QStringLiteral("D'Ávila \\ \"aço\" $1 ação\r\nfim");
         // Holds two real apostrophes in a row and a backslash followed by the letter n, beside
         // true line breaks: none of them may be folded into another.
         r.obs_registro = QStringLiteral("linha 1\r\nlinha 2\nlinha 3 '' \\n ç\t");
     }},
    {"dates and times, a midnight daylight saving skipped among them",
     [](TRegistroGravacao& r) {
         r.dta_registro = TDateTime::FromQDate(QDate(2017, 10, 15));
         // Where clocks jumped from 00:00 to 01:00 that day, 00:30:15 never existed as local time.
         // The column has no time zone, so the value must arrive unshifted.
         r.dth_registro =
             TDateTime::FromQDateTime(QDateTime(QDate(2017, 10, 15), QTime(0, 30, 15)));
     }},
    {"dates at their limits",
     [](TRegistroGravacao& r) {
         r.dta_registro = TDateTime::FromQDate(QDate(1900, 1, 1));
         // The column keeps whole seconds and rounds, so a conversion error of half a second here
         // would move the value into the year 2100.
         r.dth_registro =
             TDateTime::FromQDateTime(QDateTime(QDate(2099, 12, 31), QTime(23, 59, 59)));
     }},
    {"empty values", [](TRegistroGravacao&) {}},
};

}  // namespace

TYPED_TEST(GravacaoParametrizada, RowsWrittenWithBoundValuesEqualThoseOfTheLiteralStatement) {
    auto& c = *this->c;
    // Each case takes two keys: codigo - 1 for the row written through the base and codigo for its
    // literal twin, so 1 and 2, then 3 and 4.
    qint64 codigo = 0;
    for (const TCasoGravacao& k : kCasosGravacao) {
        SCOPED_TRACE(k.nome);
        // The insert: through the base, and as the literal text of the same values.
        auto r = this->Registro(++codigo);
        k.valores(*r);
        r->Incluir();
        auto literal = this->Registro(++codigo);
        k.valores(*literal);
        // PrepararInclusao only returns the statement's text; running it through ExecutarSQL gives
        // the reference row.
        c.ExecutarSQL(literal->PrepararInclusao());
        c.CommitTransaction();
        EXPECT_EQ(this->Linha(codigo - 1), this->Linha(codigo));
        // Without this, two missing rows would both read as "<nenhuma>" and pass as equal.
        EXPECT_NE(this->Linha(codigo), QStringLiteral("<nenhuma>"));

        // The update over rows of other values: every column written, empty ones as null.
        for (const qint64 chave : {codigo - 1, codigo}) {
            // Both rows get a value in every column first, so a column that just one of the two
            // updates leaves out keeps its old content and shows up as a difference.
            auto antes = this->Registro(chave);
            antes->txt_registro = QStringLiteral("antes");
            antes->vlr_dois = antes->vlr_seis = 9;
            antes->vlr_digitado = QStringLiteral("9");
            antes->qtd_registro = 9;
            antes->dta_registro = TDateTime::FromQDate(QDate(2000, 1, 1));
            antes->dth_registro = TDateTime::FromQDate(QDate(2000, 1, 1));
            antes->obs_registro = QStringLiteral("antes");
            antes->Alterar();
        }
        // A new object instead of the one inserted: it holds the key and the case's values only,
        // as the literal twin does.
        r = this->Registro(codigo - 1);
        k.valores(*r);
        r->Alterar();
        literal = this->Registro(codigo);
        k.valores(*literal);
        // The update's text is built here without going through Alterar, so the table's structure
        // is loaded explicitly beforehand.
        literal->CarregarEstruturaTabela();
        // ExecutarSQL returns the number of rows affected; 1 shows that the key condition matched
        // the twin alone.
        EXPECT_EQ(c.ExecutarSQL(literal->MontarSQLAlteracao()), 1);
        c.CommitTransaction();
        EXPECT_EQ(this->Linha(codigo - 1), this->Linha(codigo));

        // The delete by key.
        r->Excluir();
        c.CommitTransaction();
        EXPECT_EQ(this->Linha(codigo - 1), QStringLiteral("<nenhuma>"));
    }
    // The direct path sent the statements with markers, prepared in its session.
    const QString preparadas =
        this->Valor(QStringLiteral("select count(*) from pg_prepared_statements where statement "
                                   "like 'insert into tab_fregistro%$1%'"));
    constexpr bool direto = std::is_same_v<TypeParam, TContextoDBO>;
    // Checks both ways: the direct path must have at least one such statement and the driver path
    // must have none.
    EXPECT_EQ(preparadas != QStringLiteral("0"), direto);
}

TYPED_TEST(GravacaoParametrizada, InsertsOfChangingShapesWriteTheirOwnColumnsWithTheirOwnMarkers) {
    auto& c = *this->c;
    // Rows whose empty texts and dates leave other columns out, in turn, twice over: each
    // statement names its own columns and numbers its own markers.
    qint64 codigo = 100;
    // The second round meets shapes already used, after others came in between. Six cases twice
    // give the keys 101 to 112.
    for (int volta = 0; volta < 2; ++volta)
        for (const TCasoGravacao& k : kCasosGravacao) {
            SCOPED_TRACE(k.nome);
            auto r = this->Registro(++codigo);
            k.valores(*r);
            TInstrucaoParametrizada instrucao;
            // An ASSERT because a refused preparation leaves no statement to examine; it ends the
            // test here.
            ASSERT_TRUE(r->PrepararInclusaoConjunta(instrucao));
            // Counts the columns by the commas before the values: "( A,B,C) values (" has two
            // commas, hence three columns. Cutting at ") values (" keeps commas inside the values
            // out of the count.
            const qsizetype colunas =
                instrucao.Literal.section(QStringLiteral(") values ("), 0, 0).count(u',') + 1;
            // One marker per column means no value was left inside the text. A "$1" in a case's
            // own text does not disturb the count, since it travels in Valores.
            EXPECT_EQ(instrucao.Texto.count(u'$'), colunas) << instrucao.Texto.toStdString();
            EXPECT_EQ(qsizetype(instrucao.Valores.size()), colunas);
            EXPECT_TRUE(instrucao.Texto.startsWith(
                instrucao.Literal.section(QStringLiteral(") values ("), 0, 0)))
                << instrucao.Texto.toStdString();
            c.ExecutarInstrucao(instrucao);
            // The offset keeps the literal twins, 1101 to 1112, clear of the keys the loops count
            // through.
            auto literal = this->Registro(codigo + 1000);
            k.valores(*literal);
            c.ExecutarSQL(literal->PrepararInclusao());
            c.CommitTransaction();
            EXPECT_EQ(this->Linha(codigo), this->Linha(codigo + 1000));
        }
    // Amounts of up to four decimals go as the currency type writes them, with ".".
    const std::pair<double, const char*> kValores[] = {{0, "0"},
                                                       {7, "7"},
                                                       {-0.5, "-0.5"},
                                                       {0.0005, "0.0005"},
                                                       {1234.565, "1234.565"},
                                                       {-1234.0001, "-1234.0001"},
                                                       {100.1, "100.1"},
                                                       {123456789012.3456, "123456789012.3456"}};
    for (const auto& [valor, texto] : kValores) {
        auto r = this->Registro(++codigo);
        // The text sent must keep all the decimals, as 1234.565 does; rounding to the column's two
        // is left to the server.
        r->vlr_dois = valor;
        TInstrucaoParametrizada instrucao;
        ASSERT_TRUE(r->PrepararInclusaoConjunta(instrucao));
        // Takes the names between " ( " and ") values (". They stand in the same order as Valores,
        // so a name's position in this list is also its value's index.
        const QStringList colunas = instrucao.Literal.section(QStringLiteral(" ( "), 1)
                                        .section(QStringLiteral(") values ("), 0, 0)
                                        .split(u',');
        const qsizetype i = colunas.indexOf(QStringLiteral("VLR_DOIS"));
        // Must stop the test when the column is missing: -1 converted to size_t below would index
        // far past the end.
        ASSERT_GE(i, 0) << instrucao.Literal.toStdString();
        // An absent value stands for null; "<nulo>" turns it into a readable mismatch.
        EXPECT_EQ(instrucao.Valores[std::size_t(i)].value_or("<nulo>"), QByteArray(texto));
    }
    // The amounts were only prepared, never run, so no row is lost; this ends a transaction that a
    // read may have left open.
    c.RollBackTransaction();

    // Classes of other columns whose values take the same forms store each its own.
    auto quantidade = TClasseNegocio::Novo<TRegistroQuantidade>(&c);
    quantidade->cod_fregistro = 1;
    quantidade->qtd_registro = 7;
    quantidade->Incluir();
    auto texto = TClasseNegocio::Novo<TRegistroTexto>(&c);
    texto->cod_fregistro = 2;
    texto->txt_registro = QStringLiteral("sete");
    texto->Incluir();
    // Back to the first class after the other one has written: its insert must still find its own
    // columns. The amount stays 7 from before, giving "3:7:".
    quantidade->cod_fregistro = 3;
    quantidade->Incluir();
    c.CommitTransaction();
    // The limit of 100 leaves out the rows of the first loop. concat turns nulls into empty text,
    // so a value written to the wrong column would move to the other side of the second colon.
    EXPECT_EQ(this->Valor(QStringLiteral("select string_agg(concat(cod_fregistro, ':', "
                                         "qtd_registro, ':', txt_registro), ',' order by "
                                         "cod_fregistro) from tab_fregistro where cod_fregistro "
                                         "< 100")),
              QStringLiteral("1:7:,2::sete,3:7:"));
}

TYPED_TEST(GravacaoParametrizada, AFailedStatementRaisesAsTheLiteralOneAndTheTransactionGoesOn) {
    auto& c = *this->c;
    // Opened explicitly so that row 1 and every failure below share one transaction.
    c.StartTransaction();
    auto r = this->Registro(1);
    r->txt_registro = QStringLiteral("primeiro");
    r->Incluir();

    // One character more than varchar(60) accepts.
    const QString longo = QString(61, u'x');
    struct TFalha {
        const char* nome;
        // Filled in the order literal text, text with markers, values. The two forms must state
        // the same values, or their messages could not be compared.
        TInstrucaoParametrizada instrucao;
    };
    // Each entry breaks one rule only. The first repeats the key of row 1; the second uses the
    // free key 2, so only its length is wrong; the third updates row 1 with 1e14, which has 15
    // integer digits where numeric(15,2) holds 13.
    const TFalha falhas[] = {
        {"duplicate key",
         {QStringLiteral("insert into tab_fregistro ( COD_FREGISTRO,TXT_REGISTRO) values (1,'de "
                         "novo')"),
          QStringLiteral("insert into tab_fregistro ( COD_FREGISTRO,TXT_REGISTRO) values ($1,$2)"),
          {QByteArray("1"), QByteArray("de novo")}}},
        {"text too long",
         {QStringLiteral("insert into tab_fregistro ( COD_FREGISTRO,TXT_REGISTRO) values (2,'") +
              longo + QStringLiteral("')"),
          QStringLiteral("insert into tab_fregistro ( COD_FREGISTRO,TXT_REGISTRO) values ($1,$2)"),
          {QByteArray("2"), longo.toUtf8()}}},
        {"number past the column",
         {QStringLiteral("update tab_fregistro set VLR_DOIS=1e14 where COD_FREGISTRO=1"),
          QStringLiteral("update tab_fregistro set VLR_DOIS=$1 where COD_FREGISTRO=$2"),
          {QByteArray("1e14"), QByteArray("1")}}},
    };
    for (const TFalha& f : falhas) {
        SCOPED_TRACE(f.nome);
        // Position 0 keeps the message and position 1 its detail.
        QString literal[2], vinculada[2];
        try {
            c.ExecutarSQL(f.instrucao.Literal);
            ADD_FAILURE() << "the literal statement must fail";
        } catch (const EErroServidorBD& e) {
            literal[0] = e.Message;
            literal[1] = e.Message2;
        }
        try {
            // Runs in the same transaction as the literal failure. PostgreSQL refuses further
            // commands in an aborted transaction, so equal messages here also show that the first
            // failure was undone.
            c.ExecutarInstrucao(f.instrucao);
            ADD_FAILURE() << "the bound statement must fail";
        } catch (const EErroServidorBD& e) {
            vinculada[0] = e.Message;
            vinculada[1] = e.Message2;
        }
        // Guards the comparisons below, which two empty messages would satisfy.
        EXPECT_FALSE(literal[0].isEmpty());
        EXPECT_EQ(vinculada[0], literal[0]);
        EXPECT_EQ(vinculada[1], literal[1]);
        EXPECT_TRUE(c.InTransaction());
    }
    // The row written before the failures is kept and committed.
    auto segundo = this->Registro(3);
    segundo->Incluir();
    c.CommitTransaction();
    // Key 2 was refused, so only rows 1 and 3 remain; row 3 has no text and reads as "-".
    EXPECT_EQ(this->Valor(QStringLiteral("select string_agg(coalesce(txt_registro, '-'), ',' "
                                         "order by cod_fregistro) from tab_fregistro")),
              QStringLiteral("primeiro,-"));
    // The text sought is the start of the "text too long" case: key 2 and the first of its 61
    // letters.
    EXPECT_FALSE(this->app.LinhasLogCom(QStringLiteral("values (2,'xxx")).isEmpty())
        << "the log shows the statement with its values";
}

TYPED_TEST(GravacaoParametrizada, WritesGoOnAfterTheSessionIsDroppedOrItsStatementsReleased) {
    auto& c = *this->c;
    // This first insert gives the session something to lose before it is dropped.
    auto r = this->Registro(1);
    r->Incluir();
    c.CommitTransaction();

    // Outside a transaction the next insert runs on a new session, prepared there again.
    this->Derrubar(this->Sessao());
    // No exception is expected here: the insert is the first statement to meet the ended session
    // and has to recover by itself.
    r->cod_fregistro = 2;
    r->Incluir();
    c.CommitTransaction();

    // Inside one, the transaction is lost with the session, as for any statement.
    const QString pid = this->Sessao();
    c.StartTransaction();
    // Written but never committed, so row 3 disappears with the session and is absent from the
    // final list.
    r->cod_fregistro = 3;
    r->Incluir();
    this->Derrubar(pid);
    r->cod_fregistro = 4;
    try {
        r->Incluir();
        ADD_FAILURE() << "an insert of a lost transaction must raise";
    } catch (const EVorstalDBError& e) {
        // The text may be in the message or in its detail, so both are searched.
        EXPECT_TRUE((e.Message + e.Message2).contains(kCaiuGravacao)) << e.Message.toStdString();
    }
    // The lost transaction has to be closed on the client's side before the same object, still
    // with key 4, can be written again on a new session.
    c.RollBackTransaction();
    r->Incluir();
    c.CommitTransaction();

    // Statements released by the session itself are prepared again.
    c.ExecutarSQL(QStringLiteral("DEALLOCATE ALL"));
    c.CommitTransaction();
    r->cod_fregistro = 5;
    r->txt_registro = QStringLiteral("depois");
    r->Incluir();
    // Changing the text before Alterar makes the final "5alterado" prove both the insert and the
    // update after the release.
    r->txt_registro = QStringLiteral("alterado");
    r->Alterar();
    c.CommitTransaction();
    EXPECT_EQ(this->Valor(QStringLiteral("select string_agg(cod_fregistro::text || "
                                         "coalesce(txt_registro, ''), ',' order by "
                                         "cod_fregistro) from tab_fregistro")),
              QStringLiteral("1,2,4,5alterado"));
}

namespace {

using TPreencherValor = void (*)(TValorGravacao&);

struct TCasoValor {
    const char* nome;
    TPreencherValor valores;
    const char* gravado;  // the stored columns as text, in table order, "-" for null
};

// These cases are compared with fixed text and not with a literal twin, so a conversion that is
// wrong in the same way on both routes is caught too.
const TCasoValor kCasosValor[] = {
    {"every kind filled",
     [](TValorGravacao& r) {
         // The lowest int is written as a subtraction because 2147483648 alone does not fit an
         // int.
         r.num_int = -2147483647 - 1;
         // This is 2 to the 53rd plus 1; passing through a double would store 9007199254740992.
         r.num_grande = 9007199254740993;  // past a double's exact integers
         // Read as a signed 32-bit integer it would become -294967296.
         r.num_natural = 4000000000u;
         r.txt_valor = QStringLiteral("D'Ávila \"aço\" ç");
         r.vlr_dois = 1234.565;
         r.vlr_seis = 0.1234565;
         r.vlr_curto = 2.5f;
         // The raw count is in ten-thousandths: -123456 is stored as -12.3456.
         r.vlr_moeda = Currency::FromRaw(-123456);
         r.dta_data = TDateTime::FromQDate(QDate(2017, 10, 15));
         r.dth_hora = TDateTime::FromQDateTime(QDateTime(QDate(2017, 10, 14), QTime(23, 59, 58)));
         r.dta_qt = QDate(1900, 1, 1);
         r.dth_qt = QDateTime(QDate(2099, 12, 31), QTime(23, 59, 59));
         r.flg_ativo = true;
     },
     "-2147483648|9007199254740993|4000000000|D'Ávila \"aço\" ç|1234.57|0.123457|2.50|-12.3456|"
     "2017-10-15|2017-10-14 23:59:58|1900-01-01|2099-12-31 23:59:59|1"},
    {"amounts rounded to four decimals, then to the column",
     [](TValorGravacao& r) {
         r.txt_valor = QStringLiteral("simples");
         // A tie at the fifth decimal. Whichever way it goes, two decimals leave 0.00, with no
         // sign.
         r.vlr_dois = -0.00005;
         // A tie at the seventh decimal, stored away from zero as -1234.000001. It also shows that
         // this property is not cut to four decimals.
         r.vlr_seis = -1234.0000005;
         // Exact in binary, so it is a true tie for two decimals and ends as -0.13.
         r.vlr_curto = -0.125f;
         r.vlr_moeda = Currency::FromRaw(1);
     },
     "0|0|0|simples|0.00|-1234.000001|-0.13|0.0001|-|-|-|-|0"},
    {"empty values: zero numbers, no text, no dates", [](TValorGravacao&) {},
     "0|0|0|-|0.00|0.000000|0.00|0.0000|-|-|-|-|0"},
};

}  // namespace

TYPED_TEST(GravacaoParametrizada, EachPropertyKindIsStoredAsTheObjectHoldsIt) {
    auto& c = *this->c;
    const auto linha = [&](qint64 codigo) {
        // concat_ws skips nulls, so each column is wrapped in coalesce; otherwise one null would
        // shift the columns after it and the text would no longer line up with gravado.
        return this->Valor(
            QStringLiteral("select concat_ws('|', coalesce(num_int::text, '-'), "
                           "coalesce(num_grande::text, '-'), coalesce(num_natural::text, '-'), "
                           "coalesce(txt_valor, '-'), coalesce(vlr_dois::text, '-'), "
                           "coalesce(vlr_seis::text, '-'), coalesce(vlr_curto::text, '-'), "
                           "coalesce(vlr_moeda::text, '-'), coalesce(dta_data::text, '-'), "
                           "coalesce(dth_hora::text, '-'), coalesce(dta_qt::text, '-'), "
                           "coalesce(dth_qt::text, '-'), coalesce(flg_ativo::text, '-')) from "
                           "tab_fvalor where cod_fvalor = %1")
                .arg(codigo));
    };
    qint64 codigo = 0;
    for (const TCasoValor& k : kCasosValor) {
        SCOPED_TRACE(k.nome);
        const auto novo = [&] {
            auto r = TClasseNegocio::Novo<TValorGravacao>(&c);
            // Every call of novo takes the next key, so a case uses three in a row: the first case
            // gets 1 for the bound insert, 2 for the literal one and 3 for the update.
            r->cod_fvalor = ++codigo;
            k.valores(*r);
            return r;
        };
        // With bound values, as their literal text, and as an update over another row.
        novo()->Incluir();
        c.ExecutarSQL(novo()->PrepararInclusao());
        auto antes = TClasseNegocio::Novo<TValorGravacao>(&c);
        // The key the next novo() will take: this row has to exist for the Alterar below to find
        // it, so no other call of novo may come in between.
        antes->cod_fvalor = codigo + 1;
        antes->num_int = 9;
        antes->txt_valor = QStringLiteral("antes");
        antes->vlr_dois = antes->vlr_seis = 9;
        antes->dta_data = TDateTime::FromQDate(QDate(2000, 1, 1));
        antes->Incluir();
        novo()->Alterar();
        c.CommitTransaction();
        // After the three calls codigo is the updated row, and the two before it are the literal
        // and the bound inserts.
        for (const qint64 n : {codigo - 2, codigo - 1, codigo})
            EXPECT_EQ(linha(n).toStdString(), k.gravado) << "row " << n;
    }
    // Zero integers of the columns the class asks for go as null.
    auto r = TClasseNegocio::Novo<TValorGravacao>(&c);
    r->cod_fvalor = ++codigo;
    // The list is split by semicolons, and both the space after one and the different letter case
    // must be accepted.
    r->SetCamposSetNULL(QStringLiteral("num_int; NUM_GRANDE"));
    r->Incluir();
    c.CommitTransaction();
    // Only the first three columns matter: the two named ones are null, while num_natural, also
    // zero but not named, stays 0.
    EXPECT_EQ(linha(codigo).section(u'|', 0, 2).toStdString(), "-|-|0");
}

#include "GravacaoParametrizada_test.moc"
