// The official content of service types, genres, activity types, IPI framing, countries,
// municipalities and source systems that a database built from db/ starts with.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "BancoEsquemaTeste.h"
#include "CaminhosTeste.h"
#include "TesteTabelas.h"

namespace {

using BancoEsquemaTeste::Valor;
using TesteTabelas::Coluna;

// The row count of each seeded table.
QString Contagens(TConexaoServidor& c) {
    // Joins the seven counts into one text, so one comparison before and after covers all the
    // tables. A count is never null, so concat_ws drops no part and the positions stay fixed.
    return Valor(
        c, QStringLiteral("select concat_ws('|', (select count(*) from tab_fsistema), "
                          "(select count(*) from tab_ftp_servico), (select count(*) from "
                          "tab_fgenero), (select count(*) from tab_ftipo_ativ_item), (select "
                          "count(*) from tab_fenq_legal_ipi), (select count(*) from tab_fpais), "
                          "(select count(*) from tab_fmunicipio))"));
}

// The code is the subitem number without its point: 1.01 is stored as 101 and 14.01 as 1401.
TEST(CodigosSementeGerais, ServiceItemsAreTheSubitemsTimes100WithTheirChanges) {
    auto c = BancoEsquemaTeste::NovaConexao();
    EXPECT_EQ(Valor(*c, QStringLiteral("select des_tp_servico from tab_ftp_servico where "
                                       "cod_ftp_servico = 101")),
              QStringLiteral("Análise e desenvolvimento de sistemas."));
    // The count reaches 3 only when each of the three codes has its row.
    EXPECT_EQ(Valor(*c, QStringLiteral("select count(*) from tab_ftp_servico where "
                                       "cod_ftp_servico in (1401, 109, 1602)")),
              QStringLiteral("3"))
        << "14.01, and 1.09 and 16.02 added by LC 157/2016";
    // Headings 1, 2 and 16 would appear as 100, 200 and 1600 if they had been scaled like
    // subitems, or as 16 if they had been taken unscaled. None of them may be present.
    EXPECT_EQ(Valor(*c, QStringLiteral("select count(*) from tab_ftp_servico where "
                                       "cod_ftp_servico in (100, 200, 16, 1600)")),
              QStringLiteral("0"))
        << "headings are not service types";
    // The comparison with is distinct from also counts rows whose flag is null, which a plain <>
    // would skip.
    EXPECT_EQ(Valor(*c, QStringLiteral("select count(*) from tab_ftp_servico where "
                                       "flg_tp_servico is distinct from 'A'")),
              QStringLiteral("0"));
    // Only the beginning is compared, as the full description goes on after these words.
    EXPECT_TRUE(Valor(*c, QStringLiteral("select des_tp_servico from tab_ftp_servico where "
                                         "cod_ftp_servico = 103"))
                    .startsWith(QStringLiteral("Processamento, armazenamento ou hospedagem")));
}

TEST(CodigosSementeGerais, TypesGenresCountriesAndSystemsHoldTheirCodes) {
    auto c = BancoEsquemaTeste::NovaConexao();
    // Activity types are numeric, so the first one is read as 0. The genre code below is text and
    // keeps both digits, 00.
    EXPECT_EQ(Coluna(*c,
                     QStringLiteral("select cod_ftipo_ativ_item from tab_ftipo_ativ_item where "
                                    "cod_ftipo_ativ_item in (0, 9, 99) order by 1"),
                     QStringLiteral("cod_ftipo_ativ_item")),
              (QStringList{"0", "9", "99"}));
    EXPECT_EQ(Valor(*c, QStringLiteral("select des_genero from tab_fgenero where cod_fgenero = "
                                       "'00'")),
              QStringLiteral("Serviço"));
    EXPECT_EQ(Valor(*c, QStringLiteral("select count(*) from tab_fgenero")), QStringLiteral("100"));
    EXPECT_EQ(Valor(*c, QStringLiteral("select des_pais from tab_fpais where cod_fpais = 1058")),
              QStringLiteral("Brasil"));
    EXPECT_EQ(Valor(*c, QStringLiteral("select des_pais from tab_fpais where cod_fpais = 132")),
              QStringLiteral("Afeganistão"));
    EXPECT_EQ(Valor(*c, QStringLiteral("select count(*) from tab_fenq_legal_ipi where "
                                       "cod_fenq_legal_ipi = 1")),
              QStringLiteral("1"));
    // Shorter codes come back padded with blanks to ten characters, as VOLMERIK shows with its
    // two. Code that compares system codes as text has to allow for the padding.
    EXPECT_EQ(Coluna(*c, QStringLiteral("select cod_fsistema from tab_fsistema order by 1"),
                     QStringLiteral("cod_fsistema")),
              (QStringList{"LEDRAVON01", "NFPAULISTA", "TARQUELO01", "VOLMERIK  "}));
}

// Abroad (9999999, "EXTERIOR") is the one municipality of no state.
TEST(CodigosSementeGerais, EveryMunicipalityFindsItsStateByItsCode) {
    auto c = BancoEsquemaTeste::NovaConexao();
    // A lower bound rather than an exact number, so new municipalities do not break the test.
    EXPECT_GE(Valor(*c, QStringLiteral("select count(*) from tab_fmunicipio")).toInt(), 5570);
    EXPECT_EQ(Valor(*c, QStringLiteral("select des_municipio from tab_fmunicipio where "
                                       "cod_fmunicipio = 3550308")),
              QStringLiteral("São Paulo"));
    // The leading two digits of a municipality are the IBGE code of its state. São Paulo is
    // 3550308, and state 35 covers 3500000 to 3599999. The query counts the municipalities that
    // fall in no state's range.
    EXPECT_EQ(Valor(*c, QStringLiteral("select count(*) from tab_fmunicipio m where not exists "
                                       "(select 1 from tab_fuf u where m.cod_fmunicipio between "
                                       "u.cod_uf_ibge * 100000 and u.cod_uf_ibge * 100000 + "
                                       "99999) and m.cod_fmunicipio <> 9999999")),
              QStringLiteral("0"));
    // The same range used as a join: 1100015 lies between 1100000 and 1199999, the range of state
    // 11, which is RO.
    EXPECT_EQ(Valor(*c, QStringLiteral("select u.cod_fuf from tab_fmunicipio m join tab_fuf u on "
                                       "m.cod_fmunicipio between u.cod_uf_ibge * 100000 and "
                                       "u.cod_uf_ibge * 100000 + 99999 where m.cod_fmunicipio = "
                                       "1100015")),
              QStringLiteral("RO"));
}

// Runs the seed scripts over a database that already has their rows, with one row edited in
// between. The scripts must add nothing and must leave the edit alone.
TEST(CodigosSementeGerais, ApplyingTheSecondSeedsAgainChangesNothing) {
    QDir pasta(CaminhosTeste::PastaFonte() + QStringLiteral("/db/tables"));
    // The question mark stands for exactly one character, so the pattern takes 070 to 079. Sorting
    // by name applies them in the order of their numbers.
    const QStringList sementes =
        pasta.entryList({QStringLiteral("07?_semente_*.sql")}, QDir::Files, QDir::Name);
    // Without this check a wrong folder would give an empty list, the loop would apply nothing and
    // the test would still pass. A new seed file that matches the pattern needs the number raised.
    ASSERT_EQ(sementes.size(), 7);
    auto c = BancoEsquemaTeste::NovaConexao();
    const QString antes = Contagens(*c);
    // All changes below stay inside this transaction, so the edited country never reaches the
    // other tests.
    c->StartTransaction();
    // Changes only the letter case. The row counts cannot show an overwritten description, so this
    // edit is what reveals a seed that updates existing rows.
    c->ExecutarSQL(
        QStringLiteral("update tab_fpais set des_pais = 'BRASIL' where cod_fpais = "
                       "1058"));
    for (const QString& nome : sementes) {
        QFile f(pasta.filePath(nome));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << nome.toStdString();
        // The scripts hold accented descriptions and are decoded as UTF-8 before they run.
        c->ExecutarScript(QString::fromUtf8(f.readAll()));
    }
    // The reads use the connection that holds the open transaction, so they see the uncommitted
    // result. They have to come before the rollback.
    EXPECT_EQ(Contagens(*c), antes);
    EXPECT_EQ(Valor(*c, QStringLiteral("select des_pais from tab_fpais where cod_fpais = 1058")),
              QStringLiteral("BRASIL"))
        << "a row edited by users is kept";
    c->RollBackTransaction();
}

}  // namespace
