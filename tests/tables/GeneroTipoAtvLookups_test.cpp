// Genre and item-activity-type lookups: the genres an activity type may take, left-padded codes,
// genres without description, and the activity types each kind of document offers.

#include <gtest/gtest.h>

#include <QString>
#include <algorithm>
#include <memory>

#include "BancoEsquemaTeste.h"
#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_Field.h"
#include "U_Genero.h"
#include "U_TipoAtvItem.h"

namespace {

// Runs the SQL that TGenero and TTipoAtvItem build against a small PostgreSQL schema and compares
// one column of the result with literal lists. SetUp creates and fills the schema before it opens
// the connection; the tests then pass a lookup's SQL text to Coluna, which executes it and
// collects the values as strings. Because the rows are fixed here, the expected lists follow from
// the inserts and not from the contents of the public tables.
const QString kEsquema = QStringLiteral("teste_generotipo");

class GeneroTipoAtvLookups : public ::testing::Test {
  protected:
    // The leading DROP clears a schema left by a run that never reached TearDown. Values are
    // inserted by position, so they depend on the column order of the public tables that LIKE
    // copies.
    void SetUp() override {
        // Tables of the test's own, first on the search path, with rows it controls: genre "5"
        // stored with one digit and no description.
        TesteBanco::Executar(
            QStringLiteral(
                "DROP SCHEMA IF EXISTS %1 CASCADE; CREATE SCHEMA %1;"
                "CREATE TABLE %1.tab_fgenero (LIKE public.tab_fgenero INCLUDING ALL);"
                "INSERT INTO %1.tab_fgenero VALUES ('00', 'Serviço', NULL),"
                "('01', 'Animais vivos', NULL), ('5', NULL, NULL), ('49', 'Papel', NULL);"
                "CREATE TABLE %1.tab_ftipo_ativ_item (LIKE public.tab_ftipo_ativ_item "
                "INCLUDING ALL);"
                "INSERT INTO %1.tab_ftipo_ativ_item VALUES (0, 'Mercadoria para Revenda', NULL),"
                "(1, 'Matéria-prima', NULL), (9, 'Serviços', NULL), (99, 'Outras', NULL)")
                .arg(kEsquema));
        c_ = BancoEsquemaTeste::NovaConexao(kEsquema);
    }
    // The connection goes first: a transaction still open on it would hold locks on the tables,
    // and the DROP would wait for them.
    void TearDown() override {
        c_.reset();
        TesteBanco::Executar(QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(kEsquema));
    }
    // The given column of each row, in the lookup's order.
    QStringList Coluna(const QString& sql, const QString& coluna = QStringLiteral("chave_combo")) {
        TClientDataSet ds;
        c_->AbrirSQL(sql, ds);
        QStringList r;
        for (ds.First(); !ds.Eof(); ds.Next())
            r << ds.FieldByName(coluna)->AsString();
        return r;
    }
    std::unique_ptr<TConexaoServidor> c_;
};

// Type 9 yields only "00", while types 0 and 1 draw from the rest. The stored "5" comes back as
// "05", both as key and in DESC_Completa, where the null description leaves "05 - " and not a null
// text. The bdOracle text runs on this same PostgreSQL connection, so it has to be valid there
// too. The search "papel" finds "Papel", whatever the case.
TEST_F(GeneroTipoAtvLookups, ServicesTakeGenre00AloneAndOtherTypesEveryOtherGenrePadded) {
    EXPECT_EQ(Coluna(TGenero::SQLComboGenero(9, QString(), bdPostgreSQL)),
              QStringList{QStringLiteral("00")});
    EXPECT_EQ(Coluna(TGenero::SQLComboGenero(0, QString(), bdPostgreSQL)),
              (QStringList{QStringLiteral("01"), QStringLiteral("05"), QStringLiteral("49")}));
    EXPECT_EQ(Coluna(TGenero::SQLComboGenero(0, QStringLiteral("05"), bdOracle),
                     QStringLiteral("DESC_Completa")),
              QStringList{QStringLiteral("05 - ")});
    EXPECT_EQ(Coluna(TGenero::SQLComboGenero(1, QStringLiteral("papel"), bdPostgreSQL),
                     QStringLiteral("DESC_Combo")),
              QStringList{QStringLiteral("49 - Papel")});
}

// Without an activity type the code stays as stored: "5 - ", not "05 - ". The search by text and
// the one by number must both reach the row.
TEST_F(GeneroTipoAtvLookups, AGenreWithoutDescriptionIsListed) {
    EXPECT_EQ(Coluna(TGenero::SQLComboGenero(QStringLiteral("5 -")), QStringLiteral("DESC_Combo")),
              QStringList{QStringLiteral("5 - ")});
    EXPECT_EQ(Coluna(TGenero::SQLComboGenero(qint64(5)), QStringLiteral("DESC_Combo")),
              QStringList{QStringLiteral("5 - ")});
    // "%" matches the four inserted rows; a filter on the description that dropped nulls would
    // give 3.
    EXPECT_EQ(Coluna(TGenero::SQLComboGenero(QStringLiteral("%"), bdPostgreSQL)).size(), 4);
}

TEST_F(GeneroTipoAtvLookups, EachKindOfDocumentOffersItsActivityTypes) {
    const QStringList todos{QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("9"),
                            QStringLiteral("99")};
    const QStringList soServico{QStringLiteral("9")};
    const QStringList semServico{QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("99")};
    // Sorting makes the comparison independent of the lookup's order. It is a string sort, which
    // puts "9" before "99", as the expected lists are written.
    const auto ordenado = [](QStringList l) {
        std::sort(l.begin(), l.end());
        return l;
    };
    const auto fiscal = [&](TTipoDoctoFiscal tipo) {
        return ordenado(Coluna(TTipoAtvItem::SQLComboTipoAtvItem(QString(), tipo)));
    };
    const auto outro = [&](const char* tipo) {
        return ordenado(Coluna(
            TTipoAtvItem::SQLComboTipoAtvItemPorTipoDoctoEx(QString::fromLatin1(tipo), QString())));
    };
    EXPECT_EQ(fiscal(tdfNFServicoContratado), soServico);
    EXPECT_EQ(fiscal(tdfNFServicoPrestado), soServico);
    EXPECT_EQ(fiscal(tdfNFEntradaMerc), semServico);
    EXPECT_EQ(fiscal(tdfNFSaidaMerc), semServico);
    EXPECT_EQ(fiscal(tdfNFCTe), todos);
    EXPECT_EQ(outro("0"), semServico);
    EXPECT_EQ(outro("1"), semServico);
    EXPECT_EQ(outro("3"), soServico);
    EXPECT_EQ(outro("6"), soServico);
    EXPECT_EQ(outro("7"), todos);
    // Zero is a real key here and not "no filter": only the row stored with code 0 comes back.
    EXPECT_EQ(Coluna(TTipoAtvItem::SQLComboTipoAtvItem(qint64(0)), QStringLiteral("DESC_Combo")),
              QStringList{QStringLiteral("0 - Mercadoria para Revenda")});
}

}  // namespace
