// What a file is, and what its values say, comes from its elements: the text "<infCanc" in a
// comment, a CDATA section or a value makes no cancellation, and a value a comment splits is read
// whole, once.

#include "TesteCTeCFe.h"

using namespace TesteCTeCFe;

namespace {

class ImportaXmlSoElementos : public ImportacaoCTeCFe {
  protected:
    void SetUp() override {
        ImportacaoCTeCFe::SetUp();
        // Carrier S with its freight credential and an earlier CT-e, so that a CT-e is booked.
        Executar(TransportadorComCredencialCTe());
    }
    int CTeNovos() {
        return Contar(QStringLiteral("tab_fdocto_ex"), QStringLiteral("cod_fdocto_ex <> 900001"));
    }
    static QString Trocar(QString Texto, const QString& De, const QString& Para) {
        EXPECT_TRUE(Texto.contains(De)) << De.toStdString();
        return Texto.replace(De, Para);
    }
};

TEST_F(ImportaXmlSoElementos, InfCancInACommentCdataOrValueIsNoCancellation) {
    TNFeXml nfe;
    nfe.Itens = ItensPadrao();
    const QString xProd = QStringLiteral("<xProd>PRODUTO XP-1</xProd>");
    const QString xObs = QStringLiteral("<xObs>FRETE DE MERCADORIAS</xObs>");
    const struct {
        const char* Onde;
        QString NFe;
        QString CTe;
    } casos[] = {
        {"comentario", QStringLiteral("<!-- <infCanc Id=\"ID1\"> --><xProd>PRODUTO XP-1</xProd>"),
         QStringLiteral("<!-- <infCanc Id=\"ID1\"> -->") + xObs},
        {"CDATA", QStringLiteral("<xProd><![CDATA[PRODUTO <infCanc> XP-1]]></xProd>"),
         QStringLiteral("<xObs><![CDATA[FRETE <infCanc> DE MERCADORIAS]]></xObs>")},
        {"valor", QStringLiteral("<xProd>PRODUTO &lt;infCanc&gt; XP-1</xProd>"),
         QStringLiteral("<xObs>FRETE &lt;infCanc DE MERCADORIAS</xObs>")},
    };
    int n = 0;
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.Onde);
        ++n;
        nfe.nNF = n;
        TCTeXml cte;
        cte.nCT = 400 + n;
        GravarXml(QStringLiteral("nfe%1.xml").arg(n), Trocar(TextoNFe(nfe), xProd, caso.NFe));
        GravarXml(QStringLiteral("cte%1.xml").arg(n), Trocar(TextoCTe(cte), xObs, caso.CTe));

        importador_->ImportaPastaXml(Pasta());

        EXPECT_EQ(Contar(QStringLiteral("tab_fdocto_fiscal"),
                         QStringLiteral("chv_nfe = '%1' and cod_fsituacao = '00'").arg(Chave(nfe))),
                  1);
        EXPECT_TRUE(Existe(QStringLiteral("Processado/nfe%1.xml").arg(n)));
        EXPECT_EQ(Contar(QStringLiteral("tab_fdocto_ex"),
                         QStringLiteral("chv_nfe = '%1'").arg(ChaveCTe(cte))),
                  1);
        EXPECT_TRUE(Existe(QStringLiteral("Processado/cte%1.xml").arg(n)));
    }
    EXPECT_FALSE(QDir(Pasta() + QStringLiteral("Canceladas")).exists());
    // A real cancellation of the document stored is still applied.
    nfe.nNF = 2;
    const QString chave = Chave(nfe);
    GravarXml(QStringLiteral("canc.xml"),
              QStringLiteral(
                  "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<procCancNFe versao=\"2.00\" "
                  "xmlns=\"http://www.portalfiscal.inf.br/nfe\"><cancNFe versao=\"2.00\"><infCanc "
                  "Id=\"ID%1\"><tpAmb>1</tpAmb><xServ>CANCELAR</xServ><chNFe>%1</chNFe><nProt>"
                  "135240000000001</nProt><xJust>PEDIDO CANCELADO PELO CLIENTE</xJust></infCanc>"
                  "</cancNFe><retCancNFe versao=\"2.00\"><infCanc Id=\"ID135240000000008\"><tpAmb>"
                  "1</tpAmb><cStat>101</cStat><chNFe>%1</chNFe><nProt>135240000000008</nProt>"
                  "</infCanc></retCancNFe></procCancNFe>\n")
                  .arg(chave));
    importador_->ImportaPastaXml(Pasta());
    EXPECT_EQ(
        Valor(QStringLiteral("select string_agg(cod_fsituacao, '|' order by num_docto_fiscal) "
                             "from tab_fdocto_fiscal")),
        QStringLiteral("00|02|00"));
    EXPECT_TRUE(Existe(QStringLiteral("Processado/") + chave + QStringLiteral("-can.Xml")));
}

TEST_F(ImportaXmlSoElementos, ValueSplitByACommentIsReadWholeOnce) {
    // The carrier's CNPJ and a carried NF-e key, each split by a comment: the CT-e is booked
    // under its carrier with each key once.
    TCTeXml cte;
    const QString chave = ChaveNFeCarga(1);
    QString texto = Trocar(TextoCTe(cte), QStringLiteral("<CNPJ>") + kTransportadorCTe,
                           QStringLiteral("<CNPJ>1234567<!-- matriz -->8000195"));
    texto = Trocar(texto, QStringLiteral("<chave>") + chave,
                   QStringLiteral("<chave>") + chave.left(20) + QStringLiteral("<!-- c -->") +
                       chave.mid(20, 10) + QStringLiteral("<?pi x?>") + chave.mid(30));
    GravarXml(QStringLiteral("cte.xml"), texto);

    importador_->ImportaPastaXml(Pasta());

    EXPECT_EQ(Coluna(QStringLiteral("select cod_fparticipante from tab_fdocto_ex where "
                                    "cod_fdocto_ex <> 900001")),
              QStringList({kTransportadorCTe}));
    EXPECT_EQ(Coluna(QStringLiteral("select chv_nfe from tab_fdocto_ex_cte_nfe order by 1")),
              QStringList({chave, ChaveNFeCarga(2)}));
    EXPECT_TRUE(Existe(QStringLiteral("Processado/cte.xml")));

    // A CF-e item's value split the same way is stored once, whole.
    TCFeXml cupom;
    TItemCFe item;
    item.cProd = QStringLiteral("P1");
    item.vItem = QStringLiteral("1<!-- x -->2.50");
    item.ICMS = QStringLiteral("<ICMS40><Orig>0</Orig><CST>40</CST></ICMS40>");
    cupom.Itens = {item};
    GravarXml(QStringLiteral("cfe.xml"), TextoCFe(cupom));

    importador_->ImportaPastaXml(Pasta());

    EXPECT_EQ(Coluna(QStringLiteral("select concat_ws('|', cod_fproduto, vlr_item) from "
                                    "tab_fmovto_ecf")),
              QStringList({QStringLiteral("P1|12.50")}));
}

}  // namespace
