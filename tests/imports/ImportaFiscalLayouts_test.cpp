// The record layouts of the ERP integration file, parsed without storing: the field tables as
// each record declares them, the conversions each record applies to its values, and the lines a
// record refuses.

#include <gtest/gtest.h>

#include <QMap>
#include <functional>
#include <memory>

#include "U_CatalogoIntegracaoFiscal.h"
#include "U_ClientDataSet.h"
#include "U_DoctoEx.h"
#include "U_DoctoExItem.h"
#include "U_DoctoFiscal.h"
#include "U_DoctoFiscalImp.h"
#include "U_DoctoFiscalItem.h"
#include "U_ErroServidor.h"
#include "U_Estabelecimento.h"
#include "U_GTIN.h"
#include "U_Inventario.h"
#include "U_LayOut0401.h"
#include "U_LayOutZQ00.h"
#include "U_LayOutZQ01.h"
#include "U_LayOutZQ02.h"
#include "U_LayOutZQ03.h"
#include "U_LayOutZQ04.h"
#include "U_LayOutZQ05.h"
#include "U_LayOutZQ06.h"
#include "U_LayOutZQ07.h"
#include "U_LayOutZQ08.h"
#include "U_LayOutZQ09.h"
#include "U_LayOutZQ10.h"
#include "U_LayOutZQ11.h"
#include "U_LayOutZQ50.h"
#include "U_MovtoECF.h"
#include "U_Participante.h"
#include "U_Produto.h"
#include "U_ReducaoZ.h"
#include "U_UndMedida.h"
#include "U_VorstalException.h"

namespace {

// Maps a record code to a function that builds its layout, so each call gives a fresh object with
// no rows from an earlier case. An unknown code yields an empty std::function, and calling that
// throws std::bad_function_call; a record added to the tests therefore needs its entry here first.
std::unique_ptr<TLayoutBase> NovoLayoutIntegracao(const QString& registro) {
    static const QMap<QString, std::function<std::unique_ptr<TLayoutBase>()>> fabrica = {
        {QStringLiteral("ZQ00"), [] { return TLayoutBase::Criar<TLayOutZQ00>(); }},
        {QStringLiteral("ZQ01"), [] { return TLayoutBase::Criar<TLayOutZQ01>(); }},
        {QStringLiteral("ZQ02"), [] { return TLayoutBase::Criar<TLayOutZQ02>(); }},
        {QStringLiteral("ZQ03"), [] { return TLayoutBase::Criar<TLayOutZQ03>(); }},
        {QStringLiteral("ZQ04"), [] { return TLayoutBase::Criar<TLayOutZQ04>(); }},
        {QStringLiteral("0401"), [] { return TLayoutBase::Criar<TLayOut0401>(); }},
        {QStringLiteral("ZQ05"), [] { return TLayoutBase::Criar<TLayOutZQ05>(); }},
        {QStringLiteral("ZQ06"), [] { return TLayoutBase::Criar<TLayOutZQ06>(); }},
        {QStringLiteral("ZQ07"), [] { return TLayoutBase::Criar<TLayOutZQ07>(); }},
        {QStringLiteral("ZQ08"), [] { return TLayoutBase::Criar<TLayOutZQ08>(); }},
        {QStringLiteral("ZQ09"), [] { return TLayoutBase::Criar<TLayOutZQ09>(); }},
        {QStringLiteral("ZQ10"), [] { return TLayoutBase::Criar<TLayOutZQ10>(); }},
        {QStringLiteral("ZQ11"), [] { return TLayoutBase::Criar<TLayOutZQ11>(); }},
        {QStringLiteral("ZQ50"), [] { return TLayoutBase::Criar<TLayOutZQ50>(); }},
    };
    return fabrica.value(registro)();
}

// A line of the record with the given values at their fields' positions, empty elsewhere; it
// ends at the last field given, or holds `campos` fields when that is larger.
QString LinhaIntegracao(const QString& registro, const QMap<QString, QString>& valores,
                        int campos = 0) {
    const auto defs = IntegracaoFiscal::Campos(registro);
    QStringList partes;
    // Starting at 1 keeps the record code on the line even when no value is given: an empty map
    // and campos 0 produce just the code.
    int ultimo = 1;
    for (std::size_t i = 0; i < defs.size(); ++i) {
        const QString nome = QString::fromUtf8(defs[i].Nome);
        partes << (i == 0 ? registro : valores.value(nome));
        // The test is whether the field was named, not whether it has text. A field passed with an
        // empty value still extends the line, which is how a case can present a blank last field
        // instead of a missing one.
        if (valores.contains(nome))
            ultimo = int(i) + 1;
    }
    // This pads only past the declared fields. ZQ04 declares 20, so campos 21 adds a single "9"
    // and makes the line one field too long, while campos 20 adds nothing and leaves the fields
    // blank.
    while (partes.size() < campos)
        partes << QStringLiteral("9");
    return partes.mid(0, std::max(ultimo, campos)).join(QLatin1Char('|'));
}

// The parsed row of one line, kept in the layout (no business class: nothing is stored).
std::unique_ptr<TLayoutBase> Analisar(const QString& registro, const QString& linha) {
    auto l = NovoLayoutIntegracao(registro);
    l->SetClasseObjeto(nullptr);
    // The 7 is an arbitrary line number handed to the parser; it comes back in the "Linha 7:"
    // prefix that the refusal test looks for.
    l->ImportarLinha(linha, 7);
    return l;
}

// Returns "~" for a null column, so an expected value can tell null apart from an empty text. It
// reads the current row, and callers check first that there is exactly one.
QString Coluna(const TLayoutBase& l, const char* nome) {
    const TField* f = l.DataSetLayOut()->FieldByName(QString::fromLatin1(nome));
    return f->IsNull() ? QStringLiteral("~") : f->AsString();
}

// Compares three views of one record: the catalogue's field list, the layout's definition rows and
// the columns of its dataset. The selected positions catch a column inserted or moved in the
// middle, which equal totals alone would not show.
TEST(ImportaFiscalLayouts, EachRecordDeclaresItsFieldTableAndStoringClass) {
    const struct {
        const char* Registro;
        int Campos;
        const QMetaObject* Classe;
        QList<std::pair<int, const char*>> Posicoes;  // 1-based line position -> column
    } casos[] = {
        {"ZQ00", 5, nullptr, {{3, "DTA_INI_COMP_ARQ"}, {5, "COD_FSISTEMA"}}},
        {"ZQ01", 9, &TUndMedida::staticMetaObject, {{9, "DTA_ULT_ALTERACAO"}}},
        {"ZQ02", 24, &TEstabelecimento::staticMetaObject, {{19, "FLG_PERFIL"}}},
        {"ZQ03", 15, &TParticipante::staticMetaObject, {{5, "COD_FPAIS"}, {15, "COD_CNAE"}}},
        {"ZQ04", 20, &TProduto::staticMetaObject, {{6, "COD_BARRAS"}, {20, "COD_TIPO_ANEXO_SN"}}},
        {"0401",
         9,
         &TGTIN::staticMetaObject,
         {{7, "COD_FTIPO_ATIV_ITEM"}, {8, "COD_FSISTEMA"}, {9, "FLG_STATUS_REG"}}},
        {"ZQ05", 45, &TDoctoFiscal::staticMetaObject, {{45, "REG_EXPORTACAO"}}},
        {"ZQ06", 107, &TDoctoFiscalItem::staticMetaObject, {{57, "COD_FCST_ICMS_DIF"}}},
        {"ZQ07", 26, &TReducaoZ::staticMetaObject, {{6, "DTA_REDUCAOZ"}}},
        {"ZQ08", 30, &TMovtoECF::staticMetaObject, {}},
        {"ZQ09", 14, &TDoctoFiscalImp::staticMetaObject, {}},
        {"ZQ10", 49, &TDoctoEx::staticMetaObject, {{15, "DTA_DOCTO_EX"}}},
        {"ZQ11", 79, &TDoctoExItem::staticMetaObject, {{51, "COD_FCST_ICMS_DIF"}}},
        {"ZQ50", 19, &TInventario::staticMetaObject, {{6, "DT_INV"}, {8, "QTD_UND_INV"}}},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.Registro);
        const QString registro = QString::fromLatin1(caso.Registro);
        auto l = NovoLayoutIntegracao(registro);
        EXPECT_EQ(int(IntegracaoFiscal::Campos(registro).size()), caso.Campos);
        EXPECT_EQ(l->DataSetDefinicoes()->RecordCount(), caso.Campos);
        // This one is an ASSERT because the checks below index into the columns; with fewer
        // columns than declared, Fields(pos - 1) could ask for one that is not there.
        ASSERT_EQ(l->DataSetLayOut()->FieldCount(), caso.Campos);
        EXPECT_EQ(l->DataSetLayOut()->Fields(0)->FieldName().toUpper(), QStringLiteral("REG"));
        EXPECT_EQ(l->ClasseObjeto(), caso.Classe);
        EXPECT_EQ(l->TipoSeparadorCampos(), QStringLiteral("|"));
        for (const auto& [pos, nome] : caso.Posicoes)
            EXPECT_EQ(l->DataSetLayOut()->Fields(pos - 1)->FieldName().toUpper(),
                      QString::fromLatin1(nome));
    }
    // A code the catalogue does not know gives an empty list rather than an error.
    EXPECT_TRUE(IntegracaoFiscal::Campos(QStringLiteral("ZQ12")).empty());
}

// Each case builds a line, parses it without storing and reads one column back. Many lines stop
// early on purpose, so that the columns after their last field show the default they receive: a
// ZQ01 ending at COD_FSISTEMA gets status "0" but a null change date.
TEST(ImportaFiscalLayouts, ValuesAreConvertedAsEachRecordStoresThem) {
    using V = QMap<QString, QString>;
    // Campos 0 ends the line at the last named field. For the header that gives
    // "ZQ00||01022020|29022020", four of five fields, so COD_FSISTEMA is missing and becomes
    // TARQUELO01. Codes are padded on the left to a fixed width: barcode 789 to 14 digits,
    // situation 8 to "08", item CST " 40" trimmed and padded to "040". Dates are read as day,
    // month, year.
    const struct {
        const char* Caso;
        const char* Registro;
        V Valores;
        int Campos;
        const char* Coluna;
        const char* Esperado;
    } casos[] = {
        {"header dates", "ZQ00",
         V{{"DTA_INI_COMP_ARQ", "01022020"}, {"DTA_FIM_COMP_ARQ", "29022020"}}, 0,
         "DTA_INI_COMP_ARQ", "01/02/2020"},
        {"header system default", "ZQ00",
         V{{"DTA_INI_COMP_ARQ", "01022020"}, {"DTA_FIM_COMP_ARQ", "29022020"}}, 0, "COD_FSISTEMA",
         "TARQUELO01"},
        {"short unit: status", "ZQ01", V{{"COD_FSISTEMA", "X"}}, 0, "FLG_STATUS_REG", "0"},
        {"short unit: date", "ZQ01", V{{"COD_FSISTEMA", "X"}}, 0, "DTA_ULT_ALTERACAO", "~"},
        {"short establishment: profile", "ZQ02", V{{"COD_FUF", "SP"}}, 0, "FLG_PERFIL", "A"},
        {"short participant: country", "ZQ03", V{{"NOM_PARTICIPANTE", "P"}}, 0, "COD_FPAIS",
         "1058"},
        {"barcode filled", "ZQ04", V{{"COD_BARRAS", "789"}}, 0, "COD_BARRAS", "00000000000789"},
        {"empty barcode", "ZQ04", V{{"COD_BARRAS", ""}, {"COD_FNCM", "1"}}, 0, "COD_BARRAS",
         "00000000000000"},
        {"NCM digits", "ZQ04", V{{"COD_FNCM", "8471.30.12"}}, 0, "COD_FNCM", "84713012"},
        {"product of 20 fields", "ZQ04", V{}, 20, "COD_TIPO_ANEXO_SN", "~"},
        {"GTIN field 7", "0401", V{{"COD_FTIPO_ATIV_ITEM", "4"}, {"FLG_STATUS_REG", "2"}}, 0,
         "COD_FTIPO_ATIV_ITEM", "4"},
        {"GTIN field 8", "0401", V{{"COD_FSISTEMA", "OUTRO"}}, 0, "COD_FSISTEMA", "OUTRO"},
        {"no 31 February", "ZQ05", V{{"DTA_DOCTO_FISCAL", "31022020"}}, 0, "DTA_DOCTO_FISCAL", "~"},
        {"real date", "ZQ05", V{{"DTA_DOCTO_FISCAL", "15012020"}}, 0, "DTA_DOCTO_FISCAL",
         "15/01/2020"},
        {"situation 8", "ZQ05", V{{"COD_FSITUACAO", "8"}}, 0, "COD_FSITUACAO", "08"},
        {"empty situation", "ZQ05", V{{"COD_FSITUACAO", ""}, {"DTA_DOCTO_FISCAL", ""}}, 0,
         "COD_FSITUACAO", "00"},
        {"item CST 0", "ZQ06", V{{"COD_FCST_ICMS", "0"}}, 0, "COD_FCST_ICMS", "000"},
        {"item CST 40", "ZQ06", V{{"COD_FCST_ICMS", " 40"}}, 0, "COD_FCST_ICMS", "040"},
        {"empty item CST", "ZQ06", V{{"COD_FCST_ICMS", ""}}, 0, "COD_FCST_ICMS", "000"},
        {"Z reduction date", "ZQ07", V{{"DTA_REDUCAOZ", "10022020"}}, 0, "DTA_REDUCAOZ",
         "10/02/2020"},
        {"other document empty date", "ZQ10", V{{"DTA_DOCTO_EX", ""}}, 0, "DTA_DOCTO_EX", "~"},
        {"other document situation", "ZQ10", V{{"COD_FSITUACAO", "2"}}, 0, "COD_FSITUACAO", "02"},
        {"other item CST", "ZQ11", V{{"COD_FCST_ICMS", "0"}}, 0, "COD_FCST_ICMS", "000"},
        {"other item of 79 fields", "ZQ11", V{}, 79, "COD_FCST_ICMS_DIF", "~"},
        {"inventory date", "ZQ50", V{{"DT_INV", "31122019"}}, 0, "DT_INV", "31/12/2019"},
        {"early-ending inventory", "ZQ50", V{{"DT_INV", "31122019"}}, 0, "QTD_UND_INV", "0"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.Caso);
        const QString registro = QString::fromLatin1(caso.Registro);
        // The exception is caught inside the loop so that a line refused by its layout is reported
        // under its own case and the remaining cases still run.
        try {
            auto l = Analisar(registro, LinhaIntegracao(registro, caso.Valores, caso.Campos));
            ASSERT_EQ(l->DataSetLayOut()->RecordCount(), 1);
            EXPECT_EQ(Coluna(*l, caso.Coluna), QString::fromUtf8(caso.Esperado));
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what();
        }
    }
}

// Covers lines that raise an error while being parsed, in contrast to the ZQ05 date of 31 February
// above, which is quietly turned into null. Whether a bad date is an error or a null therefore
// depends on the record.
TEST(ImportaFiscalLayouts, ALineThatDoesNotFitItsRecordFailsBeforeAnyRow) {
    // The line too long has one field over the layout: 21 for the 20 of ZQ04, 80 for the 79 of
    // ZQ11. For dates, "3102" lacks the year, and "20200101" read as day, month, year would need a
    // month 20. The ZQ07 line reaches its sixth field, the reduction date, and leaves it blank.
    // The expected text stops before the accented letters of "Integração" because it is read as
    // Latin-1.
    const struct {
        const char* Caso;
        const char* Registro;
        QString Linha;
        const char* Mensagem;
    } casos[] = {
        {"product of 21 fields", "ZQ04", LinhaIntegracao(QStringLiteral("ZQ04"), {}, 21),
         "Linha 7: O Arquivo de Integra"},
        {"other item of 80 fields", "ZQ11", LinhaIntegracao(QStringLiteral("ZQ11"), {}, 80),
         "Linha 7: O Arquivo de Integra"},
        {"Z reduction without date", "ZQ07",
         LinhaIntegracao(QStringLiteral("ZQ07"), {{QStringLiteral("DTA_REDUCAOZ"), QString()}}),
         ""},
        {"header with a bad date", "ZQ00",
         LinhaIntegracao(QStringLiteral("ZQ00"),
                         {{QStringLiteral("DTA_INI_COMP_ARQ"), QStringLiteral("3102")},
                          {QStringLiteral("DTA_FIM_COMP_ARQ"), QStringLiteral("29022020")}}),
         ""},
        {"unit with a bad date", "ZQ01",
         LinhaIntegracao(QStringLiteral("ZQ01"),
                         {{QStringLiteral("DTA_ULT_ALTERACAO"), QStringLiteral("20200101")}}),
         ""},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.Caso);
        auto l = NovoLayoutIntegracao(QString::fromLatin1(caso.Registro));
        l->SetClasseObjeto(nullptr);
        try {
            l->ImportarLinha(caso.Linha, 7);
            // ADD_FAILURE records the failure and lets execution continue, so the row count below
            // is checked in either case.
            ADD_FAILURE() << "no error";
        } catch (const std::exception& e) {
            EXPECT_TRUE(MensagemExcecao(e).contains(QString::fromLatin1(caso.Mensagem)))
                << e.what();
        }
        // An error must not leave a partly filled row behind, since a later pass over the dataset
        // would take it for a parsed line.
        EXPECT_EQ(l->DataSetLayOut()->RecordCount(), 0);
    }
}

// The last argument chooses how a mismatch is reported. The row holds 202001: against 202001 the
// answer is true, against 202002 it is false when the argument is true, and an
// EVorstalErrorIntegration with the message below when it is false.
TEST(ImportaFiscalLayouts, ADocumentRowOfAnotherPeriodIsRefused) {
    TClientDataSet ds;
    // The check needs just this column, so a one-field dataset stands in for a full document row.
    ds.FieldDefs().Add(QStringLiteral("CHV_ESCRITA"), ftInteger);
    ds.CreateDataSet();
    ds.Append();
    ds.FieldByName(QStringLiteral("CHV_ESCRITA"))->SetAsInteger(202001);
    ds.Post();
    EXPECT_TRUE(IntegracaoFiscal::ChaveEscritaConfere(&ds, 202001, false));
    EXPECT_FALSE(IntegracaoFiscal::ChaveEscritaConfere(&ds, 202002, true));
    try {
        IntegracaoFiscal::ChaveEscritaConfere(&ds, 202002, false);
        ADD_FAILURE() << "no error";
    } catch (const EVorstalErrorIntegration& e) {
        EXPECT_EQ(
            e.Message,
            QStringLiteral("A Chave de Escrita não bate com a data da movimentação do documento"));
    }
}

}  // namespace
