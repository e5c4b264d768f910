// February 2024 of a non-cumulative taxpayer computed from its sales and purchases and from
// the credits of earlier periods, to the cent; computing again; reopening, which gives the
// earlier credits back, and reopening refused when a closed period used the credits.

#include "PeriodoEscritaTeste.h"
#include "TesteApuracaoContribuicoes.h"

using namespace TesteApuracaoContribuicoes;

class ApuracaoContribuicoes : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { CarregarContribuicoes(); }
    void SetUp() override {
        c_ = BancoEsquemaTeste::NovaConexao();
        Limpar();
        InserirFevereiro();
    }

    std::unique_ptr<TConexaoServidor> c_;
};

TEST_F(ApuracaoContribuicoes, FevereiroAoCentavoIgualAoRecalcular) {
    ApurarPeriodo(*c_);
    EsperarFevereiro(*c_);
    // Credit detail per base nature and CST, each row with the tenant.
    EXPECT_EQ(BancoEsquemaTeste::Valor(
                  *c_, QStringLiteral("select count(*) from tab_fccredito_apur_det where "
                                      "cnpj_licenca = '11222333000181'")),
              QStringLiteral("4"));
    ApurarPeriodo(*c_);
    EsperarFevereiro(*c_);
}

TEST_F(ApuracaoContribuicoes, ReaberturaDevolveCreditosENegadaComPeriodoPosteriorFechado) {
    ApurarPeriodo(*c_);
    { TApuraEFDContribuicoes reabertura(kContrib, kFevIni, kFevFim, c_.get()); }
    const QString fev = QStringLiteral("dta_ini_escrita = date '2024-02-01'");
    for (const char* t : {"tab_fccredito_apur", "tab_fccredito_apur_det", "tab_fccontrib_apur",
                          "tab_fccontrib_apur_det", "tab_fcredito_utilizado"})
        EXPECT_EQ(BancoEsquemaTeste::Valor(*c_, QStringLiteral("select count(*) from %1 where %2")
                                                    .arg(QString::fromLatin1(t), fev)),
                  QStringLiteral("0"))
            << t;
    EXPECT_EQ(
        Linhas(*c_, QStringLiteral("select vlr_sld_cred_fim::text from tab_fccredito_controle "
                                   "order by flg_tipo_contrib, dta_ini_escrita desc")),
        QStringList({QStringLiteral("50.00"), QStringLiteral("180.00"), QStringLiteral("100.00"),
                     QStringLiteral("300.00")}));

    // February computed and closed: January's credits it used cannot be given back.
    ApurarPeriodo(*c_);
    PeriodoEscritaTeste::InserirLinha(*c_, kContrib, kContrib, kContrib, QStringLiteral("C"),
                                      kFevIni, QStringLiteral("F"));
    try {
        TApuraEFDContribuicoes janeiro(kContrib, kJanIni, kJanFim, c_.get());
        ADD_FAILURE() << "reopened";
    } catch (const EVorstalError& e) {
        EXPECT_EQ(e.Message,
                  QStringLiteral("Reabertura negada: os créditos desta escrituração foram "
                                 "utilizados na escrituração de 02/2024, que se encontra "
                                 "fechada."));
    }
    EsperarFevereiro(*c_);
}
