// The saved-filter windows, headless: the filter window of a register window, the criterion
// and ordering editors, saving a filter and applying it from the caller's combo, deleting
// criteria from the last one, and the filter window's life beside its caller.

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include "PesquisaTeste.h"
#include "U_CadPesquisa.h"
#include "U_CadPesquisaCriterio.h"
#include "U_CadPesquisaOrdem.h"
#include "U_ClientDataSet.h"
#include "U_ComboVorstal.h"
#include "U_DBDateTimeEditVorstal.h"
#include "U_DBEditVorstal.h"
#include "U_FrameBase.h"
#include "U_ListaFilhos.h"
#include "U_Pesquisa.h"

namespace {

// The first search value's field. Its type in the editor's value dataset follows the chosen
// column, which the test checks by reading DataType under this name.
const QString kValor1 = QStringLiteral("DES_CONTEUDO_BUSCA_1");

// Adds to the common fixture the way into the filter window and an order-free list comparison. The
// caller window stays reachable through itens_, and the messages shown through msg_.
class CadPesquisaBase : public PesquisaTesteBase {
  protected:
    // The caller window and its filter window, opened by "Manutenção de Filtros".
    TF_CadPesquisa* AbrirFiltros() {
        // The filter window is reached through the caller's own button, so the link between the
        // two is made by the program. The result is null if no window of that type was opened,
        // hence the ASSERT_NE in each test.
        TF_CadItemPesq* f = AbrirItens();
        f->BB_Pesquisar()->click();
        QCoreApplication::processEvents();
        return qobject_cast<TF_CadPesquisa*>(f->FormPesquisa());
    }
    // Sorts a copy as text, for lists whose row order is not under test. As text, "10" would come
    // before "2".
    static QStringList Ordenados(QStringList l) {
        l.sort();
        return l;
    }
};

// Both derived classes are empty: they just give GoogleTest two suite names over the same fixture.
class CadPesquisaJanela : public CadPesquisaBase {};
class CadPesquisaExclusao : public CadPesquisaBase {};

// Follows one filter from the filter window to the database and back to the caller: new record,
// one criterion, one ordering, save, check the three tables, then apply it from the caller's
// combo.
TEST_F(CadPesquisaJanela, AFilterSavedThereIsOfferedByTheCallerAndListsItsRows) {
    InserirItens();
    TF_CadPesquisa* fp = AbrirFiltros();
    ASSERT_NE(fp, nullptr);
    TF_CadItemPesq* f = itens_;
    EXPECT_EQ(fp->Chamador(), f);
    EXPECT_TRUE(fp->isVisible());
    EXPECT_EQ(fp->windowTitle(), QStringLiteral("Pesquisas do Itens de Pesquisa"));
    EXPECT_EQ(fp->SP_Formulario()->text(), QStringLiteral("Itens de Pesquisa"));
    auto* pesquisa = qobject_cast<TPesquisa*>(fp->ObjetoNegocioFormulario());
    ASSERT_NE(pesquisa, nullptr);
    // This key ties saved filters to the caller window. It comes back in the where clause used on
    // the tables below.
    EXPECT_EQ(pesquisa->chv_pesquisa, QStringLiteral("F_CadItemPesq"));
    EXPECT_EQ(pesquisa->ObjetoReferencia(), f->ObjetoNegocioFormulario());

    fp->BB_Incluir()->click();
    TClientDataSet* filtro = fp->CDS_Dados();
    const qint64 numero = filtro->FieldByName(QStringLiteral("NUM_PESQUISA"))->AsInteger();
    // The number is already drawn from the sequence when "Incluir" is clicked, not on saving. The
    // comparison holds as long as nobody else draws from the sequence in between.
    EXPECT_EQ(numero,
              Valor(QStringLiteral("select last_value from public.seq_pesquisa")).toLongLong());
    EXPECT_FALSE(fp->dbeIDPesquisa()->isEnabled());
    filtro->FieldByName(QStringLiteral("DES_PESQUISA"))
        ->SetAsString(QStringLiteral("Itens com abc"));

    // The second function opens the editor and the first one works in it. The expectations inside
    // prove nothing if the editor never appears, so the returned flag is asserted afterwards.
    const bool criterioVisto = NoEditor<TF_CadPesquisaCriterio>(
        [&](TF_CadPesquisaCriterio* ed) {
            TClientDataSet* ds = ed->DataSetFilho();
            QTabWidget* pc = ed->PC_ConteudoCampoPesquisa();
            EXPECT_EQ(ed->cbcCondicao()->Value(), QStringLiteral("1"));
            EXPECT_EQ(ed->cbcCampo()->Value(), QStringLiteral("COD_TPESQITEM"));
            EXPECT_EQ(ed->cbcCriterio()->Value(), QStringLiteral("11"));
            EXPECT_FALSE(pc->isVisible()) << "no value page for a null comparison";
            EXPECT_EQ(ds->FieldByName(QStringLiteral("NUM_PESQUISA"))->AsInteger(), numero);

            ds->FieldByName(QStringLiteral("NOM_CAMPO"))
                ->SetAsString(QStringLiteral("DTA_TPESQITEM"));
            // The column was set straight in the dataset, so the combo never loses focus. The exit
            // handlers are called by hand because they bring the value page and the value types in
            // line with the new choice.
            ed->cbcCampoExit();
            ds->FieldByName(QStringLiteral("FLG_OPERADOR_RELACIONAL"))
                ->SetAsString(QStringLiteral("06"));
            ed->cbcCriterioExit();
            EXPECT_TRUE(pc->isVisible());
            // Operator 06 takes two values, so the page with a pair of date editors is expected
            // for a date column.
            EXPECT_EQ(pc->currentWidget(), ed->TS_EdicaoData2());
            EXPECT_TRUE(ed->de_Conteudo2()->isVisible() && ed->de_Conteudo3()->isVisible());
            EXPECT_EQ(ed->de_Conteudo3()->DataSource(), ed->DS_CampoFormatado());
            EXPECT_EQ(ed->DataSetConteudoCampos()->FieldByName(kValor1)->DataType(), ftDateTime);

            // The operator stays 06 while the column changes from date to text. The page must
            // still offer two values, now in text editors, and the value field must change from
            // ftDateTime to ftString.
            ds->FieldByName(QStringLiteral("NOM_CAMPO"))
                ->SetAsString(QStringLiteral("DES_TPESQITEM"));
            ed->cbcCampoExit();
            EXPECT_EQ(pc->currentWidget(), ed->TS_Edicao2());
            EXPECT_TRUE(ed->edtConteudo2()->isVisible() && ed->edtConteudo3()->isVisible());
            EXPECT_EQ(ed->edtConteudo3()->DataSource(), ed->DS_CampoFormatado());
            EXPECT_EQ(ed->DataSetConteudoCampos()->FieldByName(kValor1)->DataType(), ftString);

            ds->FieldByName(QStringLiteral("FLG_OPERADOR_RELACIONAL"))
                ->SetAsString(QStringLiteral("09"));
            ed->cbcCriterioExit();
            EXPECT_EQ(pc->currentWidget(), ed->TS_Edicao1());
            // Typed into the control rather than set in the dataset, so the binding from the edit
            // to the value field is tested too.
            QTest::keyClicks(ed->edtConteudo1(), QStringLiteral("abc"));
            EXPECT_EQ(ed->DataSetConteudoCampos()->FieldByName(kValor1)->AsString(),
                      QStringLiteral("abc"));
            ed->BB_Confirmar()->click();
        },
        [&] { fp->FM_PesquisaCriterio()->TB_Incluir()->click(); });
    ASSERT_TRUE(criterioVisto);

    // Same pattern as the criterion editor. The ordering chosen here decides the row order
    // expected at the end of the test.
    const bool ordemVista = NoEditor<TF_CadPesquisaOrdem>(
        [&](TF_CadPesquisaOrdem* ed) {
            TClientDataSet* ds = ed->DataSetFilho();
            ds->FieldByName(QStringLiteral("NOM_CAMPO"))
                ->SetAsString(QStringLiteral("QTD_TPESQITEM"));
            ds->FieldByName(QStringLiteral("FLG_ORDEM"))->SetAsString(QStringLiteral("0"));
            ed->BB_Confirmar()->click();
        },
        [&] { fp->FM_PesquisaOrdem()->TB_Incluir()->click(); });
    ASSERT_TRUE(ordemVista);

    msg_->Limpar();
    fp->BB_Gravar()->click();
    ASSERT_FALSE(msg_->Mensagens().isEmpty());
    EXPECT_EQ(msg_->Mensagens().last().Texto, QStringLiteral("Operação Efetuada com Sucesso."));
    // The three tables share these four key columns, so one where clause serves all the queries
    // below.
    const QString chave = QStringLiteral(
                              " where cnpj_licenca = '11222333000181' and cod_usuario = 7 and "
                              "chv_pesquisa = 'F_CadItemPesq' and num_pesquisa = %1")
                              .arg(numero);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from public.tab_pesquisa") + chave),
              QStringLiteral("1"));
    // Joins everything into one string for a single comparison. The max calls merely satisfy the
    // aggregate: with a count of 1, each returns that row's own value.
    EXPECT_EQ(Valor(QStringLiteral("select concat(count(*), ' ', max(flg_operador_logico), ' ', "
                                   "max(nom_campo), ' ', max(flg_operador_relacional), ' ', "
                                   "max(des_conteudo_busca_1)) from public.tab_pesquisa_criterio") +
                    chave),
              QStringLiteral("1 1 DES_TPESQITEM 09 abc"));
    EXPECT_EQ(Valor(QStringLiteral("select concat(count(*), ' ', max(nom_campo), ' ', "
                                   "max(flg_ordem)) from public.tab_pesquisa_ordem") +
                    chave),
              QStringLiteral("1 QTD_TPESQITEM 0"));

    msg_->Limpar();
    ASSERT_TRUE(EscolherFiltro(f, QStringLiteral("Itens com abc")));
    EXPECT_TRUE(msg_->Mensagens().isEmpty());
    // Compared unsorted on purpose: 2, 1, 3 is the order given by the saved ordering on
    // QTD_TPESQITEM, so an ordering that was ignored would show here.
    EXPECT_EQ(Codigos(f->CDS_Dados()), (QStringList{"2", "1", "3"}));
}

// Deleting marks a criterion and leaves it in the dataset until the filter is saved, so the test
// follows the status letters first and the table last.
TEST_F(CadPesquisaExclusao, CriteriaGoFromTheLastOne) {
    InserirItens();
    SalvarFiltro(1, QStringLiteral("três critérios"),
                 {{"1", "DES_TPESQITEM", "09", QStringLiteral("a"), {}},
                  {"1", "QTD_TPESQITEM", "11", {}, {}},
                  {"1", "DTA_TPESQITEM", "11", {}, {}}});
    TF_CadPesquisa* fp = AbrirFiltros();
    ASSERT_NE(fp, nullptr);
    ASSERT_EQ(fp->CDS_Dados()->RecordCount(), 1);
    fp->BB_Alterar()->click();
    TClientDataSet* criterios = fp->FM_PesquisaCriterio()->ListaFilhos()->DataSetControle();
    ASSERT_EQ(criterios->RecordCount(), 3);
    // Gives one status letter per criterion, in order: "LLE" means that the third is marked for
    // deletion. The walk leaves the cursor at the end of the dataset.
    const auto situacoes = [criterios] {
        QString r;
        for (criterios->First(); !criterios->Eof(); criterios->Next())
            r += criterios->FieldByName(QStringLiteral("FLG_STATUS_MANUTENCAO"))->AsString();
        return r;
    };
    const QString pergunta = QStringLiteral(
        "A exclusão de critérios é executada a partir do último critério. Confirma exclusão?");
    struct Passo {
        TTipoRespostaMsg resposta;
        const char* esperado;
    };
    // Each step starts from the state the previous one left. The first confirmation marks the
    // third criterion, the cancelled one changes nothing, and the next confirmation skips the
    // marked third and takes the second.
    const Passo passos[] = {{trmConfirmar, "LLE"}, {trmCancelar, "LLE"}, {trmConfirmar, "LEE"}};
    for (const Passo& p : passos) {
        SCOPED_TRACE(p.esperado);
        // Puts the cursor on the first criterion, so a deletion of the current row instead of the
        // last unmarked one would give "ELL".
        criterios->First();
        msg_->Limpar();
        // The answer has to be queued before the click, because the question is asked during it.
        msg_->Roteirizar({p.resposta});
        fp->FM_PesquisaCriterio()->TB_Excluir()->click();
        ASSERT_EQ(msg_->Mensagens().size(), 1);
        EXPECT_EQ(msg_->Mensagens().first().Tipo, tmpConfirmacao);
        EXPECT_EQ(msg_->Mensagens().first().Texto, pergunta);
        EXPECT_EQ(situacoes(), QString::fromLatin1(p.esperado));
    }

    // Saving deletes the marked criteria only.
    msg_->Limpar();
    fp->BB_Gravar()->click();
    // Without a where clause, this relies on the table holding no criteria but those of the filter
    // saved above.
    EXPECT_EQ(Valor(QStringLiteral("select string_agg(nom_campo, ',' order by num_criterio) "
                                   "from public.tab_pesquisa_criterio")),
              QStringLiteral("DES_TPESQITEM"));
}

TEST_F(CadPesquisaExclusao, TheFilterWindowFollowsItsCaller) {
    InserirItens();
    SalvarFiltro(1, QStringLiteral("com abc"),
                 {{"1", "DES_TPESQITEM", "09", QStringLiteral("abc"), {}}});
    TF_CadPesquisa* fp = AbrirFiltros();
    ASSERT_NE(fp, nullptr);
    TF_CadItemPesq* f = itens_;
    ASSERT_TRUE(EscolherFiltro(f, QStringLiteral("com abc")));
    // Sorted first, because this filter was saved without an ordering and its row order is not
    // what is being tested.
    ASSERT_EQ(Ordenados(Codigos(f->CDS_Dados())), (QStringList{"1", "2", "3"}));

    // "Incluir" recreates the business object: both filter objects search the new one, and
    // the list, reloaded through the filter, keeps to the logged taxpayer and tenant.
    msg_->Limpar();
    f->BB_Incluir()->click();
    // Fetched after the click, since "Incluir" replaces the object and a pointer taken earlier
    // would refer to the old one.
    TClasseNegocio* novo = f->ObjetoNegocioFormulario();
    EXPECT_EQ(f->PesquisaPadrao()->ObjetoReferencia(), novo);
    EXPECT_EQ(qobject_cast<TPesquisa*>(fp->ObjetoNegocioFormulario())->ObjetoReferencia(), novo);
    f->BB_Fechar()->click();
    EXPECT_TRUE(msg_->Mensagens().isEmpty()) << msg_->Mensagens().value(0).Texto.toStdString();
    EXPECT_EQ(Ordenados(Codigos(f->CDS_Dados())), (QStringList{"1", "2", "3"}));

    // Closing the caller closes its filter window.
    QPointer<QWidget> janela = fp;
    f->close();
    // Objects released with deleteLater are destroyed when their DeferredDelete event is
    // delivered. No event loop is running here to do that, so the event is sent explicitly, for
    // all objects.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Either outcome counts as closed: the window destroyed, or still existing but hidden.
    EXPECT_TRUE(janela.isNull() || !janela->isVisible());
}

}  // namespace
