// The record layouts of block E on their own, and the process origin every process record of
// the ICMS/IPI files writes: a row of values formatted as its line.

#include <gtest/gtest.h>

#include <QStringList>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "TesteEscritaEfd.h"
#include "U_LayOutSPEDBlocoA.h"
#include "U_LayOutSPEDBlocoE.h"

namespace {

using EscritaEfdTeste::EscreverLinha;
using EscritaEfdTeste::FabricaLayout;
using EscritaEfdTeste::TFabricaLayoutTipo;
using EscritaEfdTeste::TValoresLinha;

// Block E layouts, together with the process reference record used by other blocks, are fed rows
// of named values and their formatted lines are compared with the expected text. Much of the table
// is about what a missing amount becomes and how the process origin is translated, so small
// helpers build the repeated fields and the process rows and lines. The second test builds a
// selection of the layouts for three file kinds and compares their field counts. Layouts are made
// inside the loops, one for each check.
QString Repetir(const QString& valor, int vezes) {
    QStringList v;
    for (int i = 0; i < vezes; ++i)
        v << valor;
    // Bars go between the values and not at the ends: "0" three times gives 0|0|0, so the caller
    // adds the closing bar.
    return v.join(QLatin1Char('|'));
}

}  // namespace

TEST(EscritaEfdLayoutE, LinhasDosRegistros) {
    // E116 and E250 share these fields, so one row serves both and just the origin changes.
    // MES_REF is given as "32024" to check that it is filled to 032024.
    const auto processo = [](const char* origem) {
        return TValoresLinha{
            {"COD_OR", QStringLiteral("000")},       {"VL_OR", QStringLiteral("40")},
            {"DT_VCTO", QStringLiteral("10042024")}, {"COD_REC", QStringLiteral("046-2")},
            {"NUM_PROC", QStringLiteral("PROC-1")},  {"IND_PROC", QString::fromLatin1(origem)},
            {"MES_REF", QStringLiteral("32024")}};
    };
    // Takes the origin expected in the line, not the one in the row: a row with "3" is paired with
    // a line holding "9".
    const auto linhaProcesso = [](const char* reg, const char* origem) {
        return QStringLiteral("|%1|000|40,00|10042024|046-2|PROC-1|%2|||032024|")
            .arg(QString::fromLatin1(reg), QString::fromLatin1(origem));
    };
    // All 14 amounts of E110 given explicitly as zero. They are written 0,00, whereas the same
    // fields missing from the row are written as a bare 0, so the layout must tell a zero from a
    // null.
    const TValoresLinha zeros110 = {{"VL_TOT_DEBITOS", QStringLiteral("0")},
                                    {"VL_AJ_DEBITOS", QStringLiteral("0")},
                                    {"VL_TOT_AJ_DEBITOS", QStringLiteral("0")},
                                    {"VL_ESTORNOS_CRED", QStringLiteral("0")},
                                    {"VL_TOT_CREDITOS", QStringLiteral("0")},
                                    {"VL_AJ_CREDITOS", QStringLiteral("0")},
                                    {"VL_TOT_AJ_CREDITOS", QStringLiteral("0")},
                                    {"VL_ESTORNOS_DEB", QStringLiteral("0")},
                                    {"VL_SLD_CREDOR_ANT", QStringLiteral("0")},
                                    {"VL_SLD_APURADO", QStringLiteral("0")},
                                    {"VL_TOT_DED", QStringLiteral("0")},
                                    {"VL_ICMS_RECOLHER", QStringLiteral("0")},
                                    {"VL_SLD_CREDOR_TRANSPORTAR", QStringLiteral("0")},
                                    {"DEB_ESP", QStringLiteral("0")}};
    // The record name is part of the row because this layout is not tied to one record; the
    // expected line opens with the C111 given here. The origin "3" is chosen because it is written
    // differently depending on the file kind.
    const TValoresLinha processoRef = {{"REG", QStringLiteral("C111")},
                                       {"NUM_PROC", QStringLiteral("P9")},
                                       {"IND_PROC", QStringLiteral("3")}};
    // For ICMS/IPI files, origins 0 and 1 are written as they are, while 3 and 7 become 9. The
    // integration kind follows the same rule, but Contribuições keeps the 3. Missing amounts also
    // differ by record: E110 writes 0, E520 writes 0,00, and E210 writes 0,00 in its required
    // fields and nothing in the others.
    const struct {
        const char* nome;
        TFabricaLayoutTipo criar;
        TValoresLinha valores;
        QString linha;
    } casos[] = {
        {"E100 de março",
         FabricaLayout<TLayOutSPEDE100>(tpsIcmsIpi),
         {{"DT_INI", QStringLiteral("01032024")}, {"DT_FIN", QStringLiteral("31032024")}},
         QStringLiteral("|E100|01032024|31032024|")},
        {"E110 nulo",
         FabricaLayout<TLayOutSPEDE110>(tpsIcmsIpi),
         {},
         QStringLiteral("|E110|") + Repetir(QStringLiteral("0"), 14) + QLatin1Char('|')},
        {"E110 zerado", FabricaLayout<TLayOutSPEDE110>(tpsIcmsIpi), zeros110,
         QStringLiteral("|E110|") + Repetir(QStringLiteral("0,00"), 14) + QLatin1Char('|')},
        {"E210 nulo",
         FabricaLayout<TLayOutSPEDE210>(tpsIcmsIpi),
         {{"IND_MOV_ST", QStringLiteral("1")}},
         // The required values are zero where the ledger left them null; the others stay empty.
         QStringLiteral("|E210|1|0,00|0,00|0,00|0,00|0,00||0,00|0,00|0,00|||0,00|0,00|")},
        // The accented field is matched to the alias whatever its case.
        {"E210 retenção",
         FabricaLayout<TLayOutSPEDE210>(tpsIcmsIpi),
         {{"IND_MOV_ST", QStringLiteral("1")},
          {"vl_retençao_st", QStringLiteral("7,5")},
          {"vl_deduções_st", QStringLiteral("3,25")}},
         QStringLiteral("|E210|1|0,00|0,00|0,00|0,00|0,00|7,50|0,00|0,00|0,00|3,25||0,00|0,00|")},
        // Every field of E520 is required: zero where the ledger left it null.
        {"E520 nulo",
         FabricaLayout<TLayOutSPEDE520>(tpsIcmsIpi),
         {},
         QStringLiteral("|E520|") + Repetir(QStringLiteral("0,00"), 7) + QLatin1Char('|')},
        {"E116 origem 3", FabricaLayout<TLayOutSPEDE116>(tpsIcmsIpi), processo("3"),
         linhaProcesso("E116", "9")},
        {"E116 origem 1", FabricaLayout<TLayOutSPEDE116>(tpsIcmsIpi), processo("1"),
         linhaProcesso("E116", "1")},
        {"E250 origem 7", FabricaLayout<TLayOutSPEDE250>(tpsIcmsIpi), processo("7"),
         linhaProcesso("E250", "9")},
        {"E112 origem 0",
         FabricaLayout<TLayOutSPEDE112>(tpsIcmsIpi),
         {{"NUM_PROC", QStringLiteral("ADM-1")}, {"IND_PROC", QStringLiteral("0")}},
         QStringLiteral("|E112||ADM-1|0|||")},
        {"E230 origem 3",
         FabricaLayout<TLayOutSPEDE230>(tpsIcmsIpi),
         {{"NUM_PROC", QStringLiteral("ADM-1")}, {"IND_PROC", QStringLiteral("3")}},
         QStringLiteral("|E230||ADM-1|9|||")},
        {"E113 dia 2",
         FabricaLayout<TLayOutSPEDE113>(tpsIcmsIpi),
         {{"COD_PART", QStringLiteral("P")},
          {"COD_MOD", QStringLiteral("55")},
          {"NUM_DOC", QStringLiteral("77")},
          {"DT_DOC", QStringLiteral("02032024")},
          {"VL_AJ_ITEM", QStringLiteral("10")}},
         QStringLiteral("|E113|P|55|||77|02032024||10,00||")},
        {"C111 ICMS/IPI", FabricaLayout<TLayOutSPEDRegProcRef>(tpsIcmsIpi), processoRef,
         QStringLiteral("|C111|P9|9|")},
        {"C111 integração", FabricaLayout<TLayOutSPEDRegProcRef>(tpsContimatic), processoRef,
         QStringLiteral("|C111|P9|9|")},
        {"C111 Contribuições", FabricaLayout<TLayOutSPEDRegProcRef>(tpsPisCofins), processoRef,
         QStringLiteral("|C111|P9|3|")},
    };
    // Each row gets a new layout, and the trace names the case when its line differs.
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        auto lout = caso.criar();
        EXPECT_EQ(EscreverLinha(*lout, caso.valores).toStdString(), caso.linha.toStdString());
    }
}

// The factories take the kind as a parameter, because each layout is built once for each of the
// three kinds and the results are set against each other.
TEST(EscritaEfdLayoutE, CamposPorTipoDeArquivo) {
    // Declared for the ICMS/IPI files only, alike in both.
    const std::vector<std::function<std::unique_ptr<TLayOutSPED>(TTipoProcessamentoSPED)>> todos = {
        [](TTipoProcessamentoSPED t) { return FabricaLayout<TLayOutSPEDE001>(t)(); },
        [](TTipoProcessamentoSPED t) { return FabricaLayout<TLayOutSPEDE110>(t)(); },
        [](TTipoProcessamentoSPED t) { return FabricaLayout<TLayOutSPEDE210>(t)(); },
        [](TTipoProcessamentoSPED t) { return FabricaLayout<TLayOutSPEDE250>(t)(); },
        [](TTipoProcessamentoSPED t) { return FabricaLayout<TLayOutSPEDE530>(t)(); },
        [](TTipoProcessamentoSPED t) { return FabricaLayout<TLayOutSPEDE990>(t)(); },
    };
    for (const auto& criar : todos) {
        // A layout of this block can still be created for Contribuições; it just declares no
        // fields.
        EXPECT_EQ(criar(tpsPisCofins)->DataSetLayOut()->FieldCount(), 0);
        // The ICMS/IPI count is the reference for the integration kind, so the test holds no
        // number that must be updated when a record gains a field.
        const int fiscal = criar(tpsIcmsIpi)->DataSetLayOut()->FieldCount();
        // Without this check, the comparison below would also pass if both kinds declared nothing.
        // More than one means there is at least a field besides a single one such as the record
        // name.
        EXPECT_GT(fiscal, 1);
        EXPECT_EQ(criar(tpsContimatic)->DataSetLayOut()->FieldCount(), fiscal);
    }
}
