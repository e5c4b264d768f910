// The record layouts of block M on their own: a row of values formatted as its line.

#include <gtest/gtest.h>

#include <QStringList>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "TesteEscritaEfd.h"
#include "U_LayOutSPEDBlocoM.h"

namespace {

using EscritaEfdTeste::EscreverLinha;
using EscritaEfdTeste::FabricaLayout;
using EscritaEfdTeste::TFabricaLayout;
using EscritaEfdTeste::TValoresLinha;

// A credit-base detail with its parent's keys, which are never written.
TValoresLinha DetalheM(const char* cst, const char* base, const QString& natureza) {
    const QString c = QString::fromLatin1(cst);
    // The caller names the CST and base columns, so one helper serves PIS and COFINS: M105 passes
    // CST_PIS and VL_BC_PIS_TOT, M505 passes CST_COFINS and VL_BC_COFINS_NC. The 101 and 0 of the
    // last two entries must not show up in the line.
    return {{"NAT_BC_CRED", natureza},           {cst, QStringLiteral("1")},
            {base, QStringLiteral("100")},       {"DESC_CRED", QStringLiteral("Compras")},
            {"COD_CRED", QStringLiteral("101")}, {"IND_CRED_ORI", QStringLiteral("0")}};
}

// M110, M510, M220 and M620 take the same fields, so they share this row. The code and date vary
// because their filling is what is checked: "5032024" must come out as 05032024, and "1" as 01 in
// one of the four records.
TValoresLinha AjusteM(const char* codigo, const char* data) {
    return {{"IND_AJ", QStringLiteral("1")},         {"VL_AJ", QStringLiteral("12,5")},
            {"COD_AJ", QString::fromLatin1(codigo)}, {"NUM_DOC", QStringLiteral("P-1")},
            {"DESCR_AJ", QStringLiteral("Ajuste")},  {"DT_REF", QString::fromLatin1(data)}};
}

}  // namespace

// Besides formatting, the cases pin what each record writes for values its row leaves out, which
// differs from record to record.
TEST(EscritaEfdLayoutM, LinhasDosRegistros) {
    // The placeholder is the nature. The base comes right after the CST, and the amounts the row
    // lacks stay empty instead of becoming zeros.
    const QString m105 = QStringLiteral("|M105|%1|01|100,00||||||Compras|");
    // Here the base given is VL_BC_COFINS_NC, the third amount, so two empty fields come before
    // it.
    const QString m505 = QStringLiteral("|M505|%1|01|||100,00||||Compras|");
    // Twelve bare zeros with the closing bar: M200 and M600 write one for each amount when the row
    // is empty, not blanks and not 0,00.
    const QString zeros = QStringLiteral("0|0|0|0|0|0|0|0|0|0|0|0|");
    // M205 without NUM_CAMPO writes 08, while M605 keeps the 12 it is given. M210 fills missing
    // amounts with 0 but leaves two fields empty, and M610 formats what is supplied, so "3"
    // becomes 3,0000 next to bare zeros. The deferred credit is named VL_CRED_DIF in M100 and
    // VL_CRED_DIFER in M500, although it sits in the same position of both lines. M001 writes 0
    // for an empty row.
    const struct {
        const char* nome;
        TFabricaLayout criar;
        TValoresLinha valores;
        QString linha;
    } casos[] = {
        {"M001 de linha vazia", FabricaLayout<TLayOutSPEDM001>(), {}, QStringLiteral("|M001|0|")},
        {"M100",
         FabricaLayout<TLayOutSPEDM100>(),
         {{"COD_CRED", QStringLiteral("101")},
          {"IND_CRED_ORI", QStringLiteral("0")},
          {"VL_BC_PIS", QStringLiteral("100")},
          {"ALIQ_PIS", QStringLiteral("1,65")},
          {"VL_CRED", QStringLiteral("1,65")},
          {"VL_AJUS_ACRES", QStringLiteral("0")},
          {"VL_AJUS_REDUC", QStringLiteral("0")},
          {"VL_CRED_DIF", QStringLiteral("0")},
          {"VL_CRED_DISP", QStringLiteral("1,65")},
          {"IND_DESC_CRED", QStringLiteral("0")},
          {"SLD_CRED", QStringLiteral("0")}},
         QStringLiteral("|M100|101|0|100,00|1,6500|||1,65|0,00|0,00|0,00|1,65|0||0,00|")},
        {"M500 diferido",
         FabricaLayout<TLayOutSPEDM500>(),
         {{"COD_CRED", QStringLiteral("101")},
          {"IND_CRED_ORI", QStringLiteral("0")},
          {"VL_CRED_DIFER", QStringLiteral("2")}},
         QStringLiteral("|M500|101|0||||||||2,00|||||")},
        {"M105 natureza 3", FabricaLayout<TLayOutSPEDM105>(),
         DetalheM("CST_PIS", "VL_BC_PIS_TOT", QStringLiteral("3")), m105.arg(QStringLiteral("03"))},
        {"M105 natureza 00", FabricaLayout<TLayOutSPEDM105>(),
         DetalheM("CST_PIS", "VL_BC_PIS_TOT", QStringLiteral("00")), m105.arg(QString())},
        {"M105 sem natureza", FabricaLayout<TLayOutSPEDM105>(),
         DetalheM("CST_PIS", "VL_BC_PIS_TOT", QString()), m105.arg(QString())},
        {"M505 natureza 0", FabricaLayout<TLayOutSPEDM505>(),
         DetalheM("CST_COFINS", "VL_BC_COFINS_NC", QStringLiteral("0")), m505.arg(QString())},
        // COD_AJ is zero-filled in M510 only; a date of the 5th keeps its leading zero.
        {"M110", FabricaLayout<TLayOutSPEDM110>(), AjusteM("1", "5032024"),
         QStringLiteral("|M110|1|12,50|1|P-1|Ajuste|05032024|")},
        {"M510", FabricaLayout<TLayOutSPEDM510>(), AjusteM("1", "05032024"),
         QStringLiteral("|M510|1|12,50|01|P-1|Ajuste|05032024|")},
        {"M220", FabricaLayout<TLayOutSPEDM220>(), AjusteM("1", "5032024"),
         QStringLiteral("|M220|1|12,50|1|P-1|Ajuste|05032024|")},
        {"M620", FabricaLayout<TLayOutSPEDM620>(), AjusteM("1", "15032024"),
         QStringLiteral("|M620|1|12,50|1|P-1|Ajuste|15032024|")},
        {"M200 vazio", FabricaLayout<TLayOutSPEDM200>(), {}, QStringLiteral("|M200|") + zeros},
        {"M600 vazio", FabricaLayout<TLayOutSPEDM600>(), {}, QStringLiteral("|M600|") + zeros},
        {"M205 sem campo",
         FabricaLayout<TLayOutSPEDM205>(),
         {{"COD_REC", QStringLiteral("810902")}, {"VL_DEBITO", QStringLiteral("12,5")}},
         QStringLiteral("|M205|08|810902|12,50|")},
        {"M605 campo 12",
         FabricaLayout<TLayOutSPEDM605>(),
         {{"NUM_CAMPO", QStringLiteral("12")}, {"COD_REC", QStringLiteral("217201")}},
         QStringLiteral("|M605|12|217201||")},
        {"M210 vazio",
         FabricaLayout<TLayOutSPEDM210>(),
         {{"COD_CONT", QStringLiteral("01")}},
         QStringLiteral("|M210|01|0|0|0|||0|0|0|0|0|0|")},
        {"M610",
         FabricaLayout<TLayOutSPEDM610>(),
         {{"COD_CONT", QStringLiteral("51")},
          {"VL_REC_BRT", QStringLiteral("1000")},
          {"ALIQ_COFINS", QStringLiteral("3")},
          {"VL_CONT_PER", QStringLiteral("30")}},
         QStringLiteral("|M610|51|1000,00|0|3,0000|||0|0|0|0|0|30,00|")},
        {"M400",
         FabricaLayout<TLayOutSPEDM400>(),
         {{"CST_PIS", QStringLiteral("06")}, {"VL_TOT_REC", QStringLiteral("10")}},
         QStringLiteral("|M400|06|10,00|||")},
        {"M810",
         FabricaLayout<TLayOutSPEDM810>(),
         {{"NAT_REC", QStringLiteral("101")}, {"VL_REC", QStringLiteral("10")}},
         QStringLiteral("|M810|101|10,00|||")},
        {"M990",
         FabricaLayout<TLayOutSPEDM990>(),
         {{"QTD_LIN_M", QStringLiteral("2")}},
         QStringLiteral("|M990|2|")},
    };
    // Each case is checked twice, for its line and for the kind it does not serve, and the trace
    // labels both.
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        auto lout = caso.criar(tpsPisCofins);
        // Converted to standard strings so that a mismatch is printed as readable text.
        EXPECT_EQ(EscreverLinha(*lout, caso.valores, true).toStdString(), caso.linha.toStdString());
        // A new layout is built for ICMS/IPI, since the fields are declared according to the kind
        // given at creation; for this kind there must be none.
        EXPECT_EQ(caso.criar(tpsIcmsIpi)->DataSetLayOut()->FieldCount(), 0);
    }
}
