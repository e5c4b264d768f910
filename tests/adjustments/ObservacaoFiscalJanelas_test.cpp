// The fiscal observation and complementary-information windows offscreen: defaults, the rules
// tab and key lock, the adjustment codes offered per kind, the states of a saved rule, the
// numbering and inactivation of complementary texts and the characters counter.

#include <gtest/gtest.h>

#include <QLabel>

#include "TesteAjustes.h"
#include "TesteTabelas.h"
#include "U_CadInformacaoFiscal.h"
#include "U_CadObservacaoFiscal.h"
#include "U_CadObservacaoFiscalRegra.h"
#include "U_ComboVorstal.h"
#include "U_DBCheckBoxVorstal.h"
#include "U_DBDateTimeEditVorstal.h"
#include "U_DBEditVorstal.h"
#include "U_DBMemoVorstal.h"
#include "U_FrameBase.h"
#include "U_ListaFilhos.h"
#include "U_ObservacaoFiscal.h"

using namespace TesteAjustes;

namespace {

// Adds its own cleaning for the text tables to the usual loading of registers. Campo is a template
// because the tests open two different windows, which share the access to their dataset.
class ObservacaoFiscalJanelas : public TesteJanelaTabela {
  protected:
    // Rules are deleted before the observations they belong to, an order that works whether or not
    // the tables are linked by a foreign key. From the contribution codes just those starting with
    // ZT go, because the table holds other rows that the tests count on, such as 01.
    static QString SQLLimparTextos() {
        return QStringLiteral(
            "DELETE FROM tab_observacao_fiscal_regra; DELETE FROM tab_observacao_fiscal; "
            "DELETE FROM tab_informacao_fiscal; "
            "DELETE FROM tab_fcontrib_cred_aj WHERE cod_fcontrib_cred_aj LIKE 'ZT%'");
    }
    void SetUp() override {
        // Cleaning first matters here: a row left over in the text tables would change the next
        // number proposed or collide with observation 5.
        TesteBanco::Executar(SQLLimparTextos() + QLatin1Char(';') + SQLCadastros());
        TesteJanelaTabela::SetUp();
    }
    void TearDown() override {
        TesteJanelaTabela::TearDown();
        TesteBanco::Executar(SQLLimparTextos());
    }
    template <class T>
    static TField* Campo(T* f, const char* nome) {
        return f->CDS_Dados()->FieldByName(QString::fromLatin1(nome));
    }
    QString UltimaMensagem() const {
        return msg_->Mensagens().isEmpty() ? QString()
                                           : msg_->Mensagens().last().Texto + QLatin1Char('|') +
                                                 msg_->Mensagens().last().Detalhe;
    }
};

}  // namespace

// Follows one observation from its defaults to being reopened. The rules tab depends on the key
// being complete, and the key in turn is locked once a rule exists.
TEST_F(ObservacaoFiscalJanelas, ObservationDefaultsRulesTabKeyLockAndSavedStates) {
    auto* f = Abrir<TF_CadObservacaoFiscal>();
    f->CB_PeriodoAuto()->setChecked(false);
    f->BB_Incluir()->click();
    ASSERT_EQ(f->TipoOperacao(), toInclusao);
    EXPECT_EQ(Campo(f, "COD_FCONTRIBUINTE")->AsString(), kContribuinte);
    EXPECT_EQ(Campo(f, "FLG_ATIVO")->AsString(), QStringLiteral("S"));
    EXPECT_EQ(Campo(f, "FLG_APLICAR_ORGAO_PUBLICO")->AsString(), QStringLiteral("N"));
    // The default is the database server's date, so the expected value is asked of the server too
    // and not taken from the local clock.
    EXPECT_EQ(Campo(f, "DTA_VIGENCIA_OBSERVACAO")->AsDateTime().date(),
              Conexao().PegarDataServidorBD());
    EXPECT_FALSE(f->AbaRegrasVisivel());
    // The key is completed piece by piece: with the number but no type the tab stays hidden, and
    // the type completes it because the validity already has a default.
    Campo(f, "COD_OBSERVACAO_FISCAL")->SetAsInteger(5);
    EXPECT_FALSE(f->AbaRegrasVisivel());
    Campo(f, "FLG_TIPO_OBSERVACAO")->SetAsString(QStringLiteral("00"));
    EXPECT_TRUE(f->AbaRegrasVisivel());
    // Emptying one part of the key hides the tab again, so visibility is worked out anew at each
    // change and not just switched on once.
    Campo(f, "DTA_VIGENCIA_OBSERVACAO")->Clear();
    EXPECT_FALSE(f->AbaRegrasVisivel());
    Campo(f, "DTA_VIGENCIA_OBSERVACAO")->SetAsDate(QDate(2024, 1, 1));
    EXPECT_TRUE(f->AbaRegrasVisivel());
    Campo(f, "DES_OBSERVACAO")->SetAsString(QStringLiteral("Obs"));
    Campo(f, "DES_LEGAL")->SetAsString(QStringLiteral("Art. 1"));

    // No rule yet: the key stays free; one rule SP -> RJ (IBGE codes) locks it.
    f->AtualizarBloqueioChave();
    EXPECT_TRUE(f->E_Codigo->isEnabled());
    auto* obs = qobject_cast<TObservacaoFiscal*>(f->ObjetoNegocioFormulario());
    ASSERT_NE(obs, nullptr);
    // The values typed so far are in the window's dataset, so they are handed to the business
    // object before its rule list is used.
    obs->DataSetToAtributo(f->CDS_Dados());
    TListaFilhos* regras = obs->ListaObservacaoFiscalRegra();
    // The rule is added straight to the list, without opening the rule editor.
    regras->IncluirFilho();
    TClientDataSet* linhas = regras->DataSetControle();
    linhas->FieldByName(QStringLiteral("COD_FCFOP"))->SetAsInteger(5102);
    linhas->FieldByName(QStringLiteral("UF_ORIGEM"))->SetAsString(QStringLiteral("35"));
    linhas->FieldByName(QStringLiteral("UF_DESTINO"))->SetAsString(QStringLiteral("33"));
    linhas->FieldByName(QStringLiteral("COD_AJUSTE"))->SetAsString(QStringLiteral("SP000001"));
    linhas->Post();
    // Asked for explicitly, as the rule did not come through the window. Number, type and validity
    // must all be locked, since a change to one would part the observation from its rules.
    f->AtualizarBloqueioChave();
    EXPECT_FALSE(f->E_Codigo->isEnabled());
    EXPECT_FALSE(f->CB_Tipo->isEnabled());
    EXPECT_FALSE(f->DTE_Vigencia->isEnabled());
    f->BB_Gravar()->click();
    ASSERT_EQ(f->TipoOperacao(), toBrowser) << UltimaMensagem().toStdString();

    // Reopened, the rule shows its states' letters.
    ASSERT_TRUE(f->CDS_Dados()->Locate(QStringLiteral("COD_OBSERVACAO_FISCAL"), 5));
    f->BB_Alterar()->click();
    TClientDataSet* grade = f->FM_Regras->ListaFilhos()->DataSetControle();
    // With no row the field checks below would say nothing useful, so the test stops here.
    ASSERT_EQ(grade->RecordCount(), 1);
    grade->First();
    // The rule was saved with the numbers 35 and 33; the letters SP and RJ have to be worked out
    // when it is loaded again.
    EXPECT_EQ(grade->FieldByName(QStringLiteral("DES_UF_ORIGEM"))->AsString(),
              QStringLiteral("SP"));
    EXPECT_EQ(grade->FieldByName(QStringLiteral("DES_UF_DESTINO"))->AsString(),
              QStringLiteral("RJ"));
    // The lock must also come from rules read from the database, not just from one added in this
    // session.
    f->AtualizarBloqueioChave();
    EXPECT_FALSE(f->E_Codigo->isEnabled());
}

TEST_F(ObservacaoFiscalJanelas, AdjustmentCodesOfferedByKind) {
    // The default date serves the kinds where the date is not what is being tested; the PIS/COFINS
    // cases pass their own.
    const auto codigos = [this](const char* tipo, const QDate& data = QDate(2024, 6, 1)) {
        return TesteTabelas::Coluna(
            Conexao(), TF_CadObservacaoFiscalRegra::SQLAjuste(QString::fromLatin1(tipo), QString(),
                                                              kContribuinte, data));
    };
    // ICMS: every code of the taxpayer, separate-entry or not, ST or not; ST: only ST; IPI: IPI.
    const QStringList icms = codigos("00");
    // Checks that these codes are present, not that the list is complete, so further ICMS codes
    // among the registers do not break the test.
    for (const char* c : {"SP000001", "SP120001", "SP020009"})
        EXPECT_TRUE(icms.contains(QString::fromLatin1(c))) << c;
    EXPECT_FALSE(icms.contains(QStringLiteral("SP020001")));
    // A code may come once per validity row, so repeats are removed before the comparison.
    QStringList st = codigos("01");
    st.removeDuplicates();
    EXPECT_EQ(st, QStringList{QStringLiteral("SP120001")});
    QStringList ipi = codigos("02");
    for (const QString& c : ipi)
        EXPECT_TRUE(c.startsWith(QStringLiteral("00"))) << c.toStdString();
    // Needed because the loop above passes without checking anything when the list is empty.
    EXPECT_FALSE(ipi.isEmpty());

    // PIS/COFINS: the codes valid on the observation's date, open ends bounding nothing.
    TesteBanco::Executar(QStringLiteral(
        "INSERT INTO tab_fcontrib_cred_aj (cod_fcontrib_cred_aj, des_contrib_cred_aj, dta_ini, "
        "dta_fin) VALUES ('ZT1', 'Ano de 2024', '2024-01-01', '2024-12-31'), ('ZT2', 'Até "
        "2020', '2019-01-01', '2020-12-31'), ('ZT3', 'Sem datas', NULL, NULL)"));
    const struct {
        // A null date, the last case, applies no date limit, so all three codes are expected.
        QDate Data;
        // The cases test the edges of ZT1: 31 December 2024 is still inside, and 1 January 2025
        // leaves just ZT3, which has no dates at all.
        const char* Esperados;
    } casos[] = {{QDate(2024, 6, 1), "ZT1 ZT3"},
                 {QDate(2024, 12, 31), "ZT1 ZT3"},
                 {QDate(2020, 5, 1), "ZT2 ZT3"},
                 {QDate(2025, 1, 1), "ZT3"},
                 {QDate(), "ZT1 ZT2 ZT3"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.Data.toString().toStdString());
        const QStringList contribuicoes = codigos("03", c.Data);
        EXPECT_TRUE(contribuicoes.contains(QStringLiteral("01")));
        // Keeps the rows inserted by this test, so other codes in the table do not matter. Joining
        // them also fixes their order.
        EXPECT_EQ(contribuicoes.filter(QStringLiteral("ZT")).join(QLatin1Char(' ')),
                  QLatin1String(c.Esperados));
    }
}

TEST_F(ObservacaoFiscalJanelas, ComplementaryTextNumberInactivationAndCounter) {
    // An existing text with number 4 gives the numbering something to continue from; the new one
    // is expected to get 5, which an empty table would not show.
    TesteBanco::Executar(QStringLiteral("INSERT INTO tab_informacao_fiscal (cod_fcontribuinte, "
                                        "cod_informacao_fiscal, dta_vigencia_if, des_resumida_if, "
                                        "flg_ativo_if, cnpj_licenca) VALUES ('%1', 4, "
                                        "'2024-01-01', 'Antiga', 'S', '%2')")
                             .arg(kContribuinte, kLicenca));
    auto* f = Abrir<TF_CadInformacaoFiscal>();
    f->BB_Incluir()->click();
    ASSERT_EQ(f->TipoOperacao(), toInclusao);
    EXPECT_EQ(Campo(f, "COD_INFORMACAO_FISCAL")->AsInteger(), 5);
    EXPECT_EQ(Campo(f, "FLG_ATIVO_IF")->AsString(), QStringLiteral("S"));
    EXPECT_EQ(Campo(f, "DTA_VIGENCIA_IF")->AsDateTime().date(), Conexao().PegarDataServidorBD());
    // An active text has no inactivation date, and the control for it stays disabled until the box
    // is unticked.
    EXPECT_TRUE(Campo(f, "DTA_INATIVACAO_IF")->IsNull());
    EXPECT_FALSE(f->DTE_Inativacao->isEnabled());

    // The click unticks the box, and that one action has to fill in the server's date and open the
    // date for editing.
    f->CB_Ativo->click();
    EXPECT_EQ(Campo(f, "DTA_INATIVACAO_IF")->AsDateTime().date(), Conexao().PegarDataServidorBD());
    EXPECT_TRUE(f->DTE_Inativacao->isEnabled());

    // With 255 characters typed the counter reads 0, so it shows how many are left and not how
    // many were typed.
    f->M_Completa->setPlainText(QString(255, QLatin1Char('x')));
    EXPECT_EQ(f->L_Contador->text(), QStringLiteral("0"));
}
