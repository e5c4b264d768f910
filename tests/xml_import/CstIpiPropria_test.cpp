// An NF-e's IPI group without IPITrib or IPINT: the received document is coded as its recipient
// books the operation, while the taxpayer's own issue keeps the code of its own operation (an
// exit "53", an entry "03"), and an upgraded database holds the same; a code the group states
// is kept as it stands.

#include "TesteEntradaXml.h"

using namespace TesteEntradaXml;

namespace {

class CstIpiPropria : public EntradaXml {};

TEST_F(CstIpiPropria, GrupoSemTributacaoPelaOperacaoDoEmitente) {
    const struct {
        int nNF;
        const char* tpNF;
        const char* IPI;
    } casos[] = {
        {1, "1", "<IPI><cEnq>999</cEnq></IPI>"},
        {2, "0", "<IPI><cEnq>999</cEnq></IPI>"},
        {3, "1", "<IPI><cEnq>999</cEnq><IPINT><CST>52</CST></IPINT></IPI>"},
        {4, "1",
         "<IPI><cEnq>999</cEnq><IPITrib><CST>50</CST><vBC>0.00</vBC><pIPI>0.00</pIPI><vIPI>0.00"
         "</vIPI></IPITrib></IPI>"},
    };
    for (const auto& c : casos) {
        TNFeXml n;
        n.nNF = c.nNF;
        n.Emissao = hoje_;
        n.tpNF = QLatin1String(c.tpNF);
        n.Destinatario = kFornecedorEnt;
        TItemXml item;
        item.cProd = QStringLiteral("VP-1");
        item.IPI = QLatin1String(c.IPI);
        n.Itens = {item};
        importador_->ImportarXml(GravarXml(QStringLiteral("nfe%1.xml").arg(c.nNF), TextoNFe(n)));
    }
    const QString codigos = QStringLiteral(
        "select concat_ws('|', d.num_docto_fiscal, i.cod_fcst_ipi, i.cod_fcst_ipi_dif) from "
        "tab_fdocto_fiscal_item i join tab_fdocto_fiscal d using (cod_fcontribuinte, "
        "cod_festabelecimento, cod_fdocto_fiscal, flg_docto_fiscal) order by d.num_docto_fiscal");
    const QStringList esperado{"1|53|53", "2|03|03", "3|52|52", "4|50|50"};
    EXPECT_EQ(Coluna(codigos), esperado);

    // Imported before, the two own items without a stated code held the recipient's codes; the
    // upgrade gives them what an import gives today.
    Executar(QStringLiteral(
        "update tab_fdocto_fiscal_item i set cod_fcst_ipi = c.cst, cod_fcst_ipi_dif = c.cst "
        "from tab_fdocto_fiscal d, (values (1, '03'), (2, '53')) c(num, cst) where "
        "d.cod_fdocto_fiscal = i.cod_fdocto_fiscal and d.flg_docto_fiscal = i.flg_docto_fiscal "
        "and d.num_docto_fiscal = c.num"));
    ASSERT_NE(Coluna(codigos), esperado);
    Aplicar("documents/951_ipi_cst_operacao_propria.sql");
    EXPECT_EQ(Coluna(codigos), esperado);

    // The supplier's exit without a stated code is an entry not taxed for the recipient.
    TNFeXml recebida;
    recebida.nNF = 5;
    recebida.Emissao = hoje_;
    recebida.Emitente = kFornecedorEnt;
    recebida.Destinatario = kEstabImp;
    TItemXml item;
    item.cProd = QStringLiteral("ABC");
    item.IPI = QStringLiteral("<IPI><cEnq>999</cEnq></IPI>");
    recebida.Itens = {item};
    importador_->ImportarXml(GravarXml(QStringLiteral("nfe5.xml"), TextoNFe(recebida)));
    EXPECT_EQ(Coluna(QStringLiteral("select cod_fcst_ipi_dif from tab_edocto_fiscal_item")),
              QStringList{QStringLiteral("03")});
}

}  // namespace
