// New items of both item editors are numbered after the highest number in the list, so a new
// row removed before the document is saved leaves no repeated number behind.

#include <gtest/gtest.h>

#include <QPushButton>

#include "TesteItensJanela.h"
#include "U_CadDoctoFiscalItem.h"
#include "U_CadDoctoFiscalItemServico.h"
#include "U_DoctoFiscalItem.h"
#include "U_DoctoFiscalItemServico.h"
#include "U_VorstalException.h"

using namespace TesteItensJanela;

namespace {

class ItemNumeracao : public TesteItensJanelaBase {
  protected:
    // A goods row of PRD1 with that number, posted.
    static void Item(TListaFilhos* Lista, qint64 Numero) {
        Lista->IncluirFilho();
        TClientDataSet* ds = Lista->DataSetControle();
        const QList<std::pair<const char*, QVariant>> valores = {
            {"COD_FDOCTO_FISCAL_ITEM", Numero},
            {"COD_FPRODUTO", QStringLiteral("PRD1")},
            {"COD_FTIPO_ATIV_ITEM", 0},
            {"QTD_ITEM", 1.0},
            {"UND_ITEM", QStringLiteral("UN")},
            {"VLR_ITEM", 50.0},
            {"COD_FCST_ICMS", QStringLiteral("000")},
            {"COD_FCFOP", 1102},
            {"COD_FCST_PIS", 1},
            {"COD_FCST_COFINS", 1},
            {"COD_FNCM", QStringLiteral("77000000")},
            {"COD_FTIPI", 0},
            {"COD_FPLANO_CONTAS", 0}};
        for (const auto& [campo, valor] : valores)
            ds->FieldByName(QLatin1String(campo))->SetValue(valor);
        ds->Post();
    }
    static bool Posicionar(TListaFilhos* Lista, qint64 Numero) {
        return Lista->DataSetControle()->Locate(QStringLiteral("COD_FDOCTO_FISCAL_ITEM"), Numero);
    }
    static QString Falha(const std::function<void()>& Acao) {
        try {
            Acao();
        } catch (const EVorstalException& e) {
            return e.Message + QLatin1Char('|') + e.Message2;
        }
        return QString();
    }
    // The number a new row of the editor of class T gets over the list.
    template <class T>
    qint64 NumeroNovo(TDoctoFiscal* d, TListaFilhos* Lista, TClasseObjetoFilho Classe,
                      const std::function<void(T*)>& Depois = {}) {
        TF_FrameBase frame;
        Preparar(frame, d, Lista, Classe, &T::staticMetaObject);
        qint64 numero = -1;
        EXPECT_TRUE(NoEditor<T>(
            [&](T* f) {
                numero = Campo(f, "COD_FDOCTO_FISCAL_ITEM")->AsInteger();
                EXPECT_EQ(Campo(f, "NUM_ITEM_ORIGINAL")->AsInteger(), numero);
                if (Depois)
                    Depois(f);
            },
            [&] { frame.TB_IncluirClick(); }));
        return numero;
    }
};

TEST_F(ItemNumeracao, ARowMarkedForDeletionStillHoldsItsNumber) {
    TDoctoFiscal* d = Documento(QStringLiteral("2"));
    TListaFilhos* itens = d->ListaDoctoFiscalItem();
    Item(itens, 1);
    Item(itens, 2);
    ASSERT_EQ(Falha([&] { d->Incluir(); }), QString());
    itens->LerFilhos();
    ASSERT_TRUE(Posicionar(itens, 1));
    itens->ExcluirFilho();
    EXPECT_EQ(NumeroNovo<TF_CadDoctoFiscalItem>(d, itens, &TDoctoFiscalItem::staticMetaObject), 3);
}

TEST_F(ItemNumeracao, AfterANewRowIsRemovedTheNextNumberRepeatsNoneAndTheDocumentSaves) {
    TDoctoFiscal* d = Documento(QStringLiteral("2"));
    TListaFilhos* itens = d->ListaDoctoFiscalItem();
    Item(itens, 1);
    ASSERT_EQ(Falha([&] { d->Incluir(); }), QString());
    itens->LerFilhos();
    Item(itens, 2);
    Item(itens, 3);
    ASSERT_TRUE(Posicionar(itens, 2));
    itens->ExcluirFilho();  // never stored: it goes at once
    const qint64 numero = NumeroNovo<TF_CadDoctoFiscalItem>(
        d, itens, &TDoctoFiscalItem::staticMetaObject, [](TF_CadDoctoFiscalItem* f) {
            const QList<std::pair<const char*, QVariant>> valores = {
                {"COD_FPRODUTO", QStringLiteral("PRD1")},
                {"COD_FTIPO_ATIV_ITEM", 0},
                {"QTD_ITEM", 1.0},
                {"UND_ITEM", QStringLiteral("UN")},
                {"VLR_ITEM", 50.0},
                {"COD_FCST_ICMS", QStringLiteral("000")},
                {"COD_FCFOP", 1102},
                {"COD_FCST_PIS", 1},
                {"COD_FCST_COFINS", 1},
                {"COD_FNCM", QStringLiteral("77000000")},
                {"COD_FTIPI", 0},
                {"COD_FPLANO_CONTAS", 0}};
            for (const auto& [campo, valor] : valores)
                Campo(f, campo)->SetValue(valor);
            f->BB_Confirmar()->click();
            EXPECT_FALSE(f->isVisible()) << "the item's checks refused the row";
        });
    EXPECT_EQ(numero, 4);
    d->vlr_merc_serv = 150;
    d->vlr_docto_fiscal = 150;
    ASSERT_EQ(Falha([&] { d->Alterar(); }), QString());
    EXPECT_EQ(Valor(QStringLiteral("select string_agg(cod_fdocto_fiscal_item::text, ',' order by "
                                   "cod_fdocto_fiscal_item) from tab_fdocto_fiscal_item")),
              QStringLiteral("1,3,4"));
}

TEST_F(ItemNumeracao, TheServiceEditorNumbersTheSameWay) {
    TDoctoFiscal* d = Documento(QStringLiteral("0"));
    TListaFilhos* itens = d->ListaDoctoFiscalItemServico();
    for (qint64 n : {1, 2, 3}) {
        itens->IncluirFilho();
        itens->DataSetControle()
            ->FieldByName(QStringLiteral("COD_FDOCTO_FISCAL_ITEM"))
            ->SetAsInteger(n);
        itens->DataSetControle()->Post();
    }
    ASSERT_TRUE(Posicionar(itens, 2));
    itens->ExcluirFilho();
    EXPECT_EQ(NumeroNovo<TF_CadDoctoFiscalItemServico>(d, itens,
                                                       &TDoctoFiscalItemServico::staticMetaObject),
              4);
}

}  // namespace
