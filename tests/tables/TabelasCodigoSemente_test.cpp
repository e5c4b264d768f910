// The official content a database built from db/ starts with, and applying the seed files again
// (rows edited by users are kept, nothing else changes).

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "BancoEsquemaTeste.h"
#include "CaminhosTeste.h"
#include "TesteTabelas.h"

namespace {

using BancoEsquemaTeste::Valor;
using TesteTabelas::Coluna;

// Each seeded table and a digest of its whole content.
const char* const kDigestos[] = {
    "select count(*) || ':' || md5(string_agg(concat_ws('|', cod_fcfop, des_cfop, dta_ini, "
    "dta_fin, cod_fnat_bc_cred), ';' order by cod_fcfop)) from tab_fcfop",
    "select count(*) || ':' || md5(string_agg(concat_ws('|', cod_fnat_bc_cred, des_nat_bc_cred, "
    "dta_ini, dta_fin), ';' order by cod_fnat_bc_cred)) from tab_fnat_bc_cred",
    "select count(*) || ':' || md5(string_agg(concat_ws('|', cod_fuf, nom_uf, cod_uf_ibge, "
    "qtd_area_km2), ';' order by cod_fuf)) from tab_fuf",
    "select count(*) || ':' || md5(string_agg(concat_ws('|', cod_fmodelo, des_modelo, "
    "dta_modelo), ';' order by cod_fmodelo)) from tab_fmodelo",
    "select count(*) || ':' || md5(string_agg(concat_ws('|', cod_fsituacao_docto, "
    "des_situacao_docto, dta_situacao_docto), ';' order by cod_fsituacao_docto)) "
    "from tab_fsituacao_docto",
    "select count(*) || ':' || md5(string_agg(concat_ws('|', cod_origem, cod_destino, cod_tipo, "
    "vlr_alq), ';' order by cod_origem, cod_destino, cod_tipo)) from tab_alqicms",
};

// Returns one digest for each query, in the order of the array, so two snapshots can be compared
// as whole lists. Each query sorts inside string_agg, so a row that was deleted and inserted again
// gives the same digest wherever it is physically stored.
QStringList Digestos(TConexaoServidor& c) {
    QStringList d;
    for (const char* sql : kDigestos)
        d << Valor(c, QString::fromUtf8(sql));
    return d;
}

// Gives the rate as text, or "<nenhuma>" when the pair has no row. The states are filled in by the
// first arg call and the kind by the second, which takes the remaining %3.
QString Aliquota(TConexaoServidor& c, const char* origem, const char* destino, int tipo) {
    return Valor(c, QStringLiteral("select vlr_alq::float8 from tab_alqicms where cod_origem = "
                                   "'%1' and cod_destino = '%2' and cod_tipo = %3")
                        .arg(QLatin1String(origem), QLatin1String(destino))
                        .arg(tipo));
}

TEST(TabelasCodigoSemente, FreshDatabaseHoldsTheOfficialCodes) {
    auto c = BancoEsquemaTeste::NovaConexao();
    // 26 states and the Federal District. The count of rates further down depends on this number.
    EXPECT_EQ(Valor(*c, QStringLiteral("select count(*) from tab_fuf")), QStringLiteral("27"));
    EXPECT_EQ(Valor(*c, QStringLiteral("select cod_uf_ibge from tab_fuf where cod_fuf = 'SP'")),
              QStringLiteral("35"));
    EXPECT_EQ(Valor(*c, QStringLiteral("select cod_uf_ibge from tab_fuf where cod_fuf = 'DF'")),
              QStringLiteral("53"));
    EXPECT_EQ(Valor(*c, QStringLiteral("select count(*) from tab_fuf where qtd_area_km2 is not "
                                       "null")),
              QStringLiteral("0"))
        << "no file gives the areas";

    // The whole list is compared, so an extra situation code fails as surely as a missing one.
    EXPECT_EQ(Coluna(*c,
                     QStringLiteral("select cod_fsituacao_docto from tab_fsituacao_docto "
                                    "order by 1"),
                     QStringLiteral("cod_fsituacao_docto")),
              (QStringList{"00", "01", "02", "03", "04", "05", "06", "07", "08"}));
    // Only membership is tested: the query has no order, and other models may be seeded beside
    // these.
    const QStringList modelos = Coluna(*c, QStringLiteral("select cod_fmodelo from tab_fmodelo"),
                                       QStringLiteral("cod_fmodelo"));
    for (const char* m : {"01", "1B", "04", "55", "57"})
        EXPECT_TRUE(modelos.contains(QLatin1String(m))) << m;

    // A lower bound, so CFOPs can be added to the seed without touching this test.
    EXPECT_GE(Valor(*c, QStringLiteral("select count(*) from tab_fcfop")).toInt(), 500);
    EXPECT_EQ(Valor(*c, QStringLiteral("select count(*) from tab_fcfop where dta_ini is null or "
                                       "dta_fin is null")),
              QStringLiteral("0"));
    // A code without an end carries the last representable day of a four-digit year instead of
    // null, so a plain date range finds it.
    EXPECT_EQ(Valor(*c, QStringLiteral("select to_char(dta_fin, 'DD/MM/YYYY') || '|' || "
                                       "cod_fnat_bc_cred from tab_fcfop where cod_fcfop = 1101")),
              QStringLiteral("31/12/9999|0"));
    EXPECT_EQ(Valor(*c, QStringLiteral("select count(*) from tab_fnat_bc_cred where dta_fin is "
                                       "null or dta_ini is null")),
              QStringLiteral("0"));
    EXPECT_EQ(Valor(*c, QStringLiteral("select count(*) from tab_fnat_bc_cred")),
              QStringLiteral("18"));
}

TEST(TabelasCodigoSemente, InterstateRatesFollowTheSenateResolutions) {
    auto c = BancoEsquemaTeste::NovaConexao();
    // The rate depends on the direction: 7 from São Paulo to Bahia, 12 on the way back. Espírito
    // Santo lies in the Southeast but receives at 7 like Bahia, which a rule by region alone would
    // get wrong.
    EXPECT_EQ(Aliquota(*c, "SP", "BA", 1), QStringLiteral("7"));
    EXPECT_EQ(Aliquota(*c, "BA", "SP", 1), QStringLiteral("12"));
    EXPECT_EQ(Aliquota(*c, "SP", "ES", 1), QStringLiteral("7"));
    EXPECT_EQ(Aliquota(*c, "ES", "SP", 1), QStringLiteral("12"));
    EXPECT_EQ(Aliquota(*c, "RS", "SP", 1), QStringLiteral("12"));
    // Kind 2 has its own rate of 4, on a pair where kind 1 would not give 7 or 12 by the same
    // lookup.
    EXPECT_EQ(Aliquota(*c, "SP", "RJ", 2), QStringLiteral("4"));
    EXPECT_EQ(Aliquota(*c, "SP", "SP", 1), QStringLiteral("<nenhuma>"))
        << "no internal rate is seeded";
    // 27 origins times 26 other destinations make 702 ordered pairs, and two kinds for each make
    // 1404.
    EXPECT_EQ(Valor(*c, QStringLiteral("select count(*) from tab_alqicms")), QStringLiteral("1404"))
        << "two kinds for each ordered pair of different states";
}

TEST(TabelasCodigoSemente, ApplyingTheSeedsAgainChangesNothingAndKeepsUserEdits) {
    const QDir pasta(CaminhosTeste::PastaFonte() + QStringLiteral("/db/tables"));
    // These six files fill the six tables that the digests cover. They are run directly from the
    // source folder, so it does not matter that the database already has them applied.
    const QStringList sementes = {QStringLiteral("010_semente_cfop.sql"),
                                  QStringLiteral("011_semente_nat_bc_cred.sql"),
                                  QStringLiteral("012_semente_uf.sql"),
                                  QStringLiteral("013_semente_modelo.sql"),
                                  QStringLiteral("014_semente_situacao_docto.sql"),
                                  QStringLiteral("015_semente_alqicms.sql")};

    auto c = BancoEsquemaTeste::NovaConexao();
    // Taken before any change; both later comparisons go back to this snapshot.
    const QStringList antes = Digestos(*c);
    // The edits and the scripts share one transaction, so the database can be handed back as it
    // was. A script that committed by itself would break the last comparison.
    c->StartTransaction();
    // Two situations are prepared: a row that exists with a changed text, which the seed must
    // leave alone, and a missing row, which the seed must insert.
    c->ExecutarSQL(
        QStringLiteral("update tab_fcfop set des_cfop = 'EDITADA' where cod_fcfop = "
                       "1101"));
    c->ExecutarSQL(
        QStringLiteral("delete from tab_alqicms where cod_origem = 'SP' and "
                       "cod_destino = 'BA' and cod_tipo = 2"));
    for (const QString& nome : sementes) {
        QFile f(pasta.filePath(nome));
        // A file that failed to open would read as empty text and its seed would be skipped
        // unnoticed, so the test stops here.
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << nome.toStdString();
        c->ExecutarScript(QString::fromUtf8(f.readAll()));
    }
    EXPECT_EQ(Valor(*c, QStringLiteral("select des_cfop from tab_fcfop where cod_fcfop = 1101")),
              QStringLiteral("EDITADA"));
    EXPECT_EQ(Aliquota(*c, "SP", "BA", 2), QStringLiteral("4")) << "a missing row comes back";
    // The seeds kept the edit, so the original text is put back by hand. It must match the seeded
    // description letter for letter, or the digest of tab_fcfop differs.
    c->ExecutarSQL(
        QStringLiteral("update tab_fcfop set des_cfop = 'Compra para "
                       "industrialização' where cod_fcfop = 1101"));
    // With the edit undone and the deleted rate restored by its seed, any remaining difference
    // would come from the scripts.
    EXPECT_EQ(Digestos(*c), antes);
    c->RollBackTransaction();
    // After the rollback the digests are read once more, to show that nothing outlived the
    // transaction.
    EXPECT_EQ(Digestos(*c), antes);
}

}  // namespace
