// The accountants' register window, driven offscreen with the data module logged in.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QtTest/QTest>

#include "BancoEsquemaTeste.h"
#include "TesteRegistros.h"
#include "TesteTabelas.h"
#include "U_CadContabilista.h"
#include "U_ComboVorstal.h"
#include "U_DBDateTimeEditVorstal.h"
#include "U_DBEditMascaraVorstal.h"
#include "U_DBEditVorstal.h"

using namespace TesteRegistros;

namespace {

// Checks the window at three points: a new row filled in and saved, a save refused with the focus
// moved to the field at fault, and the list filtered by month. The fixture puts three rows in the
// table before the base fixture starts and removes them after it ends, so the tests can name the
// exact rows they expect. Values go in through widgets where the widget's own behaviour matters
// and straight into the window's dataset elsewhere. Results are read from that dataset, from the
// recorded messages or, after a save, from the database.
class CadContabilistaJanela : public TesteJanelaTabela {
  protected:
    void SetUp() override {
        // Two accountants of the logged taxpayer starting in different months, one of another
        // taxpayer of the tenant.
        TesteBanco::Executar(
            SQLContribuintes() +
            QStringLiteral(";DELETE FROM tab_fcontabilista;"
                           "INSERT INTO tab_fcontabilista (cod_fcontribuinte, cod_fcontabilista, "
                           "nom_contabilista, dat_ini_contabilista, cnpj_licenca) VALUES "
                           "('%1', '11144477735', 'Março', DATE '2020-03-15', '%3'),"
                           "('%1', '12345678909', 'Julho', DATE '2021-07-10', '%3'),"
                           "('%2', '98765432100', 'Outro', DATE '2020-03-20', '%3')")
                .arg(kContribuinte, kContribuinte2, kLicenca));
        // The rows are stored before the base SetUp, so they are in place before a test opens the
        // window. The arg call binds to the literal alone, so the text from SQLContribuintes() is
        // joined as it is, with no placeholder replaced in it.
        TesteJanelaTabela::SetUp();
    }
    void TearDown() override {
        // The reverse of SetUp: the base fixture ends first, then the table is emptied whole,
        // including the row that a test saved.
        TesteJanelaTabela::TearDown();
        TesteBanco::Executar(QStringLiteral("DELETE FROM tab_fcontabilista"));
    }
    // Walks the dataset from the first row and leaves its cursor at the end, so a caller that then
    // reads a single row must position it again. An empty dataset gives an empty list.
    static QStringList Coluna(TClientDataSet* ds, const QString& campo) {
        QStringList r;
        for (ds->First(); !ds->Eof(); ds->Next())
            r << ds->FieldByName(campo)->AsString();
        return r;
    }
    // Month is 1 to 12 while the combo counts from 0, so March, 3, selects index 2. The list is
    // reloaded last, once the box, the year and the month are all set.
    static void Periodo(TF_CadastroPadrao* f, int mes, int ano) {
        f->CB_PeriodoAuto()->setChecked(true);
        f->S_AnoPeriodoAutomatico()->setValue(ano);
        f->CB_MesPeriodoAutomatico()->setCurrentIndex(mes - 1);
        f->CarregarListaRegistros();
    }
    QString UltimaMensagem() const {
        // QList::last() must not be called on an empty list, so having no message gives an empty
        // string. Otherwise text and detail are joined, and a search finds a phrase in either.
        if (msg_->Mensagens().isEmpty())
            return QString();
        return msg_->Mensagens().last().Texto + QLatin1Char('|') + msg_->Mensagens().last().Detalhe;
    }
};

TEST_F(CadContabilistaJanela, ANewAccountantBelongsToTheLoggedTaxpayerAndTenant) {
    auto* f = Abrir<TF_CadContabilista>();
    f->BB_Incluir()->click();
    ASSERT_EQ(f->TipoOperacao(), toInclusao);
    TClientDataSet* ds = f->CDS_Dados();
    EXPECT_EQ(ds->FieldByName(QStringLiteral("COD_FCONTRIBUINTE"))->AsString(), kContribuinte);
    EXPECT_FALSE(f->E_COD_FCONTRIBUINTE->isEnabled());
    EXPECT_EQ(ds->FieldByName(QStringLiteral("FLG_STATUS_REG"))->AsInteger(), 1);
    EXPECT_EQ(f->DBC_Qualificacao->Items(),
              (QStringList{QStringLiteral("C - Contador"), QStringLiteral("T - Técnico")}));

    // The CPF is typed over its mask and kept as digits.
    f->E_COD_FCONTABILISTA->setFocus();
    // Typing starts where the cursor stands, so it is put before the first position of the mask.
    // The dataset is then read with no move to another field, so the digits must reach it during
    // typing.
    f->E_COD_FCONTABILISTA->setCursorPosition(0);
    QTest::keyClicks(f->E_COD_FCONTABILISTA, QStringLiteral("52998224725"));
    EXPECT_EQ(f->E_COD_FCONTABILISTA->text(), QStringLiteral("529.982.247-25"));
    EXPECT_EQ(ds->FieldByName(QStringLiteral("COD_FCONTABILISTA"))->AsString(),
              QStringLiteral("52998224725"));
    ds->FieldByName(QStringLiteral("NOM_CONTABILISTA"))->SetAsString(QStringLiteral("Novo"));
    ds->FieldByName(QStringLiteral("NUM_CRC_CONTABILISTA"))->SetAsString(QStringLiteral("1SP"));
    ds->FieldByName(QStringLiteral("DES_EMAIL_CONTABILISTA"))
        ->SetAsString(QStringLiteral("novo@escritorio.com.br"));
    f->DBC_Qualificacao->setCurrentIndex(1);
    // QComboBox emits activated only for a user's choice, not for setCurrentIndex, so the test
    // emits it by hand. Index 1 is "T - Técnico", and the query at the end expects the letter T.
    emit f->DBC_Qualificacao->activated(1);
    // "Hoje" puts the server's date in the start; "Limpa" empties the end.
    f->BB_HojeInicial->click();
    EXPECT_EQ(f->E_DAT_INI_CONTABILISTA->Data(), Conexao().PegarDataServidorBD());
    // An end date is filled in first, so that the button has something to empty; the stored column
    // must then be null.
    f->E_DAT_FIM_CONTABILISTA->SetData(QDate(2000, 1, 1));
    f->BB_LimpaFinal->click();
    f->BB_Gravar()->click();
    ASSERT_EQ(f->TipoOperacao(), toBrowser) << UltimaMensagem().toStdString();
    EXPECT_FALSE(f->E_COD_FCONTRIBUINTE->isEnabled());
    // The aggregates give one line to compare: one row, its taxpayer and tenant, T, "t" for a
    // start equal to today, and 0 because count(column) skips nulls. concat_ws also skips nulls,
    // so a missing value would shorten the text and fail the comparison.
    EXPECT_EQ(
        BancoEsquemaTeste::Valor(
            Conexao(), QStringLiteral("select concat_ws('|', count(*), min(cod_fcontribuinte), "
                                      "min(cnpj_licenca), min(flg_qualificacao), "
                                      "min(dat_ini_contabilista) = current_date, "
                                      "count(dat_fim_contabilista)) from tab_fcontabilista "
                                      "where cod_fcontabilista = '52998224725'")),
        QStringLiteral("1|%1|%2|T|t|0").arg(kContribuinte, kLicenca));
}

TEST_F(CadContabilistaJanela, ARefusalPutsTheKeyboardInTheFieldItNames) {
    auto* f = Abrir<TF_CadContabilista>();
    f->activateWindow();
    // A widget reports hasFocus() only while its window is active, so the focus checks below
    // depend on this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    f->BB_Incluir()->click();
    ASSERT_EQ(f->TipoOperacao(), toInclusao);
    TClientDataSet* ds = f->CDS_Dados();
    ds->FieldByName(QStringLiteral("COD_FCONTABILISTA"))
        ->SetAsString(QStringLiteral("52998224725"));
    ds->FieldByName(QStringLiteral("NOM_CONTABILISTA"))->SetAsString(QStringLiteral("Novo"));
    ds->FieldByName(QStringLiteral("DES_EMAIL_CONTABILISTA"))
        ->SetAsString(QStringLiteral("novo@escritorio.com.br"));
    const struct {
        const char* mensagem;
        QWidget* campo;
    } casos[] = {
        {"Data início da Atividade do Contabilista é obrigatória!", f->E_DAT_INI_CONTABILISTA},
        {"O CRC do contabilista é obrigatório!", f->E_NUM_CRC_CONTABILISTA},
    };
    // The order of the cases matters. Both the start date and the CRC are empty at first, and the
    // date is refused first; filling it at the end of the pass lets the second save get as far as
    // the CRC.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.mensagem);
        ASSERT_NE(c.campo, nullptr);
        // The focus is put on the button first, so finding it in the field afterwards can only
        // come from the refusal.
        f->BB_Gravar()->setFocus();
        f->BB_Gravar()->click();
        QApplication::processEvents();
        EXPECT_EQ(f->TipoOperacao(), toInclusao);
        EXPECT_TRUE(UltimaMensagem().contains(QString::fromUtf8(c.mensagem)))
            << UltimaMensagem().toStdString();
        EXPECT_TRUE(c.campo->hasFocus());
        // Fills the start date for the next case. After the last case it merely sets the same date
        // again.
        f->BB_HojeInicial->click();
    }
}

TEST_F(CadContabilistaJanela, TheListShowsItsColumnsAndFiltersByTheStartMonth) {
    auto* f = Abrir<TF_CadContabilista>();
    EXPECT_EQ(f->E_NomeCampoFiltroPeriodoAutomatico()->text(),
              QStringLiteral("dat_ini_contabilista"));
    // Two stored rows start in March 2020, but one belongs to the other taxpayer, so a single CPF
    // proves both the month filter and the taxpayer filter.
    Periodo(f, 3, 2020);
    TClientDataSet* ds = f->CDS_Dados();
    EXPECT_EQ(Coluna(ds, QStringLiteral("COD_FCONTABILISTA")),
              QStringList{QStringLiteral("11144477735")});
    QStringList visiveis;
    // Fields are visited by index, so the comparison covers the order of the columns as well as
    // which ones are visible. Names are put in upper case to make their letter case irrelevant.
    for (int i = 0; i < ds->FieldCount(); ++i)
        if (ds->Fields(i)->Visible())
            visiveis << ds->Fields(i)->FieldName().toUpper();
    EXPECT_EQ(visiveis,
              (QStringList{
                  QStringLiteral("COD_FCONTABILISTA"), QStringLiteral("NOM_CONTABILISTA"),
                  QStringLiteral("NUM_CRC_CONTABILISTA"), QStringLiteral("NUM_CNPJ_CONTABILIDADE"),
                  QStringLiteral("COD_FCEP"), QStringLiteral("END_LOG_CONTABILISTA"),
                  QStringLiteral("END_NUM_CONTABILISTA"), QStringLiteral("END_COMPL_CONTABILISTA"),
                  QStringLiteral("END_BAIRRO_CONTABILISTA"),
                  QStringLiteral("NUM_FONE_CONTABILISTA"), QStringLiteral("NUM_FAX_CONTABILISTA"),
                  QStringLiteral("DES_EMAIL_CONTABILISTA"), QStringLiteral("COD_FMUNICIPIO"),
                  QStringLiteral("DAT_INI_CONTABILISTA"), QStringLiteral("DAT_FIM_CONTABILISTA")}));
    // The CPF shows through its mask.
    ds->First();
    EXPECT_EQ(ds->FieldByName(QStringLiteral("COD_FCONTABILISTA"))->DisplayText(),
              QStringLiteral("111.444.777-35"));
    Periodo(f, 7, 2021);
    EXPECT_EQ(Coluna(ds, QStringLiteral("COD_FCONTABILISTA")),
              QStringList{QStringLiteral("12345678909")});
    // Without the period both months appear, still without the other taxpayer's row. The result is
    // sorted because the order of the list is not what is checked here.
    f->CB_PeriodoAuto()->setChecked(false);
    f->CarregarListaRegistros();
    QStringList todos = Coluna(ds, QStringLiteral("COD_FCONTABILISTA"));
    todos.sort();
    EXPECT_EQ(todos, (QStringList{QStringLiteral("11144477735"), QStringLiteral("12345678909")}));
}

}  // namespace
