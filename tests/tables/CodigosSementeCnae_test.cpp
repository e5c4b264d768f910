// The CNAE subclasses a fresh database starts with, the empty Simples Nacional tables, and the
// CNAE lookups over the seeded codes.

#include <gtest/gtest.h>

#include "BancoEsquemaTeste.h"
#include "TesteTabelas.h"
#include "U_CNAE.h"

namespace {

using BancoEsquemaTeste::Valor;
using TesteTabelas::Coluna;

TEST(CodigosSementeCnae, CnaeHoldsTheSubclassesAsSevenDigitsWithFlagsN) {
    auto c = BancoEsquemaTeste::NovaConexao();
    EXPECT_EQ(Valor(*c, QStringLiteral("select count(*) from tab_cnae")), QStringLiteral("1331"));
    EXPECT_EQ(Valor(*c, QStringLiteral("select des_descricao from tab_cnae where cod_cnae = "
                                       "'6201501'")),
              QStringLiteral("Desenvolvimento de programas de computador sob encomenda"));
    // The pattern is anchored at both ends, so a code with six or eight digits, or with
    // punctuation, is counted as wrong.
    EXPECT_EQ(Valor(*c, QStringLiteral("select count(*) from tab_cnae where cod_cnae !~ "
                                       "'^[0-9]{7}$'")),
              QStringLiteral("0"));
    // Joining the seven flags checks them in one comparison. concat turns a null into nothing, so
    // a null flag gives six letters, differs from NNNNNNN and is counted too.
    EXPECT_EQ(Valor(*c, QStringLiteral(
                            "select count(*) from tab_cnae where concat(flg_inscricaoobrigatoria, "
                            "flg_fornece_material, flg_fornece_pecas, flg_transpintermunicipal, "
                            "flg_transpinternacional, flg_fornecealimentobebida, "
                            "flg_dependedasquestoes) <> 'NNNNNNN'")),
              QStringLiteral("0"));
    // The loop covers tables that must exist but start without rows; the table name is added to
    // the failure text to tell them apart.
    for (const char* t :
         {"tab_tipo_anexo_sn", "tab_simples_nacional", "tab_simples_nacional_faixa"})
        EXPECT_EQ(Valor(*c, QStringLiteral("select count(*) from ") + QLatin1String(t)),
                  QStringLiteral("0"))
            << t;
}

TEST(CodigosSementeCnae, CnaeLookupFindsCodeOrDescriptionByDescriptionAndQuotesTheValue) {
    auto c = BancoEsquemaTeste::NovaConexao();
    const QStringList textos =
        Coluna(*c, TCNAE::SQLComboCNAE(QStringLiteral("62")), QStringLiteral("DESC_COMBO"));
    // Stops here on an empty result, because the loop below would pass without checking anything.
    ASSERT_FALSE(textos.isEmpty());
    EXPECT_TRUE(textos.contains(
        QStringLiteral("6201501 - Desenvolvimento de programas de computador sob encomenda")));
    for (const QString& t : textos)
        EXPECT_TRUE(t.contains(QStringLiteral("62"))) << t.toStdString();
    // The loop above shows that no returned row is wrong; the equal count shows that no matching
    // row is left out. The typed 62 may stand anywhere in the code or in the description.
    EXPECT_EQ(
        Valor(*c, QStringLiteral("select count(*) from tab_cnae where concat(cod_cnae, ' - ', "
                                 "des_descricao) like '%62%'")),
        QString::number(textos.size()));
    // In the lookup's order, the descriptions are those the server sorts.
    QStringList descricoes;
    // Cuts at the first separator: in 6201501 - Desenvolvimento it is at position 7, and 3 more
    // characters lead to the description.
    for (const QString& t : textos)
        descricoes << t.mid(t.indexOf(QStringLiteral(" - ")) + 3);
    // The expected order comes from the server itself, so the test does not depend on the
    // collation of the database. Rows with equal descriptions may swap without harm, as only the
    // descriptions are compared.
    EXPECT_EQ(descricoes,
              Coluna(*c,
                     QStringLiteral("select des_descricao from tab_cnae where concat(cod_cnae, "
                                    "' - ', des_descricao) like '%62%' order by des_descricao"),
                     QStringLiteral("des_descricao")));

    // Pasted unquoted into the statement, this text would close the literal and add a condition
    // that is true for each row. Quoted, it is just a value that no row holds, so both lookups
    // must come back empty.
    const QString ataque = QStringLiteral("x') or ('1'='1");
    EXPECT_TRUE(Coluna(*c, TCNAE::SQLComboCNAE(ataque)).isEmpty());
    EXPECT_TRUE(Coluna(*c, TCNAE::SQLComboCNAEChave(ataque)).isEmpty());
    // The same lookup with a real code finds its row, so the empty result above is not that of a
    // lookup that never finds anything.
    EXPECT_EQ(Coluna(*c, TCNAE::SQLComboCNAEChave(QStringLiteral("6201501"))),
              QStringList{QStringLiteral("6201501")});
}

}  // namespace
