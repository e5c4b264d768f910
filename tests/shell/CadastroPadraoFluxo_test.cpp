// The main flow of the standard register window: include, alter, delete, auto inclusion, the
// establishment remembered between windows, and the buttons of an empty list.

#include <QApplication>
#include <QCheckBox>
#include <QColor>
#include <QEvent>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "TesteCadastro.h"
#include "U_ArquivoIni.h"
#include "U_ClientDataSet.h"
#include "U_DBEditVorstal.h"
#include "U_DBGridVorstal.h"
#include "U_DM_Dados.h"
#include "U_LookupComboVorstal.h"

namespace {

// Takes the register window through its operations with simulated clicks and keys, and checks the
// operation state, the rows in tab_tcadpai and the recorded messages. BB_Incluir, BB_Alterar and
// BB_Excluir lead from the list to the record page, BB_Gravar saves or confirms, and BB_Fechar
// cancels back to the list. Rows are inserted by SQL before the window opens, so that its list
// already holds them. The establishment kept between windows passes through the ini file. janela_
// holds the open window for TearDown, except in the auto-update test, which manages its own.
class CadastroPadraoFluxo : public TesteCadastroBase {
  protected:
    void TearDown() override {
        delete janela_.data();
        TesteCadastroBase::TearDown();
    }
    TF_CadPaiTeste* Abrir() {
        janela_ = AbrirJanela();
        return janela_;
    }
    // The old text is selected so that the typed keys replace it. An empty texto sends no keys and
    // leaves the field's text alone.
    static void Digitar(TDBEditVorstal* e, const QString& texto) {
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, texto);
    }
    QPointer<TF_CadPaiTeste> janela_;
};

TEST_F(CadastroPadraoFluxo, IncluirGravarInsertsOneRowAndReturnsToTheListOnTheNewRow) {
    SQL(
        QStringLiteral("INSERT INTO tab_tcadpai (cod_tcadpai, des_tcadpai) VALUES "
                       "(900, 'ALFA'), (901, 'CHARLIE');"));
    TF_CadPaiTeste* f = Abrir();
    ASSERT_EQ(f->TipoOperacao(), toBrowser);
    ASSERT_EQ(f->CDS_Dados()->RecordCount(), 2);
    f->CDS_Dados()->Last();  // on CHARLIE

    f->BB_Incluir()->click();
    ASSERT_EQ(f->TipoOperacao(), toInclusao);
    EXPECT_EQ(f->PC_Principal()->currentWidget(), f->TS_Dados());
    EXPECT_FALSE(f->E_Codigo->isEnabled()) << "the sequence column is never typed";
    // The key is already taken when the inclusion opens, before anything is stored.
    const qint64 codigo = f->CDS_Dados()->FieldByName(QStringLiteral("COD_TCADPAI"))->AsInteger();
    EXPECT_GT(codigo, 0);
    Digitar(f->E_Descricao, QStringLiteral("BRAVO"));
    f->BB_Gravar()->click();

    EXPECT_EQ(Valor(QStringLiteral("select count(*) from tab_tcadpai")), QStringLiteral("3"));
    EXPECT_EQ(Valor(QStringLiteral("select cnpj_licenca from tab_tcadpai where des_tcadpai = "
                                   "'BRAVO'")),
              QStringLiteral("11222333000181"));
    ASSERT_FALSE(msg_->Mensagens().isEmpty());
    EXPECT_EQ(msg_->Mensagens().last().Texto, QStringLiteral("Operação Efetuada com Sucesso."));
    EXPECT_EQ(msg_->Mensagens().last().Tipo, tmpInformacao);
    EXPECT_EQ(f->TipoOperacao(), toBrowser);
    EXPECT_EQ(f->PC_Principal()->currentWidget(), f->TS_Lista());
    EXPECT_EQ(f->CDS_Dados()->RecordCount(), 3);
    // The cursor returns to the remembered position: the second row, as before "Incluir".
    EXPECT_EQ(f->RecPonteiroGrid().RecNoAtual, 2);
    EXPECT_EQ(f->CDS_Dados()->RecNo(), 2);
    // The position is restored by number and not by key, so RecNo 2 need not be BRAVO; Locate then
    // shows that the list holds the new row.
    EXPECT_TRUE(f->CDS_Dados()->Locate(QStringLiteral("DES_TCADPAI"), QStringLiteral("BRAVO")));
    EXPECT_EQ(f->L_Lista()->text(), QStringLiteral("Lista de Registros (3):"));
}

TEST_F(CadastroPadraoFluxo, CursorComesBackToTheRememberedRowAfterSaving) {
    SQL(
        QStringLiteral("INSERT INTO tab_tcadpai (cod_tcadpai, des_tcadpai) VALUES "
                       "(1, 'A'), (2, 'B'), (3, 'C');"));
    TF_CadPaiTeste* f = Abrir();
    // RecNo counts from 1, so 2 is row "B". After the save the cursor has to be there again
    // instead of on the first row.
    f->CDS_Dados()->SetRecNo(2);
    f->BB_Alterar()->click();
    ASSERT_EQ(f->TipoOperacao(), toAlteracao);
    Digitar(f->E_Descricao, QStringLiteral("B2"));
    f->BB_Gravar()->click();
    EXPECT_EQ(f->TipoOperacao(), toBrowser);
    EXPECT_EQ(Valor(QStringLiteral("select des_tcadpai from tab_tcadpai where cod_tcadpai = 2")),
              QStringLiteral("B2"));
    EXPECT_EQ(f->CDS_Dados()->RecNo(), 2);
}

TEST_F(CadastroPadraoFluxo, AlterarShowsTheLookupKeyWithItsDescriptionAndLocksTheKey) {
    SQL(
        QStringLiteral("INSERT INTO tab_tcadpai (cod_tcadpai, des_tcadpai, cod_tcadgrupo) "
                       "VALUES (5, 'COM GRUPO', 'G2');"));
    TF_CadPaiTeste* f = Abrir();
    f->BB_Alterar()->click();
    ASSERT_EQ(f->TipoOperacao(), toAlteracao);
    // The table stores just the key G2; the combo has to find the description for display while
    // Value() still returns the bare key.
    EXPECT_EQ(f->CBL_Grupo->currentText(), QStringLiteral("G2 - Grupo Dois"));
    EXPECT_EQ(f->CBL_Grupo->Value(), QStringLiteral("G2"));
    EXPECT_FALSE(f->E_Codigo->isEnabled());
    EXPECT_TRUE(f->E_Descricao->isEnabled());
    // The first 18 characters are "Cadastro de Teste " with its final space; what follows in the
    // title isn't checked.
    EXPECT_EQ(f->L_TituloForm()->text().left(18), QStringLiteral("Cadastro de Teste "));
}

// Counts the paint events of the widgets it watches.
class TContadorPinturas : public QObject {
  public:
    int Pinturas = 0;

  protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        if (evento->type() == QEvent::Paint)
            ++Pinturas;
        // The base class returns false, so the event goes on to the widget and is painted as
        // usual.
        return QObject::eventFilter(objeto, evento);
    }
};

TEST_F(CadastroPadraoFluxo, ARecordOpensPaintedOnceInTheColourOfItsOperation) {
    SQL(QStringLiteral("INSERT INTO tab_tcadpai (cod_tcadpai, des_tcadpai) VALUES (1, 'A');"));
    TF_CadPaiTeste* f = Abrir();
    // Paint events still pending from the opening are delivered now, before a counter is attached.
    QCoreApplication::processEvents();
    const struct {
        QPushButton* Botao;
        QColor Cor;
    } casos[] = {{f->BB_Alterar(), QColor(Qt::white)}, {f->BB_Excluir(), QColor(255, 255, 225)}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.Botao->objectName().toStdString());
        TContadorPinturas contador;
        f->E_Descricao->installEventFilter(&contador);
        caso.Botao->click();
        // Qt merges update requests that wait for the event loop into one paint. A count above 1
        // means that the editor was also painted while the record was still opening.
        QCoreApplication::processEvents();
        f->E_Descricao->removeEventFilter(&contador);
        EXPECT_EQ(f->E_Descricao->text(), QStringLiteral("A"));
        EXPECT_EQ(contador.Pinturas, 1) << "the editor filled while opening is painted once";
        // Pixel (1, 1) is read as the page's background: white for an alteration, (255, 255, 225)
        // for a deletion.
        EXPECT_EQ(f->TS_DadosPrincipais()->grab().toImage().pixelColor(1, 1), caso.Cor);
        f->BB_Fechar()->click();  // "Cancelar"
        ASSERT_EQ(f->TipoOperacao(), toBrowser);
        QCoreApplication::processEvents();
    }
}

TEST_F(CadastroPadraoFluxo, AutoIncluirReopensAnInclusionOnlyAfterAnInclusion) {
    SQL(QStringLiteral("INSERT INTO tab_tcadpai (cod_tcadpai, des_tcadpai) VALUES (1, 'A');"));
    TF_CadPaiTeste* f = Abrir();
    f->CB_AutoIncluir()->setChecked(true);

    f->BB_Incluir()->click();
    Digitar(f->E_Descricao, QStringLiteral("NOVO"));
    f->BB_Gravar()->click();
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from tab_tcadpai")), QStringLiteral("2"));
    EXPECT_EQ(f->TipoOperacao(), toInclusao) << "a new inclusion opens at once";
    EXPECT_EQ(f->CDS_Dados()->State(), dsInsert);
    f->BB_Fechar()->click();  // "Cancelar"
    ASSERT_EQ(f->TipoOperacao(), toBrowser);

    // The box is still checked here, so what decides is the operation just saved, not the box
    // alone.
    f->BB_Alterar()->click();
    Digitar(f->E_Descricao, QStringLiteral("ALTERADO"));
    f->BB_Gravar()->click();
    EXPECT_EQ(f->TipoOperacao(), toBrowser) << "no inclusion after an alteration";
}

TEST_F(CadastroPadraoFluxo, NewRecordStartsWithTheEstablishmentLastSaved) {
    TF_CadPaiTeste* f = Abrir();
    f->BB_Incluir()->click();
    Digitar(f->E_Descricao, QStringLiteral("COM ESTAB"));
    // The value is set on the dataset, and saving the record is what copies it to the ini file.
    f->CDS_Dados()->FieldByName(QStringLiteral("COD_FESTABELECIMENTO"))->SetAsInteger(42);
    f->BB_Gravar()->click();
    ASSERT_EQ(f->TipoOperacao(), toBrowser);
    EXPECT_EQ(LerIni(QStringLiteral("PARAMETROPADRAO"), QStringLiteral("COD_FESTABELECIMENTO")),
              QStringLiteral("42"));
    delete janela_.data();

    // Another window (and another process may have written the file meanwhile).
    EscreverIni(QStringLiteral("PARAMETROPADRAO"), QStringLiteral("COD_FESTABELECIMENTO"),
                QStringLiteral("43"));
    // 43 differs from the 42 saved earlier, so finding it proves that the file is read again and
    // no value in memory is reused.
    TF_CadPaiTeste* g = Abrir();
    g->BB_Incluir()->click();
    EXPECT_EQ(g->CDS_Dados()->FieldByName(QStringLiteral("COD_FESTABELECIMENTO"))->AsInteger(), 43);
}

TEST_F(CadastroPadraoFluxo, DecliningTheDeletionDeletesNothingAndKeepsTheDeletionState) {
    SQL(QStringLiteral("INSERT INTO tab_tcadpai (cod_tcadpai, des_tcadpai) VALUES (1, 'A');"));
    TF_CadPaiTeste* f = Abrir();
    f->BB_Excluir()->click();
    ASSERT_EQ(f->TipoOperacao(), toExclusao);
    EXPECT_EQ(f->BB_Gravar()->text(), QStringLiteral("&Confirmar"));
    EXPECT_FALSE(f->E_Descricao->isEnabled());

    // The scripted answer replaces the user's; it must be set before the click, as the question is
    // asked during it.
    msg_->Roteirizar({trmCancelar});
    f->BB_Gravar()->click();
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from tab_tcadpai")), QStringLiteral("1"));
    EXPECT_EQ(f->TipoOperacao(), toExclusao);
    ASSERT_FALSE(msg_->Mensagens().isEmpty());
    EXPECT_EQ(msg_->Mensagens().last().Tipo, tmpConfirmacao);

    msg_->Roteirizar({trmConfirmar});
    f->BB_Gravar()->click();
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from tab_tcadpai")), QStringLiteral("0"));
    EXPECT_EQ(f->TipoOperacao(), toBrowser);
}

TEST_F(CadastroPadraoFluxo, AFailedSaveKeepsTheRecordOnScreenWithAnAlert) {
    TF_CadPaiTeste* f = Abrir();
    f->BB_Incluir()->click();
    f->BB_Gravar()->click();  // no description
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from tab_tcadpai")), QStringLiteral("0"));
    ASSERT_FALSE(msg_->Mensagens().isEmpty());
    EXPECT_EQ(msg_->Mensagens().last().Tipo, tmpAlerta);
    EXPECT_EQ(msg_->Mensagens().last().Detalhe, QStringLiteral("A Descrição deve ser informada!"));
    EXPECT_EQ(f->TipoOperacao(), toInclusao);
    // The dataset is still inserting, so the next save completes this same record and the table
    // ends with 1 row.
    EXPECT_EQ(f->CDS_Dados()->State(), dsInsert);
    Digitar(f->E_Descricao, QStringLiteral("CORRIGIDO"));
    f->BB_Gravar()->click();
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from tab_tcadpai")), QStringLiteral("1"));
}

TEST_F(CadastroPadraoFluxo, AnAutoUpdateWindowClosesAfterAFailedSave) {
    SQL(QStringLiteral("INSERT INTO tab_tcadpai (cod_tcadpai, des_tcadpai) VALUES (1, 'A');"));
    // The window is built directly, so FormCreate has to be called by the test before it is shown.
    QPointer<TF_CadPaiTeste> f = new TF_CadPaiTeste(nullptr, -1);
    f->FormCreate();
    f->show();
    EXPECT_EQ(f->NumMaximoRegistros(), 1);
    f->BB_Alterar()->click();
    Digitar(f->E_Descricao, QString());
    // Digitar sends nothing for an empty text, so the description is emptied in the dataset; the
    // save then fails for lack of it.
    f->CDS_Dados()->FieldByName(QStringLiteral("DES_TCADPAI"))->Clear();
    f->BB_Gravar()->click();
    ASSERT_FALSE(msg_->Mensagens().isEmpty());
    EXPECT_EQ(msg_->Mensagens().last().Tipo, tmpAlerta);
    // No event loop runs between these lines, so a window freed with deleteLater would still
    // exist. Sending the DeferredDelete events carries that out, and the QPointer turns null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(f.isNull()) << "the window closed (and freed itself) after the error";
    // If the window is gone this deletes null and does nothing; otherwise it frees the window,
    // which janela_ doesn't hold.
    delete f.data();
}

TEST_F(CadastroPadraoFluxo, AnEmptyListEnablesOnlyIncluirFecharAjudaAndFilters) {
    // Without an address in the file BB_Ajuda would be disabled, so one is written before the
    // window opens.
    EscreverIni(QStringLiteral("OPCOES"), QStringLiteral("AJUDAONLINE"),
                QStringLiteral("https://ajuda.exemplo/"));
    TF_CadPaiTeste* f = Abrir();
    ASSERT_EQ(f->CDS_Dados()->RecordCount(), 0);
    EXPECT_TRUE(f->BB_Incluir()->isEnabled());
    EXPECT_TRUE(f->BB_Fechar()->isEnabled());
    EXPECT_TRUE(f->BB_Ajuda()->isEnabled());
    EXPECT_TRUE(f->BB_Pesquisar()->isEnabled());
    EXPECT_FALSE(f->BB_Alterar()->isEnabled());
    EXPECT_FALSE(f->BB_Excluir()->isEnabled());
    EXPECT_FALSE(f->BB_Imprimir()->isEnabled());
    EXPECT_FALSE(f->BB_Gravar()->isEnabled());
    f->DBG_DadosDblClick();
    EXPECT_EQ(f->TipoOperacao(), toBrowser);
    EXPECT_EQ(f->PC_Principal()->currentWidget(), f->TS_Lista());
}

TEST_F(CadastroPadraoFluxo, EnterMovesToTheNextEditorButNotOutOfTheQuickSearch) {
    SQL(QStringLiteral("INSERT INTO tab_tcadpai (cod_tcadpai, des_tcadpai) VALUES (1, 'A');"));
    TF_CadPaiTeste* f = Abrir();
    // Qt reports a focus widget only for the active window, so this one is made active before
    // focus is checked.
    QApplication::setActiveWindow(f);
    f->E_CampoPesquisaSimples()->setFocus();
    QTest::keyClick(f->E_CampoPesquisaSimples(), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), f->E_CampoPesquisaSimples());

    f->BB_Incluir()->click();
    f->E_Descricao->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), f->E_Descricao);
    QTest::keyClick(f->E_Descricao, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), f->CBL_Grupo);
}

TEST_F(CadastroPadraoFluxo, WithoutAHelpAddressTheHelpButtonIsDisabled) {
    TF_CadPaiTeste* f = Abrir();
    EXPECT_FALSE(f->BB_Ajuda()->isEnabled());
}

}  // namespace
