// The new rows of a child list whose class allows it go to the server together: on every access
// path they are stored as the row-by-row inserts store them, a failed row raises what its own
// insert raises and the document is stored whole or not at all, and a session lost in the middle
// of the rows loses the document and leaves the connection usable.

#include <gtest/gtest.h>

#include "ConexaoServidorTeste.h"
#include "U_ClasseNegocioFilho.h"
#include "U_ClientDataSet.h"
#include "U_Field.h"
#include "U_ListaFilhos.h"
#include "U_VorstalException.h"

// A note's line: a child keyed by its note, with one column of each kind the base writes.
class TLinhaNotaTeste : public TClasseNegocioFilho {
    Q_OBJECT
    Q_PROPERTY(qint64 cod_fnota MEMBER cod_fnota)
    Q_PROPERTY(qint64 num_linha MEMBER num_linha)
    Q_PROPERTY(QString cod_fcor MEMBER cod_fcor)
    Q_PROPERTY(QString des_linha MEMBER des_linha)
    Q_PROPERTY(double vlr_linha MEMBER vlr_linha)
    Q_PROPERTY(TDate dta_linha MEMBER dta_linha)
  public:
    Q_INVOKABLE TLinhaNotaTeste(TConexaoServidor* c, TClasseNegocio* pai, QObject* parent = nullptr)
        : TClasseNegocioFilho(c, pai, parent) {}
    QString PegarNomeTabelaSQL() const override { return QStringLiteral("tab_fnota_linha"); }
    QString SQLListarFilhos() override;
    void AcertarChaveObjetoFilho(TClasseNegocio* pai) override;
    bool InclusaoConjunta() const override { return true; }

    qint64 cod_fnota = 0;
    qint64 num_linha = 0;
    QString cod_fcor;
    QString des_linha;
    double vlr_linha = 0;
    TDate dta_linha;
};

// The same line inserted row by row, as a class that does not allow it is.
class TLinhaNotaAvulsaTeste : public TLinhaNotaTeste {
    Q_OBJECT
  public:
    Q_INVOKABLE TLinhaNotaAvulsaTeste(TConexaoServidor* c, TClasseNegocio* pai,
                                      QObject* parent = nullptr)
        : TLinhaNotaTeste(c, pai, parent) {}
    bool InclusaoConjunta() const override { return false; }
};

// A note owning its lines, of either class.
class TNotaTeste : public TClasseNegocio {
    Q_OBJECT
    Q_PROPERTY(qint64 cod_fnota MEMBER cod_fnota)
    Q_PROPERTY(QString des_fnota MEMBER des_fnota)
  public:
    Q_INVOKABLE explicit TNotaTeste(TConexaoServidor* c, QObject* parent = nullptr)
        : TClasseNegocio(c, parent) {}
    QString PegarNomeTabelaSQL() const override { return QStringLiteral("tab_fnota"); }
    void CriarLinhas(bool Conjunta) {
        delete Linhas;
        Linhas = new TListaFilhos(FConexaoServidor, nullptr,
                                  Conjunta ? &TLinhaNotaTeste::staticMetaObject
                                           : &TLinhaNotaAvulsaTeste::staticMetaObject,
                                  this, this);
    }
    void DestruirObjetosFilhos() override {
        delete Linhas;
        Linhas = nullptr;
    }
    void ProcessarFilhos() override {
        if (FTipoOperacao == toExclusao)
            Linhas->ExcluirFilhos();
        else
            Linhas->GravarFilhos();
    }

    qint64 cod_fnota = 0;
    QString des_fnota;
    TListaFilhos* Linhas = nullptr;
};

QString TLinhaNotaTeste::SQLListarFilhos() {
    const auto* nota = qobject_cast<TNotaTeste*>(FObjetoNegocioPai);
    return QStringLiteral("select * from tab_fnota_linha where cod_fnota = ") +
           QString::number(nota ? nota->cod_fnota : 0) + QStringLiteral(" order by num_linha");
}

void TLinhaNotaTeste::AcertarChaveObjetoFilho(TClasseNegocio* pai) {
    cod_fnota = qobject_cast<TNotaTeste*>(pai)->cod_fnota;
}

namespace {

const QString kCaiuConjunta = QStringLiteral("A conexão com o servidor caiu");

struct TLinhaConjunta {
    qint64 num;
    const char* cor;
    QString descricao;
    double valor;
    QDate data;
};

// Lines of every kind of value: quotes, accents, backslashes, markers and line breaks, empty
// texts (null), decimals past the column's scale, a negative zero, dates at their limits.
const TLinhaConjunta kLinhasNota[] = {
    {1, "AZUL", QStringLiteral("D'Ávila \\ \"aço\" $1 ação\r\nfim"), 1234.565, QDate(2017, 10, 15)},
    {2, "", QString(), -0.00001, QDate()},
    {3, "VERDE", QStringLiteral("linha 1\nlinha 2 '' \\n ç\t"), 0.1234565, QDate(1900, 1, 1)},
    {4, "AZUL", QStringLiteral("quarta"), 99999999.99, QDate(2099, 12, 31)},
};

template <class Contexto>
class InclusaoConjunta : public ::testing::Test {
  protected:
    void SetUp() override {
        TesteBanco::Executar(
            QStringLiteral(
                "drop schema if exists %1 cascade; create schema %1; "
                "create table %1.tab_fcor (cod_fcor varchar(5) primary key); "
                "insert into %1.tab_fcor values ('AZUL'), ('VERDE'); "
                "create table %1.tab_fnota (cod_fnota numeric(10) not null, "
                "des_fnota varchar(20), constraint pk_fnota primary key (cod_fnota)); "
                "create table %1.tab_fnota_linha (cod_fnota numeric(10) not null, "
                "num_linha numeric(5) not null, cod_fcor varchar(5), des_linha varchar(60), "
                "vlr_linha numeric(15,2), dta_linha date, "
                "constraint pk_fnota_linha primary key (cod_fnota, num_linha), "
                "constraint fk_fnota_linha_0 foreign key (cod_fnota) references %1.tab_fnota, "
                "constraint fk_fnota_linha_1 foreign key (cod_fcor) references %1.tab_fcor); "
                // A line described so ends the session that stores it, in the middle of its
                // note's lines.
                "create function %1.derrubar() returns trigger language plpgsql as $$ begin "
                "if new.des_linha = 'derrubar' then perform "
                "pg_terminate_backend(pg_backend_pid()); "
                "end if; return new; end $$; "
                "create trigger tg_derrubar before insert on %1.tab_fnota_linha for each row "
                "execute function %1.derrubar()")
                .arg(EsquemaTeste()));
        c = Contexto::Criar();
    }
    void TearDown() override {
        if (c->InTransaction())
            c->RollBackTransaction();
        c.reset();
        TesteBanco::Executar(
            QStringLiteral("drop schema if exists %1 cascade").arg(EsquemaTeste()));
    }

    QString Valor(const QString& sql) {
        TClientDataSet ds;
        c->AbrirSQL(sql, ds);
        return ds.IsEmpty() ? QStringLiteral("<nenhuma>") : ds.Fields(0)->AsString();
    }
    // The note's stored lines without their note's code, every column as the server writes it.
    QString Linhas(qint64 nota) {
        return Valor(QStringLiteral("select coalesce(string_agg((to_jsonb(t) - 'cod_fnota')::text, "
                                    "' | ' order by num_linha), '') from tab_fnota_linha t where "
                                    "cod_fnota = %1")
                         .arg(nota));
    }
    QString Contagem(const QString& tabela) {
        return Valor(QStringLiteral("select count(*) from ") + tabela);
    }
    TNegocioPtr<TNotaTeste> Nota(qint64 codigo, bool Conjunta) {
        auto n = TClasseNegocio::Novo<TNotaTeste>(c.get());
        n->cod_fnota = codigo;
        n->CriarLinhas(Conjunta);
        return n;
    }
    static void NovaLinha(TListaFilhos* lista, const TLinhaConjunta& l) {
        lista->IncluirFilho();
        TClientDataSet* ds = lista->DataSetControle();
        ds->FieldByName(QStringLiteral("NUM_LINHA"))->SetAsInteger(l.num);
        if (*l.cor != '\0')
            ds->FieldByName(QStringLiteral("COD_FCOR"))->SetAsString(QString::fromUtf8(l.cor));
        if (!l.descricao.isNull())
            ds->FieldByName(QStringLiteral("DES_LINHA"))->SetAsString(l.descricao);
        ds->FieldByName(QStringLiteral("VLR_LINHA"))->SetAsFloat(l.valor);
        if (l.data.isValid())
            ds->FieldByName(QStringLiteral("DTA_LINHA"))->SetAsDate(l.data);
        ds->Post();
    }
    // Stores note `codigo` with the lines given, in a transaction of its own; the failure's
    // message and detail ("" when it was stored).
    std::pair<QString, QString> Gravar(qint64 codigo, bool Conjunta,
                                       const std::vector<TLinhaConjunta>& linhas) {
        auto n = Nota(codigo, Conjunta);
        n->SetFlgControlaTransacao(true);
        for (const TLinhaConjunta& l : linhas)
            NovaLinha(n->Linhas, l);
        try {
            n->Incluir();
        } catch (const EVorstalException& e) {
            return {e.Message, e.Message2};
        }
        return {};
    }

    TPastaAplicacaoTeste app;
    std::unique_ptr<TConexaoServidor> c;
};

using ContextosConjunta = ::testing::Types<TContextoDBO, TContextoDBX>;
TYPED_TEST_SUITE(InclusaoConjunta, ContextosConjunta, TNomeContexto);

}  // namespace

TYPED_TEST(InclusaoConjunta, RowsSentTogetherEqualThoseInsertedRowByRowAmongUpdatesAndDeletes) {
    const std::vector<TLinhaConjunta> linhas(std::begin(kLinhasNota), std::end(kLinhasNota));
    // Note 1 row by row, note 2 together.
    EXPECT_EQ(this->Gravar(1, false, linhas).first, QString());
    EXPECT_EQ(this->Gravar(2, true, linhas).first, QString());
    EXPECT_EQ(this->Linhas(1), this->Linhas(2));
    EXPECT_TRUE(this->Linhas(2).contains(QStringLiteral("D'Ávila")))
        << this->Linhas(2).toStdString();

    // New rows after a deleted row and an updated one.
    for (const bool conjunta : {false, true}) {
        const qint64 codigo = conjunta ? 2 : 1;
        auto n = this->Nota(codigo, conjunta);
        n->SetFlgControlaTransacao(true);
        n->Ler();
        n->Linhas->LerFilhos();
        n->des_fnota = QStringLiteral("alterada");
        TClientDataSet* ds = n->Linhas->DataSetControle();
        ds->First();
        n->Linhas->ExcluirFilho();
        this->NovaLinha(n->Linhas, {5, "VERDE", QStringLiteral("quinta"), 5, QDate(2024, 1, 5)});
        this->NovaLinha(n->Linhas, {6, "", QStringLiteral("sexta"), 6, QDate()});
        ds->SetRecNo(4);
        n->Linhas->AlterarFilho();
        ds->FieldByName(QStringLiteral("DES_LINHA"))->SetAsString(QStringLiteral("alterada"));
        ds->Post();
        this->NovaLinha(n->Linhas, {7, "AZUL", QStringLiteral("sétima"), 7, QDate(2024, 1, 7)});
        n->Alterar();
    }
    EXPECT_EQ(this->Linhas(1), this->Linhas(2));
    EXPECT_EQ(this->Valor(QStringLiteral("select string_agg(num_linha || ':' || "
                                         "coalesce(left(des_linha, 5), '-'), ',' order by "
                                         "num_linha) from tab_fnota_linha where cod_fnota = 2")),
              QStringLiteral("2:-,3:linha,4:alter,5:quint,6:sexta,7:sétim"));
}

TYPED_TEST(InclusaoConjunta, AFailedRowRaisesWhatItsOwnInsertRaisesAndNothingIsHalfWritten) {
    // Broken in the middle: a colour that does not exist, a value past the column, a repeated
    // line.
    struct TCaso {
        const char* nome;
        TLinhaConjunta ruim;
    };
    const TCaso casos[] = {
        {"foreign key", {3, "ROXO", QStringLiteral("cor inexistente"), 3, QDate()}},
        {"number past the column", {3, "AZUL", QStringLiteral("grande"), 1e14, QDate()}},
        {"duplicate key", {1, "AZUL", QStringLiteral("repetida"), 3, QDate()}},
    };
    qint64 codigo = 10;
    for (const TCaso& k : casos) {
        SCOPED_TRACE(k.nome);
        const std::vector<TLinhaConjunta> linhas = {kLinhasNota[0], kLinhasNota[1], k.ruim,
                                                    kLinhasNota[3]};
        const auto avulsa = this->Gravar(++codigo, false, linhas);
        const auto conjunta = this->Gravar(codigo, true, linhas);
        EXPECT_FALSE(conjunta.first.isEmpty());
        EXPECT_EQ(conjunta.first, avulsa.first);
        EXPECT_EQ(conjunta.second, avulsa.second);
        EXPECT_FALSE(this->c->InTransaction());
        EXPECT_EQ(this->Contagem(QStringLiteral("tab_fnota")), QStringLiteral("0"));
        EXPECT_EQ(this->Contagem(QStringLiteral("tab_fnota_linha")), QStringLiteral("0"));
    }
    // The message names the failed row by its values.
    EXPECT_FALSE(this->app.LinhasLogCom(QStringLiteral("'cor inexistente'")).isEmpty());

    // Inside the caller's transaction the note's write fails and the transaction goes on: the
    // caller keeps what it wrote before and undoes the rest.
    auto c = this->c.get();
    c->StartTransaction();
    auto antes = this->Nota(20, true);
    antes->Incluir();
    auto n = this->Nota(21, true);
    for (const TLinhaConjunta& l : {kLinhasNota[0], kLinhasNota[1], casos[0].ruim, kLinhasNota[3]})
        this->NovaLinha(n->Linhas, l);
    EXPECT_THROW(n->Incluir(), EVorstalDBError);
    EXPECT_TRUE(c->InTransaction());
    // The direct path sent the lines under one savepoint: none of them is left.
    if constexpr (std::is_same_v<TypeParam, TContextoDBO>) {
        EXPECT_EQ(this->Contagem(QStringLiteral("tab_fnota_linha where cod_fnota = 21")),
                  QStringLiteral("0"));
    }
    auto depois = this->Nota(22, true);
    this->NovaLinha(depois->Linhas, kLinhasNota[0]);
    this->NovaLinha(depois->Linhas, kLinhasNota[1]);
    depois->Incluir();
    c->ExecutarSQL(QStringLiteral("delete from tab_fnota_linha where cod_fnota = 21"));
    c->ExecutarSQL(QStringLiteral("delete from tab_fnota where cod_fnota = 21"));
    c->CommitTransaction();
    EXPECT_EQ(this->Valor(QStringLiteral("select string_agg(cod_fnota || '/' || "
                                         "coalesce(num_linha::text, '-'), ',' order by "
                                         "cod_fnota, num_linha) from tab_fnota left join "
                                         "tab_fnota_linha using (cod_fnota)")),
              QStringLiteral("20/-,22/1,22/2"));
}

TYPED_TEST(InclusaoConjunta, ASessionLostAmongTheRowsLosesTheNoteAndTheConnectionGoesOn) {
    const TLinhaConjunta derrubar{3, "AZUL", QStringLiteral("derrubar"), 3, QDate()};
    for (const bool conjunta : {false, true}) {
        SCOPED_TRACE(conjunta ? "together" : "row by row");
        const auto falha = this->Gravar(conjunta ? 2 : 1, conjunta,
                                        {kLinhasNota[0], kLinhasNota[1], derrubar, kLinhasNota[3]});
        EXPECT_TRUE((falha.first + falha.second).contains(kCaiuConjunta))
            << falha.first.toStdString();
        EXPECT_FALSE(this->c->InTransaction());
        EXPECT_EQ(this->Contagem(QStringLiteral("tab_fnota")), QStringLiteral("0"));
        EXPECT_EQ(this->Contagem(QStringLiteral("tab_fnota_linha")), QStringLiteral("0"));
    }
    // The next note is stored on a new session.
    EXPECT_EQ(this->Gravar(3, true, {kLinhasNota[0], kLinhasNota[1], kLinhasNota[3]}).first,
              QString());
    EXPECT_EQ(this->Valor(QStringLiteral("select string_agg(num_linha::text, ',' order by "
                                         "num_linha) from tab_fnota_linha where cod_fnota = 3")),
              QStringLiteral("1,2,4"));
}

// The lines' inserts the server ran, refused ones included: a sequence that a statement trigger
// moves (nothing undoes it).
void ContarInstrucoesLinhas() {
    TesteBanco::Executar(
        QStringLiteral(
            "create sequence %1.seq_instrucoes; "
            "create function %1.contar() returns trigger language plpgsql as $$ begin "
            "perform nextval('%1.seq_instrucoes'); return null; end $$; "
            "create trigger tg_contar before insert on %1.tab_fnota_linha for each statement "
            "execute function %1.contar()")
            .arg(EsquemaTeste()));
}

TYPED_TEST(InclusaoConjunta, RowsJoinedIntoOneInsertAreStoredAsRowByRow) {
    ContarInstrucoesLinhas();
    // A colour left out takes the column's default, as a row left out of the joined insert does.
    TesteBanco::Executar(
        QStringLiteral("alter table %1.tab_fnota_linha alter column cod_fcor set default 'VERDE'")
            .arg(EsquemaTeste()));
    const auto instrucoes = [this] {
        return this
            ->Valor(QStringLiteral(
                "select case when is_called then last_value else 0 end from seq_instrucoes"))
            .toInt();
    };
    struct TCaso {
        const char* nome;
        std::vector<TLinhaConjunta> linhas;
    };
    const TCaso casos[] = {
        {"one shape, a null date among them",
         {{1, "AZUL", QStringLiteral("D'Ávila"), 1234.565, QDate(2024, 1, 1)},
          {2, "AZUL", QStringLiteral("b"), 0.005, QDate()},
          {3, "VERDE", QStringLiteral("c '' $2"), -0.004, QDate(2024, 1, 3)},
          {4, "AZUL", QStringLiteral("d"), 99999999.99, QDate(2024, 1, 4)},
          {5, "AZUL", QStringLiteral("e"), 0.1, QDate(2024, 1, 5)}}},
        {"columns left out by some rows",
         {{1, "AZUL", QStringLiteral("a'"), 1.005, QDate(2024, 2, 1)},
          {2, "", QString(), 2.5, QDate()},
          {3, "VERDE", QStringLiteral("c"), 3, QDate(2024, 2, 3)},
          {4, "", QStringLiteral("quarta"), -4.445, QDate(2024, 2, 4)},
          {5, "AZUL", QString(), 5.12345, QDate()}}},
    };
    qint64 codigo = 0;
    for (const TCaso& k : casos) {
        SCOPED_TRACE(k.nome);
        // Row by row; together, the rows' pattern met for the first time; together again.
        const qint64 avulsa = ++codigo;
        EXPECT_EQ(this->Gravar(avulsa, false, k.linhas).first, QString());
        int antes = instrucoes();
        EXPECT_EQ(this->Gravar(++codigo, true, k.linhas).first, QString());
        EXPECT_EQ(instrucoes() - antes, 5);
        EXPECT_EQ(this->Linhas(codigo), this->Linhas(avulsa));
        antes = instrucoes();
        EXPECT_EQ(this->Gravar(++codigo, true, k.linhas).first, QString());
        // The direct path sent the note's lines as one insert.
        EXPECT_EQ(instrucoes() - antes, (std::is_same_v<TypeParam, TContextoDBO> ? 1 : 5));
        EXPECT_EQ(this->Linhas(codigo), this->Linhas(avulsa));
    }
    EXPECT_TRUE(this->Linhas(2).contains(QStringLiteral("D'Ávila")))
        << this->Linhas(2).toStdString();
    EXPECT_TRUE(this->Linhas(5).contains(QStringLiteral("\"cod_fcor\": \"VERDE\"")))
        << this->Linhas(5).toStdString();
}

TYPED_TEST(InclusaoConjunta, TheThirdOfFiveJoinedRowsRefusedRaisesWhatItsOwnInsertRaises) {
    ContarInstrucoesLinhas();
    const std::vector<TLinhaConjunta> boas = {
        {1, "AZUL", QStringLiteral("um"), 1, QDate(2024, 3, 1)},
        {2, "AZUL", QStringLiteral("dois"), 2, QDate(2024, 3, 2)},
        {3, "AZUL", QStringLiteral("três"), 3, QDate(2024, 3, 3)},
        {4, "AZUL", QStringLiteral("quatro"), 4, QDate(2024, 3, 4)},
        {5, "AZUL", QStringLiteral("cinco"), 5, QDate(2024, 3, 5)}};
    // The pattern is met, so that the refused note's rows go joined.
    EXPECT_EQ(this->Gravar(1, true, boas).first, QString());
    std::vector<TLinhaConjunta> ruins = boas;
    ruins[2] = {3, "ROXO", QStringLiteral("cor inexistente"), 3, QDate(2024, 3, 3)};
    // The same note both ways: the message shows the failed row's statement.
    const auto avulsa = this->Gravar(10, false, ruins);
    const int antes = this->Valor(QStringLiteral("select last_value from seq_instrucoes")).toInt();
    const auto conjunta = this->Gravar(10, true, ruins);
    EXPECT_FALSE(conjunta.first.isEmpty());
    EXPECT_EQ(conjunta.first.toStdString(), avulsa.first.toStdString());
    EXPECT_EQ(conjunta.second.toStdString(), avulsa.second.toStdString());
    // The joined insert, then the rows one by one up to the refused one.
    if constexpr (std::is_same_v<TypeParam, TContextoDBO>) {
        EXPECT_EQ(
            this->Valor(QStringLiteral("select last_value from seq_instrucoes")).toInt() - antes,
            4);
    }
    EXPECT_EQ(this->Contagem(QStringLiteral("tab_fnota where cod_fnota > 1")), QStringLiteral("0"));
    EXPECT_EQ(this->Contagem(QStringLiteral("tab_fnota_linha where cod_fnota > 1")),
              QStringLiteral("0"));
    EXPECT_EQ(this->app.LinhasLogCom(QStringLiteral("'cor inexistente'")).size(), 2);

    // The statements sent alone, outside any transaction: the refused one is named by its index
    // and raises what it raises alone; the transaction the statements opened stays open, empty.
    auto* c = this->c.get();
    const auto instrucoes = [](const char* cor3) {
        std::vector<TInstrucaoParametrizada> r;
        for (int l = 11; l <= 15; ++l) {
            const QString cor = QString::fromUtf8(l == 13 ? cor3 : "AZUL");
            r.push_back({QStringLiteral("insert into tab_fnota_linha (cod_fnota, num_linha, "
                                        "cod_fcor) values (1, %1, '%2')")
                             .arg(l)
                             .arg(cor),
                         QStringLiteral("insert into tab_fnota_linha (cod_fnota, num_linha, "
                                        "cod_fcor) values ($1, $2, $3)"),
                         {QByteArray("1"), QByteArray::number(l), cor.toUtf8()}});
        }
        return r;
    };
    const auto falha = [](const std::function<void()>& f) {
        try {
            f();
        } catch (const EVorstalException& e) {
            return e.Message + QStringLiteral(" | ") + e.Message2;
        }
        return QString();
    };
    int indice = -1;
    if (c->InTransaction())
        c->RollBackTransaction();
    c->ExecutarInstrucoes(instrucoes("AZUL"), indice);
    c->RollBackTransaction();
    const QString sozinha = falha([&] { c->ExecutarInstrucao(instrucoes("ROXO")[2]); });
    c->RollBackTransaction();
    EXPECT_FALSE(sozinha.isEmpty());
    EXPECT_EQ(falha([&] { c->ExecutarInstrucoes(instrucoes("ROXO"), indice); }).toStdString(),
              sozinha.toStdString());
    EXPECT_EQ(indice, 2);
    EXPECT_TRUE(c->InTransaction());
    // The direct path sent them under one savepoint: none is left.
    if constexpr (std::is_same_v<TypeParam, TContextoDBO>) {
        EXPECT_EQ(this->Contagem(QStringLiteral("tab_fnota_linha where num_linha > 10")),
                  QStringLiteral("0"));
    }
    c->RollBackTransaction();
    c->ExecutarInstrucoes(instrucoes("VERDE"), indice);
    c->CommitTransaction();
    EXPECT_EQ(this->Contagem(QStringLiteral("tab_fnota_linha where num_linha > 10")),
              QStringLiteral("5"));
}

#include "InclusaoConjunta_test.moc"
