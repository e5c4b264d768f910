// The record layouts of block F on their own: a row of values formatted as its line.

#include <gtest/gtest.h>

#include <QStringList>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "TesteEscritaEfd.h"
#include "U_LayOutSPEDBlocoF.h"

namespace {

using EscritaEfdTeste::EscreverLinha;
using EscritaEfdTeste::FabricaLayout;
using EscritaEfdTeste::TFabricaLayout;
using EscritaEfdTeste::TValoresLinha;

// Block F layouts are fed rows of named text values and the lines they format are compared with
// the expected text. OperacaoF and BemF build the longer rows and leave open the nature of the
// credit base, whose blank and zero forms are the main thing varied. Line templates with
// placeholders take the expected form of those same fields. One loop writes each line for
// Contribuições and then creates the layout again for ICMS/IPI, where it must declare no fields.
TValoresLinha OperacaoF(const QString& natureza) {
    // The same kind of number is given and written with different decimals: VL_OPER "100" becomes
    // 100,00, the bases become 100,0000, the rate "1,65" becomes 1,6500 and the PIS value stays
    // 1,65. Both CST values "1" are filled to 01.
    return {{"IND_OPER", QStringLiteral("0")},
            {"COD_PART", QStringLiteral("P1")},
            {"DT_OPER", QStringLiteral("05032024")},
            {"VL_OPER", QStringLiteral("100")},
            {"CST_PIS", QStringLiteral("1")},
            {"VL_BC_PIS", QStringLiteral("100")},
            {"ALIQ_PIS", QStringLiteral("1,65")},
            {"VL_PIS", QStringLiteral("1,65")},
            {"CST_COFINS", QStringLiteral("1")},
            {"VL_BC_COFINS", QStringLiteral("100")},
            {"ALIQ_COFINS", QStringLiteral("7,6")},
            {"VL_COFINS", QStringLiteral("7,6")},
            {"NAT_BC_CRED", natureza}};
}

// One row serves F120 and F130, which share the asset and base fields. The description is empty
// unless a case sets it, and the month of acquisition is not part of the row, so a case that needs
// it appends it.
TValoresLinha BemF(const QString& natureza, const QString& descricao = QString()) {
    return {{"NAT_BC_CRED", natureza},
            {"IDENT_BEM_IMOB", QStringLiteral("1")},
            {"IND_ORIG_CRED", QStringLiteral("0")},
            {"IND_UTIL_BEM_IMOB", QStringLiteral("1")},
            {"CST_PIS", QStringLiteral("50")},
            {"VL_BC_PIS", QStringLiteral("12,5")},
            {"CST_COFINS", QStringLiteral("50")},
            {"DESC_BEM_IMOB", descricao}};
}

}  // namespace

// The factories here are not bound to a kind, which lets the loop build the same layout for two of
// them.
TEST(EscritaEfdLayoutF, LinhasDosRegistros) {
    // The placeholder is the nature of the credit base. A missing one, "0" and "00" must all leave
    // it empty, while "3" is written 03.
    const QString operacao = QStringLiteral(
        "|F100|0|P1||05032024|100,00|01|100,0000|1,6500|1,65|01|100,0000|7,6000|"
        "7,60|%1|||||");
    // The first placeholder is the nature and the second the description, which is the last field
    // of the line.
    const QString bem120 = QStringLiteral("|F120|%1|01|0|1|||50|12,50|||50||||||%2|");
    // The second placeholder is the month of acquisition. It is not left blank when the row lacks
    // it: the line then holds 000000.
    const QString bem130 = QStringLiteral("|F130|%1|01|0|1|%2|||||50|12,50|||50|||||||");
    // Fifty characters over the limit, so a description written whole would differ from the
    // expected one.
    const QString longa = QString(250, QLatin1Char('x'));
    // Filling depends on the field, not on the value: in F600, IND_NAT_RET "1" becomes 01 but
    // IND_NAT_REC "1" stays 1. In F800 a credit code "1" becomes 001 and "101" is unchanged, while
    // PA_CONT_CRED "22024" becomes 022024. F001 writes 1 when the row is empty, and F150 replaces
    // a missing nature with 18 where F100 to F130 leave it blank.
    const struct {
        const char* nome;
        TFabricaLayout criar;
        TValoresLinha valores;
        QString linha;
    } casos[] = {
        {"F001 de linha vazia", FabricaLayout<TLayOutSPEDF001>(), {}, QStringLiteral("|F001|1|")},
        {"F010",
         FabricaLayout<TLayOutSPEDF010>(),
         {{"CNPJ", QStringLiteral("123")}},
         QStringLiteral("|F010|00000000000123|")},
        {"F100 natureza 00", FabricaLayout<TLayOutSPEDF100>(), OperacaoF(QStringLiteral("00")),
         operacao.arg(QString())},
        {"F100 natureza 0", FabricaLayout<TLayOutSPEDF100>(), OperacaoF(QStringLiteral("0")),
         operacao.arg(QString())},
        {"F100 sem natureza", FabricaLayout<TLayOutSPEDF100>(), OperacaoF(QString()),
         operacao.arg(QString())},
        {"F100 natureza 3", FabricaLayout<TLayOutSPEDF100>(), OperacaoF(QStringLiteral("3")),
         operacao.arg(QStringLiteral("03"))},
        {"F120 natureza 00", FabricaLayout<TLayOutSPEDF120>(), BemF(QStringLiteral("00")),
         bem120.arg(QString(), QString())},
        // The description is cut to 200 characters.
        {"F120 descrição longa", FabricaLayout<TLayOutSPEDF120>(), BemF(QStringLiteral("9"), longa),
         bem120.arg(QStringLiteral("09"), longa.left(200))},
        {"F130 sem natureza", FabricaLayout<TLayOutSPEDF130>(), BemF(QString()),
         bem130.arg(QString(), QStringLiteral("000000"))},
        // The month of acquisition keeps its leading zero.
        {"F130 março", FabricaLayout<TLayOutSPEDF130>(),
         [] {
             // The table needs a single expression for the row, so this lambda is called on the
             // spot: it takes the common asset row, adds the month and returns the result.
             TValoresLinha v = BemF(QStringLiteral("10"));
             v.push_back({"MES_OPER_AQUIS", QStringLiteral("032024")});
             return v;
         }(),
         bem130.arg(QStringLiteral("10"), QStringLiteral("032024"))},
        // An empty nature takes "18"; VL_BC_EST is zero-filled to 15 characters.
        {"F150 sem natureza",
         FabricaLayout<TLayOutSPEDF150>(),
         {{"VL_TOT_EST", QStringLiteral("12,5")},
          {"VL_BC_EST", QStringLiteral("12,5")},
          {"CST_PIS", QStringLiteral("50")},
          {"ALIQ_PIS", QStringLiteral("1,65")},
          {"CST_COFINS", QStringLiteral("50")}},
         QStringLiteral("|F150|18|12,50||12,50||50|1,6500||50|||||")},
        {"F500 CFOP 5102",
         FabricaLayout<TLayOutSPEDF500>(),
         {{"VL_REC_CAIXA", QStringLiteral("1000")},
          {"CST_PIS", QStringLiteral("1")},
          {"CST_COFINS", QStringLiteral("1")},
          {"CFOP", QStringLiteral("5102")}},
         QStringLiteral("|F500|1000,00|01|||||01||||||5102|||")},
        {"F550 CFOP 5102",
         FabricaLayout<TLayOutSPEDF550>(),
         {{"VL_REC_COMP", QStringLiteral("12,5")},
          {"CST_PIS", QStringLiteral("1")},
          {"CST_COFINS", QStringLiteral("1")},
          {"CFOP", QStringLiteral("5102")}},
         QStringLiteral("|F550|12,50|01|||||01||||||5102|||")},
        {"F525",
         FabricaLayout<TLayOutSPEDF525>(),
         {{"VL_REC", QStringLiteral("10")},
          {"IND_REC", QStringLiteral("2")},
          {"VL_REC_DET", QStringLiteral("10")},
          {"CST_PIS", QStringLiteral("1")},
          {"CST_COFINS", QStringLiteral("1")}},
         QStringLiteral("|F525|10,00|02||||10,00|01|01|||")},
        {"F600 natureza 1",
         FabricaLayout<TLayOutSPEDF600>(),
         {{"IND_NAT_RET", QStringLiteral("1")},
          {"DT_RET", QStringLiteral("5032024")},
          {"VL_BC_RET", QStringLiteral("12,5")},
          {"VL_RET", QStringLiteral("12,5")},
          {"IND_NAT_REC", QStringLiteral("1")},
          {"CNPJ", QStringLiteral("11222333000181")},
          {"IND_DEC", QStringLiteral("0")}},
         QStringLiteral("|F600|01|05032024|12,5000|12,50||1|11222333000181|||0|")},
        {"F700",
         FabricaLayout<TLayOutSPEDF700>(),
         {{"IND_ORI_DED", QStringLiteral("1")},
          {"IND_NAT_DED", QStringLiteral("0")},
          {"VL_DED_PIS", QStringLiteral("12,5")}},
         QStringLiteral("|F700|01|0|12,50|||||")},
        {"F800 crédito 1",
         FabricaLayout<TLayOutSPEDF800>(),
         {{"IND_NAT_EVEN", QStringLiteral("1")},
          {"DT_EVEN", QStringLiteral("5032024")},
          {"CNPJ_SUCED", QStringLiteral("11222333000181")},
          {"PA_CONT_CRED", QStringLiteral("22024")},
          {"COD_CRED", QStringLiteral("1")},
          {"VL_CRED_PIS", QStringLiteral("12,5")}},
         QStringLiteral("|F800|01|05032024|11222333000181|022024|001|12,50|||")},
        {"F800 crédito 101",
         FabricaLayout<TLayOutSPEDF800>(),
         {{"IND_NAT_EVEN", QStringLiteral("1")},
          {"DT_EVEN", QStringLiteral("05032024")},
          {"PA_CONT_CRED", QStringLiteral("022024")},
          {"COD_CRED", QStringLiteral("101")}},
         QStringLiteral("|F800|01|05032024||022024|101||||")},
        {"F990",
         FabricaLayout<TLayOutSPEDF990>(),
         {{"QTD_LIN_F", QStringLiteral("12")}},
         QStringLiteral("|F990|12|")},
    };
    // The trace covers both checks below, so a wrong line and an unexpected field count are each
    // reported under the case name.
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // The kind is chosen here, when the factory runs. The layout made for the line is separate
        // from the one counted afterwards.
        auto lout = caso.criar(tpsPisCofins);
        EXPECT_EQ(EscreverLinha(*lout, caso.valores, true).toStdString(), caso.linha.toStdString());
        // Declared for EFD Contribuições only.
        EXPECT_EQ(caso.criar(tpsIcmsIpi)->DataSetLayOut()->FieldCount(), 0);
    }
}
