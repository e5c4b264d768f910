// The tax-situation windows (ICMS and PIS) driven offscreen.

#include <gtest/gtest.h>

#include <QTest>

#include "TesteTabelas.h"
#include "U_CadCstIcms.h"
#include "U_CadCstPis.h"
#include "U_ComboVorstal.h"
#include "U_DBDateTimeEditVorstal.h"
#include "U_DBEditVorstal.h"
#include "U_DataSetTableModel.h"

namespace {

using CadCstJanela = TesteJanelaTabela;

// Opens the two tax-situation windows, starts an inclusion in each and checks titles, list
// columns, the origin choices, the locked server date and the length of the code field. Neither
// test saves, so no rows have to be removed.
TEST_F(CadCstJanela, IcmsWindowOffersTheNineOriginsAndTakesTheServerDate) {
    TF_CadCstIcms* f = Abrir<TF_CadCstIcms>();
    EXPECT_EQ(f->windowTitle(),
              QStringLiteral("Módulo de Cadastro de Código de Situação Tributária do ICMS"));
    ASSERT_EQ(f->CB_Origem->count(), 9);
    // Joining the one-character values checks their order as well as the set.
    EXPECT_EQ(f->CB_Origem->Values().join(QString()), QStringLiteral("012345678"));
    EXPECT_EQ(f->ModeloLista()->columnCount(), 4);

    f->BB_Incluir()->click();
    EXPECT_EQ(f->DTE_Data->text(),
              TesteTabelas::DataSaoPaulo().toString(QStringLiteral("dd/MM/yyyy")));
    EXPECT_FALSE(f->DTE_Data->isEnabled());
    EXPECT_EQ(f->E_Codigo->maxLength(), 3);
}

TEST_F(CadCstJanela, PisWindowListsCodeDescriptionAndDate) {
    TF_CadCstPis* f = Abrir<TF_CadCstPis>();
    EXPECT_EQ(f->windowTitle(),
              QStringLiteral("Módulo de Cadastro de Código de Situação Tributária do Pis"));
    EXPECT_EQ(f->CDS_Dados()->RecordCount(), 33);
    EXPECT_EQ(f->ModeloLista()->columnCount(), 3);
    f->BB_Incluir()->click();
    f->E_Codigo->setFocus();
    // The "1" and "2" are taken, the "x" is refused as no digit, and the "3" no longer fits.
    QTest::keyClicks(f->E_Codigo, QStringLiteral("1x23"));
    EXPECT_EQ(f->E_Codigo->text(), QStringLiteral("12")) << "two digits";
}

}  // namespace
