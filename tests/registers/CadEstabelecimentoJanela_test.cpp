// The establishments' register window, driven offscreen: descriptive data locked once the first
// history row exists and changed through a new history row, the state registration cleaned on
// leaving, the active rule of a new ECF unit, and the substitute registrations and block-1
// indicators keyed in their editors.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDate>
#include <QPushButton>
#include <QtTest/QTest>

#include "BancoEsquemaTeste.h"
#include "TesteRegistros.h"
#include "TesteTabelas.h"
#include "U_CadECF.h"
#include "U_CadEstabelecimento.h"
#include "U_CadEstabelecimentoHistorico.h"
#include "U_CadEstabelecimentoIEST.h"
#include "U_CadParametrosEscrita.h"
#include "U_ComboVorstal.h"
#include "U_DBCheckBoxVorstal.h"
#include "U_DBDateTimeEditVorstal.h"
#include "U_DBEditMascaraVorstal.h"
#include "U_DBEditVorstal.h"
#include "U_Estabelecimento.h"
#include "U_ListaFilhos.h"
#include "U_LookupComboVorstal.h"

using namespace TesteRegistros;

namespace {

// Follows establishment data from the window and its child editors to the database. Each test
// starts from one head office stored through its business class, and most of them open it for
// alteration. Child editors are built directly instead of through the window's buttons: the helper
// adds a row to one of the business object's lists and binds the editor to that list's dataset.
// Confirming an editor accepts its row, and the window's own save then stores the establishment
// with its children. The number of history rows decides whether the descriptive fields can be
// edited, so the tests set it with care.
class CadEstabelecimentoJanela : public TesteJanelaTabela {
  protected:
    void SetUp() override {
        TesteBanco::Executar(SQLContribuintes());
        // Clears what an interrupted run may have left, since the head office is inserted below
        // under a fixed key.
        Limpar();
        // Must come before the head office is stored, because Incluir works through the connection
        // of the base fixture.
        TesteJanelaTabela::SetUp();
        // The head office, stored through its class: it has its history row 1.
        auto e = TClasseNegocio::Novo<TEstabelecimento>(&Conexao());
        e->SetFlgControlaTransacao(true);
        e->Setcnpj_licenca(kLicenca);
        e->cod_fcontribuinte = kContribuinte;
        // The establishment has the same key as its taxpayer, which is why later queries use
        // kContribuinte for both.
        e->cod_festabelecimento = kContribuinte;
        e->nom_estabelecimento = QStringLiteral("Matriz");
        e->nom_fantasia = QStringLiteral("Matriz");
        e->cod_fuf = QStringLiteral("SP");
        e->cod_fmunicipio = 3550308;
        e->flg_ind_atividade = QStringLiteral("1");
        e->flg_perfil = QStringLiteral("A");
        e->cod_fsistema = QStringLiteral("LEDRAVON01");
        e->end_fone = QStringLiteral("1133334444");
        // Filled on purpose: one test empties it and expects a null in the database.
        e->end_fax = QStringLiteral("1133334444");
        e->cod_cnae = QStringLiteral("0111301");
        e->Incluir();
    }
    void TearDown() override {
        // The editors use the window's business object and the datasets of its lists, so they are
        // destroyed before the base fixture takes its part down. The rows are deleted last.
        editores_.clear();
        TesteJanelaTabela::TearDown();
        Limpar();
    }
    static void Limpar() {
        QString sql;
        // The order matters: tables with rows that belong to an establishment come first and the
        // establishment itself last, so no row is left pointing at a deleted one.
        for (const char* t :
             {"tab_fecf", "tab_festabelecimento_escrita", "tab_festabelecimento_ie_st",
              "tab_certificado", "tab_festabelecimento_historico", "tab_festabelecimento"})
            sql += QStringLiteral("DELETE FROM %1 WHERE cod_fcontribuinte = '%2';")
                       .arg(QLatin1String(t), kContribuinte);
        TesteBanco::Executar(sql);
    }
    // The window altering the head office.
    TF_CadEstabelecimento* Alterando() {
        auto* f = Abrir<TF_CadEstabelecimento>();
        // With a single record the current row is the head office and no Locate is needed. These
        // are EXPECT and not ASSERT because an ASSERT can only be used in a function that returns
        // void.
        EXPECT_EQ(f->CDS_Dados()->RecordCount(), 1);
        f->BB_Alterar()->click();
        EXPECT_EQ(f->TipoOperacao(), toAlteracao);
        return f;
    }
    // T is the editor's class and lista the list that receives the new row. The returned pointer
    // stays valid until TearDown, so a test can read the editor's result after confirming it.
    template <class T>
    T* Editor(TF_CadEstabelecimento* f, TListaFilhos* lista) {
        // The row is added first, so the dataset handed over below already stands on it.
        lista->IncluirFilho();
        auto* ed =
            TF_CadastroFilhoPadrao::Criar<T>(nullptr, &Conexao(), f->ObjetoNegocioFormulario());
        // Ownership is taken at once, so the editor is freed even if a later assertion ends the
        // test.
        editores_.emplace_back(ed);
        ed->SetTipoOperacao(toInclusao);
        ed->SetListaFilhos(lista);
        ed->SetDataSetFilho(lista->DataSetControle());
        // Shown with show(), not exec(), so control returns to the test, which then drives the
        // editor step by step.
        ed->show();
        return ed;
    }
    std::string UltimaMensagem() const {
        if (msg_->Mensagens().isEmpty())
            return std::string();
        const auto& m = msg_->Mensagens().last();
        return (m.Texto + QLatin1Char('|') + m.Detalhe).toStdString();
    }
    // Sole owner of the editors, which may be deleted through QWidget because its destructor is
    // virtual. An editor must not delete itself on closing, or it would be destroyed twice.
    std::vector<std::unique_ptr<QWidget>> editores_;
};

// Row 1 is copied through a temporary table so that only cod_historico has to be named, whatever
// the other columns are. It runs before the window opens, so the window finds both rows, and the
// row keyed later becomes number 3.
TEST_F(CadEstabelecimentoJanela, WithHistoryTheDataChangesThroughANewHistoryRow) {
    // A second history row: the data has changed in time once already.
    TesteBanco::Executar(
        QStringLiteral("CREATE TEMP TABLE h2 AS SELECT * FROM tab_festabelecimento_historico "
                       "WHERE cod_festabelecimento = '%1'; UPDATE h2 SET cod_historico = 2; "
                       "INSERT INTO tab_festabelecimento_historico SELECT * FROM h2; DROP TABLE "
                       "h2")
            .arg(kContribuinte));
    auto* f = Alterando();
    // With two history rows these are locked; in the next test, with row 1 alone, several of the
    // same fields are open. The explicit list type is needed because the widgets are of different
    // classes.
    for (QWidget* w : std::initializer_list<QWidget*>{
             f->E_NOM_ESTABELECIMENTO, f->E_NOM_FANTASIA, f->E_NUM_IE_ESTABELECIMENTO,
             f->E_END_FONE, f->LC_COD_CNAE, f->LC_COD_FMUNICIPIO, f->DBC_FLG_PERFIL})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    // The stored CNAE shows as its description, found by its key.
    EXPECT_TRUE(f->LC_COD_CNAE->currentText().contains(QStringLiteral("Cultivo de arroz")))
        << f->LC_COD_CNAE->currentText().toStdString();

    auto* e = qobject_cast<TEstabelecimento*>(f->ObjetoNegocioFormulario());
    ASSERT_NE(e, nullptr);
    auto* ed = Editor<TF_CadEstabelecimentoHistorico>(f, e->ListaHistorico());
    TClientDataSet* h = e->ListaHistorico()->DataSetControle();
    // The new row starts as a copy of the current data, dated by the server and not by this
    // machine.
    EXPECT_EQ(h->FieldByName(QStringLiteral("NOM_ESTABELECIMENTO"))->AsString(),
              QStringLiteral("Matriz"));
    EXPECT_EQ(h->FieldByName(QStringLiteral("DTA_VIGENCIA"))->AsDate(),
              Conexao().PegarDataServidorBD());
    EXPECT_FALSE(ed->LC_COD_FSISTEMA->isEnabled());
    h->FieldByName(QStringLiteral("NOM_ESTABELECIMENTO"))
        ->SetAsString(QStringLiteral("Matriz Nova"));
    // The state registration typed with punctuation becomes its digits on leaving.
    ed->E_NUM_IE_ESTABELECIMENTO->setFocus();
    ed->E_NUM_IE_ESTABELECIMENTO->clear();
    QTest::keyClicks(ed->E_NUM_IE_ESTABELECIMENTO, QStringLiteral("12.345.678-9"));
    // The focus never leaves the edit here, so the signal that ends the editing is emitted by
    // hand. The dots and the dash go, and "12.345.678-9" becomes "123456789".
    emit ed->E_NUM_IE_ESTABELECIMENTO->editingFinished();
    EXPECT_EQ(h->FieldByName(QStringLiteral("NUM_IE_ESTABELECIMENTO"))->AsString(),
              QStringLiteral("123456789"));
    // Written straight to the dataset and not typed, so it replaces the digits without passing
    // through the edit. The word must reach the database unchanged.
    h->FieldByName(QStringLiteral("NUM_IE_ESTABELECIMENTO"))->SetAsString(QStringLiteral("ISENTO"));
    ed->BB_Confirmar()->click();
    ASSERT_EQ(ed->result(), QDialog::Accepted) << UltimaMensagem();

    f->BB_Gravar()->click();
    EXPECT_EQ(f->TipoOperacao(), toBrowser) << UltimaMensagem();
    // The name and registration are read from the establishment itself, though only the history
    // row was edited, so the save must have copied them there. The 3 confirms one new row after
    // the two that existed.
    EXPECT_EQ(
        BancoEsquemaTeste::Valor(
            Conexao(), QStringLiteral("select concat(nom_estabelecimento, '|', "
                                      "num_ie_estabelecimento, '|', (select max(cod_historico) "
                                      "from tab_festabelecimento_historico h where "
                                      "h.cod_festabelecimento = e.cod_festabelecimento)) from "
                                      "tab_festabelecimento e where cod_festabelecimento = '%1'")
                           .arg(kContribuinte)),
        QStringLiteral("Matriz Nova|ISENTO|3"));
}

TEST_F(CadEstabelecimentoJanela, TheHeadOfficeOfItsTaxpayerIsCompletedInItsOwnWindow) {
    // Only history row 1, as the taxpayer's registration leaves its head office.
    auto* f = Alterando();
    // A single history row leaves the data open, so it can be completed in the window without
    // keying a new row.
    for (QWidget* w :
         std::initializer_list<QWidget*>{f->E_NUM_IE_ESTABELECIMENTO, f->E_END_LOGR_ESTABELECIMENTO,
                                         f->E_END_FONE, f->E_END_FAX, f->LC_COD_FMUNICIPIO})
        EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
    TClientDataSet* ds = f->CDS_Dados();
    ds->FieldByName(QStringLiteral("NUM_IE_ESTABELECIMENTO"))
        ->SetAsString(QStringLiteral("110042490114"));
    ds->FieldByName(QStringLiteral("END_LOGR_ESTABELECIMENTO"))
        ->SetAsString(QStringLiteral("Avenida Paulista"));
    // An empty string must be stored as null. The query turns a null into "-", while a stored
    // empty string would leave nothing after the last bar.
    ds->FieldByName(QStringLiteral("END_FAX"))->SetAsString(QString());
    f->BB_Gravar()->click();
    ASSERT_EQ(f->TipoOperacao(), toBrowser) << UltimaMensagem();
    // The establishment and its row 1 carry the data; no row is added.
    const QString linha = QStringLiteral(
        "select concat_ws('|', num_ie_estabelecimento, end_logr_estabelecimento, "
        "coalesce(end_fax, '-')) from %1 where cod_festabelecimento = '%2'");
    EXPECT_EQ(BancoEsquemaTeste::Valor(
                  Conexao(), linha.arg(QStringLiteral("tab_festabelecimento"), kContribuinte)),
              QStringLiteral("110042490114|Avenida Paulista|-"));
    // The same query on the history table, narrowed to row 1, must give the same text.
    EXPECT_EQ(
        BancoEsquemaTeste::Valor(
            Conexao(), linha.arg(QStringLiteral("tab_festabelecimento_historico"), kContribuinte) +
                           QStringLiteral(" and cod_historico = 1")),
        QStringLiteral("110042490114|Avenida Paulista|-"));
    // Still one row: the save updated row 1 in place instead of recording a change in time.
    EXPECT_EQ(BancoEsquemaTeste::Valor(
                  Conexao(), QStringLiteral("select count(*) from tab_festabelecimento_historico "
                                            "where cod_festabelecimento = '%1'")
                                 .arg(kContribuinte)),
              QStringLiteral("1"));
}

TEST_F(CadEstabelecimentoJanela, AnExistingKeyIsNamedAndCancellingAsksFirst) {
    auto* f = Abrir<TF_CadEstabelecimento>();
    f->BB_Incluir()->click();
    ASSERT_EQ(f->TipoOperacao(), toInclusao);
    TClientDataSet* ds = f->CDS_Dados();
    // std::pair deduces const char* for the names whatever their length, so the entries share one
    // type and can form a list. The first entry repeats the stored head office's key; the others
    // are valid, so the key is the only reason to refuse.
    for (const auto& [campo, valor] : {std::pair{"COD_FESTABELECIMENTO", kContribuinte},
                                       std::pair{"NOM_ESTABELECIMENTO", QStringLiteral("Outra")},
                                       std::pair{"NOM_FANTASIA", QStringLiteral("Outra")},
                                       std::pair{"FLG_IND_ATIVIDADE", QStringLiteral("1")},
                                       std::pair{"FLG_PERFIL", QStringLiteral("A")},
                                       std::pair{"END_FONE", QStringLiteral("1133334444")}})
        ds->FieldByName(QLatin1String(campo))->SetAsString(valor);
    ds->FieldByName(QStringLiteral("COD_FMUNICIPIO"))->SetAsInteger(3550308);
    f->BB_Gravar()->click();
    EXPECT_EQ(f->TipoOperacao(), toInclusao);
    // The message gives the stored name, Matriz, and not the Outra just typed, so it must come
    // from the existing record.
    EXPECT_EQ(msg_->Mensagens().last().Detalhe,
              QStringLiteral("O estabelecimento %1 - Matriz já está cadastrado. Para completar ou "
                             "alterar os seus dados, escolha-o na lista e clique em Alterar.")
                  .arg(kContribuinte));
    // "Cancelar" asks; declining keeps what was typed.
    msg_->Limpar();
    // The answer is queued before the click, because the question is asked while the click is
    // being handled. The messages were cleared first, so the count of 1 below covers this question
    // alone.
    msg_->Roteirizar({trmCancelar});
    f->BB_Fechar()->click();
    ASSERT_EQ(msg_->Mensagens().size(), 1);
    EXPECT_EQ(msg_->Mensagens().at(0).Tipo, tmpConfirmacao);
    EXPECT_EQ(f->TipoOperacao(), toInclusao);
    EXPECT_EQ(ds->FieldByName(QStringLiteral("NOM_ESTABELECIMENTO"))->AsString(),
              QStringLiteral("Outra"));
    // This time the answer confirms, so the insertion is dropped and the list is back to the head
    // office alone.
    msg_->Roteirizar({trmConfirmar});
    f->BB_Fechar()->click();
    EXPECT_EQ(f->TipoOperacao(), toBrowser);
    EXPECT_EQ(f->CDS_Dados()->RecordCount(), 1);
}

// Nothing is saved here: the rules between the box, the flag and the date act in the editor's
// dataset at once, and TearDown discards the editor.
TEST_F(CadEstabelecimentoJanela, ANewEcfUnitFollowsItsActiveBox) {
    auto* f = Alterando();
    auto* e = qobject_cast<TEstabelecimento*>(f->ObjetoNegocioFormulario());
    ASSERT_NE(e, nullptr);
    auto* ed = Editor<TF_CadECF>(f, e->ListaECF());
    TClientDataSet* ds = e->ListaECF()->DataSetControle();
    // The registration date comes from the server, while the inactivation date further down is
    // compared with this machine's date.
    EXPECT_EQ(ds->FieldByName(QStringLiteral("DTA_REGISTRO"))->AsDate(),
              Conexao().PegarDataServidorBD());
    EXPECT_EQ(ds->FieldByName(QStringLiteral("FLG_ATIVO"))->AsString(), QStringLiteral("S"));
    EXPECT_TRUE(ed->DBCB_FLG_ATIVO->isChecked());
    EXPECT_FALSE(ed->E_DTA_INATIVACAO->isEnabled());
    EXPECT_TRUE(ed->E_COD_FECF->isEnabled());

    // click() goes through the same path as a user's click. Unticking writes N, fills the
    // inactivation date and opens its field.
    ed->DBCB_FLG_ATIVO->click();
    EXPECT_EQ(ds->FieldByName(QStringLiteral("FLG_ATIVO"))->AsString(), QStringLiteral("N"));
    EXPECT_EQ(ds->FieldByName(QStringLiteral("DTA_INATIVACAO"))->AsDate(), QDate::currentDate());
    EXPECT_TRUE(ed->E_DTA_INATIVACAO->isEnabled());

    ed->DBCB_FLG_ATIVO->click();
    EXPECT_EQ(ds->FieldByName(QStringLiteral("FLG_ATIVO"))->AsString(), QStringLiteral("S"));
    // Ticking the box again must empty the date as well as lock it, or an active unit would keep
    // an inactivation date.
    EXPECT_TRUE(ds->FieldByName(QStringLiteral("DTA_INATIVACAO"))->IsNull());
    EXPECT_FALSE(ed->E_DTA_INATIVACAO->isEnabled());
}

}  // namespace

// The substitute-taxpayer registration and the block-1 indicators of a period, each keyed in
// its editor, are stored with the establishment; the period moves to the first of its month.
TEST_F(CadEstabelecimentoJanela, SubstitutoEParametrosDaEscritaGravamComOEstabelecimento) {
    auto* f = Alterando();
    auto* e = qobject_cast<TEstabelecimento*>(f->ObjetoNegocioFormulario());
    ASSERT_NE(e, nullptr);
    // Both editors are confirmed within the same alteration, and nothing is saved between them.
    auto* iest = Editor<TF_CadEstabelecimentoIEST>(f, e->ListaSubstitutosIE());
    TClientDataSet* s = e->ListaSubstitutosIE()->DataSetControle();
    EXPECT_EQ(s->FieldByName(QStringLiteral("FLG_ATIVO"))->AsString(), QStringLiteral("S"));
    s->FieldByName(QStringLiteral("COD_FUF"))->SetAsString(QStringLiteral("SP"));
    s->FieldByName(QStringLiteral("NUM_IE_ST"))->SetAsString(QStringLiteral("110042490114"));
    iest->BB_Confirmar()->click();
    ASSERT_EQ(iest->result(), QDialog::Accepted) << UltimaMensagem();

    auto* escrita = Editor<TF_CadParametrosEscrita>(f, e->ListaEscrita());
    EXPECT_TRUE(escrita->E_DTA_LINHADOTEMPO->isEnabled());
    TClientDataSet* p = e->ListaEscrita()->DataSetControle();
    p->FieldByName(QStringLiteral("DTA_LINHADOTEMPO"))->SetAsDate(QDate(2024, 3, 15));
    // The date was set in the dataset and not in the edit, so the editor's handler is called
    // directly. It moves 15 March 2024 to the 1st, the date the last query expects.
    escrita->E_PeriodoChange();
    // Each indicator gets a value through the field its combo is bound to, so none stays empty.
    // FLG_IND_CART must be set after the loop, which would otherwise overwrite its S with N.
    for (TDBComboBoxVorstal* c : escrita->Indicadores)
        p->FieldByName(c->DataField())->SetAsString(QStringLiteral("N"));
    p->FieldByName(QStringLiteral("FLG_IND_CART"))->SetAsString(QStringLiteral("S"));
    escrita->BB_Confirmar()->click();
    ASSERT_EQ(escrita->result(), QDialog::Accepted) << UltimaMensagem();

    f->BB_Gravar()->click();
    EXPECT_EQ(f->TipoOperacao(), toBrowser) << UltimaMensagem();
    EXPECT_EQ(BancoEsquemaTeste::Valor(
                  Conexao(), QStringLiteral("select concat_ws('|', cod_fuf, num_ie_st, flg_ativo) "
                                            "from tab_festabelecimento_ie_st where "
                                            "cod_fcontribuinte = '%1'")
                                 .arg(kContribuinte)),
              QStringLiteral("SP|110042490114|S"));
    // The cast to date drops any time of day. S comes from the one indicator changed after the
    // loop, and N, in flg_ind_exp, from the loop itself.
    EXPECT_EQ(BancoEsquemaTeste::Valor(
                  Conexao(), QStringLiteral("select concat_ws('|', dta_linhadotempo::date, "
                                            "flg_ind_cart, flg_ind_exp) from "
                                            "tab_festabelecimento_escrita where "
                                            "cod_fcontribuinte = '%1'")
                                 .arg(kContribuinte)),
              QStringLiteral("2024-03-01|S|N"));
}
