#include <gtest/gtest.h>

#include "TesteXml.h"
#include "U_NFE.h"

TEST(NFeModelo, ModeloNovoTemOsPadroes) {
    TNFe nfe;
    EXPECT_EQ(nfe.Emit->CRT, 3);
    for (const TEndereco* e : {nfe.Emit->EnderEmit.get(), nfe.Dest->EnderDest.get()}) {
        EXPECT_EQ(e->cPais, 1058);
        EXPECT_EQ(e->xPais, QStringLiteral("BRASIL"));
        EXPECT_EQ(e->nro, QStringLiteral("SEM NUMERO"));
        EXPECT_EQ(e->cMun, 0);
    }
    EXPECT_EQ(nfe.infNFe->Versao(), 2);
    EXPECT_EQ(nfe.infNFe->VersaoStr(), QStringLiteral("2.00"));
    EXPECT_EQ(nfe.Det.Count(), 0);
    EXPECT_EQ(nfe.Ide->NFref.Count(), 0);
    EXPECT_EQ(nfe.Cobr->Dup.Count(), 0);
    EXPECT_EQ(nfe.Transp->Vol.Count(), 0);
    EXPECT_EQ(nfe.InfAdic->obsCont.Count(), 0);
    EXPECT_TRUE(nfe.Ide->dhEmi.Vazia());
    EXPECT_EQ(nfe.Total->ICMSTot->vNF, Currency());
}

TEST(NFeModelo, VersaoGuardada) {
    TInfNFe inf;
    inf.SetVersao(4);
    EXPECT_EQ(inf.Versao(), 4);
    EXPECT_EQ(inf.VersaoStr(), QStringLiteral("versao=\"4.00\""));
    inf.SetVersao(3.1);
    EXPECT_EQ(inf.VersaoStr(), QStringLiteral("versao=\"3.10\""));
    inf.SetVersao(-1);
    EXPECT_EQ(inf.Versao(), 2);
    EXPECT_EQ(inf.VersaoStr(), QStringLiteral("2.00"));
}

TEST(NFeModelo, ValoresCalculados) {
    const struct {
        const char* tpComb;
        const char* descricao;
    } combustiveis[] = {{"16", "16 - ALCOOL/GASOLINA"},
                        {"016", "16 - ALCOOL/GASOLINA"},
                        {"1", "01 - ALCOOL"},
                        {"18", "18 - GASOLINA/ELETRICO"},
                        {"99", "99"},
                        {"0", "0"},
                        {"GAS", "GAS"}};
    for (const auto& c : combustiveis) {
        TveicProd v;
        v.tpComb = QString::fromUtf8(c.tpComb);
        EXPECT_EQ(v.CombDescricao(), QString::fromUtf8(c.descricao)) << c.tpComb;
    }

    TICMSUFDest d;
    EXPECT_EQ(d.pICMSInterPartRemet(), Currency::FromRaw(100 * Currency::Escala));
    d.pICMSInterPart = Currency::FromRaw(100 * Currency::Escala);
    EXPECT_EQ(d.pICMSInterPartRemet(), Currency());
    d.pICMSInterPart = Currency::FromString(QStringLiteral("80"));
    EXPECT_EQ(d.pICMSInterPartRemet(), Currency::FromString(QStringLiteral("20")));
}

TEST(NFeModelo, ItemNovoTemTodosOsImpostosZerados) {
    TNFe nfe;
    TDetCollectionItem* det = nfe.Det.Add();
    ASSERT_EQ(nfe.Det.Count(), 1);
    EXPECT_EQ(nfe.Det.Items(0), det);
    ASSERT_TRUE(det->Prod && det->Imposto);
    const TImposto& i = *det->Imposto;
    ASSERT_TRUE(i.ICMS && i.IPI && i.II && i.PIS && i.PISST && i.COFINS && i.COFINSST && i.ISSQN &&
                i.ICMSUFDest);
    EXPECT_EQ(i.ICMS->orig, tomNacional);
    EXPECT_TRUE(i.ICMS->CST.isEmpty() && i.ICMS->CSOSN.isEmpty());
    EXPECT_EQ(i.ICMS->vICMS, Currency());
    EXPECT_TRUE(i.IPI->CST.isEmpty());
    EXPECT_EQ(i.IPI->vIPI, Currency());
    EXPECT_EQ(i.II->vII, Currency());
    EXPECT_EQ(i.PIS->vPIS, Currency());
    EXPECT_EQ(i.PISST->vPIS, Currency());
    EXPECT_EQ(i.COFINS->vCOFINS, Currency());
    EXPECT_EQ(i.COFINSST->vCOFINS, Currency());
    EXPECT_EQ(i.ISSQN->cListServ, 0);
    EXPECT_EQ(i.ICMSUFDest->vICMSUFDest, Currency());
    EXPECT_EQ(det->Prod->nItem, 0);
    EXPECT_EQ(det->Prod->DI.Count(), 0);
    EXPECT_TRUE(det->Prod->veicProd && det->Prod->comb && det->Prod->comb->CIDE);

    // Nested collections hold their own items.
    TDICollectionItem* di = det->Prod->DI.Add();
    di->adi.Add()->nAdicao = 1;
    di->adi.Add()->nAdicao = 2;
    EXPECT_EQ(nfe.Det.Items(0)->Prod->DI.Items(0)->adi.Items(1)->nAdicao, 2);
    EXPECT_THROW(nfe.Det.Items(1), std::out_of_range);
}
