// CF-e SAT files: the movement rows of a sale with the products, GTINs and ECF they need, the
// store association, a second import of the same coupon, its cancellation and the date window.

#include "TesteCTeCFe.h"

using namespace TesteCTeCFe;

namespace {

// Writes CF-e SAT files into the folder returned by Pasta(), runs ImportaPastaXml over it and then
// reads back the movement rows in tab_fmovto_ecf, the registers, the folder each file ended in and
// the log line. Venda builds the three-item sale the tests start from, PrepararCadastros fills the
// registers it partly relies on, and Linhas turns movement rows into text that can be compared.
// The first test is one long sequence of sale, repeated sale, cancellation and repeated
// cancellation, where each later step needs the rows and log lines left by the steps before it.
const QString kGtinCadastradoCFe = QStringLiteral("7894900011517");

class ImportaCFe : public ImportacaoCTeCFe {
  protected:
    // Only the test of the stored sale creates rclojas, so IF EXISTS lets the others pass through
    // here. If the table outlived its test in the same database, the date window test could find a
    // store for kEstabImp where it expects 0|0. The drop runs before the base TearDown, while the
    // fixture can still execute SQL.
    void TearDown() override {
        Executar(QStringLiteral("DROP TABLE IF EXISTS rclojas"));
        ImportacaoCTeCFe::TearDown();
    }
    // Product REFRI owning a GTIN; the three ICMS situations of the sale.
    static TCFeXml Venda() {
        TCFeXml v;
        TItemCFe tributado;
        tributado.cProd = QStringLiteral("P1");
        // This GTIN is not among those PrepararCadastros inserts, so the import has to register it
        // for P1.
        tributado.cEAN = QStringLiteral("7891000100103");
        tributado.ICMS = QStringLiteral(
            "<ICMS00><Orig>0</Orig><CST>00</CST><pICMS>18.00</pICMS><vICMS>1.80</vICMS>"
            "</ICMS00>");
        // No cEAN is set here, and the expected row shows the barcode column filled with zeros.
        // The CSOSN 500 is stored as it is, while a CST gets the origin digit in front: Orig 0
        // with CST 60 becomes 060.
        TItemCFe simples;
        simples.cProd = QStringLiteral("P2");
        simples.vItem = QStringLiteral("12.50");
        simples.qCom = QStringLiteral("2.5000");
        simples.ICMS = QStringLiteral("<ICMSSN102><Orig>0</Orig><CSOSN>500</CSOSN></ICMSSN102>");
        TItemCFe substituido;
        // The coupon gives the GTIN as its product code and never mentions REFRI. The expected row
        // names REFRI, which can only come from looking the code up in tab_fgtin.
        substituido.cProd = kGtinCadastradoCFe;
        substituido.cEAN = kGtinCadastradoCFe;
        substituido.vItem = QStringLiteral("7.50");
        // With no PIS charged the row is expected with a PIS base of 0.00, while its COFINS base
        // stays at the item value of 7.50.
        substituido.vPIS = QStringLiteral("0.00");
        substituido.ICMS = QStringLiteral("<ICMS40><Orig>0</Orig><CST>60</CST></ICMS40>");
        // The order matters: rows are compared in movement order, and the date window test takes
        // the last item because its product is already registered.
        v.Itens = {tributado, simples, substituido};
        return v;
    }
    // Registers REFRI alone, with its unit and GTIN. P1 and P2 are left out on purpose, since the
    // first test checks that the import creates them.
    void PrepararCadastros() {
        Executar(QStringLiteral(
                     "INSERT INTO tab_funidade (cod_fcontribuinte, cod_funidade, des_unidade, "
                     "cnpj_licenca) VALUES ('%1', 'UN', 'Unidade', '%2');"
                     "INSERT INTO tab_fproduto (cod_fcontribuinte, cod_fproduto, des_produto, "
                     "und_produto, cod_ftipo_ativ_item, cnpj_licenca) VALUES ('%1', 'REFRI', "
                     "'Refrigerante', 'UN', 0, '%2');"
                     "INSERT INTO tab_fgtin (cod_fcontribuinte, cod_fproduto, cod_gtin, "
                     "cod_ftipo_ativ_item, und_gtin, emb_gtin, cnpj_licenca) VALUES ('%1', "
                     "'REFRI', '%3', 0, 'UN', 1, '%2')")
                     .arg(kContribImp, kLicencaImp, kGtinCadastradoCFe));
    }
    // Condicao goes into the where clause as it stands, so "true" selects every row. The store
    // columns are coalesced because concat_ws skips nulls and the line would lose fields; they are
    // the ninth and tenth fields, which the date window test picks with section from index 8.
    QStringList Linhas(const QString& Condicao) {
        return Coluna(
            QStringLiteral("select concat_ws('|', cod_fproduto, cod_fbarras, cod_fcst_icms, "
                           "flg_ind_trib, qtd_item, vlr_item, vlr_bc_pis, vlr_bc_cofins, "
                           "coalesce(lj_associacao, 0), coalesce(lj_codig, 0)) from tab_fmovto_ecf "
                           "where %1 order by num_fmovto_ecf")
                .arg(Condicao));
    }
};

TEST_F(ImportaCFe, SaleIsStoredOnceAndItsCancellationCopiesTheRowsAsCancelled) {
    PrepararCadastros();
    // The store is tied to the establishment by lj_cgc, and its 7 and 31 must come back at the end
    // of every row of the sale.
    Executar(QStringLiteral("CREATE TABLE rclojas (lj_cgc VARCHAR(14), lj_associacao NUMERIC(10), "
                            "lj_codig NUMERIC(10)); INSERT INTO rclojas VALUES ('%1', 7, 31)")
                 .arg(kEstabImp));
    const TCFeXml venda = Venda();
    const QString chave = ChaveCFe(venda);
    GravarXml(QStringLiteral("venda.xml"), TextoCFe(venda));

    importador_->ImportaPastaXml(Pasta());

    // P2 shows the scales of the columns: a quantity of 2.5000 in the file reads back as 2.50000,
    // and the item value 12.50 is also its PIS and COFINS base.
    EXPECT_EQ(Linhas(QStringLiteral("true")),
              QStringList({QStringLiteral("P1|7891000100103|000|T|1.00000|10.00|10.00|10.00|7|31"),
                           QStringLiteral("P2|0000000000000|500|T|2.50000|12.50|12.50|12.50|7|31"),
                           QStringLiteral("REFRI|") + kGtinCadastradoCFe +
                               QStringLiteral("|060|F|1.00000|7.50|0.00|7.50|7|31")}));
    // The coupon's columns are shared by its items.
    EXPECT_EQ(
        Coluna(QStringLiteral(
            "select distinct concat_ws('|', cod_festabelecimento, chv_cfe, nr_seq_oper, "
            "dta_movto_ecf, num_ecf, ecf_numero, cod_fmodelo, cod_fparticipante, "
            "nom_participante, cnpj_licenca) from tab_fmovto_ecf")),
        QStringList(
            {QStringList({kEstabImp, chave, QStringLiteral("4321"), QStringLiteral("2024-03-03"),
                          QStringLiteral("12"), QStringLiteral("0012"), QStringLiteral("59"),
                          kCpfDestinatario, QStringLiteral("CONSUMIDOR FINAL"), kLicencaImp})
                 .join(QLatin1Char('|'))}));
    // The products and the GTIN the registers lacked, and the SAT as ECF 12.
    EXPECT_EQ(
        Coluna(QStringLiteral("select concat_ws('|', cod_fproduto, des_produto, cod_fgenero) "
                              "from tab_fproduto where cod_fproduto <> 'REFRI' order by 1")),
        QStringList({QStringLiteral("P1|PRODUTO P1|22"), QStringLiteral("P2|PRODUTO P2|22")}));
    EXPECT_EQ(Coluna(QStringLiteral("select cod_fproduto from tab_fgtin where cod_gtin = "
                                    "'7891000100103'")),
              QStringList({QStringLiteral("P1")}));
    EXPECT_EQ(Valor(QStringLiteral("select concat_ws('|', cod_festabelecimento, cod_fecf, "
                                   "num_fab_ecf, cod_fmodelo) from tab_fecf")),
              kEstabImp + QStringLiteral("|12|900001234|59"));
    EXPECT_TRUE(Existe(QStringLiteral("Processado/venda.xml")));
    // Only the end of the line is compared, so whatever precedes the message is left open.
    // value(0) gives an empty string when the log has no line, which fails the check without
    // reading past the list.
    EXPECT_TRUE(LinhasLog(QStringLiteral("Processado/XML_CFe_Processados.txt"))
                    .value(0)
                    .endsWith(QStringLiteral("XML NF PROCESSADO | CFe") + chave +
                              QStringLiteral(" | venda.xml")));

    // The same coupon again: filed, nothing stored.
    GravarXml(QStringLiteral("venda.xml"), TextoCFe(venda));
    // The first run moved the file to Processado, so it had to be written again for this run to
    // find one.
    importador_->ImportaPastaXml(Pasta());
    EXPECT_EQ(Contar(QStringLiteral("tab_fmovto_ecf")), 3);
    EXPECT_TRUE(LinhasLog(QStringLiteral("Processado/XML_CFe_Processados.txt"))
                    .value(1)
                    .endsWith(QStringLiteral("XML JÁ PROCESSADA | CFe") + chave +
                              QStringLiteral(" | venda.xml")));

    // The cancellation: one cancelled copy per row, each with its own movement number.
    GravarXml(QStringLiteral("canc.xml"), TextoCancelamentoCFe(venda));
    importador_->ImportaPastaXml(Pasta());
    // In a cancelled copy the amounts change columns: P1's 10.00 and 1.00000 leave vlr_item and
    // qtd_item at zero and appear in vlr_cancelado and qtd_cancelado. The final t shows that the
    // copy keeps the key of the sale.
    EXPECT_EQ(
        Coluna(QStringLiteral(
                   "select concat_ws('|', cod_fproduto, vlr_item, qtd_item, vlr_cancelado, "
                   "qtd_cancelado, nr_seq_oper_cancelamento, chv_cfe = '%1') from tab_fmovto_ecf "
                   "where flg_cupom_cancelado = 'S' order by num_fmovto_ecf")
                   .arg(chave)),
        QStringList({QStringLiteral("P1|0.00|0.00000|10.00|1.00000|4321|t"),
                     QStringLiteral("P2|0.00|0.00000|12.50|2.50000|4321|t"),
                     QStringLiteral("REFRI|0.00|0.00000|7.50|1.00000|4321|t")}));
    // Three sale rows and three copies must give six different numbers; a copy that reused its
    // original's number would lower the count.
    EXPECT_EQ(Valor(QStringLiteral("select count(distinct num_fmovto_ecf) from tab_fmovto_ecf")),
              QStringLiteral("6"));
    EXPECT_TRUE(Existe(QStringLiteral("Processado/canc.xml")));
    EXPECT_TRUE(LinhasLog(QStringLiteral("Processado/XML_CFe_Cancelados.txt"))
                    .value(0)
                    .endsWith(QStringLiteral("XML CANCELADA | CFe") + chave +
                              QStringLiteral(" | canc.xml")));

    // The cancellation again changes nothing.
    GravarXml(QStringLiteral("canc.xml"), TextoCancelamentoCFe(venda));
    importador_->ImportaPastaXml(Pasta());
    EXPECT_EQ(Contar(QStringLiteral("tab_fmovto_ecf")), 6);
}

// No sale is imported here, so there are no rows to copy. The file must go to Canceladas, not
// Processado, and nothing may be stored.
TEST_F(ImportaCFe, CancellationOfAnUnknownCouponWaitsInCanceladas) {
    TCFeXml venda = Venda();
    venda.nCFe = 999;
    GravarXml(QStringLiteral("canc.xml"), TextoCancelamentoCFe(venda));
    importador_->ImportaPastaXml(Pasta());
    EXPECT_EQ(Contar(QStringLiteral("tab_fmovto_ecf")), 0);
    EXPECT_TRUE(Existe(QStringLiteral("Canceladas/canc.xml")));
    EXPECT_TRUE(LinhasLog(QStringLiteral("Canceladas/XML_CFe_Cancelados.txt"))
                    .value(0)
                    .endsWith(QStringLiteral("XML NÃO CADASTRADO NO SISTEMA | CFe") +
                              ChaveCFe(venda) + QStringLiteral(" | canc.xml")));
}

TEST_F(ImportaCFe, DateWindowKeepsTheEarliestAndLatestCoupon) {
    PrepararCadastros();
    TCFeXml quinta = Venda();
    quinta.Emissao = QDate(2024, 3, 5);
    // One item per coupon, so the two files give exactly the two rows counted below.
    quinta.Itens = {quinta.Itens.last()};
    TCFeXml terca = quinta;
    // A CF-e key carries only the year and month of issue, so two March coupons need different
    // numbers to count as two sales.
    terca.nCFe = 4322;
    terca.Emissao = QDate(2024, 3, 3);
    // Read in name order: the later coupon first.
    GravarXml(QStringLiteral("a.xml"), TextoCFe(quinta));
    GravarXml(QStringLiteral("b.xml"), TextoCFe(terca));
    importador_->ImportaPastaXml(Pasta());
    EXPECT_EQ(Contar(QStringLiteral("tab_fmovto_ecf")), 2);
    // The window is read after the run. As the coupon of 5 March is read first, DATA_MIN is right
    // only if the second file moves it back to 3 March.
    TClientDataSet* janela = importador_->DataSet();
    EXPECT_EQ(janela->FieldByName(QStringLiteral("DATA_MIN"))->AsDateTime().date(),
              QDate(2024, 3, 3));
    EXPECT_EQ(janela->FieldByName(QStringLiteral("DATA_MAX"))->AsDateTime().date(),
              QDate(2024, 3, 5));
    // Without the ERP's store register the association stays empty.
    EXPECT_EQ(Linhas(QStringLiteral("true")).value(0).section(QLatin1Char('|'), 8),
              QStringLiteral("0|0"));
}

}  // namespace
