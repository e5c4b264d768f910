// A load that fails stops the computation with the statement that failed, before any credit
// is used; once the table is back, a new run computes the month.

#include "TesteApuracaoContribuicoes.h"
#include "U_Aplicacao.h"
#include "U_Log.h"
#include "U_Win1252.h"

using namespace TesteApuracaoContribuicoes;

class ApuracaoContribuicoesFalha : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { CarregarContribuicoes(); }
    void SetUp() override {
        c_ = BancoEsquemaTeste::NovaConexao();
        Limpar();
        InserirFevereiro();
    }
    std::unique_ptr<TConexaoServidor> c_;
};

TEST_F(ApuracaoContribuicoesFalha, CargaQueFalhaInterrompeSemUsarCreditos) {
    {
        TApuraEFDContribuicoes apuracao(kContrib, kFevIni, kFevFim, c_.get());
        TesteBanco::Executar(
            QStringLiteral("ALTER TABLE tab_fccontrib_apur_det RENAME TO teste_contrib_det"));
        try {
            apuracao.Processar();
            ADD_FAILURE() << "computed";
        } catch (const EVorstalError& e) {
            // The contributions' load: its base, then the rows and the details it stores.
            EXPECT_TRUE(e.Message2.startsWith(QStringLiteral("WITH my10 AS")) &&
                        e.Message2.contains(QStringLiteral("INSERT INTO TAB_FCCONTRIB_APUR_DET")))
                << e.Message2.left(80).toStdString();
        }
        TesteBanco::Executar(
            QStringLiteral("ALTER TABLE teste_contrib_det RENAME TO tab_fccontrib_apur_det"));
    }
    // The day's log has the failure with its statement.
    QFile log(TLog::PastaDoDia() + Aplicacao::NomeExecutavel() + QStringLiteral(".log"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_FALSE(Win1252::Decodificar(log.readAll())
                     .split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)
                     .filter(QStringLiteral("INSERT INTO TAB_FCCONTRIB_APUR_DET"))
                     .isEmpty());
    // The loads went together: nothing of the month stays, no credit was used.
    EXPECT_TRUE(Creditos(*c_).isEmpty()) << Juntar(Creditos(*c_));
    EXPECT_TRUE(Contribuicoes(*c_).isEmpty()) << Juntar(Contribuicoes(*c_));
    EXPECT_TRUE(Usos(*c_).isEmpty());
    EXPECT_EQ(Linhas(*c_, QStringLiteral("select vlr_sld_cred_fim::text from "
                                         "tab_fccredito_controle order by flg_tipo_contrib, "
                                         "dta_ini_escrita desc")),
              QStringList({QStringLiteral("50.00"), QStringLiteral("180.00"),
                           QStringLiteral("100.00"), QStringLiteral("300.00")}));

    ApurarPeriodo(*c_);
    EsperarFevereiro(*c_);
}
