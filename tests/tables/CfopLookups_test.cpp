// The lookups of the operation codes and of the credit-base natures, run on the seeded tables.

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <functional>

#include "BancoEsquemaTeste.h"
#include "TesteTabelas.h"
#include "U_CFOP.h"
#include "U_NatBcCredito.h"
#include "U_PesquisaTabelaCodigo.h"

namespace {

using TesteTabelas::Coluna;

// Runs the SQL that TCFOP and TNatBcCredito build for their lookups and checks the codes that come
// back from the seeded tables. The first test is a table of cases: each holds a query and a
// function that judges the returned list, and one loop runs them all over a single connection.
// This function and the next one are the judges' shared tools, for numeric order and for leading
// digits. The second test looks at the text shown to the user, where code and description are
// joined. Nothing is written, so the tests need no cleanup but do depend on the seeded rows.
bool Crescente(const QStringList& codigos) {
    // The codes are compared as numbers because as text "13" would sort before "3". Equal
    // neighbours fail too, so a repeated code is caught along with a wrong order. Lists of zero or
    // one code pass.
    for (qsizetype i = 1; i < codigos.size(); ++i)
        if (codigos[i - 1].toLongLong() >= codigos[i].toLongLong())
            return false;
    return true;
}

// Every code begins with one of the characters.
bool ComecamPor(const QStringList& codigos, const QString& iniciais) {
    // An empty list passes, so a case using this also checks the size or looks for a known code.
    for (const QString& c : codigos)
        if (!iniciais.contains(c.left(1)))
            return false;
    return true;
}

// One lookup to run: a label for the failure trace, the query text, and the judgement of its
// result. The query is built when the table of cases is filled, before any of them runs.
struct Caso {
    const char* nome;
    QString sql;
    // Checks the codes (chave_combo) the lookup returned.
    std::function<void(const QStringList& codigos)> verificar;
};

TEST(CfopLookups, LookupsReturnTheCodesOfTheirConditions) {
    auto c = BancoEsquemaTeste::NovaConexao();
    // The totals are read from the tables, so the cases that expect every row stay right when the
    // seed grows.
    const int totalCfop =
        BancoEsquemaTeste::Valor(*c, QStringLiteral("select count(*) from tab_fcfop")).toInt();
    const int totalNat =
        BancoEsquemaTeste::Valor(*c, QStringLiteral("select count(*) from tab_fnat_bc_cred"))
            .toInt();
    // A nearly empty table would make the "all rows" cases meaningless, so the test stops here if
    // the seed is not loaded.
    ASSERT_GE(totalCfop, 500);

    // The type of document picks the leading digit: 2 and 21 give codes starting with 1, 2 or 3,
    // and 3 gives 5, 6 or 7, while 0 and an empty type do not filter. The remaining cases search
    // by text or by exact number. Quotes in the text must stay text, and so must a final
    // backslash, since PostgreSQL raises an error for a LIKE pattern that ends in its escape
    // character.
    const std::vector<Caso> casos = {
        {"entrada (2): 1, 2, 3 por código", TCFOP::SQLComboCfopPorTipoDocto("2", QString()),
         [](const QStringList& r) {
             EXPECT_GT(r.size(), 100);
             EXPECT_TRUE(ComecamPor(r, QStringLiteral("123")));
             EXPECT_TRUE(r.contains(QStringLiteral("3101")));
             EXPECT_TRUE(Crescente(r));
         }},
        {"saída (3): 5, 6, 7", TCFOP::SQLComboCfopPorTipoDocto("3", QStringLiteral("%")),
         [](const QStringList& r) {
             EXPECT_GT(r.size(), 100);
             EXPECT_TRUE(ComecamPor(r, QStringLiteral("567")));
             EXPECT_TRUE(r.contains(QStringLiteral("7949")));
             EXPECT_TRUE(Crescente(r));
         }},
        {"serviço (0): todos", TCFOP::SQLComboCfopPorTipoDocto("0", QString()),
         [totalCfop](const QStringList& r) { EXPECT_EQ(r.size(), totalCfop); }},
        {"tipo vazio: todos", TCFOP::SQLComboCfopPorTipoDocto(QString(), QString()),
         [totalCfop](const QStringList& r) { EXPECT_EQ(r.size(), totalCfop); }},
        {"entrada com texto", TCFOP::SQLComboCfopPorTipoDocto("21", QStringLiteral("industrializ")),
         [](const QStringList& r) {
             // Type and text are applied together: 1101 satisfies both, and 5101 is ruled out by
             // its first digit alone.
             EXPECT_TRUE(r.contains(QStringLiteral("1101")));
             EXPECT_FALSE(r.contains(QStringLiteral("5101")));
             EXPECT_TRUE(ComecamPor(r, QStringLiteral("123")));
         }},
        {"'51%' começa por 51", TCFOP::SQLComboCfop(QStringLiteral("51%")),
         [](const QStringList& r) {
             // The loop below would pass on an empty list, so the result must first hold
             // something.
             EXPECT_FALSE(r.isEmpty());
             for (const QString& codigo : r)
                 EXPECT_TRUE(codigo.startsWith(QStringLiteral("51"))) << codigo.toStdString();
         }},
        {"minúsculas acentuadas", TCFOP::SQLComboCfop(QStringLiteral("industrialização")),
         [](const QStringList& r) { EXPECT_TRUE(r.contains(QStringLiteral("1101"))); }},
        {"aspas não mudam a consulta", TCFOP::SQLComboCfop(QStringLiteral("x' or '1'='1")),
         [](const QStringList& r) { EXPECT_TRUE(r.isEmpty()); }},
        {"barra invertida é texto", TCFOP::SQLComboCfop(QStringLiteral("%\\")),
         [](const QStringList& r) { EXPECT_TRUE(r.isEmpty()); }},
        {"código exato", TCFOP::SQLComboCfop(qint64(1101)),
         [](const QStringList& r) { EXPECT_EQ(r, QStringList{QStringLiteral("1101")}); }},
        {"natureza, outro documento 2", TNatBcCredito::SQLComboNatBcCredPorTipoDoctoEx("2", {}),
         [](const QStringList& r) {
             // The order is part of the expectation: 3 comes before 13, which only a numeric sort
             // gives.
             EXPECT_EQ(r, (QStringList{"3", "13"}));
         }},
        {"natureza, outro documento 4",
         TNatBcCredito::SQLComboNatBcCredPorTipoDoctoEx("4", QStringLiteral("%")),
         [](const QStringList& r) {
             EXPECT_EQ(r, (QStringList{"1", "2", "3", "4"}));
         }},
        {"natureza, outro documento 6", TNatBcCredito::SQLComboNatBcCredPorTipoDoctoEx("6", {}),
         [totalNat](const QStringList& r) {
             // This type sets no limit, so every nature is expected, still in numeric order.
             EXPECT_EQ(r.size(), totalNat);
             EXPECT_TRUE(Crescente(r));
         }},
        {"natureza por texto", TNatBcCredito::SQLComboNatBcCred(QStringLiteral("aluguéis de p")),
         [](const QStringList& r) { EXPECT_EQ(r, QStringList{QStringLiteral("5")}); }},
        {"natureza exata", TNatBcCredito::SQLComboNatBcCred(qint64(13)),
         [](const QStringList& r) { EXPECT_EQ(r, QStringList{QStringLiteral("13")}); }},
    };
    for (const Caso& caso : casos) {
        // Adds the case's label to any failure reported inside its judge, which otherwise could
        // not be told apart from the others.
        SCOPED_TRACE(caso.nome);
        caso.verificar(Coluna(*c, caso.sql));
    }
}

TEST(CfopLookups, LookupTextJoinsCodeAndDescriptionWithConcat) {
    auto c = BancoEsquemaTeste::NovaConexao();
    TClientDataSet ds;
    c->AbrirSQL(TCFOP::SQLComboCfop(qint64(1101)), ds);
    // The fields are read from the current row, so the test stops unless exactly one row came
    // back.
    ASSERT_EQ(ds.RecordCount(), 1);
    EXPECT_EQ(ds.FieldByName(QStringLiteral("DESC_Combo"))->AsString(),
              QStringLiteral("1101 - Compra para industrialização"));
    // The plain description travels beside the joined text, so a caller need not cut the code off.
    EXPECT_EQ(ds.FieldByName(QStringLiteral("DES_CFOP"))->AsString(),
              QStringLiteral("Compra para industrialização"));

    // concat() keeps the other parts of a null one, where "||" would give null.
    EXPECT_EQ(BancoEsquemaTeste::Valor(
                  *c, QStringLiteral("select ") +
                          PesquisaTabelaCodigo::Concatenar({QStringLiteral("'A'"),
                                                            PesquisaTabelaCodigo::Separador(),
                                                            QStringLiteral("null")})),
              QStringLiteral("A - "));
}

}  // namespace
