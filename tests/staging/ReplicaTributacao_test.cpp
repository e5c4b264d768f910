// The spreading of a reviewed item's taxation: within the document, to every item of the same
// supplier product; on integration, to the same supplier product in the supplier's other staged
// documents, with the DIFAL warning and adjustment rows.

#include "TesteStaging.h"
#include "U_ReplicaItem.h"

using namespace TesteStaging;

namespace {

class ReplicaTributacao : public IntegracaoBase {
  protected:
    // The reviewed entry taxation: CFOP 2556 (use and consumption from another state), ICMS
    // 000 at 18%, IPI 50 at 10%, PIS/COFINS 50 at 1.65% and 7.6%.
    static QList<std::pair<const char*, QVariant>> Revisado() {
        return {{"COD_FPRODUTO", QStringLiteral("PRD1")},
                {"COD_FCFOP", 2556},
                {"COD_FCST_ICMS", QStringLiteral("000")},
                {"ALQ_ICMS", 18.0},
                {"COD_FCST_IPI", QStringLiteral("50")},
                {"ALQ_IPI", 10.0},
                {"COD_FCST_PIS", 50},
                {"ALQ_PIS", 1.65},
                {"ALQ_COFINS", 7.6}};
    }
    // An item of the supplier product `Icprod` as the XML import leaves it (issuer CFOP 6102,
    // ICMS 000 at 12%), worth `Valor`.
    static QList<std::pair<const char*, QVariant>> DoFornecedor(const QString& Icprod,
                                                                double Valor) {
        return {{"VLR_ITEM", Valor},
                {"COD_ICPROD", Icprod},
                {"COD_FCFOP_DIF", 6102},
                {"COD_FCST_ICMS_DIF", QStringLiteral("000")},
                {"ALQ_ICMS_DIF", 12.0},
                {"VLR_BASE_CALC_ICMS_DIF", Valor},
                {"VLR_ICMS_DIF", Valor * 0.12},
                {"COD_FSISTEMA", kSistemaXml}};
    }
    QString Tributos(const QString& Condicao) {
        return Valor(QStringLiteral("select string_agg(concat_ws('|', vlr_item, cod_fproduto, "
                                    "cod_fcfop, cod_fcst_icms, vlr_icms, cod_fcst_ipi, vlr_ipi, "
                                    "cod_fcst_cofins, vlr_pis, vlr_cofins), ';' order by "
                                    "vlr_item) from tab_edocto_fiscal_item where %1")
                         .arg(Condicao));
    }
};

// Confirming one of three items of the same supplier product gives all three the model's
// taxation, recomputed on each item's own value; an item of another product keeps its own.
TEST_F(ReplicaTributacao, ConfirmarItemReplicaNoDocumento) {
    auto d = Documento(QStringLiteral("2"));
    Item(*d, 1, DoFornecedor(QStringLiteral("A'1"), 100.0));
    Item(*d, 2, DoFornecedor(QStringLiteral("B2"), 80.0));
    Item(*d, 3, DoFornecedor(QStringLiteral("A'1"), 200.0));
    Item(*d, 4, DoFornecedor(QStringLiteral("A'1"), 50.0));
    TClientDataSet& itens = *d->ListaEDoctoFiscalItem()->DataSetControle();
    itens.First();
    itens.Edit();
    for (const auto& [campo, valor] : Revisado())
        itens.FieldByName(QLatin1String(campo))->SetValue(valor);
    itens.Post();

    ReplicaItem::Replicar(itens, dm_);

    QStringList linhas;
    for (itens.First(); !itens.Eof(); itens.Next()) {
        QStringList v;
        for (const char* c :
             {"vlr_item", "cod_fproduto", "cod_fcfop", "cod_fcst_icms", "vlr_icms", "vlr_ipi",
              "cod_fcst_cofins", "vlr_pis", "vlr_cofins", "flg_status_manutencao"})
            v << itens.FieldByName(QLatin1String(c))->AsString();
        linhas << v.join(QLatin1Char('|'));
    }
    EXPECT_EQ(linhas,
              QStringList({"100|PRD1|2556|000|18|10|50|1,65|7,6|A", "80|PRD1|1102|000|||50|||I",
                           "200|PRD1|2556|000|36|20|50|3,3|15,2|A",
                           "50|PRD1|2556|000|9|5|50|0,82|3,8|A"}))
        << linhas.join('\n').toStdString();
}

// Integrating the reviewed document spreads its taxation to the same supplier product (same
// issuer CFOP and CST) in another staged document; without a DIFAL adjustment the target is
// told to get one, and stays staged.
TEST_F(ReplicaTributacao, IntegrarReplicaNasOutrasNotasDoFornecedor) {
    for (const QString& icprod : {QStringLiteral("A1"), QStringLiteral("A'1")}) {
        SCOPED_TRACE(icprod.toStdString());
        Limpar();
        LimparDocumentos();
        auto revisado = NFe(100.0);
        revisado->ListaEDoctoFiscalItem()->DataSetControle()->Delete();
        auto campos = DoFornecedor(icprod, 100.0);
        campos += Revisado();
        Item(*revisado, 1, campos);
        Gravar(*revisado);
        auto outro = Documento(QStringLiteral("2"));
        outro->vlr_merc_serv = 200.0;
        outro->vlr_docto_fiscal = 200.0;
        Item(*outro, 1, DoFornecedor(icprod, 200.0));
        Gravar(*outro);

        ASSERT_TRUE(Integrar(*revisado));

        EXPECT_EQ(Contar(QStringLiteral("tab_fdocto_fiscal")), 1)
            << Valor(QStringLiteral("select string_agg(concat_ws('|', vlr_item, cod_fcfop, "
                                    "cod_fcst_icms, alq_icms, vlr_icms, cod_fcfop_dif, "
                                    "cod_fcst_icms_dif), ';') from "
                                    "tab_fdocto_fiscal_item"))
                   .toStdString();
        EXPECT_EQ(Tributos(QStringLiteral("cod_edocto_fiscal = %1").arg(outro->cod_edocto_fiscal)),
                  QStringLiteral("200.00|PRD1|2556|000|36.00|50|20.00|50|3.30|15.20"));
        EXPECT_EQ(Valor(QStringLiteral("select des_log_msg from tab_edocto_fiscal_item")),
                  QStringLiteral("Necessário lançar Ajuste de Diferencial de Alíquota!"));
    }
}

// The integrated document carries the taxpayer's DIFAL adjustment for the product: no warning
// on the target, and the target's existing adjustment row is updated from its own DIFAL, not
// inserted a second time.
TEST_F(ReplicaTributacao, AjusteDeDiferencialAtualizaOExistente) {
    Executar(QStringLiteral("update tab_fcontribuinte set cod_ajuste_icms = 'SP000099' where "
                            "cod_fcontribuinte = '%1'")
                 .arg(kContribuinte));
    const QList<std::pair<const char*, QVariant>> ajuste = {
        {"COD_AJUSTE_ICMS", QStringLiteral("SP000099")},
        {"COD_FPRODUTO", QStringLiteral("PRD1")},
        {"COD_FTIPO_ATIV_ITEM", 0},
        {"COD_OBSERVACAO_FISCAL", QStringLiteral("5")},
        {"DES_COMPLEMENTO", QStringLiteral("Diferencial de Alíquota")},
        {"VLR_BASE_CALC_ICMS", 1.0}};
    auto revisado = NFe(100.0);
    revisado->ListaEDoctoFiscalItem()->DataSetControle()->Delete();
    auto campos = DoFornecedor(QStringLiteral("A1"), 100.0);
    campos += Revisado();
    Item(*revisado, 1, campos);
    Linha(revisado->ListaEAjustesICMS(), ajuste);
    Gravar(*revisado);
    auto outro = Documento(QStringLiteral("2"));
    outro->vlr_merc_serv = 200.0;
    outro->vlr_docto_fiscal = 200.0;
    auto doOutro = DoFornecedor(QStringLiteral("A1"), 200.0);
    doOutro += {{"BC_DIFERENCIAL", 200.0}, {"ALQ_INTERNA", 18.0}, {"ALQ_INTERESTADUAL", 12.0}};
    Item(*outro, 1, doOutro);
    Linha(outro->ListaEAjustesICMS(), ajuste);
    Gravar(*outro);
    // The other document waits for review, so it stays staged with its row.
    Executar(QStringLiteral("update tab_edocto_fiscal_item set des_log_msg = 'Revisar', "
                            "bc_diferencial = 200, alq_interna = 18, alq_interestadual = 12 "
                            "where cod_edocto_fiscal = %1")
                 .arg(outro->cod_edocto_fiscal));

    ASSERT_TRUE(Integrar(*revisado));

    EXPECT_EQ(Valor(QStringLiteral("select des_log_msg from tab_edocto_fiscal_item where "
                                   "cod_edocto_fiscal = %1")
                        .arg(outro->cod_edocto_fiscal)),
              QStringLiteral("Revisar"));
    EXPECT_EQ(Valor(QStringLiteral("select string_agg(concat_ws('|', cod_ajuste_icms, "
                                   "vlr_base_calc_icms, alq_icms, vlr_icms, "
                                   "cod_observacao_fiscal), ';') from tab_edocto_fiscal_aj_icms "
                                   "where cod_edocto_fiscal = %1")
                        .arg(outro->cod_edocto_fiscal)),
              QStringLiteral("SP000099|200.00|6.0000|12.00|5"));
}

// Reclassifying the items of a document whose discount, freight, insurance or other expenses
// are on its header alone recomputes their taxes on their shares of them (by value: 1/3 and
// 2/3), as the books count them; items carrying their own keep today's bases. The integration
// books the amounts.
TEST_F(ReplicaTributacao, ReclassificarTomaAParteDaCapa) {
    struct Caso {
        const char* Nome;
        double DescontoItem;  // of the first item, the second's twice as much
        double FreteCapa;
        bool SeguroEOutrasCapa;  // 6,00 of insurance and 9,00 of other expenses when set
        // Per item: PIS base and value, COFINS base and value, ICMS base and value (1,485 and
        // 3,135 of PIS to the cent as the calculators round them).
        const char* Esperado;
    };
    const Caso casos[] = {
        {"desconto só na capa", 0, 0, false,
         "90.00|1.48|90.00|6.84|90.00|16.20;180.00|2.97|180.00|13.68|180.00|32.40"},
        {"desconto nos itens", 10, 0, false,
         "90.00|1.48|90.00|6.84|90.00|16.20;180.00|2.97|180.00|13.68|180.00|32.40"},
        {"desconto e frete só na capa", 0, 15, false,
         "95.00|1.57|95.00|7.22|95.00|17.10;190.00|3.13|190.00|14.44|190.00|34.20"},
        {"desconto, seguro e outras despesas só na capa", 0, 0, true,
         "95.00|1.57|95.00|7.22|95.00|17.10;190.00|3.13|190.00|14.44|190.00|34.20"},
    };
    const QString tributos = QStringLiteral(
        "select string_agg(concat_ws('|', vlr_base_calc_pis, vlr_pis, vlr_base_calc_cofins, "
        "vlr_cofins, vlr_base_calc_icms, vlr_icms), ';' order by vlr_item) from %1");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.Nome);
        Limpar();
        LimparDocumentos();
        auto d = Documento(QStringLiteral("2"));
        d->vlr_merc_serv = 300.0;
        d->vlr_desconto = 30.0;
        d->vlr_frete = c.FreteCapa;
        d->vlr_seguro = c.SeguroEOutrasCapa ? 6.0 : 0.0;
        d->vlr_outras_despesas = c.SeguroEOutrasCapa ? 9.0 : 0.0;
        d->vlr_docto_fiscal = 270.0 + c.FreteCapa + d->vlr_seguro + d->vlr_outras_despesas;
        for (int n = 1; n <= 2; ++n) {
            auto campos = DoFornecedor(QStringLiteral("A1"), n * 100.0);
            campos += {{"VLR_DESCONTO", n * c.DescontoItem}};
            Item(*d, n, campos);
        }
        Gravar(*d);

        // The window's rows: the stored document's items as its list reads them.
        auto lido = TClasseNegocio::Novo<TEDoctoFiscal>(dm_);
        lido->Setcnpj_licenca(kLicenca);
        lido->cod_fcontribuinte = d->cod_fcontribuinte;
        lido->cod_festabelecimento = d->cod_festabelecimento;
        lido->cod_fsistema = d->cod_fsistema;
        lido->cod_fparticipante = d->cod_fparticipante;
        lido->Setflg_docto_fiscal(d->flg_docto_fiscal());
        lido->chv_escrita = d->chv_escrita;
        lido->cod_edocto_fiscal = d->cod_edocto_fiscal;
        lido->LerComListas({lido->ListaEDoctoFiscalItem()});
        TClientDataSet& itens = *lido->ListaEDoctoFiscalItem()->DataSetControle();
        ASSERT_EQ(itens.RecordCount(), 2);
        itens.First();
        itens.Edit();
        for (const auto& [campo, valor] :
             QList<std::pair<const char*, QVariant>>{{"COD_FCST_ICMS", QStringLiteral("000")},
                                                     {"ALQ_ICMS", 18.0},
                                                     {"COD_FCST_IPI", QStringLiteral("49")},
                                                     {"COD_FCST_PIS", 1},
                                                     {"ALQ_PIS", 1.65},
                                                     {"ALQ_COFINS", 7.6}})
            itens.FieldByName(QLatin1String(campo))->SetValue(valor);
        itens.Post();

        ReplicaItem::Replicar(itens, dm_);
        lido->SetFlgControlaTransacao(true);
        lido->Alterar();
        Executar(
            QStringLiteral("update tab_edocto_fiscal set flg_status_integracao = '2', "
                           "des_log_msg = null; update tab_edocto_fiscal_item set "
                           "des_log_msg = null"));

        EXPECT_EQ(Valor(tributos.arg(QStringLiteral("tab_edocto_fiscal_item"))),
                  QLatin1String(c.Esperado));
        ASSERT_TRUE(Integrar(*d));
        EXPECT_EQ(Valor(tributos.arg(QStringLiteral("tab_fdocto_fiscal_item"))),
                  QLatin1String(c.Esperado));
    }
}

}  // namespace
