// CF-e SAT items keep their own taxes: each item's ICMS from its own ICMS group (never the
// coupon's ICMSTot), the last item as the others, and the PIS and COFINS withheld by
// substitution apart from the item's PIS and COFINS.

#include <vector>

#include "TesteCTeCFe.h"

using namespace TesteCTeCFe;

namespace {

TItemCFe Item(const char* Produto, const char* ICMS, const char* vPIS = "0.17",
              const char* ST = "") {
    TItemCFe i;
    i.cProd = QString::fromLatin1(Produto);
    i.ICMS = QString::fromLatin1(ICMS);
    i.vPIS = QString::fromLatin1(vPIS);
    i.ST = QString::fromLatin1(ST);
    return i;
}

const char* const kICMS00 =
    "<ICMS00><Orig>0</Orig><CST>00</CST><pICMS>18.00</pICMS><vICMS>1.80</vICMS></ICMS00>";
const char* const kICMS00Proprio =
    "<ICMS00><Orig>0</Orig><CST>00</CST><pICMS>34.50</pICMS><vICMS>3.45</vICMS></ICMS00>";
const char* const kICMS40 = "<ICMS40><Orig>0</Orig><CST>40</CST></ICMS40>";
const char* const kICMS41 = "<ICMS40><Orig>0</Orig><CST>41</CST></ICMS40>";
const char* const kICMS60 = "<ICMS40><Orig>0</Orig><CST>60</CST></ICMS40>";
const char* const kSN102 = "<ICMSSN102><Orig>0</Orig><CSOSN>102</CSOSN></ICMSSN102>";
const char* const kSN900 =
    "<ICMSSN900><Orig>0</Orig><CSOSN>900</CSOSN><pICMS>3.00</pICMS><vICMS>0.30</vICMS>"
    "</ICMSSN900>";
const char* const kSubstituicao =
    "<PISST><vBC>10.00</vBC><pPIS>0.0050</pPIS><vPIS>0.05</vPIS></PISST>"
    "<COFINSST><vBC>10.00</vBC><pCOFINS>0.0230</pCOFINS><vCOFINS>0.23</vCOFINS></COFINSST>";

struct TCupom {
    const char* Nome;
    QList<TItemCFe> Itens;
    const char* vICMS;
    // cst|ICMS|PIS|COFINS|PIS-ST|COFINS-ST of each item, in item order.
    std::vector<const char*> Esperado;
};

QStringList Textos(const std::vector<const char*>& Linhas) {
    QStringList r;
    for (const char* l : Linhas)
        r << QString::fromLatin1(l);
    return r;
}

class ImportaCFeItens : public ImportacaoCTeCFe {};

TEST_F(ImportaCFeItens, EachItemKeepsItsOwnTaxesAndTheCouponsIcmsIsItsTotal) {
    const QList<TCupom> cupons = {
        // Every ICMS group of a coupon; the last item with its own ICMS and substitution.
        {"mista",
         {Item("M1", kICMS00), Item("M2", kICMS40), Item("M3", kICMS60), Item("M4", kSN102),
          Item("M5", kSN900), Item("M6", kICMS00Proprio, "0.02", kSubstituicao)},
         "5.55",
         {"000|1.80|0.17|0.76|0.00|0.00", "040|0.00|0.17|0.76|0.00|0.00",
          "060|0.00|0.17|0.76|0.00|0.00", "102|0.00|0.17|0.76|0.00|0.00",
          "900|0.30|0.17|0.76|0.00|0.00", "000|3.45|0.02|0.76|0.05|0.23"}},
        // The last item is not taxed: it keeps no ICMS of the coupon's total.
        {"isenta",
         {Item("I1", kICMS00), Item("I2", kICMS41)},
         "1.80",
         {"000|1.80|0.17|0.76|0.00|0.00", "041|0.00|0.17|0.76|0.00|0.00"}},
        // One item only, which is the last.
        {"unico",
         {Item("U1", kICMS00Proprio, "0.02", kSubstituicao)},
         "3.45",
         {"000|3.45|0.02|0.76|0.05|0.23"}},
    };
    int nCFe = 500;
    for (const TCupom& c : cupons) {
        SCOPED_TRACE(c.Nome);
        TCFeXml cupom;
        cupom.nCFe = ++nCFe;
        cupom.Itens = c.Itens;
        cupom.vICMS = QString::fromLatin1(c.vICMS);
        const QString chave = ChaveCFe(cupom);
        const QString arquivo = QString::fromLatin1(c.Nome) + QStringLiteral(".xml");
        GravarXml(arquivo, TextoCFe(cupom));

        importador_->ImportaPastaXml(Pasta());

        EXPECT_TRUE(Existe(QStringLiteral("Processado/") + arquivo));
        EXPECT_EQ(Coluna(QStringLiteral(
                             "select concat_ws('|', cod_fcst_icms, vlr_icms, vlr_pis, vlr_cofins, "
                             "coalesce(vlr_pis_st, 0), coalesce(vlr_cofins_st, 0)) from "
                             "tab_fmovto_ecf where chv_cfe = '%1' order by num_fmovto_ecf")
                             .arg(chave)),
                  Textos(c.Esperado));
        EXPECT_EQ(Valor(QStringLiteral(
                            "select sum(vlr_icms)::text from tab_fmovto_ecf where chv_cfe = '%1'")
                            .arg(chave)),
                  QString::fromLatin1(c.vICMS));
    }
}

// The cancellation copies keep the substitution values of the rows they cancel.
TEST_F(ImportaCFeItens, CancelledCopiesKeepTheSubstitutionValues) {
    TCFeXml venda;
    venda.Itens = {Item("C1", kICMS00Proprio, "0.02", kSubstituicao)};
    venda.vICMS = QStringLiteral("3.45");
    GravarXml(QStringLiteral("venda.xml"), TextoCFe(venda));
    importador_->ImportaPastaXml(Pasta());
    GravarXml(QStringLiteral("canc.xml"), TextoCancelamentoCFe(venda));
    importador_->ImportaPastaXml(Pasta());
    EXPECT_EQ(
        Coluna(QStringLiteral("select concat_ws('|', coalesce(flg_cupom_cancelado, 'N'), "
                              "vlr_pis, vlr_pis_st, vlr_cofins_st) from tab_fmovto_ecf "
                              "order by num_fmovto_ecf")),
        QStringList({QStringLiteral("N|0.02|0.05|0.23"), QStringLiteral("S|0.02|0.05|0.23")}));
}

}  // namespace
