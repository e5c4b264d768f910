// The participants' register window, driven offscreen with the data module logged in.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest/QTest>

#include "BancoEsquemaTeste.h"
#include "TesteRegistros.h"
#include "TesteTabelas.h"
#include "U_CadParticipante.h"
#include "U_ComboVorstal.h"
#include "U_DBEditVorstal.h"
#include "U_DBMemoVorstal.h"
#include "U_LookupComboVorstal.h"
#include "U_Participante.h"
#include "U_RegistroJanelas.h"

using namespace TesteRegistros;

namespace {

// Drives the participants' window through inserting and editing, and checks both its controls and
// what reaches tab_fparticipante. The fixture empties that table before and after each test, so
// the window opens on just the rows the test stored. One test types into a new record and reads
// the dataset behind the controls; the other stores an insurer through TParticipante and then
// saves it twice through the window. The accounting window is found by name through
// RegistroJanelas, and TearDown removes whatever a test registered there.
const QString kJanelaContabil = QStringLiteral("TF_CadParametroContabil");

class CadParticipanteJanela : public TesteJanelaTabela {
  protected:
    void SetUp() override {
        TesteBanco::Executar(SQLContribuintes() + QStringLiteral(";DELETE FROM tab_fparticipante"));
        TesteJanelaTabela::SetUp();
    }
    void TearDown() override {
        // The registered opener holds references to locals of the test body, which are gone by
        // now, so the entry must not outlive the test.
        RegistroJanelas::Remover(kJanelaContabil);
        TesteJanelaTabela::TearDown();
        TesteBanco::Executar(QStringLiteral("DELETE FROM tab_fparticipante"));
    }
    static bool PaginaVisivel(TF_CadastroPadrao* f, QWidget* pagina) {
        // indexOf gives -1 for a page that is not in the tab widget, and isTabVisible(-1) is
        // false, so a false result covers both a hidden and an absent page.
        return f->PC_Dados()->isTabVisible(f->PC_Dados()->indexOf(pagina));
    }
    // An insurer of the logged taxpayer, stored through the business class.
    void Seguradora() {
        auto o = TClasseNegocio::Novo<TParticipante>(&Conexao());
        o->cod_fcontribuinte = kContribuinte;
        o->Setcnpj_licenca(kLicenca);
        o->cod_fparticipante = QStringLiteral("11444777000161");
        o->nom_participante = QStringLiteral("Seguradora");
        o->cod_fpais = 1058;
        o->cod_fmunicipio = 3550308;
        o->cod_fsistema = QStringLiteral("LEDRAVON01");
        o->flg_tipo_participante = QStringLiteral("S");
        o->des_cobertura = QStringLiteral("Cobertura de incêndio");
        ASSERT_EQ(Incluir(*o), QString());
    }
    QString UltimaMensagem() const {
        // last() needs a non-empty list, hence the early return; otherwise the result reads
        // "text|detail".
        if (msg_->Mensagens().isEmpty())
            return QString();
        return msg_->Mensagens().last().Texto + QLatin1Char('|') + msg_->Mensagens().last().Detalhe;
    }
};

TEST_F(CadParticipanteJanela, ANewParticipantStartsBrazilianOfTheLoggedTaxpayer) {
    auto* f = Abrir<TF_CadParticipante>();
    EXPECT_FALSE(PaginaVisivel(f, f->TS_Corretor));
    EXPECT_FALSE(PaginaVisivel(f, f->TS_Seguradora));
    f->BB_Incluir()->click();
    ASSERT_EQ(f->TipoOperacao(), toInclusao);
    TClientDataSet* ds = f->CDS_Dados();
    const auto campo = [ds](const char* nome) {
        return ds->FieldByName(QString::fromLatin1(nome))->AsString();
    };
    EXPECT_EQ(campo("COD_FPAIS"), QStringLiteral("1058"));
    EXPECT_EQ(campo("COD_FSISTEMA"), QStringLiteral("LEDRAVON01"));
    EXPECT_EQ(campo("FLG_TIPO_PARTICIPANTE"), QStringLiteral("P"));
    EXPECT_EQ(campo("FLG_STATUS_REG"), QStringLiteral("1"));
    EXPECT_EQ(campo("COD_FCONTRIBUINTE"), kContribuinte);
    EXPECT_FALSE(f->E_COD_FCONTRIBUINTE->isEnabled());
    EXPECT_FALSE(f->LC_COD_FSISTEMA->isEnabled());
    // isVisibleTo(f) does not depend on the window itself being shown, so it reports the control's
    // own hidden state.
    EXPECT_FALSE(f->DBC_FLG_TIPO_PARTICIPANTE->isVisibleTo(f));
    EXPECT_FALSE(PaginaVisivel(f, f->TS_ContaContabil));
    // The accounting window is not there yet.
    EXPECT_FALSE(f->BB_ContaContabil->isEnabled());

    // The state registration: upper case while typed, digits on leaving unless "ISENTO".
    QLineEdit* ie = f->E_NUM_IE_PARTICIPANTE;
    ie->setFocus();
    QTest::keyClicks(ie, QStringLiteral("isento"));
    EXPECT_EQ(ie->text(), QStringLiteral("ISENTO"));
    // Leaving the field is simulated by emitting the signal, because no focus change or Enter key
    // takes place here.
    emit ie->editingFinished();
    EXPECT_EQ(campo("NUM_IE_PARTICIPANTE"), QStringLiteral("ISENTO"));
    // Cleared first, or the next keys would be added to ISENTO. On leaving, 12.345.678-9 loses its
    // dots and dash and becomes 123456789.
    ie->clear();
    QTest::keyClicks(ie, QStringLiteral("12.345.678-9"));
    emit ie->editingFinished();
    EXPECT_EQ(campo("NUM_IE_PARTICIPANTE"), QStringLiteral("123456789"));
    // The house number takes digits only.
    f->E_END_NUM_PARTICIPANTE->setFocus();
    // The letters are dropped while typing, so 1a2B3 leaves 123 before the field is left.
    QTest::keyClicks(f->E_END_NUM_PARTICIPANTE, QStringLiteral("1a2B3"));
    EXPECT_EQ(f->E_END_NUM_PARTICIPANTE->text(), QStringLiteral("123"));
}

TEST_F(CadParticipanteJanela, CoverageSurvivesSavesAndAccountsOpenTheRegisteredWindow) {
    Seguradora();
    QString argumento;
    QWidget* aberta = nullptr;
    // Takes the place of the accounting window: it keeps the argument it is called with and
    // returns a bare widget that it does not show.
    RegistroJanelas::Registrar(kJanelaContabil, [&](QWidget*, const QString& a) -> QWidget* {
        argumento = a;
        aberta = new QWidget();
        return aberta;
    });
    auto* f = Abrir<TF_CadParticipante>();
    TClientDataSet* ds = f->CDS_Dados();
    ASSERT_EQ(ds->RecordCount(), 1);
    EXPECT_EQ(ds->FieldByName(QStringLiteral("DES_COBERTURA"))->AsString(),
              QStringLiteral("Cobertura de incêndio"));
    const QString coluna = QStringLiteral(
        "select des_cobertura from tab_fparticipante where cod_fparticipante = "
        "'11444777000161'");
    // Two rounds, because the column holds an encoded form of the text: the second save starts
    // from what the first one stored, and encoding that value once more would change the column.
    for (int gravacao = 0; gravacao < 2; ++gravacao) {
        f->BB_Alterar()->click();
        ASSERT_EQ(f->TipoOperacao(), toAlteracao);
        EXPECT_TRUE(PaginaVisivel(f, f->TS_ContaContabil));
        EXPECT_EQ(f->M_DES_COBERTURA->toPlainText(), QStringLiteral("Cobertura de incêndio"));
        f->BB_Gravar()->click();
        ASSERT_EQ(f->TipoOperacao(), toBrowser) << UltimaMensagem().toStdString();
        EXPECT_EQ(BancoEsquemaTeste::Valor(Conexao(), coluna),
                  QStringLiteral("Q29iZXJ0dXJhIGRlIGluY+puZGlv"))
            << "after save " << gravacao + 1;
    }
    ASSERT_TRUE(f->BB_ContaContabil->isEnabled());
    f->BB_ContaContabil->click();
    EXPECT_EQ(argumento, kContribuinte + QStringLiteral("|11444777000161"));
    ASSERT_NE(aberta, nullptr);
    // A new QWidget starts hidden and the opener above never shows it, so a visible one proves
    // that the button's handler did.
    EXPECT_TRUE(aberta->isVisible());
    // Created without a parent, so the test deletes it itself.
    delete aberta;
}

}  // namespace
