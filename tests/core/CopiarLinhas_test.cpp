// Writing many rows at once, the same through every access path: values come
// back exactly as given, an empty text is null, and a failure names its row
// and leaves the caller's transaction as it was.

#include <gtest/gtest.h>

#include "ConexaoServidorTeste.h"
#include "U_ClientDataSet.h"
#include "U_ConexaoCopia.h"
#include "U_ErroServidor.h"
#include "U_TiposBasicos.h"

namespace {

// Each test below is compiled and run once per context type, so both access paths must meet the
// same expectations.
template <class Contexto>
class CopiarLinhas : public ::testing::Test {
  protected:
    // Dropping the whole schema first clears whatever an earlier or interrupted run left, so each
    // test starts with two empty tables.
    void SetUp() override {
        TesteBanco::Executar(QStringLiteral("drop schema if exists %1 cascade; create schema %1")
                                 .arg(EsquemaTeste()));
        c = Contexto::Criar();
        c->ExecutarSQL(QStringLiteral(
            "create table tab_fcopia (linha int8 primary key, texto varchar(200), memo text, "
            "valor numeric(15,2), quantidade numeric(15,4), taxa float8, inteiro int8, "
            "data date, momento timestamp, flag boolean)"));
        // Each constraint serves a failure case: the primary key for repeated ids, not null for
        // the empty text, varchar(10) for the text that is too long, and int for the invalid
        // number.
        c->ExecutarSQL(QStringLiteral(
            "create table tab_fchave (id int primary key, nome varchar(10) not null, "
            "numero int)"));
    }

    // One number for the rows a query counts.
    qint64 Contar(const QString& sql) {
        TClientDataSet ds;
        c->AbrirSQL(sql, ds);
        return ds.Fields(0)->Value().toLongLong();
    }

    // Declared before the connection, so it is destroyed after it.
    TPastaAplicacaoTeste app;
    std::unique_ptr<TConexaoServidor> c;
};

using Contextos = ::testing::Types<TContextoDBO, TContextoDBX>;
TYPED_TEST_SUITE(CopiarLinhas, Contextos, TNomeContexto);

// A value as one comparable text: wall time for moments, the raw value for
// currency, every digit of a double.
QString Comparavel(const QVariant& v) {
    // An invalid variant and a null one both become "<nulo>", which lets a case state its expected
    // null as a plain QVariant().
    if (!v.isValid() || v.isNull())
        return QStringLiteral("<nulo>");
    // The prefix keeps a currency from matching a plain number with the same digits. The raw value
    // counts ten-thousandths: 1234.5 is 12345000.
    if (v.metaType().id() == qMetaTypeId<Currency>())
        return QStringLiteral("moeda ") + QString::number(v.value<Currency>().Raw());
    switch (v.metaType().id()) {
        case QMetaType::QDateTime:
            return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
        case QMetaType::QDate:
            return v.toDate().toString(Qt::ISODate);
        case QMetaType::Double:
            // Seventeen significant digits tell any two different doubles apart, so 0.1 must come
            // back as the very same value.
            return QString::number(v.toDouble(), 'g', 17);
        default:
            return v.toString();
    }
}

// Each case fills one column of its own row and leaves the others null, so a value that slips into
// a neighbouring column is noticed as well.
TYPED_TEST(CopiarLinhas, ValuesSurviveByteForByteAndEmptyTextIsNull) {
    auto& c = *this->c;
    struct Caso {
        const char* coluna;
        QVariant valor;
        QVariant lido;  // invalid: null
    };
    // Goes in as row 1, which the byte comparison near the end of the test selects by its number.
    const QString especiais = QStringLiteral("aspas 'simples' e \"duplas\"; -- \\N \\. \\t");
    // Tab, line breaks, backslash, \N and \. have a meaning in PostgreSQL's COPY text format and
    // must arrive here as ordinary characters. 9007199254740993 is 2^53 + 1, which a double can't
    // hold, so it survives only if it stays an integer all the way. FromRaw(1) is 0.0001, the
    // smallest step of the four-decimal column.
    const Caso casos[] = {
        {"texto", especiais, especiais},
        {"texto", QStringLiteral("\\"), QStringLiteral("\\")},
        {"texto", QStringLiteral("\\."), QStringLiteral("\\.")},
        {"memo", QStringLiteral("tab\tno meio\ne linha\r\nnova\rfim\n"),
         QStringLiteral("tab\tno meio\ne linha\r\nnova\rfim\n")},
        {"texto", QStringLiteral("Ação, pão, ÁÉÍÓÚ, ü, ñ, € e ✓"),
         QStringLiteral("Ação, pão, ÁÉÍÓÚ, ü, ñ, € e ✓")},
        {"texto", QStringLiteral("  margens  "), QStringLiteral("  margens  ")},
        {"memo", QStringLiteral("0123456789abc\\defg\thijklmn\r\nopq\x01rstu~\x7f ção fim"),
         QStringLiteral("0123456789abc\\defg\thijklmn\r\nopq\x01rstu~\x7f ção fim")},
        {"memo", QStringLiteral("😀 e 🇧🇷 fora do plano básico"),
         QStringLiteral("😀 e 🇧🇷 fora do plano básico")},
        {"memo", QStringLiteral("abc\\defgh\tij\\"), QStringLiteral("abc\\defgh\tij\\")},
        {"texto", QString(""), QVariant()},
        {"memo", QString(""), QVariant()},
        {"texto", QVariant(), QVariant()},
        {"valor", QVariant::fromValue(Currency::FromRaw(-12345600)),
         QVariant::fromValue(Currency::FromRaw(-12345600))},
        {"quantidade", QVariant::fromValue(Currency::FromRaw(1)),
         QVariant::fromValue(Currency::FromRaw(1))},
        {"valor", 1234.5, QVariant::fromValue(Currency::FromRaw(12345000))},
        {"taxa", 0.1, 0.1},
        {"taxa", -1.0e-7, -1.0e-7},
        {"inteiro", qint64(9007199254740993LL), qint64(9007199254740993LL)},
        {"inteiro", -42, qint64(-42)},
        {"data", QDate(2024, 2, 29), QDate(2024, 2, 29)},
        {"data", QDate(1900, 1, 1), QDate(1900, 1, 1)},
        {"momento", QDateTime(QDate(1999, 12, 31), QTime(23, 59, 58, 123)),
         QDateTime(QDate(1999, 12, 31), QTime(23, 59, 58, 123))},
        {"flag", true, true},
        {"flag", false, false},
    };
    const QStringList colunas = {QStringLiteral("linha"),      QStringLiteral("texto"),
                                 QStringLiteral("memo"),       QStringLiteral("valor"),
                                 QStringLiteral("quantidade"), QStringLiteral("taxa"),
                                 QStringLiteral("inteiro"),    QStringLiteral("data"),
                                 QStringLiteral("momento"),    QStringLiteral("flag")};
    QList<QVariantList> linhas;
    for (int i = 0; i < int(std::size(casos)); ++i) {
        // Starts with an invalid variant in every position, which is written as null; only the row
        // number and the column under test are then filled.
        QVariantList l(colunas.size());
        l[0] = qint64(i + 1);
        l[colunas.indexOf(QString::fromLatin1(casos[i].coluna))] = casos[i].valor;
        linhas << l;
    }
    c.CopiarLinhas(QStringLiteral("tab_fcopia"), colunas, linhas);
    // CopiarLinhas must not commit; the rollback at the end of the test counts on that to empty
    // the table.
    EXPECT_TRUE(c.InTransaction()) << "the rows wait for the caller's commit";

    TClientDataSet ds;
    c.AbrirSQL(QStringLiteral("select * from tab_fcopia order by linha"), ds);
    // An assertion that stops the test, because the loop below steps through the records and the
    // cases side by side and would compare the wrong pairs if a row were missing.
    ASSERT_EQ(ds.RecordCount(), int(std::size(casos)));
    for (const Caso& k : casos) {
        SCOPED_TRACE(std::to_string(ds.RecNo()) + " " + k.coluna);
        EXPECT_EQ(Comparavel(ds.FieldByName(QString::fromLatin1(k.coluna))->Value()),
                  Comparavel(k.lido));
        // Skips linha, the first column, which is filled in every row.
        for (const QString& outra : colunas.mid(1)) {
            if (outra != QLatin1String(k.coluna)) {
                EXPECT_TRUE(ds.FieldByName(outra)->IsNull()) << outra.toStdString();
            }
        }
        ds.Next();
    }
    // The text the server holds is the very bytes sent.
    EXPECT_EQ(this->Contar(QStringLiteral("select count(*) from tab_fcopia where linha = 1 and "
                                          "convert_to(texto, 'UTF8') = decode('%1', 'hex')")
                               .arg(QString::fromLatin1(especiais.toUtf8().toHex()))),
              1);
    c.RollBackTransaction();
    EXPECT_EQ(this->Contar(QStringLiteral("select count(*) from tab_fcopia")), 0);
}

// Each case runs inside a transaction that already holds a row of the caller, so undoing the copy
// must not mean undoing the transaction.
TYPED_TEST(CopiarLinhas, AFailureNamesItsRowAndUndoesEveryRowOfTheCopy) {
    auto& c = *this->c;
    // Leaving numero out gives an invalid variant, written as null.
    auto linha = [](int id, const QVariant& nome, const QVariant& numero = QVariant()) {
        return QVariantList{id, nome, numero};
    };
    // Many rows, so the failure lies past the first block and batch.
    QList<QVariantList> muitas;
    for (int i = 1; i <= 2500; ++i)
        muitas << linha(i, QStringLiteral("n%1").arg(i % 100));
    QList<QVariantList> repetidaNoFim = muitas;
    // Index 2344 is row 2345 counted from 1. Its id 7 already came in row 7, so the error arises
    // there, after 2344 good rows.
    repetidaNoFim[2344] = linha(7, QStringLiteral("rep"));
    // linha is the expected failing row, counted from 1 within the copy; sqlState is the server's
    // code, empty when the refusal carries none.
    struct Caso {
        const char* nome;
        QList<QVariantList> linhas;
        int linha;
        const char* sqlState;
    };
    // The codes are PostgreSQL's: 23505 repeated key, 23502 null in a required column, 22001 text
    // too long (eleven letters for varchar(10)), 22P02 text that is no number. The empty name
    // fails as a null because empty text is stored as null. A row with two values for three
    // columns is refused without a server code.
    const Caso casos[] = {
        {"chave repetida",
         {linha(1, QStringLiteral("a")), linha(2, QStringLiteral("b")),
          linha(3, QStringLiteral("c")), linha(2, QStringLiteral("d"))},
         4,
         "23505"},
        {"chave repetida após muitas linhas", repetidaNoFim, 2345, "23505"},
        {"chave já gravada pelo chamador",
         {linha(1, QStringLiteral("a")), linha(-1, QStringLiteral("b"))},
         2,
         "23505"},
        {"texto vazio em coluna obrigatória",
         {linha(1, QStringLiteral("a")), linha(2, QStringLiteral("b")), linha(3, QString(""))},
         3,
         "23502"},
        {"texto longo demais",
         {linha(1, QStringLiteral("a")), linha(2, QStringLiteral("abcdefghijk"))},
         2,
         "22001"},
        {"número inválido", {linha(1, QStringLiteral("a"), QStringLiteral("12a"))}, 1, "22P02"},
        {"valores a menos",
         {linha(1, QStringLiteral("a")), QVariantList{2, QStringLiteral("b")}},
         2,
         ""},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        // The id -1 is outside the copied range except in the third case, whose second row repeats
        // it.
        c.ExecutarSQL(QStringLiteral("insert into tab_fchave values (-1, 'antes', null)"));
        try {
            c.CopiarLinhas(QStringLiteral("tab_fchave"),
                           {QStringLiteral("id"), QStringLiteral("nome"), QStringLiteral("numero")},
                           k.linhas);
            ADD_FAILURE() << "the copy must fail";
        } catch (const EErroServidorBD& e) {
            EXPECT_EQ(e.Erro().Linha, k.linha);
            EXPECT_EQ(e.SQLState(), QString::fromLatin1(k.sqlState));
            EXPECT_TRUE(e.Message.contains(QStringLiteral("Linha %1: ").arg(k.linha)))
                << e.Message.toStdString();
        }
        // The caller's transaction goes on with its own row and none of the copy's.
        EXPECT_TRUE(c.InTransaction());
        // Only the caller's row remains: even the good rows ahead of the failing one are gone.
        EXPECT_EQ(this->Contar(QStringLiteral("select count(*) from tab_fchave")), 1);
        // PostgreSQL would reject this insert if the failed copy had left the transaction in
        // error.
        c.ExecutarSQL(QStringLiteral("insert into tab_fchave values (101, 'depois', null)"));
        c.RollBackTransaction();
    }
    try {
        // The text is no plain table name and must be refused as such. The count after it also
        // proves that tab_fchave still exists.
        c.CopiarLinhas(QStringLiteral("tab_fchave; drop table tab_fchave"), {QStringLiteral("id")},
                       {QVariantList{1}});
        ADD_FAILURE() << "a name that is no plain name must be refused";
    } catch (const EErroServidorBD& e) {
        EXPECT_TRUE(e.Message.contains(QStringLiteral("nome de tabela inválido")));
    }
    EXPECT_EQ(this->Contar(QStringLiteral("select count(*) from tab_fchave")), 0);
}

// Covers the ways an open copy can end: concluded, refused, abandoned, or dispatched first and
// concluded later.
TYPED_TEST(CopiarLinhas, AnOpenCopyTakesRowsInPiecesAndIsAllOrNothing) {
    auto& c = *this->c;
    const QStringList colunas = {QStringLiteral("id"), QStringLiteral("nome"),
                                 QStringLiteral("numero")};
    // The rows as AcrescentarLinha writes them, sent in pieces of several rows each.
    const auto texto = [](const QList<QVariantList>& linhas) {
        // The rows of a piece are joined into one buffer, so a single Enviar carries several rows.
        QByteArray t;
        for (const QVariantList& l : linhas)
            Copia::AcrescentarLinha(t, l);
        return t;
    };
    const QList<QVariantList> primeiras = {{1, QStringLiteral("a\\b\tc"), 10},
                                           {2, QStringLiteral("ção\r\n"), QVariant()}};
    const QList<QVariantList> segundas = {{3, QStringLiteral("três"), QString("")},
                                          {4, QStringLiteral("\\N"), 4}};
    // What reading back must give: the empty text in row 3 has become null, while the \N in row 4
    // is still two characters of text.
    const QString lidas = QStringLiteral("1|a\\b\tc|10;2|ção\r\n|<nulo>;3|três|<nulo>;4|\\N|4");
    // Shows the whole table as one string ordered by id, with nulls made visible, so one
    // comparison covers both the rows and their values.
    const auto conteudo = [&] {
        TClientDataSet ds;
        c.AbrirSQL(QStringLiteral("select id, coalesce(nome, '<nulo>') as nome, "
                                  "coalesce(numero::text, '<nulo>') as numero from tab_fchave "
                                  "order by id"),
                   ds);
        QStringList l;
        for (ds.First(); !ds.Eof(); ds.Next())
            l << ds.Fields(0)->AsString() + QLatin1Char('|') + ds.Fields(1)->AsString() +
                     QLatin1Char('|') + ds.Fields(2)->AsString();
        return l.join(QLatin1Char(';'));
    };
    {
        auto copia = c.AbrirCopia(QStringLiteral("tab_fchave"), colunas);
        copia->Enviar(texto(primeiras));
        copia->Enviar(texto(segundas));
        copia->Concluir();
    }
    EXPECT_EQ(conteudo(), lidas);
    // Empties the table again; the loops below expect only the caller's rows beside those of their
    // own copy.
    c.RollBackTransaction();

    // A refused row is counted over every piece; a dropped copy leaves nothing; either way
    // the caller's transaction goes on with its own row.
    for (const bool abandonar : {false, true}) {
        SCOPED_TRACE(abandonar ? "abandoned" : "refused");
        c.ExecutarSQL(QStringLiteral("insert into tab_fchave values (-1, 'antes', null)"));
        auto copia = c.AbrirCopia(QStringLiteral("tab_fchave"), colunas);
        copia->Enviar(texto(primeiras));
        // The second row of this piece repeats id 1 from the first piece. Counted over both pieces
        // it is row 2 + 2 = 4, the number expected below.
        copia->Enviar(texto({{5, QStringLiteral("e"), 5}, {1, QStringLiteral("rep"), 1}}));
        if (abandonar) {
            // The same bad row was sent, but an abandoned copy raises nothing; it just leaves no
            // rows behind.
            copia->Abandonar();
        } else {
            try {
                copia->Concluir();
                ADD_FAILURE() << "the copy must fail";
            } catch (const EErroServidorBD& e) {
                EXPECT_EQ(e.Erro().Linha, 4);
                EXPECT_EQ(e.SQLState(), QStringLiteral("23505"));
            }
        }
        copia.reset();
        EXPECT_TRUE(c.InTransaction());
        EXPECT_EQ(conteudo(), QStringLiteral("-1|antes|<nulo>"));
        c.RollBackTransaction();
    }

    // Rows ended without waiting for the answer: a statement run meanwhile sees them stored,
    // or, when the copy was refused, runs in the transaction as it was; the refusal is raised
    // by Concluir with its row, and a copy ended so is not undone by being dropped.
    for (const bool recusada : {false, true}) {
        SCOPED_TRACE(recusada ? "refused" : "stored");
        c.ExecutarSQL(QStringLiteral("insert into tab_fchave values (-1, 'antes', null)"));
        auto copia = c.AbrirCopia(QStringLiteral("tab_fchave"), colunas);
        copia->Enviar(texto(primeiras));
        copia->Enviar(recusada ? texto({{5, QStringLiteral("e"), 5}, {1, QStringLiteral("rep"), 1}})
                               : texto(segundas));
        // Ends the rows without reporting the outcome yet, so the connection can run the next
        // insert before Concluir is called.
        copia->Despachar();
        c.ExecutarSQL(QStringLiteral("insert into tab_fchave values (-2, 'depois', null)"));
        // The insert made in between is kept in both rounds. A refused copy contributes no rows,
        // and a stored one is already visible before Concluir.
        EXPECT_EQ(conteudo(), recusada
                                  ? QStringLiteral("-2|depois|<nulo>;-1|antes|<nulo>")
                                  : QStringLiteral("-2|depois|<nulo>;-1|antes|<nulo>;") + lidas);
        if (recusada) {
            try {
                // The error of the dispatched copy is held until here and still names its own row,
                // although another statement has run since.
                copia->Concluir();
                ADD_FAILURE() << "the copy must fail";
            } catch (const EErroServidorBD& e) {
                EXPECT_EQ(e.Erro().Linha, 4);
                EXPECT_EQ(e.SQLState(), QStringLiteral("23505"));
            }
        } else {
            // After Despachar the rows are stored, so Abandonar no longer undoes them and Concluir
            // afterwards must not throw.
            copia->Abandonar();
            EXPECT_NO_THROW(copia->Concluir());
        }
        copia.reset();
        EXPECT_TRUE(c.InTransaction());
        // Two rows are the caller's -1 and -2; a stored copy adds its four, making six, even after
        // the copy object is gone.
        EXPECT_EQ(this->Contar(QStringLiteral("select count(*) from tab_fchave")),
                  recusada ? 2 : 6);
        c.RollBackTransaction();
    }
}

}  // namespace
