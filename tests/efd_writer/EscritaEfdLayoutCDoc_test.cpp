// The invoice records of block C on their own: a row of values formatted as its line, the hooks
// of the document and the item, a document line read back, and the kinds each layout is
// declared for.

#include <gtest/gtest.h>

#include <QStringList>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "TesteEscritaEfd.h"
#include "U_LayOutSPEDBlocoC.h"

namespace {

using EscritaEfdTeste::EscreverLinha;
using EscritaEfdTeste::FabricaLayout;
using EscritaEfdTeste::TFabricaLayoutTipo;
using EscritaEfdTeste::TValoresLinha;

// Block C layouts are built for a given file kind, fed a row of named text values and compared
// with the exact line they format. Documento and Item supply the rows shared by the C100 and C170
// cases, and their arguments select the behaviour being checked. Another test goes the opposite
// way, loading a C100 line into the layout's data set and reading fields back. The last one counts
// the fields a layout declares, where zero means it has none for that kind. Each case creates its
// own layout, so no row carries over to the next.
TValoresLinha Documento(const QString& cfop5929) {
    // Values go in unformatted, so padding and decimals in the expected line come from the layout:
    // COD_MOD "1" is written 01, COD_SIT "0" is written 00 and VL_DOC "110" is written 110,00.
    // COD_DOC and COD_FATURA_NF have no place in the line, so 77 or DP-1 showing up there fails
    // the case.
    TValoresLinha v = {
        {"IND_OPER", QStringLiteral("1")},      {"IND_EMIT", QStringLiteral("0")},
        {"COD_PART", QStringLiteral("P1")},     {"COD_MOD", QStringLiteral("1")},
        {"COD_SIT", QStringLiteral("0")},       {"SER", QStringLiteral("1")},
        {"NUM_DOC", QStringLiteral("123")},     {"DT_DOC", QStringLiteral("05032024")},
        {"DT_E_S", QStringLiteral("05032024")}, {"VL_DOC", QStringLiteral("110")},
        {"IND_PGTO", QStringLiteral("0")},      {"VL_MERC", QStringLiteral("100")},
        {"IND_FRT", QStringLiteral("9")},       {"VL_BC_ICMS", QStringLiteral("100")},
        {"VL_ICMS", QStringLiteral("18")},      {"VL_BC_ICMS_ST", QStringLiteral("5")},
        {"VL_ICMS_ST", QStringLiteral("1")},    {"VL_IPI", QStringLiteral("10")},
        {"VL_PIS", QStringLiteral("1,65")},     {"VL_COFINS", QStringLiteral("7,6")},
        {"VL_PIS_ST", QStringLiteral("2")},     {"VL_COFINS_ST", QStringLiteral("3")},
        {"COD_DOC", QStringLiteral("77")},      {"COD_FATURA_NF", QStringLiteral("DP-1")}};
    // An empty argument leaves the field out of the row altogether, which is a different input
    // from "N". Both are expected to write the taxes; "S" suppresses them.
    if (!cfop5929.isEmpty())
        v.emplace_back("CFOP_5929", cfop5929);
    return v;
}

// The nature goes to COD_NAT, which the expected C170 line leaves empty even for "1234". The
// quantity feeds both the PIS and the COFINS base, so one argument shows up twice in the line:
// "1,5" gives 1,500 in both places and "0" gives two empty fields.
TValoresLinha Item(const QString& natureza, const QString& quantidade) {
    return {{"NUM_ITEM", QStringLiteral("1")},
            {"COD_ITEM", QStringLiteral("P1")},
            {"QTD", QStringLiteral("2")},
            {"UNID", QStringLiteral("UN")},
            {"VL_ITEM", QStringLiteral("100")},
            {"CST_ICMS", QStringLiteral("20")},
            {"CFOP", QStringLiteral("5102")},
            {"COD_NAT", natureza},
            {"CST_PIS", QStringLiteral("1")},
            {"QUANT_BC_PIS", quantidade},
            {"ALIQ_PIS_QUANT", QStringLiteral("0")},
            {"CST_COFINS", QStringLiteral("1")},
            {"QUANT_BC_COFINS", quantidade}};
}

}  // namespace

TEST(EscritaEfdLayoutCDoc, LinhasDosRegistros) {
    // The first placeholder spans the four fields from VL_BC_ICMS to VL_ICMS_ST and the second the
    // four from VL_PIS to VL_COFINS_ST, with VL_IPI between them. Each argument must therefore
    // carry exactly three bars, and "|||" stands for four empty fields.
    const QString documento = QStringLiteral(
        "|C100|1|0|P1|01|00|1|123||05032024|05032024|110,00|0|||100,00|9||||%1|10,00|%2|");
    // These are the first 27 of the 37 fields, up to the one before QUANT_BC_PIS, closing bar
    // included; each case appends the last ten. QTD "2" takes five decimals and CST_ICMS "20" is
    // filled to 020.
    const QString itemInicio =
        QStringLiteral("|C170|1|P1||2,00000|UN|100,00|0|0|020|5102||0|0|0|0|0|0|0|||0|0|0|01|0|0|");
    // The name is used for the failure trace alone. Rows with few values also pin what a layout
    // fills in by itself: C001 without an indicator writes 1, C990 without a count writes 1, and
    // C010 ends in a 2 the row did not supply, after filling a 13-digit CNPJ to 14 digits.
    const struct {
        const char* nome;
        TFabricaLayoutTipo criar;
        TValoresLinha valores;
        QString linha;
    } casos[] = {
        // The taxes of a CFOP 5929 document are not written; the totals and IPI are.
        {"C100 CFOP 5929", FabricaLayout<TLayOutSPEDC100>(tpsPisCofins),
         Documento(QStringLiteral("S")),
         documento.arg(QStringLiteral("|||"), QStringLiteral("|||"))},
        {"C100 outro valor", FabricaLayout<TLayOutSPEDC100>(tpsIcmsIpi),
         Documento(QStringLiteral("N")),
         documento.arg(QStringLiteral("100,00|18,00|5,00|1,00"),
                       QStringLiteral("1,65|7,60|2,00|3,00"))},
        {"C100 sem marca", FabricaLayout<TLayOutSPEDC100>(tpsContimatic), Documento(QString()),
         documento.arg(QStringLiteral("100,00|18,00|5,00|1,00"),
                       QStringLiteral("1,65|7,60|2,00|3,00"))},
        // The nature of operation never, a zero quantity empty, a quantity with 3 decimals.
        {"C170 quantidade zero", FabricaLayout<TLayOutSPEDC170>(tpsPisCofins),
         Item(QStringLiteral("1234"), QStringLiteral("0")),
         itemInicio + QStringLiteral("||0|01|0||||0||")},
        {"C170 quantidade 1,5", FabricaLayout<TLayOutSPEDC170>(tpsIcmsIpi),
         Item(QStringLiteral("1234"), QStringLiteral("1,5")),
         itemInicio + QStringLiteral("1,500||0|01|0||1,500||0||")},
        {"C001 sem indicador",
         FabricaLayout<TLayOutSPEDC001>(tpsPisCofins),
         {},
         QStringLiteral("|C001|1|")},
        {"C010",
         FabricaLayout<TLayOutSPEDC010>(tpsPisCofins),
         {{"CNPJ", QStringLiteral("1111111000191")}},
         QStringLiteral("|C010|01111111000191|2|")},
        // A drawback act is alphanumeric.
        {"C120",
         FabricaLayout<TLayOutSPEDC120>(tpsIcmsIpi),
         {{"COD_DOC_IMP", QStringLiteral("0")},
          {"NUM_DOC_IMP", QStringLiteral("DI-1")},
          {"VL_PIS_IMP", QStringLiteral("1,5")},
          {"NUM_ACDRAW", QStringLiteral("AB1234")}},
         QStringLiteral("|C120|0|DI-1|1,50||AB1234|")},
        {"C140",
         FabricaLayout<TLayOutSPEDC140>(tpsIcmsIpi),
         {{"IND_EMIT", QStringLiteral("0")},
          {"IND_TIT", QStringLiteral("00")},
          {"NUM_TIT", QStringLiteral("DP-1")},
          {"QTD_PARC", QStringLiteral("2")},
          {"VL_TIT", QStringLiteral("100")}},
         QStringLiteral("|C140|0|00||DP-1|2|100,00|")},
        // A due date on the 5th keeps its leading zero.
        {"C141",
         FabricaLayout<TLayOutSPEDC141>(tpsIcmsIpi),
         {{"NUM_PARC", QStringLiteral("1")},
          {"DT_VCTO", QStringLiteral("05032024")},
          {"VL_PARC", QStringLiteral("60")}},
         QStringLiteral("|C141|1|05032024|60,00|")},
        {"C190 ICMS",
         FabricaLayout<TLayOutSPEDC190>(tpsIcmsIpi),
         {{"CST_ICMS", QStringLiteral("20")},
          {"CFOP", QStringLiteral("5102")},
          {"ALIQ_ICMS", QStringLiteral("18")},
          {"VL_OPR", QStringLiteral("100")},
          {"VL_BC_ICMS", QStringLiteral("60")}},
         QStringLiteral("|C190|020|5102|18,00|100,00|60,00|0|0|0|0|0||")},
        {"C195 ICMS",
         FabricaLayout<TLayOutSPEDC195>(tpsIcmsIpi),
         {{"COD_OBS", QStringLiteral("7")}, {"TXT_COMPL", QStringLiteral("Obs")}},
         QStringLiteral("|C195|7|Obs|")},
        {"C197",
         FabricaLayout<TLayOutSPEDC197>(tpsContimatic),
         {{"COD_AJ", QStringLiteral("SP10090001")}, {"VL_ICMS", QStringLiteral("1,5")}},
         QStringLiteral("|C197|SP10090001|||||1,50||")},
        {"C990 sem quantidade",
         FabricaLayout<TLayOutSPEDC990>(tpsIcmsIpi),
         {},
         QStringLiteral("|C990|1|")},
    };
    // The trace puts the case name in any failure message, since the cases share one comparison.
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        auto lout = caso.criar();
        EXPECT_EQ(EscreverLinha(*lout, caso.valores).toStdString(), caso.linha.toStdString());
    }
}

TEST(EscritaEfdLayoutCDoc, LeituraDoDocumento) {
    // A date written with seven digits regains its leading zero; an empty one stays empty.
    auto lout = TLayoutBase::Criar<TLayOutSPEDC100>(tpsIcmsIpi, QStringLiteral("2"));
    // Loading goes by position, so empty fields must keep their bars: the seven-digit date sits in
    // the tenth field, counting the record name, and the empty eleventh is DT_E_S.
    lout->ImportarLinhaToDateSetInterno(
        QStringLiteral("|C100|0|1|P1|55|00|1|123||5032024||100,00|0||||100,00|9||||||||||||"), 1);
    TClientDataSet* ds = lout->DataSetLayOut();
    // An assertion that stops the test, because the field reads below make sense only with the
    // loaded row present.
    ASSERT_EQ(ds->RecordCount(), 1);
    EXPECT_EQ(ds->FieldByName(QStringLiteral("DT_DOC"))->AsString().toStdString(), "05032024");
    // Zero filling must skip a missing date, or it would turn into a string of zeros.
    EXPECT_TRUE(ds->FieldByName(QStringLiteral("DT_E_S"))->AsString().isEmpty());
    EXPECT_EQ(ds->FieldByName(QStringLiteral("NUM_DOC"))->AsString().toStdString(), "123");
}

TEST(EscritaEfdLayoutCDoc, TiposDeArquivo) {
    // The temporary layout lives until the end of the return expression, so its data set is still
    // there when the count is read, and just the number leaves the lambda.
    const auto campos = [](const TFabricaLayoutTipo& criar) {
        return criar()->DataSetLayOut()->FieldCount();
    };
    // The expected count covers written fields and those merely kept in the row, so it can exceed
    // the width of the line: C190 writes 12 and keeps 3, which makes 15. For C195 ICMS both are 3,
    // as in its line above.
    const struct {
        const char* nome;
        TFabricaLayoutTipo criar;
        int campos;
    } casos[] = {
        {"C001 integracao", FabricaLayout<TLayOutSPEDC001>(tpsContimatic), 0},
        {"C010 ICMS/IPI", FabricaLayout<TLayOutSPEDC010>(tpsIcmsIpi), 0},
        {"C140 Contribuicoes", FabricaLayout<TLayOutSPEDC140>(tpsPisCofins), 0},
        {"C141 Contribuicoes", FabricaLayout<TLayOutSPEDC141>(tpsPisCofins), 0},
        {"C197 Contribuicoes", FabricaLayout<TLayOutSPEDC197>(tpsPisCofins), 0},
        {"C110 outro tipo", FabricaLayout<TLayOutSPEDC110>(tpsNFE), 0},
        // 29 written and 10 kept in the row, in every kind.
        {"C100", FabricaLayout<TLayOutSPEDC100>(tpsContimatic), 39},
        // Form A: 37 written and the parent's link; form B: 39 written.
        {"C170 forma A", FabricaLayout<TLayOutSPEDC170>(tpsIcmsIpi), 38},
        {"C170 forma B", FabricaLayout<TLayOutSPEDC170>(tpsContimatic), 39},
        {"C175 Contribuicoes", FabricaLayout<TLayOutSPEDC175>(tpsPisCofins), 18},
        {"C175 veiculo", FabricaLayout<TLayOutSPEDC175>(tpsIcmsIpi), 5},
        {"C190 Contribuicoes", FabricaLayout<TLayOutSPEDC190>(tpsPisCofins), 8},
        // 12 written and the group's FCP kept in the row for its C191.
        {"C190 ICMS", FabricaLayout<TLayOutSPEDC190>(tpsContimatic), 15},
        {"C191 ICMS", FabricaLayout<TLayOutSPEDC191>(tpsIcmsIpi), 4},
        {"C191 Contribuicoes", FabricaLayout<TLayOutSPEDC191>(tpsPisCofins), 0},
        {"C195 Contribuicoes", FabricaLayout<TLayOutSPEDC195>(tpsPisCofins), 12},
        {"C195 ICMS", FabricaLayout<TLayOutSPEDC195>(tpsIcmsIpi), 3},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        EXPECT_EQ(campos(caso.criar), caso.campos);
    }
}
