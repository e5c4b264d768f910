// Two sessions computing the ICMS/IPI of the same month: while one holds the month, the other's
// run is refused with a message before it deletes or writes anything; once the first ends, a run
// is accepted.

#include <QThread>

#include "TesteApuracaoIcms.h"
#include "U_ApuraEFDContribuicoes.h"
#include "U_TravaApuracao.h"

using namespace TesteApuracaoIcms;

namespace {

// The message of a run on the connection; empty when it ran.
QString RecusaApuracaoIcms(TConexaoServidor& c) {
    try {
        Apurar(c, kApFevIni, kApFevFim);
    } catch (const EVorstalError& e) {
        return e.Message;
    }
    return QString();
}

}  // namespace

class ApuracaoIcmsConcorrente : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { CarregarFixture(); }
    void SetUp() override {
        primeira_ = BancoEsquemaTeste::NovaConexao();
        segunda_ = BancoEsquemaTeste::NovaConexao();
    }

    std::unique_ptr<TConexaoServidor> primeira_;
    std::unique_ptr<TConexaoServidor> segunda_;
};

TEST_F(ApuracaoIcmsConcorrente, SegundaSessaoRecusadaEnquantoAPrimeiraApura) {
    const QString emAndamento = QStringLiteral(
        "A apuração de ICMS/IPI de 02/2024 deste estabelecimento já está em andamento em outra "
        "sessão. Aguarde o término e tente novamente.");
    Apurar(*primeira_, kApFevIni, kApFevFim);
    ASSERT_EQ(Ledgers(*segunda_, kApFevIni, kApFevFim), LedgersFevereiro());

    // A run committing as it goes holds the month from its creation to its end.
    {
        TApuraEFDFiscal apuracao(kApContrib, kApContrib, kApFevIni, kApFevFim, primeira_.get());
        EXPECT_EQ(RecusaApuracaoIcms(*segunda_), emAndamento);
        apuracao.Processar();
        EXPECT_EQ(RecusaApuracaoIcms(*segunda_), emAndamento);
        // Another month, and the PIS/COFINS computation of this one, are not held by it.
        EXPECT_NO_THROW(TTravaApuracao::Travar(*segunda_, TTravaApuracao::taIcmsIpi, kApContrib,
                                               kApContrib, QDate(2024, 3, 1)));
        EXPECT_NO_THROW(TApuraEFDContribuicoes::TravarPeriodo(*segunda_, kApContrib, kApFevIni));
    }
    EXPECT_EQ(Ledgers(*segunda_, kApFevIni, kApFevFim), LedgersFevereiro());
    EXPECT_EQ(RecusaApuracaoIcms(*segunda_), QString());
    EXPECT_EQ(Ledgers(*primeira_, kApFevIni, kApFevFim), LedgersFevereiro());

    // A run inside the caller's transaction holds the month until that transaction ends.
    primeira_->StartTransaction();
    Apurar(*primeira_, kApFevIni, kApFevFim);
    EXPECT_EQ(RecusaApuracaoIcms(*segunda_), emAndamento);
    primeira_->CommitTransaction();
    EXPECT_EQ(RecusaApuracaoIcms(*segunda_), QString());
    EXPECT_EQ(Ledgers(*primeira_, kApFevIni, kApFevFim), LedgersFevereiro())
        << Texto(Ledgers(*primeira_, kApFevIni, kApFevFim));
}

// A session that ends while it holds the month lets it go with it.
TEST_F(ApuracaoIcmsConcorrente, SessaoEncerradaLiberaOMes) {
    auto apuracao = std::make_unique<TApuraEFDFiscal>(kApContrib, kApContrib, kApFevIni, kApFevFim,
                                                      primeira_.get());
    ASSERT_FALSE(RecusaApuracaoIcms(*segunda_).isEmpty());
    const QString pid =
        BancoEsquemaTeste::Valor(*primeira_, QStringLiteral("select pg_backend_pid()"));
    primeira_->FecharConexao();
    apuracao.reset();
    // The server ends the session a moment after its socket closes.
    const QString viva = QStringLiteral("select count(*) from pg_stat_activity where pid = ") + pid;
    for (int i = 0; i < 1500 && BancoEsquemaTeste::Valor(*segunda_, viva).toInt() > 0; ++i)
        QThread::msleep(20);
    EXPECT_EQ(RecusaApuracaoIcms(*segunda_), QString());
    EXPECT_EQ(Ledgers(*segunda_, kApFevIni, kApFevFim), LedgersFevereiro());
}
