// The lookups the document windows use: referenced processes by text and by identifier, CEST
// codes by text, and the accounting year in force at a date.

#include "TesteDocumentos.h"
#include "U_CEST.h"
#include "U_DoctoFiscalItem.h"
#include "U_PROCESSO_REF.h"

using namespace TesteDocumentos;

namespace {

class ConsultasApoio : public Documentos {};

TEST_F(ConsultasApoio, ProcessesAreFoundByTextAndByIdentifierOfTheTaxpayerOnly) {
    const qint64 id = Processo();
    // A second process under another taxpayer gives the searches below something they must leave
    // out; the expected lists hold a single entry.
    Processo(kContribuinte2);
    const QString chave = QString::number(id);
    EXPECT_EQ(Coluna(TPROCESSO_REF::SQLComboProcessoRef(QStringLiteral("judicial"), kContribuinte,
                                                        kLicenca)),
              QStringList{chave});
    // The query is wrapped so that its description column can be read. Here the text is a pattern
    // on the start of the process number, and no licence is passed.
    EXPECT_EQ(Coluna(QStringLiteral("select desc_combo from (") +
                     TPROCESSO_REF::SQLComboProcessoRef(QStringLiteral("0001%"), kContribuinte) +
                     QStringLiteral(") c")),
              QStringList{QStringLiteral("0001234-56 [Judicial] Crédito de ICMS")});
    EXPECT_EQ(Coluna(TPROCESSO_REF::SQLComboProcessoRefChave(chave, kContribuinte)),
              QStringList{chave});
    // Same text and taxpayer as the first search, so the other licence alone accounts for the
    // empty result.
    EXPECT_TRUE(Coluna(TPROCESSO_REF::SQLComboProcessoRef(QStringLiteral("judicial"), kContribuinte,
                                                          kOutraLicenca))
                    .isEmpty());
    // Text that is not a plain number must find nothing. If it became part of the condition, the
    // condition would hold for every row and the list would not be empty.
    EXPECT_TRUE(
        Coluna(TPROCESSO_REF::SQLComboProcessoRefChave(QStringLiteral("1 or 1=1"), kContribuinte))
            .isEmpty());
}

TEST_F(ConsultasApoio, CestCodesAreSeededAndFoundByText) {
    EXPECT_EQ(Valor(QStringLiteral("select des_cest from tab_cest where cod_cest = '0100300'")),
              QStringLiteral("Protetores de caçamba"));
    EXPECT_EQ(Coluna(TCEST::SQLComboCEST(QStringLiteral("protetores de caçamba"))),
              QStringList{QStringLiteral("0100300")});
    const QStringList comecam = Coluna(TCEST::SQLComboCEST(QStringLiteral("01003%")));
    // value(0) yields an empty string for an empty list, so a search without results fails here,
    // where the loop below would pass without checking anything.
    EXPECT_EQ(comecam.value(0), QStringLiteral("0100300"));
    for (const QString& c : comecam)
        EXPECT_TRUE(c.startsWith(QLatin1String("01003"))) << qPrintable(c);
}

TEST_F(ConsultasApoio, AccountingYearInForceIsTheLatestBegun) {
    Executar(QStringLiteral("INSERT INTO tab_exercicio_contabil (cod_fcontribuinte, "
                            "cod_exercicio_contabil, des_exercicio_contabil, dta_vigencia, "
                            "cnpj_licenca) VALUES ('%1', 2023, '2023', date '2023-01-01', '%2'), "
                            "('%1', 2024, '2024', date '2024-01-01', '%2')")
                 .arg(kContribuinte, kLicenca));
    // The start date itself counts: 31/12/2023 still gives 2023 and 01/01/2024 already gives 2024.
    // A date before the first year begins gives an empty string.
    const struct {
        const char* data;
        const char* exercicio;
    } casos[] = {{"31/12/2023", "2023"}, {"01/01/2024", "2024"}, {"31/12/2022", ""}};
    for (const auto& caso : casos)
        EXPECT_EQ(
            TDoctoFiscalItem::RetornaExercicio(kContribuinte, QLatin1String(caso.data), c_.get()),
            QLatin1String(caso.exercicio))
            << caso.data;
}

}  // namespace
