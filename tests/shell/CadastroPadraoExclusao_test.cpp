// Deleting from the standard register window: after a declined confirmation the record page
// still shows the row chosen in the list, and the next confirmation deletes that row.

#include <QPointer>
#include <QPushButton>

#include "TesteCadastro.h"
#include "U_ClientDataSet.h"
#include "U_DBEditVorstal.h"

namespace {

// Opens the parent window over three rows and checks that the deletion acts on the row chosen in
// the list. Roteirizar sets the answer to the coming confirmation before BB_Gravar is clicked,
// first to cancel and then to confirm, within the same deletion. The fixture keeps the window in
// janela_ and deletes it before the base class is torn down.
class CadastroPadraoExclusao : public TesteCadastroBase {
  protected:
    void TearDown() override {
        delete janela_.data();
        TesteCadastroBase::TearDown();
    }
    QPointer<TF_CadPaiTeste> janela_;
};

TEST_F(CadastroPadraoExclusao, ADeclinedConfirmationKeepsTheChosenRowForTheNextOne) {
    SQL(
        QStringLiteral("INSERT INTO tab_tcadpai (cod_tcadpai, des_tcadpai) VALUES "
                       "(1, 'PRIMEIRO'), (2, 'SEGUNDO'), (3, 'TERCEIRO');"));
    TF_CadPaiTeste* f = janela_ = AbrirJanela();
    ASSERT_EQ(f->CDS_Dados()->RecordCount(), 3);
    // The middle row is chosen, so a cursor that slipped to the first or last row would delete the
    // wrong one and show in the final list.
    ASSERT_TRUE(f->CDS_Dados()->Locate(QStringLiteral("COD_TCADPAI"), 2));
    f->BB_Excluir()->click();
    ASSERT_EQ(f->TipoOperacao(), toExclusao);
    EXPECT_EQ(f->E_Descricao->text(), QStringLiteral("SEGUNDO"));

    msg_->Roteirizar({trmCancelar});
    f->BB_Gravar()->click();
    EXPECT_EQ(f->TipoOperacao(), toExclusao);
    EXPECT_EQ(f->E_Descricao->text(), QStringLiteral("SEGUNDO"))
        << "the record page still shows the row being deleted";
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from tab_tcadpai")), QStringLiteral("3"));

    msg_->Roteirizar({trmConfirmar});
    f->BB_Gravar()->click();
    EXPECT_EQ(f->TipoOperacao(), toBrowser);
    EXPECT_EQ(Valor(QStringLiteral("select string_agg(des_tcadpai, ',' order by cod_tcadpai) "
                                   "from tab_tcadpai")),
              QStringLiteral("PRIMEIRO,TERCEIRO"));
    EXPECT_EQ(f->CDS_Dados()->RecordCount(), 2);
}

}  // namespace
