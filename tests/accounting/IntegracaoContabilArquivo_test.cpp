// The accounting-entry file of January 2024, synthetic and analytic, against golden files; its
// fixed columns; and the runs the check refuses before the file is touched.

#include <gtest/gtest.h>

#include <QFile>
#include <memory>

#include "BancoEsquemaTeste.h"
#include "PastaTemporaria.h"
#include "TesteIntegracaoContabil.h"
#include "U_ExpIntegracaoContabil.h"
#include "U_ExportaIntegracaoContabil.h"
#include "U_VorstalException.h"

using TesteRegistros::kContribuinte;

namespace {

class IntegracaoContabilArquivo : public ::testing::Test {
  protected:
    void SetUp() override {
        c_ = BancoEsquemaTeste::NovaConexao();
        TesteIntegracaoContabil::Carregar(*c_);
    }
    void TearDown() override { TesteIntegracaoContabil::Limpar(*c_); }

    std::unique_ptr<TExportaIntegracaoContabil> Driver(bool Analitico, bool PDV = true) {
        auto d = std::make_unique<TExportaIntegracaoContabil>(c_.get());
        d->Contribuinte = kContribuinte;
        d->Estabelecimento = kContribuinte;
        d->Exercicio = 2024;
        d->Data_Inicial = QDate(2024, 1, 1);
        d->Data_Final = QDate(2024, 1, 31);
        d->GerarAnalitico = Analitico;
        d->ExportarPDV = PDV;
        d->SetCaminhoArquivo(pasta_.Caminho());
        d->SetNomeArquivo(QStringLiteral("integracao.txt"));
        return d;
    }
    // The file of a run that passes the check.
    QByteArray Exportar(bool Analitico, bool PDV = true) {
        auto d = Driver(Analitico, PDV);
        EXPECT_FALSE(d->ContasEmBranco());
        d->ExportarArquivo();
        QFile f(pasta_.Caminho() + QStringLiteral("integracao.txt"));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }
    static QByteArray Golden(const char* Nome) {
        return TesteIntegracaoContabil::LerArquivo(QLatin1String(Nome)).toLatin1();
    }
    void Executar(const QString& sql) { BancoEsquemaTeste::Executar(*c_, sql); }

    std::unique_ptr<TConexaoServidor> c_;
    PastaTemporaria pasta_;
};

TEST_F(IntegracaoContabilArquivo, SyntheticAndAnalyticFilesAreTheGoldenOnes) {
    const QByteArray sintetico = Exportar(false);
    EXPECT_EQ(sintetico, Golden("sintetico.txt"));
    EXPECT_EQ(Exportar(true), Golden("analitico.txt"));
    // Without the ECF movement its line (5405) is gone.
    const QByteArray semPDV = Exportar(false, false);
    EXPECT_EQ(semPDV.count("\r\n"), sintetico.count("\r\n") - 1);
    EXPECT_FALSE(semPDV.contains("VENDA PDV"));
}

TEST_F(IntegracaoContabilArquivo, EveryLineHasTheFixedColumns) {
    for (bool analitico : {false, true}) {
        SCOPED_TRACE(analitico);
        const QByteArray arquivo = Exportar(analitico);
        ASSERT_TRUE(arquivo.endsWith("\r\n"));
        const QList<QByteArray> linhas = arquivo.chopped(1).split('\n');
        ASSERT_GE(linhas.size(), 4);
        for (const QByteArray& l : linhas) {
            ASSERT_EQ(l.size(), 288) << l.constData();
            EXPECT_TRUE(l.endsWith('\r'));
            EXPECT_EQ(l.mid(234, 26), QByteArray(26, '0'));
            EXPECT_EQ(l.mid(260, 20), QByteArray(20, '0'));
            EXPECT_EQ(l.mid(280, 7), QByteArray(7, ' '));
            if (!analitico) {
                EXPECT_EQ(l.mid(66, 8), QByteArray("00000000"));
            }
        }
    }
}

TEST_F(IntegracaoContabilArquivo, TheCheckRefusesMissingAccountsAndValuesTooLargeForTheFile) {
    // An entry text without its credit account: named in the check, for every mode.
    Executar(
        QStringLiteral("UPDATE tab_parametro_cfop SET cod_cta_cred_icms = NULL "
                       "WHERE cod_fcfop = 5102"));
    for (bool analitico : {false, true}) {
        auto d = Driver(analitico);
        EXPECT_TRUE(d->ContasEmBranco());
        EXPECT_EQ(d->ExpIntegracaoContabil()->Inconsistencias(),
                  QStringList{QStringLiteral("CFOP 5102 - ICMS")});
    }
    Executar(
        QStringLiteral("UPDATE tab_parametro_cfop SET cod_cta_cred_icms = 3 "
                       "WHERE cod_fcfop = 5102;"
                       "UPDATE tab_fdocto_fiscal_item SET vlr_base_calc_icms = 9999999999.75 "
                       "WHERE cod_fdocto_fiscal = 1"));
    auto d = Driver(false);
    try {
        d->ContasEmBranco();
        ADD_FAILURE() << "a value of 10.000.000.000,00 was accepted";
    } catch (const EVorstalError& e) {
        EXPECT_TRUE(e.Message2.contains(QStringLiteral("1102005"))) << e.Message2.toStdString();
        EXPECT_TRUE(e.Message2.contains(QStringLiteral("3101001"))) << e.Message2.toStdString();
        EXPECT_TRUE(e.Message2.contains(QStringLiteral("10.000.000.000,00")))
            << e.Message2.toStdString();
    }
}

}  // namespace
