// The PIS/PASEP (C491) and COFINS (C495) records of an ECF consolidation in EFD Contribuições:
// the fields in the order and with the required flags of the official layout, lines written
// from a row with every field and with the optional ones left empty, and the kinds of file
// each layout declares its fields for.

#include <gtest/gtest.h>

#include <QStringList>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "U_ClientDataSet.h"
#include "U_Field.h"
#include "U_LayOutSPEDBlocoCEcf.h"

namespace {

using TValoresC49x = std::vector<std::pair<QString, QString>>;

// Adds a row, fills it by field name from text and formats it. Fields not listed stay unset, which
// is how the tests get empty columns. Repeated calls on one layout pile up rows in its dataset,
// and each line is made from the row just posted.
QString LinhaC49x(TLayOutSPED& lout, const TValoresC49x& valores) {
    TClientDataSet* ds = lout.DataSetLayOut();
    ds->Append();
    for (const auto& [campo, valor] : valores)
        ds->FieldByName(campo)->SetAsString(valor);
    // Ends the edit before the export, so the line is made from a stored row.
    ds->Post();
    return lout.Exportarlinha(ds);
}

// "NOME:obrigatório" of each declared field, in order.
QStringList CamposC49x(TLayOutSPED& lout) {
    QStringList campos;
    TClientDataSet* d = lout.DataSetDefinicoes();
    for (d->First(); !d->Eof(); d->Next())
        campos << d->FieldByName(QStringLiteral("NOME"))->AsString() + QLatin1Char(':') +
                      (d->FieldByName(QStringLiteral("OBRIGATORIO"))->AsBoolean() ? "S" : "N");
    return campos;
}

// The official field list of the record of the tax, as "NOME:obrigatório".
QStringList OficialC49x(const QString& Tributo) {
    // The tax name goes into each entry that has the marker: with PIS, ALIQ_%1_QUANT:N becomes
    // ALIQ_PIS_QUANT:N, while CFOP:N stays as it is. The order matters, because the list is
    // compared position by position.
    return QStringList{QStringLiteral("REG:S"),           QStringLiteral("COD_ITEM:N"),
                       QStringLiteral("CST_%1:S"),        QStringLiteral("CFOP:N"),
                       QStringLiteral("VL_ITEM:S"),       QStringLiteral("VL_BC_%1:N"),
                       QStringLiteral("ALIQ_%1:N"),       QStringLiteral("QUANT_BC_%1:N"),
                       QStringLiteral("ALIQ_%1_QUANT:N"), QStringLiteral("VL_%1:N"),
                       QStringLiteral("COD_CTA:N")}
        .replaceInStrings(QStringLiteral("%1"), Tributo);
}

// Lets the same checks run for both records, which differ only in code, tax name and layout class.
struct TRegistroC49x {
    const char* Registro;
    // Becomes part of field names such as VL_BC_PIS, so it must be spelled as in the layout.
    const char* Tributo;
    std::function<std::unique_ptr<TLayOutSPED>(TTipoProcessamentoSPED)> Criar;
};

// A function template, so that each instance can be stored directly in a table as a factory taking
// the kind of file. The version is fixed at 006, so these tests say nothing about others.
template <class T>
std::unique_ptr<TLayOutSPED> CriarC49x(TTipoProcessamentoSPED tipo) {
    return TLayoutBase::Criar<T>(tipo, QStringLiteral("006"));
}

const TRegistroC49x kRegistrosC49x[] = {{"C491", "PIS", CriarC49x<TLayOutSPEDC491>},
                                        {"C495", "COFINS", CriarC49x<TLayOutSPEDC495>}};

}  // namespace

// One list comparison covers names, order, required flags and number of fields at once; the sizes
// are then looked up by name.
TEST(EscritaEfdLayoutC491, CamposDoLayoutOficial) {
    for (const TRegistroC49x& r : kRegistrosC49x) {
        SCOPED_TRACE(r.Registro);
        const QString tributo = QString::fromLatin1(r.Tributo);
        auto lout = r.Criar(tpsPisCofins);
        EXPECT_EQ(CamposC49x(*lout), OficialC49x(tributo));
        // The sizes the official layout fixes or limits.
        TClientDataSet* d = lout->DataSetDefinicoes();
        // Locate moves the cursor to the row of the field. A name not found gives -1, so the check
        // fails instead of reading the size of whatever row was current.
        const auto tamanho = [d](const QString& nome) {
            return d->Locate(QStringLiteral("NOME"), nome)
                       ? d->FieldByName(QStringLiteral("TAMANHO"))->AsInteger()
                       : -1;
        };
        EXPECT_EQ(tamanho(QStringLiteral("CST_") + tributo), 2);
        EXPECT_EQ(tamanho(QStringLiteral("CFOP")), 4);
        EXPECT_EQ(tamanho(QStringLiteral("COD_ITEM")), 60);
        EXPECT_EQ(tamanho(QStringLiteral("COD_CTA")), 255);
    }
}

// Both lines come from the same layout object, the full one first, so the second also shows that
// P1, 5102 and the account do not carry over into a new row.
TEST(EscritaEfdLayoutC491, LinhasDosRegistros) {
    for (const TRegistroC49x& r : kRegistrosC49x) {
        SCOPED_TRACE(r.Registro);
        const QString t = QString::fromLatin1(r.Tributo);
        auto lout = r.Criar(tpsPisCofins);
        // Taxed by value: the two quantity fields are not set and leave the three bars after
        // 1,6500. CST 1 becomes 01, amounts get two decimals and the rate four.
        const QString cheia =
            LinhaC49x(*lout, {{QStringLiteral("COD_ITEM"), QStringLiteral("P1")},
                              {QStringLiteral("CST_") + t, QStringLiteral("1")},
                              {QStringLiteral("CFOP"), QStringLiteral("5102")},
                              {QStringLiteral("VL_ITEM"), QStringLiteral("150,5")},
                              {QStringLiteral("VL_BC_") + t, QStringLiteral("150,5")},
                              {QStringLiteral("ALIQ_") + t, QStringLiteral("1,65")},
                              {QStringLiteral("VL_") + t, QStringLiteral("2,48")},
                              {QStringLiteral("COD_CTA"), QStringLiteral("3.1.01")}});
        EXPECT_EQ(cheia, QStringLiteral("|%1|P1|01|5102|150,50|150,50|1,6500|||2,48|3.1.01|")
                             .arg(QLatin1String(r.Registro)));
        // Per quantity, without item, CFOP nor account: those stay empty.
        const QString quantidade = LinhaC49x(
            *lout,
            {{QStringLiteral("CST_") + t, QStringLiteral("3")},
             {QStringLiteral("VL_ITEM"), QStringLiteral("80")},
             {QStringLiteral("QUANT_BC_") + t, QStringLiteral("40")},
             {QStringLiteral("ALIQ_") + t + QStringLiteral("_QUANT"), QStringLiteral("0,1234")},
             {QStringLiteral("VL_") + t, QStringLiteral("4,94")}});
        // Quantities get three decimals, so 40 becomes 40,000. The tax is given and not calculated
        // by the layout: 40 x 0,1234 = 4,936, passed in already rounded as 4,94.
        EXPECT_EQ(
            quantidade,
            QStringLiteral("|%1||03||80,00|||40,000|0,1234|4,94||").arg(QLatin1String(r.Registro)));
    }
}

// A layout can be created for a kind it does not serve; it then declares no fields, which is the 0
// expected in the table.
TEST(EscritaEfdLayoutC491, TiposDeArquivo) {
    // C491 belongs to EFD Contribuições only; C495 also has the ICMS/IPI form (the monthly
    // summary of ECF items, 15 fields).
    const struct {
        std::function<std::unique_ptr<TLayOutSPED>(TTipoProcessamentoSPED)> Criar;
        TTipoProcessamentoSPED Tipo;
        int Campos;
    } casos[] = {
        {CriarC49x<TLayOutSPEDC491>, tpsPisCofins, 11},
        {CriarC49x<TLayOutSPEDC491>, tpsIcmsIpi, 0},
        {CriarC49x<TLayOutSPEDC491>, tpsContimatic, 0},
        {CriarC49x<TLayOutSPEDC495>, tpsPisCofins, 11},
        {CriarC49x<TLayOutSPEDC495>, tpsIcmsIpi, 15},
        {CriarC49x<TLayOutSPEDC495>, tpsContimatic, 15},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(int(c.Tipo));
        // The definitions have one row per declared field, so their count is the number of fields
        // in the record.
        EXPECT_EQ(c.Criar(c.Tipo)->DataSetDefinicoes()->RecordCount(), c.Campos);
    }
    auto icms = CriarC49x<TLayOutSPEDC495>(tpsIcmsIpi);
    // The same class writes a different record here: the rate comes second and with two decimals,
    // 17,00, not four as for COFINS. Seven columns run up to VL_ITEM, the fifth of them empty, and
    // eight more empty ones complete the fifteen.
    EXPECT_EQ(LinhaC49x(*icms, {{QStringLiteral("ALIQ_ICMS"), QStringLiteral("17")},
                                {QStringLiteral("COD_ITEM"), QStringLiteral("P1")},
                                {QStringLiteral("QTD"), QStringLiteral("3")},
                                {QStringLiteral("UNID"), QStringLiteral("UN")},
                                {QStringLiteral("VL_ITEM"), QStringLiteral("30")}}),
              QStringLiteral("|C495|17,00|P1|3,000||UN|30,00|||||||||"));
}
