// The ICMS/IPI computation is per establishment, and so is its lock: two establishments of one
// taxpayer compute the same month at once, each storing its own rows, while a second run of the
// same establishment's month is refused before it deletes or writes anything.

#include "TesteApuracaoIcms.h"

using namespace TesteApuracaoIcms;

namespace {

const QString kApFilial = QStringLiteral("11222333000262");

class ApuracaoIcmsPorEstabelecimento : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        CarregarFixture();
        TesteBanco::Executar(QStringLiteral(
            "INSERT INTO tab_festabelecimento (cod_fcontribuinte, cod_festabelecimento, "
            "nom_estabelecimento, cod_fuf, num_ie_estabelecimento, cod_fmunicipio, cnpj_licenca) "
            "VALUES ('11222333000181', '11222333000262', 'Filial', 'SP', '110042490122', "
            "3550308, '11222333000181') ON CONFLICT DO NOTHING"));
    }
    void SetUp() override {
        primeira_ = BancoEsquemaTeste::NovaConexao();
        segunda_ = BancoEsquemaTeste::NovaConexao();
        for (const char* t :
             {"tab_ficms_apur", "tab_ficms_st_apur", "tab_ficms_difal_apur", "tab_fipi_apur"})
            BancoEsquemaTeste::Executar(
                *primeira_, QStringLiteral("delete from %1 where cod_festabelecimento = '%2'")
                                .arg(QLatin1String(t), kApFilial));
    }
    // February's ICMS and IPI ledger rows of each establishment: "<establishment>:<rows>".
    QString LinhasPorEstabelecimento() {
        return BancoEsquemaTeste::Valor(
            *primeira_,
            QStringLiteral(
                "select string_agg(e || ':' || n, ' ' order by e) from (select "
                "cod_festabelecimento e, count(*) n from (select cod_festabelecimento from "
                "tab_ficms_apur where dta_ini_escrita = '2024-02-01' union all select "
                "cod_festabelecimento from tab_fipi_apur where dta_ini_escrita = '2024-02-01') t "
                "group by cod_festabelecimento) c"));
    }

    std::unique_ptr<TConexaoServidor> primeira_;
    std::unique_ptr<TConexaoServidor> segunda_;
};

TEST_F(ApuracaoIcmsPorEstabelecimento, DoisEstabelecimentosAoMesmoTempoGravamCadaUmOSeu) {
    // Each run holds its establishment's month from its creation to its end.
    TApuraEFDFiscal matriz(kApContrib, kApContrib, kApFevIni, kApFevFim, primeira_.get());
    TApuraEFDFiscal filial(kApContrib, kApFilial, kApFevIni, kApFevFim, segunda_.get());
    filial.Processar();
    matriz.Processar();
    EXPECT_EQ(LinhasPorEstabelecimento(), QStringLiteral("11222333000181:2 11222333000262:2"));
}

TEST_F(ApuracaoIcmsPorEstabelecimento, MesmoEstabelecimentoEmOutraSessaoRecusado) {
    Apurar(*primeira_, kApFevIni, kApFevFim);
    {
        TApuraEFDFiscal matriz(kApContrib, kApContrib, kApFevIni, kApFevFim, primeira_.get());
        QString recusa;
        try {
            TApuraEFDFiscal outra(kApContrib, kApContrib, kApFevIni, kApFevFim, segunda_.get());
        } catch (const EVorstalError& e) {
            recusa = e.Message;
        }
        EXPECT_EQ(recusa,
                  QStringLiteral("A apuração de ICMS/IPI de 02/2024 deste estabelecimento já está "
                                 "em andamento em outra sessão. Aguarde o término e tente "
                                 "novamente."));
        matriz.Processar();
    }
    EXPECT_EQ(Ledgers(*segunda_, kApFevIni, kApFevFim), LedgersFevereiro())
        << Texto(Ledgers(*segunda_, kApFevIni, kApFevFim));
}

}  // namespace
