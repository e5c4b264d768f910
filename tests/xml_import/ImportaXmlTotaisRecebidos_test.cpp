// The staged total of a received NF-e is the document's vNF: the items with the
// ICMS-ST and FCP-ST charged, the insurance and the other expenses in.

#include "TesteEntradaXml.h"

using namespace TesteEntradaXml;

namespace {

class ImportaXmlTotaisRecebidos : public EntradaXml {
  protected:
    // Two items: one charging ICMS-ST with FCP-ST, insurance and other expenses, one plain.
    // vNF = 200.00 + 7.20 ST + 2.80 FCP-ST + 5.00 insurance + 3.00 other expenses = 218.00.
    QString Texto(const TNFeEntrada& n) {
        QString t = TextoEntrada(n);
        const QString st = QStringLiteral(
            "<vICMS>18.00</vICMS><modBCST>4</modBCST><vBCST>140.00</vBCST><pICMSST>18.00"
            "</pICMSST><vICMSST>7.20</vICMSST><vBCFCPST>140.00</vBCFCPST><pFCPST>2.00</pFCPST>"
            "<vFCPST>2.80</vFCPST></ICMS10>");
        const qsizetype primeiro = t.indexOf(QStringLiteral("<ICMS00>"));
        t.replace(t.indexOf(QStringLiteral("<vICMS>18.00</vICMS></ICMS00>"), primeiro), 29, st);
        t.replace(primeiro, 8, QStringLiteral("<ICMS10>"));
        t.replace(t.indexOf(QStringLiteral("<CST>00</CST>"), primeiro), 13,
                  QStringLiteral("<CST>10</CST>"));
        t.replace(t.indexOf(QStringLiteral("<indTot>1</indTot>")), 18,
                  QStringLiteral("<vSeg>5.00</vSeg><vOutro>3.00</vOutro><indTot>1</indTot>"));
        const qsizetype total = t.indexOf(QStringLiteral("<ICMSTot>"));
        t.replace(total, t.indexOf(QStringLiteral("</ICMSTot>")) - total,
                  QStringLiteral(
                      "<ICMSTot><vBC>200.00</vBC><vICMS>36.00</vICMS><vICMSDeson>0.00</vICMSDeson>"
                      "<vFCP>0.00</vFCP><vBCST>140.00</vBCST><vST>7.20</vST><vFCPST>2.80</vFCPST>"
                      "<vFCPSTRet>0.00</vFCPSTRet><vProd>200.00</vProd><vFrete>0.00</vFrete><vSeg>"
                      "5.00</vSeg><vDesc>0.00</vDesc><vII>0.00</vII><vIPI>0.00</vIPI><vIPIDevol>"
                      "0.00</vIPIDevol><vPIS>3.30</vPIS><vCOFINS>15.20</vCOFINS><vOutro>3.00"
                      "</vOutro><vNF>218.00</vNF>"));
        return t;
    }
    TNFeEntrada DuasLinhas() {
        TNFeEntrada n = Nota();
        n.Linhas = {TLinhaEntrada(), TLinhaEntrada()};
        return n;
    }
};

// With no earlier entry to follow, the document stays staged: its total is vNF and its header
// carries no message of a difference.
TEST_F(ImportaXmlTotaisRecebidos, StagedTotalIsTheDocumentsTotal) {
    const TNFeEntrada n = DuasLinhas();
    GravarXml(QStringLiteral("s.xml"), Texto(n));
    importador_->ImportaPastaXml(Pasta());

    EXPECT_EQ(Valor(QStringLiteral("select concat_ws('|', vlr_docto_fiscal, vlr_seguro, "
                                   "vlr_outras_despesas, vlr_fcpst, coalesce(des_log_msg, '')) "
                                   "from tab_edocto_fiscal where chv_nfe = '%1'")
                        .arg(ChaveEntrada(n))),
              QStringLiteral("218.00|5.00|3.00|2.80|"));
    EXPECT_TRUE(Existe(QStringLiteral("Processado/s.xml")));
}

}  // namespace
