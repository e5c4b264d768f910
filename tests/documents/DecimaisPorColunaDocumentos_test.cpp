// A goods item keeps the decimals its columns keep: a quantity of five decimals and rates of
// four, written with the document through its item list (the item window's path) and read back
// equal, while money columns round to the cent; on both access paths.

#include "ConexaoCaminhoTeste.h"
#include "TesteDocumentos.h"

using namespace TesteDocumentos;

namespace {

class DecimaisPorColunaDocumentos : public Documentos,
                                    public ::testing::WithParamInterface<const char*> {
  protected:
    void SetUp() override {
        Documentos::SetUp();
        c_ = ConexaoCaminhoTeste::NovaConexao(QString::fromLatin1(GetParam()));
    }
};

TEST_P(DecimaisPorColunaDocumentos, ItemKeepsTheScaleOfEachColumn) {
    auto d = Documento(QStringLiteral("2"));
    Item(*d, 1, QStringLiteral("PRD1"));
    Linha(d->ListaDoctoFiscalItem(), {{"COD_FDOCTO_FISCAL_ITEM", 2},
                                      {"COD_FPRODUTO", QStringLiteral("PRD2")},
                                      {"COD_FTIPO_ATIV_ITEM", 0},
                                      {"QTD_ITEM", 1.23456},
                                      {"UND_ITEM", QStringLiteral("UN")},
                                      // 0.1 + 0.2 in binary floating point: stored as 0.30.
                                      {"VLR_ITEM", 0.1 + 0.2 + 49.7},
                                      {"COD_FCST_ICMS", QStringLiteral("000")},
                                      {"COD_FCFOP", 1102},
                                      {"ALQ_ICMS", 17.5432},
                                      {"COD_FCST_PIS", 1},
                                      {"ALQ_PIS", 1.6543},
                                      {"QTD_BASE_CALC_PIS", 2.345},
                                      {"ALQ_PIS_QTD", 0.1234},
                                      {"COD_FCST_COFINS", 1},
                                      {"ALQ_COFINS", 7.6012},
                                      {"COD_FNCM", QStringLiteral("77000000")},
                                      {"COD_FTIPI", 0},
                                      {"COD_FPLANO_CONTAS", 0}});
    ASSERT_EQ(Falha([&] { d->Incluir(); }), QString());

    EXPECT_EQ(Valor(QStringLiteral(
                        "select concat_ws('|', qtd_item, vlr_item, alq_icms, alq_pis, "
                        "qtd_base_calc_pis, alq_pis_qtd, alq_cofins) from tab_fdocto_fiscal_item "
                        "where cod_fdocto_fiscal = %1 and cod_fdocto_fiscal_item = 2")
                        .arg(d->cod_fdocto_fiscal)),
              QStringLiteral("1.23456|50.00|17.5432|1.6543|2.345|0.1234|7.6012"));

    // Read back as the window reads it: the document, then its item list.
    auto l = TClasseNegocio::Novo<TDoctoFiscal>(c_.get());
    l->Setcnpj_licenca(kLicenca);
    l->cod_fcontribuinte = d->cod_fcontribuinte;
    l->cod_festabelecimento = d->cod_festabelecimento;
    l->Setflg_docto_fiscal(d->flg_docto_fiscal());
    l->cod_fparticipante = d->cod_fparticipante;
    l->cod_fsistema = d->cod_fsistema;
    l->chv_escrita = d->chv_escrita;
    l->cod_fdocto_fiscal = d->cod_fdocto_fiscal;
    l->Ler();
    TListaFilhos* itens = l->ListaDoctoFiscalItem();
    itens->LerFilhos();
    TClientDataSet* ds = itens->DataSetControle();
    ASSERT_TRUE(ds->Locate(QStringLiteral("COD_FDOCTO_FISCAL_ITEM"), 2));
    EXPECT_EQ(ds->FieldByName(QStringLiteral("QTD_ITEM"))->AsFloat(), 1.23456);
    EXPECT_EQ(ds->FieldByName(QStringLiteral("ALQ_PIS"))->AsFloat(), 1.6543);
    EXPECT_EQ(ds->FieldByName(QStringLiteral("ALQ_PIS_QTD"))->AsFloat(), 0.1234);
    EXPECT_EQ(ds->FieldByName(QStringLiteral("VLR_ITEM"))->AsFloat(), 50.0);
}

INSTANTIATE_TEST_SUITE_P(Caminho, DecimaisPorColunaDocumentos, ::testing::Values("DBO", "DBX"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
