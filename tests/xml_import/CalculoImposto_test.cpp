// The item tax calculators without a database: ICMS by CST and CSOSN, ICMS-ST, exempt and
// "other" parts, the ten-thousandth rounding, IPI, PIS/COFINS and which items the DIFAL takes.

#include <gtest/gtest.h>

#include <QString>
#include <vector>

#include "TesteXml.h"
#include "U_CalculoIPI.h"
#include "U_CalculoImposto.h"
#include "U_CalculoPISCOFINS.h"
#include "U_VorstalException.h"

namespace {

// "27,72" as Currency; "" is zero.
Currency Moeda(const char* texto) {
    const QString t = QString::fromLatin1(texto);
    return t.isEmpty() ? Currency() : Currency::FromString(t);
}

struct CasoICMS {
    const char* nome;
    const char* sistema;
    const char* cst;
    double baseCalc, alq, alqST, alqMVA, alqRed, ipi, item;
    // Expected: BaseCalcICMS, AlqICMS, ValorICMS, BaseCalcICMSST, AlqICMSST, ValorICMSST,
    // ValorISENTAS, ValorOUTRAS.
    const char* bc;
    double alqIcms;
    const char* v;
    const char* bcST;
    double alqIcmsST;
    const char* vST;
    const char* isentas;
    const char* outras;
};

// Item 100.00 with IPI 10.00 and MVA 40 gives the ST base 154.00; at 12 % the own ICMS is 12.00
// and the ST at 18 % is 27.72 - 12.00 = 15.72.
const std::vector<CasoICMS> kCasosICMS = {
    {"cst00", "LEDRAVON01", "000", 0, 12, 18, 40, 0, 10, 100,  //
     "100", 12, "12", "", 0, "", "", ""},
    {"cst10_sem_icms_proprio_leva_st_inteiro", "LEDRAVON01", "010", 0, 0, 18, 40, 0, 10, 100, "100",
     0, "", "154", 18, "27,72", "", ""},
    {"cst10_st_menos_icms_proprio", "LEDRAVON01", "010", 0, 12, 18, 40, 0, 10, 100,  //
     "100", 12, "12", "154", 18, "15,72", "", ""},
    {"cst10_mva_zero_base_item_mais_ipi", "LEDRAVON01", "010", 0, 0, 18, 0, 0, 10, 100,  //
     "100", 0, "", "110", 18, "19,8", "", ""},
    {"cst10_mva_negativa_base_item_mais_ipi", "LEDRAVON01", "010", 0, 0, 18, -5, 0, 10, 100, "100",
     0, "", "110", 18, "19,8", "", ""},
    {"cst10_sem_aliquota_st_base_sem_valor", "LEDRAVON01", "010", 0, 12, 0, 40, 0, 10, 100, "100",
     12, "12", "154", 0, "", "", ""},
    {"cst10_icms_proprio_acima_do_st_negativo", "LEDRAVON01", "010", 0, 18, 12, 0, 0, 0, 100, "100",
     18, "18", "100", 12, "-6", "", ""},
    {"cst20_base_acima_do_item_sem_isentas", "LEDRAVON01", "020", 120, 12, 0, 0, 0, 0, 100, "120",
     12, "14,4", "", 0, "", "", ""},
    {"cst20_reducao", "LEDRAVON01", "020", 100, 12, 0, 0, 40, 0, 100,  //
     "60", 12, "7,2", "", 0, "", "40", ""},
    {"cst20_xml_base_dada_sem_reducao", "volmerik", "020", 60, 12, 0, 0, 40, 0, 100,  //
     "60", 12, "7,2", "", 0, "", "40", ""},
    {"cst30", "LEDRAVON01", "030", 0, 12, 18, 40, 0, 10, 100,  //
     "", 0, "", "154", 18, "15,72", "100", ""},
    {"cst40", "LEDRAVON01", "040", 0, 12, 18, 40, 0, 10, 100,  //
     "", 0, "", "", 0, "", "100", ""},
    {"cst41", "LEDRAVON01", "041", 0, 12, 18, 40, 0, 10, 100,  //
     "", 0, "", "", 0, "", "100", ""},
    {"cst60_com_origem", "LEDRAVON01", "260", 0, 12, 18, 40, 0, 10, 100,  //
     "", 0, "", "", 0, "", "", "100"},
    {"cst90", "LEDRAVON01", "090", 0, 12, 18, 40, 0, 10, 100,  //
     "", 0, "", "", 0, "", "", "100"},
    {"cst70_base_com_mva", "LEDRAVON01", "070", 0, 12, 18, 40, 0, 10, 100,  //
     "", 0, "", "154", 0, "15,72", "100", ""},
    {"cst70_xml_base_no_item", "VOLMERIK  ", "070", 0, 12, 18, 40, 0, 10, 100,  //
     "", 0, "", "100", 0, "6", "100", ""},
    {"cst02_sem_regra", "LEDRAVON01", "002", 100, 12, 18, 40, 10, 10, 100,  //
     "", 0, "", "", 0, "", "", ""},
    {"cst61_sem_regra", "LEDRAVON01", "061", 100, 12, 18, 40, 10, 10, 100,  //
     "", 0, "", "", 0, "", "", ""},
    {"csosn300_origem3_cst00", "LEDRAVON01", "300", 0, 12, 0, 0, 0, 0, 100,  //
     "", 0, "", "100", 0, "", "", "100"},
    {"csosn400", "LEDRAVON01", "400", 0, 12, 0, 0, 0, 0, 100,  //
     "", 0, "", "100", 0, "", "", "100"},
    {"csosn500", "LEDRAVON01", "500", 0, 12, 0, 0, 0, 0, 100,  //
     "", 0, "", "100", 0, "", "", "100"},
    {"csosn201_st_menos_icms_proprio", "LEDRAVON01", "201", 0, 12, 18, 40, 0, 10, 100,  //
     "", 0, "", "154", 18, "15,72", "", "100"},
    {"csosn101_origem_1_e_cst", "LEDRAVON01", "101", 0, 0, 0, 0, 0, 0, 50,  //
     "", 0, "", "50", 0, "", "", "50"},
    // Exact halves of a ten-thousandth: 50 % of 0.03125 is 0.015625 (156.25 ten-thousandths,
    // kept below .5 to check nothing drifts up), 0.03125 itself is 312.5 (down to even 312),
    // 50 % of 0.1875 is 937.5 (up to even 938).
    {"meio_decimo_de_milesimo_para_o_par_abaixo", "LEDRAVON01", "000", 0, 50, 0, 0, 0, 0, 0.03125,
     "0,0312", 50, "0,0156", "", 0, "", "", ""},
    {"meio_decimo_de_milesimo_para_o_par_acima", "LEDRAVON01", "000", 0, 50, 0, 0, 0, 0, 0.1875,
     "0,1875", 50, "0,0938", "", 0, "", "", ""},
};

class CalculoImposto : public ::testing::TestWithParam<CasoICMS> {};

TEST_P(CalculoImposto, CalculaICMSPreencheORegistro) {
    const CasoICMS& c = GetParam();
    TCalculoImposto calc(nullptr);
    // BaseCalcST and AlqRedST are not read: odd values must change nothing.
    calc.CalculaICMS(QString::fromLatin1(c.sistema), QString::fromLatin1(c.cst), c.baseCalc, 999,
                     c.alq, c.alqST, c.alqMVA, c.alqRed, 77, c.ipi, c.item);
    const TCalculoImposto::TRecICMS& r = calc.outRecICMS();
    EXPECT_EQ(r.BaseCalcICMS, Moeda(c.bc)) << r.BaseCalcICMS.ToString().toStdString();
    EXPECT_DOUBLE_EQ(r.AlqICMS, c.alqIcms);
    EXPECT_EQ(r.ValorICMS, Moeda(c.v)) << r.ValorICMS.ToString().toStdString();
    EXPECT_EQ(r.BaseCalcICMSST, Moeda(c.bcST)) << r.BaseCalcICMSST.ToString().toStdString();
    EXPECT_DOUBLE_EQ(r.AlqICMSST, c.alqIcmsST);
    EXPECT_EQ(r.ValorICMSST, Moeda(c.vST)) << r.ValorICMSST.ToString().toStdString();
    EXPECT_EQ(r.ValorISENTAS, Moeda(c.isentas)) << r.ValorISENTAS.ToString().toStdString();
    EXPECT_EQ(r.ValorOUTRAS, Moeda(c.outras)) << r.ValorOUTRAS.ToString().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Casos, CalculoImposto, ::testing::ValuesIn(kCasosICMS),
                         [](const ::testing::TestParamInfo<CasoICMS>& i) {
                             return std::string(i.param.nome);
                         });

TEST(CalculoImpostoFalhas, CodigoNaoInteiroLevantaErroEMantemORegistro) {
    TCalculoImposto calc(nullptr);
    calc.CalculaICMS(QStringLiteral("LEDRAVON01"), QStringLiteral("000"), 0, 0, 12, 0, 0, 0, 0, 0,
                     100);
    for (const char* cst : {"", "0A0", "1 0"}) {
        EXPECT_THROW(calc.CalculaICMS(QStringLiteral("LEDRAVON01"), QString::fromLatin1(cst), 0, 0,
                                      12, 0, 0, 0, 0, 0, 50),
                     EVorstalError)
            << cst;
        EXPECT_EQ(calc.outRecICMS().ValorICMS, Moeda("12")) << cst;
    }
    TCalculoIPI ipi(nullptr);
    EXPECT_THROW(ipi.CalculaIPI(QString(), QStringLiteral("x"), 10, 100, 0), EVorstalError);
    TCalculoPISCOFINS pis(nullptr);
    EXPECT_THROW(pis.CalculaPISCOFINS(QString(), QString(), 1.65, 7.6, 100), EVorstalError);
}

TEST(CalculoImpostoBase, CompletaBasesAliquotasEValores) {
    TCalculoImposto calc(nullptr);
    // Zero bases take the item (ST: item + IPI), zero rates the NF-e's; the ICMS follows from
    // base and rate, the ST rate from the ST base and value.
    calc.CalculaBase(0, 200, 0, 20, 0, 12, 0, 0, 0, 11, 35, QStringLiteral("xx"));
    const auto& r = calc.outRecICMS();
    EXPECT_EQ(r.BaseCalcICMS, Moeda("200"));
    EXPECT_EQ(r.BaseCalcICMSST, Moeda("220"));
    EXPECT_DOUBLE_EQ(r.AlqICMS, 12);
    EXPECT_EQ(r.ValorICMS, Moeda("24"));
    EXPECT_DOUBLE_EQ(r.AlqICMSST, 5);
    EXPECT_EQ(r.ValorICMSST, Moeda("11"));
    EXPECT_EQ(r.ValorISENTAS, Currency());
    EXPECT_EQ(r.ValorOUTRAS, Currency());
    // Given rates win over the NF-e's; a given value is recomputed from base and rate.
    calc.CalculaBase(150, 200, 160, 0, 7, 12, 10, 20, 99, 99, 0, QString());
    EXPECT_EQ(calc.outRecICMS().ValorICMS, Moeda("10,5"));
    EXPECT_EQ(calc.outRecICMS().ValorICMSST, Moeda("16"));
}

TEST(CalculoImpostoIPI, SoCST00E50Tributam) {
    struct Caso {
        const char* cst;
        bool tributa;
    };
    for (const Caso c : {Caso{"00", true}, Caso{"0", true}, Caso{"50", true}, Caso{"49", false},
                         Caso{"99", false}, Caso{"01", false}}) {
        TCalculoIPI ipi(nullptr);
        ipi.CalculaIPI(QString(), QString::fromLatin1(c.cst), 10, 250.5, 1234);
        const auto& r = ipi.outRecIPI();
        EXPECT_EQ(r.BaseCalcIPI, c.tributa ? Moeda("250,5") : Currency()) << c.cst;
        EXPECT_EQ(r.ValorIPI, c.tributa ? Moeda("25,05") : Currency()) << c.cst;
        EXPECT_DOUBLE_EQ(r.AlqIPI, c.tributa ? 10 : 0) << c.cst;
    }
}

TEST(CalculoImpostoPISCOFINS, FaixasTributadasDoCST) {
    for (const char* cst : {"01", "05", "50", "56", "60", "67"}) {
        TCalculoPISCOFINS pc(nullptr);
        pc.CalculaPISCOFINS(QString(), QString::fromLatin1(cst), 1.65, 7.6, 1000);
        const auto& r = pc.outRecPISCOFINS();
        EXPECT_EQ(r.BaseCalcPIS, Moeda("1000")) << cst;
        EXPECT_EQ(r.BaseCalcCOFINS, Moeda("1000")) << cst;
        EXPECT_EQ(r.ValorPIS, Moeda("16,5")) << cst;
        EXPECT_EQ(r.ValorCOFINS, Moeda("76")) << cst;
        EXPECT_DOUBLE_EQ(r.AlqPIS, 1.65) << cst;
        EXPECT_DOUBLE_EQ(r.AlqCOFINS, 7.6) << cst;
    }
    for (const char* cst : {"06", "08", "49", "57", "70", "75", "98", "99"}) {
        TCalculoPISCOFINS pc(nullptr);
        pc.CalculaPISCOFINS(QString(), QString::fromLatin1(cst), 1.65, 7.6, 1000);
        const auto& r = pc.outRecPISCOFINS();
        EXPECT_EQ(r.BaseCalcPIS, Currency()) << cst;
        EXPECT_EQ(r.ValorPIS, Currency()) << cst;
        EXPECT_EQ(r.ValorCOFINS, Currency()) << cst;
        EXPECT_DOUBLE_EQ(r.AlqPIS + r.AlqCOFINS, 0) << cst;
    }
}

// Outputs left by an earlier item, so that an item the DIFAL does not take shows they stay.
void PrepararDifalAnterior(TCalculoImposto& calc) {
    calc.SetAlqInterestadual(4);
    calc.SetICMSInterestadual(40);
    calc.SetICMSInterno(170);
    calc.SetDiferencial(13);
    calc.SetParticipanteSN(false);
    calc.SetBaseDiferencial(1000);
    calc.SetAlqInterna(17.123456);
}

TEST(CalculoImpostoDiferencial, SoCFOP2x5xComCST00_20_40Qualifica) {
    struct Caso {
        const char* cfop;
        const char* cstProduto;
        bool qualifica;
    };
    for (const Caso c :
         {Caso{"2551", "000", true}, Caso{"2556", "020", true}, Caso{"2653", "140", true},
          Caso{"1556", "000", false}, Caso{"2102", "000", false}, Caso{"2403", "000", false},
          Caso{"2556", "060", false}, Caso{"25", "000", false}}) {
        TCalculoImposto calc(nullptr);
        PrepararDifalAnterior(calc);
        calc.SetCFOP(QString::fromLatin1(c.cfop));
        calc.SetCstProduto(QString::fromLatin1(c.cstProduto));
        // Not a Simples supplier: the NF-e's rate and ICMS, no lookup.
        calc.CalculaDiferencial(QStringLiteral("E"), QStringLiteral("P"), 12, 120);
        const std::string caso = std::string(c.cfop) + "/" + c.cstProduto;
        if (c.qualifica) {
            EXPECT_DOUBLE_EQ(calc.AlqInterestadual(), 12) << caso;
            EXPECT_DOUBLE_EQ(calc.ICMSInterestadual(), 120) << caso;
            EXPECT_DOUBLE_EQ(calc.AlqInterna(), 17.1234) << caso;
            EXPECT_DOUBLE_EQ(calc.ICMSInterno(), 171.23) << caso;
            EXPECT_DOUBLE_EQ(calc.Diferencial(), 17.1234 - 12) << caso;
        } else {
            EXPECT_DOUBLE_EQ(calc.Diferencial(), 0) << caso;
            EXPECT_DOUBLE_EQ(calc.AlqInterestadual(), 4) << caso;
            EXPECT_DOUBLE_EQ(calc.ICMSInterestadual(), 40) << caso;
            EXPECT_DOUBLE_EQ(calc.ICMSInterno(), 170) << caso;
            EXPECT_DOUBLE_EQ(calc.AlqInterna(), 17.123456) << caso;
        }
    }
}

TEST(CalculoImpostoDiferencial, CstEntradaSoEConvertidoParaFornecedorSimples) {
    TCalculoImposto calc(nullptr);
    calc.SetCFOP(QStringLiteral("2556"));
    calc.SetCstProduto(QStringLiteral("000"));
    calc.SetCstEnt(QStringLiteral("abc"));
    calc.SetBaseDiferencial(100);
    calc.SetAlqInterna(18);
    calc.CalculaDiferencial(QString(), QString(), 7, 7);
    EXPECT_DOUBLE_EQ(calc.Diferencial(), 11);
    calc.SetParticipanteSN(true);
    EXPECT_THROW(calc.CalculaDiferencial(QString(), QString(), 7, 7), EVorstalError);
    EXPECT_DOUBLE_EQ(calc.Diferencial(), 11);
}

}  // namespace
