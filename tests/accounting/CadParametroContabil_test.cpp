// The accounting-parameter window, offscreen and logged in: opened through the registry for one
// participant or from the menu, the year from the validity date, the locks of a change and the
// list printout.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <vector>

#include "BancoEsquemaTeste.h"
#include "EditorFilhoTeste.h"
#include "TesteParametroContabil.h"
#include "TesteTabelas.h"
#include "U_CadParametroContabil.h"
#include "U_CadParametroParticipante.h"
#include "U_DBDateTimeEditVorstal.h"
#include "U_DBEditVorstal.h"
#include "U_FrameBase.h"
#include "U_JanelasContabil.h"
#include "U_ListaFilhos.h"
#include "U_LookupComboVorstal.h"
#include "U_ParametroContabil.h"
#include "U_RegistroJanelas.h"
#include "U_RelatorioPreparado.h"
#include "U_RelatorioPreview.h"

using namespace TesteRegistros;

namespace {

// The cases create the window by its registered name over seeded tables, drive it through its
// buttons and handlers, and read the outcome from its data sets, the state of its controls and the
// captured messages. The fixture seeds the rows before the base set-up and registers the windows
// after it, so Abrir needs a finished SetUp. Printouts do not reach a preview: a presenter
// installed by SetUp collects them in impressos_, where the printing case reads them.
const QString kJanela = QStringLiteral("TF_CadParametroContabil");

class CadParametroContabil : public TesteJanelaTabela {
  protected:
    void SetUp() override {
        // A second participant row, first by name, so that selecting PART1 is seen.
        TesteBanco::Executar(
            TesteParametroContabil::SQLCarregar() +
            QStringLiteral(";INSERT INTO tab_fparticipante (cod_fcontribuinte, cod_fparticipante, "
                           "nom_participante, cnpj_licenca) VALUES ('%1', 'PART0', 'Aaa Primeiro', "
                           "'%2');INSERT INTO tab_parametro_participante (cod_fcontribuinte, "
                           "cod_fparticipante, cod_exercicio, cod_cta_deb, cod_cta_cred, "
                           "cnpj_licenca) VALUES ('%1', 'PART0', 2024, 2, 1, '%2')")
                .arg(kContribuinte, kLicenca));
        TesteJanelaTabela::SetUp();
        RegistrarJanelasContabil();
        // The printout takes the user from the login data; the printing case looks for this name
        // on the first page.
        DM_Dados->DadosLogin.nome_usuario = QStringLiteral("CARLOS CONTADOR");
        // The presenter is set through a static function and its lambda captures this fixture, so
        // it has to be cleared in TearDown; left in place, a later preview would write into a
        // destroyed object.
        TF_RelatorioPreview::DefinirApresentador(
            [this](const TRelatorioPreparado& r, const TDadosPreview&) {
                // Stores a copy, so the report can still be read after the print call has
                // returned.
                impressos_.push_back(r);
            });
    }
    // Undoes SetUp in reverse: the presenter goes first because it points to this fixture, and the
    // seeded rows go last, after the base tear-down.
    void TearDown() override {
        TF_RelatorioPreview::DefinirApresentador(nullptr);
        TesteJanelaTabela::TearDown();
        TesteBanco::Executar(TesteParametroContabil::SQLLimpar());
    }
    // An empty argument opens the window as the menu does; "taxpayer|participant" opens it for
    // that one participant.
    TF_CadParametroContabil* Abrir(const QString& Argumento) {
        QWidget* w = RegistroJanelas::Criar(kJanela, nullptr, Argumento);
        auto* f = qobject_cast<TF_CadParametroContabil*>(w);
        EXPECT_NE(f, nullptr);
        janelas_.push_back(w);
        f->show();
        return f;
    }
    // A hidden tab still counts in count(), so visibility is asked tab by tab; the result keeps
    // the tab order, on which the comparisons rely.
    static QStringList AbasVisiveis(TF_CadParametroContabil* f) {
        QStringList abas;
        for (int i = 0; i < f->PC_Detalhes->count(); ++i)
            if (f->PC_Detalhes->isTabVisible(i))
                abas << f->PC_Detalhes->tabText(i);
        return abas;
    }
    // Runs `acao` on the participant editor once it is shown modally (EditorFilhoTeste).
    static bool NoEditor(const std::function<void(TF_CadParametroParticipante*)>& acao,
                         const std::function<void()>& abrir) {
        return EditorFilhoTeste::NoEditor<TF_CadParametroParticipante>(acao, abrir);
    }
    // One text per line, in the order captured. It serves as failure output and for exact
    // comparison, where an empty string stands for no notice.
    QString Mensagens() const {
        QStringList t;
        for (const auto& m : msg_->Mensagens())
            t << m.Texto;
        return t.join(QLatin1Char('\n'));
    }

    // Grows by one with each report presented and is not emptied within a test, so an unchanged
    // size shows that a print was refused.
    std::vector<TRelatorioPreparado> impressos_;
};

TEST_F(CadParametroContabil, OpenedForAParticipantShowsItsRowAndClosesAfterSaving) {
    auto* f = Abrir(kContribuinte + QStringLiteral("|PART1"));
    EXPECT_EQ(f->CodParticipanteAuto(), QStringLiteral("PART1"));
    EXPECT_EQ(AbasVisiveis(f), QStringList{QStringLiteral("Participante")});
    EXPECT_EQ(f->PC_Detalhes->currentWidget(), f->TS_Participante);
    ASSERT_EQ(f->CDS_Dados()->RecordCount(), 1);
    f->BB_Alterar()->click();
    ASSERT_EQ(f->TipoOperacao(), toAlteracao);
    // The list holds both seeded participants, so the window does not filter by the one it was
    // opened for; it moves the cursor to PART1, although PART0 comes first by name.
    TClientDataSet* participantes = f->FB_ParametroParticipante->ListaFilhos()->DataSetControle();
    ASSERT_EQ(participantes->RecordCount(), 2);
    EXPECT_EQ(participantes->FieldByName(QStringLiteral("COD_FPARTICIPANTE"))->AsString(),
              QStringLiteral("PART1"));
    EXPECT_EQ(participantes->FieldByName(QStringLiteral("CONTA_DEBITO"))->DisplayLabel(),
              QStringLiteral("Conta Fornecedor"));
    EXPECT_FALSE(participantes->FieldByName(QStringLiteral("COD_EXERCICIO"))->Visible());
    // A new row of the frame starts with the participant, shown in its lookup.
    EXPECT_TRUE(NoEditor(
        [](TF_CadParametroParticipante* ed) {
            EXPECT_EQ(
                ed->DataSetFilho()->FieldByName(QStringLiteral("COD_FPARTICIPANTE"))->AsString(),
                QStringLiteral("PART1"));
            EXPECT_EQ(ed->LC_COD_FPARTICIPANTE->Value(), QStringLiteral("PART1"));
            EXPECT_EQ(ed->DataSetFilho()->FieldByName(QStringLiteral("COD_EXERCICIO"))->AsInteger(),
                      2024);
        },
        [f] { f->FB_ParametroParticipante->TB_Incluir()->click(); }));
    // Saving closes the window in this mode. A refused save would leave it visible, and the
    // captured messages then explain the failure.
    f->BB_Gravar()->click();
    EXPECT_FALSE(f->isVisible()) << Mensagens().toStdString();
}

TEST_F(CadParametroContabil, FromTheMenuAllTabsShowAndAChangeLocksTheHeader) {
    auto* f = Abrir(QString());
    EXPECT_EQ(AbasVisiveis(f),
              (QStringList{QStringLiteral("Participante"), QStringLiteral("CFOP"),
                           QStringLiteral("Serviço"), QStringLiteral("Resultado Fiscal")}));
    f->BB_Incluir()->click();
    ASSERT_EQ(f->TipoOperacao(), toInclusao);
    TClientDataSet* ds = f->CDS_Dados();
    EXPECT_EQ(ds->FieldByName(QStringLiteral("COD_FCONTRIBUINTE"))->AsString(), kContribuinte);
    EXPECT_FALSE(ds->FieldByName(QStringLiteral("DTA_CADASTRO"))->IsNull());
    // The year is worked out from the validity date, so its own field is locked while the date can
    // be typed.
    EXPECT_FALSE(f->E_COD_EXERCICIO->isEnabled());
    EXPECT_TRUE(f->E_DTA_VIGENCIA->isEnabled());
    ds->FieldByName(QStringLiteral("DTA_VIGENCIA"))->SetAsDate(QDate(2024, 5, 10));
    // Setting the field does not leave the control, so the exit handler is called by hand; it
    // turns 10 May 2024 into the year 2024.
    f->E_DTA_VIGENCIAExit();
    EXPECT_EQ(ds->FieldByName(QStringLiteral("COD_EXERCICIO"))->AsInteger(), 2024);
    // A year with no accounting year: 0, without a notice.
    ds->FieldByName(QStringLiteral("DTA_VIGENCIA"))->SetAsDate(QDate(2021, 5, 10));
    f->E_DTA_VIGENCIAExit();
    EXPECT_EQ(ds->FieldByName(QStringLiteral("COD_EXERCICIO"))->AsInteger(), 0);
    EXPECT_EQ(Mensagens(), QString());
    // Gives up the insertion but keeps the window usable, so that the change below can start on a
    // stored row.
    f->BB_Fechar()->click();

    f->BB_Alterar()->click();
    ASSERT_EQ(f->TipoOperacao(), toAlteracao);
    // A change locks the header fields and leaves the detail frames enabled, with their stored
    // rows loaded.
    EXPECT_FALSE(f->E_DTA_VIGENCIA->isEnabled());
    EXPECT_FALSE(f->E_DES_DESCRICAO->isEnabled());
    EXPECT_TRUE(f->FB_ParametroCFOP->isEnabled());
    EXPECT_EQ(f->FB_ParametroCFOP->ListaFilhos()->DataSetControle()->RecordCount(), 1);
    // Only the beginning is compared, since the text may continue after the taxpayer's code.
    EXPECT_TRUE(f->E_COD_FCONTRIBUINTE->text().startsWith(kContribuinte));
}

TEST_F(CadParametroContabil, PrintingNeedsRowsAndPrintsTheHeadersWithTheUser) {
    auto* f = Abrir(QString());
    f->BB_ImprimirClick();
    ASSERT_EQ(impressos_.size(), 1u) << Mensagens().toStdString();
    const QString texto = impressos_[0].TextoPagina(0);
    EXPECT_TRUE(texto.contains(QStringLiteral("Parâmetros 2024"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("CARLOS CONTADOR")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Matriz A")));

    // With the tables emptied and the list reloaded, the next print finds no rows. The messages
    // are cleared as well, so that the comparison sees only the notice of that print.
    BancoEsquemaTeste::Executar(Conexao(), TesteParametroContabil::SQLLimpar());
    f->CarregarListaRegistros();
    msg_->Limpar();
    f->BB_ImprimirClick();
    EXPECT_EQ(Mensagens(), QStringLiteral("Nenhum registro encontrado!"));
    // Still the one report from before: the refused print did not reach the presenter.
    EXPECT_EQ(impressos_.size(), 1u);
}

}  // namespace
