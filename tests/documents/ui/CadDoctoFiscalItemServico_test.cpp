// The service item editor: the taxpayer's PIS/COFINS rates of a new item by the document's
// kind, the PIS and COFINS calculators, and the ISS rate of the service's municipality.

#include <gtest/gtest.h>

#include <QPushButton>

#include "TesteItensJanela.h"
#include "U_CadDoctoFiscalItemServico.h"
#include "U_DBEditVorstal.h"
#include "U_DoctoFiscalItemServico.h"
#include "U_LookupComboVorstal.h"
#include "U_Produto.h"

using namespace TesteItensJanela;

namespace {

class CadDoctoFiscalItemServico : public TesteItensJanelaBase {
  protected:
    void NovoServico(TDoctoFiscal* d,
                     const std::function<void(TF_CadDoctoFiscalItemServico*)>& Acao) {
        TF_FrameBase frame;
        Preparar(frame, d, d->ListaDoctoFiscalItemServico(),
                 &TDoctoFiscalItemServico::staticMetaObject,
                 &TF_CadDoctoFiscalItemServico::staticMetaObject);
        ASSERT_TRUE(NoEditor<TF_CadDoctoFiscalItemServico>(Acao, [&] { frame.TB_IncluirClick(); }));
    }
    // The user picks the service SRV1 (type 101).
    static void EscolherServico(TF_CadDoctoFiscalItemServico* f) {
        f->E_Produto->SetarValorPadrao(
            TProduto::SQLComboProduto(QStringLiteral("SRV1"), QStringLiteral("9"), kContribuinte));
        Campo(f, "COD_FPRODUTO")->SetAsString(QStringLiteral("SRV1"));
        f->E_ProdutoCloseUp();
    }
};

TEST_F(CadDoctoFiscalItemServico, ANewItemTakesTheTaxpayersRatesOfTheDocumentsKind) {
    struct Caso {
        const char* tipo;
        bool semAliquotas;
        double pis, cofins;
    };
    const Caso casos[] = {
        {"0", false, 0.65, 3},    // contracted: exit rates in force on 15/03/2024
        {"1", false, 1.65, 7.6},  // provided: entry rates
        {"1", true, 0, 0},
    };
    for (const Caso& c : casos) {
        if (c.semAliquotas)
            TesteBanco::Executar(QStringLiteral("DELETE FROM tab_finc_trib_contrib"));
        NovoServico(Documento(QString::fromLatin1(c.tipo)), [&](TF_CadDoctoFiscalItemServico* f) {
            EXPECT_DOUBLE_EQ(Campo(f, "ALQ_PIS")->AsFloat(), c.pis) << c.tipo;
            EXPECT_DOUBLE_EQ(Campo(f, "ALQ_COFINS")->AsFloat(), c.cofins) << c.tipo;
            EXPECT_EQ(Campo(f, "COD_FTIPO_ATIV_ITEM")->AsInteger(), 9);
            EXPECT_EQ(Campo(f, "FLG_ORIG_CRED")->AsString(), QStringLiteral("0"));
            EXPECT_EQ(Campo(f, "FLG_DOCTO_FISCAL")->AsString(), QString::fromLatin1(c.tipo));
            EXPECT_EQ(Campo(f, "COD_FDOCTO_FISCAL_ITEM")->AsInteger(), 1);
        });
    }
}

TEST_F(CadDoctoFiscalItemServico, PisAndCofinsCompleteOnTheItemNetOfItsDiscount) {
    NovoServico(Documento(QStringLiteral("1")), [](TF_CadDoctoFiscalItemServico* f) {
        Campo(f, "VLR_ITEM")->SetAsFloat(1000);
        Campo(f, "VLR_DESCONTO")->SetAsFloat(100);
        Campo(f, "ALQ_PIS")->SetAsFloat(1.65);
        f->CalcularAliqValorPIS();
        EXPECT_DOUBLE_EQ(Campo(f, "VLR_BASE_CALC_PIS")->AsFloat(), 900);
        EXPECT_DOUBLE_EQ(Campo(f, "VLR_PIS")->AsFloat(), 14.85);
        Campo(f, "VLR_PIS")->SetAsFloat(20);
        f->CalcularAliqValorPIS();
        EXPECT_DOUBLE_EQ(Campo(f, "VLR_PIS")->AsFloat(), 14.85);
        Campo(f, "ALQ_PIS")->SetAsFloat(0);
        f->CalcularAliqValorPIS();
        EXPECT_DOUBLE_EQ(Campo(f, "ALQ_PIS")->AsFloat(), 1.65);

        Campo(f, "ALQ_COFINS")->SetAsFloat(0);
        Campo(f, "VLR_COFINS")->SetAsFloat(68.4);
        f->CalcularAliqValorCOFINS();
        EXPECT_DOUBLE_EQ(Campo(f, "VLR_BASE_CALC_COFINS")->AsFloat(), 900);
        EXPECT_DOUBLE_EQ(Campo(f, "ALQ_COFINS")->AsFloat(), 7.6);
    });
}

TEST_F(CadDoctoFiscalItemServico, LeavingPisSetsTheIssRateOfTheServicesMunicipality) {
    struct Caso {
        const char* tipo;
        double aliquota;
    };
    // Provided: the establishment's São Paulo; contracted: the participant's Curitiba.
    for (const Caso c : {Caso{"1", 5}, Caso{"0", 2}})
        NovoServico(Documento(QString::fromLatin1(c.tipo)), [&](TF_CadDoctoFiscalItemServico* f) {
            EscolherServico(f);
            EXPECT_EQ(Campo(f, "DES_PRODUTO")->AsString(), QStringLiteral("Consultoria"));
            Campo(f, "VLR_ITEM")->SetAsFloat(1000);
            Campo(f, "VLR_DESCONTO")->SetAsFloat(100);
            f->CalcularAliqValorCOFINS();
            EXPECT_TRUE(Campo(f, "ALQ_ISS")->IsNull() || Campo(f, "ALQ_ISS")->AsFloat() == 0);
            EXPECT_TRUE(Campo(f, "VLR_BASE_CALC_ISS")->IsNull() ||
                        Campo(f, "VLR_BASE_CALC_ISS")->AsFloat() == 0);
            f->CalcularAliqValorPIS();
            EXPECT_DOUBLE_EQ(Campo(f, "ALQ_ISS")->AsFloat(), c.aliquota) << c.tipo;
            EXPECT_DOUBLE_EQ(Campo(f, "VLR_BASE_CALC_ISS")->AsFloat(), 900);
            // The value follows the new rate on the next run.
            f->CalcularAliqValorPIS();
            EXPECT_DOUBLE_EQ(Campo(f, "VLR_ISS")->AsFloat(), 9 * c.aliquota);
        });
}

TEST_F(CadDoctoFiscalItemServico, AnEmptyExecutionDateBecomesTheServerDate) {
    TDoctoFiscal* d = Documento(QStringLiteral("1"));
    d->dta_ent_sai_exec_serv = TDateTime();
    NovoServico(d, [&](TF_CadDoctoFiscalItemServico* f) {
        EscolherServico(f);
        f->CalcularAliqValorISS();
        EXPECT_EQ(d->dta_ent_sai_exec_serv.ToQDate(), Conexao().PegarDataServidorBD());
        // Today is past 01/01/2024: São Paulo's rate.
        EXPECT_DOUBLE_EQ(Campo(f, "ALQ_ISS")->AsFloat(), 5);
    });
}

TEST_F(CadDoctoFiscalItemServico, AClosedContributionsBookLocksPisAndCofinsInAlteration) {
    TDoctoFiscal* d = Documento(QStringLiteral("0"));
    TListaFilhos* itens = d->ListaDoctoFiscalItemServico();
    itens->IncluirFilho();
    itens->DataSetControle()
        ->FieldByName(QStringLiteral("COD_FDOCTO_FISCAL_ITEM"))
        ->SetAsInteger(1);
    itens->DataSetControle()->Post();
    d->setProperty("flgEscreveContrib", false);
    d->setProperty("flgEscreveFiscal", false);
    TF_FrameBase frame;
    Preparar(frame, d, itens, &TDoctoFiscalItemServico::staticMetaObject,
             &TF_CadDoctoFiscalItemServico::staticMetaObject);
    ASSERT_TRUE(NoEditor<TF_CadDoctoFiscalItemServico>(
        [](TF_CadDoctoFiscalItemServico* f) {
            EXPECT_FALSE(f->BB_Confirmar()->isEnabled());
            EXPECT_FALSE(f->E_BaseCalcPis->isEnabled());
            EXPECT_FALSE(f->lcc_CodSitTribCofins->isEnabled());
            EXPECT_TRUE(f->E_Produto->isEnabled());  // the bookkeeping is still active
        },
        [&] { frame.TB_AlterarClick(); }));
}

}  // namespace
