// An import NF-e the taxpayer issues (CFOP 3102) holds the import duty (vII) in its vNF: each
// item keeps its own duty, or its share of the document's by value when the NF-e gives it for
// the document only, and the books, E510, C190, GIA, SINTEGRA, the ICMS summary and the
// accounting export give vNF. An upgraded database, whose items kept no duty, holds what a fresh
// import holds.

#include <QRegularExpression>

#include "TesteLeitoresValorContabil.h"
#include "U_OutrasIcmsItem.h"

using namespace TesteValoresPorOrigem;

namespace {

class ImpostoImportacaoNoItem : public LeitoresValorContabil {
  protected:
    // The import NF-e of number nNF: goods of 600,00 (CST 00, the base holding the duty and the
    // IPI) and 400,00 (CST 41), duty 60,00 and 40,00, IPI 30,00 and 20,00: vNF 1.150,00. With
    // IiPorItem false the items carry no II group and only the total gives the duty.
    QString TextoImportacao(int nNF, bool IiPorItem) const {
        TNFeXml n;
        n.nNF = nNF;
        n.Emissao = hoje_;
        n.tpNF = QStringLiteral("0");
        n.Destinatario = QStringLiteral("11444777000161");
        const struct {
            const char *vProd, *vII, *vIPI, *ICMS;
        } itens[] = {
            {"600.00", "60.00", "30.00",
             "<ICMS00><orig>1</orig><CST>00</CST><modBC>3</modBC><vBC>690.00</vBC><pICMS>18.00"
             "</pICMS><vICMS>124.20</vICMS></ICMS00>"},
            {"400.00", "40.00", "20.00", "<ICMS40><orig>1</orig><CST>41</CST></ICMS40>"},
        };
        for (const auto& i : itens) {
            TItemXml item;
            item.cProd = QStringLiteral("IMP-%1").arg(n.Itens.size() + 1);
            item.CFOP = QStringLiteral("3102");
            item.vProd = QLatin1String(i.vProd);
            item.ICMS = QLatin1String(i.ICMS);
            item.IPI = QStringLiteral(
                           "<IPI><cEnq>999</cEnq><IPITrib><CST>00</CST><vBC>%1</vBC>"
                           "<pIPI>5.00</pIPI><vIPI>%2</vIPI></IPITrib></IPI>")
                           .arg(QLatin1String(i.vProd), QLatin1String(i.vIPI));
            if (IiPorItem)
                item.IPI += QStringLiteral(
                                "<II><vBC>%1</vBC><vDespAdu>0.00</vDespAdu><vII>%2"
                                "</vII><vIOF>0.00</vIOF></II>")
                                .arg(QLatin1String(i.vProd), QLatin1String(i.vII));
            n.Itens << item;
        }
        QString texto = TextoNFe(n);
        const qsizetype ini = texto.indexOf(QStringLiteral("<ICMSTot>"));
        QString totais = texto.mid(ini);
        const auto total = [&totais](const char* Tag, const char* Valor) {
            totais.replace(
                QRegularExpression(QStringLiteral("<%1>[^<]*</%1>").arg(QLatin1String(Tag))),
                QStringLiteral("<%1>%2</%1>").arg(QLatin1String(Tag), QLatin1String(Valor)));
        };
        total("vBC", "690.00");
        total("vICMS", "124.20");
        total("vII", "100.00");
        total("vIPI", "50.00");
        total("vNF", "1150.00");
        return texto.left(ini) + totais;
    }

    // Each item: document, item, duty, exempt and other parts.
    QStringList Itens() {
        return Coluna(QStringLiteral(
            "select concat_ws('|', d.num_docto_fiscal, i.cod_fdocto_fiscal_item, "
            "coalesce(i.vlr_ii, 0)::numeric(17, 2), i.vlr_icms_isentos, i.vlr_icms_outros) from "
            "tab_fdocto_fiscal_item i join tab_fdocto_fiscal d using (cod_fcontribuinte, "
            "cod_festabelecimento, flg_docto_fiscal, cod_fparticipante, cod_fsistema, "
            "chv_escrita, cod_fdocto_fiscal) order by 1"));
    }
};

TEST_F(ImpostoImportacaoNoItem, TodoLeitorDaOVNF) {
    importador_->ImportarXml(GravarXml(QStringLiteral("imp1.xml"), TextoImportacao(1, true)));
    importador_->ImportarXml(GravarXml(QStringLiteral("imp2.xml"), TextoImportacao(2, false)));
    ASSERT_EQ(Contar(QStringLiteral("tab_fdocto_fiscal")), 2);
    Executar(QStringLiteral("UPDATE tab_fdocto_fiscal SET flg_docto_extemporaneo = 'N'"));
    // The duty given for the document only is shared by value (60/40); the CST 41 item's exempt
    // part holds its duty (400 + 40), the IPI not being exempt.
    const QStringList esperado{"1|1|60.00|0.00|0.00", "1|2|40.00|440.00|0.00",
                               "2|1|60.00|0.00|0.00", "2|2|40.00|440.00|0.00"};
    EXPECT_EQ(Itens(), esperado);
    EXPECT_EQ(Coluna(QStringLiteral(
                  "select distinct vlr_docto_fiscal::numeric(17, 2)::text from tab_fdocto_fiscal")),
              QStringList{QStringLiteral("1150.00")});
    ConferirLeitores(QStringLiteral("VOLMERIK  "),
                     {{QStringLiteral("II por item"), 1150}, {QStringLiteral("II no total"), 1150}},
                     hoje_);

    // Imported before, the items kept no duty and their parts were worked out without it; the
    // upgrade gives them what an import gives today (the items changed by the readers' check
    // put back first).
    Executar(
        QStringLiteral("update tab_fdocto_fiscal_item set vlr_item = vlr_item - 1 where "
                       "cod_fdocto_fiscal = (select cod_fdocto_fiscal from "
                       "tab_fdocto_fiscal where num_docto_fiscal = 1)"));
    ASSERT_EQ(Itens(), esperado);
    Executar(QStringLiteral("update tab_fdocto_fiscal_item set vlr_ii = null"));
    c_->ExecutarSQL(OutrasIcmsItem::Acertar(QStringLiteral("true"), QStringLiteral("d")));
    ASSERT_EQ(Itens(), (QStringList{"1|1|0.00|0.00|0.00", "1|2|0.00|400.00|0.00",
                                    "2|1|0.00|0.00|0.00", "2|2|0.00|400.00|0.00"}));
    Aplicar("documents/975_item_imposto_importacao.sql");
    EXPECT_EQ(Itens(), esperado);
    // A second run finds nothing left to do.
    Aplicar("documents/975_item_imposto_importacao.sql");
    EXPECT_EQ(Itens(), esperado);
}

}  // namespace
