// The CFOP, service and fiscal-result windows of an accounting-parameter header, offscreen: the
// presets of a new row, the entry-text rule, the lists of the header's year and the tab moves.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTabWidget>
#include <QtTest/QTest>
#include <memory>

#include "TesteParametroContabil.h"
#include "TesteTabelas.h"
#include "U_CFOP.h"
#include "U_CadParametroCFOP.h"
#include "U_CadParametroResultadoFiscal.h"
#include "U_CadParametroServico.h"
#include "U_ComboVorstal.h"
#include "U_DBMemoVorstal.h"
#include "U_HistoricoContabil.h"
#include "U_ListaFilhos.h"
#include "U_LookupComboVorstal.h"
#include "U_ParametroContabil.h"

using namespace TesteRegistros;

namespace {

// The cases open a detail window over a child list of a header built in memory and check the row
// through the data set that window and list share. Abrir first puts the list into insertion or
// change and then gives the window its operation, data set and list before showing it. Escolher
// and Opcoes imitate the user on the lookups, and Campo reads back what a choice has written. The
// window works on the header and its lists, so the header has to outlive it.
class CadParametroDetalhe : public TesteJanelaTabela {
  protected:
    void SetUp() override {
        TesteBanco::Executar(TesteParametroContabil::SQLCarregar());
        TesteJanelaTabela::SetUp();
        cabecalho_ = TClasseNegocio::Novo<TParametroContabil>(&Conexao());
        // The header is filled by hand rather than read. Its year also decides what the lookups of
        // the windows offer, which is why one case sets it to 0.
        cabecalho_->cod_fcontribuinte = kContribuinte;
        cabecalho_->cod_exercicio = 2024;
        cabecalho_->Setcnpj_licenca(kLicenca);
    }
    void TearDown() override {
        // The window was given pointers to the header and to the data set of its list, so it goes
        // before the header; both go before the base tear-down because they use its connection.
        janela_.reset();
        cabecalho_.reset();
        TesteJanelaTabela::TearDown();
        TesteBanco::Executar(TesteParametroContabil::SQLLimpar());
    }
    // The window of class T over the list, for a new row or the list's current one, shown.
    template <class T>
    T* Abrir(TListaFilhos* Lista, TTipoOperacao Operacao) {
        // The row has to be in insertion or change before the window receives the data set, as the
        // window works on the list's current row.
        if (Operacao == toInclusao)
            Lista->IncluirFilho();
        else
            Lista->AlterarFilho();
        // Created without a parent, so janela_ is its only owner. An earlier window would be
        // destroyed just after this point, when the list has already moved to the new row; cases
        // that open several windows therefore reset janela_ themselves first.
        T* f = TF_CadastroFilhoPadrao::Criar<T>(nullptr, &Conexao(), cabecalho_.get());
        janela_.reset(f);
        f->SetTipoOperacao(Operacao);
        f->SetDataSetFilho(Lista->DataSetControle());
        f->SetListaFilhos(Lista);
        f->show();
        f->activateWindow();
        // Activation is asynchronous, and focus changes and key clicks depend on the window being
        // active, so the cases must not go on before it is.
        EXPECT_TRUE(QTest::qWaitForWindowActive(f));
        return f;
    }
    // Chooses the option of the value in a lookup and closes its list, as the user does.
    static void Escolher(TLookupComboVorstal* c, const QString& sql, const QString& valor) {
        // The query loads the option wanted into the lookup; an empty one chooses among the
        // options already there, as is done for "Nenhum".
        if (!sql.isEmpty())
            c->SetarValorPadrao(sql);
        for (int i = 0; i < c->count(); ++i)
            if (c->itemData(i).toString() == valor) {
                // Changing the index from code does not emit activated, which Qt reserves for a
                // user's choice, so it is emitted here, followed by the closing of the list.
                c->setCurrentIndex(i);
                emit c->activated(i);
                emit c->CloseUp();
                return;
            }
        ADD_FAILURE() << "no option " << valor.toStdString();
    }
    // The options a lookup offers after Enter on an empty text.
    static int Opcoes(TLookupComboVorstal* c) {
        c->setFocus();
        // The emptied text makes Enter offer the whole list instead of the matches of a text.
        c->setEditText(QString());
        QTest::keyClick(c, Qt::Key_Return);
        // Closes the list again so that the next lookup can take the focus; the options stay
        // loaded and can be counted.
        c->hidePopup();
        return c->count();
    }
    // Reads the current row of the open window's data set, so it needs a window in janela_.
    QVariant Campo(const char* Nome) const {
        return janela_->DataSetFilho()->FieldByName(QLatin1String(Nome))->Value();
    }

    TNegocioPtr<TParametroContabil> cabecalho_;
    std::unique_ptr<TF_CadastroFilhoPadrao> janela_;
};

TEST_F(CadParametroDetalhe, ANewCfopIsSyntheticAndAnEntryTextLocksItsTab) {
    auto* f = Abrir<TF_CadParametroCFOP>(cabecalho_->ListaCFOP(), toInclusao);
    ASSERT_EQ(f->PC_Campos->count(), 7);
    for (const TAbaParametroContabil& aba : f->Abas()) {
        const QString s = QLatin1String(aba.Sufixo);
        EXPECT_EQ(
            f->Controle<TDBComboBoxVorstal>(QStringLiteral("CB_FLG_ANA_SINT_"), s)->currentText(),
            QStringLiteral("Sintético"))
            << aba.Sufixo;
    }
    // The combo displays "Sintético" while the field stores the code 1.
    EXPECT_EQ(Campo("FLG_ANA_SINT_ICMS_DIF").toString(), QStringLiteral("1"));
    // Year and taxpayer of the new row come from the header, not from anything typed.
    EXPECT_EQ(Campo("COD_EXERCICIO").toLongLong(), 2024);
    EXPECT_EQ(Campo("COD_FCONTRIBUINTE").toString(), kContribuinte);
    // The CFOP chosen brings its description for the frame's grid.
    Escolher(f->LC_COD_FCFOP, TCFOP::SQLComboCfop(qint64(5102)), QStringLiteral("5102"));
    EXPECT_EQ(Campo("COD_FCFOP").toLongLong(), 5102);
    EXPECT_FALSE(Campo("DES_CFOP").toString().isEmpty());

    // Entry text 2 has a debit account and no credit account.
    const QString s = QStringLiteral("ICMS");
    auto* historico = f->LookupHistorico(s);
    auto* descricao = f->Controle<QWidget>(QStringLiteral("ME_DES_HIST_"), s);
    auto* debito = f->Controle<TLookupComboVorstal>(QStringLiteral("LC_COD_CTA_DEB_"), s);
    auto* credito = f->Controle<TLookupComboVorstal>(QStringLiteral("LC_COD_CTA_CRED_"), s);
    // Account 3 is put in beforehand so that the 0 expected below proves that the entry text
    // overwrites the credit account, and does not merely leave an empty one alone.
    f->DataSetFilho()->FieldByName(QStringLiteral("COD_CTA_CRED_ICMS"))->SetAsInteger(3);
    Escolher(historico,
             THistoricoContabil::SQLComboHistoricoContabilChave(QStringLiteral("2"), kContribuinte,
                                                                2024),
             QStringLiteral("2"));
    EXPECT_EQ(Campo("COD_HIST_CONTAB_ICMS").toLongLong(), 2);
    EXPECT_EQ(Campo("COD_CTA_DEB_ICMS").toLongLong(), 1);
    EXPECT_EQ(Campo("COD_CTA_CRED_ICMS").toLongLong(), 0);
    // The lookup has to follow the field and show the account's number and name, although nobody
    // chose an account in it.
    EXPECT_TRUE(debito->currentText().startsWith(QStringLiteral("1.1.01.001 - Caixa")))
        << debito->currentText().toStdString();
    for (QWidget* w : {descricao, static_cast<QWidget*>(debito), static_cast<QWidget*>(credito)})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();

    // "Nenhum" unlocks the tab and leaves the accounts as they are.
    Escolher(historico, QString(), QStringLiteral("0"));
    for (QWidget* w : {descricao, static_cast<QWidget*>(debito), static_cast<QWidget*>(credito)})
        EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
    // Debit keeps the 1 taken from entry text 2 and credit keeps its 0; the 3 set earlier does not
    // come back.
    EXPECT_EQ(Campo("COD_CTA_DEB_ICMS").toLongLong(), 1);
    EXPECT_EQ(Campo("COD_CTA_CRED_ICMS").toLongLong(), 0);
}

TEST_F(CadParametroDetalhe, ASavedCfopTakesItsEntryTextsAccountsAsItsTabsShow) {
    TListaFilhos* lista = cabecalho_->ListaCFOP();
    lista->LerFilhos();
    ASSERT_EQ(lista->DataSetControle()->RecordCount(), 1);
    auto* f = Abrir<TF_CadParametroCFOP>(lista, toAlteracao);
    // The CFOP can be chosen for a new row only; a change keeps it locked.
    EXPECT_FALSE(f->LC_COD_FCFOP->isEnabled());
    // The operation (entry text 2) was stored with the credit account 3: the text has none.
    EXPECT_EQ(Campo("COD_CTA_DEB_OPER_MERC").toLongLong(), 1);
    EXPECT_EQ(Campo("COD_CTA_CRED_OPER_MERC").toLongLong(), 0);
    EXPECT_FALSE(f->Controle<QWidget>(QStringLiteral("ME_DES_HIST_"), QStringLiteral("OPER_MERC"))
                     ->isEnabled());
    // The ICMS has no entry text: its description stays editable, its accounts as stored.
    EXPECT_TRUE(
        f->Controle<QWidget>(QStringLiteral("ME_DES_HIST_"), QStringLiteral("ICMS"))->isEnabled());
    // The IPI's entry text 3 gives its accounts when its tab shows.
    EXPECT_TRUE(Campo("COD_CTA_DEB_IPI").isNull());
    // The accounts are null before this switch and filled after it, so an entry text is applied
    // tab by tab as each is shown, not to all tabs on opening. Looking the tab up by suffix keeps
    // the case independent of the tab order.
    f->PC_Campos->setCurrentIndex(f->IndiceAba(QStringLiteral("IPI")));
    EXPECT_EQ(Campo("COD_CTA_DEB_IPI").toLongLong(), 2);
    EXPECT_EQ(Campo("COD_CTA_CRED_IPI").toLongLong(), 3);
}

TEST_F(CadParametroDetalhe, EveryWindowListsOnlyTheHeadersYear) {
    struct Caso {
        const char* Janela;
        qint64 Ano;
        // Expected number of options, with "Nenhum" counted in; hence 1 where the year has nothing
        // to offer.
        int Textos;
        int Contas;
    };
    // 2024: "Nenhum" and four entry texts, "Nenhum" and three accounts; year 0: "Nenhum".
    const Caso casos[] = {{"CFOP", 2024, 5, 4},
                          {"CFOP", 0, 1, 1},
                          {"Servico", 0, 1, 1},
                          {"Resultado", 2024, 5, 4},
                          {"Resultado", 0, 1, 1}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.Janela) + " " + std::to_string(c.Ano));
        // Has to be set before the window opens, as the lookups are limited to the header's year.
        cabecalho_->cod_exercicio = c.Ano;
        // The three windows share this base class, so the checks after the branches are written
        // once for all of them.
        TF_CadParametroDetalhe* f = nullptr;
        const QString janela = QLatin1String(c.Janela);
        if (janela == QLatin1String("CFOP"))
            f = Abrir<TF_CadParametroCFOP>(cabecalho_->ListaCFOP(), toInclusao);
        else if (janela == QLatin1String("Servico"))
            f = Abrir<TF_CadParametroServico>(cabecalho_->ListaServico(), toInclusao);
        else
            f = Abrir<TF_CadParametroResultadoFiscal>(cabecalho_->ResultadoFiscal(), toInclusao);
        const QString s = QLatin1String(f->Abas().first().Sufixo);
        EXPECT_EQ(Opcoes(f->LookupHistorico(s)), c.Textos);
        EXPECT_EQ(Opcoes(f->Controle<TLookupComboVorstal>(QStringLiteral("LC_COD_CTA_DEB_"), s)),
                  c.Contas);
        // Destroys the window before the next round changes the year and puts a list into
        // insertion again.
        janela_.reset();
    }
}

TEST_F(CadParametroDetalhe, ANewServiceHasNoKindAndTheFiscalResultMovesOnFromItsAccounts) {
    auto* s = Abrir<TF_CadParametroServico>(cabecalho_->ListaServico(), toInclusao);
    ASSERT_EQ(s->PC_Campos->count(), 10);
    // Unlike a new CFOP, a new service gets no preset: the combos stand at -1 and the fields stay
    // null, so the user has to choose.
    for (const TAbaParametroContabil& aba : s->Abas()) {
        EXPECT_EQ(s->Controle<TDBComboBoxVorstal>(QStringLiteral("CB_FLG_ANA_SINT_"),
                                                  QLatin1String(aba.Sufixo))
                      ->currentIndex(),
                  -1)
            << aba.Sufixo;
        // The joined string is a temporary that lives until the end of the full expression, so the
        // pointer stays valid during the call to Campo.
        EXPECT_TRUE(Campo((std::string("FLG_ANA_SINT_") + aba.Sufixo).c_str()).isNull());
    }
    janela_.reset();

    auto* f = Abrir<TF_CadParametroResultadoFiscal>(cabecalho_->ResultadoFiscal(), toInclusao);
    // Asked through findChild because null is the expected answer: the fiscal result has no such
    // combo.
    EXPECT_EQ(f->findChild<QWidget*>(QStringLiteral("CB_FLG_ANA_SINT_IRPJ")), nullptr);
    auto* credito = f->Controle<TLookupComboVorstal>(QStringLiteral("LC_COD_CTA_CRED_"),
                                                     QStringLiteral("IRPJ"));
    // Leaving the credit account moves on to the next tab, even though the focus was sent to the
    // description of the same tab: from IRPJ the window goes to PIS and puts the focus on its
    // entry-text lookup.
    credito->setFocus();
    f->Controle<QWidget>(QStringLiteral("ME_DES_HIST_"), QStringLiteral("IRPJ"))->setFocus();
    EXPECT_EQ(f->PC_Campos->tabText(f->PC_Campos->currentIndex()), QStringLiteral("PIS"));
    EXPECT_EQ(QApplication::focusWidget(), f->LookupHistorico(QStringLiteral("PIS")));
    // With an entry text chosen, leaving it towards "&Confirmar" stays; elsewhere moves on.
    auto* pis = f->LookupHistorico(QStringLiteral("PIS"));
    Escolher(pis,
             THistoricoContabil::SQLComboHistoricoContabilChave(QStringLiteral("3"), kContribuinte,
                                                                2024),
             QStringLiteral("3"));
    // The rule runs when the lookup loses the focus and depends on which control receives it, so
    // the focus is brought back before each attempt.
    pis->setFocus();
    f->BB_Confirmar()->setFocus();
    EXPECT_EQ(f->PC_Campos->tabText(f->PC_Campos->currentIndex()), QStringLiteral("PIS"));
    pis->setFocus();
    // Any control other than the confirm button would do here; leaving towards it shows the tab
    // after PIS.
    f->CB_AutoIncluir()->setFocus();
    EXPECT_EQ(f->PC_Campos->tabText(f->PC_Campos->currentIndex()), QStringLiteral("COFINS"));
}

}  // namespace
