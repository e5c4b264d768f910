// Closing the item editor or the document window with something typed asks first, however it
// is closed (Escape, "Fechar", "Cancelar", the window's close), and keeps what was typed when
// the user says no; Escape meant for an open list closes the list alone.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QTest>

#include "TesteDoctoFiscalJanela.h"
#include "U_DBEditVorstal.h"
#include "U_LookupComboVorstal.h"

using namespace TesteItensJanela;

namespace {

const QString kPergunta = QStringLiteral("Descartar os dados digitados");

class EscapeNaoDescarta : public TesteDoctoFiscalJanela {
  protected:
    // The questions asked since the last call.
    int Perguntas() {
        int n = 0;
        for (const auto& m : msg_->Mensagens())
            n += m.Texto.startsWith(kPergunta) ? 1 : 0;
        msg_->Limpar();
        return n;
    }
};

TEST_F(EscapeNaoDescarta, TheItemEditorAsksAndKeepsWhatWasTyped) {
    TDoctoFiscal* d = Documento(QStringLiteral("2"));
    TF_FrameBase frame;
    Preparar(frame, d, d->ListaDoctoFiscalItem(), &TDoctoFiscalItem::staticMetaObject,
             &TF_CadDoctoFiscalItem::staticMetaObject);
    ASSERT_TRUE(NoEditor<TF_CadDoctoFiscalItem>(
        [&](TF_CadDoctoFiscalItem* ed) {
            ed->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(ed));
            // Nothing typed yet: Escape would close without a word (checked last).
            ed->E_ValorUnitario->setFocus();
            ed->E_ValorUnitario->selectAll();
            QTest::keyClicks(ed->E_ValorUnitario, QStringLiteral("123,45"));
            msg_->Limpar();

            const struct {
                const char* como;
                std::function<void()> fechar;
            } vias[] = {
                {"Escape", [&] { QTest::keyClick(ed, Qt::Key_Escape); }},
                {"Fechar", [&] { ed->BB_Fechar()->click(); }},
                {"fechar a janela", [&] { ed->close(); }},
            };
            for (const auto& v : vias) {
                SCOPED_TRACE(v.como);
                v.fechar();
                QApplication::processEvents();
                EXPECT_EQ(Perguntas(), 1);
                EXPECT_TRUE(ed->isVisible());
                EXPECT_DOUBLE_EQ(Campo(ed, "VLR_ITEM")->AsFloat(), 123.45);
            }

            // With a list open, Escape closes the list alone, wherever it is delivered.
            QComboBox* lista = ed->cb_TipoMovto;
            for (bool naLista : {true, false}) {
                SCOPED_TRACE(naLista ? "na lista" : "no editor");
                lista->showPopup();
                QApplication::processEvents();
                QWidget* aberta = QApplication::activePopupWidget();
                ASSERT_NE(aberta, nullptr);
                QTest::keyClick(naLista ? aberta : static_cast<QWidget*>(ed), Qt::Key_Escape);
                QApplication::processEvents();
                EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
                EXPECT_EQ(Perguntas(), 0);
                EXPECT_TRUE(ed->isVisible());
                EXPECT_DOUBLE_EQ(Campo(ed, "VLR_ITEM")->AsFloat(), 123.45);
            }

            // Saying yes throws the row away.
            msg_->Roteirizar({trmConfirmar});
            QTest::keyClick(ed, Qt::Key_Escape);
            QApplication::processEvents();
            EXPECT_EQ(Perguntas(), 1);
            EXPECT_FALSE(ed->isVisible());
        },
        [&] { frame.TB_IncluirClick(); }));
    EXPECT_EQ(d->ListaDoctoFiscalItem()->DataSetControle()->RecordCount(), 0);

    // An editor left as it opened closes without a question.
    ASSERT_TRUE(NoEditor<TF_CadDoctoFiscalItem>(
        [&](TF_CadDoctoFiscalItem* ed) {
            QTest::keyClick(ed, Qt::Key_Escape);
            QApplication::processEvents();
            EXPECT_FALSE(ed->isVisible());
            EXPECT_EQ(Perguntas(), 0);
        },
        [&] { frame.TB_IncluirClick(); }));
}

TEST_F(EscapeNaoDescarta, TheDocumentWindowAsksBeforeCancellingOrClosing) {
    TF_CadDoctoFiscal* f = AbrirDocto(QStringLiteral("3"));
    f->BB_Incluir()->click();
    ASSERT_EQ(f->TipoOperacao(), toInclusao);
    CampoDocto(f, "COD_FPARTICIPANTE")->SetAsString(QStringLiteral("P01"));
    IncluirItemDocto(f, 50);
    msg_->Limpar();

    f->BB_Fechar()->click();  // "Cancelar"
    EXPECT_EQ(Perguntas(), 1);
    EXPECT_EQ(f->TipoOperacao(), toInclusao);
    f->close();
    EXPECT_EQ(Perguntas(), 1);
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(CampoDocto(f, "VLR_MERC_SERV")->AsCurrency(), Moeda("50,00"));
    EXPECT_EQ(f->FM_DoctoFiscalitem->ListaFilhos()->DataSetControle()->RecordCount(), 1);

    msg_->Roteirizar({trmConfirmar});
    f->BB_Fechar()->click();
    EXPECT_EQ(Perguntas(), 1);
    EXPECT_EQ(f->TipoOperacao(), toBrowser);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from tab_fdocto_fiscal")), QStringLiteral("0"));
}

}  // namespace
