// Staged documents: totals against the header, the status and message the pre-validation
// leaves instead of refusing, the list's status label, the row limits and the deletion of a
// document with every kind of child row.

#include <functional>

#include "PeriodoEscritaTeste.h"
#include "TesteEDocto.h"

using namespace TesteEDocto;

namespace {

class EDoctoFiscal : public Staging {
  protected:
    // Items of goods 68.00 (discount 10.00, IPI 10.00, freight 2.00) and 40.00 (ICMS-ST 5.00).
    static void DoisItens(TEDoctoFiscal& d) {
        Item(d, 1,
             {{"VLR_ITEM", 68.0}, {"VLR_DESCONTO", 10.0}, {"VLR_IPI", 10.0}, {"VLR_FRETE", 2.0}});
        Item(d, 2, {{"VLR_ITEM", 40.0}, {"VLR_ICMS_ST", 5.0}});
    }
    QString Cabecalho(const QString& Colunas) {
        return Valor(
            QStringLiteral("select concat_ws('|', %1) from tab_edocto_fiscal").arg(Colunas));
    }
};

// The header discount is checked against the items' discounts (their values are the goods'
// gross values), within an open band of half a unit, the message showing the items and the
// header each net of its discount as compared; a discount on the header alone (no item carries
// one) is the document's. The totals come from the items, the goods value being the products'
// value.
TEST_F(EDoctoFiscal, DescontoDaCapaContraDescontosDosItens) {
    struct Caso {
        double Desconto;
        bool NosItens;
        const char* Documento;
        QString Status;
        QString Log;
    };
    const Caso casos[] = {
        {10.00, true, "115.00", QStringLiteral("0"), QString()},
        {10.49, true, "115.00", QStringLiteral("0"), QString()},
        {10.50, true, "115.00", QStringLiteral("1"),
         QStringLiteral("O Valor Total dos Itens (98,00) difere do Total de Mercadorias da Capa "
                        "da NF (97,50)!")},
        {9.50, true, "115.00", QStringLiteral("1"),
         QStringLiteral("O Valor Total dos Itens (98,00) difere do Total de Mercadorias da Capa "
                        "da NF (98,50)!")},
        // Sub-cent header amounts, each compared and shown to the cent.
        {10.004, true, "115.00", QStringLiteral("0"), QString()},
        {30.00, false, "95.00", QStringLiteral("0"), QString()},
        {0.00, false, "125.00", QStringLiteral("0"), QString()}};
    for (const Caso& caso : casos) {
        SCOPED_TRACE(testing::Message() << caso.Desconto << (caso.NosItens ? " itens" : " capa"));
        Limpar();
        auto d = Documento(QStringLiteral("2"));
        d->vlr_desconto = caso.Desconto;
        if (caso.NosItens) {
            DoisItens(*d);
        } else {
            Item(*d, 1, {{"VLR_ITEM", 68.0}, {"VLR_IPI", 10.0}, {"VLR_FRETE", 2.0}});
            Item(*d, 2, {{"VLR_ITEM", 40.0}, {"VLR_ICMS_ST", 5.0}});
        }
        d->Incluir();
        EXPECT_EQ(Cabecalho(QStringLiteral("vlr_merc_serv, vlr_docto_fiscal, vlr_ipi, "
                                           "vlr_icms_st, flg_status_integracao, "
                                           "coalesce(des_log_msg, '')")),
                  QStringLiteral("108.00|%1|10.00|5.00|%2|%3")
                      .arg(QLatin1String(caso.Documento), caso.Status, caso.Log));
        EXPECT_EQ(Contar(QStringLiteral("tab_edocto_fiscal_item")), 2);
    }
}

// A fresh staged document lists as imported; the caller's status is kept by a valid document.
TEST_F(EDoctoFiscal, ListaMostraImportado) {
    auto d = Documento(QStringLiteral("2"));
    d->vlr_desconto = 10;
    DoisItens(*d);
    d->Incluir();
    TClientDataSet ds;
    c_->AbrirSQL(d->SQLListaCadastro(), ds);
    ASSERT_EQ(ds.RecordCount(), 1);
    ds.First();
    EXPECT_EQ(ds.FieldByName(QStringLiteral("des_status_integracao"))->AsString(),
              QStringLiteral("0 - Importado"));
    EXPECT_EQ(ds.FieldByName(QStringLiteral("des_flg_docto_fiscal"))->AsString(),
              QStringLiteral("2 - NFe Entrada"));
    // Another tenant's list does not show it.
    auto outro = Documento(QStringLiteral("2"));
    outro->Setcnpj_licenca(QStringLiteral("99888777000166"));
    c_->AbrirSQL(outro->SQLListaCadastro(), ds);
    EXPECT_EQ(ds.RecordCount(), 0);
    c_->AbrirSQL(d->SQLPesquisaPadrao(), ds);
    EXPECT_EQ(ds.RecordCount(), 2);
}

TEST_F(EDoctoFiscal, ListaMantemOsAcentos) {
    auto d = Documento(QStringLiteral("3"));
    DoisItens(*d);
    d->Incluir();
    TClientDataSet ds;
    c_->AbrirSQL(d->SQLListaCadastro(), ds);
    ASSERT_EQ(ds.RecordCount(), 1);
    ds.First();
    EXPECT_EQ(ds.FieldByName(QStringLiteral("des_flg_docto_fiscal"))->AsString(),
              QStringLiteral("3 - NFe Saída"));
}

// A failed check stores the document as invalid with its message instead of refusing it.
TEST_F(EDoctoFiscal, ChecagemFalhaGravaInvalido) {
    struct Caso {
        const char* Nome;
        std::function<void(TEDoctoFiscal&)> Mudar;
        QString Log;
    };
    const Caso casos[] = {
        {"dígito da chave",
         [](TEDoctoFiscal& d) {
             const QChar dv = d.chv_nfe.back();
             d.chv_nfe.back() = dv == u'9' ? u'0' : QChar(dv.unicode() + 1);
         },
         QStringLiteral("Chave de Acesso da NFe - Inválida!")},
        {"sem chave", [](TEDoctoFiscal& d) { d.chv_nfe.clear(); },
         QStringLiteral("Chave de Acesso da NFe é Obrigatória!!")},
        {"sem pagamento", [](TEDoctoFiscal& d) { d.flg_pagto.clear(); },
         QStringLiteral("O Indicador de tipo de pagamento é de preenchimento Obrigatório!!")}};
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.Nome);
        Limpar();
        auto d = Documento(QStringLiteral("2"));
        d->vlr_desconto = 10;
        DoisItens(*d);
        caso.Mudar(*d);
        d->Incluir();
        EXPECT_EQ(Cabecalho(QStringLiteral("flg_status_integracao, des_log_msg")),
                  QStringLiteral("1|") + caso.Log);
    }
}

// The period key follows the issue date on an inclusion.
TEST_F(EDoctoFiscal, ChaveDeEscritaDaDataDeEmissao) {
    auto d = Documento(QStringLiteral("2"));
    d->dta_docto_fiscal = TDateTime::FromQDate(QDate(2024, 2, 28));
    d->vlr_desconto = 10;
    DoisItens(*d);
    d->Incluir();
    EXPECT_EQ(Cabecalho(QStringLiteral("chv_escrita, flg_status_integracao")),
              QStringLiteral("202402|0"));
    EXPECT_EQ(Valor(QStringLiteral("select string_agg(distinct chv_escrita::text, ',') from "
                                   "tab_edocto_fiscal_item")),
              QStringLiteral("202402"));
}

// A CT-e needs no service row; a goods entry needs one goods row, in integration mode too.
TEST_F(EDoctoFiscal, LimitesDeLinhas) {
    auto cte = Documento(QStringLiteral("6"));
    cte->Incluir();
    EXPECT_EQ(Cabecalho(QStringLiteral("flg_docto_fiscal, flg_status_integracao")),
              QStringLiteral("6|0"));

    auto nfe = Documento(QStringLiteral("2"));
    EXPECT_EQ(Falha([&] { nfe->Incluir(); }), QStringLiteral("O Número Mínimo de Itens é (1)!"));
    EXPECT_EQ(Contar(QStringLiteral("tab_edocto_fiscal"), QStringLiteral("flg_docto_fiscal = '2'")),
              0);

    // Outside integration the pre-validation says so first, then the list refuses.
    auto manual = Documento(QStringLiteral("2"), false);
    EXPECT_EQ(Falha([&] { manual->Incluir(); }), QStringLiteral("O Número Mínimo de Itens é (1)!"));
    EXPECT_EQ(manual->des_log_msg,
              QStringLiteral("É necessário incluir pelo menos um item de Nota Fiscal"));
}

// Deleting a document removes its rows from every staged table, the rows the lists do not show
// (a text not yet linked) included.
TEST_F(EDoctoFiscal, ExcluirRemoveTodasAsTabelas) {
    auto d = Documento(QStringLiteral("2"));
    d->vlr_desconto = 10;
    DoisItens(*d);
    Linha(d->ListaEDoctoImportacao(), {{"FLG_DOC_IMP", QStringLiteral("0")},
                                       {"NUM_DOC_IMP", QStringLiteral("DI-1")},
                                       {"NUM_ACDRAW", QStringLiteral("AC-1")}});
    Linha(d->ListaEProcessoReferenciado(), {{"IDT_PROCESSO_REF", 0}});
    Linha(d->ListaEInformacaoComplementar(),
          {{"COD_INFORMACAO_FISCAL", 0}, {"DES_COMPLEMENTAR_IF", QStringLiteral("Texto")}});
    Linha(d->ListaEAjustesICMS(), {{"COD_FPRODUTO", QStringLiteral("PRD1")},
                                   {"COD_FTIPO_ATIV_ITEM", 0},
                                   {"COD_AJUSTE_ICMS", QStringLiteral("SP000001")}});
    Linha(d->ListaCteNFe(), {{"CHV_NFE", d->chv_nfe}});
    d->Incluir();
    const QStringList tabelas = {
        QStringLiteral("tab_edocto_fiscal"),           QStringLiteral("tab_edocto_fiscal_item"),
        QStringLiteral("tab_edocto_fiscal_imp"),       QStringLiteral("tab_edocto_fiscal_proc_ref"),
        QStringLiteral("tab_edocto_fiscal_inf_compl"), QStringLiteral("tab_edocto_fiscal_aj_icms"),
        QStringLiteral("tab_edocto_ex_cte_nfe")};
    for (const QString& t : tabelas)
        EXPECT_GT(Contar(t), 0) << t.toStdString();
    EXPECT_EQ(Valor(QStringLiteral("select count(distinct cnpj_licenca) || max(cnpj_licenca) from "
                                   "(select cnpj_licenca from tab_edocto_fiscal_item union all "
                                   "select cnpj_licenca from tab_edocto_ex_cte_nfe union all "
                                   "select cnpj_licenca from tab_edocto_fiscal_inf_compl) x")),
              QStringLiteral("1") + kLicenca);

    // The window's way: the document read back by its key, its lists read on demand.
    auto lido = TClasseNegocio::Novo<TEDoctoFiscal>(c_.get());
    lido->Setcnpj_licenca(kLicenca);
    lido->cod_fcontribuinte = kContribuinte;
    lido->cod_festabelecimento = kEstab;
    lido->cod_fsistema = kSistemaXml;
    lido->cod_fparticipante = kFornecedor;
    lido->Setflg_docto_fiscal(QStringLiteral("2"));
    lido->chv_escrita = 202403;
    lido->cod_edocto_fiscal = d->cod_edocto_fiscal;
    lido->Ler();
    ASSERT_EQ(lido->num_docto_fiscal, d->num_docto_fiscal);
    lido->Excluir();
    for (const QString& t : tabelas)
        EXPECT_EQ(Contar(t), 0) << t.toStdString();
}

// Deleting a document with its items read removes those items and no other document's rows
// that share their numbers.
TEST_F(EDoctoFiscal, ExclusaoPoupaOutroDocumento) {
    auto primeiro = Documento(QStringLiteral("2"));
    auto segundo = Documento(QStringLiteral("2"));
    for (TEDoctoFiscal* d : {primeiro.get(), segundo.get()}) {
        d->vlr_desconto = 10;
        DoisItens(*d);
        d->Incluir();
    }
    primeiro->ListaEDoctoFiscalItem()->LimparFilho();
    primeiro->ListaEDoctoFiscalItem()->LerFilhos();
    primeiro->Excluir();
    EXPECT_EQ(Valor(QStringLiteral("select string_agg(concat(cod_edocto_fiscal, '/', "
                                   "cod_edocto_fiscal_item), ' ' order by cod_edocto_fiscal_item) "
                                   "from tab_edocto_fiscal_item")),
              QStringLiteral("%1/1 %1/2").arg(segundo->cod_edocto_fiscal));
    EXPECT_EQ(Contar(QStringLiteral("tab_edocto_fiscal")), 1);
}

// Deleting a document whose complementary information list was not read removes the rows that
// list shows, one stored under another source system included.
TEST_F(EDoctoFiscal, ExclusaoSemLerInformacoesRemoveAsDaLista) {
    Executar(QStringLiteral("insert into tab_informacao_fiscal (cod_fcontribuinte, "
                            "cod_informacao_fiscal, dta_vigencia_if, des_resumida_if, "
                            "cnpj_licenca) values ('%1', 7, date '2024-01-01', 'Texto', '%2') "
                            "on conflict do nothing")
                 .arg(kContribuinte, kLicenca));
    auto d = Documento(QStringLiteral("2"));
    d->vlr_desconto = 10;
    DoisItens(*d);
    Linha(d->ListaEInformacaoComplementar(), {{"COD_INFORMACAO_FISCAL", 7},
                                              {"DTA_VIGENCIA_IF", QDate(2024, 1, 1)},
                                              {"DES_COMPLEMENTAR_IF", QStringLiteral("Texto")}});
    d->Incluir();
    Executar(QStringLiteral("update tab_edocto_fiscal_inf_compl set cod_fsistema = 'OUTRO'"));
    d->ListaEInformacaoComplementar()->LimparFilho();
    d->Excluir();
    EXPECT_EQ(Contar(QStringLiteral("tab_edocto_fiscal_inf_compl")), 0);
    EXPECT_EQ(Contar(QStringLiteral("tab_edocto_fiscal_item")), 0);
    EXPECT_EQ(Contar(QStringLiteral("tab_edocto_fiscal")), 0);
    Executar(QStringLiteral("delete from tab_informacao_fiscal where cod_fcontribuinte = '%1'")
                 .arg(kContribuinte));
}

// A closed period turns a save into an invalid document with the period's message; a deletion
// puts the message in front of the one the document had, its full stops turned into blanks.
TEST_F(EDoctoFiscal, PeriodoFechado) {
    auto d = Documento(QStringLiteral("2"));
    d->vlr_desconto = 10;
    DoisItens(*d);
    d->Incluir();
    for (const char* livro : {"F", "C"})
        PeriodoEscritaTeste::InserirLinha(*c_, kLicenca, kContribuinte, kEstab,
                                          QLatin1String(livro), QDate(2024, 3, 1),
                                          QStringLiteral("F"));
    const QString fechado = QStringLiteral(
        "A data informada no documento pertence a um período fechado - Operação não Autorizada!");
    d->ListaEDoctoFiscalItem()->LimparFilho();
    d->ListaEDoctoFiscalItem()->LerFilhos();
    d->Alterar();
    EXPECT_EQ(Cabecalho(QStringLiteral("flg_status_integracao, des_log_msg")),
              QStringLiteral("1|") + fechado);

    d->des_log_msg = QStringLiteral("Mensagem anterior.");
    d->Excluir();
    EXPECT_EQ(d->des_log_msg, fechado + QStringLiteral(": Mensagem anterior."));
}

}  // namespace
