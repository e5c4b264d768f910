// Editing an NCM in its register window keeps an empty IPI rate empty: "not taxed" (NT) is not
// a rate of zero.

#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>

#include "BancoEsquemaTeste.h"
#include "TesteTabelas.h"
#include "U_CadTIPI.h"
#include "U_DBEditVorstal.h"

namespace {

// Drives the TIPI register window as a user would: it locates one NCM, changes only its unit,
// saves, and reads the row back. Campo queries tab_ftipi directly, so the checks see what was
// stored and not what the window shows. TearDown restores the row, which the save really changes.
class VazioNaoZeroNcm : public TesteJanelaTabela {
  protected:
    void TearDown() override {
        TesteJanelaTabela::TearDown();
        TesteBanco::Executar(
            QStringLiteral("update tab_ftipi set cod_unidade = 'UN', alq_ipi = null "
                           "where cod_fncm = '01012100' and cod_ftipi = 0"));
    }

    QString Campo(const QString& expressao) {
        return BancoEsquemaTeste::Valor(
            Conexao(), QStringLiteral("select %1 from tab_ftipi where cod_fncm = '01012100' "
                                      "and cod_ftipi = 0")
                           .arg(expressao));
    }
};

TEST_F(VazioNaoZeroNcm, EditingAnUntaxedNcmKeepsItsRateEmpty) {
    // The rate must be null beforehand, or the last check would prove nothing.
    ASSERT_EQ(Campo(QStringLiteral("coalesce(alq_ipi::text, '<nulo>')")), QStringLiteral("<nulo>"));
    TF_CadTIPI* f = Abrir<TF_CadTIPI>();
    ASSERT_TRUE(f->CDS_Dados()->Locate(QStringLiteral("COD_FNCM"), QStringLiteral("01012100")));
    ASSERT_EQ(f->CDS_Dados()->FieldByName(QStringLiteral("COD_FTIPI"))->AsInteger(), 0);
    f->BB_Alterar()->click();
    ASSERT_EQ(f->TipoOperacao(), toAlteracao);
    f->E_Unidade->setFocus();
    f->E_Unidade->selectAll();
    QTest::keyClicks(f->E_Unidade, QStringLiteral("KG"));
    f->BB_Gravar()->click();
    ASSERT_EQ(f->TipoOperacao(), toBrowser);
    // The new unit proves that the save reached the row, so the null rate below is not just an
    // edit that never happened.
    EXPECT_EQ(Campo(QStringLiteral("cod_unidade")), QStringLiteral("KG"));
    EXPECT_EQ(Campo(QStringLiteral("coalesce(alq_ipi::text, '<nulo>')")), QStringLiteral("<nulo>"));
}

}  // namespace
