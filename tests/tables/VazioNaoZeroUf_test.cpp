// Editing a state in its register window keeps its area as it was: an area no one gave stays
// empty (it is never stored as zero), a given one keeps its value.

#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>

#include "BancoEsquemaTeste.h"
#include "TesteTabelas.h"
#include "U_CadUf.h"
#include "U_DBEditVorstal.h"

namespace {

// Edits the names of two states through the register window, one with an empty area and one with a
// given area, and checks in tab_fuf that the name changed and the area did not. Both cases run in
// the same open window, one after the other. TearDown puts back both names and empties both areas.
class VazioNaoZeroUf : public TesteJanelaTabela {
  protected:
    void TearDown() override {
        TesteJanelaTabela::TearDown();
        TesteBanco::Executar(
            QStringLiteral("update tab_fuf set nom_uf = 'Acre', qtd_area_km2 = null "
                           "where cod_fuf = 'AC'; "
                           "update tab_fuf set nom_uf = 'Roraima', qtd_area_km2 = null "
                           "where cod_fuf = 'RR'"));
    }
};

TEST_F(VazioNaoZeroUf, EditingAStateKeepsItsArea) {
    // Stored before the window opens, so that the window loads the area along with the state.
    TesteBanco::Executar(
        QStringLiteral("update tab_fuf set qtd_area_km2 = 223644.53 where cod_fuf = 'RR'"));
    struct Caso {
        const char* uf;
        const char* nome;
        const char* area;  // as stored afterwards
    };
    // The area is compared as text: 223644.53 reads back as 223644.530 because the column gives
    // three decimals, and a null shows as '<nulo>'.
    const Caso casos[] = {
        {"AC", "Acre (editado)", "<nulo>"},
        {"RR", "Roraima (editado)", "223644.530"},
    };
    TF_CadUf* f = Abrir<TF_CadUf>();
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.uf);
        ASSERT_TRUE(f->CDS_Dados()->Locate(QStringLiteral("COD_FUF"), QString::fromLatin1(k.uf)));
        f->BB_Alterar()->click();
        ASSERT_EQ(f->TipoOperacao(), toAlteracao);
        f->E_Descricao->setFocus();
        f->E_Descricao->selectAll();
        QTest::keyClicks(f->E_Descricao, QString::fromUtf8(k.nome));
        f->BB_Gravar()->click();
        // The window must be back in browse mode before the next case can locate its state.
        ASSERT_EQ(f->TipoOperacao(), toBrowser);
        // The changed name proves that the save took place, which gives the area check its
        // meaning.
        EXPECT_EQ(BancoEsquemaTeste::Valor(
                      Conexao(), QStringLiteral("select nom_uf from tab_fuf where cod_fuf = '%1'")
                                     .arg(QLatin1String(k.uf))),
                  QString::fromUtf8(k.nome));
        EXPECT_EQ(BancoEsquemaTeste::Valor(
                      Conexao(), QStringLiteral("select qtd_area_km2::text from tab_fuf where "
                                                "cod_fuf = '%1'")
                                     .arg(QLatin1String(k.uf))),
                  QString::fromLatin1(k.area));
    }
}

}  // namespace
