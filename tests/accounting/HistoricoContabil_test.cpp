// The standard entry texts: the window's year from the validity date and its checks, the two
// lookups (typed text and identifier, quoted and within one year) and the default accounts.

#include <gtest/gtest.h>

#include <QPushButton>

#include "BancoEsquemaTeste.h"
#include "TesteParametroContabil.h"
#include "TesteTabelas.h"
#include "U_CadHistoricoContabil.h"
#include "U_HistoricoContabil.h"
#include "U_JanelasContabil.h"

using namespace TesteRegistros;

namespace {

// Covers the standard entry texts on two paths: through the registration window, where the
// validity date decides the year and the save runs the checks, and through the static lookups and
// the default-account reader, called directly on the connection. The sample rows span 2022 and
// 2024, which lets the tests show that a text is read only within its own year. They are loaded
// before the base SetUp and removed after the base TearDown, so they are there for as long as a
// window can be open. Window messages gather in msg_ until a test clears them.
class HistoricoContabil : public TesteJanelaTabela {
  protected:
    void SetUp() override {
        TesteBanco::Executar(TesteParametroContabil::SQLCarregar());
        TesteJanelaTabela::SetUp();
        // Done here so that the registration is in place before a test opens its window.
        RegistrarJanelasContabil();
    }
    void TearDown() override {
        TesteJanelaTabela::TearDown();
        TesteBanco::Executar(TesteParametroContabil::SQLLimpar());
    }
    QString Mensagens() const {
        QStringList t;
        // Joins all messages since the last msg_->Limpar(), one "text|detail" per line; a test
        // that skips the clearing sees those of earlier steps too.
        for (const auto& m : msg_->Mensagens())
            t << m.Texto + QLatin1Char('|') + m.Detalhe;
        return t.join(QLatin1Char('\n'));
    }
    QString Valor(const QString& sql) { return BancoEsquemaTeste::Valor(Conexao(), sql); }
    QStringList Chaves(const QString& sql) { return TesteTabelas::Coluna(Conexao(), sql); }
};

// One insertion is carried through two refused saves to a good one, so each step depends on the
// state the previous one left.
TEST_F(HistoricoContabil, TheValidityGivesTheYearAndTheChecksStopTheSave) {
    auto* f = Abrir<TF_CadHistoricoContabil>();
    f->BB_Incluir()->click();
    ASSERT_EQ(f->TipoOperacao(), toInclusao);
    TClientDataSet* ds = f->CDS_Dados();
    // Taxpayer and year are filled in by the window and cannot be typed; the year comes from the
    // validity date.
    EXPECT_FALSE(f->E_COD_FCONTRIBUINTE->isEnabled());
    EXPECT_FALSE(f->E_COD_EXERCICIO->isEnabled());
    EXPECT_TRUE(f->E_COD_FCONTRIBUINTE->text().startsWith(kContribuinte + QStringLiteral(" - ")));
    EXPECT_FALSE(ds->FieldByName(QStringLiteral("DTA_CADASTRO"))->IsNull());

    // No year of 2021 or before: a notice, the year stays 0 and the save stops at it.
    ds->FieldByName(QStringLiteral("DTA_VIGENCIA"))->SetAsDate(QDate(2021, 3, 10));
    // Writing to the dataset field does not fire the edit's exit event, so the handler that looks
    // up the year is called by hand.
    f->E_DTA_VIGENCIAExit();
    EXPECT_EQ(Mensagens(),
              QStringLiteral("Não há exercício cadastrado para a vigência informada|"));
    EXPECT_EQ(ds->FieldByName(QStringLiteral("COD_EXERCICIO"))->AsInteger(), 0);
    // With the code filled in, the save can stop only at the missing year.
    ds->FieldByName(QStringLiteral("COD_HISTORICO"))->SetAsString(QStringLiteral("N01"));
    msg_->Limpar();
    f->BB_Gravar()->click();
    EXPECT_TRUE(
        Mensagens().contains(QStringLiteral("O Exercício é de preenchimento obrigatório !")))
        << Mensagens().toStdString();
    // A refused save must leave the window inserting, with the record still open for correction;
    // the steps below go on with it.
    ASSERT_EQ(f->TipoOperacao(), toInclusao);

    // 2023 falls in the year 2022; an empty code stops the save and uses one identifier up.
    ds->FieldByName(QStringLiteral("DTA_VIGENCIA"))->SetAsDate(QDate(2023, 3, 10));
    f->E_DTA_VIGENCIAExit();
    // The latest year not after 2023 is taken, and 2022 is the one stored.
    EXPECT_EQ(ds->FieldByName(QStringLiteral("COD_EXERCICIO"))->AsInteger(), 2022);
    ds->FieldByName(QStringLiteral("COD_HISTORICO"))->Clear();
    // Read before the refused save, as the base for the identifiers expected below.
    const qint64 antes =
        Valor(QStringLiteral("select last_value from seq_historico_contabil")).toLongLong();
    msg_->Limpar();
    f->BB_Gravar()->click();
    EXPECT_TRUE(Mensagens().contains(
        QStringLiteral("O Código do Histórico é de preenchimento obrigatório !")))
        << Mensagens().toStdString();
    // The identifier is drawn from the sequence before the code is checked, and a sequence does
    // not give a number back, so the refusal leaves a gap.
    EXPECT_EQ(Valor(QStringLiteral("select last_value from seq_historico_contabil")).toLongLong(),
              antes + 1);

    // Complete, it is stored in 2022 under the next identifier, in the tenant.
    ds->FieldByName(QStringLiteral("COD_HISTORICO"))->SetAsString(QStringLiteral("N01"));
    ds->FieldByName(QStringLiteral("COD_CTA_DEB"))->SetAsInteger(1);
    f->BB_Gravar()->click();
    ASSERT_EQ(f->TipoOperacao(), toBrowser) << Mensagens().toStdString();
    // With antes at 101, the refused save used 102 and this one is stored under 103. Concatenating
    // the columns checks year, identifier and licence in one value.
    EXPECT_EQ(Valor(QStringLiteral("select concat(cod_exercicio, '|', cod_historico_contabil, "
                                   "'|', cnpj_licenca) from tab_historico_contabil where "
                                   "cod_historico = 'N01'")),
              QStringLiteral("2022|%1|%2").arg(antes + 2).arg(kLicenca));
}

TEST_F(HistoricoContabil, TheListShowsTheAccountsOfTheTextsOwnYear) {
    auto* f = Abrir<TF_CadHistoricoContabil>();
    TClientDataSet* ds = f->CDS_Dados();
    // The list holds the texts of all the sample years together, so each row has to find its
    // account in the chart of its own year.
    ASSERT_EQ(ds->RecordCount(), 5);
    // Locate moves the dataset to the row found, and the field reads below depend on that
    // position; ASSERT keeps them from reading another row.
    ASSERT_TRUE(ds->Locate(QStringLiteral("COD_HISTORICO"), QStringLiteral("A01")));
    EXPECT_EQ(ds->FieldByName(QStringLiteral("CONTA_DEBITO"))->AsString(),
              QStringLiteral("1.1.01.001"));
    // A text without a credit account stays in the list with a null number; it is not dropped for
    // the missing account.
    EXPECT_TRUE(ds->FieldByName(QStringLiteral("CONTA_CREDITO"))->IsNull());
    EXPECT_EQ(ds->FieldByName(QStringLiteral("CONTA_DEBITO"))->DisplayLabel(),
              QStringLiteral("Conta Débito"));
    // These fields remain in the dataset for the code to read and are only hidden from view.
    for (const char* oculto :
         {"COD_FCONTRIBUINTE", "COD_HISTORICO_CONTABIL", "COD_CTA_DEB", "DES_DESCRICAO_ANA"})
        EXPECT_FALSE(ds->FieldByName(QLatin1String(oculto))->Visible()) << oculto;
    // The 2022 text with account 1: the chart of 2022.
    ASSERT_TRUE(ds->Locate(QStringLiteral("COD_HISTORICO"), QStringLiteral("H01")));
    EXPECT_EQ(ds->FieldByName(QStringLiteral("CONTA_DEBITO"))->AsString(),
              QStringLiteral("1.1.01.001"));
}

TEST_F(HistoricoContabil, LookupsStayInOneYearAndTakeTypedTextAsText) {
    struct Caso {
        QString Sql;
        QStringList Chaves;
    };
    // "01" also finds text 3, whose code is B02, through its description "Compra 01", and in "d%"
    // the "%" acts as a wildcard. Identifier 1 belongs to 2022, so the same key gives a row there
    // and none in 2024. The texts with "or" match nothing because they are compared as values.
    const Caso casos[] = {
        {THistoricoContabil::SQLComboHistoricoContabil(QStringLiteral("01"), kContribuinte, 2024),
         {QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("101")}},
        {THistoricoContabil::SQLComboHistoricoContabil(QStringLiteral("d%"), kContribuinte, 2024),
         {QStringLiteral("4")}},
        {THistoricoContabil::SQLComboHistoricoContabil(QStringLiteral("x' or '1'='1"),
                                                       kContribuinte, 2024),
         {}},
        {THistoricoContabil::SQLComboHistoricoContabil(QStringLiteral("01"), kContribuinte2, 2024),
         {}},
        {THistoricoContabil::SQLComboHistoricoContabilChave(QStringLiteral("1"), kContribuinte,
                                                            2024),
         {}},
        {THistoricoContabil::SQLComboHistoricoContabilChave(QStringLiteral("1"), kContribuinte,
                                                            2022),
         {QStringLiteral("1")}},
        {THistoricoContabil::SQLComboHistoricoContabilChave(QStringLiteral("1 or 1=1"),
                                                            kContribuinte, 2022),
         {}},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(Chaves(c.Sql), c.Chaves) << c.Sql.toStdString();
    TClientDataSet ds;
    Conexao().AbrirSQL(THistoricoContabil::SQLComboHistoricoContabilChave(QStringLiteral("3"),
                                                                          kContribuinte, 2024),
                       ds);
    // The text shown is made of code, description and identifier, here B02, "Compra 01" and 3.
    EXPECT_EQ(ds.FieldByName(QStringLiteral("DESC_COMBO"))->AsString(),
              QStringLiteral("B02 - Compra 01 - 3"));
}

TEST_F(HistoricoContabil, TheDefaultAccountIsZeroWheneverThereIsNone) {
    struct Caso {
        qint64 Id, Ano;
        const char* Lado;
        qint64 Conta;
    };
    // Text 2 has debit account 1 and no credit account, so "C" gives 0. Text 1 exists only in 2022
    // and gives 0 for 2024, as does the unknown 999. Text 3 has credit account 3, yet "X" is
    // neither side and gives 0.
    const Caso casos[] = {{2, 2024, "D", 1}, {2, 2024, "C", 0},   {3, 2024, "C", 3},
                          {1, 2024, "D", 0}, {999, 2024, "D", 0}, {3, 2024, "X", 0}};
    for (const Caso& c : casos)
        EXPECT_EQ(THistoricoContabil::PegarContaHistorico(c.Id, c.Ano, QLatin1String(c.Lado),
                                                          kContribuinte, &Conexao()),
                  c.Conta)
            << c.Id << c.Lado;
}

}  // namespace
