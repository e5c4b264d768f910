// A received NF-e imported again after its booking, and the cancellation of a staged one.

#include "TesteEntradaXml.h"

using namespace TesteEntradaXml;

namespace {

class EntradaReimportacao : public EntradaXml {};

TEST_F(EntradaReimportacao, BookedDocumentIsNotStagedAgain) {
    Escriturar(TEntradaAnterior());
    const QString chave = Importar(Nota(), QStringLiteral("primeira.xml"));
    ASSERT_EQ(
        Contar(QStringLiteral("tab_fdocto_fiscal"), QStringLiteral("chv_nfe = '%1'").arg(chave)),
        1);
    const QString antes = Valor(QStringLiteral(
        "select concat_ws('|', count(*), sum(cod_fdocto_fiscal)) from tab_fdocto_fiscal"));

    Importar(Nota(), QStringLiteral("segunda.xml"));

    EXPECT_EQ(
        Valor(QStringLiteral(
            "select concat_ws('|', count(*), sum(cod_fdocto_fiscal)) from tab_fdocto_fiscal")),
        antes);
    EXPECT_EQ(Contar(QStringLiteral("tab_edocto_fiscal")), 0);
    EXPECT_EQ(Contar(QStringLiteral("tab_edocto_fiscal_item")), 0);
    EXPECT_TRUE(Existe(QStringLiteral("Processado/segunda.xml")));
    const QStringList linhas = LinhasLog(QStringLiteral("Processado/XML_Processados.txt"));
    ASSERT_FALSE(linhas.isEmpty());
    EXPECT_TRUE(linhas.last().endsWith(QStringLiteral("XML JÁ PROCESSADA | NFe") + chave +
                                       QStringLiteral(" | segunda.xml")));
}

TEST_F(EntradaReimportacao, CancellationWithProtocolCancelsTheStagedDocument) {
    const QString chave = Importar(Nota());
    ASSERT_EQ(Contar(QStringLiteral("tab_edocto_fiscal"),
                     QStringLiteral("chv_nfe = '%1' and cod_fsituacao = '00'").arg(chave)),
              1);
    GravarXml(QStringLiteral("canc.xml"),
              QStringLiteral(
                  "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<procCancNFe versao=\"2.00\" "
                  "xmlns=\"http://www.portalfiscal.inf.br/nfe\"><cancNFe versao=\"2.00\"><infCanc "
                  "Id=\"ID%1\"><tpAmb>1</tpAmb><xServ>CANCELAR</xServ><chNFe>%1</chNFe><nProt>"
                  "131240000000007</nProt><xJust>PEDIDO CANCELADO PELO CLIENTE</xJust></infCanc>"
                  "<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"><SignedInfo><Reference "
                  "URI=\"#ID%1\"></Reference></SignedInfo><SignatureValue>YXNz</SignatureValue>"
                  "</Signature></cancNFe><retCancNFe versao=\"2.00\"><infCanc Id=\"ID13124000000"
                  "0008\"><tpAmb>1</tpAmb><cStat>101</cStat><xMotivo>Cancelamento de NF-e "
                  "homologado</xMotivo><cUF>31</cUF><chNFe>%1</chNFe><nProt>131240000000008"
                  "</nProt></infCanc></retCancNFe></procCancNFe>\n")
                  .arg(chave));

    importador_->ImportaPastaXml(Pasta());

    EXPECT_EQ(Valor(QStringLiteral("select cod_fsituacao from tab_edocto_fiscal where chv_nfe = "
                                   "'%1'")
                        .arg(chave)),
              QStringLiteral("02"));
    EXPECT_TRUE(Existe(QStringLiteral("Processado/") + chave + QStringLiteral("-can.Xml")));
    EXPECT_FALSE(Existe(QStringLiteral("canc.xml")));
}

}  // namespace
