// A database upgraded from before the item value meant the goods' gross value holds the same
// rows as one where the same files were imported after: the own and received NF-e (booked and
// staged), the EFD ICMS/IPI file and the ERP file, this one's documents as the file gave them
// (an ERP whose items come net of their discount included). An NF-e whose header discount
// equals its header freight (the discount on one item, the freight on another) and an EFD
// document with an item confirmed in the item window (which sets its final-consumer flag) are
// turned too; rows already in the new form are left as they are. NF-e (booked and staged) whose
// relieved ICMS their vNF takes off get it as their items' and header's abatement.

#include "TesteDesoneracao.h"
#include "TesteValoresPorOrigem.h"

using namespace TesteValoresPorOrigem;

namespace {

// The EFD ICMS/IPI file's supplier and the ERP file's.
const QString kParticipanteEfd = QStringLiteral("44556677000186");
const QString kParticipanteErp = QStringLiteral("51987654000191");

// An NF-e of number nNF of two items of 100,00 under CFOP 5102, the first with a discount of
// 5,00, the second with a freight of 5,00, taxed in full (CST 00, its base the goods less the
// discount plus the freight): header discount 5,00 = header freight 5,00, vNF 200,00. Issued by
// E, its first item exempt (CST 40); or by the supplier S to E.
QString TextoDescontoIgualAoFrete(int nNF, const QDate& emissao, bool recebida) {
    const auto tributado = [recebida](const char* Base) {
        TItemXml item;
        item.cProd = recebida ? QStringLiteral("ABC") : QStringLiteral("VP-1");
        item.ICMS = QStringLiteral(
                        "<ICMS00><orig>0</orig><CST>00</CST><modBC>3</modBC><vBC>%1"
                        "</vBC><pICMS>18.00</pICMS><vICMS>0.00</vICMS></ICMS00>")
                        .arg(QLatin1String(Base));
        return item;
    };
    TItemXml comDesconto = tributado("95.00");
    if (!recebida)
        comDesconto.ICMS = QStringLiteral("<ICMS40><orig>0</orig><CST>40</CST></ICMS40>");
    TNFeXml n;
    n.nNF = nNF;
    n.Emissao = emissao;
    n.Emitente = recebida ? kFornecedorEnt : kEstabImp;
    n.Destinatario = recebida ? kEstabImp : QStringLiteral("11444777000161");
    n.Itens = {comDesconto, tributado("105.00")};
    QString texto = TextoNFe(n);
    const QString fim = QStringLiteral("</vUnTrib>");
    qsizetype i = texto.indexOf(fim + QStringLiteral("<indTot>"));
    texto.insert(i + fim.size(), QStringLiteral("<vDesc>5.00</vDesc>"));
    i = texto.indexOf(fim + QStringLiteral("<indTot>"), i + fim.size() + 20);
    texto.insert(i + fim.size(), QStringLiteral("<vFrete>5.00</vFrete>"));
    texto.replace(QStringLiteral("<vFrete>0.00</vFrete>"), QStringLiteral("<vFrete>5.00</vFrete>"));
    texto.replace(QStringLiteral("<vDesc>0.00</vDesc>"), QStringLiteral("<vDesc>5.00</vDesc>"));
    return texto;
}

class MigracaoValorItemBruto : public ValoresPorOrigem {
  protected:
    // Every stored item: source, participant, document, item, value and abatement; the staged
    // ones after; then the documents' abatements.
    QStringList Itens() {
        return Coluna(QStringLiteral(
                   "select concat_ws('|', cod_fsistema, cod_fparticipante, cod_fdocto_fiscal, "
                   "cod_fdocto_fiscal_item, vlr_item, coalesce(vlr_abatimento, 0)::numeric(17, 2)) "
                   "from "
                   "tab_fdocto_fiscal_item order by cod_fsistema, cod_fparticipante, "
                   "cod_fdocto_fiscal, cod_fdocto_fiscal_item")) +
               Coluna(QStringLiteral(
                   "select concat_ws('|', 'staged', cod_edocto_fiscal, cod_edocto_fiscal_item, "
                   "vlr_item, coalesce(vlr_abatimento, 0)::numeric(17, 2)) from "
                   "tab_edocto_fiscal_item order by "
                   "cod_edocto_fiscal, cod_edocto_fiscal_item")) +
               Coluna(QStringLiteral(
                   "select concat_ws('|', cod_fsistema, cod_fparticipante, cod_fdocto_fiscal, "
                   "coalesce(vlr_abatimento, 0)::numeric(17, 2)) from tab_fdocto_fiscal order by "
                   "1")) +
               Coluna(QStringLiteral(
                   "select concat_ws('|', 'staged', cod_edocto_fiscal, coalesce(vlr_abatimento, "
                   "0)::numeric(17, 2)) from tab_edocto_fiscal order by 1"));
    }
    // The stored items' ICMS exempt and other parts, which follow from their values.
    QStringList Partes() {
        return Coluna(QStringLiteral(
            "select concat_ws('|', cod_fsistema, cod_fparticipante, cod_fdocto_fiscal, "
            "cod_fdocto_fiscal_item, vlr_icms_isentos, vlr_icms_outros) from "
            "tab_fdocto_fiscal_item order by 1"));
    }
};

TEST_F(MigracaoValorItemBruto, ArquivosImportadosAntesEDepoisDaAtualizacao) {
    ImportarCasos(false);
    const int descontoIgualAoFrete = int(std::size(kCasos)) + 1;
    importador_->ImportarXml(
        GravarXml(QStringLiteral("igual.xml"),
                  TextoDescontoIgualAoFrete(descontoIgualAoFrete, hoje_, false)));
    ImportarCasos(true, false);
    importador_->ImportarXml(
        GravarXml(QStringLiteral("igual_recebida.xml"),
                  TextoDescontoIgualAoFrete(descontoIgualAoFrete, hoje_, true)));
    // The relieved NF-e, issued and received (left staged), after the others.
    int nNF = descontoIgualAoFrete;
    for (const TCasoDesoneracao& caso : kCasosDesoneracao) {
        ++nNF;
        for (const bool recebida : {false, true})
            importador_->ImportarXml(
                GravarXml(QStringLiteral("deson%1%2.xml").arg(nNF).arg(int(recebida)),
                          TextoDesonerado(nNF, caso, hoje_, recebida)));
    }
    ImportarArquivoEfd();
    // An ERP whose items come net of their discount: goods 200, items 90 + 90, discount
    // 10 + 10, document 180.
    using V = QMap<QString, QString>;
    const V chave = {{"COD_FESTABELECIMENTO", kEstabImp},
                     {"COD_FDOCTO_FISCAL", "90"},
                     {"FLG_DOCTO_FISCAL", "2"},
                     {"COD_FPARTICIPANTE", kParticipanteErp},
                     {"CHV_ESCRITA", "202403"}};
    V doc = chave;
    doc.insert({{"FLG_EMITENTE", "1"},
                {"COD_FMODELO", "01"},
                {"COD_FSITUACAO", "00"},
                {"NUM_SERIE", "1"},
                {"NUM_DOCTO_FISCAL", "90"},
                {"DTA_DOCTO_FISCAL", "10032024"},
                {"DTA_ENT_SAI_EXEC_SERV", "12032024"},
                {"VLR_DOCTO_FISCAL", "180,00"},
                {"FLG_PAGTO", "0"},
                {"VLR_DESCONTO", "20,00"},
                {"VLR_MERC_SERV", "200,00"},
                {"FLG_FRETE", "9"},
                {"FLG_DOCTO_EXTEMPORANEO", "N"}});
    QStringList liquido = {RegistroErp(QStringLiteral("ZQ05"), doc)};
    for (const char* numero : {"1", "2"}) {
        V item = chave;
        item.insert({{"COD_FDOCTO_FISCAL_ITEM", numero},
                     {"COD_FPRODUTO", "PRD1"},
                     {"QTD_ITEM", "1,00"},
                     {"UND_ITEM", "UN"},
                     {"VLR_ITEM", "90,00"},
                     {"VLR_DESCONTO", "10,00"},
                     {"COD_FCST_ICMS", "000"},
                     {"COD_FCFOP", "1102"},
                     {"COD_FCST_PIS", "50"},
                     {"COD_FCST_COFINS", "50"},
                     {"COD_FTIPO_ATIV_ITEM", "0"},
                     {"COD_FNCM", "73181500"}});
        liquido << RegistroErp(QStringLiteral("ZQ06"), item);
    }
    ImportarArquivoErp(liquido);
    if (HasFatalFailure())
        return;
    const QStringList depois = Itens();
    const QStringList partes = Partes();
    ASSERT_TRUE(
        depois.contains(QStringLiteral("TARQUELO01|%1|90|1|90.00|0.00").arg(kParticipanteErp)))
        << depois.join('\n').toStdString();
    // The relief taken off: the relieved item and the header of two NF-e, issued and staged.
    ASSERT_EQ(depois.filter(QRegularExpression(QStringLiteral("\\|18\\.00$"))).size(), 8)
        << depois.join('\n').toStdString();
    ASSERT_EQ(Coluna(QStringLiteral("select i.vlr_item::text from tab_fdocto_fiscal_item i join "
                                    "tab_fdocto_fiscal d on d.cod_fdocto_fiscal = "
                                    "i.cod_fdocto_fiscal and d.cod_fsistema = i.cod_fsistema "
                                    "where d.num_docto_fiscal = %1 and d.cod_fsistema = "
                                    "'VOLMERIK  ' order by i.cod_fdocto_fiscal_item")
                         .arg(descontoIgualAoFrete)),
              (QStringList{"100.00", "100.00"}));
    // The ERP documents' origin as a load stores it now: marked, no export registration.
    const QString origem = QStringLiteral(
        "select string_agg(o, ',' order by o) from (select concat_ws('|', cod_fsistema, "
        "cod_fparticipante, num_docto_fiscal, coalesce(reg_exportacao, '<vazio>'), "
        "coalesce(flg_carga_erp, '<vazio>')) o from tab_fdocto_fiscal) d");
    const QString origemDepois = Valor(origem);
    ASSERT_TRUE(
        origemDepois.contains(QStringLiteral("TARQUELO01|%1|90|<vazio>|S").arg(kParticipanteErp)))
        << origemDepois.toStdString();
    // Rows imported in the new form are no old form for the repair. The repairs ran on
    // databases whose ERP documents held the registration "0" the load gave every one of them
    // then, and no mark of origin.
    Executar(
        QStringLiteral("update tab_fdocto_fiscal set reg_exportacao = '0', flg_carga_erp = "
                       "null where flg_carga_erp = 'S'"));
    if (c_->InTransaction())
        c_->CommitTransaction();
    Aplicar("documents/906_valor_item_bruto_revisto.sql");
    Aplicar("xml_import/909_valor_item_bruto_staged_revisto.sql");
    ASSERT_EQ(Itens(), depois);

    // The rows as the imports stored them before: the NF-e's items net of their discount with
    // their freight, the EFD file's net of their discount, the ERP file's as it gave them.
    Executar(
        QStringLiteral(
            "update tab_fdocto_fiscal_item set vlr_item = vlr_item - coalesce(vlr_desconto, 0) + "
            "coalesce(vlr_frete, 0) where cod_fsistema = 'VOLMERIK  ';"
            "update tab_edocto_fiscal_item set vlr_item = vlr_item - coalesce(vlr_desconto, 0) + "
            "coalesce(vlr_frete, 0);"
            "update tab_fdocto_fiscal_item set vlr_item = vlr_item - coalesce(vlr_desconto, 0) "
            "where cod_fsistema = 'TARQUELO01' and cod_fparticipante = '%1';"
            "update tab_fdocto_fiscal_item set vlr_abatimento = null;"
            "update tab_fdocto_fiscal set vlr_abatimento = 0 where cod_fsistema = 'VOLMERIK  ';"
            "update tab_edocto_fiscal_item set vlr_abatimento = null;"
            "update tab_edocto_fiscal set vlr_abatimento = 0")
            .arg(kParticipanteEfd));
    ASSERT_NE(Itens(), depois);
    // The EFD document of the discount case, its item confirmed in the item window.
    Executar(QStringLiteral("update tab_fdocto_fiscal set flg_consumidor_final = 'N' where "
                            "cod_fparticipante = '%1' and num_docto_fiscal = 2")
                 .arg(kParticipanteEfd));
    if (c_->InTransaction())
        c_->CommitTransaction();
    for (const char* arquivo :
         {"documents/765_valor_item_erp_antes_da_conversao.sql",
          "documents/770_valor_item_bruto.sql", "documents/772_valor_item_erp_restaurado.sql",
          "documents/905_item_abatimento.sql", "documents/906_valor_item_bruto_revisto.sql",
          "xml_import/771_valor_item_bruto_staged.sql", "xml_import/907_item_abatimento_staged.sql",
          "xml_import/909_valor_item_bruto_staged_revisto.sql",
          "documents/950_item_icms_isentas_outras.sql", "documents/975_item_imposto_importacao.sql",
          "documents/977_documento_origem_erp.sql"})
        Aplicar(arquivo);
    EXPECT_EQ(Itens(), depois);
    EXPECT_EQ(Partes(), partes);
    EXPECT_EQ(Valor(origem), origemDepois);
}

}  // namespace
