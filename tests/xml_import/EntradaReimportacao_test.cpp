// A received NF-e imported again after its booking, and the cancellation of a staged one.

#include <QRegularExpression>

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

// Every file draws one staged code, whether it is staged or ends in a check; one refused by a
// check keeps its line and folder, and nothing more is staged.
TEST_F(EntradaReimportacao, FileEndingInACheckDrawsItsCodeAndKeepsItsLine) {
    const QString chave = Importar(Nota());
    ASSERT_EQ(
        Contar(QStringLiteral("tab_edocto_fiscal"), QStringLiteral("chv_nfe = '%1'").arg(chave)),
        1);
    const QString staged = TextoEntrada(Nota());
    struct TCaso {
        const char* Nome;
        QString Texto;
        const char* Pasta;
        QString Linha;
    };
    QString semProtocolo = staged;
    semProtocolo.replace(QRegularExpression(QStringLiteral("<protNFe.*</protNFe>\n")), QString());
    QString outroDestino = staged;
    outroDestino.replace(QStringLiteral("<dest><CNPJ>") + kEstabImp,
                         QStringLiteral("<dest><CNPJ>11444777000161"));
    const TCaso casos[] = {
        {"já preparada", staged, "Processado/XML_Processados.txt",
         QStringLiteral("XML JÁ PROCESSADA | NFe") + chave},
        {"sem protocolo", semProtocolo, "Invalidos/XML_Invalidos.txt",
         QStringLiteral("NFE NÃO AUTORIZADA | NFe") + chave},
        {"outro destinatário", outroDestino, "Invalidos/XML_Invalidos.txt",
         QStringLiteral("CNPJ DO EMITENTE NÃO PERTENCE AO CONTRIBUINTE ATIVO | NFe") + chave},
    };
    int n = 0;
    for (const TCaso& caso : casos) {
        SCOPED_TRACE(caso.Nome);
        const QString sorteio = QStringLiteral("select nextval('seq_edocto_fiscal')");
        const qint64 antes = Valor(sorteio).toLongLong();
        const QString nome = QStringLiteral("r%1.xml").arg(++n);
        GravarXml(nome, caso.Texto);
        importador_->ImportaPastaXml(Pasta());

        EXPECT_EQ(Valor(sorteio).toLongLong(), antes + 2);
        EXPECT_EQ(Contar(QStringLiteral("tab_edocto_fiscal")), 1);
        const QString pasta = QString::fromUtf8(caso.Pasta).section(QLatin1Char('/'), 0, 0);
        EXPECT_TRUE(Existe(pasta + QLatin1Char('/') + nome));
        const QStringList linhas = LinhasLog(QString::fromUtf8(caso.Pasta));
        ASSERT_FALSE(linhas.isEmpty());
        EXPECT_TRUE(linhas.last().endsWith(caso.Linha + QStringLiteral(" | ") + nome))
            << linhas.last().toStdString();
    }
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
