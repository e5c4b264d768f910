// The record layouts of blocks 0 and A on their own: a row of values formatted as its line, the
// hooks of the participant, item and service-item records, the fields a layout version adds,
// and a written item line read back through the same layout.

#include <gtest/gtest.h>

#include <QStringList>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "TesteEscritaEfd.h"
#include "U_LayOutSPEDBloco0.h"
#include "U_LayOutSPEDBlocoA.h"

namespace {

using EscritaEfdTeste::EscreverLinha;
using EscritaEfdTeste::TValoresLinha;
// A record layout made for the kind of file fixed before, in the version given at the call.
using TFabricaVersao = std::function<std::unique_ptr<TLayOutSPED>(const QString& versao)>;

// The kind is captured now and the version is left for the call, so one table column can hold
// factories of different record classes. The lambda names its return type so that what Criar gives
// for T is handed on as a pointer to the common base TLayOutSPED, owned by the caller.
template <class T>
TFabricaVersao Layout(TTipoProcessamentoSPED tipo) {
    return [tipo](const QString& versao) -> std::unique_ptr<TLayOutSPED> {
        return TLayoutBase::Criar<T>(tipo, versao);
    };
}

// Puts a bar between values and one at both ends, so n values give n + 1 bars. An empty value
// keeps its place as two bars together: 0110, 2, empty, 1 becomes |0110|2||1|. Expected lines must
// therefore list the empty fields too, or the later ones shift.
QString Linha(const QStringList& campos) {
    return QLatin1Char('|') + campos.join(QLatin1Char('|')) + QLatin1Char('|');
}

}  // namespace

// Each table row is written by a newly made layout and compared as a whole line, so a wrong width,
// a missing field or a shifted one all show up. Most rows give no REG, yet their lines start with
// the record code, which has to come from the layout.
TEST(EscritaEfdLayout0, LinhasDosRegistros) {
    const QString cnpj = QStringLiteral("11222333000181");
    const QString cpf = QStringLiteral("12345678909");
    // CNPJ and CPF are both filled on purpose: with country 249 the expected line leaves both
    // empty, with 1058 it keeps both. The country alone decides, since the rest of the row is
    // shared.
    const TValoresLinha participante = {{"COD_PART", QStringLiteral("P1")},
                                        {"NOME", QStringLiteral("Fornecedor")},
                                        {"CNPJ", cnpj},
                                        {"CPF", cpf},
                                        {"COD_MUN", QStringLiteral("3550308")}};
    // Works on a copy, so the shared row stays without a country and can serve the next case. The
    // country is pushed last although it is written before CNPJ and CPF: values go by field name,
    // and the layout sets the order.
    const auto comPais = [&](const QString& pais) {
        TValoresLinha v = participante;
        v.push_back({"COD_PAIS", pais});
        return v;
    };
    // Only the NCM and the genre vary between the item cases. TIPO_ITEM is given as 0 and expected
    // as 00, so each of these cases also checks the padding to two digits.
    const auto item = [](const QString& ncm, const QString& genero) {
        return TValoresLinha{{"COD_ITEM", QStringLiteral("00P1")},
                             {"DESCR_ITEM", QStringLiteral("Parafuso")},
                             {"UNID_INV", QStringLiteral("UN")},
                             {"TIPO_ITEM", QStringLiteral("0")},
                             {"COD_NCM", ncm},
                             {"COD_GEN", genero}};
    };
    // An item without an EX code has EX_IPI empty.
    const auto linhaItem = [](const QString& ncm, const QString& genero) {
        // Twelve values in record order. The row sets neither COD_LST nor ALIQ_ICMS, but they end
        // differently: the service code stays empty and the rate, last in the line, is written as
        // 0.
        return Linha({QStringLiteral("0200"), QStringLiteral("00P1"), QStringLiteral("Parafuso"),
                      QString(), QString(), QStringLiteral("UN"), QStringLiteral("00"), ncm,
                      QString(), genero, QString(), QStringLiteral("0")});
    };
    // The same row goes to every version, so under version 2 the 9 of IND_REG_CUM has to drop out
    // of the line without disturbing the other fields. IND_APRO_CRED is empty to show that it
    // still keeps its place.
    const TValoresLinha regime = {{"COD_INC_TRIB", QStringLiteral("2")},
                                  {"IND_APRO_CRED", QString()},
                                  {"COD_TIPO_CONT", QStringLiteral("1")},
                                  {"IND_REG_CUM", QStringLiteral("9")}};
    const QString regime4 = QStringLiteral("|0110|2||1|");
    // Expected from version 3 on, with the fifth value added. The version has to be compared as a
    // number: as text, 003 would sort before 3 and lose the field, which is why the cases give
    // both spellings.
    const QString regime5 = QStringLiteral("|0110|2||1|9|");
    // Values come as plain text with a decimal comma, and the layout does the formatting: item 1
    // becomes 001, 100 becomes 100,00 and 12,5 becomes 12,50.
    const auto servico = [](const QString& natureza) {
        return TValoresLinha{
            {"NUM_ITEM", QStringLiteral("1")},   {"COD_ITEM", QStringLiteral("09S1")},
            {"VL_ITEM", QStringLiteral("100")},  {"VL_DESC", QStringLiteral("12,5")},
            {"NAT_BC_CRED", natureza},           {"CST_PIS", QStringLiteral("50")},
            {"CST_COFINS", QStringLiteral("50")}};
    };
    // Eighteen values, in which the amounts and rates not set stay empty instead of becoming zero.
    // The credit nature is passed as it should be written, not as given: 00 and a missing nature
    // both expect an empty field, while 13 is expected unchanged.
    const auto linhaServico = [](const QString& natureza) {
        return Linha({QStringLiteral("A170"), QStringLiteral("001"), QStringLiteral("09S1"),
                      QString(), QStringLiteral("100,00"), QStringLiteral("12,50"), natureza,
                      QString(), QStringLiteral("50"), QString(), QString(), QString(),
                      QStringLiteral("50"), QString(), QString(), QString(), QString(), QString()});
    };
    // The item cases cover both ends of the code checks. NCM 77000000 is written empty but the
    // short 1234 is kept; genre 7 becomes 07, while 0, 77 and a missing genre are written empty.
    // In the last two cases REG comes from the row: without it the line starts with ERRO, and a
    // missing IND_PROC is written as 0.
    const struct {
        const char* nome;
        // A factory and not a finished layout, because the version stands in the next column and
        // nothing has to be built until the loop reaches the case.
        TFabricaVersao layout;
        QString versao;
        TValoresLinha valores;
        QString linha;
    } casos[] = {
        {"participante estrangeiro", Layout<TLayOutSPED0150>(tpsPisCofins), QStringLiteral("2"),
         comPais(QStringLiteral("249")),
         Linha({QStringLiteral("0150"), QStringLiteral("P1"), QStringLiteral("Fornecedor"),
                QStringLiteral("00249"), QString(), QString(), QString(), QStringLiteral("3550308"),
                QString(), QString(), QString(), QString(), QString()})},
        {"participante brasileiro", Layout<TLayOutSPED0150>(tpsIcmsIpi), QStringLiteral("2"),
         comPais(QStringLiteral("1058")),
         Linha({QStringLiteral("0150"), QStringLiteral("P1"), QStringLiteral("Fornecedor"),
                QStringLiteral("01058"), cnpj, cpf, QString(), QStringLiteral("3550308"), QString(),
                QString(), QString(), QString(), QString()})},
        {"NCM desconhecido", Layout<TLayOutSPED0200>(tpsIcmsIpi), QStringLiteral("2"),
         item(QStringLiteral("77000000"), QStringLiteral("7")),
         linhaItem(QString(), QStringLiteral("07"))},
        {"sem NCM", Layout<TLayOutSPED0200>(tpsPisCofins), QStringLiteral("2"),
         item(QString(), QStringLiteral("0")), linhaItem(QString(), QString())},
        {"NCM curto", Layout<TLayOutSPED0200>(tpsIcmsIpi), QStringLiteral("2"),
         item(QStringLiteral("1234"), QStringLiteral("77")),
         linhaItem(QStringLiteral("1234"), QString())},
        {"sem genero", Layout<TLayOutSPED0200>(tpsIcmsIpi), QStringLiteral("2"),
         item(QStringLiteral("84713012"), QString()),
         linhaItem(QStringLiteral("84713012"), QString())},
        {"regime versao 2", Layout<TLayOutSPED0110>(tpsPisCofins), QStringLiteral("2"), regime,
         regime4},
        {"regime versao 002", Layout<TLayOutSPED0110>(tpsPisCofins), QStringLiteral("002"), regime,
         regime4},
        {"regime versao 3", Layout<TLayOutSPED0110>(tpsPisCofins), QStringLiteral("3"), regime,
         regime5},
        {"regime versao 003", Layout<TLayOutSPED0110>(tpsPisCofins), QStringLiteral("003"), regime,
         regime5},
        {"regime versao 4", Layout<TLayOutSPED0110>(tpsPisCofins), QStringLiteral("4"), regime,
         regime5},
        {"abertura no primeiro dia",
         Layout<TLayOutSPED0000>(tpsPisCofins),
         QStringLiteral("2"),
         {{"COD_VER", QStringLiteral("6")},
          {"DT_INI", QStringLiteral("01032024")},
          {"DT_FIN", QStringLiteral("31032024")},
          {"NOME", QStringLiteral("Empresa")},
          {"CNPJ", cnpj},
          {"UF", QStringLiteral("SP")},
          {"COD_MUN", QStringLiteral("3550308")}},
         Linha({QStringLiteral("0000"), QStringLiteral("006"), QStringLiteral("0"), QString(),
                QString(), QStringLiteral("01032024"), QStringLiteral("31032024"),
                QStringLiteral("Empresa"), cnpj, QStringLiteral("SP"), QStringLiteral("3550308"),
                QString(), QStringLiteral("00"), QStringLiteral("0")})},
        {"contabilista",
         Layout<TLayOutSPED0100>(tpsPisCofins),
         QStringLiteral("2"),
         {{"NOME", QStringLiteral("Contador")},
          {"CPF", cpf},
          {"CRC", QStringLiteral("SP123")},
          {"CEP", QStringLiteral("01310100")},
          {"FONE", QStringLiteral("11987654321")},
          {"FAX", QStringLiteral("1133334444")},
          {"COD_MUN", QStringLiteral("3550308")}},
         Linha({QStringLiteral("0100"), QStringLiteral("Contador"), cpf, QStringLiteral("SP123"),
                QString(), QStringLiteral("01310100"), QString(), QString(), QString(), QString(),
                QStringLiteral("11987654321"), QStringLiteral("1133334444"), QString(),
                QStringLiteral("3550308")})},
        {"natureza 00", Layout<TLayOutSPEDA170>(tpsPisCofins), QStringLiteral("2"),
         servico(QStringLiteral("00")), linhaServico(QString())},
        {"sem natureza", Layout<TLayOutSPEDA170>(tpsPisCofins), QStringLiteral("2"),
         servico(QString()), linhaServico(QString())},
        {"natureza 13", Layout<TLayOutSPEDA170>(tpsPisCofins), QStringLiteral("2"),
         servico(QStringLiteral("13")), linhaServico(QStringLiteral("13"))},
        {"processo sem registro",
         Layout<TLayOutSPEDRegProcRef>(tpsPisCofins),
         QStringLiteral("2"),
         {{"NUM_PROC", QStringLiteral("123")}},
         QStringLiteral("|ERRO|123|0|")},
        {"processo de A111",
         Layout<TLayOutSPEDRegProcRef>(tpsIcmsIpi),
         QStringLiteral("2"),
         {{"REG", QStringLiteral("A111")},
          {"NUM_PROC", QStringLiteral("123")},
          {"IND_PROC", QStringLiteral("1")}},
         QStringLiteral("|A111|123|1|")},
    };
    for (const auto& caso : casos) {
        // All cases fail at the same source line, so the trace is what tells which one it was.
        SCOPED_TRACE(caso.nome);
        // A new layout for each case keeps rows and values of one case out of the next.
        auto lout = caso.layout(caso.versao);
        // Compared as std::string so that a failure prints both lines as readable text. EXPECT
        // lets the remaining cases run after a difference.
        EXPECT_EQ(EscreverLinha(*lout, caso.valores).toStdString(), caso.linha.toStdString());
    }
}

// Checks the names in two places: a direct search in the layout's own dataset, and the matching of
// fields when rows are imported from another dataset. Í and í must compare equal, so folding only
// the ASCII letters would not be enough.
TEST(EscritaEfdLayout0, NomesDeclaradosEComparacaoSemCaixa) {
    // The declared names, blank and accent included, are found whatever their case.
    auto contas = TLayoutBase::Criar<TLayOutSPED0500>(tpsPisCofins, QStringLiteral("2"));
    TClientDataSet* ds = contas->DataSetLayOut();
    EXPECT_EQ(ds->FieldCount(), 9);
    // The blank after the underscore is part of the declared name. Dropping it here or in the
    // layout would make the search return null.
    EXPECT_NE(ds->FindField(QStringLiteral("cod_ nat_cc")), nullptr);
    EXPECT_NE(ds->FindField(QStringLiteral("nível")), nullptr);
    // The source holds two of the nine fields, spelled in capitals, so its values can arrive only
    // if the import pairs fields by name without regard to case.
    TClientDataSet origem;
    origem.FieldDefs().Add(QStringLiteral("NÍVEL"), ftInteger);
    origem.FieldDefs().Add(QStringLiteral("COD_ NAT_CC"), ftString, 2);
    // The definitions have to be added before this call, which builds the fields from them; only
    // then can a row be appended and filled.
    origem.CreateDataSet();
    origem.Append();
    origem.FieldByName(QStringLiteral("NÍVEL"))->SetAsInteger(3);
    origem.FieldByName(QStringLiteral("COD_ NAT_CC"))->SetAsString(QStringLiteral("01"));
    origem.Post();
    contas->ImportarDataSet(&origem, true);
    // Goes to the imported row before reading, so the checks do not depend on where the import
    // left the cursor.
    ds->First();
    // A third spelling, after NÍVEL in the source and nível in the search above.
    EXPECT_EQ(ds->FieldByName(QStringLiteral("Nível"))->AsInteger(), 3);
    EXPECT_EQ(ds->FieldByName(QStringLiteral("cod_ nat_cc"))->AsString(), QStringLiteral("01"));
    // The ICMS/IPI form declares two fields fewer than the nine above. The layout is a temporary
    // that lives until the end of the statement, so the count is read while it still exists.
    EXPECT_EQ(TLayoutBase::Criar<TLayOutSPED0500>(tpsIcmsIpi, QStringLiteral("2"))
                  ->DataSetLayOut()
                  ->FieldCount(),
              7);
}

TEST(EscritaEfdLayout0, ItemLidoDeVolta) {
    // A written item line read through the same layout gives its values back, and writes the
    // same line again (the SPED import reads the files of these two kinds).
    for (const TTipoProcessamentoSPED tipo : {tpsIcmsIpi, tpsPisCofins}) {
        SCOPED_TRACE(int(tipo));
        // Writing and reading use separate layouts, so the values checked below can come only from
        // the text of the line and not from the row that produced it.
        auto escrita = TLayoutBase::Criar<TLayOutSPED0200>(tipo, QStringLiteral("2"));
        const QString linha =
            EscreverLinha(*escrita, {{"COD_ITEM", QStringLiteral("00P1")},
                                     {"DESCR_ITEM", QStringLiteral("Parafuso ação")},
                                     {"COD_BARRA", QStringLiteral("7891234567895")},
                                     {"UNID_INV", QStringLiteral("UN")},
                                     {"TIPO_ITEM", QStringLiteral("4")},
                                     {"COD_NCM", QStringLiteral("1234")},
                                     {"COD_GEN", QStringLiteral("7")},
                                     {"COD_LST", QStringLiteral("1401")},
                                     {"ALIQ_ICMS", QStringLiteral("18")}});
        auto leitura = TLayoutBase::Criar<TLayOutSPED0200>(tipo, QStringLiteral("2"));
        leitura->ImportarLinha(linha, 1);
        TClientDataSet* lido = leitura->DataSetLayOut();
        // ASSERT stops the test here, since the reads below mean nothing without exactly one row.
        ASSERT_EQ(lido->RecordCount(), 1);
        lido->First();
        // Holds a plain pointer to the dataset of leitura, so it must not be used after that
        // layout is gone.
        const auto valor = [lido](const char* campo) {
            return lido->FieldByName(QString::fromLatin1(campo))->AsString();
        };
        EXPECT_EQ(valor("REG"), QStringLiteral("0200"));
        EXPECT_EQ(valor("COD_ITEM"), QStringLiteral("00P1"));
        EXPECT_EQ(valor("DESCR_ITEM"), QStringLiteral("Parafuso ação"));
        EXPECT_EQ(valor("COD_BARRA"), QStringLiteral("7891234567895"));
        EXPECT_EQ(valor("UNID_INV"), QStringLiteral("UN"));
        // Numeric fields are compared as numbers because the line may carry padding: 04 and 4 both
        // read as 4.
        EXPECT_EQ(lido->FieldByName(QStringLiteral("TIPO_ITEM"))->AsInteger(), 4);
        EXPECT_EQ(valor("COD_NCM"), QStringLiteral("1234"));
        EXPECT_EQ(lido->FieldByName(QStringLiteral("COD_GEN"))->AsInteger(), 7);
        EXPECT_EQ(lido->FieldByName(QStringLiteral("COD_LST"))->AsInteger(), 1401);
        // Exact comparison works here because 18 has an exact binary form; a rate such as 1.65
        // would need a tolerance.
        EXPECT_EQ(lido->FieldByName(QStringLiteral("ALIQ_ICMS"))->AsFloat(), 18.0);
        // Closes the round trip. The numeric checks above would miss a lost leading zero or
        // decimal place, but comparing the whole line does not.
        EXPECT_EQ(leitura->Exportarlinha(lido).toStdString(), linha.toStdString());
    }
}
