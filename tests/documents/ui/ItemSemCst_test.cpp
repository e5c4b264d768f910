// Confirming an item without its ICMS situation (or, carrying IPI, without its IPI situation) is
// refused naming the field, as the other required fields are; every such refusal puts the
// keyboard in the field it names, on the page that holds it.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTabWidget>
#include <QTest>

#include "TesteDoctoFiscalJanela.h"
#include "U_DBEditVorstal.h"
#include "U_LookupComboVorstal.h"

using namespace TesteItensJanela;

namespace {

class ItemSemCst : public TesteDoctoFiscalJanela {};

TEST_F(ItemSemCst, RefusedNamingTheFieldWithTheKeyboardOnIt) {
    TDoctoFiscal* d = Documento(QStringLiteral("2"));
    TF_FrameBase frame;
    Preparar(frame, d, d->ListaDoctoFiscalItem(), &TDoctoFiscalItem::staticMetaObject,
             &TF_CadDoctoFiscalItem::staticMetaObject);
    ASSERT_TRUE(NoEditor<TF_CadDoctoFiscalItem>(
        [&](TF_CadDoctoFiscalItem* ed) {
            ed->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(ed));
            const struct {
                const char* faltando;
                QList<std::pair<const char*, QVariant>> valores;  // over a good item's
                const char* mensagem;
                QWidget* controle;
                QWidget* pagina;
            } casos[] = {
                {"CST do ICMS",
                 {{"COD_FCST_ICMS", QVariant()}},
                 "Código da Situação Tributária do ICMS - Obrigatório(a)!",
                 ed->CB_CSTICMS,
                 ed->TS_ICMS},
                {"CST do IPI com IPI",
                 {{"VLR_BASE_CALC_IPI", 100.0}, {"ALQ_IPI", 10.0}, {"VLR_IPI", 10.0}},
                 "Código da Situação Tributária do IPI - Obrigatório(a)!",
                 ed->lcc_CodSitTrib,
                 ed->TS_IPI},
                {"CST do PIS",
                 {{"COD_FCST_PIS", QVariant()}},
                 "Código da Situação Tributária do PIS - Obrigatório(a)!",
                 ed->lcc_CodSitTribPis,
                 ed->TS_PisCofins},
                // The document is regular: its product and quantity are asked as well.
                {"Produto",
                 {{"COD_FPRODUTO", QVariant()}},
                 "Código do Produto ou Serviço - Obrigatório(a)!",
                 ed->E_Produto,
                 ed->PC_Dados()->widget(0)},
                {"Quantidade",
                 {{"QTD_ITEM", 0.0}},
                 "Qtde do Item - Obrigatório(a)!",
                 ed->E_Quantidade,
                 ed->PC_Dados()->widget(0)},
            };
            for (const auto& c : casos) {
                SCOPED_TRACE(c.faltando);
                for (const auto& [campo, valor] : ColunasItem(100, 1102) + c.valores)
                    Campo(ed, campo)->SetValue(valor);
                // Another page than the field's is on show.
                ed->PC_Dados()->setCurrentWidget(c.pagina == ed->PC_Dados()->widget(0)
                                                     ? ed->TS_PisCofins
                                                     : ed->PC_Dados()->widget(0));
                ed->BB_Confirmar()->setFocus();
                msg_->Limpar();
                ed->BB_Confirmar()->click();
                QApplication::processEvents();
                EXPECT_TRUE(ed->isVisible());
                ASSERT_FALSE(msg_->Mensagens().isEmpty());
                EXPECT_EQ(msg_->Mensagens().last().Texto, QString::fromUtf8(c.mensagem));
                EXPECT_EQ(ed->PC_Dados()->currentWidget(), c.pagina);
                EXPECT_TRUE(c.controle->hasFocus())
                    << (QApplication::focusWidget()
                            ? QApplication::focusWidget()->objectName().toStdString()
                            : std::string("nenhum"));
                for (const auto& [campo, valor] : c.valores)
                    Campo(ed, campo)->SetValue(QVariant());
                for (const auto& [campo, valor] : ColunasItem(100, 1102))
                    Campo(ed, campo)->SetValue(valor);
            }
            // Without IPI no IPI situation is asked; with both situations the item goes.
            for (const auto& [campo, valor] : ColunasItem(100, 1102))
                Campo(ed, campo)->SetValue(valor);
            ed->BB_Confirmar()->click();
            EXPECT_FALSE(ed->isVisible()) << msg_->Mensagens().last().Texto.toStdString();
        },
        [&] { frame.TB_IncluirClick(); }));
    EXPECT_EQ(d->ListaDoctoFiscalItem()->DataSetControle()->RecordCount(), 1);
}

}  // namespace
