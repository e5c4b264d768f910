// Queries sent with their values apart (prepared once per session on the direct path) read the
// same rows as their literal text, on every access path: awkward texts, nulls, dates and large
// codes, a batch mixing them with literal queries, and the persistence base's Ler. A failed
// one raises what the literal one raises; a dropped session or released statements are met by
// preparing again.

#include <gtest/gtest.h>

#include "ConexaoServidorTeste.h"
#include "U_ClasseNegocio.h"
#include "U_ClientDataSet.h"
#include "U_Field.h"
#include "U_InstrucaoMontada.h"
#include "U_VorstalException.h"

// A row keyed by a text, a large code and a date.
class TRegistroLeitura : public TClasseNegocio {
    Q_OBJECT
    Q_PROPERTY(QString txt_chave MEMBER txt_chave)
    Q_PROPERTY(qint64 cod_chave MEMBER cod_chave)
    Q_PROPERTY(TDate dta_chave MEMBER dta_chave)
    Q_PROPERTY(QString des_leitura MEMBER des_leitura)
  public:
    Q_INVOKABLE explicit TRegistroLeitura(TConexaoServidor* c, QObject* parent = nullptr)
        : TClasseNegocio(c, parent) {}
    QString PegarNomeTabelaSQL() const override { return QStringLiteral("tab_fleitura"); }

    QString txt_chave;
    qint64 cod_chave = 0;
    TDate dta_chave;
    QString des_leitura;
};

namespace {

struct TChave {
    QString Texto;
    qint64 Codigo;
    QDate Data;
};

// Texts with quotes, a backslash, a line break, accents and a trailing blank; the largest code
// the column holds; dates at the ends of months.
const TChave kChaves[] = {
    {QStringLiteral("O'Brien \"aspas\""), 1, QDate(2026, 1, 31)},
    {QStringLiteral("barra\\invertida"), 999999999999999, QDate(2024, 2, 29)},
    {QStringLiteral("linha\nquebrada"), 123456789012345, QDate(2026, 12, 1)},
    {QStringLiteral("ação ç ü "), 42, QDate(1999, 12, 31)},
};

template <class Contexto>
class LeituraParametrizada : public ::testing::Test {
  protected:
    void SetUp() override {
        TesteBanco::Executar(
            QStringLiteral("drop schema if exists %1 cascade; create schema %1; "
                           "create table %1.tab_fleitura (txt_chave varchar(40) not null, "
                           "cod_chave numeric(15) not null, dta_chave date not null, "
                           "des_leitura varchar(40), constraint pk_fleitura primary key "
                           "(txt_chave, cod_chave, dta_chave))")
                .arg(EsquemaTeste()));
        c = Contexto::Criar();
        for (const TChave& k : kChaves) {
            auto r = TClasseNegocio::Novo<TRegistroLeitura>(c.get());
            r->txt_chave = k.Texto;
            r->cod_chave = k.Codigo;
            r->dta_chave = TDateTime::FromQDate(k.Data);
            r->des_leitura = k.Codigo == 42 ? QString() : k.Texto + QStringLiteral(" lido");
            r->Incluir();
        }
        c->CommitTransaction();
    }
    void TearDown() override {
        if (c->InTransaction())
            c->RollBackTransaction();
    }

    // The query of one key both ways (a null text where the key's text is empty).
    TInstrucaoParametrizada Consulta(const TChave& k) {
        TInstrucaoMontada m;
        m.Sql(QStringLiteral("select txt_chave, cod_chave, dta_chave, des_leitura, "
                             "length(txt_chave) as tamanho from tab_fleitura where txt_chave = "))
            .Texto(k.Texto)
            .Sql(QStringLiteral(" and cod_chave = "))
            .Numero(k.Codigo)
            .Sql(QStringLiteral(" and dta_chave = "))
            .Data(*c, k.Data)
            .Sql(QStringLiteral(" order by 1"));
        return m.Instrucao();
    }
    // Every row and column as text, with the column names.
    static QString Linhas(TClientDataSet& ds) {
        QStringList r;
        if (!ds.Active())
            return QStringLiteral("<fechado>");
        for (ds.First(); !ds.Eof(); ds.Next()) {
            QStringList l;
            for (int i = 0; i < ds.FieldCount(); ++i)
                l << ds.Fields(i)->FieldName() + QLatin1Char('=') +
                         (ds.Fields(i)->IsNull() ? QStringLiteral("<null>")
                                                 : ds.Fields(i)->AsString());
            r << l.join(QLatin1Char('|'));
        }
        return r.join(QLatin1Char('\n'));
    }
    QString Literal(const QString& sql) {
        TClientDataSet ds;
        c->AbrirSQL(sql, ds);
        return Linhas(ds);
    }
    QString Separada(const TInstrucaoParametrizada& i) {
        TClientDataSet ds;
        c->AbrirInstrucao(i, ds);
        return Linhas(ds);
    }
    TPastaAplicacaoTeste app;
    std::unique_ptr<TConexaoServidor> c;
};

using ContextosLeitura = ::testing::Types<TContextoDBO, TContextoDBX>;
TYPED_TEST_SUITE(LeituraParametrizada, ContextosLeitura, TNomeContexto);

TYPED_TEST(LeituraParametrizada, RowsReadWithValuesApartEqualThoseOfTheLiteralQuery) {
    // Each key alone, twice (the second run reuses the prepared query), and keys that match
    // nothing: an empty text (null both ways), a code past the column's digits.
    std::vector<TChave> chaves(std::begin(kChaves), std::end(kChaves));
    chaves.push_back({QString(), 1, QDate(2026, 1, 31)});
    chaves.push_back({kChaves[1].Texto, 9223372036854775807, kChaves[1].Data});
    for (const TChave& k : chaves) {
        const TInstrucaoParametrizada i = this->Consulta(k);
        const QString esperado = this->Literal(i.Literal);
        EXPECT_EQ(this->Separada(i), esperado) << i.Literal.toStdString();
        EXPECT_EQ(this->Separada(i), esperado) << i.Literal.toStdString();
        EXPECT_EQ(esperado.isEmpty(), k.Texto.isEmpty() || k.Codigo > 999999999999999);
    }

    // A batch mixing queries with values apart and a literal one: each result in its dataset.
    TClientDataSet a, b, d;
    std::vector<TCargaSQL> cargas(3);
    cargas[0].Instrucao = this->Consulta(kChaves[0]);
    cargas[1].Instrucao = TInstrucaoParametrizada{};
    cargas[1].SQL = QStringLiteral("select count(*) as total from tab_fleitura;");
    cargas[2].Instrucao = this->Consulta(kChaves[2]);
    cargas[0].DataSet = &a;
    cargas[1].DataSet = &b;
    cargas[2].DataSet = &d;
    for (auto& cg : cargas) {
        if (!cg.Instrucao.Vazia())
            cg.SQL = cg.Instrucao.Literal;
        cg.Abrir = true;
    }
    this->c->CarregarSQLs(cargas);
    EXPECT_EQ(TestFixture::Linhas(a), this->Literal(cargas[0].SQL));
    EXPECT_EQ(TestFixture::Linhas(b), QStringLiteral("TOTAL=4"));
    EXPECT_EQ(TestFixture::Linhas(d), this->Literal(cargas[2].SQL));

    // The persistence base's Ler finds each row by its key, inside a transaction too.
    for (bool transacao : {false, true}) {
        if (transacao)
            this->c->StartTransaction();
        for (const TChave& k : kChaves) {
            auto r = TClasseNegocio::Novo<TRegistroLeitura>(this->c.get());
            r->txt_chave = k.Texto;
            r->cod_chave = k.Codigo;
            r->dta_chave = TDateTime::FromQDate(k.Data);
            r->Ler();
            EXPECT_EQ(r->des_leitura,
                      k.Codigo == 42 ? QString() : k.Texto + QStringLiteral(" lido"));
        }
        this->c->RollBackTransaction();
    }
}

TYPED_TEST(LeituraParametrizada, AFailedQueryRaisesAsTheLiteralOneAndTheTransactionGoesOn) {
    TInstrucaoMontada m;
    m.Sql(QStringLiteral("select 10 / (cod_chave - "))
        .Numero(1)
        .Sql(QStringLiteral(") as q from tab_fleitura where cod_chave = 1"));
    const auto mensagem = [&](const std::function<void()>& ler) {
        try {
            ler();
        } catch (const EVorstalException& e) {
            return e.Message + QLatin1Char('|') + e.Message2;
        }
        return QStringLiteral("<nada>");
    };
    this->c->StartTransaction();
    TClientDataSet ds;
    const QString literal = mensagem([&] { this->c->AbrirSQL(m.Literal(), ds); });
    const QString separada = mensagem([&] { this->c->AbrirInstrucao(m.Instrucao(), ds); });
    EXPECT_TRUE(literal.contains(QStringLiteral("22012"))) << literal.toStdString();
    EXPECT_EQ(separada, literal);
    // The transaction goes on.
    EXPECT_EQ(this->Literal(QStringLiteral("select count(*) as n from tab_fleitura")),
              QStringLiteral("N=4"));
    this->c->RollBackTransaction();
}

TYPED_TEST(LeituraParametrizada, ReadsGoOnAfterTheSessionIsDroppedOrItsStatementsReleased) {
    const TInstrucaoParametrizada i = this->Consulta(kChaves[3]);
    const QString esperado = this->Literal(i.Literal);
    EXPECT_EQ(this->Separada(i), esperado);
    // Outside a transaction the query runs on a new session, prepared there again.
    DerrubarSessao(SessaoServidor(*this->c));
    EXPECT_EQ(this->Separada(i), esperado);
    this->c->RollBackTransaction();
    // Statements released by the session itself are prepared again.
    this->c->ExecutarSQL(QStringLiteral("DEALLOCATE ALL"));
    this->c->CommitTransaction();
    EXPECT_EQ(this->Separada(i), esperado);
    this->c->RollBackTransaction();
    // Inside a transaction, a read of a lost one raises as any statement does.
    const QString pid = SessaoServidor(*this->c);
    this->c->StartTransaction();
    EXPECT_EQ(this->Separada(i), esperado);
    DerrubarSessao(pid);
    TClientDataSet ds;
    EXPECT_THROW(this->c->AbrirInstrucao(i, ds), EVorstalException);
    this->c->RollBackTransaction();
    EXPECT_EQ(this->Separada(i), esperado);
}

}  // namespace

#include "LeituraParametrizada_test.moc"
