// Texts are stored as the XML means them: entities, decimal and hexadecimal character references
// and CDATA sections resolved once, by the parser, in product, participant and complementary
// texts of own-issue and received NF-e alike.

#include "TesteCTeCFe.h"

using namespace TesteCTeCFe;

namespace {

class ImportaXmlTextoEscapado : public ImportacaoCTeCFe {};

// A supplier with a valid CNPJ, registered from the received NF-e.
const QString kFornecedor = QStringLiteral("11444777000161");

struct TTextoXml {
    const char* Nome;
    QString Xml;
    QString Esperado;
};

// Each text in the XML and as it means it.
QList<TTextoXml> Textos() {
    return {
        {"entidades", QStringLiteral("A &amp; B &lt;C&gt; &quot;D&quot; &apos;E&apos;"),
         QStringLiteral("A & B <C> \"D\" 'E'")},
        {"referencias", QStringLiteral("A&#199;&#xC7;&#xe7;O &#x20AC; 5"),
         QStringLiteral("AÇÇçO € 5")},
        {"escapado uma vez", QStringLiteral("X &amp;lt; Y &amp;#199;"),
         QStringLiteral("X &lt; Y &#199;")},
        {"CDATA", QStringLiteral("<![CDATA[P&D <1>]]> &amp; Q"), QStringLiteral("P&D <1> & Q")},
    };
}

// The fixture NF-e with the item's description, the other party's name and the complementary
// text in the form given.
QString ComTextos(const TNFeXml& Nota, const QString& Xml, bool Recebida) {
    QString texto = TextoNFe(Nota);
    texto.replace(QStringLiteral("<xProd>PRODUTO %1</xProd>").arg(Nota.Itens[0].cProd),
                  QStringLiteral("<xProd>PRODUTO %1</xProd>").arg(Xml));
    texto.replace(Recebida ? QStringLiteral("<xNome>EMITENTE</xNome>")
                           : QStringLiteral("<xNome>DESTINATARIO</xNome>"),
                  QStringLiteral("<xNome>NOME %1</xNome>").arg(Xml));
    // A supplier registers only with a state registration valid in its state: none here.
    if (Recebida)
        texto.remove(QStringLiteral("<IE>111222333444</IE>"));
    texto.replace(QStringLiteral("</infNFe>"),
                  QStringLiteral("<infAdic><infCpl>OBS %1</infCpl></infAdic></infNFe>").arg(Xml));
    return texto;
}

TEST_F(ImportaXmlTextoEscapado, OwnAndReceivedTextsAreStoredAsTheXmlMeansThem) {
    int n = 0;
    for (const TTextoXml& t : Textos()) {
        SCOPED_TRACE(t.Nome);
        ++n;
        TItemXml item;
        item.cProd = QStringLiteral("ESC-%1").arg(n);
        // Own issue: the recipient and the product are registered from the file.
        TNFeXml propria;
        propria.nNF = n;
        propria.Itens = {item};
        propria.Destinatario = QStringLiteral("11222333000181");
        GravarXml(QStringLiteral("propria%1.xml").arg(n), ComTextos(propria, t.Xml, false));
        importador_->ImportaPastaXml(Pasta());
        EXPECT_EQ(Valor(QStringLiteral("select des_produto from tab_fproduto where "
                                       "cod_fcontribuinte = '%1' and cod_fproduto = '%2'")
                            .arg(kContribImp, item.cProd)),
                  QStringLiteral("PRODUTO ") + t.Esperado);
        EXPECT_EQ(Valor(QStringLiteral("select nom_participante from tab_fparticipante where "
                                       "cod_fparticipante = '11222333000181'")),
                  QStringLiteral("NOME ") + t.Esperado);

        // Received: the issuer is registered and the document is staged with its item and its
        // complementary text.
        TNFeXml recebida;
        recebida.nNF = 100 + n;
        recebida.Itens = {item};
        recebida.Emitente = kFornecedor;
        recebida.Destinatario = kEstabImp;
        GravarXml(QStringLiteral("recebida%1.xml").arg(n), ComTextos(recebida, t.Xml, true));
        importador_->ImportaPastaXml(Pasta());
        const QString chave = Chave(recebida);
        EXPECT_EQ(Valor(QStringLiteral("select nom_participante from tab_fparticipante where "
                                       "cod_fparticipante = '%1'")
                            .arg(kFornecedor)),
                  QStringLiteral("NOME ") + t.Esperado);
        EXPECT_EQ(Valor(QStringLiteral("select concat_ws('|', i.des_ixprod, i.des_complementar) "
                                       "from tab_edocto_fiscal_item i join tab_edocto_fiscal d "
                                       "using (cod_edocto_fiscal) where d.chv_nfe = '%1'")
                            .arg(chave)),
                  QStringLiteral("PRODUTO %1|PRODUTO %1").arg(t.Esperado));
        const QString adicional = Valor(
            QStringLiteral("select des_nfe_inf_adic from tab_edocto_fiscal where chv_nfe = '%1'")
                .arg(chave));
        EXPECT_TRUE(adicional.contains(QStringLiteral("OBS ") + t.Esperado))
            << adicional.toStdString();
        EXPECT_FALSE(Existe(QStringLiteral("Invalidos")));
    }
}

}  // namespace
