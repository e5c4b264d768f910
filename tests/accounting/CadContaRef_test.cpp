// The referential chart: its window driven offscreen, its lookups and the ledger accounts that
// keep a referential account from being deleted.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPushButton>

#include "BancoEsquemaTeste.h"
#include "TestePlanoContas.h"
#include "TesteTabelas.h"
#include "U_CadContaRef.h"
#include "U_ComboVorstal.h"
#include "U_ContaRef.h"

using namespace TesteRegistros;

namespace {

// Exercises the referential chart: which fields its window requires, what it locks on a change,
// how a refused deletion leaves the data, and what the lookup and list SQL return. The window
// tests act through the buttons and then read messages and tables, while the lookup test runs the
// SQL built by TContaRef directly on the connection. The tests start from the same four accounts,
// with keys 1 to 4. Ledger accounts can refer to these rows, so set-up and tear-down clear the
// accounting tables before the referential one.
class CadContaRef : public TesteJanelaTabela {
  protected:
    void SetUp() override {
        // The rows are chosen for the lookups: account 3 has 1.01 inside its number and its
        // description but at the start of neither, and account 4 has a type that is neither S nor
        // A. setval moves the sequence past the fixed keys, so a newly drawn key cannot repeat one
        // of them.
        TesteBanco::Executar(
            SQLContribuintes() + QLatin1Char(';') + TesteContabil::SQLLimparContabil() +
            QStringLiteral(
                ";DELETE FROM tab_conta_ref;"
                "INSERT INTO tab_conta_ref (cod_conta_ref, des_num_conta_ref, des_descricao, "
                "des_tipo) VALUES (1, '1.01', 'Ativo Circulante', 'S'), (2, '1.01.01', "
                "'Caixa e Equivalentes', 'A'), (3, '2.01.01', 'Fornecedores 1.01', 'A'), "
                "(4, '3.01', 'Receita', 'X'); SELECT setval('seq_conta_ref', 100)"));
        TesteJanelaTabela::SetUp();
    }
    void TearDown() override {
        TesteJanelaTabela::TearDown();
        TesteBanco::Executar(TesteContabil::SQLLimparContabil() +
                             QStringLiteral(";DELETE FROM tab_conta_ref"));
    }
    // Text and detail are joined by a space, so a comparison at the end of the string reads the
    // detail of the last message. An empty detail would leave a trailing space and fail it.
    QString Mensagens() const {
        QStringList t;
        for (const auto& m : msg_->Mensagens())
            t << m.Texto + QLatin1Char(' ') + m.Detalhe;
        return t.join(QLatin1Char('|'));
    }
    QString Valor(const QString& sql) { return BancoEsquemaTeste::Valor(Conexao(), sql); }
};

// Both fields are blank at the first save, so the message that appears tells which check runs
// first. Three spaces count as blank.
TEST_F(CadContaRef, ABlankDescriptionIsRefusedBeforeTheNumber) {
    auto* f = Abrir<TF_CadContaRef>();
    f->BB_Incluir()->click();
    f->CDS_Dados()
        ->FieldByName(QStringLiteral("DES_DESCRICAO"))
        ->SetAsString(QStringLiteral("   "));
    f->BB_Gravar()->click();
    EXPECT_TRUE(Mensagens().endsWith(
        QStringLiteral("A Descrição da Conta Referencial é de preenchimento obrigatório !")))
        << Mensagens().toStdString();
    // The refused save keeps the insertion open, so the same row is corrected and saved again
    // below.
    EXPECT_EQ(f->TipoOperacao(), toInclusao);

    f->CDS_Dados()
        ->FieldByName(QStringLiteral("DES_DESCRICAO"))
        ->SetAsString(QStringLiteral("Nova"));
    f->BB_Gravar()->click();
    EXPECT_TRUE(Mensagens().endsWith(
        QStringLiteral("A Conta Referencial é de preenchimento obrigatório !")));

    f->CDS_Dados()
        ->FieldByName(QStringLiteral("DES_NUM_CONTA_REF"))
        ->SetAsString(QStringLiteral("4.01"));
    f->BB_Gravar()->click();
    // The test supplies no key, so the save has to. concat writes a true comparison as t, hence
    // the expected ending.
    EXPECT_EQ(Valor(QStringLiteral("select concat(des_descricao, '|', (cod_conta_ref > 0)) from "
                                   "tab_conta_ref where des_num_conta_ref = '4.01'")),
              QStringLiteral("Nova|t"))
        << Mensagens().toStdString();
}

TEST_F(CadContaRef, AChangeKeepsTheTypeAndCancelEndsTheChain) {
    auto* f = Abrir<TF_CadContaRef>();
    f->CDS_Dados()->First();
    f->BB_Alterar()->click();
    ASSERT_EQ(f->TipoOperacao(), toAlteracao);
    // The type is open while an account is being created and locked when an existing one is
    // changed.
    EXPECT_FALSE(f->CB_DES_TIPO->isEnabled());
    f->BB_Fechar()->click();

    // With chaining on, closing must not start another account: it returns to the list and also
    // clears the box.
    f->CB_AutoIncluir()->setChecked(true);
    f->BB_Incluir()->click();
    EXPECT_TRUE(f->CB_DES_TIPO->isEnabled());
    f->BB_Fechar()->click();
    EXPECT_EQ(f->TipoOperacao(), toBrowser);
    EXPECT_FALSE(f->CB_AutoIncluir()->isChecked());
}

TEST_F(CadContaRef, AReferentialAccountNamedByALedgerAccountIsNotDeleted) {
    // Ledger account 3 is tied to referential account 2 before the window opens, so the deletion
    // meets a reference in the database.
    TesteBanco::Executar(TestePlanoContas::SQLPlano() +
                         QStringLiteral(";UPDATE tab_conta_contabil SET cod_conta_ref = 2 "
                                        "WHERE cod_conta_contabil = 3"));
    auto* f = Abrir<TF_CadContaRef>();
    ASSERT_TRUE(f->CDS_Dados()->Locate(QStringLiteral("COD_CONTA_REF"), 2));
    f->BB_Excluir()->click();
    // BB_Excluir brings up the row and BB_Gravar carries the deletion out after a confirmation.
    // The answer is queued first because the question comes up during the second click.
    msg_->Roteirizar({trmConfirmar});
    f->BB_Gravar()->click();
    // The database's integrity message, in the system's words.
    EXPECT_TRUE(Mensagens().contains(QStringLiteral("CONTA REFERENCIAL")))
        << Mensagens().toStdString();
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from tab_conta_ref where cod_conta_ref = 2")),
              QStringLiteral("1"));
    // The link still being 2 shows that the failed deletion neither removed the ledger account nor
    // blanked its reference.
    EXPECT_EQ(Valor(QStringLiteral("select cod_conta_ref from tab_conta_contabil where "
                                   "cod_conta_contabil = 3")),
              QStringLiteral("2"));
}

TEST_F(CadContaRef, TheLookupsAndTheList) {
    struct Caso {
        const char* valor;
        QStringList chaves;
    };
    // A typed percent sign acts as the wildcard and ties the match to the start; text without one
    // is sought anywhere, in the description too and whatever the case, as caixa shows. The value
    // with quotes is searched for as ordinary text and matches no row.
    const Caso casos[] = {
        {"1.01%", {QStringLiteral("1"), QStringLiteral("2")}},  // numbers beginning 1.01
        {"1.01", {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}},  // anywhere
        {"caixa", {QStringLiteral("2")}},
        {"x' or '1'='1", {}},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(TesteTabelas::Coluna(Conexao(), TContaRef::SQLComboContaRef(
                                                      QString::fromUtf8(c.valor), kContribuinte)),
                  c.chaves)
            << c.valor;
    // Any taxpayer sees the same accounts; a key is read only as a whole number.
    EXPECT_EQ(TesteTabelas::Coluna(Conexao(), TContaRef::SQLComboContaRefChave(
                                                  QStringLiteral("2"), QStringLiteral("outro"))),
              QStringList{QStringLiteral("2")});
    // The value begins with an existing key, yet it is not cut down to 2: the result is empty.
    EXPECT_EQ(TesteTabelas::Coluna(Conexao(), TContaRef::SQLComboContaRefChave(
                                                  QStringLiteral("2 or 1=1"), kContribuinte)),
              QStringList{});
    // The list shows the type as its word, empty for another value.
    EXPECT_EQ(TesteTabelas::Coluna(Conexao(), TContaRef::SQLComboContaRef(QString(), QString()),
                                   QStringLiteral("DESC_COMBO"))
                  .first(),
              QStringLiteral("1.01 - Ativo Circulante - 1"));
    auto conta = TClasseNegocio::Novo<TContaRef>(&Conexao());
    // The rows come back as S, A, A and the unknown X. The parentheses around the expected list
    // keep the macro from splitting it at its commas.
    EXPECT_EQ(
        TesteTabelas::Coluna(Conexao(), conta->SQLListaCadastro(), QStringLiteral("DES_TIPO")),
        (QStringList{QStringLiteral("Sintético"), QStringLiteral("Analítico"),
                     QStringLiteral("Analítico"), QString()}));
}

}  // namespace
