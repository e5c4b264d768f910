// The ICMS, ICMS-ST, DIFAL/FCP and IPI ledgers of February 2024 computed from the fixture's
// documents, adjustments and January balances, to the cent; computing again, a part of the
// month and an empty month.

#include "TesteApuracaoIcms.h"

using namespace TesteApuracaoIcms;

class ApuracaoIcmsIpi : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { CarregarFixture(); }
    void SetUp() override { c_ = BancoEsquemaTeste::NovaConexao(); }
    std::unique_ptr<TConexaoServidor> c_;
};

TEST_F(ApuracaoIcmsIpi, FevereiroAoCentavoIgualAoRecalcular) {
    QString ponto;
    int perc = 0;
    Apurar(*c_, kApFevIni, kApFevFim, &ponto, &perc);
    // Debits 361.20 + 10.00 against credits 129.60 + 5.55 + 100.00; RJ's ST credits pass its
    // withholding; MG's 0.10 + 0.20 meet its 0.30 exactly; BA and PR carry their credits.
    EXPECT_EQ(Ledgers(*c_, kApFevIni, kApFevFim), LedgersFevereiro())
        << Texto(Ledgers(*c_, kApFevIni, kApFevFim));
    // The run ends at its last step and leaves the progress to the window.
    EXPECT_EQ(ponto, QStringLiteral("Apurando IPI..."));
    EXPECT_EQ(perc, 100);

    Apurar(*c_, kApFevIni, kApFevFim);
    EXPECT_EQ(Ledgers(*c_, kApFevIni, kApFevFim), LedgersFevereiro())
        << Texto(Ledgers(*c_, kApFevIni, kApFevFim));
}

TEST_F(ApuracaoIcmsIpi, PeriodosSemSaldoAnterior) {
    // The second half of February: January's rows are no previous period of it.
    const QDate meio(2024, 2, 16);
    Apurar(*c_, meio, kApFevFim);
    const QStringList metade = Ledgers(*c_, meio, kApFevFim);
    EXPECT_TRUE(metade.first().startsWith(QStringLiteral("ICMS|0.00|0.00|9.60|5.55|0.00|")))
        << Texto(metade);
    EXPECT_TRUE(metade.last().startsWith(QStringLiteral("IPI|0.00|"))) << Texto(metade);
    EXPECT_FALSE(metade.join(QLatin1Char('\n')).contains(QStringLiteral("ST|PR"))) << Texto(metade);

    // May, with nothing in it nor in April: one ICMS and one IPI row of zeros.
    const QDate maio(2024, 5, 1), fimMaio(2024, 5, 31);
    Apurar(*c_, maio, fimMaio);
    EXPECT_EQ(Ledgers(*c_, maio, fimMaio),
              QStringList({QStringLiteral("ICMS|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00"),
                           QStringLiteral("IPI|0.00|0.00|0.00|0.00|0.00|0.00|0.00")}))
        << Texto(Ledgers(*c_, maio, fimMaio));
}
