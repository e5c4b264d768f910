// The driver's period check: each book's period guard and the next open period.

#include <gtest/gtest.h>

#include "PeriodoEscritaTeste.h"
#include "TesteBanco.h"
#include "TesteEscritaEfd.h"
#include "U_ExportaSPED.h"

namespace {

const QString kPerContrib = QStringLiteral("75555555000191");

class EscritaEfdPeriodo : public TesteEscritaEfd {
  protected:
    static void SetUpTestSuite() { TesteBanco::Executar(EscritaEfdTeste::Inventario(kPerContrib)); }
    void SetUp() override { Entrar(kPerContrib); }
};

}  // namespace

TEST_F(EscritaEfdPeriodo, ContribuicoesFechadoFiscalAberto) {
    TExportaSPED d(c_);
    d.CarregaEscrita(kPerContrib, kPerContrib, QDate(2023, 3, 15));
    EXPECT_TRUE(d.flgEscreveContrib && d.flgEscreveFiscal && d.flgEscritaAtiva);
    EXPECT_FALSE(d.PeriodoEscrita.DataInicial.isValid());

    PeriodoEscritaTeste::InserirLinha(*c_, kPerContrib, kPerContrib, kPerContrib,
                                      QStringLiteral("C"), QDate(2023, 2, 1), QStringLiteral("F"));
    PeriodoEscritaTeste::InserirLinha(*c_, kPerContrib, kPerContrib, kPerContrib,
                                      QStringLiteral("C"), QDate(2023, 3, 1), QStringLiteral("F"));
    PeriodoEscritaTeste::InserirLinha(*c_, kPerContrib, kPerContrib, kPerContrib,
                                      QStringLiteral("F"), QDate(2023, 3, 1), QStringLiteral("A"));
    d.CarregaEscrita(kPerContrib, kPerContrib, QDate(2023, 3, 15));
    EXPECT_FALSE(d.flgEscreveContrib);
    EXPECT_TRUE(d.flgEscreveFiscal);
    EXPECT_FALSE(d.flgEscritaAtiva);
    EXPECT_EQ(d.PeriodoEscrita.DataInicial, QDate(2023, 4, 1));
    EXPECT_EQ(d.PeriodoEscrita.DataFinal, QDate(2023, 4, 30));
    // A month after the closed ones is open in both books.
    EXPECT_TRUE(d.ValidaEscritaGeral(kPerContrib, kPerContrib, QDate(2023, 4, 10)));
}
