// What a person types into the value editors of the item editor and of the document window: a
// text the field cannot read keeps the keyboard and stops the confirmation or the save however
// it is asked for (the button's mnemonic, a click, Enter), and nothing reaches the row; a point
// typed as the decimal separator is read as meant; a digit past the column's decimals is
// refused where it is seen.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTabWidget>
#include <QTest>
#include <QToolTip>

#include "TesteDoctoFiscalJanela.h"
#include "U_DBEditVorstal.h"
#include "U_FocoCampo.h"

using namespace TesteItensJanela;

namespace {

enum class Via { Atalho, Clique, Enter };

const char* NomeVia(Via v) {
    return v == Via::Atalho ? "Alt" : v == Via::Clique ? "clique" : "Enter";
}

// The texts of the field reports: a letter O for a zero, an exponent, two commas.
const char* const kIlegiveis[] = {"1O0,00", "1O,00", "1e20", "7,5,0", "18,OO"};

class ValoresDigitados : public TesteDoctoFiscalJanela {
  protected:
    static void Ativar(QWidget* Janela) {
        Janela->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Janela));
    }
    // Enters the editor afresh (on its page) and types the text over what it shows; the field's
    // value before the typing in `Antes`.
    static void Digitar(QTabWidget* Paginas, TDBEditVorstal* e, const QString& Texto,
                        QVariant* Antes = nullptr) {
        for (int i = 0; i < Paginas->count(); ++i)
            if (Paginas->widget(i)->isAncestorOf(e))
                Paginas->setCurrentIndex(i);
        Paginas->setFocus();
        QApplication::processEvents();
        e->setFocus();
        QApplication::processEvents();
        if (Antes != nullptr)
            *Antes = e->Field() != nullptr ? e->Field()->Value() : QVariant();
        e->selectAll();
        QTest::keyClicks(e, Texto);
    }
    // Asks the window to go on as the user would: the button's mnemonic, a click on it, or
    // Enter in the editor.
    void Pedir(QWidget* Janela, QPushButton* Botao, Qt::Key Mnemonico, QWidget* Editor, Via v) {
        switch (v) {
            case Via::Atalho:
                QTest::keyClick(Janela, Mnemonico, Qt::AltModifier);
                break;
            case Via::Clique:
                QTest::mouseClick(Botao, Qt::LeftButton);
                break;
            case Via::Enter:
                QTest::keyClick(Editor, Qt::Key_Return);
                break;
        }
        // The mnemonic presses its button and clicks it when the press's timer ends; the
        // editor's word comes queued. Both are in once the button is up and a word is said.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return !Botao->isDown() && !msg_->Mensagens().isEmpty(); }, 10000));
    }
    // Every message since the last clearing says the text cannot be read.
    void EsperarRecusa(const QString& Texto) {
        ASSERT_FALSE(msg_->Mensagens().isEmpty());
        for (const auto& m : msg_->Mensagens())
            EXPECT_TRUE(m.Texto.contains(QStringLiteral("'%1' não é um número válido").arg(Texto)))
                << m.Texto.toStdString();
        msg_->Limpar();
    }
};

TEST_F(ValoresDigitados, AnUnreadableValueKeepsTheItemEditorOpenAndItsFocus) {
    TDoctoFiscal* d = Documento(QStringLiteral("2"));
    TF_FrameBase frame;
    Preparar(frame, d, d->ListaDoctoFiscalItem(), &TDoctoFiscalItem::staticMetaObject,
             &TF_CadDoctoFiscalItem::staticMetaObject);
    ASSERT_TRUE(NoEditor<TF_CadDoctoFiscalItem>(
        [&](TF_CadDoctoFiscalItem* ed) {
            for (const auto& [campo, valor] : ColunasItem(100, 1102))
                Campo(ed, campo)->SetValue(valor);
            Ativar(ed);
            for (TDBEditVorstal* e : {ed->E_ValorUnitario, ed->E_BaseCalcIcms})
                for (const char* texto : kIlegiveis)
                    for (Via v : {Via::Atalho, Via::Clique, Via::Enter}) {
                        SCOPED_TRACE(e->objectName().toStdString() + " " + texto + " " +
                                     NomeVia(v));
                        QVariant antes;
                        msg_->Limpar();
                        Digitar(ed->PC_Dados(), e, QString::fromLatin1(texto), &antes);
                        Pedir(ed, ed->BB_Confirmar(), Qt::Key_C, e, v);
                        EXPECT_TRUE(ed->isVisible());
                        EXPECT_TRUE(e->hasFocus());
                        EXPECT_EQ(e->text(), QString::fromLatin1(texto));
                        EXPECT_EQ(e->Field()->Value(), antes);
                        EsperarRecusa(QString::fromLatin1(texto));
                        Digitar(ed->PC_Dados(), e, QStringLiteral("100,00"));
                    }
            // Once readable, the same mnemonic confirms the item.
            msg_->Limpar();
            QTest::keyClick(ed, Qt::Key_C, Qt::AltModifier);
            EXPECT_TRUE(QTest::qWaitFor([&] { return !ed->isVisible(); }, 10000));
            EXPECT_FALSE(ed->isVisible())
                << (msg_->Mensagens().isEmpty() ? std::string()
                                                : msg_->Mensagens().last().Texto.toStdString());
        },
        [&] { frame.TB_IncluirClick(); }));
    EXPECT_EQ(d->ListaDoctoFiscalItem()->DataSetControle()->RecordCount(), 1);
}

TEST_F(ValoresDigitados, AnUnreadableHeaderValueStopsTheSaveAndNothingIsStored) {
    TF_CadDoctoFiscal* f = AbrirDocto(QStringLiteral("2"));
    f->BB_Incluir()->click();
    ASSERT_EQ(f->TipoOperacao(), toInclusao);
    Ativar(f);
    for (TDBEditVorstal* e : {f->E_ValorFrete, f->E_ValorSeguro, f->E_Abatimento})
        for (const char* texto : kIlegiveis)
            for (Via v : {Via::Atalho, Via::Clique, Via::Enter}) {
                SCOPED_TRACE(e->objectName().toStdString() + " " + texto + " " + NomeVia(v));
                msg_->Limpar();
                Digitar(f->PC_Dados(), e, QString::fromLatin1(texto));
                Pedir(f, f->BB_Gravar(), Qt::Key_G, e, v);
                EXPECT_EQ(f->TipoOperacao(), toInclusao);
                EXPECT_TRUE(e->hasFocus());
                EXPECT_EQ(e->text(), QString::fromLatin1(texto));
                EsperarRecusa(QString::fromLatin1(texto));
                Digitar(f->PC_Dados(), e, QStringLiteral("0,00"));
            }
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from tab_fdocto_fiscal")), QStringLiteral("0"));
}

TEST_F(ValoresDigitados, APointIsReadAsMeantAndAnExtraDecimalIsRefusedInSight) {
    TDoctoFiscal* d = Documento(QStringLiteral("2"));
    TF_FrameBase frame;
    Preparar(frame, d, d->ListaDoctoFiscalItem(), &TDoctoFiscalItem::staticMetaObject,
             &TF_CadDoctoFiscalItem::staticMetaObject);
    ASSERT_TRUE(NoEditor<TF_CadDoctoFiscalItem>(
        [&](TF_CadDoctoFiscalItem* ed) {
            Ativar(ed);
            TDBEditVorstal* e = ed->E_BaseCalcIcms;  // two decimals
            const struct {
                const char* digitado;
                double lido;
                const char* mostrado;  // the text left in the editor
                bool recusaDigito;     // a keystroke was refused in sight
            } casos[] = {
                {"1234.56", 1234.56, "1234.56", false},
                {"1234,56", 1234.56, "1234,56", false},
                {"1.234", 1234, "1.234", false},
                {"1.234,5", 1234.5, "1.234,5", false},
                {"1.234.567,89", 1234567.89, "1.234.567,89", false},
                {"0.5", 0.5, "0.5", false},
                {"12.345", 12345, "12.345", false},
                {"12,345", 12.34, "12,34", true},
                {"1234.567", 1234.56, "1234.56", true},
            };
            for (const auto& c : casos) {
                SCOPED_TRACE(c.digitado);
                QToolTip::hideText();
                Digitar(ed->PC_Dados(), e, QString::fromLatin1(c.digitado));
                EXPECT_EQ(e->text(), QString::fromLatin1(c.mostrado));
                EXPECT_FALSE(e->TextoPendente());
                EXPECT_DOUBLE_EQ(e->Field()->AsFloat(), c.lido);
                EXPECT_EQ(QToolTip::isVisible() &&
                              QToolTip::text().contains(QStringLiteral("casas decimais")),
                          c.recusaDigito)
                    << QToolTip::text().toStdString();
            }
            QToolTip::hideText();
        },
        [&] { frame.TB_IncluirClick(); }));
}

// A rate showing its zero ("0,0000", four decimals) clicked into, whether the editor had the
// keyboard or not and wherever the click lands, takes "10" as ten: the digits replace the zero
// instead of going past its decimals.
TEST_F(ValoresDigitados, ARateClickedIntoTakesTheDigitsTyped) {
    TDoctoFiscal* d = Documento(QStringLiteral("2"));
    TF_FrameBase frame;
    Preparar(frame, d, d->ListaDoctoFiscalItem(), &TDoctoFiscalItem::staticMetaObject,
             &TF_CadDoctoFiscalItem::staticMetaObject);
    ASSERT_TRUE(NoEditor<TF_CadDoctoFiscalItem>(
        [&](TF_CadDoctoFiscalItem* ed) {
            Ativar(ed);
            TDBEditVorstal* e = ed->E_AliqIcms;
            for (const bool comFoco : {false, true})
                for (const char* onde : {"fim", "meio", "inicio"}) {
                    SCOPED_TRACE(std::string(comFoco ? "com foco, " : "sem foco, ") + onde);
                    e->Field()->SetValue(0.0);
                    FocoCampo::Focar(comFoco ? static_cast<QWidget*>(e) : ed->E_ValorUnitario);
                    QApplication::processEvents();
                    ASSERT_EQ(e->text(), QStringLiteral("0,0000"));
                    const QRect r = e->rect();
                    const QPoint ponto = QLatin1String(onde) == QLatin1String("fim")
                                             ? QPoint(r.right() - 3, r.center().y())
                                         : QLatin1String(onde) == QLatin1String("meio")
                                             ? r.center()
                                             : QPoint(r.left() + 3, r.center().y());
                    QTest::mouseClick(e, Qt::LeftButton, Qt::NoModifier, ponto);
                    // The selection the focus makes is taken again once the click is handled.
                    QApplication::processEvents();
                    QTest::keyClicks(e, QStringLiteral("10"));
                    EXPECT_FALSE(e->TextoPendente()) << e->text().toStdString();
                    EXPECT_DOUBLE_EQ(e->Field()->AsFloat(), 10.0) << e->text().toStdString();
                    ed->E_ValorUnitario->setFocus();
                    QApplication::processEvents();
                    EXPECT_EQ(e->text(), QStringLiteral("10,0000"));
                }
        },
        [&] { frame.TB_IncluirClick(); }));
}

}  // namespace
