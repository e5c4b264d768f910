// The register windows of the EFD Contribuições blocks F and 1, offscreen: the deductions window
// over the real table (manual rows, the checks on change and deletion, the computation's
// automatic row in the list), the withholding window's locks, the extemporaneous date rule,
// every window opened by its class name and the menu items kept hidden.

#include <gtest/gtest.h>

#include <QAction>
#include <QPushButton>

#include "PeriodoEscritaTeste.h"
#include "TesteAjustes.h"
#include "TesteApuracaoContribuicoes.h"
#include "TesteTabelas.h"
#include "U_CadDeducaoDiversa.h"
#include "U_CadRegistrosContribuicoes.h"
#include "U_CadRetencaoFonte.h"
#include "U_ClientDataSet.h"
#include "U_DBCheckBoxVorstal.h"
#include "U_DBDateTimeEditVorstal.h"
#include "U_Field.h"
#include "U_JanelasAjustes.h"
#include "U_LookupComboVorstal.h"
#include "U_MenuPrincipal.h"
#include "U_Principal.h"
#include "U_RegistroJanelas.h"

using TesteAjustes::kContribuinte;
using TesteAjustes::kLicenca;

namespace {

// Exercises several register windows of the contributions on real tables, in two suites that share
// one fixture. The deductions test takes one manual row through insertion, change and refused
// deletions, then runs the February computation and expects its automatic row beside the manual
// one. The other test opens windows through the registry by name and checks the locks, the date
// rule and the hidden menu items. Steps inside each test build on the rows left by earlier ones,
// so their order matters.
const QString kParticipanteDeducao = QStringLiteral("99888777000166");

class JanelasRegistrosContribuicoes : public TesteJanelaTabela {
  protected:
    // Runs once per suite, not once per test. The derived fixture inherits it, so the data is
    // loaded for that suite too.
    static void SetUpTestSuite() { TesteApuracaoContribuicoes::CarregarContribuicoes(); }
    // Each test starts without withholding rows, because the withholding check below expects
    // exactly one record. The cleaning comes before the base fixture is set up.
    void SetUp() override {
        TesteApuracaoContribuicoes::Limpar(QStringLiteral("2"));
        TesteBanco::Executar(TesteAjustes::SQLCadastros() +
                             QStringLiteral(";DELETE FROM tab_fretencao_fonte; DELETE FROM "
                                            "tab_fcontrole_retencao"));
        TesteJanelaTabela::SetUp();
    }
    void TearDown() override {
        // The base fixture goes first, so the tables are cleaned only after it has finished with
        // them.
        TesteJanelaTabela::TearDown();
        TesteApuracaoContribuicoes::Limpar();
    }
    QString Valor(const QString& sql) { return TesteAjustes::Valor(Conexao(), sql); }
    // Takes the common base window, so the same helper serves the deductions, withholding and
    // extemporaneous windows.
    static TField* Campo(TF_CadastroPadrao* f, const char* nome) {
        return f->CDS_Dados()->FieldByName(QString::fromLatin1(nome));
    }
    QString UltimaMensagem() const {
        return msg_->Mensagens().isEmpty() ? QString()
                                           : msg_->Mensagens().last().Texto + QLatin1Char('|') +
                                                 msg_->Mensagens().last().Detalhe;
    }
    // The deductions' key data as text, by number.
    QString Deducoes() {
        // All rows are folded into one string, so a single comparison also catches a row too many.
        // Automatic rows (A) sort before manual ones (M), and concat_ws leaves out null columns
        // without leaving an empty place.
        return Valor(QStringLiteral(
            "select string_agg(concat_ws('|', to_char(dta_competencia, 'DD/MM/YYYY'), "
            "flg_tipo_lancamento, flg_status_reg, cod_fparticipante, vlr_ded_pis), ';' order by "
            "flg_tipo_lancamento, num_fdeducao_diversa) from tab_fdeducao_diversa"));
    }
};

// The deductions window on its own suite name.
class CadDeducaoDiversa : public JanelasRegistrosContribuicoes {};

}  // namespace

TEST_F(CadDeducaoDiversa, DeducoesManuaisEAutomaticasNaMesmaLista) {
    auto* f = Abrir<TF_CadDeducaoDiversa>();
    // The box is cleared so that the lists loaded later can show the March row and the February
    // row together.
    f->CB_PeriodoAuto()->setChecked(false);
    f->BB_Incluir()->click();
    ASSERT_EQ(f->TipoOperacao(), toInclusao);
    EXPECT_EQ(Campo(f, "COD_FCONTRIBUINTE")->AsString(), kContribuinte);
    EXPECT_FALSE(Campo(f, "DTA_COMPETENCIA")->IsNull()) << "the server's date";
    EXPECT_GT(Campo(f, "NUM_FDEDUCAO_DIVERSA")->AsInteger(), 0);
    Campo(f, "COD_FESTABELECIMENTO")->SetAsString(kContribuinte);
    Campo(f, "COD_FPARTICIPANTE")->SetAsString(kParticipanteDeducao);
    Campo(f, "FLG_ORI_DED")->SetAsString(QStringLiteral("01"));
    Campo(f, "FLG_NAT_DED")->SetAsString(QStringLiteral("0"));
    // Replaces the date proposed by the window. March matters later: it is the month that gets
    // closed, while the computation runs on February.
    Campo(f, "DTA_COMPETENCIA")->SetAsDate(QDate(2024, 3, 15));
    Campo(f, "VLR_DED_PIS")->SetAsFloat(1.5);
    Campo(f, "VLR_DED_COFINS")->SetAsFloat(7);
    f->BB_Gravar()->click();
    ASSERT_EQ(f->TipoOperacao(), toBrowser) << UltimaMensagem().toStdString();
    // The test never wrote the M or the 1: the type of entry and the status of a new row are
    // filled in on saving.
    EXPECT_EQ(Deducoes(), QStringLiteral("15/03/2024|M|1|%1|1.50").arg(kParticipanteDeducao));
    EXPECT_EQ(Valor(QStringLiteral("select cnpj_licenca from tab_fdeducao_diversa")), kLicenca);

    f->BB_Alterar()->click();
    ASSERT_EQ(f->TipoOperacao(), toAlteracao);
    f->BB_Gravar()->click();
    ASSERT_EQ(f->TipoOperacao(), toBrowser) << UltimaMensagem().toStdString();
    // Nothing was edited, yet saving in change mode moves the status from 1 to 2. The other values
    // stay as they were.
    EXPECT_EQ(Deducoes(), QStringLiteral("15/03/2024|M|2|%1|1.50").arg(kParticipanteDeducao));

    // A participant of 11 characters is refused on change and on deletion.
    f->BB_Alterar()->click();
    Campo(f, "COD_FPARTICIPANTE")->SetAsString(QStringLiteral("12345678901"));
    f->BB_Gravar()->click();
    // A refused save leaves the window in change mode, so it has to be closed before the next
    // step.
    EXPECT_EQ(f->TipoOperacao(), toAlteracao);
    EXPECT_TRUE(UltimaMensagem().contains(
        QStringLiteral("CNPJ da Pessoa Jurídica relacionada é Inválido!")))
        << UltimaMensagem().toStdString();
    f->BB_Fechar()->click();
    // The short code is written straight to the table because the window refuses to store it. This
    // is the only way to bring the deletion check to such a row.
    BancoEsquemaTeste::Executar(
        Conexao(), QStringLiteral("update tab_fdeducao_diversa set cod_fparticipante = "
                                  "'12345678901'"));
    f->CarregarListaRegistros();
    f->BB_Excluir()->click();
    // The confirmation is answered in advance, so the message found afterwards is the refusal and
    // the row must still be counted.
    msg_->Roteirizar({trmConfirmar});
    f->BB_Gravar()->click();
    EXPECT_TRUE(UltimaMensagem().contains(
        QStringLiteral("CNPJ da Pessoa Jurídica relacionada é Inválido!")))
        << UltimaMensagem().toStdString();
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from tab_fdeducao_diversa")),
              QStringLiteral("1"));
    f->BB_Fechar()->click();
    // The valid participant is put back. Otherwise the closed-period refusals below could be
    // hidden by the participant check.
    BancoEsquemaTeste::Executar(Conexao(), QStringLiteral("update tab_fdeducao_diversa set "
                                                          "cod_fparticipante = '") +
                                               kParticipanteDeducao + QStringLiteral("'"));

    // In a closed period the row can be neither changed nor deleted.
    PeriodoEscritaTeste::InserirLinha(Conexao(), kLicenca, kContribuinte, kContribuinte,
                                      QStringLiteral("C"), QDate(2024, 3, 1), QStringLiteral("F"));
    // Read again so that the record on screen has the participant just restored, now with March
    // 2024 closed.
    f->CarregarListaRegistros();
    f->BB_Alterar()->click();
    // The new value gives the save something to lose: had it passed, the PIS would read 2.00 in
    // the last comparison instead of 1.50.
    Campo(f, "VLR_DED_PIS")->SetAsFloat(2);
    f->BB_Gravar()->click();
    EXPECT_TRUE(UltimaMensagem().contains(QStringLiteral("período fechado")))
        << UltimaMensagem().toStdString();
    f->BB_Fechar()->click();
    f->BB_Excluir()->click();
    msg_->Roteirizar({trmConfirmar});
    f->BB_Gravar()->click();
    EXPECT_TRUE(UltimaMensagem().contains(QStringLiteral("período fechado")))
        << UltimaMensagem().toStdString();
    f->BB_Fechar()->click();
    // Neither attempt left a trace: same date, status still 2 and the PIS unchanged.
    EXPECT_EQ(Deducoes(), QStringLiteral("15/03/2024|M|2|%1|1.50").arg(kParticipanteDeducao));

    // The computation of February (a cumulative taxpayer's sale and purchase, a credit of
    // January) writes its automatic row; the list shows both.
    TesteApuracaoContribuicoes::TItem venda;
    // PIS on this sale is 10.000,00 at 0,65 %, which is 65,00, the amount expected in the
    // automatic row.
    venda.Valor = 10000;
    venda.AlqPis = 0.65;
    venda.AlqCofins = 3;
    TesteApuracaoContribuicoes::TItem compra = venda;
    // The purchase starts as a copy of the sale, so any item field not replaced here keeps the
    // sale's value.
    compra.Valor = 1000;
    compra.Tipo = QStringLiteral("2");
    compra.Cst = 50;
    compra.TipoCredito = 101;
    compra.AlqPis = 1.65;
    compra.AlqCofins = 7.6;
    // Both items and the January credit must be stored before the period is computed, since the
    // computation works from the tables.
    TesteApuracaoContribuicoes::Inserir({venda, compra});
    TesteApuracaoContribuicoes::Controle(QStringLiteral("1"), TesteApuracaoContribuicoes::kJanIni,
                                         QStringLiteral("A"), 50);
    QString aviso;
    TesteApuracaoContribuicoes::ApurarPeriodo(Conexao(), TesteApuracaoContribuicoes::kFevIni,
                                              TesteApuracaoContribuicoes::kFevFim, &aviso);
    // An empty notice is required first, so that a computation that ended with a warning is not
    // mistaken for a wrong list.
    EXPECT_TRUE(aviso.isEmpty()) << aviso.toStdString();
    f->CarregarListaRegistros();
    TClientDataSet* ds = f->CDS_Dados();
    QStringList tipos;
    for (ds->First(); !ds->Eof(); ds->Next())
        tipos << ds->FieldByName(QStringLiteral("FLG_TIPO_LANCAMENTO"))->AsString();
    // Sorted because this check is about both kinds being present, not about the order in which
    // the list shows them.
    tipos.sort();
    EXPECT_EQ(tipos, QStringList({QStringLiteral("A"), QStringLiteral("M")}));
    // The automatic row carries the last day of February 2024, a leap year, and the taxpayer as
    // participant. The manual row is untouched by the computation.
    EXPECT_EQ(Deducoes(), QStringLiteral("29/02/2024|A|1|%1|65.00;15/03/2024|M|2|%2|1.50")
                              .arg(kContribuinte, kParticipanteDeducao));
}

// Four independent checks share one fixture: creation by name, the withholding locks, the
// extemporaneous date and the hidden menu items.
TEST_F(JanelasRegistrosContribuicoes, JanelasPorNomeComSuasRegras) {
    // Needed before the loop, which asks the registry for windows by name. It also means the menu
    // is checked at the end with the windows registered.
    RegistrarJanelasAjustes();
    const char* const nomes[] = {"TF_CadRetencaoFonte",  "TF_CadControleRetencao",
                                 "TF_CadDeducaoDiversa", "TF_CadBem",
                                 "TF_CadBemAmortDeprec", "TF_CadEstoqueAbertura",
                                 "TF_CadEventoSucessao", "TF_CadContribSocialExtemp"};
    for (const char* nome : nomes) {
        SCOPED_TRACE(nome);
        QWidget* janela = RegistroJanelas::Criar(QString::fromLatin1(nome), nullptr);
        // Stops before the pointer is used below. The trace above names the window that could not
        // be created.
        ASSERT_NE(janela, nullptr);
        janelas_.push_back(janela);
        // The meta-object gives the real class, so a name registered for the wrong window would
        // fail here.
        EXPECT_EQ(QString::fromLatin1(janela->metaObject()->className()),
                  QString::fromLatin1(nome));
    }

    // The withholding window keeps a stored row's key data on "&Alterar".
    TesteBanco::Executar(
        QStringLiteral(
            "INSERT INTO tab_fretencao_fonte (cod_fcontribuinte, cod_festabelecimento, "
            "num_fretencao_fonte, dta_competencia, flg_nat_ret, dta_ret, vlr_bc_ret, vlr_ret, "
            "flg_nat_rec, cod_fparticipante, vl_ret_pis, vl_ret_cofins, flg_ind_dec, cod_fsistema, "
            "flg_status_reg, cnpj_licenca) VALUES ('%1', '%1', 1, '2024-04-05', '03', "
            "'2024-04-05', 1000, 56, '0', '%2', 10, 46, '0', 'LEDRAVON01', 1, '%3')")
            .arg(kContribuinte, kParticipanteDeducao, kLicenca));
    auto* r = Abrir<TF_CadRetencaoFonte>();
    r->CB_PeriodoAuto()->setChecked(false);
    r->CarregarListaRegistros();
    // Exactly one record must be listed, as the change below acts on whatever row is current.
    ASSERT_EQ(r->CDS_Dados()->RecordCount(), 1);
    // The table stores only 03; the list shows it with its description.
    EXPECT_EQ(Campo(r, "DES_NAT_RET")->AsString(),
              QStringLiteral("03 - Retenção por Pessoas Jurídicas de Direito Privado"));
    r->BB_Alterar()->click();
    ASSERT_EQ(r->TipoOperacao(), toAlteracao);
    // The explicit element type turns the different editor classes into plain QWidget pointers, so
    // one loop can go over them.
    for (QWidget* w :
         std::initializer_list<QWidget*>{r->LC_Estabelecimento, r->CB_NatRet, r->DTE_Competencia,
                                         r->DTE_Retencao, r->CB_IndDec})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    // The withheld amount stays open, which shows that the window locks chosen fields and not the
    // whole record.
    EXPECT_TRUE(r->E_RetidoPis->isEnabled());
    r->BB_Fechar()->click();

    // The extemporaneous window starts ticked with its date editable; unticking empties it.
    auto* x = Abrir<TF_CadContribSocialExtemp>();
    x->CB_PeriodoAuto()->setChecked(false);
    x->BB_Incluir()->click();
    ASSERT_EQ(x->TipoOperacao(), toInclusao);
    EXPECT_EQ(Campo(x, "FLG_CONTRIB_EXTEMPORANEO")->AsString(), QStringLiteral("S"));
    EXPECT_TRUE(x->CB_Extemporaneo->isChecked());
    EXPECT_TRUE(x->DTE_Extemporanea->isEnabled());
    // A date is filled in first, so that finding the field null after the click proves it was
    // emptied.
    Campo(x, "DTA_CONTRIB_EXTEMPORANEO")->SetAsDate(QDate(2022, 5, 31));
    // click() toggles the box and raises its signals, as a user would. The flag goes from S to N,
    // the date is cleared and its editor closes.
    x->CB_Extemporaneo->click();
    EXPECT_EQ(Campo(x, "FLG_CONTRIB_EXTEMPORANEO")->AsString(), QStringLiteral("N"));
    EXPECT_TRUE(Campo(x, "DTA_CONTRIB_EXTEMPORANEO")->IsNull());
    EXPECT_FALSE(x->DTE_Extemporanea->isEnabled());
    x->BB_Fechar()->click();

    // The three items of the registers kept out of the menu stay hidden, registered or not.
    TF_Principal principal;
    principal.AjustarMenusPrincipais();
    for (const char* oculto : {"MI_EstoqueAbertura", "MI_AmortizacaoAtivo", "MI_Bens"}) {
        QAction* a = principal.MM_Principal()->Acao(QString::fromLatin1(oculto));
        // An action that is not found fails here, so a misspelt name cannot pass for a hidden
        // item.
        ASSERT_NE(a, nullptr) << oculto;
        EXPECT_FALSE(a->isVisible()) << oculto;
    }
}
