// Files as other issuers write them, and files that must be refused whole: each case is one
// small file imported alone, then what it stored (or that it stored nothing) and where the file
// went.

#include <QRegularExpression>
#include <functional>

#include "TesteCTeCFe.h"
#include "TesteEntradaXml.h"

using namespace TesteCTeCFe;

namespace {

// Builds valid fiscal XML texts with the fixture's helpers, alters them by text replacement, and
// runs them through one table-driven test. Each table row joins a text to a destination subfolder,
// the words expected in that subfolder's .txt files and a function that queries the database. Rows
// run in order against the same folder and tables, so the loop clears both and makes a new
// importer before writing caso.xml. The functions capture the test's locals by reference and are
// therefore called inside the test body.
class ImportaXmlArquivosReais : public ImportacaoCTeCFe {
  protected:
    // Every line of the outcome files of the folder's subfolders.
    QString Resultado(const QString& Subpasta) {
        // Stays empty when the subfolder is missing or holds no .txt file, so a search for
        // expected words then fails instead of passing unnoticed.
        QString texto;
        const QDir pasta(Pasta() + Subpasta);
        for (const QString& nome : pasta.entryList({QStringLiteral("*.txt")}, QDir::Files))
            texto += Linhas(pasta.filePath(nome)).join(QLatin1Char('\n'));
        return texto;
    }
    // Adds the fiscal and the staged documents, so a result of 0 proves that neither table has a
    // row.
    int Documentos() {
        return Contar(QStringLiteral("tab_fdocto_fiscal")) +
               Contar(QStringLiteral("tab_edocto_fiscal"));
    }
};

// The NF-e of the own-issue fixture with its signature's elements under a "ds" prefix.
QString ComAssinaturaPrefixada(const QString& Texto) {
    QString t = Texto;
    // The word boundary keeps longer names such as SignatureMethod unprefixed, and the first group
    // carries the slash: </Signature> becomes </ds:Signature>.
    t.replace(QRegularExpression(QStringLiteral("<(/?)(Signature|SignedInfo|Reference|"
                                                "SignatureValue)\\b")),
              QStringLiteral("<\\1ds:\\2"));
    // Binds the ds prefix to the signature's namespace; without it the prefix would be undeclared.
    // It looks for the tag already renamed, so it has to follow the first replacement.
    return t.replace(QStringLiteral("<ds:Signature xmlns="),
                     QStringLiteral("<ds:Signature xmlns:ds="));
}

TItemXml Item(const QString& Codigo, const QString& Icms, const QString& Ncm = QString()) {
    TItemXml i;
    i.cProd = Codigo;
    i.ICMS = Icms;
    // An omitted Ncm leaves the default that TItemXml sets, so only cases about the NCM need to
    // pass one.
    if (!Ncm.isEmpty())
        i.NCM = Ncm;
    return i;
}

TEST_F(ImportaXmlArquivosReais, EachFileIsStoredAsItsXmlOrRefusedWhole) {
    TNFeXml padrao;
    padrao.Itens = ItensPadrao();

    // Two items that carry a CSOSN and no CST, with different origins. The expected cod_fcsosn
    // puts the origin before the code: 0 and 101 give 0101, 2 and 202 give 2202.
    TNFeXml simples;
    simples.nNF = 2;
    simples.Itens = {
        Item(QStringLiteral("SN-1"),
             QStringLiteral("<ICMSSN101><orig>0</orig><CSOSN>101</CSOSN><pCredSN>2.00</pCredSN>"
                            "<vCredICMSSN>2.00</vCredICMSSN></ICMSSN101>")),
        Item(QStringLiteral("SN-2"),
             QStringLiteral("<ICMSSN202><orig>2</orig><CSOSN>202</CSOSN><modBCST>4</modBCST>"
                            "<vBCST>150.00</vBCST><pICMSST>18.00</pICMSST><vICMSST>9.00"
                            "</vICMSST></ICMSSN202>"))};

    TCTeXml cte;
    const QString cteProc = TextoCTe(cte);
    const qsizetype inicioCTe = cteProc.indexOf(QStringLiteral("<CTe "));
    // Cuts out the bare CTe element, leaving the cteProc wrapper and whatever lies outside CTe
    // behind. The 6 is the length of the closing tag, so the cut ends just after it.
    const QString cteNu =
        QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n") +
        cteProc.mid(inicioCTe, cteProc.indexOf(QStringLiteral("</CTe>")) + 6 - inicioCTe);
    const QString eventoCTe =
        QStringLiteral(
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<procEventoCTe versao=\"3.00\" "
            "xmlns=\"http://www.portalfiscal.inf.br/cte\"><eventoCTe versao=\"3.00\"><infEvento "
            "Id=\"ID110110%1001\"><cOrgao>35</cOrgao><tpAmb>1</tpAmb><CNPJ>%2</CNPJ><chCTe>%1"
            "</chCTe><dhEvento>2024-03-20T15:00:00-03:00</dhEvento><tpEvento>110110</tpEvento>"
            "<nSeqEvento>1</nSeqEvento></infEvento></eventoCTe></procEventoCTe>\n")
            .arg(ChaveCTe(cte), kTransportadorCTe);

    const QString nfe = TextoNFe(padrao);
    // Works on a copy, since replace edits in place and nfe is the base of other cases. XML names
    // are case-sensitive, so vProd closed by vprod is not well formed.
    QString etiquetaTrocada = nfe;
    etiquetaTrocada.replace(QStringLiteral("<vProd>100.00</vProd>"),
                            QStringLiteral("<vProd>100.00</vprod>"));
    QString binario = nfe;
    // U+0001 is not a legal character in XML 1.0, so the text is refused although its tags all
    // match.
    binario.replace(QStringLiteral("<vSeg>0.00</vSeg>"),
                    QStringLiteral("<vSeg>0.0") + QChar(0x01) + QStringLiteral("0</vSeg>"));
    QString entidade = nfe;
    entidade
        .replace(QStringLiteral("<nfeProc "),
                 QStringLiteral("<!DOCTYPE nfeProc [<!ENTITY xxe SYSTEM "
                                "\"file:///etc/passwd\">]>\n<nfeProc "))
        .replace(QStringLiteral("<xNome>DESTINATARIO</xNome>"),
                 QStringLiteral("<xNome>&xxe;</xNome>"));

    TCFeXml cupom;
    for (int i = 1; i <= 3; ++i) {
        TItemCFe item;
        item.cProd = QStringLiteral("CF-%1").arg(i);
        item.ICMS = QStringLiteral(
            "<ICMS00><Orig>0</Orig><CST>00</CST><pICMS>18.00</pICMS>"
            "<vICMS>1.80</vICMS></ICMS00>");
        // Only the middle item gets the two-digit NCM. Items 1 and 3 are there to show that one
        // refused item keeps the entire coupon out.
        if (i == 2)
            item.NCM = QStringLiteral("82");
        cupom.Itens << item;
    }

    // A recipient company whose registration fails its state's check, and a product whose
    // barcode fails its check digit.
    TNFeXml cadastro;
    cadastro.nNF = 3;
    cadastro.Destinatario = TesteEntradaXml::kFornecedorEnt;
    cadastro.Itens = {Item(QStringLiteral("GT-1"), padrao.Itens[0].ICMS)};
    QString cadastroTexto = TextoNFe(cadastro);
    // The GTIN-13 sum of 789123456789 with weights 1 and 3 is 36 + 99 = 135, so the check digit
    // would be 5 and the final 1 fails. The recipient indicator changes to 1 along with the added
    // IE.
    cadastroTexto
        .replace(QStringLiteral("<cEAN>SEM GTIN</cEAN>"),
                 QStringLiteral("<cEAN>7891234567891</cEAN>"))
        .replace(QStringLiteral("<indIEDest>9</indIEDest>"),
                 QStringLiteral("<indIEDest>1</indIEDest><IE>1234567890</IE>"));

    TNFeXml antiga;
    antiga.nNF = 4;
    // The date matters as much as the code: the check looks for a tab_ftipi row whose validity
    // covers this day.
    antiga.Emissao = QDate(2021, 12, 10);
    antiga.Itens = {
        Item(QStringLiteral("NCM-2021"), padrao.Itens[0].ICMS, QStringLiteral("85143011"))};

    // A received NF-e with ICMS-ST and freight: vNF = 100 + 10 + 5,40.
    TesteEntradaXml::TNFeEntrada recebida;
    recebida.nNF = 77;
    recebida.Emissao = QDate(2024, 3, 15);
    TesteEntradaXml::TLinhaEntrada linha;
    // Freight is part of the ICMS base: 100 + 10 = 110, and 18% of that is 19.80.
    linha.vFrete = QStringLiteral("10.00");
    linha.vBC = QStringLiteral("110.00");
    linha.vICMS = QStringLiteral("19.80");
    linha.CST = QStringLiteral("10");
    recebida.Linhas = {linha};
    QString recebidaTexto = TesteEntradaXml::TextoEntrada(recebida);
    // The tax substitution follows from the item: 18% of 140.00 is 25.20, less the 19.80 of own
    // ICMS gives 5.40. The totals are rewritten to agree with it. The PIS base alone drops to
    // 90.00, so that a mix-up with the COFINS base of 100.00 would show.
    recebidaTexto
        .replace(QStringLiteral("<vICMS>19.80</vICMS></ICMS10>"),
                 QStringLiteral("<vICMS>19.80</vICMS><modBCST>4</modBCST><vBCST>140.00</vBCST>"
                                "<pICMSST>18.00</pICMSST><vICMSST>5.40</vICMSST></ICMS10>"))
        .replace(QStringLiteral("<vBCST>0.00</vBCST><vST>0.00</vST>"),
                 QStringLiteral("<vBCST>140.00</vBCST><vST>5.40</vST>"))
        .replace(QStringLiteral("<vProd>0.00</vProd><vFrete>0.00</vFrete>"),
                 QStringLiteral("<vProd>100.00</vProd><vFrete>10.00</vFrete>"))
        .replace(QStringLiteral("<vNF>0.00</vNF>"), QStringLiteral("<vNF>115.40</vNF>"))
        .replace(QStringLiteral("<PISAliq><CST>01</CST><vBC>100.00</vBC>"),
                 QStringLiteral("<PISAliq><CST>01</CST><vBC>90.00</vBC>"));

    // Nothing of the document: no fiscal or staged document, item or coupon row.
    const auto semDocumento = [this] {
        EXPECT_EQ(Documentos(), 0);
        EXPECT_EQ(Contar(QStringLiteral("tab_fdocto_fiscal_item")), 0);
        EXPECT_EQ(Contar(QStringLiteral("tab_fmovto_ecf")), 0);
    };
    // A file refused before it is read: not even a register row.
    const auto vazio = [&] {
        semDocumento();
        // Limits the register counts to the importing contributor, so rows of other contributors
        // do not affect them.
        const QString doContribuinte = QStringLiteral("cod_fcontribuinte = '%1'").arg(kContribImp);
        EXPECT_EQ(Contar(QStringLiteral("tab_fparticipante"), doContribuinte), 0);
        EXPECT_EQ(Contar(QStringLiteral("tab_fproduto"), doContribuinte), 0);
    };
    // Returns one joined string per item, in item key order, so expected lists can be compared by
    // position. concat_ws skips nulls, so a column that may be null needs a coalesce to keep its
    // place.
    const auto itens = [this](const QString& Colunas) {
        return Coluna(QStringLiteral("select concat_ws('|', %1) from tab_fdocto_fiscal_item "
                                     "order by cod_fdocto_fiscal_item")
                          .arg(Colunas));
    };

    const struct {
        const char* caso;
        QString texto;
        // Where the file ends, and the words its outcome line holds.
        const char* destino;
        // Every part must occur somewhere in the joined outcome text; the order of the parts is
        // not checked.
        QStringList linha;
        std::function<void()> conferir;
    } casos[] = {
        {"assinatura com prefixo",
         ComAssinaturaPrefixada(nfe),
         "Processado",
         {QStringLiteral("XML NF PROCESSADO")},
         [&] {
             EXPECT_EQ(Coluna(QStringLiteral("select concat_ws('|', chv_nfe, "
                                             "vlr_base_calc_pis, vlr_base_calc_cofins) from "
                                             "tab_fdocto_fiscal")),
                       QStringList({Chave(padrao) + QStringLiteral("|350.00|350.00")}));
             // The base reduction of the ICMS 20 item is stored.
             EXPECT_EQ(
                 itens(QStringLiteral("cod_fproduto, alq_red_icms")),
                 QStringList({QStringLiteral("XP-1|0.000000"), QStringLiteral("XP-2|40.000000")}));
         }},
        {"CSOSN 101 e 202",
         TextoNFe(simples),
         "Processado",
         {QStringLiteral("PROCESSADO")},
         [&] {
             EXPECT_EQ(itens(QStringLiteral("coalesce(cod_fcst_icms, '-'), cod_fcsosn, "
                                            "cod_fcst_icms_dif")),
                       QStringList({QStringLiteral("-|0101|101"), QStringLiteral("-|2202|202")}));
         }},
        {"CT-e sem cteProc",
         cteNu,
         "Invalidos",
         {QStringLiteral("CTE NÃO AUTORIZADA | CTe") + ChaveCTe(cte)},
         vazio},
        {"evento de CT-e", eventoCTe, "NaoImportados", {QStringLiteral("evento de CT-e")}, vazio},
        {"etiqueta trocada",
         etiquetaTrocada,
         "Invalidos",
         {QStringLiteral("XML COM ERRO NA ESTRUTURA"), QStringLiteral("(linha ")},
         vazio},
        {"byte binário em total",
         binario,
         "Invalidos",
         {QStringLiteral("XML COM ERRO NA ESTRUTURA"), QStringLiteral("(linha ")},
         vazio},
        {"DOCTYPE com entidade externa",
         entidade,
         "Invalidos",
         {QStringLiteral("DOCTYPE"), QStringLiteral("(linha 2,")},
         vazio},
        {"CF-e com um item recusado",
         TextoCFe(cupom),
         "NaoImportados",
         {QStringLiteral("XML CFe NÃO IMPORTADO"), QStringLiteral("Item 2:")},
         semDocumento},
        {"código de barras e IE inválidos",
         cadastroTexto,
         "Processado",
         {QStringLiteral("XML NF PROCESSADO")},
         [&] {
             EXPECT_EQ(Coluna(QStringLiteral("select chv_nfe from tab_fdocto_fiscal")),
                       QStringList({Chave(cadastro)}));
             // The import goes through with the bad values left out: the barcode is stored as
             // fourteen zeros and the registration as null, which coalesce shows as a dash.
             EXPECT_EQ(Valor(QStringLiteral("select concat(cod_barras, '|', "
                                            "coalesce(num_ie_participante, '-')) from "
                                            "tab_fproduto, tab_fparticipante where cod_fproduto "
                                            "= 'GT-1' and cod_fparticipante = '%1'")
                                 .arg(TesteEntradaXml::kFornecedorEnt)),
                       QStringLiteral("00000000000000|-"));
             const QString log = LogDoDia().join(QLatin1Char('\n'));
             // The rejected barcode and registration must still be named in the day's log.
             EXPECT_TRUE(log.contains(QStringLiteral("Código de barras 7891234567891")));
             EXPECT_TRUE(log.contains(QStringLiteral("Inscrição Estadual 1234567890")));
         }},
        {"NCM extinto em 2022",
         TextoNFe(antiga),
         "Processado",
         {QStringLiteral("XML NF PROCESSADO")},
         [&] {
             EXPECT_EQ(itens(QStringLiteral("cod_fncm")),
                       QStringList({QStringLiteral("85143011")}));
             // The code in force on the document's date.
             EXPECT_EQ(Valor(QStringLiteral("select count(*) from tab_ftipi where cod_fncm = "
                                            "'85143011' and date '2021-12-10' between "
                                            "dta_vigencia and coalesce(dta_validade, date "
                                            "'9999-12-31')")),
                       QStringLiteral("1"));
         }},
        {"NF-e recebida com ST e frete",
         recebidaTexto,
         "Processado",
         {QStringLiteral("PROCESSADO")},
         [&] {
             // The PIS and COFINS bases come last and differ, 90.00 and 100.00, so each column is
             // shown to take its own value.
             EXPECT_EQ(Valor(QStringLiteral(
                           "select concat_ws('|', vlr_docto_fiscal, vlr_merc_serv, vlr_frete, "
                           "vlr_base_calc_pis_dif, vlr_base_calc_cofins_dif) from "
                           "tab_edocto_fiscal")),
                       QStringLiteral("115.40|100.00|10.00|90.00|100.00"));
         }},
    };

    for (const auto& c : casos) {
        // All cases share the same assertions, so the case name is what tells a failure apart.
        SCOPED_TRACE(c.caso);
        Limpar();
        LimparCTeCFe();
        // Also removes the outcome subfolders. A caso.xml left in Processado by an earlier case
        // would otherwise satisfy the check for the next one.
        QDir(Pasta()).removeRecursively();
        QDir().mkpath(Pasta());
        GravarXml(QStringLiteral("caso.xml"), c.texto);
        importador_ = NovoImportador();

        importador_->ImportaPastaXml(Pasta());

        EXPECT_TRUE(Existe(QLatin1String(c.destino) + QStringLiteral("/caso.xml")));
        // Reads only the expected destination, so an outcome line written to another subfolder
        // does not count.
        const QString linha = Resultado(QLatin1String(c.destino));
        for (const QString& parte : c.linha)
            EXPECT_TRUE(linha.contains(parte)) << linha.toStdString();
        // Runs after the import and before the next round clears the tables. The EXPECT checks do
        // not stop the test, so the remaining cases still run after a failure.
        c.conferir();
    }
}

}  // namespace
