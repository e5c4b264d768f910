// Received NF-e staged with the entry taxation of the last similar entry and booked at once
// when clean; left staged, with the item's message, when no entry fits.

#include <algorithm>

#include "TesteEntradaXml.h"

using namespace TesteEntradaXml;

namespace {

class EntradaNFe : public EntradaXml {
  protected:
    // The documents of the table that carry the key.
    int ComChave(const QString& Tabela, const QString& Chave) {
        return Contar(Tabela, QStringLiteral("chv_nfe = '%1'").arg(Chave));
    }
};

TEST_F(EntradaNFe, CleanDocumentIsBookedWithTheLastEntryTaxation) {
    Escriturar(TEntradaAnterior());
    TNFeEntrada n = Nota();
    n.Linhas[0].vFrete = QStringLiteral("5.00");
    const QString chave = Importar(n);

    ASSERT_EQ(ComChave(QStringLiteral("tab_fdocto_fiscal"), chave), 1)
        << Coluna(QStringLiteral("select des_log_msg from tab_edocto_fiscal_item"))
               .join('\n')
               .toStdString();
    EXPECT_EQ(
        Valor(QStringLiteral(
                  "select concat_ws('|', i.cod_fproduto, i.vlr_item, i.cod_fcfop, i.cod_fcst_icms, "
                  "i.vlr_base_calc_icms, i.alq_icms, i.vlr_icms, i.cod_fcst_ipi, "
                  "i.vlr_base_calc_ipi, i.vlr_ipi, i.cod_fcst_pis, i.vlr_base_calc_pis, "
                  "i.alq_pis, i.vlr_base_calc_cofins, i.alq_cofins, i.cod_fcfop_dif, "
                  "i.cod_fcst_icms_dif, d.cod_fsistema, d.flg_docto_fiscal, d.cod_fparticipante) "
                  "from tab_fdocto_fiscal_item i join tab_fdocto_fiscal d using "
                  "(cod_fcontribuinte, cod_festabelecimento, cod_fdocto_fiscal) where "
                  "d.chv_nfe = '%1'")
                  .arg(chave)),
        QStringList({kProdutoEnt, "100.00", "1102", "000",        "105.00", "18.0000",     "18.90",
                     "03",        "0.00",   "0.00", "50",         "100.00", "1.6500",      "100.00",
                     "7.6000",    "5102",   "000",  "VOLMERIK  ", "2",      kFornecedorEnt})
            .join(QLatin1Char('|')));
    EXPECT_EQ(Contar(QStringLiteral("tab_edocto_fiscal")), 0);
    EXPECT_EQ(Contar(QStringLiteral("tab_edocto_fiscal_item")), 0);
    EXPECT_TRUE(Existe(QStringLiteral("Processado/s.xml")));
    const QStringList linhas = LinhasLog(QStringLiteral("Processado/XML_Processados.txt"));
    ASSERT_FALSE(linhas.isEmpty());
    EXPECT_TRUE(linhas.last().endsWith(QStringLiteral("XML NF PROCESSADO | NFe") + chave +
                                       QStringLiteral(" | s.xml")));
}

// The last entry is looked up on the plan the session keeps for the lookup, whatever the
// session's own choice, and that choice is back right after it.
TEST_F(EntradaNFe, LastEntryLookupRunsOnTheKeptPlanAndLeavesTheSessionsChoice) {
    Escriturar(TEntradaAnterior());
    Executar(QStringLiteral("select set_config('plan_cache_mode', 'force_custom_plan', false)"));
    const QString chave = Importar(Nota());

    EXPECT_EQ(ComChave(QStringLiteral("tab_fdocto_fiscal"), chave), 1);
    EXPECT_EQ(Valor(QStringLiteral("select current_setting('plan_cache_mode')")),
              QStringLiteral("force_custom_plan"));
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from pg_prepared_statements where "
                                   "generic_plans > 0 and custom_plans = 0 and statement like "
                                   "'select k.num_chave%'")),
              QStringLiteral("1"));
}

// No entry to repeat: the item keeps the supplier's values and its message, and the document
// waits in staging.
TEST_F(EntradaNFe, WithoutAFittingEntryTheDocumentStaysStaged) {
    struct TCaso {
        const char* Nome;
        bool Anterior;
        TEntradaAnterior Entrada;
    };
    TEntradaAnterior antiga;
    antiga.DiasAtras = 361;
    TEntradaAnterior outroCfop;
    outroCfop.CfopFornecedor = 5405;
    const TCaso casos[] = {{"sem entrada anterior", false, TEntradaAnterior()},
                           {"entrada de 361 dias", true, antiga},
                           {"outro CFOP do fornecedor", true, outroCfop}};
    int nNF = 0;
    for (const TCaso& caso : casos) {
        SCOPED_TRACE(caso.Nome);
        Executar(
            QStringLiteral("DELETE FROM tab_fdocto_fiscal_item; DELETE FROM tab_fdocto_fiscal"));
        if (caso.Anterior)
            Escriturar(caso.Entrada);
        ++nNF;
        const QString chave = Importar(Nota(nNF), QStringLiteral("n%1.xml").arg(nNF));

        EXPECT_EQ(ComChave(QStringLiteral("tab_fdocto_fiscal"), chave), 0);
        EXPECT_EQ(ComChave(QStringLiteral("tab_edocto_fiscal"), chave), 1);
        EXPECT_EQ(Valor(QStringLiteral("select concat_ws('|', i.cod_fproduto, "
                                       "coalesce(i.cod_fcfop, 0), i.cod_fcfop_dif, "
                                       "length(i.des_log_msg) > 0) from tab_edocto_fiscal_item i "
                                       "join tab_edocto_fiscal d using (cod_edocto_fiscal) where "
                                       "d.chv_nfe = '%1'")
                            .arg(chave)),
                  kProdutoEnt + QStringLiteral("|0|5102|t"));
        EXPECT_TRUE(Existe(QStringLiteral("Processado/n%1.xml").arg(nNF)));
    }
}

// The staged item's value is the product's gross value, discount and freight in their own
// columns; a GTIN that fails its check and an NCM/EX pair that is not registered take their
// placeholders.
TEST_F(EntradaNFe, StagedItemValuesGtinAndNcm) {
    Executar(
        QStringLiteral("INSERT INTO tab_ftipi (cod_fncm, cod_ftipi) VALUES ('73181500', 0), "
                       "('84713012', 1) ON CONFLICT DO NOTHING"));
    TNFeEntrada n = Nota();
    TLinhaEntrada descontada;
    descontada.vDesc = QStringLiteral("10.00");
    descontada.vFrete = QStringLiteral("5.00");
    descontada.cEAN = QStringLiteral("7891234567895");
    TLinhaEntrada gtinInvalido;
    gtinInvalido.cProd = QStringLiteral("XYZ");
    gtinInvalido.cEAN = QStringLiteral("7891234567890");
    gtinInvalido.NCM = QStringLiteral("99999999");
    n.Linhas = {descontada, gtinInvalido};
    const QString chave = Importar(n);

    EXPECT_EQ(Coluna(QStringLiteral("select concat_ws('|', i.cod_edocto_fiscal_item, i.vlr_item, "
                                    "i.vlr_desconto, i.vlr_frete, i.cod_icean, i.cod_fncm, "
                                    "i.cod_ftipi, i.cod_fcst_icms_dif, i.cod_fsistema, "
                                    "i.chv_escrita) from tab_edocto_fiscal_item i join "
                                    "tab_edocto_fiscal d using (cod_edocto_fiscal) where "
                                    "d.chv_nfe = '%1' order by 1")
                         .arg(chave)),
              QStringList({QStringLiteral("1|100.00|10.00|5.00|7891234567895|73181500|0|000|"
                                          "VOLMERIK  |") +
                               hoje_.toString(QStringLiteral("yyyyMM")),
                           QStringLiteral("2|100.00|0.00|0.00|00000000000000|77000000|0|000|"
                                          "VOLMERIK  |") +
                               hoje_.toString(QStringLiteral("yyyyMM"))}));
}

// The complementary information takes the fiscal-information code of the supplier's last
// document and travels with the document into the books.
TEST_F(EntradaNFe, ComplementaryInformationFollowsTheSuppliersLastDocument) {
    Escriturar(TEntradaAnterior());
    Executar(
        QStringLiteral(
            "INSERT INTO tab_informacao_fiscal (cod_fcontribuinte, cod_informacao_fiscal, "
            "dta_vigencia_if, des_resumida_if, cnpj_licenca) VALUES ('%1', 42, date '2020-01-01', "
            "'PEDIDO DO CLIENTE', '%2') ON CONFLICT DO NOTHING")
            .arg(kContribImp, kLicencaImp));
    Executar(QStringLiteral(
        "INSERT INTO tab_fdocto_fiscal_inf_compl (cod_fcontribuinte, cod_festabelecimento, "
        "cod_fdocto_fiscal, flg_docto_fiscal, cod_fparticipante, cod_fsistema, chv_escrita, "
        "cod_informacao_fiscal, dta_vigencia_if, des_complementar_if, cnpj_licenca) SELECT "
        "cod_fcontribuinte, cod_festabelecimento, cod_fdocto_fiscal, flg_docto_fiscal, "
        "cod_fparticipante, cod_fsistema, chv_escrita, 42, date '2020-01-01', 'ANTERIOR', "
        "cnpj_licenca FROM tab_fdocto_fiscal"));
    TNFeEntrada n = Nota();
    n.infCpl = QStringLiteral("PEDIDO 123");
    const QString chave = Importar(n);
    EXPECT_EQ(Coluna(QStringLiteral("select concat_ws('|', i.cod_informacao_fiscal, "
                                    "i.dta_vigencia_if, i.des_complementar_if) from "
                                    "tab_fdocto_fiscal_inf_compl i join tab_fdocto_fiscal d using "
                                    "(cod_fcontribuinte, cod_festabelecimento, cod_fdocto_fiscal) "
                                    "where d.chv_nfe = '%1'")
                         .arg(chave)),
              QStringList({QStringLiteral("42|2020-01-01|Informações Complementares de interesse "
                                          "do Contribuinte:\rPEDIDO 123\r")}));
}

// A booking the server refuses, or a staged copy it will not delete, leaves the document staged
// and nothing booked; the next file of the run is booked as usual.
TEST_F(EntradaNFe, RefusedBookingOrDeletionLeavesTheDocumentStagedAndTheRunGoesOn) {
    struct TCaso {
        const char* Nome;
        const char* Tabela;
        const char* Momento;
        const char* Linha;
        bool LinhaRecusa;
    };
    const TCaso casos[] = {
        {"escrituração recusada", "tab_fdocto_fiscal", "INSERT", "NEW", true},
        {"exclusão da cópia recusada", "tab_edocto_fiscal", "DELETE", "OLD", false}};
    Escriturar(TEntradaAnterior());
    int nNF = 0;
    for (const TCaso& caso : casos) {
        SCOPED_TRACE(caso.Nome);
        const TNFeEntrada recusada = Nota(++nNF);
        const TNFeEntrada seguinte = Nota(++nNF);
        const QString chave = ChaveEntrada(recusada);
        c_->ExecutarSQL(QStringLiteral("CREATE FUNCTION teste_recusa_integracao() RETURNS trigger "
                                       "LANGUAGE plpgsql AS $$ BEGIN IF %1.chv_nfe = '%2' THEN "
                                       "RAISE EXCEPTION 'recusa de teste'; END IF; RETURN %1; "
                                       "END $$")
                            .arg(QLatin1String(caso.Linha), chave));
        Executar(QStringLiteral("CREATE TRIGGER teste_recusa_integracao BEFORE %1 ON %2 FOR EACH "
                                "ROW EXECUTE FUNCTION teste_recusa_integracao()")
                     .arg(QLatin1String(caso.Momento), QLatin1String(caso.Tabela)));
        GravarXml(QStringLiteral("a%1.xml").arg(nNF), TextoEntrada(recusada));
        GravarXml(QStringLiteral("b%1.xml").arg(nNF), TextoEntrada(seguinte));
        try {
            importador_->ImportaPastaXml(Pasta());
        } catch (...) {
            ADD_FAILURE() << "a importação da pasta falhou";
        }
        Executar(QStringLiteral("DROP TRIGGER teste_recusa_integracao ON %1;"
                                "DROP FUNCTION teste_recusa_integracao()")
                     .arg(QLatin1String(caso.Tabela)));

        EXPECT_EQ(ComChave(QStringLiteral("tab_fdocto_fiscal"), chave), 0);
        EXPECT_EQ(ComChave(QStringLiteral("tab_edocto_fiscal"), chave), 1);
        EXPECT_EQ(Contar(QStringLiteral("tab_edocto_fiscal_item"),
                         QStringLiteral("cod_edocto_fiscal = (select cod_edocto_fiscal from "
                                        "tab_edocto_fiscal where chv_nfe = '%1')")
                             .arg(chave)),
                  1);
        if (caso.LinhaRecusa) {
            const QStringList linhas = LinhasLog(QStringLiteral("Processado/XML_Processados.txt"));
            const QString esperada = QStringLiteral("XML JÁ PROCESSADA | NFe") + chave +
                                     QStringLiteral(" | a%1.xml").arg(nNF);
            EXPECT_TRUE(std::any_of(linhas.begin(), linhas.end(),
                                    [&](const QString& l) { return l.endsWith(esperada); }));
        }
        EXPECT_EQ(ComChave(QStringLiteral("tab_fdocto_fiscal"), ChaveEntrada(seguinte)), 1);
        EXPECT_EQ(ComChave(QStringLiteral("tab_edocto_fiscal"), ChaveEntrada(seguinte)), 0);
    }
}

}  // namespace
