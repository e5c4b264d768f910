// February 2024 of a non-cumulative taxpayer computed from its sales and purchases and from
// the credits of earlier periods, to the cent; computing again; reopening, which gives the
// earlier credits back, and reopening refused when a closed period used the credits.

#include "PeriodoEscritaTeste.h"
#include "TesteApuracaoContribuicoes.h"

using namespace TesteApuracaoContribuicoes;

namespace {

const QString kLic = QStringLiteral("|11222333000181");

QStringList CreditosFevereiro() {
    return {
        QStringLiteral("1|101|5734.56|1.6500|null|null|94.62|0.00|0.00|94.62|0|94.62|0.00") + kLic,
        QStringLiteral("1|103|0.00|0.0000|15.000|0.8600|12.90|0.00|0.00|12.90|0|12.90|0.00") + kLic,
        QStringLiteral("2|101|5734.56|7.6000|null|null|435.83|0.00|0.00|435.83|0|435.83|0.00") +
            kLic,
        QStringLiteral("2|103|0.00|0.0000|15.000|3.9600|59.40|0.00|0.00|59.40|0|59.40|0.00") +
            kLic};
}

QStringList ContribuicoesFevereiro() {
    return {
        QStringLiteral("1|203.70|107.52|96.18|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00") + kLic,
        QStringLiteral("2|938.27|495.23|400.00|43.04|0.00|0.00|43.04|0.00|0.00|0.00|43.04") + kLic};
}

QStringList DetalhesFevereiro() {
    return {QStringLiteral("1|1|12345.67|1.6500|null|null|203.70|0.00|0.00|203.70") + kLic,
            QStringLiteral("2|1|12345.67|7.6000|null|null|938.27|0.00|0.00|938.27") + kLic};
}

QStringList ControlesFevereiro() {
    return {QStringLiteral("1|01/2024|A|01|0.00|50.00") + kLic,
            QStringLiteral("1|11/2023|I|01|133.82|66.18") + kLic,
            QStringLiteral("2|01/2024|A|01|0.00|100.00") + kLic,
            QStringLiteral("2|12/2023|I|01|0.00|300.00") + kLic};
}

QStringList UsosFevereiro() {
    return {QStringLiteral("1|50.00|01/2024") + kLic, QStringLiteral("1|46.18|11/2023") + kLic,
            QStringLiteral("2|100.00|01/2024") + kLic, QStringLiteral("2|300.00|12/2023") + kLic};
}

}  // namespace

class ApuracaoContribuicoes : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { CarregarContribuicoes(); }
    void SetUp() override {
        c_ = BancoEsquemaTeste::NovaConexao();
        Limpar();
        TItem venda;
        TItem compra;
        compra.Tipo = QStringLiteral("2");
        compra.Cst = 50;
        compra.TipoCredito = 101;
        TItem cancelada = venda;
        cancelada.Situacao = QStringLiteral("02");
        TItem isenta = venda;
        isenta.Cst = 6;
        isenta.AlqPis = isenta.AlqCofins = 0;
        isenta.Ncm = QStringLiteral("73181500");
        isenta.NatRec = QStringLiteral("101");
        TItem servico = compra;
        servico.Tipo = QStringLiteral("0");
        TItem foraDaLista = compra;
        foraDaLista.Cst = 70;
        TItem unidade = compra;
        unidade.TipoCredito = 103;
        unidade.AlqPis = unidade.AlqCofins = 0;
        unidade.AlqPisQtd = 0.86;
        unidade.AlqCofinsQtd = 3.96;
        const auto com = [](TItem i, double v, QDate emissao = QDate(2024, 2, 10),
                            QDate entrada = QDate()) {
            i.Valor = v;
            i.Emissao = emissao;
            i.Entrada = entrada;
            return i;
        };
        TItem unidade10 = unidade;
        unidade10.Qtd = 10;
        TItem unidade5 = unidade;
        unidade5.Qtd = 5;
        Inserir({com(venda, 10000), com(venda, 2345.67), com(cancelada, 5000), com(isenta, 1000),
                 com(compra, 4000), com(compra, 1234.56, QDate(2024, 1, 31), QDate(2024, 2, 28)),
                 com(servico, 500), com(foraDaLista, 999.99), unidade10, unidade5});
        Controle(QStringLiteral("1"), kJanIni, QStringLiteral("A"), 50);
        Controle(QStringLiteral("1"), QDate(2023, 11, 1), QStringLiteral("I"), 200, 20);
        Controle(QStringLiteral("2"), kJanIni, QStringLiteral("A"), 100);
        Controle(QStringLiteral("2"), QDate(2023, 12, 1), QStringLiteral("I"), 300);
    }

    void EsperarFevereiro() {
        EXPECT_EQ(Creditos(*c_), CreditosFevereiro()) << Juntar(Creditos(*c_));
        EXPECT_EQ(Contribuicoes(*c_), ContribuicoesFevereiro()) << Juntar(Contribuicoes(*c_));
        EXPECT_EQ(Detalhes(*c_), DetalhesFevereiro()) << Juntar(Detalhes(*c_));
        EXPECT_EQ(Controles(*c_), ControlesFevereiro()) << Juntar(Controles(*c_));
        EXPECT_EQ(Usos(*c_), UsosFevereiro()) << Juntar(Usos(*c_));
    }

    std::unique_ptr<TConexaoServidor> c_;
};

TEST_F(ApuracaoContribuicoes, FevereiroAoCentavoIgualAoRecalcular) {
    ApurarPeriodo(*c_);
    EsperarFevereiro();
    // Credit detail per base nature and CST, each row with the tenant.
    EXPECT_EQ(BancoEsquemaTeste::Valor(
                  *c_, QStringLiteral("select count(*) from tab_fccredito_apur_det where "
                                      "cnpj_licenca = '11222333000181'")),
              QStringLiteral("4"));
    ApurarPeriodo(*c_);
    EsperarFevereiro();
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
    EsperarFevereiro();
}
