// The accounting-year window, driven offscreen with the data module logged in.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QtTest/QTest>
#include <vector>

#include "BancoEsquemaTeste.h"
#include "TesteContabil.h"
#include "TesteTabelas.h"
#include "U_CadExercicioContabil.h"
#include "U_ComboVorstal.h"
#include "U_DBEditVorstal.h"
#include "U_DBSpinEditVorstal.h"
#include "U_JanelasContabil.h"
#include "U_RelatorioPreparado.h"
#include "U_RelatorioPreview.h"

using namespace TesteRegistros;

namespace {

// Checks the accounting-year window: a new year takes its code from the validity date, a calendar
// year is stored once, a year used by accounts can only be viewed, and the print carries the user,
// the CNPJ and the years. AbrirLista opens the unfiltered list, Preencher fills a row except for
// its date, and the tests then press the buttons and compare the mode, the messages and the table.
// The set-up puts the name below into the login data, and the print test looks for it. The
// presenter holds the fixture's address, so the tear-down detaches it first.
const QString kUsuarioContabil = QStringLiteral("CARLOS CONTADOR");

class CadExercicioContabil : public TesteJanelaTabela {
  protected:
    void SetUp() override {
        // The accounting tables are emptied first, so the row counts of 0 and 1 expected by the
        // tests hold whatever an earlier run left behind.
        TesteBanco::Executar(
            SQLContribuintes() + QLatin1Char(';') + TesteContabil::SQLLimparContabil() +
            QStringLiteral(
                ";DELETE FROM tab_festabelecimento WHERE cod_fcontribuinte = '%1';"
                "INSERT INTO tab_festabelecimento (cod_fcontribuinte, cod_festabelecimento, "
                "nom_estabelecimento, num_ie_estabelecimento, cnpj_licenca) VALUES "
                "('%1', '%1', 'Matriz A', '110042490114', '%2')")
                .arg(kContribuinte, kLicenca));
        TesteJanelaTabela::SetUp();
        RegistrarJanelasContabil();
        // The name is set once the base set-up has run, when DM_Dados is ready for use.
        DM_Dados->DadosLogin.nome_usuario = kUsuarioContabil;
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
    // The window listing every year (no period filter).
    TF_CadExercicioContabil* AbrirLista() {
        auto* f = Abrir<TF_CadExercicioContabil>();
        // With the period filter off before the reload, the tests can use fixed years such as 2023
        // whatever the current date is.
        f->CB_PeriodoAuto()->setChecked(false);
        f->CarregarListaRegistros();
        return f;
    }
    // A new year filled but for its validity date.
    static void Preencher(TF_CadExercicioContabil* f) {
        TClientDataSet* ds = f->CDS_Dados();
        ds->FieldByName(QStringLiteral("DES_EXERCICIO_CONTABIL"))
            ->SetAsString(QStringLiteral("Exercício novo"));
        for (const char* campo : {"MSK_GRUPO_ATIVO", "MSK_CONTA_CONTABIL", "MSK_CENTRO_CUSTO"})
            ds->FieldByName(QString::fromLatin1(campo))->SetAsString(QStringLiteral("9.9.999"));
    }
    // An empty detail leaves the '|' at the end of the line, and the comparisons that expect a
    // bare message count on it.
    QString Mensagens() const {
        QStringList t;
        for (const auto& m : msg_->Mensagens())
            t << m.Texto + QLatin1Char('|') + m.Detalhe;
        return t.join(QLatin1Char('\n'));
    }
    QString Valor(const QString& sql) { return BancoEsquemaTeste::Valor(Conexao(), sql); }

    std::vector<TRelatorioPreparado> impressos_;
};

TEST_F(CadExercicioContabil, NewYearTakesItsCodeFromTheValidityAndKeepsOnePerYear) {
    auto* f = AbrirLista();
    f->BB_Incluir()->click();
    ASSERT_EQ(f->TipoOperacao(), toInclusao);
    TClientDataSet* ds = f->CDS_Dados();
    EXPECT_EQ(f->DBC_FLG_TIPO_CAD_PLANO->currentText(),
              QStringLiteral("01 - Obrigatoriedade do plano completo"));
    // The combo shows the code with its words while the row holds just 01, so the two are checked
    // apart.
    EXPECT_EQ(ds->FieldByName(QStringLiteral("FLG_TIPO_CAD_PLANO"))->AsString(),
              QStringLiteral("01"));
    EXPECT_EQ(ds->FieldByName(QStringLiteral("FLG_TAMANHO_NUMERO_REDUZIDO"))->AsInteger(), 5);
    EXPECT_EQ(f->S_FLG_TAMANHO_NUMERO_REDUZIDO->value(), 5);
    Preencher(f);
    // The mask editors take "9" and "." only.
    for (TDBEditVorstal* e :
         {f->E_MSK_GRUPO_ATIVO, f->E_MSK_CONTA_CONTABIL, f->E_MSK_CENTRO_CUSTO}) {
        // Selecting the old text makes the keys replace it. Of "a9 .08.9X" the a, the space, 0, 8
        // and X are dropped, which leaves 9, two dots and 9.
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, QStringLiteral("a9 .08.9X"));
        EXPECT_EQ(e->text(), QStringLiteral("9..9")) << e->objectName().toStdString();
        // The row is read without leaving the editor, so the text must reach it as it is typed.
        EXPECT_EQ(ds->FieldByName(e->DataField())->AsString(), QStringLiteral("9..9"));
    }
    // The typing above left 9..9 in the masks; proper ones are put back before the save.
    Preencher(f);
    // Whatever code the row held, the year of the validity date is saved.
    ds->FieldByName(QStringLiteral("COD_EXERCICIO_CONTABIL"))->SetAsInteger(1999);
    ds->FieldByName(QStringLiteral("DTA_VIGENCIA"))->SetAsDate(QDate(2024, 3, 15));
    f->BB_Gravar()->click();
    ASSERT_EQ(f->TipoOperacao(), toBrowser) << Mensagens().toStdString();
    // The test gave the row neither taxpayer nor licence, so they must come from the window.
    // concat_ws skips nulls, so a missing value would shorten the string and fail the comparison.
    EXPECT_EQ(Valor(QStringLiteral(
                  "select concat_ws('|', cod_exercicio_contabil, cod_fcontribuinte, cnpj_licenca, "
                  "flg_tipo_cad_plano, flg_tamanho_numero_reduzido) from tab_exercicio_contabil")),
              QStringLiteral("2024|%1|%2|01|5").arg(kContribuinte, kLicenca));

    // A second year of the same calendar year is refused and nothing is written.
    f->BB_Incluir()->click();
    Preencher(f);
    // 1 July gives the code 2024, the same as the stored 15 March, so the two clash on the key
    // although their dates differ.
    f->CDS_Dados()->FieldByName(QStringLiteral("DTA_VIGENCIA"))->SetAsDate(QDate(2024, 7, 1));
    f->BB_Gravar()->click();
    // The refusal leaves the insertion open instead of returning to the list.
    EXPECT_EQ(f->TipoOperacao(), toInclusao);
    EXPECT_TRUE(Mensagens().contains(
        QStringLiteral("Já existe um registro com o código chave especificado.")))
        << Mensagens().toStdString();
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from tab_exercicio_contabil")),
              QStringLiteral("1"));
}

TEST_F(CadExercicioContabil, EmptyValidityStopsTheSave) {
    auto* f = AbrirLista();
    f->BB_Incluir()->click();
    Preencher(f);
    // Everything but the date is filled, so the date alone can stop this save.
    f->BB_Gravar()->click();
    EXPECT_EQ(f->TipoOperacao(), toInclusao);
    EXPECT_TRUE(Mensagens().contains(QStringLiteral("Data da Vigência inválida !")))
        << Mensagens().toStdString();
    // The code is derived from the date, so without one it must stay null and not become some
    // default year.
    EXPECT_TRUE(f->CDS_Dados()->FieldByName(QStringLiteral("COD_EXERCICIO_CONTABIL"))->IsNull());
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from tab_exercicio_contabil")),
              QStringLiteral("0"));
}

TEST_F(CadExercicioContabil, YearInUseIsOnlyViewed) {
    // Account 1 belongs to 2024, so that year is in use and 2025 is free. In the list First stands
    // on 2024 and Last on 2025.
    TesteBanco::Executar(TesteContabil::SQLExercicio(2024, "2024-01-01", "9.9.999") +
                         QLatin1Char(';') + TesteContabil::SQLExercicio(2025, "2025-01-01", "9.9") +
                         QLatin1Char(';') + TesteContabil::SQLConta(1, 2024, "11001", "00001"));
    const QString emUso = QStringLiteral(
        "O exercício não pode ser alterado porque está relacionado a uma ou mais Contas ou "
        "Centros de Custo");
    auto* f = AbrirLista();
    ASSERT_EQ(f->CDS_Dados()->RecordCount(), 2);
    // Changing and deleting must meet the same refusal, so the loop holds pointers to the
    // base-class functions that return the two buttons and calls them on f.
    for (QPushButton* (TF_CadastroPadrao::*botao)() const :
         {&TF_CadastroPadrao::BB_Alterar, &TF_CadastroPadrao::BB_Excluir}) {
        // Reloading and going back to the first row keeps the second pass independent of where
        // closing the preview left the cursor.
        f->CarregarListaRegistros();
        f->CDS_Dados()->First();
        (f->*botao)()->click();
        EXPECT_EQ(f->TipoOperacao(), toPreview);
        EXPECT_TRUE(Mensagens().endsWith(emUso + QLatin1Char('|'))) << Mensagens().toStdString();
        f->BB_Fechar()->click();
    }
    // The year without accounts is changed as usual.
    const qsizetype avisos = msg_->Mensagens().size();
    f->CB_PeriodoAuto()->setChecked(false);
    f->CarregarListaRegistros();
    f->CDS_Dados()->Last();
    f->BB_Alterar()->click();
    EXPECT_EQ(f->TipoOperacao(), toAlteracao);
    // The count equals the one taken before the click, so changing the free year gave no new
    // warning.
    EXPECT_EQ(msg_->Mensagens().size(), avisos);
}

TEST_F(CadExercicioContabil, PrintListsTheYearsUnderTheHeadOffice) {
    auto* f = AbrirLista();
    // The button is disabled on an empty list; its handler still refuses to print.
    EXPECT_FALSE(f->BB_Imprimir()->isEnabled());
    f->BB_ImprimirClick();
    // On an empty list the handler stops with a message before any print reaches the presenter.
    EXPECT_TRUE(impressos_.empty());
    EXPECT_EQ(Mensagens(), QStringLiteral("Nenhum registro encontrado!|"));

    TesteBanco::Executar(TesteContabil::SQLExercicio(2023, "2023-01-01", "9.9.999") +
                         QLatin1Char(';') +
                         TesteContabil::SQLExercicio(2024, "2024-02-01", "9.99"));
    // The years were inserted behind the open window, so the list has to be read again before the
    // handler finds rows to print.
    f->CarregarListaRegistros();
    f->BB_ImprimirClick();
    ASSERT_EQ(impressos_.size(), 1u) << Mensagens().toStdString();
    QStringList paginas;
    for (int i = 0; i < impressos_[0].NumeroPaginas(); ++i)
        paginas << impressos_[0].TextoPagina(i);
    const QString texto = paginas.join(QLatin1Char('\n'));
    // The criterion is stored as 01 but printed with its words. The texts are sought one by one,
    // so a failure names the one that is lacking.
    for (const QString& s : {QStringLiteral("Impresso por ") + kUsuarioContabil,
                             QStringLiteral("CNPJ: 11.222.333/0001-81"),
                             QStringLiteral("Exercício 2023"), QStringLiteral("Exercício 2024"),
                             QStringLiteral("01 - Obrigatoriedade do plano completo")})
        EXPECT_TRUE(texto.contains(s)) << s.toStdString() << "\n" << texto.toStdString();
}

}  // namespace
