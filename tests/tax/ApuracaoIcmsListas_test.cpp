// The ledger lists of February 2024: only a valid, computed or closed period of the fiscal
// book shows its rows, and only to its own tenant.

#include "TesteApuracaoIcms.h"
#include "U_ICMSApuracao.h"
#include "U_ICMSDIFALApuracao.h"
#include "U_ICMSSTApuracao.h"
#include "U_IPIApuracao.h"

using namespace TesteApuracaoIcms;

class ApuracaoIcmsListas : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        CarregarFixture();
        TesteBanco::Executar(QStringLiteral(
            "INSERT INTO tab_fescrita_fiscal (cnpj_licenca, cod_fcontribuinte, "
            "cod_festabelecimento, num_fescrita_fiscal, flg_livro_fiscal, dta_ini_escrita, "
            "dta_fim_escrita, flg_status_escrita, dta_status_escrita, cod_usuario, "
            "flg_ocorrencia_escrita) VALUES ('11222333000181', '11222333000181', "
            "'11222333000181', 900, 'F', '2024-02-01', '2024-02-29', 'X', '2024-03-01', 1, "
            "'V')"));
        auto c = BancoEsquemaTeste::NovaConexao();
        Apurar(*c, kApFevIni, kApFevFim);
    }
    void SetUp() override { c_ = BancoEsquemaTeste::NovaConexao(); }

    // The list of a ledger class for February under the tenant given: "<uf or ->|<column>"
    // per row.
    template <class T>
    QStringList Lista(const QString& licenca, const QString& coluna) {
        auto o = TClasseNegocio::Novo<T>(c_.get());
        o->Setcnpj_licenca(licenca);
        o->cod_fcontribuinte = kApContrib;
        o->cod_festabelecimento = kApContrib;
        o->dta_ini_escrita = kApFevIni;
        o->dta_fim_escrita = kApFevFim;
        TClientDataSet ds;
        c_->AbrirSQL(o->SQLListaCadastro(), ds);
        QStringList linhas;
        for (ds.First(); !ds.Eof(); ds.Next()) {
            const TField* uf = ds.FindField(QStringLiteral("cod_fuf"));
            linhas << (uf != nullptr ? uf->AsString() : QStringLiteral("-")) + QLatin1Char('|') +
                          QString::number(ds.FieldByName(coluna)->AsCurrency().ToDouble(), 'f', 2);
        }
        return linhas;
    }

    std::unique_ptr<TConexaoServidor> c_;
};

TEST_F(ApuracaoIcmsListas, PeriodoApuradoMostraSoOQueHaAPagarOuTransportar) {
    const QString lic = kApContrib;
    // MG's ST row exists but has nothing to pay nor to carry.
    EXPECT_EQ(Lista<TICMSSTApuracao>(lic, QStringLiteral("vlr_sld_cred_st_transportar")),
              QStringList({QStringLiteral("PR|15.00"), QStringLiteral("RJ|4.40")}));
    EXPECT_TRUE(Lista<TICMSDIFALApuracao>(lic, QStringLiteral("saldo_dev_apurado"))
                    .contains(QStringLiteral("MG|150.00")));
    EXPECT_EQ(Lista<TICMSApuracao>(lic, QStringLiteral("total_geral_debitos")),
              QStringList({QStringLiteral("-|371.20")}));
    EXPECT_EQ(Lista<TIPIApuracao>(lic, QStringLiteral("vlr_tot_deb_ipi")),
              QStringList({QStringLiteral("-|132.77")}));
    // Another tenant sees none of it.
    EXPECT_TRUE(
        Lista<TICMSApuracao>(QStringLiteral("99888777000166"), QStringLiteral("vlr_sld_apurado"))
            .isEmpty());

    // The amounts and totals are shown as money, whatever the case of their names.
    auto o = TClasseNegocio::Novo<TICMSApuracao>(c_.get());
    TClientDataSet ds;
    c_->AbrirSQL(QStringLiteral("select 1.5::numeric(15,2) AS VLR_SLD_APURADO, "
                                "2.5::numeric(15,2) AS total_geral_creditos, 3.5::numeric(15,2) "
                                "AS vlr_outro"),
                 ds);
    for (int i = 0; i < ds.FieldCount(); ++i)
        o->FormatarCampoDataSet(ds.Fields(i));
    EXPECT_EQ(ds.Fields(0)->DisplayFormat(), QStringLiteral("#,##0.00"));
    EXPECT_EQ(ds.Fields(1)->DisplayFormat(), QStringLiteral("#,##0.00"));
    EXPECT_NE(ds.Fields(2)->DisplayFormat(), QStringLiteral("#,##0.00"));
}

TEST_F(ApuracaoIcmsListas, PeriodoReabertoNaoMostraNada) {
    TesteBanco::Executar(QStringLiteral(
        "UPDATE tab_fescrita_fiscal SET flg_status_escrita = 'R' WHERE num_fescrita_fiscal = "
        "900"));
    const QString lic = kApContrib;
    EXPECT_TRUE(Lista<TICMSApuracao>(lic, QStringLiteral("vlr_sld_apurado")).isEmpty());
    EXPECT_TRUE(
        Lista<TICMSSTApuracao>(lic, QStringLiteral("vlr_sld_cred_st_transportar")).isEmpty());
    EXPECT_TRUE(Lista<TICMSDIFALApuracao>(lic, QStringLiteral("saldo_dev_apurado")).isEmpty());
    EXPECT_TRUE(Lista<TIPIApuracao>(lic, QStringLiteral("vlr_sd_ipi")).isEmpty());
    // The rows themselves stay.
    EXPECT_EQ(Ledgers(*c_, kApFevIni, kApFevFim), LedgersFevereiro());
    TesteBanco::Executar(QStringLiteral(
        "UPDATE tab_fescrita_fiscal SET flg_status_escrita = 'X' WHERE num_fescrita_fiscal = "
        "900"));
}
