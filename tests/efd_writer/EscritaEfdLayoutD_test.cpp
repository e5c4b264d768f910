// The record layouts of block D on their own: a row of values formatted as its line, the hooks
// of the documents and their PIS and COFINS, and the kinds each layout is declared for.

#include <gtest/gtest.h>

#include <QStringList>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "TesteEscritaEfd.h"
#include "U_LayOutSPEDBlocoD.h"
#include "U_VorstalException.h"

namespace {

using EscritaEfdTeste::EscreverLinha;
using EscritaEfdTeste::FabricaLayout;
using EscritaEfdTeste::TFabricaLayoutTipo;
using EscritaEfdTeste::TValoresLinha;

}  // namespace

// Block D layouts format rows of named text values into lines, and the results are compared
// character by character with the expected text. Rows used by several cases are prepared first,
// then a table joins each with a factory already bound to a file kind, and one loop builds the
// layout, writes the line and compares it. A second test looks at what a layout does for a kind it
// does not serve: D190 refuses to be created, while others are created with no fields.
TEST(EscritaEfdLayoutD, LinhasDosRegistros) {
    // The layout does the filling: COD_SIT "8" becomes 08 and NUM_DOC "1234" becomes 000001234.
    // COD_DOC and FLG_OPER are the keys that must stay out of the line. The same row serves the
    // field count at the end of the test.
    const TValoresLinha documento = {
        {"IND_OPER", QStringLiteral("0")},      {"IND_EMIT", QStringLiteral("1")},
        {"COD_PART", QStringLiteral("P1")},     {"COD_MOD", QStringLiteral("57")},
        {"COD_SIT", QStringLiteral("8")},       {"NUM_DOC", QStringLiteral("1234")},
        {"DT_DOC", QStringLiteral("02032024")}, {"VL_DOC", QStringLiteral("100,50")},
        {"COD_INF", QStringLiteral("0")},       {"COD_DOC", QStringLiteral("99")},
        {"FLG_OPER", QStringLiteral("6")}};
    // The nature is the one thing that varies, because a missing one and "00" must give the same
    // empty field. VL_PIS "1,6583" keeps its four decimals here, and ALIQ_PIS "1,65" is extended
    // to 1,6500.
    const auto pis = [](const QString& natureza) {
        return TValoresLinha{
            {"IND_NAT_FRT", QStringLiteral("0")}, {"VL_ITEM", QStringLiteral("100,50")},
            {"CST_PIS", QStringLiteral("1")},     {"NAT_BC_CRED", natureza},
            {"ALIQ_PIS", QStringLiteral("1,65")}, {"VL_PIS", QStringLiteral("1,6583")}};
    };
    // One row feeds both kinds of D500, so any difference between the two expected lines comes
    // from the layout: the ICMS/IPI line has two more empty fields at the end. COD_DOC and FLG_DOC
    // are not written.
    const TValoresLinha comunicacao = {
        {"IND_OPER", QStringLiteral("0")},      {"COD_SIT", QStringLiteral("0")},
        {"DT_DOC", QStringLiteral("05032024")}, {"DT_A_P", QStringLiteral("05032024")},
        {"VL_DOC", QStringLiteral("100,5")},    {"COD_DOC", QStringLiteral("99")},
        {"FLG_DOC", QStringLiteral("2")}};
    // An amount given as zero differs from one left out: in D190, VL_RED_BC "0" is written 0,00
    // while the two amounts before it stay empty. A nature of "01" is kept in D105, whereas "00"
    // is blanked in D501.
    const struct {
        const char* nome;
        TFabricaLayoutTipo criar;
        TValoresLinha valores;
        QString linha;
    } casos[] = {
        // COD_INF "0" empty, number and situation filled with zeros, keys not written.
        {"D100", FabricaLayout<TLayOutSPEDD100>(tpsIcmsIpi), documento,
         QStringLiteral("|D100|0|1|P1|57|08|||000001234||02032024||||100,50|||||||||")},
        {"D101 sem natureza", FabricaLayout<TLayOutSPEDD101>(tpsPisCofins), pis(QString()),
         QStringLiteral("|D101|0|100,50|01|||1,6500|1,6583||")},
        {"D101 natureza 00", FabricaLayout<TLayOutSPEDD101>(tpsPisCofins),
         pis(QStringLiteral("00")), QStringLiteral("|D101|0|100,50|01|||1,6500|1,6583||")},
        {"D105 natureza 01",
         FabricaLayout<TLayOutSPEDD105>(tpsPisCofins),
         {{"IND_NAT_FRT", QStringLiteral("0")},
          {"VL_ITEM", QStringLiteral("10")},
          {"CST_COFINS", QStringLiteral("50")},
          {"NAT_BC_CRED", QStringLiteral("01")}},
         QStringLiteral("|D105|0|10,00|50|01|||||")},
        {"D501 natureza 00",
         FabricaLayout<TLayOutSPEDD501>(tpsPisCofins),
         {{"CST_PIS", QStringLiteral("50")},
          {"VL_ITEM", QStringLiteral("10")},
          {"NAT_BC_CRED", QStringLiteral("00")}},
         QStringLiteral("|D501|50|10,00||||||")},
        // The date as a number regains its leading zero; text is written as it stands.
        {"D500 ICMS/IPI", FabricaLayout<TLayOutSPEDD500>(tpsIcmsIpi), comunicacao,
         QStringLiteral("|D500|0||||00||||05032024|05032024|100,50|||||||||||||")},
        {"D500 Contribuicoes", FabricaLayout<TLayOutSPEDD500>(tpsPisCofins), comunicacao,
         QStringLiteral("|D500|0||||00||||05032024|05032024|100,50|||||||||||")},
        {"D190",
         FabricaLayout<TLayOutSPEDD190>(tpsContimatic),
         {{"CST_ICMS", QStringLiteral("0")},
          {"CFOP", QStringLiteral("1353")},
          {"ALIQ_ICMS", QStringLiteral("12")},
          {"VL_OPR", QStringLiteral("100,5")},
          {"VL_RED_BC", QStringLiteral("0")}},
         QStringLiteral("|D190|000|1353|12,00|100,50|||0,00||")},
        {"D590",
         FabricaLayout<TLayOutSPEDD590>(tpsIcmsIpi),
         {{"CST_ICMS", QStringLiteral("20")},
          {"CFOP", QStringLiteral("1303")},
          {"VL_OPR", QStringLiteral("7,1")}},
         QStringLiteral("|D590|020|1303||7,10|||||||")},
        {"D990",
         FabricaLayout<TLayOutSPEDD990>(tpsIcmsIpi),
         {{"QTD_LIN_D", QStringLiteral("9")}},
         QStringLiteral("|D990|9|")},
    };
    // The case name is attached to any mismatch reported for that line.
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        auto lout = caso.criar();
        EXPECT_EQ(EscreverLinha(*lout, caso.valores).toStdString(), caso.linha.toStdString());
    }
    // 23 fields after the line-start mark.
    auto d100 = FabricaLayout<TLayOutSPEDD100>(tpsPisCofins)();
    // Each of the 23 fields closes with a bar and one more opens the line, hence 24. For this kind
    // just the width is checked, not the contents.
    EXPECT_EQ(EscreverLinha(*d100, documento).count(QLatin1Char('|')), 24);
}

TEST(EscritaEfdLayoutD, TiposDeArquivo) {
    try {
        // The final pair of parentheses runs the factory, so the layout is built inside the try
        // block and its exception is caught here.
        FabricaLayout<TLayOutSPEDD190>(tpsPisCofins)();
        ADD_FAILURE() << "D190 criado para EFD Contribuições";
    } catch (const EVorstalException& e) {
        // The message is compared word for word, so a change to its text in the layout has to be
        // repeated here.
        EXPECT_EQ(e.Message.toStdString(),
                  "O Bloco D190 não tempo Implementação para este modelo.");
    }
    // Reads the count while the temporary layout still exists; no pointer into it is kept.
    const auto campos = [](const TFabricaLayoutTipo& criar) {
        return criar()->DataSetLayOut()->FieldCount();
    };
    // Compares the two kinds with each other, so a field added to both needs no change here.
    EXPECT_EQ(campos(FabricaLayout<TLayOutSPEDD190>(tpsContimatic)),
              campos(FabricaLayout<TLayOutSPEDD190>(tpsIcmsIpi)));
    // Unlike D190, these layouts can be created for a kind they do not serve and simply declare
    // nothing.
    EXPECT_EQ(campos(FabricaLayout<TLayOutSPEDD010>(tpsIcmsIpi)), 0);
    EXPECT_EQ(campos(FabricaLayout<TLayOutSPEDD590>(tpsPisCofins)), 0);
    // D500 and D600 differ per file kind; D500 keeps the document's whole key (four fields) in
    // the row besides the written ones.
    EXPECT_EQ(campos(FabricaLayout<TLayOutSPEDD500>(tpsPisCofins)), 26);
    // Without the four key fields this leaves 24 written, against 22 for Contribuições, the same
    // gap of two as between the D500 lines above.
    EXPECT_EQ(campos(FabricaLayout<TLayOutSPEDD500>(tpsIcmsIpi)), 28);
    EXPECT_EQ(campos(FabricaLayout<TLayOutSPEDD600>(tpsPisCofins)), 19);
    EXPECT_EQ(campos(FabricaLayout<TLayOutSPEDD600>(tpsContimatic)), 18);
}
