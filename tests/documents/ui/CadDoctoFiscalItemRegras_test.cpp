// The goods item editor's rules: the PIS situation switching the PIS/COFINS editors, the
// consumer-final flag of the header, the NF-e page, the locks of a closed bookkeeping and the
// product's defaults.

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

#include "TesteItensJanela.h"
#include "U_CST_PIS.h"
#include "U_CadDoctoFiscalItem.h"
#include "U_DBEditVorstal.h"
#include "U_DoctoFiscalItem.h"
#include "U_LookupComboVorstal.h"
#include "U_Produto.h"

using namespace TesteItensJanela;

namespace {

class CadDoctoFiscalItemRegras : public TesteItensJanelaBase {
  protected:
    void NoItem(TDoctoFiscal* d, const std::function<void(TF_CadDoctoFiscalItem*)>& Acao,
                bool Alterar = false) {
        TF_FrameBase frame;
        Preparar(frame, d, d->ListaDoctoFiscalItem(), &TDoctoFiscalItem::staticMetaObject,
                 &TF_CadDoctoFiscalItem::staticMetaObject);
        ASSERT_TRUE(NoEditor<TF_CadDoctoFiscalItem>(Acao, [&] {
            if (Alterar)
                frame.TB_AlterarClick();
            else
                frame.TB_IncluirClick();
        }));
    }
    // The user picks the PIS situation in its lookup.
    static void EscolherSituacaoPis(TF_CadDoctoFiscalItem* f, int Codigo) {
        const TDoctoFiscal* d = f->Documento();
        f->lcc_CodSitTribPis->SetarValorPadrao(TCST_PIS::SQLComboCSTPisPorTipoDoctoFiscal(
            d->flg_docto_fiscal(), d->flg_emitente, QString::number(Codigo), kContribuinte));
        Campo(f, "COD_FCST_PIS")->SetAsInteger(Codigo);
        f->lcc_CodSitTribPisCloseUp();
    }
    static bool TabVisivel(TF_CadDoctoFiscalItem* f, QWidget* Pagina) {
        return f->PC_Dados()->isTabVisible(f->PC_Dados()->indexOf(Pagina));
    }
};

TEST_F(CadDoctoFiscalItemRegras, APerUnitPisSituationSwitchesToTheQuantityEditorsForBothTaxes) {
    NoItem(Documento(QStringLiteral("3")), [](TF_CadDoctoFiscalItem* f) {
        Campo(f, "ALQ_PIS")->SetAsFloat(1.65);
        Campo(f, "VLR_PIS")->SetAsFloat(16.5);
        Campo(f, "ALQ_COFINS")->SetAsFloat(7.6);
        EscolherSituacaoPis(f, 3);  // per unit ("UN")
        EXPECT_FALSE(f->E_AliqPis->isEnabled());
        EXPECT_FALSE(f->E_ValorPis->isEnabled());
        EXPECT_DOUBLE_EQ(Campo(f, "ALQ_PIS")->AsFloat(), 0);
        EXPECT_DOUBLE_EQ(Campo(f, "VLR_PIS")->AsFloat(), 0);
        EXPECT_TRUE(f->E_QtdBaseCalcPis->isEnabled());
        EXPECT_TRUE(f->E_AliqPisQtd->isEnabled());
        EXPECT_EQ(Campo(f, "COD_FCST_COFINS")->AsInteger(), 3);
        EXPECT_FALSE(f->lcc_CodSitTribCofins->isEnabled());
        EXPECT_FALSE(f->E_AliqCofins->isEnabled());
        EXPECT_DOUBLE_EQ(Campo(f, "ALQ_COFINS")->AsFloat(), 0);
        EXPECT_TRUE(f->E_QtdBaseCalcCofins->isEnabled());
        EXPECT_FALSE(f->E_Nat_Rec_Pis->isEnabled());

        EscolherSituacaoPis(f, 4);  // single-phase: rate editors, revenue nature asked
        EXPECT_TRUE(f->E_AliqPis->isEnabled());
        EXPECT_FALSE(f->E_QtdBaseCalcPis->isEnabled());
        EXPECT_TRUE(f->E_Nat_Rec_Pis->isEnabled());
        EXPECT_TRUE(f->E_Nat_Rec_cofins->isEnabled());
        EXPECT_TRUE(f->E_AliqCofins->isEnabled());
        EXPECT_EQ(Campo(f, "COD_FCST_COFINS")->AsInteger(), 4);

        // Leaving the lookup fills only empty rates, from the taxpayer's basic rates (exit).
        EscolherSituacaoPis(f, 1);
        Campo(f, "ALQ_PIS")->SetAsFloat(0);
        Campo(f, "ALQ_COFINS")->SetAsFloat(3);
        f->lcc_CodSitTribPisExit();
        EXPECT_DOUBLE_EQ(Campo(f, "ALQ_PIS")->AsFloat(), 1.65);
        EXPECT_DOUBLE_EQ(Campo(f, "ALQ_COFINS")->AsFloat(), 3);
        Campo(f, "ALQ_COFINS")->SetAsFloat(0);
        f->lcc_CodSitTribPisExit();
        EXPECT_DOUBLE_EQ(Campo(f, "ALQ_COFINS")->AsFloat(), 7.6);
    });
}

TEST_F(CadDoctoFiscalItemRegras, ConfirmingSetsTheHeaderConsumerFinalFlagFirst) {
    struct Caso {
        const char* participante;
        qint64 cfop;
        const char* antes;
        const char* depois;
    };
    const Caso casos[] = {
        {"12345678901", 5102, "N", "S"},     // a person, whatever the CFOP
        {"11444777000161", 6108, "N", "S"},  // a company buying as final consumer
        {"11444777000161", 5102, "N", "N"}, {"11444777000161", 5102, "S", "S"},
        {"11444777000161", 5102, "", "N"},  {"", 5102, "", "N"},
    };
    TDoctoFiscal* d = Documento(QStringLiteral("3"));
    NoItem(d, [&](TF_CadDoctoFiscalItem* f) {
        for (const Caso& c : casos) {
            d->flg_consumidor_final = QString::fromLatin1(c.antes);
            Campo(f, "COD_FPARTICIPANTE")->SetAsString(QString::fromLatin1(c.participante));
            Campo(f, "COD_FCFOP")->SetAsInteger(c.cfop);
            // The row lacks its product: the item's checks refuse it and the editor stays.
            f->BB_Confirmar()->click();
            EXPECT_TRUE(f->isVisible());
            EXPECT_EQ(d->flg_consumidor_final, QString::fromLatin1(c.depois))
                << c.participante << " " << c.cfop << " '" << c.antes << "'";
        }
        EXPECT_FALSE(msg_->Mensagens().isEmpty());
    });
}

TEST_F(CadDoctoFiscalItemRegras, TheNFePageIsHiddenOnGoodsExits) {
    for (const char* tipo : {"3", "2"})
        NoItem(Documento(QString::fromLatin1(tipo)), [&](TF_CadDoctoFiscalItem* f) {
            EXPECT_EQ(TabVisivel(f, f->TS_TributacaoNFe), QByteArray(tipo) != "3") << tipo;
            EXPECT_EQ(f->L_AliqEstabelecimento->text(), QStringLiteral("Alíq. SP"));
            EXPECT_EQ(f->L_AliqParticipante->text(), QStringLiteral("Alíq. PR"));
            EXPECT_EQ(f->GB_Destino->title(), QStringLiteral(" Destino - PR "));
        });
}

TEST_F(CadDoctoFiscalItemRegras, AClosedBookLocksItsColumnsInAlteration) {
    struct Caso {
        bool fiscal, contrib;
    };
    for (const Caso c : {Caso{false, true}, Caso{false, false}}) {
        TDoctoFiscal* d = Documento(QStringLiteral("2"));
        TListaFilhos* itens = d->ListaDoctoFiscalItem();
        itens->IncluirFilho();
        TClientDataSet* ds = itens->DataSetControle();
        ds->FieldByName(QStringLiteral("COD_FDOCTO_FISCAL_ITEM"))->SetAsInteger(1);
        ds->FieldByName(QStringLiteral("COD_FCST_PIS"))->SetAsInteger(50);
        ds->FieldByName(QStringLiteral("ALQ_ICMS"))->SetAsFloat(12);
        ds->Post();
        d->setProperty("flgEscreveFiscal", c.fiscal);
        d->setProperty("flgEscreveContrib", c.contrib);
        d->setProperty("flgEscritaAtiva", false);
        NoItem(
            d,
            [&](TF_CadDoctoFiscalItem* f) {
                EXPECT_EQ(f->BB_Confirmar()->isEnabled(), c.contrib) << c.contrib;
                for (QWidget* w : std::initializer_list<QWidget*>{
                         f->CB_CSTICMS, f->E_BaseCalcIcms, f->E_AliqIcms, f->E_AliqIcmsDifal,
                         f->E_ValorIcmsOutros, f->E_BaseFcp, f->E_AliqFcpStRet,
                         f->cb_tipoDesoneacaoICMS, f->E_Produto, f->E_AliqIpi})
                    EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
                // Disabled, not cleared.
                EXPECT_DOUBLE_EQ(Campo(f, "ALQ_ICMS")->AsFloat(), 12);
                EXPECT_EQ(f->E_BaseCalcPis->isEnabled(), c.contrib);
                EXPECT_EQ(f->lcc_CodSitTribPis->isEnabled(), c.contrib);
                // The DIFAL shares are no column of a book.
                EXPECT_TRUE(f->E_AliqRecolhimentoOrigem->isEnabled());
                if (c.contrib) {
                    // The PIS editors follow the row's situation (50: rate-based).
                    EXPECT_TRUE(f->E_AliqPis->isEnabled());
                    EXPECT_FALSE(f->E_QtdBaseCalcPis->isEnabled());
                    EXPECT_EQ(Campo(f, "COD_FCST_COFINS")->AsInteger(), 50);
                }
            },
            true);
    }
}

TEST_F(CadDoctoFiscalItemRegras, ChoosingAProductFillsItsDefaults) {
    NoItem(Documento(QStringLiteral("2")), [](TF_CadDoctoFiscalItem* f) {
        f->E_Produto->SetarValorPadrao(
            TProduto::SQLComboProduto(QStringLiteral("PRD1"), kContribuinte));
        Campo(f, "COD_FPRODUTO")->SetAsString(QStringLiteral("PRD1"));
        f->E_ProdutoCloseUp();
        EXPECT_EQ(Campo(f, "COD_FNCM")->AsString(), QStringLiteral("77000000"));
        EXPECT_EQ(Campo(f, "COD_FTIPI")->AsInteger(), 0);
        EXPECT_FALSE(Campo(f, "COD_FTIPI")->IsNull());
        EXPECT_EQ(Campo(f, "COD_FTIPO_ATIV_ITEM")->AsInteger(), 0);
        EXPECT_EQ(Campo(f, "DES_PRODUTO")->AsString(), QStringLiteral("Parafuso"));
        EXPECT_DOUBLE_EQ(Campo(f, "ALQ_ICMS")->AsFloat(), 18);
        EXPECT_EQ(Campo(f, "UND_ITEM")->AsString(), QStringLiteral("CX"));
        EXPECT_EQ(f->lcc_Unidade->Value(), QStringLiteral("CX"));
        // Typed over and left unchanged: the product's values come back.
        Campo(f, "ALQ_ICMS")->SetAsFloat(4);
        Campo(f, "UND_ITEM")->SetAsString(QStringLiteral("UN"));
        f->E_ProdutoCloseUp();
        EXPECT_DOUBLE_EQ(Campo(f, "ALQ_ICMS")->AsFloat(), 18);
        EXPECT_EQ(Campo(f, "UND_ITEM")->AsString(), QStringLiteral("CX"));
    });
}

// On an entry the NF-e page keys the IPI the supplier charged (an IPI the entry does not credit)
// and shows the other taxes the NF-e brought read-only; every field is captioned in words.
TEST_F(CadDoctoFiscalItemRegras, OIpiDoFornecedorSeDigitaComLegendasEmPalavras) {
    NoItem(Documento(QStringLiteral("2")), [&](TF_CadDoctoFiscalItem* f) {
        for (const char* nome :
             {"E_VLR_BASE_CALC_IPI_DIF", "E_ALQ_IPI_DIF", "E_VLR_IPI_DIF", "LC_COD_FCST_IPI_DIF"}) {
            auto* w = f->TS_TributacaoNFe->findChild<QWidget*>(QLatin1String(nome));
            ASSERT_NE(w, nullptr) << nome;
            EXPECT_TRUE(w->isEnabled()) << nome;
        }
        for (const char* nome : {"E_VLR_PIS_DIF", "E_VLR_ICMS_DIF", "LC_COD_FCFOP_DIF"}) {
            auto* w = f->TS_TributacaoNFe->findChild<QWidget*>(QLatin1String(nome));
            ASSERT_NE(w, nullptr) << nome;
            EXPECT_FALSE(w->isEnabled()) << nome;
        }
        for (const QLabel* l : f->TS_TributacaoNFe->findChildren<QLabel*>())
            EXPECT_FALSE(l->text().contains(QLatin1Char('_'))) << l->text().toStdString();
    });
}

}  // namespace
