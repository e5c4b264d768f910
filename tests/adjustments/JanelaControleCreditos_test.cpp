// The credit-control window offscreen, on the real table: an informed row keyed and changed
// with its balances recomputed on leaving a typed value, the rows that can only be looked at
// and cannot be deleted, the list's order and the credit-type lookup.

#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>

#include "TesteCredito.h"
#include "TesteTabelas.h"
#include "U_CadCCreditoControle.h"
#include "U_ClientDataSet.h"
#include "U_DBEditVorstal.h"
#include "U_Field.h"
#include "U_JanelasAjustes.h"
#include "U_LookupComboVorstal.h"
#include "U_RegistroJanelas.h"

using TesteCredito::kContribuinte;
using TesteCredito::kLicenca;

namespace {

// Works the credit-control window through its buttons and editors and compares the record on
// screen with the stored row. The rules under test are arithmetic and locking: the total less the
// credit used earlier gives the available balance, and that less the credit used in the period
// gives the final one. Automatic rows, and informed rows with credit used earlier, open without an
// enabled editor and refuse deletion with the text below. Tests either key a row through the
// window or insert finished rows by SQL, then reload the list before acting on them.
const QString kRecusaExclusao = QStringLiteral(
    "Controle de Créditos Automáticos ou Informados com Créditos Utilizados em Apurações não "
    "podem ser Excluidos.");

class JanelaControleCreditos : public TesteJanelaTabela {
  protected:
    // The reference rows are stored before the base fixture starts. ON CONFLICT DO NOTHING lets
    // the insert run again when the two extra credit types are already in the table.
    void SetUp() override {
        // Besides type 101: code 0, which no lookup offers, and a type ended long ago.
        TesteBanco::Executar(
            TesteCredito::SQLLimparCredito() + QLatin1Char(';') +
            TesteCredito::SQLCadastrosCredito() +
            QStringLiteral(";INSERT INTO tab_ftipo_credito (cod_ftipo_credito, des_tipo_credito, "
                           "dta_ini, dta_fin) VALUES (0, 'Sem credito', NULL, NULL), (961, "
                           "'Credito encerrado', '2002-01-01', '2004-12-31') ON CONFLICT DO "
                           "NOTHING"));
        TesteJanelaTabela::SetUp();
    }
    void TearDown() override {
        // The window side is taken down before the control rows it shows are deleted.
        TesteJanelaTabela::TearDown();
        TesteBanco::Executar(TesteCredito::SQLLimparCredito());
    }

    TF_CadCCreditoControle* AbrirJanela() {
        auto* f = Abrir<TF_CadCCreditoControle>();
        // The list is loaded again after the box is cleared, because the tests need rows from
        // December 2023 to March 2024 to appear together.
        f->CB_PeriodoAuto()->setChecked(false);
        f->CarregarListaRegistros();
        return f;
    }
    static TField* Campo(TF_CadCCreditoControle* f, const char* nome) {
        return f->CDS_Dados()->FieldByName(QString::fromLatin1(nome));
    }
    // Types a value into the editor and leaves it.
    static void Digitar(TDBEditVorstal* e, const QString& texto) {
        // Selecting everything first makes the typed text replace the old value instead of being
        // added to it.
        e->selectAll();
        QTest::keyClicks(e, texto);
        // The signal is emitted by hand, since the offscreen test does not move the focus. It is
        // what sets off the recalculation.
        emit e->editingFinished();
    }
    // Total, available and final balance of the record shown.
    static QString Saldos(TF_CadCCreditoControle* f) {
        // Joining the three balances lets one comparison cover them all. The text drops trailing
        // zeros, so 104.50 reads 104,5.
        return Campo(f, "VLR_TOT_CRED_APU")->AsCurrency().ToString() + QLatin1Char('/') +
               Campo(f, "VLR_SD_CRED_DISP_EFD")->AsCurrency().ToString() + QLatin1Char('/') +
               Campo(f, "VLR_SLD_CRED_FIM")->AsCurrency().ToString();
    }
    QString Valor(const QString& sql) { return BancoEsquemaTeste::Valor(Conexao(), sql); }
    QString UltimaMensagem() const {
        // With no message shown yet the result is an empty string, which avoids calling last() on
        // an empty list. Otherwise text and detail are joined by a bar.
        return msg_->Mensagens().isEmpty() ? QString()
                                           : msg_->Mensagens().last().Texto + QLatin1Char('|') +
                                                 msg_->Mensagens().last().Detalhe;
    }
    // The editors of the record page that accept input.
    static QStringList Habilitados(TF_CadCCreditoControle* f) {
        // The search goes through nested children as well. Unnamed widgets, names starting with L_
        // and Qt's own qt_ helpers are skipped, as they may be enabled on a locked page. Sorting
        // makes the result independent of the order of creation.
        QStringList nomes;
        for (QWidget* w : f->P_Dados()->findChildren<QWidget*>())
            if (!w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("L_")) &&
                !w->objectName().startsWith(QLatin1String("qt_")) && w->isEnabled())
                nomes << w->objectName();
        nomes.sort();
        return nomes;
    }
    // A stored control row of the logged taxpayer.
    void InserirControle(int Numero, const char* Origem, const char* Inicio, double Credito,
                         double UsadoAntes, double SaldoFinal) {
        // The row is built to be consistent: available is credit less earlier use, and use in the
        // period is whatever remains above the final balance. For 40, 0 and 0 that gives 40
        // available, 40 used and 0 left. The end date is the last day of the starting month, so
        // 2024-02-01 ends on 2024-02-29. Each arg call fills the lowest marker still open, so the
        // calls must follow the numbering.
        TesteBanco::Executar(
            QStringLiteral(
                "INSERT INTO tab_fccredito_controle (cod_fcontribuinte, num_ccredito_controle, "
                "dta_ini_escrita, dta_fim_escrita, flg_tipo_contrib, flg_ind_origem_reg, "
                "cod_ftipo_credito, flg_ind_cred_ori, vlr_cred_apu, vlr_tot_cred_apu, "
                "vlr_cred_desc_pa_ant, vlr_sd_cred_disp_efd, vlr_cred_desc_efd, vlr_sld_cred_fim, "
                "cnpj_licenca) VALUES ('%1', %2, '%3', ('%3'::date + interval '1 month' - "
                "interval '1 day')::date, '1', '%4', 101, '01', %5, %5, %6, %5 - %6, %5 - %6 - "
                "%7, %7, '%8')")
                .arg(kContribuinte)
                .arg(Numero)
                .arg(QString::fromLatin1(Inicio), QString::fromLatin1(Origem))
                .arg(Credito)
                .arg(UsadoAntes)
                .arg(SaldoFinal)
                .arg(kLicenca));
    }
};

}  // namespace

// One row is followed through its whole life: keyed, saved, changed, saved again and finally
// locked. Each stage depends on the values the previous one left.
TEST_F(JanelaControleCreditos, InformadoRecalculaAoSairEFicaSomenteLeituraAoUsarCredito) {
    auto* f = AbrirJanela();
    f->BB_Incluir()->click();
    ASSERT_EQ(f->TipoOperacao(), toInclusao);
    EXPECT_EQ(Campo(f, "FLG_IND_ORIGEM_REG")->AsString(), QStringLiteral("I"));
    EXPECT_EQ(Campo(f, "COD_FCONTRIBUINTE")->AsString(), kContribuinte);
    // Kept until the end, to prove that the locked record is the same one that was created here.
    const qint64 numero = Campo(f, "NUM_CCREDITO_CONTROLE")->AsInteger();
    EXPECT_GT(numero, 0) << "from the table's sequence";
    EXPECT_FALSE(f->E_TOT_CRED_APU->isEnabled()) << "a computed balance is not typed";
    Campo(f, "DTA_INI_ESCRITA")->SetAsDate(TesteCredito::kIniCredito);
    Campo(f, "DTA_FIM_ESCRITA")->SetAsDate(TesteCredito::kFimCredito);
    Campo(f, "FLG_TIPO_CONTRIB")->SetAsString(QStringLiteral("2"));
    Campo(f, "FLG_IND_CRED_ORI")->SetAsString(QStringLiteral("01"));
    Campo(f, "COD_FTIPO_CREDITO")->SetAsInteger(101);

    Digitar(f->E_ValCredAnt, QStringLiteral("100"));
    // With nothing deducted yet, all three balances equal the single value typed.
    EXPECT_EQ(Saldos(f), QStringLiteral("100/100/100"));
    Digitar(f->E_ValCredExtemp, QStringLiteral("20"));
    Digitar(f->E_ValDescAnt, QStringLiteral("30"));
    // 100 plus 20 gives a total of 120, and the 30 used earlier leaves 90. The final balance is
    // the same while nothing is used in the period.
    EXPECT_EQ(Saldos(f), QStringLiteral("120/90/90"));
    Digitar(f->E_VlrCredDescEFD, QStringLiteral("15,5"));
    // Use in the period lowers the final balance only: 90 less 15,5 is 74,5.
    EXPECT_EQ(Saldos(f), QStringLiteral("120/90/74,5"));
    // No credit used earlier: the row stays open to change.
    Digitar(f->E_ValDescAnt, QStringLiteral("0"));
    // Setting earlier use back to zero raises the available balance to 120 and the final one to
    // 104,5. A saved 30 would have locked the row against the change made below.
    EXPECT_EQ(Saldos(f), QStringLiteral("120/120/104,5"));
    f->BB_Gravar()->click();
    ASSERT_EQ(f->TipoOperacao(), toBrowser) << UltimaMensagem().toStdString();
    // The query has no filter, so it relies on this test having a single control row in the table.
    // It is used again after the second save.
    const QString sqlLinha = QStringLiteral(
        "select concat_ws('|', flg_ind_origem_reg, flg_tipo_contrib, vlr_tot_cred_apu, "
        "vlr_cred_desc_pa_ant, vlr_sd_cred_disp_efd, vlr_sld_cred_fim, cnpj_licenca) from "
        "tab_fccredito_controle");
    EXPECT_EQ(Valor(sqlLinha), QStringLiteral("I|2|120.00|0.00|120.00|104.50|") + kLicenca);

    // Leaving a value field while browsing changes nothing.
    TesteBanco::Executar(
        QStringLiteral("update tab_fccredito_controle set vlr_tot_cred_apu = 999"));
    // The total was falsified behind the window's back, so the list must be read again. A
    // recalculation would turn 999 back into 120 and put the dataset into edit, and both would
    // show below.
    f->CarregarListaRegistros();
    emit f->E_ValCredAnt->editingFinished();
    EXPECT_EQ(f->CDS_Dados()->State(), dsBrowse);
    EXPECT_EQ(Campo(f, "VLR_TOT_CRED_APU")->AsCurrency(), Currency::FromDouble(999));
    TesteBanco::Executar(
        QStringLiteral("update tab_fccredito_controle set vlr_tot_cred_apu = 120"));
    // The true total is back in the table and on screen before the change begins.
    f->CarregarListaRegistros();

    f->BB_Alterar()->click();
    ASSERT_EQ(f->TipoOperacao(), toAlteracao);
    EXPECT_TRUE(f->E_ValDescAnt->isEnabled());
    EXPECT_FALSE(f->E_SLD_CRED_FIM->isEnabled());
    Digitar(f->E_ValDescAnt, QStringLiteral("10"));
    // With 10 used earlier, 120 less 10 is 110, and less the 15,5 of the period 94,5.
    EXPECT_EQ(Saldos(f), QStringLiteral("120/110/94,5"));
    f->BB_Gravar()->click();
    ASSERT_EQ(f->TipoOperacao(), toBrowser) << UltimaMensagem().toStdString();
    EXPECT_EQ(Valor(sqlLinha), QStringLiteral("I|2|120.00|10.00|110.00|94.50|") + kLicenca);

    // Credit used in an earlier period: the row can only be looked at.
    f->BB_Alterar()->click();
    ASSERT_EQ(f->TipoOperacao(), toAlteracao);
    // The save with 10 used earlier is what locks the row. The window still enters change mode,
    // but no named editor accepts input.
    EXPECT_EQ(Habilitados(f), QStringList());
    EXPECT_EQ(Campo(f, "VLR_CRED_DESC_PA_ANT")->AsCurrency(), Currency::FromDouble(10));
    EXPECT_EQ(Campo(f, "NUM_CCREDITO_CONTROLE")->AsInteger(), numero);
}

TEST_F(JanelaControleCreditos, AutomaticosEUsadosNaoSeAlteramNemExcluemESaldoZeroPorUltimo) {
    // 1 automatic; 2 informed, used up by earlier periods; 3 informed and unused; 4 informed,
    // unused earlier and used up in its own period.
    InserirControle(1, "A", "2024-03-01", 50, 0, 50);
    // Earlier use equals the whole credit, so both the available and the final balance are zero.
    InserirControle(2, "I", "2024-01-01", 80, 80, 0);
    InserirControle(3, "I", "2024-02-01", 60, 0, 60);
    InserirControle(4, "I", "2023-12-01", 40, 0, 0);
    auto* f = AbrirJanela();
    TClientDataSet* ds = f->CDS_Dados();
    QStringList ordem;
    for (ds->First(); !ds->Eof(); ds->Next())
        ordem << Campo(f, "NUM_CCREDITO_CONTROLE")->AsString();
    // Rows 3 and 1 still have a balance and come in the order February, March. Rows 4 and 2 are at
    // zero and follow as December 2023, January 2024. Sorting by period alone would put row 4
    // first.
    EXPECT_EQ(ordem, QStringList({QStringLiteral("3"), QStringLiteral("1"), QStringLiteral("4"),
                                  QStringLiteral("2")}))
        << "rows with a balance left first, by period";
    EXPECT_FALSE(Campo(f, "COD_FCONTRIBUINTE")->Visible());
    EXPECT_TRUE(Campo(f, "VLR_SLD_CRED_FIM")->Visible());

    const struct {
        int Numero;
        bool SomenteLeitura;
    } casos[] = {{1, true}, {2, true}, {3, false}};
    // Each pass tries a change and then a deletion on one row. Row 3 is last and open, so it is
    // the one that really disappears.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.Numero);
        f->CarregarListaRegistros();
        ASSERT_TRUE(ds->Locate(QStringLiteral("NUM_CCREDITO_CONTROLE"), c.Numero));
        f->BB_Alterar()->click();
        ASSERT_EQ(f->TipoOperacao(), toAlteracao);
        EXPECT_EQ(f->E_ValCredAnt->isEnabled(), !c.SomenteLeitura);
        EXPECT_EQ(f->CB_TipoCred->isEnabled(), !c.SomenteLeitura);
        EXPECT_EQ(Campo(f, "VLR_CRED_APU")->IsNull(), false) << "shown, not cleared";
        f->BB_Fechar()->click();
        ASSERT_EQ(f->TipoOperacao(), toBrowser);

        // The row is located again, so that the deletion does not depend on where closing the
        // record left the list.
        ASSERT_TRUE(ds->Locate(QStringLiteral("NUM_CCREDITO_CONTROLE"), c.Numero));
        f->BB_Excluir()->click();
        // The answer to the confirmation must be queued before BB_Gravar, since the question is
        // asked during that click.
        msg_->Roteirizar({trmConfirmar});
        f->BB_Gravar()->click();
        const QString resta =
            Valor(QStringLiteral("select count(*) from tab_fccredito_controle where "
                                 "num_ccredito_controle = %1")
                      .arg(c.Numero));
        if (c.SomenteLeitura) {
            // The refusal is compared with the end of the joined text, so a title or prefix before
            // it does not matter.
            EXPECT_TRUE(UltimaMensagem().endsWith(kRecusaExclusao))
                << UltimaMensagem().toStdString();
            EXPECT_EQ(resta, QStringLiteral("1"));
            // A refused deletion has to be closed by hand, while a successful one returns to the
            // list by itself. Both paths meet in the check below.
            f->BB_Fechar()->click();
        } else {
            EXPECT_EQ(resta, QStringLiteral("0")) << UltimaMensagem().toStdString();
        }
        EXPECT_EQ(f->TipoOperacao(), toBrowser);
    }
}

// Covers creation by class name and the contents of the credit-type lookup. The registration has
// to come first, because the registry is asked for the window by its name.
TEST_F(JanelaControleCreditos, TipoDeCreditoSemZeroEJanelaPorNome) {
    RegistrarJanelasAjustes();
    QWidget* janela = RegistroJanelas::Criar(QStringLiteral("TF_CadCCreditoControle"), nullptr);
    ASSERT_NE(janela, nullptr);
    // The window was created without a parent, so it is handed to the fixture's list of windows.
    janelas_.push_back(janela);
    EXPECT_EQ(QString::fromLatin1(janela->metaObject()->className()),
              QStringLiteral("TF_CadCCreditoControle"));

    // Every type, ended or not, but 0.
    auto* f = AbrirJanela();
    f->BB_Incluir()->click();
    TLookupComboVorstal* c = f->CB_TipoCred;
    c->setFocus();
    QTest::keyClicks(c, QStringLiteral("%"));
    QTest::keyClick(c, Qt::Key_Return);
    QStringList codigos;
    // Only the code before the first separator is kept, and items without a separator are passed
    // over.
    for (const QString& item : c->Items())
        if (item.contains(QLatin1String(" - ")))
            codigos << item.section(QStringLiteral(" - "), 0, 0);
    c->hidePopup();
    EXPECT_TRUE(codigos.contains(QStringLiteral("101"))) << codigos.join(',').toStdString();
    EXPECT_TRUE(codigos.contains(QStringLiteral("961"))) << codigos.join(',').toStdString();
    // The list compares whole entries, so the zero inside 101 does not count as a match.
    EXPECT_FALSE(codigos.contains(QStringLiteral("0"))) << codigos.join(',').toStdString();
}
