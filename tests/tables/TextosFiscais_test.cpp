// Complementary information and fiscal observations of a taxpayer: the next information code,
// the inactivation check, the lookups, and the rules listed with their observation.

#include <gtest/gtest.h>

#include "BancoEsquemaTeste.h"
#include "TesteTabelas.h"
#include "U_ClientDataSet.h"
#include "U_Field.h"
#include "U_InformacaoFiscal.h"
#include "U_ListaFilhos.h"
#include "U_ObservacaoFiscal.h"
#include "U_VorstalException.h"

namespace {

using BancoEsquemaTeste::Valor;
using TesteTabelas::Coluna;

// Covers a taxpayer's complementary texts and fiscal observations against the real tables. Two
// made-up taxpayers separate the data: kA owns the rows that are saved, while kB stays empty and
// shows that numbering does not leak from one to the other. The information tests build objects
// through one helper and save them with Incluir; the observation test plants its rows by SQL,
// reads them through the business class and saves a new rule through its parent. Both taxpayers'
// rows are removed before and after each test.
const QString kA = QStringLiteral("31313131000131");
const QString kB = QStringLiteral("32323232000132");

class TextosFiscais : public ::testing::Test {
  protected:
    void SetUp() override {
        c_ = BancoEsquemaTeste::NovaConexao();
        Limpar();
    }
    void TearDown() override {
        Limpar();
        c_.reset();
    }
    // Rules are deleted before the observations they belong to. kB appears in the first statement
    // alone, because the observation test works with kA; arg replaces every %1, so one call fills
    // all three statements.
    void Limpar() {
        BancoEsquemaTeste::Executar(
            *c_, QStringLiteral("delete from tab_informacao_fiscal where cod_fcontribuinte in "
                                "('%1', '%2');"
                                "delete from tab_observacao_fiscal_regra where cod_fcontribuinte "
                                "= '%1';"
                                "delete from tab_observacao_fiscal where cod_fcontribuinte = '%1'")
                     .arg(kA, kB));
    }
    // Returns an unsaved text of kA without an inactivation date. That is valid for an active
    // text; with "N" the caller has to add the date before saving.
    TNegocioPtr<TInformacaoFiscal> Informacao(qint64 codigo, const QDate& vigencia,
                                              const QString& ativo = QStringLiteral("S")) {
        auto i = TClasseNegocio::Novo<TInformacaoFiscal>(c_.get());
        i->cod_fcontribuinte = kA;
        i->cod_informacao_fiscal = codigo;
        i->dta_vigencia_if = TDateTime::FromQDate(vigencia);
        i->des_resumida_if = QStringLiteral("Resumo %1").arg(codigo);
        i->des_completa_if = QStringLiteral("Texto completo");
        i->flg_ativo_if = ativo;
        return i;
    }
    std::unique_ptr<TConexaoServidor> c_;
};

TEST_F(TextosFiscais, TheNextInformationCodeFollowsTheTaxpayersHighest) {
    auto outro = Informacao(0, QDate(2024, 1, 1));
    outro->cod_fcontribuinte = kB;
    // A taxpayer without texts starts at 1.
    EXPECT_EQ(outro->PreverProximoSequencial(), 1);
    // The gap is deliberate: after 1, 2 and 7 the next code is 8. Counting rows would give 4 and
    // filling the gap would give 3.
    for (qint64 codigo : {1, 2, 7})
        Informacao(codigo, QDate(2024, 1, 1))->Incluir();
    EXPECT_EQ(Informacao(0, QDate(2024, 1, 1))->PreverProximoSequencial(), 8);
    // Asked again after the saves, so a highest code taken over all taxpayers would show here as
    // 8.
    EXPECT_EQ(outro->PreverProximoSequencial(), 1);
}

TEST_F(TextosFiscais, AnInactiveTextNeedsItsInactivationDate) {
    auto i = Informacao(3, QDate(2024, 1, 1), QStringLiteral("N"));
    try {
        // Calls the validation by itself, with no write around it, so the text is found directly
        // in Message.
        i->EfetuarPreValidacao();
        FAIL() << "refused expected";
    } catch (const EVorstalException& e) {
        EXPECT_EQ(e.Message, QStringLiteral("Data de Inativação é Obrigatória!!"));
    }
    // The same object passes once it has the date, so the missing date was the sole reason for the
    // refusal.
    i->dta_inativacao_if = TDateTime::FromQDate(QDate(2024, 6, 30));
    i->Incluir();
    EXPECT_EQ(Valor(*c_, QStringLiteral("select to_char(dta_inativacao_if, 'DD/MM/YYYY') from "
                                        "tab_informacao_fiscal where cod_fcontribuinte = '%1'")
                             .arg(kA)),
              QStringLiteral("30/06/2024"));
}

TEST_F(TextosFiscais, TheLookupListsEachValidityOfACodeWithItsDate) {
    // One code with two validity dates makes two entries, so the date has to appear in the lookup
    // text to tell them apart.
    Informacao(5, QDate(2023, 2, 1))->Incluir();
    Informacao(5, QDate(2024, 3, 15))->Incluir();
    // The search is typed in lower case, the stored text is "Resumo 5" and the result is in
    // capitals, so the match ignores case.
    QStringList textos =
        Coluna(*c_, TInformacaoFiscal::SQLComboInfCompl(QStringLiteral("resumo 5"), kA),
               QStringLiteral("DESC_COMBO"));
    // Sorted here so that the comparison does not depend on the order the lookup returns.
    textos.sort();
    EXPECT_EQ(textos, (QStringList{QStringLiteral("5 - 01/02/2023 - RESUMO 5"),
                                   QStringLiteral("5 - 15/03/2024 - RESUMO 5")}));
    EXPECT_EQ(Coluna(*c_, TInformacaoFiscal::SQLComboInfComplChave(QStringLiteral("5"), kA)).size(),
              2);
    // The key is expected to be a number. If this text became part of the condition, 1=1 would
    // return both rows of code 5; no rows must come back.
    EXPECT_TRUE(
        Coluna(*c_, TInformacaoFiscal::SQLComboInfComplChave(QStringLiteral("5 or 1=1"), kA))
            .isEmpty());
    // The same for the text search: the quote must stay part of the searched text and not end the
    // literal.
    EXPECT_TRUE(Coluna(*c_, TInformacaoFiscal::SQLComboInfCompl(QStringLiteral("x' or '1'='1"), kA))
                    .isEmpty());
}

TEST_F(TextosFiscais, AnObservationListsItsRulesOfItsOwnKindWithTheStates) {
    // Both rules hang on the same observation and differ in kind: 901 has "00" like the
    // observation, 902 has "01". Loading by key alone would list two.
    BancoEsquemaTeste::Executar(
        *c_, QStringLiteral("insert into tab_observacao_fiscal (cod_fcontribuinte, "
                            "cod_observacao_fiscal, dta_vigencia_observacao, des_observacao, "
                            "des_legal, flg_ativo, flg_tipo_observacao) values ('%1', 4, "
                            "date '2024-01-01', 'Obs', 'Lei', 'S', '00');"
                            "insert into tab_observacao_fiscal_regra (cod_fcontribuinte, "
                            "cod_observacao_fiscal, dta_vigencia_observacao, "
                            "cod_observacao_fiscal_regra, flg_tipo_observacao, cod_fcfop, "
                            "uf_origem, uf_destino) values ('%1', 4, date '2024-01-01', 901, "
                            "'00', 5102, '35', '33'), ('%1', 4, date '2024-01-01', 902, '01', "
                            "5102, '35', '33')")
                 .arg(kA));
    auto obs = TClasseNegocio::Novo<TObservacaoFiscal>(c_.get());
    obs->cod_fcontribuinte = kA;
    obs->cod_observacao_fiscal = 4;
    obs->dta_vigencia_observacao = TDateTime::FromQDate(QDate(2024, 1, 1));
    // Ler finds the row by the three key fields set above and loads the rest, including the kind
    // that the rule list filters on.
    obs->Ler();
    TListaFilhos* regras = obs->ListaObservacaoFiscalRegra();
    regras->LerFilhos();
    TClientDataSet* ds = regras->DataSetControle();
    ASSERT_EQ(ds->RecordCount(), 1);
    ds->First();
    EXPECT_EQ(ds->FieldByName(QStringLiteral("COD_OBSERVACAO_FISCAL_REGRA"))->AsInteger(), 901);
    // The rule stores the state as its IBGE number; the list adds the abbreviation, so 35 is shown
    // as SP and 33 as RJ.
    EXPECT_EQ(ds->FieldByName(QStringLiteral("DES_UF_ORIGEM"))->AsString(), QStringLiteral("SP"));
    EXPECT_EQ(ds->FieldByName(QStringLiteral("DES_UF_DESTINO"))->AsString(), QStringLiteral("RJ"));

    // A new rule takes its number from the sequence when the observation is saved.
    regras->IncluirFilho();
    ds->FieldByName(QStringLiteral("COD_FCFOP"))->SetAsInteger(6102);
    ds->FieldByName(QStringLiteral("UF_ORIGEM"))->SetAsString(QStringLiteral("35"));
    ds->FieldByName(QStringLiteral("UF_DESTINO"))->SetAsString(QStringLiteral("41"));
    // Post only completes the row in the list's dataset. It reaches the table when the parent
    // observation is saved by Alterar.
    ds->Post();
    obs->des_observacao = QStringLiteral("Obs alterada");
    obs->Alterar();
    // The kind was not filled in on the new row, so "00" must have come from the observation. The
    // number is only checked to be above zero, since a sequence value differs from run to run.
    EXPECT_EQ(Valor(*c_, QStringLiteral("select concat(flg_tipo_observacao, '|', "
                                        "(cod_observacao_fiscal_regra > 0)::text) from "
                                        "tab_observacao_fiscal_regra where cod_fcontribuinte = "
                                        "'%1' and cod_fcfop = 6102")
                             .arg(kA)),
              QStringLiteral("00|true"));
}

}  // namespace
