// The own combos on a real window (headless) over the test database: searching, choosing,
// preloading and reloading a stored key, errors, and the fixed-list combo's Enter habit.

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include "ShellTeste.h"
#include "U_CadastroPadraoSuporte.h"
#include "U_ClientDataSet.h"
#include "U_DM_Dados.h"
#include "U_DialetoSQL.h"
#include "U_FuncoesVisuais.h"
#include "U_LookupComboVorstal.h"
#include "U_MensagemRoteirizada.h"
#include "U_VorstalException.h"

namespace {

// Tests the lookup combo bound to a field of an in-memory dataset, with its options read by SQL
// from a small table. Enter in the editor runs the text query, a choice writes the key to the
// field, and a stored key is turned back into its option by the key query. Whether a reload reads
// the database is made visible by changing the table behind the combo's back and looking at the
// text shown. The table is created once for the suite, so a test that changes it must restore it.
// The last two tests cover the fixed-list combo and the routines that fill combos.
const QString kCampo = QStringLiteral("COD_VENDEDOR");

// Capitals on both sides make the search ignore case: "vend" becomes like '%VEND%' and finds
// Vendas Norte, Vendas Sul and Vendedor Ambulante. An empty text becomes '%%' and finds every row.
// comissao is an extra column, there to show on which row the lookup dataset stands.
QString SQLPorTexto(const QString& valor) {
    return QStringLiteral(
               "select chave as chave_combo, concat(chave, ' - ', descricao) as desc_combo, "
               "comissao from vendedor where upper(descricao) like %1 order by chave")
        .arg(TDialetoSQL::Texto(QLatin1Char('%') + valor.toUpper() + QLatin1Char('%')));
}

// The key column is numeric and the value arrives as quoted text; PostgreSQL converts the literal
// for the comparison. The two aliases are required: a query without them is refused.
QString SQLPorChave(const QString& valor) {
    return QStringLiteral(
               "select chave as chave_combo, concat(chave, ' - ', descricao) as desc_combo "
               "from vendedor where chave = %1")
        .arg(TDialetoSQL::Texto(valor));
}

// Two rounds, so that what the handlers of the first round queue gets its turn as well.
void Processar() {
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

}  // namespace

class LookupCombo : public ::testing::Test {
  protected:
    // Dropping the schema first lets a run start after an interrupted one. The combos' queries say
    // `vendedor` without the schema, so the test connection must have teste_shell on its search
    // path; statements sent through TesteBanco name it in full.
    static void SetUpTestSuite() {
        TesteBanco::Executar(QStringLiteral(
            "drop schema if exists teste_shell cascade; create schema teste_shell;"
            "create table teste_shell.vendedor(chave numeric(5) primary key,"
            " descricao varchar(40), comissao numeric(5,2));"
            "insert into teste_shell.vendedor values (1, 'Vendas Norte', 1.5),"
            " (2, 'Vendas Sul', 2), (3, 'Vendedor Ambulante', 3), (10, 'Compras', 0)"));
    }

    void SetUp() override {
        conector.SetConexaoServidor(conexao.get());
        ds.FieldDefs().Add(kCampo, ftString, 10);
        ds.FieldDefs().Add(QStringLiteral("NOME"), ftString, 40);
        ds.CreateDataSet();
        // One posted record with COD_VENDEDOR left null: the dataset is in browse state, so a
        // choice has to put it into edit by itself.
        ds.Append();
        ds.FieldByName(QStringLiteral("NOME"))->SetAsString(QStringLiteral("pedido"));
        ds.Post();
        fonte.SetDataSet(&ds);

        // The edits are created around the combo so that the focus has a place to go: a finished
        // choice must land on `proximo`.
        auto* layout = new QVBoxLayout(&janela);
        anterior = new QLineEdit(&janela);
        combo = new TLookupComboVorstal(&janela);
        proximo = new QLineEdit(&janela);
        layout->addWidget(anterior);
        layout->addWidget(combo);
        layout->addWidget(proximo);
        combo->SetZQConector(&conector);
        combo->SetDataSource(&fonte);
        combo->SetDataField(kCampo);
        // The text query serves the search on Enter, the key query below the reload of a stored
        // key. The combo passes the value in and takes the SQL back through the first parameter.
        combo->SetOnCarregarListaOpcoes(
            [](QString& sql, const QString& valor) { sql = SQLPorTexto(valor); });
        combo->SetOnCarregarListaOpcoesEdit(
            [](QString& sql, const QString& valor) { sql = SQLPorChave(valor); });
        janela.show();
        // Without an active window the focus calls would not take effect, and the tests look at
        // where the focus goes.
        QApplication::setActiveWindow(&janela);
        combo->setFocus();
    }

    void TearDown() override {
        // An open list is closed and the queued events are run while the widgets and the dataset
        // still exist, not during their destruction.
        if (combo->ListaAberta())
            combo->hidePopup();
        Processar();
    }

    // Types a search and starts it with Enter. The editor is cleared first, otherwise the text
    // would be added to the option shown.
    void Digitar(const QString& texto) {
        combo->lineEdit()->clear();
        QTest::keyClicks(combo, texto);
        QTest::keyClick(combo, Qt::Key_Return);
    }

    // A null field reads as an empty string here; tests that need the difference ask IsNull.
    QString Campo() const { return ds.FieldByName(kCampo)->AsString(); }

    // The order of the members matters: they are destroyed from the last to the first, so the
    // window with its combo goes before the data source, the dataset, the connector and the
    // connection they use. The three pointers belong to `janela`, which deletes them as its
    // children.
    TPastaAplicacaoTeste app;
    std::unique_ptr<TConexaoServidor> conexao = AbrirConexaoTeste();
    TZQConector conector;
    TClientDataSet ds;
    TDataSource fonte;
    QWidget janela;
    QLineEdit* anterior = nullptr;
    TLookupComboVorstal* combo = nullptr;
    QLineEdit* proximo = nullptr;
};

TEST_F(LookupCombo, SearchOnEnter) {
    const QString nenhum = QStringLiteral("Nenhum");
    const QStringList vend = {QStringLiteral("1 - Vendas Norte"), QStringLiteral("2 - Vendas Sul"),
                              QStringLiteral("3 - Vendedor Ambulante")};
    // `textoFinal` is what the editor shows after Enter. The fragment typed disappears or stays
    // depending on "Nenhum", the number of characters and a '-' in the text.
    struct Caso {
        const char* nome;
        int numMin;
        bool incluirNenhum;
        QString texto;
        QStringList itens;
        QString textoFinal;
        bool listaAberta;
    };
    // With a minimum of 3, "ve" starts no query and opens no list, while "xyz" does start one and
    // opens a list holding just "Nenhum". In the case that lists all, 10 comes after 3 because the
    // key is sorted as a number.
    const Caso casos[] = {
        {"too short: only Nenhum", 3, true, QStringLiteral("ve"), {nenhum}, nenhum, false},
        {"matches after Nenhum; the fragment goes", 3, true, QStringLiteral("vend"),
         QStringList{nenhum} + vend, QString(), true},
        {"no rows: the fragment goes", 3, true, QStringLiteral("xyz"), {nenhum}, QString(), true},
        {"no rows: a text with '-' stays",
         3,
         true,
         QStringLiteral("9 - zz"),
         {nenhum},
         QStringLiteral("9 - zz"),
         true},
        {"minimum 0: an empty text lists all", 0, true, QString(),
         QStringList{nenhum} + vend + QStringList{QStringLiteral("10 - Compras")}, QString(), true},
        {"too short without Nenhum: emptied, the text stays",
         3,
         false,
         QStringLiteral("ve"),
         {},
         QStringLiteral("ve"),
         false},
        {"without Nenhum the fragment stays", 3, false, QStringLiteral("vend"), vend,
         QStringLiteral("vend"), true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        combo->SetNumMinCaracteres(c.numMin);
        combo->SetIncluirNenhum(c.incluirNenhum);
        combo->LimparItensValores();
        // A leftover option that must be gone after the search in every case, also when no query
        // is run.
        combo->AddItemValue(QStringLiteral("antigo"), QStringLiteral("99"));
        Digitar(c.texto);
        EXPECT_EQ(combo->Items(), c.itens);
        EXPECT_EQ(combo->currentText(), c.textoFinal);
        EXPECT_EQ(combo->ListaAberta(), c.listaAberta);
        if (c.incluirNenhum && !c.itens.isEmpty()) {
            // "Nenhum" stands for the key "0", not for an empty value.
            EXPECT_EQ(combo->Values().first(), QStringLiteral("0"));
        }
        // The list of one case must be closed and its events handled before the next one, or the
        // keys typed there would meet an open list.
        if (combo->ListaAberta())
            combo->hidePopup();
        Processar();
    }
    // Too short with Nenhum: Nenhum is the value, also in the field.
    combo->SetIncluirNenhum(true);
    combo->SetNumMinCaracteres(3);
    Digitar(QStringLiteral("ve"));
    EXPECT_EQ(combo->Value(), QStringLiteral("0"));
    EXPECT_EQ(Campo(), QStringLiteral("0"));
}

TEST_F(LookupCombo, ChoosingWritesTheKeyAndMovesOn) {
    Digitar(QStringLiteral("vend"));
    ASSERT_TRUE(combo->ListaAberta());
    QAbstractItemView* lista = combo->view();
    // Item 0 is "Nenhum", so item 2 is the second row found, Vendas Sul with key 2.
    lista->setCurrentIndex(lista->model()->index(2, 0));
    QTest::keyClick(lista, Qt::Key_Return);
    Processar();
    EXPECT_FALSE(combo->ListaAberta());
    EXPECT_EQ(Campo(), QStringLiteral("2"));
    // Writing the key puts the dataset into edit and leaves it there; posting is up to the window.
    EXPECT_EQ(ds.State(), dsEdit);
    EXPECT_EQ(combo->currentText(), QStringLiteral("2 - Vendas Sul"));
    EXPECT_EQ(janela.focusWidget(), proximo);
    // The lookup dataset stands on the chosen row, for windows reading its other columns.
    EXPECT_EQ(combo->DataSetLookup()->FieldByName(QStringLiteral("COMISSAO"))->AsFloat(), 2.0);

    // Closing without a choice and with nothing selected clears the field; the focus still
    // moves.
    combo->setFocus();
    Digitar(QStringLiteral("xyz"));
    ASSERT_TRUE(combo->ListaAberta());
    // The search found nothing, yet the list opened with "Nenhum". The field still holds the "2"
    // chosen above, so an empty field afterwards shows that closing really cleared it.
    QTest::keyClick(combo->view(), Qt::Key_Escape);
    Processar();
    EXPECT_EQ(Campo(), QString());
    EXPECT_TRUE(ds.FieldByName(kCampo)->IsNull());
    EXPECT_EQ(janela.focusWidget(), proximo);
}

TEST_F(LookupCombo, ChoosingOneOfTwoRowsOfAKeyStandsOnThatRow) {
    // Two validities of one code: the rows share the key and differ in the other columns.
    combo->SetOnCarregarListaOpcoes([](QString& sql, const QString&) {
        sql = QStringLiteral(
            "select '5' as chave_combo, '5 - 2023' as desc_combo, 1 as comissao union all "
            "select '5', '5 - 2024', 2");
    });
    // The commission equals the item number: item 1 is "5 - 2023" with 1, item 2 is "5 - 2024"
    // with 2. Looking the row up by its key "5" would stop at the first one both times, so item 2
    // is the telling case. Item 1 follows to show that the position also goes back.
    for (const int item : {2, 1}) {
        SCOPED_TRACE(item);
        combo->setFocus();
        Digitar(QStringLiteral("qualquer"));
        ASSERT_TRUE(combo->ListaAberta());
        QAbstractItemView* lista = combo->view();
        lista->setCurrentIndex(lista->model()->index(item, 0));
        QTest::keyClick(lista, Qt::Key_Return);
        Processar();
        EXPECT_EQ(Campo(), QStringLiteral("5"));
        EXPECT_EQ(combo->DataSetLookup()->FieldByName(QStringLiteral("COMISSAO"))->AsInteger(),
                  item);
    }
}

TEST_F(LookupCombo, PresetAndReloadOfAStoredKey) {
    // A query that returns one row has that row chosen; it is item 1, after "Nenhum".
    combo->SetarValorPadrao(SQLPorChave(QStringLiteral("1")));
    EXPECT_EQ(combo->currentIndex(), 1);
    EXPECT_EQ(combo->Value(), QStringLiteral("1"));
    EXPECT_EQ(combo->currentText(), QStringLiteral("1 - Vendas Norte"));
    EXPECT_TRUE(ds.FieldByName(kCampo)->IsNull());  // showing writes nothing

    // Three rows leave the choice open, so "Nenhum" with its value "0" is shown instead of the
    // first match.
    combo->SetarValorPadrao(SQLPorTexto(QStringLiteral("vend")));
    EXPECT_EQ(combo->currentIndex(), 0);
    EXPECT_EQ(combo->Value(), QStringLiteral("0"));

    // Reading DataField has no side effect; the reload is asked for.
    ds.Edit();
    ds.FieldByName(kCampo)->SetAsString(QStringLiteral("2"));
    combo->LimparItensValores();
    // Reading the property must not fill the list: the count of 0 below would otherwise be 2.
    EXPECT_EQ(combo->property("DataField").toString(), kCampo);
    EXPECT_EQ(combo->count(), 0);
    combo->RecarregarListaEdicao();
    EXPECT_EQ(combo->Items(),
              (QStringList{QStringLiteral("Nenhum"), QStringLiteral("2 - Vendas Sul")}));
    EXPECT_EQ(combo->currentText(), QStringLiteral("2 - Vendas Sul"));
    EXPECT_EQ(combo->Value(), QStringLiteral("2"));

    // Not in edit state, or no key: nothing happens.
    ds.Post();
    combo->LimparItensValores();
    combo->RecarregarListaEdicao();
    EXPECT_EQ(combo->count(), 0);
    ds.Edit();
    // In edit state this time, but with the key null, so the second condition is tested by itself.
    ds.FieldByName(kCampo)->Clear();
    combo->RecarregarListaEdicao();
    EXPECT_EQ(combo->count(), 0);
}

TEST_F(LookupCombo, ReloadOfAnUnchangedKeyReadsAgainOnlyAfterBeingForgotten) {
    ds.Edit();
    ds.FieldByName(kCampo)->SetAsString(QStringLiteral("2"));
    combo->RecarregarListaEdicao();
    ASSERT_EQ(combo->currentText(), QStringLiteral("2 - Vendas Sul"));
    // Changed in the table without the combo knowing: from here on the description shown tells
    // whether the rows were read again or kept.
    TesteBanco::Executar(
        QStringLiteral("update teste_shell.vendedor set descricao = 'Sul Novo' where chave = 2"));
    // Restores the row in its destructor, so the shared table is right again even when an ASSERT
    // leaves the test early.
    struct TRestaurar {
        ~TRestaurar() {
            TesteBanco::Executar(QStringLiteral(
                "update teste_shell.vendedor set descricao = 'Vendas Sul' where chave = 2"));
        }
    } restaurar;

    // The same key: the rows held rebuild the list, no read.
    combo->LimparItensValores();
    combo->RecarregarListaEdicao();
    EXPECT_EQ(combo->Items(),
              (QStringList{QStringLiteral("Nenhum"), QStringLiteral("2 - Vendas Sul")}));
    EXPECT_EQ(combo->Value(), QStringLiteral("2"));
    // Forgotten (a record opened anew), or another key between: read again.
    combo->EsquecerListaEdicao();
    combo->RecarregarListaEdicao();
    EXPECT_EQ(combo->currentText(), QStringLiteral("2 - Sul Novo"));
    // A second change, so that a fresh reading ("Sul") differs from the one before it ("Sul
    // Novo"). Reloading key 1 in between replaces the rows held for key 2.
    TesteBanco::Executar(
        QStringLiteral("update teste_shell.vendedor set descricao = 'Sul' where chave = 2"));
    ds.FieldByName(kCampo)->SetAsString(QStringLiteral("1"));
    combo->RecarregarListaEdicao();
    EXPECT_EQ(combo->currentText(), QStringLiteral("1 - Vendas Norte"));
    ds.FieldByName(kCampo)->SetAsString(QStringLiteral("2"));
    combo->RecarregarListaEdicao();
    EXPECT_EQ(combo->currentText(), QStringLiteral("2 - Sul"));
    // A search between reads its own rows: the key's option is read again after it.
    TesteBanco::Executar(
        QStringLiteral("update teste_shell.vendedor set descricao = 'Sul B' where chave = 2"));
    // The search brings three rows and shows "Nenhum", while the field still holds 2; the reload
    // may not take the search's rows for those of the key.
    combo->SetarValorPadrao(SQLPorTexto(QStringLiteral("vend")));
    combo->RecarregarListaEdicao();
    EXPECT_EQ(combo->currentText(), QStringLiteral("2 - Sul B"));
}

// The lookups of an opened record read their keys' options together; the reloads that follow
// read nothing. When that reading fails, each reads its own on its reload.
TEST_F(LookupCombo, OpenedRecordReadsTheKeysOfItsLookupsTogether) {
    // A second combo, bound to NOME. The field holds "pedido", so there is a value to reload, but
    // its query ignores that value and asks for key 3.
    auto* segundo = new TLookupComboVorstal(&janela);
    janela.layout()->addWidget(segundo);
    segundo->SetZQConector(&conector);
    segundo->SetDataSource(&fonte);
    segundo->SetDataField(QStringLiteral("NOME"));
    segundo->SetOnCarregarListaOpcoesEdit(
        [](QString& sql, const QString&) { sql = SQLPorChave(QStringLiteral("3")); });
    ds.Edit();
    ds.FieldByName(kCampo)->SetAsString(QStringLiteral("2"));
    struct TRestaurar {
        ~TRestaurar() {
            TesteBanco::Executar(QStringLiteral(
                "update teste_shell.vendedor set descricao = 'Vendas Sul' where chave = 2"));
        }
    } restaurar;

    // Finds the combos among the children of the window. An empty SQLListaEdicao afterwards means
    // that the combo has nothing left to read.
    CadastroPadraoSuporte::CarregarListasEdicao(&janela);
    EXPECT_TRUE(combo->SQLListaEdicao().isEmpty());
    EXPECT_TRUE(segundo->SQLListaEdicao().isEmpty());
    // Changed after the joint reading: the old description in the reload proves that it came from
    // the rows already held.
    TesteBanco::Executar(
        QStringLiteral("update teste_shell.vendedor set descricao = 'Sul Novo' where chave = 2"));
    combo->RecarregarListaEdicao();
    segundo->RecarregarListaEdicao();
    EXPECT_EQ(combo->currentText(), QStringLiteral("2 - Vendas Sul"));
    EXPECT_EQ(segundo->Items(),
              (QStringList{QStringLiteral("Nenhum"), QStringLiteral("3 - Vendedor Ambulante")}));

    CadastroPadraoSuporte::EsquecerListasEdicao(&janela);
    // One broken query makes the joint reading fail for both combos. No exception comes out, and
    // the healthy combo still reports its query as pending.
    segundo->SetOnCarregarListaOpcoesEdit(
        [](QString& sql, const QString&) { sql = QStringLiteral("select * from nao_existe"); });
    EXPECT_NO_THROW(CadastroPadraoSuporte::CarregarListasEdicao(&janela));
    EXPECT_EQ(combo->SQLListaEdicao(), SQLPorChave(QStringLiteral("2")));
    // Now it reads by itself and shows the description changed above. The second combo is not
    // reloaded, as its query would raise.
    combo->RecarregarListaEdicao();
    EXPECT_EQ(combo->currentText(), QStringLiteral("2 - Sul Novo"));
}

TEST_F(LookupCombo, LookupErrorsPropagateAndLeaveTheList) {
    // A good list is loaded first, so there is something that the failures below could damage. It
    // must be the same after each of them.
    combo->SetarValorPadrao(SQLPorChave(QStringLiteral("1")));
    const QStringList antes = combo->Items();

    EXPECT_THROW(combo->SetarValorPadrao(QStringLiteral("select nada from tabela_inexistente")),
                 std::exception);
    EXPECT_EQ(combo->Items(), antes);
    // Without CHAVE_COMBO and DESC_COMBO.
    EXPECT_THROW(combo->SetarValorPadrao(QStringLiteral("select 1 as chave")), EVorstalError);
    EXPECT_EQ(combo->Items(), antes);
    ds.Edit();
    ds.FieldByName(kCampo)->SetAsString(QStringLiteral("2"));
    combo->SetOnCarregarListaOpcoesEdit(
        [](QString& sql, const QString&) { sql = QStringLiteral("select * from nao_existe"); });
    EXPECT_THROW(combo->RecarregarListaEdicao(), std::exception);
    EXPECT_EQ(combo->Items(), antes);

    // From the Enter key the error is shown as the standard message.
    TMensagemRoteirizada caixa;
    combo->SetOnCarregarListaOpcoes(
        [](QString& sql, const QString&) { sql = QStringLiteral("select * from nao_existe"); });
    // The call comes from a key event and no caller could catch the exception, so the error
    // arrives as a message. The list stays closed and keeps its options.
    Digitar(QStringLiteral("vend"));
    ASSERT_EQ(caixa.Mensagens().size(), 1);
    EXPECT_EQ(caixa.Mensagens()[0].Tipo, tmpErro);
    EXPECT_EQ(combo->Items(), antes);
    EXPECT_FALSE(combo->ListaAberta());
}

TEST_F(LookupCombo, FixedListComboOpensAndClosesOnEnter) {
    TClientDataSet opcoes;
    opcoes.FieldDefs().Add(QStringLiteral("CHAVE_COMBO"), ftString, 2);
    opcoes.FieldDefs().Add(QStringLiteral("DESC_COMBO"), ftString, 20);
    opcoes.CreateDataSet();
    for (const char* o : {"A", "B", "C"}) {
        opcoes.Append();
        opcoes.FieldByName(QStringLiteral("CHAVE_COMBO"))->SetAsString(QString::fromLatin1(o));
        opcoes.FieldByName(QStringLiteral("DESC_COMBO"))
            ->SetAsString(QStringLiteral("Opção ") + QString::fromLatin1(o));
        opcoes.Post();
    }
    auto* fixo = new TDBComboBoxVorstal(&janela);
    janela.layout()->addWidget(fixo);
    auto* depois = new QLineEdit(&janela);
    janela.layout()->addWidget(depois);
    fixo->show();
    depois->show();
    // Bound before its options exist: filling shows the field's option.
    ds.Edit();
    ds.FieldByName(QStringLiteral("NOME"))->SetAsString(QStringLiteral("B"));
    fixo->SetDataSource(&fonte);
    fixo->SetDataField(QStringLiteral("NOME"));
    FuncoesVisuais::MontarDBComboBox(opcoes, *fixo);
    EXPECT_EQ(fixo->currentText(), QStringLiteral("Opção B"));
    fixo->setFocus();

    // The first Enter opens the list. The second one, on the option already current, closes it and
    // moves the focus on; the field keeps "B".
    QTest::keyClick(fixo, Qt::Key_Return);
    EXPECT_TRUE(fixo->ListaAberta());
    QTest::keyClick(fixo->view(), Qt::Key_Return);
    Processar();
    EXPECT_FALSE(fixo->ListaAberta());
    EXPECT_EQ(janela.focusWidget(), depois);
    EXPECT_EQ(ds.FieldByName(QStringLiteral("NOME"))->AsString(), QStringLiteral("B"));

    // Choosing another option with the keyboard writes it.
    fixo->setFocus();
    QTest::keyClick(fixo, Qt::Key_Return);
    // No "Nenhum" here: the options start at item 0, so item 2 is "C".
    fixo->view()->setCurrentIndex(fixo->view()->model()->index(2, 0));
    QTest::keyClick(fixo->view(), Qt::Key_Return);
    Processar();
    EXPECT_EQ(ds.FieldByName(QStringLiteral("NOME"))->AsString(), QStringLiteral("C"));
}

TEST_F(LookupCombo, FillingRoutines) {
    TClientDataSet opcoes;
    opcoes.FieldDefs().Add(QStringLiteral("CHAVE_COMBO"), ftInteger);
    opcoes.FieldDefs().Add(QStringLiteral("DESC_COMBO"), ftString, 20);
    opcoes.CreateDataSet();
    // Starts with an option of its own, to tell apart a routine that leaves the list alone, one
    // that replaces it and one that adds to it.
    TComboValores simples;
    simples.AddItemValue(QStringLiteral("velho"), QStringLiteral("v"));

    FuncoesVisuais::MontarComboBox(opcoes, simples);  // empty: left as it was
    EXPECT_EQ(simples.Items(), QStringList{QStringLiteral("velho")});

    for (int i = 1; i <= 2; ++i) {
        opcoes.Append();
        opcoes.FieldByName(QStringLiteral("CHAVE_COMBO"))->SetAsInteger(i);
        // Descriptions 10 and 20 for the keys 1 and 2, so that a mix-up of the two columns would
        // be seen.
        opcoes.FieldByName(QStringLiteral("DESC_COMBO"))->SetAsString(QString::number(i * 10));
        opcoes.Post();
    }
    // With rows in the dataset the old option is replaced, not kept in front of the new ones.
    FuncoesVisuais::MontarComboBox(opcoes, simples);
    EXPECT_EQ(simples.Items(), (QStringList{QStringLiteral("10"), QStringLiteral("20")}));
    EXPECT_EQ(simples.Values(), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
    simples.SetValue(QStringLiteral("2"));
    EXPECT_EQ(simples.currentText(), QStringLiteral("20"));

    TDBComboBoxVorstal db;
    // Called twice on purpose: this routine adds to the list, so two rows filled twice make 4
    // options.
    FuncoesVisuais::MontarDBComboBox(opcoes, db);
    FuncoesVisuais::MontarDBComboBox(opcoes, db);
    EXPECT_EQ(db.count(), 4);
    // The first name is the column shown and the second the one stored. Passed the other way round
    // here, the items become 1 and 2 and their values 10 and 20. They are added after the 4
    // options already there, hence the mid(4) below.
    FuncoesVisuais::PopularDBComboBox(QStringLiteral("DESC_COMBO"), QStringLiteral("CHAVE_COMBO"),
                                      opcoes, db);
    EXPECT_EQ(db.Items().mid(4), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
    EXPECT_EQ(db.Values().mid(4), (QStringList{QStringLiteral("10"), QStringLiteral("20")}));
    EXPECT_THROW(FuncoesVisuais::PopularDBComboBox(QStringLiteral("NAO_HA"),
                                                   QStringLiteral("DESC_COMBO"), opcoes, db),
                 EVorstalError);
}
