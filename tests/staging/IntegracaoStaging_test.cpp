// The integration of reviewed staged documents: a valid NF-e becomes a fiscal document and a
// CT-e an other document of kind "6", the run integrates every other valid staged document,
// and a refused or half-done integration never leaves a document twice in the books.

#include <QScopeGuard>

#include "PeriodoEscritaTeste.h"
#include "TesteStaging.h"

using namespace TesteStaging;

namespace {

class IntegracaoStaging : public IntegracaoBase {};

TEST_F(IntegracaoStaging, IntegrarUmaNotaIntegraTodasAsValidas) {
    auto nfe1 = NFe(100.0);
    Gravar(*nfe1);
    auto nfe2 = NFe(250.0);
    Gravar(*nfe2);
    auto cte = CTe();
    Gravar(*cte);
    auto invalida = Documento(QStringLiteral("2"));
    invalida->vlr_merc_serv = 10.0;
    invalida->vlr_docto_fiscal = 10.0;
    Item(*invalida, 1, {{"VLR_ITEM", 10.0}});
    Gravar(*invalida);
    Executar(QStringLiteral("update tab_edocto_fiscal_item set des_log_msg = 'Produto sem "
                            "associação' where cod_edocto_fiscal = %1")
                 .arg(invalida->cod_edocto_fiscal));

    ASSERT_TRUE(Integrar(*nfe1));

    EXPECT_TRUE(integracao_->Falhas().isEmpty()) << integracao_->Falhas().join('\n').toStdString();
    EXPECT_EQ(Contar(QStringLiteral("tab_edocto_fiscal")), 1)
        << Valor(QStringLiteral("select string_agg(concat_ws('|', flg_docto_fiscal, "
                                "flg_status_integracao, des_log_msg), ';') from "
                                "tab_edocto_fiscal"))
               .toStdString()
        << Valor(QStringLiteral("select string_agg(des_log_msg, ';') from tab_edocto_fiscal_item"))
               .toStdString();
    EXPECT_EQ(Contar(QStringLiteral("tab_fdocto_fiscal")), 2);
    EXPECT_EQ(Valor(QStringLiteral("select string_agg(num_docto_fiscal::text, ',' order by "
                                   "num_docto_fiscal) from tab_fdocto_fiscal")),
              QStringLiteral("%1,%2").arg(nfe1->num_docto_fiscal).arg(nfe2->num_docto_fiscal));
    EXPECT_EQ(Valor(QStringLiteral("select concat_ws('|', flg_docto_ex, flg_ind_oper, "
                                   "num_docto_ex, chv_nfe) from tab_fdocto_ex")),
              QStringLiteral("6|0|%1|%2").arg(cte->num_docto_fiscal).arg(cte->chv_nfe));
    EXPECT_EQ(Valor(QStringLiteral("select string_agg(vlr_item::text, ',' order by vlr_item) "
                                   "from tab_fdocto_ex_item")),
              QStringLiteral("40.00,60.00"));
    EXPECT_EQ(Contar(QStringLiteral("tab_fdocto_ex_cte_nfe")), 1);
    // Of the staged items only the refused document's are left: the booked NF-e's and the
    // CT-e's service items went with their staged copies.
    EXPECT_EQ(Valor(QStringLiteral("select string_agg(distinct cod_edocto_fiscal::text, ',') "
                                   "from tab_edocto_fiscal_item")),
              QString::number(invalida->cod_edocto_fiscal));
    EXPECT_EQ(Valor(QStringLiteral("select string_agg(concat(cod_edocto_fiscal, ':', "
                                   "flg_status_integracao), ',') from tab_edocto_fiscal")),
              QStringLiteral("%1:1").arg(invalida->cod_edocto_fiscal));
    EXPECT_TRUE(status_.contains(QStringLiteral("Validando Notas")));
    EXPECT_FALSE(integracao_->Validando());
}

// Only a valid row is integrated; any other is left as it is and nothing is said.
TEST_F(IntegracaoStaging, LinhaNaoValidaNaoIntegra) {
    auto d = NFe();
    Gravar(*d, false);
    Executar(QStringLiteral("update tab_edocto_fiscal set flg_status_integracao = '2', "
                            "des_log_msg = 'Revisar' where cod_edocto_fiscal = %1")
                 .arg(d->cod_edocto_fiscal));
    EXPECT_FALSE(Integrar(*d));
    EXPECT_EQ(Contar(QStringLiteral("tab_fdocto_fiscal")), 0);
    EXPECT_EQ(Contar(QStringLiteral("tab_edocto_fiscal")), 1);
}

// The establishment already holds the access key: nothing is booked again and the staged copy
// leaves the staging tables.
TEST_F(IntegracaoStaging, ChaveJaEscrituradaSoRemoveDaBandeja) {
    auto primeira = NFe();
    Gravar(*primeira);
    ASSERT_TRUE(Integrar(*primeira));
    ASSERT_EQ(Contar(QStringLiteral("tab_fdocto_fiscal")), 1);

    auto repetida = NFe();
    repetida->chv_nfe = primeira->chv_nfe;
    Gravar(*repetida);
    ASSERT_TRUE(Integrar(*repetida));

    EXPECT_EQ(Contar(QStringLiteral("tab_fdocto_fiscal")), 1);
    EXPECT_EQ(Contar(QStringLiteral("tab_edocto_fiscal")), 0);
    EXPECT_EQ(Contar(QStringLiteral("tab_edocto_fiscal_item")), 0);
}

// A run meets a staged NF-e whose key the establishment already booked, next to a new one: the
// repeated one leaves the staging tables without a second booking, the new one is booked.
TEST_F(IntegracaoStaging, ChaveJaEscrituradaNaRodadaSoRemoveDaBandeja) {
    auto primeira = NFe(100.0);
    Gravar(*primeira);
    ASSERT_TRUE(Integrar(*primeira));
    auto repetida = NFe(100.0);
    repetida->chv_nfe = primeira->chv_nfe;
    Gravar(*repetida);
    auto nova = NFe(250.0);
    Gravar(*nova);

    integracao_->ValidarNotas();

    EXPECT_TRUE(integracao_->Falhas().isEmpty()) << integracao_->Falhas().join('\n').toStdString();
    EXPECT_EQ(Contar(QStringLiteral("tab_edocto_fiscal")), 0);
    EXPECT_EQ(Contar(QStringLiteral("tab_edocto_fiscal_item")), 0);
    EXPECT_EQ(Valor(QStringLiteral("select string_agg(concat(num_docto_fiscal, ':', chv_nfe), ',' "
                                   "order by cod_fdocto_fiscal) from tab_fdocto_fiscal")),
              QStringLiteral("%1:%2,%3:%4")
                  .arg(primeira->num_docto_fiscal)
                  .arg(primeira->chv_nfe)
                  .arg(nova->num_docto_fiscal)
                  .arg(nova->chv_nfe));
}

// A staged document of services taken: its service items are not carried, so the fiscal
// document refuses it; the refusal is logged, reported once at the end, and the copy stays.
TEST_F(IntegracaoStaging, RecusaFicaNaBandejaNoLogENoAviso) {
    auto servico = Documento(QStringLiteral("0"));
    servico->cod_fmodelo = QStringLiteral("01");
    servico->chv_nfe.clear();
    servico->vlr_merc_serv = 30.0;
    servico->vlr_docto_fiscal = 30.0;
    Linha(servico->ListaEDoctoFiscalItemServico(), {{"COD_EDOCTO_FISCAL_ITEM", 1},
                                                    {"FLG_DOCTO_FISCAL", QStringLiteral("0")},
                                                    {"COD_FPRODUTO", QStringLiteral("SRV1")},
                                                    {"COD_FTIPO_ATIV_ITEM", 9},
                                                    {"QTD_ITEM", 1.0},
                                                    {"VLR_ITEM", 30.0},
                                                    {"COD_FCST_PIS", 50},
                                                    {"COD_FCST_COFINS", 50}});
    Gravar(*servico);

    ASSERT_TRUE(Integrar(*servico));

    EXPECT_EQ(Contar(QStringLiteral("tab_fdocto_fiscal")), 0);
    EXPECT_EQ(Contar(QStringLiteral("tab_edocto_fiscal"),
                     QStringLiteral("cod_edocto_fiscal = %1").arg(servico->cod_edocto_fiscal)),
              1);
    const QStringList log = programa_->Pasta().LinhasLogCom(QStringLiteral(" ---- "));
    ASSERT_FALSE(log.isEmpty());
    EXPECT_TRUE(log.last().contains(QStringLiteral("item de Serviço"))) << log.last().toStdString();
    ASSERT_EQ(integracao_->Falhas().size(), 1);
    EXPECT_TRUE(integracao_->Falhas().first().startsWith(
        QStringLiteral("Nº %1:").arg(servico->num_docto_fiscal)))
        << integracao_->Falhas().first().toStdString();
}

// The removal of the staged copy fails: the booking is undone with it, so the document is
// neither booked nor lost.
TEST_F(IntegracaoStaging, FalhaAoRemoverDesfazAEscrituracao) {
    // One statement with its own semicolons: run whole, not split.
    c_->ExecutarSQL(QStringLiteral("CREATE FUNCTION teste_recusa_exclusao() RETURNS trigger "
                                   "LANGUAGE plpgsql AS $$ BEGIN RAISE EXCEPTION 'exclusao "
                                   "recusada'; END $$"),
                    0);
    Executar(
        QStringLiteral("CREATE TRIGGER teste_recusa_exclusao BEFORE DELETE ON "
                       "tab_edocto_fiscal FOR EACH ROW EXECUTE FUNCTION "
                       "teste_recusa_exclusao()"));
    auto d = NFe();
    Gravar(*d);

    Integrar(*d);
    Executar(
        QStringLiteral("DROP TRIGGER teste_recusa_exclusao ON tab_edocto_fiscal; DROP "
                       "FUNCTION teste_recusa_exclusao()"));

    EXPECT_EQ(Contar(QStringLiteral("tab_fdocto_fiscal")), 0);
    EXPECT_EQ(Contar(QStringLiteral("tab_fdocto_fiscal_item")), 0);
    EXPECT_EQ(Contar(QStringLiteral("tab_edocto_fiscal"),
                     QStringLiteral("cod_edocto_fiscal = %1").arg(d->cod_edocto_fiscal)),
              1);
    EXPECT_EQ(Contar(QStringLiteral("tab_edocto_fiscal_item")), 1);
    EXPECT_EQ(integracao_->Falhas().size(), 1);
}

// A run keeps the period answers it was given, the next run asks again: a period closed
// between two runs refuses the staged document the second run meets, with the period's message,
// and nothing of it is booked.
TEST_F(IntegracaoStaging, PeriodoFechadoEntreRodadasValeNaSeguinte) {
    auto primeira = NFe(100.0);
    Gravar(*primeira);
    integracao_->ValidarNotas();
    ASSERT_EQ(Contar(QStringLiteral("tab_fdocto_fiscal")), 1);

    for (const char* livro : {"F", "C"})
        PeriodoEscritaTeste::InserirLinha(*c_, kLicenca, kContribuinte, kEstab,
                                          QLatin1String(livro), QDate(2024, 3, 1),
                                          QStringLiteral("F"));
    auto segunda = NFe(250.0);
    Gravar(*segunda);
    integracao_->ValidarNotas();

    EXPECT_EQ(Contar(QStringLiteral("tab_fdocto_fiscal")), 1);
    EXPECT_EQ(Valor(QStringLiteral("select concat(cod_edocto_fiscal, '|', flg_status_integracao, "
                                   "'|', des_log_msg) from tab_edocto_fiscal")),
              QStringLiteral("%1|1|A data informada no documento pertence a um período fechado - "
                             "Operação não Autorizada!")
                  .arg(segunda->cod_edocto_fiscal));
}

// The re-validation's status update of a document is refused by the server: the run stops with
// the failure, the documents updated before it keep their new status, the refused one keeps its
// old, nothing is booked and no transaction is left open on the run's connection.
TEST_F(IntegracaoStaging, RecusaDeUmStatusGuardaOsAnteriores) {
    auto comLog = NFe(100.0);
    Gravar(*comLog);
    Executar(QStringLiteral("update tab_edocto_fiscal_item set des_log_msg = 'Produto sem "
                            "associação' where cod_edocto_fiscal = %1")
                 .arg(comLog->cod_edocto_fiscal));
    auto recusada = NFe(200.0);
    Gravar(*recusada);
    auto depois = NFe(300.0);
    Gravar(*depois);
    c_->ExecutarSQL(
        QStringLiteral(
            "create function teste_recusa_status() returns trigger language plpgsql as $$ begin "
            "if new.cod_edocto_fiscal = %1 then raise exception 'status recusado'; end if; "
            "return new; end $$")
            .arg(recusada->cod_edocto_fiscal));
    Executar(
        QStringLiteral("create trigger teste_recusa_status before update on "
                       "tab_edocto_fiscal for each row execute function "
                       "teste_recusa_status()"));
    const auto limpar = qScopeGuard([this] {
        Executar(
            QStringLiteral("drop trigger if exists teste_recusa_status on tab_edocto_fiscal; "
                           "drop function if exists teste_recusa_status()"));
    });

    EXPECT_ANY_THROW(integracao_->ValidarNotas());

    EXPECT_FALSE(dm_->InTransaction());
    EXPECT_EQ(Contar(QStringLiteral("tab_fdocto_fiscal")), 0);
    EXPECT_EQ(Valor(QStringLiteral("select string_agg(concat(cod_edocto_fiscal, ':', "
                                   "flg_status_integracao), ',' order by cod_edocto_fiscal) from "
                                   "tab_edocto_fiscal")),
              QStringLiteral("%1:1,%2:2,%3:2")
                  .arg(comLog->cod_edocto_fiscal)
                  .arg(recusada->cod_edocto_fiscal)
                  .arg(depois->cod_edocto_fiscal));
}

// A staged document's items are read back, and its staged copy swept, on the plans the session
// keeps for those statements, and the session's own choice of plans is back right after them:
// past the integration, and within a transaction that goes on after a sweep.
TEST_F(IntegracaoStaging, LeituraEExclusaoNoPlanoMantidoDevolvemOModoDaSessao) {
    // The session the integration runs in.
    const auto sessao = [this](const QString& sql) { return BancoEsquemaTeste::Valor(*dm_, sql); };
    const auto modo = [&] {
        return sessao(QStringLiteral("select current_setting('plan_cache_mode')"));
    };
    sessao(QStringLiteral("select set_config('plan_cache_mode', 'force_custom_plan', false)"));
    auto nfe = NFe();
    Gravar(*nfe);

    ASSERT_TRUE(Integrar(*nfe));

    EXPECT_EQ(Contar(QStringLiteral("tab_fdocto_fiscal")), 1);
    EXPECT_EQ(Contar(QStringLiteral("tab_edocto_fiscal")), 0);
    EXPECT_EQ(modo(), QStringLiteral("force_custom_plan"));
    EXPECT_EQ(sessao(QStringLiteral(
                  "select count(*) from pg_prepared_statements where generic_plans > 0 and "
                  "(statement like '%from tab_edocto_fiscal_item dfi left join (select%' or "
                  "statement like "
                  "'with e0 as (delete from tab_edocto_fiscal_item%')")),
              QStringLiteral("2"));

    // A sweep within a transaction that goes on (in the documents' own session).
    auto outra = NFe(250.0);
    Gravar(*outra);
    Executar(QStringLiteral("select set_config('plan_cache_mode', 'force_custom_plan', false)"));
    c_->StartTransaction();
    outra->SetPlanoMantido(true);
    outra->SetFlgControlaTransacao(false);
    outra->Excluir();
    EXPECT_EQ(Valor(QStringLiteral("select current_setting('plan_cache_mode')")),
              QStringLiteral("force_custom_plan"));
    c_->RollBackTransaction();
    EXPECT_EQ(Contar(QStringLiteral("tab_edocto_fiscal")), 1);
}

// A run books its documents' items already split into exempt and other ICMS, as the split of a
// stored document gives them (the document's insurance shared by value; an exempt CST 040 item,
// a CST 090 one with its own ST): the split after each insert updates no item, and so
// re-checks none of their references. What the staged items held is replaced.
TEST_F(IntegracaoStaging, RodadaEscrituraItensJaRepartidos) {
    auto rateada = Documento(QStringLiteral("2"));
    rateada->vlr_merc_serv = 300.0;
    rateada->vlr_seguro = 10.0;
    rateada->vlr_icms_st = 5.0;
    rateada->vlr_docto_fiscal = 315.0;
    Item(*rateada, 1,
         {{"VLR_ITEM", 100.0},
          {"COD_FCST_ICMS", QStringLiteral("040")},
          {"VLR_ICMS_ISENTOS", 7.0},
          {"VLR_ICMS_OUTROS", 7.0}});
    Item(*rateada, 2,
         {{"VLR_ITEM", 200.0},
          {"COD_FCST_ICMS", QStringLiteral("090")},
          {"VLR_BASE_CALC_ICMS", 150.0},
          {"ALQ_ICMS", 18.0},
          {"VLR_ICMS", 27.0},
          {"VLR_BASE_CALC_ICMS_ST", 40.0},
          {"VLR_ICMS_ST", 5.0}});
    Gravar(*rateada);
    auto simples = NFe(50.0);
    Gravar(*simples);
    // Every update of a booked item counted (the function's body holds semicolons: sent whole).
    Executar(QStringLiteral("create table teste_itens_alterados (n int)"));
    c_->ExecutarSQL(QStringLiteral(
        "create function teste_conta_item_alterado() returns trigger language plpgsql as "
        "$$ begin insert into teste_itens_alterados values (1); return new; end $$"));
    Executar(QStringLiteral(
        "create trigger teste_item_alterado after update on tab_fdocto_fiscal_item for each row "
        "execute function teste_conta_item_alterado()"));
    const auto limpar = qScopeGuard([this] {
        Executar(
            QStringLiteral("drop trigger if exists teste_item_alterado on tab_fdocto_fiscal_item; "
                           "drop function if exists teste_conta_item_alterado(); "
                           "drop table if exists teste_itens_alterados"));
    });

    integracao_->ValidarNotas();

    EXPECT_TRUE(integracao_->Falhas().isEmpty()) << integracao_->Falhas().join('\n').toStdString();
    EXPECT_EQ(Contar(QStringLiteral("tab_edocto_fiscal")), 0)
        << Valor(QStringLiteral("select string_agg(des_log_msg, ';') from tab_edocto_fiscal"))
               .toStdString()
        << Valor(QStringLiteral("select string_agg(des_log_msg, ';') from tab_edocto_fiscal_item"))
               .toStdString();
    EXPECT_EQ(Valor(QStringLiteral(
                  "select string_agg(concat_ws('|', f.num_docto_fiscal, i.cod_fdocto_fiscal_item, "
                  "i.vlr_icms_isentos, i.vlr_icms_outros), ';' order by f.num_docto_fiscal, "
                  "i.cod_fdocto_fiscal_item) from tab_fdocto_fiscal_item i join tab_fdocto_fiscal "
                  "f using (cod_fcontribuinte, cod_festabelecimento, flg_docto_fiscal, "
                  "cod_fparticipante, cod_fsistema, chv_escrita, cod_fdocto_fiscal)")),
              QStringLiteral("%1|1|103.33|0.00;%1|2|0.00|56.67;%2|1|0.00|50.00")
                  .arg(rateada->num_docto_fiscal)
                  .arg(simples->num_docto_fiscal));
    EXPECT_EQ(Contar(QStringLiteral("teste_itens_alterados")), 0);
}

// A document whose staged rows change after the run worked its parts out (here its item's CST
// turned exempt once the first document is booked) is split again by its insert, as its rows
// now stand; the document whose rows did not change is booked as split, with no split statement.
TEST_F(IntegracaoStaging, RodadaRepartePeloInsertODocumentoAlteradoDepoisDaLeitura) {
    auto primeira = NFe(80.0);
    Gravar(*primeira);
    auto segunda = NFe(50.0);
    Gravar(*segunda);
    Executar(QStringLiteral("create table teste_splits (n int)"));
    c_->ExecutarSQL(
        QStringLiteral("create function teste_conta_split() returns trigger language plpgsql as "
                       "$$ begin insert into teste_splits values (1); return null; end $$"));
    Executar(QStringLiteral(
        "create trigger teste_split after update on tab_fdocto_fiscal_item for each statement "
        "execute function teste_conta_split()"));
    const auto limpar = qScopeGuard([this] {
        Executar(
            QStringLiteral("drop trigger if exists teste_split on tab_fdocto_fiscal_item; "
                           "drop function if exists teste_conta_split(); "
                           "drop table if exists teste_splits"));
    });
    bool validas = false, alterada = false;
    TProgressoIntegracao p;
    p.Status = [&](const QString& t) {
        validas = validas || t == QStringLiteral("Notas Válidas...");
    };
    // Called after each document the run books: the first time, the one still staged changes.
    p.ProcessarEventos = [&] {
        if (!validas || alterada)
            return;
        alterada = true;
        Executar(QStringLiteral("update tab_edocto_fiscal_item set cod_fcst_icms = '040'"));
    };

    TIntegracaoStaging(dm_, objeto_.get(), p).ValidarNotas();

    ASSERT_TRUE(alterada);
    EXPECT_EQ(Contar(QStringLiteral("tab_edocto_fiscal")), 0);
    const QString itens = Valor(QStringLiteral(
        "select string_agg(concat_ws('|', i.vlr_item, i.cod_fcst_icms, i.vlr_icms_isentos, "
        "i.vlr_icms_outros), ';' order by i.vlr_item) from tab_fdocto_fiscal_item i"));
    // Whichever the run took first: that one as the run split it, the other exempt.
    EXPECT_TRUE(itens == QStringLiteral("50.00|040|50.00|0.00;80.00|000|0.00|80.00") ||
                itens == QStringLiteral("50.00|000|0.00|50.00;80.00|040|80.00|0.00"))
        << itens.toStdString();
    EXPECT_EQ(Contar(QStringLiteral("teste_splits")), 1);
}

// A staged NF-e whose discount is on its header alone (items of 100,00 and 200,00, none carrying
// one) is valid: the run books it whole, its value net of the discount.
TEST_F(IntegracaoStaging, DescontoSoNaCapaEscritura) {
    auto d = Documento(QStringLiteral("2"));
    d->vlr_merc_serv = 300.0;
    d->vlr_desconto = 30.0;
    d->vlr_docto_fiscal = 270.0;
    for (int n = 1; n <= 2; ++n)
        Item(*d, n,
             {{"VLR_ITEM", n * 100.0},
              {"COD_ICPROD", QStringLiteral("A1")},
              {"COD_FCFOP_DIF", 5102},
              {"COD_FCST_ICMS_DIF", QStringLiteral("000")}});
    Gravar(*d, false);
    EXPECT_EQ(Valor(QStringLiteral("select concat_ws('|', vlr_docto_fiscal, "
                                   "flg_status_integracao, des_log_msg) from tab_edocto_fiscal")),
              QStringLiteral("270.00|0"));
    Executar(QStringLiteral("update tab_edocto_fiscal set flg_status_integracao = '2'"));

    integracao_->ValidarNotas();

    EXPECT_TRUE(integracao_->Falhas().isEmpty()) << integracao_->Falhas().join('\n').toStdString();
    EXPECT_EQ(Contar(QStringLiteral("tab_edocto_fiscal")), 0);
    EXPECT_EQ(Valor(QStringLiteral("select concat_ws('|', vlr_merc_serv, vlr_desconto, "
                                   "vlr_docto_fiscal) from tab_fdocto_fiscal")),
              QStringLiteral("300.00|30.00|270.00"));
    EXPECT_EQ(Valor(QStringLiteral("select string_agg(concat(vlr_item, '/', vlr_desconto), ',' "
                                   "order by cod_fdocto_fiscal_item) from tab_fdocto_fiscal_item")),
              QStringLiteral("100.00/0.00,200.00/0.00"));
}

}  // namespace
