// The ICMS, IPI, PIS and COFINS summaries of the month, entries and exits, over the analytic
// base: what each source adds, what is left out, how IPI CSTs meet and how the contributions
// are recomputed from the summed bases.

#include <gtest/gtest.h>

#include "TesteResumoImpostos.h"
#include "U_ResumoImpostos.h"

using namespace TesteResumoImpostos;

namespace {

const QString kEsquemaResumos = QStringLiteral("teste_resumos");

class ResumoImpostos : public ::testing::Test {
  protected:
    void SetUp() override {
        c_ = ConexaoRes(kEsquemaResumos);
        r_ = std::make_unique<TResumoImpostos>(c_.get());
    }

    using TCarregar = void (TResumoImpostos::*)(TClientDataSet*, const QString&, const QString&,
                                                const QDate&, const QDate&, TTipoIndOper, bool);
    QStringList Resumo(TCarregar Carregar, TTipoIndOper Tipo, const QStringList& Colunas,
                       const QDate& Ini = kIniRes, const QDate& Fim = kFimRes,
                       const QString& Contribuinte = kContribuinteRes) {
        TClientDataSet ds;
        (r_.get()->*Carregar)(&ds, Contribuinte, QString(), Ini, Fim, Tipo, false);
        return LinhasRes(ds, Colunas);
    }

    std::unique_ptr<TConexaoServidor> c_;
    std::unique_ptr<TResumoImpostos> r_;
};

const QStringList kColunasIcms = {
    QStringLiteral("cod_fcfop"),        QStringLiteral("VLR_ITEM_REAL"),
    QStringLiteral("VLR_ITEM"),         QStringLiteral("VLR_BASE_CALC_ICMS"),
    QStringLiteral("VLR_ICMS"),         QStringLiteral("VLR_ICMS_OUTROS"),
    QStringLiteral("VLR_ICMS_ISENTOS"), QStringLiteral("VLR_IPI")};

TEST_F(ResumoImpostos, IcmsPorCfopSomaCadaFonteSemCanceladosNem5929) {
    EXPECT_EQ(
        Resumo(&TResumoImpostos::CarregarIcmsXCfop, tdfNFEntrada, kColunasIcms),
        QStringList({QStringLiteral("2102.00|1050.00|1000.00|500.00|60.00|200.00|300.00|50.00")}));
    EXPECT_EQ(Resumo(&TResumoImpostos::CarregarIcmsXCfop, tdfNFSaida, kColunasIcms),
              // A goods item with no ICMS column filled still has its accounting value.
              QStringList({QStringLiteral("5102.00|0.90|0.90|0.00|0.00|0.00|0.00|0.00"),
                           QStringLiteral("5405.00|10.00|10.00|0.00|0.00|10.00|0.00|0.00"),
                           QStringLiteral("6102.00|220.00|200.00|200.00|24.00|0.00|0.00|20.00")}));
}

TEST_F(ResumoImpostos, IcmsPorCfopEUFNaoContaIcmsDaSubstituicaoETomaBaseDoCupom) {
    // The coupon's CST 060 adds nothing to ICMS or exempt; its "outros" is its ICMS base (0).
    EXPECT_EQ(
        Resumo(&TResumoImpostos::CarregarIcmsXCfopXUF, tdfNFSaida,
               {QStringLiteral("cod_fcfop"), QStringLiteral("cod_fuf$"), QStringLiteral("VLR_ITEM"),
                QStringLiteral("VLR_ICMS"), QStringLiteral("VLR_ICMS_OUTROS")}),
        QStringList({QStringLiteral("5102.00|MG|0.90|0.00|0.00"),
                     QStringLiteral("5405.00|SP|10.00|0.00|0.00"),
                     QStringLiteral("6102.00|MG|200.00|24.00|0.00")}));
}

TEST_F(ResumoImpostos, IpiJuntaCstsDeMesmoNumero) {
    const QStringList colunas = {QStringLiteral("cod_fcfop"), QStringLiteral("cod_fcst_ipi"),
                                 QStringLiteral("VLR_BASE_CALC_IPI"), QStringLiteral("VLR_IPI")};
    EXPECT_EQ(
        Resumo(&TResumoImpostos::CarregarIPIXCfopXCST, tdfNFSaida, colunas),
        QStringList({QStringLiteral("5102.00|-|0.00|0.00"), QStringLiteral("5405.00|-|0.00|0.00"),
                     QStringLiteral("6102.00|50.00|200.00|20.00")}));
    // The column holds two characters: '5' and '05' stand for the numbers that meet.
    BancoEsquemaTeste::Executar(
        *c_, QStringLiteral("UPDATE tab_fdocto_fiscal_item SET cod_fcst_ipi = CASE "
                            "cod_fdocto_fiscal_item WHEN 1 THEN '5' ELSE '05' END WHERE "
                            "cod_fdocto_fiscal = 2"));
    EXPECT_EQ(Resumo(&TResumoImpostos::CarregarIPIXCfopXCST, tdfNFSaida, colunas).last(),
              QStringLiteral("6102.00|5.00|200.00|20.00"));
}

TEST_F(ResumoImpostos, PisRecalculadoDaBaseSomadaEmCadaNivel) {
    const QStringList colunas = {QStringLiteral("cod_fcfop"), QStringLiteral("VLR_BASE_CALC_PIS"),
                                 QStringLiteral("VLR_PIS")};
    const QStringList esperado = {QStringLiteral("5102.00|0.90|0.01"),
                                  QStringLiteral("5405.00|10.00|0.00"),
                                  QStringLiteral("6102.00|200.00|3.30")};
    EXPECT_EQ(Resumo(&TResumoImpostos::CarregarPISXCfopXCSTXAliq, tdfNFSaida,
                     {QStringLiteral("cod_fcfop"), QStringLiteral("cod_fcst_pis"),
                      QStringLiteral("alq_pis"), QStringLiteral("VLR_BASE_CALC_PIS"),
                      QStringLiteral("VLR_PIS")}),
              QStringList({QStringLiteral("5102.00|1.00|1.65|0.90|0.01"),
                           QStringLiteral("5405.00|4.00|0.00|10.00|0.00"),
                           QStringLiteral("6102.00|1.00|1.65|200.00|3.30")}));
    EXPECT_EQ(Resumo(&TResumoImpostos::CarregarPISXCfopXCST, tdfNFSaida, colunas), esperado);
    EXPECT_EQ(Resumo(&TResumoImpostos::CarregarPISXCfop, tdfNFSaida, colunas), esperado);
}

TEST_F(ResumoImpostos, PisPorNcmSeparaCfopsECofinsNao) {
    // One NCM, the same CST and rate under CFOPs 5102 and 6102.
    BancoEsquemaTeste::Executar(
        *c_, QStringLiteral("UPDATE tab_fdocto_fiscal_item SET cod_fcst_cofins = 1, "
                            "alq_cofins = 7.6, vlr_base_calc_cofins = vlr_base_calc_pis"));
    EXPECT_EQ(Resumo(&TResumoImpostos::CarregarPISXNCMXCSTXAliq, tdfNFSaida,
                     {QStringLiteral("cod_fncm$"), QStringLiteral("VLR_BASE_CALC_PIS")})
                  .size(),
              3);
    EXPECT_EQ(Resumo(&TResumoImpostos::CarregarCOFINSXNCMXCSTXAliq, tdfNFSaida,
                     {QStringLiteral("cod_fncm$"), QStringLiteral("cod_fcst_cofins"),
                      QStringLiteral("VLR_BASE_CALC_COFINS"), QStringLiteral("VLR_COFINS")}),
              QStringList({QStringLiteral("22021000|1.00|200.90|15.27"),
                           QStringLiteral("22021000|4.00|10.00|0.00")}));
}

TEST_F(ResumoImpostos, MesSemMovimentoEContribuinteComAspasDaoVazio) {
    const TCarregar todos[] = {&TResumoImpostos::CarregarIcmsXCfop,
                               &TResumoImpostos::CarregarIcmsXCfopXCST,
                               &TResumoImpostos::CarregarIcmsXCfopXCSTXAliq,
                               &TResumoImpostos::CarregarIcmsXCfopXAliq,
                               &TResumoImpostos::CarregarIcmsXCfopXUF,
                               &TResumoImpostos::CarregarIcmsXUFXNCMXCSTXAliquota,
                               &TResumoImpostos::CarregarIPIXCfop,
                               &TResumoImpostos::CarregarIPIXCfopXCST,
                               &TResumoImpostos::CarregarIPIXCfopXCSTXAliq,
                               &TResumoImpostos::CarregarIPIXNCMXCSTXAliq,
                               &TResumoImpostos::CarregarPISXCfopXCSTXAliq,
                               &TResumoImpostos::CarregarPISXCfopXCST,
                               &TResumoImpostos::CarregarPISXCfop,
                               &TResumoImpostos::CarregarPISXNCMXCSTXAliq,
                               &TResumoImpostos::CarregarCOFINSXCfopXCSTXAliq,
                               &TResumoImpostos::CarregarCOFINSXCfopXCST,
                               &TResumoImpostos::CarregarCOFINSXCfop,
                               &TResumoImpostos::CarregarCOFINSXNCMXCSTXAliq};
    for (TCarregar carregar : todos)
        for (TTipoIndOper tipo : {tdfNFEntrada, tdfNFSaida}) {
            EXPECT_TRUE(Resumo(carregar, tipo, {}, kIniResVazio, kFimResVazio).isEmpty());
            EXPECT_TRUE(
                Resumo(carregar, tipo, {}, kIniRes, kFimRes, QStringLiteral("12'3")).isEmpty());
        }
}

}  // namespace
