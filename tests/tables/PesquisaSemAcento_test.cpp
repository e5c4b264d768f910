// Lookups find texts whatever their accents and case: the seeded municipalities through their
// lookup, and the program's and the server's sides of the comparison agreeing letter by letter.

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <memory>

#include "BancoEsquemaTeste.h"
#include "TesteTabelas.h"
#include "U_ConexaoServidor.h"
#include "U_DialetoSQL.h"
#include "U_Municipio.h"
#include "U_PesquisaSemAcento.h"

namespace {

TEST(PesquisaSemAcento, SaoPauloIsFoundAsTypedInAnyForm) {
    auto c = BancoEsquemaTeste::NovaConexao();
    for (const QString& digitado :
         {QStringLiteral("SAO PAULO"), QStringLiteral("sao paulo"), QStringLiteral("São Paulo"),
          QStringLiteral("SÃO PAULO"), QStringLiteral("%são%paulo%")})
        EXPECT_TRUE(TesteTabelas::Coluna(*c, TMunicipio::SQLComboMunicipio(digitado))
                        .contains(QStringLiteral("3550308")))
            << digitado.toStdString();
    // Accents aside, the text must still match.
    EXPECT_TRUE(TesteTabelas::Coluna(*c, TMunicipio::SQLComboMunicipio(QStringLiteral("SAO PAULU")))
                    .isEmpty());
}

TEST(PesquisaSemAcento, TheServerAndTheProgramWriteTheSameText) {
    auto c = BancoEsquemaTeste::NovaConexao();
    const QString texto =
        QStringLiteral("Ação Ínclita Çà Ü ñ àèìòù âêîôû ãõ äëïöü ÁÉÍÓÚ ÂÊÎÔÛ ÃÕ ÀÈÌÒÙ o'x");
    EXPECT_EQ(
        BancoEsquemaTeste::Valor(*c, QStringLiteral("select ") +
                                         PesquisaSemAcento::Expressao(TDialetoSQL::Texto(texto))),
        PesquisaSemAcento::Texto(texto));
    EXPECT_EQ(PesquisaSemAcento::Texto(QStringLiteral("São Paulo")), QStringLiteral("SAO PAULO"));
}

}  // namespace
