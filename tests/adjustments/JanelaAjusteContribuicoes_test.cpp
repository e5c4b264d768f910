// The PIS/COFINS adjustment window offscreen: the type rule over the two natures, the detail
// editor's computed values and its account lookup of the adjustment's accounting year.

#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>

#include "TesteAjustesContribuicoes.h"
#include "TesteTabelas.h"
#include "U_CadMovAjusteContribuicoes.h"
#include "U_DBEditVorstal.h"
#include "U_FrameBase.h"
#include "U_LookupComboVorstal.h"

using namespace TesteAjustesContribuicoes;

namespace {

// Drives the adjustment window and its detail editor against real tables and reads the results
// back from dataset fields and widgets. The fixture stores two accounting years, each with its own
// account mask and one account, so a lookup that ignored the adjustment's date would show an
// account of the wrong year. The first test writes the type field and watches which nature combo
// opens and which nature is emptied. The second dates the adjustment in March 2024, opens the
// detail editor through the frame, and checks the amounts its exit handlers compute and the single
// account its lookup lists.
class JanelaAjusteContribuicoes : public TesteJanelaTabela {
  protected:
    void SetUp() override {
        TesteBanco::Executar(
            SQLLimparContribuicoes() + QLatin1Char(';') + TesteAjustes::SQLCadastros() +
            QStringLiteral(
                ";DELETE FROM tab_conta_contabil WHERE cod_fcontribuinte = '%1';"
                "DELETE FROM tab_exercicio_contabil WHERE cod_fcontribuinte = '%1';"
                "INSERT INTO tab_exercicio_contabil (cod_fcontribuinte, cod_exercicio_contabil, "
                "dta_vigencia, msk_conta_contabil, msk_centro_custo, cnpj_licenca) VALUES "
                "('%1', 2024, date '2024-01-01', '9.9.99.999', '99.99', '%2'), "
                "('%1', 2025, date '2025-01-01', '9.99.9999', null, '%2');"
                "INSERT INTO tab_conta_contabil (cod_fcontribuinte, cod_conta_contabil, "
                "cod_exercicio_contabil, des_conta_contabil, des_num_conta_contabil, "
                "des_num_reduzido, cnpj_licenca) VALUES "
                "('%1', 10, 2024, 'Caixa Geral', '1102005', '00010', '%2'), "
                "('%1', 11, 2025, 'Banco Conta Movimento', '1020001', '00011', '%2')")
                .arg(kContribuinte, kLicenca));
        TesteJanelaTabela::SetUp();
    }
    void TearDown() override {
        // The base fixture is taken down first and the rows are removed afterwards, the reverse of
        // SetUp.
        TesteJanelaTabela::TearDown();
        TesteBanco::Executar(
            SQLLimparContribuicoes() +
            QStringLiteral(";DELETE FROM tab_conta_contabil WHERE cod_fcontribuinte = '%1';"
                           "DELETE FROM tab_exercicio_contabil WHERE cod_fcontribuinte = '%1'")
                .arg(kContribuinte));
    }
    static TField* Campo(TF_CadMovAjusteContribuicoes* f, const char* nome) {
        return f->CDS_Dados()->FieldByName(QString::fromLatin1(nome));
    }
};

}  // namespace

TEST_F(JanelaAjusteContribuicoes, TheTypeOpensOneNatureAndClearsTheOther) {
    auto* f = Abrir<TF_CadMovAjusteContribuicoes>();
    f->BB_Incluir()->click();
    ASSERT_EQ(f->TipoOperacao(), toInclusao);
    // A new record has no type yet, so neither nature can be chosen.
    EXPECT_FALSE(f->CB_NatBase->isEnabled());
    EXPECT_FALSE(f->CB_ContribRecolher->isEnabled());
    EXPECT_TRUE(Campo(f, "COD_FNAT_BC_CRED")->IsNull());
    EXPECT_TRUE(Campo(f, "COD_FNAT_CONT_REC")->IsNull());
    EXPECT_FALSE(f->E_VLR_AJ_PIS->isEnabled());
    EXPECT_EQ(Campo(f, "COD_FCONTRIBUINTE")->AsString(), kContribuinte);

    // Type, natures typed before it, natures expected after it, and which combo is open.
    const struct {
        const char* tipo;
        qint64 credito, contribuicao;
        bool creditoNulo, contribuicaoNula, creditoAberto;
    } casos[] = {
        {"1", 4, 0, false, true, true},
        {"0", 0, 51, true, false, false},
        {"1", 7, 0, false, true, true},
    };
    // The passes share one record, so each starts from the type and nature the previous one left:
    // credits, then contributions, then credits again.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tipo);
        Campo(f, "FLG_TIPO_AJ")->SetAsString(QString::fromLatin1(c.tipo));
        // Zero means there is no nature to write. The nature is written after the type, because
        // changing the type empties the opposite one.
        if (c.credito != 0)
            Campo(f, "COD_FNAT_BC_CRED")->SetAsInteger(c.credito);
        if (c.contribuicao != 0)
            Campo(f, "COD_FNAT_CONT_REC")->SetAsInteger(c.contribuicao);
        EXPECT_EQ(f->CB_NatBase->isEnabled(), c.creditoAberto);
        EXPECT_EQ(f->CB_ContribRecolher->isEnabled(), !c.creditoAberto);
        EXPECT_FALSE(f->E_VLR_BC_AJ_COFINS->isEnabled());
    }
    // Switching to contributions clears the credit nature; back to credits, the contribution's.
    Campo(f, "FLG_TIPO_AJ")->SetAsString(QStringLiteral("0"));
    // The last pass left credit nature 7 in the record, so a null here can only come from the
    // change of type.
    EXPECT_TRUE(Campo(f, "COD_FNAT_BC_CRED")->IsNull());
    Campo(f, "COD_FNAT_CONT_REC")->SetAsInteger(51);
    Campo(f, "FLG_TIPO_AJ")->SetAsString(QStringLiteral("1"));
    EXPECT_TRUE(Campo(f, "COD_FNAT_CONT_REC")->IsNull());
    EXPECT_TRUE(f->CB_NatBase->isEnabled());
}

TEST_F(JanelaAjusteContribuicoes, DetailValuesAndAccountsOfTheYear) {
    auto* f = Abrir<TF_CadMovAjusteContribuicoes>();
    f->BB_Incluir()->click();
    Campo(f, "FLG_TIPO_AJ")->SetAsString(QStringLiteral("0"));
    // The date must be set before the editor opens: the accounting year checked below, 2024,
    // follows from it.
    Campo(f, "DTA_AJ")->SetAsDate(QDate(2024, 3, 15));
    EXPECT_TRUE(NoEditor(
        [](TF_CadContribCredAjApurDet* ed) {
            // Base 1.000,00 at 1,65 %: 16,50.
            CampoEditor(ed, "VLR_BC_PIS")->SetAsFloat(1000);
            CampoEditor(ed, "ALQ_PIS")->SetAsFloat(1.65);
            // The exit handler is called directly, because writing the fields from code never
            // moves the focus out of an editor.
            ed->E_BaseCalcPisExit();
            EXPECT_EQ(CampoEditor(ed, "VLR_PIS")->AsCurrency(), Currency::FromString("16,5"));
            EXPECT_EQ(ed->E_ValorPis->text(), QStringLiteral("16,50"));
            // A typed value stays when the rate changes; emptied, it is computed again.
            CampoEditor(ed, "VLR_PIS")->SetAsFloat(17);
            // At 2 % the base gives 20,00, so the 17,00 expected next shows that a filled value is
            // left alone.
            CampoEditor(ed, "ALQ_PIS")->SetAsFloat(2);
            ed->E_BaseCalcPisExit();
            EXPECT_EQ(CampoEditor(ed, "VLR_PIS")->AsCurrency(), Currency::FromDouble(17));
            CampoEditor(ed, "VLR_PIS")->Clear();
            ed->E_BaseCalcPisExit();
            EXPECT_EQ(CampoEditor(ed, "VLR_PIS")->AsCurrency(), Currency::FromDouble(20));
            // COFINS alike, ties to even: 0,125 gives 0,12, 0,135 gives 0,14.
            CampoEditor(ed, "VLR_BC_COFINS")->SetAsFloat(12.5);
            CampoEditor(ed, "ALQ_COFINS")->SetAsFloat(1);
            ed->E_BaseCalculoCofinsExit();
            // 12,50 at 1 % is exactly 0,125. Rounding halves up would give 0,13, so this is the
            // case that tells the two rounding rules apart.
            EXPECT_EQ(CampoEditor(ed, "VLR_COFINS")->AsCurrency(), Currency::FromString("0,12"));
            // Zero counts as empty here, as null does for PIS above. With 0,12 still in the field,
            // the new base would not change it.
            CampoEditor(ed, "VLR_COFINS")->SetAsFloat(0);
            CampoEditor(ed, "VLR_BC_COFINS")->SetAsFloat(13.5);
            ed->E_BaseCalculoCofinsExit();
            EXPECT_EQ(CampoEditor(ed, "VLR_COFINS")->AsCurrency(), Currency::FromString("0,14"));

            // The accounts of the year in force at 15/03/2024, with their masked numbers.
            EXPECT_EQ(ed->ExercicioAjuste(), 2024);
            TLookupComboVorstal* c = ed->LookupComboVorstal3;
            c->setFocus();
            QTest::keyClicks(c, QStringLiteral("%"));
            QTest::keyClick(c, Qt::Key_Return);
            QStringList contas;
            // Only items holding the separator are accounts. Sections 0 to 1 keep the masked
            // number and the description and drop whatever follows a second separator.
            for (const QString& item : c->Items())
                if (item.contains(QLatin1String(" - ")))
                    contas << item.section(QStringLiteral(" - "), 0, 1);
            // The stored 1102005 appears through the 2024 mask as 1.1.02.005. Comparing the whole
            // list also proves that account 11 of 2025 is left out.
            EXPECT_EQ(contas, QStringList{QStringLiteral("1.1.02.005 - Caixa Geral")});
            c->hidePopup();
            EXPECT_EQ(CampoEditor(ed, "COD_FCONTRIBUINTE")->AsString(), kContribuinte);
        },
        [f] { f->FRM_DetalheAjuste->TB_IncluirClick(); }));
}
