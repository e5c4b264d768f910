// Writing a document with its lists: the order of the writes (the goods items' "other" ICMS
// part completed last), the tenant of every row, the deletion order, the refusal of a deletion
// the database cannot complete, the kinds' lists and the translated refusals of unknown keys.

#include "TesteDocumentos.h"

using namespace TesteDocumentos;

namespace {

class DoctoFiscalGravacao : public Documentos {
  protected:
    // A goods entry with two items, an import, a process, a text and an adjustment.
    TNegocioPtr<TDoctoFiscal> EntradaCompleta() {
        TextoFiscal();
        auto d = Documento(QStringLiteral("2"));
        Item(*d, 1, QStringLiteral("PRD1"));
        Item(*d, 2, QStringLiteral("PRD2"));
        Linha(d->ListaDoctoImportacao(), {{"FLG_DOC_IMP", QStringLiteral("0")},
                                          {"NUM_DOC_IMP", QStringLiteral("24/0001234-5")},
                                          {"VLR_PIS_IMP", 1.65},
                                          {"VLR_COFINS_IMP", 7.6}});
        Linha(d->ListaProcessoReferenciado(), {{"IDT_PROCESSO_REF", Processo()}});
        Linha(d->ListaInformacaoComplementar(),
              {{"COD_INFORMACAO_FISCAL", 7},
               {"DTA_VIGENCIA_IF", QDate(2024, 1, 1)},
               {"DES_COMPLEMENTAR_IF", QStringLiteral("Diferimento parcial")}});
        Linha(d->ListaAjustesICMS(), {{"COD_FPRODUTO", QStringLiteral("PRD1")},
                                      {"COD_FTIPO_ATIV_ITEM", 0},
                                      {"COD_AJUSTE_ICMS", QStringLiteral("SP020001")},
                                      {"ALQ_ICMS", 4.0},
                                      {"VLR_ICMS", 2.0}});
        return d;
    }
    // A second object over the stored document, as a window opens it.
    TNegocioPtr<TDoctoFiscal> Lido(const TDoctoFiscal& d) {
        auto l = TClasseNegocio::Novo<TDoctoFiscal>(c_.get());
        l->Setcnpj_licenca(kLicenca);
        l->cod_fcontribuinte = d.cod_fcontribuinte;
        l->cod_festabelecimento = d.cod_festabelecimento;
        l->Setflg_docto_fiscal(d.flg_docto_fiscal());
        l->cod_fparticipante = d.cod_fparticipante;
        l->cod_fsistema = d.cod_fsistema;
        l->chv_escrita = d.chv_escrita;
        l->cod_fdocto_fiscal = d.cod_fdocto_fiscal;
        l->Ler();
        return l;
    }
};

TEST_F(DoctoFiscalGravacao, GoodsEntryIsWrittenInOrderUnderTheTenantAndDeletedInOrder) {
    auto d = EntradaCompleta();
    GravarEscritas();
    ASSERT_EQ(Falha([&] { d->Incluir(); }), QString());
    EXPECT_EQ(Escritas(), (QStringList{QStringLiteral("tab_fdocto_fiscal INSERT"),
                                       QStringLiteral("tab_fdocto_fiscal_item INSERT"),
                                       QStringLiteral("tab_fdocto_fiscal_item INSERT"),
                                       QStringLiteral("tab_fdocto_fiscal_proc_ref INSERT"),
                                       QStringLiteral("tab_fdocto_fiscal_inf_compl INSERT"),
                                       QStringLiteral("tab_fdocto_fiscal_imp INSERT"),
                                       QStringLiteral("tab_fdocto_fiscal_aj_icms INSERT"),
                                       // Each goods item's "other" ICMS part, once the
                                       // document's items are all stored.
                                       QStringLiteral("tab_fdocto_fiscal_item UPDATE"),
                                       QStringLiteral("tab_fdocto_fiscal_item UPDATE")}));
    EXPECT_EQ(Coluna(QStringLiteral("select distinct coalesce(licenca, '<nulo>') from "
                                    "teste_docs.gravacoes")),
              QStringList{kLicenca});
    EXPECT_EQ(Valor(QStringLiteral("select concat_ws('|', flg_status_reg, cod_fmunicipio_est, "
                                   "cod_fmunicipio_part) from tab_fdocto_fiscal")),
              QStringLiteral("1"));

    Executar(QStringLiteral("DELETE FROM teste_docs.gravacoes"));
    auto l = Lido(*d);
    ASSERT_EQ(Falha([&] { l->Excluir(); }), QString());
    EXPECT_EQ(Escritas(), (QStringList{QStringLiteral("tab_fdocto_fiscal_item DELETE"),
                                       QStringLiteral("tab_fdocto_fiscal_item DELETE"),
                                       QStringLiteral("tab_fdocto_fiscal_imp DELETE"),
                                       QStringLiteral("tab_fdocto_fiscal_proc_ref DELETE"),
                                       QStringLiteral("tab_fdocto_fiscal_inf_compl DELETE"),
                                       QStringLiteral("tab_fdocto_fiscal_aj_icms DELETE"),
                                       QStringLiteral("tab_fdocto_fiscal DELETE")}));
}

TEST_F(DoctoFiscalGravacao, DeletionTheDatabaseRefusesKeepsEveryRow) {
    auto d = EntradaCompleta();
    ASSERT_EQ(Falha([&] { d->Incluir(); }), QString());
    // A service row under the goods document's key: the goods list never deletes it.
    Executar(QStringLiteral("INSERT INTO tab_fdocto_fiscal_item (cod_fcontribuinte, "
                            "cod_festabelecimento, flg_docto_fiscal, cod_fparticipante, "
                            "cod_fsistema, chv_escrita, cod_fdocto_fiscal, cod_fdocto_fiscal_item, "
                            "cod_fproduto, cod_ftipo_ativ_item, vlr_item) VALUES ('%1', '%2', "
                            "'2', 'P01', '%3', 202403, %4, 9, 'SRV1', 9, 10)")
                 .arg(kContribuinte, kEstab, kSistema)
                 .arg(d->cod_fdocto_fiscal));
    auto l = Lido(*d);
    const QString falha = Falha([&] { l->Excluir(); });
    EXPECT_TRUE(falha.startsWith(QStringLiteral("Erro de Integridade."))) << qPrintable(falha);
    EXPECT_EQ(Contar(QStringLiteral("tab_fdocto_fiscal"), *d), QStringLiteral("1"));
    EXPECT_EQ(Contar(QStringLiteral("tab_fdocto_fiscal_item"), *d), QStringLiteral("3"));
    for (const char* t : {"tab_fdocto_fiscal_imp", "tab_fdocto_fiscal_proc_ref",
                          "tab_fdocto_fiscal_inf_compl", "tab_fdocto_fiscal_aj_icms"})
        EXPECT_EQ(Contar(QLatin1String(t), *d), QStringLiteral("1")) << t;
}

TEST_F(DoctoFiscalGravacao, ServiceRenderedWritesItsServicesAndNoImport) {
    auto d = Documento(QStringLiteral("1"));
    Item(*d, 1, QStringLiteral("PRD1"));  // the goods list of a service document stays unwritten
    Linha(d->ListaDoctoFiscalItemServico(), {{"COD_FDOCTO_FISCAL_ITEM", 1},
                                             {"FLG_DOCTO_FISCAL", QStringLiteral("1")},
                                             {"COD_FPRODUTO", QStringLiteral("SRV1")},
                                             {"COD_FTIPO_ATIV_ITEM", 9},
                                             {"VLR_ITEM", 100.0},
                                             {"COD_FCST_PIS", 1},
                                             {"COD_FCST_COFINS", 1}});
    Linha(d->ListaDoctoImportacao(),
          {{"FLG_DOC_IMP", QStringLiteral("0")}, {"NUM_DOC_IMP", QStringLiteral("1")}});
    GravarEscritas();
    ASSERT_EQ(Falha([&] { d->Incluir(); }), QString());
    EXPECT_EQ(Escritas(), (QStringList{QStringLiteral("tab_fdocto_fiscal INSERT"),
                                       QStringLiteral("tab_fdocto_fiscal_item INSERT")}));
    EXPECT_EQ(Valor(QStringLiteral("select concat_ws('|', cod_ftipo_ativ_item, cod_fncm, "
                                   "cod_fcfop, cod_ftipi) from tab_fdocto_fiscal_item")),
              QStringLiteral("9|77000000|0|0"));
}

TEST_F(DoctoFiscalGravacao, UnknownProductOfTheSecondItemStoresNothing) {
    auto d = Documento(QStringLiteral("2"));
    Item(*d, 1, QStringLiteral("PRD1"));
    Item(*d, 2, QStringLiteral("NAOEXISTE"));
    const QString falha = Falha([&] { d->Incluir(); });
    EXPECT_TRUE(falha.contains(QStringLiteral(
        "Código do PRODUTO Constante na tabela DOCTO_FISCAL_ITEM não foi encontrado na tabela "
        "de PRODUTO")))
        << qPrintable(falha);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from tab_fdocto_fiscal")), QStringLiteral("0"));
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from tab_fdocto_fiscal_item")),
              QStringLiteral("0"));
}

TEST_F(DoctoFiscalGravacao, UnknownSystemAndEstablishmentHaveTheirOwnTexts) {
    const struct {
        const char* sistema;
        const char* estabelecimento;
        const char* entidade;
    } casos[] = {{"NAOEXISTE", "11222333000262", "SISTEMA"},
                 {"LEDRAVON01", "00000000000000", "ESTABELECIMENTO"}};
    for (const auto& caso : casos) {
        auto d = Documento(QStringLiteral("2"));
        d->cod_fsistema = QLatin1String(caso.sistema);
        d->cod_festabelecimento = QLatin1String(caso.estabelecimento);
        Item(*d, 1, QStringLiteral("PRD1"));
        const QString falha = Falha([&] { d->Incluir(); });
        EXPECT_TRUE(falha.contains(QStringLiteral("Constante na tabela DOCTO_FISCAL não foi "
                                                  "encontrado na tabela de ") +
                                   QLatin1String(caso.entidade)))
            << qPrintable(falha);
    }
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from tab_fdocto_fiscal")), QStringLiteral("0"));
}

TEST_F(DoctoFiscalGravacao, AGoodsDocumentWithoutItemsIsRefusedByItsList) {
    auto d = Documento(QStringLiteral("3"));
    EXPECT_EQ(Falha([&] { d->Incluir(); }),
              QStringLiteral("É necessário incluir pelo menos um item de Nota Fiscal"));
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from tab_fdocto_fiscal")), QStringLiteral("0"));
}

}  // namespace
