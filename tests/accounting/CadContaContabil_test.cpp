// The chart-of-accounts window, driven offscreen with the data module logged in.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPushButton>
#include <QSpinBox>
#include <vector>

#include "BancoEsquemaTeste.h"
#include "TestePlanoContas.h"
#include "TesteTabelas.h"
#include "U_CadContaContabil.h"
#include "U_DBEditVorstal.h"
#include "U_JanelasContabil.h"
#include "U_LookupComboVorstal.h"
#include "U_RelatorioPreparado.h"
#include "U_RelatorioPreview.h"

using namespace TesteRegistros;

namespace {

// Checks how the chart-of-accounts window numbers, stores, refuses, chains and prints accounts, by
// driving its fields and buttons and then comparing the dataset row, the database and the messages
// shown. The set-up seeds a taxpayer's chart and establishment before the base set-up runs, and
// has finished prints collected in impressos_. NovaConta brings a window to a started account,
// Digitar passes a number through its exit handler, and the tests read the outcome with Campo,
// Valor and Mensagens. The presenter holds this fixture's address, so the tear-down must detach it
// before the fixture dies.
class CadContaContabil : public TesteJanelaTabela {
  protected:
    void SetUp() override {
        // The deletions come before the insertions, so rows left by an interrupted run do not get
        // in the way. arg() binds to the last literal alone and leaves the SQL joined before it
        // untouched.
        TesteBanco::Executar(
            SQLContribuintes() + QLatin1Char(';') + TesteContabil::SQLLimparContabil() +
            QLatin1Char(';') + TestePlanoContas::SQLPlano() +
            QStringLiteral(
                ";DELETE FROM tab_festabelecimento WHERE cod_fcontribuinte = '%1';"
                "INSERT INTO tab_festabelecimento (cod_fcontribuinte, cod_festabelecimento, "
                "nom_estabelecimento, num_ie_estabelecimento, cnpj_licenca) VALUES "
                "('%1', '%1', 'Matriz A', '110042490114', '%2')")
                .arg(kContribuinte, kLicenca));
        TesteJanelaTabela::SetUp();
        RegistrarJanelasContabil();
        TF_RelatorioPreview::DefinirApresentador(
            [this](const TRelatorioPreparado& r, const TDadosPreview&) {
                impressos_.push_back(r);
            });
    }
    void TearDown() override {
        TF_RelatorioPreview::DefinirApresentador(nullptr);
        TesteJanelaTabela::TearDown();
        TesteBanco::Executar(
            TesteContabil::SQLLimparContabil() +
            QStringLiteral(";DELETE FROM tab_festabelecimento WHERE cod_fcontribuinte = '%1'")
                .arg(kContribuinte));
    }
    // The window on the 2024 chart, a new account started.
    TF_CadContaContabil* NovaConta() {
        auto* f = Abrir<TF_CadContaContabil>();
        f->S_AnoPeriodoAutomatico()->setValue(2024);
        f->CB_PeriodoAuto()->setChecked(true);
        f->CarregarListaRegistros();
        f->BB_Incluir()->click();
        return f;
    }
    // Types a number and leaves the field; the row's number.
    static QString Digitar(TF_CadContaContabil* f, const QString& numero) {
        f->E_DES_NUM_CONTA_CONTABIL->setText(numero);
        // setText moves no focus, so the exit handler is called by hand. Reading the row
        // afterwards shows what the handler stored, not what was typed.
        f->E_DES_NUM_CONTA_CONTABILExit();
        return Campo(f, "DES_NUM_CONTA_CONTABIL");
    }
    static QString Campo(TF_CadContaContabil* f, const char* nome) {
        return f->CDS_Dados()->FieldByName(QString::fromLatin1(nome))->AsString();
    }
    // The texts are joined with '|', so comparing the whole string also proves how many messages
    // were shown; an empty string means none.
    QString Mensagens() const {
        QStringList t;
        for (const auto& m : msg_->Mensagens())
            t << m.Texto;
        return t.join(QLatin1Char('|'));
    }
    QString Valor(const QString& sql) { return BancoEsquemaTeste::Valor(Conexao(), sql); }

    std::vector<TRelatorioPreparado> impressos_;
};

TEST_F(CadContaContabil, LeavingTheNumberFollowsTheYearsCriterion) {
    auto* f = NovaConta();
    ASSERT_EQ(f->TipoOperacao(), toInclusao) << Mensagens().toStdString();
    EXPECT_EQ(Campo(f, "COD_EXERCICIO_CONTABIL"), QStringLiteral("2024"));
    EXPECT_FALSE(f->LC_COD_EXERCICIO_CONTABIL->isEnabled());
    // The typed 1.1 names a group: the handler finds it as account 2, takes its nature and gives
    // the new child 1, 1, 03, 000, held in the row as the bare digits 1103000. The dots exist only
    // in the display text.
    EXPECT_EQ(Digitar(f, QStringLiteral("1.1")), QStringLiteral("1103000"));
    EXPECT_EQ(Campo(f, "COD_CONTA_CONTABIL_PAI"), QStringLiteral("2"));
    EXPECT_EQ(Campo(f, "COD_NAT_CC"), QStringLiteral("01"));
    EXPECT_EQ(f->CDS_Dados()->FieldByName(QStringLiteral("DES_NUM_CONTA_CONTABIL"))->DisplayText(),
              QStringLiteral("1.1.03.000"));
    f->BB_Fechar()->click();

    // The criterion changes behind the open window, once the first account is abandoned. The next
    // insertion must work by the new value without the window being reopened.
    TesteBanco::Executar(
        QStringLiteral("UPDATE tab_exercicio_contabil SET flg_tipo_cad_plano = '02'"));
    f->BB_Incluir()->click();
    // Under criterion 02 the typed number is kept and its levels are filled with zeros to their
    // width: 1, 1, 2, 5 become 1, 1, 02, 005. Nothing is saved here, although the seeded chart
    // already has a 1.1.02.005.
    EXPECT_EQ(Digitar(f, QStringLiteral("1.1.2.5")), QStringLiteral("1102005"));
    EXPECT_EQ(Campo(f, "COD_NAT_CC"), QStringLiteral("03"));  // the parent 1.1.02.000's
}

TEST_F(CadContaContabil, TheReducedNumberIsPaddedAndMustBeFree) {
    auto* f = NovaConta();
    Digitar(f, QStringLiteral("1.1.02"));
    EXPECT_EQ(Campo(f, "DES_NUM_REDUZIDO"), QStringLiteral("00007"));  // proposed
    // Padded to five digits, 7 is the number just proposed, and no stored account has it, so it is
    // accepted without a message.
    f->E_DES_NUM_REDUZIDO->setText(QStringLiteral("7"));
    f->E_DES_NUM_REDUZIDOExit();
    EXPECT_EQ(Campo(f, "DES_NUM_REDUZIDO"), QStringLiteral("00007"));
    EXPECT_TRUE(Mensagens().isEmpty()) << Mensagens().toStdString();

    // 5 becomes 00005, which a seeded account holds. The refusal also drops the accepted 00007:
    // the field goes back to empty.
    f->E_DES_NUM_REDUZIDO->setText(QStringLiteral("5"));
    f->E_DES_NUM_REDUZIDOExit();
    EXPECT_EQ(Mensagens(), QStringLiteral("Número reduzido já cadastrado!"));
    EXPECT_EQ(Campo(f, "DES_NUM_REDUZIDO"), QString());  // the value the account began with
}

TEST_F(CadContaContabil, AParentIsNotDeleted) {
    auto* f = Abrir<TF_CadContaContabil>();
    f->S_AnoPeriodoAutomatico()->setValue(2024);
    f->CarregarListaRegistros();
    ASSERT_TRUE(f->CDS_Dados()->Locate(QStringLiteral("COD_CONTA_CONTABIL"), 4));
    f->BB_ExcluirClick();
    EXPECT_EQ(Mensagens(), QStringLiteral("A conta selecionada possui conta(s) dependente(s) e "
                                          "não pode(m) ser excluída(s)."));
    EXPECT_EQ(f->TipoOperacao(), toBrowser);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from tab_conta_contabil")),
              QStringLiteral("6"));
}

TEST_F(CadContaContabil, AutoIncluirChainsTheNextAccountOfTheGroup) {
    auto* f = NovaConta();
    ASSERT_TRUE(f->CB_AutoIncluir()->isChecked());
    Digitar(f, QStringLiteral("1.1.02"));
    f->CDS_Dados()
        ->FieldByName(QStringLiteral("DES_CONTA_CONTABIL"))
        ->SetAsString(QStringLiteral("Banco Seis"));
    f->BB_Gravar()->click();
    // Only the number and the description were entered. Parent 4, the next reduced number 00007
    // and nature 03 follow from the group 1.1.02.
    EXPECT_EQ(Valor(QStringLiteral("select concat(cod_conta_contabil_pai, '|', des_num_reduzido, "
                                   "'|', cod_nat_cc) from tab_conta_contabil where "
                                   "des_num_conta_contabil = '1102006'")),
              QStringLiteral("4|00007|03"))
        << Mensagens().toStdString();
    // The next account started at once, in the same year and group.
    ASSERT_EQ(f->TipoOperacao(), toInclusao);
    EXPECT_EQ(Campo(f, "COD_EXERCICIO_CONTABIL"), QStringLiteral("2024"));
    EXPECT_EQ(Campo(f, "DES_NUM_CONTA_CONTABIL"), QStringLiteral("1102000"));
    // The chained account starts with the group's own number. Leaving the field with it asks for
    // the next child again, and as 1102006 is now stored the answer is 1102007.
    EXPECT_EQ(Digitar(f, Campo(f, "DES_NUM_CONTA_CONTABIL")), QStringLiteral("1102007"));

    // "&Cancelar" ends the chain without storing.
    f->BB_Fechar()->click();
    EXPECT_EQ(f->TipoOperacao(), toBrowser);
    // Seven is the six seeded accounts plus Banco Seis; the cancelled one left no row.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from tab_conta_contabil")),
              QStringLiteral("7"));
}

TEST_F(CadContaContabil, ABlankCriterionStartsNoAccount) {
    TesteBanco::Executar(
        QStringLiteral("UPDATE tab_exercicio_contabil SET flg_tipo_cad_plano = null"));
    auto* f = NovaConta();
    Digitar(f, QStringLiteral("1.1"));
    // The exact match shows that the insertion and the exit handler together gave the message
    // once. NovaConta still returned its window, which is why the mode is checked as well.
    EXPECT_EQ(Mensagens(), QStringLiteral("Critério para o Cadastro do Plano de Contas inválido!"));
    EXPECT_EQ(f->TipoOperacao(), toBrowser);
}

TEST_F(CadContaContabil, AnEmptyYearLeavesTheHandlersIdle) {
    auto* f = NovaConta();
    // With the year blank, both exit handlers and the chain box must return without a message. The
    // typed 1.1 stays as it is, where the year 2024 would have made it 1103000.
    f->CDS_Dados()->FieldByName(QStringLiteral("COD_EXERCICIO_CONTABIL"))->Clear();
    f->E_DES_NUM_CONTA_CONTABIL->setText(QStringLiteral("1.1"));
    f->E_DES_NUM_CONTA_CONTABILExit();
    f->E_DES_NUM_REDUZIDO->setText(QStringLiteral("3"));
    f->E_DES_NUM_REDUZIDOExit();
    f->CB_AutoIncluirClick();
    EXPECT_TRUE(Mensagens().isEmpty()) << Mensagens().toStdString();
    EXPECT_EQ(f->E_DES_NUM_CONTA_CONTABIL->text(), QStringLiteral("1.1"));
}

TEST_F(CadContaContabil, ThePrintHoldsTheFiltersYearOnly) {
    // The year 2025 gets its own mask and a single account, so a leak between years shows both in
    // the record count and by name in the print.
    TesteBanco::Executar(
        TesteContabil::SQLExercicio(2025, QStringLiteral("2025-01-01"),
                                    QStringLiteral("9.99.9999")) +
        QLatin1Char(';') +
        TestePlanoContas::SQLConta(20, 2025, QStringLiteral("2010001"), QStringLiteral("00020"), 0,
                                   QStringLiteral("02"), QStringLiteral("Fornecedores 2025")));
    auto* f = Abrir<TF_CadContaContabil>();
    f->S_AnoPeriodoAutomatico()->setValue(2024);
    f->CB_PeriodoAuto()->setChecked(true);
    f->CarregarListaRegistros();
    ASSERT_EQ(f->CDS_Dados()->RecordCount(), 6);
    f->BB_ImprimirClick();
    ASSERT_EQ(impressos_.size(), 1u) << Mensagens().toStdString();
    QStringList paginas;
    for (int i = 0; i < impressos_[0].NumeroPaginas(); ++i)
        paginas << impressos_[0].TextoPagina(i);
    const QString texto = paginas.join(QLatin1Char('\n'));
    for (const char* s :
         {"Banco Cinco", "1.1.02.005", "03 - Patrimônio Líquido", "Plano de Contas"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(s))) << s << "\n" << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("Fornecedores 2025")));

    // With this box checked the print leaves the year filter aside: the 2025 account appears
    // although the window still stands on 2024.
    f->CB_ImprimirTudo->setChecked(true);
    f->BB_ImprimirClick();
    ASSERT_EQ(impressos_.size(), 2u);
    EXPECT_TRUE(impressos_[1].TextoPagina(0).contains(QStringLiteral("Fornecedores 2025")));
    // A filter year without accounts lists the latest earlier year that has them.
    f->S_AnoPeriodoAutomatico()->setValue(2027);
    f->CarregarListaRegistros();
    // 2027 has no accounts and 2025 is the nearest earlier year with one. Its mask 9.99.9999 turns
    // 2010001 into 2.01.0001; in the list AsString already carries the dots, unlike in a started
    // account.
    ASSERT_EQ(f->CDS_Dados()->RecordCount(), 1);
    EXPECT_EQ(f->CDS_Dados()->FieldByName(QStringLiteral("DES_NUM_CONTA_CONTABIL"))->AsString(),
              QStringLiteral("2.01.0001"));
}

}  // namespace
