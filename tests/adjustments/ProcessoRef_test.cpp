// The referenced-process window offscreen and its class: a new process, the inactivation date
// from the server, the administrative kind stored as "2", the lookups and the checks that hold
// for deletions too.

#include <gtest/gtest.h>

#include "TesteAjustes.h"
#include "TesteTabelas.h"
#include "U_CadProcessoRef.h"
#include "U_ComboVorstal.h"
#include "U_DBCheckBoxVorstal.h"
#include "U_DBDateTimeEditVorstal.h"
#include "U_DBEditVorstal.h"
#include "U_DBRadioGroupVorstal.h"
#include "U_JanelasAjustes.h"
#include "U_PROCESSO_REF.h"
#include "U_RegistroJanelas.h"

#include <QLabel>

using namespace TesteAjustes;

namespace {

// Each test starts from freshly seeded processes and a known position of the process sequence. The
// window and its messages come from the base fixture; tests act through the window's buttons and
// then compare its dataset, its controls and the stored row.
class ProcessoRef : public TesteJanelaTabela {
  protected:
    void SetUp() override {
        // The seed runs before the base SetUp, so the rows exist by the time the base prepares its
        // part. Called with two arguments, setval marks the value as used, so the next nextval on
        // this sequence gives 123456, well past three digits.
        TesteBanco::Executar(SQLCadastros() +
                             QStringLiteral(";SELECT setval('seq_fprocesso_ref', 123455)"));
        TesteJanelaTabela::SetUp();
    }
    // Reaches the field through the window's dataset and not through an edit control, so a test
    // can read or set the current record even where the control is disabled. The dataset must be
    // on a record.
    static TField* Campo(TF_CadProcessoRef* f, const char* nome) {
        return f->CDS_Dados()->FieldByName(QString::fromLatin1(nome));
    }
    // Joins the text and detail of the last message with '|'. The empty check comes first because
    // last() must not be called on an empty list.
    QString UltimaMensagem() const {
        return msg_->Mensagens().isEmpty() ? QString()
                                           : msg_->Mensagens().last().Texto + QLatin1Char('|') +
                                                 msg_->Mensagens().last().Detalhe;
    }
};

}  // namespace

// One record goes through the whole cycle: inclusion, the active flag off and on, the change of
// kind, saving, the lookups and reopening. Each step relies on the state the one before it left,
// so the order matters.
TEST_F(ProcessoRef, ANewProcessIsJudicialActiveAndAdministrativeIsStoredAsTwo) {
    auto* f = Abrir<TF_CadProcessoRef>();
    f->BB_Incluir()->click();
    // An assertion that stops the test: outside an inclusion there would be no new record for the
    // field checks below to read.
    ASSERT_EQ(f->TipoOperacao(), toInclusao);
    // Kept for later, since the stored row, the key lookup and the Locate are all addressed by
    // this number.
    const qint64 id = Campo(f, "IDT_PROCESSO_REF")->AsInteger();
    EXPECT_GT(id, 0);
    // The identifier is past three digits and shows whole; nobody types it.
    EXPECT_GT(id, 999);
    EXPECT_EQ(f->E_Codigo->text(), QString::number(id));
    EXPECT_TRUE(f->E_Codigo->isReadOnly() || !f->E_Codigo->isEnabled());
    EXPECT_EQ(Campo(f, "COD_FCONTRIBUINTE")->AsString(), kContribuinte);
    EXPECT_EQ(Campo(f, "FLG_TIPO_PROCESSO_REF")->AsString(), QStringLiteral("1"));
    EXPECT_EQ(Campo(f, "FLG_ATIVO")->AsString(), QStringLiteral("S"));
    EXPECT_TRUE(Campo(f, "DTA_INATIVACAO")->IsNull());
    EXPECT_TRUE(f->CB_Ativo->isChecked());
    EXPECT_FALSE(f->DTE_Inativacao->isEnabled());
    // Nature "08" serves as the marker of the judicial list: offered here while the kind is "1",
    // and gone once the kind becomes "2".
    EXPECT_TRUE(f->CB_NaturezaAcao->Values().contains(QStringLiteral("08")));

    // Unticked: inactive from the server's date; ticked again: no date.
    f->CB_Ativo->click();
    EXPECT_EQ(Campo(f, "FLG_ATIVO")->AsString(), QStringLiteral("N"));
    // Only the date part is compared, against the date of the database server and not the clock of
    // the machine running the test.
    EXPECT_EQ(Campo(f, "DTA_INATIVACAO")->AsDateTime().date(), Conexao().PegarDataServidorBD());
    EXPECT_TRUE(f->DTE_Inativacao->isEnabled());
    f->CB_Ativo->click();
    // The second click has to undo both fields. A date left behind would also reach the saved row
    // and show up in the comparison after saving.
    EXPECT_EQ(Campo(f, "FLG_ATIVO")->AsString(), QStringLiteral("S"));
    EXPECT_TRUE(Campo(f, "DTA_INATIVACAO")->IsNull());

    // Administrative: its natures and label, stored as "2".
    f->RG_TipoProcesso->Escolher(QStringLiteral("2"));
    EXPECT_EQ(f->L_NaturezaAcao->text(),
              QStringLiteral("Indicador da Natureza da Ação Administrativa"));
    EXPECT_FALSE(f->CB_NaturezaAcao->Values().contains(QStringLiteral("08")));
    // These values go straight into the dataset. "06" is the nature expected back in the combo
    // when the row is reopened, and "AI-55" and the description form the lookup text.
    Campo(f, "FLG_IND_NAT_ACAO")->SetAsString(QStringLiteral("06"));
    Campo(f, "NUM_PROCESSO_REF")->SetAsString(QStringLiteral("AI-55"));
    Campo(f, "DES_PROCESSO_REF")->SetAsString(QStringLiteral("Auto de infração"));
    Campo(f, "NUM_IDENT_SEC_JUD")->SetAsString(QStringLiteral("S9"));
    Campo(f, "NUM_IDENT_VARA")->SetAsString(QStringLiteral("V9"));
    Campo(f, "FLG_IND_ORIG_PROC")->SetAsString(QStringLiteral("0"));
    f->BB_Gravar()->click();
    // Returning to browsing is the sign that the save was accepted. If it was refused, the last
    // message is printed with the failure.
    ASSERT_EQ(f->TipoOperacao(), toBrowser) << UltimaMensagem().toStdString();
    // concat_ws leaves out nulls, so an empty inactivation date gives three parts, "2|S|" and the
    // licence. A stored date would add a fourth part and fail the comparison.
    EXPECT_EQ(Valor(Conexao(), QStringLiteral("select concat_ws('|', flg_tipo_processo_ref, "
                                              "flg_ativo, dta_inativacao, cnpj_licenca) from "
                                              "tab_fprocesso_ref where idt_processo_ref = %1")
                                   .arg(id)),
              QStringLiteral("2|S|%1").arg(kLicenca));
    // Both lookups show the kind; inactive processes are offered too.
    EXPECT_EQ(TesteTabelas::Coluna(Conexao(),
                                   TPROCESSO_REF::SQLComboProcessoRefChave(QString::number(id),
                                                                           kContribuinte, kLicenca),
                                   QStringLiteral("DESC_COMBO")),
              QStringList{QStringLiteral("AI-55 [Administrativo] Auto de infração")});
    // The search text is in lower case while the description is "Liminar", so case must not
    // matter. The new AI-55 does not contain the word and stays out of the list.
    EXPECT_EQ(TesteTabelas::Coluna(Conexao(),
                                   TPROCESSO_REF::SQLComboProcessoRef(QStringLiteral("liminar"),
                                                                      kContribuinte, kLicenca),
                                   QStringLiteral("DESC_COMBO")),
              QStringList{QStringLiteral("JUD-2 [Judicial] Liminar")});

    // Reopened, the administrative natures are offered.
    ASSERT_TRUE(f->CDS_Dados()->Locate(QStringLiteral("IDT_PROCESSO_REF"), id));
    f->BB_Alterar()->click();
    EXPECT_EQ(f->CB_NaturezaAcao->Value(), QStringLiteral("06"));
}

TEST_F(ProcessoRef, KeyLookupTakesWholeNumbersAndChecksHoldForDeletion) {
    // Pasted unchanged into the condition, the first text would match every row and the others
    // would break or widen it. The lookup must give no row for each of them.
    for (const QString& valor :
         {QStringLiteral("1 or 1=1"), QStringLiteral("9001'"), QStringLiteral("x' or '1'='1")}) {
        SCOPED_TRACE(valor.toStdString());
        EXPECT_TRUE(TesteTabelas::Coluna(Conexao(), TPROCESSO_REF::SQLComboProcessoRefChave(
                                                        valor, kContribuinte, kLicenca))
                        .isEmpty());
    }
    // Blanks around a whole number are accepted: " 9001 " finds process 9001.
    EXPECT_EQ(
        TesteTabelas::Coluna(Conexao(), TPROCESSO_REF::SQLComboProcessoRefChave(
                                            QStringLiteral(" 9001 "), kContribuinte, kLicenca)),
        QStringList{QStringLiteral("9001")});

    // A process whose court is empty cannot be deleted; nor one without section.
    TesteBanco::Executar(
        QStringLiteral("UPDATE tab_fprocesso_ref SET num_ident_vara = null "
                       "WHERE idt_processo_ref = 9002"));
    // The class is used here without the window. Both keys are set before Ler, which then loads
    // the stored row with its null court.
    auto p = TClasseNegocio::Novo<TPROCESSO_REF>(&Conexao());
    p->cod_fcontribuinte = kContribuinte;
    p->idt_processo_ref = 9002;
    p->Ler();
    p->SetTipoOperacao(toExclusao);
    // The inner catch checks the text and throws again, so that EXPECT_THROW can still check the
    // type. Without the second throw the outer check would fail.
    EXPECT_THROW(
        {
            try {
                p->Excluir();
            } catch (const EVorstalAlert& e) {
                // An alert may carry its text in either member, so Message2 is taken when filled
                // and Message otherwise.
                const QString texto = e.Message2.isEmpty() ? e.Message : e.Message2;
                EXPECT_EQ(texto, QStringLiteral("A Identificação da Vara é obrigatória!"));
                throw;
            }
        },
        EVorstalAlert);
    // The gap is moved in memory only: the court is filled and the section emptied, so the next
    // refusal must name the section.
    p->num_ident_sec_jud.clear();
    p->num_ident_vara = QStringLiteral("V2");
    EXPECT_EQ(TesteRegistros::Incluir(*p),
              QStringLiteral("A Identificação da Seção 1 - Judicial é obrigatória!"));
    // One row is left, so the refused deletion removed nothing and the refused inclusion added
    // nothing.
    EXPECT_EQ(Valor(Conexao(), QStringLiteral("select count(*) from tab_fprocesso_ref where "
                                              "idt_processo_ref = 9002")),
              QStringLiteral("1"));
}

TEST_F(ProcessoRef, TheMenuOpensEachWindowOfTheAreaByItsClassName) {
    // Criar finds windows by name, so the area has to be registered before the loop asks for them.
    RegistrarJanelasAjustes();
    for (const char* nome : {"TF_CadTipoAjusteICMS", "TF_CadTipoAjusteIPI", "TF_CadProcessoRef",
                             "TF_CadMovAjusteICMS", "TF_CadMovAjusteIPI"}) {
        SCOPED_TRACE(nome);
        QWidget* janela = RegistroJanelas::Criar(QString::fromLatin1(nome), nullptr);
        ASSERT_NE(janela, nullptr);
        // Created with a null parent, the window has no Qt owner, so it is handed to the fixture's
        // list.
        janelas_.push_back(janela);
        // The name comes from the meta-object of the created window, so a name registered for the
        // wrong class is caught, as is a class without its own Q_OBJECT, which would report its
        // base's name.
        EXPECT_EQ(QString::fromLatin1(janela->metaObject()->className()),
                  QString::fromLatin1(nome));
    }
}
