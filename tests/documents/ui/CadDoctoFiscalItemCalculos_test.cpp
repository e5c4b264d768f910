// The goods item editor's calculators: base, rate and value of each tax completed on leaving a
// base or rate editor (only when the column changed), the system's rounding, and the DIFAL
// shares.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFocusEvent>
#include <QTabWidget>
#include <QTest>

#include "TesteItensJanela.h"
#include "U_CadDoctoFiscalItem.h"
#include "U_DBEditVorstal.h"
#include "U_DoctoFiscalItem.h"

namespace {

class CadDoctoFiscalItemCalculos : public TesteItensJanelaBase {
  protected:
    // Runs the action on a new goods item of an entry document.
    void NovoItem(const std::function<void(TF_CadDoctoFiscalItem*)>& Acao) {
        TDoctoFiscal* d = Documento(QStringLiteral("2"));
        TF_FrameBase frame;
        Preparar(frame, d, d->ListaDoctoFiscalItem(), &TDoctoFiscalItem::staticMetaObject,
                 &TF_CadDoctoFiscalItem::staticMetaObject);
        ASSERT_TRUE(NoEditor<TF_CadDoctoFiscalItem>(Acao, [&] { frame.TB_IncluirClick(); }));
    }
};

struct Caso {
    const char* descricao;
    // Columns set (as typed) before leaving the editor.
    QList<std::pair<const char*, double>> valores;
    const char* deixado;  // the editor left
    QList<std::pair<const char*, double>> esperado;
};

TDBEditVorstal* Editor(TF_CadDoctoFiscalItem* f, const char* nome) {
    return f->findChild<TDBEditVorstal*>(QString::fromLatin1(nome));
}

TEST_F(CadDoctoFiscalItemCalculos, LeavingABaseOrRateEditorCompletesTheTaxOfANewItem) {
    const Caso casos[] = {
        {"PIS base defaults to the item value",
         {{"VLR_ITEM", 1000}, {"VLR_BASE_CALC_PIS", 0}, {"ALQ_PIS", 1.65}, {"VLR_PIS", 0}},
         "E_AliqPis",
         {{"VLR_BASE_CALC_PIS", 1000}, {"VLR_PIS", 16.5}}},
        {"ICMS rate from the value",
         {{"VLR_BASE_CALC_ICMS", 1000}, {"ALQ_ICMS", 0}, {"VLR_ICMS", 18}},
         "E_BaseCalcIcms",
         {{"ALQ_ICMS", 1.8}, {"VLR_ICMS", 18}}},
        {"a rate overwrites the value", {{"ALQ_ICMS", 12}}, "E_AliqIcms", {{"VLR_ICMS", 120}}},
        {"ICMS has no base default",
         {{"VLR_ITEM", 1000}, {"VLR_BASE_CALC_ICMS", 0}, {"ALQ_ICMS", 7}, {"VLR_ICMS", 0}},
         "E_AliqIcms",
         {{"VLR_BASE_CALC_ICMS", 0}, {"VLR_ICMS", 0}}},
        {"a negative value is never replaced",
         {{"VLR_BASE_CALC_IPI", 100}, {"ALQ_IPI", 10}, {"VLR_IPI", -1}},
         "E_AliqIpi",
         {{"VLR_IPI", -1}}},
        {"2,675 rounds to the even 2,67 (double arithmetic)",
         {{"VLR_BASE_CALC_ICMS", 1000}, {"ALQ_ICMS", 0.2675}, {"VLR_ICMS", 0}},
         "E_AliqIcms",
         {{"VLR_ICMS", 2.67}}},
        {"0,125 -> 0,12",
         {{"VLR_BASE_CALC_ICMS", 100}, {"ALQ_ICMS", 0.125}, {"VLR_ICMS", 0}},
         "E_AliqIcms",
         {{"VLR_ICMS", 0.12}}},
        {"0,135 -> 0,14", {{"ALQ_ICMS", 0.135}}, "E_AliqIcms", {{"VLR_ICMS", 0.14}}},
        {"0,1251 is cut to 0,125 first -> 0,12",
         {{"ALQ_ICMS", 0.1251}},
         "E_AliqIcms",
         {{"VLR_ICMS", 0.12}}},
        {"COFINS and FCP ST on their own columns",
         {{"VLR_ITEM", 200}, {"ALQ_COFINS", 7.6}, {"VLR_BCFCPST", 50}, {"ALQ_FCPST", 2}},
         "E_BaseCalcCofins",
         {{"VLR_BASE_CALC_COFINS", 200}, {"VLR_COFINS", 15.2}, {"VLR_FCPST", 0}}},
        {"", {}, "E_AliqFcpSt", {{"VLR_FCPST", 1}}},
        {"DIFAL shares",
         {{"VLR_BASE_CALC_ICMS_DIF", 1000},
          {"ALQ_ICMS", 18},
          {"ALQ_ICMS_DIF", 12},
          {"ALQ_RECOLHIMENTO_DIFAL", 40},
          {"ALQ_RECOLHIMENTO_DIFAL_DEST", 60}},
         "E_AliqRecolhimentoDestino",
         {{"VLR_DIFAL", 24}, {"VLR_DIFAL_DEST", 36}}},
        {"DIFAL with the rates swapped",
         {{"ALQ_ICMS", 12}, {"ALQ_ICMS_DIF", 18}},
         "E_AliqIcmsDifal",
         {{"VLR_DIFAL", -24}, {"VLR_DIFAL_DEST", -36}}},
        {"poverty fund, unrounded",
         {{"ALQ_FUNDO_POBREZA", 2.5}},
         "E_AliqFundoPobreza",
         {{"VLR_FUNDO_POBREZA", 25}}},
        {"PIS and COFINS bases default to the gross value net of the discount",
         {{"VLR_ITEM", 1000},
          {"VLR_DESCONTO", 100},
          {"VLR_BASE_CALC_PIS", 0},
          {"VLR_PIS", 0},
          {"VLR_BASE_CALC_COFINS", 0},
          {"VLR_COFINS", 0}},
         "E_AliqPis",
         {{"VLR_BASE_CALC_PIS", 900}, {"VLR_PIS", 14.85}}},
        {"", {}, "E_AliqCofins", {{"VLR_BASE_CALC_COFINS", 900}, {"VLR_COFINS", 68.4}}},
    };
    NovoItem([&](TF_CadDoctoFiscalItem* f) {
        for (const Caso& c : casos) {
            for (const auto& [campo, valor] : c.valores)
                Campo(f, campo)->SetAsFloat(valor);
            TDBEditVorstal* e = Editor(f, c.deixado);
            ASSERT_NE(e, nullptr) << c.deixado;
            f->EditorDeixado(e);
            for (const auto& [campo, valor] : c.esperado)
                EXPECT_NEAR(Campo(f, campo)->AsFloat(), valor, 1e-9)
                    << c.descricao << ": " << campo;
        }
        // The editor's own focus loss runs the same rule; a list taking the focus does not.
        Campo(f, "VLR_BASE_CALC_IPI")->SetAsFloat(100);
        Campo(f, "ALQ_IPI")->SetAsFloat(5);
        Campo(f, "VLR_IPI")->SetAsFloat(0);
        QFocusEvent lista(QEvent::FocusOut, Qt::PopupFocusReason);
        QApplication::sendEvent(f->E_AliqIpi, &lista);
        EXPECT_DOUBLE_EQ(Campo(f, "VLR_IPI")->AsFloat(), 0);
        QFocusEvent tab(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(f->E_AliqIpi, &tab);
        EXPECT_DOUBLE_EQ(Campo(f, "VLR_IPI")->AsFloat(), 5);
    });
}

TEST_F(CadDoctoFiscalItemCalculos, InAlterationOnlyAChangedColumnComputes) {
    TDoctoFiscal* d = Documento(QStringLiteral("2"));
    TListaFilhos* itens = d->ListaDoctoFiscalItem();
    // A stored-like row whose ICMS and PIS disagree with their rates.
    itens->IncluirFilho();
    TClientDataSet* ds = itens->DataSetControle();
    const QList<std::pair<const char*, double>> linha = {{"COD_FDOCTO_FISCAL_ITEM", 1},
                                                         {"VLR_ITEM", 1000},
                                                         {"VLR_BASE_CALC_ICMS", 1000},
                                                         {"ALQ_ICMS", 12},
                                                         {"VLR_ICMS", 50},
                                                         {"VLR_BASE_CALC_PIS", 0},
                                                         {"ALQ_PIS", 1.65},
                                                         {"VLR_PIS", 3}};
    for (const auto& [campo, valor] : linha)
        ds->FieldByName(QLatin1String(campo))->SetAsFloat(valor);
    ds->Post();
    TF_FrameBase frame;
    Preparar(frame, d, itens, &TDoctoFiscalItem::staticMetaObject,
             &TF_CadDoctoFiscalItem::staticMetaObject);
    ASSERT_TRUE(NoEditor<TF_CadDoctoFiscalItem>(
        [&](TF_CadDoctoFiscalItem* f) {
            ASSERT_EQ(f->TipoOperacao(), toAlteracao);
            f->EditorDeixado(f->E_AliqIcms);
            f->EditorDeixado(f->E_BaseCalcIcms);
            f->EditorDeixado(f->E_AliqPis);
            EXPECT_DOUBLE_EQ(Campo(f, "VLR_ICMS")->AsFloat(), 50);
            EXPECT_DOUBLE_EQ(Campo(f, "VLR_PIS")->AsFloat(), 3);
            // Typed and typed back: still the loaded value.
            Campo(f, "ALQ_ICMS")->SetAsFloat(7);
            Campo(f, "ALQ_ICMS")->SetAsFloat(12);
            f->EditorDeixado(f->E_AliqIcms);
            EXPECT_DOUBLE_EQ(Campo(f, "VLR_ICMS")->AsFloat(), 50);
            // A changed rate computes.
            Campo(f, "ALQ_PIS")->SetAsFloat(0.65);
            f->EditorDeixado(f->E_AliqPis);
            EXPECT_DOUBLE_EQ(Campo(f, "VLR_BASE_CALC_PIS")->AsFloat(), 1000);
            EXPECT_DOUBLE_EQ(Campo(f, "VLR_PIS")->AsFloat(), 6.5);
            // Leaving a value editor never computes.
            Campo(f, "VLR_ICMS")->SetAsFloat(1);
            f->EditorDeixado(f->E_ValorIcms);
            EXPECT_DOUBLE_EQ(Campo(f, "VLR_ICMS")->AsFloat(), 1);
        },
        [&] { frame.TB_AlterarClick(); }));
}

TEST_F(CadDoctoFiscalItemCalculos, ARateTypedAfterAClickReplacesTheRateShown) {
    // Clicking after "0,0000" and typing used to join the digits to its decimals ("0,000010"),
    // which the field kept as 0,0000 with no word: the rate editors select their whole text on
    // entry, by a click as by the keyboard.
    NovoItem([&](TF_CadDoctoFiscalItem* f) {
        Campo(f, "VLR_ITEM")->SetAsFloat(1000);
        f->activateWindow();
        for (TDBEditVorstal* e : {f->E_AliqIpi, f->E_AliqIcms}) {
            SCOPED_TRACE(e->objectName().toStdString());
            e->Field()->SetAsFloat(0);
            f->PC_Dados()->setCurrentWidget(e->parentWidget());
            QApplication::processEvents();
            ASSERT_TRUE(e->isVisible());
            ASSERT_EQ(e->text(), QStringLiteral("0,0000"));
            QTest::mouseClick(e, Qt::LeftButton, {}, QPoint(e->width() - 4, e->height() / 2));
            QApplication::processEvents();
            ASSERT_TRUE(e->hasFocus());
            EXPECT_EQ(e->selectedText(), e->text());
            QTest::keyClicks(e, QStringLiteral("10"));
            f->E_Quantidade->setFocus();
            QApplication::processEvents();
            EXPECT_DOUBLE_EQ(e->Field()->AsFloat(), 10);
        }
        // Leaving the IPI rate completed the tax on the item's value.
        EXPECT_DOUBLE_EQ(Campo(f, "VLR_BASE_CALC_IPI")->AsFloat(), 1000);
        EXPECT_DOUBLE_EQ(Campo(f, "VLR_IPI")->AsFloat(), 100);
    });
}

TEST_F(CadDoctoFiscalItemCalculos, AValueTypedAfterAClickReplacesItAndKeepsItsColumnsCents) {
    // Clicking into "270,00" and typing "270" used to give 270,0027, stored 270,00 while the
    // header summed the four decimals: a value editor selects its text on entry and takes no
    // more decimals than its column keeps.
    NovoItem([&](TF_CadDoctoFiscalItem* f) {
        f->activateWindow();
        const auto clicar = [](TDBEditVorstal* e) {
            QTest::mouseClick(e, Qt::LeftButton, {}, QPoint(e->width() - 4, e->height() / 2));
            QApplication::processEvents();
        };
        for (TDBEditVorstal* e : {f->E_ValorIcms, f->edtVLR_FRETE, f->edtVLR_SEGURO}) {
            SCOPED_TRACE(e->objectName().toStdString());
            e->Field()->SetAsFloat(270);
            for (int i = 0; i < f->PC_Dados()->count(); ++i)
                if (f->PC_Dados()->widget(i)->isAncestorOf(e))
                    f->PC_Dados()->setCurrentIndex(i);
            f->E_Quantidade->setFocus();
            QApplication::processEvents();
            clicar(e);
            ASSERT_TRUE(e->hasFocus());
            EXPECT_EQ(e->selectedText(), QStringLiteral("270,00"));
            QTest::keyClicks(e, QStringLiteral("270"));
            EXPECT_EQ(e->Field()->AsCurrency(), Currency::FromString(QStringLiteral("270")));

            // A second click places the cursor: the user appends, up to the column's cents.
            f->E_Quantidade->setFocus();
            QApplication::processEvents();
            clicar(e);
            clicar(e);
            EXPECT_FALSE(e->hasSelectedText());
            QTest::keyClicks(e, QStringLiteral("1"));
            EXPECT_EQ(e->text(), QStringLiteral("270,00"));
            QTest::keyClick(e, Qt::Key_Backspace);
            QTest::keyClicks(e, QStringLiteral("5"));
            EXPECT_EQ(e->text(), QStringLiteral("270,05"));
            EXPECT_EQ(e->Field()->AsCurrency(), Currency::FromString(QStringLiteral("270,05")));
        }
    });
}

}  // namespace
