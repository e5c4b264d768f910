// The CFOP table of the IPI apuration book (the cancelled exit counts nowhere) and the gross
// sales of the Simples Nacional (cancelled documents left out; a document without an exit date
// dated by its issue, as the books date it).

#include <gtest/gtest.h>

#include "TesteResumoImpostos.h"
#include "U_ResumoImpostos.h"

using namespace TesteResumoImpostos;

namespace {

const QString kEsquemaIpiBruto = QStringLiteral("teste_livro_ipi");

class LivroIPIValorBruto : public ::testing::Test {
  protected:
    void SetUp() override {
        c_ = ConexaoRes(kEsquemaIpiBruto);
        r_ = std::make_unique<TResumoImpostos>(c_.get());
    }

    QStringList LivroIpi(int Tipo, const QString& Contribuinte = kContribuinteRes) {
        TClientDataSet ds;
        r_->CarregarLivroApuraIPI(&ds, Contribuinte, kEstabRes, kIniRes, kFimRes, Tipo, false);
        return LinhasRes(
            ds, {QStringLiteral("CFOP"), QStringLiteral("CONTABIL"), QStringLiteral("BASE"),
                 QStringLiteral("IMPOSTO"), QStringLiteral("OUTROS"), QStringLiteral("ISENTOS")});
    }
    QString Bruto(const QDate& Ini, const QDate& Fim,
                  const QString& Contribuinte = kContribuinteRes) {
        TClientDataSet ds;
        r_->CarregarValorBrutoSimples(&ds, Contribuinte, kEstabRes, Ini, Fim);
        return LinhasRes(ds, {QStringLiteral("VALOR_BRUTO")}).join(QLatin1Char(','));
    }

    std::unique_ptr<TConexaoServidor> c_;
    std::unique_ptr<TResumoImpostos> r_;
};

TEST_F(LivroIPIValorBruto, LivroDeIpiPorCfop) {
    // EN1's IPI under CST 49 gives no credit: its whole value is "Outras".
    EXPECT_EQ(LivroIpi(0), QStringList({QStringLiteral("2102.00|1050.00|0.00|0.00|1050.00|0.00")}));
    // 5102: EX4's three items of 0.30 without IPI, whose accounting value is their goods value
    // (the cancelled EX3 counts nowhere); 6102: the IPI of the taxed items under "Outras".
    EXPECT_EQ(LivroIpi(1), QStringList({QStringLiteral("5102.00|0.90|0.00|0.00|0.90|0.00"),
                                        QStringLiteral("6102.00|220.00|200.00|20.00|20.00|0.00")}));
    TClientDataSet ds;
    r_->CarregarLivroApuraIPI(&ds, kContribuinteRes, kEstabRes, kIniRes, kFimRes, 0, true);
    EXPECT_FALSE(ds.FieldByName(QStringLiteral("DES"))->AsString().isEmpty());
}

TEST_F(LivroIPIValorBruto, LivroDeIpiDeixaForaExtemporaneoEIsentoVaiAColunaPropria) {
    BancoEsquemaTeste::Executar(
        *c_, QStringLiteral("UPDATE tab_fdocto_fiscal_item SET cod_fcst_ipi = '52', "
                            "vlr_base_calc_ipi = 0, vlr_ipi = 0 WHERE "
                            "cod_fdocto_fiscal = 2 AND cod_fdocto_fiscal_item = 1;"
                            "UPDATE tab_fdocto_fiscal SET flg_docto_extemporaneo = 'S' WHERE "
                            "cod_fdocto_fiscal = 1"));
    EXPECT_TRUE(LivroIpi(0).isEmpty());
    EXPECT_EQ(LivroIpi(1).last(), QStringLiteral("6102.00|210.00|100.00|10.00|10.00|100.00"));
}

TEST_F(LivroIPIValorBruto, ValorBrutoDoMes) {
    EXPECT_EQ(Bruto(kIniRes, kFimRes), QStringLiteral("210.90"));
    EXPECT_EQ(Bruto(kIniResVazio, kFimResVazio), QStringLiteral("-"));
    // A coupon marked cancelled adds nothing.
    BancoEsquemaTeste::Executar(
        *c_, QStringLiteral("UPDATE tab_fmovto_ecf SET flg_cupom_cancelado = 'S'"));
    EXPECT_EQ(Bruto(kIniRes, kFimRes), QStringLiteral("200.90"));
    EXPECT_EQ(Bruto(kIniRes, kFimRes, QStringLiteral("12'3")), QStringLiteral("-"));
    EXPECT_TRUE(LivroIpi(1, QStringLiteral("12'3")).isEmpty());
}

}  // namespace
