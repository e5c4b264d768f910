// Header totals summed from the items held in memory: each item's amount as its row is stored
// (rounded to its column's cents), deleted rows left out, withheld PIS and COFINS apart, every
// amount the items carry in its header column, and an imported document overwritten only for the
// books whose period is open.

#include "PeriodoEscritaTeste.h"
#include "TesteDocumentos.h"

using namespace TesteDocumentos;

namespace {

class DoctoFiscalTotais : public Documentos {};

struct CasoMercadorias {
    QList<double> Itens;
    double Ipi;
    double MercadoriasEsperado;
    double DocumentoEsperado;
};

TEST_F(DoctoFiscalTotais, GoodsItemsAreSummedAsTheirRowsStoreThem) {
    // Each item is stored rounded to cents, half away from zero: the header sums those cents.
    const QList<CasoMercadorias> casos = {
        {{100.00, 50.25}, 5.00, 150.25, 155.25},
        // "270" typed after "270,00" gives 270,0027, "36" after "36,00" 36,0036: stored 270,00
        // and 36,00, so the header 306,00 (their unrounded sum made it 306,01).
        {{270.0027, 36.0036}, 0, 306.00, 306.00},
        {{1.3375, 1.3375}, 0, 2.68, 2.68},
        {{0.0625, 0.0625}, 0, 0.12, 0.12},
        {{0.0675, 0.0675}, 0, 0.14, 0.14},
        {{0.1251}, 0, 0.13, 0.13},
        {{-0.005, 1.0}, 0, 0.99, 0.99},
    };
    for (const CasoMercadorias& caso : casos) {
        auto d = Documento(QStringLiteral("2"));
        for (qsizetype i = 0; i < caso.Itens.size(); ++i)
            Linha(d->ListaDoctoFiscalItem(), {{"COD_FDOCTO_FISCAL_ITEM", i + 1},
                                              {"VLR_ITEM", caso.Itens[i]},
                                              {"VLR_IPI", i == 0 ? caso.Ipi : 0.0}});
        // A deleted row counts in no total.
        Linha(d->ListaDoctoFiscalItem(), {{"COD_FDOCTO_FISCAL_ITEM", 99},
                                          {"VLR_ITEM", 1000.0},
                                          {"VLR_IPI", 10.0},
                                          {"VLR_PIS", 10.0},
                                          {"FLG_STATUS_MANUTENCAO", QStringLiteral("E")}});
        d->TotalizarMercadorias();
        SCOPED_TRACE(caso.Itens.first());
        EXPECT_EQ(d->vlr_merc_serv, caso.MercadoriasEsperado);
        EXPECT_EQ(d->vlr_docto_fiscal, caso.DocumentoEsperado);
        EXPECT_EQ(d->vlr_ipi, caso.Ipi);
        EXPECT_EQ(d->vlr_pis, 0.0);
    }
}

TEST_F(DoctoFiscalTotais, GoodsTotalsTakeFreightStAndFcpAsTheDocumentNeedsThem) {
    // The item's value is the goods' gross value: the document adds freight, other expenses,
    // the header's insurance, ST and FCP ST and takes off the discount, each once.
    auto d = Documento(QStringLiteral("3"));
    d->vlr_seguro = 4.0;
    Linha(d->ListaDoctoFiscalItem(), {{"COD_FDOCTO_FISCAL_ITEM", 1},
                                      {"VLR_ITEM", 100.0},
                                      {"VLR_FRETE", 10.0},
                                      {"VLR_OUTRAS_DESPESAS", 5.0},
                                      {"VLR_ICMS_ST", 3.0},
                                      {"VLR_FCPST", 1.0},
                                      {"VLR_DESCONTO", 2.0},
                                      {"VLR_PIS", 1.65},
                                      {"COD_FCST_PIS", 75},
                                      {"VLR_COFINS", 7.6},
                                      {"COD_FCST_COFINS", 1}});
    d->TotalizarMercadorias();
    EXPECT_EQ(d->vlr_merc_serv, 100.0);
    EXPECT_EQ(d->vlr_docto_fiscal, 121.0);
    EXPECT_EQ(d->vlr_desconto, 2.0);
    EXPECT_EQ(d->vlr_pis, 0.0);
    EXPECT_EQ(d->vlr_pis_st_ret, 1.65);
    EXPECT_EQ(d->vlr_cofins, 7.6);
    EXPECT_EQ(d->vlr_cofins_st_ret, 0.0);
    // The freight and other expenses the item carries are the header's; the insurance no item
    // carries stays the header's own.
    EXPECT_EQ(d->vlr_frete, 10.0);
    EXPECT_EQ(d->vlr_outras_despesas, 5.0);
    EXPECT_EQ(d->vlr_seguro, 4.0);

    // Once an item carries insurance, the header's is the items' sum, as its freight is.
    Linha(d->ListaDoctoFiscalItem(), {{"COD_FDOCTO_FISCAL_ITEM", 2},
                                      {"VLR_ITEM", 50.0},
                                      {"VLR_FRETE", 2.5},
                                      {"VLR_SEGURO", 1.5},
                                      {"VLR_DESCONTO", 0.5}});
    d->TotalizarMercadorias();
    EXPECT_EQ(d->vlr_frete, 12.5);
    EXPECT_EQ(d->vlr_seguro, 1.5);
    EXPECT_EQ(d->vlr_outras_despesas, 5.0);
    EXPECT_EQ(d->vlr_desconto, 2.5);
    EXPECT_EQ(d->vlr_docto_fiscal, 150.0 - 2.5 + 12.5 + 1.5 + 5.0 + 3.0 + 1.0);
}

// A discount keyed on the header alone (no item carries one) is the document's: the totals keep
// it and take it off the document's value, and the document is stored with it.
TEST_F(DoctoFiscalTotais, HeaderOnlyDiscountIsTheDocuments) {
    auto d = Documento(QStringLiteral("2"));
    d->vlr_desconto = 30.0;
    Item(*d, 1, QStringLiteral("PRD1"));
    Item(*d, 2, QStringLiteral("PRD1"));
    TClientDataSet* itens = d->ListaDoctoFiscalItem()->DataSetControle();
    for (const auto& [linha, valor] : {std::pair{1, 100.0}, std::pair{2, 200.0}}) {
        itens->SetRecNo(linha);
        itens->Edit();
        itens->FieldByName(QStringLiteral("VLR_ITEM"))->SetAsFloat(valor);
        itens->Post();
    }
    d->TotalizarMercadorias();
    EXPECT_EQ(d->vlr_merc_serv, 300.0);
    EXPECT_EQ(d->vlr_desconto, 30.0);
    EXPECT_EQ(d->vlr_docto_fiscal, 270.0);
    ASSERT_EQ(Falha([&] { d->Incluir(); }), QString());
    EXPECT_EQ(Valor(QStringLiteral("select concat_ws('|', vlr_merc_serv, vlr_desconto, "
                                   "vlr_docto_fiscal) from tab_fdocto_fiscal where "
                                   "cod_fdocto_fiscal = %1")
                        .arg(d->cod_fdocto_fiscal)),
              QStringLiteral("300.00|30.00|270.00"));
}

TEST_F(DoctoFiscalTotais, ServiceItemsSplitWithheldPisAndSumTheirBases) {
    auto d = Documento(QStringLiteral("1"));
    Linha(d->ListaDoctoFiscalItemServico(), {{"COD_FDOCTO_FISCAL_ITEM", 1},
                                             {"VLR_ITEM", 300.0},
                                             {"VLR_DESCONTO", 10.0},
                                             {"VLR_BASE_CALC_PIS", 290.0},
                                             {"VLR_PIS", 4.79},
                                             {"COD_FCST_PIS", 5},
                                             {"VLR_BASE_CALC_COFINS", 290.0},
                                             {"VLR_COFINS", 22.04},
                                             {"COD_FCST_COFINS", 1},
                                             {"VLR_ISS", 15.0}});
    Linha(d->ListaDoctoFiscalItemServico(), {{"COD_FDOCTO_FISCAL_ITEM", 2},
                                             {"VLR_ITEM", 200.0},
                                             {"VLR_BASE_CALC_PIS", 200.0},
                                             {"VLR_PIS", 3.30},
                                             {"COD_FCST_PIS", 1},
                                             {"VLR_BASE_CALC_COFINS", 200.0},
                                             {"VLR_COFINS", 15.20},
                                             {"COD_FCST_COFINS", 1}});
    d->TotalizarServicos();
    EXPECT_EQ(d->vlr_merc_serv, 500.0);
    EXPECT_EQ(d->vlr_docto_fiscal, 490.0);
    EXPECT_EQ(d->vlr_desconto, 10.0);
    EXPECT_EQ(d->vlr_pis, 3.30);
    EXPECT_EQ(d->vlr_pis_st_ret, 4.79);
    EXPECT_EQ(d->vlr_cofins, 37.24);
    EXPECT_EQ(d->vlr_cofins_st_ret, 0.0);
    EXPECT_EQ(d->vlr_iss, 15.0);
    EXPECT_EQ(d->vlr_base_calc_pis, 490.0);
    EXPECT_EQ(d->vlr_base_calc_cofins, 490.0);
}

TEST_F(DoctoFiscalTotais, ImportedDocumentKeepsTheTotalsOfItsClosedBook) {
    PeriodoEscritaTeste::InserirLinha(*c_, kLicenca, kContribuinte, kEstab, QStringLiteral("C"),
                                      QDate(2024, 3, 1), QStringLiteral("F"));
    auto d = Documento(QStringLiteral("2"));
    d->cod_fsistema = QStringLiteral("TARQUELO01");
    d->vlr_pis = 1.11;
    d->vlr_cofins = 2.22;
    d->vlr_iss = 3.33;
    d->vlr_ipi = 4.44;
    d->vlr_merc_serv = 99.0;
    d->vlr_docto_fiscal = 98.0;
    Linha(d->ListaDoctoFiscalItem(), {{"COD_FDOCTO_FISCAL_ITEM", 1},
                                      {"VLR_ITEM", 50.0},
                                      {"VLR_IPI", 1.0},
                                      {"VLR_PIS", 0.83},
                                      {"VLR_BASE_CALC_ICMS", 50.0},
                                      {"VLR_ICMS", 9.0}});
    d->CarregaEscrita(kContribuinte, kEstab, QDate(2024, 3, 15));
    ASSERT_FALSE(d->flgEscreveContrib());
    ASSERT_TRUE(d->flgEscreveFiscal());
    d->TotalizarMercadorias();
    EXPECT_EQ(d->vlr_pis, 1.11);
    EXPECT_EQ(d->vlr_cofins, 2.22);
    EXPECT_EQ(d->vlr_iss, 3.33);
    EXPECT_EQ(d->vlr_ipi, 4.44);
    EXPECT_EQ(d->vlr_merc_serv, 99.0);
    EXPECT_EQ(d->vlr_docto_fiscal, 98.0);
    EXPECT_EQ(d->vlr_base_calc_icms, 50.0);
    EXPECT_EQ(d->vlr_icms, 9.0);

    // The same document keyed in the program always follows its items.
    d->cod_fsistema = kSistema;
    d->TotalizarMercadorias();
    EXPECT_EQ(d->vlr_pis, 0.83);
    EXPECT_EQ(d->vlr_merc_serv, 50.0);
    EXPECT_EQ(d->vlr_docto_fiscal, 51.0);
}

TEST_F(DoctoFiscalTotais, TotalsAreCopiedIntoTheRecordOfTheKind) {
    auto d = Documento(QStringLiteral("2"));
    Linha(d->ListaDoctoFiscalItem(), {{"COD_FDOCTO_FISCAL_ITEM", 1},
                                      {"VLR_ITEM", 80.0},
                                      {"VLR_ICMS", 9.6},
                                      {"VLR_FRETE", 3.0},
                                      {"VLR_SEGURO", 2.0},
                                      {"VLR_OUTRAS_DESPESAS", 1.0}});
    d->TotalizarMercadorias();
    TClientDataSet ds;
    c_->AbrirSQL(QStringLiteral("select * from tab_fdocto_fiscal where 1 = 0"), ds);
    ds.Append();
    d->AtualizaTotais(&ds);
    EXPECT_EQ(ds.FieldByName(QStringLiteral("vlr_merc_serv"))->AsFloat(), 80.0);
    EXPECT_EQ(ds.FieldByName(QStringLiteral("vlr_icms"))->AsFloat(), 9.6);
    EXPECT_EQ(ds.FieldByName(QStringLiteral("vlr_frete"))->AsFloat(), 3.0);
    EXPECT_EQ(ds.FieldByName(QStringLiteral("vlr_seguro"))->AsFloat(), 2.0);
    EXPECT_EQ(ds.FieldByName(QStringLiteral("vlr_outras_despesas"))->AsFloat(), 1.0);
    EXPECT_EQ(ds.FieldByName(QStringLiteral("vlr_docto_fiscal"))->AsFloat(), 86.0);
    EXPECT_TRUE(ds.FieldByName(QStringLiteral("vlr_base_calc_pis"))->IsNull());
}

}  // namespace
