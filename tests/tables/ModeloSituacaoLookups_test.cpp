// Document-model and document-situation lookups over the official rows the database is built
// with: the models and situations each kind of document offers, the plain model search with its
// bare hyphen, and the situation found by number.

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <memory>

#include "BancoEsquemaTeste.h"
#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_Field.h"
#include "U_ModeloNF.h"
#include "U_SituacaoDocto.h"

namespace {

// Checks the model and situation lookups by running their SQL on a default connection and
// comparing the codes returned, order included, with literal lists. The tests build tables of
// Caso, whose SQL text is made up front and executed later in a loop through Codigos. Total
// supplies the row count for lookups that should filter nothing. No rows are inserted or changed,
// so the expectations hold only while the database carries the rows it was built with; a new
// official model or situation may require new lists.
class ModeloSituacaoLookups : public ::testing::Test {
  protected:
    void SetUp() override { c_ = BancoEsquemaTeste::NovaConexao(); }
    // The codes the lookup returns, in its order.
    QStringList Codigos(const QString& sql) {
        TClientDataSet ds;
        c_->AbrirSQL(sql, ds);
        QStringList r;
        for (ds.First(); !ds.Eof(); ds.Next())
            r << ds.FieldByName(QStringLiteral("chave_combo"))->AsString();
        return r;
    }
    int Total(const QString& tabela) {
        return BancoEsquemaTeste::Valor(*c_, QStringLiteral("select count(*) from ") + tabela)
            .toInt();
    }
    std::unique_ptr<TConexaoServidor> c_;
};

// One lookup and its expected codes; nome is printed when the comparison fails, since the SQL
// alone would not tell which case it was.
struct Caso {
    const char* nome;
    QString sql;
    QStringList esperado;
};

QStringList L(std::initializer_list<const char*> codigos) {
    QStringList r;
    for (const char* c : codigos)
        r << QString::fromUtf8(c);
    return r;
}

}  // namespace

// The same kind code means different things in the two variants: "2" is goods entry for
// SQLCombomodeloPorTipoDocto but telecommunication for SQLCombomodeloPorTipoDoctoEx. Typed text
// narrows the kind's own list, so "eletr" cuts the four goods models to "55". For a consumer sale
// the emitter widens the list: none gives "02", emitter 1 adds "2D" and "2E". In the plain search
// "55-Nota Fiscal Ele" finds model 55, while the same text with spaces around the hyphen finds
// nothing.
TEST_F(ModeloSituacaoLookups, EachKindOfDocumentOffersItsModels) {
    const QString nada;
    const Caso casos[] = {
        {"goods entry", TModeloNF::SQLCombomodeloPorTipoDocto(QStringLiteral("2"), nada),
         L({"01", "04", "1B", "55"})},
        {"goods exit", TModeloNF::SQLCombomodeloPorTipoDocto(QStringLiteral("3"), nada),
         L({"01", "04", "1B", "55"})},
        {"goods entry, typed",
         TModeloNF::SQLCombomodeloPorTipoDocto(QStringLiteral("2"), QStringLiteral("eletr")),
         L({"55"})},
        {"consumer sale, no emitter",
         TModeloNF::SQLCombomodeloPorTipoDoctoEx(QStringLiteral("1"), nada, nada), L({"02"})},
        {"consumer sale, emitter 1",
         TModeloNF::SQLCombomodeloPorTipoDoctoEx(QStringLiteral("1"), QStringLiteral("1"), nada),
         L({"02", "2D", "2E"})},
        {"telecommunication",
         TModeloNF::SQLCombomodeloPorTipoDoctoEx(QStringLiteral("2"), nada, nada), L({"21", "22"})},
        {"electricity", TModeloNF::SQLCombomodeloPorTipoDoctoEx(QStringLiteral("3"), nada, nada),
         L({"06"})},
        {"water", TModeloNF::SQLCombomodeloPorTipoDoctoEx(QStringLiteral("4"), nada, nada),
         L({"29"})},
        {"gas", TModeloNF::SQLCombomodeloPorTipoDoctoEx(QStringLiteral("5"), nada, nada),
         L({"28"})},
        {"freight", TModeloNF::SQLCombomodeloPorTipoDoctoEx(QStringLiteral("6"), nada, nada),
         L({"07", "08", "10", "11", "26", "27", "57", "8B"})},
        {"model, hyphen without spaces",
         TModeloNF::SQLCombomodelo(QStringLiteral("55-Nota Fiscal Ele")), L({"55"})},
        {"model, hyphen with spaces",
         TModeloNF::SQLCombomodelo(QStringLiteral("55 - Nota Fiscal Ele")), QStringList()},
    };
    // EXPECT and not ASSERT, so one failing case does not hide the ones after it.
    for (const Caso& c : casos)
        EXPECT_EQ(Codigos(c.sql), c.esperado) << c.nome;

    // Kinds the variants do not name restrict nothing.
    const int modelos = Total(QStringLiteral("tab_fmodelo"));
    // Guards the size comparisons below: with an empty table, 0 would equal 0 and they would pass
    // without proving anything.
    EXPECT_GT(modelos, 30);
    EXPECT_EQ(Codigos(TModeloNF::SQLCombomodeloPorTipoDocto(QStringLiteral("0"), nada)).size(),
              modelos);
    // Emitter "1" is given on purpose: it widens the consumer sale list above, but with kind "0"
    // it must leave the full list alone.
    EXPECT_EQ(Codigos(TModeloNF::SQLCombomodeloPorTipoDoctoEx(QStringLiteral("0"),
                                                              QStringLiteral("1"), nada))
                  .size(),
              modelos);
    EXPECT_EQ(Codigos(TModeloNF::SQLCombomodelo(QStringLiteral("%"))).size(), modelos);
}

// Here too the code depends on the variant: "1" is service provided in one and consumer sale in
// the Ex one, and "6" is CT-e with all nine situations in one and freight without "04" and "05" in
// the other. An empty kind restricts nothing. The search by number must match the two-digit code,
// so 2 finds "02" and 0 finds "00" instead of meaning no filter; 10 has no row and gives an empty
// list, not an error.
TEST_F(ModeloSituacaoLookups, EachKindOfDocumentOffersItsSituations) {
    const QString nada;
    const QStringList todas = L({"00", "01", "02", "03", "04", "05", "06", "07", "08"});
    const Caso casos[] = {
        {"service taken",
         TSituacaoDocto::SQLComboSituacaoDoctoPorTipoDocto(QStringLiteral("0"), nada),
         L({"00", "02"})},
        {"service provided",
         TSituacaoDocto::SQLComboSituacaoDoctoPorTipoDocto(QStringLiteral("1"), nada),
         L({"00", "02"})},
        {"goods entry",
         TSituacaoDocto::SQLComboSituacaoDoctoPorTipoDocto(QStringLiteral("2"), nada), todas},
        {"CT-e", TSituacaoDocto::SQLComboSituacaoDoctoPorTipoDocto(QStringLiteral("6"), nada),
         todas},
        {"empty kind", TSituacaoDocto::SQLComboSituacaoDoctoPorTipoDocto(nada, nada), todas},
        {"consumer sale",
         TSituacaoDocto::SQLComboSituacaoDoctoPorTipoDoctoEx(QStringLiteral("1"), nada), todas},
        {"freight", TSituacaoDocto::SQLComboSituacaoDoctoPorTipoDoctoEx(QStringLiteral("6"), nada),
         L({"00", "01", "02", "03", "06", "07", "08"})},
        {"typed, ordered by description",
         TSituacaoDocto::SQLComboSituacaoDocto(QStringLiteral("cancelado")), L({"02", "03"})},
        {"number 2", TSituacaoDocto::SQLComboSituacaoDocto(qint64(2)), L({"02"})},
        {"number 0", TSituacaoDocto::SQLComboSituacaoDocto(qint64(0)), L({"00"})},
        {"number 10", TSituacaoDocto::SQLComboSituacaoDocto(qint64(10)), QStringList()},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(Codigos(c.sql), c.esperado) << c.nome;
}
